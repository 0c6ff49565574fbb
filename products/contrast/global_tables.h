// The global tone tables of a Depthon render, applied by the compose kernel to the mixed
// luminance: the Equalize map (row 0 of array 2) and the Stretch map (row 1), built from the
// histogram of the MixedLuminance (array 0), and the S-Contrast / H-Contrast curve (array 17).
// Tables have 256 entries at 8 bits and 32769 at 16 bits; every entry lies in 0..T.
#pragma once
#include "products/contrast/render_run.h"

#include <stdint.h>
#include <vector>

// 256 s bins of the cells of a one-channel array (a 16-bit value of 32768 has no bin).
std::vector<int64_t> LuminanceHistogram(int slot, int s);

// The black and white points of the Stretch map for Stretch c41 > 0: equal pixel counts cut
// off at both ends. bottom = the pixels in bins 0 .. c41 s - 1, top = those in (255 - c41) s ..
// 255 s. bottom > top: hi = (255 - c41) s, lo = the first bin from 0 at which the running sum
// reaches top; bottom < top: lo = c41 s, hi = the first bin from 255 s down at which the running
// sum reaches bottom; equal: 0 and 255 s. found is false (and the points 0 and T) when either
// end holds no pixel.
struct StretchPoints {
    bool found;
    int lo, hi;
};
StretchPoints FindStretchPoints(const std::vector<int64_t> &histogram, int stretch, int s);

// Array 2: 256 or 32769 entries x 2 rows of ints. Row 0 (Equalize c42 > 0): int(c(i) T / N)
// with c the cumulative histogram and N the rectangle's pixel count (at 16 bits c(32768) takes
// h(32767) once more), held at T. Row 1 (Stretch c41 > 0): clamp(MapRange(i, lo, hi, 0, T), 0,
// T) for i = 1 .. 256 s - 1, entry 32768 = 32768 at 16 bits, entry 0 = 0; the points come from
// the state (stretchLow, stretchHigh) in a final render after a shown window, otherwise from
// the histogram, and are kept in the state for the final render. Points that do not rise (lo
// at or above hi, which Stretch 128 can give) leave the identity in row 1. False when the
// array could not be had.
bool BuildToneTable(DepthonRun &run);

// The exponent of a contrast value c (-100..100): (2c + 200) / 300 + 0.33 below 0, (2c + 100)
// / 100 otherwise; -100 gives 0.33, 0 gives 1, 100 gives 3.
double ContrastExponent(int c);

// Array 17: the S-Contrast (c40, below the middle) and H-Contrast (c44, above it) curve. 8 bits:
// v = pow(i / 128, x(c40)) 128 below 128, 256 - pow((256 - i) / 128, x(c44)) 128 above;
// 16 bits: pow(i / 16384, x(c40)) 16384 + 0.5 below 16384, 16383 - (pow((16383 - (i - 16384))
// / 16383, x(c44)) 16383 + 0.5) + 16384 above, entry 32768 = 32768; each entry clamp(int(v), 0,
// T). False when the array could not be had.
bool BuildContrastCurve(DepthonRun &run, int sContrast, int hContrast);
