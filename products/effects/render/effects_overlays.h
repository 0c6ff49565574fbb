// What a render of an effects product adds around its pixels, after the kernel: the timing
// readout, and in the preview only the blown-highlight stripes, the split line and the
// histogram panel. None of them reaches a saved image. Main thread only.
#pragma once
#include "products/effects/render/effects_render_area.h"

// The time a render of the whole image would take at the speed of a w x h render that took
// ms milliseconds, in seconds; 0 for an empty render.
double EstimateWholeImageSeconds(int imageWidth, int imageHeight, int w, int h, int ms);

// The overlays of a call: the timing readout (not while a brush stroke is painted), then in
// a preview render the blown highlights (control 316), the split line (control 39 above 1)
// and the histogram panel (info tab on Histo, else the histogram marker is cleared). The
// clock was started by the call.
void DrawRenderOverlays(FilterState &state, const EffectsRenderArea &area);
