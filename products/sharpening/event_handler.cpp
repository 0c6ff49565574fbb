// Keenwick's HandleControlEvent: internal commands (EV_USER) go to their row of the command
// table, the window's own events (timers, drawing, size and layout, hover help) are handled
// here, and command, value and double-click events of the controls pass the window commands
// (OK, Cancel, the lower tab, the manual, the Prefs switches, the cycle switch), then the
// reset and preset controls, then the setting reactions.
#include "products/sharpening/control_ids.h"
#include "products/sharpening/control_table.h"
#include "products/sharpening/keenwick_window.h"
#include "products/sharpening/mode_layout.h"
#include "products/sharpening/product_state.h"
#include "products/sharpening/product_texts.h"
#include "products/sharpening/settings_file.h"
#include "host/host_texts.h"
#include "host/run_host.h"
#include "framework/controls.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "imaging/threads.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/language_texts.h"
#include "framework/filter_window.h"
#include "framework/product.h"
#include "framework/window_layout.h"
#include "framework/data_files.h"
#include "framework/expand_text.h"
#include "framework/messages.h"
#include "framework/utilities.h"
#include "framework/control_kinds.h"
#include "host/host_controls.h"
#include "host/views.h"
#include "imaging/arrays.h"

#include <stdio.h>
#include <windows.h>

