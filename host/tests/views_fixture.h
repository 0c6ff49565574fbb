// A preview in memory for the tests of the views: an open image shown at a zoom, with the
// rendered preview a copy of the proxy.
#pragma once
#include <gtest/gtest.h>
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "host/filter_record.h"
#include "host/host_numbers.h"
#include "host/host_settings.h"
#include "host/render_road.h"
#include "host/views.h"
#include "imaging/arrays.h"
#include "imaging/colour.h"
#include "imaging/pixels.h"
#include "test_product.h"
#include "windowless_road.h"

#include <algorithm>
#include <vector>

namespace views_test {

// An open image shown whole at zoom 1; the rendered preview (98) is a copy of the proxy.
struct PreviewFixture : ::testing::Test {
    FilterRecord record = {};
    BigDocumentRecord big = {};

    void SetUp() override
    {
        ResetTestProduct();
        EnterWindowlessRoad(record, big);
        gHostSettings.colorManagementOff = 1;
        gHistogramCache = HistogramCache();
    }
    void TearDown() override
    {
        FreeAllArrays();
        LeaveWindowlessRoad();
        gHostSettings.colorManagementOff = 0;
    }
    // pixels: r, g, b per pixel, row by row
    void Show(int width, int height, const std::vector<int> &pixels, int cellBytes = CELL_U8, int zoom = 1)
    {
        ASSERT_EQ(AllocArray(ARRAY_OPEN_IMAGE, width, height, 3, cellBytes), 1);
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                for (int c = 0; c < 3; c++)
                    PutArrayCell(ARRAY_OPEN_IMAGE, x, y, c, pixels[((size_t)y * width + x) * 3 + c]);
        SetupFilterRecordFromImage();
        Place(zoom);
    }
    void Place(int zoom)
    {
        gFilterCallState.previewTop = 0;
        gFilterCallState.previewLeft = 0;
        gFilterCallState.previewBottom = 302;
        gFilterCallState.previewRight = 402;
        int origin[2] = {0, 0};
        SetupPreviewProxy(&gFilterCallState, &zoom, 0, origin);
        ASSERT_EQ(CopyArray(ARRAY_PREVIEW_INPUT, ARRAY_PREVIEW_OUTPUT), 1);
        SetupRenderBuffers(ARRAY_PREVIEW_INPUT, ARRAY_PREVIEW_OUTPUT);
    }
    static int Cell(int row, int column) { return GetArrayCell(ARRAY_HISTOGRAM, column, row, 0); }
};

} // namespace views_test
