// The control numbers that the black-and-white renderer reads from ControlValues, by name:
// its own here, those both effects products share in effects_render_controls.h. The render
// never asks a control itself: every value it uses comes from FilterState::controlValues
// (copied from the controls before each preview render).
#pragma once
#include "products/effects/render/effects_render_controls.h"

enum RenderControl {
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
    RC_GLOW_SIZE = 122,
    RC_LAB = 140,
    RC_GRAD_SHADOWS = 184,
    RC_GRAD_HIGHLIGHTS = 185,
    RC_AGING = 166,
    RC_AGING_SEED = 300,
};
