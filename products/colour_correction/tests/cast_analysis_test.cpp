// The measurements behind the colour boxes on small pictures in memory: the sample-area mean,
// the five automatic analyses with the Auto4 combination, and the settings a Shift-click on a
// stripe of each test pattern stands for.
#include "products/colour_correction/cast_analysis.h"
#include "products/colour_correction/colour_models.h"
#include "products/colour_correction/colour_temperature.h"
#include "products/colour_correction/control_ids.h"
#include "imaging/pixels.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Picture : CastPixels {
    int w, h;
    std::vector<int> rgb;
    Picture(int w_, int h_, uint32_t fill) : w(w_), h(h_), rgb((size_t)w_ * h_ * 3)
    {
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                Set(x, y, fill);
    }
    void Set(int x, int y, uint32_t c)
    {
        int *p = &rgb[((size_t)y * w + x) * 3];
        p[0] = GetRed(c), p[1] = GetGreen(c), p[2] = GetBlue(c);
    }
    void Read(int x, int y, int out[3]) const override
    {
        x = x < 0 ? 0 : x >= w ? w - 1 : x;
        y = y < 0 ? 0 : y >= h ? h - 1 : y;
        const int *p = &rgb[((size_t)y * w + x) * 3];
        out[0] = p[0], out[1] = p[1], out[2] = p[2];
    }
    uint32_t Analyse(int method) const { return AnalyseCast(method, 0, 0, w, h, *this); }
};

const uint32_t kGrey = 0x808080;
uint32_t Rgb(int r, int g, int b) { return PackRgb(r, g, b); }

TEST(CastAnalysisTest, SampleAreaMeanOfTheClosedRectangleInEitherDrawingDirection)
{
    Picture p(20, 10, Rgb(0, 0, 0));
    // a 4 x 3 block of (150, 120, 90) with one pixel of (154, 123, 90) in it
    for (int y = 2; y <= 4; y++)
        for (int x = 5; x <= 8; x++)
            p.Set(x, y, Rgb(150, 120, 90));
    p.Set(6, 3, Rgb(162, 132, 90));   // sums +12, +12: means 151, 121 over 12 pixels
    const double forward[4] = {5, 8, 2, 4}, backward[4] = {8.9, 5.2, 4.7, 2.0};
    EXPECT_EQ(MeasureAreaMean(forward, 1, 20, 10, p), Rgb(151, 121, 90));
    EXPECT_EQ(MeasureAreaMean(backward, 1, 20, 10, p), Rgb(151, 121, 90));
    // image pixels at scale 2 are halved into preview pixels: 10..17 x 4..9 is 5..8 x 2..4
    const double scaled[4] = {10, 17, 4, 9};
    EXPECT_EQ(MeasureAreaMean(scaled, 2, 20, 10, p), Rgb(151, 121, 90));
    // corners beyond the picture are held in it
    const double beyond[4] = {-30, 4, -5, 100};
    EXPECT_EQ(MeasureAreaMean(beyond, 1, 20, 10, p), Rgb(0, 0, 0));
    // an area wholly outside the picture (drawn on a larger image) measures grey, not 1/0
    const double outside[4] = {40, 60, 30, 50};
    EXPECT_EQ(MeasureAreaMean(outside, 1, 20, 10, p), kGrey);
    const double left[4] = {-9, -2, 1, 3};
    EXPECT_EQ(MeasureAreaMean(left, 1, 20, 10, p), kGrey);
}

TEST(CastAnalysisTest, Auto1TakesTheNearNeutralPixels)
{
    // a warm cast on near-neutral pixels, and saturated colours that do not count
    Picture p(10, 10, Rgb(140, 120, 100));
    for (int x = 0; x < 10; x++) {
        p.Set(x, 0, Rgb(255, 0, 0));
        p.Set(x, 1, Rgb(30, 200, 40));   // 30 < 200/3 = 66
    }
    EXPECT_EQ(p.Analyse(MEAS_AUTO1), Rgb(140, 120, 100));
    // white is near-neutral: it counts for Auto1
    Picture white(2, 1, Rgb(255, 255, 255));
    white.Set(1, 0, Rgb(255, 255, 255));
    EXPECT_EQ(white.Analyse(MEAS_AUTO1), Rgb(255, 255, 255));
}

