// The events that serve the window rather than the light: the mode combo, the preset menu,
// Reset with its options and its menu and the reset itself, the Prefs sheet, the zoom
// controls, the Histo sheet, the manual, the picture over the window, size and layout, and
// OK and Cancel with the files they write.
#include "products/lighting/product_commands.h"
#include "products/lighting/product_texts.h"
#include "products/lighting/radiora_window.h"
#include "products/lighting/settings_file.h"
#include "framework/common_dialogs.h"
#include "framework/controls.h"
#include "framework/expand_text.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/menus.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/preset_menu.h"
#include "framework/utilities.h"
#include "framework/window_layout.h"
#include "host/run_host.h"
#include "host/views.h"
#include "imaging/arrays.h"

#include <initializer_list>
#include <stdio.h>
#include <string.h>

extern const PresetMenuSource kRadioraPresetMenu;

namespace {

// Menu ids 3 and 5 are taken by the separators of the preset menu. Ids from MENU_FIRST_PRESET up
// count through the preset files, so nothing else may use them.
enum {
    ZOOM_ROW_SEPARATOR = 14,
    ZOOM_ROW_FIT = 15,
    LARGEST_DIVISOR = 16,
    TEXT_SAVE_PRESET = 171,
    TEXT_OPEN_PRESET = 173,
    TEXT_OWN_DEFAULTS_TITLE = 170,
    TEXT_OWN_DEFAULTS_FAILED = 167,
    TEXT_UNDO = 225,
    TEXT_RESET_MENU_FIRST = 163,   // "Default Settings" .. "Logged Settings"
    MENU_OPEN = 1,
    MENU_SAVE = 2,
    MENU_UNDO = 4,
    MENU_FIRST_PRESET = 6,
    MFS_BOLD = 0x1000,             // MFS_DEFAULT
};

// Pairs of description and pattern, each ended by a zero; the literal's own final zero closes the
// list.
const char kPresetFilter[] = "Radiora Presets (*.rdp)\0*.rdp\0";

// The preset last read with success, offered as the file name when the open dialog comes up again.
// It is empty until then.
char gLastPresetPath[MAX_PATH];

void Render() { DoControlAction(ACT_UPDATE_PREVIEW); }

// ------------------------------------------------------------------ settings files

int PutSettingsPath(const char *fileName, int forWriting)
{
    // The path lands in the shared path buffer, where the commands that read and write settings
    // look for it. Callers must therefore test the result before they dispatch one, and must not
    // fill the buffer with anything else in between.
    return ResolveDataFilePath(RadioraPathBuffer(), RADIORA_PATH_CHARS, RADIORA_DATA_FOLDER, fileName, forWriting,
                               RadioraInstallKey());
}

int ReadPath(const char *path)
{
    // The read command takes no path argument, so the path travels through the shared buffer. The
    // command's own result is passed on, and callers treat 0 as a failed read.
    snprintf(RadioraPathBuffer(), RADIORA_PATH_CHARS, "%s", path);
    return DispatchControlEvent(RDCMD_READ_SETTINGS, EV_USER, 0);
}

// The open or save dialog over the preset folder: 1 with the chosen path in file.
int AskPresetPath(bool save, int title, char *file, DWORD fileSize)
{
    // Starts out empty so that the dialog gets a terminated string even if the lookup writes
    // nothing.
    char folder[MAX_PATH] = "";
    GetPresetFolder(folder, sizeof folder, RADIORA_DATA_FOLDER, RadioraInstallKey());
    const DWORD flags = save ? OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY : OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    const int r = save ? ShowSaveFileDialog(flags, file, fileSize, nullptr, nullptr, nullptr, 0, kPresetFilter,
                                            nullptr, 0, nullptr, folder, RadioraText(title), "rdp", nullptr)
                       : ShowOpenFileDialog(flags, file, fileSize, nullptr, nullptr, nullptr, 0, kPresetFilter,
                                            nullptr, 0, nullptr, folder, RadioraText(title), "rdp", nullptr);
    // The dialog helpers report a chosen file as 0; this turns it round so that callers can test
    // for success directly.
    return r == 0 ? 1 : 0;
}

// ------------------------------------------------------------------ preset menu

// Undo / Redo: the controls as the render before the last one saw them. The interface
// state that the snapshot holds too (zoom, language, the Prefs sheet, the tabs) stays as it
// is: set without its reactions it would show what is not so. A changed mode gets its layout.
bool UndoKeeps(int n)
{
    for (int kept : {(int)RC_ZOOM, (int)RC_LANGUAGE, (int)RC_INSTANT_PREVIEW, (int)RC_LOG_SETTINGS, (int)RC_HISTO_ZOOM,
                     (int)RC_ON_RESET, (int)RC_ON_START_UP, (int)RC_MULTI_CPU_OFF, (int)RC_MASK_TAB, (int)RC_SETS_TAB,
                     (int)RC_SETTINGS_TAB})
        if (n == kept)
            return true;
    return n >= 250;   // the host's controls
}

void UndoRedo(FilterState *state)
{
    // Taken before the loop writes RC_MODE, since afterwards the old mode could no longer be
    // compared with the restored one.
    const int mode = state->controlValues[RC_MODE];
    for (int n = 0; n < 256; n++)
        if (!UndoKeeps(n))
            SetControlValue(n, GetArrayCell(ARRAY_UNDO_SNAPSHOT, n, 0, 0));
    // A colour box keeps its colour twice, as the control's value and as its background. The loop
    // has restored only the value, so the background is set from it here.
    SetControlBackColor(RC_COLOR_BOX_A, (COLORREF)GetControlValue(RC_COLOR_BOX_A));
    SetControlBackColor(RC_COLOR_BOX_B, (COLORREF)GetControlValue(RC_COLOR_BOX_B));
    // The command gets the mode that was left, just as it does when the user picks another one in
    // the combo.
    if (state->controlValues[RC_MODE] != mode)
        DispatchControlEvent(RDCMD_APPLY_MODE, EV_USER, mode);
    // The spot and colour tables hold their own copies of the slider values, so the restored
    // sliders are stored back into them. This comes last, when all the controls have their final
    // values.
    StoreSpotSliders(state, true);
    StoreColourSliders(state, state->controlValues[RC_COLOR_CHOICE], true);
}

int PresetMenu(FilterState *state)
{
    // Builds the menu, waits for a choice and carries it out. Open, Undo and a preset file end in
    // a render; saving or leaving the menu does not.
    HMENU menu = CreatePopupMenu();
    InsertMenuEntry(menu, MENU_OPEN, RadioraText(TEXT_OPEN_PRESET), 0, 0, nullptr);
    InsertMenuEntry(menu, MENU_SAVE, RadioraText(TEXT_SAVE_PRESET), 0, 0, nullptr);
    InsertMenuEntry(menu, 3, "---", 0, 0, nullptr);
    InsertMenuEntry(menu, MENU_UNDO, RadioraText(TEXT_UNDO), 0, 0, nullptr);
    InsertMenuEntry(menu, 5, "---", 0, 0, nullptr);
    FillPresetMenu(kRadioraPresetMenu, IsLightroomEdition(), menu);
    const int id = TrackPopupMenuAt(menu, 0, GetControlPosition(RC_PRESET_MENU, 0),
                                    GetControlPosition(RC_PRESET_MENU, 1) + 12, 0);
    DestroyPopupMenu(menu);
    // The chosen path is copied out before the path array is freed, because the branches below run
    // after that. Preset ids start at 6, so id 8 means row 2 of the array. Without array data
    // chosen stays empty, which the preset branch reports as a failed open.
    char chosen[MAX_PATH] = "";
    if (id >= MENU_FIRST_PRESET && GetArrayData(kRadioraPresetMenu.pathArray))
        snprintf(chosen, sizeof chosen, "%s", GetArrayText(kRadioraPresetMenu.pathArray, id - MENU_FIRST_PRESET));
    FreeArray(kRadioraPresetMenu.pathArray);

    if (id == MENU_OPEN) {
        char file[MAX_PATH];
        // The dialog works on a copy, so a cancelled or failed open leaves the remembered path
        // alone.
        snprintf(file, sizeof file, "%s", gLastPresetPath);
        if (AskPresetPath(false, TEXT_OPEN_PRESET, file, sizeof file)) {
            if (ReadPath(file))
                snprintf(gLastPresetPath, sizeof gLastPresetPath, "%s", file);
            else
                ShowErrorBox("%s", RadioraMessage(TEXT_PRESET_OPEN_FAILED).c_str());
        }
    } else if (id == MENU_SAVE) {
        // Saving starts without a suggested name and does not touch gLastPresetPath, which follows
        // only presets that were opened.
        char file[MAX_PATH] = "";
        if (!AskPresetPath(true, TEXT_SAVE_PRESET, file, sizeof file))
            return 1;
        snprintf(RadioraPathBuffer(), RADIORA_PATH_CHARS, "%s", file);
        if (!DispatchControlEvent(RDCMD_WRITE_SETTINGS, EV_USER, 0))
            ShowErrorBox("%s", RadioraMessage(TEXT_PRESET_SAVE_FAILED).c_str());
        return 1;   // saving changes nothing on the preview
    } else if (id == MENU_UNDO) {
        UndoRedo(state);
    } else if (id >= MENU_FIRST_PRESET) {
        if (chosen[0] && ReadPath(chosen))
            snprintf(gLastPresetPath, sizeof gLastPresetPath, "%s", chosen);
        else
            ShowErrorBox("%s", RadioraMessage(TEXT_PRESET_OPEN_FAILED).c_str());
    } else {
        // Reached when no entry was picked; the controls are unchanged, so there is nothing to
        // render.
        return 1;
    }
    Render();
    return 1;
}

// ------------------------------------------------------------------ Reset

// What On Reset's choices 1..3 do (Previous Settings, Own Defaults, Logged Settings).
void ResetFrom(FilterState *state, int onReset)
{
    LightingState &product = LightingStateOf(state);
    // Cases 1 and 2 put loadMode up around the read and take it down whatever the outcome, so that
    // a later read does not inherit it. Case 3 reads the log without it. A choice outside 1..3, 0
    // included, resets to the built-in values.
    switch (onReset) {
    case 1:
        product.loadMode = LOAD_AS_PRESET;
        // When no path can be resolved the controls simply stay as they are.
        if (PutSettingsPath("Radiora.ini", 0))
            DispatchControlEvent(RDCMD_READ_SETTINGS, EV_USER, 0);
        product.loadMode = 0;
        break;
    case 2:
        product.loadMode = LOAD_AS_PRESET;
        if (!ReadPath(RadioraOwnDefaultsPath())) {
            std::string message = RadioraMessage(TEXT_OWN_DEFAULTS_FAILED);
            // The path is put in by hand and the finished text is passed as an argument to "%s",
            // so a percent sign in the path or the translation is not taken for a format. A
            // message without the placeholder is shown unchanged.
            const size_t at = message.find("%s");
            if (at != std::string::npos)
                message.replace(at, 2, RadioraOwnDefaultsPath());
            ShowInfoBox("%s", message.c_str());
        }
        product.loadMode = 0;
        break;
    case 3:
        if (BuildLogPath(RadioraPathBuffer(), RADIORA_PATH_CHARS))
            DispatchControlEvent(RDCMD_READ_SETTINGS, EV_USER, 0);
        break;
    default:
        DispatchControlEvent(RDCMD_RESET, EV_USER, 0);
        break;
    }
    // Runs after each of the four ways to reset, because each can replace the spot values that the
    // table must agree with.
    KeepSelectedSpotInTable(state);
}

int ResetPressed(FilterState *state)
{
    SetFilterWindowTitle(RADIORA_TITLE);
    ResetFrom(state, state->controlValues[RC_ON_RESET]);
    return 0;
}

int ResetMenu(FilterState *state)
{
    HMENU menu = CreatePopupMenu();
    // Entry ids are one above the loop index, which leaves 0 free to mean that nothing was chosen.
    // The texts are four consecutive ones from TEXT_RESET_MENU_FIRST on.
    for (int i = 0; i < 4; i++)
        InsertMenuEntry(menu, i + 1, RadioraText(TEXT_RESET_MENU_FIRST + i), i == 0 ? MFS_BOLD : 0, 0, nullptr);
    const int id = TrackPopupMenuAt(menu, 1, 0, 0, 0);
    DestroyPopupMenu(menu);
    if (id < 1)
        return 1;
    // Entry 1 goes through the Reset button's own command. The others shift down by one to the
    // choices of ResetFrom: entry 3, for instance, runs case 2.
    if (id == 1)
        DispatchControlEvent(RC_RESET, EV_COMMAND, 0);
    else
        ResetFrom(state, id - 1);
    SetFilterWindowTitle(RADIORA_TITLE);
    Render();
    return 1;
}

// ------------------------------------------------------------------ Prefs

int InstantPreviewSwitched(const int *cv)
{
    // The drag property is switched on all 256 control numbers alike, so no list of sliders has to
    // be kept here.
    for (int n = 0; n < 256; n++) {
        if (cv[RC_INSTANT_PREVIEW])
            SetControlProperties(n, CP_DRAG_MODE);
        else
            ClearControlProperties(n, CP_DRAG_MODE);
    }
    return 0;
}

int OnResetChosen(const int *cv, int previous)
{
    // Only choice 2, Own Defaults, needs a file; the other choices take effect without a question.
    if (cv[RC_ON_RESET] != 2)
        return 1;
    char file[MAX_PATH];
    snprintf(file, sizeof file, "%s", RadioraOwnDefaultsPath());
    // The stored path is overwritten only after the dialog was confirmed. On cancel the combo goes
    // back to its previous choice, so it cannot show Own Defaults without the user having
    // confirmed a file.
    if (AskPresetPath(false, TEXT_OWN_DEFAULTS_TITLE, file, sizeof file))
        snprintf(RadioraOwnDefaultsPath(), SETTINGS_PATH_CHARS + 1, "%s", file);
    else
        SetControlValue(RC_ON_RESET, previous);   // the old path stays as it was
    return 1;
}

// ------------------------------------------------------------------ zoom

// The divisor of zoom combo row r (rows 0..11 divisors 1..12, 12 divisor 14, 13 divisor 16,
// 15 Fit), and the row of a divisor.
int DivisorOfRow(int row)
{
    // Row 11 gives 12, row 12 gives 14 and row 13 gives 16. The separator row would also give 16,
    // so ZoomChosen replaces it before it calls this.
    return row == ZOOM_ROW_FIT ? ZOOM_FIT : row < 12 ? row + 1 : row == 12 ? 14 : LARGEST_DIVISOR;
}

int RowOfDivisor(int d)
{
    // Fit is tested first so that its marker value never reaches the arithmetic. A divisor that
    // the list lacks, such as 13 or 15, lands on row 13.
    return d == ZOOM_FIT ? ZOOM_ROW_FIT : d <= 12 ? d - 1 : d == 14 ? 12 : 13;
}

// The common end of all zoom commands: it brings the combo and both buttons in line with the
// divisor before it touches the preview.
void ApplyZoom(FilterState *state, int divisor)
{
    SetControlValue(RC_ZOOM, RowOfDivisor(divisor));
    // At either end of the range the button that would go further keeps its visible bit alone;
    // otherwise all its state bits are set.
    SetControlState(RC_ZOOM_IN, divisor == 1 ? CS_VISIBLE : -1);
    SetControlState(RC_ZOOM_OUT, divisor == LARGEST_DIVISOR ? CS_VISIBLE : -1);
    CentreMultiFocus(state);
    // A divisor equal to the current scale needs no work. Fit is passed on regardless, because it
    // is a request to measure again and not a fixed scale.
    if (divisor != PreviewScale(state) || divisor == ZOOM_FIT)
        SetPreviewZoom(divisor, 1);
}

int ZoomChosen(FilterState *state, int previous)
{
    int row = state->controlValues[RC_ZOOM];
    // The separator cannot be a zoom, so a step onto it continues in the same direction: from Fit
    // in row 15 it goes up to row 13, and from elsewhere it goes to Fit. This lets the arrow keys
    // cross it.
    if (row == ZOOM_ROW_SEPARATOR)
        row = previous == ZOOM_ROW_FIT ? 13 : ZOOM_ROW_FIT;
    ApplyZoom(state, DivisorOfRow(row));
    SetControlFocus(RC_ZOOM);
    return 1;
}

int ZoomOut(FilterState *state)
{
    const int scale = PreviewScale(state);
    int d;
    // A negative key state means that the key is down. Ctrl jumps to the smallest size and Shift
    // to Fit, and both are looked at before the scale, so they work from any size.
    if (QueryKeyState(VK_CONTROL) < 0)
        d = LARGEST_DIVISOR;
    else if (QueryKeyState(VK_SHIFT) < 0)
        d = ZOOM_FIT;
    else if (scale > LARGEST_DIVISOR)
        return 1;   // a Fit smaller than the list's smallest size: "-" never enlarges the picture
    else
        d = scale == 12 ? 14 : scale == 14 ? 16 : scale + 1 > LARGEST_DIVISOR ? LARGEST_DIVISOR : scale + 1;
    ApplyZoom(state, d);
    return 1;
}

int ZoomIn(FilterState *state)
{
    const int scale = PreviewScale(state);
    // Follows the list's gaps downward: 16, 14, 12, then one at a time. At scale 1 the result is
    // 0, which the next test lifts back to 1.
    int d = scale == 16 ? 14 : scale == 14 ? 12 : scale - 1;
    if (QueryKeyState(VK_CONTROL) < 0 || QueryKeyState(VK_SHIFT) < 0 || d < 1)
        d = 1;
    // A Fit at scale 20 would give 19, which the list does not have, so the step ends at 16.
    if (d > LARGEST_DIVISOR)
        d = LARGEST_DIVISOR;   // from a Fit beyond the list's smallest size
    ApplyZoom(state, d);
    return 1;
}

int ZoomShortcut(int row)
{
    // Sending the combo's command makes the shortcut take the same path as a choice by hand,
    // through ZoomChosen. It is left out when the row is already selected.
    if (GetControlValue(RC_ZOOM) != row)
        SendCommand(RC_ZOOM, row);
    return 1;
}

// ------------------------------------------------------------------ Histo sheet, manual

int SettingsSheetChosen(FilterState *state)
{
    LightingState &product = LightingStateOf(state);
    // The statistics are computed only when the Histo sheet comes up and they are marked stale by
    // a 0. Switching between the other sheets, or back to a current one, costs nothing.
    if (state->controlValues[RC_SETTINGS_TAB] == SHEET_HISTO && product.histogramCurrent == 0) {
        SetCursorShape((intptr_t)IDC_APPSTARTING);
        DispatchControlEvent(RDCMD_HISTOGRAM_STATS, EV_USER, 0);
        // The cursor goes back to the preview's own one, not to a fixed arrow. The flag is set
        // after the computation, so it never claims results that are not there yet.
        SetCursorShape(product.previewCursor);
        product.histogramCurrent = HISTOGRAM_CURRENT;
    }
    return 0;
}

// A file beside the program, else in the InstallPath folder of the product's key: 1 when
// out names one that exists (out names the one beside the program otherwise).
int FindProgramFile(const char *name, char *out, size_t outSize)
{
    // No separator is added here, unlike for the install folder below, so the program folder has
    // to end in one.
    snprintf(out, outSize, "%s%s", GetProgramFolder(), name);
    if (FileExists(out))
        return 1;
    char folder[MAX_PATH];
    if (ReadInstallPath(RadioraInstallKey(), folder, sizeof folder)) {
        snprintf(out, outSize, "%s\\%s", folder, name);
        if (FileExists(out))
            return 1;
    }
    // The second attempt may have overwritten out, so the first path is put back for the caller.
    snprintf(out, outSize, "%s%s", GetProgramFolder(), name);
    return 0;
}

int OpenManual()
{
    char path[MAX_PATH];
    // The result is not needed: if neither place has the manual, the attempt to open it fails and
    // brings up the message.
    FindProgramFile("ManualRD.htm", path, sizeof path);
    if (!OpenWithShell("open", path, nullptr, GetProgramFolder()))
        ShowErrorBox("%s", RadioraMessage(TEXT_MANUAL_MISSING).c_str());
    return 0;
}

// ------------------------------------------------------------------ size, OK and Cancel

int Sized(FilterState *state)
{
    LightingState &product = LightingStateOf(state);
    // Only the size of a placed window that is not maximized is remembered, since Closing writes
    // these two values for the next start. Sizes passed through while the window is being set up,
    // or the full screen, would spoil them.
    if (gParameterBlock && gParameterBlock->maximized == 0 && product.windowPlaced == WINDOW_PLACED) {
        product.restoreWidth = GetClientWidthDU();
        product.restoreHeight = GetClientHeightDU();
    }
    if (PictureShown())
        SetControlPosition(RC_PICTURE, 0, 0, GetClientWidthDU(), GetClientHeightDU());
    return 0;
}

int LayoutChanged(FilterState *state)
{
    // Layout events that arrive while the window is being built or after Closing are ignored.
    if (LightingStateOf(state).windowLive != WINDOW_LIVE)
        return 0;
    RedrawFilterWindow();
    // Fit depends on the room the preview has, so its scale is worked out again; a fixed divisor
    // keeps its scale and only needs a new render.
    if (state->controlValues[RC_ZOOM] == ZOOM_ROW_FIT)
        SetPreviewZoom(ZOOM_FIT, 1);
    else
        Render();
    return 0;
}

// OK and Cancel: the settings file (OK always, Cancel after a change of the Prefs sheet) and
// the window's size for the next start.
int Closing(FilterState *state, bool ok)
{
    LightingState &product = LightingStateOf(state);
    // Both timers are set to 0 first, before the files are written and the window stops being
    // live.
    SetUserTimer(TIMER_RENDER, 0, 0);
    SetUserTimer(TIMER_KEYS, 0, 0);
    if (state->previewFlag) {
        // The conditions are in this order so that the path is resolved only if the file will be
        // written; the write command then finds it in the shared buffer.
        if ((ok || product.prefsChanged) && PutSettingsPath("Radiora.ini", 1))
            WriteSettingsCommand(state);
        char path[DATA_FILE_PATH_CHARS];
        if (ResolveDataFilePath(path, RADIORA_DATA_FOLDER, "RDdialog.ini", 1, RadioraInstallKey()))
            WriteWindowSizeFile(path, "Radiora1.0", (int)product.restoreWidth, (int)product.restoreHeight);
    }
    // From here on LayoutChanged and the histogram's draw event do nothing.
    product.windowLive = 0;
    return 0;
}

// Routes a control's command to its function. The result NOT_MINE tells the caller that the
// control is not handled here.
int Command(FilterState *state, int control, int previous)
{
    const int *cv = state->controlValues;
    switch (control) {
    case RC_MODE:
        DispatchControlEvent(RDCMD_APPLY_MODE, EV_USER, previous);
        return 0;
    case RC_PRESET_MENU:
        return PresetMenu(state);
    case RC_RESET:
        return ResetPressed(state);
    case RC_INSTANT_PREVIEW:
        return InstantPreviewSwitched(cv);
    case RC_ON_RESET:
        return OnResetChosen(cv, previous);
    case RC_LANGUAGE:
        DispatchControlEvent(RDCMD_LOAD_LANGUAGE, EV_USER, 0);
        return 1;
    case RC_ZOOM:
        return ZoomChosen(state, previous);
    case RC_ZOOM_OUT:
        return ZoomOut(state);
    case RC_ZOOM_IN:
        return ZoomIn(state);
    case RC_FIT:
        return ZoomShortcut(ZOOM_ROW_FIT);
    case RC_ACTUAL_SIZE:
        return ZoomShortcut(0);
    case RC_SETTINGS_TAB:
        return SettingsSheetChosen(state);
    case RC_HISTOGRAM_TYPE:
    case RC_HISTOGRAM_STYLE:
        DispatchControlEvent(RDCMD_SHOW_HISTOGRAM, EV_USER, 0);
        return 1;
    case RC_MANUAL:
        return OpenManual();
    case RC_PICTURE:
        return 1;   // the frame has taken it off already
    case RC_CANCEL:
        return Closing(state, false);
    case RC_OK:
        return Closing(state, true);
    }
    return NOT_MINE;
}

}   // namespace

