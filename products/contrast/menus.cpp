// Depthon's menus: the preset menu (open, save and the stored presets), the built-in settings
// of the sheet shown on tab 7 (Mix, Dynamic, Adaptive, Local) and on tab 8 (Global,
// Saturation, Mask) as rows of data, the default reset by mode, the Reset button with its
// menu and the On Reset choices, and the Own Defaults preset chosen in the On Reset combo.
#include "products/contrast/depthon_window.h"
#include "products/contrast/menu_rows.h"
#include "framework/common_dialogs.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/window_layout.h"
#include "framework/menus.h"
#include "framework/messages.h"
#include "framework/preset_menu.h"
#include "framework/window_layout.h"
#include "host/run_host.h"
#include "imaging/arrays.h"

#include <stdio.h>
#include <string.h>
#include <windows.h>

// Builds the popup menus, waits for a choice and turns it into a settings read or write, a reset,
// or a row of control values. HandleMenuEvent is the way in for button and combo events, and
// ResetCommand applies the default values when it is called. Files are handed over through the
// state's path buffer, which has to be filled before a read or write command is dispatched because
// the command itself carries no path. Once a menu choice has changed the controls,
// ACT_UPDATE_PREVIEW is run last, so the preview sees the new values.
extern const PresetMenuSource kDepthonPresetMenu;

