/*
 * Checks the render's lookup tables and small formulas against values worked out by hand, with
 * most cases placed at limits and at points where truncation matters. The builders store their
 * tables in global arrays, which the tests read back through ArrayTable, so a table must be built
 * before its view is taken. The last builder argument sets the depth: 1 gives 256 entries and 128
 * gives 32768.
 */
#include "products/colour_correction/control_ids.h"
#include "products/colour_correction/render_tables.h"
#include "imaging/arrays.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The arrays are global and outlive a test, so they are freed on both sides and no table passes
// from one test to the next.
class RenderTablesTest : public ::testing::Test {
protected:
    void SetUp() override { FreeAllArrays(); }
    void TearDown() override { FreeAllArrays(); }
};

TEST_F(RenderTablesTest, ExposurePercentageByRow)
{
    struct Case { int exposure, percent; };
    // Above 100 the percentage grows by 1.4 per step: 150 gives 170 + 70 = 240. Below 0 it falls
    // by 0.375, then by 0.2 from -100 and by 0.075 from -200. Results are truncated, so -150 gives
    // 52 from 52.5.
    const Case cases[] = {
        {0, 100}, {1, 100},              // 7/10 = 0
        {50, 135}, {100, 170},           // 7 E / 10 + 100
        {101, 171}, {150, 240}, {200, 310},
        {201, 311}, {300, 450},
        {-1, 100}, {-50, 82}, {-100, 63},  // E 375 / 1000 + 100: -37500/1000 = -37
        {-101, 62},                      // trunc(-0.2 + 62.5)
        {-109, 60},                      // trunc(-1.8 + 62.5), in doubles (61 with an integer division)
        {-150, 52}, {-200, 42},
        {-201, 42},                      // trunc(-0.075 + 42.5)
        {-250, 38},                      // trunc(-3.75 + 42.5)
        {-300, 35},
        {400, 450}, {-400, 35},          // outside the slider: clamped
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExposurePercent(c.exposure), c.percent) << "E = " << c.exposure;
}

// For a slider percentage below 100, q = 10000 / percent - 100 is the amount of fix that cancels
// the darkening. A smaller fix only weakens it, and a larger one lightens by what is left over.
TEST_F(RenderTablesTest, SliderAndFixCombine)
{
    EXPECT_EQ(CombineExposureWithFix(50, 100), 100);   // q = 100: the darkening is undone
    EXPECT_EQ(CombineExposureWithFix(50, 50), 66);     // 10000 / (100 - 50 + 100)
    EXPECT_EQ(CombineExposureWithFix(63, 100), 142);   // q = 10000/63 - 100 = 58 <= fix: 100 - 58 + 100
    // A slider that already lightens is simply added to the fix: 150 - 20.
    EXPECT_EQ(CombineExposureWithFix(150, -20), 130);
    // Here q = 25, and 10000 / (25 - 0 + 100) gives the 80 back, so a fix of 0 changes nothing.
    EXPECT_EQ(CombineExposureWithFix(80, 0), 80);
}

TEST_F(RenderTablesTest, ExposureCurveMixesTheMirroredCurveBySensitivity)
{
    std::vector<int> c(256);
    ComputeExposureCurve(100, 37, 255, 255, c.data());
    for (int i = 0; i < 256; i++) ASSERT_EQ(c[i], i) << "p = 100 leaves every value";
    // p = 200 at i = 64: d = round(255 * (64/255)^0.5) = round(127.75) = 128,
    // m = 255 - round(255 * (191/255)^2) = 255 - 143 = 112; m <= d, so the mix
    // ((S + 100) 112 + (100 - S) 128) / 200
    ComputeExposureCurve(200, 0, 255, 255, c.data());
    // Sensitivity 0 weighs both curves equally: (112 + 128) / 2. The ends 100 and -100 below pick
    // the mirrored and the direct curve alone.
    EXPECT_EQ(c[64], 120);
    ComputeExposureCurve(200, 100, 255, 255, c.data());
    EXPECT_EQ(c[64], 112);
    ComputeExposureCurve(200, -100, 255, 255, c.data());
    EXPECT_EQ(c[64], 128);
    // p = 170 (Exposure 100): 128 -> 170 (m = 177 > d, the direct curve); the ends stay
    ComputeExposureCurve(170, 0, 255, 255, c.data());
    // If the two curves were mixed here as well, the result would be about 173.
    EXPECT_EQ(c[128], 170);
    EXPECT_EQ(c[0], 0);
    EXPECT_EQ(c[255], 255);
    // the stripes' variant: 256 entries on the scale 255 * 128
    ComputeExposureCurve(100, 0, 255, 32640, c.data());
    EXPECT_EQ(c[255], 32640);
    EXPECT_EQ(c[128], 16384);   // round(32640 * 128/255)
}

