// The render road without a window: the fit divisor, the proxy at several zooms and scroll
// positions, the render buffers, the two roads through the test product, and the 16-bit
// helpers, all with exact values.
#include <gtest/gtest.h>
#include "framework/event_road.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "host/file_list.h"
#include "host/filter_record.h"
#include "host/host_numbers.h"
#include "host/render_road.h"
#include "imaging/arrays.h"
#include "imaging/pixels.h"
#include "imaging/work_arrays.h"
#include "test_product.h"
#include "windowless_road.h"

#include <algorithm>

#include <string.h>
#include <vector>

namespace {

// ------------------------------------------------------------------ fit divisor

struct FitCase {
    int imageWidth, imageHeight;
    Rect16 preview;   // top, left, bottom, right
    int expected;
};

TEST(FitZoomTest, SmallestDivisorAtWhichTheImageFits)
{
    const FitCase cases[] = {
        {4000, 3000, {0, 0, 308, 458}, 10},   // ceil(4000 / 456) = 9, ceil(3000 / 306) = 10
        {4000, 3000, {10, 20, 318, 478}, 10}, // only the size counts
        {100, 50, {0, 0, 308, 458}, 1},       // smaller than the preview
        {456, 306, {0, 0, 308, 458}, 1},      // exactly the inset preview
        {457, 306, {0, 0, 308, 458}, 2},
        {4000, 3, {0, 0, 308, 458}, 3},       // 9 would leave no row: the first divisor below that keeps one
        {10, 10, {0, 0, 2, 2}, 10},           // nothing inside the inset: one pixel is shown
    };
    for (const FitCase &c : cases) {
        Rect32 image = {0, 0, c.imageHeight, c.imageWidth};
        Rect16 preview = c.preview;
        EXPECT_EQ(ComputeFitZoom(&image, &preview), c.expected) << c.imageWidth << " x " << c.imageHeight;
        // the preview rectangle has moved inward by one pixel on every side
        EXPECT_EQ(preview.top, c.preview.top + 1);
        EXPECT_EQ(preview.left, c.preview.left + 1);
        EXPECT_EQ(preview.bottom, c.preview.bottom - 1);
        EXPECT_EQ(preview.right, c.preview.right - 1);
    }
}

// ------------------------------------------------------------------ proxy

// The open image: 40 x 30 with R = x, G = y, B = 7 (or the same times 100 at 16 bits).
struct ProxyTest : ::testing::Test {
    FilterRecord record = {};
    BigDocumentRecord big = {};
    int scale = 1;

