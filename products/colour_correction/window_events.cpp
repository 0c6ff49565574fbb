// The events that serve the window rather than the correction: the render and key timers,
// the zoom controls, the hover help, the Histo and Info sheets, the language, the picture
// over the window, the manual, size and layout, and OK and Cancel with the files they write.
#include "products/colour_correction/tintora_window.h"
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
#include "framework/utilities.h"
#include "framework/window_layout.h"
#include "host/host_controls.h"
#include "host/host_texts.h"
#include "host/views.h"
#include "imaging/arrays.h"

#include <initializer_list>
#include <stdio.h>
#include <string.h>
#include <windows.h>

namespace {

enum {
    TIMER_RENDER = 0,
    TIMER_KEYS = 1,
    ZOOM_ROW_SEPARATOR = 14,
    ZOOM_ROW_FIT = 15,
    LARGEST_DIVISOR = 16,
    TEXT_MANUAL_MISSING = 175,
    TEXT_PEAK_FORMAT = 181,
    TEXT_PERCENT_FORMAT = 182,
    TEXT_HELP_FALLBACK = 256,
    TEXT_BOOST_EXPERT = 133,
    // Two 16-bit values pass this test, -32768 and -32767: the top bit set, with at most the
    // lowest bit beside it.
    KEY_DOWN = -32767,   // a polled key at or below this is down
};

// ------------------------------------------------------------------ zoom

// The zoom divisor of combo row r: rows 0..11 divisors 1..12, row 12 divisor 14, row 13
// divisor 16, row 15 Fit; 0 for the separator.
int DivisorOfRow(int row)
{
    return row < 12 ? row + 1 : row == 12 ? 14 : row == 13 ? LARGEST_DIVISOR : row == ZOOM_ROW_FIT ? ZOOM_FIT : 0;
}

int RowOfDivisor(int divisor)
{
    // Fit has to be tested first. Divisors without a row of their own fall on a neighbour above
    // 12: 13 or 20 gives row 13, the row of divisor 16.
    return divisor == ZOOM_FIT ? ZOOM_ROW_FIT : divisor <= 12 ? divisor - 1 : divisor == 14 ? 12 : 13;
}

// The divisor the preview shows now (Fit resolved).
int CurrentDivisor()
{
    int d = gFilterState.zoom;
    return d >= 1 ? d : 1;
}

// Compares the host's signature with the letters P, P, U, B packed into 32 bits, the first in the
// top byte. Under that host SetZoomButtons leaves both buttons as they are.
bool ZoomButtonsLocked()
{
    unsigned s = (unsigned)gFilterState.hostSignature;
    return s == ((unsigned)'P' << 24 | (unsigned)'P' << 16 | (unsigned)'U' << 8 | (unsigned)'B');
}

void SetZoomButtons(int divisor)
{
    if (ZoomButtonsLocked())
        return;
    // -1 sets all state bits, while CS_VISIBLE alone keeps the button shown without the others. So
    // "+" changes at divisor 1 and "-" at 16, the ends of the list.
    SetControlState(TC_ZOOM_IN, divisor == 1 ? CS_VISIBLE : -1);
    SetControlState(TC_ZOOM_OUT, divisor == LARGEST_DIVISOR ? CS_VISIBLE : -1);
}

// CentreMultiFocus multiplies the work rectangle by the current zoom, so it runs before
// SetPreviewZoom changes that zoom.
void ApplyZoom(FilterState *state, int divisor)
{
    SetZoomButtons(divisor);
    CentreMultiFocus(state);
    // The stored zoom is a resolved divisor and can't tell whether Fit is chosen, so Fit is
    // applied every time, other divisors only when they differ.
    if (divisor == ZOOM_FIT || divisor != CurrentDivisor())
        SetPreviewZoom(divisor, 1);
}

int ZoomChosen(FilterState *state, int previous)
{
    int row = GetControlValue(TC_ZOOM);
    if (row == ZOOM_ROW_SEPARATOR) {
        // The separator is stepped over in the direction of travel: coming from Fit (row 15) lands
        // on row 13, coming from any other row lands on Fit. This must precede DivisorOfRow, which
        // gives 0 for row 14.
        row = previous == ZOOM_ROW_FIT ? 13 : ZOOM_ROW_FIT;
        SetControlValue(TC_ZOOM, row);
    }
    ApplyZoom(state, DivisorOfRow(row));
    SetControlFocus(TC_ZOOM);
    return 1;
}

// "+" and "-": one step along the combo's divisors; Ctrl or Shift with "+" gives 100 %,
// Ctrl with "-" the smallest size, Shift with "-" Fit.
int ZoomStep(FilterState *state, bool in)
{
    int d = CurrentDivisor();
    bool ctrl = QueryKeyState(VK_CONTROL) < 0, shift = QueryKeyState(VK_SHIFT) < 0;
    if (in) {
        // Steps follow the gaps in the list: 16, 14, 12, 11 and so on down to 1. A Fit resolved to
        // 20 first becomes 19 and is then held to 16.
        d = ctrl || shift ? 1 : d == 16 ? 14 : d == 14 ? 12 : d - 1;
        if (d < 1)
            d = 1;
        if (d > LARGEST_DIVISOR)
            d = LARGEST_DIVISOR;   // from a Fit beyond the list's smallest size
    } else if (ctrl) {
        d = LARGEST_DIVISOR;
    } else if (shift) {
        d = ZOOM_FIT;
    } else if (d > LARGEST_DIVISOR) {
        return 1;   // a Fit smaller than the list's smallest size: "-" never enlarges the picture
    } else {
        // Going out runs 11, 12, 14, 16; from 16 the sum is 17, which the limit below brings back
        // to 16.
        d = d == 12 ? 14 : d == 14 ? 16 : d + 1;
        if (d > LARGEST_DIVISOR)
            d = LARGEST_DIVISOR;
    }
    SetControlValue(TC_ZOOM, RowOfDivisor(d));
    ApplyZoom(state, d);
    return 1;
}

// Goes through the combo's own command instead of applying the zoom here, and does nothing when
// the combo already stands on that row. Callers pass row 15 for Fit and row 0 for divisor 1.
int ZoomShortcut(int row)
{
    if (GetControlValue(TC_ZOOM) == row)
        return 1;
    SendCommand(TC_ZOOM, row);
    return 1;
}

// ------------------------------------------------------------------ the picture over the window

bool PictureShown()
{
    // The control's visible bit is what tells whether the picture is up; no flag is kept beside
    // it.
    return (GetControlState(TC_PICTURE) & CS_VISIBLE) != 0;
}

void SetButtonsUnderPicture(int state)
{
    for (int n : {(int)TC_MANUAL, (int)HC_OK, (int)HC_CANCEL})
        SetControlState(n, state);
}

// A file beside the program, else in the InstallPath folder of the product's key: 1 when
// out names one that exists.
int FindProgramFile(const char *name, char *out, size_t outSize)
{
    // The program folder is joined without a separator, so its text must end in one; the install
    // folder below gets a backslash.
    snprintf(out, outSize, "%s%s", GetProgramFolder(), name);
    if (FileExists(out))
        return 1;
    char folder[MAX_PATH];
    if (ReadInstallPath(TintoraInstallKey(), folder, sizeof folder)) {
        snprintf(out, outSize, "%s\\%s", folder, name);
        if (FileExists(out))
            return 1;
    }
    // On failure the path again names the place beside the program, so a caller that ignores the
    // result, as OpenManual does, still has a full path to try.
    snprintf(out, outSize, "%s%s", GetProgramFolder(), name);
    return 0;
}

void ShowPicture()
{
    char path[MAX_PATH];
    if (PictureShown() || !FindProgramFile("imagedata.dll", path, sizeof path))
        return;
    // The image is loaded before anything in the window changes, so a missing or unreadable file
    // leaves the buttons in place. After that the picture is sized to the client area and put in
    // front, and it is made visible last.
    if (!SetControlImage(TC_PICTURE, path, 0))
        return;
    SetButtonsUnderPicture(0);
    SetControlPosition(TC_PICTURE, 0, 0, GetClientWidthDU(), GetClientHeightDU());
    SetControlZOrder(TC_PICTURE, 0);
    SetControlState(TC_PICTURE, -1);
}

void HidePicture()
{
    // Sized calls this on every size event. Without this test each one would set the three
    // buttons' states to -1 though no picture had hidden them.
    if (!PictureShown())
        return;
    SetControlState(TC_PICTURE, 0);
    SetControlImage(TC_PICTURE, "", 0);
    SetButtonsUnderPicture(-1);
}

// ------------------------------------------------------------------ keys

enum KeyAction { KEY_ZOOM_IN, KEY_ZOOM_OUT, KEY_RESET, KEY_HAND, KEY_AREA, KEY_EYEDROPPER, KEY_SPLIT, KEY_PICTURE };

struct KeyRow {
    int key;
    KeyAction action;
};

// Tested in this order; the first key down acts.
const KeyRow kKeys[] = {
    {VK_ADD, KEY_ZOOM_IN}, {VK_SUBTRACT, KEY_ZOOM_OUT}, {'R', KEY_RESET},      {'H', KEY_HAND},
    {VK_SPACE, KEY_HAND},  {'M', KEY_AREA},             {'I', KEY_EYEDROPPER}, {'S', KEY_SPLIT},
    {'B', KEY_PICTURE},
};

// Keys send the same command events as the controls, so both take one route. ZoomStep therefore
// still reads Ctrl and Shift when the zoom comes from a key.
void RunKeyAction(KeyAction action)
{
    switch (action) {
    case KEY_ZOOM_IN:
        // At divisor 1 there is nothing to enlarge, so the combo is left alone, even on a Fit that
        // resolved to 1.
        if (CurrentDivisor() > 1)
            DispatchControlEvent(TC_ZOOM_IN, EV_COMMAND, 0);
        return;
    case KEY_ZOOM_OUT:
        DispatchControlEvent(TC_ZOOM_OUT, EV_COMMAND, 0);
        return;
    case KEY_RESET:
        DispatchControlEvent(TC_RESET, EV_COMMAND, 0);
        DoControlAction(ACT_UPDATE_PREVIEW);
        return;
    case KEY_HAND:
        DispatchControlEvent(TC_HAND_TOOL, EV_COMMAND, 0);
        return;
    case KEY_AREA:
        DispatchControlEvent(TC_AREA_TOOL, EV_COMMAND, 0);
        return;
    case KEY_EYEDROPPER:
        DispatchControlEvent(TC_EYEDROPPER_TOOL, EV_COMMAND, 0);
        return;
    case KEY_SPLIT:
        DispatchControlEvent(TC_SPLIT_TOOL, EV_COMMAND, 0);
        DoControlAction(ACT_UPDATE_PREVIEW);
        return;
    case KEY_PICTURE:
        ShowPicture();
        return;
    }
}

// At most one key acts per tick, the first in table order, and the preview cursor is tracked just
// on ticks where none is down.
int PollKeys(FilterState *state)
{
    for (const KeyRow &k : kKeys) {
        if (QueryKeyStateOutsideEdit(k.key) <= KEY_DOWN) {
            RunKeyAction(k.action);
            return 1;
        }
    }
    TrackPreviewCursor(state);
    return 1;
}

int Timer(FilterState *state, int index)
{
    if (index == TIMER_RENDER) {
        // An interval of 0 stops the timer. Stopping it before the update makes it a one-shot:
        // each start leads to one preview update.
        SetUserTimer(TIMER_RENDER, 0, 0);
        DoControlAction(ACT_UPDATE_PREVIEW);
        return 1;
    }
    if (index == TIMER_KEYS)
        return PollKeys(state);
    return NOT_MINE;
}

// ------------------------------------------------------------------ hover help

int HelpRowOf(FilterState *state, int control)
{
    // Help rows normally carry the control's own number. The exceptions are Boost in expert mode
    // and the preview, whose row depends on the split view: 0 or 1 gives 220, and 4 gives 221, or
    // 222 with Multi on.
    const int *cv = state->controlValues;
    if (control == TC_BOOST && cv[TC_MODE] == MODE_EXPERT)
        return TEXT_BOOST_EXPERT;
    if (control == HC_PREVIEW) {
        int split = cv[TC_SPLIT_VIEW];
        bool multi = cv[TC_MULTI] != 0;
        if (split <= 1)
            return 220;
        if (split <= 6)
            return multi ? 222 : 221;
        return multi ? 224 : 223;
    }
    return control;
}

int ShowHoverHelp(FilterState *state, int control)
{
    const TintoraState &t = TintoraStateOf(state);
    // Help stays as it is while no texts are loaded, a drag is under way, updating is switched
    // off, the picture covers the window or a list is open. The event still counts as handled.
    if (!GetArrayData(ARRAY_LANGUAGE_TEXTS) || t.dragState != 0 || !state->controlValues[TC_HELP_UPDATING] ||
        PictureShown() || t.dropDownOpen)
        return 1;
    // The host's tooltip has precedence; the product's own text is used when that call returns 0.
    // An empty row falls back to row 256, and if that is empty too the previous help stays.
    if (!SetHostTooltip(control, TC_HELP_TEXT, state->controlValues[TC_LANGUAGE])) {
        const char *text = LanguageText(HelpRowOf(state, control));
        if (!text[0])
            text = LanguageText(TEXT_HELP_FALLBACK);
        if (text[0]) {
            SetControlTextColor(TC_HELP_TEXT, RGB(0, 0, 0));
            SetControlText(TC_HELP_TEXT, text);
        }
    }
    RedrawControl(TC_HELP_UPDATING, 0);
    return 1;
}

// ------------------------------------------------------------------ sheets, manual, size

int SettingsSheetChosen(FilterState *state)
{
    TintoraState &t = TintoraStateOf(state);
    switch (state->controlValues[TC_SETTINGS_TAB]) {
    case SHEET_HISTO:
        // The counts are made on demand: opening the sheet again costs nothing until
        // histogramCurrent goes back to 0. The busy cursor shows meanwhile, then the current one
        // returns.
        if (t.histogramCurrent == 0) {
            SetCursorShape((intptr_t)IDC_APPSTARTING);
            DispatchControlEvent(TNCMD_HISTOGRAM_STATS, EV_USER, 0);
            t.histogramCurrent = HISTOGRAM_CURRENT;
            SetCursorShape((intptr_t)t.currentCursor);
        }
        break;
    case SHEET_INFO:
        SetImageInfoText(TC_IMAGE_INFO);
        break;
    }
    return 0;
}

int OpenManual()
{
    char path[MAX_PATH];
    // The result can be ignored, since a path to a missing file makes the open fail and brings up
    // the message.
    FindProgramFile("Manual.htm", path, sizeof path);
    if (!OpenWithShell("open", path, nullptr, GetProgramFolder()))
        ShowErrorBox("%s", LanguageText(TEXT_MANUAL_MISSING));
    return 0;
}

int Sized(FilterState *state, int sizeType)
{
    TintoraState &t = TintoraStateOf(state);
    // A maximised or minimised size must not replace the size to restore, nor may size events that
    // arrive before the window has been placed.
    if (sizeType == SIZE_RESTORED && t.windowPlaced == WINDOW_PLACED) {
        t.restoreWidth = GetClientWidthDU();
        t.restoreHeight = GetClientHeightDU();
    }
    // The picture was fitted to the old client area, so a size event takes it down.
    HidePicture();
    return 0;
}

int LayoutChanged(FilterState *state)
{
    // OK and Cancel clear windowLive, so layout events after them ask for no more previews.
    if (TintoraStateOf(state).windowLive != WINDOW_LIVE)
        return 0;
    RedrawFilterWindow();
    // The divisor behind Fit depends on the window's size and must be worked out anew; a fixed
    // divisor just needs a new preview. The combo is asked because the stored zoom is already
    // resolved.
    if (GetControlValue(TC_ZOOM) == ZOOM_ROW_FIT)
        SetPreviewZoom(ZOOM_FIT, 1);
    else
        DoControlAction(ACT_UPDATE_PREVIEW);
    return 0;
}

void StopTimers()
{
    SetUserTimer(TIMER_RENDER, 0, 0);
    SetUserTimer(TIMER_KEYS, 0, 0);
}

// Cancel drops the correction but not the preferences: the settings are written if prefsChanged is
// set, the window size in either case.
int CancelPressed(FilterState *state)
{
    TintoraState &t = TintoraStateOf(state);
    if (t.prefsChanged)
        WriteSettingsFileNow(state);
    WriteWindowSizeFileNow(state);
    t.windowLive = 0;
    StopTimers();
    return 0;
}

int OkPressed(FilterState *state)
{
    StopTimers();
    // Unlike Cancel, OK writes both files without asking prefsChanged, but only when previewFlag
    // is set.
    if (state->previewFlag) {
        WriteSettingsFileNow(state);
        WriteWindowSizeFileNow(state);
    }
    TintoraStateOf(state).windowLive = 0;
    return 0;
}

// NOT_MINE passes the event on; any other result ends it here.
int Command(FilterState *state, int control, int previous)
{
    const int *cv = state->controlValues;
    switch (control) {
    case TC_ZOOM:
        return ZoomChosen(state, previous);
    case TC_ZOOM_IN:
        return ZoomStep(state, true);
    case TC_ZOOM_OUT:
        return ZoomStep(state, false);
    case TC_FIT:
        return ZoomShortcut(ZOOM_ROW_FIT);
    case TC_ACTUAL_SIZE:
        return ZoomShortcut(0);
    case TC_LANGUAGE:
        DispatchControlEvent(TNCMD_LOAD_LANGUAGE, EV_USER, 0);
        return 1;
    case TC_HISTOGRAM_STYLE:
    case TC_HISTOGRAM_TYPE:
        DispatchControlEvent(TNCMD_SHOW_HISTOGRAM, EV_USER, 0);
        return 1;
    case TC_MANUAL:
        return OpenManual();
    case TC_SETTINGS_TAB:
        return SettingsSheetChosen(state);
    case TC_PICTURE:
        HidePicture();
        return 1;
    case HC_CANCEL:
        return CancelPressed(state);
    case HC_OK:
        return OkPressed(state);
    // changes that would render the same picture again
    case TC_H_CONTRAST:
        // Contrast has nothing to act on while its Highlights slider is at 0, so the event ends
        // here; at 25, say, it is passed on. Shadows below works alike.
        return cv[TC_HIGHLIGHTS] == 0 ? 1 : NOT_MINE;
    case TC_S_CONTRAST:
        return cv[TC_SHADOWS] == 0 ? 1 : NOT_MINE;
    case TC_HELP_UPDATING:
        return 1;
    }
    return NOT_MINE;
}

} // namespace

