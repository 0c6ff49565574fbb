// Depthon's render callbacks. RenderDepthon renders a preview or the final image: it decides
// which contrast layers the mode needs and which of them the previous preview left reusable,
// builds the luminance plane, the missing layers, the mix, the global tone tables and the
// contrast curve, and composes the output on all processors; in previews it then shows the
// time taken with an estimate for the whole image, the blown highlights, the split line and the
// histogram. PrepareDepthonRender is the BeforeRender callback. No window types: the window
// and the host are reached through the port.
#pragma once
#include "products/contrast/render_port.h"
#include "framework/filter_state.h"

// 1, always (a cancel is recorded in the filter call's result by the port).
int RenderDepthon(FilterState *fs, DepthonRenderPort &port);

// Refreshes the image information text (control 197) when the Info sheet is shown. 0.
int PrepareDepthonRender(FilterState *fs, DepthonRenderPort &port);
