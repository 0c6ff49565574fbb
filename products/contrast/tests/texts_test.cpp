// Depthon's language files as the program carries them: every file reads without stray
// entries, the rows the program quotes in English are there word for word, every control
// with hover help has its help text in both languages, no row outgrows its table, German
// has the rows, items and separators of English, and the English captions are those of the
// control table.
#include <gtest/gtest.h>
#include "framework/text_resource_checks.h"
#include "products/contrast/control_table.h"

#include <string>

namespace {

LanguageFileRows Read(const std::string &name)
{
    // 256-slot files: three number positions, "x" adds 200
    return ReadLanguageRows(name, LoadRawTextResource(name.c_str()), 3, 200);
}

const QuotedRow kQuotedTexts[] = {
    {244, "The 'S-Contrast' slider changes the contrast in the shadow areas."},
    {256, "No description available ..."},
    {261, "Sorry, but the following preset file can't be opened:\\\\%s\\\\To correct this problem please choose "
          "'Own Defaults'\\from the 'On Reset' combo box on the Prefs tab \\and select a preset file."},
    {264, "The HTML Manual can't be found.\\Make sure that it is installed."},
    {266, "Welcome to Depthon!\\\\To open an image file please click on the Open button \\at the bottom or use the "
          "arrow-down menu in the top \\left corner.\\\\You are now in Novice mode. You can switch to another\\mode "
          "with the Modes combo box at the top right.\\\\If the purpose of any of the controls is unclear,\\please "
          "have a look at the Help box or click \\the ? button to display the manual.\\\\"},
};

const QuotedRow kQuotedShortTexts[] = {
    {0, "Reset"}, {1, "Weak Effect"}, {2, "Medium Effect"}, {3, "Strong Effect"}, {4, "Dynamic Contrast"},
    {5, "Adaptive Contrast"}, {6, "Local Contrast"}, {7, "Dynamic Edge Amplify"}, {8, "Adaptive Edge Amplify"},
    {9, "Local Edge Amplify"}, {10, "Edges Only"}, {11, "Contrast Mix"}, {12, "Contrast Mix 2"}, {13, "Reset"},
    {14, "Small Details"}, {15, "Large Details"}, {16, "Medium Variation "}, {17, "Strong Variation"},
    {18, "Darken Highlights"}, {19, "Brighten Shadows"}, {20, "Reset"}, {21, "Small Details"},
    {22, "Large Details"}, {23, "Boost"}, {24, "Woodcut FX"}, {25, "Darken Highlights"}, {26, "Brighten Shadows"},
    {27, "Reset"}, {28, "Small Details"}, {29, "Large Details"}, {30, "Sharpen"}, {31, "Midtone Shift"},
    {32, "Brighten Shadows"}, {33, "Reset"}, {34, "Lower Contrast"}, {35, "Higher Contrast"},
    {36, "Cross Contrast"}, {37, "Cross Contrast 2"}, {38, "Equalize"}, {39, "Polarize Positive"},
    {40, "Polarize Negative"}, {41, "Normal Saturation (Reset)"}, {42, "Low Saturation"}, {43, "High Saturation"},
    {44, "Low Masked Saturation"}, {45, "Medium Masked Saturation"}, {46, "High Masked Saturation"},
    {47, "Reset"}, {48, "Mask White Background"}, {49, "Mask Black Background"}, {50, "Keep Midtones Only"},
    {51, "Mask Bright Skin"}, {52, "Mask Dark Skin"}, {53, "Mask Blue Sky"}, {69, "Default Settings"},
    {70, "Previous Settings"}, {71, "Own Defaults"}, {72, "Logged Settings"}, {75, "Copy Settings To Preview 1"},
    {76, "Copy Settings To Preview 2"}, {77, "Copy Settings To Preview 3"}, {83, "Please choose a color:"},
    {84, "Open Preset..."}, {85, "Save Preset..."}, {86, "Open Preset"}, {87, "Failed to open preset file."},
    {88, "Save Preset"}, {89, "Failed to save preset file."}, {93, "Show Blown Highlights"},
    {94, "Select Preset (To be used as your default)"}, {97, "Deactivate Multiprocessor Support"},
};

TEST(DepthonLanguageFiles, EveryFileReadsCleanlyAndFitsItsTable)
{
    for (const char *language : {"ENGLISH", "GERMAN"}) {
        struct File {
            const char *suffix;
            size_t rowBytes;
            int lastRow;
        } files[] = {{"CONTROLS.TXT", 1024, 256}, {"TEXT.TXT", 512, 266}, {"TEXT2.TXT", 80, 99}};
        for (const File &f : files) {
            LanguageFileRows rows = Read(std::string(language) + f.suffix);
            Problems p = CheckReadable(rows);
            EXPECT_TRUE(p.empty()) << JoinProblems(p);
            p = CheckRowSizes(rows, f.rowBytes);
            EXPECT_TRUE(p.empty()) << JoinProblems(p);
            for (const auto &row : rows.rows)
                EXPECT_LE(row.first, f.lastRow) << rows.name << " row " << row.first << " lies past the table";
        }
    }
}

TEST(DepthonLanguageFiles, EnglishHoldsTheQuotedRowsAndBothLanguagesEveryHelpText)
{
    Problems p = CheckQuotedRows(Read("ENGLISHTEXT.TXT"), kQuotedTexts);
    EXPECT_TRUE(p.empty()) << JoinProblems(p);
    p = CheckQuotedRows(Read("ENGLISHTEXT2.TXT"), kQuotedShortTexts);
    EXPECT_TRUE(p.empty()) << JoinProblems(p);
    for (const char *name : {"ENGLISHTEXT.TXT", "GERMANTEXT.TXT"}) {
        p = CheckHelpRows(Read(name), kDepthonControlTable);
        EXPECT_TRUE(p.empty()) << JoinProblems(p);
    }
}

TEST(DepthonLanguageFiles, GermanMatchesEnglishRowForRow)
{
    for (const char *suffix : {"CONTROLS.TXT", "TEXT.TXT", "TEXT2.TXT"}) {
        Problems p = CheckSameRows(Read(std::string("ENGLISH") + suffix), Read(std::string("GERMAN") + suffix));
        EXPECT_TRUE(p.empty()) << JoinProblems(p);
    }
}

TEST(DepthonLanguageFiles, EnglishCaptionsAreTheTables)
{
    // the slot tab and Multi without their access keys; Instant Preview, Fit, 100% and the
    // position read-out keep their built captions ("x: 0" cannot stand in a language file,
    // whose reader takes the "x" before a colon for a row number)
    Problems p = CheckCaptionsMatchTable(Read("ENGLISHCONTROLS.TXT"), kDepthonControlTable,
                                         {230, 136, 130, 137, 139, 215});
    EXPECT_TRUE(p.empty()) << JoinProblems(p);
    LanguageFileRows captions = Read("ENGLISHCONTROLS.TXT");
    EXPECT_EQ(captions.rows[230], "Preview 1\\Preview 2\\Preview 3");
    EXPECT_EQ(captions.rows[136], "Multi");
    for (int n : {130, 137, 139, 215})
        EXPECT_EQ(captions.rows.count(n), 0u) << n;
}

} // namespace
