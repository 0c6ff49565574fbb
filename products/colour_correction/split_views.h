// What the three passes ask of the split views (control 25) and the Multi view: the corrected
// region, the row and column patterns of the cast pass with the Multi sections they read,
// the exposure stripes of the tone pass, and the overlays drawn after the passes. Everything
// here but the corrected region of a final render exists for previews only.
#pragma once
#include "products/colour_correction/render_run.h"

#include <vector>

// The part of the render rectangle that the passes correct: previews with the split views
// Right, Left, Bottom and Top narrow it at the split line; otherwise the whole rectangle.
Rect4 CorrectedRegion(const RenderRun &run);

// Whether the cast pass consults the patterns (previews while no Shift-click on a pattern is
// pending, with a cast test pattern or the Multi view).
bool CastPatternsApply(const RenderRun &run);
// The row pattern of row y: may change the cast colour and its derived gains, offsets and
// type, and the row the pixels are read from (Multi sections).
void ApplyCastRowPattern(const RenderRun &run, int y, CastWork &cast, int *sourceY);
// The column pattern of pixel (x, y) after the row's: the same for the column.
void ApplyCastColumnPattern(const RenderRun &run, int x, int y, CastWork &cast, int *sourceX);
// The swatch strip at the left edge of some patterns: true when (x) shows the pattern colour
// instead of the corrected pixel, which is then in v.
bool CastSwatch(const RenderRun &run, int x, const CastWork &cast, int v[3]);

// Whether the tone pass uses per-column exposure stripes (previews with the split view
// Exposure Stripes while no Shift-click on a pattern is pending).
bool ExposureStripesApply(const RenderRun &run);
// The stripe of column x: its 256-entry curve on the scale 255 * s and the column it reads
// (Multi sections).
void ExposureStripeColumn(const RenderRun &run, int x, std::vector<int> &curve, int *sourceX);
// The legend at the top of a stripe: true when row y shows the stripe's grey, then in v.
bool ExposureStripeLegend(const RenderRun &run, int y, const std::vector<int> &curve, int v[3]);

// Where the split view draws its lines: the columns (vertical lines) and rows of the render
// rectangle, the lines beyond it left out.
void SplitLines(const RenderRun &run, std::vector<int> &columns, std::vector<int> &rows);

// The overlays after the passes (cast statistics, blown highlights, Neutral and B/W view,
// split lines, sample-area outline), in that order (overlays.cpp).
void DrawOverlays(RenderRun &run);
// The sample-area advice in the Help box.
void WriteSampleAreaAdvice(RenderRun &run);
