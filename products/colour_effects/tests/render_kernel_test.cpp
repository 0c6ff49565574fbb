// Huevara's kernel frame through RenderImage on small in-memory pictures at 8 and 16 bits:
// a neutral render, the vignette colour and Fade, the frame bands, the linear mask ramp, the
// split and Multi views, the mask and brush views, grain on mid-grey, the later passes, the
// Preview switch, thumbnails, cancel, and the same bytes on one part and on sixteen.
#include "huevara_fixture.h"

#include <algorithm>
#include <stdlib.h>

namespace {

// A picture whose samples all differ: x, y and the channel mixed, on the depth's scale.
int Busy(int x, int y, int c, bool wide)
{
    const int v = (x * 37 + y * 91 + c * 53) % 256;
    return wide ? v * 128 + (x + y) % 128 : v;
}

TEST_F(HuevaraRender, NeutralSettingsLeaveTheImageByteIdentical)
{
    for (bool wide : {false, true}) {
        MakePicture(8, 6, wide, [&](int x, int y, int c) { return Busy(x, y, c, wide); });
        Render();
        EXPECT_FALSE(SomethingToRender(LastKernelSetup()));
        EXPECT_EQ(output, source);

        // the kernel runs and writes every pixel, but the vignette's band ends beyond the
        // corners: R = isqrt((3 * 6) / 2 + (4 * 8) / 2) = 5, size 255 puts the start at R and
        // density 0 makes the width 1, so every pixel (at most 5 from the centre (4, 3)) keeps
        // weight 255 and takes no vignette colour
        Controls()[RC_VIGNETTE] = 100;
        Controls()[RC_VIGNETTE_SIZE] = 255;
        Controls()[RC_VIGNETTE_DENSITY] = 0;
        Render();
        EXPECT_TRUE(LastKernelSetup().pass1Active);
        EXPECT_EQ(output, source) << (wide ? "16-bit" : "8-bit");
        Reset();
    }
}

TEST_F(HuevaraRender, VignetteColourAndFadeAtBothEnds)
{
    struct Case {
        int control, value;
        int r8, g8, b8, r16, g16, b16;
    };
    // The effect lays (200, 100, 50) over a grey (100, 100, 100); at 16 bits both times 128:
    // (25600, 12800, 6400) over 12800.
    const Case cases[] = {
        {0, 0, 200, 100, 50, 25600, 12800, 6400},
        // Main Intensity -100 returns the source
        {RC_FADE_MAIN, -100, 100, 100, 100, 12800, 12800, 12800},
        // +100 doubles the difference: 2X - S, clamped: (300, 100, 0) and (38400, 12800, 0)
        {RC_FADE_MAIN, 100, 255, 100, 0, 32768, 12800, 0},
        // 50: (X * 150 - S * 50) / 100: (250, 100, 25); (32000, 12800, 3200)
        {RC_FADE_MAIN, 50, 250, 100, 25, 32000, 12800, 3200},
        // Color -100 keeps the effect's luminance with the grey source's zero chroma:
        // Y = (299 * 200 + 587 * 100 + 114 * 50) / 1000 = 124; 16 bits 15897
        {RC_FADE_COLOR, -100, 124, 124, 124, 15897, 15897, 15897},
        // Luminance -100 keeps the effect's chroma on the source's luminance 100:
        // Cb = (25000 - 33100 - 33800) / 500 = -83, Cr = (100000 - 41800 - 4100) / 500 = 108;
        // R = 100 + 108 * 1402 / 2000 = 175, G = 100 - (108 * 714 - 83 * 346) / 2000 = 76,
        // B = 100 - 83 * 1771 / 2000 = 27. At 16 bits Cb = -10726, Cr = 13849:
        // R = 12800 + 9708, G = 12800 - 3088, B = 12800 - 9497
        {RC_FADE_LUMINANCE, -100, 175, 76, 27, 22508, 9712, 3303},
        // Saturation -100: the source's saturation (0) at the effect's lightness
        // (200 + 50) / 2 = 125 gives grey 125
        {RC_FADE_SATURATION, -100, 125, 125, 125, -1, -1, -1},
    };
    for (const Case &k : cases) {
        for (bool wide : {false, true}) {
            Reset();
            SetFlatImage(4, 3, wide, 100, 100, 100);
            CoverWithColour(200, 100, 50);
            if (k.control)
                Controls()[k.control] = k.value;
            Render();
            const std::vector<int> expected = wide ? std::vector<int>{k.r16, k.g16, k.b16}
                                                   : std::vector<int>{k.r8, k.g8, k.b8};
            if (expected[0] < 0)
                continue;
            EXPECT_EQ(Pixel(1, 1), expected) << "control " << k.control << " = " << k.value << (wide ? " 16" : " 8");
            EXPECT_EQ(Pixel(3, 2), expected);
        }
    }
    // at 16 bits the HSL is that of 0..32768: the lightness (25600 + 6400) / 2 = 16000, a grey
    Reset();
    SetFlatImage(4, 3, true, 100, 100, 100);
    CoverWithColour(200, 100, 50);
    Controls()[RC_FADE_SATURATION] = -100;
    Render();
    EXPECT_EQ(Out(0, 0, 0), Out(0, 0, 1));
    EXPECT_EQ(Out(0, 0, 0), Out(0, 0, 2));
    EXPECT_NEAR(Out(0, 0, 0), 16000, 1);
}

TEST_F(HuevaraRender, FrameBandsAtTheirRectangles)
{
    // 40 x 40: outer 40 * 400 / 4000 = 4, border 40 * 200 / 4000 = 2, inner 40 * 100 / 4000 = 1;
    // the outer rectangle is 4..35, the border 6..33, the inner 7..32 (inclusive)
    const int expectedBand[40] = {
        'F', 'F', 'F', 'F', 'B', 'B', 'F', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S',
        'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'F', 'B', 'B', 'F', 'F', 'F', 'F',
    };
    for (bool wide : {false, true}) {
        for (int borderOnly : {0, 1}) {
            Reset();
            SetFlatImage(40, 40, wide, 10, 20, 30);
            int *c = Controls();
            c[RC_FRAME] = 100;
            c[RC_FRAME_OUTSIDE] = 400;
            c[RC_FRAME_BORDER] = 200;
            c[RC_FRAME_INSIDE] = 100;
            c[RC_FRAME_COLOUR] = 0xFFFFFF;         // white
            c[RC_FRAME_BORDER_COLOUR] = 0x0000FF;  // red
            c[RC_FRAME_BORDER_ONLY] = borderOnly;
            Render();
            const int k = Scale();
            for (int x = 0; x < 40; x++) {
                std::vector<int> want;
                const int band = borderOnly && expectedBand[x] == 'F' ? 'S' : expectedBand[x];
                if (band == 'F')
                    want = {255 * k, 255 * k, 255 * k};
                else if (band == 'B')
                    want = {255 * k, 0, 0};
                else
                    want = {10 * k, 20 * k, 30 * k};
                EXPECT_EQ(Pixel(x, 20), want) << "x " << x << (borderOnly ? " border only" : "");
                EXPECT_EQ(Pixel(20, x), want) << "y " << x;
            }
        }
    }
    // intensity 50 mixes the colour half way: (50 * 255 + 50 * 10) / 100 = 132 for red at x 0
    Reset();
    SetFlatImage(40, 40, false, 10, 20, 30);
    Controls()[RC_FRAME] = 50;
    Controls()[RC_FRAME_OUTSIDE] = 400;
    Render();
    EXPECT_EQ(Pixel(0, 20), (std::vector<int>{132, 137, 142}));
    EXPECT_EQ(Pixel(4, 20), (std::vector<int>{10, 20, 30}));
}

// The linear mask at Offset 128, Density 128, Rotation 0 on a 4 x 16 image: half width
// v = 16 * 128 / 512 = 4, start = 16 * 128 / 255 - 4 = 4, width 8; p = y, so
// t = clamp((4 - y) * 255 / 8 + 255): 255 down to row 4, then 224, 192, 160, 128, 96, 64, 32,
// and 0 from row 12.
const int kLinearRamp[16] = {255, 255, 255, 255, 255, 224, 192, 160, 128, 96, 64, 32, 0, 0, 0, 0};

TEST_F(HuevaraRender, LinearMaskRampInTheViewAndInTheBlend)
{
    for (bool wide : {false, true}) {
        Reset();
        SetFlatImage(4, 16, wide, 0, 0, 0);
        Controls()[RC_MASK_METHOD] = 3;
        Controls()[RC_SHOW_MASK] = 1;
        Render();
        for (int y = 0; y < 16; y++) EXPECT_EQ(Pixel(2, y), std::vector<int>(3, kLinearRamp[y] * Scale())) << y;
        Controls()[RC_MASK_INVERT] = 1;
        Render();
        for (int y = 0; y < 16; y++) EXPECT_EQ(Out(2, y), (255 - kLinearRamp[y]) * Scale()) << y;

        // white laid over black through the mask: (m * 255 + (255 - m) * 0) / 255 = m, and
        // (m * 32640) / 255 = m * 128 at 16 bits; the final render never shows the view
        Controls()[RC_MASK_INVERT] = 0;
        CoverWithColour(255, 255, 255);
        RenderFinal();
        for (int y = 0; y < 16; y++) EXPECT_EQ(Pixel(1, y), std::vector<int>(3, kLinearRamp[y] * Scale())) << y;
    }
}

TEST_F(HuevaraRender, BrushViewShowsThePaintedMaskAtTheIntensity)
{
    SetFlatImage(4, 1, false, 50, 60, 70);
    AllocArray(ARRAY_BRUSH_MASK, 4, 1, 1, CELL_U8);
    const int painted[4] = {0, 100, 200, 255};
    for (int x = 0; x < 4; x++) PutArrayCell(ARRAY_BRUSH_MASK, x, 0, 0, painted[x]);
    Controls()[RC_SHOW_BRUSH] = 1;
    Controls()[RC_BRUSH_INTENSITY] = 100;
    Render();
    for (int x = 0; x < 4; x++) EXPECT_EQ(Pixel(x, 0), std::vector<int>(3, painted[x]));
    // 50 maps 0..255 to 127..255: 127 + z * 128 / 255
    Controls()[RC_BRUSH_INTENSITY] = 50;
    Render();
    EXPECT_EQ(Out(0, 0), 127);
    EXPECT_EQ(Out(1, 0), 177);
    EXPECT_EQ(Out(2, 0), 227);
    EXPECT_EQ(Out(3, 0), 255);
    // inverted at 100: 255 - z; with the mask view too, the product of both (mask 255)
    Controls()[RC_BRUSH_INTENSITY] = 100;
    Controls()[RC_BRUSH_INVERT] = 1;
    Controls()[RC_SHOW_MASK] = 1;
    Render();
    for (int x = 0; x < 4; x++) EXPECT_EQ(Out(x, 0), 255 - painted[x]);
}

TEST_F(HuevaraRender, SplitViewProcessesOneHalfAndDrawsItsLine)
{
    // The effect takes every pixel to its own grey: black laid over it, then Fade Luminance
    // -100 puts the source's luminance back with black's zero chroma.
    auto grey = [&](int x, int y) {
        return (299 * In(x, y, 0) + 587 * In(x, y, 1) + 114 * In(x, y, 2)) / 1000;
    };
    MakePicture(8, 2, false, [](int x, int y, int c) { return x * 30 + c * 3 + y; });
    CoverWithColour(0, 0, 0);
    Controls()[RC_FADE_LUMINANCE] = -100;
    Controls()[RC_SPLIT_VIEW] = 2;   // the effect on the right
    Render();
    for (int y = 0; y < 2; y++) {
        for (int x = 0; x < 8; x++) {
            if (x == 4)
                continue;
            const std::vector<int> want = x > 4 ? std::vector<int>(3, grey(x, y))
                                                : std::vector<int>{In(x, y, 0), In(x, y, 1), In(x, y, 2)};
            EXPECT_EQ(Pixel(x, y), want) << x << "," << y;
        }
        // the line at left + 8 / 2: white in odd rows, black in even ones
        EXPECT_EQ(Pixel(4, y), std::vector<int>(3, y % 2 ? 255 : 0));
    }

    // Multi with the effect on the left: both halves show the window x = 0..3 (split position
    // 0, 0), the left processed, the right as it is; split view 8 shows it in grey
    Controls()[RC_SPLIT_VIEW] = 3;
    Controls()[RC_SPLIT_SIDE_BY_SIDE] = 1;
    Render();
    for (int x = 0; x < 8; x++) {
        if (x == 4)
            continue;
        const int sx = x % 4;
        const std::vector<int> want = x < 4 ? std::vector<int>(3, grey(sx, 0))
                                            : std::vector<int>{In(sx, 0, 0), In(sx, 0, 1), In(sx, 0, 2)};
        EXPECT_EQ(Pixel(x, 0), want) << x;
    }
    Controls()[RC_SPLIT_VIEW] = 8;
    Render();
    for (int x = 5; x < 8; x++) {
        const int sx = x % 4;
        EXPECT_EQ(Pixel(x, 0), std::vector<int>(3, (213 * In(sx, 0, 0) + 715 * In(sx, 0, 1) + 72 * In(sx, 0, 2)) / 1000));
    }

    // the final render ignores the split view and Multi
    RenderFinal();
    for (int x = 0; x < 8; x++) EXPECT_EQ(Pixel(x, 1), std::vector<int>(3, grey(x, 1))) << x;
}

TEST_F(HuevaraRender, GrainOverlayOnMidGrey)
{
    // With the three tone weights at -100 every grain value is weighed to 0, so what is left
    // is the overlay of the middle grey: at 8 bits X < 128 becomes X * 256 / 255 and X >= 128
    // becomes 255 + ((128 - 255) * (255 - X) * 2) / 255, so 100 stays 100, 128 becomes 129 and
    // 200 becomes 201; at 16 bits the overlay of the middle is exact.
    for (bool wide : {false, true}) {
        Reset();
        const int rows[3] = {100, 128, 200};
        MakePicture(5, 3, wide, [&](int, int y, int) { return rows[y] * (wide ? 128 : 1); });
        int *c = Controls();
        c[RC_GRAIN] = 100;
        c[RC_GRAIN_HIGHLIGHTS] = c[RC_GRAIN_SHADOWS] = c[RC_GRAIN_MIDTONES] = -100;
        Render();
        const int want8[3] = {100, 129, 201};
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 5; x++)
                EXPECT_EQ(Pixel(x, y), std::vector<int>(3, wide ? rows[y] * 128 : want8[y])) << x << "," << y;
    }
    // with its tone weights at 0 the grain moves mid-grey pixels up and down
    Reset();
    SetFlatImage(16, 16, false, 128, 128, 128);
    Controls()[RC_GRAIN] = 100;
    Render();
    int differ = 0;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            differ += Out(x, y) != 129;
            EXPECT_EQ(Out(x, y, 0), Out(x, y, 1));   // monochrome grain
        }
    EXPECT_GT(differ, 128);
}

