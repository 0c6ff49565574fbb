// The built-in settings of Depthon's two settings menus and of the default reset, as rows of
// data: each menu row names its short text and the values it gives the controls.
#pragma once
#include "framework/filter_state.h"

enum {
    VALUE_F = -100001,   // the strength of a freshly chosen layer: 100 with FX Values, else 50
    VALUE_M = -100002,   // the Mix sheet's reset strength: 50 with FX Values, else 25
    ROW_SETTINGS = 9,
};

enum BuiltInRowFlag {
    ROW_UNLINK = 0x1,        // the S-/H-Contrast link goes off (with its captions) first
    ROW_EFFECT = 0x2,        // Weak, Medium, Strong: settings 0..2 are the strength for one,
                             // two or three non-zero strengths among the Mix sheet's
    ROW_LAYER_SHEETS = 0x4,  // offered only while tab 7 shows a layer's sheet (not Mix)
};

struct MenuSetting {
    int control;   // -1 ends the list; a colour box takes the value as its colour
    int value;     // or VALUE_F, VALUE_M
};

struct BuiltInRow {
    int text;      // short text; -1 a separator
    int flags;
    MenuSetting settings[ROW_SETTINGS];
};

struct BuiltInMenu {
    const char *name;
    const BuiltInRow *rows;
    int count;
};

enum BuiltInMenuId { MENU_MIX, MENU_DYNAMIC, MENU_ADAPTIVE, MENU_LOCAL, MENU_GLOBAL, MENU_SATURATION, MENU_MASK };
extern const BuiltInMenu kBuiltInMenus[7];

// The menu of button 170 for the mode and tab 7's sheet, and of button 171 for tab 8's sheet.
const BuiltInMenu &LayerMenuFor(const FilterState *state);
const BuiltInMenu &GlobalMenuFor(const FilterState *state);
// Whether the row is shown now (ROW_LAYER_SHEETS rows only while tab 7 is not on Mix).
bool RowOffered(const FilterState *state, const BuiltInRow &row);
// What a row does to the controls.
void ApplyBuiltInRow(FilterState *state, const BuiltInRow &row);
// The default reset's values for the current mode (the hand tool is the caller's).
void ApplyDefaultReset(FilterState *state);