    void SetUp() override
    {
        ResetTestProduct();
        EnterWindowlessRoad(record, big);
        SetPreview(22, 32);   // 30 x 20 inside the inset
        MakeImage(CELL_U8);
    }
    void TearDown() override
    {
        FreeAllArrays();
        LeaveWindowlessRoad();
        gFilterState.magnification = 1;
        ResetTestProduct();
    }
    void SetPreview(int height, int width)
    {
        gFilterCallState.previewTop = 0;
        gFilterCallState.previewLeft = 0;
        gFilterCallState.previewBottom = (int16_t)height;
        gFilterCallState.previewRight = (int16_t)width;
    }
    void MakeImage(int cellBytes)
    {
        scale = cellBytes == CELL_U16 ? 100 : 1;
        ASSERT_EQ(AllocArray(ARRAY_OPEN_IMAGE, 40, 30, 3, cellBytes), 1);
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 40; x++) {
                PutArrayCell(ARRAY_OPEN_IMAGE, x, y, 0, x * scale);
                PutArrayCell(ARRAY_OPEN_IMAGE, x, y, 1, y * scale);
                PutArrayCell(ARRAY_OPEN_IMAGE, x, y, 2, 7 * scale);
            }
        SetupFilterRecordFromImage();
    }
    // Sets up the proxy for a zoom and an origin; returns the zoom written back.
    int Setup(int zoom, int originX = 0, int originY = 0, int *outX = nullptr, int *outY = nullptr)
    {
        int origin[2] = {originX, originY};
        SetPreview(22, 32);
        SetupPreviewProxy(&gFilterCallState, &zoom, 0, origin);
        if (outX) *outX = origin[0];
        if (outY) *outY = origin[1];
        return zoom;
    }
    static Rect32 Visible()
    {
        Rect32 r;
        GetOutRect(&r);
        return r;
    }
    // The proxy's pixel (x, y) is the image's (zoom (left + x), zoom (top + y)).
    void ExpectProxySampled(int zoom)
    {
        Rect32 v = Visible();
        int w = v.right - v.left, h = v.bottom - v.top;
        ASSERT_EQ(GetArrayInfo(ARRAY_PREVIEW_INPUT, ARRAYINFO_WIDTH), w);
        ASSERT_EQ(GetArrayInfo(ARRAY_PREVIEW_INPUT, ARRAYINFO_HEIGHT), h);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                ASSERT_EQ(GetArrayCell(ARRAY_PREVIEW_INPUT, x, y, 0), zoom * (v.left + x) * scale) << x << "," << y;
                ASSERT_EQ(GetArrayCell(ARRAY_PREVIEW_INPUT, x, y, 1), zoom * (v.top + y) * scale) << x << "," << y;
                ASSERT_EQ(GetArrayCell(ARRAY_PREVIEW_INPUT, x, y, 2), 7 * scale);
            }
    }
};

struct ZoomCase {
    int requested, used;
    Rect32 visible;   // top, left, bottom, right in area coordinates
};

TEST_F(ProxyTest, ZoomRulesAndTheVisiblePartAtSeveralZooms)
{
    const ZoomCase cases[] = {
        {1, 1, {5, 5, 25, 35}},        // 40 x 30 in 30 x 20: centred
        {2, 2, {0, 0, 15, 20}},        // 20 x 15 fits whole
        {ZOOM_FIT, 2, {0, 0, 15, 20}}, // fit: max(ceil(40 / 30), ceil(30 / 20))
        {3, 3, {0, 0, 10, 13}},
        {13, 14, {0, 0, 2, 2}},        // 13 is never used
        {15, 16, {0, 0, 1, 2}},        // nor 15
        {0, 1, {5, 5, 25, 35}},
        {-5, 1, {5, 5, 25, 35}},
    };
    for (const ZoomCase &c : cases) {
        int used = Setup(c.requested);
        EXPECT_EQ(used, c.used) << c.requested;
        Rect32 v = Visible();
        EXPECT_EQ(v.top, c.visible.top) << c.requested;
        EXPECT_EQ(v.left, c.visible.left) << c.requested;
        EXPECT_EQ(v.bottom, c.visible.bottom) << c.requested;
        EXPECT_EQ(v.right, c.visible.right) << c.requested;
        Rect32 in;
        GetInRect(&in);
        EXPECT_EQ(in.left, v.left);
        EXPECT_EQ(gFilterState.outRect[1], v.left);
        EXPECT_EQ(gFilterState.inRect[2], v.bottom);
        EXPECT_EQ(gFilterState.zoom, c.used);
        EXPECT_EQ(record.inputRate, c.used << 16);
        EXPECT_EQ(record.maskRate, c.used << 16);
        ExpectProxySampled(c.used);
    }
}

TEST_F(ProxyTest, ZoomBeyondTheImageLeavesNoProxy)
{
    EXPECT_EQ(Setup(40000), 30000);
    EXPECT_EQ(GetArrayData(ARRAY_PREVIEW_INPUT), nullptr);
}

TEST_F(ProxyTest, SixteenBitImagesKeepTheirCells)
{
    MakeImage(CELL_U16);
    EXPECT_EQ(Setup(2), 2);
    EXPECT_EQ(GetArrayInfo(ARRAY_PREVIEW_INPUT, ARRAYINFO_CELLBYTES), CELL_U16);
    ExpectProxySampled(2);
}

