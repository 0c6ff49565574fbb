// The preview views: split geometry, stripes, Softproof amounts, and the split views, lines
// and sample frame in whole renders.
#include "render_area.h"

#include <gtest/gtest.h>

namespace {

// Builds a control set for the layout and Softproof tests: a control not listed stays 0, and a
// control listed twice keeps its last value.
RenderControls Controls(std::initializer_list<std::pair<int, int>> values)
{
    RenderControls c{};
    for (auto v : values) c.v[v.first] = v.second;
    return c;
}

TEST(SplitLayoutTest, HalvesAndStripesOfTheView)
{
    const WorkRect r = {20, 30, 40, 50};   // 10 x 10 at (20, 40)
    // The rectangle reads left, right, top, bottom, so each half is 5 wide or high: the right half
    // starts at 20 + 10 / 2 = 25. The last argument is the preview flag, and false turns the split
    // off below.
    SplitLayout s = MakeSplitLayout(Controls({{KW_SPLIT_VIEW, SPLIT_RIGHT}}), r, true);
    EXPECT_EQ(s.x0r, 25);
    EXPECT_EQ(s.x1r, 30);
    s = MakeSplitLayout(Controls({{KW_SPLIT_VIEW, SPLIT_LEFT}}), r, true);
    EXPECT_EQ(s.x0r, 20);
    EXPECT_EQ(s.x1r, 25);
    s = MakeSplitLayout(Controls({{KW_SPLIT_VIEW, SPLIT_BOTTOM}}), r, true);
    EXPECT_EQ(s.y0r, 45);
    s = MakeSplitLayout(Controls({{KW_SPLIT_VIEW, SPLIT_TOP}}), r, true);
    EXPECT_EQ(s.y1r, 45);
    // the final render has no split view
    s = MakeSplitLayout(Controls({{KW_SPLIT_VIEW, SPLIT_RIGHT}}), r, false);
    EXPECT_EQ(s.view, SPLIT_OFF);
    EXPECT_EQ(s.x0r, 20);
    // Multi maps the compared half and the middle fifth
    s = MakeSplitLayout(Controls({{KW_SPLIT_VIEW, SPLIT_RIGHT}, {KW_MULTI, 1}}), r, true);
    // The compared half is the right one, so a column left of the cut moves by half the width (20
    // + 5 = 25), while column 27 is already in that half and maps to itself. Rows are untouched by
    // a vertical cut.
    EXPECT_EQ(SourceColumn(s, 20), 25);
    EXPECT_EQ(SourceColumn(s, 24), 29);
    EXPECT_EQ(SourceColumn(s, 27), 27);
    EXPECT_EQ(SourceRow(s, 43), 43);
    s = MakeSplitLayout(Controls({{KW_SPLIT_VIEW, SPLIT_EDGES_HORIZ}, {KW_MULTI, 1}}), r, true);
    EXPECT_TRUE(s.horizStripes && s.stripesEdge && !s.stripesSurface);
    EXPECT_EQ(SourceRow(s, 40), 44);   // 40 + 0 % 2 + 2 * 2
    // Row 49 is 9 rows into the view and stripes are 2 high, so it takes row 9 % 2 = 1 of the
    // middle stripe, which starts at 44.
    EXPECT_EQ(SourceRow(s, 49), 45);
    EXPECT_EQ(SourceColumn(s, 21), 21);
    // Multi without a split view maps nothing
    s = MakeSplitLayout(Controls({{KW_MULTI, 1}}), r, true);
    EXPECT_FALSE(s.multi);
}

TEST(SplitLayoutTest, AViewTooSmallToCutShowsNoSplit)
{
    struct Case {
        int view, w, h;
        bool split;
    };
    // A half needs at least 2 pixels across the cut and a set of five stripes at least 5. Only the
    // size across the cut counts: a view 9 wide but 4 high has no horizontal stripes.
    const Case kCases[] = {
        {SPLIT_RIGHT, 1, 9, false}, {SPLIT_RIGHT, 2, 9, true},        {SPLIT_TOP, 9, 1, false},
        {SPLIT_SHARPEN_VERT, 4, 9, false}, {SPLIT_SHARPEN_VERT, 5, 9, true}, {SPLIT_SURFACE_HORIZ, 9, 4, false},
        {SPLIT_SURFACE_HORIZ, 9, 5, true},
    };
    for (const Case &c : kCases) {
        // Multi is on in every case, so the source mapping is checked both where the split is kept
        // and where it is refused.
        SplitLayout s = MakeSplitLayout(Controls({{KW_SPLIT_VIEW, c.view}, {KW_MULTI, 1}}), {0, c.w, 0, c.h}, true);
        EXPECT_EQ(s.view != SPLIT_OFF, c.split) << "view " << c.view << " at " << c.w << " x " << c.h;
        // every position maps inside the view
        for (int x = 0; x < c.w; x++) EXPECT_LT(SourceColumn(s, x), c.w);
        for (int y = 0; y < c.h; y++) EXPECT_LT(SourceRow(s, y), c.h);
    }
}

TEST(SplitLayoutTest, StripesRunFromNothingToTwiceTheAmount)
{
    const int kExpected[10] = {0, 0, 50, 50, 100, 100, 150, 150, 200, 200};
    // The arguments are amount, position, start and length of the view. Position 35 lies in stripe
    // 5 / 2 = 2, which gets 2 * 100 / 2 = 100, the unchanged amount; the last stripe gets 4 * 100
    // / 2 = 200.
    for (int pos = 0; pos < 10; pos++) EXPECT_EQ(StripeAmount(100, 30 + pos, 30, 10), kExpected[pos]);
    // Stripes are 20 / 5 = 4 long, so position 13 is in stripe 3, and 52.5 is cut to 52.
    EXPECT_EQ(StripeAmount(35, 13, 0, 20), 52);   // 3 * 35 / 2
}

TEST(SoftproofTest, TheCalibrationPercentageOfTheWorkflowsAmounts)
{
    struct Case {
        int workflow, output, print, calibration;   // calibration: the item of the combo in use
        int edge, surface;
    };
    // Results are cut to whole numbers: 15 % of 150 is 22.5, giving 22. A multi-pass workflow
    // scales edge and surface differently: at 4 %, 2x makes 8 % of 150 = 12, and 4x makes 16 % of
    // 35 = 5.6, giving 5.
    const Case kCases[] = {
        {WORKFLOW_ONE_PASS_CLASSIC, OUTPUT_DISPLAY, 1, 3, 22, 5},         // 15 %
        {WORKFLOW_TWO_PASS_CAPTURE, OUTPUT_DISPLAY, 1, 3, 90, 42},        // 60 % and 120 %
        {WORKFLOW_THREE_PASS_CAPTURE, OUTPUT_DISPLAY, 1, 0, 180, 84},     // +100 %: 30 %
        {WORKFLOW_THREE_PASS_CREATIVE, OUTPUT_DISPLAY, 1, 6, 12, 5},      // 2x, 4x, 4 %
        {WORKFLOW_ONE_PASS_CLASSIC, OUTPUT_CONTONE, 0, 1, 37, 8},         // Contone's combo: 25 %
        {WORKFLOW_ONE_PASS_CLASSIC, OUTPUT_HALFTONE, 0, 5, 10, 2},        // Halftone's: 7 %
        {WORKFLOW_ONE_PASS_CLASSIC, OUTPUT_DISPLAY, 0, 3, 150, 35},       // neither Print nor output
    };
    for (const Case &k : kCases) {
        // The item goes only into the combo that belongs to the output; the other two stay at item
        // 0.
        int calibration = k.output == OUTPUT_CONTONE ? KW_SOFTPROOF_CONTONE
                          : k.output == OUTPUT_HALFTONE ? KW_SOFTPROOF_HALFTONE : KW_SOFTPROOF;
        RenderControls c = Controls({{KW_ZOOM, ZOOM_ROW_SOFTPROOF}, {KW_WORKFLOW, k.workflow}, {KW_OUTPUT, k.output},
                                     {KW_PRINT, k.print}, {calibration, k.calibration}});
        // Set afresh for each case, because ApplySoftproofAmounts changes both in place.
        int edge = 150, surface = 35;
        ApplySoftproofAmounts(c, edge, surface);
        EXPECT_EQ(edge, k.edge) << "workflow " << k.workflow << " output " << k.output;
        EXPECT_EQ(surface, k.surface) << "workflow " << k.workflow << " output " << k.output;
    }
    // Print alone is not enough: on another zoom row the amount stays as it was.
    int edge = 150, surface = 35;
    ApplySoftproofAmounts(Controls({{KW_ZOOM, 11}, {KW_PRINT, 1}}), edge, surface);
    EXPECT_EQ(edge, 150);
}

// ------------------------------------------------------------------ in renders

struct ViewsTest : ::testing::Test {
    RenderArea area;
    // Points into the global filter state, so what a test writes here is what the next render
    // reads. Reset clears it and puts the defaults back, so changes must come after SetUp.
    int *cv = gFilterState.controlValues;
    void SetUp() override
    {
        area.Reset();
        cv[KW_AUTO_INTENSITY] = 0;
    }
    // The arrays are global and outlive the fixture, so they are released after every test.
    void TearDown() override { FreeAllArrays(); }
    // 20 x 20 with edges everywhere; grey (so that the chroma round trip is exact) or coloured
    void Busy(bool grey)
    {
        // The formula depends on the position alone, so every run gets the same picture. At (1, 0)
        // v is 37, giving 37, 37, 37 in grey or 37, 111, 219 in colour.
        area.NewImage(20, 20, false, [&](int x, int y) {
            int v = (x * 37 + y * 91 + (x * y) % 7 * 20) % 256;
            return grey ? Pixel{v, v, v} : Pixel{v, (v * 3 + y) % 256, (255 - v + x) % 256};
        });
    }
    // Renders the whole picture with some controls changed for this one render, and returns a copy
    // that later renders cannot overwrite. Values are restored in the order they were saved, so
    // list each control only once: a repeated one would end at its first changed value.
    std::vector<uint16_t> Whole(std::initializer_list<std::pair<int, int>> changes = {})
    {
        std::vector<int> saved;
        for (auto c : changes) saved.push_back(cv[c.first]), cv[c.first] = c.second;
        area.Render();
        int i = 0;
        for (auto c : changes) cv[c.first] = saved[i++];
        return area.output;
    }
    Pixel At(const std::vector<uint16_t> &image, int x, int y) const
    {
        const uint16_t *q = &image[((size_t)y * area.width + x) * 3];
        return {q[0], q[1], q[2]};
    }
};

TEST_F(ViewsTest, RightViewShowsTheInputLeftOfTheLineAndTheResultRightOfIt)
{
    Busy(false);
    // Taken before the split is switched on, as the reference for the processed half.
    std::vector<uint16_t> full = Whole();
    cv[KW_SPLIT_VIEW] = SPLIT_RIGHT;
    area.Render();
    for (int y = 0; y < 20; y++) {
        for (int x = 0; x < 10; x++) ASSERT_EQ(area.Out(x, y), area.Source(x, y)) << x << ", " << y;
        // the dotted line at x = 10: 255 on odd rows, 0 on even ones
        int line = y & 1 ? 255 : 0;
        ASSERT_EQ(area.Out(10, y), (Pixel{line, line, line})) << y;
        for (int x = 11; x < 20; x++) ASSERT_EQ(area.Out(x, y), At(full, x, y)) << x << ", " << y;
    }
    // with Multi both halves show the right half, the left copy unprocessed
    cv[KW_MULTI] = 1;
    area.Render();
    for (int y = 0; y < 20; y++) {
        for (int x = 0; x < 10; x++) ASSERT_EQ(area.Out(x, y), area.Source(x + 10, y)) << x << ", " << y;
        for (int x = 11; x < 20; x++) ASSERT_EQ(area.Out(x, y), At(full, x, y)) << x << ", " << y;
    }
    // B/W shows the unprocessed half in grey too
    cv[KW_MULTI] = 0;
    cv[KW_BW_VIEW] = 1;
    area.Render();
    Pixel p = area.Source(3, 4);
    // The weights add up to 999 and the division truncates. The source pixel 63, 193, 195 gives
    // 165391 / 1000 = 165.
    int g = (212 * p.r + 715 * p.g + 72 * p.b) / 1000;
    EXPECT_EQ(area.Out(3, 4), (Pixel{g, g, g}));
}

TEST_F(ViewsTest, SharpenHorizontalShowsFiveStrengthsFromNoneToTwice)
{
    Busy(true);
    const int edge = cv[KW_EDGE_SHARPEN], surface = cv[KW_SURFACE_SHARPEN];
    std::vector<uint16_t> once = Whole();
    std::vector<uint16_t> twice = Whole({{KW_EDGE_SHARPEN, 2 * edge}, {KW_SURFACE_SHARPEN, 2 * surface}});
    cv[KW_SPLIT_VIEW] = SPLIT_SHARPEN_HORIZ;
    area.Render();
    // stripes of 4 rows; lines on rows 4, 8, 12, 16
    for (int x = 0; x < 20; x++) {
        for (int y : {0, 1, 2, 3}) ASSERT_EQ(area.Out(x, y), area.Source(x, y)) << x << ", " << y;
        // The middle stripe has the factor 2 / 2, so it must equal the ordinary render; the last
        // has 4 / 2 and must equal the doubled one.
        for (int y : {9, 10, 11}) ASSERT_EQ(area.Out(x, y), At(once, x, y)) << x << ", " << y;
        for (int y : {17, 18, 19}) ASSERT_EQ(area.Out(x, y), At(twice, x, y)) << x << ", " << y;
        int line = x & 1 ? 255 : 0;
        for (int y : {4, 8, 12, 16}) ASSERT_EQ(area.Out(x, y).r, line);
    }
    // with Multi every stripe shows the middle fifth (rows 8..11)
    cv[KW_MULTI] = 1;
    area.Render();
    for (int x = 0; x < 20; x++) {
        for (int y : {1, 2, 3}) ASSERT_EQ(area.Out(x, y), area.Source(x, 8 + y)) << x << ", " << y;
        // Row 17 is row 1 of its stripe and shows row 8 + 1 = 9, hence y - 8.
        for (int y : {17, 18, 19}) ASSERT_EQ(area.Out(x, y), At(twice, x, y - 8)) << x << ", " << y;
    }
}

TEST_F(ViewsTest, SplitViewsNeverReachTheFinalRender)
{
    Busy(false);
    area.Render(false);
    std::vector<uint16_t> plain = area.output;
    for (int view : {SPLIT_RIGHT, SPLIT_SHARPEN_VERT, SPLIT_EDGES_HORIZ}) {
        cv[KW_SPLIT_VIEW] = view;
        cv[KW_MULTI] = 1;
        area.Render(false);
        EXPECT_EQ(area.output, plain) << "view " << view;
    }
}

TEST_F(ViewsTest, TheSampleFrameIsDashedAndShownOutsideTheMaskModes)
{
    Busy(false);
    area.NeutralControls();   // nothing rendered: only the frame changes pixels
    KeenwickState &st = KeenwickStateOf(&gFilterState);
    // At zoom 2 these are halved to the preview's columns 2 and 7 and rows 3 and 6.
    const double area1[4] = {4, 14, 6, 12};   // x0, x1, y0, y1 in full-image pixels, zoom 2
    memcpy(st.sampleArea, area1, sizeof area1);
    area.Render(true, 2);
    // columns 2 and 7, rows 3 and 6: a side pixel is 255 where |coordinate| mod 6 > 2; the
    // rows are drawn last and decide the corners
    for (int y = 4; y <= 5; y++) {
        int v = y % 6 > 2 ? 255 : 0;
        EXPECT_EQ(area.Out(2, y), (Pixel{v, v, v})) << y;
        EXPECT_EQ(area.Out(7, y), (Pixel{v, v, v})) << y;
    }
    for (int x = 2; x <= 7; x++) {
        int v = x % 6 > 2 ? 255 : 0;
        // Corner (2, 3) tells the drawing order: the row rule gives 2 % 6 = 2, so 0, where the
        // column rule would give 255 for y = 3.
        EXPECT_EQ(area.Out(x, 3), (Pixel{v, v, v})) << x;
        EXPECT_EQ(area.Out(x, 6), (Pixel{v, v, v})) << x;
    }
    EXPECT_EQ(area.Out(4, 4), area.Source(4, 4));
    // an area from the image's left and top edges is an area too
    const double area2[4] = {0, 10, 0, 8};
    memcpy(st.sampleArea, area2, sizeof area2);
    area.Render();
    EXPECT_EQ(area.Out(0, 4), (Pixel{255, 255, 255}));
    EXPECT_EQ(area.Out(5, 0), (Pixel{255, 255, 255}));
    // Noise Reduction mode shows none
    cv[KW_MODE] = MODE_NOISE_REDUCTION;
    area.Render();
    EXPECT_EQ(area.output, area.source);
}

TEST_F(ViewsTest, WhileTheSampleAreaIsDraggedOnlyTheFrameIsDrawn)
{
    Busy(false);
    KeenwickState &st = KeenwickStateOf(&gFilterState);
    const double sample[4] = {2, 8, 2, 8};
    memcpy(st.sampleArea, sample, sizeof sample);
    st.interactionState = INTERACTION_SAMPLE_DRAG;
    // The history array is there and empty, so the count of 0 below does not come from a lack of
    // storage.
    AllocArray(ARRAY_SETTINGS_HISTORY, HISTORY_CELLS, 2, 1, CELL_I32);
    FillArray(ARRAY_SETTINGS_HISTORY, 0);
    area.Render();
    EXPECT_EQ(gKeenwickRender.rebuilt, 0u);
    EXPECT_EQ(st.historyCount, 0);
    // The default sharpening amounts are still set here, so an unchanged pixel inside the frame
    // shows that processing was skipped.
    EXPECT_EQ(area.Out(5, 5), area.Source(5, 5));
    EXPECT_EQ(area.Out(2, 6), (Pixel{0, 0, 0}));   // 6 mod 6 = 0
    EXPECT_EQ(area.Out(2, 4), (Pixel{255, 255, 255}));   // 4 mod 6 > 2
}

}   // namespace
