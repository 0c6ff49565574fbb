#include "products/colour_correction/colour_boxes.h"
#include "products/colour_correction/colour_models.h"
#include "products/colour_correction/colour_temperature.h"
#include "products/colour_correction/control_ids.h"
#include "products/colour_correction/render_state.h"
#include "fake_window.h"
#include "framework/events.h"
#include "imaging/arrays.h"
#include "imaging/colour.h"
#include "imaging/pixels.h"

#include <gtest/gtest.h>
#include <string.h>

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb &o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream &operator<<(std::ostream &os, const Rgb &c)
{
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
Rgb Unpack(uint32_t p) { return {GetRed(p), GetGreen(p), GetBlue(p)}; }

class ColourModelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetBitDepthConstants(8);
        memset(&gFilterState, 0, sizeof gFilterState);
    }
};

TEST_F(ColourModelsTest, ObserverTableAgreesWithTheRowsGivenForIt)
{
    // rows 0 (380 nm), 35 (555 nm) and 80 (780 nm) as the colour temperature model quotes them
    const double expected[3][4] = {{0, 0.0014, 0.0000, 0.0065},
                                   {35, 0.5121, 1.0000, 0.0057},
                                   {80, 0, 0, 0}};
    for (const auto &row : expected)
        for (int c = 0; c < 3; c++)
            EXPECT_DOUBLE_EQ(kCieColorMatchTable[(int)row[0]][c], row[c + 1]) << "row " << row[0];
    // the luminosity function peaks at 555 nm and every value is a non-negative four-decimal number
    for (int i = 0; i < CIE_ROWS; i++)
        for (int c = 0; c < 3; c++) {
            double v = kCieColorMatchTable[i][c];
            EXPECT_GE(v, 0);
            EXPECT_NEAR(v * 10000, (double)(long)(v * 10000 + 0.5), 1e-6) << i << " " << c;
            if (c == 1) {
                EXPECT_LE(v, 1.0);
            }
        }
}

TEST_F(ColourModelsTest, BlackBodyIsNormalisedToItsLargestComponent)
{
    double x, y, z;
    double largest = ComputeBlackBodyXyz(2000, &x, &y, &z);
    EXPECT_GT(largest, 0);
    EXPECT_DOUBLE_EQ(x, 1.0);   // a warm light: X leads
    EXPECT_LT(z, y);
    ComputeBlackBodyXyz(9000, &x, &y, &z);
    EXPECT_DOUBLE_EQ(z, 1.0);   // a cool light: Z leads
    EXPECT_DOUBLE_EQ(GetMaxOfThree(1, 7, 3), 7);
}

TEST_F(ColourModelsTest, XyzSolveGivesThePrimariesAndClamps)
{
    double r, g, b;
    // the green primary itself is pure green
    ConvertXyzToRgb(0.64, 0.33, 0.03, 0.29, 0.60, 0.11, 0.15, 0.06, 0.79, 0.29, 0.60, 0.11, &r, &g, &b);
    EXPECT_NEAR(r, 0, 1e-12);
    EXPECT_NEAR(g, 1, 1e-12);
    EXPECT_NEAR(b, 0, 1e-12);
    // twice the red primary clamps to 1, and a spectral green outside the triangle has red below 0
    ConvertXyzToRgb(0.64, 0.33, 0.03, 0.29, 0.60, 0.11, 0.15, 0.06, 0.79, 1.28, 0.66, 0.06, &r, &g, &b);
    EXPECT_EQ(r, 1);
    ConvertXyzToRgb(0.64, 0.33, 0.03, 0.29, 0.60, 0.11, 0.15, 0.06, 0.79, 0.1, 0.8, 0.1, &r, &g, &b);
    EXPECT_EQ(r, 0);
}

