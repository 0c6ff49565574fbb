// Native check of the black-and-white renderer, built with AddressSanitizer and
// UndefinedBehaviorSanitizer: the conversion (Polarizer, Color Contrast, every conversion
// type, Lightness, Tonal Look, Select with hostile hue edges and weights) over the corners of
// every slider and over random pixels at 8 and 16 bits; the Tonal Look matching for every
// shape and target over random, empty, flat and spiky histograms; and RenderImage with every
// stage on (masks, brush, vignette, Lab effects, ND-Grad, toning, grain, Aging, Fade, frames,
// Paper, Dynamic Contrast, Diffusion, Glow) at the corners of the control table's ranges, on
// pictures from 1 x 1 to 41 x 40, at 8 and 16 bits, in previews at several scales, final
// renders and thumbnails, with brush masks, curves, cross centres and the host's mask, on one
// part and on three. A result outside 0..max, different bytes on one and three parts, a
// sanitizer report or a crash fails the run.
#include "products/black_white/control_table.h"
#include "products/black_white/render_controls.h"
#include "products/black_white/render_driver.h"
#include "products/black_white/render_state.h"
#include "products/black_white/stage_conversion.h"
#include "products/black_white/tonal_look.h"
#include "products/black_white/tone_look_targets.h"
#include "products/black_white/tests/render_area.h"
#include "framework/product.h"
#include "host/filter_record.h"
#include "imaging/arrays.h"
#include "imaging/pixels.h"
#include "imaging/threads.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vector>

static int gFailures;
static uint32_t gState = 12345;

static int Random(int lo, int hi)
{
    gState = gState * 1664525u + 1013904223u;
    return lo + (int)((gState >> 8) % (uint32_t)(hi - lo + 1));
}

static void Check(bool ok, const char *what, int a, int b)
{
    if (!ok && gFailures++ < 20)
        fprintf(stderr, "FAIL %s (%d, %d)\n", what, a, b);
}

static int Pick(const std::vector<int> &v) { return v[Random(0, (int)v.size() - 1)]; }

