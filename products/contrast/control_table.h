// Depthon's filter window as data: every control in the order BuildControls creates it, with
// its caption (English), range, value, default, sheet, place and anchors; the combo boxes
// whose item lists hold separator rows; and the product's names and files. The rows use no
// Win32 types, so that the manual generator and the language-file checks read the same table.
#pragma once
#include "framework/control_table.h"

#define DEPTHON_TITLE "Depthon 1.09"
#define DEPTHON_DATA_FOLDER "Depthon"
#define DEPTHON_SETTINGS_FILE "Depthon.ini"
#define DEPTHON_WINDOW_SIZE_FILE "DPdialog.ini"
#define DEPTHON_CLOAK_FILE "DPcloak.ini"
#define DEPTHON_FILE_TAG "Depthon1.0"
#define DEPTHON_PRESET_FILTER "Depthon Presets (*.dpp)"
#define DEPTHON_PRESET_EXTENSION "dpp"
#define DEPTHON_MANUAL "ManualDP.htm"

extern const ControlTable kDepthonControlTable;

// The window's first and smallest client size in dialog units.
enum { DEPTHON_WINDOW_WIDTH = 529, DEPTHON_WINDOW_HEIGHT = 332 };

// The zoom combo's rows: 0..13 the divisors 1..12, 14 and 16, 14 a separator, 15 Fit.
enum { DP_ZOOM_ROW_SEPARATOR = 14, DP_ZOOM_ROW_FIT = 15, DP_ZOOM_LARGEST_DIVISOR = 16 };
int ZoomDivisorOfRow(int row);   // ZOOM_FIT for the Fit row, 0 for the separator
int ZoomRowOfDivisor(int divisor);

// The separator rows (rows of dashes) of control n: their count and the rows, ascending.
struct SeparatorRows {
    int control;
    int count;
    int rows[2];
};
// The combo boxes whose choices step over their separators (mode 0, split view 39,
// saturation reference 54); the zoom combo 129 has a rule of its own.
extern const SeparatorRows kDepthonSeparators[3];
// The row a choice that landed on a separator of control n moves to: the row above when the
// user came from below (previous = row + 1), else the row below; any other row unchanged.
int StepOverSeparator(int control, int row, int previous);
