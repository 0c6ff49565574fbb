// Huevara's entries of the preset lists: which settings put each effect group in use (a Main
// group by its Intensity, its next four sliders and its curve, which is the curve of the same
// number; a Select group by its column of the slot table; the others by their main controls),
// what resetting a group does (the kinds' own resets; no group needs values of its own), the
// separator rows of the category combos, and the quick panel under the preset list, which
// shows the Fade's Main Intensity where a preset's controls do not fit or it holds several
// groups, so that the whole look can be faded. The menus of the arrow buttons are
// the product's own; the Save Preset dialog's texts join with the dialog.
#include "products/colour_effects/preset_lists.h"

namespace {

using namespace group_tests;

enum { MAIN_INTENSITY = 101, MASK_GROUP = 25 };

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
    {},        // the Save Preset dialog's texts
    nullptr,   // the arrow buttons' menus are the product's own
    150,       // the Save Preset dialog's template
    MAIN_INTENSITY,   // under the list for a preset of several groups, or of the Mask group
    MASK_GROUP,
};