TEST_F(ProxyTest, ScrollingMovesTheVisiblePartAndStopsAtTheEdges)
{
    int x = 0, y = 0;
    // 4 to the right and 4 up at zoom 1: both inside
    Setup(1, 4, -4, &x, &y);
    Rect32 v = Visible();
    EXPECT_EQ(v.left, 9);
    EXPECT_EQ(v.top, 1);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, -4);
    ExpectProxySampled(1);

    // far beyond the right edge: the part stops there and the origin is pulled back
    Setup(1, 100, 0, &x, &y);
    v = Visible();
    EXPECT_EQ(v.left, 10);
    EXPECT_EQ(v.right, 40);
    EXPECT_EQ(x, 100 - 95);

    // at zoom 2 the origin counts in image pixels: 7 / 2 = 3 and -9 / 2 = -4 (toward zero);
    // the whole area is shown, so both are taken back by twice the correction
    Setup(2, 7, -9, &x, &y);
    v = Visible();
    EXPECT_EQ(v.left, 0);
    EXPECT_EQ(v.top, 0);
    EXPECT_EQ(x, 7 - 2 * 3);
    EXPECT_EQ(y, -9 + 2 * 4);
}

TEST_F(ProxyTest, MagnificationShowsASmallerPart)
{
    gFilterState.magnification = 2;
    Setup(1);
    Rect32 v = Visible();   // 15 x 10 area pixels of the 30 x 20 preview
    EXPECT_EQ(v.left, 12);
    EXPECT_EQ(v.right, 27);
    EXPECT_EQ(v.top, 10);
    EXPECT_EQ(v.bottom, 20);
    ExpectProxySampled(1);
}

TEST_F(ProxyTest, NothingBeforeTheWindowIsReadyOrWithoutAnImage)
{
    gFilterWindow.windowReady = 0;
    int zoom = 15;
    SetupPreviewProxy(&gFilterCallState, &zoom, 0, nullptr);
    EXPECT_EQ(zoom, 15);
    EXPECT_EQ(GetArrayData(ARRAY_PREVIEW_INPUT), nullptr);
    gFilterWindow.windowReady = 1;
    FreeArray(ARRAY_OPEN_IMAGE);
    SetupPreviewProxy(&gFilterCallState, &zoom, 0, nullptr);
    EXPECT_EQ(zoom, 15);
}

// ------------------------------------------------------------------ the two roads

std::vector<int> gSelectors;
WorkRect gSeenWorkRect;
int gSeenAreaWidth, gSeenAreaHeight, gSeenZoom;

int RecordBefore(FilterState *)
{
    gSelectors.push_back(SEL_BEFORE_RENDER);
    return 11;
}

int InvertArea(FilterState *s)
{
    gSelectors.push_back(SEL_RENDER);
    gSeenWorkRect = s->workRect;
    gSeenAreaWidth = s->areaWidth;
    gSeenAreaHeight = s->areaHeight;
    gSeenZoom = s->zoom;
    int maximum = s->imageMode == 11 ? 32768 : 255;
    for (int y = s->workRect.top; y < s->workRect.bottom; y++)
        for (int x = s->workRect.left; x < s->workRect.right; x++)
            for (int c = 0; c < 3; c++)
                s->accessors.writeOutput(x, y, c, maximum - s->accessors.readSource(x, y, c));
    return 12;
}

int RecordAfter(FilterState *)
{
    gSelectors.push_back(SEL_AFTER_RENDER);
    return 13;
}

int RenderAgain(FilterState *s)
{
    gSelectors.push_back(SEL_RENDER);
    return RenderPreview(&gFilterCallState) + 100 * (s->previewFlag == 1);
}

struct RoadTest : ProxyTest {
    void SetUp() override
    {
        ProxyTest::SetUp();
        gSelectors.clear();
        gTestHooks.beforeRender = RecordBefore;
        gTestHooks.render = InvertArea;
        gTestHooks.afterRender = RecordAfter;
    }
};