TEST(CastAnalysisTest, Auto2TakesTheMidtonesAndFindsGreyWithoutThem)
{
    // l = 715 G/1000 + 212 R/1000 + 72 B/1000: (100, 130, 160) gives 92 + 21 + 11 = 124
    Picture p(4, 4, Rgb(100, 130, 160));
    p.Set(0, 0, Rgb(250, 250, 250));   // l 178 + 53 + 18 = 249: left out
    p.Set(1, 0, Rgb(20, 20, 20));      // dark: left out
    EXPECT_EQ(p.Analyse(MEAS_AUTO2), Rgb(100, 130, 160));
    // nothing of luminance 97..159: grey 128, which removes nothing
    Picture dark(4, 4, Rgb(40, 50, 60));
    dark.Set(2, 2, Rgb(240, 240, 240));
    EXPECT_EQ(dark.Analyse(MEAS_AUTO2), kGrey);
}

TEST(CastAnalysisTest, Auto3CountsOnlyPixelsAtLeastAsBrightAsTheOneBefore)
{
    // scan order: (200,190,180) m 190 counts, then (150,140,130) m 140 < 190 does not,
    // (210,200,190) m 200 counts, white (m 255) never counts, (205,...) m 195 < 200 does not
    Picture p(5, 1, 0);
    p.Set(0, 0, Rgb(200, 190, 180));
    p.Set(1, 0, Rgb(150, 140, 130));
    p.Set(2, 0, Rgb(210, 200, 190));
    p.Set(3, 0, Rgb(255, 255, 255));
    p.Set(4, 0, Rgb(205, 195, 185));
    EXPECT_EQ(p.Analyse(MEAS_AUTO3), Rgb(205, 195, 185));   // (200+210)/2, (190+200)/2, (180+190)/2
    // a picture that starts dark: nothing below the starting threshold 128 counts
    Picture dark(3, 1, Rgb(60, 60, 60));
    EXPECT_EQ(dark.Analyse(MEAS_AUTO3), kGrey);
    Picture white(3, 1, Rgb(255, 255, 255));
    EXPECT_EQ(white.Analyse(MEAS_AUTO3), kGrey);
}

TEST(CastAnalysisTest, Auto5TakesColouredMidtonesOnly)
{
    Picture p(4, 1, Rgb(128, 128, 128));     // near-neutral: left out
    p.Set(1, 0, Rgb(200, 120, 30));          // 30 < 200/3: coloured, l 85 + 42 + 2 = 129
    p.Set(2, 0, Rgb(180, 100, 20));          // coloured, l 71 + 38 + 1 = 110
    p.Set(3, 0, Rgb(255, 250, 0));           // coloured, l 178 + 54 + 0 = 232: too bright
    EXPECT_EQ(p.Analyse(MEAS_AUTO5), Rgb(190, 110, 25));
    // the methods without a rule measure grey
    EXPECT_EQ(p.Analyse(MEAS_MANUAL), kGrey);
    EXPECT_EQ(p.Analyse(MEAS_SAMPLE_AREA), kGrey);
}

