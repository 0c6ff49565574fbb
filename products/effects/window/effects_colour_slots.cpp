// The commands of the Select page's colour slot buttons, the check boxes that merge a Shadows
// and a Highlights slider, the colour boxes (through the colour dialog), the mask's Method and
// Range/Tones combos, the group combo of the group panel and the anti-aliased curve switch.
#include "products/effects/window/effects_texts.h"
#include "products/effects/window/effects_layout_commands.h"
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/effects_command_data.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_drawing.h"
#include "products/effects/effects_groups.h"
#include "products/effects/effects_profile.h"
#include "products/effects/effects_state.h"
#include "products/effects/effects_tools.h"
#include "framework/common_dialogs.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "imaging/arrays.h"

#include <string.h>

namespace {

enum {
    SHOWN = -1,
    HIDDEN = 0,
    GRAY_BUTTON = 157,
    GRAY_SLOT = 8,
    USER_SLOT_FRAME = 9,         // the product command that moves the frame under the chosen slot
    PREVIEW_SWITCH = 374,        // the colour dialog's "Preview" box follows it
    MASK_RANGE = 159,            // the brightness mask's Range or Tones
};

int Value(int n)
{
    return GetControlValue(n);
}

// ------------------------------------------------------------------ colour slots

// The selected slot's five values: sliders 60..64 edit rows 0..4 of its column. A slider the
// product does not have keeps the column's row as it is.
void StoreSlot(int slot)
{
    if (slot < 0 || slot >= SELECTION_SLOTS)
        return;
    for (int r = 0; r < SELECTION_SLOT_COLUMNS; r++)
        if (GetUsedControl(EC_SELECTED_BRIGHTNESS + r))
            PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, slot, r, 0, Value(EC_SELECTED_BRIGHTNESS + r));
}

void LoadSlot(int slot)
{
    for (int r = 0; r < SELECTION_SLOT_COLUMNS; r++)
        if (GetUsedControl(EC_SELECTED_BRIGHTNESS + r))
            SetControlValue(EC_SELECTED_BRIGHTNESS + r, GetArrayCell(STATE_ARRAY_SELECTION_SLOTS, slot, r, 0));
}

// ------------------------------------------------------------------ the mask

// The mask's controls: all of them, then those of each method.
const int kMaskAll[] = {58, 16, 2, 11, 12, 13, 14, 237, 4, 18, 15, 238, 5, 10, 7, 239, 159, 6, 8, 9, 85, 86, 87,
                        366, 367, 368, 369};
const int kMaskTonal[] = {58, 16, 237, 4, 18, 15, 238, 5, 10, 7, 239, 159, 6, 366, 367, 368};
const int kMaskLinear[] = {58, 16, 2, 11, 12, 14, 369};
const int kMaskCircular[] = {58, 16, 2, 11, 12, 13, 14, 369};
const int kMaskOffset = 11, kMaskElliptical = 13, kMaskRotation = 14;
const int kRangeSliders[] = {8, 9};
const int kToneSliders[] = {85, 86, 87};
enum { METHOD_OFF = 0, METHOD_TONAL = 2, METHOD_LINEAR = 3, METHOD_CIRCULAR = 4 };
enum { TEXT_OFFSET = 128, TEXT_SIZE = 129 };

// Shows or hides the controls of a mask list that stand on the Method combo's own sheet: a
// product whose number of a list's control belongs to another page (Huevara's 58, the
// Saturation group's Amplify slider) keeps that control as its page has it.
template <int N>
void SetMaskStates(const EffectsProfile &profile, const int (&controls)[N], int state)
{
    const EffectsControl *method = FindEffectsControl(*profile.window, EC_MASK_METHOD);
    for (int n : controls) {
        const EffectsControl *c = FindEffectsControl(*profile.window, n);
        if (c && method && c->row.sheet.owner == method->row.sheet.owner &&
            c->row.sheet.index == method->row.sheet.index)
            SetControlState(n, state);
    }
}

// ------------------------------------------------------------------ merged pairs, colour boxes

int MergedPairCommand(const EffectsProfile &profile, const MergedSliderPair &p)
{
    const int a = p.first, b = p.second;
    if (Value(p.check)) {
        const char *merged = ShortText(profile, p.mergedRow, p.merged);
        SetControlText(a, merged);
        SetControlText(b, merged);
        SetControlState(b, HIDDEN);
        PlaceAtY(a, GetControlPosition(b, 1) - 5);
        if (Value(a) != Value(b)) {
            SetControlValue(b, Value(a));
            return 0;
        }
        return 1;
    }
    SetControlText(a, ShortText(profile, p.firstRow, p.firstText));
    SetControlText(b, ShortText(profile, p.secondRow, p.secondText));
    PlaceAtY(a, GetControlPosition(b, 1) - 10);
    SetControlValue(b, Value(a));
    SetControlState(b, SHOWN);
    return 1;
}

