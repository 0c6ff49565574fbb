// Radiora's language files as the program carries them: readable, the quoted rows verbatim,
// a help row for every control with hover help, the German files row for row as the English,
// and the English captions equal to the control table's.
#include <gtest/gtest.h>
#include "products/lighting/control_table.h"
#include "products/lighting/product_texts.h"
#include "framework/text_resource_checks.h"

namespace {

// Loads the language files from the program's raw text resources and parses them into numbered
// rows, which the tests pass to the shared checks. Those checks return a list of problems, so an
// empty list is a pass and a failure prints the joined list. Each test loads its files afresh, so
// no state passes between tests and their order does not matter.
LanguageFileRows Load(const char *name)
{
    return ReadLanguageRows(name, LoadRawTextResource(name), 3, 200);
}

// Pairs of row number and expected text, compared with the English text file only. A backslash is
// doubled for C++, so "Shadows\\Highlights" is one backslash in the row and the "\\\\%s" of row
// 167 is two. Changing a wording in that file means changing it here too.
const QuotedRow kQuotedTexts[] = {
    {156, "Spots\\S-Color\\Back\\B-Color"},
    {160, "Sorry, but you are not allowed to delete the last spot light!"},
    {162, "Failed to open the preset file."},
    {163, "Default Settings"},
    {164, "Previous Settings"},
    {165, "Own Defaults"},
    {166, "Logged Settings"},
    {167, "Sorry, but the following preset file can't be opened:\\\\%s\\To correct this problem please choose "
          "'Own Defaults'\\from the 'On Reset' combo box on the Prefs tab \\and select a preset file."},
    {170, "Select Preset (To be used as your default)"},
    {171, "Save Preset..."},
    {172, "Failed to save preset file."},
    {173, "Open Preset..."},
    {177, "The HTML Manual can't be found.\\Make sure that it is installed."},
    {180, "Saturation"},
    {183, "Image"},
    {184, "Shadows\\Highlights"},
    {187, "Auto Mask"},
    {188, "Spot Mask"},
    {189, "Spots"},
    {190, "Color Mask"},
    {191, "Colors"},
    {192, "C-Color"},
    {193, "Color\\C-Color\\Back\\B-Color"},
    {194, "Shadows\\S-Color\\Highlights\\H-Color"},
    {195, "Auto Mask\\Fine-Tune"},
    {196, "Color"},
    {197, "Method"},
    {198, "Spot Mask\\Reflection"},
    {225, "Undo / Redo"},
    {226, "Hide Spots"},
    {227, "Show Spots"},
    {228, "Paste To All Spots"},
    {229, "Paste All Properties To"},
    {230, "All Properties"},
    {231, "Spot %d"},
    {232, "Intensity"},
    {233, "Size"},
    {234, "Ovality"},
    {235, "Angle"},
    {236, "Hardness"},
    {237, "Reflection"},
    {238, "Delete Spot"},
    {256, "No description available ..."},
};

TEST(RadioraLanguageFiles, EveryFileReadsCleanly)
{
    for (const char *name : {"ENGLISHCONTROLS.TXT", "GERMANCONTROLS.TXT", "ENGLISHTEXT.TXT", "GERMANTEXT.TXT"}) {
        LanguageFileRows rows = Load(name);
        // The same list is reused for the next check; EXPECT rather than ASSERT lets the size and
        // row number checks still run after a failure here.
        Problems p = CheckReadable(rows);
        EXPECT_TRUE(p.empty()) << JoinProblems(p);
        p = CheckRowSizes(rows, 512);
        EXPECT_TRUE(p.empty()) << JoinProblems(p);
        // The map's key is the row number; a number equal to TEXT_COUNT still passes, the next one
        // up fails.
        for (const auto &row : rows.rows)
            EXPECT_LE(row.first, TEXT_COUNT) << name << " row " << row.first << " lies past the table";
    }
}

TEST(RadioraLanguageFiles, EnglishHoldsTheQuotedRowsAndEveryHelpText)
{
    LanguageFileRows texts = Load("ENGLISHTEXT.TXT");
    Problems p = CheckQuotedRows(texts, kQuotedTexts);
    EXPECT_TRUE(p.empty()) << JoinProblems(p);
    // The quoted wording is English, but the help rows are checked against the control table in
    // both languages.
    for (const char *name : {"ENGLISHTEXT.TXT", "GERMANTEXT.TXT"}) {
        p = CheckHelpRows(Load(name), kRadioraControls);
        EXPECT_TRUE(p.empty()) << JoinProblems(p);
    }
}

TEST(RadioraLanguageFiles, GermanMatchesEnglishRowForRow)
{
    // The English file goes first as the reference for the German one; texts and captions are
    // compared as separate pairs, so a failure in one does not hide the other.
    Problems p = CheckSameRows(Load("ENGLISHTEXT.TXT"), Load("GERMANTEXT.TXT"));
    EXPECT_TRUE(p.empty()) << JoinProblems(p);
    p = CheckSameRows(Load("ENGLISHCONTROLS.TXT"), Load("GERMANCONTROLS.TXT"));
    EXPECT_TRUE(p.empty()) << JoinProblems(p);
}

TEST(RadioraLanguageFiles, EnglishCaptionsAreTheTables)
{
    // 218 keeps the table's two lines: "x: 0" cannot stand in a language file, whose reader
    // takes the "x" before a colon for a row number
    Problems p = CheckCaptionsMatchTable(Load("ENGLISHCONTROLS.TXT"), kRadioraControls, {218});
    // The list in braces exempts row 218 alone; a changed caption in the control table needs the
    // same change in the English file.
    EXPECT_TRUE(p.empty()) << JoinProblems(p);
}

}   // namespace
