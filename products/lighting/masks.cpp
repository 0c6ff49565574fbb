/*
 * Computes blend masks from the source pixels row by row, in parallel parts with their own scratch
 * rows, and then blurs them in place. The luminance mask takes one of four methods and may be
 * stretched and shifted after the blur; the colour mask makes one pass per active colour and
 * merges the results. The passes share run.done as the progress position, which the builders set
 * explicitly after steps whose cost varies, while the two row counters supply the matching kind of
 * total beforehand.
 */
#include "products/lighting/masks.h"
#include "imaging/arrays.h"
#include "imaging/colour.h"

#include <math.h>

// ------------------------------------------------------------------ shared steps

int MaskBlurRadius(int radius, int zoom)
{
    // This is radius / zoom + 0.5, cut to an integer: radius 25 at zoom 10 gives 60 / 20 = 3. The
    // zoom must not be 0.
    return (int)((2.0 * radius + zoom) / (2.0 * zoom));
}

// g = 100 / (100 - Shift) in doubles: Shift 100 makes it infinite, so that every table
// entry below the top becomes 0 (every mask value above 0 is shifted to F).
void BuildShiftTable(int slot, int shift, bool sixteen, int parts)
{
    const int n = sixteen ? 32768 : 256;
    if (!AllocArray(slot, n, 1, 1, sixteen ? CELL_U16 : CELL_U8))
        return;
    shift = Clamp(shift, 0, 100);
    const double g = shift >= 100 ? INFINITY : 1.0 / ((100 - shift) / 100.0);
    void *data = GetArrayData(slot);
    ForEachEntry(n, sixteen ? parts : 1, [&](int i) {
        if (sixteen) {
            // The 16-bit curve is scaled to 32766, so entry 32767 has a base just above 1 and
            // becomes infinite at Shift 100; the cap below keeps that from being converted to an
            // integer. This branch rounds, the 8-bit one truncates.
            double x = 32766.0 * pow(i / 32766.0, g) + 0.5;
            ((uint16_t *)data)[i] = (uint16_t)(x > 65535 ? 65535 : (int)x);
        } else {
            double x = 255.0 * pow(i / 255.0, g);
            ((uint8_t *)data)[i] = (uint8_t)(x > 255 ? 255 : (int)x);
        }
    });
}

void LightMaskWeights(int mode, int colourFilter, int weights[3])
{
    if (mode == RDM_SHADOWS_HIGHLIGHTS) {
        weights[0] = 299, weights[1] = 587, weights[2] = 114;
        return;
    }
    // on the 8-bit scale whatever the image's depth: only the ratios count
    ConvertHslToRgbPlainOn(255, Clamp(colourFilter, 0, 255), 255, 128, weights);
    // The caller divides by the sum of the weights, so it must not be 0.
    if (weights[0] + weights[1] + weights[2] <= 0)
        weights[0] = weights[1] = weights[2] = 1;
}