TEST_F(ColourModelsTest, KelvinColoursAreTheWorkedValues)
{
    // The worked values of the temperature model (Planck over the four-decimal observer, EBU
    // primaries, normalised to the largest of X, Y, Z, times 255 truncated); an independent
    // double-precision evaluation of the same sum gives the same bytes.
    struct Case { int kelvin; Rgb rgb; };
    const Case cases[] = {{1000, {255, 6, 0}},
                          {2000, {255, 152, 3}},
                          {5000, {206, 255, 230}},
                          {6500, {159, 255, 255}},
                          {9000, {110, 211, 255}}};
    for (const Case &c : cases) {
        Rgb got;
        EXPECT_EQ(ConvertKelvinToRgb(c.kelvin, &got.r, &got.g, &got.b), 1);
        EXPECT_EQ(got, c.rgb) << c.kelvin << " K";
        EXPECT_EQ((Rgb{GetKelvinRed(c.kelvin), GetKelvinGreen(c.kelvin), GetKelvinBlue(c.kelvin)}), c.rgb);
    }
}

TEST_F(ColourModelsTest, LabOfWhiteGreyAndBlack)
{
    // white: Y = 1, X = 0.950456 * 255 / 242.36628 = 1, Z = 1 -> L 100 (x 2.56 = 256), a, b 0
    EXPECT_EQ(ConvertRgbToLab(255, 255, 255, 0), 256);
    EXPECT_EQ(ConvertRgbToLab(255, 255, 255, 1), 128);
    EXPECT_EQ(ConvertRgbToLab(255, 255, 255, 2), 128);
    // grey 128: Y = 0.50196, cube root 0.79465, L = 116 * 0.79465 - 16 = 76.18 -> 195.0
    EXPECT_EQ(ConvertRgbToLab(128, 128, 128, 0), 195);
    EXPECT_EQ(ConvertRgbToLab(128, 128, 128, 7), 128);
    // black straight after another colour: the cache answers only its own triple
    EXPECT_EQ(ConvertRgbToLab(0, 0, 0, 1), 128);
    EXPECT_EQ(ConvertRgbToLab(0, 0, 0, 0), 0);
    // back from the slider defaults to grey 128
    for (int c = 0; c < 3; c++) EXPECT_EQ(ConvertLabToRgb(195, 128, 128, c), 128);
    // (0, 0, 0) is far outside the gamut: y = 0, fy = 16/116, fx = fy - 0.256, x = -0.0329,
    // X = -7.97; fz = fy + 0.64, z = 0.4708, Z = 130.7; red = -25.8 - 65.2 + 0.5 = -90.5 -> -90
    EXPECT_EQ(ConvertLabToRgb(0, 0, 0, 0), -90);
}

TEST_F(ColourModelsTest, YccIsIntegerWithChromaOffset128)
{
    // red: Y = 299*255/1000 = 76, Cb = -43095/1000 + 128 = 85, Cr = 127500/1000 + 128 = 255
    EXPECT_EQ(ConvertRgbToYcc(255, 0, 0, 0), 76);
    EXPECT_EQ(ConvertRgbToYcc(255, 0, 0, 1), 85);
    EXPECT_EQ(ConvertRgbToYcc(255, 0, 0, 2), 255);
    EXPECT_EQ(ConvertRgbToYcc(255, 0, 0, 3), 0);
    // back: 76 + 127*1402/1000 = 254; 76 - (90678 - 14792)/1000 = 1; 76 - 76196/1000 = 0
    EXPECT_EQ(ConvertYccToRgb(76, 85, 255, 0), 254);
    EXPECT_EQ(ConvertYccToRgb(76, 85, 255, 1), 1);
    EXPECT_EQ(ConvertYccToRgb(76, 85, 255, 2), 0);
    EXPECT_EQ(ConvertYccToRgb(76, 85, 255, -1), 0);
    // greys stay grey both ways
    for (int v : {0, 77, 128, 255}) {
        EXPECT_EQ(ConvertRgbToYcc(v, v, v, 1), 128);
        EXPECT_EQ(ConvertRgbToYcc(v, v, v, 2), 128);
        for (int c = 0; c < 3; c++) EXPECT_EQ(ConvertYccToRgb(v, 128, 128, c), v);
    }
}

