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
    GRAD_VARIANT_CONTROLS = 11,     // a gradient variant sets the Grad's first eleven controls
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

// What applying a row does beyond setting the values, by product.
struct BuiltinApplyRules {
    // The Tone group's link box joins two of its values (positions in the record): a record
    // whose two values differ switches the link off, so that the row's look is kept.
    int toneGroup, toneLink, linkedFirst, linkedSecond;
    int lastSelectionGroup;           // groups 7..this are the Select groups (slot columns)
    const int *committed;             // controls whose value from a row is committed (-1 ends)
    const int *committedAndPumped;    // ... and the window catches up before the next value
    int showsGroup;                   // 1: the group combo (or Advanced+ Mode) shows the row's group
};

// The colour-gradient shortcut of a product with a Color Grad category: its rows are "None"
// and then per colour n (1..) an Up row (category start + 2n - 1) and an Out row (+ 2n); a
// variant sets the Grad's first GRAD_VARIANT_CONTROLS controls (its direction and shape).
struct GradPresetRules {
    int category;
    const PresetCategoryRow *colours;   // GradColourNames: "None" and the colours
    int colourCount;                    // (the colour combo's separators are its category's)
    const PresetCategoryRow *variants;  // GradVariantNames
    int variantCount;
    const int (*variantTable)[GRAD_VARIANT_CONTROLS];   // GradVariantTable
    int group;                          // the Grad group
    int typeControl;                    // its type: 2 and 6 are the two-colour types
    int colourCombo, variantCombo;      // the quick combo of the colours, the variant combo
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
    const BuiltinApplyRules *apply;
    const GradPresetRules *grad;        // null: no Color Grad category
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

// The Color Grad shortcut: colour 0 applies the category's "None" row, 1.. the colour's Out
// row (on top of the current settings), a negative colour keeps the current Grad; then a
// variant 0.. (negative: none) sets the Grad's direction and shape, keeping a two-colour Grad
// two-coloured, and the variant combo shows the variant applied. 1; 0 for a product without
// Color Grad presets.
int ApplyGradPreset(int colour, int variant);
// The names of the Grad colours and variants in the current language; "" outside.
const char *GradColourName(int colour);
const char *GradVariantName(int variant);
