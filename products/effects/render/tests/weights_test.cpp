// The effects products' pixel weights on hand-made render areas: the bands, the circular mask
// and its ellipse, distances beyond an int, the Tonal mask's colour, saturation and
// brightness ranges, the vignette shapes and the brush with its colour-guided stroke.
#include <gtest/gtest.h>
#include "products/effects/render/effects_render_controls.h"
#include "products/effects/render/effects_render_state.h"
#include "products/effects/render/effects_textures.h"
#include "products/effects/render/effects_weights.h"
#include "imaging/arrays.h"

#include <math.h>
#include <memory>
#include <string.h>

namespace {

struct Weights : ::testing::Test {
    int controls[MAX_CONTROL_SLOTS];
    EffectsRenderArea area;

    void SetUp() override
    {
        FreeAllArrays();
        memset(gCrossCentres, 0, sizeof gCrossCentres);
        gBrushStrokeKind = 1;
        memset(controls, 0, sizeof controls);
        controls[RC_BRUSH_OPACITY] = 100;
        controls[RC_VIGNETTE_SHAPE] = -100;
        controls[RC_MASK_OFFSET] = controls[RC_MASK_DENSITY] = 128;
        Describe(10, 10, false);
    }
    void TearDown() override { FreeAllArrays(); }

    // An area of W x H pixels, also the full image, at zoom 1.
    void Describe(int W, int H, bool wide)
    {
        area = EffectsRenderArea();
        area.controls = controls;
        area.sixteenBit = wide;
        area.depthScale = wide ? 128 : 1;
        area.maxValue = wide ? 32768 : 255;
        area.halfValue = wide ? 16384 : 128;
        area.rect = {0, W, 0, H};
        area.w = area.areaWidth = area.imageWidth = W;
        area.h = area.areaHeight = area.imageHeight = H;
        area.zoom = 1;
        area.brushScaleX = area.brushScaleY = area.centreScaleX = area.centreScaleY = 1.0;
    }

