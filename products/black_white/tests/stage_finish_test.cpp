// The stages around the conversion through RenderImage on small pictures, with values worked
// from their formulas: masks and brush, Lab effects and toning, grain, vignette, Aging, Fade
// and Frame; and the gradient noise of Aging on its own.
#include "render_fixture.h"
#include "products/black_white/aging_noise.h"
#include "imaging/trig.h"

#include <math.h>

namespace {

using RenderStages = RenderFixture;

// A grey picture keeps its grey through the default Color Filter, so the stages after the
// conversion see the source value.
TEST_F(RenderStages, SolarizationAndMonochromePoints)
{
    SetGreyImage(4, 1, false, [](int x, int) { return (int[]){100, 127, 128, 200}[x]; });
    int *c = Controls();
    c[RC_LAB] = 100;
    c[36] = 3;     // Solarization
    c[132] = 128;  // Amount: values above 127 invert and stretch, those below stretch
    Render();
    EXPECT_EQ(Grey(0, 0), 100 * 255 / 127);        // 200
    EXPECT_EQ(Grey(1, 0), 127 * 255 / 127);        // 255
    EXPECT_EQ(Grey(2, 0), (255 - 128) * 255 / 128); // 252
    EXPECT_EQ(Grey(3, 0), (255 - 200) * 255 / 128); // 109
    c[RC_LAB] = 50;  // half of the change: (109 * 50 + 50 * 200) / 100
    Render();
    EXPECT_EQ(Grey(3, 0), (109 * 50 + 50 * 200) / 100);
    // Monochrome with Threshold 128 and both bounds 0: black below, white above
    c[RC_LAB] = 100;
    c[36] = 1;
    c[34] = 128;
    Render();
    EXPECT_EQ(Grey(1, 0), 0);
    EXPECT_EQ(Grey(2, 0), 0);   // MapRange over an empty range gives 0
    EXPECT_EQ(Grey(3, 0), 255);
}

TEST_F(RenderStages, SolarizationAt16Bits)
{
    SetGreyImage(2, 1, true, [](int x, int) { return x ? 25600 : 12800; });
    Controls()[RC_LAB] = 100;
    Controls()[36] = 3;
    Controls()[132] = 128;
    Render();
    EXPECT_EQ(Grey(0, 0), 12800 * 255 / 127);               // below 127 * 128: stretched
    EXPECT_EQ(Grey(1, 0), (32768 - 25600) * 255 / 128);     // above: inverted
}

TEST_F(RenderStages, BicolorWithItsNeutralColoursChangesNothing)
{
    SetImage(8, 1, false, [](int x, int, int c) { return 30 * x + 5 * c; });
    Render();
    const std::vector<uint8_t> plain = output;
    Controls()[43] = 60;            // lifts the Bicolor curve
    Controls()[131] = 0x7F7F7F;     // shadow colour 127: drops scaled by 0
    Controls()[123] = 0x808080;     // highlight colour 128: rises scaled by 0
    Render();
    EXPECT_EQ(output, plain);
}

// Color toning with the grey (128, 128, 128): rises of curve 1 count 0, drops count
// (127 - 64) / 128 (the darkened twin is (64, 64, 64)).
TEST_F(RenderStages, ColorToningWithGreyKeepsRisesAndHalvesDrops)
{
    SetGreyImage(16, 1, false, [](int x, int) { return 16 * x + 5; });
    int *c = Controls();
    c[128] = 0x808080;
    for (int lift : {60, -60}) {
        c[45] = lift;   // Color brightness
        Render();
        const int *row = (const int *)GetArrayData(ARRAY_CURVE_TABLES) + 256;
        bool changed = false;
        for (int x = 0; x < 16; x++) {
            const int v = In(x, 0), t = row[v];
            changed = changed || t != v;
            EXPECT_EQ(Grey(x, 0), t < v ? v + (t - v) * 63 / 128 : v) << "lift " << lift << " at " << v;
        }
        EXPECT_TRUE(changed) << lift;
    }
}

// The Linear mask at Rotation 0, Offset 128, Density 256 on 40 rows: band t = 40 * 256 / 512
// = 20, start = 40 * 128 / 255 - 20 = 0, width 40; m = clamp((0 - y) * 255 / 40 + 255).
TEST_F(RenderStages, LinearMaskRampsDownTheRows)
{
    SetGreyImage(3, 40, false, [](int, int) { return 90; });
    int *c = Controls();
    c[RC_MASK_METHOD] = 3;
    c[11] = 128;
    c[12] = 256;
    c[RC_SHOW_MASK] = 1;
    Render();
    for (int y : {0, 1, 20, 39}) EXPECT_EQ(Grey(1, y), 255 + (-y * 255) / 40) << y;
    c[2] = 1;   // Invert
    Render();
    EXPECT_EQ(Grey(1, 0), 0);
    EXPECT_EQ(Grey(1, 39), 255 - 7);
    // the mask blend toward the source: Solarization at full strength on the top row only
    c[2] = 0;
    c[RC_SHOW_MASK] = 0;
    c[RC_LAB] = 100;
    c[36] = 3;
    c[132] = 255;   // 255 - v
    Render();
    EXPECT_EQ(Grey(1, 0), 165);
    const int m = 255 + (-20 * 255) / 40;   // 128
    EXPECT_EQ(Grey(1, 20), (165 * m + (255 - m) * 90) / 255);
}

TEST_F(RenderStages, BrushIntensityScalesThePaintedMask)
{
    SetGreyImage(4, 1, false, [](int, int) { return 50; });
    AllocArray(ARRAY_BRUSH_MASK, 4, 1, 1, CELL_U8);
    uint8_t *mask = (uint8_t *)GetArrayData(ARRAY_BRUSH_MASK);
    mask[0] = 0, mask[1] = 100, mask[2] = 200, mask[3] = 255;
    int *c = Controls();
    c[RC_SHOW_BRUSH] = 1;
    c[RC_BRUSH_INTENSITY] = 100;   // the painted mask unchanged
    Render();
    for (int x = 0; x < 4; x++) EXPECT_EQ(Grey(x, 0), mask[x]);
    c[RC_BRUSH_INTENSITY] = 50;    // MapRange(b, 0, 255, 127, 255)
    Render();
    EXPECT_EQ(Grey(0, 0), 127);
    EXPECT_EQ(Grey(1, 0), 127 + 100 * 128 / 255);
    c[37] = 1;                     // Invert: -50 gives (b * -50 + 25500) / 100
    Render();
    EXPECT_EQ(Grey(2, 0), (200 * -50 + 25500) / 100);
}

TEST_F(RenderStages, FadeAtBothEnds)
{
    SetImage(3, 1, false, [](int x, int, int c) { return 20 + 60 * x + 30 * c; });
    Render();
    const std::vector<uint8_t> grey = output;
    int *c = Controls();
    c[101] = -100;   // the source comes back
    Render();
    EXPECT_EQ(output, source);
    c[101] = 100;    // twice the change: 2 v - u, limited
    Render();
    for (int x = 0; x < 3; x++)
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(Out(x, 0, k), std::min(255, std::max(0, 2 * Sample(grey, x, 0, k) - In(x, 0, k))));
}

// Highlights -100 takes the grain off tones above 191, where both weights are 0: the overlay
// of mid + 0 leaves v below mid and gives 255 + (128 - 255) * (255 - v) * 2 / 255 above it.
TEST_F(RenderStages, GrainWithoutWeightIsTheOverlayOfMid)
{
    SetGreyImage(2, 1, false, [](int x, int) { return x ? 220 : 240; });
    int *c = Controls();
    c[RC_GRAIN] = 150;
    c[RC_GRAIN_HIGHLIGHTS] = -100;
    Render();
    EXPECT_EQ(Grey(0, 0), 255 + (-127 * 15 * 2) / 255);   // 241
    EXPECT_EQ(Grey(1, 0), 255 + (-127 * 35 * 2) / 255);   // 221
    // colour 0: the same offset in every channel, so grain stays neutral on grey
    c[RC_GRAIN_HIGHLIGHTS] = 0;
    SetGreyImage(20, 20, false, [](int x, int y) { return 60 + 5 * x + y; });
    Render();
    bool changed = false;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++) changed = Grey(x, y) != In(x, y) || changed;
    EXPECT_TRUE(changed);
}