// ------------------------------------------------------------------ the picture over the window

bool PictureShown()
{
    // The control's visible bit is the only record of whether the picture is up; no separate flag
    // has to be kept in step with it.
    return (GetControlState(RC_PICTURE) & CS_VISIBLE) != 0;
}

static void SetButtonsUnderPicture(int state)
{
    // These buttons lie under the picture, so their state is cleared while it is up and set again
    // when it goes.
    for (int n : {(int)RC_MANUAL, (int)RC_OK, (int)RC_CANCEL})
        SetControlState(n, state);
}

void ShowPicture()
{
    // A second call would load the image again for nothing, so it returns at once.
    if (PictureShown())
        return;
    SetButtonsUnderPicture(0);
    char path[MAX_PATH];
    FindProgramFile("imagedatard.dll", path, sizeof path);
    SetControlImage(RC_PICTURE, path, 0);
    // Image, size and order are set while the control is still hidden, so it appears complete.
    // Sized keeps it over the whole window from then on.
    SetControlPosition(RC_PICTURE, 0, 0, GetClientWidthDU(), GetClientHeightDU());
    SetControlZOrder(RC_PICTURE, 0);
    SetControlState(RC_PICTURE, -1);
}

void HidePicture()
{
    if (!PictureShown())
        return;
    SetControlState(RC_PICTURE, 0);
    SetControlImage(RC_PICTURE, "", 0);
    SetButtonsUnderPicture(-1);
}

