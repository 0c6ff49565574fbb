// The black-and-white product's render callback, RenderImage (framework/product.h): one call
// renders the WorkRect of the source into the output, for a preview, for the final image of
// Save As, Batch and the Lightroom write-back, or for a preset thumbnail. It prepares what the
// kernel reads but must not compute per pixel (flags, frame geometry, the Tonal Look table,
// the aging noise, the tone curves, the Select curves, the grad, diffusion and mask curves,
// the square-root bumps, the grain texture and the frame masks), runs the kernel on all
// processors and then draws the preview overlays (timing readout, blown highlights, split
// line, histogram panel) that both effects products share (effects_overlays.h).
#pragma once
#include "framework/filter_state.h"
#include "products/black_white/render_kernel.h"
#include "products/effects/render/effects_overlays.h"

// The frame of the last call (tests read it).
const KernelFrame &LastRenderFrame();
