// Tintora's control indices, the values of its combo boxes, its internal commands and the
// numbered arrays it keeps. The control index is the program-wide address of a setting: the
// renderer reads ControlValues by these numbers.
#pragma once

enum TintoraControl {
    TC_ADJUST_CAST = 4,          // slider -100..100
    TC_COLOUR_SLIDER_1 = 5,      // the three sliders of the colour model
    TC_COLOUR_SLIDER_2 = 6,
    TC_COLOUR_SLIDER_3 = 7,
    TC_EXPOSURE = 8,             // -300..300, shown as EV / 100
    TC_EXPOSURE_FIX = 9,         // ExposureFixMode
    TC_MULTI = 12,
    TC_SENSITIVITY = 13,         // -100..100
    TC_SHOW_BLOWN = 17,
    TC_AUTO_CONTRAST = 20,       // AutoContrastLevel
    TC_PRECISE = 21,
    TC_LINK_BOXES = 23,
    TC_HISTO_FIX = 24,
    TC_SPLIT_VIEW = 25,
    TC_INSTANT_PREVIEW = 27,
    TC_MODE = 28,                // 0 Easy, 1 Expert
    TC_NEUTRAL = 29,
    TC_SOURCE_BOX = 30,
    TC_MEASURE_METHOD = 31,      // CastMeasureMethod
    TC_TARGET_BOX = 32,
    TC_BOOST = 33,
    TC_BW_VIEW = 39,
    TC_CONTRAST = 40,            // 0..1500 (Manual: -100..100)
    TC_HIGHLIGHTS = 41,          // -64..64
    TC_SHADOWS = 43,             // -64..64
    TC_COLOUR_NAME = 44,
    TC_HELP_TEXT = 47,
    TC_SAT_FIX = 49,
    TC_H_CONTRAST = 51,          // -64..64
    TC_S_CONTRAST = 52,          // -64..64
    TC_SAT_METHOD = 54,
    TC_SATURATION = 55,          // -100..100
    TC_HELP_UPDATING = 59,
    TC_CAST_TYPE = 60,           // CastType
    TC_COLOUR_MODEL = 62,        // ColorModel
    TC_UNDO = 72,
    TC_CAST_HIGHLIGHTS = 81,     // -100..100
    TC_CAST_SHADOWS = 82,        // -100..100
    TC_BW_BEFORE_CORRECTION = 83,
    TC_CAST_STATISTICS = 94,
    TC_RENDER_TIME = 97,
    TC_SETTINGS_TAB = 111,       // 0 Help, 1 Histo, 2 Info, 3 Prefs
    TC_PREVIEW = 229,
};

// Control 60.
enum CastType {
    CAST_OFF = 0,
    CAST_AUTODETECT = 2,
    CAST_STANDARD = 3,
    CAST_GREEN = 4,
    CAST_RED_ORANGE = 5,
    CAST_STANDARD_LIGHT = 7,
    CAST_SPECIAL_CASE = 8,
    CAST_OLD_PHOTO = 9,
    CAST_EXTREME = 10,
};

// Control 31.
enum CastMeasureMethod {
    MEAS_SAMPLE_AREA = 0,
    MEAS_AUTO1 = 1,
    MEAS_AUTO2 = 2,
    MEAS_AUTO3 = 3,
    MEAS_AUTO5 = 4,
    MEAS_MANUAL = 5,
    MEAS_PRESET = 6,
    MEAS_AUTO4 = 7,
};

// Control 62; row 4 is a separator.
enum ColorModel {
    MODEL_RGB = 0,
    MODEL_HSL = 1,
    MODEL_LAB = 2,
    MODEL_YCBCR = 3,
    MODEL_SEPARATOR = 4,
    MODEL_COLOR_TEMPERATURE = 5,
};

// Control 20.
enum AutoContrastLevel {
    ACON_OFF = 0,
    ACON_MILD = 2,
    ACON_NORMAL = 3,
    ACON_STRONG = 4,
    ACON_INTENSE = 5,
    ACON_EXTREME = 6,
    ACON_MANUAL = 8,
};

// Control 9.
enum ExposureFixMode {
    EXFIX_OFF = 0,
    EXFIX_AUTODETECT = 2,
    EXFIX_ENHANCE_SHADOWS = 3,
    EXFIX_BALANCE_MIDTONES = 4,
    EXFIX_FIX_HIGHLIGHTS = 5,
    EXFIX_MILD = 7,
    EXFIX_NORMAL = 8,
    EXFIX_STRONG = 9,
    EXFIX_INTENSE = 10,
    EXFIX_EXTREME = 11,
};

// Control 54.
enum SaturationMethod {
    SAT_NORMAL = 0,
    SAT_MEDIAN = 2,
    SAT_LUMINANCE = 3,
    SAT_AVERAGE = 4,
    SAT_RED = 6,
    SAT_GREEN = 7,
    SAT_BLUE = 8,
    SAT_CYAN = 9,
    SAT_MAGENTA = 10,
    SAT_YELLOW = 11,
};

// Control 25.
enum SplitView {
    SPLIT_OFF = 0,
    SPLIT_RIGHT = 2,
    SPLIT_LEFT = 3,
    SPLIT_BOTTOM = 4,
    SPLIT_TOP = 5,
    SPLIT_CAST_TYPES_VERT = 7,
    SPLIT_CAST_TYPES_HORIZ = 8,
    SPLIT_ADJUST_CAST = 9,
    SPLIT_HUE_STRIPES = 11,
    SPLIT_TEMP_STRIPES = 12,
    SPLIT_HUE_GRID = 13,
    SPLIT_TEMP_GRID = 14,
    SPLIT_EXPOSURE_STRIPES = 16,
};

// Internal commands that Tintora sends to its own HandleControlEvent (with EV_USER).
enum TintoraCommand {
    TNCMD_SHOW_HISTOGRAM = 0,
    TNCMD_HISTOGRAM_STATS = 1,
    TNCMD_AUTO_ANALYSIS = 4,     // value 0 the source, 1 the output -> packed cast colour
    TNCMD_MEASURE_SAMPLE = 5,    // value 0/2 area 1/2 in the source, 1/3 in the output -> packed mean
    TNCMD_APPLY_CAST = 6,
    TNCMD_APPLY_MODE_LAYOUT = 7,
    TNCMD_WRITE_LOG = 9,
};

// The numbered arrays of the renderer.
enum TintoraArray {
    ARRAY_CAST_UNDO_SNAPSHOT = 0,      // 129 x 2 ints
    ARRAY_MULTI_VIEW_COPY = 1,         // w x h x 3, only during a tone pass
    ARRAY_FIX_INPUT_HISTOGRAM = 2,     // 256 ints
    ARRAY_CAST_WEIGHT_DARK = 3,        // 256 * s
    ARRAY_FIX_CANDIDATE_HISTOGRAM = 4, // 256 ints
    ARRAY_CAST_WEIGHT_BELL = 6,        // 256 * s
    ARRAY_EXPOSURE_CURVE = 7,
    ARRAY_LEVELS_HISTOGRAM = 8,        // 256 * s x 2 ints
    ARRAY_HIGHLIGHT_SHADOW_CURVE = 9,  // 256 * s ints
    ARRAY_LANGUAGE_TEXTS = 12,
    ARRAY_CAST_WEIGHT_ROOT = 14,       // 256 * s
};
