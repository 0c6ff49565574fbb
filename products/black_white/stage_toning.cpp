// Pass 1 after the conversion: the darkroom effects of the Lab page (Lith Film, Monochrome,
// Posterization, Solarization, Pseudo-Solarization), the neutral-density grad (its tone curve
// through a gradient, kept off the deepest shadows and brightest highlights) and the toning
// curves of the Main page with their colours.
#include "products/black_white/kernel_stages.h"
#include "products/black_white/render_kernel.h"
#include "products/black_white/render_controls.h"
#include "products/black_white/stage_maths.h"
#include "products/effects/render/effects_depth_cells.h"
#include "imaging/colour.h"
#include "imaging/trig.h"

// Solarization of v by amount a (8-bit scale) on 0..M.
static int Solarize(int v, int a, int s, int M)
{
    // The two early returns also keep the divisors 255 - a and a below from being 0.
    if (a >= 255)
        return M - v;
    if (a < 1)
        return v;
    // Values rise to full white at the peak (255 - a) * s and fall back to black at M. With a =
    // 100 in 8 bits the peak is 155: 155 gives 255, 205 gives 127 and 255 gives 0.
    return v > (255 - a) * s ? (M - v) * 255 / a : v * 255 / (255 - a);
}

static int PseudoSolarize(int v, int a, bool sixteen)
{
    // One 8-bit level moves the angle by 4 table steps in both depths, because v / 32 takes 128
    // units to 4. A sine of 0 lands mid-range: 512 / 4 = 128, or 512 * 32 = 16384.
    return sixteen ? (LookupSine(a * 4 + v / 32 + 256) + 512) * 32 : (LookupSine((v + a) * 4 + 256) + 512) / 4;
}

// The unchanged input is kept in in[] for the intensity blend at the end. The cases may leave
// values outside 0..M, as the final loop limits them.
static void ApplyLab(const KernelFrame &f, KernelPixel &p)
{
    const int *c = f.controls;
    const int M = f.maxValue, s = f.depthScale;
    const int a = c[132], b = c[47], type = c[36];
    const bool twice = c[125] != 0;
    int v[3] = {p.r, p.g, p.b};
    const int in[3] = {p.r, p.g, p.b};
    const int avg = (p.r + p.g + p.b) / 3;
    switch (type) {
    case 0:   // Lith Film
        // An amount of 0 would divide by zero, and 255 would change nothing, so both leave the
        // pixel alone. With a = 128 in 8 bits, x = 64 is stretched to 127, then scaled by 159 /
        // 255 to 79.
        if (a >= 1 && a <= 254)
            for (int &x : v) {
                const int64_t stretched = x * 255 / a < M ? x * 255 / a : M;
                x = (int)(stretched * (a * s + (255 - a) * x / 255) / M);
            }
        break;
    case 1:   // Monochrome
        // The average decides for all three channels together, so a pixel goes wholly black or
        // wholly white; between the limits each channel is stretched by itself.
        for (int &x : v)
            x = avg < f.stages.monoLo ? 0 : avg > f.stages.monoHi ? M : MapRange(x, f.stages.monoLo, f.stages.monoHi, 0, M);
        break;
    case 2: {   // Posterization: the same amount off every channel
        // Brings the average down to a multiple of the step. With a = 20 in 8 bits the step is 31,
        // so an average of 100 loses 7 in each channel and their differences survive. The + 1
        // keeps the step above 0.
        const int cut = avg % (a * s + a * s / 2 + 1);
        for (int &x : v) x -= cut;
        break;
    }
    case 3:   // Solarization
        for (int &x : v) {
            x = Solarize(x, a, s, M);
            if (twice)
                x = Solarize(x, b, s, M);
        }
        break;
    case 4:   // Pseudo-Solarization
        for (int &x : v) {
            x = PseudoSolarize(x, a, f.sixteenBit);
            if (twice)
                x = PseudoSolarize(x, b, f.sixteenBit);
        }
        break;
    default:
        break;
    }
    const int i = c[RC_LAB];
    for (int k = 0; k < 3; k++) {
        if (i < 100)
            v[k] = (v[k] * i + (100 - i) * in[k]) / 100;
        v[k] = LimitTo(v[k], M);
    }
    p.r = v[0];
    p.g = v[1];
    p.b = v[2];
}

