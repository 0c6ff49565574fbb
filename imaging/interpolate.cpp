/*
 * Samples one channel of a stored array at fractional coordinates. ReadArrayInterpolated rejects
 * unusable requests with 0, clamps the position into the array and splits it into a whole cell and
 * a fraction. Depending on the mode it then returns that cell, blends a 2 x 2 neighbourhood or
 * runs splines over 4 x 4 cells. Cells are fetched through CellReader, which repeats the border
 * for indices outside the array.
 */
#include "imaging/interpolate.h"
#include "imaging/arrays.h"

#include <math.h>
#include <stdint.h>

namespace {

struct CellReader {
    const void *data;
    int cellBytes, width, height, channels, channel;

    // cell (i, j) of the stored layout, i and j clamped into it
    int At(int i, int j) const
    {
        i = i < 0 ? 0 : i >= width ? width - 1 : i;
        j = j < 0 ? 0 : j >= height ? height - 1 : j;
        size_t k = ((size_t)j * width + i) * channels + channel;
        switch (cellBytes) {
        case CELL_U8: return ((const uint8_t *)data)[k];
        case CELL_U16: return ((const uint16_t *)data)[k];
        default: return ((const int32_t *)data)[k];
        }
    }
};

inline double ClampCoord(double v, int size)
{
    if (!(v >= 0)) return 0;   // also catches NaN
    if (v > size - 1) return size - 1;
    return v;
}

// Natural cubic spline through four equally spaced samples, evaluated between the middle
// two at fraction f.
inline double Spline4(double s0, double s1, double s2, double s3, double f)
{
    // a and b are the second differences at s1 and s2; with zero curvature at both outer samples
    // the spline's equations solve to these weights and the divisor 3.75. Samples 0, 100, 100, 0
    // at f = 0.5 give 115, above every input.
    double a = s0 + s2 - 2 * s1, b = s3 + s1 - 2 * s2, g = 1 - f;
    return ((a - b / 4) * (g * g * g - g) + (b - a / 4) * (f * f * f - f)) / 3.75 + s1 * g + s2 * f;
}

// Truncation toward zero, kept inside the int range (a spline may overshoot the cells).
inline int ToInt(double v)
{
    if (!(v > -2147483648.0)) return v != v ? 0 : INT32_MIN;
    if (v >= 2147483647.0) return INT32_MAX;
    return (int)v;
}

}  // namespace

int ReadArrayInterpolated(int slot, double x, double y, int channel, int mode)
{
    if (slot < 0 || slot >= ARRAY_SLOTS || !gArrays.data[slot])
        return 0;
    if (channel < 0 || channel >= gArrays.channels[slot] || gArrays.cellBytes[slot] == CELL_F64)
        return 0;
    if (mode < INTERP_NEAREST || mode > INTERP_CUBIC)
        return 0;
    CellReader c = {gArrays.data[slot], gArrays.cellBytes[slot], gArrays.width[slot],
                    gArrays.height[slot], gArrays.channels[slot], channel};
    x = ClampCoord(x, c.width);
    y = ClampCoord(y, c.height);
    // The clamped coordinates are never negative, so the casts round down and the fractions lie in
    // [0, 1).
    int x0 = (int)x, y0 = (int)y;
    if (mode == INTERP_NEAREST)
        return c.At(x0, y0);
    double fx = x - x0, fy = y - y0;
    if (mode == INTERP_CUBIC) {
        double rows[4];
        for (int k = 0; k < 4; k++) {
            int j = y0 - 1 + k;
            // Four splines along x, then one down their results; At repeats border cells where the
            // 4 x 4 block leaves the array.
            rows[k] = Spline4(c.At(x0 - 1, j), c.At(x0, j), c.At(x0 + 1, j), c.At(x0 + 2, j), fx);
        }
        return ToInt(Spline4(rows[0], rows[1], rows[2], rows[3], fy));
    }
    int x1 = x0 + 1 < c.width ? x0 + 1 : c.width - 1;
    int y1 = y0 + 1 < c.height ? y0 + 1 : c.height - 1;
    double tx, ty;
    switch (mode) {
    case INTERP_SQUARED:
        tx = fx * fx;
        ty = fy * fy;
        break;
    case INTERP_COSINE:
        tx = (1 - cos(3.1415927 * fx)) / 2;
        ty = (1 - cos(3.1415927 * fy)) / 2;
        break;
    default:
        tx = fx;
        ty = fy;
        break;
    }
    double v = (c.At(x0, y0) * (1 - ty) + c.At(x0, y1) * ty) * (1 - tx) +
               (c.At(x1, y0) * (1 - ty) + c.At(x1, y1) * ty) * tx;
    return ToInt(v);
}
