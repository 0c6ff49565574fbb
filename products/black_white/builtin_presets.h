// Grisella's 689 built-in presets in 22 categories (the table, both name tables and the
// category names).
#pragma once
#include "products/effects/effects_builtin_presets.h"

enum {
    BLACK_WHITE_BUILTIN_PRESETS = 689,
    BLACK_WHITE_PRESET_CATEGORIES = 22,
};

extern const BuiltinPresets kBlackWhiteBuiltinPresets;
