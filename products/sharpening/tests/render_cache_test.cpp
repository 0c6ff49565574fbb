// The render driver: which cached buffers a render builds, the automatic measurements, the
// gates, the final render's clean-up, the undo history, the timing text and a cancel.
#include "render_area.h"
#include "framework/events.h"

#include <gtest/gtest.h>

namespace {

unsigned Bits(std::initializer_list<int> buffers)
{
    unsigned b = 0;
    for (int n : buffers) b |= 1u << n;
    return b;
}
const unsigned kColourTables = Bits({KB_PROTECT_COLOR1, KB_PROTECT_COLOR2, KB_PROTECT_COLOR3});
// What the defaults read: Dual with equal radii reads the edge blur for both passes.
const unsigned kDefaultBuffers = Bits({KB_LUMINANCE, KB_EDGE_MAP, KB_EDGE_BLUR});

struct CacheTest : ::testing::Test {
    RenderArea area;
    int *cv = gFilterState.controlValues;
    void SetUp() override
    {
        area.Reset();
        // the automatic intensity serves the next render: a render from an empty cache would
        // measure it anew
        cv[KW_AUTO_INTENSITY] = 0;
        area.NewImage(30, 24, false, [](int x, int y) {
            int v = (x * 29 + y * 47 + (x ^ y) * 13) % 256;
            return Pixel{v, (v + 60) % 256, (v * 7) % 256};
        });
    }
    void TearDown() override { FreeAllArrays(); }
    unsigned Rebuilt() const { return gKeenwickRender.rebuilt; }
};

TEST_F(CacheTest, AKernelOnlySliderChangeRebuildsNoBuffer)
{
    area.Render();
    EXPECT_EQ(Rebuilt(), kDefaultBuffers | kColourTables);
    area.Render();
    EXPECT_EQ(Rebuilt(), 0u);
    const int kKernelOnly[][2] = {
        {KW_EDGE_SHARPEN, 400}, {KW_SHADOWS, 40},       {KW_WHITE_HALO, 40}, {KW_BLACK_PEAK, 90},
        {KW_HIGHLIGHTS, 200},   {KW_FADE, 25},          {KW_GLOW, -30},      {KW_GRAIN_INTENSITY, 20},
        {KW_PROTECT_TOLERANCE_1, 60}, {KW_RESATURATE, 10}, {KW_EQUALIZE, 40}, {KW_CONTRAST, -20},
    };
    for (const auto &change : kKernelOnly) {
        std::vector<uint16_t> before = area.output;
        cv[change[0]] = change[1];
        area.Render();
        EXPECT_EQ(Rebuilt(), 0u) << "control " << change[0];
        EXPECT_NE(area.output, before) << "control " << change[0];
    }
}

TEST_F(CacheTest, AScrollOrAZoomRebuildsTheTileBuffersAndKeepsTheColourTables)
{
    area.Render(true, 1, {0, 20, 0, 20});
    area.Render(true, 1, {0, 20, 0, 20});
    EXPECT_EQ(Rebuilt(), 0u);
    area.Render(true, 1, {5, 25, 3, 23});
    EXPECT_EQ(Rebuilt(), kDefaultBuffers);
    area.Render(true, 2, {5, 25, 3, 23});
    EXPECT_EQ(Rebuilt(), kDefaultBuffers);
    // a scrolled render equals a render of the same rectangle from an empty cache
    area.Render(true, 1, {5, 25, 3, 23});
    std::vector<uint16_t> cached = area.output;
    FreeAllArrays();
    ResetRenderCache();
    area.Render(true, 1, {5, 25, 3, 23});
    EXPECT_EQ(area.output, cached);
}

TEST_F(CacheTest, EachKeyControlRebuildsItsOwnBuffer)
{
    cv[KW_SOFTEN] = 20;
    cv[KW_NOISE_REMOVE] = 40;
    cv[KW_SURFACE_RADIUS] = 15;
    area.Render();
    const unsigned all = kDefaultBuffers | Bits({KB_SURFACE_BLUR, KB_SOFTEN_BLUR, KB_CHROMA_BLUR});
    EXPECT_EQ(Rebuilt(), all | kColourTables);
    const int kKeys[][3] = {
        {KW_WIDTH, 30, KB_EDGE_MAP},
        {KW_RADIUS, 12, KB_EDGE_BLUR},
        {KW_NOISE_SIZE, 10, KB_CHROMA_BLUR},
    };
    for (const auto &k : kKeys) {
        cv[k[0]] = k[1];
        area.Render();
        EXPECT_EQ(Rebuilt(), 1u << k[2]) << "control " << k[0];
    }
    cv[KW_SURFACE_RADIUS] = 20;   // both blurs of the surface radius
    area.Render();
    EXPECT_EQ(Rebuilt(), Bits({KB_SURFACE_BLUR, KB_SOFTEN_BLUR}));
    // the Median switch rebuilds them even where the radius value stays the same
    cv[KW_SURFACE_RADIUS] = 2;
    area.Render();
    cv[KW_MEDIAN] = 1;
    area.Render();
    EXPECT_EQ(Rebuilt(), Bits({KB_SURFACE_BLUR, KB_SOFTEN_BLUR}));
    area.Render();
    EXPECT_EQ(Rebuilt(), 0u);
    ForceNewEdgeMap();
    area.Render();
    EXPECT_EQ(Rebuilt(), Bits({KB_EDGE_MAP}));
}

TEST_F(CacheTest, EqualRadiiShareTheEdgeBlurUnlessTheSurfaceTakesTheMedian)
{
    // Dual with Radius = surface Radius: both passes read the edge blur
    area.Render();
    EXPECT_EQ(Rebuilt() & Bits({KB_SURFACE_BLUR}), 0u);
    cv[KW_MEDIAN] = 1;
    cv[KW_SURFACE_RADIUS] = cv[KW_RADIUS] = 2;
    area.Render();
    EXPECT_EQ(Rebuilt(), Bits({KB_SURFACE_BLUR, KB_EDGE_BLUR}));
}

TEST_F(CacheTest, TheSoftproofZoomRebuildsTheSharpeningBlursAtTheirUnscaledRadius)
{
    cv[KW_SOFTEN] = 20;
    area.Render(true, 2);
    cv[KW_ZOOM] = ZOOM_ROW_SOFTPROOF;   // radius 9 at zoom 2: 5 before, 9 now
    area.Render(true, 2);
    EXPECT_EQ(Rebuilt(), Bits({KB_EDGE_BLUR}));
    cv[KW_ZOOM] = 11;
    area.Render(true, 1);   // at zoom 1 both give 9: only the zoom changed
    area.Render(true, 1);
    cv[KW_ZOOM] = ZOOM_ROW_SOFTPROOF;
    area.Render(true, 1);
    EXPECT_EQ(Rebuilt(), 0u);
}

TEST_F(CacheTest, TheAdaptiveBuffersAndTheirMeasurement)
{
    cv[KW_METHOD] = METHOD_ADAPTIVE;
    area.Render();
    EXPECT_EQ(Rebuilt(), Bits({KB_LUMINANCE, KB_EDGE_MAP, KB_DETAIL_MAP, KB_MIN_RADIUS_BLUR, KB_MAX_RADIUS_BLUR}) |
                             kColourTables);
    EXPECT_TRUE(area.port.Count("SetValue 128 ") == 1);   // the hidden detail intensity
    cv[KW_RESOLUTION] = 20;
    area.Render();
    EXPECT_EQ(Rebuilt(), Bits({KB_DETAIL_MAP}));
    cv[KW_MAX_RADIUS] = 40;
    area.Render();
    EXPECT_EQ(Rebuilt(), Bits({KB_MAX_RADIUS_BLUR}));
}

TEST_F(CacheTest, AResetRebuildsTheTileBuffersAndAColourChangeItsTable)
{
    area.Render();
    ResetRenderCache();
    area.Render();
    EXPECT_EQ(Rebuilt(), kDefaultBuffers);
    cv[KW_PROTECT_COLOUR_2] = Rgb(10, 200, 30);   // its slider stays 0
    area.Render();
    EXPECT_EQ(Rebuilt(), Bits({KB_PROTECT_COLOR2}));
    EXPECT_EQ(GetArrayInfo(KB_PROTECT_COLOR2, ARRAYINFO_WIDTH), 256);
}

TEST_F(CacheTest, TheFinalRenderFreesTheTileBuffersAndKeepsTheHistory)
{
    AllocArray(ARRAY_SETTINGS_HISTORY, HISTORY_CELLS, 2, 1, CELL_I32);
    AllocArray(ARRAY_NAVIGATOR, 8, 8, 3, CELL_U8);
    cv[KW_NOISE_REMOVE] = 40;
    area.Render();
    area.Render(false);
    for (int slot : {0, 1, 2, 3, 4, 5, 6, 7, 8, (int)ARRAY_NAVIGATOR})
        EXPECT_EQ(GetArrayInfo(slot, ARRAYINFO_WIDTH), 0) << "slot " << slot;
    EXPECT_NE(GetArrayInfo(ARRAY_SETTINGS_HISTORY, ARRAYINFO_WIDTH), 0);
    EXPECT_NE(GetArrayInfo(KB_PROTECT_COLOR1, ARRAYINFO_WIDTH), 0);
    // a preview of the same view and zoom finds nothing current and builds again
    area.Render();
    EXPECT_EQ(Rebuilt(), kDefaultBuffers | Bits({KB_CHROMA_BLUR}));
    std::vector<uint16_t> again = area.output;
    FreeAllArrays();
    ResetRenderCache();
    area.Render();
    EXPECT_EQ(area.output, again);
}

TEST_F(CacheTest, TheGatesLeaveThePictureAlone)
{
    cv[KW_PREVIEW] = 0;   // the Preview check box compares in the window only
    area.Render();
    EXPECT_EQ(area.output, area.source);
    EXPECT_EQ(Rebuilt(), 0u);
    EXPECT_FALSE(area.port.Called("SetText 111 "));
    area.Render(false);
    EXPECT_NE(area.output, area.source);
}

TEST_F(CacheTest, PreviewsShiftTheHistoryWithColourBoxesAsTheirColours)
{
    AllocArray(ARRAY_SETTINGS_HISTORY, HISTORY_CELLS, 2, 1, CELL_I32);
    FillArray(ARRAY_SETTINGS_HISTORY, 0);
    KeenwickState &st = KeenwickStateOf(&gFilterState);
    const double sample[4] = {3.9, 12.2, 4.5, 10.7};   // x0, x1, y0, y1
    memcpy(st.sampleArea, sample, sizeof sample);
    cv[KW_EDGE_SHARPEN] = 111;
    cv[KW_PICKED_COLOUR] = 1234;                         // a plain value
    area.port.backColours[KW_GLOW_COLOUR] = Rgb(1, 2, 3);
    area.Render(true, 2);
    cv[KW_EDGE_SHARPEN] = 222;
    area.Render(true, 2);
    EXPECT_EQ(st.historyCount, 2);
    auto cell = [](int i, int row) { return GetArrayCell(ARRAY_SETTINGS_HISTORY, i, row, 0); };
    EXPECT_EQ(cell(KW_EDGE_SHARPEN, 0), 111);
    EXPECT_EQ(cell(KW_EDGE_SHARPEN, 1), 222);
    EXPECT_EQ(cell(KW_GLOW_COLOUR, 1), Rgb(1, 2, 3));
    EXPECT_EQ(cell(KW_PICKED_COLOUR, 1), 1234);
    EXPECT_EQ(cell(HISTORY_ZOOM, 1), 2);
    const int corners[4] = {3, 4, 12, 10};   // x0, y0, x1, y1 truncated
    for (int i = 0; i < 4; i++) EXPECT_EQ(cell(HISTORY_SAMPLE + i, 1), corners[i]);
    // neither the final render nor an armed split pick shifts it
    area.Render(false);
    st.interactionState = INTERACTION_SPLIT_PICK;
    area.Render();
    EXPECT_EQ(st.historyCount, 2);
}

TEST_F(CacheTest, ThePreviewMeasuresTheEdgesAndAsksForTheDerivations)
{
    cv[KW_EVALUATE] = 1;
    cv[KW_AUTO_INTENSITY] = 1;
    area.Render();
    const int measured = gKeenwickRender.measuredIntensity;
    EXPECT_GT(measured, 0);
    EXPECT_EQ(cv[KW_INTENSITY], measured);
    EXPECT_GT(gKeenwickRender.measuredSharpness, 0);
    EXPECT_TRUE(area.port.Called("DeriveEdgeSharpen"));
    EXPECT_TRUE(area.port.Called("DeriveSurfaceSharpen"));
    EXPECT_TRUE(area.port.Called("ReportProgress 0 0"));
    for (int control : {KW_RENDER_TIME, KW_MODE, KW_RESET})
        EXPECT_TRUE(area.port.Called("Redraw " + std::to_string(control)));
    // the final render measures nothing and derives nothing
    area.port = RecordingPort();
    cv[KW_INTENSITY] = 7;
    area.Render(false);
    EXPECT_EQ(cv[KW_INTENSITY], 7);
    EXPECT_FALSE(area.port.Called("DeriveEdgeSharpen"));
    EXPECT_FALSE(area.port.Called("DeriveSurfaceSharpen"));
    // output workflows keep their edge amount
    area.port = RecordingPort();
    ResetRenderCache();
    cv[KW_WORKFLOW] = WORKFLOW_TWO_PASS_OUTPUT;
    area.Render();
    EXPECT_FALSE(area.port.Called("DeriveEdgeSharpen"));
}

TEST_F(CacheTest, AStageTheDerivationsSwitchOnIsBuiltInTheSameRender)
{
    cv[KW_SURFACE_SHARPEN] = 0;
    cv[KW_SURFACE_RADIUS] = 20;
    area.port.onDeriveSurface = [] { gFilterState.controlValues[KW_SURFACE_SHARPEN] = 50; };
    area.Render();
    EXPECT_TRUE(Rebuilt() & Bits({KB_SURFACE_BLUR}));
    std::vector<uint16_t> derived = area.output;
    area.port.onDeriveSurface = nullptr;
    FreeAllArrays();
    ResetRenderCache();
    area.Render();
    EXPECT_EQ(area.output, derived);
}

TEST_F(CacheTest, ACancelDuringTheChromaEndsTheRenderAndLeavesItsKeyOld)
{
    area.Render();
    cv[KW_NOISE_REMOVE] = 40;
    area.port.progressCalls = 0;
    area.port.cancelAt = 0;   // the first report is the chroma's first row
    EXPECT_EQ(area.Render(), 1);
    EXPECT_EQ(area.output, area.source);
    EXPECT_EQ(Rebuilt(), 0u);
    area.port.cancelAt = -1;
    area.Render();
    EXPECT_EQ(Rebuilt(), Bits({KB_CHROMA_BLUR}));
}

TEST_F(CacheTest, TheNavigatorIsBuiltWhenItsSheetShowsAndItIsMissing)
{
    cv[KW_LOWER_TAB] = LOWER_TAB_NAVIGATOR;
    area.Render();
    EXPECT_TRUE(area.port.Called("UpdateNavigator 204 19"));
    area.port = RecordingPort();
    AllocArray(ARRAY_NAVIGATOR, 8, 8, 3, CELL_U8);
    area.Render();
    EXPECT_FALSE(area.port.Called("UpdateNavigator 204 19"));
}

TEST_F(CacheTest, TheBuffersCarryTheRenderBorder)
{
    area.border = 6;
    area.Render();
    EXPECT_EQ(gArrays.border[KB_LUMINANCE], 6);
    EXPECT_EQ(gArrays.width[KB_EDGE_BLUR], 30 + 12);
    area.Render();
    EXPECT_EQ(Rebuilt(), 0u);
    area.border = 8;   // another padding: every tile buffer again
    area.Render();
    EXPECT_EQ(Rebuilt(), kDefaultBuffers);
}

}   // namespace
