// The Color tab's two directions between the selected colour box and the three colour
// sliders: showing the box in the sliders of the chosen model (combo 62), and turning the
// sliders back into the box colour, with the linked box following.
#pragma once
#include "framework/filter_state.h"
#include "products/colour_correction/window_port.h"

// The command event of combo 62 (previous: its value before the event). Steps over the
// separator row, sets the sliders' ranges, labels and defaults for the model and shows the
// selected box in them. Returns 0, so that the combo's own action follows.
int ShowSelectedBoxInSliders(FilterState *state, TintoraWindowPort &window, int previous);
// A value change of slider 5, 6 or 7: the selected box (and with the link on, the other box)
// takes the colour of the three sliders. Returns 0, so that the slider's action follows.
int ApplySlidersToSelectedBox(FilterState *state, TintoraWindowPort &window);
