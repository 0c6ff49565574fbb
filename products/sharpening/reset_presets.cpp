// Keenwick's ways to many settings at once: the defaults of the mode, the render padding, the
// one-step undo from the renderer's history, the per-image settings log, the five kinds of
// reset with the Reset button and its menu, the choice of the Own Defaults preset, the main
// menu (open, save, undo and the preset files, with the snapshot that a dismissed interactive
// menu goes back to) and the three preview slots of tab 230 with Copy Settings.
#include "products/sharpening/control_ids.h"
#include "products/sharpening/control_table.h"
#include "products/sharpening/keenwick_window.h"
#include "products/sharpening/mode_layout.h"
#include "products/sharpening/product_state.h"
#include "products/sharpening/product_texts.h"
#include "products/sharpening/render_padding.h"
#include "products/sharpening/render_state.h"
#include "products/sharpening/settings_file.h"
#include "framework/common_dialogs.h"
#include "framework/control_kinds.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/menus.h"
#include "framework/parameter_block.h"
#include "framework/messages.h"
#include "framework/pointer.h"
#include "framework/preset_menu.h"
#include "framework/utilities.h"
#include "framework/window_layout.h"
#include "host/file_list.h"
#include "host/run_host.h"
#include "host/views.h"
#include "imaging/arrays.h"
#include "imaging/work_arrays.h"

#include <initializer_list>
#include <stdio.h>
#include <string.h>
#include <windows.h>

// Moves whole sets of settings between the controls and their stores: history, preview slots, menu
// snapshot and settings files. The three array stores share one layout, a row per control number
// and a column per set, so the same helpers can read the history and the snapshot.
// HandleResetAndPresets takes the user's events; resets, undo and menu presets are passed on as
// EV_USER commands, so a button and a menu item end in the same code. When a set goes back from
// the history or the snapshot, the layout controls come first, because their reactions can alter
// other controls, and the remaining values follow.
extern const PresetMenuSource kKeenwickPresetMenu;

