// Keenwick's filter window as data: every control in the order BuildControls creates it (which
// is also the window's z-order), with its English caption, range, value, default, sheet, place
// and anchors. The rows use no Win32 types, so that the language-file checks and the manual
// generator read the same table natively.
#pragma once
#include "framework/control_table.h"

extern const ControlTable kKeenwickControls;

// The design size of the window in dialog units: the table's places are laid out for it, and
// it is also the smallest client size the user can size the window to.
enum {
    KEENWICK_WINDOW_WIDTH = 529,
    KEENWICK_WINDOW_HEIGHT = 332,
    KEENWICK_FALLBACK_HEIGHT = 352,   // a stored height below 455 pixels opens at this height
};

#define KEENWICK_TITLE "Keenwick 2.09"
#define KEENWICK_DATA_FOLDER "Keenwick2"
// The tag line of the settings, preset and log files and of "KWdialog.ini".
#define KEENWICK_FILE_TAG "Keenwick2.0"
#define KEENWICK_MANUAL "ManualKW2.htm"
