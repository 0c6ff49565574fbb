// The language-file checks that the product tests call, on tiny made-up files and a
// made-up control table: each check finds its fault and says where.
#include <gtest/gtest.h>
#include "framework/text_resource_checks.h"

namespace {

// The control numbers 0, 2, 5, 7 and 8 leave gaps, so a check that mistook a row's position in the
// table for its control number would report the wrong row.
const ControlRow kRows[] = {
    {0, CK_SLIDER, "Radius"},
    {2, CK_COMBOBOX, "Off\n-----\nLow\nHigh"},
    {5, CK_SLIDER, "Amount"},
    {7, CK_GROUPBOX, "Group"},                                      // no hover help
    {8, CK_TEXT, "Note", {}, {}, 0, {}, CT_UNSET, CT_UNSET, CT_UNSET, CT_UNSET, {}, CTF_NO_HOVER},
};
const ControlTable kTable = MakeControlTable(kRows);

// 256-slot numbering: three positions, "x" adds 200
LanguageFileRows Read(const char *name, const std::string &bytes)
{
    // With these arguments a row written as x and 10 is stored under 200 + 10 = 210.
    return ReadLanguageRows(name, bytes, 3, 200);
}

TEST(TextChecks, AResourceFileReadsAsTheProgramReadsIt)
{
    LanguageFileRows captions = Read("TINYCONTROLS.TXT", LoadRawTextResource("TINYCONTROLS.TXT"));
    EXPECT_TRUE(CheckReadable(captions).empty()) << JoinProblems(CheckReadable(captions));
    EXPECT_EQ(captions.rows.size(), 4u);
    // The table parts list items with a newline, the language file with a backslash; the caption
    // check has to treat the two as equal.
    EXPECT_EQ(captions.rows[2], "Off\\-----\\Low\\High");
    EXPECT_EQ(captions.rows[210], "Language") << "an x adds 200";
    // Rows 7 and 8 are passed as exceptions because this file doesn't have them. Without that list
    // they would be reported as missing, as in the last test below.
    EXPECT_TRUE(CheckCaptionsMatchTable(captions, kTable, {7, 8}).empty());
    const QuotedRow quoted[] = {{0, "Radius"}, {210, "Language"}};
    EXPECT_TRUE(CheckQuotedRows(captions, quoted).empty());

    LanguageFileRows missing = Read("NONE.TXT", LoadRawTextResource("NONE.TXT"));
    // A file that can't be found gives one readable problem, with the same wording as an empty
    // one.
    EXPECT_EQ(JoinProblems(CheckReadable(missing)), "NONE.TXT: missing or empty\n");
}

TEST(TextChecks, QuotedRowsMustBeThereVerbatim)
{
    // The blank after "Thanks" has to survive reading, since the comparison is exact and must
    // report it.
    LanguageFileRows texts = Read("ENGLISHTEXT.TXT", "256:Welcome to Keenwick.\n263:Thanks \n");
    const QuotedRow quoted[] = {{256, "Welcome to Keenwick."}, {263, "Thanks"}, {264, "Gone"}};
    EXPECT_EQ(JoinProblems(CheckQuotedRows(texts, quoted)),
              "ENGLISHTEXT.TXT row 263: \"Thanks \", expected \"Thanks\"\n"
              "ENGLISHTEXT.TXT row 264: missing, expected \"Gone\"\n");
}

TEST(TextChecks, EveryControlWithHoverHelpNeedsAHelpRow)
{
    // rows 0 and 2 present, 5 empty; the group box 7 and the text 8 need none
    LanguageFileRows texts = Read("GERMANTEXT.TXT", "0:Der Radius.\n2:Die Stufe.\n5:  \n");
    // A row of blanks alone counts as no help text, so row 5 is reported although the file has a
    // line for it.
    EXPECT_EQ(JoinProblems(CheckHelpRows(texts, kTable)),
              "GERMANTEXT.TXT row 5: no help text for control 5 \"Amount\"\n");
}

TEST(TextChecks, RowsMustFitTheirTable)
{
    // A table of 80 characters needs one for the terminator: 79 letters fit and 80 do not. The
    // last line has no newline and must still be read.
    LanguageFileRows shortTexts = Read("ENGLISHTEXT2.TXT", "1:" + std::string(79, 'a') + "\n2:" + std::string(80, 'b'));
    EXPECT_EQ(JoinProblems(CheckRowSizes(shortTexts, 80)), "ENGLISHTEXT2.TXT row 2: 80 characters, the table keeps 79\n");
}

TEST(TextChecks, EveryLanguageHasTheSameRowsItemsAndSeparators)
{
    // Both lists in row 2 have four items, so they are compared place by place, counted from 0.
    // English has its separator at 1 and German at 2, which gives two problems. The differing
    // words are no fault, as they are translations.
    LanguageFileRows english = Read("ENGLISHCONTROLS.TXT", "0:Radius\n2:Off\\-----\\Low\\High\n5:Amount\n");
    LanguageFileRows german = Read("GERMANCONTROLS.TXT", "0:Radius\n2:Aus\\Niedrig\\-----\\Hoch\n9:Extra\n");
    EXPECT_EQ(JoinProblems(CheckSameRows(english, german)),
              "GERMANCONTROLS.TXT row 2 item 1: an item where ENGLISHCONTROLS.TXT has a separator\n"
              "GERMANCONTROLS.TXT row 2 item 2: a separator where ENGLISHCONTROLS.TXT has an item\n"
              "GERMANCONTROLS.TXT row 5: missing (ENGLISHCONTROLS.TXT has it)\n"
              "GERMANCONTROLS.TXT row 9: not in ENGLISHCONTROLS.TXT\n");
    // The first three items agree in kind with the English ones, so the count of 3 against 4 is
    // the only difference to report.
    LanguageFileRows fewer = Read("DUTCHCONTROLS.TXT", "0:Straal\n2:Uit\\-----\\Laag\n5:Hoeveelheid\n");
    EXPECT_EQ(JoinProblems(CheckSameRows(english, fewer)), "DUTCHCONTROLS.TXT row 2: 3 items, ENGLISHCONTROLS.TXT has 4\n");
}

TEST(TextChecks, StrayColonsAndRepeatedRowsAreLayoutFaults)
{
    // "1:2" inside the text of row 12 would set row 1 too; row 5 is given twice
    LanguageFileRows texts = Read("ENGLISHTEXT.TXT", "12:Crop to 1:2\n5:One\n5:Two\n");
    EXPECT_EQ(JoinProblems(CheckReadable(texts)),
              "ENGLISHTEXT.TXT line 1: a colon inside the text starts a stray entry for row 1\n"
              "ENGLISHTEXT.TXT line 3: row 5 given again\n");
    EXPECT_EQ(texts.rows[5], "Two") << "the later row holds, as in the program";
}

TEST(TextChecks, CaptionsAreComparedWithTheTable)
{
    LanguageFileRows captions = Read("ENGLISHCONTROLS.TXT", "0:Radius\n2:Off\\Low\\High\n");
    // A row that differs and rows that are absent are worded differently, and the problems come in
    // the order of the control numbers.
    EXPECT_EQ(JoinProblems(CheckCaptionsMatchTable(captions, kTable)),
              "ENGLISHCONTROLS.TXT row 2: \"Off\\Low\\High\", the table has \"Off\\-----\\Low\\High\"\n"
              "ENGLISHCONTROLS.TXT row 5: missing, the table has \"Amount\"\n"
              "ENGLISHCONTROLS.TXT row 7: missing, the table has \"Group\"\n"
              "ENGLISHCONTROLS.TXT row 8: missing, the table has \"Note\"\n");
}

} // namespace
