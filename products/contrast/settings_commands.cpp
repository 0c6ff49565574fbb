// The settings between the files, the three preview slots and the controls: the commands
// that write and read "Depthon.ini", presets and logs (the path waits in the path buffer),
// the rules of which controls a read applies, the slot switch and the copy menu of the slot
// tab, and the paths of the product's files.
#include "products/contrast/depthon_window.h"
#include "products/contrast/settings_file.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/menus.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "framework/utilities.h"
#include "framework/window_layout.h"
#include "host/file_list.h"
#include "host/run_host.h"
#include "imaging/arrays.h"

#include <stdio.h>
#include <string.h>
#include <windows.h>

namespace {

char gPathBuffer[DATA_FILE_PATH_CHARS];

enum ApplyRule { APPLY_SETTINGS, APPLY_PRESET };

// Controls outside tab 9's sheets that a preset read or a slot switch leaves alone: the view
// and the interface language.
const int kPresetKept[] = {DC_INFO_TAB, DC_SPLIT_VIEW, DC_ZOOM, DC_MULTI, DC_LANGUAGE};

bool Kept(int n, ApplyRule rule)
{
    if (n == DC_ZOOM)
        return true;
    if (rule == APPLY_SETTINGS)
        return false;
    for (int k : kPresetKept)
        if (k == n)
            return true;
    return GetSheetOwner(n, 0) == DC_INFO_TAB;
}

bool HasSlotTable()
{
    return GetArrayData(DP_ARRAY_PREVIEW_SLOTS) != nullptr;
}

int SlotEntry(int slot, int entry)
{
    return GetArrayCell(DP_ARRAY_PREVIEW_SLOTS, entry, slot, 0);
}

void PutSlotEntry(int slot, int entry, int value)
{
    PutArrayCell(DP_ARRAY_PREVIEW_SLOTS, entry, slot, 0, value);
}

// The current slot, always one of the three (the tab's value comes from files too).
int CurrentSlot()
{
    int s = GetControlValue(DC_PREVIEW_SLOTS);
    return s < 0 ? 0 : s >= SLOT_COUNT ? SLOT_COUNT - 1 : s;
}

// A control's value as a slot stores it: an owner-drawn control as the colour it shows.
int StoredValueOf(int n)
{
    if (GetControlKind(n) == CK_OWNERDRAW && n != DC_HISTOGRAM_BOX)
        return (int)GetControlBackColor(n);
    return GetControlValue(n);
}

// Controls 0..count-1 into column slot, marked filled.
void StoreSlot(int slot, int count)
{
    for (int n = 0; n < count; n++)
        PutSlotEntry(slot, n, StoredValueOf(n));
    PutSlotEntry(slot, DC_PREVIEW_SLOTS, slot);
    PutSlotEntry(slot, SLOT_FILLED_ENTRY, -1);
}

// A value as the control can hold it: a list's or tab's row (never a separator), a check
// box's on or off; false when the list has no such row (the control keeps its value then).
// Sliders hold values to their range themselves.
bool FitValueToControl(int n, int *value)
{
    switch (GetControlKind(n)) {
    case CK_COMBOBOX:
        if (*value < 0 || *value >= GetControlItemCount(n))
            return false;
        *value = StepOverSeparator(n, *value, -1);
        return true;
    case CK_TAB: {
        // the full item list: the mode layout may have removed items from the window
        int items = 1;
        for (const char *t = GetControlText(n); *t; t++)
            items += *t == '\n';
        return *value >= 0 && *value < items;
    }
    case CK_CHECKBOX:
        *value = *value != 0;
        return true;
    }
    return true;
}

// One column back into the controls (entries read: valid[id]); the mode is left to the
// caller. Returns the mode stored in the column, or -1 when it holds none.
int ApplyColumn(const int *column, const bool *valid, ApplyRule rule)
{
    for (int id = 1; id < SLOT_APPLIED_CONTROLS; id++) {
        if (!valid[id] || GetControlKind(id) == 0)
            continue;
        int v = column[id];
        // a file with the link off restores its own H-Contrast
        if (id == DC_CONTRAST_LINK && (v != 0) != (GetControlValue(id) != 0)) {
            SetControlValue(id, v != 0);
            DispatchControlEvent(id, EV_COMMAND, 0);
            if (valid[DC_H_CONTRAST])
                SetControlValue(DC_H_CONTRAST, column[DC_H_CONTRAST]);
        }
        if (Kept(id, rule) || id == DC_PREVIEW_SLOTS)
            continue;
        if (GetControlKind(id) == CK_OWNERDRAW && id != DC_HISTOGRAM_BOX) {
            SetControlBackColor(id, (COLORREF)(v & 0xFFFFFF));
            continue;
        }
        if (FitValueToControl(id, &v))
            SetControlValue(id, v);
    }
    int mode = column[DC_MODE];
    if (!valid[DC_MODE] || !FitValueToControl(DC_MODE, &mode))
        return -1;
    return mode;
}

void RepaintLayerTabs()
{
    RedrawControl(DC_LAYER_TAB, 0);
    RedrawControl(DC_GLOBAL_TAB, 0);
    RedrawControl(DC_LAYER_MENU_BUTTON, 0);
    RedrawControl(DC_GLOBAL_MENU_BUTTON, 0);
}

// The mode of a column: its layout when it differs from the mode shown (always for a
// three-slot file), else only the tabs repainted.
void ApplyMode(int mode, bool force)
{
    int shown = GetControlValue(DC_MODE);
    if (mode >= 0 && (mode != shown || force)) {
        SetControlValue(DC_MODE, mode);
        DispatchControlEvent(DC_MODE, EV_COMMAND, shown);
    } else {
        RepaintLayerTabs();
    }
}

void ColumnOf(int slot, int *column)
{
    for (int e = 0; e < SLOT_ENTRIES; e++)
        column[e] = SlotEntry(slot, e);
}

} // namespace