TEST_F(RenderTablesTest, ExposureCurveArrayAtBothDepths)
{
    BuildExposureCurveArray(170, 0, 1);
    EXPECT_EQ(GetArrayInfo(ARRAY_EXPOSURE_CURVE, ARRAYINFO_WIDTH), 256);
    EXPECT_EQ(GetArrayInfo(ARRAY_EXPOSURE_CURVE, ARRAYINFO_CELLBYTES), 1);
    EXPECT_EQ(ArrayTable(ARRAY_EXPOSURE_CURVE).At(128), 170);
    BuildExposureCurveArray(100, 0, 128);
    // The second build replaces the array under the same id with another size and cell width, so
    // the view is taken after it.
    TableView t = ArrayTable(ARRAY_EXPOSURE_CURVE);
    EXPECT_EQ(t.count, 32768);
    EXPECT_EQ(t.cellBytes, 2);
    EXPECT_EQ(t.At(12345), 12345);
    EXPECT_EQ(t.At(32768), 32767) << "a 16-bit value of 32768 reads the last entry";
}

TEST_F(RenderTablesTest, CastWeightTables)
{
    BuildCastWeightTables(1);
    TableView dark = ArrayTable(ARRAY_CAST_WEIGHT_DARK), bell = ArrayTable(ARRAY_CAST_WEIGHT_BELL),
              root = ArrayTable(ARRAY_CAST_WEIGHT_ROOT);
    EXPECT_EQ(dark.count, 256);
    EXPECT_EQ(dark.At(0), 0);
    EXPECT_EQ(dark.At(50), 147);    // trunc(254 sin(50 * 6.2831853 / 509))
    // 254 sin(1.5677) is 253.999, and truncation makes it 253.
    EXPECT_EQ(dark.At(127), 253);
    EXPECT_EQ(bell.At(0), 2);       // 128 + trunc(126 sin(3 pi / 2))
    EXPECT_EQ(bell.At(64), 128);
    // The sine is at its peak here: 128 + 126. Entry 0 is the opposite end, 128 - 126.
    EXPECT_EQ(bell.At(128), 254);
    EXPECT_EQ(root.At(1), 15);      // trunc(255 sqrt(1/255))
    EXPECT_EQ(root.At(100), 159);
    EXPECT_EQ(root.At(255), 255);
    EXPECT_EQ(root.At(256), 255) << "an index of 256 reads entry 255";
    BuildCastWeightTables(128);
    // The views are taken again because the arrays have been rebuilt at the other depth.
    dark = ArrayTable(ARRAY_CAST_WEIGHT_DARK), bell = ArrayTable(ARRAY_CAST_WEIGHT_BELL),
    root = ArrayTable(ARRAY_CAST_WEIGHT_ROOT);
    EXPECT_EQ(dark.count, 32768);
    EXPECT_EQ(dark.cellBytes, 2);
    // The full weight is 254 * 128 = 32512. The bound leaves room for 64 less near the peak.
    EXPECT_GE(dark.At(127 * 128), 254 * 128 - 64);
    EXPECT_NEAR(bell.At(128 * 128), 254 * 128, 1);
    EXPECT_EQ(root.At(32640), 255);   // 0..255 at both depths
    EXPECT_EQ(root.At(32767), 255);
}

