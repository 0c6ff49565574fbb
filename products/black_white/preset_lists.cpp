// Grisella's entries of the preset lists: which settings put each effect group in use, what
// resetting a group does, the separator rows of the quick preset combos, the preset menus of
// the arrow buttons and the Save Preset dialog's texts in English and German (code page
// 1252, as the dialog shows them).
#include "products/black_white/preset_lists.h"

namespace {

// 270 := 0 with its commit event, 50 := 75, 232 := 0, 233 := 0
const GroupResetValue kGroupZeroReset[] = {{270, 0, 1}, {50, 75, 0}, {232, 0, 0}, {233, 0, 0}, {-1, 0, 0}};

using namespace group_tests;

const PresetMenuRules kMenus = {
    // GroupMenuCategory
    {5, 6, 9, -1, 10, 15, 6, 3, -1, 16, -1, 8, 11, 18, -1, -1, -1, -1, 7, 20, 13, 12, 4, 14, -1, 21, -1},
    // Advanced Mode, groups sharing a sheet: BW Filter and Neutral, Tonal FX and Aging, Glow
    // and Vignette, Paper and Film Grain
    {{5, 6, -1}, {5, 6, -1}, {-1, -1, -1}, {-1, -1, -1}, {10, 15, -1}, {10, 15, -1}, {-1, -1, -1},
     {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1},
     {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {20, 13, -1}, {20, 13, -1},
     {12, 4, -1}, {12, 4, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}},
    {14, 15, 16},   // Red, Green, Blue
    {24, 26},       // Brush, Fade
    6, 4, 1,        // Neutral: None and the three Polarizer rows; alone for the Polarizer
    6, 3,           // ND-Grad: Neutral without the Polarizer rows
    12, 135, 17,    // Color with "Partial" on: Partial Color
    {{3, 0}, {4, 1}},   // BW Film; Film Grain with its Generic submenu
    {"Agfa", "Fuji", "Ilford", "Kodak", "Polaroid", nullptr},
    {"Agfa", "Fuji", "Ilford", "Koda", "Polaroid", nullptr},
    {14, -1},       // Frame
    8,              // Development
    160, 11, 353, 7, 3,
    160, 352, 2,
    162, 356, 1, 0, 24, 2, 26,
    {7, 8, -1, -1},
    0,              // without a group: a menu of "None"
    {-1, -1, -1},
    {-1, -1}, -1,   // no commit afterwards
};

} // namespace

const EffectsPresetLists kBlackWhitePresetLists = {
    {
        {GROUP_ALWAYS_ACTIVE, {-1, -1, -1, -1, -1}, 0},   // 0 B&W
        Any(24, 42, 286, 56),                              // 1 Polarizer
        Any(76),                                           // 2 Dynamic Contrast
        Any(137),                                          // 3 Tonal Look
        Any(140),                                          // 4 Lab FX
        Any(166),                                          // 5 Aging
        Any(184, 185),                                     // 6 ND-Grad
        Slots(0), Slots(1), Slots(2),                      // 7 Brightness, 8 Contrast, 9 Colorkey
        Never(),                                           // 10
        Curve(0, 19, 20, 25, 26, 22),                      // 11 Tone
        Curve(1, 44, 45, 46, 48, 79),                      // 12 Color
        Curve(2, 43, 59, 80, 88, 130),                     // 13 Bicolor
        Curve(3, 245, 246, 247, 248, 250),                 // 14 Red
        Curve(4, 251, 252, 253, 254, 256),                 // 15 Green
        Curve(5, 257, 258, 259, 260, 262),                 // 16 Blue
        Never(),                                           // 17
        Any(30), Any(121), Any(28), Any(21), Any(70), Any(110),   // 18 Diffusion .. 23 Frame
        Never(),                                           // 24 Brush
        Any(1),                                            // 25 Mask
        Any(101, 203, 204, 205, 241),                      // 26 Fade
    },
    kGroupZeroReset,
    7,   // the FX1 groups redraw the curve first when the Main page shows
    {
        {0, 5, 66, -1, -1},       // 3 BW Film
        {0, 7, -1, -1, -1},       // 4 Film Grain
        {0, 3, 15, 18, -1},       // 5 BW Filter
        {0, 3, 7, 17, -1},        // 6 Neutral
        {0, 12, 16, 22, -1},      // 7 Diffusion
        {0, 6, 12, 14, 20},       // 8 Development
        {0, -1, -1, -1, -1},      // 9 Dynamics
        {0, 5, 13, -1, -1},       // 10 Tonal FX
        {0, 25, -1, -1, -1},      // 11 Color Toner
        {0, 4, 8, 15, -1},        // 12 Paper
        {0, 3, 6, 14, 17},        // 13 Vignette
        {0, 6, 12, -1, -1},       // 14 Frame
        {0, -1, -1, -1, -1},      // 15 Aging
        {0, -1, -1, -1, -1},      // 16 Colorkey
        {0, 8, -1, -1, -1},       // 17 Partial Color
        {0, -1, -1, -1, -1},      // 18 Bicolor
        {0, 3, -1, -1, -1},       // 19
        {0, -1, -1, -1, -1},      // 20 Glow
    },
    {
        {{"Save Preset", "Preset Name", "Settings", "Check All", "Check None", "Save", "Cancel",
          "FX1", "Select", "Main", "FX2", "Mask",
          "B&&W", "Polarizer", "Dynamic Contr.", "Tonal Look", "Lab", "Aging", "ND-Grad",
          "Brightness", "Contrast", "Colorkey", "",
          "Tone", "Color", "Bicolor", "Red", "Green", "Blue", "",
          "Diffusion", "Glow", "Vignette", "Paper", "Grain", "Frame",
          "Brush", "Mask", "Fade"},
         "Please enter a preset name!",
         "The preset name contains an illegal letter.",
         "Please activate at least one check box under Settings!",
         "Do you want to overwrite the existing preset with the same name?"},
        {{"Preset Speichern", "Presetname", "Einstellungen", "Alle W\xe4hlen", "Keins W\xe4hlen", "Speichern",
          "Abbruch",
          "FX1", "Wahl", "Haupt", "FX2", "Maske",
          "S/W", "Polfilter", "Dynamischer Kontrast", "Tonaler Look", "Labor", "Alterung", "ND-Grad",
          "Helligkeit", "Kontrast", "Colorkey", "",
          "Ton", "Farbe", "Zweifarbig", "Rot", "Gr\xfcn", "Blau", "",
          "Diffusion", "Gl\xfchen", "Vignette", "Papier", "Korn", "Rahmen",
          "Pinsel", "Maske", "Verblassen"},
         "Bitte geben Sie einen Presetnamen ein!",
         "Der Presetname enth\xe4lt ein illegales Zeichen.",
         "Bitte aktivieren sie wenigstens ein K\xe4stchen unter Einstellungen!",
         "M\xf6" "chten Sie das bereits existierende Preset mit dem selben Namen \xfc" "berschreiben?"},
    },
    &kMenus,
    150,   // the dialog resource "Save Preset"
    101,   // Main Intensity
    25,    // Mask
};
