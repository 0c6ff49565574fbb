/*
 * Computes the weights, 0..255, with which the mask, vignette and brush act on a pixel.
 * ReadWeightSetup turns the controls into a WeightSetup once for a render, BeginWeightRow stores
 * the part of each rotation that depends on y, and the weight functions then finish the work for
 * each x. The setup keeps raw pointers into the shared arrays, so the mask curve and brush arrays
 * must be in place before it is read and must stay allocated while it is used.
 */
#include "products/effects/render/effects_weights.h"
#include "products/effects/render/effects_depth_cells.h"
#include "products/effects/render/effects_render_controls.h"
#include "products/effects/render/effects_render_state.h"
#include "imaging/arrays.h"
#include "imaging/colour.h"
#include "imaging/pixels.h"
#include "imaging/trig.h"

#include <math.h>
#include <stdlib.h>

enum { CROSS_VIGNETTE = 3, CROSS_MASK_CIRCULAR = 5 };

static inline int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// ------------------------------------------------------------------ bands

BandGeometry LinearBand(int H, int position, int density, int angle, bool narrow)
{
    BandGeometry b;
    // With H = 1020, position 128 and density 128, centre is 512 and half is 255, so the band
    // starts at 257 and is 510 wide. With narrow set the divisor halves, and the band becomes
    // twice as wide.
    const int centre = (int)((int64_t)H * position / 255);
    const int half = (int)((int64_t)H * density / (narrow ? 256 : 512));
    b.start = centre - half;
    b.width = (centre + half) - (centre - half);
    // The weight functions divide by the width; 1 gives a hard step.
    if (b.width == 0)
        b.width = 1;
    // The sine of a full turn in floating point is not exactly 0, and the tiny error could shift a
    // truncated position by a pixel, so an unrotated band gets exact values.
    if (angle == 0) {
        b.sine = 0;
        b.cosine = 1;
    } else {
        const double theta = (360 - angle) * kDegreeToRadian;
        b.sine = sin(theta);
        b.cosine = cos(theta);
    }
    return b;
}

BandGeometry CircularBand(int W, int H, int position, int density, int angle)
{
    BandGeometry b;
    // Half the diagonal, the distance from the centre to a corner: 800 x 600 gives sqrt(90000 +
    // 160000) = 500.
    const int64_t R = (int64_t)sqrt((double)(((int64_t)(H / 2) * H) / 2 + ((int64_t)(W / 2) * W) / 2));
    const int64_t q = 2 * position * R / 255;
    // The band grows with the position as well as the density. For R = 500, position 255 and
    // density 128, q is 1000, the width 500 and the start 500 - 250 = 250.
    b.width = (int)(q * density / 256);
    if (b.width == 0)
        b.width = 1;
    b.start = (int)(position * R / 255 - b.width / 2);
    const double theta = (180 - angle) * kDegreeToRadian;
    b.sine = sin(theta);
    b.cosine = cos(theta);
    return b;
}

int DistanceRoot(double v)
{
    // Written as a negation so that NaN also gives 0.
    if (!(v >= 1))
        return 0;
    return (int)sqrt((double)(int64_t)v);
}

// ------------------------------------------------------------------ superellipse

void SetSuperellipseShape(SuperellipseShape &s, double e, double invE, double factor)
{
    s.e = e;
    s.invE = invE;
    s.factor = factor;
    // Taking the root of the factor lets it multiply the coordinate itself, which leaves one plain
    // curve, (1 + ratio^e)^(1/e), to tabulate for ratios 0..1.
    s.factorRoot = pow(factor, invE);
    const int n = SUPERELLIPSE_STEPS;
    // linear interpolation between nodes 1/n apart errs by at most (1/n)^2 / 8 times the
    // largest second derivative, (e - 1) rho^(e-2) (1 + rho^e)^(1/e - 2) <= e - 1 for e >= 2
    s.tolerance = (e > 2 ? e - 1 : 1) / (8.0 * n * n) + 1e-12;
    for (int i = 0; i <= n; i++) s.root[i] = pow(1 + pow((double)i / n, e), invE);
}

double SuperellipseRadiusByFormula(const SuperellipseShape &s, double a, double b)
{
    return pow(pow(fabs(a), s.e) * s.factor + pow(fabs(b), s.e), s.invE);
}

