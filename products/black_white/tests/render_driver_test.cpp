// What RenderImage prepares before the kernel runs (curve tables, stage curves, bumps, grain
// texture, frame masks, the sizes the brush and centres were made at) and the overlays it
// draws afterwards.
#include "render_fixture.h"

#include <algorithm>
#include <math.h>

namespace {

using RenderDriver = RenderFixture;

std::vector<int> Row(int slot, int row, int n)
{
    std::vector<int> v(n);
    for (int i = 0; i < n; i++) v[i] = GetArrayCell(slot, i, row, 0);
    return v;
}

TEST_F(RenderDriver, CurveTablesComposeTheSlidersOntoTheCurve)
{
    SetGreyImage(4, 4, false, [](int x, int y) { return 16 * (x + 4 * y); });
    AllocArray(ARRAY_CURVE_POINTS, 16, 2, 7, CELL_I32);
    FillArray(ARRAY_CURVE_POINTS, 0);
    for (int k = 0; k < 7; k++) {
        PutArrayCell(ARRAY_CURVE_POINTS, 1, 0, k, 159);
        PutArrayCell(ARRAY_CURVE_POINTS, 1, 1, k, 159);
    }
    Controls()[19] = 40;                                // Tone intensity: group 0 on, identity curve
    PutArrayCell(ARRAY_CURVE_POINTS, 1, 1, 3, 80);     // Red curve bent: (159, 80)
    Render();
    const RenderFlags &flags = LastRenderFrame().flags;
    EXPECT_TRUE(flags.curveGroup[0]);
    EXPECT_FALSE(flags.curveGroup[1]);
    EXPECT_TRUE(flags.curveGroup[3]);

    // reference routes: the identity with the sliders, and the spline through the scaled points
    AllocArray(60, 256, 2, 1, CELL_I32);
    for (int i = 0; i < 256; i++) PutArrayCell(60, i, 0, 0, i);
    ApplyCurveAdjustments(60, 0, 61, 62, 255, 40, 0, 0, 0, 0, 0);
    EXPECT_EQ(Row(ARRAY_CURVE_TABLES, 0, 256), Row(60, 0, 256));
    AllocArray(63, 128, 2, 1, CELL_I32);
    PutArrayCell(63, 0, 0, 0, 0);
    PutArrayCell(63, 0, 1, 0, 0);
    PutArrayCell(63, 1, 0, 0, 255);         // 159 * 255 / 159
    PutArrayCell(63, 1, 1, 0, 128);         // 80 * 255 / 159 = 128.3
    BuildCurveTable(63, 0, 2, 60, 1, 255);
    ApplyCurveAdjustments(60, 1, 61, 62, 255, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Row(ARRAY_CURVE_TABLES, 3, 256), Row(60, 1, 256));
    EXPECT_EQ(GetArrayCell(ARRAY_CURVE_TABLES, 255, 3, 0), 128);

    // 16 bits: entries 0..32768
    SetGreyImage(4, 4, true, [](int x, int y) { return 2000 * (x + 4 * y); });
    Render();
    EXPECT_EQ(GetArrayInfo(ARRAY_CURVE_TABLES, ARRAYINFO_WIDTH), 32769);
    EXPECT_EQ(GetArrayCell(ARRAY_CURVE_TABLES, 32768, 3, 0), 80 * 32768 / 159);
}

TEST_F(RenderDriver, StageCurvesExistOnlyWhileTheyAreUsed)
{
    SetGreyImage(4, 4, false, [](int x, int) { return 60 * x; });
    Controls()[RC_GRAD_SHADOWS] = 30;
    SetSlot(2, 1, 25);   // Yellow contrast
    Render();
    EXPECT_NE(GetArrayData(ARRAY_GRAD_CURVE), nullptr);
    EXPECT_TRUE(LastRenderFrame().flags.labOrGrad);
    EXPECT_NE(GetArrayData(ARRAY_SLOT_CURVES), nullptr);
    EXPECT_EQ(GetArrayInfo(ARRAY_SLOT_CURVES, ARRAYINFO_HEIGHT), 9);
    Controls()[RC_GRAD_SHADOWS] = 0;
    SetSlot(2, 1, 0);
    Render();
    EXPECT_EQ(GetArrayData(ARRAY_GRAD_CURVE), nullptr);
    EXPECT_FALSE(LastRenderFrame().flags.labOrGrad);
    EXPECT_EQ(GetArrayData(ARRAY_SLOT_CURVES), nullptr);
}

TEST_F(RenderDriver, SquareRootBumps)
{
    SetGreyImage(4, 4, false, [](int, int) { return 90; });
    Controls()[RC_DYNAMIC_CONTRAST] = 10;
    Controls()[RC_DYNAMIC_TONE_A] = 5;
    Render();
    // max(0, trunc(sqrt(k / 512) * 255 - k))
    EXPECT_EQ(GetArrayCell(ARRAY_DYNAMIC_BUMP, 0, 0, 0), 0);
    EXPECT_EQ(GetArrayCell(ARRAY_DYNAMIC_BUMP, 8, 0, 0), 23);    // 31.875 - 8
    EXPECT_EQ(GetArrayCell(ARRAY_DYNAMIC_BUMP, 32, 0, 0), 31);   // 63.75 - 32
    EXPECT_EQ(GetArrayCell(ARRAY_DYNAMIC_BUMP, 127, 0, 0), 0);   // 127.002 - 127
    EXPECT_EQ(GetArrayCell(ARRAY_DYNAMIC_BUMP, 200, 0, 0), 0);
    EXPECT_EQ(GetArrayData(ARRAY_GRAIN_BUMP), nullptr);
}

TEST_F(RenderDriver, GrainTextureIsStretchedAndReproducible)
{
    SetGreyImage(48, 32, false, [](int x, int y) { return (x + y) % 256; });
    Controls()[RC_GRAIN] = 50;
    Controls()[RC_GRAIN_SIZE] = 10;
    Render();
    ASSERT_NE(GetArrayData(ARRAY_GRAIN_TEXTURE), nullptr);
    EXPECT_EQ(GetArrayInfo(ARRAY_GRAIN_TEXTURE, ARRAYINFO_WIDTH), 48);
    EXPECT_EQ(GetArrayInfo(ARRAY_GRAIN_TEXTURE, ARRAYINFO_CHANNELS), 1);
    const uint16_t *t = (const uint16_t *)GetArrayData(ARRAY_GRAIN_TEXTURE);
    std::vector<uint16_t> first(t, t + 48 * 32);
    // the levels are stretched: the lowest 1/200 of the cells reach 0, the highest 32768
    EXPECT_EQ(*std::min_element(first.begin(), first.end()), 0);
    EXPECT_EQ(*std::max_element(first.begin(), first.end()), 32768);
    Render();
    t = (const uint16_t *)GetArrayData(ARRAY_GRAIN_TEXTURE);
    EXPECT_EQ(std::vector<uint16_t>(t, t + 48 * 32), first);
    gRenderSeed = 777;   // the grain Rand button: another texture
    Render();
    t = (const uint16_t *)GetArrayData(ARRAY_GRAIN_TEXTURE);
    EXPECT_NE(std::vector<uint16_t>(t, t + 48 * 32), first);
    Controls()[RC_GRAIN_COLOR] = 100;
    Render();
    EXPECT_EQ(GetArrayInfo(ARRAY_GRAIN_TEXTURE, ARRAYINFO_CHANNELS), 3);
    Controls()[RC_GRAIN_COLOR] = 40;
    Render();
    EXPECT_EQ(GetArrayInfo(ARRAY_GRAIN_TEXTURE, ARRAYINFO_CHANNELS), 4);
    Controls()[RC_GRAIN] = 0;
    Render();
    EXPECT_EQ(GetArrayData(ARRAY_GRAIN_TEXTURE), nullptr);
}

TEST_F(RenderDriver, FrameMasksWithoutSofteningAreSharpRectangles)
{
    SetGreyImage(100, 100, false, [](int, int) { return 128; });
    int *c = Controls();
    c[RC_FRAME_PATTERN] = 1;
    c[RC_FRAME_ROUNDNESS] = 20;
    c[RC_FRAME_SOFTNESS] = -100;
    c[RC_FRAME_OUTSIDE] = 100;   // 100 * 100 / 4000 = 2: outer rectangle 2..97
    c[RC_FRAME_BORDER] = 200;    // 5: border rectangle 7..92
    c[RC_FRAME_INSIDE] = 100;    // 2: inner rectangle 9..90
    Render();
    ASSERT_TRUE(LastRenderFrame().flags.frameMasks);
    const int cases[][4] = {
        {0, 0, 0, 0},        {1, 50, 0, 0},         {2, 50, 32768, 0},  {5, 50, 32768, 0},  {7, 50, 0, 0},
        {8, 50, 0, 0},       {9, 50, 0, 32768},     {50, 50, 0, 32768}, {90, 50, 0, 32768}, {91, 50, 0, 0},
        {93, 50, 32768, 0},  {98, 50, 0, 0},        {50, 6, 32768, 0},  {50, 95, 32768, 0},
    };
    for (const auto &k : cases) {
        EXPECT_EQ(GetArrayCell(ARRAY_FRAME_MASKS, k[0], k[1], 0), k[2]) << k[0] << "," << k[1];
        EXPECT_EQ(GetArrayCell(ARRAY_FRAME_MASKS, k[0], k[1], 1), k[3]) << k[0] << "," << k[1];
    }
    c[RC_FRAME_BORDER_ONLY] = 1;
    Render();
    EXPECT_EQ(GetArrayInfo(ARRAY_FRAME_MASKS, ARRAYINFO_CHANNELS), 1);
    // displaced edges: a pattern of cells 160 * 100 / 500 = 32 pixels, 100 * 10 / 32 = 31 cells
    c[RC_FRAME_OUTER_EDGE] = 50;
    Render();
    EXPECT_EQ(GetArrayInfo(ARRAY_FRAME_CELLS, ARRAYINFO_WIDTH), 31);
    EXPECT_EQ(GetArrayInfo(ARRAY_FRAME_PATTERN, ARRAYINFO_WIDTH), 100);
    c[RC_FRAME_PATTERN] = 0;
    Render();
    EXPECT_EQ(GetArrayData(ARRAY_FRAME_PATTERN), nullptr);
}

TEST_F(RenderDriver, SofteningStretchesTheBlurredBand)
{
    SetGreyImage(120, 80, false, [](int, int) { return 128; });
    int *c = Controls();
    c[RC_FRAME_PATTERN] = 1;
    c[RC_FRAME_ROUNDNESS] = 200;   // blur radius floor((80 / 500 * 200 * 2 + 1) / 2) / 10 = 3.2
    c[RC_FRAME_SOFTNESS] = 100;    // the levels keep the middle half of the range
    Render();
    // a soft band: somewhere between the outside and the picture the picture weight lies
    // strictly between 0 and full
    bool soft = false;
    for (int x = 0; x < 60 && !soft; x++) {
        int v = GetArrayCell(ARRAY_FRAME_MASKS, x, 40, 1);
        soft = v > 0 && v < 32768;
    }
    EXPECT_TRUE(soft);
    EXPECT_EQ(GetArrayCell(ARRAY_FRAME_MASKS, 60, 40, 1), 32768);
}

TEST_F(RenderDriver, BrushAndCentresFollowTheImageTheyWereMadeOn)
{
    AllocArray(ARRAY_BRUSH_MASK, 100, 80, 1, CELL_U8);
    SetGreyImage(100, 80, false, [](int, int) { return 50; });
    Render();   // a preview: the centres belong to this image size
    EXPECT_DOUBLE_EQ(LastRenderFrame().brushScaleX, 1.0);
    EXPECT_EQ(gCentreReferenceSize[0], 100);
    // the same RAW file saved at twice the size
    SetGreyImage(200, 160, false, [](int, int) { return 50; });
    gFilterState.previewFlag = 0;
    Render();
    EXPECT_DOUBLE_EQ(LastRenderFrame().brushScaleX, 0.5);
    EXPECT_DOUBLE_EQ(LastRenderFrame().brushScaleY, 0.5);
    EXPECT_DOUBLE_EQ(LastRenderFrame().centreScaleX, 2.0);
    EXPECT_DOUBLE_EQ(LastRenderFrame().centreScaleY, 2.0);
    EXPECT_EQ(gCentreReferenceSize[0], 100);   // a final render does not move the reference
    // what the stages read: the vignette centre placed 30 pixels right and 10 up on the
    // preview lies 60 and 20 away here; the brush cell of (150, 100) is (75, 50)
    gCrossCentres[3][0] = 30;
    gCrossCentres[3][1] = -10;
    int x, y;
    CrossCentreOfRender(LastRenderFrame(), 3, &x, &y);
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, -20);
    BrushMaskCell(LastRenderFrame(), 150, 100, &x, &y);
    EXPECT_EQ(x, 75);
    EXPECT_EQ(y, 50);
    gCrossCentres[3][0] = gCrossCentres[3][1] = 0;
    // another picture of another shape keeps its centres as they are
    SetGreyImage(200, 100, false, [](int, int) { return 50; });
    gFilterState.previewFlag = 0;
    Render();
    EXPECT_DOUBLE_EQ(LastRenderFrame().centreScaleX, 1.0);
}