namespace {

enum { MENU_OFFSET_X = 172, OPEN_BUFFER_CHARS = 256 };
// "Depthon Presets (*.dpp)" with its pattern, as the file dialogs take a filter
const char kPresetFilter[] = DEPTHON_PRESET_FILTER "\0*.dpp\0";

// Static so that the last path survives between calls and goes into the next dialog. Open and Save
// have a buffer each, so using one does not disturb the other.
char gOpenBuffer[OPEN_BUFFER_CHARS], gSaveBuffer[OPEN_BUFFER_CHARS];

int MenuX()
{
    // Measured back from the right edge, so the menus keep their distance from it when the window
    // is resized.
    return GetClientWidthDU() - MENU_OFFSET_X;
}

void ShowMenuError(int shortText)
{
    ShowErrorBox("%s", ShortText(shortText));
}

// ------------------------------------------------------------------ the preset menu

int ReadPresetPath(FilterState *state, const char *path)
{
    // A path longer than DATA_FILE_PATH_CHARS is cut here, not rejected.
    snprintf(PathBuffer(state), DATA_FILE_PATH_CHARS, "%s", path);
    return DispatchControlEvent(DPCMD_READ_SETTINGS, EV_USER, 0);
}

// 1 when a preset was read or written (the preview then renders).
int OpenOrSavePreset(FilterState *state, bool save)
{
    char folder[DATA_FOLDER_CHARS];
    GetPresetFolder(folder, DEPTHON_DATA_FOLDER, DepthonInstallKey());
    char *buffer = save ? gSaveBuffer : gOpenBuffer;
    // OFN_OVERWRITEPROMPT makes the dialog itself ask before an existing file is replaced, so the
    // write below does not ask again.
    int failed = save ? ShowSaveFileDialog(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, buffer, OPEN_BUFFER_CHARS,
                                           nullptr, nullptr, nullptr, 0, kPresetFilter, nullptr, 0, nullptr, folder,
                                           ShortText(STEXT_SAVE_TITLE), DEPTHON_PRESET_EXTENSION, nullptr)
                      : ShowOpenFileDialog(OFN_HIDEREADONLY, buffer, OPEN_BUFFER_CHARS, nullptr, nullptr, nullptr, 0,
                                           kPresetFilter, nullptr, 0, nullptr, folder, ShortText(STEXT_OPEN_TITLE),
                                           DEPTHON_PRESET_EXTENSION, nullptr);
    // Nonzero means no file was chosen. The path buffer is still untouched, and the 0 makes
    // PresetMenu skip the preview update.
    if (failed)
        return 0;
    snprintf(PathBuffer(state), DATA_FILE_PATH_CHARS, "%s", buffer);
    if (save) {
        if (!DispatchControlEvent(DPCMD_WRITE_SETTINGS, EV_USER, 0))
            ShowMenuError(STEXT_SAVE_FAILED);
        return 1;
    }
    if (!DispatchControlEvent(DPCMD_READ_SETTINGS, EV_USER, 0))
        ShowMenuError(STEXT_OPEN_FAILED);
    return 1;
}

int PresetMenu(FilterState *state)
{
    HMENU menu = CreatePopupMenu();
    InsertMenuEntrySimple(menu, 1, ShortText(STEXT_OPEN_PRESET), 0, nullptr);
    InsertMenuEntrySimple(menu, 2, ShortText(STEXT_SAVE_PRESET), 0, nullptr);
    InsertMenuEntrySimple(menu, 3, "---", 0, nullptr);
    FillPresetMenu(kDepthonPresetMenu, IsLightroomEdition(), menu);
    int chosen = TrackPopupMenuAt(menu, 0, MenuX(), 17, 0);
    DestroyPopupMenu(menu);
    // Stays 1 when the menu is dismissed, since no branch below then applies.
    int result = 1;
    if (chosen == 1 || chosen == 2) {
        if (OpenOrSavePreset(state, chosen == 2))
            result = DoControlAction(ACT_UPDATE_PREVIEW);
    } else if (chosen >= kDepthonPresetMenu.firstItemId) {
        char path[PRESET_MENU_ROW_CHARS];
        // Item ids count on from firstItemId, so the row is the difference: with a first id of 4,
        // item 6 is row 2 of the path table. The local copy serves both the read and the update of
        // the Open buffer after it.
        snprintf(path, sizeof path, "%s", GetArrayText(kDepthonPresetMenu.pathArray, chosen - kDepthonPresetMenu.firstItemId));
        if (!ReadPresetPath(state, path)) {
            ShowMenuError(STEXT_OPEN_FAILED);
            return 1;
        }
        // Done only after a successful read, so the Open dialog's buffer never holds a listed
        // preset that failed to load.
        snprintf(gOpenBuffer, sizeof gOpenBuffer, "%s", path);
        result = DoControlAction(ACT_UPDATE_PREVIEW);
    }
    FreeArray(kDepthonPresetMenu.pathArray);
    return result;
}

// ------------------------------------------------------------------ built-in settings

int SettingsMenu(FilterState *state, const BuiltInMenu &m, int y)
{
    HMENU menu = CreatePopupMenu();
    for (int i = 0; i < m.count; i++) {
        const BuiltInRow &row = m.rows[i];
        if (!RowOffered(state, row))
            continue;
        // The id is the row's place in the full table plus one, even when earlier rows were
        // skipped. If row 1 is not offered, row 2 still gets id 3, and chosen - 1 finds it again.
        // Numbering only the visible rows would apply the wrong settings.
        InsertMenuEntrySimple(menu, i + 1, row.text < 0 ? "---" : ShortText(row.text), 0, nullptr);
    }
    int chosen = TrackPopupMenuAt(menu, 0, MenuX(), y, 0);
    DestroyPopupMenu(menu);
    // A dismissed menu gives 0. Separators have ids too, so a negative text is refused here before
    // its settings could be applied.
    if (chosen < 1 || chosen > m.count || m.rows[chosen - 1].text < 0)
        return 1;
    ApplyBuiltInRow(state, m.rows[chosen - 1]);
    return DoControlAction(ACT_UPDATE_PREVIEW);
}

// ------------------------------------------------------------------ reset

// Reads a file as a preset around loadMode 1111 (Previous Settings, Own Defaults).
int ReadAsPreset(FilterState *state)
{
    DepthonState &d = DepthonStateOf(state);
    d.loadMode = LOAD_MODE_PRESET;
    int read = DispatchControlEvent(DPCMD_READ_SETTINGS, EV_USER, 0);
    // Cleared whatever the read returned, so that a later plain read, such as the one for Logged
    // Settings, does not run with the preset mode still set.
    d.loadMode = 0;
    return read;
}

// On Reset's choices 1..3 (Previous Settings, Own Defaults, Logged Settings).
void ResetFromFile(FilterState *state, int choice)
{
    DepthonState &d = DepthonStateOf(state);
    switch (choice) {
    case 1:
        // Without a path the controls stay as they are and no message appears.
        if (PutDataFilePath(state, DEPTHON_SETTINGS_FILE, 0))
            ReadAsPreset(state);
        return;
    case 2: {
        char path[OWN_DEFAULTS_PATH_CHARS];
        // The message below names this copy, so it shows the path that was tried whatever the read
        // does to the state.
        snprintf(path, sizeof path, "%s", d.ownDefaultsPath);
        snprintf(PathBuffer(state), DATA_FILE_PATH_CHARS, "%s", path);
        if (!ReadAsPreset(state))
            ShowInfoBox(LongText(TEXT_OWN_DEFAULTS_MISSING), path);
        return;
    }
    case 3:
        // Read as plain settings with loadMode left alone, unlike the two choices above.
        if (PutLogPath(state))
            DispatchControlEvent(DPCMD_READ_SETTINGS, EV_USER, 0);
        return;
    }
}

int ResetPressed(FilterState *state)
{
    SetFilterWindowTitle(DEPTHON_TITLE);
    SetControlValue(DC_PREVIEW, 1);
    // The combo's values 1 to 3 are the choice numbers of ResetFromFile, so they pass through
    // unchanged; 0 is the built-in default.
    int choice = GetControlValue(DC_ON_RESET);
    if (choice == 0)
        DispatchControlEvent(DPCMD_RESET, EV_USER, 0);
    else
        ResetFromFile(state, choice);
    return 0;
}

int ResetMenu(FilterState *state)
{
    HMENU menu = CreatePopupMenu();
    // The ids are the On Reset values plus one, which is why chosen - 1 is passed on below: id 3
    // becomes choice 2, Own Defaults. The menu neither reads nor changes the combo.
    for (int k = 0; k < 4; k++)
        InsertMenuEntrySimple(menu, k + 1, ShortText(STEXT_RESET_DEFAULT + k), k == 0 ? MFS_DEFAULT : 0, nullptr);
    int chosen = TrackPopupMenuAt(menu, 1, 0, 0, 0);
    DestroyPopupMenu(menu);
    if (chosen < 1 || chosen > 4)
        return 1;
    if (chosen == 1)
        DispatchControlEvent(DPCMD_RESET, EV_USER, 0);
    else
        ResetFromFile(state, chosen - 1);
    SetFilterWindowTitle(DEPTHON_TITLE);
    DoControlAction(ACT_UPDATE_PREVIEW);
    return 1;
}

// The On Reset combo: "Own Defaults" asks for the preset; a cancelled dialog puts the combo
// back and keeps the preset chosen before.
int OnResetChosen(FilterState *state, int previous)
{
    // Own Defaults is the one choice that needs a file; the others take effect when Reset is used.
    if (GetControlValue(DC_ON_RESET) != 2)
        return 0;
    DepthonState &d = DepthonStateOf(state);
    char before[OWN_DEFAULTS_PATH_CHARS];
    // The dialog writes straight into ownDefaultsPath, which is emptied first, so this copy is the
    // sole way back after a cancel.
    snprintf(before, sizeof before, "%s", d.ownDefaultsPath);
    char folder[DATA_FOLDER_CHARS];
    GetPresetFolder(folder, DEPTHON_DATA_FOLDER, DepthonInstallKey());
    d.ownDefaultsPath[0] = 0;
    if (ShowOpenFileDialog(OFN_HIDEREADONLY, d.ownDefaultsPath, sizeof d.ownDefaultsPath, nullptr, nullptr, nullptr, 0,
                           kPresetFilter, nullptr, 0, nullptr, folder, ShortText(STEXT_OWN_DEFAULTS_TITLE),
                           DEPTHON_PRESET_EXTENSION, nullptr)) {
        snprintf(d.ownDefaultsPath, sizeof d.ownDefaultsPath, "%s", before);
        SetControlValue(DC_ON_RESET, previous);
    }
    return 1;
}

} // namespace