int64_t SuperellipseRadius(const SuperellipseShape &s, double a, double b)
{
    // Dividing by the larger coordinate brings the ratio into 0..1, the range of the table; the
    // result is multiplied by it again afterwards.
    const double sa = fabs(a) * s.factorRoot, sb = fabs(b);
    const double big = sa > sb ? sa : sb, small = sa > sb ? sb : sa;
    // Excludes the centre, where the ratio would be 0 / 0.
    if (big > 0 && big < 1e9) {
        const double at = small / big * SUPERELLIPSE_STEPS;
        int i = (int)at;
        // Equal coordinates give a ratio of 1, where i + 1 would lie past the last node.
        if (i > SUPERELLIPSE_STEPS - 1)
            i = SUPERELLIPSE_STEPS - 1;
        const double r = big * (s.root[i] + (s.root[i + 1] - s.root[i]) * (at - i));
        const double margin = r * s.tolerance + 1e-9;
        const double lo = r - margin, hi = r + margin;
        // The interpolated radius is used only when its whole error interval truncates to one
        // integer. At 100.4 with a margin of 0.001 both ends give 100; at 100.0001 they give 99
        // and 100, and the slower formula decides.
        if (lo >= 0 && (int64_t)lo == (int64_t)hi)
            return (int64_t)lo;
    }
    const double r = SuperellipseRadiusByFormula(s, a, b);
    // Powers that overflow to infinity fail the comparison and also return 2e9, which the cast can
    // hold.
    return r < 2e9 ? (int64_t)r : (int64_t)2e9;
}

// ------------------------------------------------------------------ set-up

bool TonalLimitIsNeutral(int limit, int invert)
{
    // A limit of 0 skips its test and leaves the weight at 255. Inverted, that same 0 would turn
    // the weight to 0 everywhere, so the other end of the slider counts as neutral.
    return invert ? limit >= 255 : limit == 0;
}

bool TonalMaskIsActive(const int *c)
{
    if (c[RC_MASK_METHOD] != 2)
        return false;
    const int brightnessInvert = c[RC_MASK_BRIGHTNESS_INVERT];
    // The three tone sliders share the brightness switch, because TonalMaskWeight inverts their
    // result as brightness.
    const bool tonesNeutral = TonalLimitIsNeutral(c[RC_MASK_TONE_SHADOWS], brightnessInvert) &&
                              TonalLimitIsNeutral(c[RC_MASK_TONE_MIDTONES], brightnessInvert) &&
                              TonalLimitIsNeutral(c[RC_MASK_TONE_HIGHLIGHTS], brightnessInvert);
    return !TonalLimitIsNeutral(c[RC_MASK_COLOUR_LIMIT], c[RC_MASK_COLOUR_INVERT]) ||
           !TonalLimitIsNeutral(c[RC_MASK_SATURATION_LIMIT], c[RC_MASK_SATURATION_INVERT]) ||
           !TonalLimitIsNeutral(c[RC_MASK_BRIGHTNESS_LIMIT], brightnessInvert) || !tonesNeutral;
}

