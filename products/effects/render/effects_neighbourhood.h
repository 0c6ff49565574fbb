// The per-pixel arithmetic of the effects kernels' later passes, which both renderers share:
//   - Paper: the luminance moved away from its blurred surroundings by half the difference,
//     less so in the highlights, on the pixel's own chroma;
//   - Diffusion: the blurred copy laid over the pixel by a blend that runs from hard light
//     (opacity 0) over soft light (50) to the blurred copy itself (100);
//   - Glow: a colour laid on through the blurred mask of a luminance band, whose cells the
//     parts write for their own rows before the blur.
// Values run 0..maxValue; integer arithmetic truncates toward zero, products of two 16-bit
// values run in 64 bits.
#pragma once
#include "products/effects/render/effects_depth_cells.h"
#include "products/effects/render/effects_render_area.h"

#include <stdint.h>

// The pixel (r, g, b) with luminance L moved to L2 on its own chroma (Cb, Cr of BT.601
// with the kernels' rounding): out = (L2 + Cr 1402 / 2000, L2 - (Cr 714 + Cb 346) / 2000,
// L2 + Cb 1771 / 2000), not clamped.
static inline void RebuildFromLuma(int L2, int r, int g, int b, int out[3])
{
    const int cb = (500 * b - 331 * g - 169 * r) / 500, cr = (500 * r - 418 * g - 82 * b) / 500;
    out[0] = L2 + cr * 1402 / 2000;
    out[1] = L2 - (cr * 714 + cb * 346) / 2000;
    out[2] = L2 + cb * 1771 / 2000;
}

// Paper's luminance for a pixel of luminance L over blurred grey blurred: L + (L - blurred) / 2,
// the step scaled by (maxValue - L) / (highlights depthScale) above (255 - highlights)
// depthScale when the highlights' protection (0..128) is on.
static inline int PaperLuminance(int L, int blurred, int highlights, int depthScale, int maxValue)
{
    int d = (L - blurred) / 2;
    if (highlights > 0 && L > (255 - highlights) * depthScale)
        d = (maxValue - L) * d / (highlights * depthScale);
    return L + d;
}

// The overlay of x onto y on 0..M: low ? x y 2 / M : M + (x - M)(M - y) 2 / M.
static inline int OverlayOnto(bool low, int x, int y, int M)
{
    return low ? (int)DivideByMaxValue((int64_t)x * y * 2, M) : M + (int)DivideByMaxValue((int64_t)(x - M) * (M - y) * 2, M);
}

// Diffusion of one channel p with its blurred value q by opacity o (0..100): hard light
// (by q) at 0, soft light (of p / 2 + quarter, by p) at 50, q itself at 100, mixed linearly
// between.
static inline int DiffusionBlend(int p, int q, int o, int M, int half, int quarter)
{
    if (o >= 100)
        return q;
    const int hard = OverlayOnto(q < half, p, q, M);
    if (o <= 0)
        return hard;
    const int soft = OverlayOnto(p < half, p / 2 + quarter, q, M);
    if (o < 50)
        return (o * soft + (50 - o) * hard) / 50;
    if (o == 50)
        return soft;
    return (q * (o - 50) + (100 - o) * soft) / 50;
}

// The blurred glow mask m (0..M) strengthened (exposure e > 0: m + e m / 128) or weakened
// (e < 0: m + (M - m) e / 128) and limited to 0..M.
static inline int GlowExposure(int m, int e, int M)
{
    if (e > 0)
        m = m + e * m / 128;
    else if (e < 0)
        m = m + (M - m) * e / 128;
    return m < 0 ? 0 : m > M ? M : m;
}

// A channel v under the glow: the target is the glow colour K (intensity 100) or
// (intensity K + (100 - intensity) v) / 100, laid on with mask m: (m T + (M - m) v) / M.
static inline int GlowChannel(int v, int K, int intensity, int m, int M)
{
    const int T = intensity >= 100 ? K : (intensity * K + (100 - intensity) * v) / 100;
    return (int)DivideByMaxValue((int64_t)m * T + (int64_t)(M - m) * v, M);
}

// The glow mask's cells (slot, one channel, the WorkRect's size at the depth's cells) of
// rows part, part + parts, ...: maxValue where the untouched picture's luminance
// (213 R + 715 G + 72 B) / 1000 lies strictly between lo and hi, else 0. A mask of another
// size is left alone.
void WriteGlowMaskRows(const EffectsRenderArea &area, int slot, int part, int parts, int lo, int hi);
