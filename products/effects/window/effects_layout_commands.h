// The commands (EV_COMMAND) of the effects products' controls that rearrange the window or
// work on the product's tables: the type combos, random seeds and brush buttons
// (effects_type_combos.cpp), the colour slots, merged slider pairs, colour boxes, the mask
// method and the group combo (effects_colour_slots.cpp) and the Mode switch
// (effects_mode_switch.cpp). Each has the command table's signature (effects_commands.cpp)
// and returns the handler's result: 1 handled, 0 the control's own action runs.
//
// Every relayout sets each control it depends on explicitly (shown, hidden, placed,
// labelled), so that sending a command again with the same value gives the same layout
// whatever came before; the product sends these commands itself whenever it sets one of
// these values.
#pragma once
#include "framework/filter_state.h"

struct EffectsProfile;

#define LAYOUT_COMMAND(name) int name(FilterState *state, const EffectsProfile &profile, int control, int previous)

// effects_type_combos.cpp
LAYOUT_COMMAND(ZonesCommand);             // 38: the curve editor repainted
LAYOUT_COMMAND(MaskPresetCommand);        // 378: the brush mask presets
LAYOUT_COMMAND(KeyColourOptionsCommand);  // 379: the key-colour options shown or hidden
LAYOUT_COMMAND(GrainSeedCommand);         // 90
LAYOUT_COMMAND(EdgeSeedCommand);          // 278: a new frame edge seed in 279
LAYOUT_COMMAND(BrushClearCommand);        // 206
LAYOUT_COMMAND(BrushApplyCommand);        // 288
LAYOUT_COMMAND(BrushRemoveCommand);       // 289
LAYOUT_COMMAND(FrameEdgeCommand);         // 283
LAYOUT_COMMAND(DiffusionGradientCommand); // 75
LAYOUT_COMMAND(NdGradTypeCommand);        // 227
LAYOUT_COMMAND(SelectiveControlsCommand); // 358: Tonal or Color
// The type controls that only some products have (EffectsCommandData): NOT_MINE when the
// control is none of the profile's.
int ProductTypeCommand(FilterState *state, const EffectsProfile &profile, int control, int previous);

// effects_colour_slots.cpp
LAYOUT_COMMAND(ColourSlotCommand);        // 150..157
LAYOUT_COMMAND(MaskMethodCommand);        // 1
LAYOUT_COMMAND(MaskRangeCommand);         // 159: Range or Tones
LAYOUT_COMMAND(GroupComboCommand);        // 303
LAYOUT_COMMAND(AntiAliasedCurveCommand);  // 372
// The merged slider pairs and the colour boxes of the profile: NOT_MINE for other controls.
int ProductPairOrColourCommand(FilterState *state, const EffectsProfile &profile, int control, int previous);

// effects_mode_switch.cpp
LAYOUT_COMMAND(ModeCommand);              // 0
// The Mode whose layout is on screen (AppliedMode): 3 until the first Mode command.
int GetAppliedMode();
// A new window: Advanced on screen, the Quick Edit panel's resting places not yet noted.
void ResetModeLayout();

#undef LAYOUT_COMMAND

// Shows (-1) or hides (0) each control of the list.
void SetStates(const int *controls, int count, int state);
template <int N>
void SetStates(const int (&controls)[N], int state)
{
    SetStates(controls, N, state);
}
// Places control n with its top at y (dialog units), keeping its x and size.
void PlaceAtY(int n, int y);
// A shape's offset slider that is a size for the circular shapes (captioned "Offset" or
// "Size"), with the elliptical slider shown only then and the rotation slider below it (or in
// its place).
void PlaceCircularOption(const EffectsProfile &profile, bool circular, int offset, int elliptical, int rotation);
