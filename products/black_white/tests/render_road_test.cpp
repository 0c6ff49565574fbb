// The whole render road of the host with the product's RenderImage: the open image becomes the
// preview proxy at a zoom, the preview renders into array 98 and the full image into array 96,
// with the control values copied from the controls as every preview render does.
#include "render_fixture.h"
#include "host/host_numbers.h"
#include "host/render_road.h"
#include "windowless_road.h"

namespace {

// Stripes of 10 columns: red, green, blue, grey 100 (times 128 at 16 bits).
const int kStripes[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {100, 100, 100}};

struct RenderRoad : RenderFixture {
    FilterRecord record = {};
    BigDocumentRecord big = {};
    int scale = 1;

    void SetUp() override
    {
        RenderFixture::SetUp();
        EnterWindowlessRoad(record, big);
        // the controls: the defaults the render reads (Preview on, filter hue 75)
        for (int n = 0; n < CONTROL_SLOTS; n++) gParameterBlock->controls[n].value = gFilterState.controlValues[n];
    }
    void TearDown() override
    {
        LeaveWindowlessRoad();
        RenderFixture::TearDown();
    }
    void OpenStripes(int cellBytes)
    {
        scale = cellBytes == CELL_U16 ? 128 : 1;
        ASSERT_EQ(AllocArray(ARRAY_OPEN_IMAGE, 40, 30, 3, cellBytes), 1);
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 40; x++)
                for (int c = 0; c < 3; c++) PutArrayCell(ARRAY_OPEN_IMAGE, x, y, c, kStripes[x / 10][c] * scale);
        SetupFilterRecordFromImage();
    }
    // The preview of a 30 x 20 area at zoom 2: the whole image, 20 x 15.
    void RenderThePreview()
    {
        gFilterCallState.previewTop = gFilterCallState.previewLeft = 0;
        gFilterCallState.previewBottom = 22;
        gFilterCallState.previewRight = 32;
        int zoom = 2, origin[2] = {0, 0};
        SetupPreviewProxy(&gFilterCallState, &zoom, 0, origin);
        gFilterWindow.zoomDivisor = zoom;
        RenderPreview(&gFilterCallState);
    }
    static void ExpectGreys(int slot, int stripeWidth, const int greys[4])
    {
        for (int stripe = 0; stripe < 4; stripe++)
            for (int c = 0; c < 3; c++)
                EXPECT_EQ(GetArrayCell(slot, stripe * stripeWidth + 1, 3, c), greys[stripe])
                    << "slot " << slot << " stripe " << stripe << " channel " << c;
    }
};

TEST_F(RenderRoad, PreviewAndFullImageShowTheFilteredGreys)
{
    OpenStripes(CELL_U8);
    RenderThePreview();
    ASSERT_EQ(GetArrayInfo(ARRAY_PREVIEW_OUTPUT, ARRAYINFO_WIDTH), 20);
    const int greys[4] = {48, 206, 0, 100};   // the default filter: 255 * 60 / 315, 255 * 255 / 315
    ExpectGreys(ARRAY_PREVIEW_OUTPUT, 5, greys);
    EXPECT_EQ(GetArrayCell(ARRAY_PREVIEW_INPUT, 1, 3, 0), 255);   // the proxy stays unfiltered

    gFilterState.previewFlag = 0;
    RenderFullImage();
    gFilterState.previewFlag = 1;
    ASSERT_EQ(GetArrayInfo(ARRAY_FULL_RESULT, ARRAYINFO_WIDTH), 40);
    ExpectGreys(ARRAY_FULL_RESULT, 10, greys);
    EXPECT_EQ(gFilterState.zoom, 2);   // the road gives the zoom back
}

TEST_F(RenderRoad, SixteenBitImagesKeepTheirDepth)
{
    OpenStripes(CELL_U16);
    RenderThePreview();
    const int greys[4] = {32640 * 60 / 315, 32640 * 255 / 315, 0, 12800};
    ExpectGreys(ARRAY_PREVIEW_OUTPUT, 5, greys);
    gFilterState.previewFlag = 0;
    RenderFullImage();
    gFilterState.previewFlag = 1;
    ExpectGreys(ARRAY_FULL_RESULT, 10, greys);
}

TEST_F(RenderRoad, ThePreviewSwitchActsOnlyOnThePreview)
{
    OpenStripes(CELL_U8);
    gParameterBlock->controls[RC_PREVIEW].value = 0;
    RenderThePreview();
    EXPECT_EQ(GetArrayCell(ARRAY_PREVIEW_OUTPUT, 1, 3, 0), 255);   // unfiltered
    gFilterState.previewFlag = 0;
    RenderFullImage();
    gFilterState.previewFlag = 1;
    EXPECT_EQ(GetArrayCell(ARRAY_FULL_RESULT, 1, 3, 0), 48);       // the saved image carries the effect
}

}   // namespace
