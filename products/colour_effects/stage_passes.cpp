// The later passes of Huevara's kernel. Pass 2, Paper: the parts meet while the grey of the
// tile (pass 1's luma, or the picture's grey when pass 1 did not run) is blurred in array 11,
// then every pixel's luminance moves away from its blurred surroundings. Pass 3, Diffusion and
// Glow: the parts meet while array 11 becomes a blurred copy of the picture as it enters the
// pass and while the glow mask (array 13) is filled by every part for its own rows and
// blurred; then Diffusion blends each pixel with its blurred copy and Glow lays the glow colour
// on through the blurred mask.
//
// Outside thumbnail mode part 0 alone builds and blurs the arrays, on threads of its own,
// while the other parts wait at the next meeting point (the blurs set the job state's part
// count to their own; every part keeps its row stride). While thumbnails render, the parts
// are the worker pool's threads and blur the arrays together, rows first, then columns.
#include "products/colour_effects/colour_stages.h"
#include "products/colour_effects/render_arrays.h"
#include "products/colour_effects/render_controls.h"
#include "products/colour_effects/render_kernel.h"
#include "products/effects/render/effects_depth_cells.h"
#include "products/effects/render/effects_neighbourhood.h"
#include "imaging/arrays.h"
#include "imaging/blur.h"
#include "imaging/threads.h"
#include "imaging/work_arrays.h"

#include <stdint.h>

enum { CROSS_DIFFUSION = 2 };

PlaneView PlaneOf(int slot)
{
    PlaneView v = PlaneView();
    if (gArrays.data[slot] && gArrays.border[slot] == 0 &&
        (gArrays.cellBytes[slot] == CELL_U8 || gArrays.cellBytes[slot] == CELL_U16)) {
        v.data = gArrays.data[slot];
        v.width = gArrays.width[slot];
        v.height = gArrays.height[slot];
        v.channels = gArrays.channels[slot];
        v.cellBytes = gArrays.cellBytes[slot];
    }
    return v;
}

int PlaneCell(const PlaneView &v, int col, int row, int channel)
{
    if (!v.data || channel >= v.channels)
        return 0;
    col = ClampInt(col, 0, v.width - 1);
    row = ClampInt(row, 0, v.height - 1);
    return LoadDepthCell(v.data, v.cellBytes, ((size_t)row * v.width + col) * v.channels + channel);
}

// A blur radius of r image pixels at the preview scale, times 10: (2 r + zoom) / (2 zoom)
// in doubles, truncated.
static int BlurRadiusTimes10(int r, int zoom) { return 10 * (int)((r * 2.0 + zoom) / (zoom * 2.0)); }

static int UseThreads(const KernelSetup &k) { return k.controls[RC_MULTI_CPU_OFF] == 0 ? 1 : 0; }

// The blur of a work array by the parts together (thumbnail mode): the row pass of each
// part's rows, a meeting point, the column pass. Every part sets the same job parameters.
static bool BlurByParts(KernelPart &kp, int slot, int radiusTimes10)
{
    gJobState.jobParam0 = slot;
    gJobState.jobParam1 = radiusTimes10;
    gJobState.jobParam2 = 0;
    BlurRowsRecursive(kp.part);
    if (!MeetParts(kp))
        return false;
    BlurColumnsRecursive(kp.part);
    return true;
}

// ------------------------------------------------------------------ pass 2: Paper

bool PreparePaperPass(const KernelSetup &k, KernelPart &kp)
{
    const int radius = BlurRadiusTimes10(k.controls[RC_PAPER_GLOSS] + 10, k.zoom);
    if (!MeetParts(kp))
        return false;
    if (!k.thumbnail) {
        if (kp.part == 0) {
            if (!k.pass1Active)
                MakeGreyArray(ARRAY_PAPER_GREY, -1, UseThreads(k));
            BlurGaussianRecursive(ARRAY_PAPER_GREY, radius, UseThreads(k), 0);
        }
    } else {
        if (!k.pass1Active) {
            // the grey of the thumbnail's input, each part its own rows
            gJobState.jobParam0 = ARRAY_PAPER_GREY;
            gJobState.jobParam1 = ARRAY_THUMBNAIL_INPUT;
            ConvertRowsToGrey(kp.part);
            if (!MeetParts(kp))
                return false;
        }
        if (!BlurByParts(kp, ARRAY_PAPER_GREY, radius))
            return false;
    }
    if (!MeetParts(kp))
        return false;
    kp.grey = PlaneOf(ARRAY_PAPER_GREY);
    return true;
}

void ApplyPaper(const KernelSetup &k, const KernelPart &kp, int x, int y, EffectsPixel &p)
{
    const int *c = k.controls;
    const int M = k.maxValue;
    const int L = (299 * p.r + 587 * p.g + 114 * p.b) / 1000;
    const int blurred = PlaneCell(kp.grey, x - k.rect.left, y - k.rect.top, 0);
    int v[3];
    RebuildFromLuma(PaperLuminance(L, blurred, c[RC_PAPER_HIGHLIGHTS], k.depthScale, M), p.r, p.g, p.b, v);
    const int amount = c[RC_PAPER], P[3] = {p.r, p.g, p.b};
    for (int ch = 0; ch < 3; ch++) {
        if (amount < 100)
            v[ch] = ((100 - amount) * P[ch] + amount * v[ch]) / 100;
        v[ch] = ClampInt(v[ch], 0, M);
    }
    p.r = v[0];
    p.g = v[1];
    p.b = v[2];
}

