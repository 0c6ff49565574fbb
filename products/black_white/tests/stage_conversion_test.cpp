// The conversion stage on single pixels: every expected value is worked from the stage's
// integer formulas in the comment beside it.
#include <gtest/gtest.h>
#include "products/black_white/render_controls.h"
#include "products/black_white/stage_conversion.h"
#include "render_fixture.h"

#include <vector>

namespace {

struct Settings {
    std::vector<int> controls = std::vector<int>(MAX_CONTROL_SLOTS, 0);
    int slots[SELECT_SLOTS * SELECT_SLOT_COLUMNS] = {};
    int ranges[SELECT_SLOTS * SELECT_RANGE_COLUMNS] = {};
    Settings()
    {
        controls[RC_FILTER_HUE] = 75;
        controls[RC_HIGHLIGHT_HUE] = 25;
        controls[RC_SPLIT_THRESHOLD] = 128;
        controls[RC_SPLIT_TRANSITION] = 64;
        for (int s = 0; s < SELECT_SLOTS; s++) slots[s * SELECT_SLOT_COLUMNS + 4] = 50;
        for (int s = 0; s < 8; s++)
            for (int k = 0; k < 7; k++) ranges[s * SELECT_RANGE_COLUMNS + k] = kDefaultRanges[s][k];
    }
    ConversionInputs Read(bool sixteen = false) const
    {
        ConversionInputs in;
        ReadConversionInputs(controls.data(), slots, ranges, sixteen, &in);
        return in;
    }
};

struct Rgb {
    int r, g, b;
};

Rgb Convert(const ConversionInputs &in, Rgb p)
{
    int r = p.r, g = p.g, b = p.b;
    ConvertPixel(in, r, g, b, p.r, p.g, p.b);
    return {r, g, b};
}

int GreyOf(const ConversionInputs &in, Rgb p)
{
    Rgb o = Convert(in, p);
    EXPECT_EQ(o.r, o.g);
    EXPECT_EQ(o.r, o.b);
    return o.r;
}

TEST(StageConversion, StandardGivesTheLuminanceOfPureColours)
{
    Settings s;
    s.controls[RC_CONVERSION] = CONVERSION_STANDARD;
    ConversionInputs in = s.Read();
    // (213 R + 715 G + 72 B) / 1000
    EXPECT_EQ(GreyOf(in, {255, 0, 0}), 54);    // 54315 / 1000
    EXPECT_EQ(GreyOf(in, {0, 255, 0}), 182);   // 182325 / 1000
    EXPECT_EQ(GreyOf(in, {0, 0, 255}), 18);    // 18360 / 1000
    ConversionInputs wide = s.Read(true);
    EXPECT_EQ(GreyOf(wide, {32768, 0, 0}), 6979);   // 6979584 / 1000
}

TEST(StageConversion, TheDefaultFilterWeighsByItsHue)
{
    Settings s;   // Color Filter, hue 75, saturation 0
    ConversionInputs in = s.Read();
    // HSL (75, 256, 128) on the 255 scale: m2 = 1.00196, m1 = 0.00196; red = hue(0.627) =
    // 0.237 -> 60, green = m2 -> 255, blue = m1 -> 0; sum 315
    EXPECT_EQ(in.wr, 60);
    EXPECT_EQ(in.wg, 255);
    EXPECT_EQ(in.wb, 0);
    EXPECT_EQ(GreyOf(in, {255, 0, 0}), 48);     // 255 * 60 / 315 = 48.6
    EXPECT_EQ(GreyOf(in, {0, 255, 0}), 206);    // 255 * 255 / 315 = 206.4
    EXPECT_EQ(GreyOf(in, {0, 0, 255}), 0);
    // the same weights at 16 bits: 32768 * 60 / 315 = 6241.5, 32768 * 255 / 315 = 26526.5
    ConversionInputs wide = s.Read(true);
    EXPECT_EQ(GreyOf(wide, {32768, 0, 0}), 6241);
    EXPECT_EQ(GreyOf(wide, {0, 32768, 0}), 26526);
    // a red filter (hue 0): weights (255, 0, 0)
    s.controls[RC_FILTER_HUE] = 0;
    ConversionInputs red = s.Read();
    EXPECT_EQ(GreyOf(red, {255, 0, 0}), 255);
    EXPECT_EQ(GreyOf(red, {0, 255, 0}), 0);
    EXPECT_EQ(GreyOf(red, {200, 10, 90}), 200);
}

TEST(StageConversion, GreyPixelsKeepTheirValueInEveryType)
{
    Settings s;
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7}) {
        for (int q : {-128, 0, 77, 128}) {
            s.controls[RC_CONVERSION] = type;
            s.controls[RC_SATURATION] = q;
            ConversionInputs in = s.Read();
            for (int v : {0, 1, 90, 254, 255})
                EXPECT_EQ(GreyOf(in, {v, v, v}), v) << "type " << type << " saturation " << q << " grey " << v;
            ConversionInputs wide = s.Read(true);
            for (int v : {0, 12345, 32768})
                EXPECT_EQ(GreyOf(wide, {v, v, v}), v) << "16-bit type " << type << " saturation " << q;
        }
    }
}

