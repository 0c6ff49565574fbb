// The effects products' finishing stages on hand-made set-ups: grain from the texture, its
// colour mixing and tone weights, the vignette colour, the blends, the textured frame and the
// corrections of the frame rectangles.
#include <gtest/gtest.h>
#include "products/effects/render/effects_finishing.h"
#include "products/effects/render/effects_render_controls.h"
#include "products/effects/render/effects_textures.h"
#include "imaging/arrays.h"

#include <string.h>
#include <vector>

namespace {

FinishingSetup Depth(bool wide)
{
    FinishingSetup s = FinishingSetup();
    s.depthScale = wide ? 128 : 1;
    s.maxValue = wide ? 32768 : 255;
    s.halfValue = wide ? 16384 : 128;
    return s;
}

EffectsPixel Grey(int v) { return {v, v, v, v, v, v}; }

std::vector<int> Rgb(const EffectsPixel &p) { return {p.r, p.g, p.b}; }

TEST(Finishing, GrainFromTheTextureIsAnOverlayOfMiddlePlusItsValue)
{
    // a 3 x 1 monochrome texture at size 20 (texture only), intensity 200: at 8 bits a cell c
    // gives e = c / 128 - 128: 32768 -> 128, 0 -> -128, 16384 -> 0
    const uint16_t cells[3] = {32768, 0, 16384};
    FinishingSetup s = Depth(false);
    s.grainAmount = 200;
    s.grainSize = 20;
    s.grainTexture = cells;
    s.textureWidth = 3;
    s.textureHeight = 1;
    s.textureChannels = 1;
    unsigned state = 1;
    // X = 100 < 128: X * (e + 128) * 2 / 255: 200, 0 and 100 * 256 / 255 = 100
    const int want[3] = {200, 0, 100};
    for (int x = 0; x < 3; x++) {
        EffectsPixel p = Grey(100);
        ApplyGrain(s, state, x, 0, p);
        EXPECT_EQ(Rgb(p), std::vector<int>(3, want[x])) << x;
    }
    EXPECT_EQ(state, 1u);   // no random draw from the texture alone
    // X = 200 >= 128 with e = 128: 255 + ((256 - 255) * 55 * 2) / 255 = 255
    EffectsPixel p = Grey(200);
    ApplyGrain(s, state, 0, 0, p);
    EXPECT_EQ(p.r, 255);
    // at 16 bits a cell is used as it is: e = (c - 16384) * 200 / 200; 16384 changes nothing
    FinishingSetup w = s;
    w.depthScale = 128;
    w.maxValue = 32768;
    w.halfValue = 16384;
    p = Grey(12800);
    ApplyGrain(w, state, 2, 0, p);
    EXPECT_EQ(p.r, 12800);
    p = Grey(12800);
    ApplyGrain(w, state, 0, 0, p);   // e = 16384: 12800 * 32768 * 2 / 32768, clamped
    EXPECT_EQ(p.r, 25600);
}

TEST(Finishing, ColourGrainMixesItsChannelsWithTheGrey)
{
    // four channels (mono and R, G, B) of one cell at 8 bits, intensity 200: e = c / 128 - 128;
    // grey 64 -> e0 -64, red 192 -> 64, green 128 -> 0, blue 64 -> -64
    const uint16_t cells[4] = {64 * 128, 192 * 128, 128 * 128, 64 * 128};
    FinishingSetup s = Depth(false);
    s.grainAmount = 200;
    s.grainSize = 25;
    s.grainColour = 50;
    s.grainChannels[0] = 1;
    s.grainChannels[1] = 2;
    s.grainChannels[2] = 3;
    s.grainTexture = cells;
    s.textureWidth = s.textureHeight = 1;
    s.textureChannels = 4;
    unsigned state = 7;
    // colour 50: e = (50 e + 50 e0) / 100: red 0, green -32, blue -64; on grey 100:
    // 100 * 128 * 2 / 255 = 100, 100 * 96 * 2 / 255 = 75, 100 * 64 * 2 / 255 = 50
    EffectsPixel p = Grey(100);
    ApplyGrain(s, state, 0, 0, p);
    EXPECT_EQ(Rgb(p), (std::vector<int>{100, 75, 50}));
    // colour 100 takes channels 0, 1, 2 as they are: -64, 64, 0
    s.grainColour = 100;
    s.grainChannels[0] = 0;
    s.grainChannels[1] = 1;
    s.grainChannels[2] = 2;
    p = Grey(100);
    ApplyGrain(s, state, 0, 0, p);
    EXPECT_EQ(Rgb(p), (std::vector<int>{50, 150, 100}));
}

TEST(Finishing, GrainToneWeightsFromTheBump)
{
    // the bump's telling entry 8 -> 23: a pixel of luma 8 lies in the shadows, so
    // w = 23 * (Shadows + 100) / 50; the midtone weight reads entries 191 - 8 and 8 - 64
    // (clamped to 0), both 0. With a texture value e = 52, e becomes w * 52 / 52 = w.
    std::vector<uint8_t> bump(256, 0);
    bump[8] = 23;
    const uint16_t cell = (128 + 52) * 128;
    FinishingSetup s = Depth(false);
    s.grainAmount = 200;
    s.grainSize = 30;
    s.grainTexture = &cell;
    s.textureWidth = s.textureHeight = s.textureChannels = 1;
    s.grainBump = bump.data();
    s.grainTones = true;
    unsigned state = 1;
    const int shadows[3][2] = {{0, 46}, {-100, 0}, {100, 92}};
    for (const auto &k : shadows) {
        s.grainShadows = k[0];
        EffectsPixel p = Grey(8);
        ApplyGrain(s, state, 0, 0, p);
        // 8 * (e + 128) * 2 / 255
        EXPECT_EQ(p.r, 8 * (k[1] + 128) * 2 / 255) << k[0];
    }
    // a midtone weight larger in magnitude wins: luma 100 reads entries 91 and 36 of the bump
    bump[91] = 16;
    bump[36] = 30;
    s.grainShadows = 0;
    s.grainMidtones = 0;   // wm = 100 * ((16 + 30) / 2) / 50 = 46; w = bump[100] = 0
    EffectsPixel p = Grey(100);
    ApplyGrain(s, state, 0, 0, p);
    EXPECT_EQ(p.r, 100 * (46 + 128) * 2 / 255);
}

TEST(Finishing, VignetteColourAndBlends)
{
    FinishingSetup s = Depth(false);
    s.vignetteAmount = 50;
    s.vignetteColour[0] = 200;
    s.vignetteColour[1] = 100;
    s.vignetteColour[2] = 0;
    // intensity 50: target (50 * V + 50 * X) / 100 = (150, 100, 50); weight 0 takes it, 255
    // leaves X, 51 moves a fifth of the way: (51 * 100 + 204 * 150) / 255 = 140
    EffectsPixel p = Grey(100);
    ApplyVignetteColour(s, 0, p);
    EXPECT_EQ(Rgb(p), (std::vector<int>{150, 100, 50}));
    p = Grey(100);
    ApplyVignetteColour(s, 255, p);
    EXPECT_EQ(Rgb(p), (std::vector<int>{100, 100, 100}));
    p = Grey(100);
    ApplyVignetteColour(s, 51, p);
    EXPECT_EQ(p.r, 140);

    // the blends return to the source: (m X + (255 - m) S) / 255
    p = {250, 0, 100, 50, 50, 50};
    ApplyMaskBlend(s, 102, p);
    EXPECT_EQ(Rgb(p), (std::vector<int>{130, 30, 70}));
    p = {250, 0, 100, 50, 50, 50};
    ApplyBrushBlend(0, p);
    EXPECT_EQ(Rgb(p), (std::vector<int>{50, 50, 50}));
}

TEST(Finishing, TexturedFrameThroughItsMasks)
{
    // two cells of a two-channel mask: (band 0, picture 0) gives the frame colour, (band full,
    // picture 0) the border colour (a full 32768 reads as 256); a half band (16384 -> 128)
    // mixes them: (128 * B + 127 * F) / 255
    const uint16_t cells[6] = {0, 0, 32768, 0, 16384, 32768};
    FinishingSetup s = Depth(false);
    s.frameAmount = 100;
    s.frameTextured = true;
    s.frameMask = cells;
    s.frameMaskWidth = 3;
    s.frameMaskHeight = 1;
    s.frameMaskChannels = 2;
    for (int k = 0; k < 3; k++) {
        s.frameColour[k] = 255;
        s.borderColour[k] = 0;
    }
    EffectsPixel p = Grey(10);
    ApplyFrame(s, 0, 0, p);
    EXPECT_EQ(Rgb(p), std::vector<int>(3, 255));
    p = Grey(10);
    ApplyFrame(s, 1, 0, p);
    EXPECT_EQ(Rgb(p), std::vector<int>(3, 0));
    // the third cell's picture weight 256 keeps the pixel
    p = Grey(10);
    ApplyFrame(s, 2, 0, p);
    EXPECT_EQ(Rgb(p), std::vector<int>(3, 10));
    // at intensity 40 the frame colour is mixed back: (255 * 40 + 60 * 10) / 100 = 108
    s.frameAmount = 40;
    p = Grey(10);
    ApplyFrame(s, 0, 0, p);
    EXPECT_EQ(p.r, 108);
}

TEST(Finishing, FrameRectanglesAreCorrectedToBandsOfAPixel)
{
    int c[MAX_CONTROL_SLOTS] = {};
    FrameGeometry g = FrameGeometry();
    // widths that computed to 0: outer low 0 becomes 1, the border lies inside it, the inner
    // band inside the border
    g.outerRight = 19;
    g.outerBottom = 9;
    g.borderRight = 19;
    g.borderBottom = 9;
    g.innerRight = 19;
    g.innerBottom = 9;
    c[RC_FRAME_OUTSIDE] = c[RC_FRAME_BORDER] = c[RC_FRAME_INSIDE] = 1;
    FrameRectangles r = CorrectFrameRectangles(g, c, 20, 10, false, 0);
    EXPECT_EQ(r.outerLow, 1);
    EXPECT_EQ(r.borderLow, 2);
    EXPECT_EQ(r.borderRight, 18);
    EXPECT_EQ(r.borderBottom, 8);
    EXPECT_EQ(r.innerLow, 3);
    EXPECT_EQ(r.innerRight, 17);
    EXPECT_EQ(r.innerBottom, 7);
    // a thumbnail's lower bounds move by left + 1
    c[RC_FRAME_BORDER] = c[RC_FRAME_INSIDE] = 0;
    r = CorrectFrameRectangles(g, c, 20, 10, true, 4);
    EXPECT_EQ(r.outerLow, 5);
    EXPECT_EQ(r.borderLow, 5);
    // an outer right of 0 becomes W - 2
    g.outerRight = 0;
    r = CorrectFrameRectangles(g, c, 20, 10, false, 0);
    EXPECT_EQ(r.outerRight, 18);
}

TEST(Finishing, StretchLevelsAreTheSameOnAnyNumberOfParts)
{
    // channel 0 of a 37 x 53 array of three channels holds 16 * (cell number), 0..31,344;
    // 1,961 cells give a threshold of 1961 / 200 = 9: lo is the tenth value from the bottom
    // (cell 9: 144), hi the tenth from the top (cell 1,951: 31,216); the other channels hold
    // 60,000, which a count reading them would fold into the top bin
    const int slot = 12;
    ASSERT_TRUE(AllocArray(slot, 37, 53, 3, CELL_U16));
    uint16_t *const cells = (uint16_t *)gArrays.data[slot];
    for (int i = 0; i < 37 * 53; i++) {
        cells[i * 3] = (uint16_t)(i * 16);
        cells[i * 3 + 1] = cells[i * 3 + 2] = 60000;
    }
    for (int parts : {1, 2, 16, 53, 200, 0}) {
        int lo = -1, hi = -1;
        FindStretchLevels(slot, 7, lo, hi, parts);
        EXPECT_EQ(lo, 144) << parts;
        EXPECT_EQ(hi, 31216) << parts;
    }
    // one cell on many parts (its count of 1 never exceeds the threshold of 1), and no
    // array: the fallback
    ASSERT_TRUE(AllocArray(slot, 1, 1, 1, CELL_U16));
    ((uint16_t *)gArrays.data[slot])[0] = 500;
    int lo = -1, hi = -1;
    FindStretchLevels(slot, 7, lo, hi, 16);
    EXPECT_EQ(lo, 7);
    EXPECT_EQ(hi, 7);
    FreeArray(slot);
    FindStretchLevels(slot, 7, lo, hi, 16);
    EXPECT_EQ(lo, 7);
    EXPECT_EQ(hi, 7);
}

}   // namespace
