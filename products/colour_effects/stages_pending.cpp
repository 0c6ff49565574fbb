// The colour stages whose own files are still to come: the lookup tables of the Main,
// Selective, Grad, ND-Grad and Diffusion groups; Colorshift, Selective colour, the FX1 group
// and the Main groups; Paper, Diffusion and Glow. Until then each hook leaves the pixel as it
// is, and the preparations of the later passes only meet the other parts once, so that the
// passes still hand their pixels on and finish them.
#include "products/colour_effects/colour_stages.h"
#include "products/colour_effects/render_kernel.h"

void BuildColourLookups(const KernelSetup &) {}

void BeginColourStageRow(const KernelSetup &, int, ColourStageRow &) {}

void ApplyColorshift(const KernelSetup &, EffectsPixel &) {}
void ApplySelectiveColour(const KernelSetup &, EffectsPixel &) {}
void ApplyFx1Group(const KernelSetup &, const ColourStageRow &, int, int, EffectsPixel &) {}
void ApplyMainGroups(const KernelSetup &, EffectsPixel &) {}

bool PreparePaperPass(const KernelSetup &, KernelPart &part) { return MeetParts(part); }
void ApplyPaper(const KernelSetup &, int, int, EffectsPixel &) {}
bool PrepareDiffusionGlowPass(const KernelSetup &, KernelPart &part) { return MeetParts(part); }
void ApplyDiffusionGlow(const KernelSetup &, const KernelPart &, int, int, EffectsPixel &) {}
