/*
 * Checks the text expander by feeding it short templates and comparing the whole result.
 * Exclamation codes draw their values from the global filter state and the parameter block view,
 * so a test fills those globals first and expands afterwards. Ampersand references are decoded
 * without them. The fixture resets the globals its codes read before each test, while the ellipsis
 * and program folder tests at the end call their helpers directly and run without it.
 */
#include <gtest/gtest.h>
#include "framework/control_entry.h"
#include "framework/expand_text.h"
#include "framework/filter_state.h"

#include <string.h>
#include <string>
#include <time.h>

namespace {

struct ExpandTextTest : ::testing::Test {
    // The parameter block view points into this member, so TearDown must clear the pointer before
    // the fixture object is destroyed.
    char auxText[256] = "";
    void SetUp() override
    {
        memset(gFilterState.infoStrings, 0, sizeof gFilterState.infoStrings);
        gFilterState.imageSizeWidth = 0;
        gFilterState.imageSizeHeight = 0;
        gFilterState.imageMode = 0;
        gFilterState.extraTextValue = 0;
        gParameterBlockView.auxText = auxText;
    }
    void TearDown() override { gParameterBlockView.auxText = nullptr; }
    // Going through std::string makes the comparisons look at characters, not at addresses.
    static std::string Expand(const char *text) { return ExpandText(text); }
};

struct Case {
    const char *input;
    const char *expected;
};

TEST_F(ExpandTextTest, CodesReferencesAndLiterals)
{
    gFilterState.imageSizeWidth = 3000;
    gFilterState.imageSizeHeight = 2000;
    gFilterState.imageMode = 11;
    strcpy(gFilterState.infoStrings[2], "Grisella 2.09");
    strcpy(gFilterState.infoStrings[0], "zero");
    strcpy(gFilterState.infoStrings[11], "eleven");
    strcpy(auxText, "aux");
    // Anything not recognised stays as typed: unknown codes, references without a semicolon,
    // numbers above 255 and names in the wrong case, such as &AMP;. A doubled mark gives one
    // literal mark, so !!T ends as !T and the title is not inserted. &#0; ends the text, which is
    // why the y after it is lost.
    const Case cases[] = {
        {"Width !w x !h", "Width 3000 x 2000"},
        {"mode !m, extra !z", "mode 11, extra 0"},
        {"!A !H !a", "zero eleven aux"},
        {"!T", "Grisella 2.09"},
        {"Save!", "Save!"},
        {"!!T", "!T"},
        {"!q", "!q"},
        {"Hello!", "Hello!"},
        {"B&&W", "B&W"},
        {"&amp;", "&"},
        {"& ", "& "},
        {"a&", "a&"},
        {"&#65;", "A"},
        {"&#x41;", "A"},
        {"&#X41;", "A"},
        {"&#0065;", "A"},
        {"&#x6a;", "j"},
        {"&#128;", "\x80"},
        {"&#127;", "\x81"},
        {"&#129;", "\x81"},
        {"&#256;", "&#256;"},
        {"&#x100;", "&#x100;"},
        {"&#65", "&#65"},
        {"&#;", "&#;"},
        {"&#x;", "&#x;"},
        {"&#65a;", "&#65a;"},
        {"x&#0;y", "x"},
        {"&Auml;rger", "\xC4rger"},
        {"&auml", "&auml"},
        {"&Alpha;", "A"},
        {"a&zwj;b", "ab"},
        {"&CRLF;", "\r\n"},
        {"&crarr;", "\x11\x04"},
        {"&eacute;&euro;&hellip;&apos;", "\xE9\x80\x85'"},
        {"&mu;&micro;&Mu;", "\xB5\xB5M"},
        {"&ne;&colone;", "!=:="},
        {"&hearts;", "&hearts;"},
        {"&AMP;", "&AMP;"},
        {"&amp", "&amp"},
        {"&nbsp;&thinsp;", "\xA0 "},
        {"&bull4;&bull3;", "\x81\x7F"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Expand(c.input), c.expected) << c.input;
}

TEST_F(ExpandTextTest, ReplacementIsNotExpandedAgain)
{
    // The inserted title holds a code and a reference of its own; both must come out untouched.
    strcpy(gFilterState.infoStrings[2], "!w &amp;");
    EXPECT_EQ(Expand("[!T]"), "[!w &amp;]");
}

TEST_F(ExpandTextTest, TitleCodeDropsTrailingEllipsis)
{
    // Only a full run of three dots at the end is dropped: two dots stay, and a title of just
    // three becomes empty.
    const Case cases[] = {{"Effects...", "Effects"}, {"..", ".."}, {"...", ""}, {"A.B", "A.B"}};
    for (const Case &c : cases) {
        strcpy(gFilterState.infoStrings[2], c.input);
        EXPECT_EQ(Expand("!t"), c.expected) << c.input;
    }
}

TEST_F(ExpandTextTest, YearIsTheLocalYear)
{
    time_t now = time(nullptr);
    EXPECT_EQ(Expand("(c) !Y"), "(c) " + std::to_string(localtime(&now)->tm_year + 1900));
}

TEST_F(ExpandTextTest, ImageValuesKeepTheirLastSetting)
{
    EXPECT_EQ(Expand("!w x !h"), "0 x 0");
}

TEST_F(ExpandTextTest, ResultIsCutAt1023Characters)
{
    std::string plain(2000, 'p');
    EXPECT_EQ(Expand(plain.c_str()), std::string(1023, 'p'));

    // 1022 characters leave room for one more, so the line feed of the pair and the z are lost.
    std::string nearEnd(1022, 'p');
    EXPECT_EQ(Expand((nearEnd + "&CRLF;z").c_str()), nearEnd + "\r");   // a reference cut at the limit
    strcpy(gFilterState.infoStrings[2], "Title");
    // 1020 characters plus three letters of the title reach the limit of 1023.
    EXPECT_EQ(Expand((std::string(1020, 'p') + "!T").c_str()), std::string(1020, 'p') + "Tit");
}

TEST(StripTitleEllipsisTest, CutsTo511Characters)
{
    std::string longText(700, 't');
    EXPECT_EQ(std::string(StripTitleEllipsis(longText.c_str())), std::string(511, 't'));
    EXPECT_EQ(std::string(StripTitleEllipsis("Effects...")), "Effects");
}

TEST(ProgramFolderTest, CutAfterTheLastBackslash)
{
    char out[256];
    ProgramFolderOfPath("C:\\Programs\\Quorvane\\Grisella.exe", out);
    EXPECT_STREQ(out, "C:\\Programs\\Quorvane\\");
    ProgramFolderOfPath("Grisella.exe", out);
    EXPECT_STREQ(out, "");
    std::string folder = GetProgramFolder();
    // Stops here on an empty folder, because calling back() on an empty string is undefined.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_STREQ(gFilterState.infoStrings[12], folder.c_str());
}

} // namespace
