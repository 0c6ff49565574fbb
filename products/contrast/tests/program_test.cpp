// Depthon's Lightroom edition as Lightroom starts it: it writes back an image brightened by a
// settings file written beforehand, pixel for pixel.
#include <gtest/gtest.h>
#include "window_driver.h"
#include "writeback_harness.h"

#include <math.h>
#include <string>
#include <vector>

using namespace testdriver;

namespace {

// A three-slot settings file whose slot 0 holds the given entries; every other line holds no
// number, so the controls keep the values they are built with.
std::string SettingsWith(const std::vector<std::pair<int, int>> &entries)
{
    std::vector<std::string> column(257, "x");
    for (const auto &e : entries)
        column[e.first] = std::to_string(e.second);
    std::string text = "Depthon1.0\n3\n0\n";
    for (const std::string &v : column)
        text += v + "\n";
    for (int i = 0; i < 2 * 257; i++)
        text += "x\n";
    return text + "\n";
}

int Clamp255(int v)
{
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

// Global Contrast with Brighten 1.00 and Saturation 0 at 8 bits: the luminance
// Y = (299 R + 587 G + 114 B) / 1000 goes through the Brighten table (Y / 255)^(1 / 1.96) * 255,
// truncated, and takes the source's chroma back:
//   Cr = (500 R - 418 G - 82 B) / 500, Cb = (500 B - 331 G - 169 R) / 500,
//   R' = f + Cr 1402 / 2000, G' = f - (Cr 714 + Cb 346) / 2000, B' = f + Cb 1771 / 2000.
std::vector<int> Brightened(int r, int g, int b)
{
    int y = (299 * r + 587 * g + 114 * b) / 1000;
    int f = (int)(pow(y / 255.0, 1.0 / 1.96) * 255);
    int cr = (500 * r - 418 * g - 82 * b) / 500, cb = (500 * b - 331 * g - 169 * r) / 500;
    return {Clamp255(f + cr * 1402 / 2000), Clamp255(f - (cr * 714 + cb * 346) / 2000),
            Clamp255(f + cb * 1771 / 2000)};
}

TEST(DepthonLightroomTest, WritesBackThePhotoBrightenedByItsSettingsFile)
{
    // (100, 150, 200): Y = 140750 / 1000 = 140; (140 / 255)^0.5102 * 255 = 187.8 -> 187;
    // Cr = -29100 / 500 = -58, Cb = 33450 / 500 = 66; R' = 187 - 81316 / 2000 = 147,
    // G' = 187 + 18576 / 2000 = 196, B' = 187 + 116886 / 2000 = 245
    ASSERT_EQ(Brightened(100, 150, 200), (std::vector<int>{147, 196, 245}));

    writeback::Launch launch;
    launch.program = writeback::ProgramPath(DEPTHON_LR_PROGRAM);
    launch.settingsFile = "Depthon\\Depthon.ini";
    // mode Global Contrast (2), Brighten 100, Saturation 0
    launch.settingsText = SettingsWith({{0, 2}, {46, 100}, {59, 0}});
    writeback::ImageFile tiff = writeback::StandardImages(20, 14)[1];
    launch.images = {tiff};
    writeback::Result r = writeback::RunWriteBack(launch);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.exitCode, 0);
    for (const SeenBox &b : r.boxes)
        ADD_FAILURE() << "[" << b.caption << "] " << b.text;
    writeback::Image written = r.Read(0, 24);
    writeback::Image expected = tiff.pixels;
    for (size_t i = 0; i + 2 < expected.px.size(); i += 3) {
        std::vector<int> v = Brightened(expected.px[i], expected.px[i + 1], expected.px[i + 2]);
        for (int c = 0; c < 3; c++)
            expected.px[i + c] = (uint16_t)v[c];
    }
    EXPECT_EQ(writeback::CountDifferences(written, expected, 0), 0u);
}

} // namespace
