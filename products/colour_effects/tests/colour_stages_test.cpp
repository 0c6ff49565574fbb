// Huevara's colour stages through RenderImage on small pictures at 8 and 16 bits: Colorshift
// in its four types and the false-colour table, Summer Color, Color Warmth, Polarizer, Grad
// and ND-Grad, the seven Main groups with their lookup rows, Selective colour with its Gray
// slot and hue edges, and the same bytes on one part and on all parts.
#include "huevara_fixture.h"
#include "products/colour_effects/false_color_table.h"
#include "products/colour_effects/render_kernel.h"

#include <algorithm>

namespace {

using ColourStages = HuevaraRender;

int Busy(int x, int y, int c, bool wide)
{
    const int v = (x * 37 + y * 91 + c * 53) % 256;
    return wide ? v * 128 + (x + y) % 128 : v;
}

// Curve g of CurvePoints as the given points (x, y on 0..159), every other curve the reset
// pair (0, 0), (159, 159).
void SetCurve(int g, std::initializer_list<std::pair<int, int>> points)
{
    if (!gArrays.data[ARRAY_CURVE_POINTS]) {
        AllocArray(ARRAY_CURVE_POINTS, 16, 2, 7, CELL_I32);
        FillArray(ARRAY_CURVE_POINTS, 0);
        for (int k = 0; k < 7; k++) {
            PutArrayCell(ARRAY_CURVE_POINTS, 1, 0, k, 159);
            PutArrayCell(ARRAY_CURVE_POINTS, 1, 1, k, 159);
            gCurvePointCounts[k] = 2;
        }
    }
    int i = 0;
    for (const auto &p : points) {
        PutArrayCell(ARRAY_CURVE_POINTS, i, 0, g, p.first);
        PutArrayCell(ARRAY_CURVE_POINTS, i, 1, g, p.second);
        i++;
    }
    gCurvePointCounts[g] = i;
}

int Row(int slot, int row, int value) { return GetArrayCell(slot, value, row, 0); }

// ------------------------------------------------------------------ Colorshift

TEST_F(ColourStages, ClassicAtTheDefaultHuesLeavesEveryPixel)
{
    // the pure hues 0, 85 and 170 weigh (255, 0, 0), (0, 255, 0), (0, 0, 255): R' =
    // (p (255 R / 255) + (50 - p) R) 2 / 100 = R at any intensity
    for (bool wide : {false, true})
        for (int p : {1, 50, 100}) {
            Reset();
            MakePicture(9, 7, wide, [&](int x, int y, int c) { return Busy(x, y, c, wide); });
            Controls()[RC_COLORSHIFT] = p;
            Render();
            EXPECT_TRUE(LastKernelSetup().fx1Active);
            EXPECT_EQ(output, source) << (wide ? "16-bit " : "8-bit ") << p;
        }
}

TEST_F(ColourStages, ClassicWithAMovedRedHue)
{
    // red hue 85 (control 51 = -85): red takes the weights of pure green (0, 255, 0), so at
    // intensity 50 R' = G; at 25, R' = (25 G + 25 R) 2 / 100: (200, 100, 50) gives 150
    SetFlatImage(2, 2, false, 200, 100, 50);
    Controls()[RC_COLORSHIFT] = 50;
    Controls()[RC_SHIFT_RED_HUE] = -85;
    Render();
    EXPECT_EQ(Pixel(1, 1), (std::vector<int>{100, 100, 50}));
    Controls()[RC_COLORSHIFT] = 25;
    Render();
    EXPECT_EQ(Pixel(0, 0), (std::vector<int>{150, 100, 50}));
}

TEST_F(ColourStages, EnhancedAddsTheTintOfItsThreeColours)
{
    // Hue and Sat sliders 0: all three colours are HSL (64, 128, 128) = (127, 191, 64), sum
    // 382, so every channel gains (127 R + 191 G + 64 B) / 382 - Y.
    // (40, 200, 90): Y = (11960 + 117400 + 10260) / 1000 = 139, tint 49040 / 382 = 128: -11.
    // 16 bits (5120, 25600, 11520): Y = 17871360 / 1000 = 17871, tint 6277120 / 382 = 16432.
    for (bool wide : {false, true}) {
        Reset();
        SetFlatImage(3, 2, wide, 40, 200, 90);
        Controls()[RC_COLORSHIFT] = 50;
        Controls()[RC_COLORSHIFT_TYPE] = 1;
        Render();
        EXPECT_EQ(Pixel(2, 1), wide ? (std::vector<int>{5120 - 1439, 25600 - 1439, 11520 - 1439})
                                    : (std::vector<int>{29, 189, 79}));
        // intensity 100 doubles the change: 2 X' - X0
        Controls()[RC_COLORSHIFT] = 100;
        Render();
        EXPECT_EQ(Pixel(0, 0), wide ? (std::vector<int>{5120 - 2878, 25600 - 2878, 11520 - 2878})
                                    : (std::vector<int>{18, 178, 68}));
    }
}

TEST_F(ColourStages, TechniColorAndInfraRedMoveHueSaturationAndLightness)
{
    // 8 bits, TechniColor, (123, 200, 50): HSL (64, 153, 125). Row 0..2 at 64: 63, -43, 14.
    // L <= 128: k = 14 * 125 / 128 = 13 (S >= 128, unscaled), L = 138; S > 128:
    // S += -43 * 102 / 128 = -34, S = 119; H = 127. HSL (127, 119, 138): m2 = 138 + 119 -
    // 16422 / 255 = 193, m1 = 83: RGB (83, 193, 191). Tint: Y = 159882 / 1000 = 159,
    // (127 * 83 + 191 * 193 + 64 * 191) / 382 = 156: (80, 190, 188).
    SetFlatImage(2, 2, false, 123, 200, 50);
    Controls()[RC_COLORSHIFT] = 50;
    Controls()[RC_COLORSHIFT_TYPE] = 2;
    Render();
    EXPECT_EQ(Pixel(1, 0), (std::vector<int>{80, 190, 188}));

    // 8 bits, Infra Red, pure red: HSL (0, 255, 127), rows 3..5 at 0: 17, -14, 3. k = 3 * 127 /
    // 128 = 2, L = 129; S stays 255; H = 17. HSL (17, 255, 129): m2 = 255, m1 = 3: RGB
    // (255, 3 + 252 * 102 / 255 = 103, 3). Tint: Y = 137048 / 1000 = 137, 52250 / 382 = 136:
    // (254, 102, 2).
    SetFlatImage(2, 2, false, 255, 0, 0);
    Controls()[RC_COLORSHIFT_TYPE] = 3;
    Render();
    EXPECT_EQ(Pixel(0, 1), (std::vector<int>{254, 102, 2}));

    // 16 bits, Infra Red, pure red: HSL15 (0, 32768, 16384), the table at 0 / 128 = 0.
    // L = h: k = 3 * 16384 * 128 / 16384 = 384, L = 16768; S = v stays; H = 17 * 128 = 2176.
    // Back: m2 = 1, m1 = 3 / 128; G = (3 / 128 + 125 / 128 * 6 * 17 / 256) * 32768 = 13518,
    // B = 768, R = 32768. Tint: Y = 17820250 / 1000 = 17820, 6792626 / 382 = 17781: -39.
    SetFlatImage(2, 2, true, 255, 0, 0);
    for (int x = 0; x < 2; x++)
        for (int y = 0; y < 2; y++) PutSample(source, x, y, 0, 32768);
    Render();
    EXPECT_EQ(Pixel(1, 1), (std::vector<int>{32729, 13479, 729}));
}

TEST_F(ColourStages, FalseColorTableMeetsItsGivenCellsAndRanges)
{
    const int (*t)[256] = FalseColorTable();
    const int given[5][7] = {
        // hue, rows 0..5
        {0, 9, 127, -25, 17, -14, 3},    {64, 63, -43, 14, 166, 68, 26}, {128, 3, 90, -23, 40, -82, -21},
        {192, 1, -74, -48, 35, -42, -14}, {255, -246, 127, -25, -238, -14, 3},
    };
    for (const auto &g : given)
        for (int r = 0; r < 6; r++) EXPECT_EQ(t[r][g[0]], g[r + 1]) << "row " << r << " hue " << g[0];
    for (int h = 0; h < 256; h++) {
        for (int r : {0, 3}) {
            EXPECT_GE(h + t[r][h], 0) << r << " " << h;
            EXPECT_LE(h + t[r][h], 255) << r << " " << h;
        }
        for (int r : {1, 4}) {
            EXPECT_GE(t[r][h], -119);
            EXPECT_LE(t[r][h], 127);
        }
        for (int r : {2, 5}) {
            EXPECT_GE(t[r][h], -52);
            EXPECT_LE(t[r][h], 65);
        }
    }
}

// ------------------------------------------------------------------ Summer, Warmth, Polarizer

TEST_F(ColourStages, SummerChangesOnlyRedAndGreen)
{
    // (200, 100, 50), Intensity 16, Red-Yellow 50: m = 650 * 416 / 255 - (89600 - 118400 -
    // 121600) / 255 = 1060 + 589 = 1649; p / 16 = 1:
    // R = (99 * 200 + (1849 * 16) / 16) / 100 = 216, G = (99 * 100 + (100 + 824) * 16 / 16) / 100
    // = 108, B stays 50
    SetFlatImage(2, 2, false, 200, 100, 50);
    Controls()[RC_SUMMER] = 16;
    Controls()[RC_SUMMER_RED_YELLOW] = 50;
    Render();
    EXPECT_EQ(Pixel(1, 1), (std::vector<int>{216, 108, 50}));
}

TEST_F(ColourStages, WarmthAndTintAroundTheMiddle)
{
    // (200, 100, 50). Warm 100: W = (200 * 255 / 200) = 255; R above the middle:
    // 255 - 55 * (255 - 127) / 255 = 228; G with Green/Mag. 0: 100 * 256 / 255 = 100;
    // B: 50 * (255 - 255 + 128) / 255 = 25
    SetFlatImage(2, 2, false, 200, 100, 50);
    Controls()[RC_WARMTH] = 100;
    Render();
    EXPECT_EQ(Pixel(0, 0), (std::vector<int>{228, 100, 25}));
    // Warm 0 with Green/Mag. 40: W = 127; R: 255 - 55 * 256 / 255 = 200; G: 100 * (88 + 128)
    // / 255 = 84; B: 50 * 256 / 255 = 50 (close to, not exactly, the identity)
    Controls()[RC_WARMTH] = 0;
    Controls()[RC_TINT] = 40;
    Render();
    EXPECT_EQ(Pixel(0, 0), (std::vector<int>{200, 84, 50}));
}

TEST_F(ColourStages, PolarizerSkyAndBrightness)
{
    // Sky 100 alone on greys: wSky = v / d = 255 (no move), t = 6 R - 5 Y = Y: grey stays
    for (bool wide : {false, true}) {
        Reset();
        MakePicture(6, 2, wide, [&](int x, int, int) { return x * 40 * (wide ? 128 : 1); });
        Controls()[RC_SKY] = 100;
        Render();
        EXPECT_EQ(output, source);
    }
    // Sky 100 on (60, 120, 200): Y = 111, wSky = 255, t = 360 - 555 = -195, one term:
    // Y = (-195 + 222) / 3 = 9; Cb = 100, Cr = -73: R = 9 - 51 (clamped 0), G = 9 + 8 = 17,
    // B = 9 + 88 = 97
    SetFlatImage(2, 2, false, 60, 120, 200);
    Controls()[RC_SKY] = 100;
    Render();
    EXPECT_EQ(Pixel(0, 0), (std::vector<int>{0, 17, 97}));
    // Brightness 50 alone changes the luminance only: g = 229; (200, 100, 50):
    // Y = 124 + (26 * 50 + 200 * 229) / 255 - 125 = 183; Cb = -83, Cr = 108:
    // (183 + 75 = 258 -> 255, 183 - 24 = 159, 183 - 73 = 110)
    Controls()[RC_SKY] = 0;
    Controls()[RC_POLARIZER_BRIGHTNESS] = 50;
    SetFlatImage(2, 2, false, 200, 100, 50);
    Render();
    EXPECT_EQ(Pixel(1, 0), (std::vector<int>{255, 159, 110}));
}

// ------------------------------------------------------------------ Grad and ND-Grad

// The linear band at Offset 128, Density 128, Rotation 0 on 16 rows: start 4, width 8:
// t = 255 down to row 4, then 224, 192, 160, 128, 96, 64, 32 and 0 from row 12.
const int kRamp[16] = {255, 255, 255, 255, 255, 224, 192, 160, 128, 96, 64, 32, 0, 0, 0, 0};

void SetGrad(int type, int colour1)
{
    int *c = HuevaraRender::Controls();
    c[RC_GRAD] = 100;
    c[RC_GRAD_TYPE] = type;
    c[RC_GRAD_OFFSET] = 128;
    c[RC_GRAD_DENSITY] = 128;
    c[RC_GRAD_COLOUR_1] = colour1;
}

TEST_F(ColourStages, GradOneColourRowByRow)
{
    // red laid on grey 100 around the middle: (255 - 128 + 100, -128 + 100, ...) = (227, -28)
    // weighted by t: row 5 (t 224): R = (224 * 227 + 31 * 100) / 255 = 211, G = -12 -> 0;
    // row 8 (t 128): (29056 + 12700) / 255 = 163, (-3584 + 12700) / 255 = 35;
    // row 10 (t 64): (14528 + 19100) / 255 = 131, (-1792 + 19100) / 255 = 67
    SetFlatImage(4, 16, false, 100, 100, 100);
    SetGrad(0, 0x0000FF);
    Render();
    EXPECT_EQ(Pixel(1, 0), (std::vector<int>{227, 0, 0}));
    EXPECT_EQ(Pixel(2, 4), (std::vector<int>{227, 0, 0}));
    EXPECT_EQ(Pixel(0, 5), (std::vector<int>{211, 0, 0}));
    EXPECT_EQ(Pixel(3, 8), (std::vector<int>{163, 35, 35}));
    EXPECT_EQ(Pixel(3, 10), (std::vector<int>{131, 67, 67}));
    EXPECT_EQ(Pixel(0, 12), (std::vector<int>{100, 100, 100}));
    EXPECT_EQ(Pixel(0, 15), (std::vector<int>{100, 100, 100}));
    // 16 bits, grey 12800: (32640 - 16384 + 12800, -3584) = (29056, -3584); row 8:
    // (128 * 29056 + 127 * 12800) / 255 = 20959, (128 * -3584 + 1625600) / 255 = 4575
    SetFlatImage(4, 16, true, 100, 100, 100);
    Render();
    EXPECT_EQ(Pixel(1, 2), (std::vector<int>{29056, 0, 0}));
    EXPECT_EQ(Pixel(1, 8), (std::vector<int>{20959, 4575, 4575}));
    EXPECT_EQ(Pixel(1, 13), (std::vector<int>{12800, 12800, 12800}));
    // Invert swaps the ends
    Controls()[RC_GRAD_INVERT] = 1;
    Render();
    EXPECT_EQ(Pixel(1, 2), (std::vector<int>{12800, 12800, 12800}));
    EXPECT_EQ(Pixel(1, 13), (std::vector<int>{29056, 0, 0}));
}

TEST_F(ColourStages, GradLinearMiddleAndShadowProtection)
{
    // Linear Middle: half width 16 * 128 / 256 = 8, start 0, width 16; t = -y * 255 / 16 + 255
    // folded: row 0: 255 -> 0; row 4: 192 -> 126; row 8: 128 -> 256 (255); row 12: 64 -> 128
    SetFlatImage(4, 16, false, 100, 100, 100);
    SetGrad(1, 0x0000FF);
    Render();
    EXPECT_EQ(Pixel(0, 0), (std::vector<int>{100, 100, 100}));
    // row 4: (126 * 227 + 129 * 100) / 255 = 162, (126 * -28 + 12900) / 255 = 36
    EXPECT_EQ(Pixel(0, 4), (std::vector<int>{162, 36, 36}));
    EXPECT_EQ(Pixel(0, 8), (std::vector<int>{227, 0, 0}));
    // row 12: (128 * 227 + 127 * 100) / 255 = 163
    EXPECT_EQ(Pixel(0, 12), (std::vector<int>{163, 35, 35}));

    // Shadows 64 caps t by l * 256 / 128 for source brightness l below 128: grey 50 gives
    // t = 100 at row 0: R = (100 * 177 + 155 * 50) / 255 = 99, G = (100 * -78 + 7750) / 255 = 0
    SetFlatImage(4, 16, false, 50, 50, 50);
    SetGrad(0, 0x0000FF);
    Controls()[RC_GRAD_SHADOWS] = 64;
    Render();
    EXPECT_EQ(Pixel(0, 0), (std::vector<int>{99, 0, 0}));
}

TEST_F(ColourStages, GradMidGreyChangesNothingAndTheBrightnessCurve)
{
    // one colour mid-grey (128, 128, 128) is added around the middle value: c - h + X = X
    for (bool wide : {false, true}) {
        Reset();
        MakePicture(5, 16, wide, [&](int x, int y, int c) { return Busy(x, y, c, wide); });
        SetGrad(0, 0x808080);
        Render();
        EXPECT_EQ(output, source);
    }
    // with Brightness, the one-colour type takes the curve of array 26 where the band is:
    // fully at t = 255, (127 X + 128 curve) / 255 at t = 128, not at t = 0
    SetFlatImage(2, 16, false, 90, 90, 90);
    SetGrad(0, 0x808080);
    Controls()[RC_GRAD_BRIGHTNESS] = 100;
    Render();
    const int curve = Row(ARRAY_GRAD_LOOKUP, 0, 90);
    ASSERT_GT(curve, 90);
    EXPECT_EQ(Out(0, 0), curve);
    EXPECT_EQ(Out(0, 8), (127 * 90 + 128 * curve) / 255);
    EXPECT_EQ(Out(0, 15), 90);
    // a two-colour type applies it to the whole image
    Controls()[RC_GRAD_TYPE] = 2;
    Controls()[RC_GRAD_COLOUR_3] = 0x808080;
    Render();
    EXPECT_EQ(Out(1, 15), curve);
    EXPECT_EQ(Out(1, 0), curve);
}

TEST_F(ColourStages, GradCircularBandAroundItsCentre)
{
    // 16 x 16, centre (8, 8), Offset 128, Density 0: R = isqrt(64 + 64) = 11, start =
    // 128 * 11 / 255 = 5, width 1: t = 255 from distance 6 on. Rotation 0 is 180 degrees
    // (3.141592 radians, so the cosine is a hair above -1): down the column d =
    // isqrt(int(dy^2 cos^2 100 / 101)), along the row d = isqrt(int(dx^2 cos^2)).
    // 7 away: int(48.99... * 100 / 101) = 48 and int(48.99...) = 48, d = 6: coloured;
    // 6 away: 35 either way, d = 5: not.
    SetFlatImage(16, 16, false, 100, 100, 100);
    SetGrad(5, 0x0000FF);
    Controls()[RC_GRAD_DENSITY] = 0;
    Render();
    EXPECT_EQ(Out(8, 8), 100);
    EXPECT_EQ(Out(8, 1), 227);
    EXPECT_EQ(Out(8, 15), 227);
    EXPECT_EQ(Out(8, 2), 100);
    EXPECT_EQ(Out(1, 8), 227);
    EXPECT_EQ(Out(2, 8), 100);
    // the Grad's cross centre moved 4 pixels right, to (12, 8): (5, 8) is now 7 away
    gCrossCentres[0][0] = 4;
    Render();
    EXPECT_EQ(Out(12, 8), 100);
    EXPECT_EQ(Out(6, 8), 100);
    EXPECT_EQ(Out(5, 8), 227);
}

TEST_F(ColourStages, NdGradBlendsItsCurveByTheBand)
{
    for (bool wide : {false, true}) {
        Reset();
        SetFlatImage(3, 16, wide, 100, 150, 200);
        int *c = Controls();
        c[RC_ND_BRIGHTNESS] = -80;
        c[RC_ND_CONTRAST] = 30;
        c[RC_ND_OFFSET] = 128;
        c[RC_ND_DENSITY] = 128;
        Render();
        ASSERT_NE(gArrays.data[ARRAY_ND_GRAD_LOOKUP], nullptr);
        for (int ch = 0; ch < 3; ch++) {
            const int X = In(0, 0, ch), curve = Row(ARRAY_ND_GRAD_LOOKUP, 0, X);
            ASSERT_NE(curve, X);
            EXPECT_EQ(Out(1, 0, ch), curve);                               // t = 255
            EXPECT_EQ(Out(1, 8, ch), (127 * X + 128 * curve) / 255);       // t = 128
            EXPECT_EQ(Out(1, 14, ch), X);                                  // t = 0
        }
    }
    // Brightness and Contrast 0: the stage does not run, whatever its band
    Reset();
    SetFlatImage(3, 4, false, 100, 150, 200);
    Controls()[RC_ND_OFFSET] = 50;
    Render();
    EXPECT_FALSE(LastKernelSetup().ndGradOn);
    EXPECT_EQ(output, source);
}

// ------------------------------------------------------------------ Main groups

TEST_F(ColourStages, MainCurveRowsScaleThePointsAndFloorTheSaturation)
{
    // Tone curve (0, 0), (100, 50), (159, 159): points scaled to 0..M, x = 159 maps to M
    for (bool wide : {false, true}) {
        Reset();
        SetFlatImage(2, 2, wide, 10, 20, 30);
        SetCurve(0, {{0, 0}, {100, 50}, {159, 159}});
        Controls()[RC_SATURATION_MODE] = 0;
        Render();
        const int M = wide ? 32768 : 255;
        EXPECT_EQ(GetArrayCell(ARRAY_CURVE_POINTS_SCALED, 1, 0, 0), 100 * M / 159);
        EXPECT_EQ(GetArrayCell(ARRAY_CURVE_POINTS_SCALED, 1, 1, 0), 50 * M / 159);
        EXPECT_EQ(GetArrayCell(ARRAY_CURVE_POINTS_SCALED, 2, 0, 0), M);
        EXPECT_EQ(Row(ARRAY_MAIN_LOOKUPS, 0, M), M);
        EXPECT_EQ(Row(ARRAY_MAIN_LOOKUPS, 0, 0), 0);
        EXPECT_EQ(Row(ARRAY_MAIN_LOOKUPS, 0, 100 * M / 159), 50 * M / 159);
        // each channel through row 0
        for (int ch = 0; ch < 3; ch++) EXPECT_EQ(Out(1, 1, ch), Row(ARRAY_MAIN_LOOKUPS, 0, In(1, 1, ch)));
    }
    // the Saturation curve (0, 0), (159, 20): the line k * 32 / 255 on 0..255, raised to k / 3
    // wherever it is lower: 255 -> 85, 120 -> 40
    Reset();
    SetFlatImage(2, 2, false, 10, 20, 30);
    SetCurve(6, {{0, 0}, {159, 20}});
    Render();
    for (int k = 0; k <= 255; k++) EXPECT_GE(Row(ARRAY_MAIN_LOOKUPS, 6, k), k / 3) << k;
    EXPECT_EQ(Row(ARRAY_MAIN_LOOKUPS, 6, 255), 85);
    EXPECT_EQ(Row(ARRAY_MAIN_LOOKUPS, 6, 120), 40);
}

TEST_F(ColourStages, ToneIdentityAndSatFix)
{
    // Tone active only through its Intensity, with the reset curve: the identity row, and
    // Intensity alone composes nothing onto it
    for (bool wide : {false, true}) {
        Reset();
        MakePicture(7, 5, wide, [&](int x, int y, int c) { return Busy(x, y, c, wide); });
        SetCurve(0, {{0, 0}, {159, 159}});
        Controls()[19] = 60;
        Render();
        EXPECT_TRUE(LastKernelSetup().mainActive[0]);
        EXPECT_EQ(output, source);
    }
    // with Sat Fix the pixel still passes through YCbCr: (200, 100, 50): Y 124, Cb -83,
    // Cr 108: (124 + 75, 124 - 24, 124 - 73)
    SetFlatImage(2, 2, false, 200, 100, 50);
    Controls()[RC_TONE_SAT_FIX] = 1;
    Render();
    ASSERT_EQ(Row(ARRAY_MAIN_LOOKUPS, 0, 124), 124);
    EXPECT_EQ(Pixel(0, 0), (std::vector<int>{199, 100, 51}));
}

TEST_F(ColourStages, RedGreenAndBlueGroupsTouchOnlyTheirChannel)
{
    const int colour[3] = {246, 252, 258};
    for (bool wide : {false, true})
        for (int g = 0; g < 3; g++) {
            Reset();
            MakePicture(6, 4, wide, [&](int x, int y, int c) { return Busy(x, y, c, wide); });
            Controls()[colour[g]] = 60;
            Render();
            ASSERT_TRUE(LastKernelSetup().mainActive[3 + g]);
            int changed = 0;
            for (int y = 0; y < 4; y++)
                for (int x = 0; x < 6; x++)
                    for (int ch = 0; ch < 3; ch++) {
                        const int want = ch == g ? Row(ARRAY_MAIN_LOOKUPS, 3 + g, In(x, y, ch)) : In(x, y, ch);
                        EXPECT_EQ(Out(x, y, ch), want);
                        changed += Out(x, y, ch) != In(x, y, ch);
                    }
            EXPECT_GT(changed, 0);
        }
}

TEST_F(ColourStages, ColorAndBicolorScaleTheCurvesStep)
{
    // Color with the default orange (255, 128, 0) and its half-light colour qh: a curve that
    // darkens (o < X) moves each channel by (o - X) (127 - qh) / 128, one that lightens by
    // (o - X) (q - 128) / 128
    SetFlatImage(2, 2, false, 100, 150, 200);
    Controls()[RC_COLOR_COLOUR] = 0x0080FF;
    Controls()[45] = -60;
    Render();
    const int *qh = LastKernelSetup().colorHalfLight;
    const int q[3] = {255, 128, 0};
    for (int ch = 0; ch < 3; ch++) {
        const int X = In(0, 0, ch), o = Row(ARRAY_MAIN_LOOKUPS, 1, X);
        ASSERT_LT(o, X);
        EXPECT_EQ(Out(0, 0, ch), X + (o - X) * (127 - qh[ch]) / 128) << ch;
    }
    Controls()[45] = 60;
    Render();
    for (int ch = 0; ch < 3; ch++) {
        const int X = In(0, 0, ch), o = Row(ARRAY_MAIN_LOOKUPS, 1, X);
        ASSERT_GT(o, X);
        EXPECT_EQ(Out(0, 0, ch), std::clamp(X + (o - X) * (q[ch] - 128) / 128, 0, 255)) << ch;
    }
    // Bicolor: darkening by the shadow colour 131 (0, 128, 255), lightening by 123
    Controls()[45] = 0;
    Controls()[59] = -60;
    Controls()[RC_BICOLOR_SHADOW] = 0xFF8000;
    Render();
    const int s[3] = {0, 128, 255};
    for (int ch = 0; ch < 3; ch++) {
        const int X = In(0, 0, ch), o = Row(ARRAY_MAIN_LOOKUPS, 2, X);
        EXPECT_EQ(Out(0, 0, ch), std::clamp(X + (127 - s[ch]) * (o - X) / 128, 0, 255)) << ch;
    }
}

TEST_F(ColourStages, SaturationModesAroundTheirReferenceGrey)
{
    // mode Red with the identity row (the group on through its Intensity alone): k = 100,
    // the pixel stays
    MakePicture(6, 4, false, [&](int x, int y, int c) { return Busy(x, y, c, false); });
    Controls()[81] = 60;
    Controls()[RC_SATURATION_MODE] = 3;
    Render();
    EXPECT_EQ(output, source);
    // mode Mild with the row lowered: k = (row(p) - p) + 100 around p = (max + min) / 2
    Controls()[RC_SATURATION_MODE] = 1;
    Controls()[82] = -50;
    SetFlatImage(2, 2, false, 200, 100, 50);
    Render();
    const int p = 125, k = Row(ARRAY_MAIN_LOOKUPS, 6, p) - p + 100;
    ASSERT_LT(k, 100);
    const int in[3] = {200, 100, 50};
    for (int ch = 0; ch < 3; ch++) EXPECT_EQ(Out(0, 0, ch), (k * in[ch] + p * (100 - k)) / 100) << ch;
}

// ------------------------------------------------------------------ Selective colour

// Default hue ranges of slots 0..7.
void SetDefaultRanges()
{
    const int ranges[8][7] = {
        {225, 235, 10, 15, 100, -50, -50}, {5, 10, 30, 35, 66, 33, -100},   {25, 30, 45, 50, 50, 50, -100},
        {40, 45, 117, 127, -50, 100, -50}, {107, 117, 137, 147, -100, 50, 50}, {127, 137, 185, 195, -50, -50, 100},
        {175, 185, 235, 245, 50, -100, 50}, {251, 7, 29, 40, 100, -50, -50},
    };
    for (int s = 0; s < 8; s++)
        for (int c = 0; c < 7; c++) PutArrayCell(ARRAY_SELECTION_RANGES, s, c, 0, ranges[s][c]);
}

TEST_F(ColourStages, GraySlotActsOnGreyAndNotOnRed)
{
    // Gray Brightness 40: a grey pixel has mr = 0, a = b = 255, weight 255: the full row; pure
    // red has mr = 510: weight 0, unchanged
    for (bool wide : {false, true}) {
        Reset();
        SetDefaultRanges();
        MakePicture(2, 1, wide, [&](int x, int, int c) { return (x == 0 ? 90 : c == 0 ? 255 : 0) * (wide ? 128 : 1); });
        PutArrayCell(ARRAY_SELECTION_SLOTS, 8, 0, 0, 40);
        Render();
        for (int ch = 0; ch < 3; ch++) EXPECT_EQ(Out(0, 0, ch), Row(ARRAY_SELECTIVE_LOOKUPS, 8, In(0, 0, ch)));
        EXPECT_NE(Out(0, 0), In(0, 0));
        EXPECT_EQ(Pixel(1, 0), (std::vector<int>{In(1, 0, 0), 0, 0}));
    }
    // Gray Saturation 50 on (100, 110, 120): mr = 10 + 20 + 10 = 40, a = 215, b = 95,
    // tolerance 0: weight 215; k = 2 * 50 * 215 / 255 + 100 = 184; mid 110:
    // (184 X + 110 * -84) / 100 = (91, 110, 128)
    Reset();
    SetFlatImage(2, 2, false, 100, 110, 120);
    PutArrayCell(ARRAY_SELECTION_SLOTS, 8, 3, 0, 50);
    Render();
    EXPECT_EQ(Pixel(0, 0), (std::vector<int>{91, 110, 128}));
}

TEST_F(ColourStages, ColourSlotsWeighTheSourceByHueAndChannels)
{
    SetDefaultRanges();
    // hue 0 lies on the Red slot's plateau (rise end 235 > fall start 10, 0 < 10):
    // (200, 0, 0): weight (200 * 100) / 101 * 255 / 255 = 198; Brightness 30:
    // X = (198 * row(X) + 57 X) / 255
    SetFlatImage(2, 2, false, 200, 0, 0);
    PutArrayCell(ARRAY_SELECTION_SLOTS, 0, 0, 0, 30);
    Render();
    EXPECT_EQ(Out(0, 0, 0), (198 * Row(ARRAY_SELECTIVE_LOOKUPS, 0, 200) + 57 * 200) / 255);
    // Intensity -100 gives the colour before the stage back; 100 doubles the change
    Controls()[RC_SELECT_INTENSITY] = -100;
    Render();
    EXPECT_EQ(output, source);
    Controls()[RC_SELECT_INTENSITY] = 100;
    Render();
    const int once = (198 * Row(ARRAY_SELECTIVE_LOOKUPS, 0, 200) + 57 * 200) / 255;
    EXPECT_EQ(Out(1, 1, 0), std::clamp(2 * once - 200, 0, 255));
    // a neutral grey weighs 0 on the colour slots (the channel weights sum to 0)
    Controls()[RC_SELECT_INTENSITY] = 0;
    SetFlatImage(2, 2, false, 120, 120, 120);
    Render();
    EXPECT_EQ(output, source);
}

TEST_F(ColourStages, SlotRowsAreBuiltAtEveryIntensity)
{
    // Intensity 100 on the first render of a Brightness slot: the slot's row is built (a row
    // left from other settings, or none, would move the pixel wrongly), and the change doubles:
    // (200, 0, 0) in the Red slot with weight 198: 2 (198 row(200) + 57 * 200) / 255 - 200
    SetDefaultRanges();
    SetFlatImage(2, 2, false, 200, 0, 0);
    PutArrayCell(ARRAY_SELECTION_SLOTS, 0, 0, 0, 30);
    Controls()[RC_SELECT_INTENSITY] = 100;
    Render();
    ASSERT_NE(gArrays.data[ARRAY_SELECTIVE_LOOKUPS], nullptr);
    const int row = Row(ARRAY_SELECTIVE_LOOKUPS, 0, 200);
    EXPECT_GT(row, 200);
    EXPECT_EQ(Out(0, 0, 0), std::clamp(2 * ((198 * row + 57 * 200) / 255) - 200, 0, 255));
    // no slot with Brightness or Contrast: the rows are freed
    PutArrayCell(ARRAY_SELECTION_SLOTS, 0, 0, 0, 0);
    PutArrayCell(ARRAY_SELECTION_SLOTS, 0, 2, 0, 10);
    Render();
    EXPECT_EQ(gArrays.data[ARRAY_SELECTIVE_LOOKUPS], nullptr);
}

TEST_F(ColourStages, HueEdgesWrapAndAZeroWidthEdgeIsAStep)
{
    // slot 7's default rise 251..7 wraps and never matches; hues 8..28 are its plateau.
    // A pixel of hue 17 (255, 102, 0): 8-bit HSL hue 255 * 102 / 255 / 6 = 17; weight
    // (255 * 100 - 102 * 50) / 101 = 201; Hue +20 moves its hue by 20 * 201 / 255 = 15
    SetDefaultRanges();
    SetFlatImage(2, 2, false, 255, 102, 0);
    PutArrayCell(ARRAY_SELECTION_SLOTS, 7, 2, 0, 20);
    Render();
    EXPECT_NE(output, source);
    const std::vector<int> moved = Pixel(0, 0);

    // every edge of zero width: hue 17 on a rise 17..17 and on a fall 17..17 is taken
    // fully, as on the plateau, without a division
    for (const auto &edges : {std::vector<int>{17, 17, 29, 40}, std::vector<int>{0, 7, 17, 17}}) {
        for (int c = 0; c < 4; c++) PutArrayCell(ARRAY_SELECTION_RANGES, 7, c, 0, edges[c]);
        Render();
        EXPECT_EQ(Pixel(0, 0), moved) << edges[0] << " " << edges[2];
    }
    // and every hue through a table of zero-width edges renders without fault
    for (int c = 0; c < 4; c++) PutArrayCell(ARRAY_SELECTION_RANGES, 7, c, 0, 100);
    MakePicture(64, 4, false, [](int x, int y, int c) { return (x * 4 + c * 85 + y * 60) % 256; });
    Render();
    EXPECT_EQ(LastKernelSetup().slotRange[7][0], 100);
}

// ------------------------------------------------------------------ parts and sizes

void SetColourStages(int *c)
{
    c[RC_COLORSHIFT] = 70;
    c[RC_COLORSHIFT_TYPE] = 2;
    c[RC_SHIFT_GREEN_HUE] = 30;
    c[RC_SHIFT_BLUE_SAT] = -20;
    c[RC_SUMMER] = 40;
    c[RC_SUMMER_RED_YELLOW] = 60;
    c[RC_WARMTH] = 30;
    c[RC_TINT] = -20;
    c[RC_SKY] = 60;
    c[RC_FOLIAGE] = 40;
    c[RC_POLARIZER_BRIGHTNESS] = 20;
    c[RC_GRAD] = 70;
    c[RC_GRAD_TYPE] = 7;
    c[RC_GRAD_OFFSET] = 140;
    c[RC_GRAD_DENSITY] = 100;
    c[RC_GRAD_ROTATION] = 25;
    c[RC_GRAD_CONTRAST] = 40;
    c[RC_GRAD_BRIGHTNESS] = 50;
    c[RC_GRAD_COLOUR_1] = 0x2080F0;
    c[RC_GRAD_COLOUR_2] = 0x40C040;
    c[RC_GRAD_COLOUR_3] = 0xF08020;
    c[RC_ND_BRIGHTNESS] = -40;
    c[RC_ND_CONTRAST] = 20;
    c[RC_ND_TYPE] = 1;
    c[RC_ND_OFFSET] = 100;
    c[RC_ND_DENSITY] = 90;
    c[RC_ND_ROTATION] = -30;
    c[RC_TONE_SAT_FIX] = 1;
    c[20] = 20;
    c[45] = 30;
    c[59] = -25;
    c[246] = 15;
    c[258] = -15;
    c[82] = 30;
    c[RC_SATURATION_TONAL] = 1;
    c[RC_SELECT_INTENSITY] = 40;
    SetDefaultRanges();
    PutArrayCell(ARRAY_SELECTION_SLOTS, 0, 0, 0, 20);
    PutArrayCell(ARRAY_SELECTION_SLOTS, 3, 2, 0, -15);
    PutArrayCell(ARRAY_SELECTION_SLOTS, 5, 3, 0, 30);
    PutArrayCell(ARRAY_SELECTION_SLOTS, 8, 1, 0, 25);
    PutArrayCell(ARRAY_SELECTION_SLOTS, 8, 3, 0, -30);
}

TEST_F(ColourStages, EveryColourStageGivesTheSameBytesOnOnePartAndOnAll)
{
    for (bool wide : {false, true})
        for (int size : {1, 40}) {
            Reset();
            MakePicture(size, size, wide, [&](int x, int y, int c) { return Busy(x, y, c, wide); });
            SetColourStages(Controls());
            Controls()[RC_MULTI_CPU_OFF] = 1;
            Render();
            const std::vector<uint8_t> one = output;
            if (size > 1) {
                EXPECT_NE(one, source);
            }
            Controls()[RC_MULTI_CPU_OFF] = 0;
            SetCpuCountOverride(16);
            Render();
            EXPECT_EQ(output, one) << (wide ? "16-bit " : "8-bit ") << size;
        }
}

// Settings drawn at random over and beyond the controls' ranges, hue edges of zero width and
// crossed, channel weights from elsewhere, curves with any points: every render finishes, and
// one part and five give the same bytes.
TEST_F(ColourStages, RandomSettingsRenderAlikeOnOnePartAndOnFive)
{
    uint32_t state = 2024;
    auto draw = [&](int lo, int hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (int)((state >> 8) % (uint32_t)(hi - lo + 1));
    };
    const int controls[][3] = {
        {RC_COLORSHIFT, -20, 120},      {RC_COLORSHIFT_TYPE, 0, 4},    {RC_SHIFT_RED_HUE, -140, 140},
        {RC_SHIFT_GREEN_HUE, -140, 140}, {RC_SHIFT_BLUE_HUE, -140, 140}, {RC_SHIFT_RED_SAT, -140, 140},
        {RC_SHIFT_GREEN_SAT, -140, 140}, {RC_SHIFT_BLUE_SAT, -140, 140}, {RC_SUMMER, 0, 100},
        {RC_SUMMER_RED_YELLOW, 0, 100}, {RC_WARMTH, -100, 100},        {RC_TINT, -128, 128},
        {RC_SKY, -100, 100},            {RC_FOLIAGE, -100, 100},       {RC_SKIN, -100, 100},
        {RC_POLARIZER_BRIGHTNESS, -128, 128}, {RC_GRAD, 0, 100},       {RC_GRAD_TYPE, 0, 7},
        {RC_GRAD_OFFSET, 0, 255},       {RC_GRAD_DENSITY, 0, 255},     {RC_GRAD_ROTATION, -180, 180},
        {RC_GRAD_ELLIPTICAL, 0, 120},   {RC_GRAD_SHADOWS, 0, 128},     {RC_GRAD_HIGHLIGHTS, 0, 128},
        {RC_GRAD_CONTRAST, -128, 128},  {RC_GRAD_BRIGHTNESS, -300, 300}, {RC_GRAD_INVERT, 0, 1},
        {RC_ND_BRIGHTNESS, -300, 300},  {RC_ND_CONTRAST, -128, 128},   {RC_ND_TYPE, 0, 2},
        {RC_ND_OFFSET, 0, 255},         {RC_ND_DENSITY, 0, 255},       {RC_ND_ROTATION, -180, 180},
        {RC_ND_SHADOWS, 0, 128},        {RC_ND_HIGHLIGHTS, 0, 128},    {RC_ND_ELLIPTICAL, 0, 100},
        {RC_TONE_SAT_FIX, 0, 1},        {20, -100, 100},               {45, -100, 100},
        {59, -100, 100},                {246, -100, 100},              {252, -100, 100},
        {258, -100, 100},               {82, -100, 100},               {RC_SATURATION_MODE, 0, 9},
        {RC_SATURATION_TONAL, 0, 1},    {RC_SELECT_INTENSITY, -100, 100}, {RC_SELECT_TOLERANCE, -50, 50},
        {RC_COLOR_COLOUR, 0, 0xFFFFFF}, {RC_BICOLOR_SHADOW, 0, 0xFFFFFF}, {RC_GRAD_COLOUR_1, 0, 0xFFFFFF},
    };
    for (int run = 0; run < 24; run++) {
        const bool wide = run % 2 == 1;
        Reset();
        MakePicture(7, 6, wide, [&](int, int, int) { return draw(0, wide ? 32768 : 255); });
        for (const auto &k : controls) Controls()[k[0]] = draw(0, 2) == 0 ? 0 : draw(k[1], k[2]);
        for (int slot = 0; slot < 9; slot++) {
            for (int c = 0; c < 4; c++) PutArrayCell(ARRAY_SELECTION_SLOTS, slot, c, 0, draw(0, 1) ? draw(-100, 100) : 0);
            PutArrayCell(ARRAY_SELECTION_SLOTS, slot, 4, 0, draw(-100, 100));
            const int edge = draw(0, 255);
            const int ranges[7] = {edge, draw(0, 1) ? edge : draw(0, 255), draw(0, 255), draw(0, 255),
                                   draw(-30000, 30000), draw(-100, 100), draw(-100, 100)};
            for (int c = 0; c < 7; c++) PutArrayCell(ARRAY_SELECTION_RANGES, slot, c, 0, ranges[c]);
        }
        SetCurve(draw(0, 6), {{0, draw(0, 159)}, {draw(1, 80), draw(0, 159)}, {draw(81, 159), draw(0, 159)}});
        Controls()[RC_MULTI_CPU_OFF] = 1;
        Render();
        const std::vector<uint8_t> one = output;
        Controls()[RC_MULTI_CPU_OFF] = 0;
        SetCpuCountOverride(5);
        Render();
        EXPECT_EQ(output, one) << "run " << run;
    }
}

}   // namespace
