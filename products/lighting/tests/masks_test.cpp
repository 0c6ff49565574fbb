#include "render_fixture.h"
#include "products/lighting/masks.h"

#include <algorithm>

namespace {

class RadioraMasks : public LightingTest {
public:
    // A grey ramp 0, 32, ..., 224 in one row (R = G = B, so L is the grey itself).
    void Ramp(bool deep = false)
    {
        NewImage(8, 1, deep);
        for (int x = 0; x < 8; x++) {
            int v = 32 * x * (deep ? 128 : 1);
            SetSource(x, 0, {v, v, v});
        }
    }
    std::vector<int> MaskRow(int slot = ARRAY_BLEND_MASK)
    {
        std::vector<int> row;
        for (int x = 0; x < width; x++)
            row.push_back(MaskAt(x, 0, slot));
        return row;
    }
    void LuminanceMode(int method)
    {
        cv[RC_MODE] = RDM_SHADOWS_HIGHLIGHTS;
        cv[RC_MASK_METHOD] = method;
        cv[RC_MASK_RADIUS] = 0;
    }
};

using Row = std::vector<int>;

TEST_F(RadioraMasks, ContrastMaskAmplifiesTheLuminance)
{
    Ramp();
    LuminanceMode(MSK_CONTRAST);
    // Range 50: v = L + (50 L) / 100, clamped to 255
    Render();
    EXPECT_EQ(MaskRow(), (Row{0, 48, 96, 144, 192, 240, 255, 255}));
    // Range 100: v = L
    cv[RC_MASK_RANGE] = 100;
    Render();
    EXPECT_EQ(MaskRow(), (Row{0, 32, 64, 96, 128, 160, 192, 224}));
}

TEST_F(RadioraMasks, BrightnessMaskScreensTheLuminanceOverItself)
{
    Ramp();
    LuminanceMode(MSK_BRIGHTNESS);
    // v = 255 - ((255 - L)(255 - L2)) / 255 with L2 = 1.5 L (Range 50), e.g.
    //   L 32: 255 - (223 * 207) / 255 = 255 - 181 = 74;  L 128: 255 - (127 * 63) / 255 = 224;
    //   L 192: L2 288, 255 - (63 * -33) / 255 = 255 + 8 = 263 -> 255
    Render();
    EXPECT_EQ(MaskRow(), (Row{0, 74, 136, 186, 224, 250, 255, 255}));
}

TEST_F(RadioraMasks, BwMaskThresholdsAndItsEndsFillTheMask)
{
    Ramp();
    LuminanceMode(MSK_BW);
    cv[RC_THRESHOLD] = 100;
    Render();
    EXPECT_EQ(MaskRow(), (Row{0, 0, 0, 0, 255, 255, 255, 255}));
    // the ends fill the mask whatever Radius, Stretch and Shift say
    cv[RC_MASK_RADIUS] = 50;
    cv[RC_SHIFT] = 60;
    cv[RC_THRESHOLD] = 0;
    Render();
    EXPECT_EQ(MaskRow(), Row(8, 255));
    cv[RC_THRESHOLD] = 255;
    Render();
    EXPECT_EQ(MaskRow(), Row(8, 0));
}

TEST_F(RadioraMasks, SixteenBitBwMaskComparesWithTheScaledThreshold)
{
    Ramp(true);
    LuminanceMode(MSK_BW);
    cv[RC_THRESHOLD] = 128;   // 128 * 128 = 16384: the ramp's 16384 is on the bright side
    Render();
    EXPECT_EQ(MaskRow(), (Row{0, 0, 0, 0, 32640, 32640, 32640, 32640}));
}

TEST_F(RadioraMasks, LightMaskSoftensItsThresholdByRange)
{
    Ramp();
    LuminanceMode(MSK_LIGHT);
    cv[RC_THRESHOLD] = 100;
    cv[RC_LIGHT_RANGE] = 50;   // k = 64: v = (64 v + 64 L) / 128 = (v + L) / 2
    // Radius 0 switches Stretch and Shift off
    cv[RC_STRETCH] = 1;
    cv[RC_SHIFT] = 50;
    Render();
    // dark: L / 2; bright: (255 + L) / 2, e.g. (255 + 128) / 2 = 191
    EXPECT_EQ(MaskRow(), (Row{0, 16, 32, 48, 191, 207, 223, 239}));
}

TEST_F(RadioraMasks, AntiHaloRunsAfterTheThresholdAndAfterAFill)
{
    Ramp();
    LuminanceMode(MSK_LIGHT);
    cv[RC_THRESHOLD] = 100;
    cv[RC_LIGHT_RANGE] = 50;
    cv[RC_ANTI_HALO] = 50;
    // v' = ((255 - ((255 - 2L)(255 - v)) / 255) 50 + 50 v) / 100:
    //   L 32, v 16: 255 - (191 * 239) / 255 = 255 - 179 = 76 -> (3800 + 800) / 100 = 46
    //   L 128, v 191: 255 - (-1 * 64) / 255 = 255 -> (12750 + 9550) / 100 = 223
    Render();
    Row row = MaskRow();
    EXPECT_EQ(row[1], 46);
    EXPECT_EQ(row[4], 223);
    // filled with 0 (Threshold 255), Anti-Halo 100: 255 - (255 - 2L) = 2L, clamped to 255
    cv[RC_THRESHOLD] = 255;
    cv[RC_ANTI_HALO] = 100;
    Render();
    EXPECT_EQ(MaskRow(), (Row{0, 64, 128, 192, 255, 255, 255, 255}));
}

TEST_F(RadioraMasks, LightMaskOfTheProModesWeighsByTheColourFilterHue)
{
    NewImage(2, 1);
    SetSource(0, 0, {200, 0, 0});
    SetSource(1, 0, {0, 0, 200});
    cv[RC_MASK_METHOD] = MSK_LIGHT;
    cv[RC_MASK_RADIUS] = 0;
    cv[RC_THRESHOLD] = 150;
    cv[RC_COLOR_FILTER] = 0;   // red
    // Shadows/Highlights weighs by Rec. 601: red 200 has L 59, below the threshold
    cv[RC_MODE] = RDM_SHADOWS_HIGHLIGHTS;
    Render();
    EXPECT_EQ(MaskAt(0, 0), 0);
    // Shadows/Highlights Pro weighs by the hue: red counts almost fully, blue not at all
    cv[RC_MODE] = RDM_SHADOWS_HIGHLIGHTS_PRO;
    Render();
    EXPECT_EQ(MaskAt(0, 0), 255);
    EXPECT_EQ(MaskAt(1, 0), 0);
    int w[3];
    LightMaskWeights(RDM_SHADOWS_HIGHLIGHTS_PRO, 0, w);
    EXPECT_EQ(w[0], 255);
    EXPECT_LE(w[1] + w[2], 2);
}

TEST_F(RadioraMasks, StretchSpreadsABlurredMaskOverTheFullScale)
{
    NewImage(12, 12);
    for (int y = 0; y < 12; y++)
        for (int x = 0; x < 12; x++) {
            int v = 40 + 10 * x + y;
            SetSource(x, y, {v, v, v});
        }
    LuminanceMode(MSK_CONTRAST);
    cv[RC_MASK_RANGE] = 100;
    cv[RC_MASK_RADIUS] = 20;
    cv[RC_STRETCH] = 1;
    Render();
    int lo = 255, hi = 0;
    for (int y = 0; y < 12; y++)
        for (int x = 0; x < 12; x++)
            lo = std::min(lo, MaskAt(x, y)), hi = std::max(hi, MaskAt(x, y));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 255);
}