TEST(StageConversion, SaturationMixesOtherGreysIn)
{
    Settings s;
    s.controls[RC_CONVERSION] = CONVERSION_STANDARD;
    s.controls[RC_SATURATION] = -1;   // k16 = 8: mixes in the average
    // grey 54, average 85: (85 * 8 + 247 * 54) / 255 = (680 + 13338) / 255 = 54.97
    EXPECT_EQ(GreyOf(s.Read(), {255, 0, 0}), 54);
    s.controls[RC_SATURATION] = 4;    // k16 = 64: mixes in the source green
    // ((255 - 64) * 54 + 0 * 64) / 255 = 10314 / 255 = 40.4
    EXPECT_EQ(GreyOf(s.Read(), {255, 0, 0}), 40);
    s.controls[RC_CONVERSION] = CONVERSION_DESATURATION;
    s.controls[RC_SATURATION] = 0;
    EXPECT_EQ(GreyOf(s.Read(), {200, 50, 100}), 125);   // (max + min) / 2
    s.controls[RC_CONVERSION] = CONVERSION_AVERAGE;
    EXPECT_EQ(GreyOf(s.Read(), {200, 50, 100}), 116);   // 350 / 3
}

TEST(StageConversion, SplitChangesFiltersAtTheThreshold)
{
    Settings s;
    s.controls[RC_CONVERSION] = CONVERSION_SPLIT;
    s.controls[RC_FILTER_HUE] = 0;        // shadows through a red filter (255, 0, 0)
    s.controls[RC_HIGHLIGHT_HUE] = 170;   // highlights through a blue one
    s.controls[RC_SPLIT_THRESHOLD] = 100;
    s.controls[RC_SPLIT_TRANSITION] = 20;   // 80..120
    ConversionInputs in = s.Read();
    EXPECT_EQ(GreyOf(in, {150, 30, 30}), 150);   // average 70: below, the red filter
    // highlight hue 170 gives the weights (0, 0, 255): average 160 is above, the blue channel
    EXPECT_EQ(in.hb, 255);
    EXPECT_EQ(GreyOf(in, {150, 90, 240}), 240);
    // average 100, in the transition: t = MapRange(100, 80, 120, 0, 255) = 127;
    // (127 * 80 + 128 * 150) / 255 = 29360 / 255 = 115
    EXPECT_EQ(GreyOf(in, {150, 70, 80}), 115);
}

TEST(StageConversion, SkyDarkensBlueAndLeavesRed)
{
    Settings s;
    s.controls[RC_CONVERSION] = CONVERSION_STANDARD;
    s.controls[RC_SKY] = 100;
    ConversionInputs in = s.Read();
    // blue (0, 0, 255): L 29, Cb 255, Cr -41; sky weight 255, a = -145; L = (a + 2L) / 3 = -29;
    // rebuilt (-57, -58, 196) -> Standard -39 -> 0
    EXPECT_EQ(GreyOf(in, {0, 0, 255}), 0);
    // red (255, 0, 0): sky weight 0 keeps L 76; rebuilt (254, 0, 0) -> 54
    EXPECT_EQ(GreyOf(in, {255, 0, 0}), 54);
    // Sky 0 leaves blue alone: 18
    s.controls[RC_SKY] = 0;
    EXPECT_EQ(GreyOf(s.Read(), {0, 0, 255}), 18);
}