// The offset rises in a straight line from 0 at black to the slider's value at the pivot, then
// falls back to 0 at white. The pivot is 192 + H-Contrast for Highlights and 64 - S-Contrast for
// Shadows.
TEST_F(RenderTablesTest, HighlightShadowTents)
{
    // Highlights 64, H-Contrast 0: pivot 192; value + offset without Sat Fix
    BuildHighlightShadowCurve(64, 0, 0, 0, false, 1);
    TableView t = ArrayTable(ARRAY_HIGHLIGHT_SHADOW_CURVE);
    EXPECT_EQ(t.count, 256);
    EXPECT_EQ(t.At(0), 0);
    EXPECT_EQ(t.At(96), 96 + 32);       // 64 * 96 / 192
    // The entry is 256, so the table itself does not hold its sums to 255.
    EXPECT_EQ(t.At(192), 192 + 64);
    EXPECT_EQ(t.At(255), 255);          // (255 - 255) * 64 / 63
    // Shadows -20 with S-Contrast 10: pivot 64 - 10 = 54; Sat Fix keeps only the offsets
    BuildHighlightShadowCurve(0, -20, 0, 10, true, 1);
    t = ArrayTable(ARRAY_HIGHLIGHT_SHADOW_CURVE);
    EXPECT_EQ(t.At(54), -20);
    EXPECT_EQ(t.At(27), -10);
    EXPECT_EQ(t.At(154), -10);          // (255 - 154) * -20 / 201 = -10.05, truncated toward zero
}

TEST_F(RenderTablesTest, HighlightPivotAt255)
{
    // H-Contrast 63 with Highlights above 0: pivot 255. At 8 bits no entry lies above it; at
    // 16 bits it becomes 256, so the falling side never divides by 0.
    BuildHighlightShadowCurve(10, 0, 63, 0, true, 1);
    // Entry 255 is the pivot itself and takes the full 10.
    EXPECT_EQ(ArrayTable(ARRAY_HIGHLIGHT_SHADOW_CURVE).At(255), 10);
    BuildHighlightShadowCurve(10, 0, 63, 0, true, 128);
    TableView t = ArrayTable(ARRAY_HIGHLIGHT_SHADOW_CURVE);
    EXPECT_EQ(t.count, 32768);
    // the pivot 256 * 128 lies above every entry: 10 * 32767 * 128 / (256 * 128) = 1279
    EXPECT_EQ(t.At(32767), 1279);
    // the shadow pivot 64 - 64 = 0 becomes 1
    BuildHighlightShadowCurve(0, -30, 0, 64, true, 1);
    // Entry 1 is now the pivot and has the full -30, with no division by 0 on the rising side.
    EXPECT_EQ(ArrayTable(ARRAY_HIGHLIGHT_SHADOW_CURVE).At(1), -30);
}

TEST_F(RenderTablesTest, NameTables)
{
    struct Case { int value, row; };
    // The cases sit on both sides of the limits: 5499 still belongs to row 192 and 5500 starts row
    // 193. From 8500 on the last row stays.
    const Case kelvin[] = {{1000, 186}, {1999, 186}, {2000, 187}, {2999, 188}, {4500, 192},
                           {5499, 192}, {5500, 193}, {6999, 194}, {8499, 197}, {8500, 198}, {9000, 198}};
    for (const Case &c : kelvin) EXPECT_EQ(KelvinNameRow(c.value), c.row) << c.value << " K";
    // Hue is a circle, so row 140 appears at both ends, for 0..20 and again for 233..255.
    const Case hue[] = {{0, 140}, {20, 140}, {21, 157}, {62, 157}, {63, 141}, {105, 141}, {106, 155},
                        {147, 155}, {148, 142}, {190, 142}, {191, 156}, {232, 156}, {233, 140}, {255, 140}};
    for (const Case &c : hue) EXPECT_EQ(HueNameRow(c.value), c.row) << "hue " << c.value;
}

}   // namespace
