// Grisella's long and short language files as the program carries them: every file reads
// without stray entries, the rows the program quotes are there word for word, every control
// with hover help has its help text in both languages, no row outgrows its table, German has
// the rows, items and separators of English, and the formats take the program's numbers. The
// preview cursors are there at both sizes.
#include <gtest/gtest.h>
#include "products/black_white/control_table.h"
#include "products/effects/tests/effects_language_checks.h"

namespace {

using namespace effects_language_checks;

// The long texts that the program's behaviour rests on (rows 400, 409 and 412 are written
// x90, x99 and x102 in the files).
const QuotedRow kQuotedTexts[] = {
    {150, "Click on one of the color boxes to select which color area will be adjusted in the image. You can select "
          "individual brightness, contrast and colorkey settings for each color."},
    {170, "This combo box contains various effect presets. The presets of all combo boxes are combined to one final "
          "effect."},
    {189, "The 'More...' hyper link switches to the appropriate mode for adjusting the effect in greater detail."},
    {400, "No description available ..."},
    {403, "Sorry, but the following preset file can't be opened:\\\\%s\\To correct this problem please choose 'Own "
          "Defaults'\\from the 'On Reset' combo box on the Prefs tab \\and select a preset file."},
    {407, "The HTML Manual can't be found.\\Make sure that it is installed."},
    {409, "Double click the slider label to reset the slider to its default value."},
    {410, "Sorry, no logged settings were found for the current image."},
    {412, "Shift click a tab button to reset its controls to default values."},
};

// The short texts: tab captions, tool menus, labels, menus, dialog titles and formats.
const QuotedRow kQuotedShortTexts[] = {
    {0, "Preset"}, {1, "Preset\\FX1\\Select\\Main\\FX2\\Mask"}, {2, "Eraser"}, {3, "Brush"}, {4, "Preset\\Adjust"},
    {8, "Polarizer"}, {9, "Dynamic Contrast"}, {10, "Tone"}, {11, "Color"}, {12, "Bicolor"},
    {14, "Brightness"}, {15, "Contrast"}, {16, "Colorkey"}, {18, "Glow"},
    {19, "Mask Brightness"}, {20, "Mask Color"}, {21, "Mask Saturation"}, {22, "Red"}, {23, "Green"}, {24, "Blue"},
    {25, "Aging"}, {26, "ND-Grad"}, {27, "Diffusion"}, {28, "Vignette"}, {29, "Mask Linear"}, {30, "Mask Circular"},
    {34, "Open Own Defaults Preset"}, {38, "Generic"}, {39, "Other"},
    {40, "Mode"}, {41, "Controls"}, {42, "Gradient"}, {43, "Gradient"}, {44, "Gradient"}, {45, "Method"},
    {46, "Type"}, {47, "On Start Up"}, {48, "Language"}, {49, "Edge"}, {50, "Mask"}, {51, "Skin"},
    {55, "Copy Settings To Preview 1"}, {56, "Copy Settings To Preview 2"}, {57, "Copy Settings To Preview 3"},
    {64, "File\\Preset\\Show\\Disable\\Help"},
    {66, "HTML Manual..."}, {67, "PDF Manual..."}, {68, "Product Page..."}, {69, "About..."},
    {75, "Reset Preset Folder"},
    {80, "Hue"}, {81, "Range"}, {82, "Shadow-Hue"}, {85, "Amount"}, {86, "Amount A"},
    {128, "Offset"}, {129, "Size"}, {130, "Show All"},
    {139, "Default Settings"}, {140, "Previous Settings"}, {141, "Own Defaults"}, {142, "Logged Settings"},
    {143, "Define Own Defaults"},
    {150, "Contrast"}, {151, "Shadows"}, {152, "Highlights"}, {153, "Please choose a color:"},
    {154, "Open Preset..."}, {155, "Save Preset..."}, {156, "Open Preset"}, {157, "Failed to open preset file."},
    {158, "Save Preset As"}, {159, "Failed to save preset file."}, {160, "Save Preset As..."},
    {161, "Thumbnails"}, {162, "Icons"}, {163, "List"}, {164, "Very Large Thumbs"}, {165, "Large Thumbs"},
    {166, "Medium Thumbs"}, {167, "Small Thumbs"}, {168, "Very Small Thumbs"}, {169, "Labels"},
    {170, "Multi-CPU Off (%d CPUs)"}, {171, "Show Blown Highlights"},
};

// The German short texts the program fixes: the labels and the preset file dialogs.
const QuotedRow kQuotedGermanShortTexts[] = {
    {40, "Modus"}, {41, "Regler"}, {43, "Gradient"}, {44, "Gradient"}, {45, "Methode"}, {46, "Typ"},
    {47, "Beim Start"}, {48, "Sprache"}, {49, "Muster"}, {50, "Maske"}, {51, "Skin"},
    {156, "Preset Öffnen"}, {157, "Fehler beim Öffnen der Presetdatei."},
    {158, "Preset Speichern Als"}, {159, "Fehler beim Speichern der Presetdatei."},
};

TEST(GrisellaTexts, BothLanguagesReadWithEveryRowOfEnglishAndEveryHelpText)
{
    // the rows that stand for a group of controls, and the messages
    const Problems p = CheckLanguageFiles(kBlackWhiteWindow, {150, 170, 189, 400, 401, 403, 406, 407, 409, 410, 412});
    EXPECT_TRUE(p.empty()) << JoinProblems(p);
}

TEST(GrisellaTexts, TheQuotedRowsAreThereWordForWord)
{
    const Problems p = CheckQuotedFiles(kQuotedTexts, kQuotedShortTexts, kQuotedGermanShortTexts);
    EXPECT_TRUE(p.empty()) << JoinProblems(p);
}

TEST(GrisellaTexts, TheFormatsTakeTheProgramsNumbersInBothLanguages)
{
    const Problems p = CheckFormats({});
    EXPECT_TRUE(p.empty()) << JoinProblems(p);
}

TEST(GrisellaCursors, EveryToolCursorLoadsAtBothSizes)
{
    const Problems p = CheckToolCursors();
    EXPECT_TRUE(p.empty()) << JoinProblems(p);
}

}   // namespace
