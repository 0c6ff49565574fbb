// KeenwickLR as Lightroom starts it, through the write-back harness: Cancel ends it with the
// settings file as it was (no preference changed), OK writes the image back and the settings
// file with the values of the window.
#include <gtest/gtest.h>
#include "writeback_harness.h"

#include <string>
#include <vector>

using namespace writeback;

namespace {

std::string Program()
{
    const std::string path = QV_KEENWICK_LR;
    const size_t slash = path.rfind('/');
    return ProgramPath(path.substr(0, slash), path.substr(slash + 1));
}

// The run over one TIFF with the settings file as given, answered with OK or Cancel; the
// settings file's text afterwards ("" when there is none).
std::string SettingsAfter(bool ok, const std::string &text, Result *result)
{
    // the data folder is held across the run, so that the file can be read before the hold
    // removes it
    const char *settings = "Keenwick2\\Keenwick2.ini";
    DataFolderHold hold(settings, text, {"Keenwick2\\KWdialog.ini"});
    EXPECT_EQ(hold.error, "");
    Launch launch;
    launch.program = Program();
    launch.images = {StandardImages(20, 14)[1]};
    launch.pressOk = ok;
    *result = RunWriteBack(launch);
    std::vector<uint8_t> bytes;
    FILE *f = fopen(DataFolderHold::PathOf(settings).c_str(), "rb");
    if (!f)
        return "";
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    fclose(f);
    return std::string(bytes.begin(), bytes.end());
}

TEST(KeenwickLightroom, CancelKeepsTheSettingsFileAndOkWritesIt)
{
    const std::string header = "Keenwick2.0\n";
    Result cancelled;
    EXPECT_EQ(SettingsAfter(false, header, &cancelled), header);
    EXPECT_EQ(cancelled.error, "");
    EXPECT_EQ(cancelled.Bytes(0), StandardImages(20, 14)[1].bytes) << "Cancel writes no image";
    Result written;
    const std::string after = SettingsAfter(true, header, &written);
    EXPECT_EQ(written.error, "");
    EXPECT_EQ(written.exitCode, 0);
    EXPECT_EQ(after.rfind("Keenwick2.0\r\n", 0), 0u) << after.substr(0, 40);   // (written in text mode)
    EXPECT_GT(after.size(), 3u * 240u) << "OK writes every slot's values";
}

}   // namespace
