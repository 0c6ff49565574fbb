#include "products/colour_effects/render_kernel.h"
#include "products/colour_effects/render_arrays.h"
#include "products/effects/render/effects_depth_cells.h"
#include "imaging/arrays.h"
#include "imaging/progress.h"
#include "imaging/threads.h"

static const KernelSetup *gSetup;
static int gMeetingPoints;

void SetKernelSetup(const KernelSetup *setup) { gSetup = setup; }

int KernelMeetingPoints() { return gMeetingPoints; }

static bool Aborted() { return gJobState.abortFlag.load() != 0; }

bool MeetParts(KernelPart &kp)
{
    WaitThreadBarrier(kp.barrierStep++, -1);
    return !Aborted();
}

// ------------------------------------------------------------------ work arrays of the passes

// Array 10 (the pixel handed to the next pass) and array 11 (its luma for Paper) when they
// have the WorkRect's size and the depth's cells; a missing one is neither read nor written.
struct PassArrays {
    void *result;
    void *luma;
};

static bool FitsRect(int slot, const KernelSetup &k, int channels)
{
    return gArrays.data[slot] && gArrays.width[slot] == k.w && gArrays.height[slot] == k.h &&
           gArrays.channels[slot] == channels && gArrays.cellBytes[slot] == k.cellBytes && gArrays.border[slot] == 0;
}

static PassArrays PassArraysOf(const KernelSetup &k)
{
    PassArrays a = PassArrays();
    if (FitsRect(ARRAY_PASS_RESULT, k, 3))
        a.result = gArrays.data[ARRAY_PASS_RESULT];
    if (FitsRect(ARRAY_PAPER_GREY, k, 1))
        a.luma = gArrays.data[ARRAY_PAPER_GREY];
    return a;
}

static inline size_t CellIndex(const KernelSetup &k, int x, int y)
{
    return (size_t)(y - k.rect.top) * k.w + (x - k.rect.left);
}

static void StorePassResult(const KernelSetup &k, const PassArrays &a, const EffectsPixel &p, int x, int y,
                            bool withLuma)
{
    const size_t i = CellIndex(k, x, y);
    if (a.result) {
        StoreDepthCell(a.result, k.cellBytes, i * 3, ClampInt(p.r, 0, k.maxValue));
        StoreDepthCell(a.result, k.cellBytes, i * 3 + 1, ClampInt(p.g, 0, k.maxValue));
        StoreDepthCell(a.result, k.cellBytes, i * 3 + 2, ClampInt(p.b, 0, k.maxValue));
    }
    if (withLuma && a.luma)
        StoreDepthCell(a.luma, k.cellBytes, i, ClampInt((299 * p.r + 587 * p.g + 114 * p.b) / 1000, 0, k.maxValue));
}

static void LoadPassResult(const KernelSetup &k, const PassArrays &a, int x, int y, EffectsPixel &p)
{
    const size_t i = CellIndex(k, x, y);
    p.r = LoadDepthCell(a.result, k.cellBytes, i * 3);
    p.g = LoadDepthCell(a.result, k.cellBytes, i * 3 + 1);
    p.b = LoadDepthCell(a.result, k.cellBytes, i * 3 + 2);
}

// ------------------------------------------------------------------ rows and pixels

// The start of a row: the abort test, part 0's progress report and the per-row terms of the
// weights and stages; false when the part must stop.
static bool StartRow(const KernelSetup &k, KernelPart &kp, int y)
{
    if (Aborted())
        return false;
    if (kp.part == 0 && k.reportProgress &&
        ReportProgress(kp.finishedRows + y - k.rect.top, k.progressTotal) != 0) {
        gJobState.abortFlag = 1;
        return false;
    }
    kp.y = y;
    BeginWeightRow(k.weights, y, kp.weightRow);
    if (k.fx1Active || k.diffusionShaped)
        BeginColourStageRow(k, y, kp.stageRow);
    return true;
}

struct PixelWeights {
    int mask, vignette, brush;   // 0..255
};

