// Tintora's controls as data: every control of the filter window in the order BuildControls
// creates it, with its caption (English), range, value, default, sheet, place and anchors;
// and the combo boxes whose item lists hold separator rows. The rows use no Win32 types, so
// that the manual generator and the language-file checks read the same table.
#pragma once
#include "framework/control_table.h"

extern const ControlTable kTintoraControlTable;

// The progress bar of the framework (not one of the product's rows) is placed just before
// this row's control is created.
enum { TINTORA_PROGRESS_BEFORE = 97 };

// A combo box with separator rows (rows of dashes) among its items.
struct SeparatorRows {
    int control;
    int rows[4];    // ascending, -1 after the last
};
// The separator rows of the combo boxes whose command events step over them (the zoom combo
// 87 has its own rule).
extern const SeparatorRows kTintoraSeparators[];
extern const int kTintoraSeparatorCount;
// The separators of control n, null when it has none.
const SeparatorRows *SeparatorRowsOf(int control);
// Whether row is one of the separator rows of control n.
bool IsSeparatorRow(int control, int row);
// The row a choice that landed on a separator moves to: the row above when the user came from
// below (previous = row + 1), else the row below. Any other row is returned as it is.
int StepOverSeparator(int control, int row, int previous);

// The window styles the rows carry, by their Win32 values (checked against windows.h where the
// controls are built).
enum TintoraRowStyle {
    STYLE_AUTO_CHECKBOX = 0x0003,    // BS_AUTOCHECKBOX
    STYLE_PUSH_LIKE = 0x1000,        // BS_PUSHLIKE
    STYLE_OWNERDRAW_BUTTON = 0x000B, // BS_OWNERDRAW
    STYLE_DROPDOWN_LIST = 0x0003,    // CBS_DROPDOWNLIST
    STYLE_BITMAP = 0x000E,           // SS_BITMAP
    STYLE_CENTER_IMAGE = 0x0200,     // SS_CENTERIMAGE
};
