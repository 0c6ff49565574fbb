// The arithmetic of the effects products' handler frame and start-up, without a window: the hue
// range drag, the frame-width readout and the thumbnail size option of the preset-list options.
#include <gtest/gtest.h>
#include "products/effects/window/effects_frame_parts.h"
#include "products/effects/window/effects_start.h"

#include <vector>

namespace {

TEST(HueRangeDrag, PositionUnderThePointerAndABarWithoutWidth)
{
    EXPECT_EQ(HuePositionAt(0, 200), 0);
    EXPECT_EQ(HuePositionAt(100, 200), 128);   // 100 * 256 / 200
    EXPECT_EQ(HuePositionAt(199, 200), 254);   // 50944 / 200 = 254.72
    EXPECT_EQ(HuePositionAt(10, 0), -1) << "a bar before its layout takes no drag";
    EXPECT_EQ(HuePositionAt(10, -3), -1);
}

struct DragCase {
    const char *what;
    int p[4];
    int d, h;
    int out[4];
};

TEST(HueRangeDrag, MovesTheNearEdgePairOrTheWholeRangeAndWrapsBy255)
{
    const DragCase cases[] = {
        // q = p + 10 = 30, 50, 110, 130; h = 52 is within 6 of q1 = 50: the left pair only
        {"left pair", {20, 40, 100, 120}, 10, 52, {30, 50, 100, 120}},
        // h = 108 within 6 of q2 = 110: the right pair only
        {"right pair", {20, 40, 100, 120}, 10, 108, {20, 40, 110, 130}},
        // h = 80 far from both inner edges: all four
        {"whole range", {20, 40, 100, 120}, 10, 80, {30, 50, 110, 130}},
        // exactly 6 from q1 (56 - 50) and far from q2: the whole range moves
        {"six away", {20, 40, 100, 120}, 10, 56, {30, 50, 110, 130}},
        // across 255: 250 + 10 = 260 - 255 = 5; 255 + 10 = 265 - 255 = 10
        {"over the top", {240, 250, 255, 255}, 10, 128, {250, 5, 10, 10}},
        // below 0: 3 - 10 = -7 + 255 = 248
        {"below zero", {3, 20, 60, 80}, -10, 128, {248, 10, 50, 70}},
    };
    for (const DragCase &c : cases) {
        int out[4];
        DragHueRange(c.p, c.d, c.h, out);
        EXPECT_EQ(std::vector<int>(out, out + 4), std::vector<int>(c.out, c.out + 4)) << c.what;
    }
}

TEST(FrameWidthReadout, TheShortSideTimesTheThreeFrameSlidersOver4000)
{
    // Outside 250, Inside 80, Border 20 on 3000 x 2000: 2000 * 350 / 4000 = 175
    EXPECT_EQ(FrameWidthPixels(3000, 2000, 80, 250, 20), 175);
    EXPECT_EQ(FrameWidthPixels(2000, 3000, 80, 250, 20), 175);
    EXPECT_EQ(FrameWidthPixels(3000, 2000, 0, 0, 0), 0);
    // 7 * 1 / 4000 truncates to 0; a 60000-pixel side does not overflow: 60000 * 3000 / 4000
    EXPECT_EQ(FrameWidthPixels(7, 9, 1, 0, 0), 0);
    EXPECT_EQ(FrameWidthPixels(60000, 90000, 1000, 1000, 1000), 45000);
}

TEST(PresetListOptions, TheLowestSizeBitChoosesTheThumbnailSize)
{
    EXPECT_EQ(ThumbnailSizeOption(289, 2), 2) << "bits 0, 5 and 8: bit 5 is option 2";
    EXPECT_EQ(ThumbnailSizeOption((1 << 3) | (1 << 6), 2), 0) << "bits 3 and 6: the lowest wins";
    EXPECT_EQ(ThumbnailSizeOption(1 << 7, 2), 4);
    EXPECT_EQ(ThumbnailSizeOption(1 | (1 << 2) | (1 << 8), 3), 3) << "no size bit keeps the option";
}

} // namespace
