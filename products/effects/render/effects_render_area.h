// What one render of an effects product covers, as both renderers (Grisella's and Huevara's)
// see it: the effective control values, the bit depth, the rectangle, the sizes and scales,
// the preview-only switches of the split view, and where the pixels come from and go to.
// RenderImage fills one EffectsRenderArea per call on the main thread (SetUpRenderArea); the
// kernel's parts only read it.
//
// Pixel input and output, the split view's effect region and its side-by-side sample position
// are inline here: the kernels call them per pixel.
//
// No Win32 types here; threads, arrays and blurs come from the image services.
#pragma once
#include "framework/filter_state.h"
#include "imaging/threads.h"

#include <stddef.h>
#include <stdint.h>

struct EffectsRenderArea {
    const int *controls;    // effective control values (preview-only switches neutral when final)

    // depth: 8-bit when the image mode is below 10
    int sixteenBit;
    int depthScale;         // 1 or 128
    int maxValue;           // 255 or 32768
    int halfValue;          // 128 or 16384
    int quarterValue;       // 64 or 8192
    int cellBytes;          // cells of the depth-sized work arrays: 1 or 2

    WorkRect rect;          // the rectangle rendered, in area coordinates
    int w, h;               // its size (W' x H')
    int areaWidth, areaHeight;   // the whole image at the preview scale (W x H)
    int zoom;               // preview scale divisor; 1 in the final render
    int imageWidth, imageHeight; // the full-size image

    int preview;            // 1 while the preview renders (preview-only views allowed)
    int thumbnail;          // pixels in the thumbnail array, jobs on the pool, no overlays
    int reportProgress;     // part 0 reports progress (not for thumbnails or brush strokes)
    int progressTotal;      // the kernel's progress total (rows times passes)
    int useHostMask;        // blend the result with the host's selection mask
    unsigned renderSeed;

    // split view (preview only): control 39 and the side-by-side ("Multi") switch
    int splitMode;
    bool verticalSplit, horizontalSplit;
    bool sideBySide;        // both halves show the same region, one processed
    bool splitLimited;      // Multi on: no offset of the line, sample positions kept inside
    int splitPosition[2];   // SplitPosition (full-image pixels)

    // the brush mask (array 90) and the cross centres were made on an image of another size:
    // factors from full-image pixels of this render to theirs
    double brushScaleX, brushScaleY;
    double centreScaleX, centreScaleY;
};

// The control values of the call into controls (MAX_CONTROL_SLOTS ints): in the final render
// the preview-only switches are neutral (no split view, no mask or brush view, Preview on), so
// that a saved image always carries the effect as set. Then every field of the area from the
// filter state and the product state; sets the bit-depth constants of the image; clears
// gUseHostMask for good when the host gives no mask or the final image renders. The
// progress total is left 0 for the product to set.
void SetUpRenderArea(const FilterState &state, int *controls, EffectsRenderArea &area);

// Whether the render gate lets the effect run: Preview on and, while the split line is
// dragged in the preview, Instant Preview on.
bool RenderGateOpen(const EffectsRenderArea &area);

// The work arrays of the later passes at the WorkRect's size and the depth's cells: array 10
// (3 channels) for any later pass, 11 (one channel) for the second pass, 13 for the glow
// (control 121 above 0); all three freed without a later pass. Array 17 is freed at every
// call.
void PrepareLaterPassArrays(const EffectsRenderArea &area, bool secondPass, bool thirdPass);

// Cross centre k (CrossCentres, full-image pixels from the image centre) for this render's
// image: scaled when the centres were placed on the same picture at another size.
void CrossCentreOfRender(const EffectsRenderArea &area, int k, int *x, int *y);
// The cell of the painted brush mask (array 90, full-image size when painted) under the area
// pixel (x, y): x * zoom and y * zoom, scaled when the mask was painted at another size.
void BrushMaskCell(const EffectsRenderArea &area, int x, int y, int *cellX, int *cellY);

// Runs a job on all processors (one with "Multi-CPU Off"), or on the worker pool while the
// preset thumbnails render.
void RunRenderJob(const EffectsRenderArea &area, ThreadJob job, int useBarrier);
// An in-place recursive blur of a work array, on the worker pool while thumbnails render.
void BlurRenderArray(const EffectsRenderArea &area, int slot, int radiusTimes10, int edgeMode);

// ------------------------------------------------------------------ pixels

