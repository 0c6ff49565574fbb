// The seven Main group stages, after the FX1 group, in the order of the groups, each through
// its row of array 73: Tone (every channel, or the luminance alone with Sat Fix), Color and
// Bicolor (the curve's step scaled by a colour), Red, Green and Blue (their own channel) and
// Saturation (the HSL saturation, or a scale around a reference grey).
#include "products/colour_effects/colour_stages.h"
#include "products/colour_effects/render_controls.h"
#include "products/effects/render/effects_neighbourhood.h"
#include "imaging/colour.h"
#include "imaging/pixels.h"

#include <stdint.h>

enum { ROW_TONE, ROW_COLOR, ROW_BICOLOR, ROW_RED, ROW_GREEN, ROW_BLUE, ROW_SATURATION };

static inline int Luma601(int r, int g, int b) { return (299 * r + 587 * g + 114 * b) / 1000; }

// Cell value of Main row g.
static inline int Curve(const KernelSetup &k, int g, int value)
{
    if (!k.mainRows)
        return 0;
    return k.mainRows[(size_t)g * (k.maxValue + 1) + ClampInt(value, 0, k.maxValue)];
}

static void ApplyTone(const KernelSetup &k, int X[3])
{
    if (k.controls[RC_TONE_SAT_FIX] != 0) {
        int out[3];
        RebuildFromLuma(Curve(k, ROW_TONE, Luma601(X[0], X[1], X[2])), X[0], X[1], X[2], out);
        for (int c = 0; c < 3; c++) X[c] = ClampInt(out[c], 0, k.maxValue);
    } else {
        for (int c = 0; c < 3; c++) X[c] = Curve(k, ROW_TONE, X[c]);
    }
}

// The curve's darkening scaled by (127 - dark) / 128, its lightening by (light - 128) / 128,
// per channel with the channel of each colour (0..255).
static void ApplyScaledCurve(const KernelSetup &k, int row, const int dark[3], const int light[3], int X[3])
{
    for (int c = 0; c < 3; c++) {
        const int o = Curve(k, row, X[c]);
        const int step = o - X[c];
        X[c] += o < X[c] ? step * (127 - dark[c]) / 128 : step * (light[c] - 128) / 128;
        X[c] = ClampInt(X[c], 0, k.maxValue);
    }
}

static void Split(int colour, int out[3])
{
    out[0] = GetRed((uint32_t)colour);
    out[1] = GetGreen((uint32_t)colour);
    out[2] = GetBlue((uint32_t)colour);
}

// The HSL saturation through row 6 (Normal), or the channels scaled around a reference grey
// by the row's step at that grey (Mild and the six colours); Tonal takes the step at the
// pixel's luminance instead.
static void ApplySaturation(const KernelSetup &k, int X[3])
{
    const int *c = k.controls;
    const bool tonal = c[RC_SATURATION_TONAL] != 0;
    const int mode = c[RC_SATURATION_MODE], v = k.maxValue;
    const int Y = tonal ? Luma601(X[0], X[1], X[2]) : 0;
    if (mode == 0) {
        int H = X[0], S = X[1], L = X[2];
        if (k.sixteenBit)
            ConvertRgbToHsl15(H, S, L);
        else
            ConvertRgbToHslIntOn(255, 128, H, S, L);
        S = tonal ? ClampInt(S + Curve(k, ROW_SATURATION, Y) - Y, 0, v) : Curve(k, ROW_SATURATION, S);
        if (k.sixteenBit)
            ConvertHslToRgb15(H, S, L);
        else
            ConvertHslToRgbIntOn(255, 128, H, S, L);
        X[0] = H;
        X[1] = S;
        X[2] = L;
        return;
    }
    const int R = X[0], G = X[1], B = X[2];
    int p;
    switch (mode) {
    case 1: {
        const int mx = R > G ? (R > B ? R : B) : (G > B ? G : B), mn = R < G ? (R < B ? R : B) : (G < B ? G : B);
        p = (mx + mn) / 2;
        break;
    }
    case 3: p = R; break;
    case 4: p = (R + G) / 2; break;
    case 5: p = G; break;
    case 6: p = (G + B) / 2; break;
    case 7: p = B; break;
    case 8: p = (R + B) / 2; break;
    default: return;   // the separator line of the list, or a value it does not offer
    }
    const int ref = tonal ? Y : p;
    const int s = (Curve(k, ROW_SATURATION, ref) - ref) / k.depthScale + 100;
    const int64_t m = (int64_t)p * (100 - s);
    for (int ch = 0; ch < 3; ch++) X[ch] = ClampInt((int)((s * (int64_t)X[ch] + m) / 100), 0, v);
}

void ApplyMainGroups(const KernelSetup &k, EffectsPixel &px)
{
    const int *c = k.controls;
    int X[3] = {px.r, px.g, px.b};
    if (k.mainActive[ROW_TONE])
        ApplyTone(k, X);
    if (k.mainActive[ROW_COLOR]) {
        int q[3];
        Split(c[RC_COLOR_COLOUR], q);
        ApplyScaledCurve(k, ROW_COLOR, k.colorHalfLight, q, X);
    }
    if (k.mainActive[ROW_BICOLOR]) {
        int shadow[3], highlight[3];
        Split(c[RC_BICOLOR_SHADOW], shadow);
        Split(c[RC_BICOLOR_HIGHLIGHT], highlight);
        ApplyScaledCurve(k, ROW_BICOLOR, shadow, highlight, X);
    }
    for (int ch = 0; ch < 3; ch++)
        if (k.mainActive[ROW_RED + ch])
            X[ch] = Curve(k, ROW_RED + ch, X[ch]);
    if (k.mainActive[ROW_SATURATION])
        ApplySaturation(k, X);
    px.r = X[0];
    px.g = X[1];
    px.b = X[2];
}
