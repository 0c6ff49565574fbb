// Keenwick's settings on the window: the preview slots of SettingsStore (numbered array 18)
// written to and read from the settings file, presets and logs, and one slot applied to the
// controls with the skip lists, the Mode first, the surface radius re-ranged by Median and the
// first version's conversions.
#include "products/sharpening/control_ids.h"
#include "products/sharpening/control_table.h"
#include "products/sharpening/keenwick_window.h"
#include "products/sharpening/mode_layout.h"
#include "products/sharpening/product_state.h"
#include "products/sharpening/settings_file.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/safe_text_writer.h"
#include "framework/utilities.h"
#include "framework/window_layout.h"
#include "host/views.h"
#include "imaging/arrays.h"

#include <stdio.h>
#include <string.h>
#include <string>

namespace {

// Rows a preset or log never sets: the split view, Multi, the Log Settings switch, the B/W
// and halo views, the help switch, Interactive Menus and the Prefs and Calibrate sheets.
const int kPresetKeeps[] = {25, 26, 38, 39, 65, 89, 140};
const int PRESET_KEEPS_FROM = 199;

bool PresetKeeps(int row)
{
    if (row >= PRESET_KEEPS_FROM)
        return true;
    for (int n : kPresetKeeps)
        if (n == row)
            return true;
    return false;
}

// The value a control keeps in the store: a colour box's colour, else its value.
int StoredValue(int n)
{
    return GetControlKind(n) == CK_OWNERDRAW ? (int)GetControlBackColor(n) : GetControlValue(n);
}

void StoreControls(int slot)
{
    for (int n = 0; n < KW_FILE_VALUES; n++)
        PutArrayCell(ARRAY_SETTINGS_STORE, n, slot, 0, StoredValue(n));
    PutArrayCell(ARRAY_SETTINGS_STORE, KW_STORE_FILLED, slot, 0, -1);
}

KeenwickStore LoadStore()
{
    KeenwickStore store;
    for (int s = 0; s < KW_SLOT_COUNT; s++)
        for (int row = 0; row < KW_STORE_ROWS; row++)
            store.cell[s][row] = GetArrayCell(ARRAY_SETTINGS_STORE, row, s, 0);
    return store;
}

void SaveStore(const KeenwickStore &store)
{
    for (int s = 0; s < KW_SLOT_COUNT; s++)
        for (int row = 0; row < KW_STORE_ROWS; row++)
            PutArrayCell(ARRAY_SETTINGS_STORE, row, s, 0, store.cell[s][row]);
}

int CurrentSlot()
{
    const int slot = GetControlValue(230);
    return slot < 0 ? 0 : slot > 2 ? 2 : slot;
}

// The Mode of a slot: the first version's modes mapped to this version's; a separator or a
// number no mode has becomes Advanced Mode.
int StoredMode(int m, bool version1)
{
    if (version1) {
        if (m >= 0 && m <= 4)
            m = MODE_EASY;
        else if (m == 5)
            m = MODE_CLASSIC;
        else if (m == 12)
            m = MODE_SPECIAL_EFFECT;
        else if (m == 14)
            m = MODE_UNSHARP_MASK;
        else if (m == 7 || m == 8)
            ;   // the same in both versions
        else
            m = MODE_ADVANCED;
    }
    if (m < 0 || m > MODE_ADVANCED || m == 2 || m == 6)
        m = MODE_ADVANCED;
    return m;
}

// A combo box's value held to its items (a damaged file may name one it does not have).
int ComboItem(int n, int v)
{
    const int count = GetControlItemCount(n);
    return v < 0 ? 0 : v >= count && count > 0 ? count - 1 : v;
}

// Median on: the surface radius counts whole pixels 1..16; off: tenths 0..320.
void RangeSurfaceRadius(bool median)
{
    SetControlRange(KW_SURFACE_RADIUS, median ? 1 : 0, median ? 16 : 320);
    SetControlPageStep(KW_SURFACE_RADIUS, median ? 1 : 10);
    SetControlDivisor(KW_SURFACE_RADIUS, median ? 1 : 10);
}

// The cycle switch on: the workflow moves on to its next pass.
int NextPass(int workflow)
{
    switch (workflow) {
    case WORKFLOW_TWO_PASS_CAPTURE: return WORKFLOW_TWO_PASS_OUTPUT;
    case WORKFLOW_TWO_PASS_OUTPUT: return WORKFLOW_TWO_PASS_CAPTURE;
    case WORKFLOW_THREE_PASS_CAPTURE: return WORKFLOW_THREE_PASS_CREATIVE;
    case WORKFLOW_THREE_PASS_CREATIVE: return WORKFLOW_THREE_PASS_OUTPUT;
    case WORKFLOW_THREE_PASS_OUTPUT: return WORKFLOW_THREE_PASS_CAPTURE;
    }
    return workflow;
}

bool ReadBytes(const char *path, std::string *out)
{
    FILE *f = fopen(path, "rb");
    if (!f)
        return false;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, f)) > 0)
        out->append(buffer, got);
    fclose(f);
    return true;
}

}   // namespace

