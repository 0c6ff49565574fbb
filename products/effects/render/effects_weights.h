// The three per-pixel weights of the effects kernels, each 0..255 at both bit depths, and the
// band geometry they (and the gradients of the products' own stages) are drawn with:
//   - the mask weight: the selection mask of the Mask page (control 1: 2 Tonal, 3 Linear,
//     4 Circular); 255 = full effect, 0 = the source pixel unchanged;
//   - the vignette weight: the vignette's shape (FX2 page); 255 = no vignette colour, 0 = full
//     vignette colour;
//   - the brush weight: the painted brush mask (array 90) with the colour-guided last stroke
//     (array 91); 255 = full effect, 0 = the source pixel unchanged.
// ReadWeightSetup reads everything once per render on the main thread; the kernels' parts
// call BeginWeightRow once per row and the weight functions per pixel, with the source pixel
// on the image scale. Integer arithmetic truncates toward zero; angles use the factor
// 0.01745328888888889 per degree, as the look of existing settings depends on it.
#pragma once
#include "products/effects/render/effects_render_area.h"

#include <stdint.h>

static const double kDegreeToRadian = 0.01745328888888889;

// A band of a mask, gradient or vignette: where its ramp starts, how wide it is (at least 1)
// and the sine and cosine of its angle.
struct BandGeometry {
    int start, width;
    double sine, cosine;
};

// A linear band over an image H pixels high: centre H * position / 255, half width
// H * density / 256 (narrow) or / 512; angle 360 - the control (0 gives sine 0, cosine 1
// exactly).
BandGeometry LinearBand(int H, int position, int density, int angle, bool narrow);
// A circular band: R = isqrt((H/2 * H)/2 + (W/2 * W)/2), width (2 * position * R / 255) *
// density / 256, start position * R / 255 - width / 2, angle 180 - the control.
BandGeometry CircularBand(int W, int H, int position, int density, int angle);

// trunc(sqrt(trunc(v))) for a distance computed in doubles, 0 for v below 1: the square of a
// distance across a large image does not fit an int.
int DistanceRoot(double v);

// The radius of a superellipse through (a, b): r = (|a|^e factor + |b|^e)^(1/e), truncated
// toward zero and limited to 2e9. Written out the formula costs three pow calls a pixel; with
// c = factor^(1/e), M the larger of |a| c and |b| and rho the smaller divided by M,
// r = M (1 + rho^e)^(1/e), and the root is read from a table of rho over 0..1 between its
// nodes. The table's error is bounded (the second derivative of (1 + rho^e)^(1/e) is at most
// e - 1), so where no integer lies within that bound of the table's r the truncation is the
// formula's own; the few pixels that lie so close are computed by the formula itself.
enum { SUPERELLIPSE_STEPS = 2048 };
struct SuperellipseShape {
    double e, invE, factor;
    double factorRoot;      // factor^(1/e)
    double tolerance;       // the table's relative error bound, with room for rounding
    double root[SUPERELLIPSE_STEPS + 1];   // (1 + rho^e)^(1/e) at rho = i / SUPERELLIPSE_STEPS
};

// The shape for exponent e (2 or more; invE = 1 / e as the caller computes it) and factor.
void SetSuperellipseShape(SuperellipseShape &shape, double e, double invE, double factor);
// The formula written out: pow(pow(|a|, e) factor + pow(|b|, e), invE).
double SuperellipseRadiusByFormula(const SuperellipseShape &shape, double a, double b);
// trunc(SuperellipseRadiusByFormula(shape, a, b)), limited to 2e9.
int64_t SuperellipseRadius(const SuperellipseShape &shape, double a, double b);

struct WeightSetup {
    int W, H;               // the rendered image (at the preview scale)
    int depthScale;
    bool portrait;          // the full-size image is narrower than it is high

    // selection mask
    bool maskLinear, maskCircular, maskRangeActive, maskActive;
    bool showMask;
    bool maskInvert;        // control 2 (Linear and Circular)
    BandGeometry maskBand;
    double maskCentreX, maskCentreY;   // circular: cross centre 5
    int maskEllipse;        // 101 - control 13, at least 1
    // Tonal: colour, saturation and brightness ranges
    int colourLimit, keyRed, keyGreen, keyBlue, keyLightness;
    int saturationLimit, saturationTone;
    int brightnessTones;    // control 159: 0 Range, 1 Tones
    int brightnessLimit, brightnessTone;
    bool tonesOn;           // one of the tone points 85, 86, 87 is not 0
    const int32_t *toneCurve;   // array 15, 256 entries (null: read as 0)
    bool colourInvert, saturationInvert, brightnessInvert;

    // vignette
    bool vignetteOn;
    bool vignetteInvert;
    BandGeometry vignetteBand;
    double vignetteCentreX, vignetteCentreY;   // cross centre 3
    int vignetteShape;      // control 95
    double vignetteExponent, vignetteInvExponent, vignettePowX, vignettePowY, vignetteAspectX, vignetteAspectY;
    SuperellipseShape vignetteSuperellipse;   // shape above 0: factor vignettePowY (portrait) or X

    // brush
    bool brushActive;       // intensity not 0 and a painted mask
    bool brushWanted;       // the brush weight is computed (brush active or the brush view)
    int brushAmount;        // -100..100, negative when inverted
    int brushRed, brushGreen, brushBlue;
    int brushGuide;         // control 346, 0 = no colour guide
    int brushInner, brushSpan;
    int brushOpacity;       // control 347
    int strokeKind;         // 1 multiply, 2 screen
    const uint8_t *brushMask;   // array 90
    int brushMaskWidth, brushMaskHeight;
    const uint8_t *brushStroke; // array 91, null when absent
    int brushStrokeWidth, brushStrokeHeight;
};

// Whether a limit of the Tonal mask leaves every pixel alone: off with limit 0, or inverted
// with limit 255 or more.
bool TonalLimitIsNeutral(int limit, int invert);
// Whether the Tonal mask (control 1 = 2) has a limit or tone point that is not neutral.
bool TonalMaskIsActive(const int *controls);

WeightSetup ReadWeightSetup(const EffectsRenderArea &area);

// Per-row terms of the mask and the vignette.
struct WeightRow {
    double maskLinearRow;           // (y - H/2) * cosine
    double maskRowA, maskRowB;      // circular: dy * sine, dy * cosine
    double vignetteRowA, vignetteRowB;   // dy * cosine, dy * sine
};

void BeginWeightRow(const WeightSetup &setup, int y, WeightRow &row);

// The mask weight of the pixel at (x, y) with source values r, g, b (the mask must be active).
int MaskWeight(const WeightSetup &setup, const WeightRow &row, int x, int r, int g, int b);
// The vignette weight at column x of the row (the vignette must be on).
int VignetteWeight(const WeightSetup &setup, const WeightRow &row, int x);
// The brush weight at (x, y) with source values r, g, b: 255 without a painted mask.
int BrushWeight(const WeightSetup &setup, const EffectsRenderArea &area, int x, int y, int r, int g, int b);
