// The textures that the render builds at preview resolution for the visible area only: the
// grain texture (array 12) and the frame masks (arrays 27, 28, 29). Blur radii are divided by
// the preview scale, so the preview shows the grain size and frame softness of the final image.
#include "products/black_white/render_driver.h"
#include "products/black_white/render_controls.h"
#include "products/black_white/render_state.h"
#include "imaging/arrays.h"
#include "imaging/blur.h"
#include "imaging/jobs.h"
#include "imaging/threads.h"
#include "imaging/trig.h"

#include <math.h>
#include <stdint.h>
#include <vector>

// One bin for each level from 0 to 32768, both ends included; higher cell values are counted in
// the last bin.
enum { LEVEL_BINS = 32769 };

// Finds the levels of a 16-bit array that its darkest and brightest half percent of cells lie
// beyond, so a few extreme cells do not set the range. Only channel 0 is counted. A missing array,
// or one of another cell width, gives the fallback for both levels.
void FindStretchLevels(int slot, int fallback, int &lo, int &hi)
{
    lo = hi = fallback;
    if (!gArrays.data[slot] || gArrays.cellBytes[slot] != CELL_U16)
        return;
    const int channels = gArrays.channels[slot];
    const size_t cells = (size_t)gArrays.width[slot] * gArrays.height[slot];
    const uint16_t *p = (const uint16_t *)gArrays.data[slot];
    std::vector<int64_t> bins(LEVEL_BINS, 0);
    for (size_t i = 0; i < cells; i++) {
        int v = p[i * channels];
        bins[v < LEVEL_BINS ? v : LEVEL_BINS - 1]++;
    }
    // The comparisons below are strict: in an array of 100 x 80 = 8000 cells the threshold is 40,
    // so lo is the level of the 41st lowest cell and hi that of the 41st highest. A single cell
    // can never exceed the minimum threshold of 1 and leaves both levels at the fallback.
    int64_t threshold = (int64_t)(cells / 200);
    if (threshold == 0)
        threshold = 1;
    int64_t sum = 0;
    for (int i = 0; i < LEVEL_BINS; i++) {
        sum += bins[i];
        if (sum > threshold) {
            lo = i;
            break;
        }
    }
    sum = 0;
    for (int i = LEVEL_BINS - 1; i >= 0; i--) {
        sum += bins[i];
        if (sum > threshold) {
            hi = i;
            break;
        }
    }
}

static void StretchLevels(const KernelFrame &f, int slot, int lo, int hi)
{
    // The job's parameters travel through the shared job state, which the next job overwrites, so
    // these jobs have to run strictly one after another.
    gJobState.jobParam0 = slot;
    gJobState.jobParam1 = lo;
    gJobState.jobParam2 = hi;
    RunRenderJob(f, StretchLevelsRows, 0);
}

// ------------------------------------------------------------------ grain

void BuildGrainTexture(const KernelFrame &f)
{
    const int *c = f.controls;
    if (!f.flags.grain) {
        FreeArray(ARRAY_GRAIN_TEXTURE);
        return;
    }
    if (c[RC_GRAIN_SIZE] <= 0 || f.w < 1 || f.h < 1)
        return;   // grain drawn per pixel; the texture is not used
    // The cell layout follows the colour setting: one channel for 0, three for 100, and four for
    // the values between, or any other.
    const int colour = c[RC_GRAIN_COLOR];
    const int channels = colour == 0 ? 1 : colour == 100 ? 3 : 4;
    if (!AllocArray(ARRAY_GRAIN_TEXTURE, f.w, f.h, channels, CELL_U16))
        return;
    gJobState.jobParam0 = ARRAY_GRAIN_TEXTURE;
    gJobState.jobParam1 = f.w;
    gJobState.jobParam2 = f.h;
    gJobState.jobParam3 = colour;
    gJobState.jobParam4 = (int)f.renderSeed;
    gJobState.jobParam5 = 32768;
    RunRenderJob(f, FillNoiseRows, 1);
    const double size = f.grainSize;
    // A quarter of the grain size divided by the zoom, rounded to nearest: size 40 at zoom 4 gives
    // 10 / 4 = 2.5, computed as floor(24 / 8) = 3.
    BlurRenderArray(f, ARRAY_GRAIN_TEXTURE, (int)floor((size * 0.25 * 2 + f.zoom) / (2.0 * f.zoom)), 0);
    int lo, hi;
    // Measured after the blur, because averaging the noise narrows its range and the stretch has
    // to widen what is left.
    FindStretchLevels(ARRAY_GRAIN_TEXTURE, f.step, lo, hi);
    StretchLevels(f, ARRAY_GRAIN_TEXTURE, lo, hi);
}

// ------------------------------------------------------------------ frame masks

struct FrameMaskJob {
    const KernelFrame *frame;
    bool displaced, borderOnly;
    // The row stride of each part. DecideFrameParts sets it to the count that RunParts reports;
    // with a different number, rows would be skipped or written twice.
    int parts;
};

