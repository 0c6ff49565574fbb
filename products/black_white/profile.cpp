// Grisella's entries of the effects products' profile.
#include "products/effects/effects_profile.h"
#include "products/effects/effects_state.h"
#include "products/black_white/control_table.h"
#include "products/black_white/group_panel.h"
#include "products/effects/effects_tools.h"
#include "products/effects/effects_preset_files.h"
#include "products/black_white/older_presets.h"
#include "products/black_white/builtin_presets.h"
#include "products/black_white/preset_lists.h"
#include "products/effects/effects_command_data.h"
#include "products/black_white/tool_targets.h"
#include "products/effects/window/effects_view_rules.h"

#define TITLE "Grisella 2.09"

namespace {

// The colour boxes among the saved controls.
const int kColourSwatches[] = {15, 29, 68, 119, 120, 123, 128, 131, 301, -1};
// After a reset: the B&W type, Lab FX, the ND-Grad type, the Diffusion shape, the frame's
// edge and the mask method re-apply what their values show.
const int kResetCommits[] = {270, 36, 227, 75, 283, 1, -1};
// After a restore: the curve-group switches of the Main page, then the type controls (Lab FX
// among them: its type and Double decide which of its sliders show and the height of its box).
const int kRestoreCurveSwitches[] = {27, 49, 118, 249, 255, 261, -1};
const int kRestoreTypeCommits[] = {76, 227, 75, 283, 36, -1};

const EffectsStateRules kStateRules = {
    kColourSwatches,
    nullptr,   // a reset leaves only the split view and the zoom alone
    kResetCommits,
    nullptr,
    kRestoreCurveSwitches,
    57,   // the brush's Color check box, unless in Quick Edit Mode
    kRestoreTypeCommits,
    MODE_ADVANCED_PLUS,   // the group panel's combo
    UpdateCurveGroup,
    UpdateToolIcons,
};

// A preset file's value of these controls re-applies what they show: the B&W type, the mask
// method, Dynamic Contrast, the ND-Grad type, the Diffusion shape, the frame's edge and the
// Lab FX type and its Double (which follows the type in the file).
const int kPresetRefreshCommits[] = {270, 1, 76, 227, 75, 283, 36, 125, -1};

const EffectsPresetRules kPresetRules = {
    11,    // Tone, Color, Bicolor, Red, Green, Blue and the seventh curve's group
    5, 0,  // Aging ends with the Aging centre
    kPresetRefreshCommits,
    279,   // the frame edge's seed box shows its value
    0,     // every group's controls get their refresh
    25, 1, 1,   // a Mask record ends with the method's commit, also for thumbnails
    1,     // Advanced+ Mode shows the group of a file of one or two records
    14,    // and the Red group after a curves file
    ".grp",
    LoadOlderPreset,
    &kBlackWhiteBuiltinPresets,
};

// The Shadows and Highlights pairs of the six curve groups: merged into one Contrast slider.
const MergedSliderPair kMergedPairs[] = {EFFECTS_CONTRAST_PAIRS};

// Color toning, Bicolor (brightened, darkened), the colour mask, Aging particles, Glow,
// Vignette, Frame, the frame's border element and the brush key colour.
const int kColourBoxes[] = {128, 123, 131, 15, 301, 120, 119, 29, 68, 376, -1};

// Quick Edit: the Main page's preset arrow and Tone sliders, the conversion reset to Color
// Filter, and its Hue, Saturation and Lightness, gathered above the Select page's sliders.
const QuickEditStep kQuickEdit[] = {
    {160, -3, -14, QUICK_EDIT_MOVE},
    {20, 0, -105, QUICK_EDIT_MOVE},
    {25, 0, -105, QUICK_EDIT_MOVE},
    {26, 0, -105, QUICK_EDIT_MOVE},
    {27, 0, -105, QUICK_EDIT_MOVE},
    {22, 0, -105, QUICK_EDIT_MOVE},
    {270, 0, 0, 0},
    {50, 0, -52, QUICK_EDIT_MOVE},
    {232, 0, -52, QUICK_EDIT_MOVE},
    {233, 0, -52, QUICK_EDIT_MOVE},
};

const EffectsCommandData kCommandData = {
    270, 36, 125, 208, 300,   // conversion, Lab FX and Double, Tonal Look, the Aging seed
    kMergedPairs, (int)(sizeof kMergedPairs / sizeof kMergedPairs[0]),
    kColourBoxes,
    4, 3,   // the eyedropper's Brightness, Contrast and Colorkey targets
    kQuickEdit, (int)(sizeof kQuickEdit / sizeof kQuickEdit[0]),
    0, 1, 4,
    "Preset", "Preset\\FX1\\Select\\Main\\FX2\\Mask", "Preset\\Adjust",
};

// The Quick Edit controls that stand on the main tab's sheets and move with it.
const int kQuickEditMainBlock[] = {20, 25, 26, 27, 132, 34, 57, 353, -1};

const EffectsViewRules kViewRules = {
    "Grisella2Manual.pdf",
    "https://www.quorvane.example/grisella",
    0,        // group 0 is always in use
    -1, -1,   // no gradient variants
    kQuickEditMainBlock,
    -1,
    38,       // "Zones" bands the Tone curve
    nullptr,  // no linked triples
    1,        // the conversion's colour box
};

} // namespace

