// The ways back to known settings: the reset command in its six parts, the Reset button with
// Ctrl and Shift, its right-click menu, the preset menu (open, save, one-step undo and the
// preset files), the choice of the Own Defaults preset, the per-image settings log and the
// reset of the Color sheet.
#include "products/colour_correction/colour_boxes.h"
#include "products/colour_correction/framework_window_port.h"
#include "products/colour_correction/tintora_window.h"
#include "framework/common_dialogs.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/menus.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/preset_menu.h"
#include "framework/window_layout.h"
#include "host/run_host.h"
#include "imaging/arrays.h"

#include <initializer_list>
#include <stdio.h>
#include <string.h>
#include <windows.h>

extern const PresetMenuSource kTintoraPresetMenu;

namespace {

enum {
    TEXT_DEFAULT_SETTINGS = 160,
    TEXT_RESET_CAST_TAB = 165,
    TEXT_RESTORE_AREA = 169,
    TEXT_REMOVE_AREA_2 = 170,
    TEXT_PRESET_NOT_OPENED = 171,
    TEXT_SELECT_OWN_DEFAULTS = 174,
    TEXT_SAVE_PRESET = 176,
    TEXT_SAVE_FAILED = 177,
    TEXT_OPEN_PRESET = 178,
    TEXT_OPEN_FAILED = 179,
    TEXT_SHOW_BLOWN = 183,
    GREY_128 = 0x808080,
    KEY_PRESSED_SINCE = -32767,
};

enum ResetPart { RESET_ALL, RESET_ORIGINAL, RESET_CAST, RESET_COLOR, RESET_BRIGHTNESS, RESET_EXTRAS };
enum OnReset { ON_RESET_DEFAULTS, ON_RESET_ORIGINAL, ON_RESET_PREVIOUS, ON_RESET_OWN_DEFAULTS, ON_RESET_LOGGED };

// Menu ids of the preset menu.
enum { PRESET_OPEN = 1, PRESET_SAVE = 2, PRESET_UNDO = 4, PRESET_FIRST_FILE = 6 };
// Menu ids of the Reset menu: 1..5 the On Reset choices, 7..10 the sheets, 12 and 13 the areas.
enum { RESET_MENU_SHEETS = 7, RESET_MENU_RESTORE_AREA = 12, RESET_MENU_REMOVE_AREA_2 = 13 };

const char kPresetFilter[] = "Tintora Presets (*.tnp)\0*.tnp\0\0";

// The path the Open Preset dialog starts with: the last preset opened through the menu.
char gPresetDialogPath[256];

struct ControlValue {
    int control, value;
};

// A setting as the reset or the undo gives it back: Auto Contrast through its command event,
// which gives the Contrast slider the range of the level (a later row then sets Contrast).
void SetSetting(int control, int value)
{
    if (control == TC_AUTO_CONTRAST && GetControlValue(control) != value)
        SendCommand(control, value);
    else
        SetControlValue(control, value);
}

void SetAll(const ControlValue *rows, size_t n)
{
    for (size_t i = 0; i < n; i++)
        SetSetting(rows[i].control, rows[i].value);
}
template <size_t N>
void SetAll(const ControlValue (&rows)[N])
{
    SetAll(rows, N);
}

// The neutral sliders of each colour model (colour temperature gives way to RGB first).
void NeutralColourSliders(FilterState *state)
{
    LeaveTemperatureModel(state, FrameworkWindowPort());
    int s[3] = {128, 128, 128};
    switch (state->controlValues[TC_COLOUR_MODEL]) {
    case MODEL_HSL: s[0] = 0, s[1] = 0; break;
    case MODEL_LAB: s[0] = 195; break;
    case MODEL_YCBCR: s[0] = 127; break;
    }
    SetControlValue(TC_COLOUR_SLIDER_1, s[0]);
    SetControlValue(TC_COLOUR_SLIDER_2, s[1]);
    SetControlValue(TC_COLOUR_SLIDER_3, s[2]);
}

void GreyBoxes(FilterState *state)
{
    TintoraState &t = TintoraStateOf(state);
    SetBoxColour(FrameworkWindowPort(), t, true, GREY_128);
    SetBoxColour(FrameworkWindowPort(), t, false, GREY_128);
}

void ShowProductTitle()
{
    SetFilterWindowTitle(TINTORA_TITLE);
}

// Reads a settings file or preset whose path is in the path buffer, with a load mode.
int ReadWithLoadMode(FilterState *state, int loadMode)
{
    TintoraState &t = TintoraStateOf(state);
    t.loadMode = loadMode;
    int ok = DispatchControlEvent(TNCMD_READ_SETTINGS, EV_USER, 0);
    t.loadMode = 0;
    return ok;
}

// The three On Reset choices that read a file: the settings file, the Own Defaults preset and
// the image's log.
void ReadResetFile(FilterState *state, int choice)
{
    TintoraState &t = TintoraStateOf(state);
    switch (choice) {
    case ON_RESET_PREVIOUS:
        if (PutDataFilePath(state, TINTORA_SETTINGS_FILE, 0))
            ReadWithLoadMode(state, LOAD_MODE_PREVIOUS);
        return;
    case ON_RESET_OWN_DEFAULTS: {
        char path[sizeof t.ownDefaultsPath];
        snprintf(path, sizeof path, "%s", t.ownDefaultsPath);
        snprintf(t.settingsPath, sizeof t.settingsPath, "%s", path);
        if (!ReadWithLoadMode(state, LOAD_MODE_OWN_DEFAULTS))
            ShowInfoBox("%s\n\n%s", LanguageText(TEXT_PRESET_NOT_OPENED), path);
        return;
    }
    case ON_RESET_LOGGED:
        if (LoggedSettingsPath(state))
            DispatchControlEvent(TNCMD_READ_SETTINGS, EV_USER, 0);
        return;
    }
}

void RunOnResetChoice(FilterState *state, int choice)
{
    if (choice == ON_RESET_DEFAULTS || choice == ON_RESET_ORIGINAL)
        DispatchControlEvent(TNCMD_RESET, EV_USER, choice == ON_RESET_DEFAULTS ? RESET_ALL : RESET_ORIGINAL);
    else
        ReadResetFile(state, choice);
}

int ResetPressed(FilterState *state)
{
    const int *cv = state->controlValues;
    ShowProductTitle();
    SetControlValue(TC_PREVIEW, 1);
    if (QueryKeyStateIfForeground(VK_CONTROL) == KEY_PRESSED_SINCE) {
        // Ctrl: the sample areas measured and applied again
        SetControlValue(TC_MEASURE_METHOD, MEAS_SAMPLE_AREA);
        MeasureAndApply(state);
    } else if (QueryKeyStateIfForeground(VK_SHIFT) < 0) {
        // Shift: the other of the two full resets
        DispatchControlEvent(TNCMD_RESET, EV_USER, cv[TC_ON_RESET] != ON_RESET_DEFAULTS ? RESET_ALL : RESET_ORIGINAL);
    } else {
        RunOnResetChoice(state, cv[TC_ON_RESET]);
    }
    return 0;
}

int ResetMenu(FilterState *state)
{
    if (state->controlValues[TC_MODE] != MODE_EXPERT)
        return 1;
    HMENU menu = CreatePopupMenu();
    for (int id = 1; id <= 5; id++)
        InsertMenuEntrySimple(menu, id, LanguageText(TEXT_DEFAULT_SETTINGS + id - 1), id == 1 ? MFS_DEFAULT : 0, nullptr);
    InsertMenuEntrySimple(menu, 6, "---", 0, nullptr);
    for (int id = 7; id <= 10; id++)
        InsertMenuEntrySimple(menu, id, LanguageText(TEXT_RESET_CAST_TAB + id - 7), 0, nullptr);
    InsertMenuEntrySimple(menu, 11, "---", 0, nullptr);
    InsertMenuEntrySimple(menu, 12, LanguageText(TEXT_RESTORE_AREA), 0, nullptr);
    InsertMenuEntrySimple(menu, 13, LanguageText(TEXT_REMOVE_AREA_2), 0, nullptr);
    int id = TrackPopupMenuAt(menu, 1, 0, 0, 0);
    DestroyPopupMenu(menu);
    RunResetMenuChoice(state, id);
    return 1;
}

// ------------------------------------------------------------------ the preset menu

bool PresetFolder(char *folder, size_t size)
{
    return GetPresetFolder(folder, size, TINTORA_DATA_FOLDER, TintoraInstallKey()) != 0;
}

// The open-file dialog for a preset: 1 with the chosen path in path.
int ChoosePresetToOpen(char *path, size_t size, int titleRow)
{
    char folder[MAX_PATH] = "";
    PresetFolder(folder, sizeof folder);
    return ShowOpenFileDialog(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR, path, (DWORD)size, nullptr,
                              nullptr, nullptr, 0, kPresetFilter, nullptr, 0, nullptr, folder,
                              LanguageText(titleRow), "tnp", nullptr) == 0;
}

void OpenPreset(FilterState *state)
{
    TintoraState &t = TintoraStateOf(state);
    char path[256];
    snprintf(path, sizeof path, "%s", gPresetDialogPath);
    if (!ChoosePresetToOpen(path, sizeof path, TEXT_OPEN_PRESET))
        return;
    snprintf(gPresetDialogPath, sizeof gPresetDialogPath, "%s", path);
    snprintf(t.settingsPath, sizeof t.settingsPath, "%s", path);
    if (!DispatchControlEvent(TNCMD_READ_SETTINGS, EV_USER, 0))
        ShowErrorBox("%s", LanguageText(TEXT_OPEN_FAILED));
}

void SavePreset(FilterState *state)
{
    TintoraState &t = TintoraStateOf(state);
    char path[256] = "", folder[MAX_PATH] = "";
    PresetFolder(folder, sizeof folder);
    if (ShowSaveFileDialog(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR, path, sizeof path, nullptr,
                           nullptr, nullptr, 0, kPresetFilter, nullptr, 0, nullptr, folder,
                           LanguageText(TEXT_SAVE_PRESET), "tnp", nullptr) != 0)
        return;
    snprintf(t.settingsPath, sizeof t.settingsPath, "%s", path);
    if (!DispatchControlEvent(TNCMD_WRITE_SETTINGS, EV_USER, 0))
        ShowErrorBox("%s", LanguageText(TEXT_SAVE_FAILED));
}

int PresetMenu(FilterState *state)
{
    HMENU menu = CreatePopupMenu();
    InsertMenuEntrySimple(menu, PRESET_OPEN, LanguageText(TEXT_OPEN_PRESET), 0, nullptr);
    InsertMenuEntrySimple(menu, PRESET_SAVE, LanguageText(TEXT_SAVE_PRESET), 0, nullptr);
    InsertMenuEntrySimple(menu, 3, "---", 0, nullptr);
    InsertMenuEntrySimple(menu, PRESET_UNDO, "Undo", 0, nullptr);
    InsertMenuEntrySimple(menu, 5, "---", 0, nullptr);
    FillPresetMenu(kTintoraPresetMenu, IsLightroomEdition(), menu);
    int id = TrackPopupMenuAt(menu, 0, GetClientWidthDU() - 172, 18, 0);
    DestroyPopupMenu(menu);
    RunPresetMenuChoice(state, id);
    return 1;
}

// On Reset becomes Own Defaults: the preset to use as the user's defaults.
int OwnDefaultsChosen(FilterState *state, int previous)
{
    TintoraState &t = TintoraStateOf(state);
    char path[256];
    snprintf(path, sizeof path, "%s", t.ownDefaultsPath);
    if (ChoosePresetToOpen(path, sizeof path, TEXT_SELECT_OWN_DEFAULTS))
        snprintf(t.ownDefaultsPath, sizeof t.ownDefaultsPath, "%s", path);
    else
        SetControlValue(TC_ON_RESET, previous);
    return 1;
}

// The settings of the preview before the last one, from row 0 of the undo snapshot. The
// window's interface (mode, language, zoom, the Prefs sheet) is no setting of the picture and
// stays; a change of the colour model brings its slider ranges along.
void UndoLastChange(FilterState *state)
{
    static const int kInterface[] = {TC_ON_START_UP, TC_INSTANT_PREVIEW, TC_MODE, TC_ON_RESET, TC_LOG_SETTINGS,
                                     TC_HISTO_ZOOM, TC_HELP_UPDATING, TC_LANGUAGE, TC_ZOOM, TC_HISTOGRAM_STYLE,
                                     TC_HISTOGRAM_TYPE, TC_SETTINGS_TAB};
    TintoraState &t = TintoraStateOf(state);
    TintoraWindowPort &port = FrameworkWindowPort();
    int model = state->controlValues[TC_COLOUR_MODEL];
    auto stored = [](int n) { return GetArrayCell(ARRAY_CAST_UNDO_SNAPSHOT, n, 0, 0); };
    // before the second preview row 0 holds no settings (its preview scale is 0): nothing to
    // undo, rather than every control set to 0
    if (stored(128) < 1)
        return;
    for (int n = 0; n < 128; n++) {
        bool kept = false;
        for (int k : kInterface)
            kept = kept || k == n;
        if (kept || GetControlKind(n) == CK_NONE || GetControlKind(n) == CK_TAB)
            continue;
        if (n == TC_SOURCE_BOX || n == TC_TARGET_BOX)
            SetBoxColour(port, t, n == TC_SOURCE_BOX, (uint32_t)stored(n));
        else
            SetSetting(n, stored(n));
    }
    if (state->controlValues[TC_COLOUR_MODEL] != model) {
        ShowSelectedBoxInSliders(state, port, model);
        for (int n : {TC_COLOUR_SLIDER_1, TC_COLOUR_SLIDER_2, TC_COLOUR_SLIDER_3, TC_MEASURE_METHOD})
            SetControlValue(n, stored(n));
    }
    t.undoSkip = UNDO_SKIP_NEXT;
}

} // namespace

