/*
 * Turns one colour pixel at a time into black and white with integer arithmetic. The settings are
 * first gathered into a ConversionInputs, whose table pointers have to be filled in after that
 * step; the pixel functions only read it. A pixel then passes through two stages: the first
 * reshapes a working copy and yields one grey value, the second spreads that grey over the three
 * channels and lets the active slots tint or curve it. The source pixel travels alongside
 * unchanged, because several formulas and the slot matching judge the original colour.
 */
#include "products/black_white/stage_conversion.h"
#include "products/black_white/render_controls.h"
#include "products/effects/render/effects_depth_cells.h"
#include "imaging/colour.h"
#include "imaging/trig.h"

#include <stdlib.h>

static inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
static inline int64_t Clamp64(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// The filter weights: the hue at lightness 128 and a saturation that the Saturation slider
// raises above full (so that a weight can turn negative), always on the 8-bit scale: the
// weights are ratios and must not depend on the image depth.
static void FilterWeights(int hue, int saturation, int &r, int &g, int &b, int &sum)
{
    int w[3];
    ConvertHslToRgbPlainOn(255, hue, 2 * saturation + 256, 128, w);
    r = w[0];
    g = w[1];
    b = w[2];
    sum = r + g + b;
}

void ReadConversionInputs(const int *c, const int *slotTable, const int *rangeTable, int sixteenBit,
                          ConversionInputs *in)
{
    ConversionInputs &o = *in;
    // Clearing comes first because selectOn and hueSlotsActive are only raised to true below, and
    // the table pointers must be null until the caller sets them.
    o = ConversionInputs();
    o.step = sixteenBit ? 128 : 1;
    o.maxValue = sixteenBit ? 32768 : 255;

    o.sky = c[RC_SKY];
    o.foliage = c[RC_FOLIAGE];
    o.skin = c[RC_SKIN];
    o.polarizerCount = (o.sky != 0) + (o.foliage != 0) + (o.skin != 0);
    o.colorContrast = c[RC_COLOR_CONTRAST];

    o.type = c[RC_CONVERSION];
    o.filterHue = c[RC_FILTER_HUE];
    o.saturation = c[RC_SATURATION];
    FilterWeights(o.filterHue, o.saturation, o.wr, o.wg, o.wb, o.wsum);
    FilterWeights(c[RC_HIGHLIGHT_HUE], o.saturation, o.hr, o.hg, o.hb, o.hsum);
    const int q = o.saturation;
    // k16 and k8 are shares of 255, k1 of 64. Saturation 8 gives k16 = 128, about half; 32 gives
    // 512, so the other share, 255 - k16, turns negative and the mix extrapolates.
    o.k16 = q < 0 ? -16 * q - 8 : 16 * q;
    o.k8 = q < 0 ? -8 * q - 4 : 8 * q;
    o.k1 = q + 1;
    // At saturation 0 this falls from 192 at hue 0 to 129 at 127, then from 127 at 128 to 80 at
    // 255, so the two formulas meet near 128, which is full strength.
    o.ki = o.filterHue < 128 ? q - o.filterHue / 2 + 192 : (255 - o.filterHue) * 48 / 128 + 80 + q;
    o.splitLo = (c[RC_SPLIT_THRESHOLD] - c[RC_SPLIT_TRANSITION]) * o.step;
    o.splitHi = (c[RC_SPLIT_THRESHOLD] + c[RC_SPLIT_TRANSITION]) * o.step;
    o.lightness = c[RC_LIGHTNESS];
    o.tonalIntensity = c[RC_TONAL_LOOK_INTENSITY];
    o.tableCellBytes = sixteenBit ? 2 : 1;

    o.selectIntensity = c[RC_SELECT_INTENSITY];
    for (int s = 0; s < SELECT_SLOTS; s++) {
        const int *slot = slotTable + s * SELECT_SLOT_COLUMNS;
        const int *range = rangeTable + s * SELECT_RANGE_COLUMNS;
        SelectSlotInputs &k = o.slots[s];
        k.brightness = slot[0];
        k.contrast = slot[1];
        k.colorkey = slot[2];
        // The limit of 90 keeps the later divisor 101 - tolerance at 11 or more.
        k.tolerance = Clamp(slot[4] + c[RC_SELECT_TOLERANCE], 0, 90);
        k.riseStart = range[0];
        k.riseEnd = range[1];
        k.fallStart = range[2];
        k.fallEnd = range[3];
        k.weightRed = range[4];
        k.weightGreen = range[5];
        k.weightBlue = range[6];
        k.active = k.brightness != 0 || k.contrast != 0 || k.colorkey != 0;
        if (k.active || slot[3] != 0)
            o.selectOn = true;
        if (k.active && s != SELECT_GRAY_SLOT)
            o.hueSlotsActive = true;
    }
}

// ------------------------------------------------------------------ Polarizer

// ((255 - w) * L + w * v) / 255 unless the weight is 255 (then v as it is).
static inline int BlendByWeight(int v, int L, int w)
{
    return w == 255 ? v : ((255 - w) * L + w * v) / 255;
}

// ((100 - p) * L + p * v) / 100 unless the control is at 100.
static inline int BlendByControl(int v, int L, int p)
{
    // A negative control pushes the other way: at -100 the result is 2 * L - v.
    return p == 100 ? v : ((100 - p) * L + p * v) / 100;
}

static inline void RebuildFromYCbCr(int L, int Cb, int Cr, int &R, int &G, int &B)
{
    // Cb and Cr arrive at twice the usual size (divided by 500), hence the 2000. Red (255, 0, 0)
    // gives L 76, Cb -86, Cr 255 and comes back as (254, 0, 0), so a round trip can lose a level.
    R = L + Cr * 1402 / 2000;
    G = L - (Cr * 714 + Cb * 346) / 2000;
    B = L + Cb * 1771 / 2000;
}

// Replaces the luminance and rebuilds the channels from the chroma measured beforehand. Each
// replacement, such as 6 * R - 5 * L, equals L on a grey pixel, so greys pass unchanged. Without
// Color Contrast the rebuilt channels are not limited and may leave 0..M.
static void ApplyPolarizer(const ConversionInputs &in, int &R, int &G, int &B)
{
    const int M = in.maxValue, s = in.step;
    int L = (299 * R + 587 * G + 114 * B) / 1000;
    int Cb = (500 * B - 331 * G - 169 * R) / 500;
    int Cr = (500 * R - 418 * G - 82 * B) / 500;
    if (in.polarizerCount > 0) {
        // weights 0..255 of sky (blue against red) and of greenery (green against blue)
        int w = Clamp(M + (B - 2 * R + G) * 50 / 16, 0, M) / s;
        // In 8-bit, w is full while B + G is at least 2 * R and reaches 0 once 2 * R is 82 larger;
        // wf does the same with blue against green and red.
        int wf = Clamp(M + (G - 2 * B + R) * 50 / 16, 0, M) / s;
        int a = 0;
        if (in.sky != 0)
            a = BlendByControl(BlendByWeight(6 * R - 5 * L, L, w), L, in.sky);
        if (in.foliage != 0) {
            int f = BlendByWeight(BlendByWeight(R + 4 * (G - B), L, wf), L, w);
            a += BlendByControl(f, L, in.foliage);
        }
        if (in.skin != 0)
            a += BlendByControl(BlendByWeight(3 * R - B - G, L, wf), L, in.skin);
        // The mean of three luminances, with L standing in for each control that is off.
        switch (in.polarizerCount) {
        case 1: L = (a + 2 * L) / 3; break;
        case 2: L = (a + L) / 3; break;
        default: L = a / 3; break;
        }
    }
    RebuildFromYCbCr(L, Cb, Cr, R, G, B);
    if (in.colorContrast != 0) {
        const int c = in.colorContrast / 2;
        int L2 = ((299 * R + 587 * G + 114 * B) / 1000 * (100 - c) + (3 * R - B - G) * c) / 100;
        // The chroma is measured again because the rebuild above has altered the channels.
        Cb = (500 * B - 331 * G - 169 * R) / 500;
        Cr = (500 * R - 418 * G - 82 * B) / 500;
        RebuildFromYCbCr(L2, Cb, Cr, R, G, B);
        R = Clamp(R, 0, M);
        G = Clamp(G, 0, M);
        B = Clamp(B, 0, M);
    }
}

// ------------------------------------------------------------------ conversion

// The weights lie within -128..383 (saturations above full), so the sums of a pixel within
// 0..32768 stay well inside 32 bits.
static inline int Weighted(int R, int G, int B, int wr, int wg, int wb, int sum)
{
    // the weights of a very saturated filter can cancel out; their sum is never 0 for any
    // slider setting, but a zero sum must not divide
    if (sum == 0)
        return (R + G + B) / 3;
    // Dividing by the sum keeps a grey pixel at its value; a negative weight can still send a
    // colour outside 0..maxValue.
    return (B * wb + G * wg + R * wr) / sum;
}

int ConvertToGrey(const ConversionInputs &in, int &R, int &G, int &B, int R0, int G0, int B0)
{
    const int M = in.maxValue;
    if (in.polarizerCount > 0 || in.colorContrast != 0)
        ApplyPolarizer(in, R, G, B);

    int mx = R > G ? R : G, mn = R < G ? R : G;
    if (B > mx) mx = B;
    if (B < mn) mn = B;
    const int q = in.saturation;
    int64_t grey;
    switch (in.type) {
    case CONVERSION_COLOR_FILTER:
        grey = Weighted(R, G, B, in.wr, in.wg, in.wb, in.wsum);
        break;
    case CONVERSION_STANDARD:
        grey = (213 * (int64_t)R + 715 * (int64_t)G + 72 * (int64_t)B) / 1000;
        if (q < 0)
            grey = (((int64_t)R + G + B) / 3 * in.k16 + (255 - in.k16) * grey) / 255;
        else if (q > 0)
            grey = ((255 - in.k16) * grey + (int64_t)G0 * in.k16) / 255;
        break;
    case CONVERSION_DESATURATION:
        grey = ((int64_t)mx + mn) / 2;
        // The sum less both extremes is the middle channel. For (200, 100, 60) grey starts at 130;
        // saturation 31 makes k1 = 32, and half of 100 plus half of 130 gives 115.
        if (q != 0)
            grey = (((int64_t)R + G + B - mx - mn) * in.k1 + (64 - in.k1) * grey) / 64;
        break;
    case CONVERSION_AVERAGE:
        grey = ((int64_t)R + G + B) / 3;
        if (q < 0)
            grey = (((int64_t)B0 + R0) / 2 * in.k8 + (255 - in.k8) * grey) / 255;
        else if (q > 0)
            grey = ((255 - in.k8) * grey + (int64_t)G0 * in.k8) / 255;
        break;
    case CONVERSION_INFRARED: {
        const int64_t L = (299 * (int64_t)R + 587 * (int64_t)G + 114 * (int64_t)B) / 1000;
        const int ki = in.ki, h = in.filterHue;
        int64_t P = ((128 - ki) * L + ((int64_t)G0 - B0 + R0) * ki) / 128;
        // The hue slides between three mixes: green-led at 0, P at 128, red-led towards 255. On a
        // grey pixel each of them equals the pixel value.
        if (h < 128) {
            int64_t Qv = ((128 - ki) * L + (2 * (int64_t)G0 - B0) * ki) / 128;
            grey = (P * h + Qv * (128 - h)) / 128;
        } else {
            int64_t Qv = ((128 - ki) * L + (3 * (int64_t)R0 - B0 - G0) * ki) / 128;
            grey = (P * (256 - h) + Qv * (h - 128)) / 128;
        }
        if (grey < 0)
            grey = 0;
        break;
    }
    default: {   // Split B&W, and the separator rows
        const int64_t gl = Weighted(R, G, B, in.wr, in.wg, in.wb, in.wsum);
        const int64_t gh = Weighted(R, G, B, in.hr, in.hg, in.hb, in.hsum);
        const int a0 = (R0 + G0 + B0) / 3;
        if (a0 < in.splitLo)
            grey = gl;
        else if (a0 <= in.splitHi) {
            // Inside the band t is the share of the highlight grey. It needs 64 bits: gh can
            // exceed M, and t * gh could then pass the 32-bit limit in 16-bit images.
            const int64_t t = MapRange(a0, in.splitLo, in.splitHi, 0, M);
            grey = (t * gh + (M - t) * gl) / M;
        } else
            grey = gh;
        break;
    }
    }

    if (in.lightness != 0) {
        // k picks a point between the darkest and lightest channel, and their midpoint is
        // subtracted. With 50 and 200, lightness 32 gives k = 193 and a shift of 163 - 125 = 38.
        // Equal channels give 0, so grey pixels do not move.
        const int k = 2 * in.lightness + 129;
        grey += ((255 - k) * (int64_t)mn + k * (int64_t)mx) / 255 - ((int64_t)mx + mn) / 2;
    }
    // The limit must come before the table lookup, where g is the index.
    int g = (int)Clamp64(grey, 0, M);
    if (in.tonalIntensity != 0 && in.tonalTable) {
        int t = LoadDepthCell(in.tonalTable, in.tableCellBytes, g);
        const int i = in.tonalIntensity;
        if (i != 100)
            t = (t * i + (100 - i) * g) / 100;
        g = t;
    }
    return g;
}

// ------------------------------------------------------------------ Select

// The hue of an 8-bit pixel on 0..255, as the integer HSL conversion gives it.
static inline int HueOf(int r, int g, int b)
{
    int mx = r > g ? r : g, mn = r < g ? r : g;
    if (b > mx) mx = b;
    if (b < mn) mn = b;
    if (mx == mn)
        return 0;
    const int d = mx - mn;
    int h;
    if (r == mx)
        h = 255 * (g - b) / d;
    else if (g == mx)
        h = 2 * 255 + 255 * (b - r) / d;
    else
        h = 4 * 255 + 255 * (r - g) / d;
    // Reds that lean to blue come out negative and wrap: (255, 0, 128) gives -128, then -21, then
    // 234.
    h /= 6;
    return h < 0 ? h + 255 : h;
}

int SelectHueWeight(const SelectSlotInputs &k, int h)
{
    if (k.riseStart <= h && h <= k.riseEnd)
        return k.riseEnd == k.riseStart ? 255 : (h - k.riseStart) * 255 / (k.riseEnd - k.riseStart);
    bool inside = k.fallStart < k.riseEnd ? (h > k.riseEnd || h < k.fallStart)   // wraps past 255
                                          : (h > k.riseEnd && h < k.fallStart);
    if (inside)
        return 255;
    if (k.fallStart <= h && h <= k.fallEnd)
        return k.fallEnd == k.fallStart ? 255 : (k.fallStart - h) * 255 / (k.fallEnd - k.fallStart) + 255;
    return -1;
}

void ApplySelectSlots(const ConversionInputs &in, int grey, int R0, int G0, int B0, int &R, int &G, int &B)
{
    // Set before the early return, so the pixel leaves grey even when Select is off.
    R = G = B = grey;
    if (!in.selectOn)
        return;
    const int M = in.maxValue, s = in.step;
    const int r8 = R0 / s, g8 = G0 / s, b8 = B0 / s;
    const int hue = in.hueSlotsActive ? HueOf(r8 < 255 ? r8 : 255, g8 < 255 ? g8 : 255, b8 < 255 ? b8 : 255) : 0;
    const int64_t src[3] = {R0, G0, B0};
    int64_t v[3] = {grey, grey, grey};
    const int64_t rowCells = (int64_t)M + 1;
    for (int slot = 0; slot < SELECT_SLOTS; slot++) {
        const SelectSlotInputs &k = in.slots[slot];
        if (!k.active)
            continue;
        int64_t b;
        if (slot == SELECT_GRAY_SLOT) {
            // For (120, 110, 100) d is 40, grey4 95 and grey1 215, so tolerance 50 gives 155. More
            // tolerance favours the steeper grey4 and narrows the slot to purer greys.
            const int d = abs(g8 - b8) + abs(r8 - b8) + abs(r8 - g8);
            const int grey4 = d < 64 ? 255 - 4 * d : 0, grey1 = d < 256 ? 255 - d : 0;
            b = (grey4 * k.tolerance + (100 - k.tolerance) * grey1) / 100;
        } else {
            // Here tolerance shrinks the divisor and raises b, which may pass 255 and overshoot:
            // where e is 255, a channel sum of 20000 gives 198 at tolerance 0 and 1818 at 90.
            const int e = SelectHueWeight(k, hue);
            if (e < 0)
                continue;
            // weights of -100..100 on 8-bit channels: the products stay within 32 bits
            if (e < 1)
                b = 0;
            else
                b = e * ((k.weightBlue * b8 + k.weightGreen * g8 + k.weightRed * r8) / (101 - k.tolerance)) / 255;
        }
        if (b < 1)
            continue;
        // A colour key shuts out the curve, so the slot's brightness and contrast then do nothing.
        // Each slot continues from v as the slots before it left it.
        if (k.colorkey != 0) {
            b *= 4;
            const int64_t key = k.colorkey;
            for (int c = 0; c < 3; c++)
                v[c] = ((255 - key) * v[c] + key * ((b * src[c] + (255 - b) * v[c]) / 255)) / 255;
        } else if (in.slotCurves) {
            for (int c = 0; c < 3; c++) {
                // the curve is read at the nearest entry when the value has left 0..M
                const int64_t at = LoadDepthCell(in.slotCurves, in.tableCellBytes,
                                             slot * rowCells + Clamp64(v[c], 0, M));
                v[c] = ((255 - b) * v[c] + b * at) / 255;
            }
        }
    }
    // Scales the distance from grey. With grey 100 and v 140, intensity 50 gives 160, -50 gives
    // 120 and -100 gives 100.
    const int i = in.selectIntensity;
    for (int c = 0; c < 3; c++) {
        if (i == -100)
            v[c] = grey;
        else if (i != 0)
            v[c] = (v[c] * (i + 100) - (int64_t)grey * i) / 100;
        v[c] = Clamp64(v[c], 0, M);
    }
    R = (int)v[0];
    G = (int)v[1];
    B = (int)v[2];
}

void ConvertPixel(const ConversionInputs &in, int &R, int &G, int &B, int R0, int G0, int B0)
{
    int grey = ConvertToGrey(in, R, G, B, R0, G0, B0);
    ApplySelectSlots(in, grey, R0, G0, B0, R, G, B);
}