    int Mask(int x, int y, int r = 0, int g = 0, int b = 0)
    {
        const WeightSetup s = ReadWeightSetup(area);
        WeightRow row;
        BeginWeightRow(s, y, row);
        return MaskWeight(s, row, x, r, g, b);
    }
    int Vignette(int x, int y)
    {
        const WeightSetup s = ReadWeightSetup(area);
        WeightRow row;
        BeginWeightRow(s, y, row);
        return VignetteWeight(s, row, x);
    }
    int Brush(int x, int y, int r = 0, int g = 0, int b = 0)
    {
        const WeightSetup s = ReadWeightSetup(area);
        return BrushWeight(s, area, x, y, r, g, b);
    }
};

TEST_F(Weights, BandsKeepAWidthOfAtLeastOne)
{
    // H 100, position 128, density 128: centre 100 * 128 / 255 = 50, half 25 (/512) or 50 (/256)
    BandGeometry b = LinearBand(100, 128, 128, 0, false);
    EXPECT_EQ(b.start, 25);
    EXPECT_EQ(b.width, 50);
    EXPECT_EQ(b.sine, 0.0);
    EXPECT_EQ(b.cosine, 1.0);
    b = LinearBand(100, 128, 128, 0, true);
    EXPECT_EQ(b.start, 0);
    EXPECT_EQ(b.width, 100);
    b = LinearBand(100, 128, 1, 90, false);   // half 100 / 512 = 0
    EXPECT_EQ(b.width, 1);
    EXPECT_NEAR(b.sine, -1.0, 1e-6);          // 360 - 90 degrees
    // circular on 8 x 6: R = isqrt((3 * 6) / 2 + (4 * 8) / 2) = 5; position 128:
    // q = 2 * 128 * 5 / 255 = 5, width 5 * 128 / 256 = 2, start 128 * 5 / 255 - 1 = 1
    b = CircularBand(8, 6, 128, 128, 0);
    EXPECT_EQ(b.width, 2);
    EXPECT_EQ(b.start, 1);
    EXPECT_NEAR(b.cosine, -1.0, 1e-6);        // 180 degrees, no exact case
    EXPECT_NE(b.sine, 0.0);
    EXPECT_EQ(CircularBand(8, 6, 0, 255, 0).width, 1);
}

TEST_F(Weights, CircularMaskAndItsEllipse)
{
    // 10 x 10, position 128, density 128: R = isqrt(25 + 25) = 7, q = 2 * 128 * 7 / 255 = 7,
    // width 7 * 128 / 256 = 3, start 128 * 7 / 255 - 1 = 2; centre (5, 5).
    // Landscape (not portrait): d = isqrt(v * v * 100 / (101 - c13) + u * u), u along x.
    controls[RC_MASK_METHOD] = 4;
    // Elliptical 0: the y term takes 100/101; (dx, dy) = (1, 2): 4 * 0.99 + 1 = 4.96 -> d 2,
    // t = 0; (3, 1): 9.99 -> 3, t = (3 - 2) * 255 / 3 = 85; (1, 4): 16.84 -> 4, t = 170;
    // (5, 4): 40.84 -> 6, t = 340 -> 255
    EXPECT_EQ(Mask(6, 7), 0);
    EXPECT_EQ(Mask(8, 6), 85);
    EXPECT_EQ(Mask(6, 9), 170);
    EXPECT_EQ(Mask(0, 1), 255);
    // Elliptical 100: the y term times 100: one row away already lies beyond the band
    controls[RC_MASK_ELLIPTICAL] = 100;
    EXPECT_EQ(Mask(5, 6), 255);
    EXPECT_EQ(Mask(6, 5), 0);
    controls[RC_MASK_INVERT] = 1;
    EXPECT_EQ(Mask(5, 6), 0);
    // the cross centre moved by (-3, 0) to (2, 5): (1, 2) away gives 0, (4, 2) away
    // 4 * 0.99 + 16 = 19.96 -> 4, t = 170
    controls[RC_MASK_INVERT] = 0;
    controls[RC_MASK_ELLIPTICAL] = 0;
    gCrossCentres[5][0] = -3;
    EXPECT_EQ(Mask(3, 7), 0);
    EXPECT_EQ(Mask(6, 7), 170);
}

TEST_F(Weights, DistancesBeyondAnIntStayFar)
{
    // a 60000 x 60000 image with the circular mask's centre moved to its left edge and the
    // ellipse at its strongest: the square of the distance to the right edge is about
    // 3.6e9 * 100, far beyond an int; the far side lies outside the band (255)
    Describe(60000, 60000, false);
    controls[RC_MASK_METHOD] = 4;
    controls[RC_MASK_ELLIPTICAL] = 100;
    controls[RC_MASK_OFFSET] = 20;
    gCrossCentres[5][0] = -30000;
    EXPECT_EQ(Mask(30000, 59999), 255);
    EXPECT_EQ(Mask(59999, 30000), 255);
    EXPECT_EQ(Mask(0, 30000), 0);
    // the same for the vignette (0 far outside, 255 at its centre)
    controls[RC_VIGNETTE] = 50;
    controls[RC_VIGNETTE_SIZE] = 20;
    controls[RC_VIGNETTE_DENSITY] = 20;
    gCrossCentres[3][0] = -30000;
    EXPECT_EQ(Vignette(59999, 59999), 0);
    EXPECT_EQ(Vignette(0, 30000), 255);
    EXPECT_EQ(DistanceRoot(1e15), 31622776);
    EXPECT_EQ(DistanceRoot(0.5), 0);
    EXPECT_EQ(DistanceRoot(-4), 0);
}

TEST_F(Weights, TonalRanges)
{
    controls[RC_MASK_METHOD] = 2;
    EXPECT_FALSE(ReadWeightSetup(area).maskActive);
    // an inverted limit of 255 is neutral too; an inverted 0 is not
    controls[RC_MASK_COLOUR_INVERT] = 1;
    controls[RC_MASK_COLOUR_LIMIT] = 255;
    EXPECT_FALSE(ReadWeightSetup(area).maskActive);
    controls[RC_MASK_COLOUR_LIMIT] = 0;
    EXPECT_TRUE(ReadWeightSetup(area).maskActive);
    controls[RC_MASK_COLOUR_INVERT] = 0;
    controls[RC_MASK_BRIGHTNESS_INVERT] = 1;
    controls[RC_MASK_BRIGHTNESS_LIMIT] = 255;
    controls[RC_MASK_TONE_SHADOWS] = controls[RC_MASK_TONE_MIDTONES] = 255;
    controls[RC_MASK_TONE_HIGHLIGHTS] = 254;
    EXPECT_TRUE(ReadWeightSetup(area).maskActive);
    controls[RC_MASK_TONE_HIGHLIGHTS] = 255;
    EXPECT_FALSE(ReadWeightSetup(area).maskActive);
    controls[RC_MASK_BRIGHTNESS_INVERT] = 0;
    controls[RC_MASK_BRIGHTNESS_LIMIT] = 0;
    controls[RC_MASK_TONE_SHADOWS] = controls[RC_MASK_TONE_MIDTONES] = controls[RC_MASK_TONE_HIGHLIGHTS] = 0;

    // saturation: the spread max(|G - B|, |R - B|, |R - G|) against tone 100, half width 2 * limit
    controls[RC_MASK_SATURATION_TONE] = 100;
    controls[RC_MASK_SATURATION_LIMIT] = 128;
    // spread 150, 50 from the tone: k = 255 - 50 * 255 / 256 = 206, weight 49
    EXPECT_EQ(Mask(0, 0, 200, 50, 50), 49);
    EXPECT_EQ(Mask(0, 0, 150, 100, 50), 0);      // spread 100: the tone itself
    EXPECT_EQ(Mask(0, 0, 50, 50, 50), 99);       // spread 0, 100 away: 100 * 255 / 256
    // limit 200, above 128: k = ((255 - 50) * (511 - 400) + 72 * 510) / 255 = 233, weight 22
    controls[RC_MASK_SATURATION_LIMIT] = 200;
    EXPECT_EQ(Mask(0, 0, 200, 50, 50), 22);
    // outside the band (strictly): 255; inverted: 0; at 16 bits the spread is divided by 128
    controls[RC_MASK_SATURATION_LIMIT] = 10;
    EXPECT_EQ(Mask(0, 0, 200, 50, 50), 255);
    controls[RC_MASK_SATURATION_INVERT] = 1;
    EXPECT_EQ(Mask(0, 0, 200, 50, 50), 0);
    controls[RC_MASK_SATURATION_INVERT] = 0;
    Describe(10, 10, true);
    controls[RC_MASK_SATURATION_LIMIT] = 128;
    EXPECT_EQ(Mask(0, 0, 200 * 128, 50 * 128, 50 * 128), 49);
    controls[RC_MASK_SATURATION_LIMIT] = 0;

    // brightness range: (213 R + 715 G + 72 B) / 1000 against tone 60, limit 10 (half width
    // 20): grey 60 is the tone (weight 0), 70 is half way (255 - (255 - 10 * 255 / 20) = 127)
    Describe(10, 10, false);
    controls[RC_MASK_BRIGHTNESS_TONE] = 60;
    controls[RC_MASK_BRIGHTNESS_LIMIT] = 10;
    EXPECT_EQ(Mask(0, 0, 60, 60, 60), 0);
    EXPECT_EQ(Mask(0, 0, 70, 70, 70), 127);
    EXPECT_EQ(Mask(0, 0, 80, 80, 80), 255);
    // Tones read the mask curve (array 15) at the luma (299 R + 587 G + 114 B) / 1000
    controls[RC_MASK_TONES] = 1;
    controls[RC_MASK_TONE_MIDTONES] = 100;
    AllocArray(ARRAY_MASK_CURVE, 256, 1, 1, CELL_I32);
    for (int i = 0; i < 256; i++) PutArrayCell(ARRAY_MASK_CURVE, i, 0, 0, 255 - i);
    EXPECT_EQ(Mask(0, 0, 100, 50, 0), 255 - 59);
    controls[RC_MASK_BRIGHTNESS_INVERT] = 1;
    EXPECT_EQ(Mask(0, 0, 100, 50, 0), 59);
}

TEST_F(Weights, TonalColourRangeComparesAtTheKeysLightness)
{
    // key red (255, 0, 0): HSL lightness 127. Red itself at that lightness is (254, 0, 0):
    // distance 1, k = (100 - 1) * 255 / 100 = 252, weight 3. Blue is 255 away: weight 255.
    // A darker red (128, 0, 0) has red's hue and saturation: also (254, 0, 0), weight 3.
    controls[RC_MASK_METHOD] = 2;
    controls[RC_MASK_KEY_COLOUR] = 0x0000FF;
    controls[RC_MASK_COLOUR_LIMIT] = 100;
    EXPECT_EQ(Mask(0, 0, 255, 0, 0), 3);
    EXPECT_EQ(Mask(0, 0, 0, 0, 255), 255);
    EXPECT_EQ(Mask(0, 0, 128, 0, 0), 3);
    controls[RC_MASK_COLOUR_INVERT] = 1;
    EXPECT_EQ(Mask(0, 0, 128, 0, 0), 252);
    // at 16 bits the pixel is taken on the 0..255 scale first
    controls[RC_MASK_COLOUR_INVERT] = 0;
    Describe(10, 10, true);
    EXPECT_EQ(Mask(0, 0, 128 * 128, 0, 0), 3);
}

TEST_F(Weights, VignetteShapes)
{
    // 10 x 10, size 128, density 128: width 3, start 2, centre (5, 5) as the circular mask;
    // t = (2 - d) * 255 / 3 + 255
    controls[RC_VIGNETTE] = 100;
    controls[RC_VIGNETTE_SIZE] = 128;
    controls[RC_VIGNETTE_DENSITY] = 128;
    // Shape -100: a circle (aspect 1): (dx, dy) = (1, 2): 5 -> 2, t = 255; (3, 1): 10 -> 3,
    // t = 170; (1, 4): 17 -> 4, t = 85; (4, 3): 25 (or just below) -> at least 4, t <= 85
    EXPECT_EQ(Vignette(6, 7), 255);
    EXPECT_EQ(Vignette(8, 6), 170);
    EXPECT_EQ(Vignette(6, 9), 85);
    EXPECT_EQ(Vignette(0, 0), 0);
    controls[RC_VIGNETTE_INVERT] = 1;
    EXPECT_EQ(Vignette(8, 6), 85);
    // Shape 1: the power curve with e = 2 + 6 / 90 on a square image (both powers 1):
    // d = (|u|^e + |v|^e)^(1/e); (3, 1) gives 3.09 -> 3, as the circle
    controls[RC_VIGNETTE_INVERT] = 0;
    controls[RC_VIGNETTE_SHAPE] = 1;
    const WeightSetup s = ReadWeightSetup(area);
    EXPECT_NEAR(s.vignetteExponent, 2 + 6 / 90.0, 1e-12);
    EXPECT_EQ(Vignette(8, 6), 170);
    // Shape 95: e = (95 - 90) * 8 / 10 + 8 = 12, close to a square: (3, 3) gives 3.17 -> 3
    controls[RC_VIGNETTE_SHAPE] = 95;
    EXPECT_NEAR(ReadWeightSetup(area).vignetteExponent, 12.0, 1e-12);
    EXPECT_EQ(Vignette(8, 8), 170);
}

// The superellipse radius from its table is the formula's own truncation at every shape and
// aspect: over a grid of points, on the axes and at the origin, and on points placed on whole
// radii (where the table alone cannot tell the truncation and the formula decides).
TEST(Superellipse, RadiusIsTheFormulasTruncation)
{
    std::unique_ptr<SuperellipseShape> shape(new SuperellipseShape);
    int checked = 0, differing = 0;
    for (int k = 1; k <= 100; k++) {
        const double e = k < 90 ? k * 6 / 90.0 + 2 : (k - 90) * 8 / 10.0 + 8;
        for (double aspect : {1.0, 2 / 3.0, 1.5, 0.25, 7.0}) {
            SetSuperellipseShape(*shape, e, 1 / e, pow(aspect, e));
            auto check = [&](double a, double b) {
                const double r = SuperellipseRadiusByFormula(*shape, a, b);
                const int64_t expected = r < 2e9 ? (int64_t)r : (int64_t)2e9;
                const int64_t got = SuperellipseRadius(*shape, a, b);
                checked++;
                if (got != expected && differing++ < 5)
                    ADD_FAILURE() << "e " << e << " aspect " << aspect << " at (" << a << ", " << b << "): " << got
                                  << " instead of " << expected;
            };
            for (double a = -3000.3; a < 3000; a += 731.7)
                for (double b = -2000.1; b < 2000; b += 397.3) check(a, b);
            check(0, 0);
            check(0, -17.25);
            check(1234.5, 0);
            check(1e-7, 3e-8);
            // whole radii n: |a| = ((n^e - |b|^e) / factor)^(1/e)
            for (int n : {1, 2, 37, 1126, 3114})
                for (double part : {0.0, 0.3, 0.7, 0.999}) {
                    const double b = n * part, a = pow((pow((double)n, e) - pow(b, e)) / shape->factor, 1 / e);
                    check(a, b);
                    check(-a, b);
                    check(nextafter(a, 0), b);
                    check(nextafter(a, 1e9), -b);
                }
        }
    }
    EXPECT_EQ(differing, 0) << "of " << checked;
}

TEST_F(Weights, BrushAtEveryIntensityAndTheColourGuidedStroke)
{
    Describe(4, 1, false);
    controls[RC_BRUSH_INTENSITY] = 100;
    EXPECT_EQ(Brush(0, 0), 255);   // nothing painted
    AllocArray(ARRAY_BRUSH_MASK, 4, 1, 1, CELL_U8);
    const int painted[4] = {0, 60, 200, 255};
    for (int x = 0; x < 4; x++) PutArrayCell(ARRAY_BRUSH_MASK, x, 0, 0, painted[x]);
    struct Case {
        int intensity, invert, expected[4];
    };
    const Case cases[] = {
        {100, 0, {0, 60, 200, 255}},
        // 0..99 map 0..255 to (100 - i) * 255 / 100..255: 25 -> 191 + z * 64 / 255
        {25, 0, {191, 206, 241, 255}},
        // inverted 100: 255 - z; inverted 50: (z * -50 + 25500) / 100
        {100, 1, {255, 195, 55, 0}},
        {50, 1, {255, 225, 155, 127}},
    };
    for (const Case &k : cases) {
        controls[RC_BRUSH_INTENSITY] = k.intensity;
        controls[RC_BRUSH_INVERT] = k.invert;
        for (int x = 0; x < 4; x++) EXPECT_EQ(Brush(x, 0), k.expected[x]) << k.intensity << " " << k.invert << " " << x;
    }

    // the last stroke (array 91) multiplies the mask: 200 * 128 / 255 = 100; at opacity 50
    // half of it: (50 * 100 + 50 * 200) / 100 = 150; as a screen:
    // 255 - (255 - 128) * (255 - 200) / 255 = 228
    controls[RC_BRUSH_INTENSITY] = 100;
    controls[RC_BRUSH_INVERT] = 0;
    AllocArray(ARRAY_BRUSH_STROKE, 4, 1, 1, CELL_U8);
    FillArray(ARRAY_BRUSH_STROKE, 128);
    EXPECT_EQ(Brush(2, 0), 100);
    controls[RC_BRUSH_OPACITY] = 50;
    EXPECT_EQ(Brush(2, 0), 150);
    controls[RC_BRUSH_OPACITY] = 100;
    gBrushStrokeKind = 2;
    EXPECT_EQ(Brush(2, 0), 228);
    gBrushStrokeKind = 1;

    // the colour guide with Tolerance 100, a hard step: reach 6375 / 100 = 63, inner
    // 200 * 63 / 200 - 1 = 62, span 1. A pixel within 62 of the brush colour keeps the stroke
    // (200 * 128 / 255 = 100); one further away does not take it (200)
    controls[RC_BRUSH_AMOUNT] = 100;
    controls[RC_BRUSH_TOLERANCE] = 100;
    controls[RC_BRUSH_COLOUR] = 0x204080;   // (128, 64, 32)
    EXPECT_EQ(ReadWeightSetup(area).brushSpan, 1);
    EXPECT_EQ(Brush(2, 0, 128 + 62, 64, 32), 100);
    EXPECT_EQ(Brush(2, 0, 128 + 63, 64, 32), 200);
    // Tolerance -100: inner -1, span 64: a distance of 31 takes half the stroke away:
    // t = 32 * 255 / 64 = 127, m = 255 - (255 - 127) * 127 / 255 = 192, z = 200 * 192 / 255
    controls[RC_BRUSH_TOLERANCE] = -100;
    EXPECT_EQ(Brush(2, 0, 128, 64 - 31, 32), 150);
}

}   // namespace