namespace {

// The texts of the reset menu are consecutive rows, reached as SHORT_RESET_FIRST + id - 1, so 69
// to 73 must keep the order of ResetKind. Main menu ids 3 and 5 are separators; MENU_GREYED is an
// item state and not an id, although it is also 3.
enum {
    SILENT = -123456,
    ARRAY_PRESET_PATHS = 15,
    ARRAY_MENU_SNAPSHOT = 17,
    SHORT_RESET_FIRST = 69,          // "Default Settings" .. "Logged Settings", "Remove Sample Area"
    SHORT_REMOVE_SAMPLE_AREA = 74,
    SHORT_COPY_FIRST = 75,           // "Copy Settings To Preview 1" .. 3
    SHORT_UNDO = 82,
    SHORT_OPEN_PRESET_ITEM = 84,
    SHORT_SAVE_PRESET_ITEM = 85,
    SHORT_OPEN_PRESET = 86,
    SHORT_OPEN_FAILED = 87,
    SHORT_SAVE_PRESET = 88,
    SHORT_SAVE_FAILED = 89,
    SHORT_SELECT_OWN_DEFAULTS = 94,
    MENU_OPEN = 1,
    MENU_SAVE = 2,
    MENU_UNDO = 4,
    MENU_FIRST_PRESET = 6,
    MENU_GREYED = 3,
    MENU_DEFAULT_ITEM = 0x1000,
};

// Reset kinds: On Start Up 212, On Reset 214 and the argument of command 97.
enum ResetKind {
    RESET_DEFAULTS = 0,
    RESET_VERSION1 = 1,
    RESET_PREVIOUS = 2,
    RESET_OWN_DEFAULTS = 3,
    RESET_LOGGED = 4,
    // Reset menu ids are one above the kinds. Kind 5 is left out because its id, 6, is the
    // separator, and id 7 gives 6.
    RESET_REMOVE_SAMPLE = 6,
};

// Label and pattern each end with a NUL, and an empty string closes the list, as the Windows file
// dialogs expect.
const char kPresetFilter[] = "Keenwick Presets (*.kwp)\0*.kwp\0\0";

// The file buffers of "Open Preset" (also the last preset chosen from the menu) and of "Save
// Preset".
char gLastPresetPath[256];
// Kept apart from gLastPresetPath, so that saving a preset does not change which one counts as
// last opened.
char gSavePresetPath[256];

int V(int n)
{
    return GetControlValue(n);
}

// Stores the values alone; a caller that needs a control's reaction dispatches it afterwards, as
// DefaultsCommand does for KW_AUTO_DETAILS.
void SetAll(std::initializer_list<int> controls, int value)
{
    for (int n : controls)
        SetControlValue(n, value);
}

// The value a control keeps in a store: a colour box's colour, else its value.
int StoredValue(int n)
{
    // KW_PICKED_COLOUR is kept by value whatever its kind. RestoreMenuSnapshot makes the same
    // exception, and the two must agree or a colour would be written back as something else.
    return n != KW_PICKED_COLOUR && GetControlKind(n) == CK_OWNERDRAW ? (int)GetControlBackColor(n) : GetControlValue(n);
}

void RemoveSampleArea(FilterState *state)
{
    double *a = KeenwickStateOf(state).sampleArea;
    a[0] = a[1] = a[2] = a[3] = 0;
    // The cache key of the edge map holds position, zoom and one build parameter but no sample
    // area, so a cleared area has to mark the map stale explicitly.
    ForceNewEdgeMap();
}

void SampleAreaFromRows(FilterState *state, int array, int column)
{
    double *a = KeenwickStateOf(state).sampleArea;   // x0, x1, y0, y1; the rows x0, y0, x1, y1
    // The middle two change places: rows holding 10, 20, 110, 120 give {10, 110, 20, 120}.
    // TakeMenuSnapshot makes the opposite swap.
    a[0] = GetArrayCell(array, HISTORY_SAMPLE, column, 0);
    a[1] = GetArrayCell(array, HISTORY_SAMPLE + 2, column, 0);
    a[2] = GetArrayCell(array, HISTORY_SAMPLE + 1, column, 0);
    a[3] = GetArrayCell(array, HISTORY_SAMPLE + 3, column, 0);
}

// Mode, Workflow, Method and Median of a stored column put back through their reactions, so
// that the layouts and the surface radius's range follow.
void RestoreLayoutRows(int array, int column)
{
    // The mode layout is applied just when the stored mode differs from the current one, while the
    // three controls below run their reactions every time.
    const int mode = GetArrayCell(array, KW_MODE, column, 0);
    if (mode != V(KW_MODE)) {
        SetControlValue(KW_MODE, mode);
        ApplyModeLayout(V(KW_MODE), -1);
    }
    SetControlValue(KW_WORKFLOW, GetArrayCell(array, KW_WORKFLOW, column, 0));
    DispatchControlEvent(KW_WORKFLOW, EV_COMMAND, -1);
    SetControlValue(KW_METHOD, GetArrayCell(array, KW_METHOD, column, 0));
    DispatchControlEvent(KW_METHOD, EV_COMMAND, -1);
    // The reaction of Median can switch the surface radius between tenths and whole pixels.
    // Callers must therefore write the stored surface radius after this function, or the reaction
    // would rescale a value that is already right.
    SetControlValue(KW_MEDIAN, GetArrayCell(array, KW_MEDIAN, column, 0));
    DispatchControlEvent(KW_MEDIAN, EV_USER, -1);
}

// The log of the current image: its file name, extension included, with ".kwp" in the log
// folder. 0 when there is no image name or the path does not fit.
int LogPath(char *path, size_t size)
{
    char image[MAX_PATH] = "", name[MAX_PATH] = "", folder[DATA_FOLDER_CHARS] = "";
    GetCurrentFileName(image);
    if (!GetFileNameOfPath(image, name, sizeof name) || !name[0])
        return 0;
    // the name after any separator ('/' and ':' too), so that the log stays in its folder
    const char *last = name;
    for (const char *c = name; *c; c++)
        if (*c == '/' || *c == ':')
            last = c + 1;
    // A name that ends in a separator leaves nothing here, and the dot names stand for folders, so
    // neither can name a log.
    if (!*last || strcmp(last, ".") == 0 || strcmp(last, "..") == 0)
        return 0;
    // Source and target overlap in the same buffer, hence memmove; the extra character carries the
    // closing NUL along.
    memmove(name, last, strlen(last) + 1);
    GetLogFolder(folder, KEENWICK_DATA_FOLDER, KeenwickInstallKey());
    const int n = snprintf(path, size, "%s%s.kwp", folder, name);
    // snprintf returns the length it needed, so a result of size or more means the path was cut
    // short and is refused.
    return n > 0 && (size_t)n < size;
}

bool PresetFolder(char *folder, size_t size)
{
    return GetPresetFolder(folder, size, KEENWICK_DATA_FOLDER, KeenwickInstallKey()) != 0;
}

// The open dialog for a preset into path (256): 1 when a file was chosen.
int ChoosePreset(char *path, int titleRow)
{
    char folder[MAX_PATH] = "";
    PresetFolder(folder, sizeof folder);
    // The dialog reports a chosen file as 0, which the comparison turns into 1. The length of 256
    // is fixed here, so each buffer passed as path must be at least that long.
    return ShowOpenFileDialog(OFN_HIDEREADONLY, path, 256, nullptr, nullptr, nullptr, 0, kPresetFilter, nullptr, 0,
                              nullptr, folder, KeenwickShortText(titleRow), "kwp", nullptr) == 0;
}

// On Start Up or On Reset set to Own Defaults: the preset to use, chosen afresh. 1 chosen.
int ChooseOwnDefaults(FilterState *state)
{
    char *path = KeenwickStateOf(state).ownDefaultsPath;
    // The old path is dropped before the dialog opens. If the user then chooses nothing,
    // ResetCommand finds an empty path for Own Defaults and leaves the settings alone.
    path[0] = 0;
    return ChoosePreset(path, SHORT_SELECT_OWN_DEFAULTS);
}

// ------------------------------------------------------------------ Reset button and menu

int ResetMenu(FilterState *state)
{
    HMENU menu = CreatePopupMenu();
    for (int id = 1; id <= 5; id++)
        InsertMenuEntrySimple(menu, id, KeenwickShortText(SHORT_RESET_FIRST + id - 1), id == 1 ? MENU_DEFAULT_ITEM : 0,
                              nullptr);
    InsertMenuEntrySimple(menu, 6, "---", 0, nullptr);
    InsertMenuEntrySimple(menu, 7, KeenwickShortText(SHORT_REMOVE_SAMPLE_AREA), 0, nullptr);
    const int choice = TrackPopupMenuAt(menu, 1, 0, 0, 0);
    DestroyPopupMenu(menu);
    // A dismissed menu gives 0, which is why the ids start at 1 and the kind is choice - 1: id 4
    // becomes RESET_OWN_DEFAULTS (3), id 7 RESET_REMOVE_SAMPLE (6).
    if (choice > 0) {
        // Own Defaults needs a preset, so the first use asks for one. If that dialog is dismissed
        // too, the command below runs but changes no settings.
        if (choice == 4 && !KeenwickStateOf(state).ownDefaultsPath[0])
            ChooseOwnDefaults(state);
        DispatchControlEvent(KW_RESET, EV_USER, choice - 1);
        UpdatePreview();
    }
    return 1;
}

// ------------------------------------------------------------------ the main menu

void TakeMenuSnapshot(FilterState *state)
{
    // The snapshot has the rows of a history column, which lets RestoreLayoutRows and
    // SampleAreaFromRows read it unchanged. Without memory there is no snapshot, and
    // RestoreMenuSnapshot checks for that.
    if (!AllocArray(ARRAY_MENU_SNAPSHOT, HISTORY_CELLS, 1, 1, 4))
        return;
    for (int n = 0; n < KW_FILE_VALUES; n++)
        PutArrayCell(ARRAY_MENU_SNAPSHOT, n, 0, 0, StoredValue(n));
    // The scale in use has its own row, because restoring skips KW_ZOOM and goes through
    // SetPreviewZoom instead.
    PutArrayCell(ARRAY_MENU_SNAPSHOT, HISTORY_ZOOM, 0, 0, state->zoom);
    const double *a = KeenwickStateOf(state).sampleArea;
    // Puts the corners in row order x0, y0, x1, y1. The cells hold integers, so fractions of a
    // coordinate are dropped.
    const int corners[4] = {(int)a[0], (int)a[2], (int)a[1], (int)a[3]};
    for (int i = 0; i < 4; i++)
        PutArrayCell(ARRAY_MENU_SNAPSHOT, HISTORY_SAMPLE + i, 0, 0, corners[i]);
}

// A dismissed interactive menu: the settings of the snapshot back.
void RestoreMenuSnapshot(FilterState *state)
{
    if (!GetArrayData(ARRAY_MENU_SNAPSHOT))
        return;   // no snapshot could be taken: the settings stay rather than become zeros
    // Must precede the loop: the reactions may change other controls, and the loop then overwrites
    // those with the stored values.
    RestoreLayoutRows(ARRAY_MENU_SNAPSHOT, 0);
    for (int n = 0; n < KW_FILE_VALUES; n++) {
        // The four layout controls are already back with their reactions, and the zoom follows
        // below; setting them again here would bypass those reactions.
        if (n == KW_ZOOM || n == KW_MODE || n == KW_WORKFLOW || n == KW_METHOD || n == KW_MEDIAN)
            continue;
        const int kind = GetControlKind(n);
        if (kind == CK_NONE || kind == CK_TAB)
            continue;
        const int v = GetArrayCell(ARRAY_MENU_SNAPSHOT, n, 0, 0);
        // A colour box needs both its background colour and its value written, since StoredValue
        // saved the colour in place of the value.
        if (n != KW_PICKED_COLOUR && kind == CK_OWNERDRAW)
            SetControlBackColor(n, (COLORREF)v);
        SetControlValue(n, v);
    }
    const int zoom = GetArrayCell(ARRAY_MENU_SNAPSHOT, HISTORY_ZOOM, 0, 0);
    if (zoom != state->zoom)
        SetPreviewZoom(zoom, 1);
    SampleAreaFromRows(state, ARRAY_MENU_SNAPSHOT, 0);
    UpdatePreview();
}

// Does not refresh the preview itself; MainMenu does so after any choice.
void OpenPreset(FilterState *state)
{
    if (!ChoosePreset(gLastPresetPath, SHORT_OPEN_PRESET))
        return;
    if (!ReadSettingsFile(state, gLastPresetPath))
        ShowErrorBox("%s", KeenwickShortText(SHORT_OPEN_FAILED));
}

void SavePreset(FilterState *state)
{
    char folder[MAX_PATH] = "";
    PresetFolder(folder, sizeof folder);
    // As with the open dialog, 0 means that a file was chosen. Overwriting an existing file is
    // confirmed inside the dialog.
    if (ShowSaveFileDialog(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, gSavePresetPath, sizeof gSavePresetPath, nullptr,
                           nullptr, nullptr, 0, kPresetFilter, nullptr, 0, nullptr, folder,
                           KeenwickShortText(SHORT_SAVE_PRESET), "kwp", nullptr) != 0)
        return;
    if (!WriteSettingsFile(state, gSavePresetPath))
        ShowErrorBox("%s", KeenwickShortText(SHORT_SAVE_FAILED));
}

int MainMenu(FilterState *state)
{
    HMENU menu = CreatePopupMenu();
    InsertMenuEntrySimple(menu, MENU_OPEN, KeenwickShortText(SHORT_OPEN_PRESET_ITEM), 0, nullptr);
    InsertMenuEntrySimple(menu, MENU_SAVE, KeenwickShortText(SHORT_SAVE_PRESET_ITEM), 0, nullptr);
    InsertMenuEntrySimple(menu, 3, "---", 0, nullptr);
    // The same limit as in UndoCommand, so the item is grey exactly when the history count would
    // make undo do nothing.
    InsertMenuEntrySimple(menu, MENU_UNDO, KeenwickShortText(SHORT_UNDO),
                          KeenwickStateOf(state).historyCount > 1.0 ? 0 : MENU_GREYED, nullptr);
    InsertMenuEntrySimple(menu, 5, "---", 0, nullptr);
    FillPresetMenu(kKeenwickPresetMenu, IsLightroomEdition(), menu);
    // Taken before the menu opens, while the controls still hold the settings that a dismissal has
    // to bring back.
    TakeMenuSnapshot(state);
    gOpenMenuId = KW_MAIN_MENU;
    const int choice = TrackPopupMenuAt(menu, 0, GetClientWidthDU() - 167, 17, 0);
    DestroyPopupMenu(menu);
    gOpenMenuId = 0;
    // In interactive mode a chosen preset is not dispatched below and the settings stay as they
    // stand when the menu closes; a dismissal puts the snapshot back. Otherwise the choice is read
    // now and a dismissal changes nothing.
    const bool interactive = V(140) != 0;
    if (choice == MENU_OPEN)
        OpenPreset(state);
    else if (choice == MENU_SAVE)
        SavePreset(state);
    else if (choice == MENU_UNDO)
        DispatchControlEvent(KWCMD_UNDO, EV_USER, 0);
    else if (choice >= MENU_FIRST_PRESET && !interactive) {
        // PresetItemCommand returns 0 for an item without a path or a file that cannot be read,
        // which brings up the message.
        if (!DispatchControlEvent(KW_MAIN_MENU, EV_USER, choice))
            ShowErrorBox("%s", KeenwickShortText(SHORT_OPEN_FAILED));
    } else if (choice == 0 && interactive)
        RestoreMenuSnapshot(state);
    // The paths must outlive the dispatch above, because PresetItemCommand looks its file up in
    // this array by item id. The snapshot is likewise needed until RestoreMenuSnapshot has run.
    FreeArray(ARRAY_PRESET_PATHS);
    FreeArray(ARRAY_MENU_SNAPSHOT);
    if (choice != 0)
        UpdatePreview();
    return 1;
}

// ------------------------------------------------------------------ preview slots

void StoreSlot(int slot)
{
    for (int n = 0; n < 256; n++)
        PutArrayCell(ARRAY_SETTINGS_STORE, n, slot, 0, StoredValue(n));
    // The control already shows the slot being entered when the one being left is stored. Going
    // from slot 0 to 2 it reads 2, yet column 0 must say 0, or applying that column later would
    // select the wrong slot.
    PutArrayCell(ARRAY_SETTINGS_STORE, KW_PREVIEW_SLOTS, slot, 0, slot);
    // Marks the column as holding settings; PreviewSlotChosen applies a column just when it finds
    // this -1.
    PutArrayCell(ARRAY_SETTINGS_STORE, KW_STORE_FILLED, slot, 0, -1);
}

// Keeps a column index inside the store: -1 becomes 0, and KW_SLOT_COUNT or more becomes the last
// slot.
int Slot(int v)
{
    return v < 0 ? 0 : v >= KW_SLOT_COUNT ? KW_SLOT_COUNT - 1 : v;
}

int PreviewSlotChosen(int previous)
{
    // The slot being left is saved first, because applying the entered one overwrites the
    // controls.
    StoreSlot(Slot(previous));
    const int entered = Slot(V(KW_PREVIEW_SLOTS));
    // An unfilled slot leaves the controls as they are, so it starts with the settings of the slot
    // just left and is stored when the user moves on.
    if (GetArrayCell(ARRAY_SETTINGS_STORE, KW_STORE_FILLED, entered, 0) == -1) {
        ApplySettingsSlot(ARRAY_SETTINGS_STORE, entered, 0, 0, 1);
        if (V(KW_LOWER_TAB) == LOWER_TAB_NAVIGATOR)
            DrawNavigator(KW_NAVIGATOR, ARRAY_NAVIGATOR);
        UpdatePreview();
    }
    return 1;
}

int CopySettingsMenu()
{
    const int current = Slot(V(KW_PREVIEW_SLOTS));
    HMENU menu = CreatePopupMenu();
    for (int k = 1; k <= 3; k++)
        InsertMenuEntrySimple(menu, k, KeenwickShortText(SHORT_COPY_FIRST + k - 1), k - 1 == current ? MENU_GREYED : 0,
                              nullptr);
    const int choice = TrackPopupMenuAt(menu, 1, 0, 0, 0);
    DestroyPopupMenu(menu);
    if (choice >= 1 && choice <= 3) {
        // Every row is copied, the filled mark included, so the target counts as filled whenever
        // the source does.
        for (int row = 0; row < KW_STORE_ROWS; row++)
            PutArrayCell(ARRAY_SETTINGS_STORE, row, choice - 1, 0, GetArrayCell(ARRAY_SETTINGS_STORE, row, current, 0));
        // The copy also brought the source's slot number. After copying slot 0 to slot 2, this row
        // must read 2 again.
        PutArrayCell(ARRAY_SETTINGS_STORE, KW_PREVIEW_SLOTS, choice - 1, 0, choice - 1);
    }
    return 1;
}

}   // namespace