// Vignette size 128, softness 0 on 40 x 40: u = isqrt(40 * 20 / 2 * 2) = 28, start 14, width
// 1, so the weight drops from 255 to 0 between radius 14 and 15: (14 - 14) * 255 + 255 keeps
// the pixel, (14 - 15) * 255 + 255 = 0 gives the vignette colour.
TEST_F(RenderStages, VignetteColourOutsideItsRadius)
{
    SetGreyImage(40, 40, false, [](int, int) { return 200; });
    int *c = Controls();
    c[RC_VIGNETTE] = 100;
    c[93] = 128;
    c[94] = 0;
    c[95] = -100;        // a circle
    c[119] = 0x101010;   // V = 16
    Render();
    EXPECT_EQ(Grey(20, 20), 200);
    EXPECT_EQ(Grey(34, 20), 200);
    EXPECT_EQ(Grey(6, 20), 200);
    EXPECT_EQ(Grey(35, 20), 16);
    EXPECT_EQ(Grey(5, 20), 16);
    EXPECT_EQ(Grey(0, 0), 16);
    c[RC_VIGNETTE] = 50;  // V' = (50 * 16 + 50 * 200) / 100
    Render();
    EXPECT_EQ(Grey(0, 0), (50 * 16 + 50 * 200) / 100);
    c[236] = 1;           // inverted: the centre takes the colour
    Render();
    EXPECT_EQ(Grey(20, 20), 108);
    EXPECT_EQ(Grey(0, 0), 200);
}

