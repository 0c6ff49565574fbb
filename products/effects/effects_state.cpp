/*
 * Moves the complete look of an effects window between three places: the live controls and tables,
 * flat columns of 662 ints, and a settings file. CaptureSettingsState flattens the live state and
 * RestoreSettingsSlot puts a column back, and preview slots, undo and file loading are all built
 * on that pair. The shared state is the bound profile, the numbered arrays, the curve point counts
 * and the cross centres. BindEffectsState and CreateSettingsArrays have to come before the rest,
 * and InitUndo before undo steps can be recorded.
 */
#include "products/effects/effects_state.h"
#include "products/effects/effects_controls.h"
#include "products/effects/render/effects_render_state.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/window_layout.h"
#include "host/file_list.h"
#include "imaging/arrays.h"

#include <string.h>

int gSelectedCurvePoint = -1;

// Rows 0..7 of the range table. Row 7 is the slot without a slider; Gray (slot 8) has no hue
// range and stays 0.
const int kDefaultSelectionRanges[SELECTION_DEFAULT_RANGES][SELECTION_RANGE_COLUMNS] = {
    {225, 235, 10, 15, 100, -50, -50},    // 0 Red
    {5, 10, 30, 35, 66, 33, -100},        // 1 Orange
    {25, 30, 45, 50, 50, 50, -100},       // 2 Yellow
    {40, 45, 117, 127, -50, 100, -50},    // 3 Green
    {107, 117, 137, 147, -100, 50, 50},   // 4 Cyan
    {127, 137, 185, 195, -50, -50, 100},  // 5 Blue
    {175, 185, 235, 245, 50, -100, 50},   // 6 Magenta
    {251, 7, 29, 40, 100, -50, -50},      // 7
};

