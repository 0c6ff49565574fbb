// The quick panel under the preset list: the first controls of a built-in preset's only
// effect group, lent to the Presets page below the list, or the Main Intensity slider for a
// preset of several groups; and the list's height that makes room for them.
#include "products/effects/effects_preset_lists.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_state.h"
#include "products/effects/window/effects_window_ids.h"
#include "framework/control_kinds.h"
#include "framework/controls.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/window_layout.h"

#include <algorithm>
#include <vector>

int gQuickPanelGroup = -2;

namespace {

enum {
    PANEL_ANCHORS = AF_RIGHT | AF_BOTTOM,   // lent: kept at the bottom of the tab
    HOME_ANCHORS = AF_RIGHT | AF_TOP,
    COMBO_CLOSED_HEIGHT = 12,               // a combo box's closed field in dialog units
    PANEL_GAP = 5,
    LIST_GAP = 3,
};

const EffectsProfile &Profile() { return BoundEffectsProfile(); }

// The controls that stand in the panel for group (-1: the Main Intensity slider).
std::vector<int> PanelControls(int group)
{
    std::vector<int> controls;
    const EffectsPresetLists *lists = Profile().lists;
    if (group == -1) {
        if (lists && lists->quickPanelControl >= 0)
            controls.push_back(lists->quickPanelControl);
        return controls;
    }
    const EffectGroupRow *row = GetEffectGroup(Profile(), group);
    const int count = GetQuickPanelCount(Profile(), group);
    for (int i = 0; row && i < count; i++)
        controls.push_back(row->saved.ids[i]);
    return controls;
}

int MainTab() { return Profile().window ? Profile().window->mainTab : EC_MAIN_TAB; }

// The bottom edge of the main tab and the room below the list's top, in dialog units.
int TabBottom() { return GetControlPosition(MainTab(), 1) + GetControlPosition(MainTab(), 3); }
int ListRoom() { return TabBottom() - GetControlPosition(EC_PRESET_LIST, 1) - LIST_GAP; }

// The home top and bottom of a block of controls: each control's home y and its own height
// (the home place keeps no height), a combo box with its closed field.
void BlockExtent(const std::vector<int> &controls, int *top, int *bottom)
{
    *top = 1 << 30;
    *bottom = -(1 << 30);
    for (int n : controls) {
        const int y = GetControlHomeRect(n, 1);
        const int h = GetControlKind(n) == CK_COMBOBOX ? COMBO_CLOSED_HEIGHT : GetControlPosition(n, 3);
        *top = std::min(*top, y);
        *bottom = std::max(*bottom, y + h);
    }
    if (controls.empty())
        *top = *bottom = 0;
}

void SetListHeight(int height)
{
    SetControlPosition(EC_PRESET_LIST, -1, -1, -1, std::max(height, 1));
}

} // namespace

void ShowGroupControls(int group, int bottom)
{
    const int tabBottom = TabBottom();
    const EffectsPages pages = Profile().window ? Profile().window->pages : EffectsPages{};
    for (int n : PanelControls(group)) {
        SetControlAnchor(n, PANEL_ANCHORS);
        PutControlOnSheet(n, MainTab(), pages.presets);
        SetControlPosition(n, -1, tabBottom - PANEL_GAP + GetControlHomeRect(n, 1) - bottom, -1, -1);
        if (GetControlKind(n) == CK_COMBOBOX) {
            // a combo box lent to another sheet paints its field only once shown again
            const int state = GetControlState(n);
            SetControlState(n, 0);
            SetControlState(n, state);
        }
    }
    gQuickPanelGroup = group;
}

void HideGroupControls(int group)
{
    if (gQuickPanelGroup == -2)
        return;
    for (int n : PanelControls(group)) {
        SetControlAnchor(n, HOME_ANCHORS);
        PutControlOnSheet(n, GetHomeSheet(n, 0), GetHomeSheet(n, 1));
        SetControlPosition(n, -1, GetControlHomeRect(n, 1), -1, -1);
    }
    gQuickPanelGroup = -2;
}

void LayoutGroupPanel(int row)
{
    const EffectsPresetLists *lists = Profile().lists;
    const BuiltinPresets *presets = GetBuiltinPresets(Profile());
    const int room = ListRoom();
    if (row < 0 || !lists || !presets || row >= presets->count) {
        HideGroupControls(gQuickPanelGroup);
        SetListHeight(room);
        return;
    }
    const int *values = presets->rows[row].values;
    int block = -1;
    if (values[0] == 1 && values[1] != lists->quickPanelSkipGroup && GetEffectGroup(Profile(), values[1]) &&
        GetQuickPanelCount(Profile(), values[1]) > 0)
        block = values[1];
    int top, bottom;
    BlockExtent(PanelControls(block), &top, &bottom);
    const int edge = PixelsToDialogUnitsY(gThumbnailEdge);
    if (block >= 0 && bottom - top > room - edge - LIST_GAP) {
        block = -1;
        BlockExtent(PanelControls(block), &top, &bottom);
    }
    if (block != gQuickPanelGroup) {
        HideGroupControls(gQuickPanelGroup);
        SetListHeight(room - (bottom - top) - PANEL_GAP);
        ShowGroupControls(block, bottom);
    }
    PumpMessages();
}
