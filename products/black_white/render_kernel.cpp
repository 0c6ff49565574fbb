#include "products/black_white/render_kernel.h"
#include "products/black_white/render_controls.h"
#include "products/black_white/render_state.h"
#include "products/effects/render/effects_depth_cells.h"
#include "imaging/arrays.h"
#include "imaging/blur.h"
#include "imaging/equalize.h"
#include "imaging/pixels.h"
#include "imaging/progress.h"
#include "imaging/random.h"
#include "imaging/threads.h"

#include <math.h>
#include <stdint.h>

// ------------------------------------------------------------------ flags

RenderFlags ReadRenderFlags(const int *c, const bool curveChanged[6], bool brushMaskExists, bool gradCurveExists,
                            bool selectOn)
{
    RenderFlags f = RenderFlags();
    for (int k = 0; k < 6; k++) {
        f.curveGroup[k] = curveChanged[k];
        for (int key : kMainGroupSliders[k])
            if (c[key] != 0)
                f.curveGroup[k] = true;
    }
    f.maskView = c[RC_SHOW_MASK] != 0 || c[RC_SHOW_BRUSH] != 0;
    f.dynamicContrast = c[RC_DYNAMIC_CONTRAST] != 0 && !f.maskView;
    f.paper = c[RC_PAPER] != 0 && !f.maskView;
    f.pass2 = f.paper || f.dynamicContrast;
    f.pass3 = (c[RC_DIFFUSION] >= 1 || c[RC_GLOW] >= 1) && !f.maskView;
    f.frameMasks = FrameIsTextured(c);
    f.grain = c[RC_GRAIN] != 0;

    // the Tonal mask counts only when one of its sub-masks is not neutral
    const int method = c[RC_MASK_METHOD];
    auto subMask = [&](int value, int invert) { return invert ? value < 255 : value > 0; };
    if (method == 2) {
        f.tonalMaskActive = subMask(c[18], c[4]) || subMask(c[7], c[5]) || subMask(c[9], c[6]) ||
                            subMask(c[RC_MASK_TONE_SHADOWS], c[6]) || subMask(c[RC_MASK_TONE_MIDTONES], c[6]) ||
                            subMask(c[RC_MASK_TONE_HIGHLIGHTS], c[6]);
    }
    f.maskOn = method == 3 || method == 4 || f.tonalMaskActive;
    f.brushOn = c[RC_BRUSH_INTENSITY] != 0 && brushMaskExists;
    f.polarizerOn = c[RC_SKY] != 0 || c[RC_FOLIAGE] != 0 || c[RC_SKIN] != 0;
    f.labOrGrad = c[RC_LAB] != 0 || gradCurveExists;
    f.diffusion = c[RC_DIFFUSION] >= 1;
    f.diffusionMask = f.diffusion && c[RC_DIFFUSION_MASK] != 0;
    f.glow = c[RC_GLOW] >= 1;
    f.vignette = c[RC_VIGNETTE] != 0;
    f.aging = c[RC_AGING] != 0;
    f.selectOn = selectOn;
    return f;
}

// ------------------------------------------------------------------ pixel input and output

static const KernelFrame *gFrame;

void SetKernelFrame(const KernelFrame *frame) { gFrame = frame; }

// The work arrays of the later passes, w x h at the depth's cell width.
struct PassArrays {
    void *result;      // array 10, 3 channels
    void *luminance;   // array 11, 1 channel (pass 2)
};

// ------------------------------------------------------------------ one part

struct PartRun {
    const KernelFrame &f;
    PixelBuffers io;
    KernelPart kp;
    PassArrays arrays;
    KernelPixel p;          // kept between pixels: the mask view may skip a read
    int barrierStep;
};

static bool Aborted() { return gJobState.abortFlag.load() != 0; }

// Meets the other parts at the next barrier step; false when the render was cancelled.
static bool Meet(PartRun &run)
{
    WaitThreadBarrier(run.barrierStep++, -1);
    return !Aborted();
}

