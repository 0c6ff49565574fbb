// The kernel frame through RenderImage on small in-memory pictures: pixel input and output at
// 8 and 16 bits and in thumbnail mode, the preview switch, the split views, the mask view,
// the passes and their barriers, cancel, and the same bytes on one part and on many.
#include "render_fixture.h"
#include "imaging/progress.h"

namespace {

using RenderKernel = RenderFixture;

// Pure colours and a grey through the default Color Filter (hue 75: weights 60, 255, 0).
TEST_F(RenderKernel, PureColoursThroughTheDefaultFilter)
{
    const int colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {100, 100, 100}};
    SetImage(4, 1, false, [&](int x, int, int c) { return colours[x][c]; });
    Render();
    EXPECT_EQ(Grey(0, 0), 48);    // 255 * 60 / 315
    EXPECT_EQ(Grey(1, 0), 206);   // 255 * 255 / 315
    EXPECT_EQ(Grey(2, 0), 0);
    EXPECT_EQ(Grey(3, 0), 100);

    SetImage(4, 1, true, [&](int x, int, int c) { return colours[x][c] * 32768 / 255; });
    Render();
    EXPECT_EQ(Grey(0, 0), 6241);    // 32768 * 60 / 315
    EXPECT_EQ(Grey(1, 0), 26526);   // 32768 * 255 / 315
    EXPECT_EQ(Grey(2, 0), 0);
    EXPECT_EQ(Grey(3, 0), 12850);   // 100 * 32768 / 255 = 12850, kept
}

TEST_F(RenderKernel, SelectSlotChangesOnlyItsHues)
{
    // red and green pixels, Standard conversion; the Red slot brightens
    SetImage(2, 1, false, [](int x, int, int c) { return x == 0 ? (c == 0 ? 255 : 0) : (c == 1 ? 255 : 0); });
    Controls()[RC_CONVERSION] = 2;
    SetSlot(0, 0, 40);
    Render();
    // the slot's curve is the identity with brightness 120 composed on it (the same route
    // as the curve tables): red's grey 54 takes it with the weight b = 500 of a pure red
    AllocArray(60, 256, 1, 1, CELL_I32);
    for (int i = 0; i < 256; i++) PutArrayCell(60, i, 0, 0, i);
    ApplyCurveAdjustments(60, 0, 61, 62, 255, 0, 120, 0, 0, 0, 0);
    int expected = ((255 - 500) * 54 + 500 * GetArrayCell(60, 54, 0, 0)) / 255;
    expected = expected < 0 ? 0 : expected > 255 ? 255 : expected;
    EXPECT_GT(GetArrayCell(60, 54, 0, 0), 54);
    EXPECT_EQ(Grey(0, 0), expected);
    EXPECT_EQ(Grey(1, 0), 182);   // green keeps its Standard grey
}

TEST_F(RenderKernel, PolarizerSkyDarkensBlue)
{
    SetImage(2, 1, false, [](int x, int, int c) { return x == 0 ? (c == 2 ? 255 : 0) : (c == 0 ? 255 : 0); });
    Controls()[RC_CONVERSION] = 2;
    Controls()[RC_SKY] = 100;
    Render();
    EXPECT_EQ(Grey(0, 0), 0);    // blue sky to black (see the stage's test for the steps)
    EXPECT_EQ(Grey(1, 0), 54);   // red untouched
}

