// Operations on the filter window that the products of the 256-slot build use: showing it,
// shifting a tab's sheets, holding the anchor layout while the window is built and placed,
// and sizing it to the desktop's work area. (The hover switch, SetHoverOnInactiveControls,
// is the pointer code's: framework/pointer.h.)
#pragma once
#include "framework/variant.h"

#if QV_CONTROL_SLOTS == 256
// ShowWindow on the filter window with a ShowWindow command (SW_SHOWMAXIMIZED, ...): its
// result; 0 without a filter window.
int ShowFilterWindow(int showCommand);
// Adds delta to the sheet index of every control on a sheet of tabControl; controls on
// other tabs or on none keep theirs. 1.
int ShiftTabSheetOffset(int tabControl, int delta);
// While the switch is set, a size message of the filter window records the size and raises
// EV_SIZE but does not move the anchored controls: BuildControls sets it before any control
// exists and ProductInit clears it once it has placed the window and applied the anchors. 1.
int SuspendAnchorLayout(int flag);
// Sizes the filter window so that it fills the desktop's work area (its client one pixel
// wider and taller than the work area less the frame) with its top-left corner at the work
// area's; without a work area, a window of the display's size less 4 in the automatic
// position; with neither, nothing. The window is not put into the maximised state. 1.
int MaximizeToWorkArea();
#endif