void RepaintCurveOnMainPage(const EffectsProfile &profile)
{
    if (Value(profile.window->mainTab) == profile.window->pages.main)
        DispatchControlEvent(EC_CURVE, EV_DRAW, 0);
}

int ColourBoxCommand(const EffectsProfile &profile, int box)
{
    const COLORREF initial = GetControlBackColor(box);
    const int chosen = Value(EC_HOST_COLOUR_DIALOG)
                           ? ChooseColorSimple(initial)
                           : ChooseColorWithPreview(box, initial, PREVIEW_SWITCH, Value(profile.window->languageCombo));
    PumpMessages();
    RepaintCurveOnMainPage(profile);
    if (chosen == -1)
        return 1;
    PumpMessages();
    SetControlBackColor(box, (COLORREF)chosen);
    SetControlValue(box, chosen);
    return 0;
}

bool InList(const int *list, int n)
{
    for (; list && *list >= 0; list++)
        if (*list == n)
            return true;
    return false;
}

} // namespace

int ColourSlotCommand(FilterState *, const EffectsProfile &, int control, int)
{
    const int t = control == GRAY_BUTTON ? GRAY_SLOT : control - 150;
    const int barState = control == GRAY_BUTTON ? HIDDEN : SHOWN;
    SetControlState(EC_HUE_BAR, barState);
    SetControlState(EC_SLOT_COLOUR_TEXT, barState);
    StoreSlot(Value(EC_SELECTED_SLOT));
    SetControlValue(EC_SELECTED_SLOT, t);
    DispatchControlEvent(USER_SLOT_FRAME, EV_USER, 0);
    LoadSlot(t);
    if (GetControlState(EC_HUE_BAR) != HIDDEN)
        DrawHueRangeBar(EC_HUE_BAR, GetControlTextColor(EC_SLOT_COLOUR_TEXT));
    return 1;
}

int MaskMethodCommand(FilterState *, const EffectsProfile &profile, int control, int previous)
{
    int v = Value(control);
    if (v == 1) {
        v = previous == METHOD_TONAL ? METHOD_OFF : METHOD_TONAL;
        SetControlValue(control, v);
    }
    SetMaskStates(profile, kMaskAll, HIDDEN);
    if (v == METHOD_TONAL) {
        SetMaskStates(profile, kMaskTonal, SHOWN);
        DispatchControlEvent(MASK_RANGE, EV_COMMAND, 0);
    } else if (v == METHOD_LINEAR || v == METHOD_CIRCULAR) {
        const bool circular = v == METHOD_CIRCULAR;
        if (circular)
            SetMaskStates(profile, kMaskCircular, SHOWN);
        else
            SetMaskStates(profile, kMaskLinear, SHOWN);
        PlaceAtY(kMaskRotation, GetControlPosition(kMaskElliptical, 1) + (circular ? 10 : 0));
        SetControlText(kMaskOffset,
                       circular ? ShortText(profile, TEXT_SIZE, "Size") : ShortText(profile, TEXT_OFFSET, "Offset"));
        UpdateToolIcons();
        PumpMessages();
    }
    return 0;
}

int MaskRangeCommand(FilterState *, const EffectsProfile &, int control, int)
{
    const bool range = Value(control) == 0;
    SetStates(kRangeSliders, range ? SHOWN : HIDDEN);
    SetStates(kToneSliders, range ? HIDDEN : SHOWN);
    return 0;
}

// A separator row ("---") is passed over in the direction the selection moved; the group of
// the row is shown on the group panel without switching tabs.
int GroupComboCommand(FilterState *, const EffectsProfile &profile, int control, int previous)
{
    int v = Value(control);
    char text[CONTROL_TEXT_CHARS] = "";
    if (v >= 0 && GetControlItemText(control, v, text, sizeof text) && strstr(text, "---")) {
        v = previous == v + 1 ? v - 1 : v + 1;
        SetControlValue(control, v);
    }
    if (profile.groups && profile.groups->SelectGroup)
        profile.groups->SelectGroup(MapGroupListIndex(Value(control), 0), 0);
    return 0;
}

int AntiAliasedCurveCommand(FilterState *, const EffectsProfile &profile, int, int)
{
    RepaintCurveOnMainPage(profile);
    return 0;
}

int ProductPairOrColourCommand(FilterState *, const EffectsProfile &profile, int control, int)
{
    const EffectsCommandData *data = profile.commands;
    if (!data)
        return NOT_MINE;
    for (int i = 0; i < data->mergedPairCount; i++)
        if (data->mergedPairs[i].check == control)
            return MergedPairCommand(profile, data->mergedPairs[i]);
    if (InList(data->colourBoxes, control))
        return ColourBoxCommand(profile, control);
    return NOT_MINE;
}