// ------------------------------------------------------------------ commands

int DefaultsCommand(FilterState *state, int)
{
    KeenwickState &product = KeenwickStateOf(state);
    // The variant comes from this control and not from an argument, which is why ResetCommand sets
    // it for the length of the call.
    const bool version1 = V(KW_ON_RESET) == RESET_VERSION1;
    SetFilterWindowTitle(KEENWICK_TITLE);
    SetControlValue(KW_PREVIEW, 1);
    SetControlValue(KW_FADE, 0);
    if (version1) {
        // Remembers a switch just when it was off beforehand. A later ordinary reset then turns
        // off what this branch turned on and leaves the user's own choice alone.
        if (!V(KW_EVALUATE))
            product.evaluateSwitchedOn = 1;
        if (!V(KW_V1_LOGIC))
            product.v1LogicSwitchedOn = 1;
        SetAll({KW_EVALUATE, KW_V1_LOGIC}, 1);
    } else {
        if (product.evaluateSwitchedOn) {
            product.evaluateSwitchedOn = 0;
            SetControlValue(KW_EVALUATE, 0);
        }
        if (product.v1LogicSwitchedOn) {
            product.v1LogicSwitchedOn = 0;
            SetControlValue(KW_V1_LOGIC, 0);
        }
    }
    if (V(KW_MODE) == -1)
        SetControlValue(KW_MODE, MODE_ADVANCED);
    // Read after the unset mode (-1) has been replaced, so the branches below see a real mode.
    const int mode = V(KW_MODE), method = V(KW_METHOD), workflow = V(KW_WORKFLOW);
    if (mode == MODE_EASY || mode == MODE_CLASSIC || mode == MODE_ADVANCED) {
        SetAll({133, 135, 92, 93, 190, 191, 192}, 4);
        SetControlValue(KW_AUTO_DETAILS, 3);
        DispatchControlEvent(KW_AUTO_DETAILS, EV_COMMAND, SILENT);
        // An output the user has chosen is kept; Off alone is replaced, by 5 for print or by the
        // display.
        if (V(KW_OUTPUT) == OUTPUT_OFF) {
            SetControlValue(KW_OUTPUT, V(KW_PRINT) ? 5 : OUTPUT_DISPLAY);
            if (workflow == WORKFLOW_ONE_PASS_PRO || workflow == WORKFLOW_TWO_PASS_OUTPUT ||
                workflow == WORKFLOW_THREE_PASS_OUTPUT)
                DispatchControlEvent(KW_OUTPUT, EV_COMMAND, 0);
        }
    } else {
        SetAll({92, 93, 190, 191, 192, KW_AUTO_DETAILS}, 0);
        DispatchControlEvent(KW_AUTO_DETAILS, EV_COMMAND, SILENT);
        SetControlValue(KW_OUTPUT, OUTPUT_OFF);
        DispatchControlEvent(KW_OUTPUT, EV_COMMAND, SILENT);
    }
    // Comes after both branches, because the one for the remaining modes leaves 133 and 135
    // untouched.
    if (workflow == WORKFLOW_THREE_PASS_CREATIVE) {
        SetAll({133, 135}, 4);
        SetControlValue(137, 2);
    }
    switch (mode) {
    case MODE_UNSHARP_MASK:
        SetControlValue(KW_EDGE_SHARPEN, 150);
        if (method == METHOD_SINGLE) {
            SetControlValue(KW_RADIUS, 5);
            SetControlValue(KW_SURFACE_SHARE, 50);
        } else if (method == METHOD_DUAL) {
            SetControlValue(KW_RADIUS, 5);
            SetControlValue(KW_SURFACE_SHARPEN, 75);
            SetControlValue(KW_SURFACE_RADIUS, 5);
        } else {
            SetControlValue(KW_MIN_RADIUS, 5);
            SetControlValue(KW_MAX_RADIUS, 80);
            SetControlValue(KW_SURFACE_SHARE, 50);
        }
        break;
    case MODE_SOFT_BLUR:
        SetControlValue(KW_SOFTEN, 50);
        SetControlValue(KW_SURFACE_RADIUS, 80);
        break;
    case MODE_NOISE_REDUCTION:
        SetControlValue(KW_NOISE_REMOVE, 100);
        SetControlValue(KW_NOISE_SIZE, 30);
        SetControlValue(KW_SOFTEN, 50);
        if (!V(KW_MEDIAN)) {   // the radius command turns tenths into pixels once per change
            SetControlValue(KW_MEDIAN, 1);
            DispatchControlEvent(KW_MEDIAN, EV_USER, 0);
        }
        // Written after Median's reaction, which would otherwise convert it. With Median on the
        // unit is whole pixels, so 4 means 4 pixels and counts as 40 tenths in the padding.
        SetControlValue(KW_SURFACE_RADIUS, 4);
        break;
    case MODE_SPECIAL_EFFECT:
        SetAll({KW_EDGE_SHARPEN, KW_SURFACE_SHARPEN, KW_SOFTEN}, 0);
        SetControlValue(KW_GLOW_COLOUR, 0xFFFFFF);
        SetControlBackColor(KW_GLOW_COLOUR, 0xFFFFFF);
        break;
    }
    if (mode != MODE_NOISE_REDUCTION) {
        if (V(KW_MEDIAN)) {
            SetControlRange(KW_SURFACE_RADIUS, 0, 320);
            SetControlValue(KW_SURFACE_RADIUS, V(KW_SURFACE_RADIUS) * 10);
            SetControlPageStep(KW_SURFACE_RADIUS, 10);
            SetControlDivisor(KW_SURFACE_RADIUS, 10);
        }
        SetControlValue(KW_MEDIAN, 0);
    }
    // Set in every mode, so no adaptive or resolution value lingers from earlier use. Radii are in
    // tenths: 5 to 80 means 0.5 to 8 pixels.
    SetControlValue(KW_MIN_RADIUS, 5);
    SetControlValue(KW_MAX_RADIUS, 80);
    SetControlValue(KW_SURFACE_SHARE, 50);
    SetControlValue(KW_MIN_MAX, 50);
    SetControlValue(KW_RESOLUTION, 40);
    if (version1) {
        if (mode != MODE_SOFT_BLUR && mode != MODE_NOISE_REDUCTION && mode != MODE_SPECIAL_EFFECT)
            SetAll({KW_WHITE_HALO, KW_BLACK_HALO, KW_WHITE_PEAK, KW_BLACK_PEAK}, 0);
    } else {
        DispatchControlEvent(228, EV_COMMAND, 0);
    }
    SetAll({KW_HIGHLIGHTS, KW_SHADOWS, KW_INTENSITY}, 0);
    SetControlValue(KW_AUTO_INTENSITY, 1);
    SetControlValue(KW_WIDTH, 20);
    SetControlValue(KW_MASK_REMOVE, version1 ? 16 : 8);
    SetControlValue(KW_EQUALIZE, version1 ? -100 : 0);
    SetAll({KW_CONTRAST, KW_LIGHTNESS}, 0);
    // These exceptions must follow the common values above: soft blur ends with Width 80 instead
    // of 20, the special effect with 10, and both with Equalize at -100 in either variant.
    if (mode == MODE_SOFT_BLUR) {
        SetControlValue(KW_WIDTH, 80);
        SetControlValue(KW_EQUALIZE, -100);
    } else if (mode == MODE_SPECIAL_EFFECT) {
        SetControlValue(KW_WIDTH, 10);
        SetControlValue(KW_EQUALIZE, -100);
    }
    // The state of the first tolerance control decides for all three: in state 1 they keep their
    // values.
    if (GetControlState(KW_PROTECT_TOLERANCE_1) != 1)
        SetAll({142, 145, 148}, 0);
    if (GetControlState(KW_NOISE_REMOVE) != 1) {
        // Noise reduction mode keeps the removal of 100 set in the switch; zero would cancel the
        // mode's main setting.
        if (mode != MODE_NOISE_REDUCTION)
            SetControlValue(KW_NOISE_REMOVE, 0);
        SetControlValue(KW_NOISE_SIZE, 30);
        SetControlValue(KW_RESATURATE, 0);
    }
    SetAll({KW_GRAIN_INTENSITY, 150, 151, 152, 153, 154, 155, KW_EDGE_MASK_VIEW, KW_GLOW, KW_SPLIT_VIEW, KW_BW_VIEW,
            KW_SHOW_HALOS},
           0);
    RemoveSampleArea(state);
    if (workflow == WORKFLOW_THREE_PASS_CREATIVE)
        ApplyKeenwickEffectChoices(state);
    else
        DeriveKeenwickSharpening(state);
    // Comes last because the padding is worked out from the radii and method just set. The comma
    // discards the command's result and returns 1.
    return DispatchControlEvent(KWCMD_RENDER_PADDING, EV_USER, 0), 1;
}

