/*
 * Turns the current control values into slider colours and per-level tables just before a render.
 * PrepareRender drives it: it reads the controls once, tints the tracks, sends the padding
 * command, then builds those tables that the settings call for. Each table is filled by running
 * every image level through a chain of curves, so a render needs one lookup instead of several pow
 * calls. Results leave through the window port and the numbered arrays, whose cell size must match
 * the image depth.
 */
#include "products/sharpening/lookup_tables.h"
#include "products/sharpening/control_ids.h"
#include "framework/events.h"
#include "imaging/arrays.h"
#include "imaging/pixels.h"
#include "imaging/trig.h"

#include <math.h>
#include <stdint.h>

// ------------------------------------------------------------------ slider tints

namespace {
enum TintRule {
    TINT_GLOW,         // Glow * 127 / 100 + 128
    TINT_HALF_UP,      // (value + 255) / 2
    TINT_INVERSE,      // 255 - value
    TINT_SIGNED,       // |value + 100| * 255 / 200
    TINT_VALUE,        // value
    TINT_DOUBLE,       // value * 2
    TINT_HIGHLIGHTS,   // 255 - value / 2
    TINT_SHADOWS,      // 128 - value / 2
    TINT_MID,          // 128
    TINT_PERCENT,      // value * 255 / 100
};
struct TintRow {
    int control;
    TintRule rule;
};
// Each row ties a slider to the formula for its grey. Resaturate and the tolerance sliders are
// absent because TintSliderTracks colours them separately.
const TintRow kTints[] = {
    {KW_GLOW, TINT_GLOW},           {KW_INTENSITY, TINT_HALF_UP},  {KW_WIDTH, TINT_INVERSE},
    {KW_MASK_REMOVE, TINT_INVERSE}, {KW_WHITE_HALO, TINT_INVERSE}, {KW_WHITE_PEAK, TINT_INVERSE},
    {KW_EQUALIZE, TINT_SIGNED},     {KW_CONTRAST, TINT_SIGNED},    {KW_LIGHTNESS, TINT_SIGNED},
    {KW_BLACK_HALO, TINT_VALUE},    {KW_BLACK_PEAK, TINT_VALUE},   {KW_NOISE_SIZE, TINT_VALUE},
    {KW_NOISE_REMOVE, TINT_DOUBLE}, {KW_HIGHLIGHTS, TINT_HIGHLIGHTS}, {KW_SHADOWS, TINT_SHADOWS},
    {KW_GRAIN_INTENSITY, TINT_MID}, {KW_FADE, TINT_PERCENT},
};
// The tolerance sliders take the colour of their colour boxes.
const int kToleranceBoxes[3][2] = {
    {KW_PROTECT_TOLERANCE_1, KW_PROTECT_COLOUR_1},
    {KW_PROTECT_TOLERANCE_2, KW_PROTECT_COLOUR_2},
    {KW_PROTECT_TOLERANCE_3, KW_PROTECT_COLOUR_3},
};

// Results may fall outside 0..255, as TINT_DOUBLE does from 128 upward, so the caller passes them
// through Byte before packing a colour.
int GreyLevel(TintRule rule, int v)
{
    switch (rule) {
    case TINT_GLOW: return v * 127 / 100 + 128;
    case TINT_HALF_UP: return (v + 255) / 2;
    case TINT_INVERSE: return 255 - v;
    // Spreads -100..100 over the grey range: -100 gives 0, 0 gives 127 and 100 gives 255.
    case TINT_SIGNED: return (v + 100 < 0 ? -(v + 100) : v + 100) * 255 / 200;
    case TINT_VALUE: return v;
    case TINT_DOUBLE: return v * 2;
    case TINT_HIGHLIGHTS: return 255 - v / 2;
    case TINT_SHADOWS: return 128 - v / 2;
    case TINT_MID: return 128;
    case TINT_PERCENT: return v * 255 / 100;
    }
    return 128;
}

inline int Byte(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }
}   // namespace

void TintSliderTracks(const RenderControls &c, KeenwickWindowPort &window)
{
    for (const TintRow &row : kTints) {
        int v = Byte(GreyLevel(row.rule, c[row.control]));
        window.SetBackColour(row.control, (int)PackRgb(v, v, v));
    }
    // The red saturates early: 36 gives 252, while 37 gives 259 and is clamped to 255.
    window.SetBackColour(KW_RESATURATE, (int)PackRgb(Byte(c[KW_RESATURATE] * 7), 0, 0));
    for (const auto &pair : kToleranceBoxes)
        window.SetBackColour(pair[0], window.GetBackColour(pair[1]));
}

