// The colour stages that plug into Huevara's kernel frame (render_kernel.h): the lookup tables
// built before the kernel, the pass-1 colour stages, and the preparation and pixel work of the
// Paper pass (pass 2) and the Diffusion and Glow pass (pass 3).
//
// The frame calls each hook at its place, and only when the KernelSetup flag named beside it
// is set, so a stage that is off costs one test per pixel. BuildColourLookups runs once per
// render on the main thread; BeginColourStageRow once per row of a part; the pixel hooks on the
// kernel's parts, changing only the pixel and the part's own state. Values run 0..maxValue;
// the working colour is (p.r, p.g, p.b), the pixel's source (p.r0, p.g0, p.b0).
#pragma once
#include "products/colour_effects/kernel_setup.h"

struct KernelPart;

// The Main group rows (array 73, with the scaled points of array 71), the Selective rows
// (array 9) and the Grad, ND-Grad and Diffusion rows (arrays 26, 20, 23). The frame itself
// builds the mask tone curve, the grain bump, the grain texture and the frame masks.
void BuildColourLookups(const KernelSetup &setup);

// Per-row terms of the Grad and ND-Grad of one part.
struct ColourStageRow {
    double gradRowA, gradRowB;
    double ndGradRowA, ndGradRowB;
};
void BeginColourStageRow(const KernelSetup &setup, int y, ColourStageRow &row);

// Pass 1, in this order:
void ApplyColorshift(const KernelSetup &setup, EffectsPixel &p);                      // colorshiftActive
void ApplySelectiveColour(const KernelSetup &setup, EffectsPixel &p);                 // selectiveActive
// Summer Color, Color Warmth, Polarizer, Grad and ND-Grad, then every channel clamped.
void ApplyFx1Group(const KernelSetup &setup, const ColourStageRow &row, int x, int y, EffectsPixel &p);  // fx1Active
void ApplyMainGroups(const KernelSetup &setup, EffectsPixel &p);                      // anyMainActive

// Pass 2 (paperPass): the parts' meeting points and the grey array of Paper between the
// first rows and the pass-2 rows (MeetParts for each step); false when the render was
// cancelled. Then Paper on the input pixel P of (x, y).
bool PreparePaperPass(const KernelSetup &setup, KernelPart &part);
void ApplyPaper(const KernelSetup &setup, int x, int y, EffectsPixel &p);
// Pass 3 (glowDiffusionPass): the Diffusion copy and the glow mask with their blurs; then
// Diffusion and Glow on the input pixel of (x, y).
bool PrepareDiffusionGlowPass(const KernelSetup &setup, KernelPart &part);
void ApplyDiffusionGlow(const KernelSetup &setup, const KernelPart &part, int x, int y, EffectsPixel &p);