TEST_F(RenderKernel, TonalLookOnATwoLevelImage)
{
    // half the image at 64, half at 192; "Mid Hard" is plain equalisation: 64 -> 127, 192 -> 255
    SetGreyImage(8, 4, false, [](int x, int) { return x < 4 ? 64 : 192; });
    Controls()[RC_CONVERSION] = 2;
    Controls()[RC_TONAL_LOOK_TYPE] = 1;
    Controls()[RC_TONAL_LOOK_INTENSITY] = 100;
    Render();
    EXPECT_EQ(Grey(0, 0), 127);
    EXPECT_EQ(Grey(7, 3), 255);
    // intensity 50 mixes with the unmapped grey: (127 * 50 + 50 * 64) / 100 = 95,
    // (255 * 50 + 50 * 192) / 100 = 223
    Controls()[RC_TONAL_LOOK_INTENSITY] = 50;
    Render();
    EXPECT_EQ(Grey(0, 0), 95);
    EXPECT_EQ(Grey(7, 3), 223);
    // 16 bits: 8192 -> 16384, 24576 -> 32768
    SetGreyImage(8, 4, true, [](int x, int) { return x < 4 ? 8192 : 24576; });
    Controls()[RC_TONAL_LOOK_INTENSITY] = 100;
    Render();
    EXPECT_EQ(Grey(0, 0), 16384);
    EXPECT_EQ(Grey(7, 3), 32768);
}

TEST_F(RenderKernel, TheTonalLookOffPreparesOnlyTheHistogram)
{
    SetGreyImage(8, 4, false, [](int x, int) { return x < 4 ? 64 : 192; });
    Render();
    EXPECT_EQ(GetArrayCell(ARRAY_TONAL_HISTOGRAM, 64, 0, 0), 16);
    EXPECT_EQ(GetArrayData(ARRAY_TONAL_TABLE), nullptr);
    EXPECT_EQ(Grey(0, 0), 64);
}

TEST_F(RenderKernel, PreviewSwitchOffKeepsTheSourceButNotInTheSavedImage)
{
    SetImage(4, 2, false, [](int x, int y, int c) { return (x * 50 + y * 20 + c * 70) % 256; });
    Controls()[RC_PREVIEW] = 0;
    Render();
    EXPECT_EQ(output, source);
    gFilterState.previewFlag = 0;   // the final render always carries the effect
    Render();
    EXPECT_NE(output, source);
    EXPECT_EQ(Out(1, 0, 0), Out(1, 0, 1));
}

TEST_F(RenderKernel, SplitViewShowsTheEffectOnOneHalf)
{
    SetImage(8, 6, false, [](int x, int y, int c) { return c == 0 ? 200 : c == 1 ? 20 + x + y : 90; });
    Controls()[RC_SPLIT_VIEW] = 2;   // effect on the right, line at x = 4
    Render();
    for (int y = 0; y < 6; y++) {
        for (int x = 0; x < 4; x++)
            for (int c = 0; c < 3; c++) EXPECT_EQ(Out(x, y, c), In(x, y, c)) << x << "," << y;
        EXPECT_EQ(Out(4, y, 0), y % 2 ? 255 : 0) << "the dotted line, row " << y;
        for (int x = 5; x < 8; x++) EXPECT_EQ(Out(x, y, 0), Out(x, y, 2));
    }
    Controls()[RC_SPLIT_VIEW] = 3;   // effect on the left
    Render();
    EXPECT_EQ(Out(0, 0, 0), Out(0, 0, 2));
    EXPECT_EQ(Out(7, 0, 0), 200);
    Controls()[RC_SPLIT_VIEW] = 4;   // effect at the bottom, line at y = 3 (odd columns white)
    Render();
    EXPECT_EQ(Out(0, 0, 0), 200);
    EXPECT_EQ(Out(1, 3, 0), 255);
    EXPECT_EQ(Out(2, 3, 0), 0);
    EXPECT_EQ(Out(0, 5, 0), Out(0, 5, 2));
    // the final render has no split view
    gFilterState.previewFlag = 0;
    Render();
    EXPECT_EQ(Out(0, 0, 0), Out(0, 0, 2));
    EXPECT_EQ(Out(7, 0, 0), Out(7, 0, 2));
}

