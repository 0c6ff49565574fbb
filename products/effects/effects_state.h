// The settings state of the two effects products: everything that makes up one look, held
// as one record of 662 ints (SettingsState), the three records behind the preview tabs
// "Preview 1" to "Preview 3" (SettingsSlots), the one-step undo and redo (UndoSnapshot), the
// reset of every setting to its default, and the settings file that carries the three slots
// between runs ("Grisella.ini", "Huevara.ini").
//
// The live settings are spread over the controls (ControlValues 0..309) and four tables:
//   CurvePoints          array 70, 16 points x (x, y) x 7 curves, 0..159, with
//                        gCurvePointCounts (effects_render_state.h) and gSelectedCurvePoint;
//   SelectionSlotTable   array 21, 9 slots x 5 columns (Brightness, Contrast, the third
//                        column, a column Huevara uses, Tolerance);
//   SelectionRangeTable  array 19, 9 slots x 7 columns (rising edge start and end, falling
//                        edge start and end on the 0..255 hue circle, three channel weights);
//   CrossCentres         gCrossCentres (effects_render_state.h), six (x, y) pairs.
// A SettingsState column (rows):
//   0..309    ControlValues 0..309 (row 0 the Mode)
//   310       -1 when the column holds a state, 0 when it is empty
//   311+33c   the point count of curve c, then up to 16 (x, y) pairs (x first)
//   542..586  SelectionSlotTable, slot s column k at 542 + 5s + k
//   587..649  SelectionRangeTable, slot s column k at 587 + 7s + k
//   650..661  CrossCentres, pair c at 650 + 2c (x) and 651 + 2c (y)
// (the row numbers are the SETTINGS_ enumeration of framework/data_files.h).
//
// Every count read back from a column or a file is held to its table (a curve keeps 0..16
// points), so a damaged column restores as a valid state. The operations work on the profile
// bound with BindEffectsState; they run on the main thread.
#pragma once
#include "products/effects/effects_profile.h"
#include "products/effects/window/effects_window_ids.h"   // the controls it addresses

enum EffectsStateArrays {
    STATE_ARRAY_SETTINGS_SLOTS = 8,    // SettingsSlots: 662 x 3
    STATE_ARRAY_SELECTION_RANGES = 19, // SelectionRangeTable: 9 x 7
    STATE_ARRAY_SELECTION_SLOTS = 21,  // SelectionSlotTable: 9 x 5
    STATE_ARRAY_UNDO = 60,             // UndoSnapshot: 662 x 2 (0 previous, 1 current)
    STATE_ARRAY_CURVE_POINTS = 70,     // CurvePoints: 16 x 2 x 7
};

enum {
    SELECTION_SLOTS = 9,               // 0..6 the colours, 7 without a slider, 8 Gray
    SELECTION_GRAY_SLOT = 8,
    SELECTION_SLOT_COLUMNS = 5,
    SELECTION_TOLERANCE_COLUMN = 4,
    SELECTION_TOLERANCE_DEFAULT = 50,
    SELECTION_RANGE_COLUMNS = 7,
    SELECTION_DEFAULT_RANGES = 8,      // slots 0..7 have default ranges; slot 8 stays 0
    STATE_CURVE_RANGE = 159,
};

// The Modes (value of control 0).
enum EffectsMode { MODE_EASY = 0, MODE_QUICK_EDIT = 1, MODE_PHOTOGRAPHY = 2, MODE_ADVANCED = 3, MODE_ADVANCED_PLUS = 4 };

// What the settings state does differently in each product: the events it sends and the
// controls it treats apart. Lists end with -1.
struct EffectsStateRules {
    const int *colourSwatches;      // restored values also become the swatch's background
    const int *resetSkips;          // controls a reset leaves alone besides the split view and zoom
    const int *resetCommits;        // EV_COMMAND after a reset's values, in order
    const int *resetRecommits;      // EV_COMMAND after the curves, each when it was non-zero before
    const int *restoreCurveSwitches;     // EV_COMMAND after a restore
    int restoreCommitUnlessQuickEdit;    // EV_COMMAND after a restore unless in Quick Edit (-1 none)
    const int *restoreTypeCommits;       // EV_COMMAND after the curve group is updated
    int groupPanelMode;             // the Mode whose group combo 303 gets EV_COMMAND (-1 none)
    // The product's choice of the curve group (UpdateCurveGroup) and its tool buttons'
    // bitmaps (UpdateToolIcons); null: nothing.
    void (*UpdateCurveGroup)();
    void (*UpdateToolIcons)();
};

