#include "contrast_fixture.h"
#include "products/contrast/mix.h"

namespace {

enum { LUM = 7, DYN = 10, ADA = 20, LOC = 6, MIXED = 0, EDGES = 12 };

class MixTest : public ContrastTest {
public:
    // One-pixel-per-value arrays of n cells: luminance, the three layers, the edge map.
    void Arrays(int n, bool deep)
    {
        const int cell = deep ? 2 : 1;
        for (int slot : {LUM, DYN, ADA, MIXED, EDGES}) {
            FreeArray(slot);
            AllocArray(slot, n, 1, 1, cell);
            FillArray(slot, 0);
        }
        FreeArray(LOC);
        AllocArray(LOC, n, 1, 1, 2);
        FillArray(LOC, 0);
        FillArray(MIXED, 77);
        run.cv[DC_MIX_DYNAMIC] = run.cv[DC_MIX_ADAPTIVE] = run.cv[DC_MIX_LOCAL] = 0;
    }
    void Set(int slot, std::vector<int> values)
    {
        for (int i = 0; i < (int)values.size(); i++) PutArrayCell(slot, i, 0, 0, values[i]);
    }
    int Mix(bool edges = false) { return MixLayers(run, LUM, DYN, ADA, LOC, MIXED, EDGES, edges, 0); }