static void ReadMaskSetup(const EffectsRenderArea &a, WeightSetup &s)
{
    const int *c = a.controls;
    s.maskLinear = c[RC_MASK_METHOD] == 3;
    s.maskCircular = c[RC_MASK_METHOD] == 4;
    s.maskRangeActive = TonalMaskIsActive(c);
    s.maskActive = s.maskLinear || s.maskCircular || s.maskRangeActive;
    s.showMask = c[RC_SHOW_MASK] != 0;
    s.maskInvert = c[RC_MASK_INVERT] != 0;
    if (s.maskLinear)
        s.maskBand = LinearBand(s.H, c[RC_MASK_OFFSET], c[RC_MASK_DENSITY], c[RC_MASK_ROTATION], false);
    if (s.maskCircular) {
        s.maskBand = CircularBand(s.W, s.H, c[RC_MASK_OFFSET], c[RC_MASK_DENSITY], c[RC_MASK_ROTATION]);
        int cx, cy;
        CrossCentreOfRender(a, CROSS_MASK_CIRCULAR, &cx, &cy);
        // Cross centres are full-image offsets from the middle, so they are divided by the zoom: W
        // = 800, cx = 400 and zoom 2 give 400 + 200 = 600.
        s.maskCentreX = s.W / 2 + cx / a.zoom;
        s.maskCentreY = s.H / 2 + cy / a.zoom;
    }
    // Elliptical runs 0..100; a value from elsewhere never divides by 0 or less
    s.maskEllipse = 101 - c[RC_MASK_ELLIPTICAL];
    if (s.maskEllipse < 1)
        s.maskEllipse = 1;

    const int key = c[RC_MASK_KEY_COLOUR];
    s.keyRed = GetRed((uint32_t)key);
    s.keyGreen = GetGreen((uint32_t)key);
    s.keyBlue = GetBlue((uint32_t)key);
    int hsl[3];
    ConvertRgbToHslPlainOn(255, s.keyRed, s.keyGreen, s.keyBlue, hsl);
    s.keyLightness = hsl[2];
    s.colourLimit = c[RC_MASK_COLOUR_LIMIT];
    s.saturationLimit = c[RC_MASK_SATURATION_LIMIT];
    s.saturationTone = c[RC_MASK_SATURATION_TONE];
    s.brightnessTones = c[RC_MASK_TONES];
    s.brightnessLimit = c[RC_MASK_BRIGHTNESS_LIMIT];
    s.brightnessTone = c[RC_MASK_BRIGHTNESS_TONE];
    s.tonesOn = c[RC_MASK_TONE_SHADOWS] != 0 || c[RC_MASK_TONE_MIDTONES] != 0 || c[RC_MASK_TONE_HIGHLIGHTS] != 0;
    // BuildMaskToneCurve has to run before this. The type and width are checked because
    // TonalMaskWeight indexes the curve with 0..255 directly.
    s.toneCurve = gArrays.data[ARRAY_MASK_CURVE] && gArrays.cellBytes[ARRAY_MASK_CURVE] == CELL_I32 &&
                          gArrays.width[ARRAY_MASK_CURVE] >= 256
                      ? (const int32_t *)gArrays.data[ARRAY_MASK_CURVE]
                      : nullptr;
    s.colourInvert = c[RC_MASK_COLOUR_INVERT] != 0;
    s.saturationInvert = c[RC_MASK_SATURATION_INVERT] != 0;
    s.brightnessInvert = c[RC_MASK_BRIGHTNESS_INVERT] != 0;
}

static void ReadVignetteSetup(const EffectsRenderArea &a, WeightSetup &s)
{
    const int *c = a.controls;
    s.vignetteOn = c[RC_VIGNETTE] != 0;
    if (!s.vignetteOn)
        return;
    s.vignetteInvert = c[RC_VIGNETTE_INVERT] != 0;
    s.vignetteBand = CircularBand(s.W, s.H, c[RC_VIGNETTE_SIZE], c[RC_VIGNETTE_DENSITY], c[RC_VIGNETTE_ROTATION]);
    int cx, cy;
    CrossCentreOfRender(a, CROSS_VIGNETTE, &cx, &cy);
    s.vignetteCentreX = s.W / 2 + cx / a.zoom;
    s.vignetteCentreY = s.H / 2 + cy / a.zoom;
    const int k = c[RC_VIGNETTE_SHAPE];
    s.vignetteShape = k;
    // Shape 0 gives exponent 2, an ellipse; 45 gives 5, 90 gives 8 and 100 gives 16. The two
    // slopes meet at 8, and higher exponents bring the outline closer to a rectangle.
    s.vignetteExponent = k < 90 ? k * 6 / 90.0 + 2 : (k - 90) * 8 / 10.0 + 8;
    s.vignetteInvExponent = 1 / s.vignetteExponent;
    const double hw = s.W > 0 ? (double)s.H / s.W : 1, wh = s.H > 0 ? (double)s.W / s.H : 1;
    s.vignettePowX = pow(hw, s.vignetteExponent);
    s.vignettePowY = pow(wh, s.vignetteExponent);
    // The factor belongs to the first coordinate given to SuperellipseRadius, and VignetteWeight
    // swaps the coordinates for portrait images, so both choices must stay in step.
    if (k > 0)
        SetSuperellipseShape(s.vignetteSuperellipse, s.vignetteExponent, s.vignetteInvExponent,
                             s.portrait ? s.vignettePowY : s.vignettePowX);
    // At shape 0 this is hw squared, so the ellipse follows the area's proportions: in 800 x 600,
    // u = 400 gives sqrt(160000 * 0.5625) = 300, the same distance as v = 300.
    s.vignetteAspectX = (hw * hw - 1) * (k + 100) / 100 + 1;
    s.vignetteAspectY = (wh * wh - 1) * (k + 100) / 100 + 1;
}

