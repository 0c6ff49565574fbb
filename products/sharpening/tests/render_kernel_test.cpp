// The pixel kernel: exact values worked from its formulas, on planted buffers (the kernel
// alone) and through BeforeRender and RenderImage on small pictures at 8 and 16 bits.
#include "render_area.h"
#include "imaging/threads.h"

#include <gtest/gtest.h>

namespace {

TEST(RadiusNormTest, NormsOfTheRadii)
{
    const int kCases[][2] = {{0, 50}, {1, 54}, {5, 80}, {9, 96}, {10, 100}, {20, 133}, {80, 400}, {81, 400}, {320, 400}};
    for (const auto &c : kCases) EXPECT_EQ(RadiusNorm(c[0]), c[1]) << "radius " << c[0];
}

TEST(SharpenDeltaTest, HalfALevelTowardZeroOnEitherSide)
{
    EXPECT_EQ(SharpenDelta(10, 100, 100), 9);     // (2 * 10 - 1) * 100 / 200
    EXPECT_EQ(SharpenDelta(10, 100, 133), 7);     // 1900 / 266
    EXPECT_EQ(SharpenDelta(-10, 100, 100), -9);   // dark and bright alike
    EXPECT_EQ(SharpenDelta(0, 2000, 50), 0);      // a flat area stays flat at any amount
    EXPECT_EQ(SharpenDelta(1, 2000, 50), 20);     // 2000 / 100
    EXPECT_EQ(SharpenDelta(-1, 2000, 50), -20);
    // 16-bit levels and the largest amount stay in 64 bits: (2 * 32768 - 1) * 4000 / 100
    EXPECT_EQ(SharpenDelta(32768, 4000, 50), 2621400);
}

// ------------------------------------------------------------------ the kernel alone

struct KernelTest : ::testing::Test {
    RenderArea area;
    int *cv = gFilterState.controlValues;

    void SetUp() override
    {
        area.Reset();
        area.NeutralControls();
        cv[KW_WHITE_PEAK] = cv[KW_BLACK_PEAK] = 0;
        cv[KW_WHITE_HALO] = cv[KW_BLACK_HALO] = 0;
    }
    void TearDown() override { FreeAllArrays(); }

