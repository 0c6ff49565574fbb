// The later passes' arithmetic that both effects products share, on the worked pixels:
// Paper's luminance with its highlight protection, the Diffusion blend from hard light to the
// blurred copy, and the Glow colour through the exposed mask.
#include <gtest/gtest.h>
#include "products/effects/render/effects_neighbourhood.h"

#include <vector>

namespace {

std::vector<int> Paper(int r, int g, int b, int blurred, int highlights)
{
    const int L = (299 * r + 587 * g + 114 * b) / 1000;
    int out[3];
    RebuildFromLuma(PaperLuminance(L, blurred, highlights, 1, 255), r, g, b, out);
    return {out[0], out[1], out[2]};
}

TEST(Neighbourhood, PaperMovesTheLuminanceFromItsSurroundings)
{
    // a flat area (blurred grey = the pixel's own 124): only the YCbCr rounding changes
    // (200, 100, 50): Cb = -83, Cr = 108: (124 + 75, 124 - 24, 124 - 73)
    EXPECT_EQ(Paper(200, 100, 50, 124, 64), (std::vector<int>{199, 100, 51}));
    // blurred grey 100: d = (124 - 100) / 2 = 12, below the highlights: Y2 = 136
    EXPECT_EQ(Paper(200, 100, 50, 100, 64), (std::vector<int>{211, 112, 63}));
    // grey 230 over 200: d = 15; with Highlights 64 (threshold 191) d = 25 * 15 / 64 = 5
    EXPECT_EQ(Paper(230, 230, 230, 200, 64), (std::vector<int>{235, 235, 235}));
    EXPECT_EQ(Paper(230, 230, 230, 200, 0), (std::vector<int>{245, 245, 245}));
    // 16 bits: 29440 over 25600 with Highlights 64 (threshold 191 * 128 = 24448): d = 1920,
    // scaled (32768 - 29440) * 1920 / 8192 = 780
    EXPECT_EQ(PaperLuminance(29440, 25600, 64, 128, 32768), 29440 + 780);
}

TEST(Neighbourhood, DiffusionFromHardLightToTheBlurredCopy)
{
    // P = (200, 100, 50), blurred Q = 150, 8 bits
    struct Case {
        int opacity, r, g, b;
    };
    // 0: hard light by Q >= 128: (255 - 150)(P - 255) 2 / 255 + 255 -> 210, 128, 87;
    // 50: soft light of s = P / 2 + 64: (181, 134, 104); the others mixed linearly
    const Case cases[] = {
        {0, 210, 128, 87}, {25, 195, 131, 95}, {50, 181, 134, 104}, {75, 165, 142, 127}, {100, 150, 150, 150},
    };
    const int P[3] = {200, 100, 50};
    for (const Case &k : cases) {
        const int want[3] = {k.r, k.g, k.b};
        for (int c = 0; c < 3; c++) EXPECT_EQ(DiffusionBlend(P[c], 150, k.opacity, 255, 128, 64), want[c]) << k.opacity;
    }
    // Opacity 50 at Intensity 50: (50 X + 50 P) / 100 = (190, 117, 77)
    const int half[3] = {190, 117, 77};
    for (int c = 0; c < 3; c++)
        EXPECT_EQ((50 * DiffusionBlend(P[c], 150, 50, 255, 128, 64) + 50 * P[c]) / 100, half[c]);
    // 16 bits: soft light of P = Q = 19200: s = 9600 + 8192 = 17792, P >= 16384:
    // 32768 + (17792 - 32768)(32768 - 19200) 2 / 32768 = 32768 - 406388736 / 32768 = 32768 - 12402
    EXPECT_EQ(DiffusionBlend(19200, 19200, 50, 32768, 16384, 8192), 20366);
}

TEST(Neighbourhood, GlowThroughItsExposedMask)
{
    // cur (200, 100, 50), mask 128, Exposure 0, Intensity 100, white:
    // (128 * 255 + 127 * X) / 255 = (227, 177, 152)
    EXPECT_EQ(GlowExposure(128, 0, 255), 128);
    const int cur[3] = {200, 100, 50};
    const int full[3] = {227, 177, 152};
    for (int c = 0; c < 3; c++) EXPECT_EQ(GlowChannel(cur[c], 255, 100, 128, 255), full[c]);
    // Exposure 64: m = 128 + 64 * 128 / 128 = 192; Intensity 50: T = (50 * 255 + 50 X) / 100:
    // (220, 157, 126)
    EXPECT_EQ(GlowExposure(128, 64, 255), 192);
    const int half[3] = {220, 157, 126};
    for (int c = 0; c < 3; c++) EXPECT_EQ(GlowChannel(cur[c], 255, 50, 192, 255), half[c]);
    // Exposure -64: m = 128 + 127 * -64 / 128 = 65; limited to the scale
    EXPECT_EQ(GlowExposure(128, -64, 255), 65);
    EXPECT_EQ(GlowExposure(200, 128, 255), 255);
    EXPECT_EQ(GlowExposure(0, -128, 32768), 0);
    // a full mask with Intensity 100 and a red glow gives pure red, at 16 bits too
    EXPECT_EQ(GlowChannel(12345, 32640, 100, 32768, 32768), 32640);
    EXPECT_EQ(GlowChannel(12345, 0, 100, 32768, 32768), 0);
}

}   // namespace
