// Hover help and the product's own commands (EV_USER). While the help check box is on, the
// help box on the info tab's Help page describes the control under the pointer: the host's
// own text for its controls, else the control's row of the long language texts, with a hint
// for sliders (double click resets) and tabs (Shift+click resets). The "More..." links light
// up red under the pointer, and the preset list takes the keyboard focus.
#include "products/effects/window/effects_concerns.h"
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_preview_tools.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/window/effects_window_state.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_preset_lists.h"
#include "products/effects/effects_profile.h"
#include "products/effects/effects_state.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/skins.h"
#include "framework/window_layout.h"
#include "host/host_controls.h"
#include "imaging/arrays.h"
#include "imaging/masks.h"
#include "imaging/pixels.h"

#include <stdio.h>

namespace {

enum {
    HELP_TEXT_BOX = 326,
    HELP_CHECK = 328,
    COLOUR_SLOT_FIRST = 150,
    COLOUR_SLOT_GRAY = 157,
    SLOT_FRAME = 158,            // its value is the selected slot 0..8
    PRESET_COMBO_FIRST = 170,
    PRESET_COMBO_LAST = 182,
    MORE_LINK_FIRST = 189,
    MORE_LINK_LAST = 200,
    TEXT_NO_HELP = 400,
    TEXT_SLIDER_HINT = 409,
    TEXT_TAB_HINT = 412,
    SLOT_PITCH = 16,             // dialog units between two colour slot buttons
    THUMBNAIL_SOURCE_ARRAY = 42, // the scaled image the preset thumbnails are rendered from
    THUMBNAIL_TIMER = 3,
    HELP_BUFFER_CHARS = 1024,    // a 512-byte row, a blank and another row
};

enum ProductCommand { USER_SLOT_FRAME = 9, USER_IMAGE_CHANGED = 10, USER_COMMIT_STROKE = 11 };

char gHelpText[HELP_BUFFER_CHARS];

bool IsMoreLink(int n)
{
    return n >= MORE_LINK_FIRST && n <= MORE_LINK_LAST;
}

COLORREF HelpColour()
{
    return IsSkinActive() ? GetSkinTextColor() : RGB(0, 0, 0);
}

// The row of the long texts that describes control n.
int HelpRowOf(int n)
{
    if (n >= PRESET_COMBO_FIRST && n <= PRESET_COMBO_LAST)
        return PRESET_COMBO_FIRST;
    if (IsMoreLink(n))
        return MORE_LINK_FIRST;
    if (n >= COLOUR_SLOT_FIRST && n <= SLOT_FRAME)
        return COLOUR_SLOT_FIRST;
    return n;
}

// The help of control n into the buffer: its row with the kind's hint, or "No description
// available ..." for a control without one.
void ComposeHelp(const EffectsProfile &profile, int n)
{
    const char *row = HelpRow(profile, HelpRowOf(n));
    if (!row[0]) {
        snprintf(gHelpText, sizeof gHelpText, "%s", HelpRow(profile, TEXT_NO_HELP));
        return;
    }
    const int kind = GetControlKind(n);
    int hint = -1;
    if (kind == CK_SLIDER)
        hint = TEXT_SLIDER_HINT;
    else if (kind == CK_TAB && n != EC_PREVIEW_TABS)
        hint = TEXT_TAB_HINT;
    if (hint >= 0 && HelpRow(profile, hint)[0])
        snprintf(gHelpText, sizeof gHelpText, "%s %s", row, HelpRow(profile, hint));
    else
        snprintf(gHelpText, sizeof gHelpText, "%s", row);
}

int PointerEnters(FilterState *state, const EffectsProfile &profile, int n)
{
    const int *cv = state->controlValues;
    if (IsMoreLink(n) && GetControlState(n) != 0)
        SetControlTextColor(n, (COLORREF)PackRgb(255, 0, 0));
    if (n == EC_PRESET_LIST && !IsComboDroppedDown(EC_CATEGORY_COMBO) && !IsComboDroppedDown(EC_SKIN) &&
        !IsComboDroppedDown(EC_MODE))
        SetControlFocus(EC_PRESET_LIST);
    if (cv[HELP_CHECK] == 0)
        return 0;
    if (!SetHostTooltip(n, HELP_TEXT_BOX)) {
        gHelpText[0] = 0;
        if (cv[EC_MODE] == MODE_EASY && n == EC_MAIN_TAB)
            return 1;
        ComposeHelp(profile, n);
        if (gHelpText[0]) {
            SetControlTextColor(HELP_TEXT_BOX, HelpColour());
            SetControlText(HELP_TEXT_BOX, gHelpText);
        }
    }
    RedrawControl(HELP_CHECK, 0);
    return 1;
}

int PointerLeaves(int n)
{
    if (IsMoreLink(n) && GetControlState(n) != 0)
        SetControlTextColor(n, IsSkinActive() ? GetSkinTextColor() : (COLORREF)PackRgb(0, 0, 255));
    return 0;
}

// The frame 158 follows the selected colour slot; slots 7 and 8 share the Gray button's place.
void MoveSlotFrame(FilterState *state)
{
    const int s = state->controlValues[SLOT_FRAME];
    const int x = s <= 6 ? GetControlPosition(COLOUR_SLOT_FIRST, 0) + SLOT_PITCH * s
                         : GetControlPosition(COLOUR_SLOT_GRAY, 0);
    SetControlPosition(SLOT_FRAME, x, -1, -1, -1);
}

// Another image: the thumbnails of the open image are rebuilt from it, and the brush cursor
// follows the new preview scale.
void ImageChanged(FilterState *state)
{
    // the scaled picture of the last image never stands for the new one, whatever the list shows
    SaveListGroupStates();
    PumpMessages();
    FreeArray(THUMBNAIL_SOURCE_ARRAY);
    DestroyImageListSlot(0);
    if (gThumbnailSource == 0)
        DispatchControlEvent(THUMBNAIL_TIMER, EV_TIMER, 0);
    if (gActiveTool == TOOL_BRUSH)
        RemakeBrushCursor(state);
}

} // namespace

const char *HelpRow(const EffectsProfile &profile, int row)
{
    const int slot = profile.window->language.textArray;
    if (row < 0 || !GetArrayData(slot) || row >= GetArrayInfo(slot, ARRAYINFO_WIDTH))
        return "";
    const char *text = GetArrayText(slot, row);
    return text ? text : "";
}

void ShowHelpText(const char *text)
{
    if (!text || !text[0])
        return;
    snprintf(gHelpText, sizeof gHelpText, "%s", text);
    SetControlTextColor(HELP_TEXT_BOX, HelpColour());
    SetControlText(HELP_TEXT_BOX, gHelpText);
    RedrawControl(HELP_CHECK, 0);
}

int HandleHover(FilterState *state, const EffectsProfile &profile, int control, int event)
{
    if (event == EV_MOUSE_ENTER)
        return PointerEnters(state, profile, control);
    return PointerLeaves(control);
}

int HandleProductCommand(FilterState *state, const EffectsProfile &, int code, int)
{
    switch (code) {
    case USER_SLOT_FRAME:
        MoveSlotFrame(state);
        break;
    case USER_IMAGE_CHANGED:
        ImageChanged(state);
        break;
    case USER_COMMIT_STROKE:
        CommitBrushStroke(state);
        break;
    }
    return 0;
}
