// An in-memory render of the colour effects product: a small RGB picture as the source of the
// WorkRect, the output a copy of it, the control values at the neutral settings the renderer
// starts from, the Selective tables empty. RenderImage runs exactly as the host calls it.
#pragma once
#include <gtest/gtest.h>
#include "products/colour_effects/render_arrays.h"
#include "products/colour_effects/render_controls.h"
#include "products/colour_effects/render_driver.h"
#include "products/effects/render/effects_render_state.h"
#include "render_picture.h"
#include "framework/product.h"
#include "host/filter_record.h"
#include "imaging/arrays.h"
#include "imaging/pixels.h"
#include "imaging/progress.h"
#include "imaging/threads.h"

#include <functional>
#include <stdint.h>
#include <string.h>
#include <vector>

struct HuevaraRender : ::testing::Test, RenderPicture {
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    void Reset()
    {
        FreeAllArrays();
        SetCpuCountOverride(0);
        SetBitDepthConstants(8);
        gJobState.abortFlag = 0;
        gFilterCallState.result = 0;
        gThumbnailMode = gBrushStrokeActive = gSplitDragActive = gUseHostMask = 0;
        gBrushStrokeKind = 1;
        gSplitPosition[0] = gSplitPosition[1] = 0;
        gCentreReferenceSize[0] = gCentreReferenceSize[1] = 0;
        memset(gCrossCentres, 0, sizeof gCrossCentres);
        gRenderSeed = 12345;
        memset(gFilterState.controlValues, 0, sizeof gFilterState.controlValues);
        int *c = gFilterState.controlValues;
        c[RC_PREVIEW] = 1;
        c[RC_BRUSH_OPACITY] = 100;
        c[RC_VIGNETTE_SHAPE] = -100;
        c[RC_MASK_OFFSET] = c[RC_MASK_DENSITY] = 128;
        c[RC_VIGNETTE_SIZE] = c[RC_VIGNETTE_DENSITY] = 128;
        c[RC_FRAME_COLOUR] = 0xFFFFFF;
        AllocArray(ARRAY_SELECTION_SLOTS, 9, 5, 1, CELL_I32);
        FillArray(ARRAY_SELECTION_SLOTS, 0);
        AllocArray(ARRAY_SELECTION_RANGES, 9, 7, 1, CELL_I32);
        FillArray(ARRAY_SELECTION_RANGES, 0);
        memset(gFilterState.productArea, 0, sizeof gFilterState.productArea);
        gFilterState.sourceData = gFilterState.outputData = nullptr;
        source.clear();
        output.clear();
    }

    static int *Controls() { return gFilterState.controlValues; }

    int Scale() const { return sixteen ? 128 : 1; }

    // Every pixel (r, g, b) on the 8-bit scale, times 128 at 16 bits.
    void SetFlatImage(int width, int height, bool wide, int r, int g, int b)
    {
        const int k = wide ? 128 : 1, rgb[3] = {r * k, g * k, b * k};
        MakePicture(width, height, wide, [&](int, int, int c) { return rgb[c]; });
    }

    // The output pixel as (r, g, b).
    std::vector<int> Pixel(int x, int y) const { return {Out(x, y, 0), Out(x, y, 1), Out(x, y, 2)}; }

    // The final render of the same area (preview flag 0).
    void RenderFinal()
    {
        gFilterState.previewFlag = 0;
        Render();
        gFilterState.previewFlag = 1;
    }

    // An effect that covers the whole picture: the vignette in colour (r, g, b) at full
    // intensity around a centre far outside the image, so that every pixel lies beyond its
    // band (weight 0) and takes the colour.
    void CoverWithColour(int r, int g, int b)
    {
        int *c = Controls();
        c[RC_VIGNETTE] = 100;
        c[RC_VIGNETTE_COLOUR] = r | g << 8 | b << 16;
        gCrossCentres[3][0] = gCrossCentres[3][1] = 100000;
    }
};