// Outside 500, Border 250, Inside 250 on 40 x 40: widths 5, 2, 2; outer rectangle 5..34,
// border 7..32, inner 9..30.
TEST_F(RenderStages, FrameRectanglesAndBorderOnly)
{
    SetGreyImage(40, 40, false, [](int, int) { return 100; });
    int *c = Controls();
    c[110] = 100;
    c[RC_FRAME_OUTSIDE] = 500;
    c[RC_FRAME_BORDER] = 250;
    c[RC_FRAME_INSIDE] = 250;
    c[29] = 0xF0F0F0;   // frame colour F
    c[68] = 0x202020;   // border colour B
    Render();
    const int expect[][2] = {{4, 240}, {5, 32}, {6, 32}, {7, 240}, {8, 240}, {9, 100}, {30, 100}, {31, 240},
                             {33, 32}, {35, 240}};
    for (auto &e : expect) EXPECT_EQ(Grey(e[0], 20), e[1]) << e[0];
    c[RC_FRAME_BORDER_ONLY] = 1;
    Render();
    EXPECT_EQ(Grey(4, 20), 100);
    EXPECT_EQ(Grey(5, 20), 32);
    EXPECT_EQ(Grey(8, 20), 100);
    c[RC_FRAME_BORDER_ONLY] = 0;
    c[110] = 25;
    Render();
    EXPECT_EQ(Grey(0, 0), (25 * 240 + 75 * 100) / 100);
}

// ------------------------------------------------------------------ Aging

TEST(GradientNoise, SeededTablesRepeatAndLatticePointsAreZero)
{
    SeedRandom(7);
    InitGradientNoise();
    const double a = GradientNoise2D(3.3, 1.7), b = GradientNoise2D(-12.25, 40.5);
    EXPECT_EQ(GradientNoise2D(3, 5), 0.0);
    EXPECT_LE(fabs(a), 1.0);
    SeedRandom(7);
    InitGradientNoise();
    EXPECT_EQ(GradientNoise2D(3.3, 1.7), a);
    EXPECT_EQ(GradientNoise2D(-12.25, 40.5), b);
    SeedRandom(8);
    InitGradientNoise();
    EXPECT_NE(GradientNoise2D(3.3, 1.7), a);
    EXPECT_EQ(FractalNoise(3.3, 1.7, 2, 2, 0), 0.0);
    EXPECT_EQ(FractalNoise(3.3, 1.7, 2, 2, 1), GradientNoise2D(3.3, 1.7));
    double v[2] = {0, 0};
    EXPECT_EQ(NormalizeVector2(v), 0.0);
    double w[2] = {3, 4};
    EXPECT_EQ(NormalizeVector2(w), 5.0);
    EXPECT_DOUBLE_EQ(w[0], 0.6);
}

