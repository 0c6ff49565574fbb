// The commands of the five tool buttons (hand, eyedropper, cross, brush, split line), of the
// small tool-option buttons on the effect pages and of the sub-tabs that re-point the curve
// editor and the options. Holding the eyedropper, cross or brush button for 100 ms opens a
// menu of the tool's targets; a short click takes the tool with its current target.
#include "products/effects/window/effects_preview_tools.h"
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_tool_rules.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/window/effects_window_state.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_groups.h"
#include "products/effects/effects_profile.h"
#include "products/effects/effects_state.h"
#include "products/effects/effects_tools.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/menus.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/window_layout.h"
#include "imaging/arrays.h"
#include "imaging/masks.h"

#include <windows.h>

namespace {

enum {
    IMAGE_OPTION = 66,
    LONG_PRESS_MS = 100,
    PAN_WITH_LEFT = 0,
    PAN_WITH_RIGHT = 1,
    MASK_BAR = 356,              // the Mask page's sheets: 0 Brush
    SELECT_BAR = 353,            // the Select page's sheets: 2 Colorkey (Hue)
    FX1_BAR = 354,               // the FX1 page's sheets: 2 Retro (Grad), 3 ND-Grad
    FX1_CROSS_OPTION = 361,
    ERASER_OPTION = 364,
    BRUSH_OPTION = 365,
    FIRST_SHEET_WITH_CROSS = 2,
    LAST_SHEET_WITH_CROSS = 3,
};

int Value(int n)
{
    return gFilterState.controlValues[n];
}

bool Offered(int modes)
{
    const int mode = Value(EC_MODE);
    return mode >= 0 && mode < 31 && (modes >> mode & 1);
}

const EffectsToolRules &Rules(const EffectsProfile &profile)
{
    static const EffectsToolRules kNoTools = {};
    return profile.tools ? *profile.tools : kNoTools;
}

// Every tool button but the one being taken shows its off picture; the eyedropper, the cross
// and the brush only in the Modes that offer them (elsewhere they keep the grey pictures the
// Mode switch gave them).
void OthersOff(const EffectsToolRules &rules, int taken)
{
    if (taken != TOOL_HAND)
        SetHandEyedropperIcons(EC_HAND_TOOL, 0, 0);
    if (taken != TOOL_EYEDROPPER && Offered(rules.eyedropperModes))
        SetHandEyedropperIcons(EC_EYEDROPPER_TOOL, 0, 0);
    if (taken != TOOL_CROSS && Offered(rules.crossModes))
        SetControlImage(EC_CROSS_TOOL, "cross2_off.bmp", IMAGE_OPTION);
    if (taken != TOOL_BRUSH && Offered(rules.brushModes))
        SetControlImage(EC_BRUSH_TOOL, "brush2_off.bmp", IMAGE_OPTION);
    if (taken != TOOL_SPLIT)
        SetControlImage(EC_SPLIT_TOOL, "splitdrag_off.bmp", IMAGE_OPTION);
}

void ShowToolCursor(int id)
{
    gToolCursorId = id;
    SetCursorShape(id);
}

// A menu item's text: its short text in the interface language, else its English text.
const char *MenuText(const EffectsProfile &profile, const ToolMenuRow &row)
{
    const int slot = profile.window->language.shortTextArray;
    if (row.shortText < 0 || !GetArrayData(slot) || row.shortText >= GetArrayInfo(slot, ARRAYINFO_WIDTH))
        return row.text;
    const char *text = GetArrayText(slot, row.shortText);
    return text && text[0] ? text : row.text;
}

// The long press: when the left button is still held 100 ms after the press, the tool's menu
// opens below its button with the button's value checked. The number chosen, 0 for none.
int LongPressMenu(const EffectsProfile &profile, int button, const ToolMenuRow *rows, int count, int first,
                  int last, int previous)
{
    if (previous == MARK_TOOL_WITHOUT_MENU || !rows || count == 0)
        return 0;
    Sleep(LONG_PRESS_MS);
    if (QueryKeyState(VK_LBUTTON) >= 0)
        return 0;
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return 0;
    const int value = Value(button);
    for (int i = 0; i < count; i++) {
        const ToolMenuRow &row = rows[i];
        if (row.number < first || row.number > last)
            continue;
        InsertMenuEntry(menu, row.number, MenuText(profile, row), row.number == value ? MFS_CHECKED : 0, 1, nullptr);
    }
    const int x = GetControlPosition(button, 0), y = GetControlPosition(button, 1), h = GetControlPosition(button, 3);
    const int chosen = TrackPopupMenuAt(menu, 0, x + 2, y + h + 2, 0);
    DestroyPopupMenu(menu);
    return chosen;
}

int AllItems(const ToolMenuRow *rows, int count)
{
    return count > 0 ? rows[count - 1].number : 0;
}

// ------------------------------------------------------------------ the five tools

int Hand(const EffectsToolRules &rules)
{
    gActiveTool = TOOL_HAND;
    SetHandEyedropperIcons(EC_HAND_TOOL, 1, 0);
    OthersOff(rules, TOOL_HAND);
    UpdateToolIcons();
    SetPreviewPanMode(PAN_WITH_LEFT);
    ShowToolCursor(CURSOR_HAND);
    return 1;
}

int Eyedropper(const EffectsProfile &profile, const EffectsToolRules &rules, int previous)
{
    if (!Offered(rules.eyedropperModes))
        return 0;
    gActiveTool = TOOL_EYEDROPPER;
    SetHandEyedropperIcons(EC_HAND_TOOL, 0, 0);
    SetHandEyedropperIcons(EC_EYEDROPPER_TOOL, 1, 0);
    OthersOff(rules, TOOL_EYEDROPPER);
    UpdateToolIcons();
    const bool quickEdit = Value(EC_MODE) == MODE_QUICK_EDIT;
    const int target = LongPressMenu(profile, EC_EYEDROPPER_TOOL, rules.eyedropperMenu, rules.eyedropperMenuCount,
                                     quickEdit ? rules.quickEditFirst : 1,
                                     quickEdit ? rules.quickEditLast
                                               : AllItems(rules.eyedropperMenu, rules.eyedropperMenuCount),
                                     previous);
    if (target > 0) {
        SetControlValue(EC_EYEDROPPER_TOOL, target);
        if (rules.SelectGroupForEyedropper)
            rules.SelectGroupForEyedropper();
        UpdateToolIcons();
    }
    SetPreviewPanMode(PAN_WITH_RIGHT);
    ShowToolCursor(CURSOR_EYEDROPPER);
    return 1;
}

int Cross(const EffectsProfile &profile, const EffectsToolRules &rules, int previous)
{
    if (!Offered(rules.crossModes))
        return 0;
    gActiveTool = TOOL_CROSS;
    OthersOff(rules, TOOL_CROSS);
    SetControlImage(EC_CROSS_TOOL, "cross2_on.bmp", IMAGE_OPTION);
    UpdateToolIcons();
    const int target = LongPressMenu(profile, EC_CROSS_TOOL, rules.crossMenu, rules.crossMenuCount, 1,
                                     AllItems(rules.crossMenu, rules.crossMenuCount), previous);
    if (target > 0) {
        SetControlValue(EC_CROSS_TOOL, target);
        SelectGroupForCrossTool();
        UpdateToolIcons();
    }
    SetPreviewPanMode(PAN_WITH_RIGHT);
    ShowToolCursor(CURSOR_CROSS);
    return 1;
}

// The brush; at the first show (previous MARK_APPLY_AGAIN) only its picture and cursor come
// back, without a page switch.
int Brush(FilterState *state, const EffectsProfile &profile, const EffectsToolRules &rules, int previous)
{
    if (!Offered(rules.brushModes))
        return 0;
    const bool restoring = previous == MARK_APPLY_AGAIN;
    gActiveTool = TOOL_BRUSH;
    SetControlImage(EC_BRUSH_TOOL, "brush2_on.bmp", IMAGE_OPTION);
    OthersOff(rules, TOOL_BRUSH);
    if (!restoring)
        UpdateToolIcons();
    SetPreviewPanMode(PAN_WITH_RIGHT);
    SetControlFocus(EC_BRUSH_TOOL);
    if (!restoring) {
        const int mode = Value(EC_MODE);
        if (mode == MODE_ADVANCED_PLUS && profile.groups && profile.groups->SelectGroup) {
            profile.groups->SelectGroup(rules.brushGroup, 1);
        } else if (mode == MODE_ADVANCED) {
            const int page = Value(EC_MAIN_TAB);
            SetControlValue(EC_MAIN_TAB, profile.window->pages.mask);
            SetControlValue(MASK_BAR, 0);
            DispatchControlEvent(EC_MAIN_TAB, EV_COMMAND, page);
        }
        PumpMessages();
    }
    const int item = LongPressMenu(profile, EC_BRUSH_TOOL, rules.brushMenu, rules.brushMenuCount, 1,
                                   AllItems(rules.brushMenu, rules.brushMenuCount), previous);
    if (item > 0)
        SetControlValue(EC_BRUSH_TOOL, item);
    RemakeBrushCursor(state);
    gToolCursorId = CURSOR_BRUSH;
    if (!restoring)
        CommandOn(Value(EC_BRUSH_TOOL) == 1 ? ERASER_OPTION : BRUSH_OPTION);
    return 1;
}

// The split-line tool shows a split view (Right View when none is on); the button's own
// action renders it.
int SplitLine(const EffectsToolRules &rules)
{
    gActiveTool = TOOL_SPLIT;
    OthersOff(rules, TOOL_SPLIT);
    SetControlImage(EC_SPLIT_TOOL, "splitdrag_on.bmp", IMAGE_OPTION);
    UpdateToolIcons();
    SetPreviewPanMode(PAN_WITH_RIGHT);
    if (Value(EC_SPLIT_VIEW) < 2)
        SetControlValue(EC_SPLIT_VIEW, 2);
    const int view = Value(EC_SPLIT_VIEW);
    if (Value(EC_MULTI))
        gToolCursorId = CURSOR_CROSS;
    else if (view == 2 || view == 3)
        gToolCursorId = CURSOR_SPLIT_SIDEWAYS;
    else if (view == 4 || view == 5)
        gToolCursorId = CURSOR_SPLIT_UPDOWN;
    SetCursorShape(gToolCursorId);
    return 0;
}

const ToolOptionRow *FindOption(const EffectsToolRules &rules, int button)
{
    for (int i = 0; i < rules.optionCount; i++)
        if (rules.options[i].button == button)
            return &rules.options[i];
    return nullptr;
}

int OptionTarget(const ToolOptionRow &row)
{
    switch (row.source) {
    case OPTION_CURVE_GROUP: return row.base + gCurveGroup;
    case OPTION_SELECT_SHEET: return row.base + Value(SELECT_BAR);
    case OPTION_FX1_SHEET: return row.base + Value(FX1_BAR);
    case OPTION_MASK_METHOD: return row.base + Value(EC_MASK_METHOD);
    case OPTION_FIXED: break;
    }
    return row.base;
}

} // namespace