// The weights of the pixel at (x, y) from the pixel's source values; the vignette only in the
// last pass, where its colour is laid.
static PixelWeights ComputeWeights(const KernelSetup &k, const KernelPart &kp, int x, int y, const EffectsPixel &p,
                                   bool lastPass)
{
    const WeightSetup &ws = k.weights;
    PixelWeights w;
    w.mask = ws.maskActive ? MaskWeight(ws, kp.weightRow, x, p.r0, p.g0, p.b0) : 255;
    w.vignette = ws.vignetteOn && lastPass ? VignetteWeight(ws, kp.weightRow, x) : 255;
    w.brush = ws.brushWanted ? BrushWeight(ws, k, x, y, p.r0, p.g0, p.b0) : 255;
    return w;
}

// The end of a pixel in every pass: grain and the vignette colour in the last pass, the mask
// and brush blends and Fade; then the hand-off to the next pass (with the luma for Paper
// when withLuma), or the frame, the host's mask and the write.
static void EndPixel(const KernelSetup &k, KernelPart &kp, const PassArrays &a, EffectsPixel &p, int x, int y,
                     const PixelWeights &w, bool lastPass, bool hostMaskFromSource, bool withLuma)
{
    const FinishingSetup &f = k.finishing;
    if (lastPass) {
        if (k.grainAmount != 0)
            ApplyGrain(f, kp.randomState, x, y, p);
        if (k.vignetteAmount != 0)
            ApplyVignetteColour(f, w.vignette, p);
    }
    if (k.weights.maskActive)
        ApplyMaskBlend(f, w.mask, p);
    if (k.weights.brushActive)
        ApplyBrushBlend(w.brush, p);
    if (f.fadeOn)
        ApplyFade(f, p);
    if (!lastPass) {
        StorePassResult(k, a, p, x, y, withLuma);
        return;
    }
    if (f.frameAmount != 0)
        ApplyFrame(f, x, y, p);
    if (f.useHostMask) {
        if (hostMaskFromSource)
            ReadAreaPixel(k, kp.io, x, y, p.r0, p.g0, p.b0);
        ApplyHostMask(x, y, p);
    }
    WriteAreaPixel(k, kp.io, x, y, p.r, p.g, p.b);
}

// Where the output pixel (x, y) is sampled; false (and the pixel handled) when it lies
// outside the effect region in the last pass. The passes before it render every pixel: the
// blurs between passes read the whole pass result, across the split line too.
static bool EnterEffect(const KernelSetup &k, const KernelPart &kp, int x, int y, bool lastPass, int &sx, int &sy)
{
    SamplePosition(k, x, y, sx, sy);
    if (!lastPass || InsideEffect(kp.region, x, y))
        return true;
    RenderOutsidePixel(k, kp.io, x, y, sx, sy);
    return false;
}

static void FirstPassPixel(const KernelSetup &k, KernelPart &kp, const PassArrays &a, int x, int y, bool lastPass)
{
    int sx, sy;
    if (!EnterEffect(k, kp, x, y, lastPass, sx, sy))
        return;
    EffectsPixel p;
    ReadAreaPixel(k, kp.io, sx, sy, p.r0, p.g0, p.b0);
    p.r = p.r0;
    p.g = p.g0;
    p.b = p.b0;
    const PixelWeights w = ComputeWeights(k, kp, x, y, p, lastPass);
    if (k.showMask || k.showBrush) {
        int grey = k.showMask ? (k.showBrush ? w.mask * w.brush / 255 : w.mask) : w.brush;
        if (k.sixteenBit && !k.thumbnail)
            grey *= k.depthScale;
        WriteAreaPixel(k, kp.io, x, y, grey, grey, grey);
        return;
    }
    if (k.colorshiftActive)
        ApplyColorshift(k, p);
    if (k.selectiveActive)
        ApplySelectiveColour(k, p);
    if (k.fx1Active)
        ApplyFx1Group(k, kp.stageRow, x, y, p);
    if (k.anyMainActive)
        ApplyMainGroups(k, p);
    EndPixel(k, kp, a, p, x, y, w, lastPass, false, k.paperPass);
}

