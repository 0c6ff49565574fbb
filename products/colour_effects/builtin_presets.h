// Huevara's 619 built-in presets in 22 categories (the table, both name tables, the category
// names and the Color Grad shortcut's colours and variants).
#pragma once
#include "products/effects/effects_builtin_presets.h"

enum {
    COLOUR_EFFECTS_BUILTIN_PRESETS = 619,
    COLOUR_EFFECTS_PRESET_CATEGORIES = 22,
    GRAD_COLOURS = 28,    // "None" and 27 colours
    GRAD_VARIANTS = 7,
};

extern const BuiltinPresets kColourEffectsBuiltinPresets;
