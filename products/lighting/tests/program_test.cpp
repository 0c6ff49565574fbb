// Radiora's Lightroom edition as Lightroom starts it: it writes back an image lit by a settings
// file written beforehand, checked at chosen pixels.
#include <gtest/gtest.h>
#include "products/lighting/control_ids.h"
#include "products/lighting/control_table.h"
#include "products/lighting/settings_file.h"
#include "window_driver.h"
#include "writeback_harness.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace testdriver;

namespace {

// The text of a settings file: the control table's values with the changes.
std::string SettingsText(const LightingSettings &s, int minSide)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    const std::string path = std::string(folder) + "radiora-program-test-" + std::to_string(GetCurrentProcessId()) + ".ini";
    EXPECT_TRUE(WriteLightingSettingsFile(path.c_str(), s, minSide));
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    DeleteFileA(path.c_str());
    return text.str();
}

LightingSettings TableSettings()
{
    LightingSettings s;
    for (size_t i = 0; i < kRadioraControls.count; i++) {
        const ControlRow &row = kRadioraControls.rows[i];
        if (row.n < SETTINGS_VALUES && row.value != CT_UNSET)
            s.values[row.n] = row.value;
    }
    return s;
}

TEST(RadioraLightroomTest, WritesBackThePhotoLitByItsSettingsFile)
{
    // Brightness/Contrast with Brightness 100 on the whole image: the tone table maps 128 to
    // 209, 64 to 124 and 32 to 62 in every channel (the Brightness curve of the tone tables);
    // Fade 100 keeps the whole effect, nothing else is on.
    LightingSettings s = TableSettings();
    s.values[RC_MODE] = RDM_BRIGHTNESS_CONTRAST;
    s.values[RC_BRIGHTNESS_A] = 100;
    s.values[RC_FADE] = 100;
    writeback::Image picture;
    picture.w = 20;
    picture.h = 14;
    picture.px.resize((size_t)picture.w * picture.h * 3);
    for (int y = 0; y < picture.h; y++)
        for (int x = 0; x < picture.w; x++) {
            const uint16_t left[3] = {128, 64, 32}, right[3] = {32, 128, 64};
            for (int c = 0; c < 3; c++)
                picture.px[((size_t)y * picture.w + x) * 3 + c] = x < 10 ? left[c] : right[c];
        }
    writeback::Launch launch;
    launch.program = writeback::ProgramPath(RADIORA_LR_PROGRAM);
    launch.settingsFile = "Radiora\\Radiora.ini";
    launch.settingsText = SettingsText(s, 14);
    launch.images = {writeback::TiffFile("lit.tif", picture, "", {})};
    writeback::Result r = writeback::RunWriteBack(launch);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.exitCode, 0);
    for (const SeenBox &b : r.boxes)
        ADD_FAILURE() << "[" << b.caption << "] " << b.text;
    writeback::Image written = r.Read(0, 24);
    ASSERT_EQ(written.w, 20);
    const struct {
        int x, y, r, g, b;
    } chosen[] = {{0, 0, 209, 124, 62}, {9, 13, 209, 124, 62}, {5, 7, 209, 124, 62},
                  {10, 0, 62, 209, 124}, {19, 13, 62, 209, 124}, {14, 6, 62, 209, 124}};
    for (const auto &p : chosen) {
        EXPECT_EQ(written.At(p.x, p.y, 0), p.r) << p.x << "," << p.y;
        EXPECT_EQ(written.At(p.x, p.y, 1), p.g) << p.x << "," << p.y;
        EXPECT_EQ(written.At(p.x, p.y, 2), p.b) << p.x << "," << p.y;
    }
}

} // namespace
