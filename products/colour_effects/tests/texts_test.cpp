// Huevara's long and short language files as the program carries them: every file reads
// without stray entries, the rows the program quotes are there word for word, every control
// with hover help has its help text in both languages, no row outgrows its table, German has
// the rows, items and separators of English, and the formats take the program's numbers. The
// preview cursors are there at both sizes.
#include <gtest/gtest.h>
#include "products/colour_effects/control_table.h"
#include "products/effects/tests/effects_language_checks.h"

namespace {

using namespace effects_language_checks;

// The long texts that the program's behaviour rests on (rows 400, 403, 407, 409 to 412 are
// written x90, x93, x97, x99 to x102 in the files).
const QuotedRow kQuotedTexts[] = {
    {150, "Click on one of the color boxes to select which color area will be adjusted in the image. You can select "
          "individual brightness, contrast, hue and saturation settings for each color."},
    {170, "This combo box contains various effect presets. The presets of all combo boxes are combined to one final "
          "effect."},
    {189, "The 'More...' hyper link switches to the appropriate mode for adjusting the effect in greater detail."},
    {400, "No description available ..."},
    {403, "Sorry, but the following preset file can't be opened:\\\\%s\\To correct this problem please choose 'Own "
          "Defaults'\\from the 'On Reset' combo box on the Prefs tab \\and select a preset file."},
    {407, "The HTML Manual can't be found.\\Make sure that it is installed."},
    {409, "Double click the slider label to reset the slider to its default value."},
    {410, "Sorry, no logged settings were found for the current image."},
    {411, "Please activate an effect or the M button,\\otherwise you do not see what you are drawing!"},
    {412, "Shift click a tab button to reset its controls to default values."},
};

// The short texts: tab captions, the tool menus, labels, menus, slider labels, dialog titles
// and formats.
const QuotedRow kQuotedShortTexts[] = {
    {0, "Preset"}, {1, "Preset\\Main\\Select\\FX1\\FX2\\Mask"}, {2, "Eraser"}, {3, "Brush"}, {4, "Preset\\Adjust"},
    {10, "Main - Tone"}, {11, "Main - Color"}, {12, "Main - Bicolor"}, {13, "Main - Saturation"},
    {14, "Select - Brightness"}, {15, "Select - Contrast"}, {16, "Select - Hue"}, {17, "Select - Saturation"},
    {18, "FX2 - Glow"}, {19, "Mask - Tonal - Brightness"}, {20, "Mask - Tonal - Color"},
    {21, "Mask - Tonal - Saturation"}, {22, "Main - Red"}, {23, "Main - Green"}, {24, "Main - Blue"},
    {25, "FX1 - Grad"}, {26, "FX1 - ND-Grad"}, {27, "FX2 - Diffusion"}, {28, "FX2 - Vignette"},
    {29, "Mask - Linear"}, {30, "Mask - Circular"},
    {38, "Generic"}, {39, "Other"},
    {40, "Mode"}, {41, "Controls"}, {44, "Gradient"}, {45, "Method"}, {46, "Type"}, {47, "On Start Up"},
    {48, "Language"}, {49, "Edge"}, {50, "Mask"}, {51, "Skin"},
    {55, "Copy Settings To Preview 1"}, {56, "Copy Settings To Preview 2"}, {57, "Copy Settings To Preview 3"},
    {60, "Hue"}, {61, "Green Hue"}, {62, "Saturation"}, {63, "Green Sat"},
    {64, "File\\Preset\\Show\\Disable\\Help"}, {65, "No effect is active"},
    {66, "HTML Manual..."}, {67, "PDF Manual..."}, {68, "Product Page..."}, {69, "About..."},
    {75, "Reset Preset Folder"},
    {128, "Offset"}, {129, "Size"}, {130, "Show All"},
    {139, "Default Settings"}, {140, "Previous Settings"}, {141, "Own Defaults"}, {142, "Logged Settings"},
    {143, "Define Own Defaults"},
    {147, "Balance"}, {148, "Low Sat."}, {149, "High Sat."},
    {150, "Contrast"}, {151, "Shadows"}, {152, "Highlights"}, {153, "Please choose a color:"},
    {154, "Open Preset..."}, {155, "Save Preset..."}, {156, "Open Preset"}, {157, "Failed to open preset file."},
    {158, "Save Preset As"}, {159, "Failed to save preset file."}, {160, "Save Preset As..."},
    {161, "Thumbnails"}, {162, "Icons"}, {163, "List"}, {164, "Very Large Thumbs"}, {165, "Large Thumbs"},
    {166, "Medium Thumbs"}, {167, "Small Thumbs"}, {168, "Very Small Thumbs"}, {169, "Labels"},
    {170, "Multi-CPU Off (%d CPUs)"}, {171, "Show Blown Highlights"},
};

// The German short texts the program fixes: the labels, the preset file dialogs, and the slider
// labels that must match the German captions of the sliders they rename.
const QuotedRow kQuotedGermanShortTexts[] = {
    {40, "Modus"}, {41, "Regler"}, {44, "Gradient"}, {45, "Methode"}, {46, "Typ"},
    {47, "Beim Start"}, {48, "Sprache"}, {49, "Muster"}, {50, "Maske"}, {51, "Skin"},
    {61, "Grün"}, {148, "Schwach"}, {149, "Stark"}, {151, "Schatten"}, {152, "Lichter"},
    {156, "Preset Öffnen"}, {157, "Fehler beim Öffnen der Presetdatei."},
    {158, "Preset Speichern Als"}, {159, "Fehler beim Speichern der Presetdatei."},
};

TEST(HuevaraTexts, BothLanguagesReadWithEveryRowOfEnglishAndEveryHelpText)
{
    // the rows that stand for a group of controls, the manual's introduction, and the messages
    const Problems p =
        CheckLanguageFiles(kColourEffectsWindow, {150, 170, 189, 400, 401, 402, 403, 406, 407, 409, 410, 411, 412});
    EXPECT_TRUE(p.empty()) << JoinProblems(p);
}

TEST(HuevaraTexts, TheQuotedRowsAreThereWordForWord)
{
    const Problems p = CheckQuotedFiles(kQuotedTexts, kQuotedShortTexts, kQuotedGermanShortTexts);
    EXPECT_TRUE(p.empty()) << JoinProblems(p);
}

// The labels that the language switch puts on the Grad's and the ND-Grad's type combos (short
// texts 42 and 43) are the label the combos are declared with ("Gradient" would rename them),
// in both languages; the slider labels that the linked sliders and the Grad type put back are
// the captions of those sliders.
TEST(HuevaraTexts, TheLabelsTheProgramSetsMatchTheControlsTheyName)
{
    const LanguageFileRows english = Read("ENGLISHTEXT2.TXT"), german = Read("GERMANTEXT2.TXT");
    const LanguageFileRows captions[2] = {Read("ENGLISHCONTROLS.TXT"), Read("GERMANCONTROLS.TXT")};
    for (int row : {42, 43}) {
        EXPECT_EQ(english.rows.at(row), FindEffectsControl(kColourEffectsWindow, 76)->row.label) << row;
        EXPECT_EQ(german.rows.at(row), german.rows.at(46)) << row;   // "Typ", the label of the other type combos
    }
    // Low Sat., High Sat., Green Hue and the Grad's linear Offset as the caption files name the
    // sliders
    const std::pair<int, int> sliderRows[] = {{148, 83}, {149, 133}, {61, 52}, {128, 78}};
    for (int language = 0; language < 2; language++) {
        const LanguageFileRows &texts = language ? german : english;
        for (const auto &s : sliderRows) {
            std::string caption = captions[language].rows.at(s.second);
            while (!caption.empty() && caption.back() == ' ')
                caption.pop_back();
            EXPECT_EQ(texts.rows.at(s.first), caption) << "short text " << s.first << ", language " << language;
        }
    }
}

TEST(HuevaraTexts, TheFormatsTakeTheProgramsNumbersInBothLanguages)
{
    const Problems p = CheckFormats({400, 402, 406, 407, 409, 410, 411, 412});   // shown as they are
    EXPECT_TRUE(p.empty()) << JoinProblems(p);
}

TEST(HuevaraCursors, EveryToolCursorLoadsAtBothSizes)
{
    const Problems p = CheckToolCursors();
    EXPECT_TRUE(p.empty()) << JoinProblems(p);
}

}   // namespace
