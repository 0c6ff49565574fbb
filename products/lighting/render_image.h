// Radiora's renderer: one render of the preview or the final image into the host's output
// buffer, reading the controls only through ControlValues. In order: the mask of the mode
// (luminance, spot or colour), the tone tables of set A and set B, pass 1 (the sets and
// their blend), pass 2 (local contrast) or, instead of both, the mask view; then the preview
// overlays, the timing text, the histogram, the view key of the local-contrast bases and
// the one-step undo.
//
// What only the preview shows never reaches the final render: the Preview switch, the split
// and Multi views, B/W, the mask views, the overlays and the selection mask are left out of
// it, so a saved image always carries the effect as set.
#pragma once
#include "framework/filter_state.h"
#include "products/lighting/window_port.h"

// RenderImage's work. Always returns 1, also when the user cancelled (the output keeps the
// rows already written).
int RenderLighting(FilterState *state, LightingWindowPort &window);