int ResetCommand(FilterState *state, int v)
{
    TintoraState &t = TintoraStateOf(state);
    if (v == RESET_ALL) {
        static const ControlValue kDefaults[] = {
            {TC_CAST_TYPE, CAST_AUTODETECT}, {TC_AUTO_CONTRAST, ACON_NORMAL}, {TC_EXPOSURE_FIX, EXFIX_AUTODETECT},
            {TC_CONTRAST, 20}, {TC_LINK_BOXES, 1}};
        SetAll(kDefaults);
    } else if (v == RESET_ORIGINAL) {
        static const ControlValue kOriginal[] = {
            {TC_CAST_TYPE, CAST_OFF}, {TC_AUTO_CONTRAST, ACON_OFF}, {TC_EXPOSURE_FIX, EXFIX_OFF},
            {TC_CONTRAST, 0}, {TC_SPLIT_VIEW, SPLIT_OFF}, {TC_LINK_BOXES, 1}};
        SetAll(kOriginal);
    }
    if (v == RESET_ALL || v == RESET_ORIGINAL || v == RESET_CAST) {
        static const ControlValue kCast[] = {{TC_ADJUST_CAST, 0}, {TC_CAST_HIGHLIGHTS, 0}, {TC_CAST_SHADOWS, 0}};
        SetAll(kCast);
        if (v == RESET_CAST)
            SetControlValue(TC_CAST_TYPE, CAST_AUTODETECT);
    }
    if (v == RESET_ALL || v == RESET_ORIGINAL || v == RESET_COLOR) {
        SetControlValue(TC_MEASURE_METHOD, MEAS_MANUAL);
        t.sampleAreaCount = 1;
        NeutralColourSliders(state);
        GreyBoxes(state);
    }
    if (v == RESET_ALL || v == RESET_ORIGINAL || v == RESET_BRIGHTNESS) {
        static const ControlValue kBrightness[] = {
            {TC_EXPOSURE, 0}, {TC_SENSITIVITY, 0}, {TC_BOOST, 0}, {TC_HISTO_FIX, 0}, {TC_SAT_FIX, 0}};
        SetAll(kBrightness);
        if (v == RESET_BRIGHTNESS) {
            static const ControlValue kLevels[] = {
                {TC_AUTO_CONTRAST, ACON_NORMAL}, {TC_EXPOSURE_FIX, EXFIX_AUTODETECT}, {TC_CONTRAST, 20}};
            SetAll(kLevels);
        }
    }
    if (v == RESET_ALL || v == RESET_ORIGINAL || v == RESET_EXTRAS) {
        static const ControlValue kExtras[] = {{TC_HIGHLIGHTS, 0}, {TC_SHADOWS, 0},     {TC_H_CONTRAST, 0},
                                               {TC_S_CONTRAST, 0}, {TC_SAT_METHOD, 0},  {TC_SATURATION, 0}};
        SetAll(kExtras);
    }
    if (v == RESET_ALL || v == RESET_ORIGINAL) {
        static const ControlValue kViews[] = {{TC_NEUTRAL, 0}, {TC_BW_VIEW, 0}, {TC_SHOW_BLOWN, 0}};
        SetAll(kViews);
        if (state->controlValues[TC_SETTINGS_TAB] == SHEET_INFO)
            SetControlText(TC_SHOW_BLOWN, LanguageText(TEXT_SHOW_BLOWN));
    }
    // the source box selected and shown in the sliders, as a click on it does
    int castType = GetControlValue(TC_CAST_TYPE);
    t.selectedColorBox = 0;
    DispatchControlEvent(TC_SOURCE_BOX, EV_COMMAND, GetControlValue(TC_SOURCE_BOX));
    // the click turns a cast type of Off into Autodetect; the Original Image keeps it off
    if (v == RESET_ORIGINAL)
        SetControlValue(TC_CAST_TYPE, castType);
    return 1;
}

