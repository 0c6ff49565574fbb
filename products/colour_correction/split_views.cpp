/*
 * Decides, pixel by pixel, what a split view changes in a preview. The passes first ask whether
 * patterns apply, then let the row function and after it the column function alter a CastWork, or
 * fetch an exposure curve for each column; SplitLines gives the matching borders. Positions are
 * turned into stripe numbers by the same arithmetic throughout, shifted by the split offset from
 * the run's state. In the Multi view that offset no longer moves the stripes: it selects the piece
 * of the image that every part repeats, and the functions return it through sourceX and sourceY.
 */
#include "products/colour_correction/split_views.h"
#include "products/colour_correction/colour_models.h"
#include "products/colour_correction/cast_pass.h"
#include "products/colour_correction/colour_temperature.h"
#include "products/colour_correction/render_tables.h"
#include "imaging/colour.h"
#include "imaging/pixels.h"

#include <stdlib.h>

static int Split(const RenderRun &run) { return run.cv[TC_SPLIT_VIEW]; }

static bool PatternsAllowed(const RenderRun &run)
{
    return run.preview && run.state->dragState != DRAG_PATTERN_PICK;
}

// Offsets of the split lines from the middle, in render pixels; 0 in the Multi view. Held
// within +-2^20 pixels, beyond any image, so that the stripe arithmetic stays in its bounds.
static int SplitOffset(const RenderRun &run, double offset)
{
    if (run.multi)
        return 0;
    // The stored offset is divided by the zoom to get render pixels. The largest factor applied
    // later is 200, and 2^20 * 200 is about 210 million, which leaves an int ample room for the
    // position itself.
    int v = TruncatedInt(offset / run.zoom);
    return v < -(1 << 20) ? -(1 << 20) : v > (1 << 20) ? (1 << 20) : v;
}
static int OffsetX(const RenderRun &run) { return SplitOffset(run, run.state->splitOffsetX); }
static int OffsetY(const RenderRun &run) { return SplitOffset(run, run.state->splitOffsetY); }

Rect4 CorrectedRegion(const RenderRun &run)
{
    Rect4 r = {run.rL, run.rT, run.rR, run.rB};
    if (!run.preview)
        return r;
    // The split line starts in the middle: a width of 600 from 0 with an offset of 50 puts it at
    // 350, so Right corrects from column 350 on and Left up to it.
    int mx = run.rL + run.w / 2 + OffsetX(run), my = run.rT + run.h / 2 + OffsetY(run);
    switch (Split(run)) {
    case SPLIT_RIGHT: r.x0 = mx; break;
    case SPLIT_LEFT: r.x1 = mx; break;
    case SPLIT_BOTTOM: r.y0 = my; break;
    case SPLIT_TOP: r.y1 = my; break;
    default: break;
    }
    return r;
}

// Stripe index k of a position along an axis: ((u - u0) - f) * 6 / extent, clamped to 0..last.
static int StripeIndex(int u, int u0, int offset, int extent, int last)
{
    int k = ((u - u0) - offset) * 6 / (extent > 0 ? extent : 1);
    return k < 0 ? 0 : k > last ? last : k;
}

// The Multi view's section: every one of the n parts along an axis shows the same piece of
// the image, the one at the split offset.
static int MultiSection(const RenderRun &run, int u, int u0, int extent, double offset, int n)
{
    // The extra pixel makes n sections cover the whole extent: 703 / 7 + 1 = 101, and 7 * 101 =
    // 707, so no remainder starts another section.
    int size = n == 2 ? extent / 2 : extent / n + 1;
    if (size < 1)
        size = 1;
    // The factor (n - 1) / n keeps the piece inside the image. With u0 0, zoom 1, extent 600 and n
    // 6, an offset of 300 starts every section at column 250, and an offset of 600 starts it at
    // 500, where the last sixth begins. The clamp below catches the extra pixel. The offset comes
    // in undivided, since the zoom is part of this formula.
    int v = u0 + TruncatedInt((offset - u0) * (n - 1) / ((double)run.zoom * n)) + (u - u0) % size;
    return v < u0 ? u0 : v >= u0 + extent ? u0 + extent - 1 : v;
}

// Parts along the rows and the columns of a split view in the Multi view (0: not relocated).
static int RowParts(int split)
{
    switch (split) {
    case SPLIT_BOTTOM: case SPLIT_TOP: return 2;
    case SPLIT_CAST_TYPES_HORIZ: return 7;
    case SPLIT_ADJUST_CAST: case SPLIT_HUE_STRIPES: case SPLIT_TEMP_STRIPES:
    case SPLIT_HUE_GRID: case SPLIT_TEMP_GRID: return 6;
    default: return 0;
    }
}

static int ColumnParts(int split)
{
    switch (split) {
    case SPLIT_RIGHT: case SPLIT_LEFT: return 2;
    case SPLIT_CAST_TYPES_VERT: return 7;
    case SPLIT_HUE_GRID: case SPLIT_TEMP_GRID: case SPLIT_EXPOSURE_STRIPES: return 6;
    default: return 0;
    }
}

