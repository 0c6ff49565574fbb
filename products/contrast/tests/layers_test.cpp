#include "contrast_fixture.h"
#include "products/contrast/layers.h"

#include <math.h>

namespace {

using LayersTest = ContrastTest;

double Mean(const std::vector<int> &v)
{
    double sum = 0;
    for (int x : v) sum += x;
    return v.empty() ? 0 : sum / v.size();
}

// ------------------------------------------------------------------ Brighten

TEST_F(LayersTest, BrightenExponentFollowsItsPieces)
{
    struct Case {
        int b;
        double x;   // g = 1 / x
    } cases[] = {
        {0, 1.0},
        {50, (0.96 * 50 + 100) / 100},          // 1.48
        {100, 1.96},                            // both pieces meet: (0.59 * 0 + 196) / 100
        {150, (0.59 * 50 + 196) / 100},         // 2.255
        {200, 2.55},
        {300, (0.57 * 100 + 255) / 100},        // 3.12
        {-100, 400 / 100.0 / 6 + 0.167},        // 0.83367: darker, g above 1
        {-300, 200 / 100.0 / 6 + 0.167},        // 0.50033
    };
    for (const Case &c : cases) EXPECT_NEAR(BrightenExponent(c.b), 1 / c.x, 1e-12) << c.b;
    // no jump where the pieces meet
    EXPECT_NEAR(BrightenExponent(101), BrightenExponent(100), 0.003);
    EXPECT_NEAR(BrightenExponent(201), BrightenExponent(200), 0.001);
    EXPECT_NEAR(BrightenExponent(-1), 1.0, 0.002);
}

TEST_F(LayersTest, BrightenTableEntries)
{
    std::vector<uint16_t> t8 = BrightenTable(0.5, false), t16 = BrightenTable(0.5, true);
    ASSERT_EQ(t8.size(), 256u);
    ASSERT_EQ(t16.size(), 32769u);
    EXPECT_EQ(t8[0], 0);
    EXPECT_EQ(t8[64], 127);       // int(sqrt(64 / 255) 255) = int(127.75)
    EXPECT_EQ(t8[255], 255);
    EXPECT_EQ(t16[8192], 16384);  // int(0.5 * 32767 + 0.5)
    EXPECT_EQ(t16[32768], 32767); // int(32767 + 0.5): the table's top is 32767
}

// ------------------------------------------------------------------ Dynamic layer

TEST_F(LayersTest, DynamicParametersFromTheControls)
{
    struct Case {
        int detail, strength, variation, highlights, shadows;
        DynamicParameters p;   // tile factor, clip, percentile, share, shadow lift, highlight cut
    } cases[] = {
        // Detail 80 and below: tile factor 80; Strength 0: clip 20 (twice the mean bin count)
        // and percentile 1 (1/10,000 cut from each end)
        {20, 0, 0, 0, 0, {80, 20, 1, 100, 0, 0}},
        {80, 100, 30, 99, 55, {80, 160, 501, 70, 22, 39}},   // clip MapRange(100, 0, 100, 20, 160)
        // 80 + (80 - 120) 40 / 80 = 60; clip 20 + 50 (120 - 20) / 100 = 70
        {120, 50, 100, 10, 9, {60, 70, 251, 0, 3, 4}},
        {160, 50, 0, 0, 0, {40, 50, 251, 100, 0, 0}},        // 80 - 40; clip 20 + 50 * 60 / 100
        {240, 20, 0, 0, 0, {30, 28, 101, 100, 0, 0}},        // 40 + (160 - 240) 20 / 160; 20 + 20 * 40 / 100
        {320, 100, 0, 0, 0, {20, 40, 501, 100, 0, 0}},       // Detail 320: 20
    };
    for (const Case &c : cases) {
        cv[DC_DETAIL] = c.detail, cv[DC_STRENGTH] = c.strength, cv[DC_VARIATION] = c.variation;
        cv[DC_DYNAMIC_HIGHLIGHTS] = c.highlights, cv[DC_DYNAMIC_SHADOWS] = c.shadows;
        DynamicParameters p = DeriveDynamicParameters(cv);
        EXPECT_EQ(p.tileFactor, c.p.tileFactor) << c.detail;
        EXPECT_EQ(p.clip, c.p.clip) << c.detail;
        EXPECT_EQ(p.percentile, c.p.percentile) << c.detail;
        EXPECT_EQ(p.share, c.p.share) << c.detail;
        EXPECT_EQ(p.shadowLift, c.p.shadowLift) << c.detail;
        EXPECT_EQ(p.highlightCut, c.p.highlightCut) << c.detail;
    }
}

TEST_F(LayersTest, DynamicShadowsLiftDarksAndHighlightsHoldBrights)
{
    for (bool deep : {false, true}) {
        int s = deep ? 128 : 1;
        // a dark picture: Shadows brightens its layer
        NoisyImage(64, 48, deep, 5, 20 * s, 70 * s);
        Prepare();
        ASSERT_TRUE(BuildDynamicLayer(run));
        double plain = Mean(Cells(DP_ARRAY_DYNAMIC_LAYER));
        cv[DC_DYNAMIC_SHADOWS] = 100;
        Prepare();
        ASSERT_TRUE(BuildDynamicLayer(run));
        EXPECT_GT(Mean(Cells(DP_ARRAY_DYNAMIC_LAYER)), plain + 2 * s) << (deep ? 16 : 8) << "-bit";
        cv[DC_DYNAMIC_SHADOWS] = 0;

        // a bright picture: Highlights darkens its layer
        NoisyImage(64, 48, deep, 6, 195 * s, 240 * s);
        Prepare();
        ASSERT_TRUE(BuildDynamicLayer(run));
        plain = Mean(Cells(DP_ARRAY_DYNAMIC_LAYER));
        cv[DC_DYNAMIC_HIGHLIGHTS] = 100;
        Prepare();
        ASSERT_TRUE(BuildDynamicLayer(run));
        EXPECT_LT(Mean(Cells(DP_ARRAY_DYNAMIC_LAYER)), plain - 2 * s) << (deep ? 16 : 8) << "-bit";
        cv[DC_DYNAMIC_HIGHLIGHTS] = 0;
    }
}

TEST_F(LayersTest, DynamicLayerOnARectangleSmallerThanTheDetail)
{
    // Detail 320 asks for tiles of min(5, 3) 10 / 320 = 0 pixels: they are made 1 pixel wide.
    cv[DC_DETAIL] = 320;
    NoisyImage(5, 3, false, 2, 0, 255);
    Prepare();
    EXPECT_TRUE(BuildDynamicLayer(run));
    EXPECT_EQ(GetArrayInfo(DP_ARRAY_DYNAMIC_LAYER, ARRAYINFO_WIDTH), 5);
}

// ------------------------------------------------------------------ Adaptive layer

TEST_F(LayersTest, AdaptiveParametersFromTheControls)
{
    NoisyImage(4, 4, false, 1, 0, 255);
    struct Case {
        int soften, range, highlights, shadows, radius, imageW, imageH, scale;
        AdaptiveParameters p;   // soften, range, kLow, kHigh, radius, blur tenths
    } cases[] = {
        // R = 40 * 600 / 1000 = 24; rb = 240 / 4 = 60; Soften 50 gives 95: 60 * 95 / 100 = 57
        {50, 50, 0, 0, 40, 1000, 600, 1, {95, 64, 128, 128, 24, 57}},
        // Soften 100 gives 180: int(60 * 100 / 20) = 300, five times the radius
        {100, 100, -100, 100, 40, 1000, 600, 1, {180, 128, 0, 256, 24, 300}},
        // Soften 0 gives 10; preview scale 4: 60 / 4 = 15, 15 * 10 / 100 = 1
        {0, 1, 50, -50, 40, 600, 1000, 4, {10, 1, 192, 64, 24, 1}},
        // Soften 53 gives 100 exactly: the radius unchanged
        {53, 50, 0, 0, 160, 3000, 2000, 2, {100, 64, 128, 128, 320, 400}},
        // a radius below 2 pixels is 2: 10 * 2 / 4 = 5
        {50, 50, 0, 0, 5, 100, 100, 1, {95, 64, 128, 128, 2, 4}},
    };
    for (const Case &c : cases) {
        cv[DC_SOFTEN] = c.soften, cv[DC_RANGE] = c.range, cv[DC_ADAPTIVE_HIGHLIGHTS] = c.highlights;
        cv[DC_ADAPTIVE_SHADOWS] = c.shadows, cv[DC_ADAPTIVE_RADIUS] = c.radius;
        Prepare(c.scale, true, c.imageW, c.imageH);
        AdaptiveParameters p = DeriveAdaptiveParameters(run);
        EXPECT_EQ(p.soften, c.p.soften) << c.soften;
        EXPECT_EQ(p.range, c.p.range) << c.range;
        EXPECT_EQ(p.kLow, c.p.kLow) << c.highlights;
        EXPECT_EQ(p.kHigh, c.p.kHigh) << c.shadows;
        EXPECT_EQ(p.radius, c.p.radius) << c.radius;
        EXPECT_EQ(p.blurTenths, c.p.blurTenths) << c.soften << " " << c.scale;
    }
}

// The row 10, 50, 200, 100 as a 4 x 1 picture with Boost 0, Soften 0 and Range 100; the radius
// is 2 (40 * 1 / 1000 is below 2) and the softening blur 0 (10 * 2 / 4 = 5 tenths, 5 * 10 / 100
// = 0), so the envelope reaches the mapping unblurred.
class AdaptiveRow : public LayersTest {
public:
    void SetUp() override
    {
        LayersTest::SetUp();
        cv[DC_BOOST] = 0, cv[DC_SOFTEN] = 0, cv[DC_RANGE] = 100, cv[DC_EDGE_RADIUS] = 0;
    }
    void Picture(int s)
    {
        NewImage(4, 1, s == 128);
        const int row[4] = {10, 50, 200, 100};
        for (int x = 0; x < 4; x++) SetGrey(x, 0, row[x] * s);
    }
};

TEST_F(AdaptiveRow, RunningEnvelopeStretchedOntoTheTargets)
{
    // Window of 2 (i - 1 .. i): lo 10 10 50 100, hi 10 50 200 200. With Boost 0 and kLow = kHigh
    // = 128 the targets widen by d = (hi - lo) 128 / 255 on each side:
    //   pixel 0: lo = hi: keeps its luminance, 10
    //   pixel 1: d = 40 * 128 / 255 = 20, targets 0 (from -10) .. 70: 50 -> 70
    //   pixel 2: d = 150 * 128 / 255 = 75, targets 0 .. 255 (from 275): 200 -> 255
    //   pixel 3: d = 100 * 128 / 255 = 50, targets 50 .. 250: 100 -> 50
    Picture(1);
    Prepare();
    ASSERT_TRUE(BuildAdaptiveLayer(run));
    EXPECT_EQ(Cells(DP_ARRAY_ADAPTIVE_LAYER), (std::vector<int>{10, 70, 255, 50}));
    // 16 bits: the same row times 128; d = 2570, 9637, 6425; the top target is 255 s = 32640
    //   pixel 1: 6400 -> 6400 + 2570; pixel 2: 32640; pixel 3: 12800 - 6425
    Picture(128);
    Prepare();
    ASSERT_TRUE(BuildAdaptiveLayer(run));
    EXPECT_EQ(Cells(DP_ARRAY_ADAPTIVE_LAYER), (std::vector<int>{1280, 8970, 32640, 6375}));
    EXPECT_EQ(run.envelopeMs, -1) << "only the range envelope is timed";
    EXPECT_EQ(run.progress.done, 3 * 1 + 4) << "the envelope's rows, rows + columns, the mapping's rows";
    for (int slot : {DP_ARRAY_SCRATCH, DP_ARRAY_TONE_TABLE, DP_ARRAY_RADIUS_EDGES})
        EXPECT_EQ(GetArrayInfo(slot, ARRAYINFO_WIDTH), 0) << "array " << slot << " freed";
}

TEST_F(AdaptiveRow, RangeEnvelopeStretchedOntoTheTargets)
{
    // Speedup off: radius 2, range 100 * 128 / 100 = 128 around each pixel.
    //   pixel 0 (10): 50 within, 200 not: lo 10, hi 50; d 20, targets 0 .. 70: 10 -> 0
    //   pixel 1 (50): 10 and 100 within, 200 not: lo 10, hi 100; d 45, targets 0 .. 145:
    //                 40 * 145 / 90 = 64
    //   pixel 2 (200): 100 within, 50 not: lo 100, hi 200; d 50, targets 50 .. 250: 250
    //   pixel 3 (100): 50 and 200 within: lo 50, hi 200; d 75, targets 0 .. 255: 50 * 255 / 150 = 85
    cv[DC_SPEEDUP] = 0;
    Picture(1);
    Prepare();
    ASSERT_TRUE(BuildAdaptiveLayer(run));
    EXPECT_EQ(Cells(DP_ARRAY_ADAPTIVE_LAYER), (std::vector<int>{0, 64, 250, 85}));
    EXPECT_EQ(run.envelopeMs, 5) << "the port's clock moves 5 ms per reading";
}

TEST_F(AdaptiveRow, HighlightsAndShadowsMoveEachTarget)
{
    // Highlights -100: kLow 0, the lower target stays at lo. Shadows 100: kHigh 256, the upper
    // target moves up by (hi - lo) 256 / 255.
    //   pixel 1: lo 10, hi 50: targets 10 .. 50 + 40 = 90: 50 -> 90
    //   pixel 3: lo 100, hi 200: targets 100 .. 255 (from 300): 100 -> 100
    cv[DC_ADAPTIVE_HIGHLIGHTS] = -100, cv[DC_ADAPTIVE_SHADOWS] = 100;
    Picture(1);
    Prepare();
    ASSERT_TRUE(BuildAdaptiveLayer(run));
    std::vector<int> v = Cells(DP_ARRAY_ADAPTIVE_LAYER);
    EXPECT_EQ(v[1], 90);
    EXPECT_EQ(v[3], 100);
    // Boost 100: both targets move out by B k s 2 / 100 = 256 beyond the envelope's size
    //   pixel 1: d = 40 * 128 / 255 = 20: (20 * -50 + 100 * 128) 2 / 100 = 236: targets 0 .. 255
    cv[DC_ADAPTIVE_HIGHLIGHTS] = 0, cv[DC_ADAPTIVE_SHADOWS] = 0, cv[DC_BOOST] = 100;
    Prepare();
    ASSERT_TRUE(BuildAdaptiveLayer(run));
    EXPECT_EQ(Cells(DP_ARRAY_ADAPTIVE_LAYER)[1], 255);
}

TEST_F(LayersTest, AdaptiveFlatPictureKeepsItsLuminance)
{
    // Every envelope value equals the pixel: lo = hi, nothing to map through.
    for (bool deep : {false, true}) {
        NewImage(9, 6, deep);
        for (int y = 0; y < 6; y++)
            for (int x = 0; x < 9; x++) SetGrey(x, y, 77 * (deep ? 128 : 1));
        for (int speedup : {0, 1}) {
            cv[DC_SPEEDUP] = speedup;
            Prepare();
            ASSERT_TRUE(BuildAdaptiveLayer(run));
            for (int v : Cells(DP_ARRAY_ADAPTIVE_LAYER)) ASSERT_EQ(v, 77 * (deep ? 128 : 1));
        }
    }
}

TEST_F(LayersTest, AdaptiveEdgeMapBorderIsZeroWhateverTheSlotHeld)
{
    // The edge filter leaves the outermost ring of array 3 alone; a leftover array of the same
    // size must not lend it its old values.
    cv[DC_SPEEDUP] = 0, cv[DC_EDGE_RADIUS] = 1, cv[DC_ADAPTIVE_RADIUS] = 160;
    // a gentle slope: weak edges, so the radius grows towards twice its size
    NewImage(12, 9, false);
    for (int y = 0; y < 9; y++)
        for (int x = 0; x < 12; x++) SetGrey(x, y, 60 + 3 * x + 2 * y);
    Prepare(1, true, 120, 90);   // radius 160 * 90 / 1000 = 14 pixels
    ASSERT_TRUE(BuildAdaptiveLayer(run));
    std::vector<int> fresh = Cells(DP_ARRAY_ADAPTIVE_LAYER);
    EXPECT_EQ(GetArrayInfo(DP_ARRAY_RADIUS_EDGES, ARRAYINFO_WIDTH), 0) << "freed by the stage";
    AllocArray(DP_ARRAY_RADIUS_EDGES, 12, 9, 1, 1);
    FillArray(DP_ARRAY_RADIUS_EDGES, 255);
    Prepare(1, true, 120, 90);
    ASSERT_TRUE(BuildAdaptiveLayer(run));
    EXPECT_EQ(Cells(DP_ARRAY_ADAPTIVE_LAYER), fresh);
}

// ------------------------------------------------------------------ Local layer

TEST_F(LayersTest, LocalParametersFromTheControls)
{
    NoisyImage(4, 4, false, 1, 0, 255);
    struct Case {
        int mode, intensity29, local72, soft, shadows, expand, radius, imageW, imageH, scale;
        LocalParameters p;   // intensity, level, bn, lift, ex, blur tenths
    } cases[] = {
        // Soft Light 50: level 8192, bn 100 - 40 = 60; lift ((30 * 100) / 50) 50 / 250 = 12;
        // Expand 100: 50; radius 40 * 600 / 100 = 240
        {DPM_EXPERT, 80, 50, 50, 30, 100, 40, 1000, 600, 1, {50, 8192, 60, 12, 50, 240}},
        // Local Contrast mode takes Intensity 29; Expand 150: (450 - 300) / 2 + 50 = 125;
        // lift ((100 * 100) / 20) 100 / 250 = 200; preview scale 2: 1200 / 2
        {DPM_LOCAL_CONTRAST, 20, 50, 100, 100, 150, 160, 1000, 750, 2, {20, 16384, 20, 200, 125, 600}},
        // Soft Light 0: bn 100 (identity gamma), level 0; Expand 200: 200; Expand 0: 0
        {DPM_NOVICE, 0, 33, 0, 50, 200, 0, 800, 800, 1, {33, 0, 100, 0, 200, 0}},
        {DPM_EXPERT, 0, 100, 25, 10, 0, 7, 100, 100, 3, {100, 4096, 80, 1, 0, 2}},
        // no strength: no lift (the layer is not built then)
        {DPM_LOCAL_CONTRAST, 0, 50, 50, 50, 100, 40, 100, 100, 1, {0, 8192, 60, 0, 50, 40}},
    };
    for (const Case &c : cases) {
        cv[DC_MODE] = c.mode, cv[DC_LOCAL_INTENSITY] = c.intensity29, cv[DC_MIX_LOCAL] = c.local72;
        cv[DC_SOFT_LIGHT] = c.soft, cv[DC_LOCAL_SHADOWS] = c.shadows, cv[DC_EXPAND] = c.expand;
        cv[DC_LOCAL_RADIUS] = c.radius;
        Prepare(c.scale, true, c.imageW, c.imageH);
        LocalParameters p = DeriveLocalParameters(run);
        EXPECT_EQ(p.intensity, c.p.intensity);
        EXPECT_DOUBLE_EQ(p.level, c.p.level);
        EXPECT_EQ(p.bn, c.p.bn);
        EXPECT_EQ(p.lift, c.p.lift);
        EXPECT_EQ(p.ex, c.p.ex);
        EXPECT_EQ(p.blurTenths, c.p.blurTenths);
    }
}

// A grey picture of the given 16-bit values, one pixel each, Local Radius 0 (no blur: the blurred
// copy equals the pixel).
void GreyRow(ContrastTest &t, std::vector<int> values, bool deep)
{
    t.NewImage((int)values.size(), 1, deep);
    for (int x = 0; x < (int)values.size(); x++) t.SetGrey(x, 0, values[x]);
    t.cv[DC_LOCAL_RADIUS] = 0;
}

TEST_F(LayersTest, LocalCompressOverlaysWithTheInvertedBlur)
{
    // Soft Light 0 (gamma tables of exponent 1), Compress 100, Expand 0: the layer is the
    // overlay of K with 32768 - L, L = K:
    //   K = 8192: (32768 - 8192) 8192 2 / 32768 = 12288
    //   K = 16384: 32768 - (32768 - 16384) 16384 2 / 32768 = 16384
    //   K = 24576: 32768 - 8192 * 24576 * 2 / 32768 = 20480
    cv[DC_SOFT_LIGHT] = 0, cv[DC_COMPRESS] = 100, cv[DC_EXPAND] = 0;
    GreyRow(*this, {8192, 16384, 24576, 0, 32768}, true);
    Prepare();
    ASSERT_TRUE(BuildLocalLayer(run));
    EXPECT_EQ(Cells(DP_ARRAY_LOCAL_LAYER), (std::vector<int>{12288, 16384, 20480, 0, 32768}));
    EXPECT_EQ(run.progress.done, 3) << "three row passes without Shadows";
    EXPECT_EQ(GetArrayInfo(DP_ARRAY_SCRATCH, ARRAYINFO_WIDTH), 0);
}

TEST_F(LayersTest, LocalFlatPictureWithExpandIsUnchanged)
{
    // Compress 0, Expand 100 (ex 50): the high-pass d = K - L + 16384 of a flat picture is 16384,
    // and the overlay of K with 16384 gives K back.
    cv[DC_SOFT_LIGHT] = 0, cv[DC_COMPRESS] = 0, cv[DC_EXPAND] = 100;
    GreyRow(*this, {8192, 20000, 1, 32768}, true);
    Prepare();
    ASSERT_TRUE(BuildLocalLayer(run));
    EXPECT_EQ(Cells(DP_ARRAY_LOCAL_LAYER), (std::vector<int>{8192, 20000, 1, 32768}));
}

TEST_F(LayersTest, LocalLayerOfEightBitImagesEndsOnTheirScale)
{
    // Soft Light 0, Compress 0, Expand 0: gamma-in i 32768 / 255 truncated, gamma-out K 255 /
    // 32768 truncated: 100 -> 12850 -> 99, 128 -> 16448 -> 127, 255 -> 32768 -> 255.
    cv[DC_SOFT_LIGHT] = 0, cv[DC_COMPRESS] = 0, cv[DC_EXPAND] = 0;
    GreyRow(*this, {100, 128, 255, 0}, false);
    Prepare();
    ASSERT_TRUE(BuildLocalLayer(run));
    EXPECT_EQ(Cells(DP_ARRAY_LOCAL_LAYER), (std::vector<int>{99, 127, 255, 0}));
}

TEST_F(LayersTest, LocalBrightenAfterTheGammaIn)
{
    // Brighten 100: g = 1 / 1.96; entry 8192 of the 16-bit table: int(0.25^0.5102 32767 + 0.5) = 16153.
    cv[DC_SOFT_LIGHT] = 0, cv[DC_COMPRESS] = 0, cv[DC_EXPAND] = 0, cv[DC_BRIGHTEN] = 100;
    GreyRow(*this, {8192}, true);
    Prepare();
    ASSERT_TRUE(BuildLocalLayer(run));
    EXPECT_EQ(Cells(DP_ARRAY_LOCAL_LAYER), (std::vector<int>{16153}));
}

TEST_F(LayersTest, LocalShadowsLiftDarkSurroundings)
{
    // Soft Light 50 (level 8192, bn 60), Shadows 50 with strength 50 (lift 20), Compress 0 and
    // Expand 0 (K2 = K), grey 8192 at 16 bits:
    //   gamma-in:  int(0.25^(100/60) 32768) = 3250
    //   shadows:   level 8192 > 3250: h = 8192 / 3250 * 0.20 + 1 = 1.50412;
    //              int((3250 / 32768)^(1 / h) 32768 + 0.5) = 7051
    //   gamma-out: int((7051 / 32768)^0.6 32768) = 13035   (8190 without Shadows)
    cv[DC_SOFT_LIGHT] = 50, cv[DC_COMPRESS] = 0, cv[DC_EXPAND] = 0, cv[DC_LOCAL_SHADOWS] = 50;
    cv[DC_MIX_LOCAL] = 50;
    GreyRow(*this, {8192}, true);
    Prepare();
    ASSERT_TRUE(BuildLocalLayer(run));
    EXPECT_EQ(Cells(DP_ARRAY_LOCAL_LAYER), (std::vector<int>{13035}));
    EXPECT_EQ(run.progress.done, 4) << "four row passes with Shadows";
    cv[DC_LOCAL_SHADOWS] = 0;
    Prepare();
    ASSERT_TRUE(BuildLocalLayer(run));
    EXPECT_EQ(Cells(DP_ARRAY_LOCAL_LAYER), (std::vector<int>{8190}));
}

TEST_F(LayersTest, LocalShadowsKeepBlackBlackAndWhiteWhite)
{
    // A black picture blurs to M = 0 and a white one to 32768: the lift's ratio has no value
    // there. Black stays black and white stays white, at both depths.
    cv[DC_LOCAL_SHADOWS] = 100, cv[DC_SOFT_LIGHT] = 100, cv[DC_MIX_LOCAL] = 10;
    for (bool deep : {false, true})
        for (int grey : {0, deep ? 32768 : 255}) {
            NewImage(16, 8, deep);
            for (int y = 0; y < 8; y++)
                for (int x = 0; x < 16; x++) SetGrey(x, y, grey);
            Prepare(1, true, 160, 80);
            ASSERT_TRUE(BuildLocalLayer(run));
            for (int v : Cells(DP_ARRAY_LOCAL_LAYER)) ASSERT_EQ(v, grey) << (deep ? 16 : 8) << "-bit";
        }
}

// ------------------------------------------------------------------ parts and cancel

TEST_F(LayersTest, SameBytesOnOnePartAndOnSixteen)
{
    cv[DC_LOCAL_SHADOWS] = 40, cv[DC_BRIGHTEN] = -80, cv[DC_BOOST_SWITCH] = 1;
    for (bool deep : {false, true})
        for (int speedup : {0, 1}) {
            cv[DC_SPEEDUP] = speedup;
            NoisyImage(57, 43, deep, 31 + speedup, 0, deep ? 32768 : 255);
            std::vector<int> layers[2][3];
            for (int parts : {1, 16}) {
                SetCpuCountOverride(parts);
                Prepare(1, true, 570, 430);
                ASSERT_TRUE(BuildDynamicLayer(run));
                ASSERT_TRUE(BuildAdaptiveLayer(run));
                ASSERT_TRUE(BuildLocalLayer(run));
                int k = parts == 1 ? 0 : 1;
                layers[k][0] = Cells(DP_ARRAY_DYNAMIC_LAYER);
                layers[k][1] = Cells(DP_ARRAY_ADAPTIVE_LAYER);
                layers[k][2] = Cells(DP_ARRAY_LOCAL_LAYER);
            }
            for (int l = 0; l < 3; l++)
                EXPECT_EQ(layers[0][l], layers[1][l])
                    << "layer " << l << (deep ? " 16" : " 8") << "-bit, Speedup " << speedup;
        }
}

TEST_F(LayersTest, CancelEndsTheStageAndFreesItsTemporaries)
{
    NoisyImage(30, 20, false, 3, 0, 255);
    // the first report of the Local stage's first pass answers the cancel
    port.cancelAt = 0;
    Prepare();
    port.cancelAt = 0;
    EXPECT_FALSE(BuildLocalLayer(run));
    EXPECT_EQ(port.reports.size(), 1u);
    EXPECT_EQ(GetArrayInfo(DP_ARRAY_SCRATCH, ARRAYINFO_WIDTH), 0);

    // a cancel inside the Adaptive envelope: the envelope marks the run cancelled, the stage
    // ends without its mapping and frees arrays 1, 2 and 3
    cv[DC_SPEEDUP] = 0;
    port.Reset();
    port.cancelAt = 3;
    Prepare();
    port.cancelAt = 3;
    EXPECT_FALSE(BuildAdaptiveLayer(run));
    EXPECT_EQ(port.cancelResults, 1);
    EXPECT_EQ(port.reports.size(), 4u);
    EXPECT_EQ(GetArrayInfo(DP_ARRAY_ADAPTIVE_LAYER, ARRAYINFO_WIDTH), 0) << "the mapping never started";
    for (int slot : {DP_ARRAY_SCRATCH, DP_ARRAY_TONE_TABLE, DP_ARRAY_RADIUS_EDGES})
        EXPECT_EQ(GetArrayInfo(slot, ARRAYINFO_WIDTH), 0) << "array " << slot;
}

}   // namespace