// Frame, the host's selection mask and the write: the end of the last pass.
static void FinishPixel(PartRun &run, KernelPixel &p, int x, int y)
{
    const KernelFrame &f = run.f;
    if (f.stages.frameOn)
        ApplyFrame(f, p, x, y);
    if (f.useHostMask)
        ApplyHostMask(x, y, p);
    WriteAreaPixel(f, run.io, x, y, p.r, p.g, p.b);
}

// Keeps the pass's result for the next pass.
static void StorePassResult(PartRun &run, const KernelPixel &p, int x, int y, bool withLuminance)
{
    const KernelFrame &f = run.f;
    const size_t i = (size_t)(y - f.rect.top) * f.w + (x - f.rect.left);
    if (run.arrays.result) {
        StoreDepthCell(run.arrays.result, f.cellBytes, i * 3, ClampInt(p.r, 0, f.maxValue));
        StoreDepthCell(run.arrays.result, f.cellBytes, i * 3 + 1, ClampInt(p.g, 0, f.maxValue));
        StoreDepthCell(run.arrays.result, f.cellBytes, i * 3 + 2, ClampInt(p.b, 0, f.maxValue));
    }
    if (withLuminance && run.arrays.luminance)
        StoreDepthCell(run.arrays.luminance, f.cellBytes, i,
                  ClampInt((299 * p.r + 587 * p.g + 114 * p.b) / 1000, 0, f.maxValue));
}

static void LoadPassResult(PartRun &run, KernelPixel &p, int x, int y)
{
    const KernelFrame &f = run.f;
    const size_t i = (size_t)(y - f.rect.top) * f.w + (x - f.rect.left);
    if (!run.arrays.result) {
        p.r = p.g = p.b = 0;
    } else {
        p.r = LoadDepthCell(run.arrays.result, f.cellBytes, i * 3);
        p.g = LoadDepthCell(run.arrays.result, f.cellBytes, i * 3 + 1);
        p.b = LoadDepthCell(run.arrays.result, f.cellBytes, i * 3 + 2);
    }
    p.r0 = p.r;
    p.g0 = p.g;
    p.b0 = p.b;
}

// Where the output pixel (x, y) is sampled; false (and the pixel handled) when it lies
// outside the effect region in the last pass. The passes before it render every pixel: the
// blurs and the equalisation between passes read the whole pass result, across the split
// line too.
static bool EnterEffect(PartRun &run, int x, int y, bool lastPass)
{
    int xs, ys;
    SamplePosition(run.f, x, y, xs, ys);
    if (lastPass && !InsideEffect(run.kp.region, x, y)) {
        RenderOutsidePixel(run.f, run.io, x, y, xs, ys);
        return false;
    }
    run.kp.xs = xs;
    run.kp.ys = ys;
    return true;
}

struct PixelWeights {
    int mask, vignette, brush;   // 0..255, 255 = full effect
};

static PixelWeights ComputeWeights(const PartRun &run, const KernelPixel &p, int x, int y, bool lastPass)
{
    const KernelFrame &f = run.f;
    const RenderFlags &fl = f.flags;
    PixelWeights w;
    w.mask = fl.maskOn ? ComputeMaskValue(f, run.kp, p, x, y) : 255;
    w.vignette = fl.vignette && lastPass ? ComputeVignetteWeight(f, run.kp, x, y) : 255;
    w.brush = fl.brushOn || f.controls[RC_SHOW_BRUSH] != 0 ? ComputeBrushWeight(f, run.kp, p, x, y) : 255;
    return w;
}