    void SetUp() override
    {
        ContrastTest::SetUp();
        NoisyImage(2, 2, false, 1, 0, 255);
        Prepare();
        run.cv[DC_MODE] = DPM_EXPERT;
    }
};

TEST_F(MixTest, EachMixModeOfOneLayer)
{
    // Expert mode, the Dynamic layer alone at strength 50: k = 3 * 50 / 2 = 75. t = 100,
    // X = 200: X1 = (75 * 200 + 25 * 100) / 100 = 175; the result (t + term + t + t) / 4.
    struct Case {
        int mode, expected;
    } cases[] = {
        {MIX_NORMAL, (300 + 175) / 4},                                  // 118
        {MIX_HIGHLIGHTS, (300 + (255 + 175 - 100) * 100 / 255) / 4},    // term 129: 107
        {MIX_SHADOWS, (300 + (100 * 100 + 155 * 175) / 255) / 4},       // term 145: 111
        {MIX_EDGES, (300 + (51 * 175 + 204 * 100) / 255) / 4},          // h 51, term 115: 103
        {MIX_SURFACE, (300 + (100 * 51 + 204 * 175) / 255) / 4},        // term 160: 115
        {9, (300 + 175) / 4},                                           // unknown: Normal
    };
    for (const Case &c : cases) {
        Arrays(1, false);
        Set(LUM, {100}), Set(DYN, {200}), Set(EDGES, {51});
        run.cv[DC_MIX_DYNAMIC] = 50;
        run.cv[DC_DYNAMIC_MIX] = c.mode;
        ASSERT_EQ(Mix(true), 1);
        EXPECT_EQ(Cells(MIXED), std::vector<int>{c.expected}) << "mix mode " << c.mode;
    }
    // The same value as the Adaptive layer (k = 75 too) and as the Local layer at strength 25
    // (k = 3 * 25 = 75): every layer blends alike.
    Arrays(1, false);
    Set(LUM, {100}), Set(ADA, {200});
    run.cv[DC_MIX_ADAPTIVE] = 50;
    Mix();
    EXPECT_EQ(Cells(MIXED), std::vector<int>{118});
    Arrays(1, false);
    Set(LUM, {100}), Set(LOC, {200});
    run.cv[DC_MIX_LOCAL] = 25;
    Mix();
    EXPECT_EQ(Cells(MIXED), std::vector<int>{118});
}

TEST_F(MixTest, StrengthsAboveTheLayerOvershootAndAreClamped)
{
    // All three at 100: k = 150, 150, 300. t = 10, X = 250: X1 = (150 * 250 - 50 * 10) / 100 = 370
    // twice and (300 * 250 - 200 * 10) / 100 = 730; (10 + 370 + 370 + 730) / 4 = 370 -> 255.
    // t = 200, X = 20: X1 = (3000 - 10000) / 100 = -70 twice and (6000 - 40000) / 100 = -340;
    // (200 - 70 - 70 - 340) / 4 = -70 -> 0.
    Arrays(2, false);
    Set(LUM, {10, 200}), Set(DYN, {250, 20}), Set(ADA, {250, 20}), Set(LOC, {250, 20});
    run.cv[DC_MIX_DYNAMIC] = run.cv[DC_MIX_ADAPTIVE] = run.cv[DC_MIX_LOCAL] = 100;
    Mix();
    EXPECT_EQ(Cells(MIXED), (std::vector<int>{255, 0}));
}

TEST_F(MixTest, SixteenBitProductsNeedSixtyFourBits)
{
    // 16 bits, C = 32768. Local at 100 (k = 300) in Shadows mix, t = 0, X = 32768:
    // X1 = 300 * 32768 / 100 = 98304; (0 + 32768 * 98304) / 32768 = 98304 (3.2e9 on the way);
    // (0 + 0 + 0 + 98304) / 4 = 24576.
    Arrays(1, true);
    Set(LUM, {0}), Set(LOC, {32768});
    run.cv[DC_MIX_LOCAL] = 100;
    run.cv[DC_LOCAL_MIX] = MIX_SHADOWS;
    Mix();
    EXPECT_EQ(Cells(MIXED), std::vector<int>{24576});
    // Highlights mix at 16 bits: t = 12800, X = 25600, k = 75: X1 = 22400;
    // (32768 + 22400 - 12800) 12800 / 32768 = 16550; (3 * 12800 + 16550) / 4 = 13737
    Arrays(1, true);
    Set(LUM, {12800}), Set(DYN, {25600});
    run.cv[DC_MIX_DYNAMIC] = 50;
    run.cv[DC_DYNAMIC_MIX] = MIX_HIGHLIGHTS;
    Mix();
    EXPECT_EQ(Cells(MIXED), std::vector<int>{13737});
}

TEST_F(MixTest, SingleLayerModesUseTheirIntensity)
{
    struct Case {
        int mode, intensityControl, intensity, layer, expected;
    } cases[] = {
        // Dynamic and Adaptive: (X (i / 2) + (100 - i / 2) t) / 100; t = 100, X = 200
        {DPM_DYNAMIC_CONTRAST, DC_DYNAMIC_INTENSITY, 50, DYN, (200 * 25 + 75 * 100) / 100},   // 125
        {DPM_ADAPTIVE_CONTRAST, DC_ADAPTIVE_INTENSITY, 51, ADA, (200 * 25 + 75 * 100) / 100},  // i / 2 = 25
        {DPM_LOCAL_CONTRAST, DC_LOCAL_INTENSITY, 40, LOC, (40 * 200 + 60 * 100) / 100},         // 140
        {DPM_DYNAMIC_CONTRAST, DC_DYNAMIC_INTENSITY, 0, DYN, 100},
        {DPM_GLOBAL_CONTRAST, DC_DYNAMIC_INTENSITY, 50, DYN, 100},   // no layer: the luminance
    };
    for (const Case &c : cases) {
        Arrays(1, false);
        Set(LUM, {100}), Set(c.layer, {200});
        run.cv[DC_MODE] = c.mode;
        run.cv[c.intensityControl] = c.intensity;
        ASSERT_EQ(Mix(), 1);
        EXPECT_EQ(Cells(MIXED), std::vector<int>{c.expected}) << "mode " << c.mode << " intensity " << c.intensity;
        run.cv[c.intensityControl] = 0;
    }
}

TEST_F(MixTest, MissingArraysAreRefused)
{
    // The mode's layer, the edge map asked for, an output of another size: 0 and nothing written.
    struct Case {
        const char *what;
        int mode;
        void (*arrange)(int *cv);
        bool edges;
    } cases[] = {
        {"Dynamic layer of mode 3", DPM_DYNAMIC_CONTRAST, [](int *) { FreeArray(DYN); }, false},
        {"Local layer at strength 10", DPM_EXPERT, [](int *cv) { cv[DC_MIX_LOCAL] = 10, FreeArray(LOC); }, false},
        {"edge map", DPM_EXPERT, [](int *) { FreeArray(EDGES); }, true},
        {"layer of another size", DPM_ADAPTIVE_CONTRAST, [](int *) { FreeArray(ADA), AllocArray(ADA, 3, 1, 1, 1); }, false},
        {"4-byte luminance", DPM_EXPERT, [](int *) { FreeArray(LUM), AllocArray(LUM, 2, 1, 1, 4); }, false},
    };
    for (const Case &c : cases) {
        Arrays(2, false);
        run.cv[DC_MODE] = c.mode;
        c.arrange(run.cv);
        EXPECT_EQ(Mix(c.edges), 0) << c.what;
        if (GetArrayInfo(MIXED, ARRAYINFO_WIDTH)) {
            EXPECT_EQ(Cells(MIXED), (std::vector<int>{77, 77})) << c.what;
        }
    }
    // a layer the mode does not need may be missing
    Arrays(2, false);
    FreeArray(LOC);
    run.cv[DC_MIX_DYNAMIC] = 30;
    EXPECT_EQ(Mix(), 1);
}

TEST_F(MixTest, SameBytesOnOnePartAndOnSixteen)
{
    for (bool deep : {false, true}) {
        const int n = 97, top = deep ? 32768 : 255;
        Arrays(n, deep);
        Noise noise(4);
        for (int slot : {LUM, DYN, ADA, LOC, EDGES})
            for (int i = 0; i < n; i++) PutArrayCell(slot, i, 0, 0, noise.Next(top + 1));
        // as rows: n x 1 has one row; reshape to many rows
        for (int slot : {LUM, DYN, ADA, LOC, EDGES, MIXED}) {
            std::vector<int> v = Cells(slot);
            int cell = GetArrayInfo(slot, ARRAYINFO_CELLBYTES);
            FreeArray(slot);
            AllocArray(slot, 1, n, 1, cell);
            for (int i = 0; i < n; i++) PutArrayCell(slot, 0, i, 0, v[i]);
        }
        run.cv[DC_MIX_DYNAMIC] = 40, run.cv[DC_MIX_ADAPTIVE] = 70, run.cv[DC_MIX_LOCAL] = 35;
        run.cv[DC_DYNAMIC_MIX] = MIX_EDGES, run.cv[DC_ADAPTIVE_MIX] = MIX_SHADOWS, run.cv[DC_LOCAL_MIX] = MIX_SURFACE;
        MixLayers(run, LUM, DYN, ADA, LOC, MIXED, EDGES, 1, 0);
        std::vector<int> one = Cells(MIXED);
        FillArray(MIXED, 0);
        SetCpuCountOverride(16);
        MixLayers(run, LUM, DYN, ADA, LOC, MIXED, EDGES, 1, 1);
        EXPECT_EQ(Cells(MIXED), one) << (deep ? 16 : 8) << "-bit";
        SetCpuCountOverride(1);
    }
}

}   // namespace
