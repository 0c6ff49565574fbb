// Grisella's hover help in its real window, in both languages: the help box shows the long-text
// row of the control under the pointer as the program carries it, with the slider and tab
// sentences after it, the rows that stand for the preset combos, links and colour boxes, the
// preview's own row, the row of the control under the screen pointer, and no change while the
// help check box is off.
#include "grisella_program_window.h"
#include "framework/language_texts.h"
#include "framework/pointer.h"
#include "framework/text_resource_checks.h"

using namespace grisella_test;

namespace {

// The program's own long-text file in a language (0 English, 1 German).
LanguageFileRows LongTexts(int language)
{
    const char *name = language == 1 ? "GERMANTEXT.TXT" : "ENGLISHTEXT.TXT";
    return ReadLanguageRows(name, LoadRawTextResource(name), 4, 310);
}

// The help box's text after the pointer entered control n (the event as the window's pointer
// tracking raises it, through the host's hook).
std::string HelpAfterEntering(int n)
{
    SetControlText(326, "");
    FireControlEvent(n, EV_MOUSE_LEAVE, 0, WM_MOUSEMOVE, 0, 0, 1, 0);
    FireControlEvent(n, EV_MOUSE_ENTER, 0, WM_MOUSEMOVE, 0, 0, 1, 0);
    return GetControlText(326);
}

TEST_F(GrisellaProgramTest, HoverHelpShowsEachControlsRowInBothLanguages)
{
    WriteSettings();
    Run({}, [] {
        ASSERT_EQ(GetControlValue(EC_MODE), 3) << "Advanced Mode, where the main tab has help";
        ASSERT_EQ(GetControlValue(328), 1) << "help on";
        for (int language : {1, 0}) {
            SCOPED_TRACE(language ? "German" : "English");
            // the language's files into the window's tables, as the language combo loads them
            const EffectsLanguage &files = kBlackWhiteWindow.language;
            LoadLanguageTexts(language, files.textArray, files.shortTextArray, files.scratchArray,
                              files.widthControl, files.maxText, files.maxShortText);
            LanguageFileRows texts = LongTexts(language);
            const std::string slider = " " + texts.rows[409], tab = " " + texts.rows[412];
            // control entered, the text the help box shows
            const std::pair<int, std::string> cases[] = {
                {19, texts.rows[19] + slider},      // Tone Intensity, a slider
                {350, texts.rows[350] + slider},    // brush Size
                {310, texts.rows[310] + tab},       // the main tab
                {311, texts.rows[311] + tab},       // the info tab
                {141, texts.rows[141]},             // the preview tabs: no Shift-click sentence
                {38, texts.rows[38]},               // Zones, a check box
                {EC_MODE, texts.rows[0]},           // a combo box
                {343, texts.rows[343]},             // the brush tool's picture
                {84, texts.rows[84]},               // Reset
                {170, texts.rows[170]},             // the preset combos share row 170
                {181, texts.rows[170]},
                {195, texts.rows[189]},             // the "More..." links share row 189
                {150, texts.rows[150]},             // the colour boxes share row 150
                {157, texts.rows[150]},
                {EC_PREVIEW, texts.rows[401]},      // the preview's own row
            };
            for (const auto &c : cases) {
                EXPECT_FALSE(c.second.empty()) << c.first;
                EXPECT_EQ(HelpAfterEntering(c.first), c.second) << "control " << c.first;
            }
        }
        // the screen pointer resting on the Reset button, as the window's hover tracking sees it
        // (English, the language loaded last)
        const std::string reset = LongTexts(0).rows[84];
        SetForegroundWindow(gFilterWindow.window);
        RECT r;
        ASSERT_TRUE(GetWindowRect(WindowOf(84), &r));
        SetControlText(326, "");
        bool shown = false;
        for (int wait = 0; wait < 6000 && !shown; wait++) {   // up to a minute on a loaded machine
            if (GetForegroundWindow() != gFilterWindow.window)
                SetForegroundWindow(gFilterWindow.window);
            SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            TrackHover(gFilterWindow.window);
            shown = GetControlText(326) == reset;
            if (!shown)
                Sleep(10);
        }
        EXPECT_TRUE(shown) << GetControlText(326);

        // with the help check box off the box keeps its text
        SetControlValue(328, 0);
        SetControlText(326, "kept");
        FireControlEvent(19, EV_MOUSE_ENTER, 0, WM_MOUSEMOVE, 0, 0, 1, 0);
        EXPECT_STREQ(GetControlText(326), "kept");
        SetControlValue(328, 1);
    });
}

} // namespace