// The meaning of control depends on the event: it is the timer's index for EV_TIMER and the size
// type for EV_SIZE.
int HandleWindowEvent(FilterState *state, int control, int event, int previous)
{
    TintoraState &t = TintoraStateOf(state);
    switch (event) {
    case EV_TIMER:
        return Timer(state, control);
    case EV_COMMAND:
        return Command(state, control, previous);
    case EV_MOUSE_ENTER:
        return ShowHoverHelp(state, control);
    case EV_SIZE:
        return Sized(state, control);
    case EV_LAYOUT_CHANGED:
        return LayoutChanged(state);
    case EV_DRAW:
        if (control != TC_HISTOGRAM_BOX)
            return NOT_MINE;
        // Draw events for the box are taken even while the window isn't live, but the histogram is
        // then not drawn.
        if (t.windowLive == WINDOW_LIVE)
            DispatchControlEvent(TNCMD_SHOW_HISTOGRAM, EV_USER, 0);
        return 1;
    case EV_DROPDOWN_OPEN:
        // The flag silences the hover help while a list is open. The event is only noted, so
        // NOT_MINE lets it travel on.
        t.dropDownOpen = 1;
        return NOT_MINE;
    case EV_DROPDOWN_CLOSE:
        t.dropDownOpen = 0;
        return NOT_MINE;
    }
    return NOT_MINE;
}

