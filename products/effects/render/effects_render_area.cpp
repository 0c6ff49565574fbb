/*
 * Collects what a render needs into one EffectsRenderArea and supplies the services that work from
 * it. SetUpRenderArea must come first, since the other functions take sizes, depth and control
 * values from the area. Jobs, blurs and pixel buffers then follow its thumbnail flag: thumbnails
 * use the worker pool and their own array, other renders the all-CPU runner and the filter state's
 * source and output buffers.
 */
#include "products/effects/render/effects_render_area.h"
#include "products/effects/render/effects_render_controls.h"
#include "products/effects/render/effects_render_state.h"
#include "host/filter_record.h"
#include "imaging/arrays.h"
#include "imaging/blur.h"
#include "imaging/pixels.h"

#include <math.h>
#include <string.h>

static void ReadEffectiveControls(const FilterState &s, int *out)
{
    memcpy(out, s.controlValues, sizeof(int) * MAX_CONTROL_SLOTS);
    if (!s.previewFlag) {
        out[RC_SHOW_MASK] = 0;
        out[RC_SHOW_BRUSH] = 0;
        // RenderGateOpen tests this switch, so a final render passes the gate even when Preview is
        // turned off in the stored controls.
        out[RC_PREVIEW] = 1;
        out[RC_SPLIT_VIEW] = 0;
    }
}

// The ratios may differ by 1% of the first: 6000 x 4000 and 3008 x 2000 give 1.5 and 1.504, within
// 0.015. A size of zero fails, so the caller never divides by an unset reference size.
static bool SameAspect(double w1, double h1, double w2, double h2)
{
    if (w1 <= 0 || h1 <= 0 || w2 <= 0 || h2 <= 0)
        return false;
    return fabs(w1 / h1 - w2 / h2) <= 0.01 * (w1 / h1);
}

void SetUpRenderArea(const FilterState &s, int *controls, EffectsRenderArea &a)
{
    a = EffectsRenderArea();
    ReadEffectiveControls(s, controls);
    // The area keeps a pointer, not a copy, so the caller's array must outlive it.
    a.controls = controls;
    const int *c = controls;
    a.sixteenBit = s.imageMode >= 10;
    SetBitDepthConstants(a.sixteenBit ? 16 : 8);
    a.depthScale = a.sixteenBit ? 128 : 1;
    a.maxValue = a.sixteenBit ? 32768 : 255;
    a.halfValue = a.sixteenBit ? 16384 : 128;
    a.quarterValue = a.sixteenBit ? 8192 : 64;
    a.cellBytes = a.sixteenBit ? CELL_U16 : CELL_U8;
    a.rect = s.workRect;
    a.w = a.rect.right - a.rect.left;
    a.h = a.rect.bottom - a.rect.top;
    a.areaWidth = s.areaWidth;
    a.areaHeight = s.areaHeight;
    a.zoom = s.zoom > 0 ? s.zoom : 1;
    a.preview = s.previewFlag != 0;
    a.thumbnail = gThumbnailMode != 0;
    // the full-size image: the open image in the final render, the image description otherwise
    a.imageWidth = a.preview ? s.imageWidth : s.areaWidth;
    a.imageHeight = a.preview ? s.imageHeight : s.areaHeight;
    a.reportProgress = !a.thumbnail && !gBrushStrokeActive;
    a.renderSeed = (unsigned)gRenderSeed;

    a.splitMode = a.preview && !a.thumbnail ? c[RC_SPLIT_VIEW] : 0;
    const int m = a.splitMode;
    a.horizontalSplit = m == 4 || m == 5 || m == 9 || m == 10;
    a.verticalSplit = m == 2 || m == 3 || m == 7 || m == 8;
    a.sideBySide = c[RC_SPLIT_SIDE_BY_SIDE] != 0 && (m > 6 || (m >= 2 && m <= 5));
    a.splitLimited = c[RC_SPLIT_SIDE_BY_SIDE] != 0;
    a.splitPosition[0] = gSplitPosition[0];
    a.splitPosition[1] = gSplitPosition[1];

    // the painted brush mask and the cross centres belong to the image they were made on;
    // the same picture rendered at another size (a RAW file saved at its output size) reads
    // them scaled
    a.brushScaleX = a.brushScaleY = a.centreScaleX = a.centreScaleY = 1.0;
    // A mask 6000 wide read for an image 3000 wide gives a factor of 2; without a mask the factors
    // stay 1.
    if (gArrays.data[ARRAY_BRUSH_MASK] && a.imageWidth > 0 && a.imageHeight > 0) {
        a.brushScaleX = (double)gArrays.width[ARRAY_BRUSH_MASK] / a.imageWidth;
        a.brushScaleY = (double)gArrays.height[ARRAY_BRUSH_MASK] / a.imageHeight;
    }
    // A preview records its image size as the reference, and a later final render scales against
    // it: 6000 x 4000 followed by 3000 x 2000 gives 0.5, so CrossCentreOfRender turns an offset of
    // 800 into 400. Another aspect keeps 1.
    if (a.preview && !a.thumbnail) {
        gCentreReferenceSize[0] = a.imageWidth;
        gCentreReferenceSize[1] = a.imageHeight;
    } else if (!a.preview && SameAspect(a.imageWidth, a.imageHeight, gCentreReferenceSize[0], gCentreReferenceSize[1])) {
        a.centreScaleX = (double)a.imageWidth / gCentreReferenceSize[0];
        a.centreScaleY = (double)a.imageHeight / gCentreReferenceSize[1];
    }

    if (!a.thumbnail && (!gFilterRecord || !gFilterRecord->haveMask || !a.preview))
        gUseHostMask = 0;
    a.useHostMask = gUseHostMask;
}

