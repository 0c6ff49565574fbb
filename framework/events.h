// Run results and the filter window's progress bar.
#pragma once

// The current run's result becomes ERR_USER_CANCEL, so no further render runs. Returns 0.
int SetCancelResult();
// Moves the filter window's progress bar to percent.
void SetProgressBar(int percent);
// Control index of the filter window's progress control (394, or 250 with 256 slots).
extern int gProgressControl;