static void CheckConversion(bool sixteen)
{
    const int M = sixteen ? 32768 : 255;
    std::vector<uint8_t> table8(256);
    std::vector<uint16_t> table16(32769);
    for (int i = 0; i < 256; i++) table8[i] = (uint8_t)Random(0, 255);
    for (int i = 0; i <= 32768; i++) table16[i] = (uint16_t)Random(0, 32768);
    std::vector<uint8_t> curves8(256 * SELECT_SLOTS);
    std::vector<uint16_t> curves16(32769 * SELECT_SLOTS);
    for (auto &v : curves8) v = (uint8_t)Random(0, 255);
    for (auto &v : curves16) v = (uint16_t)Random(0, 32768);

    const std::vector<int> slider = {-128, -100, -64, -1, 0, 1, 50, 100, 128};
    const std::vector<int> hue = {0, 1, 75, 127, 128, 200, 255};
    const std::vector<int> samples = {0, 1, M / 2, M - 1, M};
    for (int round = 0; round < 4000; round++) {
        std::vector<int> c(MAX_CONTROL_SLOTS, 0);
        c[RC_CONVERSION] = Random(-1, 9);
        c[RC_FILTER_HUE] = Pick(hue);
        c[RC_HIGHLIGHT_HUE] = Pick(hue);
        c[RC_SATURATION] = Pick(slider);
        c[RC_LIGHTNESS] = Pick(slider);
        c[RC_SPLIT_THRESHOLD] = Random(0, 255);
        c[RC_SPLIT_TRANSITION] = Random(0, 255);
        c[RC_SKY] = Random(0, 2) ? 0 : Random(-100, 100);
        c[RC_FOLIAGE] = Random(0, 2) ? 0 : Random(-100, 100);
        c[RC_SKIN] = Random(0, 2) ? 0 : Random(-100, 100);
        c[RC_COLOR_CONTRAST] = Random(0, 2) ? 0 : Random(-100, 100);
        c[RC_TONAL_LOOK_INTENSITY] = Random(0, 1) ? 0 : Random(0, 100);
        c[RC_SELECT_INTENSITY] = Random(-100, 100);
        c[RC_SELECT_TOLERANCE] = Random(-60, 60);
        int slots[SELECT_SLOTS * SELECT_SLOT_COLUMNS], ranges[SELECT_SLOTS * SELECT_RANGE_COLUMNS];
        for (int s = 0; s < SELECT_SLOTS; s++) {
            int *k = slots + s * SELECT_SLOT_COLUMNS, *r = ranges + s * SELECT_RANGE_COLUMNS;
            bool on = Random(0, 2) == 0;
            k[0] = on ? Random(-100, 100) : 0;
            k[1] = on ? Random(-100, 100) : 0;
            k[2] = on && Random(0, 1) ? Random(0, 255) : 0;
            k[3] = 0;
            k[4] = Random(-20, 120);
            // hue edges as a damaged file may give them: zero widths, reversed, out of range
            r[0] = Random(-10, 265);
            r[1] = Random(0, 3) ? r[0] + Random(0, 20) : r[0];
            r[2] = Random(-10, 265);
            r[3] = Random(0, 3) ? r[2] + Random(0, 20) : r[2];
            for (int w = 4; w < 7; w++) r[w] = Random(-100, 100);
        }
        ConversionInputs in;
        ReadConversionInputs(c.data(), slots, ranges, sixteen, &in);
        in.tonalTable = sixteen ? (const void *)table16.data() : (const void *)table8.data();
        in.slotCurves = Random(0, 3) ? (sixteen ? (const void *)curves16.data() : (const void *)curves8.data()) : nullptr;
        for (int p = 0; p < 40; p++) {
            int r0 = p < 20 ? Pick(samples) : Random(0, M);
            int g0 = p < 20 ? Pick(samples) : Random(0, M);
            int b0 = p < 20 ? Pick(samples) : Random(0, M);
            int r = r0, g = g0, b = b0;
            ConvertPixel(in, r, g, b, r0, g0, b0);
            Check(r >= 0 && r <= M && g >= 0 && g <= M && b >= 0 && b <= M, "pixel in range", r, g);
        }
    }
}

static void CheckMatching(bool sixteen)
{
    const int M = sixteen ? 32768 : 255, s = sixteen ? 128 : 1, cellBytes = sixteen ? 2 : 1;
    std::vector<int32_t> bins(M + 1);
    std::vector<int64_t> cumulative(M + 1);
    std::vector<uint8_t> table((M + 1) * cellBytes);
    for (int round = 0; round < 60; round++) {
        const int kind = round % 4;
        for (int i = 0; i <= M; i++)
            bins[i] = kind == 0 ? Random(0, 1000) : kind == 1 ? 0 : kind == 2 ? (i == M / 3 ? 500 : 0)
                                                                              : (Random(0, 50) == 0 ? Random(0, 1 << 20) : 0);
        BuildCumulativeHistogram(bins.data(), M, cumulative.data());
        for (int target = 1; target <= 5 + TONE_LOOK_TARGETS; target++) {
            const uint8_t *t = target > 5 ? ToneLookTargetTable[target - 6] : nullptr;
            BuildToneLookTable(cumulative.data(), M, s, target > 5 ? 0 : target, t, table.data(), cellBytes);
            for (int i = 0; i <= M; i++) {
                int v = sixteen ? ((uint16_t *)table.data())[i] : table[i];
                Check(v >= 0 && v <= M, "table in range", i, v);
            }
        }
    }
}

// ------------------------------------------------------------------ RenderImage