TEST(StageConversion, ColorContrastLimitsTheRebuiltPixel)
{
    Settings s;
    s.controls[RC_CONVERSION] = CONVERSION_AVERAGE;
    s.controls[RC_COLOR_CONTRAST] = 100;   // c = 50
    ConversionInputs in = s.Read();
    int r = 255, g = 0, b = 0;
    ConvertToGrey(in, r, g, b, 255, 0, 0);
    // the first rebuild of red gives (254, 0, 0); with c = 50: L = 299 * 254 / 1000 = 75,
    // 3R - B - G = 762, L2 = (75 * 50 + 762 * 50) / 100 = 418; Cb = -85, Cr = 254;
    // R = 418 + 178 = 596, G = 418 - (181356 - 29410) / 2000 = 343, B = 418 - 75 = 343;
    // all three limited to 255
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 255);
}

TEST(StageConversion, LightnessLiftsByTheChannelSpread)
{
    Settings s;
    s.controls[RC_CONVERSION] = CONVERSION_STANDARD;
    s.controls[RC_LIGHTNESS] = 63;   // k = 255: grey += max - (max + min) / 2
    // (200, 100, 50): Standard (42600 + 71500 + 3600) / 1000 = 117; + 200 - 125 = 192
    EXPECT_EQ(GreyOf(s.Read(), {200, 100, 50}), 192);
    s.controls[RC_LIGHTNESS] = -64;  // k = 1: grey += (254 * 50 + 200) / 255 - 125 = 50 - 125
    EXPECT_EQ(GreyOf(s.Read(), {200, 100, 50}), 42);
}

TEST(StageConversion, TonalLookMapsAndMixesByIntensity)
{
    Settings s;
    s.controls[RC_CONVERSION] = CONVERSION_STANDARD;
    std::vector<uint8_t> table(256);
    for (int i = 0; i < 256; i++) table[i] = (uint8_t)(255 - i);   // an inverting look
    s.controls[RC_TONAL_LOOK_INTENSITY] = 100;
    ConversionInputs in = s.Read();
    in.tonalTable = table.data();
    EXPECT_EQ(GreyOf(in, {40, 40, 40}), 215);
    s.controls[RC_TONAL_LOOK_INTENSITY] = 25;   // (215 * 25 + 75 * 40) / 100 = 83.75
    in = s.Read();
    in.tonalTable = table.data();
    EXPECT_EQ(GreyOf(in, {40, 40, 40}), 83);
}

// Select: a slot's curve maps every value to 100, so its effect is easy to follow.
struct SelectCase : ::testing::Test {
    Settings s;
    std::vector<uint8_t> curves = std::vector<uint8_t>(256 * SELECT_SLOTS, 100);
    ConversionInputs Read()
    {
        s.controls[RC_CONVERSION] = CONVERSION_STANDARD;
        ConversionInputs in = s.Read();
        in.slotCurves = curves.data();
        return in;
    }
};

TEST_F(SelectCase, ASlotActsOnlyOnItsHueRange)
{
    s.slots[0 * SELECT_SLOT_COLUMNS + 0] = 50;   // Red slot brightness
    ConversionInputs in = Read();
    // red (255, 0, 0): hue 0 lies inside the red range (past 235, before 10): e = 255;
    // b = 255 * ((100 * 255) / (101 - 50)) / 255 = 500; grey 54 becomes
    // ((255 - 500) * 54 + 500 * 100) / 255 = 36770 / 255 = 144
    EXPECT_EQ(GreyOf(in, {255, 0, 0}), 144);
    // green (hue 85) is outside: Standard 182 stays
    EXPECT_EQ(GreyOf(in, {0, 255, 0}), 182);
    // a grey pixel counts nothing: the channel weights cancel
    EXPECT_EQ(GreyOf(in, {100, 100, 100}), 100);
    // (255, 0, 150) has hue 230, half way up the rising edge 225..235: e = 127;
    // b = 127 * ((25500 - 7500) / 51) / 255 = 127 * 352 / 255 = 175; Standard 65 becomes
    // ((255 - 175) * 65 + 175 * 100) / 255 = 22700 / 255 = 89
    EXPECT_EQ(GreyOf(in, {255, 0, 150}), 89);
}

