// The colour stages of the FX1 page: Colorshift (before the Selective colour stage), then, as
// one group, Summer Color, Color Warmth, Polarizer, Grad and ND-Grad, after which every
// channel is limited to 0..maxValue. None of them keeps anything between pixels.
#include "products/colour_effects/colour_stages.h"
#include "products/colour_effects/render_controls.h"
#include "products/effects/render/effects_neighbourhood.h"
#include "imaging/colour.h"

#include <stdint.h>

enum { CROSS_GRAD = 0, CROSS_ND_GRAD = 1, CROSS_DIFFUSION = 2 };

static inline int Luma601(int r, int g, int b) { return (299 * r + 587 * g + 114 * b) / 1000; }

// ------------------------------------------------------------------ bands

static void BeginBandRow(const KernelSetup &k, const BandGeometry &band, bool circular, const int centre[2], int y,
                         BandRow &row)
{
    if (circular) {
        const double dy = y - centre[1];
        row.a = dy * band.cosine;
        row.b = dy * band.sine;
    } else {
        row.linear = (y - k.areaHeight / 2) * band.cosine;
    }
}

void BeginColourStageRow(const KernelSetup &k, int y, ColourStageRow &row)
{
    if (k.controls[RC_GRAD] != 0)
        BeginBandRow(k, k.gradBand, k.gradCircular, k.crossCentre[CROSS_GRAD], y, row.grad);
    if (k.ndGradOn)
        BeginBandRow(k, k.ndGradBand, k.ndGradCircular, k.crossCentre[CROSS_ND_GRAD], y, row.ndGrad);
    if (k.diffusionShaped)
        BeginBandRow(k, k.diffusionBand, k.diffusionCircular, k.crossCentre[CROSS_DIFFUSION], y, row.diffusion);
}

static inline int Clamp255(int64_t v) { return v < 0 ? 0 : v > 255 ? 255 : (int)v; }

int BandWeight(const KernelSetup &k, const BandGeometry &band, bool circular, bool middle, const int centre[2],
               int ellipse, const BandRow &row, int x)
{
    if (ellipse < 1)
        ellipse = 1;
    if (circular) {
        const double dx = x - centre[0];
        const double u = dx * band.cosine - row.b, v = dx * band.sine + row.a;
        const int d = k.portrait ? DistanceRoot(u * u * 100 / ellipse + v * v) : DistanceRoot(v * v * 100 / ellipse + u * u);
        return Clamp255(((int64_t)d - band.start) * 255 / band.width);
    }
    const double position = (x - k.areaWidth / 2) * band.sine + row.linear + k.areaHeight / 2;
    const int64_t p = position > 4e9 ? (int64_t)4e9 : position < -4e9 ? (int64_t)-4e9 : (int64_t)position;
    int64_t t = (band.start - p) * 255 / band.width + 255;
    if (middle)
        t = t > 128 ? (255 - t) * 2 : 2 * t;
    return Clamp255(t);
}

// The weight of the Grad or ND-Grad at x, inverted when asked, limited by the source pixel's
// brightness where Shadows or Highlights protect it.
static int GradientWeight(const KernelSetup &k, const BandGeometry &band, bool circular, bool middle, int centre,
                          int ellipticalControl, int invertControl, int shadowsControl, int highlightsControl,
                          const BandRow &row, int x, const EffectsPixel &p)
{
    const int *c = k.controls;
    int t = BandWeight(k, band, circular, middle, k.crossCentre[centre], 101 - c[ellipticalControl], row, x);
    if (c[invertControl] != 0)
        t = 255 - t;
    const int s = c[shadowsControl], h = c[highlightsControl];
    if (s != 0 || h != 0) {
        const int l = (213 * p.r0 + 715 * p.g0 + 72 * p.b0) / 1000 / k.depthScale;
        if (s != 0 && l < 2 * s) {
            const int cap = l * 256 / (2 * s);
            if (cap < t)
                t = cap;
        }
        if (h != 0 && l > 255 - 2 * h) {
            const int cap = (255 - l) * 256 / (2 * h);
            if (cap < t)
                t = cap;
        }
    }
    return t;
}