// Every finishing stage and weight at once, with Paper and Diffusion making three passes.
void SetEverything(int *c)
{
    c[RC_MASK_METHOD] = 4;
    c[RC_MASK_ELLIPTICAL] = 30;
    c[RC_MASK_ROTATION] = 20;
    c[RC_VIGNETTE] = 70;
    c[RC_VIGNETTE_COLOUR] = 0x204060;
    c[RC_VIGNETTE_SHAPE] = 40;
    c[RC_VIGNETTE_SIZE] = 90;
    c[RC_BRUSH_INTENSITY] = 80;
    c[RC_BRUSH_AMOUNT] = 60;
    c[RC_BRUSH_COLOUR] = 0x3080C0;
    c[RC_BRUSH_OPACITY] = 70;
    c[RC_FADE_MAIN] = 30;
    c[RC_FADE_LUMINANCE] = -20;
    c[RC_FADE_COLOR] = 40;
    c[RC_FADE_SATURATION] = 25;
    c[RC_FADE_LIGHTNESS] = -15;
    c[RC_FRAME] = 80;
    c[RC_FRAME_OUTSIDE] = 300;
    c[RC_FRAME_BORDER] = 150;
    c[RC_FRAME_INSIDE] = 100;
    c[RC_FRAME_BORDER_COLOUR] = 0x102030;
}

