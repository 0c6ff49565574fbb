// What the parts of Tintora's window code share: the product's names and files, the event
// handler's frame (each concern a handler of its own, tried in turn), and the operations one
// part calls in another.
#pragma once
#include "framework/filter_state.h"
#include "products/colour_correction/control_ids.h"
#include "products/colour_correction/render_state.h"

#define TINTORA_TITLE "Tintora 2.09"
#define TINTORA_DATA_FOLDER "Tintora2"
#define TINTORA_SETTINGS_FILE "Tintora.ini"
#define TINTORA_WINDOW_SIZE_FILE "TNdialog.ini"
#define TINTORA_WINDOW_SIZE_TAG "Tintora2.0"

// The further controls, commands and arrays that the window code uses by number.
enum TintoraWindowControl {
    TC_ON_START_UP = 11,
    TC_COLOUR_SWATCH = 18,
    TC_LINK_COMMAND = 22,        // the link command the product sends itself; no control
    TC_CONTRAST_LABEL = 26,
    TC_ON_RESET = 34,
    TC_LOG_SETTINGS = 38,
    TC_HELP_FRAME = 42,
    TC_EXPOSURE_FIX_LABEL = 45,
    TC_SAT_METHOD_LABEL = 53,
    TC_HISTO_ZOOM = 56,
    TC_CAST_TYPE_LABEL = 61,
    TC_PRESET_MENU = 68,
    TC_RESET = 73,
    TC_AUTO_1 = 74,
    TC_AUTO_2 = 75,
    TC_AUTO_3 = 76,
    TC_AUTO_4 = 77,
    TC_AUTO_5 = 78,
    TC_LANGUAGE = 79,
    TC_PIXEL_POSITION = 84,
    TC_ZOOM = 87,
    TC_HISTOGRAM_PERCENTS = 88,
    TC_HISTOGRAM_STYLE = 89,
    TC_ZOOM_IN = 90,
    TC_ZOOM_OUT = 91,
    TC_HISTOGRAM_PEAK = 92,
    TC_HISTOGRAM_TYPE = 93,
    TC_PIXEL_RGB = 95,
    TC_PIXEL_HSL = 96,
    TC_HISTOGRAM_BOX = 98,
    TC_PICTURE = 99,
    TC_MANUAL = 100,
    TC_CAST_TAB = 109,
    TC_BRIGHTNESS_TAB = 110,
    TC_FIT = 138,
    TC_ACTUAL_SIZE = 139,
    TC_IMAGE_INFO = 197,
    TC_HAND_TOOL = 199,
    TC_AREA_TOOL = 200,
    TC_EYEDROPPER_TOOL = 201,
    TC_SPLIT_TOOL = 202,
};

enum TintoraWindowCommand {
    TNCMD_WRITE_SETTINGS = 2,
    TNCMD_READ_SETTINGS = 3,
    TNCMD_RESET = 8,
    TNCMD_LOAD_LANGUAGE = 15,
};

// Sheets of the settings tab 111.
enum { SHEET_HELP = 0, SHEET_HISTO = 1, SHEET_INFO = 2, SHEET_PREFS = 3 };

enum {
    MODE_EASY = 0,
    MODE_EXPERT = 1,
    LANGUAGE_TEXT_ROWS = 256,   // the long-text table holds rows 0..256
    ARRAY_LANGUAGE_SCRATCH = 99,
    ARRAY_HISTOGRAMS = 5,
    LOAD_MODE_PREVIOUS = 1111,
    LOAD_MODE_OWN_DEFAULTS = 2222,
};

// ------------------------------------------------------------------ the event handler's frame

// A handler's answer when the event is not its own; the next handler is tried.
enum { NOT_MINE = -1 };
// One concern of HandleControlEvent: its result (0 lets the control's action run, 1 not), or
// NOT_MINE.
typedef int (*TintoraEventHandler)(FilterState *state, int control, int event, int previous);
// An internal command (EV_USER): its result.
typedef int (*TintoraCommandHandler)(FilterState *state, int value);

int HandleWindowEvent(FilterState *state, int control, int event, int previous);     // window_events.cpp
int HandleControlReaction(FilterState *state, int control, int event, int previous);   // control_reactions.cpp
int HandlePreviewTools(FilterState *state, int control, int event, int previous);      // preview_tools.cpp
int HandleCastControl(FilterState *state, int control, int event, int previous);       // cast_commands.cpp
int HandleResetAndPresets(FilterState *state, int control, int event, int previous);   // reset_presets.cpp

// ------------------------------------------------------------------ operations

// The layout of the Mode combo's current value; previous is the mode shown so far (-1 forces
// the layout). Returns 1.
int ApplyModeLayout(FilterState *state, int previous);
// The item lists of the split view 25 and Auto Contrast 20 for a mode, from the language
// texts; split view and Auto Contrast leave what the Easy lists do not hold.
void SetModeItemLists(int mode);
// The labels of the colour sliders 5, 6 and 7 for the current colour model, from the language
// texts.
void LabelColourSliders();

int MeasureSampleCommand(FilterState *state, int value);     // cast_commands.cpp
int AutoAnalysisCommand(FilterState *state, int value);
int ApplyCastCommand(FilterState *state, int value);
int ResetCommand(FilterState *state, int value);             // reset_presets.cpp
int WriteLogCommand(FilterState *state, int value);
int WriteSettingsCommand(FilterState *state, int value);     // settings_commands.cpp
int ReadSettingsCommand(FilterState *state, int value);
int LoadLanguageCommand(FilterState *state, int value);      // window_events.cpp
int ShowHistogramCommand(FilterState *state, int value);
int HistogramStatsCommand(FilterState *state, int value);

// Puts the path of a file of the data folder into the settings path buffer (for writing or
// reading): 1, or 0 when no usable path was found (the buffer then holds "").
int PutDataFilePath(FilterState *state, const char *fileName, int forWriting);
// Writes "Tintora.ini" (1) or says why not.
int WriteSettingsFileNow(FilterState *state);
// Writes "TNdialog.ini" with the window's size (and the restore size while maximised).
void WriteWindowSizeFileNow(FilterState *state);

// The product's key below HKEY_LOCAL_MACHINE "Software\Quorvane" for the edition that runs.
const char *TintoraInstallKey();
// Row n of the language texts; "" when the table is missing or the row empty.
const char *LanguageText(int row);
// A command event to the product's own handler, as a click sends it: the control's value is
// set first, then the event with the value from before.
int SendCommand(int control, int value);
// A choice of the Reset menu (items 1..13; 0: none) and of the preset menu (1 Open, 2 Save,
// 4 Undo, 6 and on the preset files of path table 13; 0: none), as the menus carry them out.
void RunResetMenuChoice(FilterState *state, int id);
void RunPresetMenuChoice(FilterState *state, int id);
// A pixel of the last render, the source (output false) or the rendered output, in preview
// pixels, as an 8-bit colour (16-bit channels divided by 128 and held in 0..255).
void ReadRenderedPixel(bool output, int x, int y, int rgb[3]);
// The sample areas measured (one, or the mean of both) and the cast put into the boxes.
void MeasureAndApply(FilterState *state);
// With Multi on, the section the Multi views show moves to the middle of what is visible.
void CentreMultiFocus(FilterState *state);
// Puts the log file of the image shown ("<log folder>\<image file name>.tnp") into the
// settings path buffer: 1, or 0 when there is no image or the path would not fit.
int LoggedSettingsPath(FilterState *state);
// The preview's cursor for the tool in use and the Shift and Ctrl keys (on every tick of the
// key timer when no shortcut key is down).
void TrackPreviewCursor(FilterState *state);
