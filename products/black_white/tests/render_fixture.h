// An in-memory render of the black-and-white product: a small RGB picture as the source of
// the WorkRect (and as the open image, array 95), the output a copy of it, the control values
// and the Select tables at their defaults. RenderImage runs exactly as the host calls it.
#pragma once
#include <gtest/gtest.h>
#include "products/black_white/render_controls.h"
#include "products/black_white/render_driver.h"
#include "products/black_white/render_state.h"
#include "products/black_white/tonal_look.h"
#include "render_area.h"
#include "products/effects/render/tests/render_picture.h"
#include "framework/product.h"
#include "host/filter_record.h"
#include "imaging/arrays.h"
#include "imaging/curves.h"
#include "imaging/pixels.h"
#include "imaging/random.h"
#include "imaging/threads.h"

#include <functional>
#include <stdint.h>
#include <string.h>
#include <vector>

// The renderer's process-wide state as a fresh run finds it: no arrays, no cached tonal-look
// histogram, every processor, nothing cancelled, no thumbnail, stroke, split drag or host
// mask, and the fixed random seed the pinned pictures were made with.
inline void ResetRenderRun()
{
    FreeAllArrays();
    ForgetToneLookHistogram();
    SetCpuCountOverride(0);
    gJobState.abortFlag = 0;
    gFilterCallState.result = 0;
    gThumbnailMode = gBrushStrokeActive = gSplitDragActive = gUseHostMask = 0;
    gSplitPosition[0] = gSplitPosition[1] = 0;
    gCentreReferenceSize[0] = gCentreReferenceSize[1] = 0;
    gRenderSeed = 12345;
}

struct RenderFixture : ::testing::Test, RenderPicture {
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    void Reset()
    {
        ResetRenderRun();
        SetBitDepthConstants(8);
        for (int &n : gCurvePointCounts) n = 2;
        memset(gFilterState.controlValues, 0, sizeof gFilterState.controlValues);
        int *c = gFilterState.controlValues;
        c[RC_PREVIEW] = 1;
        c[RC_FILTER_HUE] = 75;
        c[RC_HIGHLIGHT_HUE] = 25;
        c[RC_SPLIT_THRESHOLD] = 128;
        c[RC_SPLIT_TRANSITION] = 64;
        c[RC_TONAL_LOOK_TYPE] = 1;
        c[RC_FRAME_OUTSIDE] = 250;
        c[RC_FRAME_INSIDE] = 80;
        c[RC_FRAME_BORDER] = 20;
        c[RC_FRAME_CELL] = 160;
        c[RC_FRAME_ROUNDNESS] = 10;
        MakeDefaultSelectTables();
        memset(gFilterState.productArea, 0, sizeof gFilterState.productArea);
        gFilterState.sourceData = gFilterState.outputData = nullptr;
        source.clear();
        output.clear();
    }

    static int *Controls() { return gFilterState.controlValues; }
    static void SetSlot(int slot, int column, int value) { PutArrayCell(ARRAY_SELECTION_SLOTS, slot, column, 0, value); }
    static void SetRange(int slot, int column, int value) { PutArrayCell(ARRAY_SELECTION_RANGES, slot, column, 0, value); }

    // A w x h picture: pixel(x, y, c) gives each sample (0..255 or 0..32768). It is the open
    // image too, so that the Tonal Look counts its histogram.
    void SetImage(int width, int height, bool wide, const std::function<int(int, int, int)> &pixel)
    {
        MakePicture(width, height, wide, pixel);
        AllocArray(95, w, h, 3, CellBytes());
        memcpy(gArrays.data[95], source.data(), source.size());
    }

    void SetGreyImage(int width, int height, bool wide, const std::function<int(int, int)> &grey)
    {
        SetImage(width, height, wide, [&](int x, int y, int) { return grey(x, y); });
    }

    // A grey output pixel: the three channels agree and this is their value.
    int Grey(int x, int y) const
    {
        EXPECT_EQ(Out(x, y, 0), Out(x, y, 1)) << "at " << x << "," << y;
        EXPECT_EQ(Out(x, y, 0), Out(x, y, 2)) << "at " << x << "," << y;
        return Out(x, y, 0);
    }
};
