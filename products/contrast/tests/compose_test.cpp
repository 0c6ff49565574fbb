#include "contrast_fixture.h"
#include "products/contrast/compose.h"
#include "imaging/pixels.h"

namespace {

enum { LUM = 0, TONE = 2, CURVE = 17 };

class ComposeTest : public ContrastTest {
public:
    // Every adjustment off (Saturation 0 too); the picture and its mixed luminance given.
    void SetUp() override
    {
        ContrastTest::SetUp();
        cv[DC_SATURATION] = 0;
        cv[DC_PREVIEW] = 1;
    }
    // A picture of one colour per pixel and the mixed luminance f of each.
    void Picture(const std::vector<std::vector<int>> &pixels, const std::vector<int> &f, bool deep = false)
    {
        NewImage((int)pixels.size(), 1, deep);
        for (int x = 0; x < width; x++) SetSource(x, 0, pixels[x][0], pixels[x][1], pixels[x][2]);
        Prepare();
        AllocArray(LUM, width, 1, 1, deep ? 2 : 1);
        for (int x = 0; x < width; x++) PutArrayCell(LUM, x, 0, 0, f[x]);
    }
    int Compose(int colour1 = 0, int colour2 = 0, int mask = 0, int threaded = 0)
    {
        ReadRenderControls(cv, run.cv);
        return RunRenderThreads(run, LUM, TONE, CURVE, colour1, colour2, mask, threaded);
    }
};

TEST_F(ComposeTest, NewLuminanceWithTheSourceChroma)
{
    // Source (200, 100, 50), new luminance 150:
    //   Cr = (100000 - 41800 - 4100) / 500 = 108, Cb = (25000 - 33100 - 33800) / 500 = -83
    //   R = 150 + 108 * 1402 / 2000 = 225, G = 150 - (77112 - 28718) / 2000 = 126,
    //   B = 150 - 146993 / 2000 = 77
    // and the source's own luminance 124 gives it nearly back: (199, 100, 51).
    Picture({{200, 100, 50}, {200, 100, 50}}, {150, 124});
    ASSERT_EQ(Compose(), 1);
    EXPECT_EQ(OutPixel(0, 0), (std::vector<int>{225, 126, 77}));
    EXPECT_EQ(OutPixel(1, 0), (std::vector<int>{199, 100, 51}));
}

TEST_F(ComposeTest, PolarizeMovesBluesAndYellows)
{
    // Polarize 100: p = 25. From (225, 126, 77) at g = 150: Yp = ((675 - 77 - 126) 25 + 75 * 150)
    // / 100 = 230; Cr = 107, Cb = -82 again from that colour: (305, 206, 158), R held at 255.
    cv[DC_POLARIZE] = 100;
    Picture({{200, 100, 50}}, {150});
    Compose();
    EXPECT_EQ(OutPixel(0, 0), (std::vector<int>{255, 206, 158}));
}

TEST_F(ComposeTest, TablesApplyInTurn)
{
    // f = 100; Equalize 50 with entry 200: g = (50 * 100 + 50 * 200) / 100 = 150; Stretch entry
    // 150 -> 160; curve entry 160 -> 170. A grey source has no chroma: (170, 170, 170).
    cv[DC_EQUALIZE] = 50, cv[DC_STRETCH] = 10, cv[DC_S_CONTRAST] = 20;
    Picture({{90, 90, 90}}, {100});
    AllocArray(TONE, 256, 2, 1, 4);
    FillArray(TONE, 0);
    PutArrayCell(TONE, 100, 0, 0, 200);
    PutArrayCell(TONE, 150, 1, 0, 160);
    AllocArray(CURVE, 256, 1, 1, 1);
    FillArray(CURVE, 0);
    PutArrayCell(CURVE, 160, 0, 0, 170);
    Compose();
    EXPECT_EQ(OutPixel(0, 0), (std::vector<int>{170, 170, 170}));
    // tables asked for but missing are left out
    FreeArray(TONE), FreeArray(CURVE);
    Compose();
    EXPECT_EQ(OutPixel(0, 0), (std::vector<int>{100, 100, 100}));
}

TEST_F(ComposeTest, HighlightAndShadowProtection)
{
    // Highlights 255: E = 124 of the source > 0: N = 124; X = (Xs 124 + 131 X) / 255:
    //   (200 * 124 + 131 * 225) / 255 = 212, (12400 + 131 * 126) / 255 = 113, (6200 + 131 * 77) / 255 = 63
    cv[DC_HIGHLIGHT_PROTECT] = 255;
    Picture({{200, 100, 50}}, {150});
    Compose();
    EXPECT_EQ(OutPixel(0, 0), (std::vector<int>{212, 113, 63}));
    // Shadows 200 on a dark grey 40 raised to 100: X = (100 * 40 + 40 * 160) / 200 = 52
    cv[DC_HIGHLIGHT_PROTECT] = 0, cv[DC_SHADOW_PROTECT] = 200;
    Picture({{40, 40, 40}}, {100});
    Compose();
    EXPECT_EQ(OutPixel(0, 0), (std::vector<int>{52, 52, 52}));
}

TEST_F(ComposeTest, ColourProtectionOfAGreyBox)
{
    // A grey box (128, 128, 128) with Color1 at 128: a grey pixel matches (distance 0, o = 255)
    // and gets its source back; a saturated red is 127 away (o = 1) and stays processed.
    cv[DC_COLOR1_PROTECT] = 128;
    Picture({{60, 60, 60}, {220, 20, 20}}, {160, 160});
    Compose((int)PackRgb(128, 128, 128));
    EXPECT_EQ(OutPixel(0, 0), (std::vector<int>{60, 60, 60}));
    std::vector<int> red = OutPixel(1, 0);
    EXPECT_GT(red[1], 80) << "processed: far from the source's 20";
    // Color2 alone does the same with its own box and slider
    cv[DC_COLOR1_PROTECT] = 0, cv[DC_COLOR2_PROTECT] = 128;
    Picture({{60, 60, 60}}, {160});
    Compose(0, (int)PackRgb(128, 128, 128));
    EXPECT_EQ(OutPixel(0, 0), (std::vector<int>{60, 60, 60}));
}

TEST_F(ComposeTest, SaturationReferences)
{
    // Saturation -100 (F = 0) gives the grey E of the new colour (225, 126, 77) by the Method.
    struct Case {
        int method, grey;
    } cases[] = {
        {SAT_NORMAL, (225 + 77) / 2}, {1, (225 + 77) / 2},   // a separator row: Normal
        {SAT_MEDIAN, 126},           {SAT_LUMINANCE, (int)(0.2126 * 225 + 0.7152 * 126 + 0.0722 * 77)},
        {SAT_AVERAGE, 428 / 3},      {SAT_RED, 225},
        {SAT_GREEN, 126},            {SAT_BLUE, 77},
        {SAT_CYAN, (126 + 77) / 2},  {SAT_MAGENTA, (225 + 77) / 2},
        {SAT_YELLOW, (225 + 126) / 2},
    };
    cv[DC_SATURATION] = -100;
    for (const Case &c : cases) {
        cv[DC_SAT_METHOD] = c.method;
        Picture({{200, 100, 50}}, {150});
        Compose();
        EXPECT_EQ(OutPixel(0, 0), (std::vector<int>{c.grey, c.grey, c.grey})) << "method " << c.method;
    }
    // Saturation 50: F = 200: X = (2 X - E), Normal E = 151: (299, 101, 3) -> R held at 255
    cv[DC_SATURATION] = 50, cv[DC_SAT_METHOD] = SAT_NORMAL;
    Picture({{200, 100, 50}}, {150});
    Compose();
    EXPECT_EQ(OutPixel(0, 0), (std::vector<int>{255, 101, 3}));
}

TEST_F(ComposeTest, SaturationMaskFadeAndHostMask)
{
    // Sat. Mask 50 on the source (200, 100, 50): h = (200 - 50) 255 / (250) = 153 (the mean 125
    // is below 128); X = (0 + 50 ((Xs 153 + 102 X) / 255)) 2 / 100:
    //   R (30600 + 22950) / 255 = 210, G (15300 + 12852) / 255 = 110, B (7650 + 7854) / 255 = 60
    cv[DC_SAT_MASK] = 50;
    Picture({{200, 100, 50}}, {150});
    Compose();
    EXPECT_EQ(OutPixel(0, 0), (std::vector<int>{210, 110, 60}));
    // Fade 100: the source
    cv[DC_SAT_MASK] = 0, cv[DC_FADE] = 100;
    Picture({{200, 100, 50}}, {150});
    Compose();
    EXPECT_EQ(OutPixel(0, 0), (std::vector<int>{200, 100, 50}));
    // the host's mask: 0 keeps the source, 255 the effect, 51 a fifth of it:
    // (225 * 51 + 204 * 200) / 255 = 205
    cv[DC_FADE] = 0;
    Picture({{200, 100, 50}, {200, 100, 50}, {200, 100, 50}}, {150, 150, 150});
    port.mask = [](int x, int) { return x == 0 ? 0 : x == 1 ? 255 : 51; };
    Compose(0, 0, 1);
    EXPECT_EQ(OutPixel(0, 0), (std::vector<int>{200, 100, 50}));
    EXPECT_EQ(OutPixel(1, 0), (std::vector<int>{225, 126, 77}));
    EXPECT_EQ(OutPixel(2, 0)[0], 205);
    // without the switch the mask is not read
    Picture({{200, 100, 50}}, {150});
    Compose(0, 0, 0);
    EXPECT_EQ(OutPixel(0, 0), (std::vector<int>{225, 126, 77}));
}

TEST_F(ComposeTest, SixteenBitResultsEndAtTheTop)
{
    // A warm 16-bit pixel raised to white: R past 32768 is written as 32768 (32767 for PSP9).
    Picture({{30000, 20000, 10000}}, {32768}, true);
    Compose();
    EXPECT_EQ(OutPixel(0, 0)[0], 32768);
    gFilterState.hostSignature = 'P' << 24 | 'S' << 16 | 'P' << 8 | '9';
    Picture({{30000, 20000, 10000}}, {32768}, true);
    Compose();
    EXPECT_EQ(OutPixel(0, 0)[0], 32767);
}

TEST_F(ComposeTest, SplitViewsInThePreview)
{
    // 8 x 1: the source 10 20 .. 80 (grey), the luminance 200 everywhere.
    auto picture = [&] {
        std::vector<std::vector<int>> px;
        for (int x = 0; x < 8; x++) px.push_back({10 * (x + 1), 10 * (x + 1), 10 * (x + 1)});
        Picture(px, std::vector<int>(8, 200));
    };
    // Right View: the effect from x = 0 + 8 / 2 + offset 2 / scale 1 = 6 on; the rest untouched
    cv[DC_SPLIT_VIEW] = SPLIT_RIGHT;
    DepthonStateOf(&gFilterState).splitOffsetX = 2;
    picture();
    Compose();
    for (int x = 0; x < 8; x++) EXPECT_EQ(OutPixel(x, 0)[0], x >= 6 ? 200 : 10 * (x + 1)) << x;
    // Left View: the other side
    cv[DC_SPLIT_VIEW] = SPLIT_LEFT;
    picture();
    Compose();
    for (int x = 0; x < 8; x++) EXPECT_EQ(OutPixel(x, 0)[0], x < 6 ? 200 : 10 * (x + 1)) << x;
    // Right View with Multi: both halves show the section around the focus point 4: xs = 0 +
    // int(4 / 2) + x mod 4 = 2 + x mod 4; the left half unprocessed (source 30 40 50 60), the
    // right half processed from the same pixels (the chroma of a grey is 0: 200)
    cv[DC_SPLIT_VIEW] = SPLIT_RIGHT, cv[DC_MULTI] = 1;
    DepthonStateOf(&gFilterState).splitOffsetX = 4;
    picture();
    for (int x = 0; x < 8; x++) PutArrayCell(LUM, x, 0, 0, 100 + x);   // tells which cell was read
    Compose();
    for (int x = 0; x < 4; x++) {
        EXPECT_EQ(OutPixel(x, 0)[0], 10 * (2 + x + 1)) << x;
        EXPECT_EQ(OutPixel(x + 4, 0)[0], 100 + 2 + x) << x + 4;
    }
    // the final render processes everything whatever the split
    cv[DC_MULTI] = 0;
    NewImage(8, 1, false);
    for (int x = 0; x < 8; x++) SetGrey(x, 0, 10 * (x + 1));
    Prepare(1, false);
    AllocArray(LUM, 8, 1, 1, 1);
    FillArray(LUM, 200);
    Compose();
    for (int x = 0; x < 8; x++) EXPECT_EQ(OutPixel(x, 0)[0], 200) << x;
}

TEST_F(ComposeTest, SameBytesOnOnePartAndOnSixteenAndCancel)
{
    for (bool deep : {false, true}) {
        NoisyImage(23, 41, deep, 8, 0, deep ? 32768 : 255);
        cv[DC_POLARIZE] = 30, cv[DC_COLOR1_PROTECT] = 60, cv[DC_HIGHLIGHT_PROTECT] = 40, cv[DC_SATURATION] = 25;
        cv[DC_SAT_MASK] = 20, cv[DC_FADE] = 10, cv[DC_SHADOW_PROTECT] = 30;
        Prepare();
        AllocArray(LUM, width, height, 1, deep ? 2 : 1);
        Noise n(3);
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) PutArrayCell(LUM, x, y, 0, n.Next(deep ? 32769 : 256));
        Compose((int)PackRgb(200, 150, 120), 0, 0, 0);
        std::vector<int> one = Output();
        SetUpBuffers(1, true, -1, -1);
        SetCpuCountOverride(16);
        Compose((int)PackRgb(200, 150, 120), 0, 0, 1);
        EXPECT_EQ(Output(), one) << (deep ? 16 : 8) << "-bit";
        // a cancel at part 0's first row: every part stops, the run is marked once
        SetUpBuffers(1, true, -1, -1);
        port.cancelAt = 0;
        EXPECT_EQ(Compose(0, 0, 0, 1), 1);
        EXPECT_EQ(port.cancelResults, 1);
        EXPECT_TRUE(run.progress.cancelled);
        port.Reset();
        run.progress.cancelled = false;
        SetCpuCountOverride(1);
    }
}

}   // namespace