// The end of every pass: grain, vignette colour and Aging in the last pass, the blends and
// Fade, then the write (last pass) or the pass result for the next pass.
static void EndPixel(PartRun &run, KernelPixel &p, int x, int y, bool lastPass, const PixelWeights &w,
                     bool withLuminance)
{
    const KernelFrame &f = run.f;
    const RenderFlags &fl = f.flags;
    if (lastPass && (fl.grain || fl.vignette || fl.aging))
        ApplyGrainVignetteAging(f, run.kp, p, x, y, w.vignette);
    if (f.stages.blendOrFade)
        ApplyBlendsAndFade(f, p, w.mask, w.brush);
    if (lastPass)
        FinishPixel(run, p, x, y);
    else
        StorePassResult(run, p, x, y, withLuminance);
}

static void RenderFirstPassPixel(PartRun &run, int x, int y)
{
    const KernelFrame &f = run.f;
    const RenderFlags &fl = f.flags;
    const int *c = f.controls;
    KernelPixel &p = run.p;
    const bool lastPass = !fl.pass2 && !fl.pass3;
    if (!EnterEffect(run, x, y, lastPass))
        return;
    if (!(c[RC_SHOW_MASK] != 0 && !fl.tonalMaskActive)) {
        ReadAreaPixel(f, run.io, run.kp.xs, run.kp.ys, p.r0, p.g0, p.b0);
        p.r = p.r0;
        p.g = p.g0;
        p.b = p.b0;
    }
    const PixelWeights w = ComputeWeights(run, p, x, y, lastPass);
    if (fl.maskView) {
        int grey = c[RC_SHOW_MASK] != 0 ? (c[RC_SHOW_BRUSH] != 0 ? w.mask * w.brush / 255 : w.mask) : w.brush;
        if (f.sixteenBit && !f.thumbnail)
            grey *= f.depthScale;
        WriteAreaPixel(f, run.io, x, y, grey, grey, grey);
        return;
    }
    ConvertPixel(f.conversion, p.r, p.g, p.b, p.r0, p.g0, p.b0);
    if (f.stages.toningOn)
        ApplyLabGradToning(f, run.kp, p, x, y);
    EndPixel(run, p, x, y, lastPass, w, fl.pass2);
}

// Passes 2 and 3 on the previous pass's result.
static void RenderLaterPassPixel(PartRun &run, int pass, int x, int y)
{
    const KernelFrame &f = run.f;
    const RenderFlags &fl = f.flags;
    KernelPixel p;
    const bool lastPass = pass == 3 || !fl.pass3;
    if (!EnterEffect(run, x, y, lastPass))
        return;
    LoadPassResult(run, p, x, y);
    const PixelWeights w = ComputeWeights(run, p, x, y, lastPass);
    if (pass == 2)
        ApplyPaperDynamicContrast(f, run.kp, p, x, y);
    else
        ApplyDiffusionGlow(f, run.kp, p, x, y);
    if (fl.maskOn)
        ReadAreaPixel(f, run.io, run.kp.xs, run.kp.ys, p.r0, p.g0, p.b0);
    EndPixel(run, p, x, y, lastPass, w, false);
}

// One pass over the part's rows; false when the render was cancelled.
static bool RunPass(PartRun &run, int pass, int progressBase)
{
    const KernelFrame &f = run.f;
    const WorkRect &r = f.rect;
    for (int y = r.top + run.kp.part; y < r.bottom; y += run.kp.parts) {
        if (Aborted())
            return false;
        if (run.kp.part == 0 && f.reportProgress && ReportProgress(progressBase + y - r.top, f.progressTotal) != 0) {
            gJobState.abortFlag = 1;
            return false;
        }
        run.kp.y = y;
        BeginStageRow(f, run.kp);
        for (int x = r.left; x < r.right; x++) {
            if (pass == 1)
                RenderFirstPassPixel(run, x, y);
            else
                RenderLaterPassPixel(run, pass, x, y);
        }
    }
    return true;
}

