// Keenwick's control indices, the values of its combo boxes, its internal commands and the
// numbered arrays it keeps. The control index is the program-wide address of a setting: the
// renderer reads ControlValues by these numbers, the settings files store controls 0..239 by
// them and the event handler reacts by them.
#pragma once

enum KeenwickControl {
    KW_EDGE_SHARPEN = 0,         // edge amount, percent 0..2000
    KW_RADIUS = 2,               // edge radius, tenths 0..320
    KW_WIDTH = 5,                // edge map Width, tenths 0..160
    KW_MASK_REMOVE = 6,          // edge mask Remove 0..255
    KW_LIGHTNESS = 7,            // edge mask Lightness -100..100
    KW_EDGE_MASK_VIEW = 8,       // EdgeMaskView
    KW_INTENSITY = 9,            // edge mask Intensity 0..255
    KW_SURFACE_SHARPEN = 10,     // surface amount, percent 0..2000
    KW_SOFTEN = 11,              // 0..100
    KW_SURFACE_RADIUS = 12,      // tenths 0..320; whole pixels 1..16 while Median is on
    KW_EQUALIZE = 15,            // -100..100
    KW_SURFACE_SHARE = 16,       // percent of the edge sharpening kept on surfaces 0..100
    KW_RESOLUTION = 17,          // detail map resolution, tenths 0..160
    KW_GLOW = 20,                // -100..100
    KW_MIN_RADIUS = 21,          // tenths 1..320
    KW_MAX_RADIUS = 22,          // tenths 1..320
    KW_MIN_MAX = 23,             // balance of the two radii 0..100
    KW_SPLIT_VIEW = 25,          // SplitView
    KW_MULTI = 26,
    KW_METHOD = 28,              // SharpenMethod
    KW_GRAIN_DISTRIBUTION = 29,  // GrainDistribution
    KW_CONTRAST = 30,            // edge mask Contrast -100..100
    KW_WORKFLOW = 36,            // Workflow
    KW_BW_VIEW = 39,
    KW_GRAIN_INTENSITY = 40,     // 0..100
    KW_MEDIAN = 42,
    KW_AUTO_INTENSITY = 44,      // check box: Intensity measured in every preview
    KW_PREVIEW = 58,
    KW_HELP_BOX = 59,            // the hover help text
    KW_DISPLAY = 60,             // radio button "Display"
    KW_PRINT = 61,               // radio button "Print"
    KW_OUTPUT = 64,              // OutputDevice
    KW_SHOW_HALOS = 65,
    KW_RESATURATE = 67,          // 0..32
    KW_WHITE_HALO = 68,          // 0..128
    KW_BLACK_HALO = 69,          // 0..128
    KW_HIGHLIGHTS = 78,          // 0..255
    KW_SHADOWS = 79,             // 0..255
    KW_GLOW_COLOUR = 80,         // colour box
    KW_NOISE_REMOVE = 81,        // colour noise Remove 0..100
    KW_NOISE_SIZE = 82,          // tenths 0..160
    KW_EVALUATE = 85,
    KW_ZOOM = 87,                // zoom combo; ZOOM_ROW_SOFTPROOF is its last row
    KW_HELP_SWITCH = 89,         // hover help on
    KW_AUTO_DETAILS = 91,        // Details choice of the Auto sheet, 0 Off
    KW_AUTO_SHARPNESS = 92,      // Sharpness choice of the Auto sheet, 0 Off
    KW_AUTO_SURFACE = 93,        // Surface choice of the Auto sheet, 0 Off
    KW_IMAGE_TYPE_MENU = 98,     // arrow menu button of the image type
    KW_RESET = 97,
    KW_MODE = 99,                // KeenwickMode
    KW_V1_LOGIC = 105,
    KW_MAIN_TAB = 107,
    KW_LOWER_TAB = 109,          // LowerTabPage
    KW_RENDER_TIME = 111,
    KW_HIDDEN_INTENSITY = 128,   // detail intensity measured in the preview 0..255
    KW_PROTECT_COLOUR_1 = 141,   // colour boxes of the protected colours
    KW_PROTECT_TOLERANCE_1 = 142,
    KW_PROTECT_COLOUR_2 = 144,
    KW_PROTECT_TOLERANCE_2 = 145,
    KW_PROTECT_COLOUR_3 = 147,
    KW_PROTECT_TOLERANCE_3 = 148,
    KW_WHITE_PEAK = 167,         // 0..255
    KW_BLACK_PEAK = 168,         // 0..255
    KW_IMAGE_INFO = 197,
    KW_FADE = 198,               // 0..100
    KW_HAND_TOOL = 199,
    KW_NAVIGATOR = 204,
    KW_PICKED_COLOUR = 207,
    KW_PICTURE = 118,            // the full-window picture
    KW_MAIN_MENU = 169,          // the preset menu's button
    KW_ON_START_UP = 212,
    KW_ON_RESET = 214,
    KW_LANGUAGE = 216,
    KW_PREVIEW_SLOTS = 230,      // tab of the three preview slots
    KW_PREVIEW_AREA = 251,       // the framework's preview      // owner-drawn, but holds a plain value (no colour box)
    KW_MULTI_CPU_OFF = 219,
    KW_SOFTPROOF_CONTONE = 224,  // Softproof calibration combos, items SoftproofCalibration
    KW_SOFTPROOF_HALFTONE = 225,
    KW_SOFTPROOF = 226,
};

