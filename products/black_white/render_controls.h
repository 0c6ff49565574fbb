// The control numbers that the black-and-white renderer reads from ControlValues, by name.
// The render never asks a control itself: every value it uses comes from
// FilterState::controlValues (copied from the controls before each preview render).
#pragma once

enum RenderControl {
    // masks and brush
    RC_MASK_METHOD = 1,            // 2 Tonal, 3 Linear, 4 Circular
    RC_SHOW_MASK = 16,             // preview shows the mask in grey
    RC_SHOW_BRUSH = 17,            // preview shows the brush weight in grey
    RC_BRUSH_INTENSITY = 99,
    RC_MASK_TONES = 159,           // brightness sub-mask: 0 Range, 1 Tones
    RC_MASK_TONE_SHADOWS = 85,
    RC_MASK_TONE_MIDTONES = 86,
    RC_MASK_TONE_HIGHLIGHTS = 87,

    // conversion, Polarizer, Tonal Look
    RC_SKY = 24,
    RC_FOLIAGE = 42,
    RC_SKIN = 286,
    RC_COLOR_CONTRAST = 56,
    RC_CONVERSION = 270,
    RC_FILTER_HUE = 50,
    RC_HIGHLIGHT_HUE = 51,
    RC_SPLIT_THRESHOLD = 52,
    RC_SPLIT_TRANSITION = 53,
    RC_SATURATION = 232,
    RC_LIGHTNESS = 233,
    RC_TONAL_LOOK_TYPE = 208,
    RC_TONAL_LOOK_INTENSITY = 137,

    // Select page
    RC_SELECT_INTENSITY = 97,
    RC_SELECT_TOLERANCE = 40,

    // later passes and finishing stages
    RC_PAPER = 21,
    RC_PAPER_SIZE = 23,
    RC_DYNAMIC_CONTRAST = 76,
    RC_DYNAMIC_DETAIL = 77,
    RC_DYNAMIC_TONE_A = 291,
    RC_DYNAMIC_TONE_B = 292,
    RC_DYNAMIC_TONE_C = 293,
    RC_DIFFUSION = 30,
    RC_DIFFUSION_SIZE = 31,
    RC_DIFFUSION_MASK = 75,
    RC_DIFFUSION_SHADOWS = 243,
    RC_DIFFUSION_HIGHLIGHTS = 244,
    RC_GLOW = 121,
    RC_GLOW_SIZE = 122,
    RC_LAB = 140,
    RC_GRAD_SHADOWS = 184,
    RC_GRAD_HIGHLIGHTS = 185,
    RC_VIGNETTE = 28,
    RC_AGING = 166,
    RC_AGING_SEED = 300,
    RC_GRAIN = 70,
    RC_GRAIN_SIZE = 71,
    RC_GRAIN_TONE_A = 72,
    RC_GRAIN_TONE_B = 73,
    RC_GRAIN_TONE_C = 74,
    RC_GRAIN_COLOR = 134,
    RC_GRAIN_SCALE_TO_IMAGE = 304,

    // frame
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