int WriteLogCommand(FilterState *state, int)
{
    if (!state->controlValues[TC_LOG_SETTINGS])
        return 1;
    if (LoggedSettingsPath(state))
        DispatchControlEvent(TNCMD_WRITE_SETTINGS, EV_USER, 0);
    return 1;
}

void RunResetMenuChoice(FilterState *state, int id)
{
    if (id >= 1 && id <= 5)
        RunOnResetChoice(state, id - 1);
    else if (id >= RESET_MENU_SHEETS && id < RESET_MENU_SHEETS + 4)
        DispatchControlEvent(TNCMD_RESET, EV_USER, RESET_CAST + id - RESET_MENU_SHEETS);
    else if (id == RESET_MENU_RESTORE_AREA || id == RESET_MENU_REMOVE_AREA_2) {
        if (id == RESET_MENU_REMOVE_AREA_2)
            TintoraStateOf(state).sampleAreaCount = 1;
        SetControlValue(TC_MEASURE_METHOD, MEAS_SAMPLE_AREA);
        MeasureAndApply(state);
    }
    if (id <= 5)
        ShowProductTitle();
    if (id > 0)
        DoControlAction(ACT_UPDATE_PREVIEW);
}

void RunPresetMenuChoice(FilterState *state, int id)
{
    TintoraState &t = TintoraStateOf(state);
    switch (id) {
    case PRESET_OPEN:
        OpenPreset(state);
        break;
    case PRESET_SAVE:
        SavePreset(state);
        break;
    case PRESET_UNDO:
        UndoLastChange(state);
        break;
    default:
        if (id >= PRESET_FIRST_FILE) {
            const char *path = GetArrayText(kTintoraPresetMenu.pathArray, id - PRESET_FIRST_FILE);
            snprintf(t.settingsPath, sizeof t.settingsPath, "%s", path ? path : "");
            if (!DispatchControlEvent(TNCMD_READ_SETTINGS, EV_USER, 0)) {
                ShowErrorBox("%s", LanguageText(TEXT_OPEN_FAILED));
                FreeArray(kTintoraPresetMenu.pathArray);
                return;
            }
            snprintf(gPresetDialogPath, sizeof gPresetDialogPath, "%s", t.settingsPath);
        }
        break;
    }
    FreeArray(kTintoraPresetMenu.pathArray);
    if (id > 0)
        DoControlAction(ACT_UPDATE_PREVIEW);
}

int HandleResetAndPresets(FilterState *state, int control, int event, int previous)
{
    switch (event) {
    case EV_COMMAND:
        switch (control) {
        case TC_RESET:
            return ResetPressed(state);
        case TC_PRESET_MENU:
            return PresetMenu(state);
        case TC_ON_RESET:
            if (state->controlValues[TC_ON_RESET] == ON_RESET_OWN_DEFAULTS && previous != ON_RESET_OWN_DEFAULTS)
                return OwnDefaultsChosen(state, previous);
            return NOT_MINE;
        }
        return NOT_MINE;
    case EV_MENU_REQUEST:
        return control == TC_RESET ? ResetMenu(state) : NOT_MINE;
    case EV_SHEET_RESET:
        if (control == TC_CAST_TAB && state->controlValues[TC_CAST_TAB] == 1)
            DispatchControlEvent(TNCMD_RESET, EV_USER, RESET_COLOR);
        return NOT_MINE;
    }
    return NOT_MINE;
}
