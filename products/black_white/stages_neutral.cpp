// The neighbourhood stages of passes 2 and 3 whose own file is still to come: Paper, Dynamic
// Contrast, Diffusion and Glow. Until then each leaves the pixel as it is.
#include "products/black_white/kernel_stages.h"
#include "products/black_white/render_kernel.h"

void ApplyPaperDynamicContrast(const KernelFrame &, KernelPart &, KernelPixel &, int, int) {}
void ApplyDiffusionGlow(const KernelFrame &, KernelPart &, KernelPixel &, int, int) {}
void WriteGlowRows(const KernelFrame &, const KernelPart &) {}
