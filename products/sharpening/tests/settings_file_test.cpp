// Keenwick's settings text: the lines of a settings file and of a preset, read back line for
// line; files of the first version; damaged and short files, which fill what they hold and
// leave the rest of the store as it was.
#include <gtest/gtest.h>
#include "products/sharpening/settings_file.h"

#include <string>
#include <vector>

namespace {

KeenwickStore Numbered()
{
    KeenwickStore s;
    for (int slot = 0; slot < KW_SLOT_COUNT; slot++)
        for (int row = 0; row < KW_STORE_ROWS; row++)
            s.cell[slot][row] = slot * 1000 + row;
    return s;
}

std::string Join(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &l : lines)
        text += l + "\n";
    return text;
}

TEST(KeenwickSettingsFile, TheSettingsFileAndAPresetRoundTripLineForLine)
{
    const KeenwickStore written = Numbered();
    const std::vector<std::string> lines = KeenwickSettingsLines(written, true, 1, "C:\\Presets\\Mine.kwp");
    ASSERT_EQ(lines.size(), 3u + 720u + 1u);
    EXPECT_EQ(lines[0], "Keenwick2.0");
    EXPECT_EQ(lines[1], "3");
    EXPECT_EQ(lines[2], "1");
    EXPECT_EQ(lines[3], "0");
    EXPECT_EQ(lines[3 + 240], "1000");
    EXPECT_EQ(lines[3 + 719], "2239");
    EXPECT_EQ(lines.back(), "C:\\Presets\\Mine.kwp");

    KeenwickStore read = {};
    const KeenwickFileRead r = ReadKeenwickSettings(Join(lines), true, 0, read);
    EXPECT_FALSE(r.version1);
    EXPECT_EQ(r.slot, 1);
    EXPECT_EQ(r.valuesRead, 720);
    EXPECT_EQ(r.ownDefaults, "C:\\Presets\\Mine.kwp");
    for (int slot = 0; slot < 3; slot++) {
        for (int row = 0; row < 240; row++)
            ASSERT_EQ(read.cell[slot][row], written.cell[slot][row]) << slot << " " << row;
        EXPECT_EQ(read.cell[slot][KW_STORE_FILLED], -1);
    }
    // and written again, the same lines (Windows line ends read alike)
    std::string crlf;
    for (const std::string &l : lines)
        crlf += l + "\r\n";
    KeenwickStore again = {};
    ReadKeenwickSettings(crlf, true, 0, again);
    EXPECT_EQ(KeenwickSettingsLines(again, true, r.slot, r.ownDefaults), lines);

    // a preset holds the current slot alone and goes into the current slot of the reader
    const std::vector<std::string> preset = KeenwickSettingsLines(written, false, 2, "");
    ASSERT_EQ(preset.size(), 3u + 240u + 1u);
    EXPECT_EQ(preset[1], "1");
    EXPECT_EQ(preset[3], "2000");
    KeenwickStore target = Numbered();
    const KeenwickFileRead p = ReadKeenwickSettings(Join(preset), false, 0, target);
    EXPECT_EQ(p.slot, 0);
    EXPECT_EQ(target.cell[0][5], 2005);
    EXPECT_EQ(target.cell[0][230], 0);   // the tab stays where it is
    EXPECT_EQ(target.cell[1][5], 1005);  // the other slots are untouched
    EXPECT_TRUE(IsSettingsFilePath("C:\\x\\Keenwick2.INI"));
    EXPECT_FALSE(IsSettingsFilePath("C:\\x\\look.kwp"));
    EXPECT_FALSE(IsSettingsFilePath("ini"));
}

TEST(KeenwickSettingsFile, FilesOfTheFirstVersion)
{
    // no tag: two lines the reader passes over, then 118 values into rows 0..117
    std::string v1 = "17\n3\n";
    for (int i = 0; i < 118; i++)
        v1 += std::to_string(500 + i) + "\n";
    KeenwickStore s = Numbered();
    KeenwickFileRead r = ReadKeenwickSettings(v1, false, 1, s);
    EXPECT_TRUE(r.version1);
    EXPECT_EQ(r.valuesRead, 118);
    EXPECT_EQ(s.cell[1][0], 500);
    EXPECT_EQ(s.cell[1][117], 617);
    EXPECT_EQ(s.cell[1][118], 1118);   // rows from 118 on keep what they held
    // a tag followed by a blank is no tag
    std::string blank = "Keenwick2.0 \n1\n0\n";
    for (int i = 0; i < 240; i++)
        blank += "7\n";
    s = Numbered();
    r = ReadKeenwickSettings(blank, false, 0, s);
    EXPECT_TRUE(r.version1);
    // (the first line passed, one number passed over, then values)
    EXPECT_EQ(s.cell[0][0], 0);
    EXPECT_EQ(s.cell[0][1], 7);
    // nor is a tag that ends the file without its line break
    s = Numbered();
    EXPECT_TRUE(ReadKeenwickSettings("Keenwick2.0", true, 0, s).version1);
}

TEST(KeenwickSettingsFile, DamagedAndShortFilesFillWhatTheyHold)
{
    // a slot number out of range is held to the slots there are; a value that is no number
    // repeats the last one read; the file's end leaves the rest as it was
    std::string text = "Keenwick2.0\n3\n9\n11\n12\nnot a number\n\n14\n";
    KeenwickStore s = Numbered();
    KeenwickFileRead r = ReadKeenwickSettings(text, true, 0, s);
    EXPECT_EQ(r.slot, 2);
    EXPECT_EQ(r.valuesRead, 5);
    EXPECT_EQ(s.cell[0][0], 11);
    EXPECT_EQ(s.cell[0][1], 12);
    EXPECT_EQ(s.cell[0][2], 12);
    EXPECT_EQ(s.cell[0][3], 12);
    EXPECT_EQ(s.cell[0][4], 14);
    EXPECT_EQ(s.cell[0][5], 5);
    EXPECT_EQ(s.cell[2][7], 2007);
    EXPECT_EQ(r.ownDefaults, "");   // a cut file has no path line
    r = ReadKeenwickSettings("Keenwick2.0\n3\n-4\n", true, 0, s);
    EXPECT_EQ(r.slot, 0);
    // huge numbers are held to an int; an empty file and a file of the tag alone change nothing
    s = Numbered();
    ReadKeenwickSettings("Keenwick2.0\n1\n0\n99999999999999\n-99999999999999\n", false, 0, s);
    EXPECT_EQ(s.cell[0][0], 2147483647);
    EXPECT_EQ(s.cell[0][1], -2147483647);
    s = Numbered();
    ReadKeenwickSettings("", true, 0, s);
    ReadKeenwickSettings("Keenwick2.0\n", true, 0, s);
    EXPECT_EQ(s.cell[0][10], 10);
    EXPECT_EQ(s.cell[1][239], 1239);
    // an Own Defaults path longer than its field keeps its first 255 characters
    std::string lines = "Keenwick2.0\n3\n0\n";
    for (int i = 0; i < 720; i++)
        lines += "1\n";
    lines += std::string(400, 'p');
    EXPECT_EQ(ReadKeenwickSettings(lines, true, 0, s).ownDefaults, std::string(255, 'p'));
}

}   // namespace
