// The control numbers that both effects products give the same meaning and that the shared
// render code reads from the effective control values, by name. Each product's own render
// controls header adds the rest.
#pragma once

enum EffectsRenderControl {
    // selection mask (Mask page): method 0 off, 1 separator, 2 Tonal, 3 Linear, 4 Circular
    RC_MASK_METHOD = 1,
    RC_MASK_INVERT = 2,            // Linear and Circular
    RC_MASK_COLOUR_INVERT = 4,
    RC_MASK_SATURATION_INVERT = 5,
    RC_MASK_BRIGHTNESS_INVERT = 6,
    RC_MASK_SATURATION_LIMIT = 7,
    RC_MASK_BRIGHTNESS_TONE = 8,
    RC_MASK_BRIGHTNESS_LIMIT = 9,
    RC_MASK_SATURATION_TONE = 10,
    RC_MASK_OFFSET = 11,
    RC_MASK_DENSITY = 12,
    RC_MASK_ELLIPTICAL = 13,
    RC_MASK_ROTATION = 14,
    RC_MASK_KEY_COLOUR = 15,       // 0x00BBGGRR
    RC_SHOW_MASK = 16,             // preview shows the mask in grey
    RC_SHOW_BRUSH = 17,            // preview shows the brush weight in grey
    RC_MASK_COLOUR_LIMIT = 18,
    RC_MASK_TONE_SHADOWS = 85,
    RC_MASK_TONE_MIDTONES = 86,
    RC_MASK_TONE_HIGHLIGHTS = 87,
    RC_MASK_TONES = 159,           // brightness sub-mask: 0 Range, 1 Tones

    // brush
    RC_BRUSH_INTENSITY = 99,       // -100..100
    RC_BRUSH_INVERT = 37,
    RC_BRUSH_AMOUNT = 346,         // colour guide of the last stroke, 0 = off
    RC_BRUSH_OPACITY = 347,        // 0..100
    RC_BRUSH_COLOUR = 376,         // the colour picked at the start of the last stroke
    RC_BRUSH_TOLERANCE = 377,      // -100..100

    // vignette
    RC_VIGNETTE = 28,              // intensity
    RC_VIGNETTE_SIZE = 93,
    RC_VIGNETTE_DENSITY = 94,
    RC_VIGNETTE_SHAPE = 95,        // -100..100: circle, ellipse, superellipse
    RC_VIGNETTE_ROTATION = 96,
    RC_VIGNETTE_COLOUR = 119,
    RC_VIGNETTE_INVERT = 236,

    // grain
    RC_GRAIN = 70,                 // intensity
    RC_GRAIN_SIZE = 71,
    RC_GRAIN_HIGHLIGHTS = 72,
    RC_GRAIN_SHADOWS = 73,
    RC_GRAIN_MIDTONES = 74,
    RC_GRAIN_COLOR = 134,          // 0 monochrome .. 100 full colour
    RC_GRAIN_SCALE_TO_IMAGE = 304,

    // fade
    RC_FADE_MAIN = 101,            // Main Intensity, -100..100
    RC_FADE_LUMINANCE = 203,
    RC_FADE_COLOR = 204,
    RC_FADE_SATURATION = 205,
    RC_FADE_LIGHTNESS = 241,

    // frame
    RC_FRAME = 110,                // intensity
    RC_FRAME_COLOUR = 29,
    RC_FRAME_BORDER_COLOUR = 68,
    RC_FRAME_INSIDE = 65,
    RC_FRAME_OUTSIDE = 66,
    RC_FRAME_BORDER = 69,
    RC_FRAME_OUTER_EDGE = 264,
    RC_FRAME_MIDDLE_EDGE = 271,
    RC_FRAME_INNER_EDGE = 272,
    RC_FRAME_CELL = 273,
    RC_FRAME_EDGE_SEED = 279,
    RC_FRAME_ROUNDNESS = 281,
    RC_FRAME_SOFTNESS = 282,
    RC_FRAME_PATTERN = 283,
    RC_FRAME_RECTANGULAR = 284,
    RC_FRAME_BORDER_ONLY = 285,

    // glow (its intensity decides the glow plane of the later passes)
    RC_GLOW = 121,

    // preview and render switches
    RC_SPLIT_VIEW = 39,
    RC_SPLIT_SIDE_BY_SIDE = 136,   // "Multi": both halves show the same image region
    RC_INSTANT_PREVIEW = 333,
    RC_PREVIEW = 339,
    RC_MULTI_CPU_OFF = 329,
    RC_TIMING_TEXT = 315,
    RC_SHOW_BLOWN = 316,
    RC_INFO_TAB = 311,
    RC_MAIN_TAB = 310,
    RC_HISTOGRAM = 332,
    RC_HISTOGRAM_TYPE = 312,
    RC_HISTOGRAM_STYLE = 314,
    RC_HISTOGRAM_NO_GAPS = 330,
    RC_HISTOGRAM_ZOOM = 334,
};

// Pages of the info tab (control 311).
enum InfoTabPage {
    INFO_PAGE_NAVIGATOR = 1,
    INFO_PAGE_HISTOGRAM = 2,
    INFO_PAGE_INFO = 3,
};

// Work arrays that both renderers build and read with the same meaning.
enum EffectsRenderArrays {
    ARRAY_PASS_RESULT = 10,        // the pixel after the first (and second) pass, 3 channels
    ARRAY_PASS_PLANE = 11,         // one channel for the second pass (3 for Diffusion)
    ARRAY_GRAIN_TEXTURE = 12,      // 2-byte cells 0..32768; channel 0 mono, 1..3 (0..2) colour
    ARRAY_GLOW_PLANE = 13,
    ARRAY_GRAIN_BUMP = 14,         // square-root bump of the grain tone weights, 256 bytes
    ARRAY_MASK_CURVE = 15,         // tone curve of the Tonal mask, 256 entries
    ARRAY_KERNEL_PLANE = 17,       // made by a kernel during a call; freed at every call
    ARRAY_FRAME_PATTERN = 27,      // frame pattern stretched over the WorkRect
    ARRAY_FRAME_CELLS = 28,        // frame pattern cells
    ARRAY_FRAME_MASKS = 29,        // channel 0 the border band, channel 1 the picture area
    ARRAY_THUMBNAIL = 41,          // the preset thumbnail being rendered
    ARRAY_CURVE_POINTS = 70,       // CurvePoints: 16 points x (x, y) x 7 curves, 0..159
    ARRAY_CURVE_POINTS_SCALED = 71,
    ARRAY_CURVE_SCRATCH = 74,
    ARRAY_CURVE_SCRATCH_ROW = 75,
    ARRAY_BRUSH_MASK = 90,         // painted brush mask at full-image size, 255 = unpainted
    ARRAY_BRUSH_STROKE = 91,       // the last stroke, same size
};

// The Main groups (Tone, Color, Bicolor, Red, Green, Blue, Saturation; Grisella has the first
// six) and the five sliders of each that switch it on when any is not 0.
enum { MAIN_GROUPS = 7, MAIN_GROUP_SLIDERS = 5 };
extern const int kMainGroupSliders[MAIN_GROUPS][MAIN_GROUP_SLIDERS];
