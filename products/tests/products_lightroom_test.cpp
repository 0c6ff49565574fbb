// Every product's Lightroom edition as Lightroom starts it, through the write-back harness:
// it opens its filter window over an image handed on its command line, OK writes the image
// back in its own format and the program ends, with no box on the way. A product's own write-
// back tests check its pixels; a product that asks its first-run question gives its settings
// file in its row here.
#include <gtest/gtest.h>
#include "products/black_white/tests/grisella_settings_text.h"
#include "products/colour_effects/tests/huevara_settings_text.h"
#include "products/colour_correction/tests/settings_text.h"
#include "writeback_harness.h"

#include <string>
#include <vector>

using namespace writeback;

namespace {

struct LightroomCase {
    const char *program;
    const char *settingsFile;   // below the folder Quorvane of the application data; "" none
    std::string settingsText;
};

const LightroomCase kEditions[] = {
    {"GrisellaLR", "Grisella2\\Grisella.ini", grisella_test::GrisellaSettings().Text()},
    {"HuevaraLR", "Huevara\\Huevara.ini", huevara_test::HuevaraSettings().Text()},
    {"KeenwickLR", "Keenwick2\\Keenwick2.ini", "Keenwick2.0\n"},
    {"RadioraLR", "Radiora\\Radiora.ini", "Radiora1.01\n"},
    {"TintoraLR", "Tintora2\\Tintora.ini", tintora_test::SettingsText().Text()},
    // a settings file of its three header lines alone keeps the built values
    {"DepthonLR", "Depthon\\Depthon.ini", "Depthon1.0\n3\n0\n"},
};

void PrintTo(const LightroomCase &p, std::ostream *os)
{
    *os << p.program;
}

// The program's path from the list "Name=/path|Name=/path" the build gives; empty when the
// build made no such program.
std::string ProgramOf(const char *name)
{
    std::string list = QV_LIGHTROOM_PROGRAMS;
    std::string key = std::string(name) + "=";
    for (size_t at = 0; at < list.size();) {
        size_t end = list.find('|', at);
        if (end == std::string::npos)
            end = list.size();
        std::string entry = list.substr(at, end - at);
        if (entry.compare(0, key.size(), key) == 0)
            return ProgramPath(entry.substr(key.size()));
        at = end + 1;
    }
    return "";
}

class LightroomEditionTest : public ::testing::TestWithParam<LightroomCase> {};

TEST_P(LightroomEditionTest, WritesAnImageBackOnOkAndEnds)
{
    const LightroomCase &p = GetParam();
    Launch launch;
    launch.program = ProgramOf(p.program);
    if (launch.program.empty())
        GTEST_SKIP() << p.program << " is not built";
    launch.settingsFile = p.settingsFile;
    launch.settingsText = p.settingsText;
    ImageFile tiff = StandardImages(20, 14)[1];
    launch.images = {tiff};
    Result r = RunWriteBack(launch);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.exitCode, 0);
    for (const testdriver::SeenBox &b : r.boxes)
        ADD_FAILURE() << "[" << b.caption << "] " << b.text;
    Image written = r.Read(0, 24);
    EXPECT_EQ(written.w, tiff.pixels.w);
    EXPECT_EQ(written.h, tiff.pixels.h);
}

INSTANTIATE_TEST_SUITE_P(Products, LightroomEditionTest, ::testing::ValuesIn(kEditions),
                         [](const ::testing::TestParamInfo<LightroomCase> &info) {
                             return std::string(info.param.program);
                         });

} // namespace