// A value of the control table's row: the range's ends and their neighbours, 0, or any value
// in between; a combo's or a tab's items; a check box on or off; any colour.
static int CornerOf(const ControlRow &row)
{
    int items = 1;
    for (const char *t = row.text; t && *t; t++) items += *t == '\n';
    switch (row.kind) {
    case CK_SLIDER: {
        const int lo = row.range.min, hi = row.range.max;
        const int pick[] = {lo, hi, lo + 1, hi - 1, lo < 0 && hi > 0 ? 0 : lo, Random(lo, hi), Random(lo, hi)};
        return pick[Random(0, 6)];
    }
    case CK_COMBOBOX:
    case CK_TAB:
    case CK_LISTBAR: return Random(0, items - 1);
    case CK_CHECKBOX: return Random(0, 1);
    case CK_OWNERDRAW: return Random(0, 2) ? Random(0, 0xFFFFFF) : Random(0, 1) * 0xFFFFFF;
    default: return row.value == CT_UNSET ? 0 : row.value;
    }
}

// Every setting at a corner of its range, the stages' own switches mostly on.
static void RandomSettings(int *c)
{
    memset(c, 0, sizeof(int) * MAX_CONTROL_SLOTS);
    for (size_t i = 0; i < kBlackWhiteWindow.controlCount; i++) {
        const ControlRow &row = kBlackWhiteWindow.controls[i].row;
        if (row.n >= 0 && row.n < MAX_CONTROL_SLOTS && row.n != RC_MULTI_CPU_OFF)
            c[row.n] = row.value == CT_UNSET ? 0 : row.value;
    }
    for (size_t i = 0; i < kBlackWhiteWindow.controlCount; i++) {
        const ControlRow &row = kBlackWhiteWindow.controls[i].row;
        if (row.n >= 0 && row.n < 310 && Random(0, 3) != 0)
            c[row.n] = CornerOf(row);
    }
    const int stages[] = {RC_LAB, RC_GRAIN, RC_VIGNETTE, RC_AGING, RC_FRAME, RC_PAPER, RC_DYNAMIC_CONTRAST,
                          RC_DIFFUSION, RC_GLOW, RC_BRUSH_INTENSITY, RC_GRAD_SHADOWS, RC_FADE_MAIN};
    for (int k : stages)
        if (c[k] == 0 && Random(0, 4) != 0)
            c[k] = Random(1, 100);
    if (Random(0, 2) == 0)
        c[RC_MASK_METHOD] = Random(2, 4);
    c[RC_PREVIEW] = Random(0, 15) != 0;
    c[RC_SHOW_MASK] = Random(0, 7) == 0;
    c[RC_SHOW_BRUSH] = Random(0, 7) == 0;
    c[RC_SPLIT_VIEW] = Random(0, 2) == 0 ? Random(0, 10) : 0;
    c[RC_SPLIT_SIDE_BY_SIDE] = Random(0, 3) == 0;
    c[RC_SHOW_BLOWN] = Random(0, 1);
}

// The product state between renders: brush mask and stroke at full-image size (or another),
// curves, cross centres, split position, the Select tables.
static void RandomState(int imageWidth, int imageHeight)
{
    FreeAllArrays();
    ForgetToneLookHistogram();
    MakeDefaultSelectTables();
    for (int s = 0; s < SELECT_SLOTS; s++)
        for (int k = 0; k < 4; k++)
            if (Random(0, 3) == 0)
                PutArrayCell(ARRAY_SELECTION_SLOTS, s, k, 0, Random(-100, 100));
    if (Random(0, 1)) {
        const int bw = Random(0, 2) ? imageWidth : Random(1, 60), bh = Random(0, 2) ? imageHeight : Random(1, 60);
        AllocArray(ARRAY_BRUSH_MASK, bw, bh, 1, CELL_U8);
        for (int i = 0; i < bw * bh; i++) ((uint8_t *)gArrays.data[ARRAY_BRUSH_MASK])[i] = (uint8_t)Random(0, 255);
        if (Random(0, 1)) {
            AllocArray(ARRAY_BRUSH_STROKE, bw, bh, 1, CELL_U8);
            for (int i = 0; i < bw * bh; i++) ((uint8_t *)gArrays.data[ARRAY_BRUSH_STROKE])[i] = (uint8_t)Random(0, 255);
        }
    }
    for (int &n : gCurvePointCounts) n = 2;
    if (Random(0, 1)) {
        AllocArray(ARRAY_CURVE_POINTS, 16, 2, EFFECTS_CURVES, CELL_I32);
        for (int k = 0; k < EFFECTS_CURVES; k++) {
            gCurvePointCounts[k] = Random(0, 3) ? Random(2, 5) : Random(0, 16);
            int x = 0;
            for (int p = 0; p < 16; p++) {
                x = p == 0 ? 0 : x + Random(1, 40);
                PutArrayCell(ARRAY_CURVE_POINTS, p, 0, k, x > 159 ? 159 : x);
                PutArrayCell(ARRAY_CURVE_POINTS, p, 1, k, Random(0, 159));
            }
        }
    }
    for (auto &centre : gCrossCentres)
        for (int &v : centre) v = Random(0, 2) ? 0 : Random(0, 3) ? Random(-imageWidth, imageWidth) : Random(-100000, 100000);
    gCentreReferenceSize[0] = gCentreReferenceSize[1] = 0;
    gSplitPosition[0] = Random(0, 2) ? 0 : Random(-2 * imageWidth, 2 * imageWidth);
    gSplitPosition[1] = Random(0, 2) ? 0 : Random(-2 * imageHeight, 2 * imageHeight);
    gRenderSeed = Random(0, 100000);
}

