// The stages that plug into the kernel frame (render_kernel.h) around the black-and-white
// conversion: the mask, brush and vignette weights with the mask and brush blends; the Lab
// effects, ND-Grad and toning; grain, vignette colour, Aging, Fade and Frame; Paper, Dynamic
// Contrast, Diffusion and Glow; and the Aging noise tables.
//
// The frame calls each hook at its place in the pass, and only when the hook's flag is set
// (RenderFlags for the stages the frame knows to be on, StageSetup for the rest), so a stage
// that is off costs one test per pixel. PrepareLaterStages fills StageSetup once per call on
// the main thread; BeginStageRow runs once per row of a part; the pixel hooks run on the
// render's worker threads and change only the pixel and the part's own state.
//
// Pixel values run 0..maxValue of the frame; weights 0..255, where 255 means full effect.
#pragma once
#include <stdint.h>
#include "products/effects/render/effects_finishing.h"
#include "products/effects/render/effects_weights.h"

#include "products/black_white/aging_noise.h"

struct KernelFrame;

// A gradient weight over the scaled image: linear (a band across the image at an angle),
// linear middle (the same folded to a band strongest in its middle) or circular (an ellipse
// around a centre, 0 at the centre).
enum GradientKind { GRADIENT_NONE = 0, GRADIENT_LINEAR, GRADIENT_LINEAR_MIDDLE, GRADIENT_CIRCULAR };

struct GradientGeometry {
    int kind;
    double sine, cosine;
    int start, width;           // width at least 1
    int centreX, centreY;       // circle centre (scaled image pixels)
    int ovality;                // 101 - Ovality: the cross axis is divided by ovality / 100
    int halfW, halfH;           // W / 2 and H / 2
    bool portrait;              // the full-size image is taller than wide
};

// The weight of (x, y) for a gradient: linear (start - position) * 255 / width + 255, folded
// for linear middle; circular (radius - start) * 255 / width. Not limited.
int GradientWeight(const GradientGeometry &g, int x, int y);

// The working pixel (R, G, B) and the source pixel of the pass (R0, G0, B0), 0..maxValue.
typedef EffectsPixel KernelPixel;

// What one part keeps while it renders: its number, the effect region, and the per-row
// values of the stages (geometry of the masks, gradients and vignette at the current row).
struct KernelPart {
    int part, parts;
    EffectRegion region;        // the effect region (the split view narrows it)
    int y;                      // the row being rendered
    int xs, ys;                 // the sample position of the pixel being rendered
    AgingPixelState aging;      // the part's Aging state (positions and colour per pixel)
};

// Per-call values of the stages that are not part of the conversion.
// The frame's rectangles as the Frame stage tests them (inclusive bounds).
struct FrameRects {
    int outerLeft, outerRight, outerTop, outerBottom;
    int borderLeft, borderRight, borderTop, borderBottom;
    int innerLeft, innerRight, innerTop, innerBottom;
};

struct StageSetup {
    bool blendOrFade;           // a mask or brush blend or Fade may change pixels
    bool frameOn;               // the Frame draws in the pass that writes the output
    bool toningOn;              // Lab effects, ND-Grad or toning change pixels

    // mask, brush, vignette
    GradientGeometry mask;      // Linear or Circular mask
    int maskColour[3], maskLightness;
    GradientGeometry vignette;
    double vignetteExponent, qh, qw, ph, pw;
    SuperellipseShape vignetteShape;   // shape above 0: factor pw (portrait) or ph
    int brushIntensity;
    bool brushColourAware;
    int brushLo, brushSpan, brushTarget[3];
    const uint8_t *brushMask, *brushStroke;
    int brushWidth, brushHeight, brushChannels;
    const uint8_t *maskCurve8;  // Tonal mask tone curve (array 15)
    const int *maskCurve;

    // Lab, ND-Grad, toning
    int monoLo, monoHi;
    GradientGeometry grad;
    const void *gradCurve;      // array 20
    const int *curveTables;     // array 73: six rows of maxValue + 1 entries
    bool curveOn[6];
    int toneK[3], toneD[3];     // Color toning colour and its darkened twin
    int toneKHue;               // hue of the Color toning colour (Partial)
    int bicolourShadow[3], bicolourHighlight[3];

    // grain, vignette colour, frame
    const uint16_t *grainTexture;
    int grainChannels;
    const uint8_t *grainBump;   // array 14
    int vignetteColour[3];
    int frameColour[3], borderColour[3];
    const uint16_t *frameMasks;
    int frameMaskChannels;
    FrameRects frameRects;
    AgingPixelState aging;      // the Aging settings every part starts from
    int agingCentreX, agingCentreY;   // the Aging cross centre / zoom

    // later passes
    const void *luminancePlane, *dynamicPlane, *glowPlane, *diffusionCurve;
    const uint8_t *dynamicBump; // array 18
    GradientGeometry diffusionMask;
    int glowColour[3], glowLo, glowHi;
};

// Once per call, on the main thread, after the frame's flags and tables exist.
void PrepareLaterStages(KernelFrame &frame);
// The Aging noise tables (the random generator is already seeded).
void InitAgingNoise(const KernelFrame &frame);

// Once per row and part, before its pixels.
void BeginStageRow(const KernelFrame &frame, KernelPart &part);

// Weights of a pixel at (x, y): the mask value (mask on), the vignette weight (vignette on,
// in the last pass), the brush weight (brush on or the brush view).
int ComputeMaskValue(const KernelFrame &frame, const KernelPart &part, const KernelPixel &p, int x, int y);
int ComputeVignetteWeight(const KernelFrame &frame, const KernelPart &part, int x, int y);
int ComputeBrushWeight(const KernelFrame &frame, const KernelPart &part, const KernelPixel &p, int x, int y);

// After the conversion in pass 1 (StageSetup::toningOn).
void ApplyLabGradToning(const KernelFrame &frame, KernelPart &part, KernelPixel &p, int x, int y);
// In the last pass (flags grain, vignette or aging): v is the vignette weight.
void ApplyGrainVignetteAging(const KernelFrame &frame, KernelPart &part, KernelPixel &p, int x, int y, int v);
// After the effects of every pass (StageSetup::blendOrFade): m mask value, b brush weight.
void ApplyBlendsAndFade(const KernelFrame &frame, KernelPixel &p, int m, int b);
// In the pass that writes the output (StageSetup::frameOn).
void ApplyFrame(const KernelFrame &frame, KernelPixel &p, int x, int y);

// Pass 2 (Paper or Dynamic Contrast) and pass 3 (Diffusion or Glow) on a pixel of array 10.
void ApplyPaperDynamicContrast(const KernelFrame &frame, KernelPart &part, KernelPixel &p, int x, int y);
void ApplyDiffusionGlow(const KernelFrame &frame, KernelPart &part, KernelPixel &p, int x, int y);
// Before pass 3 with Glow: the part writes its rows of the Glow plane (array 13).
void WriteGlowRows(const KernelFrame &frame, const KernelPart &part);
