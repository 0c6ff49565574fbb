// Huevara's entries of the effects products' profile.
#include "products/effects/effects_profile.h"
#include "products/effects/effects_preset_files.h"
#include "products/effects/effects_state.h"
#include "products/effects/effects_tools.h"
#include "products/colour_effects/builtin_presets.h"
#include "products/colour_effects/control_table.h"
#include "products/colour_effects/group_selection.h"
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
// saturation links, when they were on before.
const int kResetCommits[] = {270, 227, 75, 283, 1, -1};
const int kResetRecommits[] = {47, 36, -1};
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

// The Quick Edit controls that stand on the main tab's sheets and move with it.
const int kQuickEditMainBlock[] = {20, 25, 26, 27, 132, 34, 82, 57, 83, 353, -1};

const EffectsViewRules kViewRules = {
    "HuevaraManual.pdf",
    "https://www.quorvane.example/huevara",
    1,         // "No effect is active" while no group is in use
    6, 182,    // "Color Grad" presets offer the seven variants of combo 182
    kQuickEditMainBlock,
    3,         // the Saturation sub-tab of the Select page shows the hue range bar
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
    nullptr,   // the welcome joins with the product's language texts
    &kColourEffectsGroups,
    39,        // the navigator's array
    &kPresetRules,
    &kColourEffectsPresetLists,
    nullptr,   // command data
    &kColourEffectsTools,
    nullptr,   // preset controls
    &kViewRules,
};