namespace {

// The mask's spread, scanned whole (stopping once it spans 0..F).
struct Spread {
    int lo, hi;
};

Spread ScanSpread(const LightingRun &run, const CellGrid &g)
{
    // Starts inside out, so that the first value sets both ends. An empty grid leaves hi below lo,
    // and the negative span then counts as too small to stretch.
    Spread s{run.full, 0};
    std::vector<int> row((size_t)g.width);
    for (int y = 0; y < g.height; y++) {
        g.LoadRow(y, row.data());
        for (int v : row) {
            s.lo = v < s.lo ? v : s.lo;
            s.hi = v > s.hi ? v : s.hi;
        }
        if (s.lo == 0 && s.hi >= run.full)
            return s;
    }
    return s;
}

// A pass over every mask value: v := f(v), clamped to 0..F.
template <typename F>
bool MapMask(LightingRun &run, const CellGrid &g, F f)
{
    ScratchRows scratch(run.parts, (size_t)run.w);
    return RunRows(run, run.h, [&](int row, int part) {
        int *m = scratch[part];
        g.LoadRow(row, m);
        for (int x = 0; x < run.w; x++)
            m[x] = f(m[x]);
        g.StoreRow(row, m, 0, run.full);
    });
}

// A pass over the source rows: v := f(r, g, b, v), clamped to 0..F.
template <typename F>
bool MapSource(LightingRun &run, const CellGrid &g, F f)
{
    ScratchRows scratch(run.parts, (size_t)run.w * 4);
    return RunRows(run, run.h, [&](int row, int part) {
        // Each part's scratch row holds 3 w channel values followed by w mask values.
        int *rgb = scratch[part], *m = rgb + 3 * (size_t)run.w;
        LoadSourceRow(run, run.top + row, rgb);
        g.LoadRow(row, m);
        for (int x = 0; x < run.w; x++, rgb += 3)
            m[x] = f(rgb[0], rgb[1], rgb[2], m[x]);
        g.StoreRow(row, m, 0, run.full);
    });
}

// Stretch and Shift of the B/W and Light masks, after the blur: one pass applies the stretch
// (when the spread is above 16 s) and then the shift.
bool StretchAndShift(LightingRun &run, int slot, const CellGrid &g)
{
    const int *cv = run.cv;
    const int full = run.full;
    bool stretch = false;
    Spread spread{0, full};
    if (cv[RC_STRETCH]) {
        spread = ScanSpread(run, g);
        // A nearly flat mask is left alone, since stretching it would blow small differences up to
        // full contrast. The test also guarantees a divisor above 0 in the pass below.
        stretch = spread.hi - spread.lo > 16 * run.s;
    }
    const bool shift = cv[RC_SHIFT] != 0;
    if (!stretch && !shift)
        return true;
    CellGrid table(-1);
    if (shift) {
        BuildShiftTable(ARRAY_TONE_LUT_A, cv[RC_SHIFT], run.sixteen, run.parts);
        // The grid is made only after the table has been allocated and filled; without a shift the
        // placeholder grid is not read.
        table = CellGrid(ARRAY_TONE_LUT_A);
    }
    const int64_t span = spread.hi - spread.lo;
    return MapMask(run, g, [&](int v) {
        // With F 255 and a spread of 55..205, the value 130 becomes 75 * 255 / 150 = 127.
        if (stretch)
            v = (int)((int64_t)(v - spread.lo) * full / span);
        // The curve is applied to the inverted value, so the shift raises the mask while 0 and F
        // stay put. At 8 bits and Shift 50 the exponent is 2: v 127 reads entry 128, which is 64,
        // and becomes 191.
        if (shift)
            v = full - table.Get(Clamp(full - v, 0, full), 0);
        return v;
    });
}

// The stretch step of the Contrast and Brightness masks.
bool Stretch(LightingRun &run, const CellGrid &g, int threshold)
{
    Spread spread = ScanSpread(run, g);
    const int64_t span = spread.hi - spread.lo;
    // Callers pass a threshold above 0, so a flat mask leaves here and the division below cannot
    // be by 0.
    if (span <= threshold)
        return true;
    const int full = run.full;
    return MapMask(run, g, [&](int v) { return (int)((int64_t)(v - spread.lo) * full / span); });
}

// L + ((100 - Range) L) / 100 while Range (11) is below 100.
inline int Amplified(int l, int range)
{
    // Range 60 turns 100 into 140. The result can exceed F, so users of it must clamp.
    return range < 100 ? l + ((100 - range) * l) / 100 : l;
}

}   // namespace

// ------------------------------------------------------------------ luminance mask

int LuminanceMaskRows(const LightingRun &run)
{
    // Has to follow the passes of BuildLuminanceMask: a change to the steps there needs the same
    // change here. The Light method with a radius and Anti Halo counts h + 2 h + 2 h = 5 h.
    const int *cv = run.cv;
    int method = cv[RC_MASK_METHOD];
    int rows = method == MSK_BRIGHTNESS ? 2 * run.h : run.h;
    if (cv[RC_MASK_RADIUS] != 0)
        rows += 2 * run.h;
    if (method != MSK_CONTRAST && method != MSK_BRIGHTNESS && method != MSK_BW && cv[RC_ANTI_HALO] > 0)
        rows += 2 * run.h;
    return rows;
}