TEST_F(RadioraMasks, AUniformImageNeverStretches)
{
    NewImage(6, 6);
    FillSource({90, 90, 90});
    LuminanceMode(MSK_CONTRAST);
    cv[RC_MASK_RANGE] = 100;
    cv[RC_MASK_RADIUS] = 30;
    Render();
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 6; x++)
            ASSERT_NEAR(MaskAt(x, y), 90, 1) << x << "," << y;
}

TEST(RadioraShiftTable, PowerCurveAndItsInfiniteEnd)
{
    FreeAllArrays();
    // Shift 50: g = 2, t[i] = int(255 (i / 255)^2): t[127] = int(63.25) = 63
    BuildShiftTable(ARRAY_TONE_LUT_A, 50, false);
    EXPECT_EQ(GetArrayCell(ARRAY_TONE_LUT_A, 127, 0, 0), 63);
    EXPECT_EQ(GetArrayCell(ARRAY_TONE_LUT_A, 255, 0, 0), 255);
    // 16 bits: t[i] = int(32766 (i / 32766)^2 + 0.5): t[16383] = int(8191.5 + 0.5) = 8192
    BuildShiftTable(ARRAY_TONE_LUT_A, 50, true);
    EXPECT_EQ(GetArrayCell(ARRAY_TONE_LUT_A, 16383, 0, 0), 8192);
    // Shift 100: every entry below the top is 0, so every mask value above 0 becomes F
    BuildShiftTable(ARRAY_TONE_LUT_A, 100, false);
    EXPECT_EQ(GetArrayCell(ARRAY_TONE_LUT_A, 254, 0, 0), 0);
    EXPECT_EQ(GetArrayCell(ARRAY_TONE_LUT_A, 255, 0, 0), 255);
    BuildShiftTable(ARRAY_TONE_LUT_A, 100, true);
    EXPECT_EQ(GetArrayCell(ARRAY_TONE_LUT_A, 32640, 0, 0), 0);
    EXPECT_EQ(GetArrayCell(ARRAY_TONE_LUT_A, 32765, 0, 0), 0);
    EXPECT_EQ(GetArrayCell(ARRAY_TONE_LUT_A, 32766, 0, 0), 32766);
    FreeAllArrays();
}