TEST_F(RoadTest, PreviewRunsTheThreeSelectorsOnACopyOfTheProxy)
{
    Setup(1);
    EXPECT_EQ(RenderPreview(&gFilterCallState), 13);
    EXPECT_EQ(gSelectors, (std::vector<int>{SEL_BEFORE_RENDER, SEL_RENDER, SEL_AFTER_RENDER}));
    // the visible part (5, 5)..(35, 25) of the 40 x 30 area
    EXPECT_EQ(gSeenWorkRect.left, 5);
    EXPECT_EQ(gSeenWorkRect.top, 5);
    EXPECT_EQ(gSeenWorkRect.right, 35);
    EXPECT_EQ(gSeenWorkRect.bottom, 25);
    EXPECT_EQ(gSeenAreaWidth, 40);
    EXPECT_EQ(gSeenAreaHeight, 30);
    EXPECT_EQ(gFilterState.halfDiagonal, 25);
    // 98 is the inverted proxy; 97 is untouched
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 30; x++) {
            ASSERT_EQ(GetArrayCell(ARRAY_PREVIEW_OUTPUT, x, y, 0), 255 - (x + 5));
            ASSERT_EQ(GetArrayCell(ARRAY_PREVIEW_OUTPUT, x, y, 1), 255 - (y + 5));
            ASSERT_EQ(GetArrayCell(ARRAY_PREVIEW_INPUT, x, y, 0), x + 5);
        }
    // at zoom 2 the area is 20 x 15 and shown whole
    Setup(2);
    gSelectors.clear();
    RenderPreview(&gFilterCallState);
    EXPECT_EQ(gSeenWorkRect.right, 20);
    EXPECT_EQ(gSeenWorkRect.bottom, 15);
    EXPECT_EQ(gSeenAreaWidth, 20);
    EXPECT_EQ(GetArrayCell(ARRAY_PREVIEW_OUTPUT, 3, 2, 0), 255 - 6);
}

TEST_F(RoadTest, NoRenderWhileTheCallResultIsSetOrWithoutAProxy)
{
    Setup(1);
    gFilterCallState.result = ERR_USER_CANCEL;
    EXPECT_EQ(RenderPreview(&gFilterCallState), 0);
    EXPECT_TRUE(gSelectors.empty());
    gFilterCallState.result = 0;
    FreeArray(ARRAY_PREVIEW_INPUT);
    EXPECT_EQ(RenderPreview(&gFilterCallState), 11);   // BeforeRender only
    EXPECT_EQ(gSelectors, (std::vector<int>{SEL_BEFORE_RENDER}));
}

TEST_F(RoadTest, ARenderRequestedWhileOneRunsIsDroppedAndCounted)
{
    Setup(1);
    gTestHooks.render = RenderAgain;
    int dropped = GetDroppedRenderCount();
    RenderPreview(&gFilterCallState);
    EXPECT_EQ(GetDroppedRenderCount(), dropped + 1);
    EXPECT_EQ(gSelectors, (std::vector<int>{SEL_BEFORE_RENDER, SEL_RENDER, SEL_AFTER_RENDER}));
}