TEST_F(ColourModelsTest, TemperatureEstimateRules)
{
    struct Case { Rgb colour; int kelvin; const char *why; };
    const Case cases[] = {
        {{0, 0, 0}, 9000, "rule 4: the saturated form of black is black"},
        {{255, 255, 255}, 3458, "rule 3: 6250 + (150 - 255) * 1250 / 47"},
        // (255, 128, 0): hue 21, lightness 127, saturated form (254, 125, 0): rule 2 with
        // B = 0, so only the red term: 5000 + (197 - 254) * 1800 / 58 = 3232
        {{255, 128, 0}, 3232, "rule 2"},
        // (255, 0, 0): saturated form (254, 0, 0) -> rule 2, 5000 - 57 * 1800 / 58 = 3232
        {{255, 0, 0}, 3232, "rule 2, pure red"},
        // (0, 0, 255): saturated form (0, 0, 254): red below 102 -> 9000
        {{0, 0, 255}, 9000, "rule 4, pure blue"},
        // (128, 128, 128): hue 0, lightness 128; saturated, m1 = 2 * 128/255 - 1 = 1/255,
        // which times 255 truncates to 0 in doubles: (255, 0, 0) -> rule 1 with G' = B' = 0,
        // (128 * 1000 + 128 * 1000) / 256 = 1000
        {{128, 128, 128}, 1000, "rule 1, a grey box"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EstimateColorTemperature((int)PackRgb(c.colour.r, c.colour.g, c.colour.b)), c.kelvin)
            << c.colour << " " << c.why;
}

TEST_F(ColourModelsTest, SlidersOfTheFiveModels)
{
    int v[3];
    uint32_t orange = PackRgb(200, 100, 50);
    SliderValuesOfColour(MODEL_RGB, orange, v);
    EXPECT_EQ((Rgb{v[0], v[1], v[2]}), (Rgb{200, 100, 50}));
    SliderValuesOfColour(MODEL_YCBCR, orange, v);
    // Y = (59800 + 58700 + 5700)/1000 = 124; Cb = (25000 - 33100 - 33800)/1000 + 128 = 87;
    // Cr = (100000 - 41900 - 4050)/1000 + 128 = 182
    EXPECT_EQ((Rgb{v[0], v[1], v[2]}), (Rgb{124, 87, 182}));
    SliderValuesOfColour(MODEL_COLOR_TEMPERATURE, PackRgb(255, 255, 255), v);
    EXPECT_EQ((Rgb{v[0], v[1], v[2]}), (Rgb{3458, 128, 128}));
    // the model rows
    EXPECT_EQ(GetColourModelSliders(MODEL_LAB).defaults[0], 195);
    EXPECT_EQ(GetColourModelSliders(MODEL_COLOR_TEMPERATURE).max1, 9000);
    EXPECT_EQ(GetColourModelSliders(MODEL_COLOR_TEMPERATURE).pageStep1, 100);
    EXPECT_EQ(GetColourModelSliders(MODEL_HSL).labelRow[2], 145);
    EXPECT_EQ(GetColourModelSliders(MODEL_SEPARATOR).model, MODEL_RGB);
}

TEST_F(ColourModelsTest, SliderColoursAreClampedNeverWrapped)
{
    // Lab (0, 0, 0) gives red -90: clamped to 0, not wrapped to 166
    EXPECT_EQ(GetRed(ColourOfSliderValues(MODEL_LAB, 0, 0, 0)), 0);
    // YCbCr Y 255 with Cr 255: red 255 + 127 * 1402/1000 = 433 -> 255
    EXPECT_EQ(Unpack(ColourOfSliderValues(MODEL_YCBCR, 255, 128, 255)).r, 255);
    EXPECT_EQ(Unpack(ColourOfSliderValues(MODEL_LAB, 195, 128, 128)), (Rgb{128, 128, 128}));
    // the temperature colour at 1000 K, full saturation, neutral brightness is the kelvin colour
    EXPECT_EQ(Unpack(ColourOfSliderValues(MODEL_COLOR_TEMPERATURE, 1000, 255, 128)), (Rgb{255, 6, 0}));
    // saturation 0: the grey of the mean (255 + 6 + 0)/3 = 87, shifted by brightness - 128
    EXPECT_EQ(Unpack(ColourOfSliderValues(MODEL_COLOR_TEMPERATURE, 1000, 0, 128)), (Rgb{87, 87, 87}));
    EXPECT_EQ(Unpack(ColourOfSliderValues(MODEL_COLOR_TEMPERATURE, 1000, 0, 150)), (Rgb{109, 109, 109}));
}

TEST_F(ColourModelsTest, LinkedBoxTakesTheLightnessWithItsOwnHue)
{
    // the new colour (200, 100, 50): without precise the lightness is its green, 100
    uint32_t other = PackRgb(200, 50, 50);   // hue 0, saturation 153
    Rgb fitted = Unpack(FitLinkedColour(PackRgb(200, 100, 50), other, false));
    EXPECT_EQ(ConvertRgbToHslPlain(fitted.r, fitted.g, fitted.b, 2), 100);
    EXPECT_EQ(ConvertRgbToHslPlain(fitted.r, fitted.g, fitted.b, 0), 0);
    EXPECT_GT(fitted.r, fitted.g);
    EXPECT_EQ(fitted.g, fitted.b);
    // a grey box stays grey at that lightness
    EXPECT_EQ(Unpack(FitLinkedColour(PackRgb(200, 100, 50), PackRgb(128, 128, 128), false)), (Rgb{100, 100, 100}));
    // precise: 715*100/1000 + 212*200/1000 + 72*50/1000 = 71 + 42 + 3 = 116
    EXPECT_EQ(Unpack(FitLinkedColour(PackRgb(200, 100, 50), PackRgb(128, 128, 128), true)), (Rgb{116, 116, 116}));
}

class ColourBoxesTest : public ColourModelsTest {
protected:
    FakeWindow window;
    TintoraState *t = nullptr;
    void SetUp() override
    {
        ColourModelsTest::SetUp();
        t = &TintoraStateOf(&gFilterState);
        window.ranges[TC_COLOUR_SLIDER_1] = {0, 255};
        window.ranges[TC_COLOUR_SLIDER_2] = {0, 255};
        window.ranges[TC_COLOUR_SLIDER_3] = {0, 255};
        t->sourceColor = (int)PackRgb(200, 100, 50);
        t->targetColor = (int)PackRgb(128, 128, 128);
        t->selectedColorBox = 1;
    }
    int Value(int n) { return gFilterState.controlValues[n]; }
};

TEST_F(ColourBoxesTest, SeparatorRowStepsTowardTheDirectionOfTravel)
{
    gFilterState.controlValues[TC_COLOUR_MODEL] = MODEL_SEPARATOR;
    ShowSelectedBoxInSliders(&gFilterState, window, MODEL_COLOR_TEMPERATURE);
    EXPECT_EQ(Value(TC_COLOUR_MODEL), MODEL_YCBCR);
    gFilterState.controlValues[TC_COLOUR_MODEL] = MODEL_SEPARATOR;
    ShowSelectedBoxInSliders(&gFilterState, window, MODEL_LAB);
    EXPECT_EQ(Value(TC_COLOUR_MODEL), MODEL_COLOR_TEMPERATURE);
}

TEST_F(ColourBoxesTest, ShowingTheBoxSetsRangeLabelsDefaultsAndValues)
{
    gFilterState.controlValues[TC_COLOUR_MODEL] = MODEL_LAB;
    gFilterState.controlValues[TC_MEASURE_METHOD] = MEAS_AUTO2;
    t->selectedColorBox = 2;   // the target box, grey 128
    EXPECT_EQ(ShowSelectedBoxInSliders(&gFilterState, window, MODEL_RGB), 0);
    EXPECT_TRUE(window.Called("SetRange 5 0 255"));
    EXPECT_TRUE(window.Called("SetPageStep 5 10"));
    EXPECT_TRUE(window.Called("SetDefault 5 195"));
    EXPECT_EQ(Value(TC_COLOUR_SLIDER_1), 195);
    EXPECT_EQ(Value(TC_COLOUR_SLIDER_2), 128);
    EXPECT_EQ(Value(TC_MEASURE_METHOD), MEAS_MANUAL);
    EXPECT_EQ(window.texts[TC_COLOUR_NAME], "-----");
    // no language table here: the labels read "Not Available"
    EXPECT_EQ(window.texts[TC_COLOUR_SLIDER_1], "Not Available");
    // white in Lab: 256 is clamped by the slider to 255
    t->targetColor = (int)PackRgb(255, 255, 255);
    ShowSelectedBoxInSliders(&gFilterState, window, MODEL_LAB);
    EXPECT_EQ(Value(TC_COLOUR_SLIDER_1), 255);
}

TEST_F(ColourBoxesTest, TemperatureModelEstimatesAndRecomputesTheBox)
{
    gFilterState.controlValues[TC_COLOUR_MODEL] = MODEL_COLOR_TEMPERATURE;
    gFilterState.controlValues[TC_COLOUR_SLIDER_1] = 200;
    t->sourceColor = (int)PackRgb(255, 255, 255);
    window.onDispatch = [&](int control, int event, int) {
        if (control == TC_COLOUR_SLIDER_1 && event == EV_VALUE_CHANGED)
            ApplySlidersToSelectedBox(&gFilterState, window);
        return 0;
    };
    ShowSelectedBoxInSliders(&gFilterState, window, MODEL_RGB);
    EXPECT_TRUE(window.Called("SetRange 5 1000 9000"));
    EXPECT_TRUE(window.Called("SetPageStep 5 100"));
    EXPECT_EQ(Value(TC_COLOUR_SLIDER_1), 3458);
    EXPECT_EQ(Value(TC_COLOUR_SLIDER_2), 128);
    EXPECT_TRUE(window.Called("Dispatch 5 20 1000"));   // its value before the estimate, in the new range
    // the box now holds the temperature colour of 3458 K at saturation and brightness 128
    EXPECT_EQ(t->sourceColor, (int)ColourOfSliderValues(MODEL_COLOR_TEMPERATURE, 3458, 128, 128));
    EXPECT_EQ(window.backColours[TC_SOURCE_BOX], t->sourceColor);
    EXPECT_EQ(Value(TC_SOURCE_BOX), t->sourceColor);
    EXPECT_EQ(window.texts.count(TC_COLOUR_NAME), 0u) << "the renderer names the light source";
}

TEST_F(ColourBoxesTest, SlidersMoveTheSelectedBoxAndTheLinkedOne)
{
    gFilterState.controlValues[TC_COLOUR_MODEL] = MODEL_RGB;
    gFilterState.controlValues[TC_COLOUR_SLIDER_1] = 200;
    gFilterState.controlValues[TC_COLOUR_SLIDER_2] = 100;
    gFilterState.controlValues[TC_COLOUR_SLIDER_3] = 50;
    gFilterState.controlValues[TC_LINK_BOXES] = 1;
    gFilterState.controlValues[TC_SPLIT_VIEW] = SPLIT_TEMP_STRIPES;
    t->sourceColor = 0;
    EXPECT_EQ(ApplySlidersToSelectedBox(&gFilterState, window), 0);
    EXPECT_EQ(Unpack(t->sourceColor), (Rgb{200, 100, 50}));
    EXPECT_EQ(Unpack(t->targetColor), (Rgb{100, 100, 100}));   // grey target, lightness 100
    EXPECT_EQ(window.backColours[TC_TARGET_BOX], t->targetColor);
    EXPECT_EQ(Value(TC_MEASURE_METHOD), MEAS_MANUAL);
    EXPECT_EQ(Value(TC_SPLIT_VIEW), SPLIT_OFF);
    // link off: the target stays; split views that are not hue or temperature patterns stay
    gFilterState.controlValues[TC_LINK_BOXES] = 0;
    gFilterState.controlValues[TC_SPLIT_VIEW] = SPLIT_RIGHT;
    t->selectedColorBox = 2;
    ApplySlidersToSelectedBox(&gFilterState, window);
    EXPECT_EQ(Unpack(t->targetColor), (Rgb{200, 100, 50}));
    EXPECT_EQ(Unpack(t->sourceColor), (Rgb{200, 100, 50}));
    EXPECT_EQ(Value(TC_SPLIT_VIEW), SPLIT_RIGHT);
}

}   // namespace
