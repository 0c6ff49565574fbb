// Huevara's entries of the effects products' profile.
#include "products/effects/effects_profile.h"
#include "products/effects/effects_preset_files.h"
#include "products/effects/effects_state.h"
#include "products/effects/effects_tools.h"
#include "products/colour_effects/builtin_presets.h"
#include "products/colour_effects/control_table.h"
#include "products/colour_effects/group_selection.h"
#include "products/colour_effects/layout_commands.h"
#include "products/colour_effects/preset_lists.h"
#include "products/colour_effects/tool_targets.h"
#include "products/effects/window/effects_view_rules.h"

#define TITLE "Huevara 1.09"

namespace {

// The colour boxes among the saved controls: the Color and Bicolor colours, the Grad's three,
// Glow, Vignette, the frame's two, the mask's key colour and the brush's colour guide.
const int kColourSwatches[] = {15, 29, 68, 119, 120, 123, 128, 131, 135, 35, 137, 376, -1};
// A reset also leaves the preset list's category filter alone.
const int kResetSkips[] = {349, -1};
// After a reset: the Colorshift type, the ND-Grad type, the Diffusion shape, the frame's edge
// and the mask method re-apply what their values show; then the Colorshift's hue and
// saturation links and the Saturation group's Tonal names, when they were on before.
const int kResetCommits[] = {270, 227, 75, 283, 1, -1};
const int kResetRecommits[] = {47, 36, 269, -1};
// After a restore: the Shadows and Highlights links of the curve groups, then the type
// controls and the check boxes that decide what the Colorshift, Grad and Saturation sheets show.
const int kRestoreCurveSwitches[] = {27, 49, 118, 249, 255, 261, -1};
const int kRestoreTypeCommits[] = {270, 76, 227, 75, 283, 47, 36, 269, -1};

const EffectsStateRules kStateRules = {
    kColourSwatches,
    kResetSkips,
    kResetCommits,
    kResetRecommits,
    kRestoreCurveSwitches,
    57,   // the Saturation group's link, unless in Quick Edit Mode
    kRestoreTypeCommits,
    -1,   // no group panel
    colour_effects::UpdateCurveGroup,
    UpdateToolIcons,
};

// A preset file's value of these controls re-applies what they show: the Colorshift type, the
// mask method, the Grad type, the ND-Grad type, the Diffusion shape and the frame's edge.
const int kPresetRefreshCommits[] = {270, 1, 76, 227, 75, 283, -1};

const EffectsPresetRules kPresetRules = {
    0,      // the Main groups 0..6 carry the curves 0..6
    -1, 0,  // no record carries a cross centre
    kPresetRefreshCommits,
    279,    // the frame edge's seed box shows its value
    11,     // the Main and Select groups' controls get no refresh
    25, 1, 0,   // a Mask record ends with the method's commit, not for thumbnails
    0,      // no Advanced+ Mode: a loaded file shows no group
    -1,
    nullptr,   // no older preset format
    nullptr,
    &kColourEffectsBuiltinPresets,
};

// The "More..." links under the quick preset combos and the preset thumbnails.
const EffectsPresetControls kPresetControls = {
    189,
    // MoreLinkGroups: Select Brightness, Grain, Color, Grad, ND-Grad, Diffusion, Tone, Bicolor,
    // Saturation, Paper, Vignette, Frame
    {7, 22, 1, 16, 17, 18, 0, 2, 6, 21, 20, 23},
    // the Neutral link shows the Polarizer while its combo shows one of the Polarizer rows
    {{193, 174, 2, 4, 13}, {-1, -1, 0, 0, -1}},
    // the test pictures: grey for the user files and where a look needs a plain field, the
    // checkerboard for Diffusion, the ramp for Development and Glow, the colour chart for the
    // colour categories; Color Film's first row shows the bar pattern
    {{-1, 0, 0}, {4, 0, 0}, {7, 0, 0}, {12, 0, 0}, {13, 0, 0}, {18, 0, 0}, {19, 0, 0}, {7, 4, 0},
     {8, 0, 1}, {9, 0, 2}, {20, 0, 2}, {11, 0, 3}, {16, 0, 3}, {17, 0, 3}, {21, 0, 3}, {7, 1, 3}},
    3,          // Color Film's "None" shows the bar pattern
    6, 140,     // Color Grad: its density halved on the test pictures
    21, 16,     // Mask: the rows after "None" show their mask
    7, 187,     // Neutral: the ND-Grad's density halved on the test pictures
    1, 1,       // row 0 keeps the plain picture; rows that reset or apply nothing are not rendered
};

// The Quick Edit controls that stand on the main tab's sheets and move with it.
const int kQuickEditMainBlock[] = {20, 25, 26, 27, 132, 34, 82, 57, 83, 353, -1};

// The Colorshift's Red, Green and Blue Hue (link 47) and Saturation (link 36): the green
// slider moves the other two.
const LinkedTriple kLinkedTriples[] = {{47, 52, 51, 53}, {36, 292, 291, 293}, {-1, -1, -1, -1}};

const EffectsViewRules kViewRules = {
    "HuevaraManual.pdf",
    "https://www.quorvane.example/huevara",
    1,         // "No effect is active" while no group is in use
    6, 182,    // "Color Grad" presets offer the seven variants of combo 182
    kQuickEditMainBlock,
    3,         // the Saturation sub-tab of the Select page shows the hue range bar
    -1,        // no zone bands: 38 is the Tone curve's "Sat Fix"
    kLinkedTriples,
    0,         // no conversion colour box
};

} // namespace

const EffectsProfile kColourEffectsProfile = {
    "Huevara",
    TITLE,
    "Quorvane\n" TITLE "\nColor Effects\nhttps://www.quorvane.example",
    "Huevara",
    "Software\\Quorvane\\HuevaraST",
    "Software\\Quorvane\\HuevaraLR",
    "Huevara.ini",
    "HVdialog.ini",
    "Huevara1.0",
    "hvp",
    "All Presets (*.hvp;*.acv)",
    "Huevara Preset (*.hvp)",
    "ManualHV.htm",
    &kColourEffectsWindow,
    &kStateRules,
    "Welcome to " TITLE "!\n\n"
    "Open a photograph with Open in the File menu, or drop it on the window. This first run starts "
    "in Easy Mode; the Mode box at the top switches to Quick Edit, Photography and Advanced Mode. The "
    "\"?\" button opens the manual, and resting the pointer on a control explains it.\n\n"
    "Would you like to use the dark skin \"Aero Dark\"?",
    &kColourEffectsGroups,
    39,        // the navigator's array
    &kPresetRules,
    &kColourEffectsPresetLists,
    &kColourEffectsCommands,
    &kColourEffectsTools,
    &kPresetControls,
    &kViewRules,
};