static inline bool Outside(int x, int y, int left, int right, int top, int bottom, int widen)
{
    // The edges themselves count as inside. A positive widen moves all four sides outward, a
    // negative one inward.
    return x < left - widen || x > right + widen || y < top - widen || y > bottom + widen;
}

// Part k writes the rows k, k + N, ... of array 29: channel 0 the border band, channel 1 the
// picture area (0 or 32768), each edge moved by the pattern of array 27 times its amplitude.
static void WriteFrameMaskRows(int part, void *context)
{
    const FrameMaskJob &job = *(const FrameMaskJob *)context;
    const KernelFrame &f = *job.frame;
    const FrameGeometry &g = f.frame;
    const int *c = f.controls;
    const int outer = c[RC_FRAME_OUTSIDE], border = c[RC_FRAME_BORDER], inner = c[RC_FRAME_INSIDE];
    const bool outerEdge = c[RC_FRAME_OUTER_EDGE] != 0, middleEdge = c[RC_FRAME_MIDDLE_EDGE] != 0;
    const bool innerEdge = c[RC_FRAME_INNER_EDGE] != 0;
    const int channels = job.borderOnly ? 1 : 2;
    uint16_t *cells = (uint16_t *)gArrays.data[ARRAY_FRAME_MASKS];
    const uint8_t *pattern = job.displaced ? (const uint8_t *)gArrays.data[ARRAY_FRAME_PATTERN] : nullptr;
    for (int row = part; row < f.h; row += job.parts) {
        const int y = f.rect.top + row;
        int dOuter = 0, dMiddle = 0, dInner = 0;
        for (int col = 0; col < f.w; col++) {
            const int x = f.rect.left + col;
            if (pattern) {
                // The pattern byte becomes a signed offset from -128 to 127: a byte of 200 with an
                // amplitude of 0.5 moves the edge out by 36 pixels. All three edges use the same
                // offset, and an edge that is switched off keeps a displacement of 0.
                const int d = pattern[(size_t)row * f.w + col] - 128;
                if (outerEdge) dOuter = (int)(d * g.outerAmplitude);
                if (middleEdge) dMiddle = (int)(d * g.middleAmplitude);
                if (innerEdge) dInner = (int)(d * g.innerAmplitude);
            }
            int band, picture;
            // The tests run from the outside in and the first match wins, so a pixel beyond the
            // outer edge never counts as border. A zero width skips its test, and the pixel falls
            // through to the next zone.
            if (outer != 0 && Outside(x, y, g.outerLeft, g.outerRight, g.outerTop, g.outerBottom, dOuter))
                band = picture = 0;
            else if (border != 0 && Outside(x, y, g.borderLeft, g.borderRight, g.borderTop, g.borderBottom, dMiddle))
                band = 32768, picture = 0;
            else if (inner != 0 && Outside(x, y, g.innerLeft, g.innerRight, g.innerTop, g.innerBottom, dInner))
                band = picture = 0;
            else
                band = 0, picture = 32768;
            uint16_t *p = cells + ((size_t)row * f.w + col) * channels;
            p[0] = (uint16_t)band;
            // With the border alone the array has one channel per pixel, so a second write would
            // land in the neighbouring pixel.
            if (!job.borderOnly)
                p[1] = (uint16_t)picture;
        }
    }
}

static void DecideFrameParts(int count, void *context) { ((FrameMaskJob *)context)->parts = count; }

// The frame pattern: cells of a size that follows the image, filled with noise or a test
// pattern and stretched over the visible area into array 27.
static bool BuildFramePattern(const KernelFrame &f)
{
    const int *c = f.controls;
    const int64_t side = f.imageWidth < f.imageHeight ? f.imageWidth : f.imageHeight;
    // The cell size is relative to the shorter side: setting 25 on a 3000 x 2000 image gives 100,
    // hence a grid of 300 x 200, or 301 x 201 when rectangular cells force odd counts. The 64-bit
    // arithmetic holds the large grids of tiny cells until the INT32_MAX test below.
    int64_t cell = (int64_t)c[RC_FRAME_CELL] * side / 500;
    if (cell < 1)
        cell = 1;
    int64_t cw = (int64_t)f.imageWidth * 10 / cell, ch = (int64_t)f.imageHeight * 10 / cell;
    if (c[RC_FRAME_RECTANGULAR] != 0) {
        if (cw % 2 == 0) cw++;
        if (ch % 2 == 0) ch++;
    }
    if (f.thumbnail && cw > f.areaWidth && ch > f.areaHeight) {
        cw = f.areaWidth;
        ch = f.areaHeight;
    }
    if (cw < 1) cw = 1;
    if (ch < 1) ch = 1;
    if (cw > INT32_MAX || ch > INT32_MAX || !AllocArray(ARRAY_FRAME_CELLS, (int)cw, (int)ch, 1, CELL_U8))
        return false;
    if (c[RC_FRAME_PATTERN] == 6) {
        gJobState.jobParam0 = ARRAY_FRAME_CELLS;
        gJobState.jobParam1 = (int)cw;
        gJobState.jobParam2 = (int)ch;
        gJobState.jobParam3 = 0;
        gJobState.jobParam4 = c[RC_FRAME_EDGE_SEED];
        gJobState.jobParam5 = 255;
        RunRenderJob(f, FillNoiseRows, 1);
    } else {
        gJobState.jobParam0 = ARRAY_FRAME_CELLS;
        gJobState.jobParam1 = c[RC_FRAME_PATTERN];
        RunRenderJob(f, FillTestPatternRows, 0);
    }
    if (!AllocArray(ARRAY_FRAME_PATTERN, f.w, f.h, 1, CELL_U8))
        return false;
    gJobState.jobParam0 = ARRAY_FRAME_PATTERN;
    gJobState.jobParam1 = ARRAY_FRAME_CELLS;
    gJobState.jobParam2 = c[RC_FRAME_RECTANGULAR] != 0;
    RunRenderJob(f, ResampleVisibleRows, 0);
    return true;
}