namespace {

// OK and Cancel: the settings file (OK while the preview flag is set; Cancel after a
// preference changed), the window's size (OK while the preview flag is set; Cancel always),
// and tab 107's sheets as BuildControls made them.
void CloseWindow(FilterState *state, bool ok)
{
    if (!ok) {
        GetClientWidthDU();   // read, as the window's own size, before it goes
        GetClientHeightDU();
    }
    SetUserTimer(1, 0, 0);
    if (ok ? state->previewFlag != 0 : KeenwickStateOf(state).prefsChanged != 0)
        WriteKeenwickSettings(state);
    if (state->previewFlag || !ok) {
        char path[DATA_FILE_PATH_CHARS];
        if (ResolveDataFilePath(path, KEENWICK_DATA_FOLDER, "KWdialog.ini", 1, KeenwickInstallKey()))
            WriteDialogStateFile(path, KEENWICK_FILE_TAG, 0);
    }
    KeenwickStateOf(state).windowReady = 0;
    UndoModeSheetShift();
}

// The preferences: a change makes Cancel keep the settings file too.
const int kPreferences[] = {38, 140, 202, 203, 212, 214, 216, 218, 219, 220, 221, 222, 224, 225, 226, 228, 229, 231, 233};

bool IsPreference(int control)
{
    for (int n : kPreferences)
        if (n == control)
            return true;
    return false;
}

// The cycle switch: each click turns it over and shows its picture.
void ToggleCycle()
{
    const int on = GetControlValue(210) ? 0 : 1;
    SetControlValue(210, on);
    SetControlImage(210, on ? "cycle_on.bmp" : "cycle_off.bmp", 66);
    RedrawControl(KW_MAIN_TAB, 0);
}

bool NavigatorShown()
{
    return GetControlValue(KW_LOWER_TAB) == LOWER_TAB_NAVIGATOR;
}

// The help box 59 shows the hover text of the control under the pointer: its row of the long
// texts, or "Sorry, no description available..." when the row is empty.
int ShowHoverHelp(int control)
{
    const bool preview = control == KW_PREVIEW_AREA;
    if (!GetControlValue(KW_HELP_SWITCH) || GetControlState(KW_PICTURE) != 0)
        return preview ? 1 : 0;
    if (!preview && SetHostTooltip(control, KW_HELP_BOX, GetControlValue(216)) == 1) {
        RedrawControl(KW_HELP_SWITCH, 0);
        return 1;
    }
    const char *text = KeenwickLongText(control);
    if (!*text)
        text = KeenwickLongText(LONG_NO_DESCRIPTION);
    if (!*text) {
        if (!preview)
            RedrawControl(KW_HELP_SWITCH, 0);
        return 1;
    }
    SetControlTextColor(KW_HELP_BOX, RGB(0, 0, 0));
    SetControlText(KW_HELP_BOX, text);
    RedrawControl(KW_HELP_SWITCH, 0);
    return 1;
}

// The HTML manual beside the program, else in the install folder; its message when neither
// can be opened.
int OpenManual()
{
    char path[MAX_PATH + 32];
    snprintf(path, sizeof path, "%s\\%s", GetProgramFolder(), KEENWICK_MANUAL);
    FILE *f = fopen(path, "r");
    if (f) {
        fclose(f);
    } else {
        char folder[MAX_PATH];
        if (ReadInstallPath(KeenwickInstallKey(), folder, sizeof folder))
            snprintf(path, sizeof path, "%s\\%s", folder, KEENWICK_MANUAL);
    }
    if (!OpenWithShell("open", path, nullptr, GetProgramFolder()))
        ShowErrorBox(KeenwickLongText(LONG_MANUAL_MISSING), GetProgramFolder(), KEENWICK_MANUAL);
    return 1;
}

// The lower tab: the navigator's thumbnail made on its first showing, the image and
// sharpening read-outs on the Info sheet.
int LowerTabChosen(FilterState *state)
{
    switch (GetControlValue(KW_LOWER_TAB)) {
    case LOWER_TAB_NAVIGATOR:
        if (GetArrayInfo(ARRAY_NAVIGATOR, ARRAYINFO_WIDTH) == 0) {
            SetCursorShape((intptr_t)IDC_APPSTARTING);
            DrawNavigator(KW_NAVIGATOR, ARRAY_NAVIGATOR);
            UpdateNavigatorImage(KW_NAVIGATOR, ARRAY_NAVIGATOR);
            SetCursorShape(103);
        }
        break;
    case LOWER_TAB_INFO:
        SetImageInfoText(KW_IMAGE_INFO);
        UpdateKeenwickSharpeningInfo(state);
        break;
    }
    return 0;
}

// Suppress Scripting switched on asks first; No switches it off again.
int SuppressScripting()
{
    if (GetControlValue(202) && AskYesNo("%s", KeenwickLongText(LONG_SUPPRESS_SCRIPTING)) != IDYES)
        SetControlValue(202, 0);
    return 1;
}

// Instant Preview: sliders render while they are dragged.
int InstantPreview()
{
    const bool on = GetControlValue(203) != 0;
    for (int n = 0; n < KW_FILE_VALUES; n++)
        if (on)
            SetControlProperties(n, CP_DRAG_MODE);
        else
            ClearControlProperties(n, CP_DRAG_MODE);
    return 0;
}

// A size change of a window in its normal state (the event's size type 0, and not maximised by
// the system) that ProductInit has placed: the size to restore to.
int Sized(FilterState *state, int sizeType)
{
    KeenwickState &product = KeenwickStateOf(state);
    const int w = GetClientWidthDU(), h = GetClientHeightDU();
    const bool zoomed = gFilterWindow.window && IsZoomed(gFilterWindow.window);
    if (sizeType == SIZE_RESTORED && !zoomed && gParameterBlock && gParameterBlock->maximized == 0 &&
        product.placementMarker == WINDOW_PLACED) {
        product.restoreSize[0] = w;
        product.restoreSize[1] = h;
    }
    return 0;
}

int LayoutChanged(FilterState *state)
{
    RedrawFilterWindow();
    if (NavigatorShown())
        DrawNavigator(KW_NAVIGATOR, ARRAY_NAVIGATOR);
    if (KeenwickStateOf(state).windowReady == WINDOW_READY) {
        if (GetControlValue(KW_ZOOM) == ZOOM_ROW_FIT)
            SetPreviewZoom(-888, 1);
        else
            UpdatePreview();
        if (NavigatorShown())
            DrawNavigator(KW_NAVIGATOR, ARRAY_NAVIGATOR);
    }
    return 0;
}

// The window's own commands: OK, Cancel, the sheets of the lower tab, the manual, the
// switches of the Prefs sheet, the cycle switch and the full-window picture.
int HandleWindowCommand(FilterState *state, int control, int previous)
{
    switch (control) {
    case 255:
        CloseWindow(state, true);
        return 0;
    case 254:
        CloseWindow(state, false);
        return 0;
    case KW_LOWER_TAB:
        return LowerTabChosen(state);
    case 112:
        return OpenManual();
    case KW_PICTURE:
        SetControlState(KW_PICTURE, 0);
        SetControlImage(KW_PICTURE, "", 66);
        return 1;
    case 202:
        return SuppressScripting();
    case 203:
        return InstantPreview();
    case KW_NAVIGATOR:
        ScrollToNavigatorPoint(KW_NAVIGATOR, ARRAY_NAVIGATOR, previous);
        return 0;
    case 210:
        ToggleCycle();
        return 0;
    case 216:
        LoadKeenwickLanguage();
        return 1;
    }
    return NOT_MINE;
}

// Internal commands: DispatchControlEvent(command, EV_USER, argument).
struct CommandRow {
    int command;
    int (*run)(FilterState *, int);
};

const CommandRow kCommands[] = {
    {KWCMD_DEFAULTS, DefaultsCommand},       {KWCMD_RENDER_PADDING, RenderPaddingCommand},
    {KWCMD_UNDO, UndoCommand},               {KWCMD_WRITE_LOG, WriteLogCommand},
    {KW_RESET, ResetCommand},                {KW_MAIN_MENU, PresetItemCommand},
    {KW_MEDIAN, MedianRadiusCommand},
};

}   // namespace