TEST(CastAnalysisTest, Auto4TakesTheMeanOfTheTwoClosestWithTiesToAuto2AndAuto3)
{
    auto hsl = [](int h) { return PackRgb(BoxHslToRgb(h, 120, 128, 0), BoxHslToRgb(h, 120, 128, 1),
                                          BoxHslToRgb(h, 120, 128, 2)); };
    auto component = [](uint32_t c, int k) { return BoxRgbToHsl(GetRed(c), GetGreen(c), GetBlue(c), k); };
    // the three colours as the conversion reads them back: one saturation and lightness
    const uint32_t c10 = hsl(10), c20 = hsl(20), c30 = hsl(30), c40 = hsl(40);
    for (uint32_t c : {c20, c30, c40}) {
        ASSERT_EQ(component(c, 1), component(c10, 1));
        ASSERT_EQ(component(c, 2), component(c10, 2));
    }
    int s = component(c10, 1), l = component(c10, 2);
    auto expected = [&](int hue) { return PackRgb(BoxHslToRgb(hue, s, l, 0), BoxHslToRgb(hue, s, l, 1),
                                                  BoxHslToRgb(hue, s, l, 2)); };
    int h10 = component(c10, 0), h20 = component(c20, 0), h30 = component(c30, 0);
    ASSERT_EQ(h20 - h10, h30 - h20);
    // hues 10, 20, 40: 10 and 20 are closest, (10 + 20) / 2 = 15
    EXPECT_EQ(CombineAutoColours(c10, c20, c40), expected((h10 + h20) / 2));
    // hues 10, 20, 30: a tie of two differences of 10 goes to Auto2 and Auto3, 25
    EXPECT_EQ(CombineAutoColours(c10, c20, c30), expected((h20 + h30) / 2));

    // on a picture: a missing rule (no midtones) gives grey
    Picture p(3, 1, Rgb(240, 240, 240));
    p.Set(0, 0, Rgb(200, 180, 160));
    EXPECT_EQ(p.Analyse(MEAS_AUTO4), kGrey);
}

// ------------------------------------------------------------------ test-pattern stripes

TEST(CastAnalysisTest, CastTypeStripesFollowTheDrawnSevenths)
{
    // a rectangle of 700 x 350 at (10, 20): seventh k of the width is type 3, 4, 5, 7, 8, 9, 10
    const int types[7] = {3, 4, 5, 7, 8, 9, 10};
    for (int k = 0; k < 7; k++) {
        StripeChoice c = ChooseStripe(SPLIT_CAST_TYPES_VERT, 10 + k * 100 + 50, 100, 10, 20, 710, 370, 0, 0, false);
        EXPECT_EQ(c.castType, types[k]) << k;
        EXPECT_FALSE(c.colour);
    }
    // stripe 3 gives Standard Light, stripe 0 Standard; rows for the horizontal pattern
    EXPECT_EQ(ChooseStripe(SPLIT_CAST_TYPES_HORIZ, 50, 20 + 3 * 50 + 10, 10, 20, 710, 370, 0, 0, false).castType, 7);
    // a width of 703 has remainder pixels beyond 7 * 100: they belong to the last stripe
    EXPECT_EQ(ChooseStripe(SPLIT_CAST_TYPES_VERT, 712, 100, 10, 20, 713, 370, 0, 0, false).castType, 10);
    // the split offset moves the stripes: 150 px to the right, x = 160 is in stripe 0
    EXPECT_EQ(ChooseStripe(SPLIT_CAST_TYPES_VERT, 160, 100, 10, 20, 710, 370, 150, 0, false).castType, 3);
    // a rectangle narrower than seven pixels divides by its width, not by 0
    EXPECT_EQ(ChooseStripe(SPLIT_CAST_TYPES_VERT, 13, 5, 10, 0, 15, 10, 0, 0, false).castType, 8);
}

TEST(CastAnalysisTest, AdjustCastAndExposureStripes)
{
    // j = (py - T) * 6 / h: the third band (j = 2) gives -34
    const int amounts[7] = {-100, -67, -34, 0, 33, 66, 100};
    for (int j = 0; j < 6; j++)
        EXPECT_EQ(ChooseStripe(SPLIT_ADJUST_CAST, 5, j * 100 + 50, 0, 0, 100, 600, 0, 0, false).adjustCast, amounts[j]);
    EXPECT_EQ(ChooseStripe(SPLIT_ADJUST_CAST, 5, 650, 0, 0, 100, 600, 0, -100, false).adjustCast, 100);
    // exposure stripes: -100, -50, 0, 50, 100, 150 for the sixths
    const int exposures[6] = {-100, -50, 0, 50, 100, 150};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(ChooseStripe(SPLIT_EXPOSURE_STRIPES, i * 100 + 50, 5, 0, 0, 600, 100, 0, 0, false).exposure,
                  exposures[i]);
    // left of the rectangle: -100; right: 150; with Multi the offset is not used
    EXPECT_EQ(ChooseStripe(SPLIT_EXPOSURE_STRIPES, 50, 5, 0, 0, 600, 100, 200, 0, false).exposure, -100);
    EXPECT_EQ(ChooseStripe(SPLIT_EXPOSURE_STRIPES, 50, 5, 0, 0, 600, 100, 200, 0, true).exposure, -100);
    EXPECT_EQ(ChooseStripe(SPLIT_EXPOSURE_STRIPES, 250, 5, 0, 0, 600, 100, 200, 0, true).exposure, 0);
    EXPECT_EQ(ChooseStripe(SPLIT_EXPOSURE_STRIPES, 250, 5, 0, 0, 600, 100, 200, 0, false).exposure, -100);
    EXPECT_EQ(ChooseStripe(SPLIT_EXPOSURE_STRIPES, 599, 5, 0, 0, 600, 100, -300, 0, false).exposure, 150);
}

