// What the parts of Depthon's window code share: the event handler's frame (each concern a
// handler of its own, tried in turn), the internal commands, the language texts and the
// operations one part calls in another.
#pragma once
#include "framework/filter_state.h"
#include "products/contrast/control_ids.h"
#include "products/contrast/control_table.h"
#include "products/contrast/render_state.h"

// Sheets of the tabs.
enum { SHEET_MIX = 0, SHEET_DYNAMIC = 1, SHEET_ADAPTIVE = 2, SHEET_LOCAL = 3 };
enum { SHEET_GLOBAL = 0, SHEET_SATURATION = 1, SHEET_MASK = 2 };
enum { SHEET_HELP = 0, SHEET_HISTO = 1, SHEET_INFO = 2, SHEET_PREFS = 3 };

enum {
    DP_ARRAY_LANGUAGE_SCRATCH = 99,
    LONG_TEXT_ROWS = 266,      // the long-text table holds rows 0..266
    SHORT_TEXT_ROWS = 99,      // the short-text table holds rows 0..99
    LANGUAGE_GERMAN_ROW = 1,
    BUILT_PATH_CHARS = 255,    // every path the product builds
    TIMER_KEYS = 1,
    SETTING_CONTROLS = 240,    // controls 0..239 hold settings
    OWN_DEFAULTS_PATH_CHARS = 256,
};

// Long texts (table 24) the window code shows besides the help of each control.
enum {
    TEXT_PREVIEW_HELP = 182,
    TEXT_S_CONTRAST_HELP = 244,
    TEXT_NO_DESCRIPTION = 256,
    TEXT_CLOAK_QUESTION_1 = 257,
    TEXT_CLOAK_QUESTION_2 = 258,
    TEXT_CLOAK_FAILED = 259,
    TEXT_OWN_DEFAULTS_MISSING = 261,
    TEXT_MANUAL_INTRO = 263,
    TEXT_MANUAL_MISSING = 264,
    TEXT_WELCOME = 266,
};

// Short texts (table 25): menu items, titles and messages.
enum {
    STEXT_LAYER_TABS = 60,
    STEXT_GLOBAL_TABS = 61,
    STEXT_RESET_DEFAULT = 69,
    STEXT_COPY_TO_SLOT_1 = 75,
    STEXT_CHOOSE_COLOUR = 83,
    STEXT_OPEN_PRESET = 84,
    STEXT_SAVE_PRESET = 85,
    STEXT_OPEN_TITLE = 86,
    STEXT_OPEN_FAILED = 87,
    STEXT_SAVE_TITLE = 88,
    STEXT_SAVE_FAILED = 89,
    STEXT_BLOWN_HIGHLIGHTS = 93,
    STEXT_OWN_DEFAULTS_TITLE = 94,
    STEXT_PEAK_FORMAT = 95,
    STEXT_SHARES_FORMAT = 96,
    STEXT_MULTI_CPU = 97,
};

// ------------------------------------------------------------------ the event handler's frame

// A handler's answer when the event is not its own; the next handler is tried.
enum { NOT_MINE = -1 };
typedef int (*DepthonEventHandler)(FilterState *state, int control, int event, int previous);

int HandleWindowEvent(FilterState *state, int control, int event, int previous);     // window_events.cpp
int HandleToolEvent(FilterState *state, int control, int event, int previous);       // tools.cpp
int HandleMenuEvent(FilterState *state, int control, int event, int previous);       // menus.cpp
int HandleSettingsEvent(FilterState *state, int control, int event, int previous);   // settings_commands.cpp

// ------------------------------------------------------------------ commands and operations

int WriteSettingsCommand(FilterState *state, int value);   // settings_commands.cpp
int ReadSettingsCommand(FilterState *state, int value);
int WriteLogCommand(FilterState *state, int value);
int ResetCommand(FilterState *state, int value);           // menus.cpp
int LoadLanguageCommand(FilterState *state, int value);    // window_events.cpp
int ShowHistogramCommand(FilterState *state, int value);
int HistogramStatsCommand(FilterState *state, int value);

// The mode layout for the Mode combo's value; previous is the mode shown so far (-1 after a
// language load). Returns 0, so that the combo's action renders the preview.
int ApplyModeLayout(FilterState *state, int previous);
// The slot tab's command: the slot left is previous, the slot shown now is c230.
int SwitchPreviewSlot(FilterState *state, int previous);
// The copy menu of the slot tab.
int ShowCopyMenu(FilterState *state);

// The settings path buffer of FilterState (511 characters).
char *PathBuffer(FilterState *state);
// fileName of the data folder into the path buffer (for writing or reading): 1, or 0 when
// no usable path was found (the buffer then holds "").
int PutDataFilePath(FilterState *state, const char *fileName, int forWriting);
// The log of the current image ("<logfiles>\<image file name>.dpp") into the path buffer:
// 1, or 0 when no image is open or the path does not fit (the buffer then holds "").
int PutLogPath(FilterState *state);
// Writes "Depthon.ini" now (1 when written).
int WriteSettingsFileNow(FilterState *state);
// Writes "DPdialog.ini" with the restore size while the window is maximised.
void WriteWindowSizeFileNow(FilterState *state);

// The product's key below HKEY_LOCAL_MACHINE "Software\Quorvane" for the edition that runs.
const char *DepthonInstallKey();
// Row n of the long or short texts; "" when the table is missing or the row empty.
const char *LongText(int row);
const char *ShortText(int row);
// A command event to the product's own handler as a click sends it: the control's value is
// set first, then the event with the value from before.
int SendCommand(int control, int value);
// The preview's cursor (previewCursor) applied.
void ApplyPreviewCursor(FilterState *state);
// The strength a freshly chosen layer gets (F) and the Mix sheet's reset strength (M).
int FreshStrength(const FilterState *state);
int MixResetStrength(const FilterState *state);