// Control 28.
enum SharpenMethod {
    METHOD_SINGLE = 0,
    METHOD_DUAL = 1,
    METHOD_ADAPTIVE = 2,
};

// Control 99 (2 and 6 are separators).
enum KeenwickMode {
    MODE_EASY = 0,
    MODE_UNSHARP_MASK = 1,
    MODE_SOFT_BLUR = 3,
    MODE_NOISE_REDUCTION = 4,
    MODE_SPECIAL_EFFECT = 5,
    MODE_CLASSIC = 7,
    MODE_ADVANCED = 8,
};

// Control 36 (2 and 5 are separators).
enum Workflow {
    WORKFLOW_ONE_PASS_CLASSIC = 0,
    WORKFLOW_ONE_PASS_PRO = 1,
    WORKFLOW_TWO_PASS_CAPTURE = 3,
    WORKFLOW_TWO_PASS_OUTPUT = 4,
    WORKFLOW_THREE_PASS_CAPTURE = 6,
    WORKFLOW_THREE_PASS_CREATIVE = 7,
    WORKFLOW_THREE_PASS_OUTPUT = 8,
};

// Control 25 (1, 6 and 10 are separators).
enum SplitView {
    SPLIT_OFF = 0,
    SPLIT_RIGHT = 2,
    SPLIT_LEFT = 3,
    SPLIT_BOTTOM = 4,
    SPLIT_TOP = 5,
    SPLIT_SHARPEN_VERT = 7,
    SPLIT_EDGES_VERT = 8,
    SPLIT_SURFACE_VERT = 9,
    SPLIT_SHARPEN_HORIZ = 11,
    SPLIT_EDGES_HORIZ = 12,
    SPLIT_SURFACE_HORIZ = 13,
};

// Control 8.
enum EdgeMaskView {
    MASK_VIEW_OFF = 0,
    MASK_VIEW_XRAY_NEGATIVE = 1,
    MASK_VIEW_XRAY_POSITIVE = 2,
    MASK_VIEW_OUTLINE_NEGATIVE = 3,
    MASK_VIEW_OUTLINE_POSITIVE = 4,
    MASK_VIEW_CARTOON_NEGATIVE = 5,
    MASK_VIEW_CARTOON_POSITIVE = 6,
};

// Control 29 (the kernel draws Laplacian grain as distribution 3 of RandomGrainValue).
enum GrainDistribution {
    GRAIN_CHOICE_UNIFORM = 0,
    GRAIN_CHOICE_GAUSSIAN = 1,
    GRAIN_CHOICE_LAPLACIAN = 2,
};

// Control 64 (1 is a separator).
enum OutputDevice {
    OUTPUT_OFF = 0,
    OUTPUT_DISPLAY = 2,
    OUTPUT_CONTONE = 3,
    OUTPUT_HALFTONE = 4,
};

// Control 109.
enum LowerTabPage {
    LOWER_TAB_HELP = 0,
    LOWER_TAB_NAVIGATOR = 1,
    LOWER_TAB_INFO = 2,
    LOWER_TAB_CALIBRATE = 3,
    LOWER_TAB_PREFS = 4,
};

enum {
    ZOOM_ROW_SMALLEST = 24,      // "6%", the zoom combo's last factor
    ZOOM_ROW_SOFTPROOF = 27,     // the last row of the zoom combo 87
};

// Internal commands of the product's own handler (DispatchControlEvent with EV_USER).
enum KeenwickCommand {
    KWCMD_DEFAULTS = 8,
    KWCMD_RENDER_PADDING = 9,
    KWCMD_UNDO = 10,
    KWCMD_WRITE_LOG = 12,
};

// The numbered arrays of Keenwick. Slots 0..11 are the renderer's cached buffers (KB_).
enum KeenwickArray {
    KB_EDGE_BLUR = 0,            // luminance blurred at the edge Radius
    KB_SURFACE_BLUR = 1,         // luminance blurred at the surface Radius, or its median
    KB_EDGE_MAP = 2,             // Sobel magnitude of the luminance, blurred by Width
    KB_SOFTEN_BLUR = 3,          // the tile blurred at the surface Radius, or its median
    KB_CHROMA_BLUR = 4,          // Cb, Cr blurred by Noise Size
    KB_LUMINANCE = 5,            // Rec. 601 luma of the tile
    KB_DETAIL_MAP = 6,           // Sobel magnitude of the luminance, blurred by Resolution
    KB_MIN_RADIUS_BLUR = 7,
    KB_MAX_RADIUS_BLUR = 8,
    KB_PROTECT_COLOR1 = 9,       // ColorProtectTable of colour box 141, 144, 147
    KB_PROTECT_COLOR2 = 10,
    KB_PROTECT_COLOR3 = 11,
    KB_COUNT = 12,
    ARRAY_SETTINGS_HISTORY = 12, // SettingsHistory, 245 x 2 ints
    ARRAY_EDGE_MASK_LUT = 13,
    ARRAY_BALANCE_LUT = 14,      // AdaptiveBalanceLut
    ARRAY_GLOW_LUT = 16,
    ARRAY_SETTINGS_STORE = 18,
    ARRAY_NAVIGATOR = 19,
    ARRAY_LONG_TEXTS = 24,
    ARRAY_SHORT_TEXTS = 25,
};

enum {
    HISTORY_CELLS = 245,         // controls 0..239, the zoom and the sample corners
    HISTORY_ZOOM = 240,
    HISTORY_SAMPLE = 241,        // x0, y0, x1, y1
};
