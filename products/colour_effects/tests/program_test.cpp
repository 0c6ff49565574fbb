// Huevara's Lightroom edition as Lightroom starts it, through the write-back harness: a 16-bit
// TIFF comes back with the Summer Colors of the settings file written beforehand.
#include <gtest/gtest.h>
#include "products/colour_effects/tests/huevara_settings_text.h"
#include "products/effects/tests/effects_lightroom_run.h"

#include <stdint.h>
#include <string>
#include <vector>

namespace {

enum { SUMMER = 54, SUMMER_RED_YELLOW = 55 };

// The host reads a 16-bit file on 0..32767 (v >> 1) and writes the result back on 0..65535
// (v * 65535 / 32768). Summer Colors at Intensity p and Red-Yellow ry moves red and green by
// m = (6 R - 5 G - B) * 416 / 255 - (1792 B - 1184 G - 608 R) / 255:
//   R' = ((100 - p / 16) R + (m + R) p / 16) / 100, G' = ((100 - p / 16) G + (G + ry m / 100) p / 16) / 100,
// blue stays; the result is held in 0..32768.
std::vector<int> Written(const uint16_t px[3], int p, int ry)
{
    const int64_t R = px[0] >> 1, G = px[1] >> 1, B = px[2] >> 1;
    // (integer division truncating toward zero, as the kernel's)
    const int64_t m = (6 * R - 5 * G - B) * 416 / 255 - (1792 * B - 1184 * G - 608 * R) / 255;
    const int64_t r = ((100 - p / 16) * R + (m + R) * p / 16) / 100;
    const int64_t g = ((100 - p / 16) * G + (G + ry * m / 100) * p / 16) / 100;
    std::vector<int> out;
    for (int64_t v : {r, g, B}) {
        v = v < 0 ? 0 : v > 32768 ? 32768 : v;
        out.push_back((int)(v * 65535 / 32768));
    }
    return out;
}

TEST(HuevaraLightroomTest, WritesBackA16BitTiffWithTheSummerColorsOfItsSettings)
{
    huevara_test::HuevaraSettings s;
    s.values[SUMMER] = 32;
    s.values[SUMMER_RED_YELLOW] = 50;
    using effects_lightroom::kChosenPixels;
    const writeback::Image written =
        effects_lightroom::RunOnChosenPixels(HUEVARA_LR_PROGRAM, "Huevara\\Huevara.ini", s.Text(), "summer16.tif");
    ASSERT_EQ(written.w, 4);
    ASSERT_EQ(written.h, 3);
    // pinned: (40000, 20000, 10000) is read as (20000, 10000, 5000); m = 65000 * 416 / 255
    // - (-15040000 / 255) = 106039 + 58980 = 165019; R' = (98 * 20000 + 185019 * 32 / 16) / 100
    // = 23300, G' = (98 * 10000 + (10000 + 82509) * 2) / 100 = 11650; written 46599, 23299, 9999.
    // Pure red overflows to 32768 (written 65535), pure green loses its red below 0.
    EXPECT_EQ(Written(kChosenPixels[6], 32, 50), (std::vector<int>{46599, 23299, 9999}));
    EXPECT_EQ(Written(kChosenPixels[0], 32, 50), (std::vector<int>{65535, 7975, 0}));
    EXPECT_EQ(Written(kChosenPixels[1], 32, 50), (std::vector<int>{0, 63229, 0}));
    for (int i = 0; i < 12; i++) {
        const std::vector<int> expected = Written(kChosenPixels[i], 32, 50);
        for (int c = 0; c < 3; c++)
            EXPECT_EQ(written.At(i % 4, i / 4, c), expected[c]) << "pixel " << i << " channel " << c;
    }
}

} // namespace
