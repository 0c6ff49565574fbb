// Huevara's later passes through RenderImage: Paper on a uniform picture, Diffusion and Glow on
// uniform pictures (their blurred arrays equal the picture), the glow band's limits at 16 bits,
// the Diffusion band, the meeting points of the kernel with and without Paper and in thumbnail
// mode, grain and a textured frame on 1 x 1 and 40 x 40 pictures, and the same bytes on one
// part and on all parts with every pass (also with more parts than the blurs' 16 threads).
#include "huevara_fixture.h"
#include "products/colour_effects/render_kernel.h"

namespace {

using LaterPasses = HuevaraRender;

int Busy(int x, int y, int c, bool wide)
{
    const int v = (x * 37 + y * 91 + c * 53) % 256;
    return wide ? v * 128 + (x + y) % 128 : v;
}

// Every output pixel equals want.
void ExpectEverywhere(const HuevaraRender &t, const std::vector<int> &want)
{
    for (int y = 0; y < t.h; y++)
        for (int x = 0; x < t.w; x++) ASSERT_EQ(t.Pixel(x, y), want) << x << "," << y;
}

TEST_F(LaterPasses, PaperOnAUniformPicture)
{
    // the blurred grey equals every pixel's own grey: Intensity 100 changes (200, 100, 50) only
    // by the YCbCr rounding: Y 124, Cb -83, Cr 108: (199, 100, 51); Intensity 50 mixes half:
    // ((200 + 199) / 2, 100, (50 + 51) / 2) = (199, 100, 50)
    SetFlatImage(9, 7, false, 200, 100, 50);
    Controls()[RC_PAPER] = 100;
    Render();
    EXPECT_FALSE(LastKernelSetup().pass1Active);
    ExpectEverywhere(*this, {199, 100, 51});
    Controls()[RC_PAPER] = 50;
    Render();
    ExpectEverywhere(*this, {199, 100, 50});
    // after a first pass (Warmth 0 with Green/Mag. 0 moves nothing but runs pass 1): the grey
    // comes from pass 1's luma, the same numbers
    Controls()[RC_PAPER] = 100;
    Controls()[RC_POLARIZER_BRIGHTNESS] = 0;
    Controls()[RC_COLORSHIFT] = 10;   // Classic at the default hues: the identity
    Render();
    EXPECT_TRUE(LastKernelSetup().pass1Active);
    ExpectEverywhere(*this, {199, 100, 51});
}

TEST_F(LaterPasses, DiffusionOnAUniformPicture)
{
    // P = Q = 150: soft light (Opacity 50) of s = 75 + 64 = 139: 255 - 116 * 105 * 2 / 255 = 160;
    // at 16 bits P = Q = 19200: 32768 - 14976 * 13568 * 2 / 32768 = 32768 - 12402 = 20366
    for (bool wide : {false, true}) {
        Reset();
        SetFlatImage(8, 6, wide, 150, 150, 150);
        Controls()[RC_DIFFUSION] = 100;
        Controls()[RC_DIFFUSION_OPACITY] = 50;
        Render();
        EXPECT_EQ(GetArrayInfo(ARRAY_PASS_PLANE, ARRAYINFO_CHANNELS), 3);
        ExpectEverywhere(*this, std::vector<int>(3, wide ? 20366 : 160));
        // Intensity 50: (50 * 160 + 50 * 150) / 100 = 155
        Controls()[RC_DIFFUSION] = 50;
        Render();
        ExpectEverywhere(*this, std::vector<int>(3, wide ? (20366 + 19200) / 2 : 155));
    }
}

TEST_F(LaterPasses, DiffusionBandLimitsTheEffect)
{
    // Linear band at Offset 128, Density 128 on 16 rows: start 4, width 8 (as the Grad's);
    // Opacity 100 with Intensity 100 gives Q = P on a uniform picture, so use Opacity 0:
    // hard light of 150 by 150: 255 - 105 * 105 * 2 / 255 = 169. Full from row 4 up, none
    // from row 12 on, (128 * 169 + 127 * 150) / 255 = 159 at row 8.
    SetFlatImage(3, 16, false, 150, 150, 150);
    int *c = Controls();
    c[RC_DIFFUSION] = 100;
    c[RC_DIFFUSION_OPACITY] = 0;
    c[RC_DIFFUSION_SHAPE] = 1;
    c[RC_DIFFUSION_OFFSET] = 128;
    c[RC_DIFFUSION_DENSITY] = 128;
    Render();
    EXPECT_EQ(Out(1, 0), 169);
    EXPECT_EQ(Out(1, 4), 169);
    EXPECT_EQ(Out(1, 8), 159);
    EXPECT_EQ(Out(1, 12), 150);
    c[RC_DIFFUSION_INVERT] = 1;
    Render();
    EXPECT_EQ(Out(1, 0), 150);
    EXPECT_EQ(Out(1, 15), 169);
    // the Diffusion curve (array 23) reshapes the blurred copy first
    c[RC_DIFFUSION_INVERT] = 0;
    c[RC_DIFFUSION_BRIGHTNESS] = 100;
    Render();
    const int q = GetArrayCell(ARRAY_DIFFUSION_LOOKUP, 150, 0, 0);
    ASSERT_GT(q, 150);
    // hard light by q >= 128: (255 - q)(150 - 255) 2 / 255 + 255
    EXPECT_EQ(Out(1, 0), (255 - q) * (150 - 255) * 2 / 255 + 255);
}

TEST_F(LaterPasses, GlowInsideItsBand)
{
    // grey 200 inside Tone 200 +- Limit 48: the mask is 255 everywhere, blurred still 255;
    // Intensity 100 with a red glow gives pure red
    SetFlatImage(6, 5, false, 200, 200, 200);
    int *c = Controls();
    c[RC_GLOW] = 100;
    c[RC_GLOW_TONE] = 200;
    c[RC_GLOW_LIMIT] = 48;
    c[RC_GLOW_COLOUR] = 0x0000FF;
    Render();
    ExpectEverywhere(*this, {255, 0, 0});
    // outside the band (Tone 255: 207 < L fails) nothing glows
    c[RC_GLOW_TONE] = 255;
    Render();
    EXPECT_EQ(output, source);
    // 16 bits: Tone 255 is 32768 and Limit 48 is 6144, so luminance 26625 lies inside and
    // 26624 (= 32768 - 6144) does not
    for (int grey : {26625, 26624}) {
        MakePicture(4, 4, true, [&](int, int, int) { return grey; });
        Render();
        ExpectEverywhere(*this, grey == 26625 ? std::vector<int>{32640, 0, 0} : std::vector<int>(3, grey));
    }
}

TEST_F(LaterPasses, MeetingPointsOfThePasses)
{
    struct Case {
        bool thumbnail;
        int paper, diffusion, glow, warmth;
        int points;
    };
    const Case cases[] = {
        // step 0 ends the prologue; Paper: 1, part 0's grey and blur, 2
        {false, 50, 0, 0, 0, 3},
        {false, 50, 0, 0, 20, 3},
        // Diffusion and Glow without Paper: 1, copy and blur, 2, glow rows, 3, blur, 4
        {false, 0, 50, 50, 0, 5},
        // with Paper: 3, 4, 5, 6
        {false, 50, 50, 50, 0, 7},
        {false, 0, 50, 0, 0, 3},
        {false, 0, 0, 50, 0, 4},
        // thumbnails blur by parts: Paper 1, 2, 3 after a first pass, 1, 2, 3, 4 without;
        // Diffusion and Glow 1 to 7
        {true, 50, 0, 0, 20, 4},
        {true, 50, 0, 0, 0, 5},
        {true, 0, 50, 50, 0, 8},
        {true, 50, 50, 50, 20, 11},
    };
    for (const Case &k : cases) {
        Reset();
        SetFlatImage(6, 5, false, 90, 120, 150);
        if (k.thumbnail) {
            AllocArray(ARRAY_THUMBNAIL, 6, 5, 3, CELL_U8);
            FillArray(ARRAY_THUMBNAIL, 100);
            AllocArray(ARRAY_THUMBNAIL_INPUT, 6, 5, 3, CELL_U8);
            FillArray(ARRAY_THUMBNAIL_INPUT, 100);
        }
        int *c = Controls();
        c[RC_PAPER] = k.paper;
        c[RC_DIFFUSION] = k.diffusion;
        c[RC_GLOW] = k.glow;
        c[RC_WARMTH] = k.warmth;
        gThumbnailMode = k.thumbnail;
        Render();
        gThumbnailMode = 0;
        EXPECT_EQ(KernelMeetingPoints(), k.points)
            << (k.thumbnail ? "thumbnail " : "") << k.paper << " " << k.diffusion << " " << k.glow << " " << k.warmth;
    }
}

TEST_F(LaterPasses, ThumbnailsTakeTheirInputFromArray40)
{
    // a thumbnail of (200, 100, 50) in arrays 40 (input) and 41 (rendered in place); the
    // picture behind it is black and must not be read
    auto thumbnail = [&](int r, int g, int b) {
        for (int slot : {(int)ARRAY_THUMBNAIL, (int)ARRAY_THUMBNAIL_INPUT}) {
            AllocArray(slot, 6, 5, 3, CELL_U8);
            for (int y = 0; y < 5; y++)
                for (int x = 0; x < 6; x++) {
                    PutArrayCell(slot, x, y, 0, r);
                    PutArrayCell(slot, x, y, 1, g);
                    PutArrayCell(slot, x, y, 2, b);
                }
        }
    };
    auto cell = [](int x, int y) {
        return std::vector<int>{GetArrayCell(ARRAY_THUMBNAIL, x, y, 0), GetArrayCell(ARRAY_THUMBNAIL, x, y, 1),
                                GetArrayCell(ARRAY_THUMBNAIL, x, y, 2)};
    };
    SetFlatImage(6, 5, false, 0, 0, 0);
    // Paper without a first pass: the grey of array 40 blurred by the parts; a flat thumbnail
    // gives the YCbCr rounding only, (199, 100, 51) (a grey of 0 would give Y + 62)
    thumbnail(200, 100, 50);
    Controls()[RC_PAPER] = 100;
    gThumbnailMode = 1;
    Render();
    EXPECT_EQ(cell(0, 0), (std::vector<int>{199, 100, 51}));
    EXPECT_EQ(cell(5, 4), (std::vector<int>{199, 100, 51}));
    // Diffusion without an earlier pass: array 11 is a copy of array 40; soft light of 150 by
    // 150 gives 160
    Controls()[RC_PAPER] = 0;
    Controls()[RC_DIFFUSION] = 100;
    Controls()[RC_DIFFUSION_OPACITY] = 50;
    thumbnail(150, 150, 150);
    Render();
    gThumbnailMode = 0;
    EXPECT_EQ(cell(3, 2), std::vector<int>(3, 160));
    EXPECT_EQ(output, source);
}

// Every stage of every pass: colour stages, Paper, shaped Diffusion with its curve, Glow, the
// grain from its texture (size 30: no random draws) and a textured frame with displaced edges.
void SetEveryPass(int *c)
{
    c[RC_WARMTH] = 25;
    c[RC_SKY] = 40;
    c[RC_COLORSHIFT] = 60;
    c[RC_COLORSHIFT_TYPE] = 3;
    c[RC_GRAD] = 60;
    c[RC_GRAD_TYPE] = 6;
    c[RC_GRAD_COLOUR_1] = 0x3060C0;
    c[RC_GRAD_COLOUR_3] = 0xC06030;
    c[RC_GRAD_OFFSET] = c[RC_GRAD_DENSITY] = 120;
    c[246] = 20;
    c[82] = 25;
    c[RC_PAPER] = 70;
    c[RC_PAPER_GLOSS] = 5;
    c[RC_DIFFUSION] = 60;
    c[RC_DIFFUSION_RADIUS] = 3;
    c[RC_DIFFUSION_OPACITY] = 30;
    c[RC_DIFFUSION_SHAPE] = 3;
    c[RC_DIFFUSION_OFFSET] = 100;
    c[RC_DIFFUSION_DENSITY] = 150;
    c[RC_DIFFUSION_CONTRAST] = 20;
    c[RC_GLOW] = 50;
    c[RC_GLOW_RADIUS] = 4;
    c[RC_GLOW_TONE] = 180;
    c[RC_GLOW_LIMIT] = 60;
    c[RC_GLOW_EXPOSURE] = 30;
    c[RC_GLOW_COLOUR] = 0x40A0FF;
    c[RC_GRAIN] = 60;
    c[RC_GRAIN_SIZE] = 30;
    c[RC_GRAIN_COLOR] = 40;
    c[RC_GRAIN_SHADOWS] = 20;
    c[RC_VIGNETTE] = 40;
    c[RC_FRAME] = 90;
    c[RC_FRAME_OUTSIDE] = 300;
    c[RC_FRAME_BORDER] = 200;
    c[RC_FRAME_INSIDE] = 100;
    c[RC_FRAME_BORDER_COLOUR] = 0x204060;
    c[RC_FRAME_PATTERN] = 6;
    c[RC_FRAME_OUTER_EDGE] = 60;
    c[RC_FRAME_MIDDLE_EDGE] = 40;
    c[RC_FRAME_CELL] = 10;
    c[RC_FRAME_ROUNDNESS] = 30;
    c[RC_FRAME_SOFTNESS] = 20;
    c[RC_FRAME_EDGE_SEED] = 9;
}

TEST_F(LaterPasses, EveryPassGivesTheSameBytesOnOnePartAndOnAll)
{
    for (bool wide : {false, true})
        for (int size : {1, 40}) {
            Reset();
            MakePicture(size, size, wide, [&](int x, int y, int c) { return Busy(x, y, c, wide); });
            SetEveryPass(Controls());
            Controls()[RC_MULTI_CPU_OFF] = 1;
            Render();
            EXPECT_TRUE(LastKernelSetup().paperPass && LastKernelSetup().glowDiffusionPass);
            EXPECT_TRUE(LastKernelSetup().frameTextured);
            EXPECT_EQ(GetArrayInfo(ARRAY_FRAME_MASKS, ARRAYINFO_WIDTH), size);
            EXPECT_EQ(GetArrayInfo(ARRAY_GRAIN_TEXTURE, ARRAYINFO_CHANNELS), 4);
            const std::vector<uint8_t> one = output;
            if (size > 1) {
                EXPECT_NE(one, source);
            }
            // 16 parts, and 20: more parts than the blurs' 16 threads, so the kernel's rows
            // stay its own while part 0 blurs
            for (int parts : {16, 20}) {
                Controls()[RC_MULTI_CPU_OFF] = 0;
                SetCpuCountOverride(parts);
                Render();
                EXPECT_EQ(output, one) << (wide ? "16-bit " : "8-bit ") << size << " on " << parts;
            }
        }
}

// The split view shows on its effect side what the whole picture shows there: the blurs
// between the passes read the earlier passes' result across the split line as well.
TEST_F(LaterPasses, SplitViewKeepsTheLaterPassesOfTheWholePicture)
{
    for (int mode : {2, 3, 4}) {
        Reset();
        MakePicture(21, 12, false, [&](int x, int y, int c) { return Busy(x, y, c, false); });
        SetEveryPass(Controls());
        Render();
        const std::vector<uint8_t> whole = output;
        Controls()[RC_SPLIT_VIEW] = mode;   // the effect on the right, on the left, at the bottom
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
    }
}

}   // namespace
