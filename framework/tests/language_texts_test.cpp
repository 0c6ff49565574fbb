// LoadLanguageTexts in this program's build: caption files applied to the control slots,
// the long-text and short-text tables, languages switched back and forth, missing files,
// and the seven-language variant with a file carried as a resource.
#include <gtest/gtest.h>
#include "framework/host_services.h"
#include "framework/language_texts.h"
#include "framework/parameter_block.h"
#include "imaging/arrays.h"
#include "imaging/threads.h"

#include <stdio.h>
#include <string.h>
#include <string>

namespace {

const int kTexts = 24, kShortTexts = 25, kScratch = 99;
const int kMaxText = 415, kMaxShortText = 175;
const int kWidthControl = 141;
const int kOk = CONTROL_SLOTS - 1;

int gHostRecaptions;
void CountHostRecaption()
{
    gHostRecaptions++;
}

// "x" and the digits that name row `row` in this build's files.
std::string XRow(int row)
{
    return "x" + std::to_string(row - LANGUAGE_X_OFFSET);
}

struct LanguageTexts : ::testing::Test {
    std::string folder;
    char previousFolder[MAX_PATH] = "";

    void SetUp() override
    {
        AllocateParameterBlock();
        ASSERT_NE(gParameterBlock, nullptr);
        gFilterState.windowShown = 0;   // slots without windows: values are kept as given
        struct Slot {
            int n, kind;
        };
        const Slot slots[] = {{5, CK_BUTTON},  {12, CK_COMBOBOX}, {7, CK_TAB},     {219, CK_CHECKBOX},
                              {kOk, CK_BUTTON}, {100, CK_TEXT},   {kWidthControl, CK_TAB}};
        for (const Slot &s : slots) {
            ControlEntry &c = gParameterBlock->controls[s.n];
            c.inUse = 1;
            c.kind = s.kind;
            c.text[0] = 0;
        }
        gParameterBlock->controls[7].value = 2;
        gFilterState.controlValues[7] = 2;
        SetLanguageTextOptions(GetDefaultLanguageTextOptions());
        gHostServices.SetHostControlTexts = CountHostRecaption;
        gHostRecaptions = 0;

        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        folder = std::string(temp) + "qvlang_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder.c_str(), nullptr);
        GetCurrentDirectoryA(sizeof previousFolder, previousFolder);
        SetCurrentDirectoryA(folder.c_str());

        Write("ENGLISHCONTROLS.TXT", "// Translation Instructions:\r\n"
                                     "// Keep the numbers and the colons.\r\n"
                                     "\r\n"
                                     "5:Old\r\n"
                                     "5:New\r\n"
                                     "12:Red\\Green\\Blue\r\n"
                                     "7:Page 1\\Page 2\\Page 3\r\n"
                                     "219:Multi-CPU Off\r\n" +
                                         XRow(kOk) + ":OK\r\n" + XRow(LANGUAGE_LAST_CAPTION_ROW + 1) +
                                         ":Ignored\r\n"
                                         "100: Leading blank\r\n");
        Write("ENGLISHTEXT.TXT", "// Long texts: one a row\r\n"
                                 "20:first\r\n"
                                 "20:second\r\n"
                                 "100:Folder C:\\Temp\r\n"
                                 "300:a\\b\r\n"
                                 "999:beyond the table\r\n" +
                                     LongRowLine() + ":Long row\n");
        Write("ENGLISHTEXT2.TXT", "1:Short\\Two\r\n"
                                  "2:" + std::string(100, 's') + "\r\n"
                                  "3:Three\r\n"
                                  "171:Show Blown Highlights\r\n"
                                  "176:beyond\r\n");
        Write("GERMANCONTROLS.TXT", "5:Neu\r\n7:Seite 1\\Seite 2\\Seite 3\r\n");
        Write("GERMANTEXT.TXT", "100:Ordner\r\n");
        Write("GERMANTEXT2.TXT", "1:Kurz\r\n");
        // beside the resource of the same name, which wins
        Write("ROMANIANTEXT.TXT", "1:From the file\r\n");
    }
    void TearDown() override
    {
        SetCurrentDirectoryA(previousFolder);
        for (const char *name : {"ENGLISHCONTROLS.TXT", "ENGLISHTEXT.TXT", "ENGLISHTEXT2.TXT", "GERMANCONTROLS.TXT",
                                 "GERMANTEXT.TXT", "GERMANTEXT2.TXT", "ROMANIANTEXT.TXT"})
            DeleteFileA((folder + "\\" + name).c_str());
        RemoveDirectoryA(folder.c_str());
        gHostServices.SetHostControlTexts = nullptr;
        SetLanguageTextOptions(GetDefaultLanguageTextOptions());
        FreeArray(kTexts);
        FreeArray(kShortTexts);
    }
    // The row "x100" (410) with four places; with three places "x99" (299).
    static std::string LongRowLine() { return LANGUAGE_NUMBER_POSITIONS == 4 ? "x100" : "x99"; }
    static int LongRow() { return LANGUAGE_NUMBER_POSITIONS == 4 ? 410 : 299; }
    void Write(const char *name, const std::string &text)
    {
        FILE *f = fopen((folder + "\\" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
    static std::string Caption(int n) { return gParameterBlock->controls[n].text; }
    static std::string Text(int row) { return GetArrayText(kTexts, row); }
    static std::string Short(int row) { return GetArrayText(kShortTexts, row); }
    static int Load(int language)
    {
        return LoadLanguageTexts(language, kTexts, kShortTexts, kScratch, kWidthControl, kMaxText, kMaxShortText);
    }
};

TEST_F(LanguageTexts, CaptionRowsNameTheirControls)
{
    EXPECT_EQ(Load(LANGUAGE_ENGLISH), 1);
    EXPECT_EQ(Caption(5), "New");                    // the later row wins
    EXPECT_EQ(Caption(12), "Red\nGreen\nBlue");      // one item a line
    EXPECT_EQ(Caption(7), "Page 1\nPage 2\nPage 3");
    EXPECT_EQ(gFilterState.controlValues[7], 2);     // the tab keeps its page
    EXPECT_EQ(gParameterBlock->controls[7].value, 2);
    EXPECT_EQ(Caption(kOk), "OK");                   // "x" rows
    EXPECT_EQ(Caption(100), " Leading blank");
    int cpus = GetCpuCount();
#if QV_CONTROL_SLOTS == 256
    EXPECT_EQ(Caption(219), "Multi-CPU Off (" + std::to_string(cpus) + (cpus > 1 ? " CPUs)" : " CPU)"));
#else
    (void)cpus;
    EXPECT_EQ(Caption(219), "Multi-CPU Off");        // the 400-slot products do this themselves
#endif
    EXPECT_EQ(gParameterBlock->controls[kWidthControl].w, 120);
    EXPECT_EQ(gHostRecaptions, 1);
    EXPECT_EQ(GetArrayData(kScratch), nullptr);      // the scratch array is freed
}

TEST_F(LanguageTexts, LongAndShortTextTables)
{
    Load(LANGUAGE_ENGLISH);
    EXPECT_EQ(GetArrayInfo(kTexts, ARRAYINFO_WIDTH), kMaxText + 1);
    EXPECT_EQ(GetArrayInfo(kTexts, ARRAYINFO_HEIGHT), 512);
    EXPECT_EQ(Text(20), "second");
    EXPECT_EQ(Text(100), "Folder C:\\Temp");   // rows up to 256 keep their backslashes
    EXPECT_EQ(Text(300), "a\nb");
    EXPECT_EQ(Text(LongRow()), "Long row");
    EXPECT_EQ(Text(0), "");
    EXPECT_EQ(Text(kMaxText), "");
    EXPECT_EQ(GetArrayInfo(kShortTexts, ARRAYINFO_WIDTH), kMaxShortText + 1);
    EXPECT_EQ(GetArrayInfo(kShortTexts, ARRAYINFO_HEIGHT), 80);
    EXPECT_EQ(Short(1), "Short\nTwo");
    EXPECT_EQ(Short(2), std::string(79, 's'));   // cut at the row, not spilling into row 3
    EXPECT_EQ(Short(3), "Three");
    EXPECT_EQ(Short(171), "Show Blown Highlights");
}

TEST_F(LanguageTexts, SwitchingLanguagesRebuildsBothTables)
{
    Load(LANGUAGE_ENGLISH);
    Load(LANGUAGE_GERMAN);
    EXPECT_EQ(Caption(5), "Neu");
    EXPECT_EQ(Caption(7), "Seite 1\nSeite 2\nSeite 3");
    EXPECT_EQ(gFilterState.controlValues[7], 2);
    EXPECT_EQ(Caption(12), "Red\nGreen\nBlue");   // no German row: the caption stays
    EXPECT_EQ(gParameterBlock->controls[kWidthControl].w, QV_CONTROL_SLOTS == 400 ? 128 : 134);
    EXPECT_EQ(Text(100), "Ordner");
    EXPECT_EQ(Text(20), "");                      // a row missing from the new file is empty
    EXPECT_EQ(Short(1), "Kurz");
    EXPECT_EQ(Short(171), "");
    Load(LANGUAGE_ENGLISH);
    EXPECT_EQ(Caption(5), "New");
    EXPECT_EQ(Text(20), "second");
    EXPECT_EQ(Short(1), "Short\nTwo");
    EXPECT_EQ(gParameterBlock->controls[kWidthControl].w, 120);
    EXPECT_EQ(gHostRecaptions, 3);
}

TEST_F(LanguageTexts, MissingFilesKeepCaptionsAndTables)
{
    Load(LANGUAGE_ENGLISH);
    LanguageTextOptions seven = GetDefaultLanguageTextOptions();
    seven.languageCount = 7;
    SetLanguageTextOptions(seven);
    // Dutch has no files here: the captions and the long texts stay, the short texts are
    // the English ones (they exist in English and German only)
    FreeArray(kShortTexts);
    EXPECT_EQ(Load(LANGUAGE_DUTCH), 1);
    EXPECT_EQ(Caption(5), "New");
    EXPECT_EQ(Text(20), "second");
    EXPECT_EQ(Short(1), "Short\nTwo");
    EXPECT_EQ(gParameterBlock->controls[kWidthControl].w, 120);   // set only with a caption file
    EXPECT_EQ(gHostRecaptions, 2);
    // without the seven languages, language 2 is English
    SetLanguageTextOptions(GetDefaultLanguageTextOptions());
    gParameterBlock->controls[5].text[0] = 0;
    Load(LANGUAGE_DUTCH);
    EXPECT_EQ(Caption(5), "New");
    // a short-text array of -1 skips the short texts
    FreeArray(kShortTexts);
    EXPECT_EQ(LoadLanguageTexts(LANGUAGE_ENGLISH, kTexts, -1, kScratch, -1, kMaxText, kMaxShortText), 1);
    EXPECT_EQ(GetArrayData(kShortTexts), nullptr);
}

TEST_F(LanguageTexts, SevenLanguageVariantReadsResourcesFirst)
{
    LanguageTextOptions seven = GetDefaultLanguageTextOptions();
    seven.languageCount = 7;
    seven.lineBreakFromRow = 240;
    seven.skippedCaptions[0] = 12;
    SetLanguageTextOptions(seven);
    gParameterBlock->controls[12].text[0] = 0;
    Load(LANGUAGE_ENGLISH);
    EXPECT_EQ(Caption(12), "");   // its item list is its own
    EXPECT_EQ(Caption(5), "New");
    Load(LANGUAGE_ROMANIAN);
    EXPECT_EQ(Text(1), "Unu");      // the resource, not the file of the same name
    EXPECT_EQ(Text(300), "a\nb");
    EXPECT_EQ(Short(1), "Short\nTwo");
    char name[32];
    LanguageFileName(LANGUAGE_PORTUGUESE, "CONTROLS.TXT", name, sizeof name);
    EXPECT_STREQ(name, "PORTUGUESECONTROLS.TXT");
    LanguageFileName(9, "TEXT.TXT", name, sizeof name);
    EXPECT_STREQ(name, "ENGLISHTEXT.TXT");
}

} // namespace
