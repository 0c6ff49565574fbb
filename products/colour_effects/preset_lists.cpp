// Huevara's entries of the preset lists: which settings put each effect group in use (a Main
// group by its Intensity, its next four sliders and its curve, which is the curve of the same
// number; a Select group by its column of the slot table; the others by their main controls),
// what resetting a group does (the kinds' own resets; no group needs values of its own), the
// separator rows of the category combos, and the quick panel under the preset list, which
// shows the Fade's Main Intensity where a preset's controls do not fit or it holds several
// groups, so that the whole look can be faded; the preset menus of the pages' arrow buttons,
// and the Save Preset dialog's texts in English and German (code page 1252, as the dialog
// shows them).
#include "products/colour_effects/preset_lists.h"

namespace {

using namespace group_tests;

enum { MAIN_INTENSITY = 101, MASK_GROUP = 25 };

const PresetMenuRules kMenus = {
    // PresetMenuCategory: the category each group's arrow offers (Tone: Development, Color:
    // Color Filter, Bicolor: Lab Color, the Select groups: Color Film, ...)
    {9, 5, 10, -1, -1, -1, 11, 3, 3, 3, 3, 15, 16, 7, 17, -1, 6, 7, 8, 20, 13, 12, 4, 14, -1, 21, -1},
    // Advanced Mode, groups sharing a sheet: the FX1 filters (Color Warmth, Summer Colors and
    // the Polarizer rows of Neutral), Glow and Vignette, Paper and Film Grain
    {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1},
     {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {15, 16, 7}, {15, 16, 7}, {15, 16, 7},
     {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {20, 13, -1}, {20, 13, -1},
     {12, 4, -1}, {12, 4, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}},
    {3, 4, 5},      // Red, Green, Blue
    {24, 26},       // Brush, Fade
    7, 4, -1,       // Neutral after other categories: None and the three Polarizer rows
    17, 3,          // ND-Grad: Neutral without the Polarizer rows
    -1, -1, -1,     // no partial colour
    {{3, 0}, {4, 1}},   // Color Film; Film Grain with its Generic submenu
    {"Agfa", "Fuji", "Kodak", "Polaroid", nullptr, nullptr},
    {"Agfa", "Fuji", "Koda", "Polaroid", nullptr, nullptr},
    {14, 17},       // Frame and False Colors repaint the main tab
    9,              // Development
    160, 0, 353, 7, 4,
    160, 352, 2,
    162, 356, 1, 0, 24, 2, 26,
    {7, 8, 9, 10},
    1,              // an arrow without a group opens no menu
    {15, 16, 17},   // Color Warmth, Summer Colors and False Colors without separators
    {6, 7}, 76,     // after the Grad and Neutral menus the Grad type re-applies
};

} // namespace

const EffectsPresetLists kColourEffectsPresetLists = {
    {
        Curve(0, 19, 20, 25, 26, 22),                      // 0 Main - Tone
        Curve(1, 44, 45, 46, 48, 79),                      // 1 Main - Color
        Curve(2, 43, 59, 80, 88, 130),                     // 2 Main - Bicolor
        Curve(3, 245, 246, 247, 248, 250),                 // 3 Main - Red
        Curve(4, 251, 252, 253, 254, 256),                 // 4 Main - Green
        Curve(5, 257, 258, 259, 260, 262),                 // 5 Main - Blue
        Curve(6, 81, 82, 83, 133, 58),                     // 6 Main - Saturation
        Slots(0), Slots(1), Slots(2), Slots(3),            // 7..10 Select Brightness .. Saturation
        Any(132, 34),                                      // 11 Color Warmth
        Any(54),                                           // 12 Summer Color
        Any(24, 42, 286, 56),                              // 13 Polarizer
        Any(50),                                           // 14 Colorshift
        Never(),                                           // 15 (empty)
        Any(77),                                           // 16 Grad
        Any(184, 185),                                     // 17 ND-Grad
        Any(30), Any(121), Any(28), Any(21), Any(70), Any(110),   // 18 Diffusion .. 23 Frame
        Never(),                                           // 24 Brush: saved only when ticked
        Any(1),                                            // 25 Mask
        Any(101, 203, 204, 205, 241),                      // 26 Fade
    },
    nullptr,   // group 0 is a Main group like the others
    7,         // the Main groups redraw the curve when the Main page shows
    {
        {0, -1, -1, -1, -1},      // 3 Color Film
        {0, 7, 13, -1, -1},       // 4 Film Grain
        {0, 14, 21, 31, -1},      // 5 Color Filter
        {0, 7, 16, -1, -1},       // 6 Color Grad (positions among the grad colours)
        {0, 3, 7, 17, -1},        // 7 Neutral
        {0, 12, 16, -1, -1},      // 8 Diffusion
        {0, 6, 12, 16, 21},       // 9 Development
        {0, 3, 9, -1, -1},        // 10 Lab Color
        {0, 4, 7, -1, -1},        // 11 Saturation
        {0, 4, 7, -1, -1},        // 12 Paper
        {0, 5, 13, -1, -1},       // 13 Vignette
        {0, 6, 12, -1, -1},       // 14 Frame
        {0, -1, -1, -1, -1},      // 15 Color Warmth
        {0, -1, -1, -1, -1},      // 16 Summer Colors
        {0, -1, -1, -1, -1},      // 17 False Colors
        {0, -1, -1, -1, -1},      // 18 Triple Grad
        {0, 3, -1, -1, -1},       // 19 Night Effect
        {0, -1, -1, -1, -1},      // 20 Glow
    },
    {
        {{"Save Preset", "Preset Name", "Settings", "Check All", "Check None", "Save", "Cancel",
          "Main", "Select", "FX1", "FX2", "Mask",
          "Tone", "Color", "Bicolor", "Red", "Green", "Blue", "Saturation",
          "Brightness", "Contrast", "Hue", "Saturation",
          "Color Warmth", "Summer Color", "Polarizer", "Colorshift", "", "Grad", "ND-Grad",
          "Diffusion", "Glow", "Vignette", "Paper", "Grain", "Frame",
          "Brush", "Mask", "Fade"},
         "Please enter a preset name!",
         "The preset name contains an illegal letter.",
         "Please activate at least one check box under Settings!",
         "Do you want to overwrite the existing preset with the same name?"},
        {{"Preset Speichern", "Presetname", "Einstellungen", "Alle W\xe4hlen", "Keins W\xe4hlen", "Speichern",
          "Abbruch",
          "Haupt", "Wahl", "FX1", "FX2", "Maske",
          "Ton", "Farbe", "Zweifarbig", "Rot", "Gr\xfcn", "Blau", "S\xe4ttigung",
          "Helligkeit", "Kontrast", "Farbton", "S\xe4ttigung",
          "Farbw\xe4rme", "Sommerfarben", "Polfilter", "Farbschub", "", "Grad", "ND-Grad",
          "Diffusion", "Gl\xfchen", "Vignette", "Papier", "Korn", "Rahmen",
          "Pinsel", "Maske", "Verblassen"},
         "Bitte geben Sie einen Presetnamen ein!",
         "Der Presetname enth\xe4lt ein illegales Zeichen.",
         "Bitte aktivieren sie wenigstens ein K\xe4stchen unter Einstellungen!",
         "M\xf6" "chten Sie das bereits existierende Preset mit dem selben Namen \xfc" "berschreiben?"},
    },
    &kMenus,
    150,       // the Save Preset dialog's template
    MAIN_INTENSITY,   // under the list for a preset of several groups, or of the Mask group
    MASK_GROUP,
};