void RemakeBrushCursor(FilterState *state)
{
    if (gBrushCursor)
        DestroyCursor((HCURSOR)gBrushCursor);
    // the preview scale: magnification over the zoom divisor (a divisor below 1 counts as 1)
    const int divisor = state->zoom > 0 ? state->zoom : 1;
    const int magnification = state->magnification > 0 ? state->magnification : 1;
    HCURSOR cursor = CreateBrushCursor(state->controlValues[EC_BRUSH_SIZE] * magnification / divisor);
    gBrushCursor = (intptr_t)cursor;
    if (gActiveTool == TOOL_BRUSH)
        SetCursorShape((intptr_t)cursor);
    else
        SetCursor(cursor);
}

int ToolButtonCommand(FilterState *state, const EffectsProfile &profile, int control, int previous)
{
    const EffectsToolRules &rules = Rules(profile);
    switch (control) {
    case EC_HAND_TOOL: return Hand(rules);
    case EC_EYEDROPPER_TOOL: return Eyedropper(profile, rules, previous);
    case EC_CROSS_TOOL: return Cross(profile, rules, previous);
    case EC_BRUSH_TOOL: return Brush(state, profile, rules, previous);
    case EC_SPLIT_TOOL: return SplitLine(rules);
    }
    return 0;
}

