// The numbers of the black-and-white renderer's work arrays and tables. The product state
// between renders (thumbnail mode, seeds, brush and split state, cross centres, curve point
// counts) is the effects products' (effects_render_state.h), as are the arrays both renderers
// use alike (effects_render_controls.h).
#pragma once
#include "framework/filter_state.h"
#include "products/effects/render/effects_render_controls.h"
#include "products/effects/render/effects_render_state.h"

enum BlackWhiteArrays {
    ARRAY_SLOT_CURVES = 9,         // one tone curve per Select slot (row = slot)
    ARRAY_LUMINANCE_PLANE = ARRAY_PASS_PLANE,   // luminance for Paper and Dynamic Contrast; Diffusion's copy
    ARRAY_DYNAMIC_PLANE = ARRAY_KERNEL_PLANE,   // Dynamic Contrast plane, built by the kernel
    ARRAY_DYNAMIC_BUMP = 18,       // square-root bump of Dynamic Contrast
    ARRAY_SELECTION_RANGES = 19,   // SelectionRangeTable: 9 slots x 7 columns
    ARRAY_GRAD_CURVE = 20,         // ND-Grad tone curve
    ARRAY_SELECTION_SLOTS = 21,    // SelectionSlotTable: 9 slots x 5 columns
    ARRAY_DIFFUSION_CURVE = 23,
    ARRAY_CURVE_TABLES = 73,       // the six curve lookup tables (row = curve group)
};

enum {
    CURVE_GROUPS = 6,              // Tone, Color, Bicolor, Red, Green, Blue
    CURVES = 7,                    // the six groups and Saturation
    CURVE_RANGE = 159,             // curve coordinates run 0..159
    CURVE_MAX_POINTS = 16,
    CROSS_CENTRES = 6,             // Aging, ND-Grad, Diffusion, Vignette, Mask Linear, Mask Circular
};
