// Step 7 of the render: the Exposure Fix analysis, which in previews finds an exposure offset
// (a search over exposure curves on the histogram, or the exposure that lifts the image mean
// above the middle) and leaves it for the final render, and the tone pass, which applies
// exposure plus that offset, the Highlights and Shadows curve and saturation column by column.
#pragma once
#include "products/colour_correction/render_run.h"

// Shares of a histogram's thirds in per mille: bins below `a`, a..b-1, from b (0 when empty).
void HistogramThirds(const TableView &bins, int count, int a, int b, int64_t out[3]);
// The Exposure Fix search over the coarse histogram (256 bins) for an Exposure Fix mode
// EXFIX_AUTODETECT .. EXFIX_FIX_HIGHLIGHTS, whose thirds are given in per mille; returns the
// percentage (100 when nothing is to be done).
int SearchExposureFix(int mode, const int64_t thirds[3], const int32_t *coarse, int sensitivity);
// The percentage offset of the levels EXFIX_MILD .. EXFIX_EXTREME for an image mean 0..255.
int ExposureFixFromMean(int mode, int mean);
// run.fix for the tone pass: the stored result in the final render, a new analysis in previews.
void AnalyseExposureFix(RenderRun &run);
// Whether the tone pass has anything to do.
bool TonePassRuns(const RenderRun &run);
// Returns false when the user cancelled.
bool RunTonePass(RenderRun &run);
