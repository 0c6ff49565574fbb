/*
 * Does the arithmetic behind the preview's comparison aids and draws their marks into the output.
 * MakeSplitLayout settles which region is processed and whether stripes apply; SourceRow,
 * SourceColumn and the line drawing then work from that SplitLayout, and its checks on the tile
 * size are what keep their divisors above zero. The amounts and the edge-mask values depend on
 * their arguments alone. DrawSplitLines and DrawSampleFrame overwrite pixels, so they have to run
 * after the kernel has filled the output.
 */
#include "products/sharpening/preview_views.h"
#include "products/sharpening/control_ids.h"

#include <stdint.h>

// ------------------------------------------------------------------ split views

SplitLayout MakeSplitLayout(const RenderControls &c, const WorkRect &r, bool preview)
{
    // The processed region starts as the whole tile, and a half view moves one edge to the middle.
    // With left 10 and W 101 the right view processes columns 60 to 110, one column more than the
    // left view's 10 to 59.
    SplitLayout s{};
    s.left = r.left, s.top = r.top;
    s.W = r.right - r.left, s.H = r.bottom - r.top;
    s.x0r = r.left, s.x1r = r.right, s.y0r = r.top, s.y1r = r.bottom;
    int view = preview ? c[KW_SPLIT_VIEW] : SPLIT_OFF;
    // a view that cannot be halved or cut into fifths shows no split (its mappings would take
    // the position modulo 0)
    bool halvesW = s.W / 2 > 0, halvesH = s.H / 2 > 0, fifthsW = s.W / 5 > 0, fifthsH = s.H / 5 > 0;
    switch (view) {
    case SPLIT_RIGHT: if (halvesW) s.x0r = r.left + s.W / 2; else view = SPLIT_OFF; break;
    case SPLIT_LEFT: if (halvesW) s.x1r = r.left + s.W / 2; else view = SPLIT_OFF; break;
    case SPLIT_BOTTOM: if (halvesH) s.y0r = r.top + s.H / 2; else view = SPLIT_OFF; break;
    case SPLIT_TOP: if (halvesH) s.y1r = r.top + s.H / 2; else view = SPLIT_OFF; break;
    case SPLIT_SHARPEN_VERT:
    case SPLIT_EDGES_VERT:
    case SPLIT_SURFACE_VERT: if (fifthsW) s.vertStripes = true; else view = SPLIT_OFF; break;
    case SPLIT_SHARPEN_HORIZ:
    case SPLIT_EDGES_HORIZ:
    case SPLIT_SURFACE_HORIZ: if (fifthsH) s.horizStripes = true; else view = SPLIT_OFF; break;
    default: view = SPLIT_OFF; break;
    }
    s.view = view;
    s.multi = view != SPLIT_OFF && c.On(KW_MULTI);
    s.stripesEdge = view == SPLIT_SHARPEN_VERT || view == SPLIT_EDGES_VERT || view == SPLIT_SHARPEN_HORIZ ||
                    view == SPLIT_EDGES_HORIZ;
    s.stripesSurface = view == SPLIT_SHARPEN_VERT || view == SPLIT_SURFACE_VERT || view == SPLIT_SHARPEN_HORIZ ||
                       view == SPLIT_SURFACE_HORIZ;
    return s;
}

int SourceRow(const SplitLayout &s, int y)
{
    if (!s.multi)
        return y;
    switch (s.view) {
    // The remainder folds both halves onto the lower one: with top 0 and H 100, rows 10 and 60
    // both read row 60, so the two halves show the same part of the picture.
    case SPLIT_BOTTOM: return s.top + (y - s.top) % (s.H / 2) + s.H / 2;
    case SPLIT_TOP: return s.top + (y - s.top) % (s.H / 2);
    case SPLIT_SHARPEN_HORIZ:
    case SPLIT_EDGES_HORIZ:
    case SPLIT_SURFACE_HORIZ: return s.top + (y - s.top) % (s.H / 5) + 2 * (s.H / 5);
    }
    return y;
}

