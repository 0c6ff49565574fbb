// Tintora's BuildControls: the window's frame and theme, then every row of the control table
// in order (the progress bar placed on the way), the looks the rows do not carry, and the
// keyboard focus on OK.
#include "products/colour_correction/control_table.h"
#include "products/colour_correction/tintora_window.h"
#include "framework/controls.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/product.h"
#include "framework/system_info.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"
#include "framework/window_operations.h"

#include <stdio.h>
#include <windows.h>

static_assert(STYLE_AUTO_CHECKBOX == BS_AUTOCHECKBOX && STYLE_PUSH_LIKE == BS_PUSHLIKE &&
                  STYLE_OWNERDRAW_BUTTON == BS_OWNERDRAW && STYLE_DROPDOWN_LIST == CBS_DROPDOWNLIST &&
                  STYLE_BITMAP == SS_BITMAP && STYLE_CENTER_IMAGE == SS_CENTERIMAGE,
              "the table's styles are the system's");

namespace {

const COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);
const COLORREF kNameGrey = 4210752;   // grey 64: the colour or light-source name
const COLORREF kSheetColour = (COLORREF)-2;   // marks: the sheet colour of tab 111

// Colours the rows do not carry: text and background of single controls.
struct ControlLook {
    int control;
    COLORREF text;         // (COLORREF)-1: unchanged
    COLORREF background;   // (COLORREF)-1: unchanged; kSheetColour: tab 111's sheet colour
};

const ControlLook kLooks[] = {
    {TC_CAST_STATISTICS, kBlack, kWhite},
    {TC_HELP_FRAME, kBlack, kWhite},
    {TC_HELP_TEXT, kBlack, kWhite},
    {TC_COLOUR_NAME, kNameGrey, (COLORREF)-1},
    {TC_CONTRAST_LABEL, 18, (COLORREF)-1},
    {TC_SPLIT_VIEW, 0, (COLORREF)-1},
    {TC_ZOOM, 0, (COLORREF)-1},
    {TC_PIXEL_RGB, (COLORREF)-1, kSheetColour},
    {TC_PIXEL_HSL, (COLORREF)-1, kSheetColour},
    {TC_PIXEL_POSITION, (COLORREF)-1, kSheetColour},
};

void ApplyLooks()
{
    for (const ControlLook &look : kLooks) {
        if (look.text != (COLORREF)-1)
            SetControlTextColor(look.control, look.text);
        if (look.background == kSheetColour)
            SetControlBackColor(look.control, GetControlBackColor(TC_SETTINGS_TAB));
        else if (look.background != (COLORREF)-1)
            SetControlBackColor(look.control, look.background);
    }
    // the selected colour box shows a sunken frame
    AddControlExStyle(TC_SOURCE_BOX, WS_EX_DLGMODALFRAME);
    SetControlAction(HC_CANCEL, ACT_CANCEL);
    SetControlAction(HC_OK, ACT_OK);
}

} // namespace

int BuildControls(FilterState *state)
{
    snprintf(state->infoStrings[2], INFO_STRING_CHARS, "%s", TINTORA_TITLE);
    SetFilterWindowTitle(TINTORA_TITLE);

    SuspendAnchorLayout(1);
    AddFilterWindowStyle(WS_MAXIMIZEBOX);
    PlaceFilterWindow(0, -1, -1, 0, 0);
    SetDialogThemeMode(1);
    AddFilterWindowStyle(WS_MINIMIZEBOX);
    SetControlTheme(HC_PREVIEW, TM_CLASSIC);

    const ControlTable &table = kTintoraControlTable;
    for (size_t i = 0; i < table.count; i++) {
        const ControlRow &row = table.rows[i];
        if (row.n == TINTORA_PROGRESS_BEFORE) {
            SetControlPosition(HC_PROGRESS, 52, 317, 68, 9);
            SetControlAnchor(HC_PROGRESS, AF_LEFT | AF_BOTTOM);
        }
        if (row.n == TC_LINK_BOXES)
            SetFontSlot(0, 16, 1, 0, "MS Sans Serif");
        CreateControlFromRow(row);
        if (row.n == TC_LINK_BOXES)
            SetControlFont(TC_LINK_BOXES, 0);
    }
    ApplyLooks();
    SetControlFocus(HC_OK);

    // themed sliders of Windows Vista and later are a little taller
    if (AreVisualStylesActive() && GetWindowsVersionClass() >= 11)
        for (int n = 0; n < CONTROL_SLOTS; n++)
            if (GetControlKind(n) == CK_SLIDER)
                SetControlPosition(n, -1, -1, -1, 8);
    return 1;
}
