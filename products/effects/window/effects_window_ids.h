// The controls of the effects products' filter window that the shared event handler, start-up
// and render hooks address by number. Both products use the same numbers for them; where the
// colour effects product differs, its profile says so.
#pragma once

enum EffectsControlIds {
    EC_MODE = 0,                 // 0 Easy, 1 Quick Edit, 2 Photography, 3 Advanced, 4 Advanced+
    EC_MASK_METHOD = 1,
    EC_SHOW_MASK = 16,           // the two "M" buttons: -1 on, 0 off
    EC_SHOW_BRUSH = 17,
    EC_ZONES = 38,
    EC_SPLIT_VIEW = 39,          // 0 off, 1 separator, 2..5 the views
    EC_CONVERSION_HUE = 50,
    EC_SELECTED_BRIGHTNESS = 60, // 60..64 edit the selected colour slot's five columns
    EC_SELECTED_TOLERANCE = 64,
    EC_FRAME_INSIDE = 65,
    EC_FRAME_OUTSIDE = 66,
    EC_HUE_BAR = 67,
    EC_FRAME_BORDER = 69,
    EC_RESET = 84,
    EC_ZOOM_OUT = 91,
    EC_ZOOM_IN = 92,
    EC_MANUAL = 98,              // "?": the HTML manual, or the PDF one for MARK_PDF_MANUAL
    EC_CURVE = 100,
    EC_PRESET_LIST = 124,
    EC_PRESET_FILTER_BUTTON = 126,  // the "-" beside the category filter
    EC_ZOOM_COMBO = 129,
    EC_MULTI = 136,
    EC_ZOOM_FIT = 138,
    EC_ZOOM_100 = 139,
    EC_PREVIEW_TABS = 141,
    EC_SELECTED_SLOT = 158,
    EC_CURVE_READOUT = 169,
    EC_GRAY_MARKER = 226,        // the Gray row's marker on the Select page
    EC_CONVERSION_BOX = 231,
    EC_CONVERSION_SATURATION = 232,
    EC_CONVERSION_LIGHTNESS = 233,
    EC_SLOT_COLOUR_TEXT = 240,   // its text colour colours the hue bar's markers
    EC_CONVERSION_TYPE = 270,    // 0 "Color Filter"
    EC_EDGE_SEED = 279,          // the frame edge's seed box, 0..999,999
    EC_FRAME_WIDTH_TEXT = 290,
    EC_UNDO = 294,
    EC_REDO = 295,
    EC_GROUP_COMBO = 303,
    EC_GROUP_PREV = 305,
    EC_GROUP_NEXT = 306,
    EC_MAIN_TAB = 310,
    EC_INFO_TAB = 311,
    EC_HISTOGRAM_CHANNEL = 312,
    EC_PRESET_LIST_OPTIONS = 313,
    EC_HISTOGRAM_STYLE = 314,
    EC_TIMING_TEXT = 315,
    EC_IMAGE_INFO = 320,
    EC_ON_START_UP = 322,        // 0 Default Settings, 1 Previous, 2 Own Defaults, 3 Logged
    EC_PREVIEW_BACKGROUND = 323, // the preview's background colour box (Prefs page)
    EC_RESET_SOURCE = 324,       // the button beside Reset: the reset source 0..3
    EC_PANEL_ORDER = 325,
    EC_HELP_TEXT = 326,
    EC_HELP_CHECK = 328,
    EC_MULTI_CPU_OFF = 329,
    EC_HISTOGRAM_NO_GAPS = 330,
    EC_PRESET_PANEL_WIDTH = 331,
    EC_HISTOGRAM = 332,
    EC_INSTANT_PREVIEW = 333,
    EC_HISTOGRAM_ZOOM = 334,
    EC_NAVIGATOR = 337,
    EC_LANGUAGE = 338,
    EC_PREVIEW_SWITCH = 339,     // "Preview": the effect on or off in the preview
    EC_HAND_TOOL = 340,          // 340..344: hand, eyedropper, cross, brush, split line
    EC_EYEDROPPER_TOOL = 341,
    EC_CROSS_TOOL = 342,
    EC_BRUSH_TOOL = 343,         // its value: 1 eraser, 2 brush
    EC_SPLIT_TOOL = 344,
    EC_BRUSH_AMOUNT = 346,
    EC_BRUSH_OPACITY = 347,
    EC_BRUSH_HARDNESS = 345,
    EC_MAIN_COLOUR_SHEETS = 348, // the sub-sheets of the Main page
    EC_CATEGORY_COMBO = 349,     // 0 "Show All"
    EC_BRUSH_SIZE = 350,
    EC_COMBINE = 351,
    EC_SELECT_SHEETS = 353,      // the sub-sheets of the Select page (2: Colorkey, no Gray)
    EC_MASK_SHEETS = 356,
    EC_MENU_BAR = 357,
    EC_SELECT_CONTROLS = 358,
    EC_MAIN_RGB_SHEETS = 370,
    EC_ANTI_ALIASED_CURVE = 372,
    EC_HOST_COLOUR_DIALOG = 375,
    EC_BRUSH_TOLERANCE = 377,
    EC_MASK_PRESET_BAR = 378,    // " Off", "  +1" .. "  +5"; -1 none
    EC_MASK_KEY_COLOUR = 379,
    EC_SKIN = 381,               // 0 None, 1 Sliders Only, 2.. the schemes; 12 "Aero Dark"
    EC_PROGRESS = 394,
    EC_PREVIEW = 395,
};

// The preview tools (ActiveTool): the tool buttons 340 + tool.
enum EffectsTools { TOOL_HAND = 0, TOOL_EYEDROPPER = 1, TOOL_CROSS = 2, TOOL_BRUSH = 3, TOOL_SPLIT = 4 };

// Marker values in the previous-value argument when the product sends an event to itself.
enum EffectsMarkers {
    MARK_APPLY_AGAIN = 0xFFFF,           // apply the current state again without toggling it
    MARK_APPLY_QUIETLY = 0xEEEE,         // the same without the closing preview refresh
    MARK_TOOL_WITHOUT_MENU = 0x123456,   // select a tool without its long-press menu
    MARK_PDF_MANUAL = -123456789,        // the manual button opens the PDF manual
};

// Numbered arrays that the window side reads.
enum EffectsWindowArrays {
    ARRAY_HISTOGRAM_DATA = 5,      // the histogram panel's data, made by the renderer
    ARRAY_SETTINGS_SLOTS = 8,      // SettingsSlots: three SettingsState columns
    ARRAY_RANGE_TABLE = 19,        // SelectionRangeTable: 9 slots x 7 (hue positions in 0..3)
    ARRAY_SLOT_TABLE = 21,         // SelectionSlotTable: 9 slots x 5 columns
    ARRAY_NAVIGATOR_IMAGE = 39,    // the navigator's picture
    ARRAY_LONG_TEXTS = 24,         // the long language texts (help texts), 512-byte rows
};

// Language text rows that the frame shows.
enum { TEXT_WELCOME = 406 };
