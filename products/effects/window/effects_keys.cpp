// The keyboard shortcuts of the effects products' window, as a table of keys walked top to
// bottom. The bracket pair that changes the brush size (and with Shift its hardness) is the
// pair of keys that type "[" and "]" on the keyboard layout in use, or "ö" and "#" on the
// German layout; those two rows come last, so a layout whose bracket keys are letters or other
// listed keys gives those the listed meaning.
#include "products/effects/window/effects_frame_parts.h"
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_neighbours.h"
#include "products/effects/effects_state.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/window/effects_window_state.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_profile.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/pointer.h"

#include <string.h>
#include <windows.h>

namespace {

bool Held(int key)
{
    return QueryKeyState(key) < 0;
}

int CommandAndUpdate(int control)
{
    CommandOn(control);
    UpdatePreview();
    return 1;
}

int ZoomIn(FilterState *) { return Held(VK_CONTROL) ? (CommandOn(EC_ZOOM_IN), 1) : 0; }
int ZoomOut(FilterState *) { return Held(VK_CONTROL) ? (CommandOn(EC_ZOOM_OUT), 1) : 0; }
int Undo(FilterState *) { return Held(VK_CONTROL) ? (CommandOn(EC_UNDO), 1) : 0; }
int Redo(FilterState *) { return Held(VK_CONTROL) ? (CommandOn(EC_REDO), 1) : 0; }

// Space over the preview: the hand tool.
int Space(FilterState *)
{
    if (GetPreviewMouseX() < 0)
        return 0;
    CommandOn(EC_HAND_TOOL);
    return 1;
}

int HandTool(FilterState *) { return CommandOn(EC_HAND_TOOL), 1; }
int Eyedropper(FilterState *) { return CommandOn(EC_EYEDROPPER_TOOL), 1; }
int CrossTool(FilterState *) { return CommandOn(EC_CROSS_TOOL), 1; }

int BrushAs(int kind)
{
    SetControlValue(EC_BRUSH_TOOL, kind);
    CommandOn(EC_BRUSH_TOOL);
    return 1;
}
int Eraser(FilterState *) { return BrushAs(1); }
int Brush(FilterState *) { return BrushAs(2); }
int BrushOrEraser(FilterState *state) { return BrushAs(state->controlValues[EC_BRUSH_TOOL] == 1 ? 2 : 1); }

// S: with the split-line tool active and a split view shown the view goes off; otherwise the
// split-line tool.
int Split(FilterState *state)
{
    if (state->controlValues[EC_SPLIT_VIEW] != 0 && gActiveTool == TOOL_SPLIT) {
        SetControlValue(EC_SPLIT_VIEW, 0);
        DispatchControlEvent(EC_SPLIT_VIEW, EV_COMMAND, -1);
        UpdatePreview();
        return 1;
    }
    return CommandAndUpdate(EC_SPLIT_TOOL);
}

int Reset(FilterState *) { return CommandAndUpdate(EC_RESET); }

int PreviewSwitch(FilterState *state)
{
    SetControlValue(EC_PREVIEW_SWITCH, state->controlValues[EC_PREVIEW_SWITCH] ? 0 : 1);
    UpdatePreview();
    return 1;
}

// M: both mask views on, or off when both are on.
int MaskViews(FilterState *state)
{
    int to = state->controlValues[EC_SHOW_BRUSH] && state->controlValues[EC_SHOW_MASK] ? 0 : -1;
    SetControlValue(EC_SHOW_BRUSH, to);
    SetControlValue(EC_SHOW_MASK, to);
    UpdatePreview();
    return 1;
}

// N in the preset list: its category's "None" row (item 0 when one category is shown).
int NoneRow(FilterState *state)
{
    if (GetFocusedControl() != EC_PRESET_LIST)
        return 0;
    int item = state->controlValues[EC_CATEGORY_COMBO] > 0 ? 0 : NoneItemOfSelectedCategory();
    SetControlValue(EC_PRESET_LIST, item);
    SetControlTopItem(EC_PRESET_LIST, item);
    return CommandAndUpdate(EC_PRESET_LIST);
}

// Delete and Backspace on the Main page, with the pointer over the curve or the focus in it:
// the curve editor deletes its selected point.
int DeletePoint(FilterState *state)
{
    if (state->controlValues[EC_MAIN_TAB] != RunningProfile().window->pages.main)
        return 0;
    bool over = GetMousePosInControl(EC_CURVE, 0) >= 0 && GetMousePosInControl(EC_CURVE, 1) >= 0;
    if (!over && GetFocusedControl() != EC_CURVE)
        return 0;
    DispatchControlEvent(EC_CURVE, EV_MOUSE_MOVE, 0);
    return 1;
}

struct KeyRow {
    int key;
    int (*run)(FilterState *state);
};

const KeyRow kKeys[] = {
    {VK_ADD, ZoomIn},         {VK_SUBTRACT, ZoomOut},  {'Z', Undo},         {'Y', Redo},
    {VK_SPACE, Space},        {'H', HandTool},         {'I', Eyedropper},   {'V', CrossTool},
    {'E', Eraser},            {'B', Brush},            {'X', BrushOrEraser}, {'S', Split},
    {'R', Reset},             {'P', PreviewSwitch},    {'M', MaskViews},    {'N', NoneRow},
    {VK_DELETE, DeletePoint}, {VK_BACK, DeletePoint},
};

// The bracket keys: a step of the brush hardness with Shift (read so that Shift typed into a
// value box does not count), else a step of the brush size with the new brush cursor.
int BracketStep(FilterState *state, int step)
{
    if (QueryKeyStateOutsideEdit(VK_SHIFT) < 0) {
        SetControlValue(EC_BRUSH_HARDNESS, state->controlValues[EC_BRUSH_HARDNESS] + step);
        return 1;
    }
    SetControlValue(EC_BRUSH_SIZE, state->controlValues[EC_BRUSH_SIZE] + step);
    DispatchControlEvent(EC_BRUSH_SIZE, EV_VALUE_CHANGED, 0);
    return 1;
}

} // namespace

int GermanKeyboardLayout()
{
    char name[KL_NAMELENGTH] = "";
    if (!GetKeyboardLayoutNameA(name))
        return 0;
    return memcmp(name, "00000407", 9) == 0;
}

void BracketKeys(int *decrease, int *increase)
{
    bool german = GermanKeyboardLayout();
    // the full result of the translation: key code and the shift state it needs
    *decrease = (unsigned short)VkKeyScanA(german ? (char)246 : '[');
    *increase = (unsigned short)VkKeyScanA(german ? '#' : ']');
}

int HandleKeyDown(FilterState *state, const EffectsProfile &, int key)
{
    int decrease, increase;
    BracketKeys(&decrease, &increase);
    // letters typed into the preset list go to the list (N is the list's own key here)
    if (key >= 'A' && key <= 'Z' && key != 'N' && !Held(VK_MENU) && !Held(VK_CONTROL) &&
        GetFocusedControl() == EC_PRESET_LIST)
        return 0;
    for (const KeyRow &row : kKeys)
        if (row.key == key)
            return row.run(state);
    if (key == decrease)
        return BracketStep(state, -1);
    if (key == increase)
        return BracketStep(state, 1);
    return 0;
}