bool CastPatternsApply(const RenderRun &run)
{
    int split = Split(run);
    // The range test relies on the cast patterns being consecutive values of the split view
    // enumeration. The Multi view always passes, because its sections are chosen in the pattern
    // functions.
    return PatternsAllowed(run) && (run.multi || (split >= SPLIT_CAST_TYPES_VERT && split <= SPLIT_TEMP_GRID));
}

// The cast type of a stripe of the cast-type patterns: the seven types 3, 4, 5, 7, 8, 9, 10.
static int TypeOfStripe(int u, int u0, int offset, int extent)
{
    // Type 6 has no stripe, so results from 6 up move on by one: position 350 of 700 gives 3 + 3 =
    // 6 and becomes 7. Positions outside the seven stripes give types out of range, which
    // ApplyCastColumnPattern clamps at its end.
    int type = ((u - u0) - offset) * 7 / (extent > 0 ? extent : 1) + 3;
    return type >= 6 ? type + 1 : type;
}

// A pattern changed the cast colour: the plain gains or offsets of it, and whether it differs.
static void Rederive(const RenderRun &run, CastWork &cw)
{
    DeriveGainsAndOffsets(run, cw, true);
    cw.differs = cw.cast[0] != cw.target[0] || cw.cast[1] != cw.target[1] || cw.cast[2] != cw.target[2];
}

static void HslCast(int hue, int saturation, CastWork &cw)
{
    for (int c = 0; c < 3; c++)
        cw.cast[c] = BoxHslToRgb(hue, saturation, 128, c);
}

// Column weight of the grids: |(128 - 256 k) / 6 + 64| = 85, 43, 0, 42, 85, 128, 170.
static int GridWeight(int k) { return abs((128 - 256 * k) / 6 + 64); }

// Runs before ApplyCastColumnPattern, which builds on the cast left here. sourceY is written only
// when the Multi view relocates rows, so the caller must set it beforehand.
void ApplyCastRowPattern(const RenderRun &run, int y, CastWork &cw, int *sourceY)
{
    int split = Split(run);
    if (run.multi && RowParts(split))
        *sourceY = MultiSection(run, y, run.rT, run.h, run.state->splitOffsetY, RowParts(split));
    int fy = OffsetY(run);
    int k = StripeIndex(y, run.rT, fy, run.h, 6);
    switch (split) {
    case SPLIT_CAST_TYPES_HORIZ:
        cw.type = TypeOfStripe(y, run.rT, fy, run.h);
        break;
    case SPLIT_ADJUST_CAST: {
        int v = ((y - run.rT) - fy) * 200 / (run.h > 0 ? run.h : 1) - 100;
        // The stripe's amount in percent: k = 0, 1, 3 and 6 give -100, -67, 0 and 100. The exact
        // position v only tells which half the row is in.
        int a = k * 200 / 6 - 100;
        uint32_t source = (uint32_t)run.state->sourceColor;
        int S[3] = {GetRed(source), GetGreen(source), GetBlue(source)};
        // Negative amounts pull the source colour towards 128 and positive ones push it away: a
        // channel of 100 becomes 118 at -67, 128 at -100 and 72 at 100. Starting from the stored
        // source colour keeps rows independent of each other.
        for (int c = 0; c < 3; c++)
            cw.cast[c] = v < 0 ? S[c] + (128 - S[c]) * abs(a) / 100 : S[c] - (128 - S[c]) * a / 100;
        Rederive(run, cw);
        break;
    }
    case SPLIT_HUE_STRIPES:
        HslCast(k * 255 / 6, 64, cw);
        Rederive(run, cw);
        break;
    case SPLIT_TEMP_STRIPES:
    case SPLIT_TEMP_GRID: {
        // a quarter of the temperature colour over three quarters of its grey
        int K = k * 6000 / 6 + 1000;
        int R = GetKelvinRed(K), G = GetKelvinGreen(K), B = GetKelvinBlue(K);
        int m = ((R + G + B) / 3) * 191;
        cw.cast[0] = (64 * R + m) / 255, cw.cast[1] = (64 * G + m) / 255, cw.cast[2] = (64 * B + m) / 255;
        Rederive(run, cw);
        break;
    }
    default: break;
    }
}