int RenderPaddingCommand(FilterState *state, int)
{
    // padding on: the framework keeps a border around the rendered area
    RenderPaddingOn() = 1;
    // A preview takes the fixed border, whatever the radii are.
    if (state->previewFlag) {
        RenderBorder() = PREVIEW_PADDING;
        return 1;
    }
    PaddingInputs in;
    in.width = V(KW_WIDTH);
    in.noiseSize = V(KW_NOISE_SIZE);
    in.method = V(KW_METHOD);
    in.radius = V(KW_RADIUS);
    in.surfaceRadius = V(KW_SURFACE_RADIUS);
    in.median = V(KW_MEDIAN) != 0;
    in.resolution = V(KW_RESOLUTION);
    in.minRadius = V(KW_MIN_RADIUS);
    in.maxRadius = V(KW_MAX_RADIUS);
    // A scale above 1 shrinks the border. With 40 tenths as the largest radius and scale 2, x is
    // (80 + 2) / 4 = 20.5 tenths, or 2.05 pixels, and the padding comes out as 7.
    in.previewScale = state->zoom;
    in.softproof = V(KW_ZOOM) == ZOOM_ROW_SOFTPROOF;
    RenderBorder() = FinalRenderPadding(in);
    return 1;
}

int UndoCommand(FilterState *state, int)
{
    // before the second idle preview column 0 holds no render's settings: nothing to undo
    if (KeenwickStateOf(state).historyCount <= 1.0 || !GetArrayData(ARRAY_SETTINGS_HISTORY))
        return 1;
    // Layout first, as in RestoreMenuSnapshot, then the remaining values of column 0 and its
    // sample area.
    RestoreLayoutRows(ARRAY_SETTINGS_HISTORY, 0);
    ApplySettingsSlot(ARRAY_SETTINGS_HISTORY, 0, 0, 0, 0);
    SampleAreaFromRows(state, ARRAY_SETTINGS_HISTORY, 0);
    return 1;
}