// With no octaves the noise is 0: Spots q = 255 + 20 / 2 = 265 > 255 gives 265 - 128; Stains
// 128 + (128 + 255 - 265) / 2; Drops q = 255 + 80 = 335, 255 - (128 + 255 - 335) / 2 - 128;
// Dust (255 + r/2) scaling of 128 for r = -20 (r/2 = -10).
TEST(GradientNoise, AgingValuesWithoutNoise)
{
    const struct { int type, reduction, value, coloured; } rows[] = {
        {0, -20, 245 * 128 / 255, 0},
        {0, 20, (255 - 10) * 128 / 255 + 10, 0},
        {2, 20, 137, 1},
        {2, -20, 128, 0},
        {3, 20, 128 + 59, 1},
        {4, 20, 255 - 24 - 128, 1},
    };
    for (auto &r : rows) {
        AgingPixelState s = AgingPixelState();
        s.mid = 128, s.max = 255, s.step = 1, s.intensity = 100, s.persistence = 1, s.frequency = 1;
        s.type = r.type, s.reduction = r.reduction;
        s.baseRed = s.baseGreen = s.baseBlue = 60;
        ApplyAging(s);
        EXPECT_EQ(s.value, r.value) << r.type << " " << r.reduction;
        EXPECT_EQ(s.coloured, r.coloured) << r.type;
        // the overlay of the value onto 60 (below mid), black colour when coloured
        const int o = r.value * 60 * 2 / 255;
        EXPECT_EQ(s.outRed, r.coloured ? 0 : o);
    }
}

TEST_F(RenderStages, AgingWithoutDetailsIsOneValueEverywhere)
{
    SetGreyImage(10, 10, false, [](int, int) { return 200; });
    Controls()[RC_AGING] = 100;   // Dust, Details 0: v = 128, overlay onto 200
    Render();
    for (int y = 0; y < 10; y += 3)
        for (int x = 0; x < 10; x += 3) EXPECT_EQ(Grey(x, y), 255 + (128 - 255) * (255 - 200) * 2 / 255);
}

// The preview at scale 2 and the saved image at full size show the same texture at the same
// image places: seed 1 for both when Aging has no seed, positions times the scale.
TEST_F(RenderStages, SavedAgingMatchesThePreview)
{
    int *c = Controls();
    auto set = [&] {
        c[RC_AGING] = 80;
        c[55] = 4;       // Details
        c[167] = 30;     // Size
        c[242] = 50;
        c[298] = 0;
    };
    SetGreyImage(40, 40, false, [](int, int) { return 150; });
    set();
    c[RC_PREVIEW] = 1;
    DescribeRenderArea(source.data(), output.data(), 40, 40, false, 0, 1, 40, 40);
    Render();
    const std::vector<uint8_t> saved = output;
    std::vector<int> savedValues;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++) savedValues.push_back(Sample(saved, 2 * x, 2 * y, 0));
    SeedRandom(99);   // whatever the generator did before
    SetGreyImage(20, 20, false, [](int, int) { return 150; });
    set();
    DescribeRenderArea(source.data(), output.data(), 20, 20, false, 1, 2, 40, 40);
    Render();
    std::vector<int> previewValues;
    bool varies = false;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++) {
            previewValues.push_back(Grey(x, y));
            varies = varies || Grey(x, y) != Grey(0, 0);
        }
    EXPECT_TRUE(varies);
    EXPECT_EQ(previewValues, savedValues);
}

// ------------------------------------------------------------------ passes 2 and 3

static int Plane(int slot, int x, int y, int k, bool wide)
{
    const int channels = GetArrayInfo(slot, ARRAYINFO_CHANNELS), width = GetArrayInfo(slot, ARRAYINFO_WIDTH);
    const size_t i = ((size_t)y * width + x) * channels + k;
    return wide ? ((const uint16_t *)GetArrayData(slot))[i] : ((const uint8_t *)GetArrayData(slot))[i];
}

