// Where the effects act: the mask value (Tonal, Linear or Circular mask), the vignette weight
// and the brush weight, each 0..255 with 255 the full effect; and the end of every pass, the
// mask and brush blends back toward the pass's source followed by Fade.
#include "products/black_white/kernel_stages.h"
#include "products/black_white/render_kernel.h"
#include "products/black_white/render_controls.h"
#include "products/black_white/render_state.h"
#include "products/black_white/stage_maths.h"
#include "imaging/colour.h"
#include "imaging/trig.h"

#include <math.h>
#include <stdlib.h>

static inline int Max3(int a, int b, int c) { return a > b ? (a > c ? a : c) : (b > c ? b : c); }

// The window of the saturation and brightness sub-masks: 255 outside tone +- 2 limit, falling
// toward the tone.
static int WindowSubMask(int d, int tone, int limit)
{
    // Callers pass a limit above 0, so w can serve as a divisor.
    const int w = 2 * limit;
    if (!(tone - w < d && d < tone + w))
        return 255;
    const int e = abs(tone - d);
    // With limit 50, the tone itself gives 0, a distance of 50 gives 127 and 100 gives 255. Above
    // 128 the first formula flattens the slope instead of widening the window, until at 255 the
    // result hardly leaves 0.
    const int g = limit > 128 ? ((255 - e) * (511 - w) + limit * 510 - 65280) / 255 : 255 - e * 255 / w;
    return g < 0 ? 255 : 255 - (g < 255 ? g : 255);
}

// HSL of an 8-bit colour with its lightness replaced: back to RGB on the 8-bit scale.
static void WithLightness(int &r, int &g, int &b, int lightness, bool eightBitScale)
{
    // Both branches take and return 8-bit values; the flag only selects the converter, and the
    // 15-bit one needs the scaling by 128 around it.
    if (eightBitScale) {
        ConvertRgbToHslInt(r, g, b);
        b = lightness;
        ConvertHslToRgbInt(r, g, b);
        return;
    }
    r *= 128, g *= 128, b *= 128;
    ConvertRgbToHsl15(r, g, b);
    b = lightness * 128;
    ConvertHslToRgb15(r, g, b);
    r /= 128, g /= 128, b /= 128;
}

// Three sub-masks, by colour, saturation and brightness, are combined by their minimum, so the one
// that excludes the pixel most wins. One that is off stays at 255 and does not restrict, but its
// invert switch still applies and turns that into 0.
static int TonalMaskValue(const KernelFrame &f, const KernelPixel &p)
{
    const int *c = f.controls;
    const StageSetup &st = f.stages;
    const int s = f.depthScale;
    int c1 = 255, c2 = 255, c3 = 255;
    if (c[18] > 0) {
        int r = LimitTo(p.r / s, 255), g = LimitTo(p.g / s, 255), b = LimitTo(p.b / s, 255);
        // With the lightness made equal to the mask colour's, the distance below reflects hue and
        // saturation only.
        WithLightness(r, g, b, st.maskLightness, !f.sixteenBit);
        const int d = Max3(abs(r - st.maskColour[0]), abs(g - st.maskColour[1]), abs(b - st.maskColour[2]));
        // An exact match gives 0 and a distance of c[18] or more gives 255; half of it, 25 of 50,
        // gives 128.
        const int t = (c[18] - d) * 255 / c[18];
        c1 = t < 0 ? 255 : 255 - (t < 255 ? t : 255);
    }
    if (c[4] != 0)
        c1 = 255 - c1;
    if (c[7] > 0)
        c2 = WindowSubMask(Max3(abs(p.g - p.b), abs(p.r - p.b), abs(p.r - p.g)) / s, c[10], c[7]);
    if (c[5] != 0)
        c2 = 255 - c2;
    if (c[RC_MASK_TONES] == 0) {
        if (c[9] > 0)
            c3 = WindowSubMask(Luma709(p.r, p.g, p.b) / s, c[8], c[9]);
    } else if ((c[RC_MASK_TONE_SHADOWS] != 0 || c[RC_MASK_TONE_MIDTONES] != 0 || c[RC_MASK_TONE_HIGHLIGHTS] != 0) &&
               st.maskCurve) {
        c3 = Clamp255(st.maskCurve[LimitTo(Luma601(p.r, p.g, p.b) / s, 255)]);
    }
    if (c[6] != 0)
        c3 = 255 - c3;
    return c1 < c2 ? (c1 < c3 ? c1 : c3) : (c2 < c3 ? c2 : c3);
}