int WriteLogCommand(FilterState *state, int)
{
    // Nothing is logged while control 38 is 0. A missing image name or a failed write passes
    // without a message, and the result is 1 either way.
    if (!V(38))
        return 1;
    char path[DATA_FILE_PATH_CHARS];
    if (LogPath(path, sizeof path))
        WriteSettingsFile(state, path);
    return 1;
}

int ResetCommand(FilterState *state, int kind)
{
    KeenwickState &product = KeenwickStateOf(state);
    SetFilterWindowTitle(KEENWICK_TITLE);
    char path[DATA_FILE_PATH_CHARS];
    switch (kind) {
    case RESET_DEFAULTS:
    case RESET_VERSION1: {
        // DefaultsCommand reads its variant from On Reset, so the kind is lent to that control and
        // the user's choice put back afterwards. With On Reset at 3, "Default Settings" sets 0,
        // runs and restores 3.
        const int onReset = V(KW_ON_RESET);
        SetControlValue(KW_ON_RESET, kind);
        DispatchControlEvent(KWCMD_DEFAULTS, EV_USER, 0);
        SetControlValue(KW_ON_RESET, onReset);
        break;
    }
    case RESET_PREVIOUS:
        // If the path cannot be resolved the settings stay as they are, without a message.
        if (ResolveDataFilePath(path, KEENWICK_DATA_FOLDER, "Keenwick2.ini", 0, KeenwickInstallKey()))
            ReadSettingsFile(state, path);
        break;
    case RESET_OWN_DEFAULTS:
        if (product.ownDefaultsPath[0]) {
            // Reading works from a copy, so a change to ownDefaultsPath during the read cannot
            // alter the name in use.
            snprintf(path, sizeof path, "%s", product.ownDefaultsPath);
            ReadSettingsFile(state, path);
        }
        break;
    case RESET_LOGGED:
        // Having no usable image name and having no readable log end in the same message, since
        // the read is tried just when a path exists.
        if (!LogPath(path, sizeof path) || !ReadSettingsFile(state, path))
            ShowErrorBox("%s", KeenwickLongText(LONG_NO_LOGGED_SETTINGS));
        break;
    case RESET_REMOVE_SAMPLE:
        RemoveSampleArea(state);
        // Evaluate is turned off if the product had switched it on; one the user set stays. The
        // sharpening is then derived again without it.
        if (product.evaluateSwitchedOn) {
            SetControlValue(KW_EVALUATE, 0);
            product.evaluateSwitchedOn = 0;
            DeriveKeenwickSharpening(state);
        }
        break;
    }
    return 1;
}