// The groups of the "More..." links 189..200; under the Neutral combo its first three presets
// (items 2..4) are the Polarizer's, under the Tonal FX combo "None" and its first 14 presets
// (values up to 15) the Tonal Look's.
const EffectsPresetControls kPresetControls = {
    189,
    {7, 22, 0, 6, 18, 11, 2, 4, 12, 21, 20, 23},
    {{192, 173, 2, 4, 1}, {196, 177, 0, 15, 3}},
    // the test pictures: grey for the user files and where a look needs a plain field, the
    // checkerboard for Diffusion, the ramp for tonal curves, the colour chart for filters
    {{-1, 0, 0}, {4, 0, 0}, {6, 0, 0}, {12, 0, 0}, {13, 0, 0}, {19, 0, 0}, {6, 4, 0},
     {7, 0, 1}, {8, 0, 2}, {18, 0, 2}, {20, 0, 2}, {5, 0, 3}, {16, 0, 3}, {21, 0, 3}, {6, 1, 3}, {-2, 0, 0}},
    3,        // BW Film's "None" shows the bar pattern
    6, 187,   // Neutral: its strength halved on the test pictures
    21, 16,   // Mask: the rows after "None" show their mask
    -1, -1,   // no second halving
    0, 0,     // every row rendered
};

const EffectsProfile kBlackWhiteProfile = {
    "Grisella",
    TITLE,
    "Quorvane\n" TITLE "\nB&W Effects\nhttps://www.quorvane.example",
    "Grisella2",
    "Software\\Quorvane\\Grisella2ST",
    "Software\\Quorvane\\Grisella2LR",
    "Grisella.ini",
    "GRdialog.ini",
    "Grisella2.0",
    "gvp",
    "All Presets (*.gvp;*.grp;*.acv)",
    "Grisella Preset (*.gvp)",
    "ManualGR2.htm",
    &kBlackWhiteWindow,
    &kStateRules,
    "Welcome to " TITLE "!\n\n"
    "Open a photograph with Open in the File menu, or drop it on the window. The Mode box at the "
    "top switches between Easy Mode, Quick Edit, Photography and the Advanced modes; the \"?\" "
    "button opens the manual, and resting the pointer on a control explains it.\n\n"
    "Would you like to use the dark skin \"Aero Dark\"?",
    &kBlackWhiteGroups,
    39,   // the navigator's array
    &kPresetRules,
    &kBlackWhitePresetLists,
    &kCommandData,
    &kBlackWhiteTools,
    &kPresetControls,
    &kViewRules,
};