int LoadKeenwickLanguage()
{
    // new item lists lose the combo boxes' choices: keep them across the load
    int chosen[256];
    for (int n = 0; n < 256; n++)
        chosen[n] = GetControlKind(n) == CK_COMBOBOX ? GetControlValue(n) : -1;
    const int language = GetControlValue(216) == LANGUAGE_GERMAN ? LANGUAGE_GERMAN : LANGUAGE_ENGLISH;
    SetHostLanguage(language);   // the host's own buttons follow
    LoadLanguageTexts(language, ARRAY_LONG_TEXTS, ARRAY_SHORT_TEXTS, ARRAY_LANGUAGE_SCRATCH, 230, LONG_TEXT_LAST,
                      SHORT_TEXT_LAST);
    for (int n = 0; n < 256; n++)
        if (chosen[n] >= 0)
            SetControlValue(n, chosen[n]);
    RelayoutCurrentMode();
    UpdateKeenwickPrintSize(&gFilterState);   // its words are the language's
    RedrawControl(KW_LOWER_TAB, 0);
    const int mode = GetControlValue(KW_MODE);
    if (mode == MODE_EASY || mode == MODE_CLASSIC || mode == MODE_ADVANCED)
        DispatchControlEvent(KW_WORKFLOW, EV_COMMAND, 0);
    return 1;
}

int gOpenMenuId;

void UpdatePreview()
{
    DoControlAction(ACT_UPDATE_PREVIEW);
}

int HandleControlEvent(FilterState *state, int control, int event, int previous)
{
    KeenwickState &product = KeenwickStateOf(state);
    switch (event) {
    case EV_USER:
        for (const CommandRow &c : kCommands)
            if (c.command == control)
                return c.run(state, previous);
        return ArrowMenuCommand(state, control, previous);
    case EV_MENU_SELECT:
        return MenuItemHighlighted(state, control, previous);
    case EV_TIMER:
        if (control == 0) {
            SetUserTimer(0, 0, 0);
            UpdatePreview();
            return 1;
        }
        return control == 1 ? PollKeys(state) : 0;
    case EV_DRAW:
        if (control == KW_PREVIEW_AREA) {
            if (product.windowReady == WINDOW_READY)
                RedrawControl(230, 1);
            return 1;
        }
        if (control == KW_NAVIGATOR) {
            DrawNavigator(KW_NAVIGATOR, ARRAY_NAVIGATOR);
            return 1;
        }
        return 0;
    case EV_PREVIEW_DRAG:
    case EV_ZOOM_CHANGED:
        if (NavigatorShown())
            DrawNavigator(KW_NAVIGATOR, ARRAY_NAVIGATOR);
        return 1;
    case EV_SIZE:
        return Sized(state, control);
    case EV_LAYOUT_CHANGED:
        return LayoutChanged(state);
    case EV_MOUSE_MOVE:
        if (control == KW_PREVIEW_AREA)
            return HandlePreviewTools(state, control, event, previous);
        if (control == KW_NAVIGATOR) {
            DragNavigator(KW_NAVIGATOR, ARRAY_NAVIGATOR);
            return 1;
        }
        return 0;
    case EV_MOUSE_ENTER:
        return ShowHoverHelp(control);
    case EV_COMMAND:
        // only the user's own changes count: the commands the program sends itself (the
        // defaults' Fix Halos command, Instant Preview after a file was read), which
        // DispatchControlEvent marks with the event code as their message, change no preference
        if (IsPreference(control) && state->currentEvent.message != EV_COMMAND)
            product.prefsChanged = 1;
        break;
    }
    int result = NOT_MINE;
    if (event == EV_COMMAND)
        result = HandleWindowCommand(state, control, previous);
    if (result == NOT_MINE)
        result = HandlePreviewTools(state, control, event, previous);
    if (result == NOT_MINE)
        result = HandleArrowMenus(state, control, event, previous);
    if (result == NOT_MINE)
        result = HandleResetAndPresets(state, control, event, previous);
    if (result == NOT_MINE)
        result = HandleSettingReaction(state, control, event, previous);
    return result == NOT_MINE ? 0 : result;
}