TEST_F(SelectCase, TheGraySlotWeighsColourlessPixels)
{
    s.slots[SELECT_GRAY_SLOT * SELECT_SLOT_COLUMNS + 0] = 30;
    ConversionInputs in = Read();
    // (90, 90, 90): d = 0, b = (255 * 50 + 50 * 255) / 100 = 255: the value becomes the curve's 100
    EXPECT_EQ(GreyOf(in, {90, 90, 90}), 100);
    // (255, 0, 0): d = 510, b = 0: untouched
    EXPECT_EQ(GreyOf(in, {255, 0, 0}), 54);
    // (100, 110, 100): d = 20, b = ((255 - 80) * 50 + 50 * 235) / 100 = 205; Standard 107:
    // ((255 - 205) * 107 + 205 * 100) / 255 = (5350 + 20500) / 255 = 101
    EXPECT_EQ(GreyOf(in, {100, 110, 100}), 101);
}

TEST_F(SelectCase, ColorkeyBringsTheSourceColourBack)
{
    s.slots[0 * SELECT_SLOT_COLUMNS + 2] = 255;
    ConversionInputs in = Read();
    // red: b = 500, 4b = 2000; red channel ((2000 * 255 - 1745 * 54) / 255 = 1630) -> 255,
    // green and blue (-1745 * 54 / 255 = -369) -> 0
    Rgb o = Convert(in, {255, 0, 0});
    EXPECT_EQ(o.r, 255);
    EXPECT_EQ(o.g, 0);
    EXPECT_EQ(o.b, 0);
    // green stays grey
    o = Convert(in, {0, 255, 0});
    EXPECT_EQ(o.r, 182);
    EXPECT_EQ(o.g, 182);
    EXPECT_EQ(o.b, 182);
}

TEST_F(SelectCase, IntensityScalesTheWholeSelectEffect)
{
    s.slots[0 * SELECT_SLOT_COLUMNS + 0] = 50;
    s.controls[RC_SELECT_INTENSITY] = -100;
    EXPECT_EQ(GreyOf(Read(), {255, 0, 0}), 54);    // removed
    s.controls[RC_SELECT_INTENSITY] = 100;
    EXPECT_EQ(GreyOf(Read(), {255, 0, 0}), 234);   // 2 * 144 - 54
    s.controls[RC_SELECT_INTENSITY] = -50;
    EXPECT_EQ(GreyOf(Read(), {255, 0, 0}), 99);    // (144 * 50 + 54 * 50) / 100
}

TEST(StageConversion, ZeroWidthHueEdgesAreSteps)
{
    SelectSlotInputs k = SelectSlotInputs();
    k.riseStart = k.riseEnd = 40;
    k.fallStart = k.fallEnd = 60;
    EXPECT_EQ(SelectHueWeight(k, 40), 255);
    EXPECT_EQ(SelectHueWeight(k, 50), 255);
    EXPECT_EQ(SelectHueWeight(k, 60), 255);
    EXPECT_EQ(SelectHueWeight(k, 61), -1);
    EXPECT_EQ(SelectHueWeight(k, 39), -1);
    // ramps of the default red slot: 230 is half way up, 12 is 2/5 down the falling edge
    k = {0, 0, 0, 50, 225, 235, 10, 15, 100, -50, -50, true};
    EXPECT_EQ(SelectHueWeight(k, 230), 127);   // 5 * 255 / 10
    EXPECT_EQ(SelectHueWeight(k, 12), 153);    // (10 - 12) * 255 / 5 + 255 = -102 + 255
    EXPECT_EQ(SelectHueWeight(k, 100), -1);
}

}   // namespace