void PaintBrush(int w, int h)
{
    AllocArray(ARRAY_BRUSH_MASK, w, h, 1, CELL_U8);
    AllocArray(ARRAY_BRUSH_STROKE, w, h, 1, CELL_U8);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            PutArrayCell(ARRAY_BRUSH_MASK, x, y, 0, (x * 11 + y * 7) % 256);
            PutArrayCell(ARRAY_BRUSH_STROKE, x, y, 0, (x * 5 + y * 13) % 256);
        }
}

TEST_F(HuevaraRender, SameBytesOnOnePartAndOnSixteen)
{
    for (bool wide : {false, true}) {
        for (int passes : {1, 3}) {
            Reset();
            MakePicture(24, 21, wide, [&](int x, int y, int c) { return Busy(x, y, c, wide); });
            PaintBrush(24, 21);
            SetEverything(Controls());
            if (passes == 3) {
                Controls()[RC_PAPER] = 60;
                Controls()[RC_DIFFUSION] = 40;
            }
            Controls()[RC_MULTI_CPU_OFF] = 1;
            Render();
            const std::vector<uint8_t> one = output;
            EXPECT_NE(one, source);
            Controls()[RC_MULTI_CPU_OFF] = 0;
            SetCpuCountOverride(16);
            Render();
            EXPECT_EQ(output, one) << (wide ? "16-bit, " : "8-bit, ") << passes << " passes";
            EXPECT_EQ(LastKernelSetup().progressTotal, 21 * (passes == 3 ? 2 : 1));
        }
    }
}