namespace {

// Until a product binds its profile: empty names, no window and no rules.
const EffectsProfile kUnboundProfile = {"", "", "", "", "", "", "", "", "", "", "", "", ""};
// Never null: it starts at the unbound profile and is only ever pointed at a caller's object.
// BindEffectsState keeps the address and makes no copy, so a bound profile must outlive its use
// here.
const EffectsProfile *gProfile = &kUnboundProfile;

// With no rules bound, the null lists, null callbacks and -1 numbers of kNone make the
// product-specific steps fall away, so callers need no test of their own.
const EffectsStateRules &Rules()
{
    static const EffectsStateRules kNone = {nullptr, nullptr, nullptr, nullptr, nullptr, -1, nullptr, -1, nullptr, nullptr};
    return gProfile->stateRules ? *gProfile->stateRules : kNone;
}

bool InList(const int *list, int n)
{
    // A null list counts as empty, and the first negative entry ends the walk, so control 0 can be
    // listed but a negative number cannot.
    for (; list && *list >= 0; list++)
        if (*list == n)
            return true;
    return false;
}

// Sends the command event with the control's value as it is at that moment, so a value has to be
// set before it is committed.
void Commit(int n) { DispatchControlEvent(n, EV_COMMAND, GetControlValue(n)); }

void CommitEach(const int *list)
{
    for (; list && *list >= 0; list++)
        Commit(*list);
}

// Whether a numbered array holds at least columns x 662 cells of 4 bytes.
bool HasColumns(int array, int columns)
{
    // Columns lie along the array's height and rows along its width, the reverse of what the words
    // suggest. ReadColumn and WriteColumn check nothing themselves and rely on this test having
    // passed.
    return GetArrayData(array) && GetArrayInfo(array, ARRAYINFO_WIDTH) >= SETTINGS_ROWS &&
           GetArrayInfo(array, ARRAYINFO_HEIGHT) >= columns && GetArrayInfo(array, ARRAYINFO_CELLBYTES) == 4;
}

void ReadColumn(int array, int column, int *out)
{
    for (int row = 0; row < SETTINGS_ROWS; row++)
        out[row] = GetArrayCell(array, row, column, 0);
}

void WriteColumn(int array, int column, const int *in)
{
    for (int row = 0; row < SETTINGS_ROWS; row++)
        PutArrayCell(array, row, column, 0, in[row]);
}

// Without a window both this and MainTab give -1, which stands for no page and no tab control.
int MainPage() { return gProfile->window ? gProfile->window->pages.main : -1; }
int MainTab() { return gProfile->window ? gProfile->window->mainTab : -1; }

void RedrawCurveOnMainPage()
{
    if (GetControlValue(EC_MODE) == MODE_ADVANCED && GetControlValue(MainTab()) == MainPage())
        DispatchControlEvent(EC_CURVE, EV_DRAW, 0);
}

void RedrawHueBarWhenShown()
{
    if (GetControlState(EC_HUE_BAR) != 0)
        DispatchControlEvent(EC_HUE_BAR, EV_DRAW, 0);
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

} // namespace

void BindEffectsState(const EffectsProfile &profile)
{
    // Rebinding swaps names and rules at once but leaves the live tables as they are. The lambdas
    // below exist to drop the int results, so the host does not learn whether a store or restore
    // succeeded.
    gProfile = &profile;
    gProductSettingsHooks.InitUndo = InitUndo;
    gProductSettingsHooks.StoreSettingsSlot = [](int array, int column) { StoreSettingsSlot(array, column); };
    gProductSettingsHooks.RestoreSettingsSlot = [](int array, int column, int all) {
        RestoreSettingsSlot(array, column, all);
    };
}

const EffectsProfile &BoundEffectsProfile() { return *gProfile; }

// ------------------------------------------------------------------ the live tables

int CreateSettingsArrays()
{
    if (!AllocArray(STATE_ARRAY_CURVE_POINTS, EFFECTS_CURVE_MAX_POINTS, 2, EFFECTS_CURVES, CELL_I32))
        return 0;
    FillArray(STATE_ARRAY_CURVE_POINTS, 0);
    // The zero fill alone would leave the curves without end points. This also sets
    // gCurvePointCounts, which lives outside the array, so the array must exist first.
    ResetCurves(0, EFFECTS_CURVES - 1);
    if (!AllocArray(STATE_ARRAY_SELECTION_SLOTS, SELECTION_SLOTS, SELECTION_SLOT_COLUMNS, 1, CELL_I32))
        return 0;
    FillArray(STATE_ARRAY_SELECTION_SLOTS, 0);
    for (int s = 0; s < SELECTION_SLOTS; s++)
        PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, s, SELECTION_TOLERANCE_COLUMN, 0, SELECTION_TOLERANCE_DEFAULT);
    if (!AllocArray(STATE_ARRAY_SELECTION_RANGES, SELECTION_SLOTS, SELECTION_RANGE_COLUMNS, 1, CELL_I32))
        return 0;
    FillArray(STATE_ARRAY_SELECTION_RANGES, 0);
    // Writes slots 0..7 only, so slot 8 keeps the zeros of the fill above.
    ResetSelectiveTable();
    if (!AllocArray(STATE_ARRAY_SETTINGS_SLOTS, SETTINGS_ROWS, SETTINGS_SETS, 1, CELL_I32))
        return 0;
    // Zero in the filled row means empty, so no slot can be restored until something has been
    // stored in it.
    FillArray(STATE_ARRAY_SETTINGS_SLOTS, 0);
    return 1;
}

void ResetCurves(int first, int last)
{
    // Out-of-range curves are pulled in: (-2, 20) becomes 0..6. After clamping, a first above last
    // resets no curve, though the selected point is still cleared.
    first = Clamp(first, 0, EFFECTS_CURVES - 1);
    last = Clamp(last, 0, EFFECTS_CURVES - 1);
    for (int c = first; c <= last; c++) {
        PutArrayCell(STATE_ARRAY_CURVE_POINTS, 0, 0, c, 0);
        PutArrayCell(STATE_ARRAY_CURVE_POINTS, 0, 1, c, 0);
        PutArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 0, c, STATE_CURVE_RANGE);
        PutArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 1, c, STATE_CURVE_RANGE);
        // Points from index 2 on keep their old coordinates in the array; the count is what makes
        // them unused.
        gCurvePointCounts[c] = 2;
    }
    gSelectedCurvePoint = -1;
    RedrawCurveOnMainPage();
}

void ResetSelectiveTable()
{
    for (int s = 0; s < SELECTION_DEFAULT_RANGES; s++)
        for (int k = 0; k < SELECTION_RANGE_COLUMNS; k++)
            PutArrayCell(STATE_ARRAY_SELECTION_RANGES, s, k, 0, kDefaultSelectionRanges[s][k]);
}

