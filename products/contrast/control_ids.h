// Depthon's control indices, the values of its combo boxes, its internal commands and the
// numbered arrays it keeps. The control index is the program-wide address of a setting: the
// renderer reads ControlValues by these numbers, the settings files store them in this order.
#pragma once

enum DepthonControl {
    DC_MODE = 0,                  // DepthonMode
    DC_LAYER_TAB = 7,             // 0 Mix, 1 Dynamic, 2 Adaptive, 3 Local
    DC_GLOBAL_TAB = 8,            // 0 Global, 1 Saturation, 2 Mask
    DC_INFO_TAB = 9,              // 0 Help, 1 Histo, 2 Info, 3 Prefs

    // Dynamic layer (sheet 7/1)
    DC_DETAIL = 10,               // 20..320, shown in tenths
    DC_STRENGTH = 12,             // 0..100
    DC_VARIATION = 14,            // 0..100
    DC_DYNAMIC_HIGHLIGHTS = 15,   // 0..100
    DC_DYNAMIC_SHADOWS = 16,      // 0..100
    DC_DYNAMIC_INTENSITY = 18,    // 0..100, the layer's strength in Dynamic Contrast mode

    // Adaptive layer (sheet 7/2)
    DC_SPEEDUP = 19,              // check box: the running envelope instead of the range one
    DC_ADAPTIVE_RADIUS = 30,      // 5..160, thousandths of the image's shorter side
    DC_RANGE = 31,                // 1..100
    DC_ADAPTIVE_HIGHLIGHTS = 32,  // -100..100
    DC_ADAPTIVE_SHADOWS = 33,     // -100..100
    DC_BOOST = 34,                // 0..100
    DC_SOFTEN = 35,               // 0..100
    DC_EDGE_RADIUS = 36,          // check box beside Radius: the radius follows the edges
    DC_ADAPTIVE_INTENSITY = 37,   // 0..100, the layer's strength in Adaptive Contrast mode
    DC_BOOST_SWITCH = 38,         // check box beside Boost: extrapolate outside the envelope

    // Local layer (sheet 7/3)
    DC_COMPRESS = 20,             // 0..200
    DC_EXPAND = 21,               // 0..200
    DC_LOCAL_RADIUS = 22,         // 0..160, hundredths of the shorter side in tenths of a pixel
    DC_SOFT_LIGHT = 24,           // 0..100
    DC_LOCAL_SHADOWS = 25,        // 0..100
    DC_LOCAL_INTENSITY = 29,      // 0..100, the layer's strength in Local Contrast mode

    DC_SPLIT_VIEW = 39,           // SplitView

    // Global sheet (8/0)
    DC_S_CONTRAST = 40,           // -100..100
    DC_STRETCH = 41,              // 0..128
    DC_EQUALIZE = 42,             // 0..100
    DC_POLARIZE = 43,             // -100..100
    DC_H_CONTRAST = 44,           // -100..100
    DC_CONTRAST_LINK = 45,        // check box: S-Contrast drives H-Contrast too
    DC_BRIGHTEN = 46,             // -300..300, shown as exposure values (divisor 100)

    DC_HISTO_ZOOM = 47,

    // Saturation (8/1) and Mask (8/2) sheets
    DC_COLOR2_PROTECT = 50,       // 0..128
    DC_COLOR1_PROTECT = 51,       // 0..128
    DC_COLOR1_BOX = 52,           // colour box: its background colour is the setting
    DC_METHOD_LABEL = 53,
    DC_SAT_METHOD = 54,           // SaturationReference
    DC_COLOR2_BOX = 55,
    DC_SAT_MASK = 58,             // 0..100
    DC_SATURATION = 59,           // -100..100
    DC_HIGHLIGHT_PROTECT = 60,    // 0..255
    DC_SHADOW_PROTECT = 62,       // 0..255
    DC_FADE = 64,                 // 0..100

    // Mix sheet (7/0): strengths and mix modes of the three layers in Novice and Expert mode
    DC_MIX_DYNAMIC = 70,          // 0..100
    DC_MIX_ADAPTIVE = 71,
    DC_MIX_LOCAL = 72,
    DC_DYNAMIC_MIX_LABEL = 73,
    DC_DYNAMIC_MIX = 74,          // MixMode
    DC_ADAPTIVE_MIX_LABEL = 75,
    DC_ADAPTIVE_MIX = 76,
    DC_LOCAL_MIX_LABEL = 77,
    DC_LOCAL_MIX = 78,