// ------------------------------------------------------------------ Colorshift

// Channel x as the pure hue's weighted sum of the three channels (the channels on the image
// scale and the weights 0..255: the sum fits 32 bits).
static inline int HueSum(const ShiftColour &w, int r, int g, int b)
{
    return (r * w.r + g * w.g + b * w.b) / w.sum;
}

// TechniColor and Infra Red: the hue, saturation and lightness moved by the table's rows at
// the pixel's hue.
static void FalseColour(const KernelSetup &k, int &r, int &g, int &b)
{
    const int(*table)[256] = k.falseColor + k.falseColorRow;
    if (!k.sixteenBit) {
        int H = r, S = g, L = b;
        ConvertRgbToHslIntOn(255, 128, H, S, L);
        const int T0 = table[0][H], T1 = table[1][H], T2 = table[2][H];
        int d = L > 128 ? T2 * (255 - L) / 128 : T2 * L / 128;
        if (S < 128)
            d = S * d / 128;
        L += d;
        S += S > 128 ? T1 * (255 - S) / 128 : T1 * S / 128;
        H += T0;
        ConvertHslToRgbIntOn(255, 128, H, S, L);
        r = H;
        g = S;
        b = L;
        return;
    }
    const int v = k.maxValue, h = k.halfValue;
    int H = r, S = g, L = b;
    ConvertRgbToHsl15(H, S, L);
    const int i = H / 128 > 255 ? 255 : H / 128 < 0 ? 0 : H / 128;
    const int T0 = table[0][i], T1 = table[1][i], T2 = table[2][i];
    int d = L > h ? T2 * (v - L) * 128 / h : T2 * L * 128 / h;
    if (S < h)
        d = S * d / h;
    L += d;
    S += S > h ? T1 * (v - S) * 128 / h : T1 * S * 128 / h;
    H += T0 * 128;
    ConvertHslToRgb15(H, S, L);
    r = H;
    g = S;
    b = L;
}

void ApplyColorshift(const KernelSetup &k, EffectsPixel &px)
{
    const int p = k.controls[RC_COLORSHIFT], type = k.controls[RC_COLORSHIFT_TYPE];
    const int r0 = px.r, g0 = px.g, b0 = px.b;
    if (type == 0) {
        // Classic: each channel the sum of the three weighted by its pure hue
        px.r = (p * HueSum(k.shiftHue[0], r0, g0, b0) + (50 - p) * r0) * 2 / 100;
        px.g = (p * HueSum(k.shiftHue[1], r0, g0, b0) + (50 - p) * g0) * 2 / 100;
        px.b = (p * HueSum(k.shiftHue[2], r0, g0, b0) + (50 - p) * b0) * 2 / 100;
        return;
    }
    int r = r0, g = g0, b = b0;
    if (type >= 2 && type <= 3)
        FalseColour(k, r, g, b);
    // the tint of the three colours (Enhanced and the false colours)
    const int Y = Luma601(r, g, b);
    const int tr = r + HueSum(k.shiftColour[0], r, g, b) - Y;
    const int tg = g + HueSum(k.shiftColour[1], r, g, b) - Y;
    const int tb = b + HueSum(k.shiftColour[2], r, g, b) - Y;
    if (2 * p == 100) {
        px.r = tr;
        px.g = tg;
        px.b = tb;
    } else {
        px.r = (p * tr + (50 - p) * r0) * 2 / 100;
        px.g = (p * tg + (50 - p) * g0) * 2 / 100;
        px.b = (p * tb + (50 - p) * b0) * 2 / 100;
    }
}

// ------------------------------------------------------------------ Summer, Warmth, Polarizer