// One empty edge in slots 0..6 puts all default rows back, not just the bad one, so an all-zero
// table is replaced as a whole. Only equality counts: an edge that wraps round the hue circle,
// such as 251 to 7, has a start above its end and is valid. Slot 8 must stay out of the loop,
// since its normal zeros would trigger a reset each time.
void ValidateSelectiveTable()
{
    for (int s = 0; s < 7; s++) {
        int riseStart = GetArrayCell(STATE_ARRAY_SELECTION_RANGES, s, 0, 0);
        int riseEnd = GetArrayCell(STATE_ARRAY_SELECTION_RANGES, s, 1, 0);
        int fallStart = GetArrayCell(STATE_ARRAY_SELECTION_RANGES, s, 2, 0);
        int fallEnd = GetArrayCell(STATE_ARRAY_SELECTION_RANGES, s, 3, 0);
        if (riseStart == riseEnd || fallStart == fallEnd) {
            ResetSelectiveTable();
            return;
        }
    }
}

void ResetSelectionSlots()
{
    FillArray(STATE_ARRAY_SELECTION_SLOTS, 0);
    for (int s = 0; s < SELECTION_SLOTS; s++)
        PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, s, SELECTION_TOLERANCE_COLUMN, 0, SELECTION_TOLERANCE_DEFAULT);
    ResetSelectiveTable();
    RedrawHueBarWhenShown();
}

void ResetControlsToDefaults(int clearPresetSelection)
{
    const EffectsStateRules &rules = Rules();
    int recommit[8], recommitCount = 0;
    // Picked before the loop below overwrites the values, because afterwards it could no longer be
    // told which of these controls were in use. At most eight are remembered.
    for (const int *r = rules.resetRecommits; r && *r >= 0 && recommitCount < 8; r++)
        if (GetControlValue(*r) != 0)
            recommit[recommitCount++] = *r;

    SetFilterWindowTitle(gProfile->title);
    // Starts at 1, so a reset leaves the Mode in control 0 as it is.
    for (int n = 1; n < SETTINGS_CONTROL_ROWS; n++) {
        // the split view and the zoom are the view, not the look
        if (n == EC_SPLIT_VIEW || n == EC_ZOOM_COMBO || InList(rules.resetSkips, n))
            continue;
        int kind = GetControlKind(n);
        if (kind != CK_SLIDER && kind != CK_COMBOBOX && kind != CK_CHECKBOX)
            continue;
        int defaultValue = GetControlDefault(n);
        // A default of -1 means the control has none and keeps its value.
        if (defaultValue != -1)
            SetControlValue(n, defaultValue);
    }
    // The commits wait until the whole loop is done, so their handlers read the finished set of
    // defaults and not a mixture of old and new values.
    CommitEach(rules.resetCommits);
    ResetCurves(0, EFFECTS_CURVES - 1);
    ResetSelectionSlots();
    // These come after the curves and Select tables are back at their defaults, so the handlers
    // work on reset tables. The event carries the control's value after the reset, not the
    // non-zero one that got it remembered.
    for (int i = 0; i < recommitCount; i++)
        Commit(recommit[i]);
    memset(gCrossCentres, 0, sizeof gCrossCentres);
    if (clearPresetSelection)
        SetControlValue(EC_PRESET_LIST, -1);
    if (GetControlValue(EC_BRUSH_OPACITY) < 10)
        SetControlValue(EC_BRUSH_OPACITY, 100);
}

// ------------------------------------------------------------------ columns and slots

void CaptureSettingsState(int *column)
{
    // The caller supplies room for all 662 ints. Clearing first gives the rows of unused curve
    // points a fixed 0 instead of leftovers.
    memset(column, 0, SETTINGS_ROWS * sizeof *column);
    for (int n = 0; n < SETTINGS_CONTROL_ROWS; n++)
        column[n] = GetControlValue(n);
    column[SETTINGS_FILLED_ROW] = -1;
    for (int c = 0; c < EFFECTS_CURVES; c++) {
        // A curve block is 33 ints: the count, then 16 pairs. Curve 2 starts at 311 + 66 = 377, so
        // its point 3 has x at 377 + 1 + 6 = 384 and y at 385.
        int *curve = column + SETTINGS_CURVE_ROW + SETTINGS_CURVE_STRIDE * c;
        int count = Clamp(gCurvePointCounts[c], 0, EFFECTS_CURVE_MAX_POINTS);
        curve[0] = count;
        for (int p = 0; p < count; p++) {
            curve[1 + 2 * p] = GetArrayCell(STATE_ARRAY_CURVE_POINTS, p, 0, c);
            curve[2 + 2 * p] = GetArrayCell(STATE_ARRAY_CURVE_POINTS, p, 1, c);
        }
    }
    for (int s = 0; s < SELECTION_SLOTS; s++) {
        for (int k = 0; k < SELECTION_SLOT_COLUMNS; k++)
            column[SETTINGS_SELECTION_ROW + SELECTION_SLOT_COLUMNS * s + k] =
                GetArrayCell(STATE_ARRAY_SELECTION_SLOTS, s, k, 0);
        // Slot 3, column 2 lands at 587 + 21 + 2 = 610. ApplySettingsTables uses the same sums, so
        // a change of layout has to be made in both.
        for (int k = 0; k < SELECTION_RANGE_COLUMNS; k++)
            column[SETTINGS_RANGE_ROW + SELECTION_RANGE_COLUMNS * s + k] =
                GetArrayCell(STATE_ARRAY_SELECTION_RANGES, s, k, 0);
    }
    for (int c = 0; c < EFFECTS_CROSS_CENTRES; c++) {
        column[SETTINGS_CROSS_ROW + 2 * c] = gCrossCentres[c][0];
        column[SETTINGS_CROSS_ROW + 2 * c + 1] = gCrossCentres[c][1];
    }
}

