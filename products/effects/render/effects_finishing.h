// The finishing stages that end every pixel of the effects kernels' last pass, in this order:
//   1. grain (controls 70 Intensity, 71 Size, 134 Color, 72 Highlights, 73 Shadows,
//      74 Midtones, 304 Scale to Image Size) from the random generator and the grain texture;
//   2. the vignette colour (28 Intensity, 119 colour) with the vignette weight;
//   3. the mask blend with the mask weight, 4. the brush blend with the brush weight;
//   5. Fade: 101 Main Intensity, 203 Luminance and 204 Color (YCbCr), 205 Saturation and
//      241 Lightness (HSL); all -100..100, 0 = off, -100 = the source's;
//   6. the frame (110 Intensity, 66 Outside, 69 Border, 65 Inside, 29 and 68 colours,
//      285 Border Only), drawn through the frame masks of array 29 when textured;
//   7. the host's selection mask.
// Every blend returns towards the pixel's source S. A pass that hands its pixels to a later
// pass stops after Fade. Values run 0..maxValue (255 or 32768); weights 0..255. Integer
// arithmetic truncates toward zero; the HSL of Fade is that of the 0..255 scale for 8-bit
// images and of 0..32768 for 16-bit images, whatever the process's bit-depth constants.
#pragma once
#include "products/effects/render/effects_render_area.h"
#include "products/effects/render/effects_textures.h"

#include <stdint.h>

// The working pixel (r, g, b) and the source it blends back to (r0, g0, b0).
struct EffectsPixel {
    int r, g, b;
    int r0, g0, b0;
};

// The frame rectangles of the geometric frame (lower bound for x and y, right and bottom
// bound, inclusive), corrected so that each band that is on is at least one pixel wide.
struct FrameRectangles {
    int outerLow, outerRight, outerBottom;
    int borderLow, borderRight, borderBottom;
    int innerLow, innerRight, innerBottom;
};

// From the frame geometry of an area W x H: in thumbnail mode the lower bounds move by
// left + 1 (the thumbnail's own origin); with Outside on an outer bound of 0 becomes 1 (low)
// or W - 2 and H - 2; the border lies at least one pixel inside the outer rectangle when
// Border is on, the inner one inside the border when Inside is on.
FrameRectangles CorrectFrameRectangles(const FrameGeometry &g, const int *controls, int W, int H, bool thumbnail,
                                       int left);

struct FinishingSetup {
    int depthScale, maxValue, halfValue;
    int left, top;          // the WorkRect's origin: textures are addressed from it

    // grain
    int grainAmount;        // 0 = off
    int grainSize;          // below 20 random grain, 20 and above the texture, between mixed
    int grainColour;        // 0 monochrome .. 100 colour
    int grainChannels[3];   // texture channels of red, green, blue
    bool grainTones;        // one of the tone weights 72, 73, 74 is not 0
    int grainHighlights, grainShadows, grainMidtones;
    const uint8_t *grainBump;   // array 14, 256 entries (null: read as 0)
    const uint16_t *grainTexture;   // array 12 (null: read as 0)
    int textureWidth, textureHeight, textureChannels;

    // vignette colour
    int vignetteAmount;
    int vignetteColour[3];  // scaled to the depth

    // fade
    int fadeMain, fadeLuminance, fadeColor, fadeSaturation, fadeLightness;
    bool fadeOn;

    // frame
    int frameAmount;        // 0 = off
    bool frameOn;           // intensity and a band
    bool frameTextured;
    bool borderOnly;
    bool outerOn, borderOn, innerOn;
    int frameColour[3], borderColour[3];   // scaled to the depth
    FrameRectangles rects;
    const uint16_t *frameMask;   // array 29 (null: read as 0)
    int frameMaskWidth, frameMaskHeight, frameMaskChannels;

    bool useHostMask;
};

// Everything the stages read, once per render (after the textures and tables are built).
FinishingSetup ReadFinishingSetup(const EffectsRenderArea &area, const FrameGeometry &geometry, int grainSize);

// Grain at area position (x, y): random draws come from state (the part's generator).
void ApplyGrain(const FinishingSetup &s, unsigned &state, int x, int y, EffectsPixel &p);
// Vignette colour with weight w (255 = none).
void ApplyVignetteColour(const FinishingSetup &s, int w, EffectsPixel &p);
// (m X + (255 - m) S) / 255, clamped to 0..maxValue.
void ApplyMaskBlend(const FinishingSetup &s, int m, EffectsPixel &p);
// (b X + (255 - b) S) / 255, not clamped.
void ApplyBrushBlend(int b, EffectsPixel &p);
// The three Fade steps that are on.
void ApplyFade(const FinishingSetup &s, EffectsPixel &p);
// The frame at area position (x, y), then a clamp.
void ApplyFrame(const FinishingSetup &s, int x, int y, EffectsPixel &p);
// The host's selection mask at (x, y) (255 where the host gives none).
void ApplyHostMask(int x, int y, EffectsPixel &p);