bool BuildLuminanceMask(LightingRun &run, int slot)
{
    const int *cv = run.cv;
    const int full = run.full, s = run.s, h = run.h;
    // A failed allocation also returns true, because false tells the caller that the render was
    // cancelled.
    if (!AllocRenderArray(run, slot, 1, run.sixteen ? CELL_U16 : CELL_U8))
        return true;
    const CellGrid g = WorkRectGrid(run, slot);
    const int method = cv[RC_MASK_METHOD], radius = cv[RC_MASK_RADIUS], threshold = cv[RC_THRESHOLD];
    const int range = cv[RC_MASK_RANGE];
    const int rb = MaskBlurRadius(radius, run.zoom);
    const int start = run.done;

    // the blur, then the method's stretch and shift: 2 h of progress
    auto blurThen = [&](auto after) {
        // With Radius 0 the stretch and shift are skipped along with the blur. The test is on
        // radius and not on rb, so a small radius that rounds to 0 still gets them.
        if (radius == 0)
            return true;
        int from = run.done;
        BlurRenderArray(run, slot, rb);
        // Set from the saved start, so that the step counts 2 h in total whether or not the
        // stretch makes a pass.
        run.done = from + h;
        if (!after())
            return false;
        run.done = from + 2 * h;
        return true;
    };

    if (method == MSK_CONTRAST) {
        if (!MapSource(run, g, [&](int r, int gr, int b, int) { return Amplified(Luma(r, gr, b), range); }))
            return false;
        return blurThen([&] { return !cv[RC_STRETCH] || Stretch(run, g, 8 * s); });
    }

    if (method == MSK_BRIGHTNESS) {
        if (!MapSource(run, g, [&](int r, int gr, int b, int) { return Luma(r, gr, b); }))
            return false;
        // the Stretch threshold is 8 at both depths
        if (!blurThen([&] { return !cv[RC_STRETCH] || Stretch(run, g, 8); }))
            return false;
        // Screens the blurred luminance with the sharp, amplified one, read again from the source.
        // With F 255, m 153 and l2 105 give 255 - 102 * 150 / 255 = 195. An l2 above F pushes the
        // result past F, hence the clamp.
        return MapSource(run, g, [&](int r, int gr, int b, int m) {
            int64_t l2 = Amplified(Luma(r, gr, b), range);
            return (int)Clamp64(full - DivFull(run, (int64_t)(full - m) * (full - l2)), 0, full);
        });
    }

    if (method == MSK_BW) {
        // At either end of the threshold the mask is one constant, which needs no source pass,
        // blur or stretch.
        if (threshold <= 0 || threshold >= 255) {
            FillArray(slot, threshold <= 0 ? full : 0);
            run.done = start + h;
            return true;
        }
        if (!MapSource(run, g, [&](int r, int gr, int b, int) { return Luma(r, gr, b) >= threshold * s ? full : 0; }))
            return false;
        return blurThen([&] { return StretchAndShift(run, slot, g); });
    }

    // MSK_LIGHT and any other value
    int wt[3];
    LightMaskWeights(run.mode, cv[RC_COLOR_FILTER], wt);
    // weights of at most 1000 and channels of at most 32768: the sums fit 32 bits
    const Divider wsum(wt[0] + wt[1] + wt[2]);
    auto lw = [&](int r, int gr, int b) { return wsum(wt[0] * r + wt[1] * gr + wt[2] * b); };
    if (threshold <= 0 || threshold >= 255) {
        FillArray(slot, threshold <= 0 ? full : 0);
        run.done = start + h + (radius != 0 ? 2 * h : 0);
    } else {
        const int range9 = cv[RC_LIGHT_RANGE];
        // The share of the plain luminance in 128ths. Light Range 50 gives k 64, so a pixel of
        // luminance 200 above the threshold becomes (64 * 255 + 64 * 200) / 128 = 227; at 100 the
        // threshold no longer shows.
        const int k = range9 > 0 ? (range9 * 128) / 100 : 0;
        if (!MapSource(run, g, [&](int r, int gr, int b, int) {
                int l = lw(r, gr, b);
                int v = l >= threshold * s ? full : 0;
                if (range9 > 0)
                    v = (int)(((int64_t)(128 - k) * v + (int64_t)k * l) / 128);
                return v;
            }))
            return false;
        if (!blurThen([&] { return StretchAndShift(run, slot, g); }))
            return false;
    }
    const int antiHalo = cv[RC_ANTI_HALO];
    if (antiHalo > 0) {
        int from = run.done;
        if (!MapSource(run, g, [&](int r, int gr, int b, int m) {
                int64_t v = m, l = lw(r, gr, b);
                // Lightens the blurred mask by the pixel's own luminance; where l is 0, v stays as
                // it is. With F 255, v 0 and l 51 the screen is 255 - 153 = 102, and Anti Halo 50
                // mixes that down to 51. Above half of F the factor turns negative and the clamp
                // is needed.
                int64_t screen = full - DivFull(run, (full - 2 * l) * (full - v));
                return (int)Clamp64((screen * antiHalo + (100 - antiHalo) * v) / 100, 0, full);
            }))
            return false;
        run.done = from + 2 * h;
    }
    return true;
}

// ------------------------------------------------------------------ colour mask