TEST(CastAnalysisTest, ColourStripesPutTheirColourIntoTheSourceBox)
{
    // hue stripe j = 4: hue 4 * 255 / 6 = 170, saturation 64, in the HSL model
    StripeChoice hue = ChooseStripe(SPLIT_HUE_STRIPES, 10, 450, 0, 0, 600, 600, 0, 0, false);
    ASSERT_TRUE(hue.colour);
    EXPECT_EQ(hue.model, MODEL_HSL);
    EXPECT_EQ(hue.slider1, 170);
    EXPECT_EQ(hue.slider2, 64);
    EXPECT_EQ(hue.source, PackRgb(BoxHslToRgb(170, 64, 128, 0), BoxHslToRgb(170, 64, 128, 1),
                                  BoxHslToRgb(170, 64, 128, 2)));
    // hue grid: column 2 has the weight 0 (grey), column 6 170
    StripeChoice grid = ChooseStripe(SPLIT_HUE_GRID, 250, 50, 0, 0, 600, 600, 0, 0, false);
    EXPECT_EQ(grid.slider2, 0);
    EXPECT_EQ(grid.source, PackRgb(128, 128, 128));
    EXPECT_EQ(ChooseStripe(SPLIT_HUE_GRID, 599, 50, 0, 0, 600, 600, -100, 0, false).slider2, 170);
    // temperature stripe j = 1: 2000 K, half its colour over half its grey
    StripeChoice temp = ChooseStripe(SPLIT_TEMP_STRIPES, 10, 150, 0, 0, 600, 600, 0, 0, false);
    EXPECT_EQ(temp.model, MODEL_COLOR_TEMPERATURE);
    EXPECT_EQ(temp.slider1, 2000);
    int kr, kg, kb;
    ConvertKelvinToRgb(2000, &kr, &kg, &kb);
    int m = (kr + kg + kb) / 3 * 127;
    EXPECT_EQ(temp.source, PackRgb((kr * 128 + m) / 255, (kg * 128 + m) / 255, (kb * 128 + m) / 255));
    // temperature grid column 5 (weight 128): each channel halfway to the mean
    StripeChoice tgrid = ChooseStripe(SPLIT_TEMP_GRID, 550, 150, 0, 0, 600, 600, 0, 0, false);
    int c[3] = {(kr * 128 + m) / 255, (kg * 128 + m) / 255, (kb * 128 + m) / 255};
    int g = (c[0] + c[1] + c[2]) / 3;
    EXPECT_EQ(tgrid.slider2, 128);
    EXPECT_EQ(tgrid.source, PackRgb((c[0] * 128 + g * 127) / 255, (c[1] * 128 + g * 127) / 255,
                                    (c[2] * 128 + g * 127) / 255));
    // the views that are no test pattern choose nothing
    StripeChoice none = ChooseStripe(SPLIT_RIGHT, 10, 10, 0, 0, 600, 600, 0, 0, false);
    EXPECT_FALSE(none.colour);
    EXPECT_EQ(none.castType, -1);
    EXPECT_EQ(none.adjustCast, -1000);
    EXPECT_EQ(none.exposure, -1000);
}

} // namespace
