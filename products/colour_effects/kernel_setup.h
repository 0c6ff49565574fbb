// KernelSetup: every value that Huevara's pixel kernel derives from the settings before it
// touches a pixel. RenderImage reads it once per render on the main thread (ReadKernelSetup,
// after SetUpRenderArea) and every part of the kernel reads that one record; the parts keep
// their own row stride, random generator and barrier count (render_kernel.h). Nothing of it
// survives the render.
//
// The colour conversions of this product run on the fixed 0..255 scale at both depths.
#pragma once
#include "products/colour_effects/render_controls.h"
#include "products/effects/render/effects_finishing.h"
#include "products/effects/render/effects_weights.h"

#include <stdint.h>

// An RGB colour (0..255) with the sum of its components.
struct ShiftColour {
    int r, g, b, sum;
};

struct KernelSetup : EffectsRenderArea {
    int inverseScale;       // 128 or 1

    // activity
    bool mainActive[MAIN_GROUPS];   // Tone, Color, Bicolor, Red, Green, Blue, Saturation
    bool anyMainActive;
    bool selectiveActive;   // a Selective slot has a non-zero Brightness, Contrast, Hue or Saturation
    bool colorshiftActive;  // Colorshift intensity (50)
    bool polarizerOn;       // Sky, Foliage or Skin
    int polarizerCount;     // how many of them are on
    bool ndGradOn;
    int gradAmount;         // 77
    bool fx1Active;         // Warmth, Tint, Summer, Colorshift, Polarizer, its Brightness, Grad, ND-Grad
    bool diffusionOn, diffusionShaped, glowOn;
    bool glowDiffusionPass; // pass 3
    bool paperPass;         // pass 2
    bool showMask, showBrush;
    bool frameOn, frameTextured;
    int grainAmount, vignetteAmount;
    bool pass1Active;
    bool multiView;         // the side-by-side view of the preview

    // colours and levels
    int colorHalfLight[3];  // the Color group's colour at half its lightness
    int falseColorRow;
    const int (*falseColor)[256];   // FalseColorTable
    ShiftColour shiftColour[3], shiftHue[3];   // red, green, blue
    int warmthLevel;
    int warmthBounds[4];
    int tintBounds[2];
    int polarizerGain;
    int grainSize;
    int gradColour[3][3];   // scaled
    int glowColour[3];      // scaled

    // geometry
    BandGeometry gradBand, ndGradBand, diffusionBand;
    bool gradCircular, ndGradCircular, diffusionCircular;
    bool gradMiddle, ndGradMiddle, diffusionMiddle;   // Linear Middle: the weight folds into a band
    bool portrait;          // the full-size image is narrower than high (the ellipses' axis)
    int crossCentre[6][2];  // in render coordinates (entry 4 is not read)
    FrameGeometry frame;

    // Selective slot copies: Brightness, Contrast, Hue, Saturation; tolerance (+ control 40,
    // 0..90); the seven range columns
    int slotAdjust[9][4];
    int slotTolerance[9];
    int slotRange[9][7];

    WeightSetup weights;
    FinishingSetup finishing;

    // the lookup rows built for the render; null when missing or not of the render's depth
    // (a stage then reads 0, as from an empty array)
    const int32_t *mainRows;    // array 73: 7 rows of maxValue + 1
    const void *selectiveRows;  // array 9: 9 rows of maxValue + 1 depth cells
    const void *gradRow;        // array 26
    const void *ndGradRow;      // array 20
    const void *diffusionRow;   // array 23
};

// Whether curve g of CurvePoints (array 70) is the identity: point 0 at (0, 0) and point 1 at
// (159, 159); a missing point array counts as the identity.
bool CurveIsIdentity(int g);
// The Main group test: one of its five sliders non-zero, or its curve not the identity.
bool MainGroupIsActive(const int *controls, int g);

// The settings part of the set-up (activity, colours, levels, geometry, slot copies) from the
// area's effective controls and the product tables; the weights and finishing values are
// read by ReadKernelTables once the tables and textures exist.
void ReadKernelSetup(KernelSetup &setup);
// The weights, the finishing values and the lookup rows, which read the tables and textures
// built for the render.
void ReadKernelTables(KernelSetup &setup);
