// Radiora's filter window as data: every control in creation order (which is also the
// window's z-order), with what BuildControls sets. The rows use no Win32 types, so that the
// text-resource checks and the manual generator read the same table natively.
#pragma once
#include "framework/control_table.h"

extern const ControlTable kRadioraControls;

// The window's first and smallest client size in dialog units.
enum { RADIORA_WINDOW_WIDTH = 529, RADIORA_WINDOW_HEIGHT = 332 };