void ApplySettingsTables(const int *column)
{
    for (int c = 0; c < EFFECTS_CURVES; c++) {
        const int *curve = column + SETTINGS_CURVE_ROW + SETTINGS_CURVE_STRIDE * c;
        // The count is clamped before it drives the loop, so a stored 500 reads 16 points and
        // stays inside the curve's own 33 rows. Coordinates are clamped too: 200 becomes 159.
        int count = Clamp(curve[0], 0, EFFECTS_CURVE_MAX_POINTS);
        gCurvePointCounts[c] = count;
        for (int p = 0; p < count; p++) {
            PutArrayCell(STATE_ARRAY_CURVE_POINTS, p, 0, c, Clamp(curve[1 + 2 * p], 0, STATE_CURVE_RANGE));
            PutArrayCell(STATE_ARRAY_CURVE_POINTS, p, 1, c, Clamp(curve[2 + 2 * p], 0, STATE_CURVE_RANGE));
        }
    }
    if (gSelectedCurvePoint >= EFFECTS_CURVE_MAX_POINTS)
        gSelectedCurvePoint = -1;
    for (int s = 0; s < SELECTION_SLOTS; s++) {
        for (int k = 0; k < SELECTION_SLOT_COLUMNS; k++)
            PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, s, k, 0,
                         column[SETTINGS_SELECTION_ROW + SELECTION_SLOT_COLUMNS * s + k]);
        // Ranges are copied as stored, without clamping, which is why RestoreSettingsSlot runs
        // ValidateSelectiveTable afterwards.
        for (int k = 0; k < SELECTION_RANGE_COLUMNS; k++)
            PutArrayCell(STATE_ARRAY_SELECTION_RANGES, s, k, 0,
                         column[SETTINGS_RANGE_ROW + SELECTION_RANGE_COLUMNS * s + k]);
    }
    for (int c = 0; c < EFFECTS_CROSS_CENTRES; c++) {
        gCrossCentres[c][0] = column[SETTINGS_CROSS_ROW + 2 * c];
        gCrossCentres[c][1] = column[SETTINGS_CROSS_ROW + 2 * c + 1];
    }
}

int IsSettingsSlotFilled(int array, int column)
{
    // Column 2 needs an array of at least three columns, hence the + 1. A missing array or column
    // reads as empty.
    if (column < 0 || !HasColumns(array, column + 1))
        return 0;
    return GetArrayCell(array, SETTINGS_FILLED_ROW, column, 0);
}

int StoreSettingsSlot(int array, int column)
{
    if (column < 0 || !HasColumns(array, column + 1))
        return 0;
    int state[SETTINGS_ROWS];
    CaptureSettingsState(state);
    WriteColumn(array, column, state);
    return 1;
}