int ResetCommand(FilterState *state, int)
{
    ApplyDefaultReset(state);
    // ApplyDefaultReset leaves the tool alone, so it is switched here, and only when another tool
    // is active.
    if (DepthonStateOf(state).activeTool != TOOL_HAND)
        DispatchControlEvent(DC_HAND_TOOL, EV_COMMAND, 0);
    return 0;
}

int HandleMenuEvent(FilterState *state, int control, int event, int previous)
{
    // Has to come before the EV_COMMAND test, which turns away every other kind of event. The same
    // button thus opens the menu on a menu request and resets on a plain command.
    if (event == EV_MENU_REQUEST && control == DC_RESET)
        return ResetMenu(state);
    if (event != EV_COMMAND)
        return NOT_MINE;
    switch (control) {
    case DC_PRESET_MENU_BUTTON:
        return PresetMenu(state);
    case DC_LAYER_MENU_BUTTON:
        // The table is picked at the moment of the click, so it follows the current mode and
        // sheet. The last argument is the height at which the menu opens.
        return SettingsMenu(state, LayerMenuFor(state), 47);
    case DC_GLOBAL_MENU_BUTTON:
        return SettingsMenu(state, GlobalMenuFor(state), 156);
    case DC_RESET:
        return ResetPressed(state);
    case DC_ON_RESET:
        return OnResetChosen(state, previous);
    }
    return NOT_MINE;
}
