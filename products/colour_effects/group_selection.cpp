/*
 * Carries an eyedropper choice or a group number through to what the window shows. A target is
 * mapped to a group, the Mask method is set if that group needs it, the curve choice is refreshed,
 * and SelectGroup then moves the Mode, tabs and list bars. The steps share the control values and
 * gCurveGroup.
 */
#include "products/colour_effects/group_selection.h"
#include "products/effects/effects_state.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"

namespace colour_effects {

namespace {

enum { MAIN_PAGE = 1, MASK_GROUP = 25, MASK_TONAL = 2, GLOW_GROUP = 19, POLARIZER_GROUP = 13 };

void SetAndCommit(int n, int value)
{
    // The value is stored before the event goes out, so a handler finds the new value in the
    // control and gets the old one as its argument.
    const int previous = SetControlValue(n, value);
    DispatchControlEvent(n, EV_COMMAND, previous);
}

} // namespace

void UpdateCurveGroup()
{
    if (GetControlValue(EC_MODE) != MODE_ADVANCED)
        return;
    const int curve = CurveOfMainSheets();
    if (curve >= 0)
        gCurveGroup = curve;
}

void SelectGroup(int group, int switchTabs)
{
    const int mode = GetControlValue(EC_MODE);
    if (mode != MODE_ADVANCED) {
        SetControlValue(EC_MODE, MODE_ADVANCED);
        DispatchControlEvent(EC_MODE, EV_COMMAND, mode);
    }
    const EffectGroupRow *row = GetEffectGroup(kColourEffectsProfile, group);
    if (!switchTabs || !row)
        return;
    SetAndCommit(EC_MAIN_TAB, row->tab.page);
    SetAndCommit(row->tab.listBar, row->tab.item);
    if (row->tab.subListBar != -1)
        SetControlValue(row->tab.subListBar, row->tab.subItem);
    if (GetControlValue(EC_MAIN_TAB) == MAIN_PAGE) {
        PumpMessages();
        DispatchControlEvent(EC_CURVE, EV_DRAW, 0);
    }
}

int GroupOfEyedropperTarget(int v)
{
    // Targets 8 and 9 share group 7 (8 - 1 and 9 - 2); the last branch keeps the step of two, so
    // 19 gives 17.
    int group = -1;
    if (v >= 1 && v <= 8)
        group = v - 1;
    else if (v >= 9 && v <= 13)
        group = v - 2;
    else if (v == 14)
        group = GLOW_GROUP;
    else if (v == 15)
        group = POLARIZER_GROUP;
    else if (v >= 16 && v <= 18)
        group = MASK_GROUP;
    else if (v >= 19)
        group = v - 2;
    // Target 29 gives 27, past the last group 26, and target 0 leaves -1; both return -1.
    return group >= 0 && group < EFFECT_GROUPS ? group : -1;
}

void SelectGroupForEyedropper()
{
    const int group = GroupOfEyedropperTarget(GetControlValue(EC_EYEDROPPER_TOOL));
    if (group < 0)
        return;
    // the mask eyedroppers pick a colour, saturation or brightness of the Tonal method
    if (group == MASK_GROUP && GetControlValue(EC_MASK_METHOD) != MASK_TONAL)
        SetAndCommit(EC_MASK_METHOD, MASK_TONAL);
    UpdateCurveGroup();
    SelectGroup(group, 1);
}

} // namespace colour_effects
