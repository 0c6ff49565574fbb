// The control numbers that Huevara's renderer reads from ControlValues, by name: its own here,
// those both effects products share in effects_render_controls.h. The render never asks a
// control itself: every value comes from FilterState::controlValues.
#pragma once
#include "products/effects/render/effects_render_controls.h"

enum ColourRenderControl {
    // Colorshift (FX1)
    RC_COLORSHIFT = 50,            // intensity 0..100
    RC_COLORSHIFT_TYPE = 270,      // 0 Classic, 1 Enhanced, 2 TechniColor, 3 Infra Red
    RC_SHIFT_RED_HUE = 51,
    RC_SHIFT_GREEN_HUE = 52,
    RC_SHIFT_BLUE_HUE = 53,
    RC_SHIFT_RED_SAT = 291,
    RC_SHIFT_GREEN_SAT = 292,
    RC_SHIFT_BLUE_SAT = 293,
    // Summer Color, Color Warmth, Polarizer (FX1)
    RC_SUMMER = 54,
    RC_WARMTH = 132,               // Cool/Warm -100..100
    RC_TINT = 34,                  // Green/Mag. -128..128
    RC_SKY = 24,
    RC_FOLIAGE = 42,
    RC_SKIN = 286,
    RC_POLARIZER_BRIGHTNESS = 56,
    // Grad (FX1)
    RC_GRAD_TYPE = 76,             // 0..3 linear, 4 separator, 5..7 circular
    RC_GRAD = 77,                  // intensity
    RC_GRAD_OFFSET = 78,
    RC_GRAD_DENSITY = 140,
    RC_GRAD_ROTATION = 166,
    RC_GRAD_BRIGHTNESS = 263,
    RC_GRAD_COLOUR_1 = 135,
    RC_GRAD_COLOUR_2 = 35,
    RC_GRAD_COLOUR_3 = 137,
    // ND-Grad (FX1)
    RC_ND_BRIGHTNESS = 184,
    RC_ND_CONTRAST = 185,
    RC_ND_OFFSET = 186,
    RC_ND_DENSITY = 187,
    RC_ND_ROTATION = 188,
    RC_ND_TYPE = 227,              // 0 Linear, 1 Linear Middle, 2 Circular
    // Main page: the colour of the Color group
    RC_COLOR_COLOUR = 128,
    // Select page
    RC_SELECT_INTENSITY = 97,
    RC_SELECT_TOLERANCE = 40,
    // Paper, Diffusion and Glow (FX2)
    RC_PAPER = 21,
    RC_PAPER_GLOSS = 23,
    RC_PAPER_HIGHLIGHTS = 41,
    RC_DIFFUSION = 30,
    RC_DIFFUSION_RADIUS = 31,
    RC_DIFFUSION_SHAPE = 75,       // 0 none, 1 Linear, 2 Linear Middle, 3 Circular
    RC_DIFFUSION_OFFSET = 274,
    RC_DIFFUSION_DENSITY = 275,
    RC_DIFFUSION_ROTATION = 277,
    RC_GLOW_RADIUS = 122,
    RC_GLOW_COLOUR = 120,
};
