/*
 * Brings one effect group into view. SelectGroup settles the Mode, then either turns the main tab
 * and list bars to the group's place (Advanced) or restores the panel, sets the combo and gathers
 * the group's controls on page 1 (Advanced+). On that second path the combo must be set before
 * gathering, because UpdateCurveGroup derives the shared gCurveGroup from it.
 */
#include "products/black_white/group_panel.h"
#include "products/effects/effects_state.h"
#include "products/effects/effects_tools.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/window_layout.h"

namespace {

enum {
    MAIN_BAR = 352,
    MASK_TONAL = 2,
    MAIN_PAGE = 3,
    PANEL_PAGE = 1,
    // A row index into the group table, like GLOW_GROUP; the range 7 to 10 and the offsets 11 and
    // 3 below depend on the same row order.
    MASK_GROUP = 25,
    GLOW_GROUP = 19,
};

// The commit event of control n after it took a value: n, EV_COMMAND, its previous value.
void SetAndCommit(int n, int value)
{
    const int previous = SetControlValue(n, value);
    DispatchControlEvent(n, EV_COMMAND, previous);
}

void DrawCurveNow()
{
    PumpMessages();
    DispatchControlEvent(EC_CURVE, EV_DRAW, 0);
}

void ShowOnTabPlace(const EffectGroupRow &row)
{
    SetAndCommit(EC_MAIN_TAB, row.tab.page);
    SetAndCommit(row.tab.listBar, row.tab.item);
    if (row.tab.subListBar != -1)
        SetControlValue(row.tab.subListBar, row.tab.subItem);
    if (GetControlValue(EC_MAIN_TAB) == MAIN_PAGE)
        DrawCurveNow();
}

// A group that shares its sheet: its first row moves up to stand 16 units below the combo.
void LiftGroup(const EffectGroupRow &row)
{
    int top = 0;
    for (int i = 0; i < row.saved.count; i++) {
        const int y = GetControlPosition(row.saved.ids[i], 1);
        if (i == 0 || y < top)
            top = y;
    }
    // One shift for both lists keeps the spacing within the group. With the combo at 40, the
    // topmost saved control at 200 and a lift of 16, the shift is -144, so a control at 230 lands
    // at 86.
    const int shift = GetControlPosition(EC_GROUP_COMBO, 1) - top + GROUP_PANEL_LIFT;
    for (const GroupControls *list : {&row.saved, &row.extra})
        for (int i = 0; i < list->count; i++) {
            const int n = list->ids[i];
            SetControlPosition(n, -1, GetControlPosition(n, 1) + shift, -1, -1);
        }
}

void GatherOnPanel(int group, const EffectGroupRow &row)
{
    if (row.lift)
        LiftGroup(row);
    // The 14 is added to the home position, not the current one, so selecting again moves nothing
    // further.
    if (group >= 7 && group <= 10) {
        // the colour boxes and the sliders of the selected slot make room for the combo
        for (int n = 150; n <= 158; n++)
            SetControlPosition(n, -1, GetControlHomeRect(n, 1) + 14, -1, -1);
        for (int n = 60; n <= 63; n++)
            SetControlPosition(n, -1, GetControlHomeRect(n, 1) + 14, -1, -1);
    }
    for (const GroupControls *list : {&row.saved, &row.extra})
        for (int i = 0; i < list->count; i++)
            PutControlOnSheet(list->ids[i], EC_MAIN_TAB, PANEL_PAGE);
    SetControlValue(row.tab.listBar, row.tab.item);
    if (row.tab.subListBar != -1)
        SetControlValue(row.tab.subListBar, row.tab.subItem);
    if (row.tab.listBar == MAIN_BAR) {
        UpdateCurveGroup();
        DrawCurveNow();
    }
    // The value passed as previous is the current one: nothing changes, but the handler runs again
    // now that the controls have moved.
    if (row.typeControl >= 0)
        DispatchControlEvent(row.typeControl, EV_COMMAND, GetControlValue(row.typeControl));
    UpdateToolIcons();
}

// The mask eyedroppers work on the Tonal method.
void UseTonalMask()
{
    if (GetControlValue(EC_MASK_METHOD) != MASK_TONAL)
        SetAndCommit(EC_MASK_METHOD, MASK_TONAL);
}

} // namespace

void UpdateCurveGroup()
{
    const int mode = GetControlValue(EC_MODE);
    if (mode == MODE_ADVANCED) {
        const int curve = CurveOfMainSheets();
        if (curve >= 0)
            gCurveGroup = curve;
    } else if (mode == MODE_ADVANCED_PLUS) {
        // Groups 11 to 17 become curves 0 to 6, so Bicolor, group 13, gives 2; other groups leave
        // gCurveGroup alone.
        const int t = MapGroupListIndex(GetControlValue(EC_GROUP_COMBO), 0) - 11;
        if (t >= 0 && t <= 6)
            gCurveGroup = t;
    }
}

void SelectGroup(int group, int switchTabs)
{
    int mode = GetControlValue(EC_MODE);
    if (mode != MODE_ADVANCED && mode != MODE_ADVANCED_PLUS) {
        SetAndCommit(EC_MODE, MODE_ADVANCED_PLUS);
        mode = GetControlValue(EC_MODE);
    }
    const EffectGroupRow *row = GetEffectGroup(kBlackWhiteProfile, group);
    if (mode == MODE_ADVANCED) {
        if (switchTabs && row)
            ShowOnTabPlace(*row);
        return;
    }
    if (mode != MODE_ADVANCED_PLUS)
        return;
    // Comes before the group check, so group -1 still restores the panel and then stops.
    RestoreGroupPanelControls(kBlackWhiteProfile);
    // Only page 0 is left for the panel; on another page the tab stays while the controls are
    // still gathered.
    if (switchTabs && GetControlValue(EC_MAIN_TAB) == 0)
        SetAndCommit(EC_MAIN_TAB, PANEL_PAGE);
    if (group < 0 || !row)
        return;
    const int listRow = MapGroupListIndex(group, 1);
    if (GetControlValue(EC_GROUP_COMBO) != listRow)
        SetControlValue(EC_GROUP_COMBO, listRow);
    GatherOnPanel(group, *row);
}

void SelectGroupForEyedropper()
{
    const int t = GetControlValue(EC_EYEDROPPER_TOOL);
    int group = t;
    if (t == 15) {
        group = GLOW_GROUP;
    } else if ((t >= 17 && t <= 19) || t == 25) {
        group = MASK_GROUP;
        UseTonalMask();
    } else if (t >= 4 && t <= 13) {
        // Tools 4 to 13 become groups 7 to 16: 4 gives Brightness, 8 gives Tone, 13 gives Blue.
        group = t + 3;
    }
    UpdateCurveGroup();
    SelectGroup(group, 1);
}