TEST_F(RoadTest, TheFullImageRendersAtZoomOneIntoItsOwnArray)
{
    Setup(3);
    gFilterState.previewFlag = 0;
    RenderFullImage();
    gFilterState.previewFlag = 1;
    EXPECT_EQ(gSelectors, (std::vector<int>{SEL_BEFORE_RENDER, SEL_RENDER, SEL_AFTER_RENDER}));
    EXPECT_EQ(gSeenZoom, 1);
    EXPECT_EQ(gFilterState.zoom, 3);   // back as it was
    EXPECT_EQ(gSeenWorkRect.left, 0);
    EXPECT_EQ(gSeenWorkRect.top, 0);
    EXPECT_EQ(gSeenWorkRect.right, 40);
    EXPECT_EQ(gSeenWorkRect.bottom, 30);
    EXPECT_EQ(gSeenAreaWidth, 40);
    EXPECT_EQ(gSeenAreaHeight, 30);
    ASSERT_EQ(GetArrayInfo(ARRAY_FULL_RESULT, ARRAYINFO_WIDTH), 40);
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 40; x++) {
            ASSERT_EQ(GetArrayCell(ARRAY_FULL_RESULT, x, y, 0), 255 - x);
            ASSERT_EQ(GetArrayCell(ARRAY_FULL_RESULT, x, y, 2), 255 - 7);
            ASSERT_EQ(GetArrayCell(ARRAY_OPEN_IMAGE, x, y, 0), x);
        }
}

// A product that keeps render buffers hears that they are stale whenever the proxy is
// rebuilt, and before and after every full-image render (the preview buffers serve neither
// the whole image nor the other way round). Marker -1 stands for the reset.
TEST_F(RoadTest, TheProductsRenderCacheIsResetForEveryNewProxyAndAroundTheFullImage)
{
    gProductSettingsHooks.ResetRenderCache = [] { gSelectors.push_back(-1); };
    Setup(2);
    EXPECT_EQ(gSelectors, std::vector<int>{-1});
    gSelectors.clear();
    RenderPreview(&gFilterCallState);   // the same proxy: the kept buffers still serve
    EXPECT_EQ(gSelectors, (std::vector<int>{SEL_BEFORE_RENDER, SEL_RENDER, SEL_AFTER_RENDER}));
    gSelectors.clear();
    gFilterState.previewFlag = 0;
    RenderFullImage();
    gFilterState.previewFlag = 1;
    EXPECT_EQ(gSelectors, (std::vector<int>{-1, SEL_BEFORE_RENDER, SEL_RENDER, SEL_AFTER_RENDER, -1}));
    gProductSettingsHooks = ProductSettingsHooks();
}

// The render border a product asks for in BeforeRender (the sharpening product's padding)
// holds through the buffer set-up into the render; every render starts from 0 again.
TEST_F(RoadTest, TheBorderAskedForInBeforeRenderHoldsForTheRender)
{
    static int border, seen;
    gTestHooks.beforeRender = [](FilterState *) { return RenderBorder() = border, 0; };
    gTestHooks.render = [](FilterState *) { return seen = RenderBorder(), 1; };
    Setup(1);
    border = 34;
    RenderPreview(&gFilterCallState);
    EXPECT_EQ(seen, 34);
    gFilterState.previewFlag = 0;
    border = 8;
    RenderFullImage();
    EXPECT_EQ(seen, 8);
    gTestHooks.beforeRender = [](FilterState *) { return 0; };
    RenderFullImage();
    gFilterState.previewFlag = 1;
    EXPECT_EQ(seen, 0);
}

TEST_F(RoadTest, SixteenBitImagesRenderOnTheirOwnScale)
{
    MakeImage(CELL_U16);
    gFilterState.previewFlag = 0;
    RenderFullImage();
    gFilterState.previewFlag = 1;
    EXPECT_EQ(GetArrayCell(ARRAY_FULL_RESULT, 39, 29, 0), 32768 - 3900);
    EXPECT_EQ(GetArrayCell(ARRAY_FULL_RESULT, 0, 0, 0), 32768);
}

TEST_F(RoadTest, NoFullRenderWithoutAnImage)
{
    FreeArray(ARRAY_OPEN_IMAGE);
    RenderFullImage();
    EXPECT_TRUE(gSelectors.empty());
    EXPECT_EQ(GetArrayData(ARRAY_FULL_RESULT), nullptr);
}

// ------------------------------------------------------------------ 16-bit helpers

