/*
 * Checks the tone curve at two levels. The first tests call ComputeToneTable, which gives raw
 * integers, BuildToneTable, which stores the curve as an array whose cells are read back by ID,
 * and BrightnessGain, the factor behind the brightness slider. The later ones set the A sliders,
 * render small images and compare the output pixels with values known from the tables. The array
 * tests free all arrays before and after their work because the tables are found by global IDs.
 */
#include "render_fixture.h"
#include "products/lighting/tone_tables.h"

namespace {

// A row pairs three slider settings with six outputs; their order must match the inputs array in
// the test below. For example, Amplify 64 gives 64 * 1.5 = 96, while 192 * 1.5 = 288 is held at
// 255.
struct ToneRow {
    int brightness, contrast, amplify;
    int values[6];   // at the inputs 0, 32, 64, 128, 192, 255, after the one-byte clamp
};

// The worked rows of the tone curve at 8 bits.
const ToneRow kToneRows[] = {
    {0, 50, 0, {0, 8, 32, 128, 224, 255}},
    {-250, 0, 0, {0, 24, 48, 96, 145, 248}},
    {0, 0, 64, {0, 48, 96, 192, 255, 255}},
    {0, 0, -64, {0, 0, 0, 64, 160, 255}},
    {100, 0, 0, {0, 62, 124, 209, 245, 255}},
    {500, 0, 0, {0, 236, 252, 255, 255, 255}},
};

TEST(RadioraToneTables, EightBitTablesGiveTheWorkedValues)
{
    FreeAllArrays();
    const int inputs[6] = {0, 32, 64, 128, 192, 255};
    for (const ToneRow &row : kToneRows) {
        ToneSliders t{row.brightness, row.contrast, row.amplify};
        ASSERT_EQ(BuildToneTable(ARRAY_TONE_LUT_A, t, false), 1);
        ASSERT_EQ(GetArrayInfo(ARRAY_TONE_LUT_A, ARRAYINFO_WIDTH), 256);
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(GetArrayCell(ARRAY_TONE_LUT_A, inputs[i], 0, 0), row.values[i])
                << "E " << row.brightness << " C " << row.contrast << " A " << row.amplify << " at " << inputs[i];
    }
    FreeAllArrays();
}

TEST(RadioraToneTables, BrightnessGainPiecesMeet)
{
    // (0.96 E + 100) / 100 at 100 is 1.96, the next piece starts at (0.59 + 196) / 100
    EXPECT_DOUBLE_EQ(BrightnessGain(0), 1.0);
    EXPECT_NEAR(BrightnessGain(100), 1.96, 1e-12);
    EXPECT_NEAR(BrightnessGain(101), 1.9659, 1e-12);
    EXPECT_NEAR(BrightnessGain(200), 2.55, 1e-12);
    EXPECT_NEAR(BrightnessGain(300), 3.12, 1e-12);
    EXPECT_NEAR(BrightnessGain(400), 3.85, 1e-12);
    EXPECT_NEAR(BrightnessGain(500), 5.0, 1e-12);
    // ((E + 500) / 100) / 6 + 0.167
    EXPECT_NEAR(BrightnessGain(-500), 0.167, 1e-12);
    // At 0 this lower formula would give 5 / 6 + 0.167 = 1.00033, so the 1.0 expected there needs
    // 0 to belong to the upper piece.
    EXPECT_NEAR(BrightnessGain(-200), 0.5 + 0.167, 1e-12);
}

TEST(RadioraToneTables, ContrastAloneSetsTheSCurve)
{
    // E 0, C 100: kappa = 1 / ((200 + 100) / 100) = 1/3, so below the middle x = 128 (x/128)^3:
    // 64 -> 16. C -100: kappa = 1 / (0 + 0.33), x = 128 (0.5)^0.33 = 101.8 -> 101.
    std::vector<int> steep = ComputeToneTable({0, 100, 0}, false);
    std::vector<int> flat = ComputeToneTable({0, -100, 0}, false);
    EXPECT_EQ(steep[64], 16);
    EXPECT_EQ(flat[64], 101);
    // The middle stays put at either contrast, since (128 / 128) to any power is 1.
    EXPECT_EQ(steep[128], 128);
    EXPECT_EQ(flat[128], 128);
}

TEST(RadioraToneTables, AmplifyPullsBlackBelowZero)
{
    // 0 + (255 - 0) (-127) 0.0078125 = -253.0, stored as 0
    std::vector<int> t = ComputeToneTable({0, 0, -127}, false);
    // The computed table keeps the negative value; only the stored one is clamped, as the cell
    // read below shows.
    EXPECT_EQ(t[0], -253);
    FreeAllArrays();
    BuildToneTable(ARRAY_TONE_LUT_B, {0, 0, -127}, false);
    EXPECT_EQ(GetArrayCell(ARRAY_TONE_LUT_B, 0, 0, 0), 0);
    FreeAllArrays();
}

TEST(RadioraToneTables, SixteenBitTablesHave32768TwoByteEntries)
{
    FreeAllArrays();
    ASSERT_EQ(BuildToneTable(ARRAY_TONE_LUT_A, {100, 0, 0}, true), 1);
    EXPECT_EQ(GetArrayInfo(ARRAY_TONE_LUT_A, ARRAYINFO_WIDTH), 32768);
    EXPECT_EQ(GetArrayInfo(ARRAY_TONE_LUT_A, ARRAYINFO_CELLBYTES), 2);
    // Amplify 128 doubles: the two-byte cells keep values above 32768 (the output clamps them)
    BuildToneTable(ARRAY_TONE_LUT_A, {0, 0, 128}, true);
    // 20000 + 20000 * 128 / 128 = 40000, which fits two bytes only when the cell is read as
    // unsigned.
    EXPECT_EQ(GetArrayCell(ARRAY_TONE_LUT_A, 20000, 0, 0), 40000);
    FreeAllArrays();
}

// The tables through whole renders of Brightness/Contrast.
class RadioraToneRender : public LightingTest {};

TEST_F(RadioraToneRender, AllSlidersAtZeroLeaveTheImageAsItIs)
{
    for (bool deep : {false, true}) {
        NewImage(4, 2, deep);
        for (int i = 0; i < 8; i++)
            SetSource(i % 4, i / 4, {i * 30 * (deep ? 128 : 1), 7 * i, deep ? 32768 - i : 255 - i});
        cv[RC_SATURATION_A] = 40;   // saturation is not a step of mode 0
        Render(false);
        EXPECT_EQ(output, source);
        EXPECT_EQ(GetArrayData(ARRAY_TONE_LUT_A), nullptr) << "no table without a slider";
    }
}

TEST_F(RadioraToneRender, BrightnessMapsEveryChannelThroughTheTable)
{
    NewImage(3, 1);
    SetSource(0, 0, {0, 32, 64});
    SetSource(1, 0, {128, 192, 255});
    SetSource(2, 0, {64, 64, 64});
    cv[RC_BRIGHTNESS_A] = 100;
    Render(false);
    // These are the outputs of the Brightness 100 row in kToneRows, now reached through each
    // channel of two pixels.
    EXPECT_EQ(Out(0, 0), (Pixel{0, 62, 124}));
    EXPECT_EQ(Out(1, 0), (Pixel{209, 245, 255}));
}

TEST_F(RadioraToneRender, SixteenBitWhiteReadsTheLastEntry)
{
    NewImage(2, 1, true);
    SetSource(0, 0, {32768, 32767, 0});
    SetSource(1, 0, {16384, 8192, 100});
    cv[RC_AMPLIFY_A] = -64;
    Render(false);
    std::vector<int> t = ComputeToneTable({0, 0, -64}, true);
    // 32767 + (32640 - 32767) (-0.5) = 32830.5 -> 32830, clamped to 32768 when written
    EXPECT_EQ(t[32767], 32830);
    // White is 32768 but the table ends at index 32767, so both values read the last entry and
    // come out as 32768. Black gives 32640 * (-0.5) = -16320, held at 0.
    EXPECT_EQ(Out(0, 0), (Pixel{32768, 32768, 0}));
    // 16384 + (32640 - 16384) (-0.5) = 8256
    EXPECT_EQ(Out(1, 0).r, 8256);
}

}   // namespace