// The selected point of the curve that the curve editor shows, -1 for none.
extern int gSelectedCurvePoint;

// The default rising and falling hue edges and channel weights of slots 0..7.
extern const int kDefaultSelectionRanges[SELECTION_DEFAULT_RANGES][SELECTION_RANGE_COLUMNS];

// The profile whose rules and names the operations below use (ProductInit binds it; the
// tests bind each profile in turn). Binding also gives the host the state's undo reset and
// slot store and restore, with which it keeps each open image's own settings.
void BindEffectsState(const EffectsProfile &profile);
const EffectsProfile &BoundEffectsProfile();

// ------------------------------------------------------------------ the live tables

// Creates CurvePoints (every curve reset), SelectionSlotTable (Tolerance 50),
// SelectionRangeTable (defaults) and SettingsSlots (zero), in that order. 1, 0 when an array
// could not be made.
int CreateSettingsArrays();
// Curves first..last (held to 0..6) become (0, 0), (159, 159); the selected point is
// cleared; in Advanced Mode with the Main page showing the curve control is redrawn.
void ResetCurves(int first, int last);
// The default hue ranges and weights into slots 0..7 of SelectionRangeTable.
void ResetSelectiveTable();
// ResetSelectiveTable when any of slots 0..6 has an empty edge (start equal to end).
void ValidateSelectiveTable();
// SelectionSlotTable to 0 with every Tolerance 50, the default ranges, and the hue range
// bar redrawn when it is shown.
void ResetSelectionSlots();
// Every setting back to its default (the window title, the controls with a default, the
// curves, the Select tables, the cross centres; the preset list's selection too when
// clearPresetSelection is set; a brush Opacity below 10 becomes 100).
void ResetControlsToDefaults(int clearPresetSelection);

// ------------------------------------------------------------------ columns and slots

// The live state as one column (662 ints) and back. ApplySettingsTables puts only the
// tables (curves, Select tables, centres) into place, with every count held to its table;
// the controls are RestoreSettingsSlot's business.
void CaptureSettingsState(int *column);
void ApplySettingsTables(const int *column);

// Non-zero when the column of the array holds a state (its filled marker).
int IsSettingsSlotFilled(int array, int column);
// The live state into the column, marked filled. 1, 0 when the array has no such column.
int StoreSettingsSlot(int array, int column);
// Applies a stored column: 0 when it is empty or missing (nothing changes), else 1. all = 1
// restores every saved control but the zoom (129); all = 0 also keeps the split view (39),
// Multi (136) and the tab controls (the preview tabs 141). The Mode comes first (with its
// commit event when it changes or before the window was first shown), then the controls,
// the tables, the range check and the refresh of the panels that depend on them.
int RestoreSettingsSlot(int array, int column, int all);

// ------------------------------------------------------------------ undo

// (Re)creates UndoSnapshot with both columns holding the live state; both buttons grey.
void InitUndo();
// After a rendered preview: the current column becomes the previous one and the live state
// the current one (undo button on, redo grey); the render that follows an undo or redo
// records nothing. Nothing before InitUndo.
void RecordUndoStep();
// One step back / forward: the two columns change places and the current one is restored
// with all = 0.
void UndoSettings();
void RedoSettings();
// Whether the undo (294) or redo (295) button offers its step (shows its "_off" bitmap).
int IsUndoAvailable();
int IsRedoAvailable();

// ------------------------------------------------------------------ the settings file

// ProductInit's part of the settings file: reads the profile's settings file into
// SettingsSlots (the preview tabs take the slot it names) and restores that slot with
// all = 1. 1 when the file was read; 0 when there is none (a first run), with nothing
// changed.
int LoadSettingsFile(int lightroom);
// The current slot and every empty slot take the live state, then the file is written
// (the first run's form of the file, and OK's). 1 when written (a failure is reported).
int SaveSettingsFile(int lightroom);