    // One grey pixel per (value, edge level, blur) with everything else neutral.
    void Pixels(std::vector<std::array<int, 3>> rows, bool sixteen = false)
    {
        area.NewImage((int)rows.size(), 1, sixteen, [&](int x, int) {
            int v = rows[x][0];
            return Pixel{v, v, v};
        });
        area.Plant(KB_EDGE_MAP, 1, [&](int x, int, int) { return rows[x][1]; });
        area.Plant(KB_EDGE_BLUR, 1, [&](int x, int, int) { return rows[x][2]; });
    }
    int Grey(int x) { return area.Out(x, 0).g; }
    // Single radius at an amount and radius, keeping `share` percent of it on surfaces
    void Single(int amount, int radius = 10, int share = 100)
    {
        cv[KW_METHOD] = METHOD_SINGLE;
        cv[KW_EDGE_SHARPEN] = amount;
        cv[KW_RADIUS] = radius;
        cv[KW_SURFACE_SHARE] = share;
    }
};

TEST_F(KernelTest, SingleRadiusSharpensByTheNormOfTheRadius)
{
    // Single, Surface 100 (sharpening kept everywhere): out = the edge pass.
    Single(100);   // N = 100
    Pixels({{110, 0, 100}, {110, 0, 120}, {110, 0, 110}});
    area.RenderKernelOnly();
    EXPECT_EQ(Grey(0), 119);   // d = (2 * 10 - 1) * 100 / 200 = 9
    EXPECT_EQ(Grey(1), 101);   // -9
    EXPECT_EQ(Grey(2), 110);   // on its blur: unchanged
    EXPECT_EQ(area.Out(0, 0), (Pixel{119, 119, 119}));
    cv[KW_RADIUS] = 20;        // N = 133: 1900 / 266 = 7
    area.RenderKernelOnly();
    EXPECT_EQ(Grey(0), 117);

    // 16 bits: 14080 is 1280 above 12800: (2560 - 1) * 100 / 200 = 1279
    cv[KW_RADIUS] = 10;
    Pixels({{14080, 0, 12800}}, true);
    area.RenderKernelOnly();
    EXPECT_EQ(Grey(0), 15359);
}

TEST_F(KernelTest, TheSurfaceShareKeepsSharpeningWhereTheMaskIsLow)
{
    Single(100, 10, 0);
    // edge levels 0, 255 and 128 are the mask itself (no edge-mask table)
    Pixels({{110, 0, 100}, {110, 255, 100}, {110, 128, 100}});
    area.RenderKernelOnly();
    EXPECT_EQ(Grey(0), 110);   // a flat area stays unsharpened
    EXPECT_EQ(Grey(1), 119);   // an edge takes the edge pass
    EXPECT_EQ(Grey(2), 114);   // (110 * 127 + 119 * 128) / 255 = 114.5
}

TEST_F(KernelTest, TheLimiterClampsHalosOnlyWhenAHaloSliderIsSet)
{
    Single(2000);
    // 110 over 100: d = 19 * 2000 / 200 = 190; 200 under 210: d = -190
    Pixels({{110, 0, 100}, {200, 0, 210}});
    area.RenderKernelOnly();
    EXPECT_EQ(Grey(0), 255);   // 300, clamped at the output only
    EXPECT_EQ(Grey(1), 10);
    cv[KW_WHITE_HALO] = 96;    // d in [-(128 - 0), 128 - 96]: the slider at 0 limits at 128
    area.RenderKernelOnly();
    EXPECT_EQ(Grey(0), 142);
    EXPECT_EQ(Grey(1), 72);
}

TEST_F(KernelTest, PeaksBendTheSharpenedLevelBackTowardTheUnsharpenedOne)
{
    Single(200);
    cv[KW_WHITE_PEAK] = cv[KW_BLACK_PEAK] = 32;
    // 220 over 216: d = 7, v = 227 > 255 - 32: ((255 - 227) * 227 + (227 - 223) * 220) / 32
    // 240 over 200 at 500%: v = 437 beyond white: min(v, 255) gives back Y = 240
    // 30 under 34: v = 23 < 32: ((32 - 23) * 30 + 23 * 23) / 32 = 24.97
    Pixels({{220, 0, 216}, {240, 0, 200}, {30, 0, 34}});
    area.RenderKernelOnly();
    EXPECT_EQ(Grey(0), 226);
    EXPECT_EQ(Grey(1), 240);
    EXPECT_EQ(Grey(2), 24);
}

TEST_F(KernelTest, ShadowsAndHighlightsScaleTheDeltaByTheirDistanceToBlackOrWhite)
{
    Single(200);
    cv[KW_SHADOWS] = cv[KW_HIGHLIGHTS] = 100;
    // 50 over 40: d = 19 * 50 / 100 = 9; 200 over 190: d = (255 - 200) * 19 / 100 = 10
    Pixels({{50, 0, 40}, {200, 0, 190}, {128, 0, 118}});
    area.RenderKernelOnly();
    EXPECT_EQ(Grey(0), 59);
    EXPECT_EQ(Grey(1), 210);
    EXPECT_EQ(Grey(2), 147);   // between both ranges: the whole 19
}

TEST_F(KernelTest, DualTakesTheEdgePassOnEdgesAndTheSurfacePassOnSurfaces)
{
    cv[KW_METHOD] = METHOD_DUAL;
    cv[KW_SURFACE_SHARPEN] = 100;
    cv[KW_SURFACE_RADIUS] = 10;
    // an edge (mask S) and a flat pixel (mask 0), both 10 over their surface blur
    Pixels({{110, 255, 0}, {110, 0, 0}});
    area.Plant(KB_SURFACE_BLUR, 1, [](int, int, int) { return 100; });
    area.RenderKernelOnly();
    EXPECT_EQ(Grey(0), 110);   // Edges Sharpen 0: edges keep the input
    EXPECT_EQ(Grey(1), 119);
    cv[KW_EDGE_SHARPEN] = 100;
    cv[KW_RADIUS] = 10;
    cv[KW_SURFACE_SHARPEN] = 0;
    Pixels({{110, 255, 100}, {110, 0, 100}});
    area.RenderKernelOnly();
    EXPECT_EQ(Grey(0), 119);
    EXPECT_EQ(Grey(1), 110);
}

TEST_F(KernelTest, TheDetailWeightMovesAdaptiveFromTheMaxToTheMinRadius)
{
    cv[KW_METHOD] = METHOD_ADAPTIVE;
    cv[KW_SURFACE_SHARE] = 100;
    cv[KW_EDGE_SHARPEN] = 100;
    cv[KW_MIN_RADIUS] = 10;    // N_e = 100: 9
    cv[KW_MAX_RADIUS] = 20;    // N_s = 133: 7
    cv[KW_MIN_MAX] = 100;      // no balance table
    Pixels({{110, 0, 0}, {110, 0, 0}, {110, 0, 0}});
    area.Plant(KB_DETAIL_MAP, 1, [](int x, int, int) { return x == 0 ? 255 : x == 1 ? 0 : 128; });
    area.Plant(KB_MIN_RADIUS_BLUR, 1, [](int, int, int) { return 100; });
    area.Plant(KB_MAX_RADIUS_BLUR, 1, [](int, int, int) { return 100; });
    area.RenderKernelOnly();
    EXPECT_EQ(Grey(0), 119);   // weight S: the Min radius alone
    EXPECT_EQ(Grey(1), 117);   // weight 0: the Max radius alone
    EXPECT_EQ(Grey(2), 118);   // (7 * 127 + 9 * 128) / 255 = 8.0
    // the hidden intensity stretches the weight (255 -> 255 * 255 / 127 = 512), held at S
    cv[KW_HIDDEN_INTENSITY] = 128;
    area.RenderKernelOnly();
    EXPECT_EQ(Grey(0), 119);
}

// ------------------------------------------------------------------ whole renders

struct RenderTest : ::testing::Test {
    RenderArea area;
    int *cv = gFilterState.controlValues;
    void SetUp() override { area.Reset(); }
    void TearDown() override
    {
        FreeAllArrays();
        SetCpuCountOverride(0);
    }
    void Flat(Pixel p, bool sixteen = false, int w = 12, int h = 10)
    {
        area.NewImage(w, h, sixteen, [&](int, int) { return p; });
    }
    // A picture with colours and edges everywhere.
    void Busy(bool sixteen, int w = 40, int h = 30)
    {
        const int s = sixteen ? 128 : 1;
        area.NewImage(w, h, sixteen, [&](int x, int y) {
            unsigned v = (unsigned)(x * 73856093u ^ y * 19349663u);
            return Pixel{(int)((v % 256) * s), (int)(((x * 9 + y * 5) % 256) * s), (int)(((v >> 8) % 256) * s)};
        });
    }
    bool Unchanged() const { return area.output == area.source; }
};

TEST_F(RenderTest, AFlatGreyStaysAsItIsWithEveryMethodAtBothDepths)
{
    for (bool sixteen : {false, true})
        for (int method : {METHOD_SINGLE, METHOD_DUAL, METHOD_ADAPTIVE}) {
            area.Reset();
            cv[KW_METHOD] = method;
            cv[KW_SOFTEN] = 30;
            cv[KW_NOISE_REMOVE] = 50;
            cv[KW_EDGE_SHARPEN] = 2000;
            cv[KW_RADIUS] = 0;   // the largest delta per level
            Flat(sixteen ? Pixel{12800, 12800, 12800} : Pixel{100, 100, 100}, sixteen);
            area.Render();
            EXPECT_TRUE(Unchanged()) << "method " << method << (sixteen ? " 16-bit" : " 8-bit");
        }
}

TEST_F(RenderTest, WithoutWorkThePictureKeepsItsBytesAndNoBufferIsBuilt)
{
    area.NeutralControls();
    area.port.elapsed = 300;
    for (bool sixteen : {false, true}) {
        Busy(sixteen);
        area.Render();
        EXPECT_TRUE(Unchanged());
        EXPECT_EQ(gKeenwickRender.rebuilt, 0u);
        // 0.3 s for 40 x 30 of a 40 x 30 picture
        EXPECT_EQ(area.port.texts[KW_RENDER_TIME], "0.300 s -> 0.3 s");
    }
}

TEST_F(RenderTest, TheSurfacePassGivesBackAFlatColourThroughItsChroma)
{
    // (200, 100, 50): Y = 124, Cb = -41900 / 500 = -83, Cr = 54100 / 500 = 108 (double scale);
    // rebuilt: R = 124 + 151416 / 2000 = 199, G = 124 - 48394 / 2000 = 100,
    // B = 124 - 146993 / 2000 = 51. The edge mask of a flat area is 0: the surface pass shows.
    Flat({200, 100, 50});
    area.Render();
    EXPECT_EQ(area.Out(5, 5), (Pixel{199, 100, 51}));
    // B/W: (212 * 199 + 715 * 100 + 72 * 51) / 1000 = 117.4
    cv[KW_BW_VIEW] = 1;
    area.Render();
    EXPECT_EQ(area.Out(5, 5), (Pixel{117, 117, 117}));
}

TEST_F(RenderTest, FadeOneHundredGivesTheColourNoiseReducedPicture)
{
    // chroma cells m + (500 B - 331 G - 169 R) / 1000 = 128 - 41 and m + 54 = 182, back at
    // double scale -82 and 108: R = 124 + 75, G = 124 - 48740 / 2000 = 100, B = 124 - 72
    Flat({200, 100, 50});
    cv[KW_NOISE_REMOVE] = 100;
    cv[KW_FADE] = 100;
    area.Render();
    EXPECT_EQ(area.Out(5, 5), (Pixel{199, 100, 52}));
}

TEST_F(RenderTest, ShowHalosIsMidGreyWhereNothingChangedAndTwiceTheChangeElsewhere)
{
    cv[KW_SHOW_HALOS] = 1;
    Flat({90, 90, 90});
    area.Render();
    EXPECT_EQ(area.Out(3, 3), (Pixel{128, 128, 128}));
    Flat({11520, 11520, 11520}, true);
    area.Render();
    EXPECT_EQ(area.Out(3, 3), (Pixel{16384, 16384, 16384}));
    // Glow 40 in white over a mask table at full (Lightness 100): + (40 * 255 / 255) * 255 / 200
    // = 51 on every channel; Single without edge amount keeps the glowed value.
    area.Reset();
    area.NeutralControls();
    cv[KW_METHOD] = METHOD_SINGLE;
    cv[KW_LIGHTNESS] = 100;
    cv[KW_GLOW] = 40;
    Flat({128, 128, 128});
    area.Render();
    EXPECT_EQ(area.Out(3, 3), (Pixel{179, 179, 179}));
    cv[KW_SHOW_HALOS] = 1;
    area.Render();
    EXPECT_EQ(area.Out(3, 3), (Pixel{230, 230, 230}));   // 128 + 2 * 51
}

TEST_F(RenderTest, ProtectedColoursComeBackToTheBase)
{
    // The grey base (128, 128, 128) has hue and saturation 0; at the picked grey's lightness
    // the table gives the grey back exactly (dist 0): at tolerance 1 the glow is taken back.
    area.NeutralControls();
    cv[KW_METHOD] = METHOD_SINGLE;
    cv[KW_LIGHTNESS] = 100;
    cv[KW_GLOW] = 40;
    Flat({128, 128, 128});
    cv[KW_PROTECT_COLOUR_1] = Rgb(128, 128, 128);
    cv[KW_PROTECT_TOLERANCE_1] = 1;
    area.Render();
    EXPECT_EQ(area.Out(3, 3), (Pixel{128, 128, 128}));
    cv[KW_PROTECT_COLOUR_1] = Rgb(137, 173, 218);   // another colour: far away
    area.Render();
    EXPECT_EQ(area.Out(3, 3), (Pixel{179, 179, 179}));

    // (200, 100, 50) at tolerance 100 (t = 127): the table gives (200, 99, 49), dist 1,
    // p = (127 * 255) / 128 = 253: the surface pass's (199, 100, 51) goes back to
    // ((199 * 2 + 253 * 200) / 255, 100, (51 * 2 + 253 * 50) / 255)
    area.Reset();
    Flat({200, 100, 50});
    cv[KW_PROTECT_COLOUR_2] = Rgb(200, 100, 50);
    cv[KW_PROTECT_TOLERANCE_2] = 100;
    area.Render();
    EXPECT_EQ(area.Out(5, 5), (Pixel{199, 100, 50}));
}

TEST_F(RenderTest, TheHostMaskBlendsTheResultWithTheBase)
{
    area.NeutralControls();
    cv[KW_METHOD] = METHOD_SINGLE;
    cv[KW_LIGHTNESS] = 100;
    cv[KW_GLOW] = 40;
    Flat({128, 128, 128}, false, 3, 1);
    KeenwickStateOf(&gFilterState).hostMaskFlag = -1;
    area.port.mask = [](int x, int) { return x == 0 ? 0 : x == 1 ? 128 : 255; };
    area.Render();
    EXPECT_EQ(area.Out(0, 0).r, 128);
    EXPECT_EQ(area.Out(1, 0).r, 153);   // (128 * 127 + 128 * 179) / 255 = 153.6
    EXPECT_EQ(area.Out(2, 0).r, 179);
}

TEST_F(RenderTest, EdgeMaskViewsShowTheMaskOverTheSource)
{
    // A step from 100 to 200 between columns 3 and 4: the Sobel magnitude beside it is
    // 400 * 255 / 360 = 283, held at 255; without the mask table (neutral inputs) and
    // without Width the mask is that level; away from the step it is 0.
    area.NeutralControls();
    cv[KW_WIDTH] = 0;
    area.NewImage(8, 6, false, [](int x, int) { return x < 4 ? Pixel{100, 100, 100} : Pixel{200, 200, 200}; });
    struct Case {
        int view, lightness, atStep, away;   // at column 3 (p 100, M 255) and column 1 (p 100, M 0)
    };
    const Case kCases[] = {
        {MASK_VIEW_XRAY_NEGATIVE, 0, 255, 0},
        {MASK_VIEW_XRAY_POSITIVE, 0, 0, 255},
        {MASK_VIEW_OUTLINE_NEGATIVE, 0, 100, 0},     // ((p + S - M) M) / S
        {MASK_VIEW_OUTLINE_POSITIVE, 0, 100, 255},   // (p M + (S - M)^2) / S
        {MASK_VIEW_CARTOON_NEGATIVE, 0, 255, 100},   // (p (S - M) + M^2) / S
        {MASK_VIEW_CARTOON_POSITIVE, 0, 0, 100},     // ((p + M)(S - M)) / S
        {MASK_VIEW_OUTLINE_NEGATIVE, 50, 100, 50},   // halfway to the source
        {MASK_VIEW_OUTLINE_NEGATIVE, -50, 50, 0},    // halfway to black
        {MASK_VIEW_OUTLINE_POSITIVE, -50, 177, 255}, // halfway to white
        {MASK_VIEW_CARTOON_POSITIVE, 100, 100, 100}, // the source
    };
    for (const Case &c : kCases) {
        cv[KW_EDGE_MASK_VIEW] = c.view;
        cv[KW_LIGHTNESS] = c.lightness;
        area.Render();
        EXPECT_EQ(area.Out(3, 2).g, c.atStep) << "view " << c.view << " lightness " << c.lightness;
        EXPECT_EQ(area.Out(1, 2).g, c.away) << "view " << c.view << " lightness " << c.lightness;
    }
    // the glow adds (Glow * colour / 255) * M / 200: 100 * 255 / 200 = 127 at the step
    cv[KW_EDGE_MASK_VIEW] = MASK_VIEW_XRAY_POSITIVE;
    cv[KW_LIGHTNESS] = 0;
    cv[KW_GLOW] = 100;
    area.Render();
    EXPECT_EQ(area.Out(3, 2).g, 127);
    EXPECT_EQ(area.Out(1, 2).g, 255);
}

TEST_F(RenderTest, XrayViewsOfAPictureWithoutEdgesAreBlackAndWhite)
{
    for (bool sixteen : {false, true}) {
        area.Reset();
        // the automatic intensity of an edge map without edges is 255 at 16 bits: a full mask
        cv[KW_AUTO_INTENSITY] = 0;
        Flat(sixteen ? Pixel{6400, 9000, 3000} : Pixel{50, 70, 20}, sixteen);
        cv[KW_EDGE_MASK_VIEW] = MASK_VIEW_XRAY_NEGATIVE;
        area.Render();
        EXPECT_EQ(area.Out(6, 5), (Pixel{0, 0, 0}));
        cv[KW_EDGE_MASK_VIEW] = MASK_VIEW_XRAY_POSITIVE;
        area.Render();
        const int S = sixteen ? 32640 : 255;
        EXPECT_EQ(area.Out(6, 5), (Pixel{S, S, S}));
    }
}

TEST_F(RenderTest, OnePartAndAllPartsGiveTheSameBytes)
{
    for (bool sixteen : {false, true}) {
        area.Reset();
        cv[KW_AUTO_INTENSITY] = 0;
        cv[KW_SOFTEN] = 20;
        cv[KW_NOISE_REMOVE] = 60;
        cv[KW_GLOW] = 30;
        cv[KW_PROTECT_TOLERANCE_1] = 80;
        cv[KW_FADE] = 10;
        area.port.parts = 16;
        Busy(sixteen);
        area.Render();
        std::vector<uint16_t> all = area.output;
        EXPECT_NE(all, area.source);
        cv[KW_MULTI_CPU_OFF] = 1;
        ResetRenderCache();
        area.Render();
        EXPECT_EQ(area.output, all) << (sixteen ? "16-bit" : "8-bit");
    }
}

TEST_F(RenderTest, GrainRepeatsWithTheSamePartCount)
{
    cv[KW_GRAIN_INTENSITY] = 60;
    cv[KW_GRAIN_DISTRIBUTION] = GRAIN_CHOICE_GAUSSIAN;
    area.port.parts = 4;
    Flat({120, 120, 120}, false, 40, 30);
    area.Render();
    std::vector<uint16_t> first = area.output;
    EXPECT_NE(first, area.source);
    area.Render();
    EXPECT_EQ(area.output, first);
    area.port.parts = 1;   // each part seeds its own generator: another count, another pattern
    area.Render();
    EXPECT_NE(area.output, first);
    // Uniform grain below 5 draws an amount of 0: the mean, no change
    cv[KW_GRAIN_DISTRIBUTION] = GRAIN_CHOICE_UNIFORM;
    cv[KW_GRAIN_INTENSITY] = 4;
    area.Render();
    EXPECT_TRUE(Unchanged());
}

}   // namespace