void CentreMultiFocus(FilterState *state)
{
    if (!state->controlValues[TC_MULTI])
        return;
    TintoraState &t = TintoraStateOf(state);
    const WorkRect &r = state->workRect;
    int scale = state->zoom >= 1 ? state->zoom : 1;
    // The middle of the work rectangle, scaled by the zoom: left 100, right 301 at zoom 4 gives
    // 100 + 100 = 200, then 800. The halving is in whole numbers.
    t.splitOffsetX = (double)scale * (r.left + (r.right - r.left) / 2);
    t.splitOffsetY = (double)scale * (r.top + (r.bottom - r.top) / 2);
}

// ------------------------------------------------------------------ commands of the window

// Histo Zoom on: the histogram's own tallest bar fills the box. Off: the histogram keeps the
// scale of the unfiltered picture (the host's counts of the source), so that the bars show
// how the correction moved the tones.
int ShowHistogramCommand(FilterState *state, int)
{
    const int *cv = state->controlValues;
    DrawHistogram(ARRAY_HISTOGRAMS, TC_HISTOGRAM_BOX, cv[TC_HISTOGRAM_TYPE], cv[TC_HISTOGRAM_STYLE], TC_HISTOGRAM_PEAK,
                  TC_HISTOGRAM_PERCENTS, ARRAY_LANGUAGE_TEXTS, TEXT_PERCENT_FORMAT, TEXT_PEAK_FORMAT,
                  cv[TC_HISTO_ZOOM] ? 0 : 1);
    return 1;
}

