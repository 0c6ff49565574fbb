// The Color tab's two directions between the selected colour box and the three colour
// sliders: showing the box in the sliders of the chosen model (combo 62), and turning the
// sliders back into the box colour, with the linked box following.
#pragma once
#include "framework/filter_state.h"
#include "products/colour_correction/render_state.h"
#include "products/colour_correction/window_port.h"

#include <stdint.h>

// The command event of combo 62 (previous: its value before the event). Steps over the
// separator row, sets the sliders' ranges, labels and defaults for the model and shows the
// selected box in them. Returns 0, so that the combo's own action follows.
int ShowSelectedBoxInSliders(FilterState *state, TintoraWindowPort &window, int previous);
// A value change of slider 5, 6 or 7: the selected box (and with the link on, the other box)
// takes the colour of the three sliders. Returns 0, so that the slider's action follows.
int ApplySlidersToSelectedBox(FilterState *state, TintoraWindowPort &window);

// A box's colour: its state field (sourceColor or targetColor), background colour and value.
void SetBoxColour(TintoraWindowPort &window, TintoraState &t, bool source, uint32_t colour);
// The frame of the selected box on the source box (source) or the target box.
void FrameSelectedBox(TintoraWindowPort &window, bool source);
// The three sliders show a colour in the current colour model; in the colour-temperature
// model they stay as they are.
void ShowColourInSliders(FilterState *state, TintoraWindowPort &window, uint32_t colour);
// The colour-temperature model gives way to RGB (slider 5 back to 0..255 with its labels and
// defaults); other models stay.
void LeaveTemperatureModel(FilterState *state, TintoraWindowPort &window);
