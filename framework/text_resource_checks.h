// Checks of a product's language files, for the product tests: the rows the product
// fixes word for word are there verbatim, every control with hover help has a help row in every language,
// no row is longer than the table it fills, and every language has the same rows with the
// same item counts and separators. Each check returns its problems as readable lines (empty
// when all is well), so a test can print them all at once:
//
//   LanguageFileRows english = ReadLanguageRows("ENGLISHTEXT.TXT", LoadRawTextResource("ENGLISHTEXT.TXT"),
//                                               LANGUAGE_NUMBER_POSITIONS, LANGUAGE_X_OFFSET);
//   Problems p = CheckHelpRows(english, kControlTable);
//   EXPECT_TRUE(p.empty()) << JoinProblems(p);
#pragma once
#include <stddef.h>
#include <map>
#include <string>
#include <vector>

#include "framework/control_table.h"

typedef std::vector<std::string> Problems;

// The rows of one language file as the program reads them (text after the colon up to the
// line's end, backslashes kept), and what in the file the program would read wrongly.
struct LanguageFileRows {
    std::string name;                  // for the messages, e.g. "GERMANTEXT.TXT"
    bool found = false;                // the file existed (its bytes were not empty)
    std::map<int, std::string> rows;
    Problems layout;                   // rows given twice, colons that start a stray entry
};

// The program's own RAWTEXT resource of that name; empty when it has none.
std::string LoadRawTextResource(const char *name);
// Reads bytes as the language loader does, with the build's number positions (3 or 4) and
// "x" offset (200 or 310).
LanguageFileRows ReadLanguageRows(const std::string &name, const std::string &bytes, int positions, int xOffset);

struct QuotedRow {
    int row;
    const char *text;   // as the file holds it: items joined by backslashes
};

// The file exists and was read without layout problems.
Problems CheckReadable(const LanguageFileRows &file);
// Each quoted row is present with exactly that text.
Problems CheckQuotedRows(const LanguageFileRows &file, const QuotedRow *rows, size_t count);
template <size_t N>
Problems CheckQuotedRows(const LanguageFileRows &file, const QuotedRow (&rows)[N])
{
    return CheckQuotedRows(file, rows, N);
}
// Every control of the table that shows hover help (RowHasHoverHelp) has a row of the same
// number that holds text.
Problems CheckHelpRows(const LanguageFileRows &texts, const ControlTable &table);
// No row holds rowBytes characters or more (a row of the table keeps rowBytes - 1 and its end).
Problems CheckRowSizes(const LanguageFileRows &file, size_t rowBytes);
// other has exactly reference's row numbers, and each row has as many items (backslash-
// separated) as reference's, with its separators (items of hyphens only) in the same places.
Problems CheckSameRows(const LanguageFileRows &reference, const LanguageFileRows &other);
// Each row of the table with a text has a caption row equal to it ('\n' between items in the
// table, '\\' in the file), except the controls listed in differing.
Problems CheckCaptionsMatchTable(const LanguageFileRows &captions, const ControlTable &table,
                                 const std::vector<int> &differing = {});

// The problems one per line, for a test's failure message.
std::string JoinProblems(const Problems &problems);