int HistogramStatsCommand(FilterState *state, int)
{
    // Histo Zoom is turned round exactly as in ShowHistogramCommand (on gives 0, off gives 1);
    // counting and drawing must keep to the same convention.
    ComputeHistograms(ARRAY_HISTOGRAMS, state->controlValues[TC_HISTO_ZOOM] ? 0 : 1, 0);
    return 1;
}

int LoadLanguageCommand(FilterState *state, int)
{
    int language = state->controlValues[TC_LANGUAGE];
    LanguageTextOptions options = GetDefaultLanguageTextOptions();
    options.languageCount = 7;
    options.germanWidth = 128;
    options.lineBreakFromRow = 240;
    options.cpuControl = -1;
    options.skippedCaptions[0] = TC_LANGUAGE;   // its list names each language in its own words
    // The options have to be in place before LoadLanguageTexts runs.
    SetLanguageTextOptions(options);
    SetHostLanguage(language);
    // Updates are held back until captions, item lists and slider labels have all changed. Each
    // lock needs the matching call with 0 below.
    LockFilterWindowUpdate(1);
    LoadLanguageTexts(language, ARRAY_LANGUAGE_TEXTS, -1, ARRAY_LANGUAGE_SCRATCH, -1, LANGUAGE_TEXT_ROWS, 0);
    // what the captions cannot know: the mode's item lists and the colour model's labels
    SetModeItemLists(state->controlValues[TC_MODE]);
    LabelColourSliders();
    LockFilterWindowUpdate(0);
    for (int tab : {(int)TC_CAST_TAB, (int)TC_BRIGHTNESS_TAB, (int)TC_SETTINGS_TAB})
        RedrawControl(tab, 0);
    return 0;
}
