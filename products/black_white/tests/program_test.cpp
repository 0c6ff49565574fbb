// Grisella's Lightroom edition as Lightroom starts it, through the write-back harness: a 16-bit
// TIFF comes back converted to black and white by the settings file written beforehand.
#include <gtest/gtest.h>
#include "products/black_white/tests/grisella_settings_text.h"
#include "products/effects/tests/effects_lightroom_run.h"

namespace {

// The host reads a 16-bit file on 0..32767 (v >> 1) and writes the result back on 0..65535
// (g * 65535 / 32768). The Standard conversion with everything else neutral makes every
// channel the grey (213 R + 715 G + 72 B) / 1000 of the pixel.
int WrittenGrey(int r16, int g16, int b16)
{
    int r = r16 >> 1, g = g16 >> 1, b = b16 >> 1;
    int grey = (213 * r + 715 * g + 72 * b) / 1000;
    return (int)((long long)grey * 65535 / 32768);
}

TEST(GrisellaLightroomTest, WritesBackA16BitTiffInTheGreysOfItsSettings)
{
    grisella_test::GrisellaSettings s;
    s.values[270] = 2;   // conversion Type: Standard
    using effects_lightroom::kChosenPixels;
    const writeback::Image written =
        effects_lightroom::RunOnChosenPixels(GRISELLA_LR_PROGRAM, "Grisella2\\Grisella.ini", s.Text(), "grey16.tif");
    ASSERT_EQ(written.w, 4);
    ASSERT_EQ(written.h, 3);
    // pinned: red 65535 -> 32767 -> 213 * 32767 / 1000 = 6979 -> 6979 * 65535 / 32768 = 13957;
    // white 32767 -> 32767 -> 65533; black stays 0
    EXPECT_EQ(WrittenGrey(65535, 0, 0), 13957);
    EXPECT_EQ(WrittenGrey(65535, 65535, 65535), 65533);
    for (int i = 0; i < 12; i++) {
        int expected = WrittenGrey(kChosenPixels[i][0], kChosenPixels[i][1], kChosenPixels[i][2]);
        for (int c = 0; c < 3; c++)
            EXPECT_EQ(written.At(i % 4, i / 4, c), expected) << "pixel " << i << " channel " << c;
    }
}

} // namespace