TEST_F(HuevaraRender, LaterPassesFinishThePixelsThemselves)
{
    // Paper alone with the vignette: pass 1 has nothing to do, pass 2 reads the source and
    // lays the vignette colour; one image height of progress
    SetFlatImage(6, 4, false, 100, 100, 100);
    CoverWithColour(200, 100, 50);
    Controls()[RC_PAPER] = 100;
    Render();
    const KernelSetup &k = LastKernelSetup();
    EXPECT_FALSE(k.pass1Active);
    EXPECT_TRUE(k.paperPass);
    EXPECT_EQ(k.progressTotal, 4);
    EXPECT_EQ(Pixel(5, 3), (std::vector<int>{200, 100, 50}));
    EXPECT_EQ(GetArrayInfo(ARRAY_PASS_RESULT, ARRAYINFO_WIDTH), 6);
    EXPECT_EQ(GetArrayInfo(ARRAY_PAPER_GREY, ARRAYINFO_CHANNELS), 1);

    // the frame and the fade in the third pass; the mask view switches both passes off
    Controls()[RC_DIFFUSION] = 50;
    Controls()[RC_FADE_MAIN] = -100;
    Controls()[RC_FRAME] = 100;
    Controls()[RC_FRAME_OUTSIDE] = 800;   // 4 * 800 / 4000 = 0: the outer low 0 becomes 1
    Render();
    EXPECT_TRUE(LastKernelSetup().glowDiffusionPass);
    EXPECT_EQ(Pixel(0, 0), std::vector<int>(3, 255));
    EXPECT_EQ(Pixel(2, 2), std::vector<int>(3, 100));
    Controls()[RC_SHOW_MASK] = 1;
    Render();
    EXPECT_FALSE(LastKernelSetup().paperPass);
    EXPECT_FALSE(LastKernelSetup().glowDiffusionPass);
    EXPECT_EQ(GetArrayInfo(ARRAY_PASS_RESULT, ARRAYINFO_WIDTH), 0);
}