namespace {
// Weights of the colours, in the column order of the colour-mask table.
const int kColourWeights[COLOR_COLUMNS][3] = {
    {100, -50, -50},    // Red
    {-50, 100, -50},    // Green
    {-50, -50, 100},    // Blue
    {-100, 50, 50},     // Cyan
    {50, -100, 50},     // Magenta
    {50, 50, -100},     // Yellow
};

struct ColourEntry {
    int column, intensity, radius, range, impact;
};

// Packs the colours with an intensity above 0 to the front of out, in table order, and returns
// their number. BuildColourMask and ColourMaskRows both go through it, so they count the same
// colours.
int ActiveColours(const LightingRun &run, ColourEntry out[COLOR_COLUMNS])
{
    int n = 0;
    for (int c = 0; c < COLOR_COLUMNS; c++) {
        int intensity = Clamp(GetArrayCell(ARRAY_COLOR_MASK_TABLE, c, COLOR_INTENSITY, 0), 0, 255);
        if (intensity <= 0 || !GetArrayData(ARRAY_COLOR_MASK_TABLE))
            continue;
        out[n].column = c;
        out[n].intensity = intensity;
        out[n].radius = Clamp(GetArrayCell(ARRAY_COLOR_MASK_TABLE, c, COLOR_RADIUS, 0), 0, 1000);
        // the range is not used by Colors
        out[n].range = run.mode == RDM_COLORS ? 0 : Clamp(GetArrayCell(ARRAY_COLOR_MASK_TABLE, c, COLOR_RANGE, 0), -100, 100);
        out[n].impact = Clamp(GetArrayCell(ARRAY_COLOR_MASK_TABLE, c, COLOR_IMPACT, 0), 0, 100);
        n++;
    }
    return n;
}
}   // namespace

int ColourMaskRows(const LightingRun &run)
{
    ColourEntry colours[COLOR_COLUMNS];
    return ActiveColours(run, colours) * run.h;
}

bool BuildColourMask(LightingRun &run)
{
    const int full = run.full;
    const int cell = run.sixteen ? CELL_U16 : CELL_U8;
    if (!AllocRenderArray(run, ARRAY_BLEND_MASK, 1, cell))
        return true;
    // Without an active colour this fill is the result: set B applies everywhere.
    FillArray(ARRAY_BLEND_MASK, full);
    ColourEntry colours[COLOR_COLUMNS];
    const int count = ActiveColours(run, colours);
    if (count == 0)
        return true;
    if (count >= 2)
        AllocRenderArray(run, ARRAY_SECOND_MASK, 1, cell);
    // The second grid is used only from the second colour on, and then its array has been asked
    // for above.
    const CellGrid blend = WorkRectGrid(run, ARRAY_BLEND_MASK), second = WorkRectGrid(run, ARRAY_SECOND_MASK);
    const bool invert = run.cv[RC_INVERT] != 0;
    // Uninverted, a matching colour makes the mask low, so the minimum unites the colours;
    // inverted, it makes it high and the maximum does.
    auto combine = [invert](int a, int b) { return invert ? (a > b ? a : b) : (a < b ? a : b); };

    for (int n = 0; n < count; n++) {
        const ColourEntry &c = colours[n];
        const int *wt = kColourWeights[c.column];
        // Impact is clamped to 0..100, so the divisor runs from 101 down to 1 and is never 0.
        const Divider divisor(101 - c.impact);
        // Integer steps: Range 20 and Impact 51 give 51 * (100 / 50 + 1) = 153.
        const int64_t base = (int64_t)((c.range * 255) / 100) * (100 / divisor.d + 1);
        const bool first = n == 0, separate = !first && c.radius >= 1;
        const int from = run.done;
        ScratchRows scratch(run.parts, (size_t)run.w * 3);
        bool done = RunRows(run, run.h, [&](int row, int part) {
            int *rgb = scratch[part];
            LoadSourceRow(run, run.top + row, rgb);
            for (int x = 0; x < run.w; x++, rgb += 3) {
                // Each weight row sums to 0, so a grey pixel yields just base. For Red, the pixel
                // 200, 100, 100 at Impact 51 and Range 0 gives 10000 / 50 = 200, or 55 once
                // subtracted from an F of 255.
                int64_t v = divisor((int64_t)wt[0] * rgb[0] + (int64_t)wt[1] * rgb[1] + (int64_t)wt[2] * rgb[2]) + base;
                if (!invert)
                    v = full - v;
                // Lower intensities pull the value towards F: 55 at intensity 51 becomes 11 + 204
                // = 215.
                v = ((int64_t)c.intensity * v + (int64_t)(255 - c.intensity) * full) / 255;
                int value = (int)Clamp64(v, 0, full);
                // The first colour overwrites the initial F, which would otherwise win every
                // maximum when inverted. A later colour with a radius goes to the second mask, so
                // that its blur does not soften the colours already merged.
                if (first || separate)
                    (separate ? second : blend).Put(x, row, value);
                else
                    blend.Put(x, row, combine(blend.Get(x, row), value));
            }
        });
        if (!done)
            return false;
        if (c.radius >= 1) {
            BlurRenderArray(run, separate ? ARRAY_SECOND_MASK : ARRAY_BLEND_MASK, c.radius);
            if (separate)
                for (int y = 0; y < run.h; y++)
                    for (int x = 0; x < run.w; x++)
                        blend.Put(x, y, combine(blend.Get(x, y), second.Get(x, y)));
        }
        run.done = from + run.h;
    }
    return true;
}
