// Step 6 of the render: the levels pass. It stretches the image between a black and a white
// point found in the cast pass's histogram (Auto Contrast with Contrast and Boost), or pivots
// it around the middle (Auto Contrast Manual), and applies Exposure with Sensitivity when no
// tone pass follows; in previews of the whole image it gathers the statistics of Exposure Fix.
#pragma once
#include "products/colour_correction/render_run.h"

// The automatic black and white points of a preview from row 0 of the levels histogram
// (0..255 * s; 0 and 255 * s when they cross).
void FindBlackAndWhitePoints(const RenderRun &run, int *black, int *white);
// Returns false when the user cancelled.
bool RunLevelsPass(RenderRun &run);
