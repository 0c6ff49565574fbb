// Huevara's hover help in its real window, in both languages, on a sample of controls from
// every page and the rows around the preview: the help box shows the long-text row of the
// control under the pointer as the program carries it, with the slider and tab sentences after
// it, the links' shared row and the preview's own row; the colour slot boxes' row names hue and
// saturation in German too; and the screen pointer resting on a control shows its row. (The
// shared rows of the colour boxes and preset combos in English, Easy Mode and the help switch
// are checked with the program's other window tests.)
#include "huevara_program_window.h"
#include "products/colour_effects/control_table.h"
#include "products/effects/tests/effects_hover_checks.h"

using namespace huevara_test;
using namespace effects_hover_checks;

namespace {

TEST_F(HuevaraProgramTest, HoverHelpShowsEachControlsRowInBothLanguages)
{
    WriteSettings();
    Run({}, [] {
        ASSERT_EQ(GetControlValue(EC_MODE), 3) << "Advanced Mode, where the main tab has help";
        ASSERT_EQ(GetControlValue(HELP_SWITCH), 1) << "help on";
        for (int language : {1, 0}) {
            SCOPED_TRACE(language ? "German" : "English");
            LoadLanguage(kColourEffectsWindow, language);
            LanguageFileRows texts = LongTexts(language);
            const std::string slider = " " + texts.rows[SLIDER_HINT_ROW], tab = " " + texts.rows[TAB_HINT_ROW];
            // control entered, the text the help box shows
            const std::pair<int, std::string> cases[] = {
                {19, texts.rows[19] + slider},      // Tone Intensity, a slider of the Main page
                {292, texts.rows[292] + slider},    // Colorshift Green Sat., a hidden slider
                {111, texts.rows[111] + slider},    // Select Red Hue
                {21, texts.rows[21] + slider},      // Paper Intensity (FX2)
                {350, texts.rows[350] + slider},    // brush Size (Mask)
                {311, texts.rows[311] + tab},       // the info tab
                {38, texts.rows[38]},               // Sat Fix, a check box
                {47, texts.rows[47]},               // the hue link, a check box without caption
                {EC_MODE, texts.rows[0]},           // a combo box
                {76, texts.rows[76]},               // the Grad type
                {135, texts.rows[135]},             // a Grad colour box
                {341, texts.rows[341]},             // the eyedropper's picture
                {84, texts.rows[84]},               // Reset
                {338, texts.rows[338]},             // Language (Prefs)
                {195, texts.rows[189]},             // the "More..." links share row 189
                {EC_PREVIEW, texts.rows[401]},      // the preview's own row
            };
            for (const auto &c : cases) {
                EXPECT_FALSE(c.second.empty()) << c.first;
                EXPECT_EQ(HelpAfterEntering(c.first), c.second) << "control " << c.first;
            }
            // the slot boxes' row names hue and saturation in both languages
            const std::string boxes = HelpAfterEntering(150);
            EXPECT_EQ(boxes, texts.rows[150]);
            EXPECT_NE(boxes.find(language ? "Farbton" : "hue"), std::string::npos) << boxes;
            EXPECT_NE(boxes.find(language ? "ttigung" : "saturation"), std::string::npos) << boxes;
        }
        // the screen pointer resting on the Reset button, as the window's hover tracking sees it
        // (English, the language loaded last)
        std::string shown;
        EXPECT_TRUE(PointerRestingShows(WindowOf(84), LongTexts(0).rows[84], &shown)) << shown;
    });
}

} // namespace
