/*
 * Prepares the grain, frame and mask-curve arrays of a render. Grain and frame masks take the same
 * path: a row job fills the array, a blur scaled by the zoom softens it, a histogram finds its low
 * and high levels, and a second job stretches the cells between them. Parameters reach the render
 * jobs through the shared gJobState, so each job has to finish before the next one is set up. The
 * histogram and frame-mask jobs carry their own context structs instead.
 */
#include "products/effects/render/effects_textures.h"
#include "products/effects/render/effects_render_controls.h"
#include "products/effects/render/effects_render_state.h"
#include "imaging/arrays.h"
#include "imaging/curves.h"
#include "imaging/jobs.h"
#include "imaging/random.h"
#include "imaging/threads.h"
#include "imaging/trig.h"

#include <math.h>
#include <stdint.h>
#include <vector>

// One bin for each value 0..32768, both ends included.
enum { LEVEL_BINS = 32769 };

// ------------------------------------------------------------------ geometry

FrameGeometry ComputeFrameGeometry(const int *c, int W, int H, int imageWidth, int imageHeight, int zoom)
{
    FrameGeometry g = FrameGeometry();
    // Bands scale with the shorter side: with m = 2000 a control of 100 gives 100 * 2000 / 4000 =
    // 50 pixels.
    const int m = W < H ? W : H;
    g.outerWidth = c[RC_FRAME_OUTSIDE] * m / 4000;
    g.borderWidth = c[RC_FRAME_BORDER] * m / 4000;
    g.innerWidth = c[RC_FRAME_INSIDE] * m / 4000;
    const int o = g.outerWidth, b = g.borderWidth, i = g.innerWidth;
    g.outerLeft = g.outerTop = o;
    // The right and bottom edges are the last pixel inside: W = 3000 and o = 50 leave columns
    // 50..2949.
    g.outerRight = W - o - 1;
    g.outerBottom = H - o - 1;
    g.borderLeft = g.borderTop = o + b;
    g.borderRight = W - (o + b + 1);
    g.borderBottom = H - (o + b + 1);
    g.innerLeft = g.innerTop = o + b + i;
    g.innerRight = W - (o + b + 1) - i;
    g.innerBottom = H - (o + b + 1) - i;
    const double side = imageWidth < imageHeight ? imageWidth : imageHeight;
    // Pixels of edge movement for one step of the pattern. With side 3000, zoom 1 and e = 53 this
    // is 6 / (50 * 16 / 100) = 0.75, so a pattern value 128 steps from the middle moves the edge
    // by 96 pixels. Zero is handled apart because the formula would still give a small movement; e
    // has to stay below 103, where the divisor reaches 0.
    auto amplitude = [&](int e) { return e == 0 ? 0.0 : side / 500.0 / ((103 - e) * 16.0 * zoom / 100.0); };
    g.outerAmplitude = amplitude(c[RC_FRAME_OUTER_EDGE]);
    g.middleAmplitude = amplitude(c[RC_FRAME_MIDDLE_EDGE]);
    g.innerAmplitude = amplitude(c[RC_FRAME_INNER_EDGE]);
    return g;
}

bool FrameIsTextured(const int *c)
{
    return c[RC_FRAME_PATTERN] != 0 &&
           (c[RC_FRAME_ROUNDNESS] > 10 || c[RC_FRAME_OUTER_EDGE] != 0 || c[RC_FRAME_MIDDLE_EDGE] != 0 ||
            c[RC_FRAME_INNER_EDGE] != 0) &&
           (c[RC_FRAME_OUTSIDE] != 0 || c[RC_FRAME_BORDER] != 0 || c[RC_FRAME_INSIDE] != 0);
}

// ------------------------------------------------------------------ levels

struct LevelCount {
    const uint16_t *cells;
    int channels, width, height, parts;
    // Separate histograms let the parts count without locking.
    std::vector<std::vector<int64_t>> bins;   // one histogram a part, added up after
};