bool RenderGateOpen(const EffectsRenderArea &a)
{
    const int *c = a.controls;
    return c[RC_PREVIEW] != 0 && (!a.preview || !gSplitDragActive || c[RC_INSTANT_PREVIEW] != 0);
}

void PrepareLaterPassArrays(const EffectsRenderArea &a, bool secondPass, bool thirdPass)
{
    if (secondPass || thirdPass) {
        AllocArray(ARRAY_PASS_RESULT, a.w, a.h, 3, a.cellBytes);
        if (secondPass)
            AllocArray(ARRAY_PASS_PLANE, a.w, a.h, 1, a.cellBytes);
        if (a.controls[RC_GLOW] > 0)
            AllocArray(ARRAY_GLOW_PLANE, a.w, a.h, 1, a.cellBytes);
    } else {
        FreeArray(ARRAY_PASS_RESULT);
        FreeArray(ARRAY_PASS_PLANE);
        FreeArray(ARRAY_GLOW_PLANE);
    }
    FreeArray(ARRAY_KERNEL_PLANE);
}

void CrossCentreOfRender(const EffectsRenderArea &a, int k, int *x, int *y)
{
    const bool valid = k >= 0 && k < EFFECTS_CROSS_CENTRES;
    *x = valid ? (int)(gCrossCentres[k][0] * a.centreScaleX) : 0;
    *y = valid ? (int)(gCrossCentres[k][1] * a.centreScaleY) : 0;
}

// Pixel 10 at zoom 4 with a factor of 0.5 lands on cell 20. The result isn't limited to the mask's
// size, so bounds are left to the caller.
void BrushMaskCell(const EffectsRenderArea &a, int x, int y, int *cellX, int *cellY)
{
    *cellX = (int)((double)x * a.zoom * a.brushScaleX);
    *cellY = (int)((double)y * a.zoom * a.brushScaleY);
}

// ------------------------------------------------------------------ jobs