namespace {

// Whether restoring with all = 0 leaves control n alone.
bool KeptByPartialRestore(int n)
{
    return n == EC_SPLIT_VIEW || n == EC_MULTI || GetControlKind(n) == CK_TAB;
}

// The panels that follow the restored values: the group panel, the curve group and its
// editor, the type controls, the Select page, the preset list's look and the tool buttons.
void RefreshAfterRestore()
{
    // Runs last in a restore, since the handlers it triggers read both the controls and the
    // tables.
    const EffectsStateRules &rules = Rules();
    const int mode = GetControlValue(EC_MODE);
    if (rules.groupPanelMode >= 0 && mode == rules.groupPanelMode)
        Commit(EC_GROUP_COMBO);
    CommitEach(rules.restoreCurveSwitches);
    if (rules.restoreCommitUnlessQuickEdit >= 0 && mode != MODE_QUICK_EDIT)
        Commit(rules.restoreCommitUnlessQuickEdit);
    if (rules.UpdateCurveGroup)
        rules.UpdateCurveGroup();
    RedrawHueBarWhenShown();
    CommitEach(rules.restoreTypeCommits);
    if (GetControlValue(EC_SELECT_SHEETS) == 2)
        SetControlState(EC_GRAY_MARKER, 0);
    SetControlState(EC_PRESET_FILTER_BUTTON, GetControlValue(EC_CATEGORY_COMBO) == 0 ? -1 : 1);
    DispatchControlEvent(9, EV_USER, 0);   // the frame of the selected colour slot follows
    if (rules.UpdateToolIcons)
        rules.UpdateToolIcons();
    if (!(GetControlValue(EC_PRESET_LIST_OPTIONS) & 0x100))
        SetListViewExStyle(EC_PRESET_LIST, LVS_EX_HIDELABELS);
    if (GetControlValue(MainTab()) == MainPage())
        DispatchControlEvent(EC_CURVE, EV_DRAW, 0);
    // Read once up front, so the text and the value written back come from the same number.
    const int seed = GetControlValue(EC_EDGE_SEED);
    SetControlTextFormatted(EC_EDGE_SEED, "%d", seed);
    SetControlValue(EC_EDGE_SEED, seed);
}

} // namespace

int RestoreSettingsSlot(int array, int column, int all)
{
    if (!IsSettingsSlotFilled(array, column))
        return 0;
    int state[SETTINGS_ROWS];
    // Works from a local copy, so nothing the events below do to the array can change the values
    // being applied.
    ReadColumn(array, column, state);

    // the Mode first, held to the Modes there are (a column from a damaged file may hold any
    // number; one that the Mode box refuses keeps the Mode shown)
    const int mode = GetControlValue(EC_MODE);
    // A stored 9 becomes 4 and a stored -3 becomes 0.
    const int stored = Clamp(state[EC_MODE], MODE_EASY, MODE_ADVANCED_PLUS);
    if (stored != mode || !gFilterWindow.firstShown) {
        SetControlValue(EC_MODE, stored);
        if (GetControlValue(EC_MODE) < 0)
            SetControlValue(EC_MODE, mode);
        // The event carries the Mode shown before the restore, while the control already holds the
        // new one.
        DispatchControlEvent(EC_MODE, EV_COMMAND, mode);
    }
    const int *swatches = Rules().colourSwatches;
    for (int n = 1; n < SETTINGS_CONTROL_ROWS; n++) {
        bool skip = n == EC_PRESET_LIST || n == EC_ZOOM_COMBO || (!all && KeptByPartialRestore(n));
        if (!skip)
            SetControlValue(n, state[n]);
        // Stands outside the skip test, so a swatch takes its stored colour even where its value
        // is left alone.
        if (InList(swatches, n))
            SetControlBackColor(n, (COLORREF)state[n]);
    }
    ApplySettingsTables(state);
    ValidateSelectiveTable();
    RefreshAfterRestore();
    return 1;
}

// ------------------------------------------------------------------ undo

namespace {

// Set by an undo or redo and used up by the next RecordUndoStep. Without it, the render caused by
// the restore would be recorded as a new step and overwrite the state kept for redo.
int gSuppressUndoStep;

void ShowUndoButtons(const char *undo, const char *redo)
{
    SetControlImage(EC_UNDO, undo, 66);
    SetControlImage(EC_REDO, redo, 66);
}

bool ShowsImage(int n, const char *name)
{
    const char *shown = GetControlImageName(n);
    return shown && strcmp(shown, name) == 0;
}

// The two columns change places and the new current one is restored without the view.
void SwapUndoColumns()
{
    // Undo and redo are the same exchange. With columns A, B an undo makes them B, A and restores
    // A; a redo makes them A, B again and restores B. Column 1 is therefore the live look after
    // either.
    gSuppressUndoStep = 1;
    int previous[SETTINGS_ROWS], current[SETTINGS_ROWS];
    ReadColumn(STATE_ARRAY_UNDO, 0, previous);
    ReadColumn(STATE_ARRAY_UNDO, 1, current);
    WriteColumn(STATE_ARRAY_UNDO, 0, current);
    WriteColumn(STATE_ARRAY_UNDO, 1, previous);
    RestoreSettingsSlot(STATE_ARRAY_UNDO, 1, 0);
}

} // namespace