static void CountLevelRows(int part, void *context)
{
    LevelCount &job = *(LevelCount *)context;
    std::vector<int64_t> &bins = job.bins[part];
    bins.assign(LEVEL_BINS, 0);
    // Parts take interleaved rows, so job.parts must equal the number of parts really running;
    // otherwise rows would be left out or counted twice.
    for (int y = part; y < job.height; y += job.parts) {
        const uint16_t *p = job.cells + (size_t)y * job.width * job.channels;
        for (int x = 0; x < job.width; x++) {
            const int v = p[(size_t)x * job.channels];
            // Values above 32768 are counted in the last bin instead of writing past the
            // histogram.
            bins[v < LEVEL_BINS ? v : LEVEL_BINS - 1]++;
        }
    }
}

// Stores the number of parts that RunParts settles on, which the row loop uses as its stride and
// the summing loop as its limit.
static void DecideLevelParts(int count, void *context) { ((LevelCount *)context)->parts = count; }

void FindStretchLevels(int slot, int fallback, int &lo, int &hi, int parts)
{
    // Set before the checks, so a missing array or one with another cell size returns two equal
    // levels, which callers can recognise as no spread.
    lo = hi = fallback;
    if (!gArrays.data[slot] || gArrays.cellBytes[slot] != CELL_U16)
        return;
    const size_t cells = (size_t)gArrays.width[slot] * gArrays.height[slot];
    LevelCount job = {(const uint16_t *)gArrays.data[slot], gArrays.channels[slot], gArrays.width[slot],
                      gArrays.height[slot], 1, {}};
    // More parts than rows would leave some without work.
    if (parts > job.height) parts = job.height;
    if (parts < 1) parts = 1;
    job.bins.resize(parts);
    RunParts(parts, CountLevelRows, &job, DecideLevelParts);
    std::vector<int64_t> bins(LEVEL_BINS, 0);
    for (int k = 0; k < job.parts; k++)
        for (int i = 0; i < LEVEL_BINS; i++) bins[i] += job.bins[k][i];
    // A million cells give a threshold of 5000, so the level is the bin that holds the 5001st
    // cell. Below 400 cells the threshold is 1, and two cells of 100 and 900 then give lo = 900
    // and hi = 100.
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

// The parts a texture job of the render runs on: all processors unless Multi-CPU is off.
static int RenderParts(const EffectsRenderArea &a) { return a.controls[RC_MULTI_CPU_OFF] == 0 ? GetCpuCount() : 1; }

static void StretchLevels(const EffectsRenderArea &a, int slot, int lo, int hi)
{
    gJobState.jobParam0 = slot;
    gJobState.jobParam1 = lo;
    gJobState.jobParam2 = hi;
    RunRenderJob(a, StretchLevelsRows, 0);
}

// ------------------------------------------------------------------ grain

int GrainSizeOfRender(const EffectsRenderArea &a)
{
    const int *c = a.controls;
    if (c[RC_GRAIN_SCALE_TO_IMAGE] == 0)
        return c[RC_GRAIN_SIZE];
    const int big = a.imageWidth > a.imageHeight ? a.imageWidth : a.imageHeight;
    // Grows with the square root of the image: a larger side of 4000 turns size 10 into sqrt(4) *
    // 10 = 20. The result is truncated, so a small size on a small image can become 0.
    return (int)(sqrt(big / 1000.0) * c[RC_GRAIN_SIZE]);
}

// Gaussian noise 0..range (job parameter 5) in the texture's channels: channel 0 mono (colour
// below 100), the channels after it red, green and blue (colour above 0). Each row draws from
// a generator seeded by the seed and its row number, so that the texture does not depend on
// how many parts filled it.
static void FillSeededNoiseRows(int part)
{
    const int slot = gJobState.jobParam0, width = gJobState.jobParam1, height = gJobState.jobParam2;
    const int colour = gJobState.jobParam3, range = gJobState.jobParam5;
    const unsigned seed = (unsigned)gJobState.jobParam4;
    const int n = gJobState.threadCount > 0 ? gJobState.threadCount : 1;
    // Comes before the early return, so each part passes the barrier even when the array is
    // missing.
    WaitThreadBarrier(0, -1);
    if (slot < 0 || slot >= ARRAY_SLOTS || !gArrays.data[slot])
        return;
    // Full colour has no mono channel, so red moves down to channel 0.
    const int first = colour == 100 ? 0 : 1;
    for (int y = part; y < height; y += n) {
        // The multiplication is unsigned, so a large seed or row number wraps around instead of
        // overflowing.
        unsigned state = seed + (unsigned)y * 4095u;
        for (int x = 0; x < width; x++) {
            // Mono and colour draw from the same generator state in this order. Changing the
            // order, or the number of draws for a pixel, changes the rest of the row's noise.
            if (colour < 100)
                PutArrayCellUnchecked(slot, x, y, 0, GetGaussianRandomFrom(state, range));
            if (colour > 0)
                for (int c = 0; c < 3; c++)
                    PutArrayCellUnchecked(slot, x, y, first + c, GetGaussianRandomFrom(state, range));
        }
    }
}

void BuildGrainTexture(const EffectsRenderArea &a, int grainSize)
{
    const int *c = a.controls;
    if (c[RC_GRAIN] == 0) {
        FreeArray(ARRAY_GRAIN_TEXTURE);
        return;
    }
    if (grainSize <= 0 || a.w < 1 || a.h < 1)
        return;   // grain drawn per pixel; the texture is not used
    const int colour = c[RC_GRAIN_COLOR];
    // These counts must match the channels FillSeededNoiseRows writes: mono alone, three colours
    // alone, or mono followed by three colours.
    const int channels = colour == 0 ? 1 : colour == 100 ? 3 : 4;
    if (!AllocArray(ARRAY_GRAIN_TEXTURE, a.w, a.h, channels, CELL_U16))
        return;
    gJobState.jobParam0 = ARRAY_GRAIN_TEXTURE;
    gJobState.jobParam1 = a.w;
    gJobState.jobParam2 = a.h;
    gJobState.jobParam3 = colour;
    gJobState.jobParam4 = (int)a.renderSeed;
    gJobState.jobParam5 = 32768;
    RunRenderJob(a, FillSeededNoiseRows, 1);
    const double size = grainSize;
    // Rounds a quarter of the size divided by the zoom to the nearest whole radius: size 20 gives
    // 5 at zoom 1, and 2.5 rounded up to 3 at zoom 2.
    BlurRenderArray(a, ARRAY_GRAIN_TEXTURE, (int)floor((size * 0.25 * 2 + a.zoom) / (2.0 * a.zoom)), 0);
    int lo, hi;
    FindStretchLevels(ARRAY_GRAIN_TEXTURE, a.depthScale, lo, hi, RenderParts(a));
    // a texture of one or two cells (or a flat one) has no spread to stretch: lo and hi meet
    // or cross, and the noise stays as drawn
    if (hi > lo)
        StretchLevels(a, ARRAY_GRAIN_TEXTURE, lo, hi);
}

void BuildSquareRootBump(int slot)
{
    if (!AllocArray(slot, 256, 1, 1, CELL_U8))
        return;
    for (int k = 0; k < 256; k++) {
        // The difference turns negative from k = 128 on and reaches about -75 at k = 255, which a
        // byte cell cannot hold, hence the limit at 0.
        int v = (int)(sqrt(k / 512.0) * 255 - k);
        PutArrayCell(slot, k, 0, 0, v > 0 ? v : 0);
    }
}

void BuildGrainBump(const EffectsRenderArea &a)
{
    const int *c = a.controls;
    if (c[RC_GRAIN] != 0 && (c[RC_GRAIN_HIGHLIGHTS] != 0 || c[RC_GRAIN_SHADOWS] != 0 || c[RC_GRAIN_MIDTONES] != 0))
        BuildSquareRootBump(ARRAY_GRAIN_BUMP);
}

// ------------------------------------------------------------------ mask tone curve

void BuildMaskToneCurve(const EffectsRenderArea &a)
{
    const int *c = a.controls;
    // The allocations are part of the condition, so when one fails the else branch frees the curve
    // and ReadMaskSetup finds none.
    if (c[RC_MASK_METHOD] == 2 && c[RC_MASK_TONES] == 1 && AllocArray(ARRAY_MASK_CURVE, 256, 1, 1, CELL_I32) &&
        (gArrays.data[ARRAY_CURVE_POINTS_SCALED] ||
         AllocArray(ARRAY_CURVE_POINTS_SCALED, 128, 2, EFFECTS_CURVES, CELL_I32))) {
        // The sliders count downwards from full weight: 0 puts a point at 255, and 255 puts it at
        // 0.
        const int points[3][2] = {{0, 255 - c[RC_MASK_TONE_SHADOWS]},
                                  {128, 255 - c[RC_MASK_TONE_MIDTONES]},
                                  {255, 255 - c[RC_MASK_TONE_HIGHLIGHTS]}};
        for (int p = 0; p < 3; p++) {
            // Main group 0 uses the same point store. Both users write their points just before
            // building the spline, so neither depends on what the other left there.
            PutArrayCell(ARRAY_CURVE_POINTS_SCALED, p, 0, 0, points[p][0]);
            PutArrayCell(ARRAY_CURVE_POINTS_SCALED, p, 1, 0, points[p][1]);
        }
        BuildCurveTable(ARRAY_CURVE_POINTS_SCALED, 0, 3, ARRAY_MASK_CURVE, 0, 255);
    } else {
        FreeArray(ARRAY_MASK_CURVE);
    }
}

// ------------------------------------------------------------------ frame masks

struct FrameMaskJob {
    const EffectsRenderArea *area;
    const FrameGeometry *geometry;
    bool displaced, borderOnly;
    int parts;
};

static inline bool Outside(int x, int y, int left, int right, int top, int bottom, int widen)
{
    // A positive widen moves all four edges outwards and a negative one inwards; pixels on the
    // edge itself count as inside.
    return x < left - widen || x > right + widen || y < top - widen || y > bottom + widen;
}

// Part k writes the rows k, k + N, ... of array 29: channel 0 the border band, channel 1 the
// picture area (0 or 32768), each edge moved by the pattern of array 27 times its amplitude.
static void WriteFrameMaskRows(int part, void *context)
{
    const FrameMaskJob &job = *(const FrameMaskJob *)context;
    const EffectsRenderArea &a = *job.area;
    const FrameGeometry &g = *job.geometry;
    const int *c = a.controls;
    const int outer = c[RC_FRAME_OUTSIDE], border = c[RC_FRAME_BORDER], inner = c[RC_FRAME_INSIDE];
    const bool outerEdge = c[RC_FRAME_OUTER_EDGE] != 0, middleEdge = c[RC_FRAME_MIDDLE_EDGE] != 0;
    const bool innerEdge = c[RC_FRAME_INNER_EDGE] != 0;
    const int channels = job.borderOnly ? 1 : 2;
    uint16_t *cells = (uint16_t *)gArrays.data[ARRAY_FRAME_MASKS];
    const uint8_t *pattern = job.displaced ? (const uint8_t *)gArrays.data[ARRAY_FRAME_PATTERN] : nullptr;
    for (int row = part; row < a.h; row += job.parts) {
        // The edges are in area coordinates while the arrays cover only the visible rectangle, so
        // its corner is added here, but the pattern and mask are indexed by row and col alone.
        const int y = a.rect.top + row;
        int dOuter = 0, dMiddle = 0, dInner = 0;
        for (int col = 0; col < a.w; col++) {
            const int x = a.rect.left + col;
            if (pattern) {
                // Centres the byte pattern on 0, giving -128..127, so an edge moves both ways
                // around its straight position.
                const int d = pattern[(size_t)row * a.w + col] - 128;
                if (outerEdge) dOuter = (int)(d * g.outerAmplitude);
                if (middleEdge) dMiddle = (int)(d * g.middleAmplitude);
                if (innerEdge) dInner = (int)(d * g.innerAmplitude);
            }
            int band, picture;
            // The tests run from the outside inwards and the first match wins, so each later test
            // can assume the pixel lies within the earlier edges. A band whose control is 0 is
            // skipped; otherwise its displaced edge would still cut into the picture.
            if (outer != 0 && Outside(x, y, g.outerLeft, g.outerRight, g.outerTop, g.outerBottom, dOuter))
                band = picture = 0;
            else if (border != 0 && Outside(x, y, g.borderLeft, g.borderRight, g.borderTop, g.borderBottom, dMiddle))
                band = 32768, picture = 0;
            else if (inner != 0 && Outside(x, y, g.innerLeft, g.innerRight, g.innerTop, g.innerBottom, dInner))
                band = picture = 0;
            else
                band = 0, picture = 32768;
            uint16_t *p = cells + ((size_t)row * a.w + col) * channels;
            p[0] = (uint16_t)band;
            if (!job.borderOnly)
                p[1] = (uint16_t)picture;
        }
    }
}

static void DecideFrameParts(int count, void *context) { ((FrameMaskJob *)context)->parts = count; }

// The frame pattern: cells of a size that follows the image (at least one pixel), filled with
// noise or a test pattern and stretched over the visible area into array 27.
static bool BuildFramePattern(const EffectsRenderArea &a)
{
    const int *c = a.controls;
    const int64_t side = a.imageWidth < a.imageHeight ? a.imageWidth : a.imageHeight;
    // With control 5 and a shorter side of 3000, cell is 30, and an image 4500 wide gets 4500 * 10
    // / 30 = 1500 cells across. The 64-bit type keeps these products from overflowing.
    int64_t cell = (int64_t)c[RC_FRAME_CELL] * side / 500;
    if (cell < 1)
        cell = 1;
    int64_t cw = (int64_t)a.imageWidth * 10 / cell, ch = (int64_t)a.imageHeight * 10 / cell;
    // An odd count gives the grid a middle column and a middle row.
    if (c[RC_FRAME_RECTANGULAR] != 0) {
        if (cw % 2 == 0) cw++;
        if (ch % 2 == 0) ch++;
    }
    // Limits the cell grid to the thumbnail's area, but only when it is larger in both directions.
    if (a.thumbnail && cw > a.areaWidth && ch > a.areaHeight) {
        cw = a.areaWidth;
        ch = a.areaHeight;
    }
    if (cw < 1) cw = 1;
    if (ch < 1) ch = 1;
    if (cw > INT32_MAX || ch > INT32_MAX || !AllocArray(ARRAY_FRAME_CELLS, (int)cw, (int)ch, 1, CELL_U8))
        return false;
    if (c[RC_FRAME_PATTERN] == 6) {
        gJobState.jobParam0 = ARRAY_FRAME_CELLS;
        gJobState.jobParam1 = (int)cw;
        gJobState.jobParam2 = (int)ch;
        // Colour 0 limits the noise to channel 0, the only one this array has, and the range of
        // 255 below fits its byte cells. The separate edge seed keeps the frame's shape
        // independent of the grain seed.
        gJobState.jobParam3 = 0;
        gJobState.jobParam4 = c[RC_FRAME_EDGE_SEED];
        gJobState.jobParam5 = 255;
        RunRenderJob(a, FillSeededNoiseRows, 1);
    } else {
        gJobState.jobParam0 = ARRAY_FRAME_CELLS;
        gJobState.jobParam1 = c[RC_FRAME_PATTERN];
        RunRenderJob(a, FillTestPatternRows, 0);
    }
    if (!AllocArray(ARRAY_FRAME_PATTERN, a.w, a.h, 1, CELL_U8))
        return false;
    // The resampling reads the cells filled above, so it can start only after that job is done.
    gJobState.jobParam0 = ARRAY_FRAME_PATTERN;
    gJobState.jobParam1 = ARRAY_FRAME_CELLS;
    gJobState.jobParam2 = c[RC_FRAME_RECTANGULAR] != 0;
    RunRenderJob(a, ResampleVisibleRows, 0);
    return true;
}

// Roundness r of the frame gives the softness that its levels are stretched by.
static int FrameSoftness(int roundness, int softness)
{
    const int r = roundness;
    int t;
    if (r <= 10 || r == 20)
        return softness;
    // t replaces a softness of 0, while -100 and 100 keep their values. Roundness 15 gives -10, 50
    // gives -50, 100 gives -82 and 200 gives -91, so the slope flattens as the roundness grows.
    if (r < 20)
        t = 20 - 2 * r;
    else if (r < 80)
        t = -r;
    else if (r < 160)
        t = -80 - (r - 80) / 8;
    else
        t = -90 - (r - 160) / 32;
    return softness >= 0 ? MapRange(softness, 0, 100, t, 100) : MapRange(softness, -100, 0, -100, t);
}

void BuildFrameMasks(const EffectsRenderArea &a, const FrameGeometry &geometry)
{
    const int *c = a.controls;
    if (!FrameIsTextured(c) || a.w < 1 || a.h < 1) {
        FreeArray(ARRAY_FRAME_PATTERN);
        return;
    }
    FrameMaskJob job = {&a, &geometry, false, c[RC_FRAME_BORDER_ONLY] != 0, 1};
    // If the pattern cannot be built, displaced stays false and the masks are drawn with straight
    // edges.
    if (c[RC_FRAME_OUTER_EDGE] != 0 || c[RC_FRAME_MIDDLE_EDGE] != 0 || c[RC_FRAME_INNER_EDGE] != 0)
        job.displaced = BuildFramePattern(a);
    if (!AllocArray(ARRAY_FRAME_MASKS, a.w, a.h, job.borderOnly ? 1 : 2, CELL_U16))
        return;
    const int parts = RenderParts(a);
    RunParts(parts > a.h ? a.h : parts, WriteFrameMaskRows, &job, DecideFrameParts);

    // The lowest softness keeps the hard 0 or 32768 masks, without blur or stretch.
    if (c[RC_FRAME_SOFTNESS] <= -100)
        return;
    const double side = a.imageWidth < a.imageHeight ? a.imageWidth : a.imageHeight;
    // The radius follows the image size and the zoom: a shorter side of 3000 and roundness 20 give
    // 120 pixels at zoom 1 and 30 at zoom 4.
    BlurRenderArray(a, ARRAY_FRAME_MASKS,
                    (int)floor((side / 500.0 * c[RC_FRAME_ROUNDNESS] * 2 + a.zoom) / (2.0 * a.zoom)), 1);
    int lo, hi;
    FindStretchLevels(ARRAY_FRAME_MASKS, a.depthScale, lo, hi, RenderParts(a));
    // The levels come from the border band alone. Without a border that channel is all 0, both
    // levels are 0, and the full range is used instead.
    if (hi - lo < 128) {
        lo = 0;
        hi = 32768;
    }
    const int softness = FrameSoftness(c[RC_FRAME_ROUNDNESS], c[RC_FRAME_SOFTNESS]);
    // Cuts between a quarter and a half of the range from each end. Over 0..32768, softness 100
    // leaves 8192..24576, softness 0 leaves 12288..20480, and -100 brings both ends to 16384.
    const int d = (hi - lo) * (((100 - softness) * 64) / 200 + 64) / 256;
    lo += d;
    hi -= d;
    // Keeps the span at 1 or more where the cuts meet.
    if (hi == lo)
        hi++;
    if (lo < 0) lo = 0;
    if (hi > 32768) hi = 32768;
    StretchLevels(a, ARRAY_FRAME_MASKS, lo, hi);
}