// ------------------------------------------------------------------ pass 3: Diffusion and Glow

// Array 11 as a copy of the picture entering the pass (three channels, the tile's size):
// the earlier pass's result, or the picture itself.
static void CopyDiffusionInput(const KernelSetup &k)
{
    AllocArray(ARRAY_PASS_PLANE, k.w, k.h, 3, k.cellBytes);
    if (k.pass1Active || k.paperPass)
        CopyArray(ARRAY_PASS_RESULT, ARRAY_PASS_PLANE);
    else if (k.thumbnail)
        CopyArray(ARRAY_THUMBNAIL_INPUT, ARRAY_PASS_PLANE);
    else
        CopyTileToArray(ARRAY_PASS_PLANE);
}

static bool PrepareDiffusion(const KernelSetup &k, KernelPart &kp)
{
    const int radius = BlurRadiusTimes10(k.controls[RC_DIFFUSION_RADIUS], k.zoom);
    if (!k.thumbnail) {
        if (kp.part == 0) {
            CopyDiffusionInput(k);
            BlurGaussianRecursive(ARRAY_PASS_PLANE, radius, UseThreads(k), 0);
        }
        return MeetParts(kp);
    }
    if (kp.part == 0)
        CopyDiffusionInput(k);
    return MeetParts(kp) && BlurByParts(kp, ARRAY_PASS_PLANE, radius) && MeetParts(kp);
}

static bool PrepareGlow(const KernelSetup &k, KernelPart &kp)
{
    const int *c = k.controls;
    const int radius = BlurRadiusTimes10(c[RC_GLOW_RADIUS], k.zoom);
    const int tone = k.sixteenBit ? c[RC_GLOW_TONE] * 32768 / 255 : c[RC_GLOW_TONE];
    const int limit = c[RC_GLOW_LIMIT] * k.depthScale;
    WriteGlowMaskRows(k, ARRAY_GLOW_PLANE, kp.part, kp.parts, tone - limit, tone + limit);
    if (!MeetParts(kp))
        return false;
    if (!k.thumbnail) {
        if (kp.part == 0)
            BlurGaussianRecursive(ARRAY_GLOW_PLANE, radius, UseThreads(k), 0);
    } else if (!BlurByParts(kp, ARRAY_GLOW_PLANE, radius)) {
        return false;
    }
    return MeetParts(kp);
}

bool PrepareDiffusionGlowPass(const KernelSetup &k, KernelPart &kp)
{
    if (!MeetParts(kp))
        return false;
    if (k.diffusionOn && !PrepareDiffusion(k, kp))
        return false;
    if (k.glowOn && !PrepareGlow(k, kp))
        return false;
    kp.grey = PlaneOf(ARRAY_PASS_PLANE);
    kp.glow = PlaneOf(ARRAY_GLOW_PLANE);
    return true;
}

// Diffusion of the input P (the pixel's p.r0, p.g0, p.b0) with its blurred copy.
static void ApplyDiffusion(const KernelSetup &k, const KernelPart &kp, int x, int y, EffectsPixel &p)
{
    const int *c = k.controls;
    const int M = k.maxValue, col = x - k.rect.left, row = y - k.rect.top;
    const bool curve = c[RC_DIFFUSION_BRIGHTNESS] != 0 || c[RC_DIFFUSION_CONTRAST] != 0;
    const int amount = c[RC_DIFFUSION], opacity = c[RC_DIFFUSION_OPACITY];
    int w = 255;
    if (k.diffusionShaped) {
        w = BandWeight(k, k.diffusionBand, k.diffusionCircular, k.diffusionMiddle, k.crossCentre[CROSS_DIFFUSION],
                       101 - c[RC_DIFFUSION_ELLIPTICAL], kp.stageRow.diffusion, x);
        if (c[RC_DIFFUSION_INVERT] != 0)
            w = 255 - w;
    }
    int *X[3] = {&p.r, &p.g, &p.b};
    const int P[3] = {p.r0, p.g0, p.b0};
    for (int ch = 0; ch < 3; ch++) {
        int q = PlaneCell(kp.grey, col, row, ch);
        if (curve)
            q = LookupCell(k.diffusionRow, k.cellBytes, M, q);
        int v = DiffusionBlend(P[ch], q, opacity, M, k.halfValue, k.quarterValue);
        if (amount < 100)
            v = (amount * v + (100 - amount) * P[ch]) / 100;
        if (w != 255)
            v = (int)(((int64_t)w * v + (int64_t)(255 - w) * P[ch]) / 255);
        *X[ch] = v;
    }
}

void ApplyDiffusionGlow(const KernelSetup &k, const KernelPart &kp, int x, int y, EffectsPixel &p)
{
    if (k.diffusionOn)
        ApplyDiffusion(k, kp, x, y, p);
    if (k.glowOn) {
        const int *c = k.controls;
        const int M = k.maxValue;
        const int m = GlowExposure(PlaneCell(kp.glow, x - k.rect.left, y - k.rect.top, 0), c[RC_GLOW_EXPOSURE], M);
        p.r = GlowChannel(p.r, k.glowColour[0], c[RC_GLOW], m, M);
        p.g = GlowChannel(p.g, k.glowColour[1], c[RC_GLOW], m, M);
        p.b = GlowChannel(p.b, k.glowColour[2], c[RC_GLOW], m, M);
    }
}