static FilterRecord gRecord;

// One render of the picture into a copy of the source; the output samples.
static std::vector<int> RenderOnce(const std::vector<uint8_t> &source, int width, int height, bool sixteen,
                                   bool preview, int zoom, bool hostMask, bool thumbnail)
{
    std::vector<uint8_t> out = source;
    FilterState &s = gFilterState;
    s.imageMode = sixteen ? 11 : 3;
    s.previewFlag = preview;
    s.zoom = zoom;
    s.workRect = {0, width, 0, height};
    s.areaWidth = width;
    s.areaHeight = height;
    s.imageWidth = s.imageSizeWidth = width * zoom;
    s.imageHeight = s.imageSizeHeight = height * zoom;
    s.outputWidth = width;
    s.outputHeight = height;
    s.sourceChannels = s.outputChannels = 3;
    s.sourceRowBytes = s.outputRowBytes = width * 3 * (sixteen ? 2 : 1);
    s.sourceData = (void *)source.data();
    s.outputData = out.data();
    gRecord.haveMask = hostMask;
    gFilterRecord = &gRecord;
    gUseHostMask = hostMask;
    gThumbnailMode = thumbnail;
    if (thumbnail) {
        AllocArray(ARRAY_THUMBNAIL, width, height, 3, CELL_U8);
        for (int i = 0; i < width * height * 3; i++) ((uint8_t *)gArrays.data[ARRAY_THUMBNAIL])[i] = (uint8_t)Random(0, 255);
    }
    gJobState.abortFlag = 0;
    RenderImage(&s);
    gThumbnailMode = 0;
    std::vector<int> samples;
    const uint8_t *bytes = thumbnail ? (const uint8_t *)gArrays.data[ARRAY_THUMBNAIL] : out.data();
    for (int i = 0; i < width * height * 3; i++)
        samples.push_back(sixteen && !thumbnail ? ((const uint16_t *)bytes)[i] : bytes[i]);
    return samples;
}

