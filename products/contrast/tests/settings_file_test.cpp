// The settings file's format: "Depthon.ini" with its three slots and a preset with one, written
// and read back line for line; the name alone deciding the slot count; damaged, cut-off and
// foreign files read without taking a value they do not hold.
#include <gtest/gtest.h>
#include "products/contrast/settings_file.h"

#include <stdio.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

std::string TempPath(const char *name)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + name;
}

std::vector<std::string> FileLines(const std::string &path)
{
    std::vector<std::string> lines;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return lines;
    std::string text;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0)
        text.append(chunk, n);
    fclose(f);
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();   // written in text mode: CR LF
        lines.push_back(line);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// Slot s, entry e: a value of its own in each cell.
int Cell(int s, int e)
{
    return s * 100000 + e * 7 - 900;
}

struct Slots {
    int v[SLOT_COUNT][SLOT_ENTRIES];
    Slots()
    {
        for (int s = 0; s < SLOT_COUNT; s++)
            for (int e = 0; e < SLOT_ENTRIES; e++)
                v[s][e] = Cell(s, e);
    }
};

ContrastSettings Parse(const std::string &text, bool threeSlots)
{
    static ContrastSettings s;
    ParseContrastSettings(text.data(), text.size(), threeSlots, &s);
    return s;
}

TEST(DepthonSettingsFile, OnlyANameEndingInDotIniHoldsThreeSlots)
{
    EXPECT_TRUE(IsThreeSlotPath("C:\\Data\\Depthon.ini"));
    EXPECT_TRUE(IsThreeSlotPath(".ini"));
    EXPECT_FALSE(IsThreeSlotPath("C:\\Data\\Depthon.INI"));
    EXPECT_FALSE(IsThreeSlotPath("C:\\Data\\look.ini.dpp"));
    EXPECT_FALSE(IsThreeSlotPath("C:\\Data\\look.dpp"));
    EXPECT_FALSE(IsThreeSlotPath("ini"));
    EXPECT_FALSE(IsThreeSlotPath(""));
}

TEST(DepthonSettingsFile, TheSettingsFileHoldsThreeSlotsAndReadsBack)
{
    std::string path = TempPath("depthon-settings-test.ini");
    Slots slots;
    ASSERT_TRUE(WriteContrastSettingsFile(path.c_str(), 2, slots.v, "C:\\My Presets\\soft look.dpp"));
    std::vector<std::string> lines = FileLines(path);
    // tag, count, current slot, 3 x 257 entries, the Own Defaults path
    ASSERT_EQ(lines.size(), 775u);
    EXPECT_EQ(lines[0], "Depthon1.0");
    EXPECT_EQ(lines[1], "3");
    EXPECT_EQ(lines[2], "2");
    // control n of slot 0 on line n + 4 (Detail 10 on line 14, Fade 64 on line 68)
    EXPECT_EQ(lines[13], std::to_string(Cell(0, 10)));
    EXPECT_EQ(lines[67], std::to_string(Cell(0, 64)));
    EXPECT_EQ(lines[3 + SLOT_ENTRIES], std::to_string(Cell(1, 0)));
    EXPECT_EQ(lines[774], "C:\\My Presets\\soft look.dpp");

    static ContrastSettings s;
    ASSERT_TRUE(ReadContrastSettingsFile(path.c_str(), &s));
    EXPECT_EQ(s.slotCount, 3);
    EXPECT_TRUE(s.currentSlotRead);
    EXPECT_EQ(s.currentSlot, 2);
    for (int c = 0; c < SLOT_COUNT; c++)
        for (int e = 0; e < SLOT_ENTRIES; e++) {
            ASSERT_TRUE(s.entryRead[c][e]) << c << " " << e;
            ASSERT_EQ(s.entries[c][e], Cell(c, e)) << c << " " << e;
        }
    EXPECT_TRUE(s.ownDefaultsRead);
    EXPECT_STREQ(s.ownDefaults, "C:\\My Presets\\soft look.dpp");
    DeleteFileA(path.c_str());
}

