// Keenwick's viewing aids inside the render: split views that compare processed and
// unprocessed halves or show one section at five sharpening strengths, the Softproof amounts,
// the six views of the edge mask, and the lines and dashed sample frame drawn over the
// preview. Split views, Softproof amounts, lines and frame act in the preview only; the
// edge-mask views, Show Halos and B/W on every render while their controls are on.
#pragma once
#include "framework/filter_state.h"
#include "imaging/render_plane.h"
#include "products/sharpening/render_controls.h"

// The split view of one render and where it puts each pixel.
struct SplitLayout {
    int view;                   // SplitView in effect: SPLIT_OFF in the final render, and for a
                                // view too narrow or too low to halve or cut into fifths
    bool multi;                 // Multi on (with a split view in effect)
    int left, top, W, H;        // the WorkRect
    int x0r, x1r, y0r, y1r;     // processed region, right and bottom exclusive
    bool vertStripes, horizStripes;
    bool stripesEdge, stripesSurface;   // which amounts the stripes set
};
SplitLayout MakeSplitLayout(const RenderControls &c, const WorkRect &r, bool preview);

// The source row of output row y and the source column of output column x (equal to them
// unless Multi maps them onto the compared half or the middle fifth).
int SourceRow(const SplitLayout &split, int y);
int SourceColumn(const SplitLayout &split, int x);
inline bool InsideProcessed(const SplitLayout &split, int x, int y)
{
    return x >= split.x0r && x < split.x1r && y >= split.y0r && y < split.y1r;
}
// The amount of the stripe that position pos falls in, along a run of `length` from `start`:
// 0, A / 2, A, 3A / 2 or 2A from the first fifth to the last (bounds (length * k) / 5).
int StripeAmount(int A, int pos, int start, int length);

// The amounts a preview at the Softproof zoom shows (with Print on or an Output device above
// Display): the workflow's factor, then the calibration's percentage 30, 25, 20, 15, 11, 7
// or 4. Leaves the amounts alone otherwise.
void ApplySoftproofAmounts(const RenderControls &c, int &edgeAmount, int &surfaceAmount);

// The value of an edge-mask view (1..6) for a channel value p of the source pixel and the mask
// M (0..S), with Lightness mixing views 3 to 6 toward the source, black or white.
int EdgeMaskViewValue(int view, int lightness, int p, int M, int S);

// The grey of the B/W view: (212 R + 715 G + 72 B) / 1000.
inline int BlackWhiteGrey(long long r, long long g, long long b) { return (int)((212 * r + 715 * g + 72 * b) / 1000); }

// Dotted split lines over the output (pixel value S where the running coordinate is odd,
// 0 where it is even) and the dashed sample frame (S where |coordinate| mod 6 > 2).
template <typename T>
void DrawSplitLines(const SplitLayout &split, const Plane<T> &plane, int S);
template <typename T>
void DrawSampleFrame(int x0, int y0, int x1, int y1, const Plane<T> &plane, int S);