// Needs a fresh copy of the row's CastWork for each pixel: the temperature grid blends the cast in
// place, so reusing one would fade it further towards grey with every column.
void ApplyCastColumnPattern(const RenderRun &run, int x, int y, CastWork &cw, int *sourceX)
{
    int split = Split(run);
    // Exposure stripes are left out because ExposureStripeColumn picks their section itself.
    if (run.multi && ColumnParts(split) && split != SPLIT_EXPOSURE_STRIPES)
        *sourceX = MultiSection(run, x, run.rL, run.w, run.state->splitOffsetX, ColumnParts(split));
    int fx = OffsetX(run);
    int kc = StripeIndex(x, run.rL, fx, run.w, 6);
    switch (split) {
    case SPLIT_CAST_TYPES_VERT:
        cw.type = TypeOfStripe(x, run.rL, fx, run.w);
        break;
    case SPLIT_HUE_GRID: {
        // The row function leaves the cast alone for this grid, so the row's hue is worked out
        // here from y.
        int kr = StripeIndex(y, run.rT, OffsetY(run), run.h, 6);
        HslCast(kr * 255 / 6, GridWeight(kc), cw);
        Rederive(run, cw);
        break;
    }
    case SPLIT_TEMP_GRID: {
        // The grey is taken before the loop changes any channel. With weight 85, a channel of 150
        // over a grey of 120 becomes (12750 + 20400) / 255 = 130; weight 0 leaves plain grey.
        int ws = GridWeight(kc), grey = (cw.cast[0] + cw.cast[1] + cw.cast[2]) / 3;
        for (int c = 0; c < 3; c++)
            cw.cast[c] = (ws * cw.cast[c] + (255 - ws) * grey) / 255;
        Rederive(run, cw);
        break;
    }
    default: break;
    }
    cw.type = cw.type < CAST_STANDARD ? CAST_STANDARD : cw.type > CAST_EXTREME ? CAST_EXTREME : cw.type;
}

bool CastSwatch(const RenderRun &run, int x, const CastWork &cw, int v[3])
{
    int split = Split(run);
    if (split != SPLIT_ADJUST_CAST && split != SPLIT_HUE_STRIPES && split != SPLIT_TEMP_STRIPES)
        return false;
    // The strip is 5 percent of the width, 30 columns of 600, and vanishes below 20 pixels.
    if (x >= run.rL + run.w * 5 / 100)
        return false;
    for (int c = 0; c < 3; c++)
        v[c] = cw.cast[c] * run.s;
    return true;
}

bool ExposureStripesApply(const RenderRun &run)
{
    return PatternsAllowed(run) && Split(run) == SPLIT_EXPOSURE_STRIPES;
}

void ExposureStripeColumn(const RenderRun &run, int x, std::vector<int> &curve, int *sourceX)
{
    // the percentages of Exposure -100, -50, 0, 50, 100 and 150
    static const int kStripePercent[6] = {63, 82, 100, 135, 170, 240};
    // The last index is 5, not 6, because the table has six entries; a negative offset therefore
    // extends the brightest stripe to the right edge.
    int k = StripeIndex(x, run.rL, OffsetX(run), run.w, 5);
    int p = CombineExposureWithFix(kStripePercent[k], run.fix);
    curve.resize(256);
    ComputeExposureCurve(p, run.cv[TC_SENSITIVITY], 255, run.full, curve.data());
    if (run.multi)
        *sourceX = MultiSection(run, x, run.rL, run.w, run.state->splitOffsetX, 6);
}

// The curve must be the one ExposureStripeColumn made for the current column; v gets its value on
// the curve's own scale.
bool ExposureStripeLegend(const RenderRun &run, int y, const std::vector<int> &curve, int v[3])
{
    if (y >= run.rT + run.h * 5 / 100)
        return false;
    v[0] = v[1] = v[2] = curve[128];   // the grey a mid-grey becomes in this stripe
    return true;
}

void SplitLines(const RenderRun &run, std::vector<int> &columns, std::vector<int> &rows)
{
    columns.clear();
    rows.clear();
    int split = Split(run), fx = OffsetX(run), fy = OffsetY(run);
    switch (split) {
    case SPLIT_RIGHT: case SPLIT_LEFT:
        columns.push_back(run.rL + run.w / 2 + fx);
        break;
    case SPLIT_BOTTOM: case SPLIT_TOP:
        rows.push_back(run.rT + run.h / 2 + fy);
        break;
    default: break;
    }
    bool stripeColumns = split == SPLIT_CAST_TYPES_VERT || split == SPLIT_HUE_GRID || split == SPLIT_TEMP_GRID ||
                         split == SPLIT_EXPOSURE_STRIPES;
    bool stripeRows = split == SPLIT_CAST_TYPES_HORIZ || split == SPLIT_ADJUST_CAST || split == SPLIT_HUE_STRIPES ||
                      split == SPLIT_TEMP_STRIPES || split == SPLIT_HUE_GRID || split == SPLIT_TEMP_GRID;
    // With six stripes and no offset the sixth line falls on the far edge and is dropped below; at
    // an offset of -50 and a width of 600 it appears at 550.
    for (int k = 1; k <= 6; k++) {
        if (stripeColumns)
            columns.push_back(run.rL + run.w * k / (split == SPLIT_CAST_TYPES_VERT ? 7 : 6) + fx);
        if (stripeRows)
            rows.push_back(run.rT + run.h * k / (split == SPLIT_CAST_TYPES_HORIZ ? 7 : 6) + fy);
    }
    // Keeps the lines from lo to hi - 1 and drops the rest, which a large offset can push out of
    // the rectangle.
    auto outside = [](std::vector<int> &v, int lo, int hi) {
        std::vector<int> kept;
        for (int u : v)
            if (u >= lo && u < hi)
                kept.push_back(u);
        v.swap(kept);
    };
    outside(columns, run.rL, run.rR);
    outside(rows, run.rT, run.rB);
}