TEST_F(RenderKernel, SideBySideShowsTheSameRegionTwice)
{
    SetImage(8, 2, false, [](int x, int, int c) { return c == 0 ? 30 * x : c == 1 ? 255 - 30 * x : 60; });
    Controls()[RC_SPLIT_VIEW] = 2;
    Controls()[RC_SPLIT_SIDE_BY_SIDE] = 1;
    Render();
    std::vector<uint8_t> sideBySide = output;
    Controls()[RC_SPLIT_VIEW] = 0;
    Controls()[RC_SPLIT_SIDE_BY_SIDE] = 0;
    Render();
    for (int y = 0; y < 2; y++) {
        for (int x = 0; x < 4; x++)   // the left half: the source of columns 0..3
            EXPECT_EQ(Sample(sideBySide, x, y, 0), In(x, y, 0));
        for (int x = 5; x < 8; x++)   // the right half: the same columns with the effect
            EXPECT_EQ(Sample(sideBySide, x, y, 0), Out(x - 4, y, 0)) << x;
    }
    // split values above 6 show the unprocessed half in grey
    Controls()[RC_SPLIT_VIEW] = 7;
    Controls()[RC_SPLIT_SIDE_BY_SIDE] = 1;
    Render();
    EXPECT_EQ(Out(1, 0, 0), (213 * 30 + 715 * 225 + 72 * 60) / 1000);
    EXPECT_EQ(Out(1, 0, 2), Out(1, 0, 0));
}

TEST_F(RenderKernel, MaskViewsShowTheWeightInGrey)
{
    SetImage(3, 2, false, [](int x, int, int c) { return 40 * x + c; });
    Controls()[RC_SHOW_MASK] = 1;   // no mask: full weight, white
    Render();
    EXPECT_EQ(Grey(2, 1), 255);
    SetImage(3, 2, true, [](int x, int, int c) { return 4000 * x + c; });
    Controls()[RC_SHOW_MASK] = 0;
    Controls()[RC_SHOW_BRUSH] = 1;   // no brush mask: 255 * 128
    Render();
    EXPECT_EQ(Grey(0, 0), 32640);
}

// A picture with every kind of pixel: 40 x 40, colours and greys.
static int Busy(int x, int y, int c, int scale)
{
    return ((x * (37 + 11 * c) + y * (101 - 7 * c) + (x * y * (c + 3)) % 53) % 256) * scale;
}

static void SetBusySettings(int *c)
{
    c[RC_FILTER_HUE] = 40;
    c[RC_SATURATION] = 30;
    c[RC_LIGHTNESS] = 20;
    c[RC_SKY] = 60;
    c[RC_FOLIAGE] = -30;
    c[RC_TONAL_LOOK_TYPE] = 9;
    c[RC_TONAL_LOOK_INTENSITY] = 70;
    c[RC_SELECT_INTENSITY] = 20;
}

TEST_F(RenderKernel, SameBytesOnOnePartAndOnSixteen)
{
    for (bool wide : {false, true}) {
        SetImage(40, 40, wide, [&](int x, int y, int c) { return Busy(x, y, c, wide ? 128 : 1); });
        SetBusySettings(Controls());
        SetSlot(0, 0, 50);
        SetSlot(3, 1, -40);
        SetSlot(5, 2, 200);
        SetSlot(8, 0, 30);
        Controls()[RC_MULTI_CPU_OFF] = 1;
        Render();
        std::vector<uint8_t> one = output;
        EXPECT_NE(one, source);
        Controls()[RC_MULTI_CPU_OFF] = 0;
        SetCpuCountOverride(16);
        Render();
        EXPECT_EQ(output, one) << (wide ? "16-bit" : "8-bit");
        SetCpuCountOverride(3);
        Render();
        EXPECT_EQ(output, one) << (wide ? "16-bit" : "8-bit");
        SetCpuCountOverride(0);
    }
}

