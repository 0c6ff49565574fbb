// The settings file's format: the tag that marks an older file, a written file read back, and
// damaged, cut-off and foreign files read without leaving their lines.
#include <gtest/gtest.h>
#include "products/colour_correction/settings_file.h"
#include "products/colour_correction/slider_tints.h"
#include "products/colour_correction/control_ids.h"
#include "imaging/pixels.h"

#include <stdio.h>
#include <string>
#include <windows.h>

namespace {

CastSettings Parse(const std::string &text)
{
    CastSettings s;
    ParseCastSettings(text.data(), text.size(), &s);
    return s;
}

std::string Header(const char *tag = "Tintora2.03")
{
    return std::string(tag) + "\n3\n10\n20\n30\n40\n50\n60\n1\n";
}

TEST(TintoraSettingsFile, TagsUpToTheCurrentVersionMarkOlderFiles)
{
    // compared byte by byte up to the tag's end: the current tag with its line end compares
    // higher, so only files of this version keep their Mode
    struct Case {
        const char *line;
        bool older;
    } cases[] = {{"Tintora2.03\n", false}, {"Tintora2.03", true},  {"Tintora2.02\n", true},
                 {"Tintora2.1\n", false},  {"Tintora2\n", true},   {"Tintora2.03b\n", false},
                 {"\n", true},             {"Zebra\n", false},     {"", true}};
    for (const Case &c : cases)
        EXPECT_EQ(IsOlderSettingsTag(c.line), c.older) << c.line;
    EXPECT_EQ(InvertedOlderMode(0), 1);
    EXPECT_EQ(InvertedOlderMode(1), 0);
    EXPECT_EQ(InvertedOlderMode(7), 0);
    EXPECT_FALSE(Parse(Header()).olderFile);
    EXPECT_FALSE(Parse("Tintora2.03\r\n5\r\n").olderFile);
    EXPECT_TRUE(Parse(Header("Tintora2.02")).olderFile);
    EXPECT_TRUE(Parse("Tintora2.03").olderFile);   // the file ends on the tag itself
}

TEST(TintoraSettingsFile, AWrittenFileReadsBackLineForLine)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    std::string path = std::string(folder) + "tintora-settings-test.ini";
    int values[CAST_SETTINGS_VALUES];
    for (int n = 0; n < CAST_SETTINGS_VALUES; n++)
        values[n] = n * 37 - 1000;
    const int source[3] = {1, 2, 255}, target[3] = {0, 128, 77};
    ASSERT_TRUE(WriteCastSettingsFile(path.c_str(), 7, source, target, values, "C:\\My Presets\\a b.tnp"));
    CastSettings s;
    ASSERT_TRUE(ReadCastSettingsFile(path.c_str(), &s));
    EXPECT_FALSE(s.olderFile);
    EXPECT_TRUE(s.methodRead);
    EXPECT_EQ(s.method, 7);
    EXPECT_TRUE(s.boxesRead);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(s.source[k], source[k]);
        EXPECT_EQ(s.target[k], target[k]);
    }
    EXPECT_TRUE(s.hasValues);
    for (int n = 0; n < CAST_SETTINGS_VALUES; n++) {
        EXPECT_TRUE(s.valueRead[n]);
        EXPECT_EQ(s.values[n], values[n]);
    }
    EXPECT_TRUE(s.hasOwnDefaults);
    EXPECT_STREQ(s.ownDefaults, "C:\\My Presets\\a b.tnp");
    // the file has the 130 lines of the format and nothing else
    FILE *f = fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    int lines = 0;
    char line[300];
    while (fgets(line, sizeof line, f))
        lines++;
    fclose(f);
    EXPECT_EQ(lines, 130);
    DeleteFileA(path.c_str());
    // a file that is not there: nothing read
    EXPECT_FALSE(ReadCastSettingsFile(path.c_str(), &s));
}

TEST(TintoraSettingsFile, DamagedLinesAreSkippedAndTheRestStaysInPlace)
{
    // control n sits on line n + 10 whatever the lines before it hold
    std::string text = Header() + "12\n\nwords\n  -4  \n99999999999\n+6x\n";
    for (int n = 6; n < CAST_SETTINGS_VALUES; n++)
        text += std::to_string(n) + "\r\n";
    text += "C:\\path.tnp\r\n";
    CastSettings s = Parse(text);
    EXPECT_TRUE(s.valueRead[0]);
    EXPECT_EQ(s.values[0], 12);
    EXPECT_FALSE(s.valueRead[1]);
    EXPECT_FALSE(s.valueRead[2]);
    EXPECT_EQ(s.values[3], -4);
    EXPECT_EQ(s.values[4], 2147483647);   // held at the end of int
    EXPECT_EQ(s.values[5], 6);
    EXPECT_EQ(s.values[119], 119);
    EXPECT_STREQ(s.ownDefaults, "C:\\path.tnp");   // the line end only is dropped

    // box components are held to 0..255; the header alone has no values
    CastSettings h = Parse("Tintora2.03\n0\n300\n-1\n128\n1\n2\n3\n1\n");
    EXPECT_TRUE(h.boxesRead);
    EXPECT_EQ(h.source[0], 255);
    EXPECT_EQ(h.source[1], 0);
    EXPECT_FALSE(h.hasValues);
    EXPECT_FALSE(h.hasOwnDefaults);

    // a file cut off in its values: what is there is read, nothing more, and the Own
    // Defaults line is not taken from a value line
    CastSettings cut = Parse(Header() + "1\n2\n3");
    EXPECT_TRUE(cut.hasValues);
    EXPECT_EQ(cut.values[2], 3);
    EXPECT_FALSE(cut.valueRead[3]);
    EXPECT_FALSE(cut.hasOwnDefaults);

    // an Own Defaults line longer than its field is cut, never overrun
    std::string longPath(400, 'p');
    std::string full = Header();
    for (int n = 0; n < CAST_SETTINGS_VALUES; n++)
        full += "0\n";
    CastSettings l = Parse(full + longPath);
    EXPECT_EQ(std::string(l.ownDefaults), longPath.substr(0, OWN_DEFAULTS_PATH_CHARS - 1));

    // an empty file and a lone line end
    EXPECT_FALSE(Parse("").methodRead);
    EXPECT_FALSE(Parse("\r\n").hasValues);
}

