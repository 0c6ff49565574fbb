// The final render's padding on the cases where the rounding of each step decides it.
#include "products/sharpening/render_padding.h"

#include <gtest/gtest.h>

namespace {

PaddingInputs Single(int width, int noiseSize, int radius, int scale = 1, bool softproof = false)
{
    PaddingInputs in = {};
    in.width = width;
    in.noiseSize = noiseSize;
    in.method = 0;
    in.radius = radius;
    in.previewScale = scale;
    in.softproof = softproof;
    return in;
}

TEST(KeenwickRenderPadding, TheLargestRadiusGivesTheGaussianReachRoundedAsTheStepsRound)
{
    // r = 20: x = 2, s = 6, sigma = sqrt(36 / 11.0825) = 1.8023, h = ceil(sqrt(36)) = 6 exactly
    EXPECT_EQ(FinalRenderPadding(Single(20, 10, 9)), 6);
    EXPECT_EQ(FinalRenderPadding(Single(20, 30, 9)), 8);    // r = 30: s = 8, h = 8
    // r = 25: s = 7, exactly 7 in real numbers, but the steps round just above 7, so 8
    EXPECT_EQ(FinalRenderPadding(Single(25, 0, 9)), 8);
    EXPECT_EQ(FinalRenderPadding(Single(55, 0, 9)), 14);    // the same at s = 13
    EXPECT_EQ(FinalRenderPadding(Single(0, 0, 0)), 2);      // x = 0: s = 2
}

TEST(KeenwickRenderPadding, EachMethodReadsItsOwnRadiiAndAPreviewScaleShrinksThem)
{
    PaddingInputs dual = Single(0, 0, 10);
    dual.method = 1;
    dual.surfaceRadius = 3;   // Median on: whole pixels, 30 tenths
    dual.median = true;
    EXPECT_EQ(FinalRenderPadding(dual), 8);
    dual.median = false;      // 3 tenths: the edge radius 10 is the largest, s = 4
    EXPECT_EQ(FinalRenderPadding(dual), 4);
    PaddingInputs adaptive = Single(0, 0, 300);
    adaptive.method = 2;      // the edge Radius does not count here
    adaptive.maxRadius = 30;
    EXPECT_EQ(FinalRenderPadding(adaptive), 8);
    // scale 2: x = (120 + 2) / 4 = 30.5 tenths, s = 8.1 -> h = 9
    EXPECT_EQ(FinalRenderPadding(Single(60, 0, 0, 2)), 9);
    // at "Softproof" the scale is not applied: r = 60 gives s = 14, which the steps round
    // just above 14, so 15
    EXPECT_EQ(FinalRenderPadding(Single(60, 0, 0, 2, true)), 15);
}

}   // namespace