    DC_RESET = 84,
    DC_HISTOGRAM_BOX = 85,
    DC_HELP_UPDATING = 86,
    DC_HELP_FRAME = 87,
    DC_HELP_TEXT = 88,
    DC_MANUAL = 89,
    DC_ZOOM_OUT = 91,
    DC_ZOOM_IN = 92,
    DC_ZOOM = 129,                // rows 0..13 the divisors 1..12, 14, 16; row 15 Fit
    DC_INSTANT_PREVIEW = 130,
    DC_FX_VALUES = 132,
    DC_MULTI = 136,
    DC_FIT = 137,
    DC_LOG_SETTINGS = 138,
    DC_ZOOM_100 = 139,
    DC_MODE_LABEL = 140,
    DC_PRESET_MENU_BUTTON = 169,
    DC_LAYER_MENU_BUTTON = 170,
    DC_GLOBAL_MENU_BUTTON = 171,
    DC_IMAGE_INFO = 197,
    DC_HAND_TOOL = 199,
    DC_EYEDROPPER_TOOL = 200,
    DC_SPLIT_TOOL = 201,
    DC_HISTOGRAM_TYPE = 202,
    DC_HISTOGRAM_PEAK = 203,
    DC_HISTOGRAM_STYLE = 204,
    DC_HISTOGRAM_SHARES = 205,
    DC_SHOW_BLOWN = 206,
    DC_PIXEL_SWATCH = 207,
    DC_RGB_READOUT = 208,
    DC_HSL_READOUT = 209,
    DC_RENDER_TIME = 210,
    DC_START_UP_LABEL = 211,
    DC_ON_START_UP = 212,
    DC_ON_RESET_LABEL = 213,
    DC_ON_RESET = 214,
    DC_POSITION_READOUT = 215,
    DC_MULTI_CPU_OFF = 219,
    DC_LANGUAGE_LABEL = 227,
    DC_LANGUAGE = 228,
    DC_PREVIEW = 229,
    DC_PREVIEW_SLOTS = 230,
};

// Control 0. Rows 1 and 6 are separators.
enum DepthonMode {
    DPM_NOVICE = 0,
    DPM_GLOBAL_CONTRAST = 2,
    DPM_DYNAMIC_CONTRAST = 3,
    DPM_ADAPTIVE_CONTRAST = 4,
    DPM_LOCAL_CONTRAST = 5,
    DPM_EXPERT = 7,
};

// Controls 74, 76 and 78: how a layer is blended with the luminance.
enum MixMode {
    MIX_NORMAL = 0,
    MIX_HIGHLIGHTS = 1,
    MIX_SHADOWS = 2,
    MIX_EDGES = 3,
    MIX_SURFACE = 4,
};

// Control 54: the grey that Saturation moves the colours away from. 1 and 5 are separators.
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

// Control 39. Row 1 is a separator.
enum SplitView {
    SPLIT_OFF = 0,
    SPLIT_RIGHT = 2,
    SPLIT_LEFT = 3,
    SPLIT_BOTTOM = 4,
    SPLIT_TOP = 5,
};

// Internal commands, sent to the product's own handler with EV_USER.
enum DepthonCommand {
    DPCMD_SHOW_HISTOGRAM = 0,
    DPCMD_HISTOGRAM_STATS = 1,
    DPCMD_WRITE_SETTINGS = 2,
    DPCMD_READ_SETTINGS = 3,
    DPCMD_RESET = 8,
    DPCMD_WRITE_LOG = 9,
    DPCMD_LOAD_LANGUAGE = 83,
};

// The numbered arrays of the product. Shapes: rect = the render rectangle; image cells = 1 byte
// at 8 bits, 2 bytes at 16 bits.
enum DepthonArray {
    DP_ARRAY_MIXED_LUMINANCE = 0,   // rect, image cells; one render
    DP_ARRAY_SCRATCH = 1,           // envelopes (rect x 2), the Local blur (rect, 2 bytes), the histogram
    DP_ARRAY_TONE_TABLE = 2,        // the temporary envelope; then Equalize (row 0) and Stretch (row 1) maps
    DP_ARRAY_RADIUS_EDGES = 3,      // rect, image cells: the edge map that varies the Adaptive radius
    DP_ARRAY_HISTOGRAM = 5,         // the host's histogram data
    DP_ARRAY_LOCAL_LAYER = 6,       // rect, 2-byte cells; cached between previews
    DP_ARRAY_LUMINANCE = 7,         // rect, image cells: Y of the source after Brighten
    DP_ARRAY_LAYER_KEYS = 9,        // 3 x 15 ints: LayerCacheKeys
    DP_ARRAY_DYNAMIC_LAYER = 10,    // rect, image cells; cached between previews
    DP_ARRAY_BRIGHTEN_TABLE = 11,   // temporary lookup tables
    DP_ARRAY_MIX_EDGES = 12,        // rect, image cells: the edge map of the Edges and Surface mixes
    DP_ARRAY_PRESET_MENU = 13,
    DP_ARRAY_LOCAL_BRIGHTEN = 14,
    DP_ARRAY_CONTRAST_CURVE = 17,
    DP_ARRAY_PREVIEW_SLOTS = 18,    // 257 x 3 ints: the settings of the three preview slots
    DP_ARRAY_ADAPTIVE_LAYER = 20,   // rect, image cells; cached between previews
    DP_ARRAY_LANGUAGE_TEXTS = 24,
    DP_ARRAY_SHORT_TEXTS = 25,
};
