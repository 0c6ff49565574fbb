// The events that serve the window rather than the contrast: the key timer, the zoom
// controls, the hover help, the Help, Histo, Info and Prefs sheets, the language, the manual,
// size and layout, the single-item tab of the layer modes, and OK and Cancel with the files
// they write.
#include "products/contrast/depthon_window.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/expand_text.h"
#include "framework/filter_window.h"
#include "framework/language_texts.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/system_info.h"
#include "framework/utilities.h"
#include "framework/window_layout.h"
#include "host/host_controls.h"
#include "host/host_texts.h"
#include "host/views.h"
#include "imaging/arrays.h"
#include "imaging/threads.h"

#include <initializer_list>
#include <stdio.h>
#include <windows.h>

namespace {

// ------------------------------------------------------------------ zoom

int CurrentDivisor(const FilterState *state)
{
    return state->zoom >= 1 ? state->zoom : 1;
}

// At either end of the range the button that could go no further gets CS_VISIBLE alone instead of
// -1, which has all state bits set: "+" at divisor 1, "-" at the largest divisor.
void SetZoomButtons(int divisor)
{
    SetControlState(DC_ZOOM_IN, divisor == 1 ? CS_VISIBLE : -1);
    SetControlState(DC_ZOOM_OUT, divisor == DP_ZOOM_LARGEST_DIVISOR ? CS_VISIBLE : -1);
}

// With Multi on, the focus point moves to the middle of the view.
void CentreMultiFocus(FilterState *state)
{
    // Without Multi the same offsets hold the shift of the split line, which a change of zoom must
    // not overwrite.
    if (!state->controlValues[DC_MULTI])
        return;
    DepthonState &d = DepthonStateOf(state);
    const WorkRect &r = state->workRect;
    d.splitOffsetX = (double)((r.right - r.left) / 2 + r.left) * CurrentDivisor(state);
    d.splitOffsetY = (double)((r.bottom - r.top) / 2 + r.top) * CurrentDivisor(state);
}

int ZoomChosen(FilterState *state, int previous)
{
    int row = GetControlValue(DC_ZOOM);
    // The separator is no size, so the choice moves on past it: coming from Fit it lands on row
    // 13, coming from another row on Fit. The combo is set as well, so that it does not stay on
    // the separator.
    if (row == DP_ZOOM_ROW_SEPARATOR) {
        row = previous == DP_ZOOM_ROW_FIT ? 13 : DP_ZOOM_ROW_FIT;
        SetControlValue(DC_ZOOM, row);
    }
    int divisor = ZoomDivisorOfRow(row);
    // A divisor of 0 means that the row has no size to offer; the zoom and the buttons stay as
    // they are.
    if (divisor == 0)
        return 1;
    SetZoomButtons(divisor);
    // Done before the new zoom is set, because the view rectangle and the divisor it reads must
    // belong to the same zoom.
    CentreMultiFocus(state);
    SetPreviewZoom(divisor, 1);
    return SetControlFocus(DC_ZOOM);
}

// "+" and "-": one step along the combo's divisors; Ctrl or Shift with "+" gives 100 %, Ctrl
// with "-" the smallest size, Shift with "-" Fit.
int ZoomStep(FilterState *state, bool in)
{
    int d = CurrentDivisor(state);
    // a click on the button or its key comes while the window is in front
    bool ctrl = QueryKeyState(VK_CONTROL) < 0, shift = QueryKeyState(VK_SHIFT) < 0;
    if (in) {
        // Follows the sizes of the list, which has no 13 or 15: 20 goes to 16, then 14, 12, 11 and
        // on by ones. A Fit that gave 13 goes to 12. At 1 the step gives 0, which the next test
        // puts back to 1.
        d = ctrl || shift ? 1 : d > 16 ? 16 : d == 16 ? 14 : d == 14 ? 12 : d - 1;
        if (d < 1)
            d = 1;
    } else if (ctrl) {
        d = DP_ZOOM_LARGEST_DIVISOR;
    } else if (shift) {
        // ZOOM_FIT stands in for a divisor from here on; the row lookup and SetPreviewZoom both
        // take it in that place.
        d = ZOOM_FIT;
    } else if (d > DP_ZOOM_LARGEST_DIVISOR) {
        return 1;   // a Fit smaller than the list's smallest size: "-" never enlarges the picture
    } else {
        // The way back over the same gaps: 11 goes to 12, then 14, then 16. A step beyond the
        // largest divisor is cut back to it.
        d = d == 12 ? 14 : d == 14 ? 16 : d + 1;
        if (d > DP_ZOOM_LARGEST_DIVISOR)
            d = DP_ZOOM_LARGEST_DIVISOR;
    }
    // The combo is set to match the new divisor, since a step by button or key does not go through
    // ZoomChosen.
    SetControlValue(DC_ZOOM, ZoomRowOfDivisor(d));
    SetZoomButtons(d);
    CentreMultiFocus(state);
    return SetPreviewZoom(d, 1);
}

// Sends the combo's own command, so a shortcut takes the same way as a choice in the list. Nothing
// is sent when the row is already shown.
int ZoomShortcut(int row)
{
    if (GetControlValue(DC_ZOOM) != row)
        SendCommand(DC_ZOOM, row);
    return 1;
}

// ------------------------------------------------------------------ keys

enum KeyAction { KEY_ZOOM_IN, KEY_ZOOM_OUT, KEY_RESET, KEY_HAND, KEY_EYEDROPPER, KEY_SPLIT };

struct KeyRow {
    // A Windows virtual-key code; for letters this is the code of the capital letter, which is why
    // the table can use 'R' or 'H'.
    int key;
    KeyAction action;
};

// Tested in this order; the first key held acts.
const KeyRow kKeys[] = {
    {VK_ADD, KEY_ZOOM_IN}, {VK_SUBTRACT, KEY_ZOOM_OUT}, {'R', KEY_RESET},      {'H', KEY_HAND},
    {VK_SPACE, KEY_HAND},  {'I', KEY_EYEDROPPER},       {'S', KEY_SPLIT},
};

// Keys act by sending the event of the matching button, so that button and key share one handler
// and cannot drift apart.
void RunKeyAction(FilterState *state, KeyAction action)
{
    switch (action) {
    case KEY_ZOOM_IN:
        // At 100 % there is no larger size, so a held "+" sends nothing.
        if (CurrentDivisor(state) > 1)
            DispatchControlEvent(DC_ZOOM_IN, EV_COMMAND, 0);
        return;
    case KEY_ZOOM_OUT:
        DispatchControlEvent(DC_ZOOM_OUT, EV_COMMAND, 0);
        return;
    case KEY_RESET:
        DispatchControlEvent(DC_RESET, EV_COMMAND, 0);
        // The result of the dispatched command is dropped here, so the new preview has to be asked
        // for separately. The split key does the same.
        DoControlAction(ACT_UPDATE_PREVIEW);
        return;
    case KEY_HAND:
        DispatchControlEvent(DC_HAND_TOOL, EV_COMMAND, 0);
        return;
    case KEY_EYEDROPPER:
        DispatchControlEvent(DC_EYEDROPPER_TOOL, EV_COMMAND, 0);
        return;
    case KEY_SPLIT:
        DispatchControlEvent(DC_SPLIT_TOOL, EV_COMMAND, 0);
        DoControlAction(ACT_UPDATE_PREVIEW);
        return;
    }
}

// Runs on each tick of the key timer. The high bit 0x8000 says that a key is down now. The loop
// stops at the first key found, so a tick starts at most one action, and a key kept down acts
// again on the next tick.
int PollKeys(FilterState *state)
{
    for (const KeyRow &k : kKeys)
        if (QueryKeyStateOutsideEdit(k.key) & 0x8000) {
            RunKeyAction(state, k.action);
            break;
        }
    return 1;
}

// ------------------------------------------------------------------ hover help

int ShowHoverHelp(FilterState *state, int control)
{
    const int *cv = state->controlValues;
    // With the updating switched off, the help field keeps the text it has.
    if (!cv[DC_HELP_UPDATING])
        return 1;
    const char *text;
    if (control == HC_PREVIEW) {
        text = LongText(TEXT_PREVIEW_HELP);
    } else if (SetHostTooltip(control, DC_HELP_TEXT, cv[DC_LANGUAGE])) {
        RedrawControl(DC_HELP_UPDATING, 0);
        return 1;
    } else {
        // The control's number is also the row of its help text. S-Contrast is the exception:
        // unlinked from H-Contrast it stands for itself alone and has a text of its own.
        int row = control == DC_S_CONTRAST && !cv[DC_CONTRAST_LINK] ? TEXT_S_CONTRAST_HELP : control;
        text = LongText(row);
    }
    // A row without a text gives an empty string; the field then says that there is no description
    // rather than going blank.
    if (!text[0])
        text = LongText(TEXT_NO_DESCRIPTION);
    SetControlText(DC_HELP_TEXT, text);
    SetControlTextColor(DC_HELP_TEXT, RGB(0, 0, 0));
    RedrawControl(DC_HELP_UPDATING, 0);
    return 1;
}

// ------------------------------------------------------------------ sheets, manual, files

int InfoTabChosen(FilterState *state)
{
    DepthonState &d = DepthonStateOf(state);
    switch (GetControlValue(DC_INFO_TAB)) {
    case SHEET_PREFS:
        // With a single processor the multi-processor setting has no use, so the caption control
        // is shown with its text instead.
        if (GetCpuCount() < 2) {
            SetControlText(DC_MULTI_CPU_OFF, ShortText(STEXT_MULTI_CPU));
            SetControlState(DC_MULTI_CPU_OFF, CS_VISIBLE);
        }
        break;
    case SHEET_HISTO:
        // The histogram is counted only when its sheet is opened and the last count is out of
        // date. The busy cursor shows during the count, and ApplyPreviewCursor then puts the
        // tool's cursor back.
        if (d.histogramCurrent == 0) {
            SetCursorShape((intptr_t)IDC_APPSTARTING);
            DispatchControlEvent(DPCMD_HISTOGRAM_STATS, EV_USER, 0);
            d.histogramCurrent = HISTOGRAM_CURRENT;
            ApplyPreviewCursor(state);
        }
        break;
    case SHEET_INFO:
        SetImageInfoText(DC_IMAGE_INFO);
        break;
    }
    return 0;
}

// The single tab item of a layer mode always shows its layer's sheet.
int LayerTabChosen(FilterState *state)
{
    int mode = state->controlValues[DC_MODE];
    // Needs the layer modes to be numbered without gaps from DPM_DYNAMIC_CONTRAST to
    // DPM_LOCAL_CONTRAST.
    if (mode < DPM_DYNAMIC_CONTRAST || mode > DPM_LOCAL_CONTRAST)
        return NOT_MINE;
    // The sheets follow the order of the modes, counted from DPM_GLOBAL_CONTRAST: a mode two above
    // it shows sheet 2.
    SetControlValue(DC_LAYER_TAB, mode - DPM_GLOBAL_CONTRAST);
    RedrawControl(DC_LAYER_TAB, 0);
    return 1;
}

// Looks beside the program first and then in the installed folder. If neither path leads to the
// manual, opening fails and the message appears. The program folder is joined without a separator,
// so it must bring its own; the installed folder gets one here.
int OpenManual()
{
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s%s", GetProgramFolder(), DEPTHON_MANUAL);
    if (!FileExists(path)) {
        char folder[MAX_PATH];
        if (ReadInstallPath(DepthonInstallKey(), folder, sizeof folder))
            snprintf(path, sizeof path, "%s\\%s", folder, DEPTHON_MANUAL);
    }
    if (!OpenWithShell("open", path, nullptr, GetProgramFolder()))
        ShowErrorBox("%s", LongText(TEXT_MANUAL_MISSING));
    return 1;
}

// Keeps the size to return to. A maximized window is left out, and so are the size events before
// the window has been placed, since either would replace the user's normal size.
int Sized(FilterState *state)
{
    DepthonState &d = DepthonStateOf(state);
    if (gParameterBlock && gParameterBlock->maximized == 0 && d.windowPlaced == WINDOW_PLACED) {
        d.restoreWidth = GetClientWidthDU();
        d.restoreHeight = GetClientHeightDU();
    }
    return 0;
}

// These controls lie where the preview paints, so they are drawn again after it. The casts give
// the list one element type, int.
void RepaintAbovePreview()
{
    for (int n : {(int)DC_PREVIEW_SLOTS, (int)DC_HAND_TOOL, (int)DC_EYEDROPPER_TOOL, (int)DC_SPLIT_TOOL})
        RedrawControl(n, 0);
}

int LayoutChanged(FilterState *state)
{
    if (DepthonStateOf(state).initialised != STATE_INITIALISED)
        return 0;
    for (int n : {(int)DC_LAYER_TAB, (int)DC_GLOBAL_TAB, (int)DC_INFO_TAB, (int)DC_LAYER_MENU_BUTTON,
                  (int)DC_GLOBAL_MENU_BUTTON})
        RedrawControl(n, 0);
    // At Fit the divisor depends on the size of the preview and must be worked out again. A fixed
    // size keeps its divisor and only needs the picture redrawn.
    if (GetControlValue(DC_ZOOM) == DP_ZOOM_ROW_FIT)
        SetPreviewZoom(ZOOM_FIT, 1);
    else
        DoControlAction(ACT_UPDATE_PREVIEW);
    RepaintAbovePreview();
    return 0;
}

// "DPcloak.ini" with its one line; false when it cannot be created.
bool WriteCloakMarker(FilterState *state)
{
    if (!PutDataFilePath(state, DEPTHON_CLOAK_FILE, 1))
        return false;
    FILE *f = fopen(PathBuffer(state), "w");
    if (!f)
        return false;
    bool ok = fprintf(f, "%d\n", 111111) > 0;
    // fclose stands on the left so that the file is closed even after a failed write. Its result
    // counts too, because buffered text may reach the disk only here and fail only then.
    ok = fclose(f) == 0 && ok;
    return ok;
}

// Cancel drops the settings unless the preferences were changed, but the window size is written in
// either case. Clearing initialised makes LayoutChanged return at once and stops the repainting
// after a preview draw.
int CancelPressed(FilterState *state)
{
    SetUserTimer(TIMER_KEYS, 0, 0);
    if (gPrefsChanged)
        WriteSettingsFileNow(state);
    WriteWindowSizeFileNow(state);
    DepthonStateOf(state).initialised = 0;
    return 0;
}

int OkPressed(FilterState *state)
{
    SetUserTimer(TIMER_KEYS, 0, 0);
    // The question comes up only when Ctrl is held with OK. Whatever the answer, and even if the
    // marker cannot be written, the settings and the window size are saved below.
    if (QueryKeyState(VK_CONTROL) < 0 &&
        AskYesNo("%s%s", LongText(TEXT_CLOAK_QUESTION_1), LongText(TEXT_CLOAK_QUESTION_2)) == IDYES) {
        if (WriteCloakMarker(state))
            PlaceFilterWindow(1, -1, -1, 0, 0);
        else
            ShowInfoBox("%s", LongText(TEXT_CLOAK_FAILED));
    }
    WriteSettingsFileNow(state);
    WriteWindowSizeFileNow(state);
    DepthonStateOf(state).initialised = 0;
    return 0;
}

// Only the zoom and the mode use the previous value: the zoom to step over the separator, the mode
// to pass it on to ApplyModeLayout.
int Command(FilterState *state, int control, int previous)
{
    switch (control) {
    case DC_ZOOM:
        return ZoomChosen(state, previous);
    case DC_ZOOM_IN:
        return ZoomStep(state, true);
    case DC_ZOOM_OUT:
        return ZoomStep(state, false);
    case DC_FIT:
        return ZoomShortcut(DP_ZOOM_ROW_FIT);
    case DC_ZOOM_100:
        return ZoomShortcut(0);
    case DC_MODE:
        return ApplyModeLayout(state, previous);
    case DC_LAYER_TAB:
        return LayerTabChosen(state);
    case DC_INFO_TAB:
        return InfoTabChosen(state);
    case DC_LANGUAGE:
        DispatchControlEvent(DPCMD_LOAD_LANGUAGE, EV_USER, 0);
        return 0;
    case DC_HISTOGRAM_TYPE:
    case DC_HISTOGRAM_STYLE:
        return DispatchControlEvent(DPCMD_SHOW_HISTOGRAM, EV_USER, 0);
    case DC_MANUAL:
        return OpenManual();
    case HC_CANCEL:
        return CancelPressed(state);
    case HC_OK:
        return OkPressed(state);
    }
    return NOT_MINE;
}

} // namespace

