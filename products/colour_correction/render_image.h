// Tintora's renderer: one render of the preview or the final image into the host's output
// buffer, reading the controls only through ControlValues. The passes run in this order: the
// cast pass, the levels pass, the Exposure Fix analysis and the tone pass; then the overlays,
// the timing text, the read-outs and the undo snapshot.
#pragma once
#include "framework/filter_state.h"
#include "products/colour_correction/window_port.h"

// RenderImage's work. Always returns 1, also when the user cancelled (the rows or columns
// already written stay).
int RenderColourCorrection(FilterState *state, TintoraWindowPort &window);
