/*
 * Paints the tone curve editor and the hue range bar onto the drawing surface. The shorter
 * DrawCurveGraph gathers the current curve state into a CurveGraph for the general one, which
 * builds the lookup table in a numbered array and paints in layers: background, grid, curve,
 * handles, adjusted curve. Both curves pass through the same table array, so the plain values are
 * copied out before the adjustment overwrites them. Drawing happens between BeginSurfaceUnscaled
 * and EndSurface, and the anti-aliased curves also go through the shared job state.
 */
#include "products/effects/effects_drawing.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_groups.h"
#include "products/effects/effects_state.h"
#include "products/effects/render/effects_render_state.h"
#include "framework/controls.h"
#include "framework/parameter_block.h"
#include "framework/skins.h"
#include "framework/window_layout.h"
#include "imaging/arrays.h"
#include "imaging/blur.h"
#include "imaging/colour.h"
#include "imaging/curves.h"
#include "imaging/drawing_surface.h"
#include "imaging/jobs.h"
#include "imaging/threads.h"

#include <vector>

namespace {

const COLORREF kFrameGrey = 0xA5A5A5;
const COLORREF kGridGrey = 0xECECEC;
const COLORREF kBlack = 0x000000;
const COLORREF kWhite = 0xFFFFFF;
// COLORREF keeps its bytes as 0x00BBGGRR, so red is the low byte.
const COLORREF kRed = 0x0000FF;

// The curve editor's colours: its sheet's background, and the lines in the skin's colours
// when a full skin scheme is on.
struct CurveColours {
    COLORREF background, frame, diagonal, grid, curve;
    bool skinned;
};

// Starts from fixed greys with a black curve and replaces them only when a skin is active and its
// scheme is above 0. A dark skin swaps the roles of the face and shadow colours and makes the
// curve white; a light one leaves it black. A control without an owner sheet takes the filter
// window's background.
CurveColours ColoursFor(int control)
{
    const int owner = GetSheetOwner(control, 0);
    CurveColours c = {owner >= 0 ? GetControlBackColor(owner) : GetFilterWindowColor(),
                      kFrameGrey, kFrameGrey, kGridGrey, kBlack, false};
    if (IsSkinActive() && gParameterBlock && gParameterBlock->skinScheme > 0) {
        c.skinned = true;
        if (IsSkinDark()) {
            c.frame = c.diagonal = GetSkinFaceColor();
            c.grid = GetSkinShadowColor();
            c.curve = kWhite;
        } else {
            c.frame = c.diagonal = GetSkinShadowColor();
            c.grid = GetSkinFaceColor();
        }
    }
    return c;
}

// The editor's square: S pixels a side, margin m, ticks u[i] = (int)(i x scale).
struct CurveGeometry {
    double scale;
    int S, m;
    int u[17];
    // Y counts from the bottom because surface rows grow downwards. With S 338, scale 2 and m 10,
    // value 0 lies at (8, 328) and value 159 at (326, 10).
    int X(int i) const { return (int)(i * scale) - u[1] + m; }
    int Y(int v) const { return S - (int)(v * scale) - m; }
};

// The range is widened by 10 units, 5 for the margin on each side, and the tighter direction sets
// the scale so that the square fits. A 400 x 338 window with maxValue 159 gives sx 2.37 and sy
// 2.0, hence scale 2, S 338 and m 10.
CurveGeometry GeometryFor(int w, int h, int maxValue)
{
    CurveGeometry g;
    const double sx = (double)w / (maxValue + 10), sy = (double)h / (maxValue + 10);
    g.scale = sx < sy ? sx : sy;
    g.S = sx > sy ? h : w;
    g.m = (int)(5 * g.scale);
    // Each tick is truncated from its own product, so u[16] need not be 16 times u[1]: at scale
    // 2.3 they are 36 and 2.
    for (int i = 0; i <= 16; i++)
        g.u[i] = (int)(i * g.scale);
    return g;
}

// The lookup table of the curve into row 0 of the table array: the identity for the two end
// points alone, else the spline.
void BuildTable(const CurveGraph &graph, int count)
{
    const int M = graph.maxValue, a = graph.arrays.table, p = graph.pointArray, c = graph.curve;
    // The array is allocated again only when its shape does not fit. Its values are rewritten on
    // each call, because the last paint may have left the adjusted curve in it.
    if (!GetArrayData(a) || GetArrayInfo(a, ARRAYINFO_WIDTH) != M + 1 || GetArrayInfo(a, ARRAYINFO_CELLBYTES) != 4)
        AllocArray(a, M + 1, 1, 1, CELL_I32);
    // The points are read here only when count is 2, so an empty curve gets the identity without
    // touching the point array.
    const bool identity = count == 2 && GetArrayCell(p, 0, 0, c) == 0 && GetArrayCell(p, 0, 1, c) == 0 &&
                          GetArrayCell(p, 1, 0, c) == M && GetArrayCell(p, 1, 1, c) == M;
    if (identity || count < 1) {
        for (int i = 0; i <= M; i++)
            PutArrayCell(a, i, 0, 0, i);
    } else {
        BuildCurveTable(p, c, count, a, 0, M);
    }
}

std::vector<int> TableValues(int array, int M)
{
    std::vector<int> t(M + 1);
    for (int i = 0; i <= M; i++)
        t[i] = GetArrayCell(array, i, 0, 0);
    return t;
}

// The curve's segments from entry i - 1 to entry i (entry -1 reads entry 0), as plain lines.
void DrawCurveLines(const CurveGeometry &g, const std::vector<int> &t, COLORREF colour)
{
    for (size_t i = 0; i < t.size(); i++) {
        const int prev = i ? (int)i - 1 : 0;
        DrawLine(g.X(prev), g.Y(t[prev]), g.X((int)i), g.Y(t[i]), colour);
    }
}

// The same segments into an S x S byte canvas filled with fill, drawn with ink, blurred with
// radius 0.5 and stretched between lo and hi on all processors.
void DrawCurveCanvas(int canvas, const CurveGeometry &g, const std::vector<int> &t, int fill, int ink, int lo, int hi)
{
    AllocArray(canvas, g.S, g.S, 1, CELL_U8);
    FillArray(canvas, fill);
    for (size_t i = 0; i < t.size(); i++) {
        const int prev = i ? (int)i - 1 : 0;
        DrawArrayLine(canvas, g.X(prev), g.Y(t[prev]), g.X((int)i), g.Y(t[i]), ink);
    }
    BlurGaussian(canvas, 5, 1, 1);
    // The row jobs take the canvas and the two limits from gJobState, so these must be set before
    // the jobs start.
    gJobState.jobParam0 = canvas;
    gJobState.jobParam1 = lo;
    gJobState.jobParam2 = hi;
    RunOnAllCpus(StretchLevelsRows, 1, 0, 0, 0);
}

void DrawGridOrZones(const CurveGeometry &g, const CurveColours &colours, int zones)
{
    const int S = g.S;
    if (zones) {
        SetDrawFont(g.u[10], 0, 0, 0, "MS Sans Serif");
        // The lines are 16 units apart and shifted by half a zone, so that each zone is centred on
        // a multiple of 16. At scale 2 and S 338 the first two lines lie at y 24 and 56, values
        // 152 and 136, with zone 9 around value 144.
        int y = g.m + g.u[8] - g.u[1];
        for (int i = 0; i <= 9; i++) {
            if (i < 9) {
                const bool marked = i == 2 || i == 4 || i == 6;
                DrawTextFormatted(g.u[5], y + g.u[5], marked ? colours.frame : colours.grid, TA_BOTTOM, "%d", 9 - i);
            }
            DrawLine(0, y, S - 1, y, colours.grid);
            y += g.u[16];
        }
        ReleaseDrawFont();
    } else {
        for (int k = 1; k <= 3; k++) {
            const int at = S * k / 4;
            DrawLine(0, at, S - 1, at, colours.grid);
            DrawLine(at, 0, at, S - 1, colours.grid);
        }
    }
}

void DrawHandles(const CurveGraph &graph, const CurveGeometry &g, const CurveColours &colours, int count)
{
    const int S = g.S, m = g.m;
    const int *u = g.u;
    // The style stays set for the whole loop and goes back to 0 at the end, so that the adjusted
    // curve drawn afterwards does not inherit it.
    SetPenStyle(2);
    for (int k = 0; k < count; k++) {
        const int px = (int)(GetArrayCell(graph.pointArray, k, 0, graph.curve) * g.scale);
        const int py = (int)(GetArrayCell(graph.pointArray, k, 1, graph.curve) * g.scale);
        // The box reaches 2 units left of and above the point and 3 units right of and below it,
        // measured from the same origin as X and Y so that it sits on the curve.
        const int left = px - u[2] - u[1] + m, top = S - py - m - u[2];
        const int right = px + u[3] - u[1] + m, bottom = S - py - m + u[3];
        if (k != graph.selected) {
            FrameRectangle(left, top, right, bottom, colours.curve);
            continue;
        }
        FillRectangle(left, top, right, bottom, kRed);
        if (graph.zones) {
            // the shift from the diagonal, in zones
            const int x = px - u[1] + m;
            DrawLine(x, S - px - m, x, S - py - m, kRed);
            // The label goes to the side of the diagonal away from the point, which keeps it clear
            // of the line joining the two.
            const int y = py >= px ? S - px - m + u[8] : S - px - m - u[15];
            // One zone is u[16] pixels: at scale 2 the point (64, 80) gives (160 - 128) / 32,
            // shown as 1.0. In a tiny window u[16] can be 0, and the test avoids the division.
            DrawTextFormatted(x, y, kRed, TA_BOTTOM | TA_CENTER, "%.1f", u[16] ? (double)(py - px) / u[16] : 0.0);
        }
    }
    SetPenStyle(0);
}

// A range table's hue held to the 0..255 circle (a table from a file may hold anything).
int HueOf(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

} // namespace

// Returns 1 even when the surface cannot be begun; the table has been rebuilt by then. After a
// full paint the table array holds the adjusted curve if there was one, else the plain curve.
int DrawCurveGraph(int control, const CurveGraph &graph)
{
    const int M = graph.maxValue;
    const int *tone = graph.tone;
    const bool adjusted = tone[0] || tone[1] || tone[2] || tone[3] || tone[5];
    const CurveColours colours = ColoursFor(control);
    const CurveGeometry g = GeometryFor(GetControlWindowRect(control, 2), GetControlWindowRect(control, 3), M);
    int count = graph.counts ? graph.counts[graph.curve] : 0;
    // The count bounds the reads of the point array, so it is held to the number of points a curve
    // can have. Without a counts pointer the curve is the identity and has no handles.
    count = count < 0 ? 0 : count > EFFECTS_CURVE_MAX_POINTS ? EFFECTS_CURVE_MAX_POINTS : count;
    BuildTable(graph, count);
    const std::vector<int> t = TableValues(graph.arrays.table, M);

    if (!BeginSurfaceUnscaled(control))
        return 1;
    FillSurface(colours.background);
    DrawGridOrZones(g, colours, graph.zones);
    const int S = g.S, m = g.m, u1 = g.u[1];
    DrawLine(m - u1, S - m, S - m, m - u1, colours.diagonal);
    DrawLine(0, 0, 0, S - 1, colours.frame);
    DrawLine(0, 0, S - 1, 0, colours.frame);
    DrawLine(0, S - 1, S - 1, S - 1, colours.frame);
    DrawLine(S - 1, 0, S - 1, S - 1, colours.frame);

    if (!graph.antiAlias) {
        DrawCurveLines(g, t, colours.curve);
    } else {
        // The canvas has one byte per pixel, so the green channel stands for the whole colour and
        // the curve comes out grey.
        const int B = GetGValue(colours.background), D = GetGValue(colours.curve);
        int lo = 128, hi = 212;
        // Under a skin the limits follow the actual levels: ink 0 on background 240 gives 120 and
        // 220, ink 255 on background 40 gives 40 and 126.
        if (colours.skinned) {
            if (B > D) {
                lo = D + (B - D) / 2;
                hi = D + (B - D) * 11 / 12;
            } else {
                lo = B;
                hi = B + (D - B) * 2 / 5;
            }
        }
        DrawCurveCanvas(graph.arrays.canvas, g, t, B, D, lo, hi);
        for (int y = 0; y < S; y++)
            for (int x = 0; x < S; x++) {
                const int v = GetArrayCell(graph.arrays.canvas, x, y, 0);
                // Only pixels that moved from the background towards the ink are copied, which
                // keeps the grid and diagonal visible around the curve.
                if (B > D ? v < B : v > B)
                    SetSurfacePixel(x, y, RGB(v, v, v));
            }
    }
    DrawHandles(graph, g, colours, count);

    if (adjusted) {
        ApplyCurveAdjustments(graph.arrays.table, 0, graph.arrays.adjustPoints, graph.arrays.adjustScratch, M, tone[0],
                              tone[1], tone[2], tone[3], tone[4], tone[5]);
        const std::vector<int> a = TableValues(graph.arrays.table, M);
        if (!graph.antiAlias) {
            DrawCurveLines(g, a, kRed);
        } else {
            DrawCurveCanvas(graph.arrays.canvas, g, a, 255, 0, 128, 212);
            for (int y = 0; y < S; y++)
                for (int x = 0; x < S; x++) {
                    const int v = GetArrayCell(graph.arrays.canvas, x, y, 0);
                    if (v >= 255)
                        continue;
                    // The canvas value scales down green and blue while red stays full: 0 gives
                    // pure red, and 128 over a green of 200 gives (255, 100, 100).
                    const int shade = GetGValue(GetSurfacePixel(x, y)) * v / 255;
                    SetSurfacePixel(x, y, RGB(255, shade, shade));
                }
        }
    }
    EndSurface(control);
    return 1;
}

int DrawCurveGraph(const int tone[6], int antiAlias, int zones)
{
    CurveGraph graph = {STATE_ARRAY_CURVE_POINTS, gCurveGroup, gCurvePointCounts, gSelectedCurvePoint,
                        STATE_CURVE_RANGE, {72, 74, 75, 76}, {}, antiAlias, zones};
    // The curve number indexes the counts and the point array, so a group outside the range ends
    // here with nothing painted.
    if (graph.curve < 0 || graph.curve >= EFFECTS_CURVES)
        return 1;
    for (int i = 0; i < 6; i++)
        graph.tone[i] = tone[i];
    return DrawCurveGraph(EC_CURVE, graph);
}

// The rows follow from the band height B: hues in 0 to B, triangles in B + 1 to B + 5, their stems
// in B + 6 and B + 7, the bracket in B + 8. A window lower than B + 9 pixels cannot show all of
// it.
int DrawHueRangeBar(int control, COLORREF markerColour)
{
    const int W = GetControlWindowRect(control, 2), H = GetControlWindowRect(control, 3);
    const int B = DialogUnitsToPixelsY(4);
    const EffectsProfile &profile = BoundEffectsProfile();
    const int mainTab = profile.window ? profile.window->mainTab : -1;
    const COLORREF background = GetControlValue(EC_MODE) == MODE_ADVANCED && mainTab >= 0
                                    ? GetControlBackColor(mainTab)
                                    : GetFilterWindowColor();
    int slot = GetControlValue(EC_SELECTED_SLOT);
    slot = slot < 0 ? 0 : slot >= SELECTION_SLOTS ? SELECTION_SLOTS - 1 : slot;
    const int s = HueOf(GetArrayCell(STATE_ARRAY_SELECTION_RANGES, slot, 1, 0));
    const int e = HueOf(GetArrayCell(STATE_ARRAY_SELECTION_RANGES, slot, 2, 0));
    // Dividing by 256 keeps both markers inside the window: hue 255 in a width of 300 lands on x
    // 298.
    const int xs = W * s / 256, xe = W * e / 256;

    // The width is tested before the surface is begun, so this exit has nothing to end, and the
    // hue loop can divide by W.
    if (W <= 0 || !BeginSurfaceUnscaled(control))
        return 0;
    for (int x = 0; x < W; x++) {
        int rgb[3];
        ConvertHslToRgbPlainOn(255, x * 255 / W, 255, 128, rgb);
        const COLORREF hue = RGB(rgb[0], rgb[1], rgb[2]);
        for (int y = 0; y <= B; y++)
            SetSurfacePixel(x, y, hue);
        for (int y = B + 1; y < H; y++)
            SetSurfacePixel(x, y, background);
    }
    // the markers: triangles pointing up, 1 to 9 pixels wide, with dotted guides through the band
    for (int marker : {xs, xe}) {
        for (int row = 0; row < 5; row++)
            for (int dx = -row; dx <= row; dx++)
                SetSurfacePixel(marker + dx, B + 1 + row, markerColour);
        for (int y = 1; y < B; y += 2)
            SetSurfacePixel(marker, y, kBlack);
        SetSurfacePixel(marker, B + 6, markerColour);
        SetSurfacePixel(marker, B + 7, markerColour);
    }
    // the bracket, over the right edge and on from the left edge when the range wraps
    if (xs <= xe) {
        for (int x = xs; x <= xe; x++)
            SetSurfacePixel(x, B + 8, markerColour);
    } else {
        // With width 256, start 240 and end 20 the bracket covers columns 240 to 255 and then 0 to
        // 20.
        for (int x = xs; x < W; x++)
            SetSurfacePixel(x, B + 8, markerColour);
        for (int x = 0; x <= xe; x++)
            SetSurfacePixel(x, B + 8, markerColour);
    }
    return EndSurface(control);
}