static inline int ClampInt(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Where the pixels of the call come from and go to: the source and output buffers of the
// WorkRect (the same layout as the pixel accessors), or the thumbnail array, which holds the
// WorkRect's pixels. Reads outside the rectangle take its nearest pixel, as the accessors do.
struct PixelBuffers {
    const uint8_t *source;
    uint8_t *output;
    int sourceRowBytes, outputRowBytes, sourceChannels, outputChannels;
    uint8_t *thumbnail;
    int thumbnailWidth, thumbnailHeight, thumbnailChannels;
};

PixelBuffers BuffersOf(const EffectsRenderArea &area);

static inline void ReadAreaPixel(const EffectsRenderArea &a, const PixelBuffers &b, int x, int y, int &r, int &g,
                                 int &bl)
{
    const WorkRect &rc = a.rect;
    if (a.thumbnail) {
        if (!b.thumbnail) {
            r = g = bl = 0;
            return;
        }
        int tx = ClampInt(x - rc.left, 0, b.thumbnailWidth - 1), ty = ClampInt(y - rc.top, 0, b.thumbnailHeight - 1);
        const uint8_t *p = b.thumbnail + ((size_t)ty * b.thumbnailWidth + tx) * b.thumbnailChannels;
        r = p[0];
        g = p[1];
        bl = p[2];
        return;
    }
    x = ClampInt(x, rc.left, rc.right - 1);
    y = ClampInt(y, rc.top, rc.bottom - 1);
    const uint8_t *row = b.source + (intptr_t)(y - rc.top) * b.sourceRowBytes;
    if (a.sixteenBit) {
        const uint16_t *p = (const uint16_t *)row + (intptr_t)(x - rc.left) * b.sourceChannels;
        r = p[0];
        g = p[1];
        bl = p[2];
    } else {
        const uint8_t *p = row + (intptr_t)(x - rc.left) * b.sourceChannels;
        r = p[0];
        g = p[1];
        bl = p[2];
    }
}

// Writes (r, g, b), clamped to the depth, at (x, y); nothing outside the rectangle.
static inline void WriteAreaPixel(const EffectsRenderArea &a, const PixelBuffers &b, int x, int y, int r, int g,
                                  int bl)
{
    const WorkRect &rc = a.rect;
    if (a.thumbnail) {
        int tx = x - rc.left, ty = y - rc.top;
        if (!b.thumbnail || tx < 0 || ty < 0 || tx >= b.thumbnailWidth || ty >= b.thumbnailHeight)
            return;
        uint8_t *p = b.thumbnail + ((size_t)ty * b.thumbnailWidth + tx) * b.thumbnailChannels;
        p[0] = (uint8_t)ClampInt(r, 0, 255);
        p[1] = (uint8_t)ClampInt(g, 0, 255);
        p[2] = (uint8_t)ClampInt(bl, 0, 255);
        return;
    }
    if (x < rc.left || x >= rc.right || y < rc.top || y >= rc.bottom)
        return;
    uint8_t *row = b.output + (intptr_t)(y - rc.top) * b.outputRowBytes;
    if (a.sixteenBit) {
        uint16_t *p = (uint16_t *)row + (intptr_t)(x - rc.left) * b.outputChannels;
        p[0] = (uint16_t)ClampInt(r, 0, 32768);
        p[1] = (uint16_t)ClampInt(g, 0, 32768);
        p[2] = (uint16_t)ClampInt(bl, 0, 32768);
    } else {
        uint8_t *p = row + (intptr_t)(x - rc.left) * b.outputChannels;
        p[0] = (uint8_t)ClampInt(r, 0, 255);
        p[1] = (uint8_t)ClampInt(g, 0, 255);
        p[2] = (uint8_t)ClampInt(bl, 0, 255);
    }
}

// ------------------------------------------------------------------ split view

// The part of the WorkRect that the effect covers: x in [x0, x1), y in [y0, y1).
struct EffectRegion {
    int x0, x1, y0, y1;
};

// The whole WorkRect, narrowed in the preview by the split view: the right, left, bottom or
// top half, the line moved by the split position unless Multi is on.
EffectRegion EffectRegionOf(const EffectsRenderArea &area);

static inline bool InsideEffect(const EffectRegion &e, int x, int y)
{
    return x >= e.x0 && x < e.x1 && y >= e.y0 && y < e.y1;
}

// The pixel that the output at (x, y) shows: side by side, both halves show the same
// half-width (or half-height) window around the split position. A WorkRect of one pixel
// across has no second half: the position is kept.
static inline void SamplePosition(const EffectsRenderArea &a, int x, int y, int &xs, int &ys)
{
    xs = x;
    ys = y;
    if (!a.sideBySide)
        return;
    const WorkRect &r = a.rect;
    if (a.verticalSplit) {
        const int half = (r.right - r.left) / 2;
        xs = r.left + (a.splitPosition[0] - r.left) / (2 * a.zoom) + (half > 0 ? (x - r.left) % half : 0);
    }
    if (a.horizontalSplit) {
        const int half = (r.bottom - r.top) / 2;
        ys = r.top + (a.splitPosition[1] - r.top) / (2 * a.zoom) + (half > 0 ? (y - r.top) % half : 0);
    }
    if (a.splitLimited) {
        xs = ClampInt(xs, r.left, r.right - 1);
        ys = ClampInt(ys, r.top, r.bottom - 1);
    }
}

// A pixel outside the effect region: side by side, the source at the sample position (grey
// for the grey split views above 6); otherwise the output keeps what it holds.
static inline void RenderOutsidePixel(const EffectsRenderArea &a, const PixelBuffers &b, int x, int y, int xs, int ys)
{
    if (!a.sideBySide)
        return;
    int r, g, bl;
    ReadAreaPixel(a, b, xs, ys, r, g, bl);
    if (a.splitMode > 6)
        r = g = bl = (213 * r + 715 * g + 72 * bl) / 1000;
    WriteAreaPixel(a, b, x, y, r, g, bl);
}