void RunRenderJob(const EffectsRenderArea &a, ThreadJob job, int useBarrier)
{
    const int all = a.controls[RC_MULTI_CPU_OFF] == 0;
    if (a.thumbnail) {
        gJobState.poolJob = job;
        RunOnWorkerPool(all, useBarrier);
    } else {
        RunOnAllCpus(job, all, 0, a.progressTotal, useBarrier);
    }
}

void BlurRenderArray(const EffectsRenderArea &a, int slot, int radiusTimes10, int edgeMode)
{
    if (!a.thumbnail) {
        BlurGaussianRecursive(slot, radiusTimes10, a.controls[RC_MULTI_CPU_OFF] == 0, edgeMode);
        return;
    }
    if (radiusTimes10 <= 0 || !gArrays.data[slot])
        return;
    gJobState.jobParam0 = slot;
    gJobState.jobParam1 = radiusTimes10;
    gJobState.jobParam2 = edgeMode;
    RunRenderJob(a, BlurRowsRecursive, 0);
    // Both passes take their parameters from this shared state, so it is filled again for the
    // columns rather than relied on after the row job.
    gJobState.jobParam0 = slot;
    gJobState.jobParam1 = radiusTimes10;
    gJobState.jobParam2 = edgeMode;
    RunRenderJob(a, BlurColumnsRecursive, 0);
}

// ------------------------------------------------------------------ pixels and split view

PixelBuffers BuffersOf(const EffectsRenderArea &a)
{
    // Value-initialising leaves thumbnail null, which makes ReadAreaPixel return black and
    // WriteAreaPixel do nothing in a thumbnail render.
    PixelBuffers b = PixelBuffers();
    // The buffers come from the global state, so it must be the one SetUpRenderArea was given.
    const FilterState &s = gFilterState;
    b.source = (const uint8_t *)s.sourceData;
    b.output = (uint8_t *)s.outputData;
    b.sourceRowBytes = s.sourceRowBytes;
    b.outputRowBytes = s.outputRowBytes;
    b.sourceChannels = s.sourceChannels;
    b.outputChannels = s.outputChannels;
    // The pixel functions address three bytes per thumbnail pixel, so an array of other cells or
    // fewer channels is refused.
    if (a.thumbnail && gArrays.data[ARRAY_THUMBNAIL] && gArrays.cellBytes[ARRAY_THUMBNAIL] == CELL_U8 &&
        gArrays.channels[ARRAY_THUMBNAIL] >= 3) {
        b.thumbnail = (uint8_t *)gArrays.data[ARRAY_THUMBNAIL];
        b.thumbnailWidth = gArrays.width[ARRAY_THUMBNAIL];
        b.thumbnailHeight = gArrays.height[ARRAY_THUMBNAIL];
        b.thumbnailChannels = gArrays.channels[ARRAY_THUMBNAIL];
    }
    return b;
}

EffectRegion EffectRegionOf(const EffectsRenderArea &a)
{
    const WorkRect &r = a.rect;
    EffectRegion e = {r.left, r.right, r.top, r.bottom};
    if (!a.preview || a.thumbnail)
        return e;
    const int dx = a.splitLimited ? 0 : a.splitPosition[0] / a.zoom;
    const int dy = a.splitLimited ? 0 : a.splitPosition[1] / a.zoom;
    // For columns 0 to 799, a position of 200 at zoom 2 gives 400 + 100 = 500: mode 2 covers 500
    // to 799, mode 3 covers 0 to 499. Nothing limits the line to the rectangle; one beyond the
    // right edge leaves mode 2 an empty region.
    const int midX = r.left + (r.right - r.left) / 2 + dx, midY = r.top + (r.bottom - r.top) / 2 + dy;
    switch (a.splitMode) {
    case 2: case 7: e.x0 = midX; break;   // the effect on the right
    case 3: case 8: e.x1 = midX; break;   // on the left
    case 4: case 9: e.y0 = midY; break;   // at the bottom
    case 5: case 10: e.y1 = midY; break;  // at the top
    default: break;
    }
    return e;
}