int ApplySettingsSlot(int store, int slot, int isSettingsFile, int isVersion1, int applyTab)
{
    const int count = isVersion1 ? KW_V1_FILE_VALUES : KW_FILE_VALUES;
    auto row = [&](int i) { return GetArrayCell(store, i, slot, 0); };
    const int mode = StoredMode(row(KW_MODE), isVersion1 != 0);
    if (mode != GetControlValue(KW_MODE)) {
        SetControlValue(KW_MODE, mode);
        ApplyModeLayout(mode, -1);
    }
    if (isVersion1) {
        DispatchControlEvent(KWCMD_DEFAULTS, EV_USER, 0);
        for (int n : {167, 168, 142, 145, 148, 198})
            SetControlValue(n, 0);
    }
    int surfaceRadius = 0;
    for (int i = 0; i < count; i++) {
        const int v = row(i);
        const int kind = GetControlKind(i);
        if (kind == CK_OWNERDRAW && i != KW_PICKED_COLOUR && i != 232)
            SetControlBackColor(i, (COLORREF)v);
        switch (i) {
        case KW_SURFACE_RADIUS:
            surfaceRadius = v;
            SetControlValue(i, v);
            continue;
        case KW_METHOD:
            SetControlValue(i, isVersion1 ? METHOD_DUAL : v);
            continue;
        case KW_WORKFLOW:
            SetControlValue(i, isVersion1 ? WORKFLOW_ONE_PASS_CLASSIC : v);
            continue;
        case KW_MEDIAN: {
            const int median = isVersion1 && v == 5 ? 1 : v;
            RangeSurfaceRadius(median == 1);
            SetControlValue(KW_SURFACE_RADIUS, surfaceRadius);
            SetControlValue(i, median);
            continue;
        }
        case KW_PREVIEW:
        case KW_ZOOM:
        case KW_MODE:
        case KW_LOWER_TAB:
        case 230:
            continue;
        }
        if ((i == KW_MAIN_TAB && !applyTab) || (!isSettingsFile && PresetKeeps(i)))
            continue;
        if (kind == CK_COMBOBOX)
            SetControlValue(i, ComboItem(i, v));
        else if (kind != CK_NONE)
            SetControlValue(i, v);
    }
    const int m = GetControlValue(KW_MODE);
    if (m == MODE_EASY || m == MODE_CLASSIC || m == MODE_ADVANCED)
        DispatchControlEvent(KW_WORKFLOW, EV_COMMAND, 0);
    DispatchControlEvent(KW_METHOD, EV_COMMAND, 0);
    if (isSettingsFile && GetControlValue(210)) {
        SetControlValue(210, 0);
        DispatchControlEvent(210, EV_COMMAND, -1);
    }
    if (isVersion1) {
        SetControlValue(KW_AUTO_INTENSITY, 1);
        DispatchControlEvent(KW_AUTO_INTENSITY, EV_COMMAND, 0);
        SetControlValue(KW_EQUALIZE, -100);
        SetControlValue(KW_CONTRAST, 0);
        const int view = GetControlValue(KW_EDGE_MASK_VIEW);
        if (view > 0) {
            for (int n = 150; n <= 155; n++)
                SetControlValue(n, 0);
            SetControlValue(149 + view, 1);
        }
    }
    RedrawControl(KW_MAIN_TAB, 0);
    return 1;
}