void InitUndo()
{
    // An existing array of the right shape is reused. If none can be made, the function leaves
    // early and the buttons and the suppress flag stay as they were.
    if (!HasColumns(STATE_ARRAY_UNDO, 2) && !AllocArray(STATE_ARRAY_UNDO, SETTINGS_ROWS, 2, 1, CELL_I32))
        return;
    StoreSettingsSlot(STATE_ARRAY_UNDO, 0);
    StoreSettingsSlot(STATE_ARRAY_UNDO, 1);
    gSuppressUndoStep = 0;
    ShowUndoButtons("undo_grey.bmp", "redo_grey.bmp");
}

void RecordUndoStep()
{
    if (!HasColumns(STATE_ARRAY_UNDO, 2))
        return;
    if (gSuppressUndoStep) {
        gSuppressUndoStep = 0;
        return;
    }
    int current[SETTINGS_ROWS];
    // The old current column must be moved to column 0 before the live state overwrites it; the
    // other way round both columns would hold the same look.
    ReadColumn(STATE_ARRAY_UNDO, 1, current);
    WriteColumn(STATE_ARRAY_UNDO, 0, current);
    StoreSettingsSlot(STATE_ARRAY_UNDO, 1);
    ShowUndoButtons("undo_off.bmp", "redo_grey.bmp");
}

void UndoSettings()
{
    if (!HasColumns(STATE_ARRAY_UNDO, 2))
        return;
    SwapUndoColumns();
    ShowUndoButtons("undo_grey.bmp", "redo_off.bmp");
}

void RedoSettings()
{
    if (!HasColumns(STATE_ARRAY_UNDO, 2))
        return;
    SwapUndoColumns();
    // Pending messages are handled before the bitmaps are set, so the button state written below
    // has the last word.
    PumpMessages();
    ShowUndoButtons("undo_off.bmp", "redo_grey.bmp");
}

// The bitmap on the button is the only record of availability, so its name here has to match the
// one ShowUndoButtons is given.
int IsUndoAvailable() { return ShowsImage(EC_UNDO, "undo_off.bmp"); }

int IsRedoAvailable() { return ShowsImage(EC_REDO, "redo_off.bmp"); }

// ------------------------------------------------------------------ the settings file

int LoadSettingsFile(int lightroom)
{
    char path[DATA_FILE_PATH_CHARS];
    if (!ResolveEffectsFile(*gProfile, lightroom, EFFECTS_SETTINGS_FILE, 0, path, sizeof path))
        return 0;
    if (!ReadSettingsFile(STATE_ARRAY_SETTINGS_SLOTS, path, gProfile->fileHeader, gProfile->title,
                          EC_PREVIEW_TABS, 1))
        return 0;
    // The slot's own record of the tabs may name another slot in a damaged file: the tabs
    // show the slot that was restored.
    const int slot = GetControlValue(EC_PREVIEW_TABS);
    // A full restore also writes the tabs control from the column, so the slot number is read
    // beforehand and put back. An empty slot restores nothing, yet the load still counts as
    // successful.
    if (RestoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, slot, 1))
        SetControlValue(EC_PREVIEW_TABS, slot);
    return 1;
}

int SaveSettingsFile(int lightroom)
{
    const int current = GetControlValue(EC_PREVIEW_TABS);
    // On a first run with slot 0 current, slots 1 and 2 are empty and all three take the live
    // look. Once filled, a slot that is not current keeps its own.
    for (int slot = 0; slot < SETTINGS_SETS; slot++)
        if (slot == current || !IsSettingsSlotFilled(STATE_ARRAY_SETTINGS_SLOTS, slot))
            StoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, slot);
    char path[DATA_FILE_PATH_CHARS];
    // The slots are already updated by now, so a result of 0 means the file was not written, not
    // that the slots are unchanged.
    if (!ResolveEffectsFile(*gProfile, lightroom, EFFECTS_SETTINGS_FILE, 1, path, sizeof path))
        return 0;
    return WriteSettingsFile(STATE_ARRAY_SETTINGS_SLOTS, path, gProfile->fileHeader, EC_PREVIEW_TABS);
}
