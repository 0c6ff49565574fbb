// The render part of the effects products' native checks (built with the sanitizers, see
// tools/native-check.sh): RenderImage on pictures from 1 x 1 to 41 x 40 at 8 and 16 bits, in
// previews at scales 1 to 3, final renders and thumbnails, every setting of the product's
// control table at a corner of its range with the stages mostly on, with brush masks,
// curves, cross centres, split views and the host's mask; each picture on one part and on
// three. A sample outside 0..max or different bytes on one and three parts (where the
// product's render does not depend on the part count) is a failure; a sanitizer report or a
// crash ends the run.
#pragma once
#include "products/effects/effects_controls.h"
#include "products/effects/render/effects_render_controls.h"
#include "products/effects/render/effects_render_state.h"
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

inline uint32_t gNativeRandomState = 12345;

inline int NativeRandom(int lo, int hi)
{
    gNativeRandomState = gNativeRandomState * 1664525u + 1013904223u;
    return lo + (int)((gNativeRandomState >> 8) % (uint32_t)(hi - lo + 1));
}

// A value of the control table's row: the range's ends and their neighbours, 0, or any value
// in between; a combo's or a tab's items; a check box on or off; any colour.
inline int ControlCorner(const ControlRow &row)
{
    int items = 1;
    for (const char *t = row.text; t && *t; t++) items += *t == '\n';
    switch (row.kind) {
    case CK_SLIDER: {
        const int lo = row.range.min, hi = row.range.max;
        const int pick[] = {lo, hi, lo + 1, hi - 1, lo < 0 && hi > 0 ? 0 : lo, NativeRandom(lo, hi), NativeRandom(lo, hi)};
        return pick[NativeRandom(0, 6)];
    }
    case CK_COMBOBOX:
    case CK_TAB:
    case CK_LISTBAR: return NativeRandom(0, items - 1);
    case CK_CHECKBOX: return NativeRandom(0, 1);
    case CK_OWNERDRAW: return NativeRandom(0, 2) ? NativeRandom(0, 0xFFFFFF) : NativeRandom(0, 1) * 0xFFFFFF;
    default: return row.value == CT_UNSET ? 0 : row.value;
    }
}

// Every setting (controls below 310) at a corner of its range, the given stage intensities
// mostly on, and the preview's switches.
inline void RandomControlSettings(const EffectsWindow &window, int *c, const std::vector<int> &stages)
{
    memset(c, 0, sizeof(int) * MAX_CONTROL_SLOTS);
    for (size_t i = 0; i < window.controlCount; i++) {
        const ControlRow &row = window.controls[i].row;
        if (row.n >= 0 && row.n < MAX_CONTROL_SLOTS && row.n != RC_MULTI_CPU_OFF)
            c[row.n] = row.value == CT_UNSET ? 0 : row.value;
    }
    for (size_t i = 0; i < window.controlCount; i++) {
        const ControlRow &row = window.controls[i].row;
        if (row.n >= 0 && row.n < 310 && NativeRandom(0, 3) != 0)
            c[row.n] = ControlCorner(row);
    }
    for (int k : stages)
        if (c[k] == 0 && NativeRandom(0, 4) != 0)
            c[k] = NativeRandom(1, 100);
    if (NativeRandom(0, 2) == 0)
        c[RC_MASK_METHOD] = NativeRandom(2, 4);
    c[RC_PREVIEW] = NativeRandom(0, 15) != 0;
    c[RC_SHOW_MASK] = NativeRandom(0, 7) == 0;
    c[RC_SHOW_BRUSH] = NativeRandom(0, 7) == 0;
    c[RC_SPLIT_VIEW] = NativeRandom(0, 2) == 0 ? NativeRandom(0, 10) : 0;
    c[RC_SPLIT_SIDE_BY_SIDE] = NativeRandom(0, 3) == 0;
    c[RC_SHOW_BLOWN] = NativeRandom(0, 1);
}

