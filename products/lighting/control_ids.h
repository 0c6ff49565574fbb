// Radiora's control indices, the values of its combo boxes, its internal commands and the
// numbered arrays it keeps. The control index is the program-wide address of a setting: the
// renderer reads ControlValues by these numbers, the settings files store them in this order.
#pragma once

enum RadioraControl {
    RC_MODE = 0,                 // RadioraMode
    RC_MASK_RADIUS = 1,          // 0..1000, tenths of an image pixel
    RC_STRETCH = 2,
    RC_INSTANT_PREVIEW = 3,
    RC_LOG_SETTINGS = 4,
    RC_VIEW_H = 5,               // mask views: H, N, P, S
    RC_THRESHOLD = 6,            // 0..255
    RC_COLOR_FILTER = 8,         // 0..255, a hue
    RC_LIGHT_RANGE = 9,          // 0..100, softness of the Light Mask threshold
    RC_SHIFT = 10,               // 0..100
    RC_MASK_RANGE = 11,          // 0..100, amplification of the Contrast and Brightness masks
    RC_ANTI_HALO = 12,           // 0..100
    RC_VIEW_N = 14,
    RC_VIEW_P = 15,
    RC_VIEW_S = 16,
    RC_SPOT_MARKERS = 18,        // "+"
    RC_MASK_METHOD = 19,         // MaskMethod

    // set A; set B's control is set A's plus RC_SET_B_OFFSET
    RC_LOCAL_CONTRAST_A = 20,    // 0..100
    RC_LOCAL_RADIUS_A = 21,      // 80..1000, tenths of an image pixel
    RC_SAT_REFERENCE_A = 22,     // SaturationReference
    RC_AMPLIFY_A = 23,           // -127..128
    RC_BRIGHTNESS_A = 24,        // -500..500
    RC_SATURATION_A = 26,        // -100..100
    RC_CONTRAST_A = 27,          // -100..100
    RC_INVERT = 30,              // colour mask
    RC_RED_A = 31,               // -127..128
    RC_GREEN_A = 32,
    RC_BLUE_A = 33,
    RC_ADJUST_A = 34,            // -100..100, scales the three shifts
    RC_COLOR_METHOD_A = 35,      // ColorMethod
    RC_COLOR_BOX_A = 36,
    RC_MULTI = 37,
    RC_SPLIT_VIEW = 38,          // SplitView
    RC_BW = 39,

    RC_LOCAL_CONTRAST_B = 40,
    RC_LOCAL_RADIUS_B = 41,
    RC_SAT_REFERENCE_B = 42,
    RC_AMPLIFY_B = 43,
    RC_BRIGHTNESS_B = 44,
    RC_SATURATION_B = 46,
    RC_CONTRAST_B = 47,
    RC_RED_B = 51,
    RC_GREEN_B = 52,
    RC_BLUE_B = 53,
    RC_ADJUST_B = 54,
    RC_COLOR_METHOD_B = 55,
    RC_COLOR_BOX_B = 56,

    RC_PREVIEW = 58,
    RC_SPOT_SIZE = 60,           // 0..10000
    RC_SPOT_OVALITY = 61,        // 0..100
    RC_SPOT_HARDNESS = 62,       // 0..512
    RC_SPOT_INTENSITY = 63,      // -255..255
    RC_SPOT_ANGLE = 64,          // -90..90
    RC_SPOT_REFLECTION = 65,     // -100..100
    RC_COLOR_RADIUS = 70,        // 0..1000
    RC_COLOR_RANGE = 71,         // -100..100
    RC_SHOW_BLOWN = 72,
    RC_COLOR_INTENSITY = 73,     // 0..255
    RC_COLOR_CHOICE = 74,        // column of ColorMaskTable
    RC_COLOR_IMPACT = 76,        // 0..100
    RC_RENDER_TIME = 84,
    RC_ZOOM = 87,
    RC_SETTINGS_TAB = 107,       // 0 Help, 1 Histo, 2 Info, 3 Prefs
    RC_FADE = 129,               // 0..100
    RC_MULTI_CPU_OFF = 219,
};