// ------------------------------------------------------------------ slider tints

uint32_t TintOf(const SliderTint *tints, int control)
{
    for (int i = 0; i < SLIDER_TINT_COUNT; i++)
        if (tints[i].control == control)
            return tints[i].colour;
    return 0xFFFFFFFF;
}

TEST(TintoraSliderTints, ToneSlidersShowTheirValuesAsGreys)
{
    int cv[256] = {};
    cv[TC_CONTRAST] = 20;       // grey 20 / 8 + 64 = 66
    cv[TC_EXPOSURE] = -50;      // grey (-50 + 100) * 128 / 100 = 64
    cv[TC_SENSITIVITY] = -100;  // grey -100 / 2 + 128 = 78
    cv[TC_HIGHLIGHTS] = 64;     // grey 64 + 191 = 255
    cv[TC_H_CONTRAST] = -64;    // grey 127
    cv[TC_SHADOWS] = -64;       // grey 0
    cv[TC_S_CONTRAST] = 10;     // grey 74
    cv[TC_SATURATION] = 100;    // ((100 + 100) * 128 / 200 + 127, 128, 128) = (255, 128, 128)
    SliderTint t[SLIDER_TINT_COUNT];
    ComputeSliderTints(cv, 0, 0, 1, t);
    EXPECT_EQ(TintOf(t, TC_CONTRAST), PackRgb(66, 66, 66));
    EXPECT_EQ(TintOf(t, TC_EXPOSURE), PackRgb(64, 64, 64));
    EXPECT_EQ(TintOf(t, TC_SENSITIVITY), PackRgb(78, 78, 78));
    EXPECT_EQ(TintOf(t, TC_HIGHLIGHTS), PackRgb(255, 255, 255));
    EXPECT_EQ(TintOf(t, TC_H_CONTRAST), PackRgb(127, 127, 127));
    EXPECT_EQ(TintOf(t, TC_SHADOWS), PackRgb(0, 0, 0));
    EXPECT_EQ(TintOf(t, TC_S_CONTRAST), PackRgb(74, 74, 74));
    EXPECT_EQ(TintOf(t, TC_SATURATION), PackRgb(255, 128, 128));
    // Manual contrast: grey (v * 4 / 3 + 320) / 2; v = -100 gives (-133 + 320) / 2 = 93
    cv[TC_AUTO_CONTRAST] = ACON_MANUAL;
    cv[TC_CONTRAST] = -100;
    // Exposure beyond the greys: -300 would give -256 and 300 gives 257; held at black and white
    cv[TC_EXPOSURE] = -300;
    ComputeSliderTints(cv, 0, 0, 1, t);
    EXPECT_EQ(TintOf(t, TC_CONTRAST), PackRgb(93, 93, 93));
    EXPECT_EQ(TintOf(t, TC_EXPOSURE), PackRgb(0, 0, 0));
    cv[TC_EXPOSURE] = 300;   // 300 * 86 / 200 + 128 = 257
    ComputeSliderTints(cv, 0, 0, 1, t);
    EXPECT_EQ(TintOf(t, TC_EXPOSURE), PackRgb(255, 255, 255));
}

TEST(TintoraSliderTints, ColourSlidersShowTheSelectedBoxInItsModel)
{
    int cv[256] = {};
    const int source = (int)PackRgb(200, 100, 50), target = (int)PackRgb(10, 20, 30);
    SliderTint t[SLIDER_TINT_COUNT];
    // RGB: each slider its own channel of the selected box
    ComputeSliderTints(cv, source, target, 1, t);
    EXPECT_EQ(TintOf(t, 5), PackRgb(200, 0, 0));
    EXPECT_EQ(TintOf(t, 6), PackRgb(0, 100, 0));
    EXPECT_EQ(TintOf(t, 7), PackRgb(0, 0, 50));
    ComputeSliderTints(cv, source, target, 2, t);
    EXPECT_EQ(TintOf(t, 5), PackRgb(10, 0, 0));
    // no box selected: black
    ComputeSliderTints(cv, source, target, 0, t);
    EXPECT_EQ(TintOf(t, 7), PackRgb(0, 0, 0));
    // YCbCr of grey 128 is (128, 128, 128), which each slider shows as grey 128
    cv[TC_COLOUR_MODEL] = MODEL_YCBCR;
    ComputeSliderTints(cv, (int)PackRgb(128, 128, 128), 0, 1, t);
    for (int n : {5, 6, 7})
        EXPECT_EQ(TintOf(t, n), PackRgb(128, 128, 128)) << n;
    // colour temperature: the source box itself, and the brightness slider its own value as grey
    cv[TC_COLOUR_MODEL] = MODEL_COLOR_TEMPERATURE;
    cv[TC_COLOUR_SLIDER_3] = 90;
    ComputeSliderTints(cv, source, target, 2, t);
    EXPECT_EQ(TintOf(t, 5), (uint32_t)source);
    EXPECT_EQ(TintOf(t, 7), PackRgb(90, 90, 90));
}

} // namespace