std::vector<int> Cells(int slot)
{
    std::vector<int> out;
    int n = (int)(gArrays.byteSize[slot] / gArrays.cellBytes[slot]);
    for (int i = 0; i < n; i++)
        out.push_back(gArrays.cellBytes[slot] == 2 ? ((uint16_t *)gArrays.data[slot])[i]
                                                   : ((uint8_t *)gArrays.data[slot])[i]);
    return out;
}

void Fill16(int slot, const std::vector<int> &values)
{
    ASSERT_EQ(AllocArray(slot, (int)values.size(), 1, 1, CELL_U16), 1);
    for (size_t i = 0; i < values.size(); i++)
        ((uint16_t *)gArrays.data[slot])[i] = (uint16_t)values[i];
}

TEST(SixteenBitTest, HalvingExpandingAndConversionToEightBits)
{
    Fill16(60, {0, 1, 2, 3, 32768, 65534, 65535});
    EXPECT_EQ(Halve16Bit(60), 1);
    EXPECT_EQ(Cells(60), (std::vector<int>{0, 0, 1, 1, 16384, 32767, 32767}));

    // v * 65535 / 32768 in integers
    Fill16(60, {0, 1, 2, 16384, 32767, 32768});
    EXPECT_EQ(Expand16Bit(60), 1);
    EXPECT_EQ(Cells(60), (std::vector<int>{0, 1, 3, 32767, 65533, 65535}));

    // v >> 7; 32768 and above give 255
    Fill16(60, {0, 127, 128, 16383, 32639, 32640, 32767, 32768, 40000});
    ASSERT_EQ(AllocArray(61, 9, 1, 1, CELL_U8), 1);
    EXPECT_EQ(Convert16To8Bit(60, 61), 1);
    EXPECT_EQ(Cells(61), (std::vector<int>{0, 0, 1, 127, 254, 255, 255, 255, 255}));

    // refused: a 1-byte source, a destination without data or with too few cells
    EXPECT_EQ(Halve16Bit(61), 0);
    EXPECT_EQ(Expand16Bit(61), 0);
    EXPECT_EQ(Convert16To8Bit(61, 60), 0);
    EXPECT_EQ(Convert16To8Bit(60, 62), 0);
    ASSERT_EQ(AllocArray(62, 8, 1, 1, CELL_U8), 1);
    EXPECT_EQ(Convert16To8Bit(60, 62), 0);
    EXPECT_EQ(Halve16Bit(63), 0);
    FreeAllArrays();
}

// Whole images are split over the processors: every cell of a picture larger than one
// part's share, up to the last, gets the same formula as above.
TEST(SixteenBitTest, WholeImagesOnEveryProcessorCellByCell)
{
    const int w = 1001, h = 203;   // 609609 cells: ranges that end inside a row
    auto value = [](size_t i) { return (int)((i * 7919 + i / 3) % 65536); };
    ASSERT_EQ(AllocArray(64, w, h, 3, CELL_U16), 1);
    ASSERT_EQ(AllocArray(65, w, h, 3, CELL_U8), 1);
    uint16_t *p = (uint16_t *)gArrays.data[64];
    const size_t n = (size_t)w * h * 3;
    for (size_t i = 0; i < n; i++) p[i] = (uint16_t)value(i);
    EXPECT_EQ(Halve16Bit(64), 1);
    for (size_t i = 0; i < n; i++) ASSERT_EQ(p[i], value(i) >> 1) << i;
    EXPECT_EQ(Convert16To8Bit(64, 65), 1);
    const uint8_t *q = (const uint8_t *)gArrays.data[65];
    for (size_t i = 0; i < n; i++) ASSERT_EQ(q[i], (value(i) >> 1) >> 7) << i;
    EXPECT_EQ(Expand16Bit(64), 1);
    for (size_t i = 0; i < n; i++) ASSERT_EQ(p[i], (int)std::min(65535u, (uint32_t)(value(i) >> 1) * 65535u / 32768u)) << i;
    FreeAllArrays();
}

} // namespace