// ------------------------------------------------------------------ commands of the window

const char *RadioraInstallKey()
{
    return IsLightroomEdition() ? kRadioraPresetMenu.registryKeyLightroom : kRadioraPresetMenu.registryKeyStandalone;
}

int ResetCommand(FilterState *state, int)
{
    // The mode is read and not reset: it decides which groups below get their start values. The
    // adjustment sets and the view controls are reset in each mode.
    const int mode = state->controlValues[RC_MODE];
    SetControlValue(RC_PREVIEW, 1);
    for (int view : {RC_VIEW_N, RC_VIEW_P, RC_VIEW_S, RC_VIEW_H})
        SetControlValue(view, 0);
    SetControlValue(RC_FADE, 100);
    if (mode == 1 || mode == 5 || mode == 6) {
        const struct {
            int control, value;
        } autoMask[] = {{130, 2}, {131, 0}, {132, 0}, {133, 0}, {134, 2}, {135, 1},
                        {RC_STRETCH, 1}, {RC_THRESHOLD, 85}, {RC_ANTI_HALO, 0}, {RC_SHIFT, 0},
                        {RC_MASK_RANGE, 50}, {RC_LIGHT_RANGE, 0}, {RC_MASK_RADIUS, 600},
                        {RC_COLOR_FILTER, 85}, {RC_MASK_METHOD, MSK_LIGHT}};
        for (const auto &c : autoMask)
            SetControlValue(c.control, c.value);
        // Setting the values does not by itself rearrange the sheet, so with mask tab 1 open the
        // controls that go with MSK_LIGHT are shown here and the mask range is hidden.
        if (GetControlValue(RC_MASK_TAB) == 1) {
            for (int n : {RC_STRETCH, RC_THRESHOLD, RC_ANTI_HALO, RC_SHIFT, RC_LIGHT_RANGE, RC_MASK_RADIUS,
                          RC_COLOR_FILTER})
                SetControlState(n, -1);
            SetControlState(RC_MASK_RANGE, 0);
        }
    }
    if (IsSpotMode(mode)) {
        // Keeping the contents is switched off for this one allocation, which cuts the table down
        // to a single spot, and switched on again for the resizes that follow elsewhere.
        KeepArraysOnResize(0);
        AllocArray(ARRAY_SPOT_TABLE, SPOT_FIELDS, 1, 1, 4);
        KeepArraysOnResize(1);
        // The spot starts in the middle of the image: 4000 by 3000 pixels give 2000, 1500. The
        // 2000 and 255 after that must match the size and intensity sliders set below.
        const int spot[SPOT_FIELDS] = {state->imageWidth / 2, state->imageHeight / 2, 2000, 0, 0, 255, 0,
                                       mode == RDM_VIRTUAL_STUDIO ? 100 : 0};
        for (int f = 0; f < SPOT_FIELDS; f++)
            PutArrayCell(ARRAY_SPOT_TABLE, f, 0, 0, spot[f]);
        KeepSelectedSpotInTable(state);
        SetControlValue(RC_SPOT_INTENSITY, 255);
        SetControlValue(RC_SPOT_SIZE, 2000);
        for (int n : {RC_SPOT_OVALITY, RC_SPOT_ANGLE, RC_SPOT_HARDNESS, RC_SPOT_REFLECTION})
            SetControlValue(n, 0);
    }
    if (IsColourMode(mode)) {
        // Clears all columns, not just the chosen colour's, so no earlier colour comes back when
        // the choice changes.
        for (int c = 0; c < COLOR_COLUMNS; c++)
            for (int f = 0; f < COLOR_FIELDS; f++)
                PutArrayCell(ARRAY_COLOR_MASK_TABLE, c, f, 0, 0);
        for (int n : {RC_COLOR_CHOICE, RC_INVERT, RC_COLOR_INTENSITY, RC_COLOR_IMPACT, RC_COLOR_RADIUS, RC_COLOR_RANGE})
            SetControlValue(n, 0);
    }
    // Set B's controls lie at a fixed distance from set A's, so one list serves both: the first
    // round has offset 0, the second RC_SET_B_OFFSET.
    for (int b : {0, (int)RC_SET_B_OFFSET}) {
        for (int n : {RC_BRIGHTNESS_A, RC_CONTRAST_A, RC_AMPLIFY_A, RC_LOCAL_CONTRAST_A, RC_ADJUST_A, RC_RED_A,
                      RC_GREEN_A, RC_BLUE_A, RC_COLOR_METHOD_A, RC_SAT_REFERENCE_A, RC_SATURATION_A})
            SetControlValue(n + b, 0);
        SetControlValue(RC_LOCAL_RADIUS_A + b, 300);
        SetControlValue(RC_COLOR_BOX_A + b, GREY_BOX);
        // The value alone does not repaint the box, so the background gets the same grey.
        SetControlBackColor(RC_COLOR_BOX_A + b, GREY_BOX);
    }
    SetControlValue(RC_SHOW_BLOWN, 0);
    SetControlValue(RC_BW, 0);
    return 1;
}