int PresetItemCommand(FilterState *state, int item)
{
    // Item 6 is row 0 of the path list and item 8 is row 2; a lower id has no path and makes the
    // command fail.
    const char *listed = item >= MENU_FIRST_PRESET ? GetArrayText(ARRAY_PRESET_PATHS, item - MENU_FIRST_PRESET) : nullptr;
    char path[DATA_FILE_PATH_CHARS];
    snprintf(path, sizeof path, "%s", listed ? listed : "");
    if (!path[0] || !ReadSettingsFile(state, path))
        return 0;
    // Remembered after a successful read, so a preset that fails leaves the last path as it was.
    snprintf(gLastPresetPath, sizeof gLastPresetPath, "%s", path);
    UpdatePreview();
    return 1;
}

int HandleResetAndPresets(FilterState *state, int control, int event, int previous)
{
    if (event == EV_MENU_REQUEST) {
        if (control == KW_RESET)
            return ResetMenu(state);
        if (control == KW_PREVIEW_SLOTS)
            return CopySettingsMenu();
        return NOT_MINE;
    }
    if (event != EV_COMMAND)
        return NOT_MINE;
    switch (control) {
    case KW_RESET:
        // A plain click runs the kind chosen in On Reset, through the same command as the reset
        // menu.
        DispatchControlEvent(KW_RESET, EV_USER, V(KW_ON_RESET));
        return 0;
    case KW_ON_START_UP:
    case KW_ON_RESET:
        // Both controls share one Own Defaults path, so a preset picked for either serves both. If
        // the dialog is dismissed, the control returns to its previous choice.
        if (V(control) == RESET_OWN_DEFAULTS && !ChooseOwnDefaults(state))
            SetControlValue(control, previous);
        return 1;
    case KW_MAIN_MENU:
        return MainMenu(state);
    case KW_PREVIEW_SLOTS:
        return PreviewSlotChosen(previous);
    }
    return NOT_MINE;
}