static void ApplyGrad(const KernelFrame &f, KernelPixel &p, const KernelPart &part)
{
    const int *c = f.controls;
    const StageSetup &st = f.stages;
    int g = Clamp255(GradientWeight(st.grad, part.xs, part.ys));
    if (c[228] != 0)
        g = 255 - g;
    // The limits use the source's luminance on the 8-bit scale and come after the inversion, so
    // they hold for either direction of the gradient. With c[229] = 20 they act below 40: L = 10
    // allows at most 64 and black gets 0.
    const int L = Luma709(p.r0, p.g0, p.b0) / f.depthScale;
    if (c[229] != 0 && L < 2 * c[229]) {
        const int limit = L * 256 / (2 * c[229]);
        g = g < limit ? g : limit;
    }
    if (c[230] != 0 && L > 255 - 2 * c[230]) {
        // The mirror image for highlights: with c[230] = 20, L = 245 allows at most 64 and white
        // gets 0.
        const int limit = (255 - L) * 256 / (2 * c[230]);
        g = g < limit ? g : limit;
    }
    if (g <= 0)
        return;
    const int M = f.maxValue;
    int *v[3] = {&p.r, &p.g, &p.b};
    for (int *x : v) {
        const int curve = LoadDepthCell(st.gradCurve, f.cellBytes, LimitTo(*x, M));
        *x = LimitTo(g >= 255 ? curve : ((255 - g) * *x + g * curve) / 255, M);
    }
}

// Color toning with Partial: the colour of the toning hue at the source's saturation and the
// pixel's lightness, laid on by how far the Color curve lifts its blue channel.
static void TonePartial(const KernelFrame &f, KernelPixel &p, const int *row)
{
    const int M = f.maxValue, s = f.depthScale;
    int h = p.r0, sat = p.g0, l = p.b0;
    int hue;
    if (f.sixteenBit) {
        ConvertRgbToHsl15(h, sat, l);
        hue = f.stages.toneKHue;
    } else {
        ConvertRgbToHslInt(h, sat, l);
        hue = f.stages.toneKHue * 255 / 32768;
    }
    // The three variables enter the conversion as hue, saturation and lightness and leave it as
    // RGB, so hue must be on the scale of the converter chosen by depth.
    int r = hue, g = sat, b = (p.r + p.g + p.b) / 3;
    if (f.sixteenBit)
        ConvertHslToRgb15(r, g, b);
    else
        ConvertHslToRgbInt(r, g, b);
    const int toned[3] = {LimitTo(r, M), LimitTo(g, M), LimitTo(b, M)};
    // A lift of 0 gives d = -128 and leaves the pixel as it is; a lift of 32 levels gives d = 0,
    // which mixes 128 parts toned with 127 parts pixel. The two weights add up to 255, and
    // ApplyToning limits the result.
    const int d = MapRange((row[toned[2]] - toned[2]) / s, 0, 64, -128, 128);
    int *v[3] = {&p.r, &p.g, &p.b};
    for (int k = 0; k < 3; k++) *v[k] = ((d + 128) * toned[k] + (127 - d) * *v[k]) / 255;
}

// The groups run in a fixed order, each on the result of the one before: row 0 for all channels,
// row 1 toning, row 2 two colours, rows 3 to 5 one channel each.
static void ApplyToning(const KernelFrame &f, KernelPixel &p)
{
    const StageSetup &st = f.stages;
    const int M = f.maxValue, n = M + 1;
    const int *rows = st.curveTables;
    int *v[3] = {&p.r, &p.g, &p.b};
    if (st.curveOn[0])
        for (int *x : v) *x = rows[LimitTo(*x, M)];
    if (st.curveOn[1]) {
        const int *row = rows + n;
        if (f.controls[135] == 0) {
            for (int k = 0; k < 3; k++) {
                // The curve's change is scaled by the colour, so a straight curve does nothing. A
                // lift of 64 adds 32 to a channel with toneK 192 and takes 32 from one with 64.
                const int x = LimitTo(*v[k], M), t = row[x];
                *v[k] = x + (t < x ? (t - x) * (127 - st.toneD[k]) / 128 : (t - x) * (st.toneK[k] - 128) / 128);
            }
        } else {
            TonePartial(f, p, row);
        }
    }
    // The values index the next rows directly, so they must be within 0..M from here on; the
    // two-colour step keeps them there.
    for (int *x : v) *x = LimitTo(*x, M);
    if (st.curveOn[2]) {
        const int *row = rows + 2 * n;
        for (int k = 0; k < 3; k++) {
            const int x = *v[k], t = row[x];
            *v[k] = LimitTo(x + (t < x ? (127 - st.bicolourShadow[k]) * (t - x) / 128
                                       : (st.bicolourHighlight[k] - 128) * (t - x) / 128),
                            M);
        }
    }
    for (int k = 0; k < 3; k++)
        if (st.curveOn[3 + k])
            *v[k] = LimitTo(rows[(3 + k) * n + *v[k]], M);
}

// Lab comes first, so the grad and the curves act on its result. The pointers double as the on
// switches, being null when SetToning rejected the arrays.
void ApplyLabGradToning(const KernelFrame &f, KernelPart &part, KernelPixel &p, int, int)
{
    if (f.controls[RC_LAB] != 0)
        ApplyLab(f, p);
    if (f.stages.gradCurve)
        ApplyGrad(f, p, part);
    if (f.stages.curveTables)
        ApplyToning(f, p);
}