static void ReadBrushSetup(const EffectsRenderArea &a, WeightSetup &s)
{
    const int *c = a.controls;
    const bool painted = gArrays.data[ARRAY_BRUSH_MASK] && gArrays.cellBytes[ARRAY_BRUSH_MASK] == CELL_U8;
    s.brushActive = c[RC_BRUSH_INTENSITY] != 0 && painted;
    s.brushWanted = s.brushActive || c[RC_SHOW_BRUSH] != 0;
    // The sign carries the inversion on to BrushWeight.
    s.brushAmount = c[RC_BRUSH_INVERT] != 0 ? -c[RC_BRUSH_INTENSITY] : c[RC_BRUSH_INTENSITY];
    const int colour = c[RC_BRUSH_COLOUR];
    s.brushRed = GetRed((uint32_t)colour);
    s.brushGreen = GetGreen((uint32_t)colour);
    s.brushBlue = GetBlue((uint32_t)colour);
    s.brushGuide = c[RC_BRUSH_AMOUNT];
    // A larger guide accepts fewer colours: 25 reaches a distance of 255, 100 only 63.
    const int reach = s.brushGuide > 0 ? 6375 / s.brushGuide : 0;
    // Tolerance sets where the fade starts within the reach. For a reach of 255, tolerance 0 gives
    // inner 126 and span 129, while 100 gives 254 and a span of 1.
    s.brushInner = (c[RC_BRUSH_TOLERANCE] + 100) * reach / 200 - 1;
    // the span divides: a hard step is a span of 1
    s.brushSpan = reach - s.brushInner;
    if (s.brushSpan < 1)
        s.brushSpan = 1;
    s.brushOpacity = c[RC_BRUSH_OPACITY];
    s.strokeKind = gBrushStrokeKind == 2 ? 2 : 1;
    if (painted) {
        s.brushMask = (const uint8_t *)gArrays.data[ARRAY_BRUSH_MASK];
        s.brushMaskWidth = gArrays.width[ARRAY_BRUSH_MASK];
        s.brushMaskHeight = gArrays.height[ARRAY_BRUSH_MASK];
        if (gArrays.data[ARRAY_BRUSH_STROKE] && gArrays.cellBytes[ARRAY_BRUSH_STROKE] == CELL_U8) {
            s.brushStroke = (const uint8_t *)gArrays.data[ARRAY_BRUSH_STROKE];
            s.brushStrokeWidth = gArrays.width[ARRAY_BRUSH_STROKE];
            s.brushStrokeHeight = gArrays.height[ARRAY_BRUSH_STROKE];
        }
    }
}

WeightSetup ReadWeightSetup(const EffectsRenderArea &a)
{
    // Value initialisation leaves the pointers null and the flags false, which the readers below
    // rely on when they return early or skip a part.
    WeightSetup s = WeightSetup();
    s.W = a.areaWidth;
    s.H = a.areaHeight;
    s.depthScale = a.depthScale;
    // The size and orientation must be set before the readers, which build their bands and shapes
    // from them.
    s.portrait = a.imageWidth < a.imageHeight;
    ReadMaskSetup(a, s);
    ReadVignetteSetup(a, s);
    ReadBrushSetup(a, s);
    return s;
}

// Has to be called for each new y before MaskWeight or VignetteWeight. Values of a shape that is
// not in use are left unset, and those functions do not read them.
void BeginWeightRow(const WeightSetup &s, int y, WeightRow &row)
{
    if (s.maskLinear)
        row.maskLinearRow = (y - s.H / 2) * s.maskBand.cosine;
    if (s.maskCircular) {
        const double dy = y - s.maskCentreY;
        row.maskRowA = dy * s.maskBand.sine;
        row.maskRowB = dy * s.maskBand.cosine;
    }
    if (s.vignetteOn) {
        const double dy = y - s.vignetteCentreY;
        row.vignetteRowA = dy * s.vignetteBand.cosine;
        row.vignetteRowB = dy * s.vignetteBand.sine;
    }
}

