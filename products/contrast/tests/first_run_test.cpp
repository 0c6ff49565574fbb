// Depthon's first run in this test process: without a settings file it takes the language of
// the user's locale ("German" gives German, anything else English), shows its welcome text in
// that language, starts in Novice mode and writes "Depthon.ini" at once, so that the next start
// reads it and shows nothing. The build runs this test once more under a German locale (the
// environment names the language the locale must give); run alone it uses the locale it finds.
#include "depthon_window_fixture.h"

#include <stdlib.h>

using namespace depthon_test;

namespace {

int ExpectedLanguage()
{
    if (const char *given = getenv("QV_DEPTHON_LOCALE_LANGUAGE"))
        return atoi(given);
    char name[100] = "";
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, name, sizeof name);
    return strcmp(name, "German") == 0 ? 1 : 0;
}

TEST_F(DepthonWindowTest, DepthonFirstRunSpeaksTheLocalesLanguageAndWritesItsSettings)
{
    const int language = ExpectedLanguage();
    {
        BoxAnswerer answerer;
        Run({Picture()}, [&] {
            EXPECT_EQ(GetControlValue(DC_LANGUAGE), language);
            EXPECT_EQ(GetControlValue(DC_MODE), DPM_NOVICE);
            EXPECT_EQ(GetControlItemCount(DC_LAYER_TAB), 1);
            EXPECT_STREQ(GetControlText(DC_MODE_LABEL), language == 1 ? "Modus" : "Mode");
        });
        std::vector<testdriver::SeenBox> boxes = answerer.Seen();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text.rfind(language == 1 ? "Willkommen bei Depthon!" : "Welcome to Depthon!", 0), 0u)
            << boxes[0].text;
    }
    std::vector<std::string> lines = Lines(ReadDataFile(DEPTHON_SETTINGS_FILE));
    ASSERT_EQ(lines.size(), 775u);
    EXPECT_EQ(lines[3 + DC_MODE], "0");
    EXPECT_EQ(lines[3 + DC_LANGUAGE], std::to_string(language));

    // the second start reads the file and shows no box
    BoxAnswerer answerer;
    Run({Picture()}, [&] {
        EXPECT_EQ(GetControlValue(DC_MODE), DPM_NOVICE);
        EXPECT_EQ(GetControlValue(DC_LANGUAGE), language);
    });
    EXPECT_TRUE(answerer.Seen().empty());
}

} // namespace