int WriteSettingsFile(FilterState *state, const char *path)
{
    const int current = CurrentSlot();
    for (int s = 0; s < KW_SLOT_COUNT; s++)
        if (s == current || GetArrayCell(ARRAY_SETTINGS_STORE, KW_STORE_FILLED, s, 0) == 0)
            StoreControls(s);
    // a file that cannot be written is reported by the caller where it says so (Save Preset),
    // and passed over without a message elsewhere (OK, Cancel, the log)
    SafeTextWriter writer(path);
    if (!writer.IsOpen())
        return 0;
    for (const std::string &line :
         KeenwickSettingsLines(LoadStore(), IsSettingsFilePath(path), current, KeenwickStateOf(state).ownDefaultsPath))
        writer.Line(line.c_str());
    return writer.Commit(false) ? 1 : 0;
}

int ReadSettingsFile(FilterState *state, const char *path)
{
    KeenwickState &product = KeenwickStateOf(state);
    const bool settingsFile = IsSettingsFilePath(path);
    const bool evaluateWas = GetControlValue(KW_EVALUATE) != 0, v1LogicWas = GetControlValue(KW_V1_LOGIC) != 0;
    std::string bytes;
    if (!ReadBytes(path, &bytes))
        return 0;
    // what the file leaves out keeps the controls as they are: a slot never filled, and the
    // slot a preset goes into, start from the current controls
    const int current = CurrentSlot();
    for (int s = 0; s < KW_SLOT_COUNT; s++)
        if (GetArrayCell(ARRAY_SETTINGS_STORE, KW_STORE_FILLED, s, 0) == 0 || (!settingsFile && s == current))
            for (int n = 0; n < KW_FILE_VALUES; n++)
                PutArrayCell(ARRAY_SETTINGS_STORE, n, s, 0, StoredValue(n));
    KeenwickStore store = LoadStore();
    const KeenwickFileRead read = ReadKeenwickSettings(bytes, settingsFile, current, store);
    SaveStore(store);
    if (settingsFile && !read.version1) {
        SetControlValue(230, read.slot);
        snprintf(product.ownDefaultsPath, sizeof product.ownDefaultsPath, "%s", read.ownDefaults.c_str());
    }
    ApplySettingsSlot(ARRAY_SETTINGS_STORE, CurrentSlot(), settingsFile, read.version1, 0);
    if (!GetControlValue(KW_PREVIEW))
        SetControlValue(KW_PREVIEW, 1);
    if (settingsFile) {
        if (GetControlValue(210)) {
            SetControlValue(KW_WORKFLOW, NextPass(GetControlValue(KW_WORKFLOW)));
            if (GetControlValue(KW_WORKFLOW) > 2)
                DispatchControlEvent(KW_WORKFLOW, EV_COMMAND, -1);
        }
    } else {
        if (!evaluateWas && GetControlValue(KW_EVALUATE))
            product.evaluateSwitchedOn = 1;
        if (!v1LogicWas && GetControlValue(KW_V1_LOGIC))
            product.v1LogicSwitchedOn = 1;
    }
    if (GetControlValue(203))
        DispatchControlEvent(203, EV_COMMAND, 0);
    if (GetControlValue(KW_LOWER_TAB) == LOWER_TAB_NAVIGATOR)
        DrawNavigator(KW_NAVIGATOR, ARRAY_NAVIGATOR);
    if (!settingsFile) {
        char name[260];
        GetFileNameOfPath(path, name);
        SetFilterWindowTitleFormatted("%s - Last Preset: %s", KEENWICK_TITLE, name);
    }
    return 1;
}

int WriteKeenwickSettings(FilterState *state)
{
    char path[DATA_FILE_PATH_CHARS];
    if (!ResolveDataFilePath(path, KEENWICK_DATA_FOLDER, "Keenwick2.ini", 1, KeenwickInstallKey()))
        return 0;
    return WriteSettingsFile(state, path);
}
