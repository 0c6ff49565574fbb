// Grisella's Lightroom edition as Lightroom starts it, through the write-back harness: a 16-bit
// TIFF comes back converted to black and white by the settings file written beforehand.
#include <gtest/gtest.h>
#include "products/black_white/tests/grisella_settings_text.h"
#include "window_driver.h"
#include "writeback_harness.h"

#include <string>
#include <vector>

namespace {

std::string ProgramOf(const char *buildPath)
{
    std::string path = buildPath;
    size_t slash = path.rfind('/');
    return writeback::ProgramPath(path.substr(0, slash), path.substr(slash + 1));
}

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
    qvfix::Image image;
    image.w = 4;
    image.h = 3;
    image.sixteen = true;
    // chosen pixels: the primaries, white, black, mid grey and mixed colours
    const uint16_t px[12][3] = {
        {65535, 0, 0},     {0, 65535, 0},       {0, 0, 65535},     {65535, 65535, 65535},
        {0, 0, 0},         {32768, 32768, 32768}, {40000, 20000, 10000}, {1, 2, 3},
        {65534, 100, 30000}, {12345, 54321, 33333}, {500, 60000, 700},  {30000, 30000, 60000},
    };
    for (const auto &p : px)
        for (int c = 0; c < 3; c++)
            image.px.push_back(p[c]);
    writeback::Launch launch;
    launch.program = ProgramOf(GRISELLA_LR_PROGRAM);
    launch.settingsFile = "Grisella2\\Grisella.ini";
    launch.settingsText = s.Text();
    launch.images = {writeback::TiffFile("grey16.tif", image, "", {})};
    writeback::Result r = writeback::RunWriteBack(launch);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.exitCode, 0);
    for (const testdriver::SeenBox &b : r.boxes)
        ADD_FAILURE() << "[" << b.caption << "] " << b.text;
    writeback::Image written = r.Read(0, 48);
    ASSERT_EQ(written.w, 4);
    ASSERT_EQ(written.h, 3);
    // pinned: red 65535 -> 32767 -> 213 * 32767 / 1000 = 6979 -> 6979 * 65535 / 32768 = 13957;
    // white 32767 -> 32767 -> 65533; black stays 0
    EXPECT_EQ(WrittenGrey(65535, 0, 0), 13957);
    EXPECT_EQ(WrittenGrey(65535, 65535, 65535), 65533);
    for (int i = 0; i < 12; i++) {
        int expected = WrittenGrey(px[i][0], px[i][1], px[i][2]);
        for (int c = 0; c < 3; c++)
            EXPECT_EQ(written.At(i % 4, i / 4, c), expected) << "pixel " << i << " channel " << c;
    }
}

} // namespace