TEST(RadioraMaskBlurRadius, TenthsOfAPreviewPixelRounded)
{
    EXPECT_EQ(MaskBlurRadius(600, 1), 600);
    EXPECT_EQ(MaskBlurRadius(600, 4), 150);
    EXPECT_EQ(MaskBlurRadius(5, 2), 3);   // (10 + 2) / 4
    EXPECT_EQ(MaskBlurRadius(1, 4), 0);   // (2 + 4) / 8
}

// ------------------------------------------------------------------ colour mask

class RadioraColourMask : public RadioraMasks {
public:
    void FourPixels()
    {
        NewImage(4, 1);
        SetSource(0, 0, {200, 100, 50});
        SetSource(1, 0, {100, 100, 100});
        SetSource(2, 0, {0, 200, 0});
        SetSource(3, 0, {50, 60, 220});
        cv[RC_MODE] = RDM_COLORS_PRO;
    }
};

TEST_F(RadioraColourMask, NoActiveColourGivesSetBEverywhere)
{
    FourPixels();
    cv[RC_MODE] = RDM_COLORS;
    Render();
    EXPECT_EQ(MaskRow(), Row(4, 255));
}

TEST_F(RadioraColourMask, OneColourByItsWeightsImpactRangeAndIntensity)
{
    FourPixels();
    // Red, intensity 255: v = 255 - (100 R - 50 G - 50 B) / 101:
    //   (200, 100, 50): 12500 / 101 = 123 -> 132; grey: 0 -> 255; green: -99 -> 354 -> 255
    SetColour(0, 255, 0, 0, 0);
    Render();
    EXPECT_EQ(MaskRow(), (Row{132, 255, 255, 255}));
    // Impact 100 divides by 1: 255 - 12500 -> 0
    SetColour(0, 255, 0, 0, 100);
    Render();
    EXPECT_EQ(MaskAt(0, 0), 0);
    EXPECT_EQ(MaskAt(1, 0), 255);
    // Range 50: base = ((50 * 255) / 100) (100 / 101 + 1) = 127: 255 - (123 + 127) = 5, grey 128
    SetColour(0, 255, 0, 50, 0);
    Render();
    EXPECT_EQ(MaskAt(0, 0), 5);
    EXPECT_EQ(MaskAt(1, 0), 128);
    // Colors takes no range
    cv[RC_MODE] = RDM_COLORS;
    Render();
    EXPECT_EQ(MaskAt(0, 0), 132);
    // intensity 128: (128 * 132 + 127 * 255) / 255 = 49281 / 255 = 193
    SetColour(0, 128, 0, 0, 0);
    Render();
    EXPECT_EQ(MaskAt(0, 0), 193);
}

TEST_F(RadioraColourMask, InvertedColoursCombineByTheirMaximum)
{
    FourPixels();
    cv[RC_INVERT] = 1;
    SetColour(1, 255, 0, 0, 0);   // Green: (-50 R + 100 G - 50 B) / 101, stored as it is
    SetColour(2, 255, 0, 0, 0);   // Blue: (-50 R - 50 G + 100 B) / 101, then the maximum
    // (200, 100, 50): green -2500 / 101 -> 0, blue -99 -> 0;  (0, 200, 0): green 198, blue -99
    // (50, 60, 220): green -7500 / 101 -> 0, blue 16500 / 101 = 163
    Render();
    EXPECT_EQ(MaskRow(), (Row{0, 0, 198, 163}));
    // not inverted, by the minimum: green 255 - 198 = 57, blue 255 - 163 = 92
    cv[RC_INVERT] = 0;
    Render();
    EXPECT_EQ(MaskRow(), (Row{255, 255, 57, 92}));
}

}   // namespace
