// Huevara's render callback, RenderImage (framework/product.h): one call renders the WorkRect
// of the source into the output, for a preview, for the final image of Save As, Batch and the
// Lightroom write-back, or for a preset thumbnail. It reads the kernel's set-up, prepares the
// work arrays of the later passes, builds the lookup tables, the grain texture and the frame
// masks, runs the kernel (render_kernel.h) on all processors, and then draws the overlays both
// effects products share (effects_overlays.h): timing readout, blown highlights, split line,
// histogram panel.
#pragma once
#include "products/colour_effects/kernel_setup.h"
#include "products/effects/render/effects_overlays.h"

// The set-up of the last call (tests read it).
const KernelSetup &LastKernelSetup();
// Whether the settings of the set-up give the kernel anything to do: not with Main
// Intensity at -100 and no frame intensity; otherwise a Main group, a Selective slot, the FX1
// group, a later pass, grain, vignette, frame intensity or a display mode.
bool SomethingToRender(const KernelSetup &setup);
