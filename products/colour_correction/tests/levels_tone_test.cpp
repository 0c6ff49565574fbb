#include "render_fixture.h"
#include "products/colour_correction/tone_pass.h"

namespace {

class LevelsToneTest : public RenderTest {
protected:
    // Grey pixels in reading order.
    void Greys(std::initializer_list<int> values)
    {
        int i = 0;
        for (int v : values) {
            SetSource(i % width, i / width, {v, v, v});
            i++;
        }
    }
};

TEST_F(LevelsToneTest, AutoLevelsClipTheEmptyEndsAtContrastOne)
{
    NewImage(2, 2, false);
    Greys({50, 100, 150, 200});
    cv[TC_CONTRAST] = 1;
    cv[TC_AUTO_CONTRAST] = ACON_MILD;
    Render();
    // black = 50 - 1, white = 200 + 1; X = (X - 49) * 255 / 152
    EXPECT_EQ(st->lastBlackPoint, 49);
    EXPECT_EQ(st->lastWhitePoint, 201);
    EXPECT_EQ(Out(0, 0), (Pixel{1, 1, 1}));
    EXPECT_EQ(Out(1, 0), (Pixel{85, 85, 85}));
    EXPECT_EQ(Out(0, 1), (Pixel{169, 169, 169}));
    EXPECT_EQ(Out(1, 1), (Pixel{253, 253, 253}));
    // the final render applies the points the preview left
    std::vector<uint8_t> preview = output8;
    Render(false);
    EXPECT_EQ(output8, preview);
    // a preview of a part of the image analyses the histogram of the last whole-image preview
    Render(true, 1, 0, 2, 2);
    EXPECT_EQ(st->lastBlackPoint, 49);
    EXPECT_EQ(Out(1, 1), (Pixel{253, 253, 253}));
}

TEST_F(LevelsToneTest, BoostClipsAShareOfAllPixels)
{
    // 1000 pixels: one each at 0, 10, 250 and 255, the rest 100. Boost with Contrast 20 clips
    // 0.2 %: thr = 1000 * 20 / 10000 = 2 pixels at each end.
    NewImage(40, 25, false);
    FillSource({100, 100, 100});
    SetSource(0, 0, {0, 0, 0});
    SetSource(1, 0, {10, 10, 10});
    SetSource(2, 0, {250, 250, 250});
    SetSource(3, 0, {255, 255, 255});
    cv[TC_CONTRAST] = 20;
    cv[TC_AUTO_CONTRAST] = ACON_NORMAL;
    cv[TC_BOOST] = 1;
    Render();
    // black: the running sum reaches 2 at 10, so 9; white: from the top it reaches 2 at 250,
    // so 251. X = (X - 9) * 255 / 242
    EXPECT_EQ(st->lastBlackPoint, 9);
    EXPECT_EQ(st->lastWhitePoint, 251);
    EXPECT_EQ(Out(0, 0).r, 0);
    EXPECT_EQ(Out(1, 0).r, 1);
    EXPECT_EQ(Out(2, 0).r, 253);
    EXPECT_EQ(Out(5, 5).r, 95);
}

TEST_F(LevelsToneTest, ManualContrastPivotsAroundTheMiddle)
{
    NewImage(4, 1, false);
    Greys({100, 127, 0, 200});
    cv[TC_AUTO_CONTRAST] = ACON_MANUAL;
    cv[TC_CONTRAST] = 100;
    Render();
    // mid = 255 / 2 = 127, k = 100: X = (X - 100) * 127 / 27
    EXPECT_EQ(Out(0, 0).r, 0);
    EXPECT_EQ(Out(1, 0).r, 127);
    EXPECT_EQ(Out(2, 0).r, 0);
    EXPECT_EQ(Out(3, 0).r, 255);
    // below 0 it flattens: k = -50, X = (X + 50) * 127 / 177
    Greys({0, 255, 127, 127});
    cv[TC_CONTRAST] = -50;
    Render();
    EXPECT_EQ(Out(0, 0).r, 35);
    EXPECT_EQ(Out(1, 0).r, 218);
    // Contrast 0 leaves the image
    cv[TC_CONTRAST] = 0;
    Render();
    EXPECT_EQ(Out(1, 0).r, 255);
    // one row of the cast and the levels pass and the timing's reset, twice; then the reset alone
    EXPECT_EQ(window.progressCalls, 3 + 3 + 1);
}

TEST_F(LevelsToneTest, ExposureIsAppliedOnceEitherInTheLevelsPassOrTheTonePass)
{
    NewImage(4, 1, false);
    Greys({128, 50, 200, 255});
    cv[TC_EXPOSURE] = 100;   // p = 170
    Render();
    // p = 170: 128 -> 170, 50 -> 88, 200 -> 221, 255 -> 255
    EXPECT_EQ(Out(0, 0).r, 170);
    EXPECT_EQ(Out(1, 0).r, 88);
    EXPECT_EQ(Out(2, 0).r, 221);
    EXPECT_EQ(Out(3, 0).r, 255);
    // with Highlights the tone pass applies it, then the tent: 170 + 10 * 170 / 192 = 178
    cv[TC_HIGHLIGHTS] = 10;
    Render();
    EXPECT_EQ(Out(0, 0).r, 178);
    cv[TC_SAT_FIX] = 1;   // a grey: luminance 128 -> 170, plus the offset at 170
    Render();
    EXPECT_EQ(Out(0, 0), (Pixel{178, 178, 178}));
}

TEST_F(LevelsToneTest, NeutralGreyStaysNeutralUnderEveryTonalChange)
{
    for (int satFix : {0, 1})
        for (int deep : {0, 1}) {
            SetUp();
            NewImage(16, 2, deep != 0);
            for (int x = 0; x < 16; x++) {
                int v = x * 17 * (deep ? 128 : 1);
                SetSource(x, 0, {v, v, v});
                SetSource(x, 1, {v / 2 + 3, v / 2 + 3, v / 2 + 3});
            }
            cv[TC_CONTRAST] = 20;
            cv[TC_AUTO_CONTRAST] = ACON_NORMAL;
            cv[TC_EXPOSURE] = 50;
            cv[TC_EXPOSURE_FIX] = EXFIX_AUTODETECT;
            cv[TC_HIGHLIGHTS] = 20;
            cv[TC_SHADOWS] = -10;
            cv[TC_SAT_FIX] = satFix;
            cv[TC_HISTO_FIX] = satFix;   // with Sat Fix the dither falls on the luminance alone
            Render();
            for (int y = 0; y < 2; y++)
                for (int x = 0; x < 16; x++) {
                    Pixel p = Out(x, y);
                    ASSERT_TRUE(p.r == p.g && p.g == p.b) << p << " at " << x << "," << y << " satFix "
                                                          << satFix << " 16-bit " << deep;
                }
            EXPECT_NE(Out(5, 0), Source(5, 0)) << "the settings did change the image";
        }
}

TEST_F(LevelsToneTest, ExposureFixByTheMean)
{
    EXPECT_EQ(ExposureFixFromMean(EXFIX_MILD, 128), 0);   // p = 100 already lifts 128 above 127
    // mean 64: the smallest p with round(255 (64/255)^(100/p)) > 127 is 200, so d = 100
    EXPECT_EQ(ExposureFixFromMean(EXFIX_MILD, 64), 12);
    EXPECT_EQ(ExposureFixFromMean(EXFIX_NORMAL, 64), 25);
    EXPECT_EQ(ExposureFixFromMean(EXFIX_STRONG, 64), 50);
    EXPECT_EQ(ExposureFixFromMean(EXFIX_INTENSE, 64), 75);
    EXPECT_EQ(ExposureFixFromMean(EXFIX_EXTREME, 64), 100);
    EXPECT_LT(ExposureFixFromMean(EXFIX_EXTREME, 200), 0) << "a bright mean darkens";

    NewImage(4, 4, false);
    FillSource({64, 64, 64});
    cv[TC_EXPOSURE_FIX] = EXFIX_MILD;
    Render();
    EXPECT_EQ(st->exposureFixResult, 12);
    EXPECT_EQ(Out(2, 2), (Pixel{72, 72, 72})) << "the exposure curve of 112 at 64";
    std::vector<uint8_t> preview = output8;
    Render(false);
    EXPECT_EQ(output8, preview) << "the final render applies the stored offset";
    // after the final render a preview of a part finds no mean (count 0): mean 128, offset 0
    Render(true, 0, 0, 2, 2);
    EXPECT_EQ(st->exposureFixResult, 0);
    EXPECT_EQ(Out(1, 1), (Pixel{64, 64, 64}));
}

TEST_F(LevelsToneTest, ExposureFixSearch)
{
    int32_t coarse[256] = {};
    int64_t thirds[3] = {0, 0, 0};
    // an empty histogram: the goal is met at 100
    EXPECT_EQ(SearchExposureFix(EXFIX_AUTODETECT, thirds, coarse, 0), 100);
    // everything at 30, Enhance Shadows: brighten until the midtones reach the shadows; the
    // curve of 238 is the first to lift 30 to 85
    coarse[30] = 100;
    thirds[0] = 1000;
    EXPECT_EQ(SearchExposureFix(EXFIX_ENHANCE_SHADOWS, thirds, coarse, 0), 238);
    // everything at 230 under Autodetect: highlights lead, darken until the midtones reach
    // them; 37 is the first percentage that brings 230 down to 170
    coarse[30] = 0;
    coarse[230] = 100;
    thirds[0] = 0, thirds[2] = 1000;
    EXPECT_EQ(SearchExposureFix(EXFIX_AUTODETECT, thirds, coarse, 0), 37);

    NewImage(4, 4, false);
    FillSource({30, 30, 30});
    cv[TC_EXPOSURE_FIX] = EXFIX_ENHANCE_SHADOWS;
    Render();
    EXPECT_EQ(st->exposureFixResult, 138);
    EXPECT_EQ(Out(0, 0), (Pixel{85, 85, 85}));
}

TEST_F(LevelsToneTest, SixteenBitFullWhiteReadsTheLastEntry)
{
    NewImage(2, 1, true);
    SetSource(0, 0, {32768, 32768, 32768});
    SetSource(1, 0, {16384, 16384, 16384});
    cv[TC_SHADOWS] = 1;   // a tone pass with the identity exposure curve
    Render();
    // 32768 reads entry 32767 of the exposure curve and of the tone curve (whose shadow
    // tent has fallen to 0 there): 32767
    EXPECT_EQ(Out(0, 0).r, 32767);
}

TEST_F(LevelsToneTest, ExposureStripesShowSixPercentages)
{
    // Six stripes of two columns, each with its own curve on the 255 * s scale; the top 5 %
    // (row 0 of 20) shows the grey that mid-grey becomes in the stripe. The first column of
    // the stripes 1..5 carries the dotted split line.
    NewImage(12, 20, false);
    FillSource({128, 128, 128});
    cv[TC_SPLIT_VIEW] = SPLIT_EXPOSURE_STRIPES;
    Render();
    const int want[6] = {85, 110, 128, 153, 170, 191};   // p = 63, 82, 100, 135, 170, 240 at 128
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(Out(2 * k + 1, 5).r, want[k]) << "stripe " << k;
        EXPECT_EQ(Out(2 * k + 1, 0).r, want[k]) << "legend " << k;
    }
    for (int k = 1; k < 6; k++)
        EXPECT_EQ(Out(2 * k, 5), (Pixel{255, 255, 255})) << "line " << k;
    // the final render applies the slider's exposure to the whole image instead
    Render(false);
    for (int x = 0; x < 12; x++) EXPECT_EQ(Out(x, 5).r, 128);
}

}   // namespace