static void ApplySummer(const KernelSetup &k, EffectsPixel &px)
{
    const int p = k.controls[RC_SUMMER], ry = k.controls[RC_SUMMER_RED_YELLOW];
    const int64_t R = px.r, G = px.g, B = px.b;
    const int64_t m = (6 * R - 5 * G - B) * 416 / 255 - (1792 * B - 1184 * G - 608 * R) / 255;
    px.r = (int)(((100 - p / 16) * R + ((m + R) * p) / 16) / 100);
    px.g = (int)(((100 - p / 16) * G + ((G + ry * m / 100) * p) / 16) / 100);
}

// n / v for v = 255 or 32768, truncated toward zero (v as a constant of each branch).
static inline int64_t DivideByMax(int64_t n, int v)
{
    if (v == 255)
        return n / 255;
    return n >= 0 ? n >> 15 : -((-n) >> 15);
}

// A channel lifted or lowered around the middle: below it scaled by low / v, above it the
// distance to v scaled by (v - high) / v.
static inline int Warm(int x, int low, int high, int h, int v)
{
    return x <= h ? (int)DivideByMax((int64_t)x * low, v) : v - (int)DivideByMax((int64_t)(v - x) * (v - high), v);
}

static void ApplyWarmth(const KernelSetup &k, EffectsPixel &px)
{
    const int v = k.maxValue, h = k.halfValue;
    px.r = Warm(px.r, k.warmthBounds[1], k.warmthBounds[0], h, v);
    px.g = Warm(px.g, k.tintBounds[0], k.tintBounds[1], h, v);
    px.b = Warm(px.b, k.warmthBounds[2], k.warmthBounds[3], h, v);
}

// t moved towards Y by the weight w (255: unchanged).
static inline int Towards(int t, int Y, int w) { return w == 255 ? t : (t * w + (255 - w) * Y) / 255; }

static inline int Mix100(int t, int Y, int amount) { return amount == 100 ? t : (amount * t + (100 - amount) * Y) / 100; }

static void ApplyPolarizer(const KernelSetup &k, EffectsPixel &px)
{
    const int *c = k.controls;
    const int R = px.r, G = px.g, B = px.b, v = k.maxValue, d = k.depthScale;
    int Y = Luma601(R, G, B);
    if (k.polarizerOn) {
        const int wSky = ClampInt(((B - 2 * R + G) * 50) / 16 + v, 0, v) / d;
        const int wGreen = ClampInt(((G - 2 * B + R) * 50) / 16 + v, 0, v) / d;
        int sum = 0;
        if (c[RC_SKY] != 0)
            sum = Mix100(Towards(6 * R - 5 * Y, Y, wSky), Y, c[RC_SKY]);
        if (c[RC_FOLIAGE] != 0)
            sum += Mix100(Towards(Towards(R + 4 * G - 4 * B, Y, wGreen), Y, wSky), Y, c[RC_FOLIAGE]);
        if (c[RC_SKIN] != 0)
            sum += Mix100(Towards(3 * R - B - G, Y, wGreen), Y, c[RC_SKIN]);
        Y = k.polarizerCount == 1 ? (sum + 2 * Y) / 3 : k.polarizerCount == 2 ? (sum + Y) / 3 : sum / 3;
    }
    if (c[RC_POLARIZER_BRIGHTNESS] != 0) {
        const int g = k.polarizerGain;
        const int mn = R < G ? (R < B ? R : B) : (G < B ? G : B), mx = R > G ? (R > B ? R : B) : (G > B ? G : B);
        Y += ((255 - g) * mn + mx * g) / 255 - (mx + mn) / 2;
    }
    int out[3];
    RebuildFromLuma(Y, R, G, B, out);
    px.r = out[0];
    px.g = out[1];
    px.b = out[2];
}

// ------------------------------------------------------------------ Grad and ND-Grad

static inline int Lookup(const KernelSetup &k, const void *row, int value)
{
    return LookupCell(row, k.cellBytes, k.maxValue, value);
}