int ToolOptionCommand(FilterState *, const EffectsProfile &profile, int control, int)
{
    const EffectsToolRules &rules = Rules(profile);
    if (control == ERASER_OPTION || control == BRUSH_OPTION) {
        SetControlValue(EC_BRUSH_TOOL, control == ERASER_OPTION ? 1 : 2);
        if (gActiveTool != TOOL_BRUSH)
            DispatchControlEvent(EC_BRUSH_TOOL, EV_COMMAND, MARK_TOOL_WITHOUT_MENU);
        UpdateToolIcons();
        PumpMessages();
        RedrawControl(ERASER_OPTION, 0);
        RedrawControl(BRUSH_OPTION, 0);
        SetControlFocus(control);
        return 1;
    }
    const ToolOptionRow *row = FindOption(rules, control);
    if (!row)
        return 0;
    if (gActiveTool != row->tool)
        DispatchControlEvent(EC_HAND_TOOL + row->tool, EV_COMMAND, MARK_TOOL_WITHOUT_MENU);
    SetControlValue(EC_HAND_TOOL + row->tool, OptionTarget(*row));
    UpdateToolIcons();
    return 1;
}

// The Main page's sheets choose the curve the editor shows (and in Advanced+ Mode the group).
int CurveSheetCommand(FilterState *, const EffectsProfile &profile, int control, int)
{
    if (Value(EC_MODE) == MODE_ADVANCED_PLUS && profile.groups && profile.groups->SelectGroup) {
        if (control == EC_MAIN_COLOUR_SHEETS)
            profile.groups->SelectGroup(12 + Value(control), 0);
        else if (control == EC_MAIN_RGB_SHEETS)
            profile.groups->SelectGroup(14 + Value(control), 0);
    }
    if (profile.stateRules && profile.stateRules->UpdateCurveGroup)
        profile.stateRules->UpdateCurveGroup();
    DispatchControlEvent(EC_CURVE, EV_DRAW, 0);
    UpdateToolIcons();
    return 1;
}