// ------------------------------------------------------------------ the edge-mask tables

bool EdgeTablesWanted(const RenderControls &c)
{
    return c[KW_MASK_REMOVE] > 0 || c[KW_INTENSITY] > 0 || c[KW_LIGHTNESS] != 0 || c[KW_EQUALIZE] > -100 ||
           c[KW_CONTRAST] != 0;
}

double ContrastExponent(int contrast)
{
    // The 0.33 keeps the exponent above zero at -100 and nearly joins the two branches: -1 gives
    // 0.99 and 0 gives 1, a straight line. At 100 the exponent is 3.
    if (contrast < 0)
        return (2.0 * contrast + 200.0) / 300.0 + 0.33;
    return (2.0 * contrast + 100.0) / 100.0;
}

namespace {
// The settings shared by all levels of one build. BuildEdgeMaskTables must fill every field before
// FillEdgeTables runs.
struct EdgeCurve {
    DepthScale depth;
    int M;          // the table's top entry: 255 or 32768
    int mid;        // 128 s
    int h;          // the upper half's span: 256 - mid, or 32767 - mid
    double equalize;
    double contrastExp;
    bool doEqualize, doContrast, doLightness;
    int lightness;

    // 16-bit results are rounded, 8-bit ones truncated; Equalize follows the same split.
    int Finish(double v) const { return depth.sixteen ? (int)(v + 0.5) : (int)v; }

    int Equalize(int d) const
    {
        if (depth.sixteen)
            return (int)(pow(d / 32768.0, equalize) * 32767 + 0.5);
        return (int)(pow(d / 255.0, equalize) * 255);
    }
    // The S curve about the middle, chosen by the value it bends: below the middle it rises
    // as (v / mid)^x, above it mirrors that toward the top, the middle stays.
    int Contrast(int v) const
    {
        // With mid and h both 128 and an exponent of 2, level 64 falls to 32 and level 192 rises
        // to 224, so the two halves bend away from the middle.
        if (v < mid)
            return Finish(pow((double)v / mid, contrastExp) * mid);
        if (v > mid) {
            double base = (double)(h - (v - mid)) / h;
            if (base < 0)
                base = 0;   // 16-bit levels above mid + h bend to the top, never to NaN
            return Finish(mid + (h - pow(base, contrastExp) * h));
        }
        return v;
    }
    int Lightness(int d) const
    {
        // The two end cases also catch values beyond 100 either way. Between them, positive values
        // blend toward M and negative ones scale toward 0: with M 255, level 100 becomes 177 at 50
        // and 50 at -50.
        if (lightness >= 100) return M;
        if (lightness <= -100) return 0;
        if (lightness > 0) return (int)(((int64_t)lightness * M + (int64_t)(100 - lightness) * d) / 100);
        return (int)((int64_t)d * (lightness + 100) / 100);
    }
};

inline int ClampTo(int v, int top) { return v < 0 ? 0 : v > top ? top : v; }

// T must match the cell type the arrays were allocated with, and both need M + 1 entries. A null
// glow skips the second table.
template <typename T>
void FillEdgeTables(const RenderControls &c, const EdgeCurve &curve, T *mask, T *glow)
{
    const int remove = c[KW_MASK_REMOVE], intensity = c[KW_INTENSITY], s = curve.depth.s, M = curve.M;
    // Sets the upper end of the input range. Remove 51 and Intensity 102 give a = 19, so the range
    // runs from 51 s to 236 s; raising Intensity pulls that end down and steepens the ramp.
    const int a = (intensity - remove) * intensity / 255 - 1;
    for (int i = 0; i <= M; i++) {
        int d = i;
        if (remove > 0 || intensity > 0) {
            // Tested first, so full Remove wins over full Intensity and empties the level.
            if (remove == 255)
                d = 0;
            else if (curve.depth.sixteen && intensity == 255)
                d = 32768;
            else
                d = ClampTo(MapRange(i, remove * s, (255 - a) * s, 0, M), M);
        }
        // The glow level branches off here: it shares Remove and Intensity, skips Equalize, and
        // then takes the same contrast and lightness steps as the mask.
        int g = d;
        if (curve.doEqualize)
            d = curve.Equalize(d);
        if (curve.doContrast) {
            d = curve.Contrast(d);
            g = curve.Contrast(g);
        }
        if (curve.doLightness) {
            d = curve.Lightness(d);
            g = curve.Lightness(g);
        }
        // Clamping must come before the cast, or a value above the cell's range would wrap round
        // to a dark level.
        mask[i] = (T)ClampTo(d, M);
        if (glow)
            glow[i] = (T)ClampTo(g, M);
    }
}
}   // namespace