enum { RC_SET_B_OFFSET = 20 };

// Control 0. Rows 3 and 7 are separators.
enum RadioraMode {
    RDM_BRIGHTNESS_CONTRAST = 0,
    RDM_SHADOWS_HIGHLIGHTS = 1,
    RDM_VIRTUAL_STUDIO = 2,
    RDM_BRIGHTNESS_CONTRAST_PRO = 4,
    RDM_SHADOWS_HIGHLIGHTS_PRO = 5,
    RDM_VIRTUAL_STUDIO_PRO = 6,
    RDM_COLORS = 8,
    RDM_COLOR_REPLACE = 9,
    RDM_COLORS_PRO = 10,
};

// Control 19. Row 3 is a separator.
enum MaskMethod {
    MSK_CONTRAST = 0,
    MSK_BRIGHTNESS = 1,
    MSK_BW = 2,
    MSK_LIGHT = 4,
};

// Controls 35 and 55. Row 1 is a separator.
enum ColorMethod {
    CAM_NORMAL = 0,
    CAM_STANDARD = 2,
    CAM_LINEAR = 3,
    CAM_SOFT = 4,
};

// Controls 22 and 42. Rows 1 and 5 are separators.
enum SaturationReference {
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

// Control 38. Row 1 is a separator.
enum SplitView {
    SPLIT_OFF = 0,
    SPLIT_RIGHT = 2,
    SPLIT_LEFT = 3,
    SPLIT_BOTTOM = 4,
    SPLIT_TOP = 5,
};

// Internal commands that Radiora sends to its own HandleControlEvent (with EV_USER).
enum RadioraCommand {
    RDCMD_SHOW_HISTOGRAM = 0,
    RDCMD_HISTOGRAM_STATS = 1,
    RDCMD_WRITE_SETTINGS = 2,
    RDCMD_READ_SETTINGS = 3,     // value 0, or -12345 for a silent load
    RDCMD_APPLY_MODE = 4,        // value: the previous mode
    RDCMD_SELECT_SPOT = 5,       // value: the spot's row
    RDCMD_DELETE_SPOT = 6,
    RDCMD_RESET = 8,
    RDCMD_WRITE_LOG = 9,
    RDCMD_LOAD_LANGUAGE = 15,
};

// The numbered arrays of the product.
enum RadioraArray {
    ARRAY_BLEND_MASK = 0,            // WorkRect; 1/2 bytes, spot masks 2/4 bytes
    ARRAY_SECOND_MASK = 1,           // WorkRect; 1/2 bytes
    ARRAY_LOCAL_CONTRAST_BASE_A = 2, // WorkRect; 1/2 bytes
    ARRAY_LOCAL_CONTRAST_BASE_B = 3,
    ARRAY_MULTI_VIEW_COPY = 4,       // WorkRect x 3 channels; 1/2 bytes
    ARRAY_TONE_LUT_A = 7,            // 256 x 1 byte or 32768 x 2 bytes
    ARRAY_COLOR_METHOD_CURVES = 8,   // 256 x 2, 1 byte
    ARRAY_TONE_LUT_B = 9,
    ARRAY_SPOT_TABLE = 11,           // 8 x spots, ints
    ARRAY_COLOR_MASK_TABLE = 12,     // 6 x 4, ints
    ARRAY_PRESET_PATHS = 13,
    ARRAY_LANGUAGE_TEXTS = 14,
    ARRAY_MASK_CACHE_KEY = 19,       // 16 ints
    ARRAY_UNDO_SNAPSHOT = 88,        // 257 x 2 ints
    ARRAY_LANGUAGE_SCRATCH = 99,
};

// Rows of the long text table used by the renderer.
enum { TEXT_SHOW_BLOWN_HIGHLIGHTS = 158 };