int HandleWindowEvent(FilterState *state, int control, int event, int previous)
{
    switch (event) {
    case EV_TIMER:
        return control == TIMER_KEYS ? PollKeys(state) : NOT_MINE;
    case EV_COMMAND:
        return Command(state, control, previous);
    case EV_MOUSE_ENTER:
        return ShowHoverHelp(state, control);
    case EV_SIZE:
        return Sized(state);
    case EV_LAYOUT_CHANGED:
        return LayoutChanged(state);
    case EV_DRAW:
        if (control == DC_HISTOGRAM_BOX)
            return DispatchControlEvent(DPCMD_SHOW_HISTOGRAM, EV_USER, 0);
        // The preview has just painted, so the controls above it are drawn again, but only once
        // the window is initialised.
        if (control == HC_PREVIEW && DepthonStateOf(state).initialised)
            RepaintAbovePreview();
        return 0;
    }
    return NOT_MINE;
}

// ------------------------------------------------------------------ commands of the window

// Histo Zoom on: the histogram's own tallest bar fills the box; off: the scale of the
// unfiltered picture, so that the bars show how the contrast moved the tones.
int ShowHistogramCommand(FilterState *state, int)
{
    const int *cv = state->controlValues;
    return DrawHistogram(DP_ARRAY_HISTOGRAM, DC_HISTOGRAM_BOX, cv[DC_HISTOGRAM_TYPE], cv[DC_HISTOGRAM_STYLE],
                         DC_HISTOGRAM_PEAK, DC_HISTOGRAM_SHARES, DP_ARRAY_SHORT_TEXTS, STEXT_SHARES_FORMAT,
                         STEXT_PEAK_FORMAT, cv[DC_HISTO_ZOOM] ? 0 : 1);
}