TEST(DepthonSettingsFile, APresetHoldsTheCurrentSlotAlone)
{
    std::string path = TempPath("depthon-settings-test.dpp");
    Slots slots;
    ASSERT_TRUE(WriteContrastSettingsFile(path.c_str(), 1, slots.v, ""));
    std::vector<std::string> lines = FileLines(path);
    ASSERT_EQ(lines.size(), 261u);
    EXPECT_EQ(lines[1], "1");
    EXPECT_EQ(lines[2], "1");
    EXPECT_EQ(lines[3], std::to_string(Cell(1, 0)));
    EXPECT_EQ(lines[259], std::to_string(Cell(1, 256)));
    EXPECT_EQ(lines[260], "");   // no Own Defaults: an empty line

    static ContrastSettings s;
    ASSERT_TRUE(ReadContrastSettingsFile(path.c_str(), &s));
    EXPECT_EQ(s.slotCount, 1);
    for (int e = 0; e < SLOT_ENTRIES; e++)
        ASSERT_EQ(s.entries[0][e], Cell(1, e));
    EXPECT_FALSE(s.ownDefaultsRead);   // read only from the settings file
    EXPECT_FALSE(s.entryRead[1][0]);
    DeleteFileA(path.c_str());

    EXPECT_FALSE(ReadContrastSettingsFile(TempPath("no-such-folder\\none.dpp").c_str(), &s));
}

TEST(DepthonSettingsFile, ACutOffFileMarksWhatItDoesNotHoldAsUnread)
{
    // the count says 3, but a preset's name reads one slot; the file stops after entry 4
    ContrastSettings s = Parse("Depthon1.0\r\n3\r\n0\r\n7\r\n1\r\n2\r\n3\r\n-40", false);
    EXPECT_EQ(s.slotCount, 1);
    for (int e = 0; e <= 4; e++)
        EXPECT_TRUE(s.entryRead[0][e]) << e;
    EXPECT_EQ(s.entries[0][0], 7);
    EXPECT_EQ(s.entries[0][4], -40);
    // the rest is never taken: not the last number read, nor zero
    for (int e = 5; e < SLOT_ENTRIES; e++)
        ASSERT_FALSE(s.entryRead[0][e]) << e;

    // a three-slot file cut inside slot 1: slot 2 and the path are unread
    std::string text = "Depthon1.0\n3\n1\n";
    for (int e = 0; e < SLOT_ENTRIES + 10; e++)
        text += std::to_string(e) + "\n";
    s = Parse(text, true);
    EXPECT_TRUE(s.entryRead[0][256]);
    EXPECT_TRUE(s.entryRead[1][9]);
    EXPECT_FALSE(s.entryRead[1][10]);
    EXPECT_FALSE(s.entryRead[2][0]);
    EXPECT_FALSE(s.ownDefaultsRead);

    // nothing but a tag
    s = Parse("Depthon1.0\n", true);
    EXPECT_FALSE(s.currentSlotRead);
    EXPECT_FALSE(s.entryRead[0][0]);
    s = Parse("", true);
    EXPECT_FALSE(s.currentSlotRead);
}

TEST(DepthonSettingsFile, LinesWithoutANumberAndForeignTextAreUnread)
{
    std::string text = "Something else entirely\nthree\nslot\n12\nabc\n  -5 \n99999999999\n+8\n";
    ContrastSettings s = Parse(text, false);
    EXPECT_FALSE(s.currentSlotRead);
    EXPECT_TRUE(s.entryRead[0][0]);
    EXPECT_EQ(s.entries[0][0], 12);
    EXPECT_FALSE(s.entryRead[0][1]);   // "abc"
    EXPECT_TRUE(s.entryRead[0][2]);
    EXPECT_EQ(s.entries[0][2], -5);
    EXPECT_FALSE(s.entryRead[0][3]);   // beyond an int
    EXPECT_EQ(s.entries[0][4], 8);
    EXPECT_FALSE(s.entryRead[0][5]);

    // an Own Defaults line longer than the field keeps its first 254 characters
    std::string three = "Depthon1.0\n3\n0\n";
    for (int i = 0; i < 3 * SLOT_ENTRIES; i++)
        three += "1\n";
    three += std::string(300, 'p') + "\r\n";
    s = Parse(three, true);
    EXPECT_TRUE(s.ownDefaultsRead);
    EXPECT_EQ(std::string(s.ownDefaults), std::string(254, 'p'));
}

} // namespace
