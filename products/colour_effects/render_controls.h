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
    RC_SUMMER_RED_YELLOW = 55,     // 0..100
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
    RC_GRAD_INVERT = 125,
    RC_GRAD_ELLIPTICAL = 167,
    RC_GRAD_SHADOWS = 231,         // protection 0..128
    RC_GRAD_HIGHLIGHTS = 232,
    RC_GRAD_CONTRAST = 242,        // -128..128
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
    RC_ND_INVERT = 228,
    RC_ND_SHADOWS = 229,
    RC_ND_HIGHLIGHTS = 230,
    RC_ND_ELLIPTICAL = 234,
    // Main page: Tone's Sat Fix, the Bicolor colours, the Saturation group's mode and Tonal
    RC_TONE_SAT_FIX = 38,
    RC_BICOLOR_HIGHLIGHT = 123,
    RC_BICOLOR_SHADOW = 131,
    RC_SATURATION_MODE = 168,      // 0 Normal, 1 Mild, 2 separator, 3..8 Red .. Magenta
    RC_SATURATION_TONAL = 269,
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
    RC_DIFFUSION_ELLIPTICAL = 276,
    RC_DIFFUSION_INVERT = 280,
    RC_DIFFUSION_OPACITY = 3,      // 0 hard light, 50 soft light, 100 the blurred copy
    RC_DIFFUSION_BRIGHTNESS = 243,
    RC_DIFFUSION_CONTRAST = 244,
    RC_GLOW_EXPOSURE = 235,
    RC_GLOW_TONE = 33,
    RC_GLOW_LIMIT = 32,
    RC_GLOW_RADIUS = 122,
    RC_GLOW_COLOUR = 120,
};