char *PathBuffer(FilterState *)
{
    return gPathBuffer;
}

const char *DepthonInstallKey()
{
    return IsLightroomEdition() ? "Software\\Quorvane\\" DEPTHON_DATA_FOLDER "LR"
                                : "Software\\Quorvane\\" DEPTHON_DATA_FOLDER "ST";
}

int PutDataFilePath(FilterState *, const char *fileName, int forWriting)
{
    if (ResolveDataFilePath(gPathBuffer, DEPTHON_DATA_FOLDER, fileName, forWriting, DepthonInstallKey()))
        return 1;
    gPathBuffer[0] = 0;
    return 0;
}

int PutLogPath(FilterState *)
{
    char image[MAX_PATH] = "", name[MAX_PATH] = "", folder[DATA_FOLDER_CHARS] = "";
    gPathBuffer[0] = 0;
    GetCurrentFileName(image);
    if (!GetFileNameOfPath(image, name, sizeof name) || !name[0])
        return 0;
    GetLogFolder(folder, DEPTHON_DATA_FOLDER, DepthonInstallKey());
    int n = snprintf(gPathBuffer, BUILT_PATH_CHARS + 1, "%s%s.dpp", folder, name);
    if (n < 0 || n > BUILT_PATH_CHARS) {
        gPathBuffer[0] = 0;
        return 0;
    }
    return 1;
}

int WriteSettingsCommand(FilterState *state, int)
{
    if (!HasSlotTable())
        return 0;
    int slot = CurrentSlot();
    StoreSlot(slot, SLOT_APPLIED_CONTROLS);
    static int slots[SLOT_COUNT][SLOT_ENTRIES];
    for (int s = 0; s < SLOT_COUNT; s++)
        ColumnOf(s, slots[s]);
    return WriteContrastSettingsFile(gPathBuffer, slot, slots, DepthonStateOf(state).ownDefaultsPath) ? 1 : 0;
}

int ReadSettingsCommand(FilterState *state, int)
{
    DepthonState &d = DepthonStateOf(state);
    static ContrastSettings s;
    if (!HasSlotTable() || !ReadContrastSettingsFile(gPathBuffer, &s))
        return 0;
    bool three = s.slotCount == 3;
    ApplyRule rule = three && d.loadMode != LOAD_MODE_PRESET ? APPLY_SETTINGS : APPLY_PRESET;
    int slot = CurrentSlot();
    const int *column;
    const bool *valid;
    if (three) {
        // every entry read goes into its column; entries the file did not hold keep theirs
        for (int c = 0; c < SLOT_COUNT; c++)
            for (int e = 0; e < SLOT_ENTRIES; e++)
                if (s.entryRead[c][e])
                    PutSlotEntry(c, e, s.entries[c][e]);
        // the Own Defaults preset is a preference: "Previous Settings" (read as a preset)
        // leaves the one chosen since
        if (s.ownDefaultsRead && rule == APPLY_SETTINGS)
            snprintf(d.ownDefaultsPath, sizeof d.ownDefaultsPath, "%s", s.ownDefaults);
        if (s.currentSlotRead) {
            // a slot outside the three would make every later store miss its column
            slot = s.currentSlot < 0 ? 0 : s.currentSlot >= SLOT_COUNT ? SLOT_COUNT - 1 : s.currentSlot;
            SetControlValue(DC_PREVIEW_SLOTS, slot);
        }
        column = s.entries[slot];
        valid = s.entryRead[slot];
    } else {
        // a preset or log fills the current slot: its own slot number is dropped
        s.entries[0][DC_PREVIEW_SLOTS] = slot;
        for (int e = 0; e < SLOT_ENTRIES; e++)
            if (s.entryRead[0][e])
                PutSlotEntry(slot, e, s.entries[0][e]);
        PutSlotEntry(slot, DC_PREVIEW_SLOTS, slot);
        column = s.entries[0];
        valid = s.entryRead[0];
    }
    int mode = ApplyColumn(column, valid, rule);
    if (!GetControlValue(DC_PREVIEW))
        SetControlValue(DC_PREVIEW, 1);
    if (GetControlValue(DC_INSTANT_PREVIEW))
        DispatchControlEvent(DC_INSTANT_PREVIEW, EV_COMMAND, 0);
    ApplyMode(mode, three);
    if (three) {
        RedrawControl(DC_INFO_TAB, 0);
        return 1;
    }
    char name[MAX_PATH];
    GetFileNameOfPath(gPathBuffer, name, sizeof name);
    SetFilterWindowTitleFormatted("%s - Last Preset: %s", DEPTHON_TITLE, name);
    return 1;
}