// The effects products' state between renders: the brush mask and stroke at full-image size
// (or another), the curves, the cross centres (placed, far outside, or not), the split
// position and the grain seed.
inline void RandomEffectsState(int imageWidth, int imageHeight)
{
    if (NativeRandom(0, 1)) {
        const int bw = NativeRandom(0, 2) ? imageWidth : NativeRandom(1, 60);
        const int bh = NativeRandom(0, 2) ? imageHeight : NativeRandom(1, 60);
        for (int slot : {ARRAY_BRUSH_MASK, ARRAY_BRUSH_STROKE}) {
            if (slot == ARRAY_BRUSH_STROKE && NativeRandom(0, 1))
                break;
            AllocArray(slot, bw, bh, 1, CELL_U8);
            for (int i = 0; i < bw * bh; i++) ((uint8_t *)gArrays.data[slot])[i] = (uint8_t)NativeRandom(0, 255);
        }
    }
    for (int &n : gCurvePointCounts) n = 2;
    if (NativeRandom(0, 1)) {
        AllocArray(ARRAY_CURVE_POINTS, EFFECTS_CURVE_MAX_POINTS, 2, EFFECTS_CURVES, CELL_I32);
        for (int k = 0; k < EFFECTS_CURVES; k++) {
            gCurvePointCounts[k] = NativeRandom(0, 3) ? NativeRandom(2, 5) : NativeRandom(0, EFFECTS_CURVE_MAX_POINTS);
            int x = 0;
            for (int p = 0; p < EFFECTS_CURVE_MAX_POINTS; p++) {
                x = p == 0 ? 0 : x + NativeRandom(1, 40);
                PutArrayCell(ARRAY_CURVE_POINTS, p, 0, k, x > EFFECTS_CURVE_RANGE ? EFFECTS_CURVE_RANGE : x);
                PutArrayCell(ARRAY_CURVE_POINTS, p, 1, k, NativeRandom(0, EFFECTS_CURVE_RANGE));
            }
        }
    }
    for (auto &centre : gCrossCentres)
        for (int &v : centre)
            v = NativeRandom(0, 2) ? 0 : NativeRandom(0, 3) ? NativeRandom(-imageWidth, imageWidth) : NativeRandom(-100000, 100000);
    gCentreReferenceSize[0] = gCentreReferenceSize[1] = 0;
    gSplitPosition[0] = NativeRandom(0, 2) ? 0 : NativeRandom(-2 * imageWidth, 2 * imageWidth);
    gSplitPosition[1] = NativeRandom(0, 2) ? 0 : NativeRandom(-2 * imageHeight, 2 * imageHeight);
    gRenderSeed = NativeRandom(0, 100000);
}

struct NativePicture {
    int width, height;
    bool sixteen, preview, hostMask, thumbnail;
    int zoom;
    std::vector<uint8_t> source;
};

inline NativePicture RandomNativePicture()
{
    static const int sizes[][2] = {{1, 1}, {40, 40}, {41, 40}, {1, 17}, {23, 1}, {7, 9}, {2, 2}, {33, 5}};
    NativePicture p;
    const int *size = sizes[NativeRandom(0, 7)];
    p.width = size[0];
    p.height = size[1];
    p.sixteen = NativeRandom(0, 1) == 1;
    p.preview = NativeRandom(0, 3) != 0;
    p.thumbnail = NativeRandom(0, 9) == 0 && !p.sixteen;
    p.zoom = p.preview ? NativeRandom(1, 3) : 1;
    p.hostMask = NativeRandom(0, 5) == 0;
    const int M = p.sixteen ? 32768 : 255, n = p.width * p.height * 3;
    p.source.resize((size_t)n * (p.sixteen ? 2 : 1));
    for (int i = 0; i < n; i++) {
        const int v = NativeRandom(0, 5) == 0 ? NativeRandom(0, 1) * M : NativeRandom(0, M);
        if (p.sixteen)
            ((uint16_t *)p.source.data())[i] = (uint16_t)v;
        else
            p.source[i] = (uint8_t)v;
    }
    return p;
}

