// The stages that need a pixel's neighbourhood, on the first pass's result (array 10): in
// pass 2 Paper (half the difference between the luminance and its blurred surroundings) and
// Dynamic Contrast (the adaptively equalised luminance, weighted by tone); in pass 3
// Diffusion (the blurred copy blended in, through its tone curve and gradient mask) and Glow
// (a colour laid on by the blurred mask of a luminance band). The planes are made between
// the passes, so the pixel hooks read them from the work arrays when they run.
#include "products/black_white/kernel_stages.h"
#include "products/black_white/render_kernel.h"
#include "products/black_white/render_controls.h"
#include "products/black_white/render_state.h"
#include "products/black_white/stage_maths.h"
#include "products/effects/render/effects_depth_cells.h"
#include "products/effects/render/effects_neighbourhood.h"
#include "imaging/arrays.h"

#include <stdlib.h>

// Cell (x, y) of the area's plane in array slot, channel k; 0 without the plane.
static inline int PlaneCell(const KernelFrame &f, int slot, int x, int y, int k)
{
    const void *data = gArrays.data[slot];
    if (!data || gArrays.width[slot] != f.w || gArrays.height[slot] != f.h || k >= gArrays.channels[slot])
        return 0;
    const int col = LimitTo(x - f.rect.left, f.w - 1), row = LimitTo(y - f.rect.top, f.h - 1);
    const size_t i = ((size_t)row * f.w + col) * gArrays.channels[slot] + k;
    return LoadDepthCell(data, gArrays.cellBytes[slot], i);
}

static void ApplyPaper(const KernelFrame &f, KernelPixel &p, int x, int y)
{
    const int *c = f.controls;
    const int M = f.maxValue, s = f.depthScale;
    const int gl = PlaneCell(f, ARRAY_LUMINANCE_PLANE, x, y, 0);
    const int L = Luma601(p.r, p.g, p.b);
    int v[3];
    RebuildFromLuma(PaperLuminance(L, gl, c[41], s, M), p.r, p.g, p.b, v);
    const int i = c[RC_PAPER], src[3] = {p.r, p.g, p.b};
    for (int k = 0; k < 3; k++) {
        if (f.flags.dynamicContrast && i != 50)
            v[k] = ((v[k] * i + (50 - i) * src[k]) * 2) / 100;
        else if (!f.flags.dynamicContrast && i < 100)
            v[k] = (v[k] * i + (100 - i) * src[k]) / 100;
        v[k] = LimitTo(v[k], M);
    }
    p.r = v[0];
    p.g = v[1];
    p.b = v[2];
}

static void ApplyDynamicContrast(const KernelFrame &f, KernelPixel &p, int x, int y)
{
    const int *c = f.controls;
    const int M = f.maxValue, s = f.depthScale;
    const int e = PlaneCell(f, ARRAY_DYNAMIC_PLANE, x, y, 0);
    const int L = Luma601(p.r, p.g, p.b);
    int t = (L + e) / 2;
    const int k = c[RC_DYNAMIC_CONTRAST];
    if (k != 100)
        t = ((100 - k) * L + k * t) / 100;
    const uint8_t *bump = f.stages.dynamicBump;
    if (bump && (c[RC_DYNAMIC_TONE_A] != 0 || c[RC_DYNAMIC_TONE_B] != 0 || c[RC_DYNAMIC_TONE_C] != 0)) {
        auto at = [&](int i) { return (int)bump[LimitTo(i, 255)]; };
        const int l = L / s, change = t - L;
        const int a = L < f.halfValue ? ((100 - c[RC_DYNAMIC_TONE_A]) * at(l) / 50) * change / 52
                                      : ((100 - c[RC_DYNAMIC_TONE_C]) * at(255 - l) / 50) * change / 52;
        const int b = ((100 - c[RC_DYNAMIC_TONE_B]) * ((at(l - 64) + at(191 - l)) / 2) / 50) * change / 52;
        t = L + (abs(a) >= abs(b) ? a : b);
    }
    int v[3];
    RebuildFromLuma(t, p.r, p.g, p.b, v);
    p.r = LimitTo(v[0], M);
    p.g = LimitTo(v[1], M);
    p.b = LimitTo(v[2], M);
}

void ApplyPaperDynamicContrast(const KernelFrame &f, KernelPart &part, KernelPixel &p, int x, int y)
{
    (void)part;
    if (f.flags.paper)
        ApplyPaper(f, p, x, y);
    if (f.flags.dynamicContrast)
        ApplyDynamicContrast(f, p, x, y);
}

void ApplyDiffusionGlow(const KernelFrame &f, KernelPart &part, KernelPixel &p, int x, int y)
{
    const int *c = f.controls;
    const StageSetup &st = f.stages;
    const int M = f.maxValue;
    int *ch[3] = {&p.r, &p.g, &p.b};
    if (f.flags.diffusion) {
        int w = 255;
        if (st.diffusionMask.kind != GRADIENT_NONE) {
            w = Clamp255(GradientWeight(st.diffusionMask, part.xs, part.ys));
            if (c[280] != 0)
                w = 255 - w;
        }
        const bool curve = st.diffusionCurve && (c[RC_DIFFUSION_SHADOWS] != 0 || c[RC_DIFFUSION_HIGHLIGHTS] != 0);
        const int i = c[RC_DIFFUSION];
        for (int k = 0; k < 3; k++) {
            const int pk = *ch[k];
            int q = LimitTo(PlaneCell(f, ARRAY_LUMINANCE_PLANE, x, y, k), M);
            if (curve)
                q = LoadDepthCell(st.diffusionCurve, f.cellBytes, q);
            int v = DiffusionBlend(pk, q, c[3], M, f.halfValue, f.quarterValue);
            if (i < 100)
                v = (v * i + (100 - i) * pk) / 100;
            if (w < 255)
                v = Mix255(v, pk, w);
            *ch[k] = LimitTo(v, M);
        }
    }
    if (f.flags.glow) {
        const int g = GlowExposure(PlaneCell(f, ARRAY_GLOW_PLANE, x, y, 0), c[235], M);
        if (g <= 0)
            return;
        for (int k = 0; k < 3; k++) *ch[k] = LimitTo(GlowChannel(*ch[k], st.glowColour[k], c[RC_GLOW], g, M), M);
    }
}

// The Glow mask of the part's rows: M where the source's luminance lies inside the band.
void WriteGlowRows(const KernelFrame &f, const KernelPart &part)
{
    WriteGlowMaskRows(f, ARRAY_GLOW_PLANE, part.part, part.parts, f.stages.glowLo, f.stages.glowHi);
}
