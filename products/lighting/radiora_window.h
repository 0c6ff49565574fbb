// What the parts of Radiora's window code share: the further controls it uses by number, the
// event handler's frame (each concern a handler of its own, tried in turn) and the operations
// one part calls in another.
#pragma once
#include <string>

#include "framework/filter_state.h"
#include "products/lighting/control_ids.h"
#include "products/lighting/render_state.h"

enum RadioraWindowControl {
    RC_METHOD_LABEL = 7,
    RC_PRESET_MENU = 13,
    RC_SPOTS_MENU = 17,
    RC_PIXEL_HSL = 57,
    RC_HELP_UPDATING = 59,
    RC_PIXEL_SWATCH = 66,
    RC_PIXEL_RGB = 67,
    RC_HELP_TEXT = 69,
    RC_HISTO_ZOOM = 77,
    RC_ON_RESET = 79,
    RC_MANUAL = 80,
    RC_ON_START_UP = 81,
    RC_RESET = 82,
    RC_LANGUAGE = 83,
    RC_HISTOGRAM_PERCENTS = 88,
    RC_HISTOGRAM_STYLE = 89,
    RC_ZOOM_OUT = 90,
    RC_ZOOM_IN = 91,
    RC_HISTOGRAM_PEAK = 92,
    RC_HISTOGRAM_TYPE = 93,
    RC_HISTOGRAM_BOX = 94,
    RC_MASK_TAB = 105,
    RC_SETS_TAB = 106,
    RC_FIT = 138,
    RC_ACTUAL_SIZE = 139,
    RC_HAND_TOOL = 199,
    RC_CROSS_TOOL = 200,
    RC_EYEDROPPER_TOOL = 201,
    RC_SPLIT_TOOL = 202,
    RC_PICTURE = 203,
    RC_PIXEL_POSITION = 218,
    RC_PREVIEW_AREA = 251,
    RC_CANCEL = 254,
    RC_OK = 255,
};

// activeTool
enum RadioraTool { TOOL_HAND = 0, TOOL_CROSS = 1, TOOL_EYEDROPPER = 2, TOOL_SPLIT = 3 };

// The preview's cursors: the product's resource cursors, and the system arrow.
enum RadioraCursor {
    CURSOR_HAND = 103,
    CURSOR_EYEDROPPER = 105,
    CURSOR_OTHER_SPOT = 106,    // over a spot that is not selected
    CURSOR_SPLIT_LR = 107,      // the split line of the right and left views
    CURSOR_SPLIT_TB = 108,      // of the bottom and top views
    CURSOR_CROSS = 110,         // the cross tool and the Multi focus
    CURSOR_ARROW = 32512,       // over the selected spot
};

enum {
    TIMER_RENDER = 0,           // renders once after drags and key moves
    TIMER_KEYS = 1,             // the key poll, every 25 ms
    TEXT_MANUAL_MISSING = 177,
    TEXT_PEAK_FORMAT = 178,
    TEXT_PERCENT_FORMAT = 179,
    ARRAY_HISTOGRAMS = 5,
    GREY_BOX = 8421504,         // a colour box's grey 128
};

// Sheets of the settings tab 107.
enum { SHEET_HELP = 0, SHEET_HISTO = 1, SHEET_INFO = 2, SHEET_PREFS = 3 };

// ------------------------------------------------------------------ the event handler's frame

// A handler's answer when the event is not its own; the next handler is tried.
enum { NOT_MINE = -1 };

int HandlePreviewEvent(FilterState *state, int control, int event, int previous);   // preview_tools.cpp
int HandleSpotEvent(FilterState *state, int control, int event, int previous);      // spots.cpp
int HandleWindowEvent(FilterState *state, int control, int event, int previous);    // window_events.cpp
int HandleControlLink(FilterState *state, int control, int event, int previous);    // control_links.cpp

// Internal commands (EV_USER): their results.
int SelectSpotCommand(FilterState *state, int row);
int DeleteSpotCommand(FilterState *state, int value);
int ResetCommand(FilterState *state, int value);
int ShowHistogramCommand(FilterState *state, int value);
int HistogramStatsCommand(FilterState *state, int value);

// ------------------------------------------------------------------ operations

// A command event to the product's own handler, as a click sends it: the control's value is
// set first, then the event with the value from before.
int SendCommand(int control, int value);
// Language text n with its backslashes made line breaks (for message boxes).
std::string RadioraMessage(int n);

// The preview's zoom divisor (at least 1).
int PreviewScale(const FilterState *state);
// The tool buttons' pictures for the active tool in the current mode.
void ShowToolBitmaps(FilterState *state);
// The preview cursor of the tool in use.
void SetPreviewCursor(FilterState *state, int cursor);
// The split tool's cursor for the split view and Multi.
int SplitCursor(const FilterState *state);
// With Multi on, the Multi views show the middle of the visible part of the image.
void CentreMultiFocus(FilterState *state);

// Spot table
int SpotCount();
// selectedSpot back inside the table after it shrank.
void KeepSelectedSpotInTable(FilterState *state);
// The six spot sliders into fields 2..7 of the selected spot (reflection as the slider has it,
// or 100 in Virtual Studio when asMode).
void StoreSpotSliders(FilterState *state, bool asMode);

// Colour mask table: the colour sliders into column c (range 0 in Colors when asMode), and
// column c into the sliders.
void StoreColourSliders(FilterState *state, int column, bool asMode);
void ShowColourColumn(int column);

// The picture over the whole window (key B).
bool PictureShown();
void ShowPicture();
void HidePicture();
