// What RenderImage decides and prepares before the kernel runs: the activity tests, the pass
// plan, the work arrays of the later passes, the grain and mask tables, and the kernel set-up's
// colours, levels, bands, cross centres and Selective slot copies.
#include "huevara_fixture.h"

namespace {

using HuevaraDriver = HuevaraRender;

void MakeIdentityCurves()
{
    AllocArray(ARRAY_CURVE_POINTS, 16, 2, 7, CELL_I32);
    FillArray(ARRAY_CURVE_POINTS, 0);
    for (int g = 0; g < 7; g++) {
        PutArrayCell(ARRAY_CURVE_POINTS, 1, 0, g, 159);
        PutArrayCell(ARRAY_CURVE_POINTS, 1, 1, g, 159);
    }
}

TEST_F(HuevaraDriver, MainGroupsAreActiveBySliderOrCurve)
{
    SetFlatImage(2, 2, false, 1, 2, 3);
    MakeIdentityCurves();
    Render();
    for (int g = 0; g < MAIN_GROUPS; g++) EXPECT_FALSE(LastKernelSetup().mainActive[g]) << g;
    EXPECT_FALSE(LastKernelSetup().anyMainActive);

    // each group by each of its five sliders, -100 included
    for (int g = 0; g < MAIN_GROUPS; g++)
        for (int n : kMainGroupSliders[g]) {
            Controls()[n] = -100;
            Render();
            for (int k = 0; k < MAIN_GROUPS; k++) EXPECT_EQ(LastKernelSetup().mainActive[k], k == g) << n;
            Controls()[n] = 0;
        }
    // the Blue curve's second point moved; the point count is not looked at
    PutArrayCell(ARRAY_CURVE_POINTS, 1, 1, 5, 150);
    gCurvePointCounts[5] = 5;
    Render();
    EXPECT_TRUE(LastKernelSetup().mainActive[5]);
    EXPECT_TRUE(LastKernelSetup().anyMainActive);
    EXPECT_TRUE(SomethingToRender(LastKernelSetup()));
    gCurvePointCounts[5] = 2;
    // without the point array every curve is the identity
    FreeArray(ARRAY_CURVE_POINTS);
    Render();
    EXPECT_FALSE(LastKernelSetup().anyMainActive);
}

TEST_F(HuevaraDriver, WhatGivesTheKernelWork)
{
    SetFlatImage(2, 2, false, 1, 2, 3);
    struct Case {
        int control, value;
        bool something, pass1;
    };
    const Case cases[] = {
        {RC_COLORSHIFT, 10, true, true},     {RC_WARMTH, -5, true, true},   {RC_TINT, 3, true, true},
        {RC_SUMMER, 1, true, true},          {RC_SKY, 1, true, true},       {RC_POLARIZER_BRIGHTNESS, 2, true, true},
        {RC_GRAD, 40, true, true},           {RC_ND_CONTRAST, 5, true, true},
        {RC_GRAIN, 20, true, true},          {RC_VIGNETTE, 30, true, true},
        // frame intensity alone: the kernel runs, but with no band pass 1 has nothing to do
        {RC_FRAME, 50, true, false},
        {RC_SHOW_MASK, 1, true, true},       {RC_SHOW_BRUSH, 1, true, true},
        {RC_PAPER, 30, true, false},         {RC_DIFFUSION, 30, true, false},   {RC_GLOW, 30, true, false},
        // the fade, the mask and the brush only take effects back
        {RC_FADE_LUMINANCE, 40, false, false}, {RC_MASK_METHOD, 3, false, false},
    };
    for (const Case &k : cases) {
        Controls()[k.control] = k.value;
        Render();
        EXPECT_EQ(SomethingToRender(LastKernelSetup()), k.something) << k.control;
        EXPECT_EQ(LastKernelSetup().pass1Active, k.pass1) << k.control;
        Controls()[k.control] = 0;
    }
    // a Selective slot with a hue shift
    PutArrayCell(ARRAY_SELECTION_SLOTS, 3, 2, 0, 20);
    Render();
    EXPECT_TRUE(LastKernelSetup().selectiveActive);
    EXPECT_TRUE(LastKernelSetup().pass1Active);
    PutArrayCell(ARRAY_SELECTION_SLOTS, 3, 2, 0, 0);

    // Main Intensity -100 without frame intensity: nothing, whatever else is on
    Controls()[RC_FADE_MAIN] = -100;
    Controls()[RC_WARMTH] = 50;
    Controls()[RC_GRAIN] = 50;
    Controls()[RC_PAPER] = 50;
    Render();
    EXPECT_FALSE(SomethingToRender(LastKernelSetup()));
    EXPECT_FALSE(LastKernelSetup().pass1Active);
    EXPECT_EQ(output, source);
    // grain and vignette with a later pass run in the last pass, not in pass 1
    Controls()[RC_FADE_MAIN] = 0;
    Controls()[RC_WARMTH] = 0;
    Render();
    EXPECT_FALSE(LastKernelSetup().pass1Active);
    EXPECT_EQ(LastKernelSetup().progressTotal, 2);
}

TEST_F(HuevaraDriver, WorkArraysOfTheLaterPasses)
{
    SetFlatImage(7, 5, true, 1, 2, 3);
    AllocArray(ARRAY_KERNEL_PLANE, 3, 3, 1, CELL_U8);
    Controls()[RC_PAPER] = 20;
    Controls()[RC_GLOW] = 10;
    Render();
    EXPECT_EQ(GetArrayInfo(ARRAY_PASS_RESULT, ARRAYINFO_WIDTH), 7);
    EXPECT_EQ(GetArrayInfo(ARRAY_PASS_RESULT, ARRAYINFO_HEIGHT), 5);
    EXPECT_EQ(GetArrayInfo(ARRAY_PASS_RESULT, ARRAYINFO_CHANNELS), 3);
    EXPECT_EQ(GetArrayInfo(ARRAY_PASS_RESULT, ARRAYINFO_CELLBYTES), 2);
    EXPECT_EQ(GetArrayInfo(ARRAY_PAPER_GREY, ARRAYINFO_CHANNELS), 1);
    EXPECT_EQ(GetArrayInfo(ARRAY_GLOW_PLANE, ARRAYINFO_WIDTH), 7);
    EXPECT_EQ(gArrays.data[ARRAY_KERNEL_PLANE], nullptr);
    EXPECT_EQ(LastKernelSetup().progressTotal, 5 * 2);
    // Glow without Paper: no grey array is made
    FreeArray(ARRAY_PAPER_GREY);
    Controls()[RC_PAPER] = 0;
    Render();
    EXPECT_EQ(gArrays.data[ARRAY_PAPER_GREY], nullptr);
    EXPECT_NE(gArrays.data[ARRAY_PASS_RESULT], nullptr);
    // no later pass: all three freed, also with the Preview off the arrays stay as they are
    Controls()[RC_GLOW] = 0;
    Controls()[RC_PREVIEW] = 0;
    Render();
    EXPECT_NE(gArrays.data[ARRAY_PASS_RESULT], nullptr);
    Controls()[RC_PREVIEW] = 1;
    Render();
    EXPECT_EQ(gArrays.data[ARRAY_PASS_RESULT], nullptr);
    EXPECT_EQ(gArrays.data[ARRAY_GLOW_PLANE], nullptr);
}

TEST_F(HuevaraDriver, GrainAndMaskTables)
{
    SetFlatImage(6, 4, false, 90, 90, 90);
    // grain colour 0, 100 and between: 1, 3 and 4 texture channels; no texture for size 0
    Controls()[RC_GRAIN] = 50;
    Render();
    EXPECT_EQ(gArrays.data[ARRAY_GRAIN_TEXTURE], nullptr);
    EXPECT_EQ(gArrays.data[ARRAY_GRAIN_BUMP], nullptr);
    Controls()[RC_GRAIN_SIZE] = 25;
    const int channels[3][2] = {{0, 1}, {100, 3}, {40, 4}};
    for (const auto &k : channels) {
        Controls()[RC_GRAIN_COLOR] = k[0];
        Render();
        EXPECT_EQ(GetArrayInfo(ARRAY_GRAIN_TEXTURE, ARRAYINFO_CHANNELS), k[1]);
        EXPECT_EQ(GetArrayInfo(ARRAY_GRAIN_TEXTURE, ARRAYINFO_WIDTH), 6);
    }
    // a tone weight builds the bump: the telling entries 1 -> 10, 8 -> 23, 32 -> 31, 64 -> 26,
    // 96 -> 14, 120 -> 3, and 0 from 125 on
    Controls()[RC_GRAIN_MIDTONES] = 10;
    Render();
    const int bump[][2] = {{0, 0}, {1, 10}, {8, 23}, {32, 31}, {64, 26}, {96, 14}, {120, 3}, {125, 0}, {255, 0}};
    for (const auto &b : bump) EXPECT_EQ(GetArrayCell(ARRAY_GRAIN_BUMP, b[0], 0, 0), b[1]) << b[0];
    // grain off frees the texture
    Controls()[RC_GRAIN] = 0;
    Controls()[RC_VIGNETTE] = 10;
    Render();
    EXPECT_EQ(gArrays.data[ARRAY_GRAIN_TEXTURE], nullptr);

    // the Tonal mask with Tones: the curve through (0, 255 - 40), (128, 255 - 0), (255, 255 - 60)
    // on 256 entries, also at 16 bits
    SetFlatImage(6, 4, true, 90, 90, 90);
    Controls()[RC_MASK_METHOD] = 2;
    Controls()[RC_MASK_TONES] = 1;
    Controls()[RC_MASK_TONE_SHADOWS] = 40;
    Controls()[RC_MASK_TONE_HIGHLIGHTS] = 60;
    Render();
    EXPECT_EQ(GetArrayInfo(ARRAY_MASK_CURVE, ARRAYINFO_WIDTH), 256);
    EXPECT_EQ(GetArrayCell(ARRAY_MASK_CURVE, 0, 0, 0), 215);
    EXPECT_EQ(GetArrayCell(ARRAY_MASK_CURVE, 128, 0, 0), 255);
    EXPECT_EQ(GetArrayCell(ARRAY_MASK_CURVE, 255, 0, 0), 195);
}

TEST_F(HuevaraDriver, ColoursLevelsAndBandsOfTheSetUp)
{
    SetFlatImage(100, 60, true, 1, 2, 3);
    int *c = Controls();
    c[RC_WARMTH] = 20;
    c[RC_TINT] = -28;
    c[RC_POLARIZER_BRIGHTNESS] = -10;
    c[RC_SKY] = 5;
    c[RC_SKIN] = -5;
    c[RC_COLORSHIFT_TYPE] = 3;
    c[RC_GRAD] = 50;
    c[RC_GRAD_TYPE] = 1;                 // linear, narrow
    c[RC_GRAD_OFFSET] = 128;
    c[RC_GRAD_DENSITY] = 128;
    c[RC_ND_BRIGHTNESS] = 10;
    c[RC_ND_TYPE] = 2;                   // circular
    c[RC_ND_OFFSET] = 255;
    c[RC_ND_DENSITY] = 0;
    c[RC_ND_ROTATION] = 30;
    c[RC_GLOW_COLOUR] = 0x0080FF;
    c[RC_SELECT_TOLERANCE] = 60;
    PutArrayCell(ARRAY_SELECTION_SLOTS, 8, 0, 0, 5);     // Gray brightness: the slots are copied
    PutArrayCell(ARRAY_SELECTION_SLOTS, 8, 4, 0, 50);    // tolerance 50 + 60, held at 90
    PutArrayCell(ARRAY_SELECTION_SLOTS, 2, 4, 0, -80);   // -80 + 60, held at 0
    PutArrayCell(ARRAY_SELECTION_RANGES, 2, 6, 0, -50);
    gCrossCentres[2][0] = 40;
    gCrossCentres[2][1] = -30;
    gFilterState.zoom = 2;
    Render();
    const KernelSetup &k = LastKernelSetup();
    // warmth level 128 * ((20 + 100) * 255 / 200) = 128 * 153, its bounds by half the scale
    EXPECT_EQ(k.warmthLevel, 19584);
    EXPECT_EQ(k.warmthBounds[0], 19584 - 16384);
    EXPECT_EQ(k.warmthBounds[1], 19584 + 16384);
    EXPECT_EQ(k.warmthBounds[2], 32640 - 19584 + 16384);
    EXPECT_EQ(k.warmthBounds[3], 32640 - 19584 - 16384);
    // tint (128 + 28) * 128 +- 16384
    EXPECT_EQ(k.tintBounds[0], 156 * 128 + 16384);
    EXPECT_EQ(k.tintBounds[1], 156 * 128 - 16384);
    EXPECT_EQ(k.polarizerGain, 109);
    EXPECT_EQ(k.polarizerCount, 2);
    EXPECT_EQ(k.falseColorRow, 3);
    EXPECT_EQ(k.glowColour[0], 255 * 128);
    EXPECT_EQ(k.glowColour[1], 128 * 128);
    EXPECT_EQ(k.glowColour[2], 0);
    // Grad: narrow linear band: centre 60 * 128 / 255 = 30, half 60 * 128 / 256 = 30
    EXPECT_FALSE(k.gradCircular);
    EXPECT_EQ(k.gradBand.start, 0);
    EXPECT_EQ(k.gradBand.width, 60);
    EXPECT_EQ(k.gradBand.sine, 0.0);
    EXPECT_EQ(k.gradBand.cosine, 1.0);
    // ND-Grad: circular band with R = isqrt((30 * 60) / 2 + (50 * 100) / 2) = isqrt(3400) = 58,
    // size 255 puts the start at R; density 0 makes the width 1; angle 180 - 30 degrees
    EXPECT_TRUE(k.ndGradCircular);
    EXPECT_EQ(k.ndGradBand.start, 58);
    EXPECT_EQ(k.ndGradBand.width, 1);
    EXPECT_NEAR(k.ndGradBand.sine, 0.5, 1e-6);
    // the Diffusion centre at (50 + 40 / 2, 30 - 30 / 2)
    EXPECT_EQ(k.crossCentre[2][0], 70);
    EXPECT_EQ(k.crossCentre[2][1], 15);
    EXPECT_TRUE(k.selectiveActive);
    EXPECT_EQ(k.slotAdjust[8][0], 5);
    EXPECT_EQ(k.slotTolerance[8], 90);
    EXPECT_EQ(k.slotTolerance[2], 0);
    EXPECT_EQ(k.slotTolerance[0], 60);
    EXPECT_EQ(k.slotRange[2][6], -50);
}

TEST_F(HuevaraDriver, TheHistogramMarkerFollowsTheInfoTab)
{
    SetFlatImage(3, 3, false, 1, 2, 3);
    HistogramMarker(gFilterState) = HISTOGRAM_MARKER_CURRENT;
    Render();
    EXPECT_EQ(HistogramMarker(gFilterState), 0);
}

}   // namespace
