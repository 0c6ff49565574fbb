// The built-in presets of the effects products: a constant table of rows, each a short list
// of effect-group records with the values of the group's saved controls (-65535: the control
// keeps its value) and, for some groups, further values (curve points, Tolerances, a cross
// centre); each row has an English and a German name, and the rows are sorted into
// categories, each beginning with a row whose English name contains "None".
//
// A row: n (the number of records; -1 a reset row, 0 an empty row), then per record the group
// number g, the value count c and c values; 0 up to the end of the row.
#pragma once
#include "products/effects/effects_profile.h"

enum {
    BUILTIN_PRESET_INTS = 103,
    BUILTIN_PRESET_KEEP = -65535,   // the control keeps its current value
    PRESET_CATEGORY_MAX = 32,
};

struct BuiltinPresetRow {
    const char *english;
    const char *german;
    int values[BUILTIN_PRESET_INTS];
};

struct PresetCategoryRow {
    const char *english;
    const char *german;
};

// A product's built-in presets (the profile's presets entry points to them).
struct BuiltinPresets {
    const BuiltinPresetRow *rows;      // BuiltinPresetTable with BuiltinPresetNames
    int count;                         // 689 in Grisella
    const PresetCategoryRow *categories;   // PresetCategoryNames
    int categoryCount;                 // 22
    int maskCategory;                  // its rows land on the current settings (-1 none)
    int firstComboCategory;            // categories first..last have a preset combo each,
    int lastComboCategory;             // combo firstCombo + (category - first)
    int firstCombo;
};

// The product's built-in presets, null when it has none.
const BuiltinPresets *GetBuiltinPresets(const EffectsProfile &profile);

// The current language of the names (german 0: English) and CategoryStartTable rebuilt from
// the English names: the first row of each category, then the row count. The number of
// categories found.
int SetBuiltinPresetLanguage(int german);
int BuiltinPresetsGerman();
// CategoryStartTable: categoryCount + 1 entries.
const int *CategoryStartTable();
// The row's name in the current language; "" outside the table.
const char *BuiltinPresetName(int row);
// The category's name in the current language; "" outside.
const char *PresetCategoryName(int category);
// The category of a row: the last start not above it; -1 outside the table.
int GetPresetCategory(int row);

// Applies a built-in row: 1, or 0 for a row outside the table. combine keeps the current
// settings (the Mask category always does); a reset row only resets. With ThumbnailMode only
// ControlValues and the tables change (no reset, no events but the Select sliders' value
// changes, no caption). Otherwise the window title names the preset, its category's preset
// combo selects it, and the group of its records is shown.
int ApplyBuiltinPreset(int row, int combine);
