// BeforeRender: the slider tints, the padding command and the three lookup tables, with
// entries worked out from the tables' formulas.
#include "render_area.h"
#include "framework/events.h"

#include <gtest/gtest.h>

namespace {

struct LookupTablesTest : ::testing::Test {
    RenderArea area;
    int *cv = gFilterState.controlValues;
    void SetUp() override { area.Reset(); }
    void TearDown() override { FreeAllArrays(); }

    void Prepare(bool sixteen)
    {
        gFilterState.imageMode = sixteen ? 11 : 3;
        PrepareRender(&gFilterState, area.port);
    }
    static int Entry(int slot, int i) { return GetArrayCell(slot, i, 0, 0); }
    // edge-mask table inputs all neutral: no table is built
    void EdgeInputsOff()
    {
        cv[KW_MASK_REMOVE] = cv[KW_INTENSITY] = cv[KW_LIGHTNESS] = cv[KW_CONTRAST] = 0;
        cv[KW_EQUALIZE] = -100;
    }
};

TEST_F(LookupTablesTest, TheDefaultEdgeMaskTableStretchesFromRemoveAndEqualizesWithAQuarterPower)
{
    // Remove 8, Intensity 0: a = (0 - 8) * 0 / 255 - 1 = -1, so d = (i - 8) * 255 / 248 held in
    // 0..255; Equalize 0: o = 1 / ((0 + 50) * 6 / 100 + 1) = 0.25, d = (int)((d / 255)^0.25 * 255).
    Prepare(false);
    ASSERT_EQ(GetArrayInfo(ARRAY_EDGE_MASK_LUT, ARRAYINFO_WIDTH), 256);
    ASSERT_EQ(GetArrayInfo(ARRAY_EDGE_MASK_LUT, ARRAYINFO_CELLBYTES), 1);
    const int kCases[][2] = {
        {0, 0}, {8, 0},       // at or below Remove: 0
        {9, 63},              // d = 255 / 248 = 1; (1/255)^0.25 * 255 = 63.8
        {100, 198},           // d = 23460 / 248 = 94; (94/255)^0.25 * 255 = 198.7
        {128, 212}, {255, 254},   // d = 62985 / 248 = 253; 254.5
    };
    for (const auto &c : kCases) EXPECT_EQ(Entry(ARRAY_EDGE_MASK_LUT, c[0]), c[1]) << "entry " << c[0];
}

TEST_F(LookupTablesTest, NeutralEdgeInputsKeepThePreviousTable)
{
    AllocArray(ARRAY_EDGE_MASK_LUT, 256, 1, 1, CELL_U8);
    FillArray(ARRAY_EDGE_MASK_LUT, 77);
    EdgeInputsOff();
    Prepare(false);
    EXPECT_EQ(Entry(ARRAY_EDGE_MASK_LUT, 0), 77);
    EXPECT_EQ(Entry(ARRAY_EDGE_MASK_LUT, 255), 77);
    cv[KW_EQUALIZE] = -99;   // any Equalize above the minimum builds it
    Prepare(false);
    EXPECT_NE(Entry(ARRAY_EDGE_MASK_LUT, 0), 77);
}

TEST_F(LookupTablesTest, LightnessOneHundredMakesEveryEntryFullExceptInTheOutlineAndCartoonViews)
{
    EdgeInputsOff();
    cv[KW_LIGHTNESS] = 100;
    Prepare(true);
    ASSERT_EQ(GetArrayInfo(ARRAY_EDGE_MASK_LUT, ARRAYINFO_WIDTH), 32769);
    ASSERT_EQ(GetArrayInfo(ARRAY_EDGE_MASK_LUT, ARRAYINFO_CELLBYTES), 2);
    for (int i : {0, 1, 16384, 32768}) EXPECT_EQ(Entry(ARRAY_EDGE_MASK_LUT, i), 32768);
    cv[KW_EDGE_MASK_VIEW] = MASK_VIEW_OUTLINE_NEGATIVE;   // Lightness mixes in the view instead
    Prepare(true);
    for (int i : {0, 1, 16384, 32768}) EXPECT_EQ(Entry(ARRAY_EDGE_MASK_LUT, i), i);
    cv[KW_EDGE_MASK_VIEW] = MASK_VIEW_XRAY_POSITIVE;
    cv[KW_LIGHTNESS] = -50;   // d * 50 / 100
    Prepare(false);
    EXPECT_EQ(Entry(ARRAY_EDGE_MASK_LUT, 255), 127);
}

TEST_F(LookupTablesTest, EveryNegativeContrastHasItsOwnExponent)
{
    // (2 C + 200) / 300 + 0.33 in floating point: an integer division would give 0.33 for all
    EXPECT_DOUBLE_EQ(ContrastExponent(-100), 0.33);
    EXPECT_DOUBLE_EQ(ContrastExponent(-50), 100.0 / 300 + 0.33);
    EXPECT_LT(ContrastExponent(-99), ContrastExponent(-1));
    EXPECT_DOUBLE_EQ(ContrastExponent(0), 1.0);
    EXPECT_DOUBLE_EQ(ContrastExponent(50), 2.0);
    EXPECT_DOUBLE_EQ(ContrastExponent(25), 1.5);
}

TEST_F(LookupTablesTest, TheContrastCurveKeepsTheTableRising)
{
    // With Contrast 50 (x = 2) the defaults' level 211 at entry 127 lies above the middle: bent
    // by the upper curve it stays below its neighbours' 240 (bending it by the lower curve,
    // chosen by the entry's own index, would give (211/128)^2 * 128 -> 255 there).
    cv[KW_CONTRAST] = 50;
    for (bool sixteen : {false, true}) {
        Prepare(sixteen);
        const int top = sixteen ? 32768 : 255;
        int previous = 0;
        for (int i = 0; i <= top; i++) {
            int v = Entry(ARRAY_EDGE_MASK_LUT, i);
            ASSERT_GE(v, previous) << "entry " << i << (sixteen ? " (16-bit)" : " (8-bit)");
            previous = v;
        }
    }
    Prepare(false);
    // entry 100: d = 198; 128 + (128 - ((128 - 70) / 128)^2 * 128) = 229.7
    EXPECT_EQ(Entry(ARRAY_EDGE_MASK_LUT, 100), 229);
    EXPECT_EQ(Entry(ARRAY_EDGE_MASK_LUT, 127), 240);
    EXPECT_EQ(Entry(ARRAY_EDGE_MASK_LUT, 129), 240);
}

TEST_F(LookupTablesTest, SixteenBitContrastBendsTheTopLevelsToTheTopNotToZero)
{
    // h = 32767 - 16384 = 16383: levels 32767 and 32768 have a base of 0 or below, both end at
    // 16384 + 16383; mid stays; Contrast 30 gives x = 1.6.
    EdgeInputsOff();
    cv[KW_CONTRAST] = 30;
    Prepare(true);
    EXPECT_EQ(Entry(ARRAY_EDGE_MASK_LUT, 32768), 32767);
    EXPECT_EQ(Entry(ARRAY_EDGE_MASK_LUT, 32767), 32767);
    EXPECT_EQ(Entry(ARRAY_EDGE_MASK_LUT, 16384), 16384);
    EXPECT_EQ(Entry(ARRAY_EDGE_MASK_LUT, 0), 0);
    // 8192: (0.5)^1.6 * 16384 = 5404.6, rounded at 16 bits
    EXPECT_EQ(Entry(ARRAY_EDGE_MASK_LUT, 8192), 5405);
}

TEST_F(LookupTablesTest, TheGlowTableSkipsEqualizeAndIsWrittenOnlyWithGlow)
{
    AllocArray(ARRAY_GLOW_LUT, 256, 1, 1, CELL_U8);
    FillArray(ARRAY_GLOW_LUT, 9);
    Prepare(false);
    EXPECT_EQ(Entry(ARRAY_GLOW_LUT, 100), 9);
    cv[KW_GLOW] = 40;
    Prepare(false);
    // the stretched level without the quarter power: (100 - 8) * 255 / 248 = 94
    EXPECT_EQ(Entry(ARRAY_GLOW_LUT, 100), 94);
    EXPECT_EQ(Entry(ARRAY_EDGE_MASK_LUT, 100), 198);
}

TEST_F(LookupTablesTest, TheBalanceTableFollowsMinMaxForTheAdaptiveMethodOnly)
{
    cv[KW_METHOD] = METHOD_DUAL;
    Prepare(false);
    EXPECT_EQ(GetArrayInfo(ARRAY_BALANCE_LUT, ARRAYINFO_WIDTH), 0);
    cv[KW_METHOD] = METHOD_ADAPTIVE;
    cv[KW_MIN_MAX] = 50;   // k = 100, b = 0.5
    Prepare(false);
    // (round((i/255)^0.5 * 255) - round(((255 - i)/255)^2 * 255) + 255) / 2
    const int kCases[][2] = {{0, 0}, {1, 9}, {64, 120}, {128, 186}, {200, 234}, {255, 255}};
    for (const auto &c : kCases) EXPECT_EQ(Entry(ARRAY_BALANCE_LUT, c[0]), c[1]) << "entry " << c[0];
    cv[KW_MIN_MAX] = 0;   // k = 400, b = 0.2: entry 64 = (194 + ... ) / 2
    Prepare(false);
    EXPECT_EQ(Entry(ARRAY_BALANCE_LUT, 64), 194);
    cv[KW_MIN_MAX] = 100;   // left as it was
    Prepare(false);
    EXPECT_EQ(Entry(ARRAY_BALANCE_LUT, 64), 194);
    cv[KW_MIN_MAX] = 50;
    Prepare(true);
    EXPECT_EQ(GetArrayInfo(ARRAY_BALANCE_LUT, ARRAYINFO_WIDTH), 32769);
    EXPECT_EQ(Entry(ARRAY_BALANCE_LUT, 32768), 32768);
    EXPECT_EQ(Entry(ARRAY_BALANCE_LUT, 0), 0);
}

TEST_F(LookupTablesTest, WithoutVisualStylesTheSliderTracksTakeTheirTints)
{
    cv[KW_GLOW] = -100;            // -127 + 128 = 1
    cv[KW_INTENSITY] = 0;          // 255 / 2 = 127
    cv[KW_WIDTH] = 20;             // 235
    cv[KW_EQUALIZE] = 0;           // 100 * 255 / 200 = 127
    cv[KW_NOISE_REMOVE] = 50;      // 100
    cv[KW_HIGHLIGHTS] = 255;       // 255 - 127 = 128
    cv[KW_SHADOWS] = 255;          // 128 - 127 = 1
    cv[KW_FADE] = 40;              // 102
    cv[KW_RESATURATE] = 32;        // red 224
    Prepare(false);
    auto grey = [](int v) { return Rgb(v, v, v); };
    std::map<int, int> &c = area.port.backColours;
    EXPECT_EQ(c[KW_GLOW], grey(1));
    EXPECT_EQ(c[KW_INTENSITY], grey(127));
    EXPECT_EQ(c[KW_WIDTH], grey(235));
    EXPECT_EQ(c[KW_EQUALIZE], grey(127));
    EXPECT_EQ(c[KW_NOISE_REMOVE], grey(100));
    EXPECT_EQ(c[KW_HIGHLIGHTS], grey(128));
    EXPECT_EQ(c[KW_SHADOWS], grey(1));
    EXPECT_EQ(c[KW_GRAIN_INTENSITY], grey(128));
    EXPECT_EQ(c[KW_FADE], grey(102));
    EXPECT_EQ(c[KW_BLACK_PEAK], grey(32));
    EXPECT_EQ(c[KW_RESATURATE], Rgb(224, 0, 0));
    EXPECT_EQ(c[KW_PROTECT_TOLERANCE_2], Rgb(137, 173, 218));
    EXPECT_TRUE(area.port.Called("Dispatch " + std::to_string(KWCMD_RENDER_PADDING) + " " + std::to_string(EV_USER) + " 0"));

    area.port = RecordingPort();
    area.port.visualStyles = true;
    Prepare(false);
    EXPECT_EQ(area.port.Count("SetBackColour"), 0);
    EXPECT_EQ(area.port.Count("Dispatch"), 1);   // the padding command still runs
}

TEST_F(LookupTablesTest, TheInfoSheetIsRefreshedWhileItIsShown)
{
    Prepare(false);
    EXPECT_FALSE(area.port.Called("UpdateSharpeningInfo"));
    cv[KW_LOWER_TAB] = LOWER_TAB_INFO;
    Prepare(false);
    EXPECT_TRUE(area.port.Called("ShowImageInfo 197"));
    EXPECT_TRUE(area.port.Called("UpdateSharpeningInfo"));
}

}   // namespace