static void CheckRenders()
{
    const int sizes[][2] = {{1, 1}, {40, 40}, {41, 40}, {1, 17}, {23, 1}, {7, 9}, {2, 2}, {33, 5}};
    int *c = gFilterState.controlValues;
    const int rounds = getenv("QV_ROUNDS") ? atoi(getenv("QV_ROUNDS")) : 200;   // more for a longer search
    if (getenv("QV_SEED"))
        gState = (uint32_t)atoi(getenv("QV_SEED"));
    for (int round = 0; round < rounds; round++) {
        const bool sixteen = Random(0, 1) == 1;
        const int *size = sizes[Random(0, 7)];
        const int width = size[0], height = size[1], M = sixteen ? 32768 : 255;
        gBitDepth = sixteen ? BitDepthConstants{16, 32768, 16384, 8192, 128} : BitDepthConstants{8, 255, 128, 64, 1};
        std::vector<uint8_t> source((size_t)width * height * 3 * (sixteen ? 2 : 1));
        for (int i = 0; i < width * height * 3; i++) {
            const int v = Random(0, 5) == 0 ? Random(0, 1) * M : Random(0, M);
            if (sixteen)
                ((uint16_t *)source.data())[i] = (uint16_t)v;
            else
                source[i] = (uint8_t)v;
        }
        const bool preview = Random(0, 3) != 0, thumbnail = Random(0, 9) == 0 && !sixteen;
        const int zoom = preview ? Random(1, 3) : 1;
        const bool hostMask = Random(0, 5) == 0;
        RandomState(width * zoom, height * zoom);
        RandomSettings(c);
        c[RC_MULTI_CPU_OFF] = 1;
        const std::vector<int> one = RenderOnce(source, width, height, sixteen, preview, zoom, hostMask, thumbnail);
        for (size_t i = 0; i < one.size(); i++)
            Check(one[i] >= 0 && one[i] <= M, "render sample in range", (int)i, one[i]);
        // the same settings and state on three parts (the split view's halves and the host's
        // mask aside, every stage gives the same bytes on any number of parts)
        c[RC_MULTI_CPU_OFF] = 0;
        const std::vector<int> three = RenderOnce(source, width, height, sixteen, preview, zoom, hostMask, thumbnail);
        Check(thumbnail || three == one, "same bytes on one and three parts", round, sixteen);
        if (getenv("QV_BISECT") && !thumbnail && three != one) {
            size_t first = 0;
            while (one[first] == three[first]) first++;
            fprintf(stderr, "  %dx%d zoom %d preview %d mask %d split %d sbs %d method %d showmask %d showbrush %d first diff %zu (%d vs %d)\n", width, height, zoom, preview, hostMask, c[RC_SPLIT_VIEW], c[RC_SPLIT_SIDE_BY_SIDE], c[RC_MASK_METHOD], c[RC_SHOW_MASK], c[RC_SHOW_BRUSH], first, one[first], three[first]);
            std::vector<int> saved(c, c + MAX_CONTROL_SLOTS);
            const int keys[] = {RC_LAB, RC_GRAIN, RC_VIGNETTE, RC_AGING, RC_FRAME, RC_PAPER, RC_DYNAMIC_CONTRAST,
                                RC_DIFFUSION, RC_GLOW, RC_BRUSH_INTENSITY, RC_GRAD_SHADOWS, RC_FADE_MAIN, RC_MASK_METHOD, RC_SPLIT_VIEW};
            for (int k : keys) {
                memcpy(c, saved.data(), sizeof(int) * MAX_CONTROL_SLOTS);
                c[k] = 0;
                c[RC_MULTI_CPU_OFF] = 1;
                auto a = RenderOnce(source, width, height, sixteen, preview, zoom, hostMask, false);
                c[RC_MULTI_CPU_OFF] = 0;
                auto b = RenderOnce(source, width, height, sixteen, preview, zoom, hostMask, false);
                if (a == b) fprintf(stderr, "  equal without control %d\n", k);
            }
            memcpy(c, saved.data(), sizeof(int) * MAX_CONTROL_SLOTS);
        }
    }
    FreeAllArrays();
}

int main(int argc, char **argv)
{
    if (argc > 1 && strcmp(argv[1], "render") == 0) {   // the renders alone
        CheckRenders();
        printf("%d failures\n", gFailures);
        return gFailures ? 1 : 0;
    }
    for (bool sixteen : {false, true}) {
        gBitDepth = sixteen ? BitDepthConstants{16, 32768, 16384, 8192, 128} : BitDepthConstants{8, 255, 128, 64, 1};
        CheckConversion(sixteen);
        CheckMatching(sixteen);
    }
    CheckRenders();
    if (gFailures) {
        fprintf(stderr, "%d failures\n", gFailures);
        return 1;
    }
    printf("conversion, Tonal Look matching and renders: no faults\n");
    return 0;
}
