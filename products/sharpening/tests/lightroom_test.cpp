// KeenwickLR as Lightroom starts it, through the write-back harness: Cancel ends it with the
// settings file as it was (no preference changed), OK writes the image back and the settings
// file with the values of the window.
#include <gtest/gtest.h>
#include "writeback_harness.h"

#include <string>

using namespace writeback;

namespace {

std::string Program()
{
    return ProgramPath(QV_KEENWICK_LR);
}

// The run over one TIFF with the settings file as given, answered with OK or Cancel.
Result RunWith(bool ok, const std::string &settings)
{
    Launch launch;
    launch.program = Program();
    launch.images = {StandardImages(20, 14)[1]};
    launch.settingsFile = "Keenwick2\\Keenwick2.ini";
    launch.settingsText = settings;
    launch.pressOk = ok;
    return RunWriteBack(launch);
}

TEST(KeenwickLightroom, CancelKeepsTheSettingsFileAndOkWritesIt)
{
    const std::string header = "Keenwick2.0\n";
    const Result cancelled = RunWith(false, header);
    EXPECT_EQ(cancelled.error, "");
    EXPECT_EQ(cancelled.settingsAfter, header);
    EXPECT_EQ(cancelled.Bytes(0), StandardImages(20, 14)[1].bytes) << "Cancel writes no image";
    const Result written = RunWith(true, header);
    EXPECT_EQ(written.error, "");
    EXPECT_EQ(written.exitCode, 0);
    const std::string &after = written.settingsAfter;
    EXPECT_EQ(after.rfind("Keenwick2.0\r\n", 0), 0u) << after.substr(0, 40);   // (written in text mode)
    EXPECT_GT(after.size(), 3u * 240u) << "OK writes every slot's values";
}

}   // namespace
