// Tintora's Lightroom edition as Lightroom starts it: it writes back an image corrected by a
// settings file written beforehand, pixel for pixel.
#include <gtest/gtest.h>
#include "products/colour_correction/tests/settings_text.h"
#include "window_driver.h"
#include "writeback_harness.h"

#include <string>
#include <vector>

using namespace testdriver;

namespace {

const char kSettings[] = "Tintora2\\Tintora.ini";

// ------------------------------------------------------------------ the Lightroom edition

TEST(TintoraLightroomTest, WritesBackThePhotoCorrectedByItsSettingsFile)
{
    // The cast removed by Extreme Cast with the boxes as they are (method Manual): every
    // channel moves by target - source, (128 - 140, 128 - 128, 128 - 100) = (-12, 0, +28), and
    // is held to 0..255. Nothing else is on: no contrast, no Exposure Fix, no saturation.
    tintora_test::SettingsText s;
    s.method = 5;
    s.source[0] = 140, s.source[1] = 128, s.source[2] = 100;
    s.Set(60, 10).Set(20, 0).Set(40, 0).Set(9, 0).Set(30, 0x648C8C).Set(32, 0x808080);
    writeback::Launch launch;
    launch.program = writeback::ProgramPath(TINTORA_LR_PROGRAM);
    launch.settingsFile = kSettings;
    launch.settingsText = s.Text();
    writeback::ImageFile tiff = writeback::StandardImages(20, 14)[1];
    launch.images = {tiff};
    writeback::Result r = writeback::RunWriteBack(launch);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.exitCode, 0);
    for (const SeenBox &b : r.boxes)
        ADD_FAILURE() << "[" << b.caption << "] " << b.text;
    writeback::Image written = r.Read(0, 24);
    writeback::Image expected = tiff.pixels;
    const int shift[3] = {-12, 0, 28};
    for (size_t i = 0; i < expected.px.size(); i++) {
        int v = expected.px[i] + shift[i % 3];
        expected.px[i] = (uint16_t)(v < 0 ? 0 : v > 255 ? 255 : v);
    }
    EXPECT_EQ(writeback::CountDifferences(written, expected, 0), 0u);
}

} // namespace