// The Select page's third sheet has no Gray slider: its swatch hides there.
int SelectSheetCommand(FilterState *, const EffectsProfile &, int, int)
{
    if (Value(EC_SELECT_CONTROLS) == 1)
        return 0;
    SetControlState(EC_GRAY_MARKER, Value(SELECT_BAR) == 2 ? 0 : -1);
    UpdateToolIcons();
    return 0;
}

// The FX1 page's cross option goes along to the sheets of the effects with a centre.
int Fx1SheetCommand(FilterState *, const EffectsProfile &profile, int, int)
{
    const int sheet = Value(FX1_BAR);
    if (sheet < FIRST_SHEET_WITH_CROSS || sheet > LAST_SHEET_WITH_CROSS)
        return 0;
    PutControlOnSheet(FX1_CROSS_OPTION, FX1_BAR, sheet);
    const EffectsToolRules &rules = Rules(profile);
    if (rules.crossOptionBox >= 0) {
        const int box = rules.crossOptionBox;
        if (Value(EC_MODE) == MODE_ADVANCED && sheet == FIRST_SHEET_WITH_CROSS)
            SetControlPosition(FX1_CROSS_OPTION, GetControlPosition(box, 0) + 3, GetControlPosition(box, 1) + 10, -1,
                               -1);
        else
            SetControlPosition(FX1_CROSS_OPTION, GetControlPosition(rules.crossOptionColumn, 0),
                               GetControlHomeRect(FX1_CROSS_OPTION, 1), -1, -1);
    }
    UpdateToolIcons();
    return 0;
}
