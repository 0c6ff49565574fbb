// Huevara's effect groups (effect_groups.cpp) and its own group selection: which Main curve the
// curve editor shows, the pages of a group brought to the front in Advanced Mode (the product
// has no group panel and no Advanced+ Mode), and the group of an eyedropper target. Grisella
// has operations of the same names for its group panel; Huevara's live in this namespace.
#pragma once
#include "products/effects/effects_groups.h"

extern const EffectGroups kColourEffectsGroups;

namespace colour_effects {

// CurveGroup from the Main page's sheets, in Advanced Mode only; in the other Modes, or for a
// combination of sheets without a curve, it keeps its value.
void UpdateCurveGroup();
// Outside Advanced Mode the Mode becomes Advanced first (its commit event carries the Mode
// before). With switchTabs the main tab and the group's list bar go to its place, each with
// its commit event, a third-level list bar without one; on the Main page the curve editor is
// drawn once the pending messages are through. A group outside 0..26 only switches the Mode.
void SelectGroup(int group, int switchTabs);
// The group of an eyedropper target (value of 341): 1..8 the groups 0..7, 9..13 the groups
// 7..11, 14 Glow, 15 Polarizer, 16..18 and any target of the Mask group the Mask with its
// method on Tonal, larger targets the group two below. A target without a group (below 1 or
// above 28, as a damaged dialog-state file may hold) selects nothing.
void SelectGroupForEyedropper();
// The group of a target, -1 for none.
int GroupOfEyedropperTarget(int target);

} // namespace colour_effects