int ShowHistogramCommand(FilterState *state, int)
{
    const int *cv = state->controlValues;
    // The last argument is the histogram zoom turned round, 1 when it is off.
    // HistogramStatsCommand passes the same form, so that drawing and statistics agree.
    DrawHistogram(ARRAY_HISTOGRAMS, RC_HISTOGRAM_BOX, cv[RC_HISTOGRAM_TYPE], cv[RC_HISTOGRAM_STYLE], RC_HISTOGRAM_PEAK,
                  RC_HISTOGRAM_PERCENTS, ARRAY_LANGUAGE_TEXTS, TEXT_PERCENT_FORMAT, TEXT_PEAK_FORMAT,
                  cv[RC_HISTO_ZOOM] ? 0 : 1);
    return 1;
}

int HistogramStatsCommand(FilterState *state, int)
{
    ComputeHistograms(ARRAY_HISTOGRAMS, state->controlValues[RC_HISTO_ZOOM] ? 0 : 1, 0);
    return 1;
}

// The entry point for events: each is handed to its function, and events or controls that do not
// belong here come back as NOT_MINE.
int HandleWindowEvent(FilterState *state, int control, int event, int previous)
{
    switch (event) {
    case EV_COMMAND:
        return Command(state, control, previous);
    case EV_MENU_REQUEST:
        return control == RC_RESET ? ResetMenu(state) : NOT_MINE;
    case EV_SIZE:
        return Sized(state);
    case EV_LAYOUT_CHANGED:
        return LayoutChanged(state);
    case EV_DRAW:
        if (control != RC_HISTOGRAM_BOX)
            return NOT_MINE;
        // Before the window is live the event still counts as handled, but nothing is drawn.
        if (LightingStateOf(state).windowLive == WINDOW_LIVE)
            DispatchControlEvent(RDCMD_SHOW_HISTOGRAM, EV_USER, 0);
        return 1;
    }
    return NOT_MINE;
}
