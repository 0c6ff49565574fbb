// The Selective colour stage: every slot that has an adjustment and matches the source pixel
// moves the working colour by its own weight (brightness and contrast through the slot's
// row of array 9, hue and saturation through HSL, the Gray slot's saturation around the
// pixel's middle grey); Intensity (control 97) then blends the result with the colour before
// the stage. Every slot tests and weighs the source pixel on the 0..255 scale, never the colour
// that earlier slots changed.
#include "products/colour_effects/colour_stages.h"
#include "products/colour_effects/render_arrays.h"
#include "products/colour_effects/render_controls.h"
#include "imaging/colour.h"

#include <stdint.h>
#include <stdlib.h>

enum { GRAY_SLOT = 8 };

static inline int64_t ClampInt64(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// The weight 0..255 of hue H on slot's range (rise start, rise end, fall start, fall end),
// the plateau between the edges possibly wrapping through hue 0; 0 outside. An edge whose
// start and end are equal is a step: the hue on it belongs to the plateau.
static int HueRangeWeight(const int range[4], int H)
{
    const int rs = range[0], re = range[1], fs = range[2], fe = range[3];
    if (rs <= H && H <= re)
        return re == rs ? 255 : (H - rs) * 255 / (re - rs);
    if ((re < fs && re < H && H < fs) || (re > fs && (H > re || H < fs)))
        return 255;
    if (fs <= H && H <= fe)
        return fe == fs ? 255 : 255 + (fs - H) * 255 / (fe - fs);
    return 0;
}

// The slot's weight of the source pixel (r8, g8, b8) of hue H8; not limited to 255 (channel
// weights of -100..100 give at most 6954), but held below 65536 for weights from elsewhere.
static int SlotWeight(const KernelSetup &k, int slot, int H8, int r8, int g8, int b8)
{
    const int tolerance = k.slotTolerance[slot];
    if (slot == GRAY_SLOT) {
        const int mr = abs(g8 - b8) + abs(r8 - b8) + abs(r8 - g8);
        const int a = mr <= 255 ? 255 - mr : 0, b = 4 * mr <= 255 ? 255 - 4 * mr : 0;
        return (tolerance * b + (100 - tolerance) * a) / 100;
    }
    const int *range = k.slotRange[slot];
    const int tri = HueRangeWeight(range, H8);
    if (tri <= 0)
        return 0;
    const int64_t w = ((int64_t)b8 * range[6] + (int64_t)g8 * range[5] + (int64_t)r8 * range[4]) / (101 - tolerance);
    const int64_t cS = w * tri / 255;
    return cS > 65535 ? 65535 : (int)cS;
}

static inline int ToInt(int64_t v) { return (int)ClampInt64(v, INT32_MIN, INT32_MAX); }

// Working values kept far beyond any that the integer arithmetic of valid tables reaches
// (those stay within 32 bits), so that weights from elsewhere cannot overflow.
static inline int64_t Bounded(int64_t v) { return ClampInt64(v, -(INT64_C(1) << 40), INT64_C(1) << 40); }

// Hue moved by hueStep and saturation by satStep (limited to 0..M) on the depth's HSL scale.
static void ShiftHueSaturation(const KernelSetup &k, int64_t X[3], int64_t hueStep, int64_t satStep)
{
    const int M = k.maxValue;
    int H = ToInt(X[0]), S = ToInt(X[1]), L = ToInt(X[2]);
    if (k.sixteenBit)
        ConvertRgbToHsl15(H, S, L);
    else
        ConvertRgbToHslIntOn(255, 128, H, S, L);
    // the hue circle is M long at both scales; a step of more than a turn goes round
    int64_t h = (H + hueStep) % M;
    if (h < 0)
        h += M;
    H = (int)h;
    S = (int)ClampInt64(S + satStep, 0, M);
    if (k.sixteenBit)
        ConvertHslToRgb15(H, S, L);
    else
        ConvertHslToRgbIntOn(255, 128, H, S, L);
    X[0] = H;
    X[1] = S;
    X[2] = L;
}

void ApplySelectiveColour(const KernelSetup &k, EffectsPixel &px)
{
    const int d = k.depthScale, M = k.maxValue;
    const int P[3] = {px.r, px.g, px.b};
    const int r8 = px.r0 / d, g8 = px.g0 / d, b8 = px.b0 / d;
    int H8 = r8, S8 = g8, L8 = b8;
    ConvertRgbToHslIntOn(255, 128, H8, S8, L8);
    int64_t X[3] = {px.r, px.g, px.b};
    for (int slot = 0; slot < SELECTIVE_SLOTS; slot++) {
        const int *adjust = k.slotAdjust[slot];
        if (adjust[0] == 0 && adjust[1] == 0 && adjust[2] == 0 && adjust[3] == 0)
            continue;
        const int64_t cS = SlotWeight(k, slot, H8, r8, g8, b8);
        if (cS <= 0)
            continue;
        if (adjust[0] != 0 || adjust[1] != 0) {
            const void *row = k.selectiveRows ? (const uint8_t *)k.selectiveRows + (size_t)slot * (M + 1) * k.cellBytes
                                              : nullptr;
            for (int64_t &ch : X) ch = Bounded((cS * LookupCell(row, k.cellBytes, M, ToInt(ch)) + (255 - cS) * ch) / 255);
        }
        const bool saturation = adjust[3] != 0 && slot != GRAY_SLOT;
        if (adjust[2] != 0 || saturation)
            ShiftHueSaturation(k, X, adjust[2] != 0 ? (int64_t)adjust[2] * cS * d / 255 : 0,
                               saturation ? 2 * (int64_t)adjust[3] * cS * d / 255 : 0);
        if (slot == GRAY_SLOT && adjust[3] != 0) {
            const int64_t s = 2 * (int64_t)adjust[3] * cS / 255 + 100;
            const int64_t mx = X[0] > X[1] ? (X[0] > X[2] ? X[0] : X[2]) : (X[1] > X[2] ? X[1] : X[2]);
            const int64_t mn = X[0] < X[1] ? (X[0] < X[2] ? X[0] : X[2]) : (X[1] < X[2] ? X[1] : X[2]);
            const int64_t mid = (mx + mn) / 2;
            for (int64_t &ch : X) ch = Bounded((s * ch + mid * (100 - s)) / 100);
        }
    }
    const int intensity = k.controls[RC_SELECT_INTENSITY];
    if (intensity == -100) {
        for (int ch = 0; ch < 3; ch++) X[ch] = P[ch];
    } else if (intensity != 0) {
        for (int ch = 0; ch < 3; ch++) X[ch] = (X[ch] * (intensity + 100) - (int64_t)intensity * P[ch]) / 100;
    }
    px.r = (int)ClampInt64(X[0], 0, M);
    px.g = (int)ClampInt64(X[1], 0, M);
    px.b = (int)ClampInt64(X[2], 0, M);
}