// A result of 255 means no masking, which is also the answer for methods without a mask. The
// gradient methods are those for which SetMaskAndBrush builds st.mask.
int ComputeMaskValue(const KernelFrame &f, const KernelPart &part, const KernelPixel &p, int, int)
{
    const int *c = f.controls;
    const int method = c[RC_MASK_METHOD];
    if (method == 2)
        return f.flags.tonalMaskActive ? TonalMaskValue(f, p) : 255;
    if (method != 3 && method != 4)
        return 255;
    const int m = Clamp255(GradientWeight(f.stages.mask, part.xs, part.ys));
    return c[2] != 0 ? 255 - m : m;
}

int ComputeVignetteWeight(const KernelFrame &f, const KernelPart &part, int, int)
{
    const StageSetup &st = f.stages;
    const GradientGeometry &g = st.vignette;
    const int k = f.controls[95];
    const double dx = part.xs - g.centreX, dy = part.ys - g.centreY;
    const double p = g.cosine * dx - g.sine * dy, q = g.sine * dx + g.cosine * dy;
    int64_t r;
    // For k of 0 or less, qw or qh stretches one axis of a plain ellipse; above 0 the prepared
    // superellipse is used. The portrait swap matches the ratio chosen in SetMaskAndBrush.
    if (k > 0) {
        r = g.portrait ? SuperellipseRadius(st.vignetteShape, q, p) : SuperellipseRadius(st.vignetteShape, p, q);
    } else {
        const double n = g.portrait ? q * q * st.qw + p * p : p * p * st.qh + q * q;
        r = n <= 0 ? 0 : (int)sqrt((double)(int64_t)n);
    }
    // Runs opposite to the circular GradientWeight: 255 up to the start radius, 0 from start +
    // width outward. With start 125 and width 250, radius 250 gives 128. The value is limited
    // before it is narrowed to int.
    const int64_t t = (g.start - r) * 255 / g.width + 255;
    const int v = t < 0 ? 0 : t > 255 ? 255 : (int)t;
    return f.controls[236] != 0 ? 255 - v : v;
}

int ComputeBrushWeight(const KernelFrame &f, const KernelPart &part, const KernelPixel &p, int, int)
{
    const StageSetup &st = f.stages;
    if (!st.brushMask)
        return 255;
    int cx, cy;
    BrushMaskCell(f, part.xs, part.ys, &cx, &cy);
    // Positions outside the mask use its nearest edge cell.
    cx = cx < 0 ? 0 : cx >= st.brushWidth ? st.brushWidth - 1 : cx;
    cy = cy < 0 ? 0 : cy >= st.brushHeight ? st.brushHeight - 1 : cy;
    const size_t cell = ((size_t)cy * st.brushWidth + cx) * st.brushChannels;
    int b = st.brushMask[cell];
    if (st.brushStroke) {
        const int kind = gBrushStrokeKind;
        int t = st.brushStroke[cell];
        if (st.brushColourAware) {
            // Stroke kind 2 is flipped here and back below, so that one formula serves both
            // directions: it always moves the stroke toward 255, unpainted.
            if (kind == 2)
                t = 255 - t;
            const int s = f.depthScale;
            const int d = Max3(abs(st.brushTarget[0] - p.r / s), abs(st.brushTarget[1] - p.g / s),
                               abs(st.brushTarget[2] - p.b / s));
            // q is 0 for colours near the target, which leaves the stroke as it is, and 255 for
            // distant ones, which cancels it.
            const int q = Clamp255((d - st.brushLo) * 255 / st.brushSpan);
            t = 255 - (255 - q) * (255 - t) / 255;
            if (kind == 2)
                t = 255 - t;
        }
        const int o = f.controls[347];
        // Kind 2 raises the weight, the others lower it: with t and b both 128 the results are 192
        // and 64. The percentage o then decides how much of that change counts.
        const int b2 = kind == 2 ? 255 - (255 - t) * (255 - b) / 255 : t * b / 255;
        b = o == 100 ? b2 : (b2 * o + (100 - o) * b) / 100;
    }
    // A lower intensity lifts the floor of the weight: at 50, a fully painted 0 becomes 127 while
    // 255 stays. Negative values do the same on the inverted mask: at -50, 0 gives 255 and 255
    // gives 127.
    const int i = st.brushIntensity;
    if (i == -100)
        return 255 - b;
    if (i < 0)
        return (b * i + 25500) / 100;
    if (i < 100)
        return MapRange(b, 0, 255, (100 - i) * 255 / 100, 255);
    return b;
}