// Paper alone at Intensity 100: L + (L - blurred L) / 2 on a grey picture (no chroma), so a
// flat area stays as it is and an edge gains contrast.
TEST_F(RenderStages, PaperIsHalfTheDifferenceToTheBlurredLuminance)
{
    for (bool wide : {false, true}) {
        const int s = wide ? 128 : 1;
        SetGreyImage(30, 6, wide, [&](int x, int) { return (x < 15 ? 60 : 180) * s; });
        Controls()[RC_PAPER] = 100;
        Render();
        const int M = wide ? 32768 : 255;
        for (int x : {0, 13, 14, 15, 16, 29}) {
            const int L = In(x, 3), gl = Plane(ARRAY_LUMINANCE_PLANE, x, 3, 0, wide);
            EXPECT_EQ(Grey(x, 3), std::min(M, std::max(0, L + (L - gl) / 2))) << x;
        }
        EXPECT_LT(Grey(14, 3), In(14, 3));
        EXPECT_GT(Grey(15, 3), In(15, 3));
        SetGreyImage(30, 6, wide, [&](int, int) { return 150 * s; });
        Render();
        EXPECT_EQ(output, source) << "a flat picture";
        Controls()[RC_PAPER] = 0;
    }
}

// Diffusion Opacity and Intensity 100 replace the picture by its blurred copy (array 11).
TEST_F(RenderStages, DiffusionAtFullOpacityIsTheBlurredCopy)
{
    SetGreyImage(20, 4, false, [](int x, int) { return x < 10 ? 40 : 220; });
    Controls()[RC_DIFFUSION] = 100;
    Controls()[RC_DIFFUSION_SIZE] = 3;
    Controls()[3] = 100;
    Render();
    bool blurred = false;
    for (int x = 0; x < 20; x++) {
        EXPECT_EQ(Grey(x, 2), Plane(ARRAY_LUMINANCE_PLANE, x, 2, 0, false)) << x;
        blurred = blurred || Grey(x, 2) != In(x, 2);
    }
    EXPECT_TRUE(blurred);
    // Opacity 0: the overlay of the pixel with its blur, p q 2 / M below mid; 8 bits
    Controls()[3] = 0;
    Render();
    const int q = Plane(ARRAY_LUMINANCE_PLANE, 0, 2, 0, false);
    EXPECT_EQ(Grey(0, 2), q < 128 ? 40 * q * 2 / 255 : 255 + (255 - q) * (40 - 255) * 2 / 255);
}

// A band holding every tone glows everywhere: the mask is M, so the pixel takes the colour.
// Limit 0 is an empty band and changes nothing.
TEST_F(RenderStages, GlowBandAndItsEmptyLimit)
{
    SetGreyImage(8, 8, false, [](int x, int) { return 90 + x; });
    Render();
    const std::vector<uint8_t> plain = output;
    int *c = Controls();
    c[RC_GLOW] = 100;
    c[RC_GLOW_SIZE] = 2;
    c[120] = 0x204060;
    c[33] = 128;
    c[32] = 0;
    Render();
    EXPECT_EQ(output, plain);
    c[32] = 128;
    Render();
    EXPECT_EQ(Out(3, 3, 0), 0x60);
    EXPECT_EQ(Out(3, 3, 1), 0x40);
    EXPECT_EQ(Out(3, 3, 2), 0x20);
    c[RC_GLOW] = 50;   // K' = (50 K + 50 v) / 100
    Render();
    EXPECT_EQ(Out(3, 3, 0), (50 * 0x60 + 50 * 93) / 100);
}

