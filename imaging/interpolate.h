// Reading one channel of a numbered array at real coordinates.
#pragma once

enum {
    INTERP_NEAREST = 0,   // truncated coordinates
    INTERP_SQUARED = 1,   // bilinear with weights t^2
    INTERP_COSINE = 2,    // bilinear with weights (1 - cos(pi t)) / 2
    INTERP_LINEAR = 3,    // bilinear with weights t
    INTERP_CUBIC = 4,     // natural cubic spline through 4 x 4 cells
};

// Coordinates count stored cells from the array's first cell and are clamped to the stored
// width and height. 0 for an empty slot, a channel outside the array, CELL_F64 cells or an
// unknown mode. Cells of 1 and 2 bytes read unsigned, 4-byte cells signed.
int ReadArrayInterpolated(int slot, double x, double y, int channel, int mode);
