// The language-file format: row numbers read before every colon, in both builds' forms
// (four places and "x" = 310 with 400 slots; three places and "x" = 200 with 256 slots).
#include <gtest/gtest.h>
#include "framework/language_file.h"

#include <string.h>
#include <string>
#include <vector>

namespace {

struct Entry {
    int row;
    std::string text;
    bool operator==(const Entry &o) const { return row == o.row && text == o.text; }
};

void Collect(int row, const char *text, size_t length, void *context)
{
    ((std::vector<Entry> *)context)->push_back({row, std::string(text, length)});
}

std::vector<Entry> Parse(const std::string &file, int positions = 4, int xOffset = 310)
{
    std::vector<Entry> entries;
    ParseLanguageFile(file.data(), file.size(), positions, xOffset, Collect, &entries);
    return entries;
}

std::ostream &operator<<(std::ostream &o, const Entry &e)
{
    return o << e.row << ":" << e.text;
}

TEST(LanguageFile, RowsAndTexts)
{
    struct Case {
        const char *file;
        int positions, xOffset;
        std::vector<Entry> expected;
    };
    const Case cases[] = {
        {"12:Red\\Green\\Blue", 4, 310, {{12, "Red\\Green\\Blue"}}},
        {"x89:OK", 4, 310, {{399, "OK"}}},
        {"x9:Nine", 4, 310, {{319, "Nine"}}},
        {"x100:Long", 4, 310, {{410, "Long"}}},
        {"x89:OK", 3, 200, {{289, "OK"}}},
        // three places: an "x" before three digits is not seen
        {"x100:Long", 3, 200, {{100, "Long"}}},
        // a digit in the fourth place is ignored
        {"1234:a", 4, 310, {{234, "a"}}},
        {"1234:a", 3, 200, {{234, "a"}}},
        // the text keeps a leading blank and runs to the line end
        {"7: with blank \r\n8:next", 4, 310, {{7, " with blank "}, {8, "next"}}},
        // a lone CR or LF ends a line too
        {"1:a\r2:b\n3:c", 4, 310, {{1, "a"}, {2, "b"}, {3, "c"}}},
        // the scan stops at the line start: "9" of the line before is not part of the number
        {"9\n:x", 4, 310, {}},
        {"// Translation Instructions:\r\n\r\n5:Five", 4, 310, {{5, "Five"}}},
        // every colon is a candidate, also one inside a text
        {"20:Time 10:30", 4, 310, {{20, "Time 10:30"}, {10, "30"}}},
        // a row given twice is reported twice, the later last
        {"4:first\r\n4:second", 4, 310, {{4, "first"}, {4, "second"}}},
        {":start", 4, 310, {}},
        {"3:", 4, 310, {{3, ""}}},
        {"", 4, 310, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Parse(c.file, c.positions, c.xOffset), c.expected) << c.file;
}

TEST(LanguageFile, CopyTurnsBackslashesIntoLineBreaksAndCuts)
{
    char out[8];
    memset(out, 'Z', sizeof out);
    CopyLanguageText(out, 6, "a\\b\\cdefgh", 10, 1);
    EXPECT_STREQ(out, "a\nb\nc");
    EXPECT_EQ(out[6], 'Z');
    EXPECT_EQ(out[7], 'Z');
    CopyLanguageText(out, sizeof out, "C:\\Temp", 7, 0);
    EXPECT_STREQ(out, "C:\\Temp");
}

} // namespace