// One RenderImage of the picture into a copy of its source (or the thumbnail array); the
// output samples.
inline std::vector<int> RenderNativePicture(const NativePicture &p)
{
    static FilterRecord record;
    std::vector<uint8_t> out = p.source;
    FilterState &s = gFilterState;
    s.imageMode = p.sixteen ? 11 : 3;
    s.previewFlag = p.preview;
    s.zoom = p.zoom;
    s.workRect = {0, p.width, 0, p.height};
    s.areaWidth = s.outputWidth = p.width;
    s.areaHeight = s.outputHeight = p.height;
    s.imageWidth = s.imageSizeWidth = p.width * p.zoom;
    s.imageHeight = s.imageSizeHeight = p.height * p.zoom;
    s.sourceChannels = s.outputChannels = 3;
    s.sourceRowBytes = s.outputRowBytes = p.width * 3 * (p.sixteen ? 2 : 1);
    s.sourceData = (void *)p.source.data();
    s.outputData = out.data();
    record.haveMask = p.hostMask;
    gFilterRecord = &record;
    gUseHostMask = p.hostMask;
    gThumbnailMode = p.thumbnail;
    const int n = p.width * p.height * 3;
    if (p.thumbnail) {
        AllocArray(ARRAY_THUMBNAIL, p.width, p.height, 3, CELL_U8);
        for (int i = 0; i < n; i++) ((uint8_t *)gArrays.data[ARRAY_THUMBNAIL])[i] = p.source[i];
    }
    gJobState.abortFlag = 0;
    RenderImage(&s);
    gThumbnailMode = 0;
    std::vector<int> samples(n);
    const uint8_t *bytes = p.thumbnail ? (const uint8_t *)gArrays.data[ARRAY_THUMBNAIL] : out.data();
    for (int i = 0; i < n; i++) samples[i] = p.sixteen && !p.thumbnail ? ((const uint16_t *)bytes)[i] : bytes[i];
    return samples;
}

// rounds pictures (QV_ROUNDS and QV_SEED in the environment change the number and the
// start); productState sets the product's own tables after the arrays were freed;
// partsAlike(controls) tells whether the settings give the same bytes on any number of parts.
// Returns the number of failures (the first ones are printed).
inline int CheckEffectsRenders(const EffectsWindow &window, const std::vector<int> &stages, void (*productState)(),
                               bool (*partsAlike)(const int *controls), int rounds)
{
    if (getenv("QV_ROUNDS"))
        rounds = atoi(getenv("QV_ROUNDS"));
    if (getenv("QV_SEED"))
        gNativeRandomState = (uint32_t)atoi(getenv("QV_SEED"));
    int failures = 0;
    auto fail = [&](const char *what, int a, int b) {
        if (failures++ < 20)
            fprintf(stderr, "FAIL %s (%d, %d)\n", what, a, b);
    };
    int *c = gFilterState.controlValues;
    for (int round = 0; round < rounds; round++) {
        const NativePicture p = RandomNativePicture();
        SetBitDepthConstants(p.sixteen ? 16 : 8);
        FreeAllArrays();
        productState();
        RandomEffectsState(p.width * p.zoom, p.height * p.zoom);
        RandomControlSettings(window, c, stages);
        c[RC_MULTI_CPU_OFF] = 1;
        const std::vector<int> one = RenderNativePicture(p);
        const int M = p.sixteen ? 32768 : 255;
        for (size_t i = 0; i < one.size(); i++)
            if (one[i] < 0 || one[i] > M)
                fail("render sample in range", round, one[i]);
        c[RC_MULTI_CPU_OFF] = 0;
        if (!p.thumbnail && partsAlike(c) && RenderNativePicture(p) != one)
            fail("same bytes on one and three parts", round, p.sixteen);
    }
    FreeAllArrays();
    return failures;
}
