// Controls that follow each other: the Auto Mask combos preset the Fine-Tune sliders and
// follow them back, the mask method shows its sliders, combo choices step over separators,
// the colour sliders paint their box and fill the colour table, the mask views exclude each
// other, a reset sheet greys its colour box, and the hover help explains each control by mode.
#include "products/lighting/control_link_rules.h"
#include "products/lighting/product_commands.h"
#include "products/lighting/product_texts.h"
#include "products/lighting/radiora_window.h"
#include "framework/controls.h"
#include "framework/window_layout.h"
#include "framework/event_road.h"
#include "framework/pointer.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/visual_styles.h"
#include "host/host_controls.h"

#include <windows.h>

namespace {

// Auto Mask choice: the light mask with Stretch, then the values of the chosen row; Image Type
// also swaps Anti-Halo for Shadow Shift. The Fine-Tune layout is left as it is.
int AutoMaskChosen(FilterState *state, int combo)
{
    const int row = state->controlValues[combo];
    SetControlValue(RC_MASK_METHOD, MSK_LIGHT);
    SetControlValue(RC_STRETCH, 1);
    AutoMaskValue values[2];
    const int n = AutoMaskPreset(combo, row, values);
    for (int i = 0; i < n; i++) {
        int v = values[i].value;
        if (values[i].control == RC_MASK_RADIUS && v > GetControlRange(RC_MASK_RADIUS, 1))
            v = GetControlRange(RC_MASK_RADIUS, 1);
        SetControlValue(values[i].control, v);
    }
    if (combo == 131 && n > 0) {
        const bool low = row == 1;
        SetControlState(132, low ? 0 : -1);
        SetControlState(142, low ? 0 : -1);
        SetControlState(133, low ? -1 : 0);
        SetControlState(143, low ? -1 : 0);
    }
    return 0;
}

int MaskMethodChosen(FilterState *state, int previous)
{
    int method = state->controlValues[RC_MASK_METHOD];
    if (method == 3) {
        method = previous == MSK_LIGHT ? MSK_BW : MSK_LIGHT;
        SetControlValue(RC_MASK_METHOD, method);
    }
    for (int n : kFineTuneSliders) {
        const int shown = FineTuneShown(n, method, state->controlValues[RC_MODE]);
        if (shown >= 0)
            SetControlState(n, shown ? -1 : 0);
    }
    DispatchControlEvent(RC_MASK_METHOD, EV_MOUSE_ENTER, 0);
    return 0;
}

// A choice on a separator row moves on in the direction of travel.
int StepOverSeparators(int control, int previous)
{
    const int row = GetControlValue(control);
    int moved = row;
    if (control == RC_SAT_REFERENCE_A || control == RC_SAT_REFERENCE_B) {
        if (row == 1 || row == 5)
            moved = previous == row + 1 ? row - 1 : row + 1;
    } else if (row == 1) {   // the colour methods
        moved = previous == 2 ? 0 : 2;
    }
    if (moved != row)
        SetControlValue(control, moved);
    return 0;
}

int ColourChosen(FilterState *state, int previous)
{
    StoreColourSliders(state, previous, false);
    ShowColourColumn(state->controlValues[RC_COLOR_CHOICE]);
    return 0;
}

int MaskViewSwitched(const int *cv, int view)
{
    if (!cv[view])
        return 0;
    for (int other : {RC_VIEW_N, RC_VIEW_P, RC_VIEW_S, RC_VIEW_H})
        if (other != view)
            SetControlValue(other, 0);
    return 0;
}

void PaintBox(int box, int colour)
{
    SetControlValue(box, colour);
    SetControlBackColor(box, (COLORREF)colour);
}

// A slider moved: its tint, then the controls that follow it.
int SliderChanged(FilterState *state, int control)
{
    if (GetControlKind(control) != CK_SLIDER && control != RC_FADE)
        return NOT_MINE;
    const int *cv = state->controlValues;
    if (!AreVisualStylesActive())
        TintSlider(control, true);
    AutoMaskFollow follow[2];
    const int n = AutoMaskFollowing(control, cv, follow);
    for (int i = 0; i < n; i++)
        SetControlValue(follow[i].combo, follow[i].row);
    for (int set : {0, (int)RC_SET_B_OFFSET}) {
        if (control >= RC_RED_A + set && control <= RC_BLUE_A + set)
            PaintBox(RC_COLOR_BOX_A + set, (int)RGB(cv[RC_RED_A + set] + 127, cv[RC_GREEN_A + set] + 127,
                                                    cv[RC_BLUE_A + set] + 127));
    }
    if (control >= RC_SPOT_SIZE && control <= RC_SPOT_REFLECTION)
        StoreSpotSliders(state, false);
    if (control == RC_COLOR_INTENSITY || control == RC_COLOR_RADIUS || control == RC_COLOR_RANGE ||
        control == RC_COLOR_IMPACT)
        StoreColourSliders(state, cv[RC_COLOR_CHOICE], true);
    return 0;
}

// A Shift-click reset the showing sheet of a tab: the colour box of a reset colour sheet is
// grey again, as its sliders are.
int SheetReset(FilterState *state, int tab)
{
    if (tab != RC_SETS_TAB)
        return 0;
    const int sheet = state->controlValues[RC_SETS_TAB];
    if (sheet == 1 || (sheet == 0 && state->controlValues[RC_MODE] == RDM_COLOR_REPLACE))
        PaintBox(RC_COLOR_BOX_A, GREY_BOX);
    else if (sheet == 3)
        PaintBox(RC_COLOR_BOX_B, GREY_BOX);
    return 0;
}

int HoverHelp(FilterState *state, int control)
{
    const int *cv = state->controlValues;
    if (!cv[RC_HELP_UPDATING] || PictureShown() || !RadioraTextsLoaded())
        return 1;
    if (SetHostTooltip(control, RC_HELP_TEXT, cv[RC_LANGUAGE]))
        return 1;
    const int row = HoverHelpRow(control, cv[RC_MODE], cv[RC_MASK_METHOD]);
    const char *text = row >= 0 && row < TEXT_COUNT ? RadioraText(row) : "";
    if (!text[0])
        text = RadioraText(TEXT_NO_DESCRIPTION);
    SetControlTextColor(RC_HELP_TEXT, RGB(0, 0, 0));
    SetControlText(RC_HELP_TEXT, text);
    RedrawControl(RC_HELP_UPDATING, 0);
    return 1;
}

int Command(FilterState *state, int control, int previous)
{
    switch (control) {
    case 130: case 131: case 132: case 133: case 134: case 135:
        return AutoMaskChosen(state, control);
    case RC_MASK_METHOD:
        return MaskMethodChosen(state, previous);
    case RC_SAT_REFERENCE_A:
    case RC_SAT_REFERENCE_B:
    case RC_COLOR_METHOD_A:
    case RC_COLOR_METHOD_B:
        return StepOverSeparators(control, previous);
    case RC_COLOR_CHOICE:
        return ColourChosen(state, previous);
    case RC_VIEW_N:
    case RC_VIEW_P:
    case RC_VIEW_S:
    case RC_VIEW_H:
        return MaskViewSwitched(state->controlValues, control);
    case 140: case 141: case 142: case 143: case 144: case 145:
        SetControlFocus(control - 10);
        return 1;
    }
    return NOT_MINE;
}

}   // namespace

int HandleControlLink(FilterState *state, int control, int event, int previous)
{
    switch (event) {
    case EV_COMMAND:
        return Command(state, control, previous);
    case EV_VALUE_CHANGED:
        return SliderChanged(state, control);
    case EV_SHEET_RESET:
        return SheetReset(state, control);
    case EV_MOUSE_ENTER:
        return HoverHelp(state, control);
    }
    return NOT_MINE;
}
