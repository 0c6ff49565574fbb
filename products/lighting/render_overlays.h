// What every render ends with, also one whose pixel passes were skipped: in the preview the
// blown-highlight stripes, the split line and the spot markers (drawn into the output
// buffer only, after the passes, so they are part of no mask or blend); the timing text and
// the histogram refresh; the view key of the local-contrast bases; the one-step undo.
#pragma once
#include "products/lighting/render_run.h"

void FinishRender(LightingRun &run);

// The estimate of the timing text: seconds for the whole image at the speed of this render
// of `rendered` pixels in t milliseconds (a rectangle of no pixels counts as one).
double WholeImageSeconds(double wholePixels, double rendered, int ms);

// Whether the view key of the last preview (zoom, WorkRect and the Multi remap) matches this
// render's view.
bool ViewKeyMatches(const LightingRun &run);