// The pixel moved back toward the source by weight w: per channel with colour on, else
// toward the source's grey.
static void BlendTowardSource(KernelPixel &p, int w, bool colour)
{
    if (colour) {
        p.r = Mix255(p.r, p.r0, w);
        p.g = Mix255(p.g, p.g0, w);
        p.b = Mix255(p.b, p.b0, w);
        return;
    }
    // Using the source's grey keeps the masked area black and white instead of bringing its
    // colours back.
    const int g0 = Luma709(p.r0, p.g0, p.b0);
    p.r = Mix255(p.r, g0, w);
    p.g = Mix255(p.g, g0, w);
    p.b = Mix255(p.b, g0, w);
}

// i = -100 gives the source u, 0 the result v, and positive values push past v, away from u. For v
// = 100 and u = 60, -50 gives 80 and 50 gives 120. Callers limit the result.
static inline int Fade(int v, int u, int i) { return i == -100 ? u : (v * (i + 100) - u * i) / 100; }

// The order matters: the mask blend feeds the brush blend, and each fade starts from the result of
// the steps before it, while the source r0, g0, b0 stays fixed throughout.
void ApplyBlendsAndFade(const KernelFrame &f, KernelPixel &p, int m, int b)
{
    const int *c = f.controls;
    const int M = f.maxValue;
    if (f.flags.maskOn && m < 255) {
        BlendTowardSource(p, m, c[58] != 0);
        p.r = LimitTo(p.r, M);
        p.g = LimitTo(p.g, M);
        p.b = LimitTo(p.b, M);
    }
    if (f.flags.brushOn && b < 255)
        BlendTowardSource(p, b, c[57] != 0);

    // Fade: the whole change, then luminance and colour, then saturation and lightness
    const int i = c[101];
    if (i != 0) {
        p.r = LimitTo(Fade(p.r, p.r0, i), M);
        p.g = LimitTo(Fade(p.g, p.g0, i), M);
        p.b = LimitTo(Fade(p.b, p.b0, i), M);
    }
    if (c[203] != 0 || c[204] != 0) {
        // The colour differences are held at twice their usual size because of the division by
        // 500, which the 2000 in the way back to RGB makes up for.
        const int y0 = Luma601(p.r0, p.g0, p.b0), cb0 = (500 * p.b0 - 331 * p.g0 - 169 * p.r0) / 500,
                  cr0 = (500 * p.r0 - 418 * p.g0 - 82 * p.b0) / 500;
        const int y = Luma601(p.r, p.g, p.b), cb = (500 * p.b - 331 * p.g - 169 * p.r) / 500,
                  cr = (500 * p.r - 418 * p.g - 82 * p.b) / 500;
        const int y1 = Fade(y, y0, c[203]), cb1 = Fade(cb, cb0, c[204]), cr1 = Fade(cr, cr0, c[204]);
        p.r = LimitTo(y1 + cr1 * 1402 / 2000, M);
        p.g = LimitTo(y1 - (cr1 * 714 + cb1 * 346) / 2000, M);
        p.b = LimitTo(y1 + cb1 * 1771 / 2000, M);
    }
    if (c[205] != 0 || c[241] != 0) {
        int h0 = p.r0, s0 = p.g0, l0 = p.b0, h = p.r, s = p.g, l = p.b;
        if (f.sixteenBit) {
            ConvertRgbToHsl15(h0, s0, l0);
            ConvertRgbToHsl15(h, s, l);
        } else {
            ConvertRgbToHslInt(h0, s0, l0);
            ConvertRgbToHslInt(h, s, l);
        }
        // Hue is taken from the processed pixel; only saturation and lightness are faded. Both are
        // limited before the conversion back, since a positive fade can push them out of range.
        s = Fade(s, s0, c[205]);
        l = Fade(l, l0, c[241]);
        s = LimitTo(s, M);
        l = LimitTo(l, M);
        if (f.sixteenBit)
            ConvertHslToRgb15(h, s, l);
        else
            ConvertHslToRgbInt(h, s, l);
        p.r = LimitTo(h, M);
        p.g = LimitTo(s, M);
        p.b = LimitTo(l, M);
    }
}