// ------------------------------------------------------------------ mask

// A tonal range around tone with half width 2 * limit: 255 - the closeness ramp inside the
// range (strictly), 255 outside it.
static int RangeMask(int value, int tone, int limit)
{
    const int width = 2 * limit;
    // Also returns for a limit of 0, before the division by width. With tone 100 and limit 20 the
    // range is 61..139: value 100 gives 0, 120 gives 127 and 140 gives 255.
    if (!(tone - width < value && value < tone + width))
        return 255;
    const int distance = abs(tone - value);
    // Above 128 the ramp flattens instead of only widening: limit 192 still gives k = 32640 / 255
    // = 128 at distance 255.
    const int k = limit <= 128 ? 255 - distance * 255 / width
                               : ((255 - distance) * (511 - width) + (limit - 128) * 510) / 255;
    return 255 - Clamp255(k);
}

static int TonalMaskWeight(const WeightSetup &s, int r, int g, int b)
{
    const int d = s.depthScale;
    int colour = 255, saturation = 255, brightness = 255;
    if (s.colourLimit != 0) {
        // the pixel's hue and saturation at the key colour's lightness, compared with the key
        int h = r / d, sat = g / d, l = b / d;
        ConvertRgbToHslIntOn(255, 128, h, sat, l);
        l = s.keyLightness;
        ConvertHslToRgbIntOn(255, 128, h, sat, l);
        int dist = abs(h - s.keyRed);
        if (abs(sat - s.keyGreen) > dist) dist = abs(sat - s.keyGreen);
        if (abs(l - s.keyBlue) > dist) dist = abs(l - s.keyBlue);
        // The weight is low near the key colour: with a limit of 50, a distance of 10 gives 255 -
        // 204 = 51, and from 50 on it is 255.
        colour = 255 - Clamp255((s.colourLimit - dist) * 255 / s.colourLimit);
    }
    if (s.saturationLimit != 0) {
        // The largest difference between two channels serves as the saturation, so a grey pixel
        // has 0.
        int spread = abs(g - b);
        if (abs(r - b) > spread) spread = abs(r - b);
        if (abs(r - g) > spread) spread = abs(r - g);
        saturation = RangeMask(spread / d, s.saturationTone, s.saturationLimit);
    }
    if (s.brightnessTones == 0) {
        if (s.brightnessLimit != 0)
            brightness = RangeMask((213 * r + 715 * g + 72 * b) / 1000 / d, s.brightnessTone, s.brightnessLimit);
    } else if (s.brightnessTones == 1 && s.tonesOn) {
        const int i = ClampInt((299 * r + 587 * g + 114 * b) / 1000 / d, 0, 255);
        brightness = s.toneCurve ? s.toneCurve[i] : 0;
    }
    // Inversion also applies to a part whose limit is 0: its 255 becomes 0, and the minimum below
    // then makes the whole weight 0.
    if (s.colourInvert) colour = 255 - colour;
    if (s.saturationInvert) saturation = 255 - saturation;
    if (s.brightnessInvert) brightness = 255 - brightness;
    int m = colour < saturation ? colour : saturation;
    return brightness < m ? brightness : m;
}

int MaskWeight(const WeightSetup &s, const WeightRow &row, int x, int r, int g, int b)
{
    int t;
    if (s.maskLinear) {
        const BandGeometry &band = s.maskBand;
        const int p = (int)((x - s.W / 2) * band.sine + row.maskLinearRow + s.H / 2);
        // Full weight up to the start of the band, falling to 0 at its end: with start 257 and
        // width 510, p = 257 gives 255, 512 gives 128 and 767 gives 0.
        t = Clamp255((band.start - p) * 255 / band.width + 255);
    } else if (s.maskCircular) {
        const BandGeometry &band = s.maskBand;
        const double dx = x - s.maskCentreX;
        const double u = band.cosine * dx - row.maskRowA, v = band.sine * dx + row.maskRowB;
        // The divisor runs from 101 down to 1. At 1 the square is multiplied by 100, so 10 pixels
        // along that axis count as 100 and the shape becomes narrow.
        const int d = s.portrait ? DistanceRoot(u * u * 100 / s.maskEllipse + v * v)
                                 : DistanceRoot(v * v * 100 / s.maskEllipse + u * u);
        // Runs the other way from the linear mask: 0 inside the start radius, 255 beyond the band.
        // With start 250 and width 500, a distance of 500 gives 127.
        t = Clamp255((int)(((int64_t)d - band.start) * 255 / band.width));
    } else {
        // Returns before the common inversion below, since the tonal parts have their own
        // switches. Whether the mask is active at all is not tested here.
        return TonalMaskWeight(s, r, g, b);
    }
    return s.maskInvert ? 255 - t : t;
}