int WriteLogCommand(FilterState *state, int)
{
    if (GetControlValue(DC_LOG_SETTINGS) && PutLogPath(state))
        DispatchControlEvent(DPCMD_WRITE_SETTINGS, EV_USER, 0);
    return 1;
}

int SwitchPreviewSlot(FilterState *state, int previous)
{
    if (!HasSlotTable() || previous < 0 || previous >= SLOT_COUNT)
        return 0;
    int slot = CurrentSlot();
    if (slot == previous)
        return 1;
    StoreSlot(previous, CONTROL_SLOTS);
    if (SlotEntry(slot, SLOT_FILLED_ENTRY) != -1)
        return 1;   // never filled: the settings shown become this slot's when it is left
    int column[SLOT_ENTRIES];
    bool valid[SLOT_ENTRIES];
    ColumnOf(slot, column);
    for (bool &v : valid)
        v = true;
    ApplyMode(ApplyColumn(column, valid, APPLY_PRESET), false);
    const DepthonState &d = DepthonStateOf(state);
    if (GetControlValue(DC_GLOBAL_TAB) == SHEET_MASK && d.activeTool == TOOL_EYEDROPPER)
        AddControlExStyle(d.selectedColorBox == 2 ? DC_COLOR2_BOX : DC_COLOR1_BOX, WS_EX_DLGMODALFRAME);
    DoControlAction(ACT_UPDATE_PREVIEW);
    return 1;
}

int ShowCopyMenu(FilterState *)
{
    if (!HasSlotTable())
        return 1;
    int slot = CurrentSlot();
    HMENU menu = CreatePopupMenu();
    for (int k = 1; k <= SLOT_COUNT; k++)
        InsertMenuEntrySimple(menu, k, ShortText(STEXT_COPY_TO_SLOT_1 + k - 1), k - 1 == slot ? MFS_GRAYED : 0,
                              nullptr);
    int chosen = TrackPopupMenuAt(menu, 1, 0, 0, 0);
    DestroyPopupMenu(menu);
    if (chosen >= 1 && chosen <= SLOT_COUNT && chosen - 1 != slot) {
        for (int e = 0; e < SLOT_ENTRIES; e++)
            PutSlotEntry(chosen - 1, e, SlotEntry(slot, e));
        PutSlotEntry(chosen - 1, DC_PREVIEW_SLOTS, chosen - 1);
    }
    return 1;
}

int WriteSettingsFileNow(FilterState *state)
{
    if (!PutDataFilePath(state, DEPTHON_SETTINGS_FILE, 1))
        return 0;
    return DispatchControlEvent(DPCMD_WRITE_SETTINGS, EV_USER, 0);
}

void WriteWindowSizeFileNow(FilterState *state)
{
    const DepthonState &d = DepthonStateOf(state);
    char path[DATA_FILE_PATH_CHARS];
    if (!ResolveDataFilePath(path, DEPTHON_DATA_FOLDER, DEPTHON_WINDOW_SIZE_FILE, 1, DepthonInstallKey()))
        return;
    bool maximised = gParameterBlock && gParameterBlock->maximized == 2;
    WriteWindowSizeFile(path, DEPTHON_FILE_TAG, maximised ? (int)d.restoreWidth : 0,
                        maximised ? (int)d.restoreHeight : 0);
}

int HandleSettingsEvent(FilterState *state, int control, int event, int previous)
{
    if (control != DC_PREVIEW_SLOTS)
        return NOT_MINE;
    if (event == EV_COMMAND)
        return SwitchPreviewSlot(state, previous);
    if (event == EV_MENU_REQUEST)
        return ShowCopyMenu(state);
    return NOT_MINE;
}
