// The stages around the conversion whose own files are still to come: the mask, brush and
// vignette weights with the mask and brush blends, the Lab effects, ND-Grad and toning, grain,
// vignette colour, Aging, Fade and Frame, Paper, Dynamic Contrast, Diffusion and Glow. Until
// then each hook leaves the pixel as it is, weights are 255 (full effect, nothing masked) and
// PrepareLaterStages switches the stage flags off, so that the frame never calls the pixel
// hooks that only pass pixels through.
#include "products/black_white/kernel_stages.h"
#include "products/black_white/render_kernel.h"

void PrepareLaterStages(KernelFrame &frame)
{
    frame.stages.blendOrFade = false;
    frame.stages.frameOn = false;
    frame.stages.toningOn = false;
}

void InitAgingNoise(const KernelFrame &) {}

void BeginStageRow(const KernelFrame &, KernelPart &) {}

int ComputeMaskValue(const KernelFrame &, const KernelPart &, const KernelPixel &, int, int) { return 255; }
int ComputeVignetteWeight(const KernelFrame &, const KernelPart &, int, int) { return 255; }
int ComputeBrushWeight(const KernelFrame &, const KernelPart &, const KernelPixel &, int, int) { return 255; }

void ApplyLabGradToning(const KernelFrame &, KernelPart &, KernelPixel &, int, int) {}
void ApplyGrainVignetteAging(const KernelFrame &, KernelPart &, KernelPixel &, int, int, int) {}
void ApplyBlendsAndFade(const KernelFrame &, KernelPixel &, int, int) {}
void ApplyFrame(const KernelFrame &, KernelPixel &, int, int) {}

void ApplyPaperDynamicContrast(const KernelFrame &, KernelPart &, KernelPixel &, int, int) {}
void ApplyDiffusionGlow(const KernelFrame &, KernelPart &, KernelPixel &, int, int) {}
void WriteGlowRows(const KernelFrame &, const KernelPart &) {}