void BuildEdgeMaskTables(const RenderControls &c, const DepthScale &depth)
{
    EdgeCurve curve;
    curve.depth = depth;
    curve.M = depth.top;
    curve.mid = depth.m;
    curve.h = depth.sixteen ? 32767 - curve.mid : 256 - curve.mid;
    // Equalize -100 gives exponent 1 (no change), 0 gives 0.25 and 100 gives 1/7, lifting low
    // levels ever more. The halving is in integers, so 0 and 1 give the same curve.
    curve.equalize = 1.0 / ((double)(c[KW_EQUALIZE] / 2 + 50) * 6 / 100 + 1);
    curve.contrastExp = ContrastExponent(c[KW_CONTRAST]);
    curve.doEqualize = c[KW_EQUALIZE] > -100;
    curve.doContrast = c[KW_CONTRAST] != 0;
    curve.lightness = c[KW_LIGHTNESS];
    curve.doLightness = c[KW_EDGE_MASK_VIEW] < MASK_VIEW_OUTLINE_NEGATIVE && curve.lightness != 0;

    const int cell = depth.sixteen ? CELL_U16 : CELL_U8;
    if (!AllocArray(ARRAY_EDGE_MASK_LUT, curve.M + 1, 1, 1, cell) || !AllocArray(ARRAY_GLOW_LUT, curve.M + 1, 1, 1, cell))
        return;
    void *mask = GetArrayData(ARRAY_EDGE_MASK_LUT);
    void *glow = c[KW_GLOW] != 0 ? GetArrayData(ARRAY_GLOW_LUT) : nullptr;
    if (depth.sixteen)
        FillEdgeTables(c, curve, (uint16_t *)mask, (uint16_t *)glow);
    else
        FillEdgeTables(c, curve, (uint8_t *)mask, (uint8_t *)glow);
}

// ------------------------------------------------------------------ the balance table

void BuildBalanceTable(int minMax, const DepthScale &depth)
{
    const int A = minMax;
    // The two slopes meet at 50, where both give k = 100 and b = 0.5. A must stay below 150, where
    // k + 100 reaches zero; PrepareRender passes only values under 100.
    const int k = A <= 50 ? 400 - 6 * A : 200 - 2 * A;
    const double b = 100.0 / (k + 100);
    const int top = depth.top;
    if (!AllocArray(ARRAY_BALANCE_LUT, top + 1, 1, 1, depth.sixteen ? CELL_U16 : CELL_U8))
        return;
    void *data = GetArrayData(ARRAY_BALANCE_LUT);
    for (int i = 0; i <= top; i++) {
        // The average of a rising curve and a mirrored one keeps both ends fixed at 0 and top. For
        // 8 bits with A = 50, level 64 has rise 128 and fall 143, which gives 120.
        int rise = (int)(pow((double)i / top, b) * top + 0.5);
        int fall = (int)(pow((double)(top - i) / top, 1 / b) * top + 0.5);
        int v = ClampTo((rise - fall + top) / 2, top);
        if (depth.sixteen)
            ((uint16_t *)data)[i] = (uint16_t)v;
        else
            ((uint8_t *)data)[i] = (uint8_t)v;
    }
}

// ------------------------------------------------------------------ BeforeRender

int PrepareRender(FilterState *state, KeenwickWindowPort &window)
{
    RenderControls c;
    ReadRenderControls(state->controlValues, c);
    if (!window.VisualStylesActive())
        TintSliderTracks(c, window);
    window.Dispatch(KWCMD_RENDER_PADDING, EV_USER, 0);
    DepthScale depth = DepthOfMode(state->imageMode);
    // When a table isn't wanted, its array is left untouched, so readers must test the same
    // conditions before using it.
    if (EdgeTablesWanted(c))
        BuildEdgeMaskTables(c, depth);
    if (c[KW_MIN_MAX] < 100 && c[KW_METHOD] == METHOD_ADAPTIVE)
        BuildBalanceTable(c[KW_MIN_MAX], depth);
    if (c[KW_LOWER_TAB] == LOWER_TAB_INFO) {
        window.ShowImageInfo(KW_IMAGE_INFO);
        window.UpdateSharpeningInfo();
    }
    return 0;
}
