// Keenwick's mode layouts: the right-hand panel arranged for one of the seven working modes of
// the Mode combo 99.
#pragma once

// Lays the panel out for newMode: the Advanced layout first (places, home sheets, split-view
// list, tools), then the mode's own changes (controls taken off the panel, moved between the
// sheets of tab 107 or placed elsewhere, preset values and the events that follow them, the
// captions and sheet numbering of tab 107). oldMode -1 forces the layout; 0 when newMode
// equals oldMode (nothing is done), else 1.
int ApplyModeLayout(int newMode, int oldMode);

// The layout of the current mode without the values the modes preset (Width, Glow, the Soft
// Blur and Noise Reduction radii, the Auto choices ...): after start-up has applied the stored
// settings and after a language switch, so that neither loses a setting.
int RelayoutCurrentMode();

// The shift the last layout applied to the sheet numbers of tab 107 (0, -1, or -4 in Special
// Effect).
int ModeSheetShift();
// Takes the shift back (before the window closes, or before the next layout).
void UndoModeSheetShift();
