/*
 * Builds the lookup tables for the global tone changes. BuildToneTable counts the mixed luminance,
 * so array 0 must be filled first, and writes both maps into one two-row array. Its stretch points
 * come from that histogram or from the run's state. BuildContrastCurve reads no image data, only
 * two contrast values and the bit depth. The Adaptive layer uses the tone table's slot as a
 * temporary and frees it, so the tone table has to be built after that layer.
 */
#include "products/contrast/global_tables.h"
#include "imaging/arrays.h"
#include "imaging/trig.h"

#include <math.h>

std::vector<int64_t> LuminanceHistogram(int slot, int s)
{
    std::vector<int64_t> bins((size_t)256 * s, 0);
    // Without data the bins stay zero, which FindStretchPoints answers with found = false.
    const void *data = GetArrayData(slot);
    if (!data)
        return bins;
    const size_t cells = (size_t)gArrays.width[slot] * gArrays.height[slot] * gArrays.channels[slot];
    const size_t n = bins.size();
    if (gArrays.cellBytes[slot] == CELL_U8) {
        // The remainder keeps the index inside the bins; 16-bit values past the last bin are left
        // out instead.
        for (size_t i = 0; i < cells; i++) bins[((const uint8_t *)data)[i] % n]++;
    } else if (gArrays.cellBytes[slot] == CELL_U16) {
        for (size_t i = 0; i < cells; i++) {
            unsigned v = ((const uint16_t *)data)[i];
            if (v < n) bins[v]++;
        }
    }
    return bins;
}

StretchPoints FindStretchPoints(const std::vector<int64_t> &h, int stretch, int s)
{
    const int low = stretch * s, high = (255 - stretch) * s, top = 255 * s;
    int64_t bottom = 0, upper = 0;
    for (int i = 0; i < low; i++) bottom += h[i];
    for (int i = high; i <= top; i++) upper += h[i];
    if (bottom == 0 || upper == 0)
        return {false, 0, s == 1 ? 255 : 32768};
    StretchPoints p = {true, 0, top};
    // With s = 1 and stretch 10 the ends are bins 0..9 and 245..255. If each low bin holds 50
    // pixels (500) and the high end 200, hi becomes 245 and the sum reaches 200 at bin 3, so lo =
    // 3.
    if (bottom > upper) {
        p.hi = high;
        int64_t run = 0;
        for (int i = 0; i < low; i++) {
            run += h[i];
            if (run >= upper) {
                p.lo = i;
                break;
            }
        }
    } else if (bottom < upper) {
        p.lo = low;
        int64_t run = 0;
        for (int i = top; i >= high; i--) {
            run += h[i];
            if (run >= bottom) {
                p.hi = i;
                break;
            }
        }
    }
    return p;
}

bool BuildToneTable(DepthonRun &run)
{
    const int *cv = run.cv;
    const int T = run.T, s = run.s, entries = run.sixteen ? 32769 : 256;
    const int slot = DP_ARRAY_TONE_TABLE;
    std::vector<int64_t> h = LuminanceHistogram(DP_ARRAY_MIXED_LUMINANCE, s);
    if (!AllocArray(slot, entries, 2, 1, CELL_I32))
        return false;
    // A row whose control is off stays zero, and so does entry 0 of the Stretch row, which its
    // loop skips.
    FillArray(slot, 0);
    int32_t *equalize = (int32_t *)GetArrayData(slot), *stretchMap = equalize + entries;

    if (cv[DC_EQUALIZE] > 0) {
        const double N = (double)run.w * run.h;
        int64_t c = 0;
        for (int i = 0; i < entries; i++) {
            c += h[i < (int)h.size() ? i : (int)h.size() - 1];
            // With N = 1000, T = 255 and 500 pixels counted so far, the entry is int(127.5) = 127.
            // An empty rectangle gets the identity instead of a division by zero.
            int v = N > 0 ? (int)(c * (double)T / N) : i;
            equalize[i] = v < 0 ? 0 : v > T ? T : v;
        }
    }
    if (cv[DC_STRETCH] > 0) {
        DepthonState &st = *run.state;
        int lo, hi;
        bool map = true;
        // The state keeps the points but not found; when none were found they are 0 and T, the
        // same span as the output.
        if (!run.preview && run.fs->windowShown) {
            lo = st.stretchLow, hi = st.stretchHigh;
        } else {
            StretchPoints p = FindStretchPoints(h, cv[DC_STRETCH], s);
            lo = p.lo, hi = p.hi;
            map = p.found;
            st.stretchLow = lo, st.stretchHigh = hi;
        }
        if (lo >= hi)
            map = false;   // no rising mapping between the points: the identity
        for (int i = 1; i < 256 * s; i++) {
            int v = map ? MapRange(i, lo, hi, 0, T) : i;
            stretchMap[i] = v < 0 ? 0 : v > T ? T : v;
        }
        if (run.sixteen)
            stretchMap[32768] = 32768;
    }
    return true;
}

// The two branches nearly meet at 0: -1 gives 0.99 and 1 gives 1.02.
double ContrastExponent(int c) { return c < 0 ? (2.0 * c + 200) / 300 + 0.33 : (2.0 * c + 100) / 100; }

bool BuildContrastCurve(DepthonRun &run, int sContrast, int hContrast)
{
    const int slot = DP_ARRAY_CONTRAST_CURVE;
    const double xs = ContrastExponent(sContrast), xh = ContrastExponent(hContrast);
    if (!run.sixteen) {
        if (!AllocArray(slot, 256, 1, 1, CELL_U8))
            return false;
        uint8_t *curve = (uint8_t *)GetArrayData(slot);
        // Each half bends alone and 128 stays fixed. With exponent 3, entry 64 becomes 0.125 * 128
        // = 16 and entry 192 becomes 256 - 16 = 240.
        for (int i = 0; i < 256; i++) {
            double v = i;
            if (sContrast != 0 && i < 128)
                v = pow(i / 128.0, xs) * 128;
            if (hContrast != 0 && i > 128)
                v = 256 - pow((256 - i) / 128.0, xh) * 128;
            int e = (int)v;
            curve[i] = (uint8_t)(e < 0 ? 0 : e > 255 ? 255 : e);
        }
        return true;
    }
    if (!AllocArray(slot, 32769, 1, 1, CELL_U16))
        return false;
    uint16_t *curve = (uint16_t *)GetArrayData(slot);
    for (int i = 0; i < 32768; i++) {
        double v = i;
        if (sContrast != 0 && i < 16384)
            v = pow(i / 16384.0, xs) * 16384 + 0.5;
        if (hContrast != 0 && i > 16384)
            v = 16383 - (pow((16383 - (i - 16384)) / 16383.0, xh) * 16383 + 0.5) + 16384;
        int e = (int)v;
        curve[i] = (uint16_t)(e < 0 ? 0 : e > 32768 ? 32768 : e);
    }
    curve[32768] = 32768;
    return true;
}