int SourceColumn(const SplitLayout &s, int x)
{
    if (!s.multi)
        return x;
    switch (s.view) {
    case SPLIT_RIGHT: return s.left + (x - s.left) % (s.W / 2) + s.W / 2;
    case SPLIT_LEFT: return s.left + (x - s.left) % (s.W / 2);
    case SPLIT_SHARPEN_VERT:
    case SPLIT_EDGES_VERT:
    // Each stripe repeats the middle fifth: with left 0 and W 100, columns 5, 25 and 85 all read
    // column 45.
    case SPLIT_SURFACE_VERT: return s.left + (x - s.left) % (s.W / 5) + 2 * (s.W / 5);
    }
    return x;
}

// The bounds multiply before they divide, as in DrawSplitLines, so a split line falls on the first
// pixel of its stripe. Length 103 gives the bounds 20, 41, 61 and 82, and the last stripe takes
// what is left. Odd amounts lose their fraction: A 5 gives 0, 2, 5, 7 and 10.
int StripeAmount(int A, int pos, int start, int length)
{
    if (pos < start + length / 5) return 0;
    if (pos < start + (length * 2) / 5) return A / 2;
    if (pos < start + (length * 3) / 5) return A;
    if (pos < start + (length * 4) / 5) return 3 * A / 2;
    return 2 * A;
}

// ------------------------------------------------------------------ Softproof

void ApplySoftproofAmounts(const RenderControls &c, int &edgeAmount, int &surfaceAmount)
{
    if (c[KW_ZOOM] != ZOOM_ROW_SOFTPROOF || !(c.On(KW_PRINT) || c[KW_OUTPUT] > OUTPUT_DISPLAY))
        return;
    static const int kPercent[7] = {30, 25, 20, 15, 11, 7, 4};
    int output = c[KW_OUTPUT];
    int calibration = output == OUTPUT_CONTONE    ? KW_SOFTPROOF_CONTONE
                      : output == OUTPUT_HALFTONE ? KW_SOFTPROOF_HALFTONE
                                                  : KW_SOFTPROOF;
    // ReadRenderControls holds the three calibration controls to 0..6, which keeps this index
    // inside the seven entries.
    int p = kPercent[c[calibration]];
    int workflow = c[KW_WORKFLOW];
    if (workflow == WORKFLOW_TWO_PASS_CAPTURE || workflow == WORKFLOW_THREE_PASS_CAPTURE) {
        edgeAmount *= 4;
        surfaceAmount *= 8;
    } else if (workflow == WORKFLOW_THREE_PASS_CREATIVE) {
        edgeAmount *= 2;
        surfaceAmount *= 4;
    }
    // The workflow factor goes in before the percentage, so less is lost to the integer division.
    // In a capture pass at 20 percent an edge amount of 100 becomes 400 and then 80, a surface
    // amount of 100 becomes 800 and then 160.
    edgeAmount = p * edgeAmount / 100;
    surfaceAmount = p * surfaceAmount / 100;
}

// ------------------------------------------------------------------ edge-mask views

