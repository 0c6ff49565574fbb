// Grisella's own group selection (the operations that Huevara has in versions of its own):
// which curve the curve editor shows, and the group shown in Advanced Mode on its page or in
// Advanced+ Mode on the group panel, page 1 of the main tab, under the group combo 303.
#pragma once
#include "products/effects/effects_groups.h"

extern const EffectGroups kBlackWhiteGroups;

// CurveGroup from the Main page's list bars (Advanced Mode) or the group combo (Advanced+
// Mode); in the other Modes, or when no rule holds, it keeps its value.
void UpdateCurveGroup();
// Shows group 0..26 (group -1 only prepares the panel). Outside Advanced and Advanced+ Mode
// the Mode becomes Advanced+ first (with its commit event). In Advanced Mode with switchTabs
// the main tab and list bars go to the group's place. In Advanced+ Mode the group's saved and
// extra controls are gathered on the group panel (a group that shares its sheet lifted to
// stand 16 units below the combo), its list bars set, its curve drawn and its type control
// committed.
void SelectGroup(int group, int switchTabs);
// Shows the group of the eyedropper's target (value of 341): the Glow, mask, Select and
// curve targets; the mask targets also set the mask Method to Tonal.
void SelectGroupForEyedropper();
