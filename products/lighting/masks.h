// The masks that blend adjustment set A (mask 0) with set B (mask F), built from the source
// pixels of WorkRect, one cell per pixel at (x - left, y - top):
//  - the luminance mask of Shadows/Highlights (Pro) into BlendMask, and the reflection mask
//    of Virtual Studio Pro into SecondMask, by the mask method of control 19;
//  - the colour mask of Colors, Color Replace and Colors Pro from the colour-mask table;
//  - the spot-light mask of the Virtual Studio modes from the spot table (spot_mask.cpp),
//    whose values above F mark shadow spots.
// Each returns false when the render was cancelled (the mask stays as far as it got).
#pragma once
#include "products/lighting/render_run.h"

// Luminance masks and colour masks hold 0..F in cells of 1 byte (8 bits) or 2 bytes (16 bits).
bool BuildLuminanceMask(LightingRun &run, int slot);
bool BuildColourMask(LightingRun &run);
// Spot masks hold 0..511 s in cells of 2 bytes (8 bits) or 4 bytes (16 bits).
bool BuildSpotMask(LightingRun &run);

// The progress rows each builder reports, for the render's total.
int LuminanceMaskRows(const LightingRun &run);
int ColourMaskRows(const LightingRun &run);
int SpotMaskRows(const LightingRun &run);

// Whether Virtual Studio Pro needs its reflection mask: some spot reflects below 100.
bool AnySpotReflects();

// The Shift table of the B/W and Light masks (a power curve into array slot), and the
// shifted value of a mask value v (F - t[F - v]).
void BuildShiftTable(int slot, int shift, bool sixteen, int parts = 1);

// The blur radius of the luminance mask in tenths of a preview pixel, rounded.
int MaskBlurRadius(int radius, int zoom);

// The weights of the Light Mask's luminance: Rec. 601 in Shadows/Highlights, the fully
// saturated Color Filter hue in the Pro modes.
void LightMaskWeights(int mode, int colourFilter, int weights[3]);