// Fills the array that ShowHistogramCommand draws from, so it has to run first whenever the
// picture has changed.
int HistogramStatsCommand(FilterState *, int)
{
    return ComputeHistograms(DP_ARRAY_HISTOGRAM, 0, 0);
}

int LoadLanguageCommand(FilterState *state, int)
{
    // There are two languages: a row other than the German one gives English.
    int language = state->controlValues[DC_LANGUAGE] == LANGUAGE_GERMAN_ROW ? LANGUAGE_GERMAN : LANGUAGE_ENGLISH;
    LanguageTextOptions options = GetDefaultLanguageTextOptions();
    options.languageCount = 2;
    SetLanguageTextOptions(options);
    SetHostLanguage(language);
    LoadLanguageTexts(language, DP_ARRAY_LANGUAGE_TEXTS, DP_ARRAY_SHORT_TEXTS, DP_ARRAY_LANGUAGE_SCRATCH,
                      DC_PREVIEW_SLOTS, LONG_TEXT_ROWS, SHORT_TEXT_ROWS);
    // the three "Preview n" items in full (the loader's 120 and 134 dialog units cut the third)
    SetControlPosition(DC_PREVIEW_SLOTS, -1, -1, language == LANGUAGE_GERMAN ? 150 : 134, -1);
    // Lays the mode out again with the new texts. There is no mode being left, so -1 goes in as
    // the previous one.
    DispatchControlEvent(DC_MODE, EV_COMMAND, -1);
    // While linked, both contrast sliders carry the shared caption, which LinkChanged has to set
    // again in the new language.
    if (GetControlValue(DC_CONTRAST_LINK))
        DispatchControlEvent(DC_CONTRAST_LINK, EV_COMMAND, 0);
    RedrawFilterWindow();
    // the Help, Histo, Info and Prefs tab has new captions: it paints before the controls on it,
    // which it would cover if it painted later
    RedrawControl(DC_INFO_TAB, 0);
    return 0;
}
