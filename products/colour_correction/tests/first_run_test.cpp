// Tintora's first run in this test process: without a settings file it takes the language of
// the user's locale, asks its welcome question in that language, keeps the answer (Yes: Easy
// mode) and writes its settings file at once, so that the next start asks nothing. The build
// runs this test once under each locale Tintora speaks and one it does not (the environment
// names the language the locale must give); run alone it uses the locale it finds.
#include "tintora_window_fixture.h"


using namespace tintora_test;

namespace {

struct Language {
    const char *localeName;   // the English name of the locale's language
    int number;               // the language combo's row
    const char *welcome;      // the welcome question's first line
};

const Language kLanguages[] = {
    {"English", 0, "Welcome to Tintora!"},
    {"German", 1, "Willkommen bei Tintora!"},
    {"Dutch", 2, "Welkom bij Tintora!"},
    {"French", 3, "Bienvenue dans Tintora !"},
    {"Spanish", 4, "\xA1" "Bienvenido a Tintora!"},
    {"Portuguese", 5, "Bem-vindo ao Tintora!"},
    {"Romanian", 6, "Bun venit \xEEn Tintora!"},
};

// The language Tintora must pick under the locale this process runs in.
const Language &ExpectedLanguage()
{
    char name[100] = "";
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, name, sizeof name);
    for (const Language &l : kLanguages)
        if (strcmp(name, l.localeName) == 0)
            return l;
    return kLanguages[0];
}

TEST_F(TintoraWindowTest, TheFirstRunSpeaksTheLocalesLanguageAsksOnceAndKeepsTheAnswer)
{
    const Language &expected = ExpectedLanguage();
    char wanted[8] = "";
    if (GetEnvironmentVariableA("QV_TINTORA_LOCALE_LANGUAGE", wanted, sizeof wanted))
        ASSERT_EQ(expected.number, atoi(wanted)) << "the test does not run under the locale the build chose";
    bool easy = expected.number % 2 == 1;   // German, French and Portuguese answer Yes
    AnswerWelcomeQuestion(easy ? IDYES : IDNO);
    int mode = -1, language = -1;
    size_t linesBeforeTheWindow = 0;
    Run({Picture()}, [&] {
        mode = GetControlValue(TC_MODE);
        language = GetControlValue(TC_LANGUAGE);
        linesBeforeTheWindow = Lines(ReadDataFile("Tintora.ini")).size();
    });
    EXPECT_EQ(gQuestion.substr(0, gQuestion.find('\n')), expected.welcome) << gQuestion;
    EXPECT_EQ(language, expected.number);
    EXPECT_EQ(mode, easy ? MODE_EASY : MODE_EXPERT);
    EXPECT_EQ(linesBeforeTheWindow, 130u);   // written at once
    std::vector<std::string> lines = Lines(ReadDataFile("Tintora.ini"));
    ASSERT_EQ(lines.size(), 130u);
    EXPECT_EQ(lines[TC_LANGUAGE + 9], std::to_string(expected.number));
    EXPECT_EQ(lines[TC_MODE + 9], easy ? "0" : "1");

    // the next start finds its settings file, asks nothing and speaks the same language
    bool asked = false;
    Run({Picture()}, [&] {
        asked = FindWelcomeBox() != nullptr;
        language = GetControlValue(TC_LANGUAGE);
    });
    EXPECT_FALSE(asked);
    EXPECT_EQ(language, expected.number);
}

} // namespace
