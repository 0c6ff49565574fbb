#include "products/lighting/control_ids.h"
#include "products/lighting/render_passes.h"
#include "imaging/arrays.h"

#include <gtest/gtest.h>

namespace {

using Values = std::vector<int>;

Values Shifted(int method, int d, int s, Values v)
{
    unsigned char curves[2][256];
    BuildColorMethodCurves(curves);
    const int shift[3] = {d, d, d};
    ShiftColours(method, shift, s, curves, v.data());
    return v;
}

TEST(RadioraColorMethodCurves, HalfSineAndSquareRoot)
{
    FreeAllArrays();
    unsigned char curves[2][256];
    BuildColorMethodCurves(curves);
    // row 0: int(254 sin(i 0.012344175442043222)), which dips below 0 at 255 and is clamped
    EXPECT_EQ(curves[0][0], 0);
    EXPECT_EQ(curves[0][60], 171);
    EXPECT_EQ(curves[0][127], 253);
    EXPECT_EQ(curves[0][255], 0);
    // row 1: int(255 sqrt(i / 255))
    EXPECT_EQ(curves[1][64], 127);
    EXPECT_EQ(curves[1][255], 255);
    // the same in array 8, row by row
    EXPECT_EQ(GetArrayCell(ARRAY_COLOR_METHOD_CURVES, 60, 0, 0), 171);
    EXPECT_EQ(GetArrayCell(ARRAY_COLOR_METHOD_CURVES, 255, 1, 0), 255);
    FreeAllArrays();
}

TEST(RadioraColourShift, EachMethodOnItsOwnTerms)
{
    // Normal: v + d s
    EXPECT_EQ(Shifted(CAM_NORMAL, 20, 1, {10, 100, 250}), (Values{30, 120, 270}));
    EXPECT_EQ(Shifted(CAM_NORMAL, 20, 128, {0, 0, 0}), (Values{2560, 2560, 2560}));
    // Standard below a mean of 128: v + curve[mean] d / 255; 60 + (171 * 100) / 255 = 127
    EXPECT_EQ(Shifted(CAM_STANDARD, 100, 1, {60, 60, 60}), (Values{127, 127, 127}));
    // from a mean of 128 on as Normal
    EXPECT_EQ(Shifted(CAM_STANDARD, 100, 1, {100, 128, 156}), (Values{200, 228, 256}));
    // Linear: ((d + 128) v) / 128: -128 gives 0, 128 doubles
    EXPECT_EQ(Shifted(CAM_LINEAR, -128, 1, {10, 100, 250}), (Values{0, 0, 0}));
    EXPECT_EQ(Shifted(CAM_LINEAR, 128, 1, {10, 100, 250}), (Values{20, 200, 500}));
    // Soft on white: the weight is curve[1][255] = 255, so v changes by 255 d / 256
    EXPECT_EQ(Shifted(CAM_SOFT, 100, 1, {255, 255, 255}), (Values{354, 354, 354}));
    // Soft on 64: 64 + 6400 / 128 = 114; 16-bit values read the weight of 255
    EXPECT_EQ(Shifted(CAM_SOFT, 100, 1, {64, 64, 64}), (Values{114, 114, 114}));
    EXPECT_EQ(Shifted(CAM_SOFT, 100, 128, {25600, 0, 0}), (Values{35600, 0, 0}));
    // the separator row leaves the values alone
    EXPECT_EQ(Shifted(1, 100, 1, {64, 65, 66}), (Values{64, 65, 66}));
}

struct ReferenceCase {
    int reference, expected;
};

TEST(RadioraSaturation, ReferencesOfAPixel)
{
    const int v[3] = {200, 100, 40};
    const ReferenceCase cases[] = {
        {SAT_NORMAL, 120},      // (max + min) / 2
        {1, 120},               // a separator row counts as Saturation
        {SAT_MEDIAN, 100},
        {SAT_LUMINANCE, 116},   // int(42.52 + 71.52 + 2.888)
        {SAT_AVERAGE, 113},     // 340 / 3
        {5, 120},
        {SAT_RED, 200},
        {SAT_GREEN, 100},
        {SAT_BLUE, 40},
        {SAT_CYAN, 70},
        {SAT_MAGENTA, 120},
        {SAT_YELLOW, 150},
    };
    for (const ReferenceCase &c : cases)
        EXPECT_EQ(SaturationReferenceOf(c.reference, v), c.expected) << "reference " << c.reference;
}

TEST(RadioraSaturation, AmountPullsTowardOrPushesAwayFromTheReference)
{
    int grey[3] = {200, 100, 40};
    Saturate(SAT_NORMAL, -100, grey);
    EXPECT_EQ(grey[0], 120);
    EXPECT_EQ(grey[1], 120);
    EXPECT_EQ(grey[2], 120);
    // +100: k = 300, v = (300 v - 200 ref) / 100 = 3v - 2 ref
    int strong[3] = {200, 100, 40};
    Saturate(SAT_NORMAL, 100, strong);
    EXPECT_EQ(strong[0], 360);
    EXPECT_EQ(strong[1], 60);
    EXPECT_EQ(strong[2], -120);
    // -50: k = 50, v = (50 v + 50 ref) / 100 toward the blue reference
    int half[3] = {200, 100, 40};
    Saturate(SAT_BLUE, -50, half);
    EXPECT_EQ(half[0], 120);
    EXPECT_EQ(half[1], 70);
    EXPECT_EQ(half[2], 40);
}

}   // namespace