TEST_F(RenderDriver, TimingEstimateOfTinyAndEmptyAreas)
{
    // 4000 x 3000 at the speed of 10 x 10 in 5 ms: 12e6 * 5 / 100 / 1000 = 600 s
    EXPECT_DOUBLE_EQ(EstimateWholeImageSeconds(4000, 3000, 10, 10, 5), 600.0);
    EXPECT_DOUBLE_EQ(EstimateWholeImageSeconds(4000, 3000, 0, 10, 5), 0.0);
    SetGreyImage(1, 1, false, [](int, int) { return 9; });   // a work area under 1,000 pixels
    Render();
    EXPECT_EQ(Grey(0, 0), 9);
}

TEST_F(RenderDriver, BlownHighlightsAreStripedInThePreviewOnly)
{
    for (bool wide : {false, true}) {
        const int s = wide ? 128 : 1;
        SetGreyImage(4, 2, wide, [&](int, int) { return 250 * s; });
        Controls()[RC_TONAL_LOOK_TYPE] = 4;            // "Bright": a flat image goes to the top
        Controls()[RC_TONAL_LOOK_INTENSITY] = 100;
        Controls()[RC_SHOW_BLOWN] = 1;
        Render();
        EXPECT_EQ(Grey(0, 0), 255 * s);   // even columns white
        EXPECT_EQ(Grey(1, 0), 0);         // odd columns black
        EXPECT_EQ(Grey(2, 1), 255 * s);
        gFilterState.previewFlag = 0;
        Render();
        EXPECT_EQ(Grey(1, 0), wide ? 32768 : 255);
        gFilterState.previewFlag = 1;
        Controls()[RC_SHOW_BLOWN] = 0;
    }
}

TEST_F(RenderDriver, HistogramMarkerIsClearedOffItsPage)
{
    SetGreyImage(2, 2, false, [](int, int) { return 9; });
    HistogramMarker(gFilterState) = HISTOGRAM_MARKER_CURRENT;
    Controls()[RC_INFO_TAB] = INFO_PAGE_NAVIGATOR;
    Render();
    EXPECT_EQ(HistogramMarker(gFilterState), 0);
}

}   // namespace