// Pass 2 (Paper) and pass 3 (Diffusion and Glow) on the pixel at (x, y): the input P is the
// earlier pass's result or the source at (x, y) itself; the blends of pass 2 return to the
// source at the sample position when the mask is on, those of pass 3 to P.
static void LaterPassPixel(const KernelSetup &k, KernelPart &kp, const PassArrays &a, int pass, int x, int y,
                           bool fromArray, bool lastPass)
{
    int sx, sy;
    if (!EnterEffect(k, kp, x, y, lastPass, sx, sy))
        return;
    EffectsPixel p;
    if (fromArray)
        LoadPassResult(k, a, x, y, p);
    else
        ReadAreaPixel(k, kp.io, x, y, p.r, p.g, p.b);
    p.r0 = p.r;
    p.g0 = p.g;
    p.b0 = p.b;
    const PixelWeights w = ComputeWeights(k, kp, x, y, p, lastPass);
    if (pass == 2) {
        ApplyPaper(k, kp, x, y, p);
        if (k.weights.maskActive)
            ReadAreaPixel(k, kp.io, sx, sy, p.r0, p.g0, p.b0);
    } else {
        ApplyDiffusionGlow(k, kp, x, y, p);
    }
    EndPixel(k, kp, a, p, x, y, w, lastPass, pass == 3, false);
}

// One pass over the part's rows; false when the render was cancelled.
static bool RunPass(const KernelSetup &k, KernelPart &kp, const PassArrays &a, int pass)
{
    const bool lastPass = pass == 3 || (pass == 2 && !k.glowDiffusionPass) ||
                          (pass == 1 && !k.paperPass && !k.glowDiffusionPass);
    const bool fromArray = a.result && (pass == 2 ? k.pass1Active : k.pass1Active || k.paperPass);
    kp.region = EffectRegionOf(k);
    const WorkRect &r = k.rect;
    for (int y = r.top + kp.part; y < r.bottom; y += kp.parts) {
        if (!StartRow(k, kp, y))
            return false;
        for (int x = r.left; x < r.right; x++) {
            if (pass == 1)
                FirstPassPixel(k, kp, a, x, y, lastPass);
            else
                LaterPassPixel(k, kp, a, pass, x, y, fromArray, lastPass);
        }
    }
    kp.finishedRows += k.h;
    return true;
}

// Barrier step 0, then the passes that run; false when the render was cancelled.
static bool RunPasses(const KernelSetup &k, KernelPart &kp, const PassArrays &arrays)
{
    if (!MeetParts(kp))
        return false;
    if (k.pass1Active && !RunPass(k, kp, arrays, 1))
        return false;
    if (k.paperPass && (!PreparePaperPass(k, kp) || !RunPass(k, kp, arrays, 2)))
        return false;
    if (k.glowDiffusionPass && (!PrepareDiffusionGlowPass(k, kp) || !RunPass(k, kp, arrays, 3)))
        return false;
    return true;
}

int RenderRows(int part)
{
    if (!gSetup)
        return 1;
    const KernelSetup &k = *gSetup;
    if (!RenderGateOpen(k))
        return 1;
    KernelPart kp = KernelPart();
    kp.part = part;
    // the row stride of every pass: the part count of this job, kept before anything that
    // part 0 starts between meeting points can change the job state's
    kp.parts = gJobState.threadCount > 0 ? gJobState.threadCount : 1;
    kp.randomState = (unsigned)part * 4095u + k.renderSeed;
    kp.io = BuffersOf(k);
    const PassArrays arrays = PassArraysOf(k);

    RunPasses(k, kp, arrays);
    if (part == 0)
        gMeetingPoints = kp.barrierStep;
    return 1;
}

void RenderRowsJob(int part) { RenderRows(part); }