// The split view shows on its effect side what the whole picture shows there: the blurs
// between the passes read the first pass's result across the split line as well.
TEST_F(RenderStages, SplitViewKeepsTheLaterPassesOfTheWholePicture)
{
    for (int mode : {2, 3, 4}) {
        SetImage(21, 12, false, [](int x, int y, int c) { return (x * 23 + y * 41 + c * 70) % 256; });
        int *c = Controls();
        c[RC_DIFFUSION] = 80, c[RC_DIFFUSION_SIZE] = 6, c[3] = 40;
        c[RC_PAPER] = 60, c[RC_PAPER_SIZE] = 5;
        c[RC_GLOW] = 50, c[RC_GLOW_SIZE] = 4, c[32] = 60, c[33] = 128, c[120] = 0x40C0F0;
        Render();
        const std::vector<uint8_t> whole = output;
        c[RC_SPLIT_VIEW] = mode;   // the effect on the right, on the left, at the bottom
        Render();
        int inside = 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                const bool effect = mode == 2 ? x >= w / 2 : mode == 3 ? x < w / 2 : y >= h / 2;
                const bool line = mode == 4 ? y == h / 2 : x == w / 2;
                if (!effect || line)
                    continue;
                inside++;
                for (int k = 0; k < 3; k++)
                    ASSERT_EQ(Out(x, y, k), Sample(whole, x, y, k)) << "mode " << mode << " at " << x << "," << y;
            }
        EXPECT_GT(inside, 60);
        c[RC_SPLIT_VIEW] = 0;
    }
}

// ------------------------------------------------------------------ all stages at once

static void SetEveryStage(int *c)
{
    c[RC_MASK_METHOD] = 4;
    c[11] = 100, c[12] = 120, c[13] = 40, c[14] = 30;
    c[RC_LAB] = 70, c[36] = 4, c[132] = 40, c[125] = 1, c[47] = 90;
    c[RC_GRAD_SHADOWS] = 30, c[227] = 2, c[186] = 120, c[187] = 100, c[229] = 20, c[230] = 10;
    c[19] = 20, c[44] = -30, c[128] = 0x3060C0, c[43] = 25, c[245] = 15;
    c[RC_GRAIN] = 120, c[RC_GRAIN_SIZE] = 7, c[RC_GRAIN_COLOR] = 40, c[RC_GRAIN_MIDTONES] = 30;
    c[RC_VIGNETTE] = 60, c[93] = 150, c[94] = 120, c[95] = 40, c[119] = 0x102030;
    c[RC_AGING] = 70, c[55] = 3, c[167] = 20, c[298] = 3, c[263] = 40, c[301] = 0x4080A0;
    c[101] = 20, c[203] = -30, c[205] = 25;
    c[110] = 80, c[29] = 0xE0E0E0, c[68] = 0x303030;
    c[RC_PAPER] = 40, c[RC_PAPER_SIZE] = 3, c[41] = 30;
    c[RC_DYNAMIC_CONTRAST] = 60, c[RC_DYNAMIC_DETAIL] = 20, c[RC_DYNAMIC_TONE_A] = 20, c[RC_DYNAMIC_TONE_B] = -40;
    c[RC_DIFFUSION] = 70, c[RC_DIFFUSION_SIZE] = 4, c[3] = 30, c[RC_DIFFUSION_MASK] = 3, c[274] = 120, c[275] = 90;
    c[RC_DIFFUSION_SHADOWS] = 20;
    c[RC_GLOW] = 60, c[RC_GLOW_SIZE] = 3, c[32] = 40, c[33] = 150, c[120] = 0x40C0F0, c[235] = 30;
}

TEST_F(RenderStages, EveryStageOnSameBytesOnAnyPartCount)
{
    for (bool wide : {false, true}) {
        SetImage(40, 40, wide, [&](int x, int y, int c) { return ((x * 37 + y * 101 + c * 50) % 256) * (wide ? 128 : 1); });
        SetEveryStage(Controls());
        Controls()[RC_MULTI_CPU_OFF] = 1;
        Render();
        const std::vector<uint8_t> one = output;
        EXPECT_NE(one, source);
        Controls()[RC_MULTI_CPU_OFF] = 0;
        for (int parts : {16, 3}) {
            SetCpuCountOverride(parts);
            Render();
            EXPECT_EQ(output, one) << (wide ? "16-bit " : "8-bit ") << parts;
        }
        SetCpuCountOverride(0);
        for (int m : {2, 3}) {   // the Tonal and Linear masks with the rest
            Controls()[RC_MASK_METHOD] = m;
            Controls()[7] = 60, Controls()[10] = 40, Controls()[18] = 80, Controls()[15] = 0x2080F0;
            Render();
        }
        SetImage(1, 1, wide, [](int, int, int c) { return 90 + c; });
        SetEveryStage(Controls());
        Render();
    }
}

}  // namespace