static void ApplyGrad(const KernelSetup &k, const BandRow &row, int x, EffectsPixel &px)
{
    const int *c = k.controls;
    const int type = c[RC_GRAD_TYPE], h = k.halfValue, v = k.maxValue;
    const int t = GradientWeight(k, k.gradBand, k.gradCircular, k.gradMiddle, CROSS_GRAD, RC_GRAD_ELLIPTICAL,
                                 RC_GRAD_INVERT, RC_GRAD_SHADOWS, RC_GRAD_HIGHLIGHTS, row, x, px);
    const int X0[3] = {px.r, px.g, px.b};
    int X[3];
    for (int ch = 0; ch < 3; ch++) {
        const int x0 = X0[ch];
        const int c1 = k.gradColour[0][ch] - h + x0, c2 = k.gradColour[1][ch] - h + x0, c3 = k.gradColour[2][ch] - h + x0;
        int out;
        if (type == 3 || type == 7) {
            if (t >= 128) {
                const int u = 255 - t;
                out = (u * c2 + (128 - u) * c1) / 128;
            } else {
                out = (t * c2 + (128 - t) * c3) / 128;
            }
        } else if (type == 2 || type == 6) {
            out = (t * c1 + (255 - t) * c3) / 255;
        } else {
            out = (t * c1 + (255 - t) * x0) / 255;
        }
        if (c[RC_GRAD] < 100)
            out = (out * c[RC_GRAD] + (100 - c[RC_GRAD]) * x0) / 100;
        X[ch] = out;
    }
    const int contrast = c[RC_GRAD_CONTRAST];
    if (contrast != 0) {
        for (int &ch : X) ch = ClampInt(ch, 0, v);
        const int Y0 = Luma601(X0[0], X0[1], X0[2]);
        const int Y = contrast == 128 ? Y0 : (contrast * Y0 + (128 - contrast) * Luma601(X[0], X[1], X[2])) / 128;
        int out[3];
        RebuildFromLuma(Y, X[0], X[1], X[2], out);
        for (int ch = 0; ch < 3; ch++) X[ch] = out[ch];
    }
    if (c[RC_GRAD_BRIGHTNESS] != 0) {
        if (t == 255 || (type >= 2 && type != 5)) {
            for (int &ch : X) ch = Lookup(k, k.gradRow, ch);
        } else if (t > 0) {
            for (int &ch : X) ch = ((255 - t) * ch + t * Lookup(k, k.gradRow, ch)) / 255;
        }
    }
    px.r = X[0];
    px.g = X[1];
    px.b = X[2];
}

static void ApplyNdGrad(const KernelSetup &k, const BandRow &row, int x, EffectsPixel &px)
{
    const int t = GradientWeight(k, k.ndGradBand, k.ndGradCircular, k.ndGradMiddle, CROSS_ND_GRAD, RC_ND_ELLIPTICAL,
                                 RC_ND_INVERT, RC_ND_SHADOWS, RC_ND_HIGHLIGHTS, row, x, px);
    if (t == 0)
        return;
    int *X[3] = {&px.r, &px.g, &px.b};
    for (int *ch : X) {
        const int curve = Lookup(k, k.ndGradRow, *ch);
        *ch = t == 255 ? curve : ((255 - t) * *ch + t * curve) / 255;
    }
}

void ApplyFx1Group(const KernelSetup &k, const ColourStageRow &row, int x, int, EffectsPixel &px)
{
    const int *c = k.controls;
    if (c[RC_SUMMER] > 0)
        ApplySummer(k, px);
    if (c[RC_WARMTH] != 0 || c[RC_TINT] != 0)
        ApplyWarmth(k, px);
    if (k.polarizerOn || c[RC_POLARIZER_BRIGHTNESS] != 0)
        ApplyPolarizer(k, px);
    if (c[RC_GRAD] != 0)
        ApplyGrad(k, row.grad, x, px);
    if (k.ndGradOn)
        ApplyNdGrad(k, row.ndGrad, x, px);
    px.r = ClampInt(px.r, 0, k.maxValue);
    px.g = ClampInt(px.g, 0, k.maxValue);
    px.b = ClampInt(px.b, 0, k.maxValue);
}
