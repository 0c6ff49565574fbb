// The colour stages that plug into Huevara's kernel frame (render_kernel.h): the lookup tables
// built before the kernel, the pass-1 colour stages, and the preparation and pixel work of the
// Paper pass (pass 2) and the Diffusion and Glow pass (pass 3).
//
// The frame calls each hook at its place, and only when the KernelSetup flag named beside it
// is set, so a stage that is off costs one test per pixel. BuildColourLookups runs once per
// render on the main thread; BeginColourStageRow once per row of a part; the pixel hooks on the
// kernel's parts, changing only the pixel and the part's own state. Values run 0..maxValue;
// the working colour is (p.r, p.g, p.b), the pixel's source (p.r0, p.g0, p.b0). The HSL of the
// stages is that of the fixed 0..255 scale for 8-bit images and of 0..32768 for 16-bit images,
// whatever the process's bit-depth constants.
#pragma once
#include "products/colour_effects/kernel_setup.h"

struct KernelPart;

// The Main group rows (array 73, with the scaled points of array 71; the Saturation row never
// below k / 3), the Selective rows (array 9) and the Grad, ND-Grad and Diffusion rows (arrays
// 26, 20, 23). The frame itself builds the mask tone curve, the grain bump, the grain texture
// and the frame masks.
void BuildColourLookups(const KernelSetup &setup);

// The row terms of a band: linear (y - H / 2) cosine; circular, with dy = y - the centre's y,
// dy cosine and dy sine.
struct BandRow {
    double linear, a, b;
};

// Per-row terms of the Grad, the ND-Grad and the Diffusion band of one part.
struct ColourStageRow {
    BandRow grad, ndGrad, diffusion;
};
void BeginColourStageRow(const KernelSetup &setup, int y, ColourStageRow &row);

// The weight 0..255 of column x of a band's row (before its Invert): linear
// (start - position) 255 / width + 255, folded for Linear Middle (t > 128: 2 (255 - t),
// else 2 t); circular (distance - start) 255 / width, the distance stretched across the axis
// by 100 / ellipse (ellipse = 101 - Elliptical). centre: the circle's centre.
int BandWeight(const KernelSetup &setup, const BandGeometry &band, bool circular, bool middle, const int centre[2],
               int ellipse, const BandRow &row, int x);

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
void ApplyPaper(const KernelSetup &setup, const KernelPart &part, int x, int y, EffectsPixel &p);
// Pass 3 (glowDiffusionPass): the Diffusion copy and the glow mask with their blurs; then
// Diffusion and Glow on the input pixel of (x, y).
bool PrepareDiffusionGlowPass(const KernelSetup &setup, KernelPart &part);
void ApplyDiffusionGlow(const KernelSetup &setup, const KernelPart &part, int x, int y, EffectsPixel &p);

// A work array as a pass reads it: cell (x - left, y - top, channel), the position limited to
// the array; 0 without data.
struct PlaneView {
    const void *data;
    int width, height, channels, cellBytes;
};
PlaneView PlaneOf(int slot);
int PlaneCell(const PlaneView &plane, int col, int row, int channel);

// A cell of a lookup row of maxValue + 1 entries (index limited to them); 0 without the row.
static inline int LookupCell(const void *row, int cellBytes, int maxValue, int value)
{
    if (!row)
        return 0;
    const int i = value < 0 ? 0 : value > maxValue ? maxValue : value;
    return cellBytes == 1 ? ((const uint8_t *)row)[i] : cellBytes == 2 ? ((const uint16_t *)row)[i]
                                                                        : ((const int32_t *)row)[i];
}