int EdgeMaskViewValue(int view, int lightness, int p, int M, int S)
{
    // The products are taken in 64 bits: at 16-bit depth S is 32640, and S * S alone fills half
    // the range of an int.
    const int64_t m = M, rest = S - M;
    int64_t q;
    switch (view) {
    case MASK_VIEW_XRAY_NEGATIVE: return M;
    case MASK_VIEW_XRAY_POSITIVE: return S - M;
    // Black where M is 0 and the source value where M is S. With S 255, p 100 and M 51 the result
    // is (100 + 204) * 51 / 255 = 60.
    case MASK_VIEW_OUTLINE_NEGATIVE: q = ((p + rest) * m) / S; break;
    // Here M 0 gives S, so the ground around the edges is white.
    case MASK_VIEW_OUTLINE_POSITIVE: q = (p * m + rest * rest) / S; break;
    // The Cartoon views keep the source where M is 0 and paint over the edges, in white here and
    // in black in the positive.
    case MASK_VIEW_CARTOON_NEGATIVE: q = (p * rest + m * m) / S; break;
    default: q = ((p + m) * rest) / S; break;   // Cartoon Positive
    }
    int L = lightness;
    if (L >= 100) return p;
    if (L > 0) return (int)(((100 - L) * q + (int64_t)L * p) / 100);
    if (L == 0) return (int)q;
    // Below zero the outline views fade to their own ground, black or white. The Cartoon views mix
    // in the source as they do above zero, so -40 and 40 give the same value.
    int a = -L;
    if (view == MASK_VIEW_OUTLINE_NEGATIVE) return (int)(((100 - a) * q) / 100);
    if (view == MASK_VIEW_OUTLINE_POSITIVE) return (int)(((100 - a) * q + (int64_t)a * S) / 100);
    return (int)(((100 - a) * q + (int64_t)a * p) / 100);
}

// ------------------------------------------------------------------ lines and frame

namespace {
template <typename T>
inline void PutGrey(const Plane<T> &plane, int x, int y, int v)
{
    int g[3] = {v, v, v};
    plane.Write(x, y, g);
}
}   // namespace

template <typename T>
void DrawSplitLines(const SplitLayout &s, const Plane<T> &plane, int S)
{
    const int right = s.left + s.W, bottom = s.top + s.H;
    // Alternating full and zero pixels keep the line visible on bright and dark pictures alike.
    auto column = [&](int x) {
        for (int y = s.top; y < bottom; y++) PutGrey(plane, x, y, (y & 1) ? S : 0);
    };
    auto row = [&](int y) {
        for (int x = s.left; x < right; x++) PutGrey(plane, x, y, (x & 1) ? S : 0);
    };
    switch (s.view) {
    case SPLIT_RIGHT:
    case SPLIT_LEFT: column(s.left + s.W / 2); break;
    case SPLIT_BOTTOM:
    case SPLIT_TOP: row(s.top + s.H / 2); break;
    case SPLIT_SHARPEN_VERT:
    case SPLIT_EDGES_VERT:
    case SPLIT_SURFACE_VERT:
        for (int i = 1; i <= 4; i++) column(s.left + s.W * i / 5);
        break;
    case SPLIT_SHARPEN_HORIZ:
    case SPLIT_EDGES_HORIZ:
    case SPLIT_SURFACE_HORIZ:
        for (int i = 1; i <= 4; i++) row(s.top + s.H * i / 5);
        break;
    }
}

template <typename T>
void DrawSampleFrame(int x0, int y0, int x1, int y1, const Plane<T> &plane, int S)
{
    // The sign is dropped first because % gives a negative remainder for a negative coordinate.
    // Coordinates 0 to 2 give 0 and 3 to 5 give S.
    auto dash = [&](int along) { return (along < 0 ? -along : along) % 6 > 2 ? S : 0; };
    for (int y = y0; y <= y1; y++) {
        PutGrey(plane, x0, y, dash(y));
        PutGrey(plane, x1, y, dash(y));
    }
    for (int x = x0; x <= x1; x++) {
        PutGrey(plane, x, y0, dash(x));
        PutGrey(plane, x, y1, dash(x));
    }
}

// The template bodies are in this source, so other sources can link just the sample types
// instantiated here.
template void DrawSplitLines<uint8_t>(const SplitLayout &, const Plane<uint8_t> &, int);
template void DrawSplitLines<uint16_t>(const SplitLayout &, const Plane<uint16_t> &, int);
template void DrawSampleFrame<uint8_t>(int, int, int, int, const Plane<uint8_t> &, int);
template void DrawSampleFrame<uint16_t>(int, int, int, int, const Plane<uint16_t> &, int);