TEST_F(HuevaraRender, PreviewSwitchAndSplitDragKeepTheSourceButNotInTheSavedImage)
{
    SetFlatImage(6, 4, false, 100, 100, 100);
    CoverWithColour(200, 100, 50);
    Controls()[RC_PREVIEW] = 0;
    Render();
    EXPECT_EQ(output, source);
    RenderFinal();
    EXPECT_EQ(Pixel(3, 3), (std::vector<int>{200, 100, 50}));

    Controls()[RC_PREVIEW] = 1;
    gSplitDragActive = 1;
    Render();
    EXPECT_EQ(output, source);
    Controls()[RC_INSTANT_PREVIEW] = 1;
    Render();
    EXPECT_EQ(Pixel(3, 3), (std::vector<int>{200, 100, 50}));
}

TEST_F(HuevaraRender, ThumbnailModeReadsAndWritesArray41)
{
    SetFlatImage(5, 4, false, 1, 2, 3);
    AllocArray(ARRAY_THUMBNAIL, 5, 4, 3, CELL_U8);
    FillArray(ARRAY_THUMBNAIL, 100);
    CoverWithColour(200, 100, 50);
    Controls()[RC_FADE_MAIN] = 50;   // (X * 150 - 100 * 50) / 100 from the thumbnail's own pixels
    gThumbnailMode = 1;
    Render();
    gThumbnailMode = 0;
    EXPECT_EQ(output, source);
    EXPECT_EQ(GetArrayCell(ARRAY_THUMBNAIL, 4, 3, 0), 250);
    EXPECT_EQ(GetArrayCell(ARRAY_THUMBNAIL, 0, 0, 1), 100);
    EXPECT_EQ(GetArrayCell(ARRAY_THUMBNAIL, 2, 1, 2), 25);
}

TEST_F(HuevaraRender, ACancelBeforeTheFirstRowLeavesTheSource)
{
    SetFlatImage(6, 6, false, 10, 20, 30);
    CoverWithColour(200, 100, 50);
    Controls()[RC_MULTI_CPU_OFF] = 1;
    gFilterCallState.result = ERR_USER_CANCEL;
    Render();
    gFilterCallState.result = 0;
    EXPECT_EQ(output, source);
    EXPECT_NE(gJobState.abortFlag.load(), 0);
    ReportProgress(0, 0);
}

}   // namespace