// A blur of a work array between two meeting points: in thumbnail mode every part runs the
// row pass and then the column pass (the parameters set by part 0 first), otherwise part 0
// blurs on threads of its own.
static bool BlurBetweenMeetings(PartRun &run, int slot, int radiusTimes10)
{
    const KernelFrame &f = run.f;
    if (f.thumbnail) {
        if (run.kp.part == 0) {
            gJobState.jobParam0 = slot;
            gJobState.jobParam1 = radiusTimes10;
            gJobState.jobParam2 = 0;
        }
        if (!Meet(run))
            return false;
        BlurRowsRecursive(run.kp.part);
        if (!Meet(run))
            return false;
        BlurColumnsRecursive(run.kp.part);
    } else if (run.kp.part == 0) {
        BlurGaussianRecursive(slot, radiusTimes10, f.controls[RC_MULTI_CPU_OFF] == 0, 0);
    }
    return Meet(run);
}

static int BlurRadius(int size, int zoom) { return 10 * ((2 * size + zoom) / (2 * zoom)); }

static bool PrepareSecondPass(PartRun &run)
{
    const KernelFrame &f = run.f;
    const RenderFlags &fl = f.flags;
    if (fl.dynamicContrast) {
        if (!Meet(run))
            return false;
        if (run.kp.part == 0 && CopyArray(ARRAY_LUMINANCE_PLANE, ARRAY_DYNAMIC_PLANE))
            EqualizeAdaptive(ARRAY_DYNAMIC_PLANE, f.thumbnail ? CELL_U8 : f.cellBytes, f.controls[RC_DYNAMIC_DETAIL],
                             255, 255, 255, 100, 0, 0, 0, 0, 0);
    }
    if (!Meet(run))
        return false;
    if (fl.paper)
        return BlurBetweenMeetings(run, ARRAY_LUMINANCE_PLANE, BlurRadius(f.controls[RC_PAPER_SIZE] + 10, f.zoom));
    return true;
}

static bool PrepareThirdPass(PartRun &run)
{
    const KernelFrame &f = run.f;
    const RenderFlags &fl = f.flags;
    if (!Meet(run))
        return false;
    if (fl.diffusion) {
        // part 0 alone: array 11 becomes a copy of the pass result (w x h, 3 channels)
        if (run.kp.part == 0)
            CopyArray(ARRAY_PASS_RESULT, ARRAY_LUMINANCE_PLANE);
        if (!BlurBetweenMeetings(run, ARRAY_LUMINANCE_PLANE, BlurRadius(f.controls[RC_DIFFUSION_SIZE], f.zoom)))
            return false;
    }
    if (fl.glow) {
        WriteGlowRows(f, run.kp);
        if (!Meet(run))
            return false;
        if (!BlurBetweenMeetings(run, ARRAY_GLOW_PLANE, BlurRadius(f.controls[RC_GLOW_SIZE], f.zoom)))
            return false;
    }
    return true;
}

int RenderRows(int part)
{
    if (!gFrame)
        return 1;
    const KernelFrame &f = *gFrame;
    if (!RenderGateOpen(f))
        return 1;
    PartRun run = {f, BuffersOf(f), KernelPart(), PassArrays(), KernelPixel(), 0};
    run.kp.part = part;
    run.kp.parts = gJobState.threadCount > 0 ? gJobState.threadCount : 1;
    run.arrays.result = gArrays.data[ARRAY_PASS_RESULT];
    run.arrays.luminance = gArrays.data[ARRAY_LUMINANCE_PLANE];
    SeedRandom((unsigned)part * 4095u + f.renderSeed);

    if (!Meet(run))
        return 1;
    run.kp.region = EffectRegionOf(f);
    if (!RunPass(run, 1, 0))
        return 1;
    const RenderFlags &fl = f.flags;
    if (fl.pass2) {
        if (!PrepareSecondPass(run) || !RunPass(run, 2, f.h))
            return 1;
    }
    if (fl.pass3) {
        if (!PrepareThirdPass(run) || !RunPass(run, 3, f.h * (fl.pass2 ? 2 : 1)))
            return 1;
    }
    return 1;
}

void RenderRowsJob(int part) { RenderRows(part); }
