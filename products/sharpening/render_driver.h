// Keenwick's render callback: one render of the preview or of the full image into the host's
// output buffer. It keeps the intermediate buffers (blurs of the luminance, edge and detail
// maps, the chroma, the colour tables) between previews and rebuilds only those whose inputs
// changed, runs the automatic measurements of the preview, the pixel kernel on up to 16
// parts, and then writes the timing text, the split lines, the sample frame and the undo
// history.
#pragma once
#include "framework/filter_state.h"
#include "products/sharpening/render_controls.h"
#include "products/sharpening/window_port.h"

// RenderImage's work; returns 1 (also after a cancel).
int RenderSharpening(FilterState *state, KeenwickWindowPort &window);

// Which buffers (bit KB_ slot) a render with these controls reads; the colour tables are
// wanted for every RGB image.
unsigned NeededBuffers(const RenderControls &c);

// The radius a blur of r tenths uses at preview scale z: r / z rounded, (z + 2r) / (2z), for
// z above 1.
inline int ScaledRadius(int r, int z) { return z > 1 ? (z + 2 * r) / (2 * z) : r; }
