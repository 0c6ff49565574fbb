// The test patterns of the split view at chosen pixels, worked out from the pattern's cast
// colour: the standard rule at a pixel of mean 160 (not below 128) adds the plain offset
// d = cG - c to red and blue and leaves green, so that a grey pixel (160, 160, 160) becomes
// (160 + cG - cR, 160, 160 + cG - cB); a cast colour equal to the grey target leaves it alone.
#include "render_fixture.h"
#include "products/colour_correction/colour_models.h"
#include "products/colour_correction/colour_temperature.h"

#include <stdlib.h>

namespace {

using SplitPatternsTest = RenderTest;

const Pixel kGrey160 = {160, 160, 160};

Pixel Corrected(int r, int g, int b) { return {160 + g - r, 160, 160 + g - b}; }

struct PatternTest : RenderTest {
    void Pattern(int split, int w, int h)
    {
        NewImage(w, h, false);
        FillSource(kGrey160);
        cv[TC_CAST_TYPE] = CAST_AUTODETECT;
        cv[TC_SPLIT_VIEW] = split;
        st->sourceColor = (int)PackRgb(148, 128, 108);
        Render();
    }
};
using SplitPatterns = PatternTest;

TEST_F(SplitPatterns, HueStripesRemoveEachRowsHueAndShowItInTheSwatch)
{
    // 60 rows: stripe k = y / 10, hue k * 255 / 6, saturation 64; the swatch is x < 3
    Pattern(SPLIT_HUE_STRIPES, 60, 60);
    for (int k = 0; k < 6; k++) {
        int y = 10 * k + 5, hue = k * 255 / 6;
        int c[3] = {BoxHslToRgb(hue, 64, 128, 0), BoxHslToRgb(hue, 64, 128, 1), BoxHslToRgb(hue, 64, 128, 2)};
        EXPECT_EQ(Out(30, y), Corrected(c[0], c[1], c[2])) << "stripe " << k;
        EXPECT_EQ(Out(1, y), (Pixel{c[0], c[1], c[2]})) << "swatch " << k;
    }
    // the stripe borders carry the dotted line (rows 10, 20, .., 50)
    EXPECT_EQ(Out(31, 10), (Pixel{255, 255, 255}));
    EXPECT_EQ(Out(30, 10), (Pixel{0, 0, 0}));
}

TEST_F(SplitPatterns, TemperatureStripesStartAt1000KelvinAtTheTop)
{
    Pattern(SPLIT_TEMP_STRIPES, 60, 60);
    for (int k : {0, 1, 5}) {
        // a quarter of the temperature colour over three quarters of its grey
        int K = k * 1000 + 1000, R = GetKelvinRed(K), G = GetKelvinGreen(K), B = GetKelvinBlue(K);
        int m = (R + G + B) / 3 * 191;
        int c[3] = {(64 * R + m) / 255, (64 * G + m) / 255, (64 * B + m) / 255};
        EXPECT_EQ(Out(30, 10 * k + 5), Corrected(c[0], c[1], c[2])) << K;
        EXPECT_EQ(Out(0, 10 * k + 5), (Pixel{c[0], c[1], c[2]})) << K;
    }
}

TEST_F(SplitPatterns, HueGridWeighsTheSaturationByColumn)
{
    // 60 x 60: row kr = y / 10, column kc = x / 10 with the weights 85, 43, 0, 42, 85, 128
    Pattern(SPLIT_HUE_GRID, 60, 60);
    const int weights[6] = {85, 43, 0, 42, 85, 128};
    int kr = 4, hue = kr * 255 / 6;
    for (int kc = 0; kc < 6; kc++) {
        int s = weights[kc];
        int c[3] = {BoxHslToRgb(hue, s, 128, 0), BoxHslToRgb(hue, s, 128, 1), BoxHslToRgb(hue, s, 128, 2)};
        EXPECT_EQ(Out(10 * kc + 5, 10 * kr + 5), Corrected(c[0], c[1], c[2])) << "column " << kc;
    }
    // column 2 has no saturation: its grey 128 is the target, the pixel stays
    EXPECT_EQ(Out(25, 45), kGrey160);
}

TEST_F(SplitPatterns, TemperatureGridMixesTheRowsColourWithItsGreyByColumn)
{
    Pattern(SPLIT_TEMP_GRID, 60, 60);
    int K = 3000, R = GetKelvinRed(K), G = GetKelvinGreen(K), B = GetKelvinBlue(K);
    int m = (R + G + B) / 3 * 191;
    int row[3] = {(64 * R + m) / 255, (64 * G + m) / 255, (64 * B + m) / 255};
    int grey = (row[0] + row[1] + row[2]) / 3;
    for (int kc : {0, 5}) {
        int ws = kc == 0 ? 85 : 128;
        int c[3];
        for (int i = 0; i < 3; i++)
            c[i] = (ws * row[i] + (255 - ws) * grey) / 255;
        EXPECT_EQ(Out(10 * kc + 5, 25), Corrected(c[0], c[1], c[2])) << "column " << kc;
    }
}

TEST_F(SplitPatterns, AdjustCastRowsMoveTheSourceBoxTowardAndAwayFromGrey)
{
    // 60 rows; the source box (148, 128, 108), the target grey 128; the standard rule is set
    NewImage(60, 60, false);
    FillSource(kGrey160);
    cv[TC_CAST_TYPE] = CAST_STANDARD;
    cv[TC_SPLIT_VIEW] = SPLIT_ADJUST_CAST;
    st->sourceColor = (int)PackRgb(148, 128, 108);
    Render();
    // row 5: v = 5 * 200 / 60 - 100 = -84 < 0, a = -100: the cast becomes grey 128, nothing moves
    EXPECT_EQ(Out(30, 5), kGrey160);
    // row 55: v = 83, a = 5 * 200 / 6 - 100 = 66: 148 + 20 * 66 / 100 = 161, 108 - 13 = 95
    EXPECT_EQ(Out(30, 55), Corrected(161, 128, 95));
    EXPECT_EQ(Out(1, 55), (Pixel{161, 128, 95}));
    // row 35: v = 16, a = 3 * 200 / 6 - 100 = 0: the box as it is
    EXPECT_EQ(Out(30, 35), Corrected(148, 128, 108));
}

TEST_F(SplitPatterns, CastTypeRowsShowTheSevenTypesDownwards)
{
    // 70 rows: the seventh stripe (rows 60..69) is Extreme Cast, which adds the offset
    // everywhere: (160 - 20, 160, 160 + 20)
    Pattern(SPLIT_CAST_TYPES_HORIZ, 20, 70);
    EXPECT_EQ(Out(10, 65), (Pixel{140, 160, 180}));
    // the lines between the stripes: rows 10, 20, .., 60
    EXPECT_EQ(Out(11, 60), (Pixel{255, 255, 255}));
    // a final render knows no pattern and no line: the Autodetect type of the box (hue 21:
    // Red/Orange) on every row alike
    Render(false);
    EXPECT_NE(Out(10, 65), (Pixel{140, 160, 180}));
    for (int y = 0; y < 70; y++)
        EXPECT_EQ(Out(11, y), Out(10, 65)) << y;
}

} // namespace
