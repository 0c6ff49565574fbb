// Grisella's hover help in its real window, in both languages: the help box shows the long-text
// row of the control under the pointer as the program carries it, with the slider and tab
// sentences after it, the rows that stand for the preset combos, links and colour boxes, the
// preview's own row, the row of the control under the screen pointer, and no change while the
// help check box is off.
#include "grisella_program_window.h"
#include "products/effects/tests/effects_hover_checks.h"

using namespace grisella_test;
using namespace effects_hover_checks;

namespace {

TEST_F(GrisellaProgramTest, HoverHelpShowsEachControlsRowInBothLanguages)
{
    WriteSettings();
    Run({}, [] {
        ASSERT_EQ(GetControlValue(EC_MODE), 3) << "Advanced Mode, where the main tab has help";
        ASSERT_EQ(GetControlValue(328), 1) << "help on";
        for (int language : {1, 0}) {
            SCOPED_TRACE(language ? "German" : "English");
            LoadLanguage(kBlackWhiteWindow, language);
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
        std::string shown;
        EXPECT_TRUE(PointerRestingShows(WindowOf(84), LongTexts(0).rows[84], &shown)) << shown;

        // with the help check box off the box keeps its text
        EXPECT_TRUE(HelpKeptWhileSwitchedOff(19));
    });
}

} // namespace