// Roundness r of the frame gives the softness that its levels are stretched by.
static int FrameSoftness(int roundness, int softness)
{
    const int r = roundness;
    int a;
    // These roundness values leave the softness alone. Otherwise a becomes the new value for
    // softness 0, and both halves of the scale are remapped around it: roundness 50 gives a = -50,
    // so 0..100 goes onto -50..100 and -100..0 onto -100..-50.
    if (r <= 10 || r == 20)
        return softness;
    if (r < 20)
        a = 20 - 2 * r;
    else if (r < 80)
        a = -r;
    else if (r < 160)
        a = -80 - (r - 80) / 8;
    else
        a = -90 - (r - 160) / 32;
    return softness >= 0 ? MapRange(softness, 0, 100, a, 100) : MapRange(softness, -100, 0, -100, a);
}

void BuildFrameMasks(const KernelFrame &f)
{
    const int *c = f.controls;
    if (!f.flags.frameMasks || f.w < 1 || f.h < 1) {
        FreeArray(ARRAY_FRAME_PATTERN);
        return;
    }
    FrameMaskJob job = {&f, false, c[RC_FRAME_BORDER_ONLY] != 0, 1};
    // If the pattern cannot be allocated, displaced stays false and the masks are still written,
    // with straight edges.
    if (c[RC_FRAME_OUTER_EDGE] != 0 || c[RC_FRAME_MIDDLE_EDGE] != 0 || c[RC_FRAME_INNER_EDGE] != 0)
        job.displaced = BuildFramePattern(f);
    if (!AllocArray(ARRAY_FRAME_MASKS, f.w, f.h, job.borderOnly ? 1 : 2, CELL_U16))
        return;
    // No more parts than rows, so that every part has at least one row to write.
    int parts = c[RC_MULTI_CPU_OFF] == 0 ? GetCpuCount() : 1;
    RunParts(parts > f.h ? f.h : parts, WriteFrameMaskRows, &job, DecideFrameParts);

    // The lowest softness keeps the hard 0 or 32768 steps just written, without blur or stretch.
    if (c[RC_FRAME_SOFTNESS] <= -100)
        return;
    const double side = f.imageWidth < f.imageHeight ? f.imageWidth : f.imageHeight;
    BlurRenderArray(f, ARRAY_FRAME_MASKS,
                    (int)floor((side / 500.0 * c[RC_FRAME_ROUNDNESS] * 2 + f.zoom) / (2.0 * f.zoom)), 1);
    int lo, hi;
    FindStretchLevels(ARRAY_FRAME_MASKS, f.step, lo, hi);
    // Channel 0 is the border band, which is flat when there is no border, so its levels say
    // nothing about the picture channel; the full range is used instead.
    if (hi - lo < 128) {
        lo = 0;
        hi = 32768;
    }
    const int softness = FrameSoftness(c[RC_FRAME_ROUNDNESS], c[RC_FRAME_SOFTNESS]);
    // Both levels move inward by a quarter of the range at softness 100, three eighths at 0 and
    // half at -100. From 0..32768, softness 0 gives d = 12288 and the levels 12288 and 20480; the
    // closer they are, the steeper the edge.
    const int d = (hi - lo) * (((100 - softness) * 64) / 200 + 64) / 256;
    lo += d;
    hi -= d;
    // At softness -100 the levels can meet, for example both at 16384; one step apart keeps the
    // range from being empty.
    if (hi == lo)
        hi++;
    if (lo < 0) lo = 0;
    if (hi > 32768) hi = 32768;
    StretchLevels(f, ARRAY_FRAME_MASKS, lo, hi);
}
