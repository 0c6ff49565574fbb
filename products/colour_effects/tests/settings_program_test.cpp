// Huevara's Lightroom edition and its settings file "Huevara.ini": Cancel leaves the file as it
// was, byte for byte, and the image as it was; OK writes the image back and fills the slot the
// preview tabs show and every empty slot with the settings on screen, keeping the others.
#include <gtest/gtest.h>
#include "products/colour_effects/tests/huevara_settings_text.h"
#include "window_driver.h"
#include "writeback_harness.h"

#include <algorithm>
#include <string>

namespace {

enum { SUMMER = 54 };

// The first n lines of text, each with its line feed.
std::string FirstLines(const std::string &text, size_t n)
{
    size_t end = 0;
    for (size_t i = 0; i < n; i++) {
        const size_t lf = text.find('\n', end);
        if (lf == std::string::npos)
            return text;
        end = lf + 1;
    }
    return text.substr(0, end);
}

TEST(HuevaraLightroomTest, CancelKeepsTheSettingsFileAndOkFillsTheShownAndEmptySlots)
{
    huevara_test::HuevaraSettings s;
    s.slot = 1;
    s.values[SUMMER] = 40;
    const std::string full = s.Text();
    const size_t setLines = (std::count(full.begin(), full.end(), '\n') - 3) / 3;
    // the header, the set count, the slot shown and the first set only: slots 1 and 2 are empty
    const std::string oneSet = FirstLines(full, 3 + setLines);
    qvfix::Image image;
    image.w = 4;
    image.h = 2;
    for (int i = 0; i < image.w * image.h; i++)
        for (int c = 0; c < 3; c++)
            image.px.push_back((uint16_t)(40 + 50 * c + 20 * i));

    writeback::Launch launch;
    launch.program = writeback::ProgramPath(HUEVARA_LR_PROGRAM);
    launch.settingsFile = "Huevara\\Huevara.ini";
    launch.settingsText = oneSet;
    launch.images = {writeback::TiffFile("cancel.tif", image, "", {})};
    launch.pressOk = false;
    writeback::Result cancelled = writeback::RunWriteBack(launch);
    ASSERT_EQ(cancelled.error, "");
    for (const testdriver::SeenBox &b : cancelled.boxes)
        ADD_FAILURE() << "[" << b.caption << "] " << b.text;
    EXPECT_EQ(cancelled.settingsAfter, oneSet) << "Cancel leaves Huevara.ini byte for byte";
    EXPECT_EQ(cancelled.Bytes(0), launch.images[0].bytes) << "Cancel writes no image";

    launch.pressOk = true;
    launch.images = {writeback::TiffFile("ok.tif", image, "", {})};
    writeback::Result ok = writeback::RunWriteBack(launch);
    ASSERT_EQ(ok.error, "");
    for (const testdriver::SeenBox &b : ok.boxes)
        ADD_FAILURE() << "[" << b.caption << "] " << b.text;
    EXPECT_EQ(ok.exitCode, 0);
    EXPECT_NE(ok.Bytes(0), launch.images[0].bytes) << "OK writes the image back";
    std::string after = ok.settingsAfter;
    after.erase(std::remove(after.begin(), after.end(), '\r'), after.end());
    EXPECT_EQ(after.compare(0, oneSet.size(), oneSet), 0)
        << "the header, the slot shown (1) and the filled slot 0 as they were";
    const std::string rest = after.size() > oneSet.size() ? after.substr(oneSet.size()) : std::string();
    EXPECT_EQ((size_t)std::count(rest.begin(), rest.end(), '\n'), 2 * setLines) << "two more whole sets";
    EXPECT_EQ(rest.substr(0, rest.size() / 2), rest.substr(rest.size() / 2)) << "slots 1 and 2 hold the same";
}

} // namespace
