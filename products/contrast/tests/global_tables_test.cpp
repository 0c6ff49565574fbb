#include "contrast_fixture.h"
#include "products/contrast/global_tables.h"

namespace {

using GlobalTablesTest = ContrastTest;

std::vector<int64_t> Histogram(std::initializer_list<std::pair<int, int>> bins, int s = 1)
{
    std::vector<int64_t> h((size_t)256 * s, 0);
    for (auto b : bins) h[b.first] = b.second;
    return h;
}

TEST_F(GlobalTablesTest, StretchPointsCutEqualCountsAtBothEnds)
{
    struct Case {
        const char *what;
        std::vector<int64_t> h;
        int stretch, s;
        StretchPoints p;
    } cases[] = {
        // bottom (bins 0..9) 10 > top (245..255) 4: hi = 245, lo = where the sum from 0 reaches 4
        {"more below", Histogram({{2, 5}, {7, 5}, {250, 4}}), 10, 1, {true, 2, 245}},
        // bottom 2 < top 9: lo = 10, hi = where the sum from 255 down reaches 2
        {"more above", Histogram({{3, 2}, {250, 3}, {248, 6}}), 10, 1, {true, 10, 250}},
        {"equal", Histogram({{3, 4}, {251, 4}}), 10, 1, {true, 0, 255}},
        {"nothing above", Histogram({{3, 4}, {100, 4}}), 10, 1, {false, 0, 255}},
        {"nothing below at 16 bits", Histogram({{20000, 4}, {32700, 4}}, 128), 10, 128, {false, 0, 32768}},
        // 16 bits: bottom bins 0..1279, top 31360..32640
        {"16 bits", Histogram({{100, 3}, {1200, 3}, {32000, 2}}, 128), 10, 128, {true, 100, 31360}},
    };
    for (const Case &c : cases) {
        StretchPoints p = FindStretchPoints(c.h, c.stretch, c.s);
        EXPECT_EQ(p.found, c.p.found) << c.what;
        EXPECT_EQ(p.lo, c.p.lo) << c.what;
        EXPECT_EQ(p.hi, c.p.hi) << c.what;
    }
}

class ToneTable : public GlobalTablesTest {
public:
    // The mixed luminance (array 0) of the given cells, in a rectangle of their count.
    void Luminance(const std::vector<int> &cells, bool deep = false)
    {
        NewImage((int)cells.size(), 1, deep);
        Prepare();
        AllocArray(DP_ARRAY_MIXED_LUMINANCE, width, 1, 1, deep ? 2 : 1);
        for (int x = 0; x < width; x++) PutArrayCell(DP_ARRAY_MIXED_LUMINANCE, x, 0, 0, cells[x]);
        ReadRenderControls(cv, run.cv);
    }
    int Entry(int row, int i) { return GetArrayCell(DP_ARRAY_TONE_TABLE, i, row, 0); }
};

TEST_F(ToneTable, EqualizeMapIsTheCumulativeHistogram)
{
    // Cells 0, 0, 128, 255: c = 2 up to 127, 3 up to 254, 4 at 255; entry int(c 255 / 4).
    cv[DC_EQUALIZE] = 40;
    Luminance({0, 0, 128, 255});
    ASSERT_TRUE(BuildToneTable(run));
    EXPECT_EQ(GetArrayInfo(DP_ARRAY_TONE_TABLE, ARRAYINFO_WIDTH), 256);
    EXPECT_EQ(Entry(0, 0), 127);
    EXPECT_EQ(Entry(0, 100), 127);
    EXPECT_EQ(Entry(0, 128), 191);
    EXPECT_EQ(Entry(0, 255), 255);
    EXPECT_EQ(Entry(1, 128), 0) << "Stretch off: row 1 stays empty";
    // 16 bits: 32769 entries; white (32768) has no bin, entry 32768 repeats h(32767): held at T
    Luminance({0, 32767, 32767, 32768}, true);
    ASSERT_TRUE(BuildToneTable(run));
    EXPECT_EQ(GetArrayInfo(DP_ARRAY_TONE_TABLE, ARRAYINFO_WIDTH), 32769);
    EXPECT_EQ(Entry(0, 0), 8192);      // 1 * 32768 / 4
    EXPECT_EQ(Entry(0, 32767), 24576); // 3 of 4
    EXPECT_EQ(Entry(0, 32768), 32768); // 5 of 4 cells would pass the top
}

TEST_F(ToneTable, StretchMapBetweenThePoints)
{
    // Stretch 10 on cells 2 x5, 7 x5, 250 x4, 128 x6: lo 2, hi 245 (as above);
    // entry i = clamp(MapRange(i, 2, 245, 0, 255), 0, 255); kept in the state.
    cv[DC_STRETCH] = 10;
    std::vector<int> cells;
    for (int i = 0; i < 5; i++) cells.push_back(2), cells.push_back(7);
    for (int i = 0; i < 4; i++) cells.push_back(250);
    for (int i = 0; i < 6; i++) cells.push_back(128);
    Luminance(cells);
    ASSERT_TRUE(BuildToneTable(run));
    EXPECT_EQ(Entry(1, 0), 0);
    EXPECT_EQ(Entry(1, 1), 0);
    EXPECT_EQ(Entry(1, 128), (128 - 2) * 255 / 243);   // 132
    EXPECT_EQ(Entry(1, 250), 255);
    DepthonState &st = DepthonStateOf(&gFilterState);
    EXPECT_EQ(st.stretchLow, 2);
    EXPECT_EQ(st.stretchHigh, 245);

    // The final render after a shown window takes the preview's points (50, 200), not its own.
    Luminance(cells);
    gFilterState.previewFlag = 0, gFilterState.windowShown = 1;
    ReadRenderControls(cv, run.cv);
    run.preview = false;
    st.stretchLow = 50, st.stretchHigh = 200;
    ASSERT_TRUE(BuildToneTable(run));
    EXPECT_EQ(Entry(1, 125), 75 * 255 / 150);   // 127
    // without a shown window (a batch run) it measures its own
    gFilterState.windowShown = 0;
    ASSERT_TRUE(BuildToneTable(run));
    EXPECT_EQ(Entry(1, 128), 132);
    EXPECT_EQ(st.stretchLow, 2);
}

TEST_F(ToneTable, StretchWithoutRisingPointsLeavesTheIdentity)
{
    // Stretch 128 shares bin 127 between both ends: ten cells of 127 and one of 200 give bottom
    // 10 < top 11, lo = 128 and hi = 127 (where the sum from 255 down reaches 10). An inverted
    // map would turn darks white: the identity instead.
    cv[DC_STRETCH] = 128;
    std::vector<int> cells(10, 127);
    cells.push_back(200);
    Luminance(cells);
    ASSERT_TRUE(BuildToneTable(run));
    for (int i : {1, 64, 127, 128, 200, 255}) EXPECT_EQ(Entry(1, i), i) << i;
    // an end without pixels: the identity too, and the points 0 and T
    Luminance({100, 120});
    ASSERT_TRUE(BuildToneTable(run));
    for (int i : {1, 100, 255}) EXPECT_EQ(Entry(1, i), i) << i;
    EXPECT_EQ(DepthonStateOf(&gFilterState).stretchHigh, 255);
}

TEST_F(GlobalTablesTest, ContrastCurve)
{
    EXPECT_NEAR(ContrastExponent(-100), 0.33, 1e-12);
    EXPECT_NEAR(ContrastExponent(-50), 100 / 300.0 + 0.33, 1e-12);
    EXPECT_NEAR(ContrastExponent(0), 1, 1e-12);
    EXPECT_NEAR(ContrastExponent(50), 2, 1e-12);
    EXPECT_NEAR(ContrastExponent(100), 3, 1e-12);

    NoisyImage(2, 2, false, 1, 0, 255);
    Prepare();
    // 8 bits, both at 100 (x = 3): 64 -> 0.5^3 128 = 16; 192 -> 256 - 16 = 240; 128 stays
    ASSERT_TRUE(BuildContrastCurve(run, 100, 100));
    EXPECT_EQ(GetArrayCell(DP_ARRAY_CONTRAST_CURVE, 64, 0, 0), 16);
    EXPECT_EQ(GetArrayCell(DP_ARRAY_CONTRAST_CURVE, 192, 0, 0), 240);
    EXPECT_EQ(GetArrayCell(DP_ARRAY_CONTRAST_CURVE, 128, 0, 0), 128);
    EXPECT_EQ(GetArrayCell(DP_ARRAY_CONTRAST_CURVE, 255, 0, 0), 255);
    // only S-Contrast: the upper half is the identity
    ASSERT_TRUE(BuildContrastCurve(run, 100, 0));
    EXPECT_EQ(GetArrayCell(DP_ARRAY_CONTRAST_CURVE, 192, 0, 0), 192);

    // 16 bits: 8192 -> int(0.125 16384 + 0.5) = 2048; 24576 -> 16383 - (0.49997^3 16383 + 0.5)
    // + 16384 = 30718.99998 -> 30718; entry 32768 = 32768
    NoisyImage(2, 2, true, 1, 0, 32768);
    Prepare();
    ASSERT_TRUE(BuildContrastCurve(run, 100, 100));
    EXPECT_EQ(GetArrayCell(DP_ARRAY_CONTRAST_CURVE, 8192, 0, 0), 2048);
    EXPECT_EQ(GetArrayCell(DP_ARRAY_CONTRAST_CURVE, 24576, 0, 0), 30718);
    EXPECT_EQ(GetArrayCell(DP_ARRAY_CONTRAST_CURVE, 32768, 0, 0), 32768);
    EXPECT_EQ(GetArrayCell(DP_ARRAY_CONTRAST_CURVE, 16384, 0, 0), 16384);
}

}   // namespace
