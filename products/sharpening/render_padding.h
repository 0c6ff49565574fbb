// The border, in pixels, that a final render of Keenwick keeps around the rendered area: wide
// enough for the largest blur the settings ask for, reckoned as the radius of a Gaussian whose
// tail falls below 1/255.
#pragma once

// The controls the padding depends on (radii in tenths of a pixel).
struct PaddingInputs {
    int width, noiseSize;          // 5, 82
    int method;                    // 28: 0 single, 1 dual, 2 adaptive radius
    int radius, surfaceRadius;     // 2, 12 (whole pixels while Median is on)
    bool median;                   // 42
    int resolution, minRadius, maxRadius;   // 17, 21, 22
    int previewScale;              // the zoom divisor
    bool softproof;                // the zoom combo at "Softproof"
};

enum { PREVIEW_PADDING = 34 };

// The largest radius r in tenths, then x := r, or (2r + z) / (2z) at a preview scale z > 1
// other than Softproof, in tenths; the padding is the ceiling of the Gaussian reach of x / 10
// worked out in double precision step by step (the rounding of each step decides the result).
int FinalRenderPadding(const PaddingInputs &in);