// ------------------------------------------------------------------ vignette

int VignetteWeight(const WeightSetup &s, const WeightRow &row, int x)
{
    const BandGeometry &band = s.vignetteBand;
    const double dx = x - s.vignetteCentreX;
    const double v = dx * band.sine + row.vignetteRowA, u = dx * band.cosine - row.vignetteRowB;
    int64_t id;
    if (s.vignetteShape > 0)
        id = s.portrait ? SuperellipseRadius(s.vignetteSuperellipse, v, u) : SuperellipseRadius(s.vignetteSuperellipse, u, v);
    else
        id = s.portrait ? DistanceRoot(v * v * s.vignetteAspectY + u * u) : DistanceRoot(u * u * s.vignetteAspectX + v * v);
    // Full weight in the centre, falling outwards: with start 250 and width 500, a distance of 500
    // gives 255 - 127 = 128.
    const int t = Clamp255((int)(((int64_t)band.start - id) * 255 / band.width + 255));
    return s.vignetteInvert ? 255 - t : t;
}

// ------------------------------------------------------------------ brush

static inline int CellOf(const uint8_t *cells, int width, int height, int x, int y)
{
    // Positions outside the mask take the nearest edge cell, which needs a width and height of at
    // least 1.
    return cells[(size_t)ClampInt(y, 0, height - 1) * width + ClampInt(x, 0, width - 1)];
}

int BrushWeight(const WeightSetup &s, const EffectsRenderArea &a, int x, int y, int r, int g, int b)
{
    if (!s.brushMask)
        return 255;
    int cx, cy;
    BrushMaskCell(a, x, y, &cx, &cy);
    const int j = CellOf(s.brushMask, s.brushMaskWidth, s.brushMaskHeight, cx, cy);
    int z = j;
    if (s.brushStroke) {
        int m = CellOf(s.brushStroke, s.brushStrokeWidth, s.brushStrokeHeight, cx, cy);
        const bool screen = s.strokeKind == 2;
        if (s.brushGuide != 0) {
            // pixels close to the brush colour keep the stroke; the further away, the less
            if (screen)
                m = 255 - m;
            const int d = s.depthScale;
            int dist = abs(DivideByDepthScale(r, d) - s.brushRed);
            if (abs(DivideByDepthScale(g, d) - s.brushGreen) > dist) dist = abs(DivideByDepthScale(g, d) - s.brushGreen);
            if (abs(DivideByDepthScale(b, d) - s.brushBlue) > dist) dist = abs(DivideByDepthScale(b, d) - s.brushBlue);
            const int t = Clamp255((dist - s.brushInner) * 255 / s.brushSpan);
            // t = 0 keeps the stroke as it is, and t = 255 makes it 255, which has no effect when
            // multiplied.
            m = 255 - (255 - t) * (255 - m) / 255;
            if (screen)
                m = 255 - m;
        }
        // For j = 200 and m = 128, multiplying gives 100 and screening gives 255 - 27 = 228.
        const int combined = screen ? 255 - (255 - m) * (255 - j) / 255 : j * m / 255;
        const int o = s.brushOpacity;
        z = o >= 100 ? combined : (o * combined + (100 - o) * j) / 100;
    }
    const int amount = s.brushAmount;
    // Less than full intensity moves the weight towards 255, meaning no reduction. At -50, z = 255
    // gives 127 and z = 0 gives 255; at 50, z = 0 gives 127 and z = 255 stays 255.
    if (amount <= -100)
        return 255 - z;
    if (amount < 0)
        return (z * amount + 25500) / 100;
    if (amount < 100)
        return MapRange(z, 0, 255, (100 - amount) * 255 / 100, 255);
    return z;
}