// The later passes carry the first pass's result through array 10; with their own stages
// neutral, two and three passes on many parts give the bytes of one pass.
TEST_F(RenderKernel, LaterPassesCarryTheFirstPassResult)
{
    for (bool wide : {false, true}) {
        SetImage(40, 40, wide, [&](int x, int y, int c) { return Busy(x, y, c, wide ? 128 : 1); });
        SetBusySettings(Controls());
        Render();
        std::vector<uint8_t> single = output;
        SetCpuCountOverride(16);
        // Dynamic Contrast with all three tone weights at 100 moves no grey pixel
        Controls()[RC_DYNAMIC_CONTRAST] = 30;
        Controls()[RC_DYNAMIC_TONE_A] = Controls()[RC_DYNAMIC_TONE_B] = Controls()[RC_DYNAMIC_TONE_C] = 100;
        Render();
        EXPECT_EQ(output, single) << "pass 2";
        EXPECT_NE(GetArrayData(ARRAY_PASS_RESULT), nullptr);
        EXPECT_NE(GetArrayData(ARRAY_DYNAMIC_PLANE), nullptr);
        // Diffusion through an inverted Linear mask whose band lies below the picture (weight
        // 0 everywhere), and Glow with Limit 0 (an empty band)
        Controls()[RC_DIFFUSION] = 5;
        Controls()[RC_DIFFUSION_SIZE] = 3;
        Controls()[RC_DIFFUSION_MASK] = 1;
        Controls()[274] = 255;
        Controls()[280] = 1;
        Controls()[RC_GLOW] = 4;
        Controls()[RC_GLOW_SIZE] = 2;
        Render();
        EXPECT_EQ(output, single) << "passes 2 and 3";
        EXPECT_EQ(GetArrayInfo(ARRAY_LUMINANCE_PLANE, ARRAYINFO_CHANNELS), 3);   // Diffusion's copy
        Controls()[RC_DYNAMIC_CONTRAST] = 0;
        Render();
        EXPECT_EQ(output, single) << "pass 3";
        // the mask view switches the later passes off
        Controls()[RC_SHOW_MASK] = 1;
        Render();
        EXPECT_EQ(GetArrayData(ARRAY_PASS_RESULT), nullptr);
        Controls()[RC_SHOW_MASK] = 0;
        Controls()[RC_DIFFUSION] = Controls()[RC_GLOW] = 0;
        SetCpuCountOverride(0);
    }
}

TEST_F(RenderKernel, ThumbnailModeReadsAndWritesArray41)
{
    SetImage(4, 2, false, [](int, int, int) { return 7; });
    AllocArray(ARRAY_THUMBNAIL, 4, 2, 3, CELL_U8);
    for (int x = 0; x < 4; x++)
        for (int y = 0; y < 2; y++) {
            PutArrayCell(ARRAY_THUMBNAIL, x, y, 0, x == 0 ? 255 : x == 1 ? 0 : 100);
            PutArrayCell(ARRAY_THUMBNAIL, x, y, 1, x == 1 ? 255 : x == 0 ? 0 : 100);
            PutArrayCell(ARRAY_THUMBNAIL, x, y, 2, x == 0 || x == 1 ? 0 : 100);
        }
    CreateWorkerPool();
    gThumbnailMode = 1;
    gFilterCallState.result = ERR_USER_CANCEL;   // no progress is asked for: a cancel is not seen
    Render();
    gThumbnailMode = 0;
    gFilterCallState.result = 0;
    EXPECT_EQ(output, source);   // the source and output buffers are not touched
    EXPECT_EQ(GetArrayCell(ARRAY_THUMBNAIL, 0, 1, 0), 48);
    EXPECT_EQ(GetArrayCell(ARRAY_THUMBNAIL, 0, 1, 2), 48);
    EXPECT_EQ(GetArrayCell(ARRAY_THUMBNAIL, 1, 0, 1), 206);
    EXPECT_EQ(GetArrayCell(ARRAY_THUMBNAIL, 3, 1, 0), 100);
}

TEST_F(RenderKernel, ACancelBeforeTheFirstRowLeavesTheSource)
{
    SetImage(6, 6, false, [](int x, int y, int c) { return x * 40 + c * 5 + y; });
    Controls()[RC_MULTI_CPU_OFF] = 1;
    gFilterCallState.result = ERR_USER_CANCEL;
    Render();
    gFilterCallState.result = 0;
    EXPECT_EQ(output, source);
    EXPECT_NE(gJobState.abortFlag.load(), 0);
    ReportProgress(0, 0);
}

}   // namespace
