// Radiora's settings file on disk: written and read back line for line with spots and colours,
// the old format imported, damaged files read as far as they are sound.
#include <gtest/gtest.h>
#include "products/lighting/control_ids.h"
#include "products/lighting/settings_file.h"

#include <stdio.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string TempPath(const char *name)
{
    char folder[512];
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + name;
}

std::vector<std::string> ReadLines(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')   // the writer ends its lines as text files do
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

void WriteText(const std::string &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A file of the current format with the given values, a tail of lines and a path line.
std::string FileText(const char *tag, const int (&values)[SETTINGS_VALUES], const std::vector<int> &tail,
                     const char *pathLine)
{
    std::ostringstream out;
    out << tag << "\n";
    for (int v : values)
        out << v << "\n";
    for (int v : tail)
        out << v << "\n";
    if (pathLine)
        out << pathLine << "\n";
    return out.str();
}

LightingSettings SomeSettings(int mode)
{
    LightingSettings s;
    for (int id = 0; id < SETTINGS_VALUES; id++)
        s.values[id] = id * 7 - 300;   // negative and positive values
    s.values[RC_MODE] = mode;
    s.values[RC_COLOR_BOX_A] = 8421504;
    s.spots = {{{1000, 750, 2000, 10, 20, 255, -45, 0}}, {{3999, 2999, 10000, 100, 512, -255, 90, -100}}};
    for (int i = 0; i < SETTINGS_COLOUR_CELLS; i++)
        s.colours[i] = i * 11 - 50;
    s.ownDefaultsPath = "C:\\Presets\\My Look.rdp";
    return s;
}

TEST(RadioraSettingsFile, SpotModeRoundTripsLineForLine)
{
    const std::string path = TempPath("rd_spots.ini");
    const LightingSettings s = SomeSettings(RDM_VIRTUAL_STUDIO_PRO);
    ASSERT_TRUE(WriteLightingSettingsFile(path.c_str(), s, 3000));   // a 4000 x 3000 image
    std::vector<std::string> lines = ReadLines(path);
    // tag, 256 values, count, 2 x 8 spot fields, path
    ASSERT_EQ(lines.size(), 1u + 256 + 1 + 16 + 1);
    EXPECT_EQ(lines[0], "Radiora1.01");
    EXPECT_EQ(lines[1 + 24], "-132");          // Brightness A (24) is line 26: 24 * 7 - 300
    EXPECT_EQ(lines[257], "2");                // the spot count
    // x = 1000 of a 4000 x 3000 image: 1000 * 10000 / 3000 = 3333; y 750 -> 2500
    EXPECT_EQ(lines[258], "3333");
    EXPECT_EQ(lines[259], "2500");
    EXPECT_EQ(lines[260], "2000");             // the size is stored as it is
    EXPECT_EQ(lines.back(), "C:\\Presets\\My Look.rdp");

    LightingSettings back;
    ASSERT_TRUE(ReadLightingSettingsFile(path.c_str(), &back, 3000, -1, true));
    EXPECT_FALSE(back.oldFormat);
    EXPECT_EQ(back.valuesRead, 256);
    EXPECT_TRUE(back.tailRead);
    for (int id = 0; id < SETTINGS_VALUES; id++)
        EXPECT_EQ(back.values[id], s.values[id]) << "control " << id;
    ASSERT_EQ(back.spots.size(), 2u);
    // 3333 * 3000 / 10000 = 999: the same place less the rounding of the relative form
    EXPECT_EQ(back.spots[0].field[SPOT_X], 999);
    EXPECT_EQ(back.spots[0].field[SPOT_Y], 750);
    for (int f = SPOT_SIZE; f < SPOT_FIELDS; f++)
        EXPECT_EQ(back.spots[1].field[f], s.spots[1].field[f]);
    EXPECT_EQ(back.ownDefaultsPath, s.ownDefaultsPath);

    // the same preset in a 1200 x 900 image keeps the spot at the same relative place: 3333 * 900 / 10000
    LightingSettings smaller;
    ASSERT_TRUE(ReadLightingSettingsFile(path.c_str(), &smaller, 900, -1, false));
    EXPECT_EQ(smaller.spots[0].field[SPOT_X], 299);
    EXPECT_FALSE(smaller.ownDefaultsRead);   // a preset read leaves the Own Defaults path alone

    // written again, the file is the same line for line
    const std::string again = TempPath("rd_spots2.ini");
    back.spots = s.spots;
    ASSERT_TRUE(WriteLightingSettingsFile(again.c_str(), back, 3000));
    EXPECT_EQ(ReadLines(again), lines);
    remove(path.c_str());
    remove(again.c_str());
}

TEST(RadioraSettingsFile, ColourAndPlainModesWriteTheirTail)
{
    const std::string path = TempPath("rd_colours.rdp");
    LightingSettings s = SomeSettings(RDM_COLOR_REPLACE);
    s.ownDefaultsPath = "";
    ASSERT_TRUE(WriteLightingSettingsFile(path.c_str(), s, 100));
    std::vector<std::string> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 1u + 256 + 24 + 1);
    EXPECT_EQ(lines[257], "-50");
    EXPECT_EQ(lines.back(), "");   // no Own Defaults path: an empty line
    LightingSettings back;
    ASSERT_TRUE(ReadLightingSettingsFile(path.c_str(), &back, 100, -1, true));
    for (int i = 0; i < SETTINGS_COLOUR_CELLS; i++)
        EXPECT_EQ(back.colours[i], s.colours[i]);
    EXPECT_TRUE(back.ownDefaultsRead);
    EXPECT_EQ(back.ownDefaultsPath, "");

    s.values[RC_MODE] = RDM_SHADOWS_HIGHLIGHTS;
    ASSERT_TRUE(WriteLightingSettingsFile(path.c_str(), s, 100));
    EXPECT_EQ(ReadLines(path).size(), 1u + 256 + 1);
    remove(path.c_str());
}

TEST(RadioraSettingsFile, OldFormatImportsPixelsAndFade)
{
    int values[SETTINGS_VALUES] = {};
    values[RC_MODE] = RDM_VIRTUAL_STUDIO;
    values[RC_FADE] = 40;         // the old format has no Fade of its own
    values[RC_SPOT_SIZE] = 150;   // pixels: 150 * 10000 / 600 = 2500
    const std::string path = TempPath("rd_old.ini");
    WriteText(path, FileText("Radiora1.0", values, {1, 321, 123, 60, 0, 0, 255, 0, 0}, "C:\\a.rdp"));
    LightingSettings s;
    ASSERT_TRUE(ReadLightingSettingsFile(path.c_str(), &s, 600, -1, true));   // an 800 x 600 image
    EXPECT_TRUE(s.oldFormat);
    EXPECT_EQ(s.values[RC_FADE], 100);
    EXPECT_EQ(s.values[RC_SPOT_SIZE], 2500);
    ASSERT_EQ(s.spots.size(), 1u);
    EXPECT_EQ(s.spots[0].field[SPOT_X], 321);   // pixels stay pixels
    EXPECT_EQ(s.spots[0].field[SPOT_Y], 123);
    EXPECT_EQ(s.spots[0].field[SPOT_SIZE], 1000);   // 60 * 10000 / 600
    EXPECT_EQ(s.ownDefaultsPath, "C:\\a.rdp");
    remove(path.c_str());
}

TEST(RadioraSettingsFile, DamagedFilesStopAtTheirEnd)
{
    int values[SETTINGS_VALUES];
    for (int id = 0; id < SETTINGS_VALUES; id++)
        values[id] = 5;
    values[RC_MODE] = RDM_VIRTUAL_STUDIO;
    const std::string path = TempPath("rd_damaged.ini");
    struct Case {
        const char *what;
        std::string text;
        int valuesRead;
        bool tailRead;
        size_t spots;
    } cases[] = {
        {"cut in the values", FileText("Radiora1.01", values, {}, nullptr).substr(0, 12 + 100 * 2), 100, false, 0},
        {"a huge spot count", FileText("Radiora1.01", values, {2000000000, 1, 2}, ""), 256, false, 0},
        {"a negative spot count", FileText("Radiora1.01", values, {-3}, ""), 256, false, 0},
        {"more spots than lines", FileText("Radiora1.01", values, {3, 1, 2, 3, 4, 5, 6, 7, 8}, ""), 256, false, 0},
        {"a word among the values", "Radiora1.01\n2\n7\nseven\n9\n", 2, false, 0},
        {"an empty file", "", 0, false, 0},
        {"a sound file without its path line", FileText("Radiora1.01", values, {1, 1, 2, 3, 4, 5, 6, 7, 8}, nullptr),
         256, true, 1},
    };
    for (const Case &c : cases) {
        WriteText(path, c.text);
        LightingSettings s;
        s.ownDefaultsPath = "kept";
        ASSERT_TRUE(ReadLightingSettingsFile(path.c_str(), &s, 1000, -1, true)) << c.what;
        EXPECT_EQ(s.valuesRead, c.valuesRead) << c.what;
        EXPECT_EQ(s.tailRead, c.tailRead) << c.what;
        EXPECT_EQ(s.spots.size(), c.spots) << c.what;
        EXPECT_FALSE(s.ownDefaultsRead) << c.what;
        EXPECT_EQ(s.ownDefaultsPath, "kept") << c.what;
    }
    remove(path.c_str());
    LightingSettings s;
    EXPECT_FALSE(ReadLightingSettingsFile(TempPath("rd_missing.ini").c_str(), &s, 1000, -1, true));
}

TEST(RadioraSettingsFile, SilentLoadReadsTheTailOfTheWindowsMode)
{
    int values[SETTINGS_VALUES] = {};
    values[RC_MODE] = RDM_BRIGHTNESS_CONTRAST;   // the file has no tail ...
    std::vector<int> colours(24, 7);
    const std::string path = TempPath("rd_silent.ini");
    WriteText(path, FileText("Radiora1.01", values, colours, ""));
    LightingSettings s;
    // ... but the window is in Colors mode: the next 24 lines are read as its colour table
    ASSERT_TRUE(ReadLightingSettingsFile(path.c_str(), &s, 1000, RDM_COLORS, false));
    EXPECT_TRUE(s.tailRead);
    EXPECT_EQ(s.colours[23], 7);
    remove(path.c_str());
}

}   // namespace
