// What the effects products' event handler, start-up and render hooks call of the product's
// other operations besides the settings state (effects_state.h), the curve and hue bar
// painting (effects_drawing.h) and the effect groups (effects_groups.h): the group combo's
// filling; the preset folder and lists. Each is supplied by the part of the product that owns
// it; effects_neighbours_pending.cpp holds the ones not there yet, each as the smallest body
// that keeps the window sound, and loses its entry when the owner supplies it.
#pragma once
#include "products/effects/effects_drawing.h"
#include "products/effects/effects_groups.h"
#include "products/effects/effects_preset_lists.h"   // the groups in use, the preset lists

struct EffectsProfile;

// ------------------------------------------------------------------ presets
// Applies a start-up or reset source: 0 the defaults, 1 the previous settings of the settings
// file, 2 the Own Defaults preset (chosen in the open dialog when choose is 1 or none is set;
// choose 1 only chooses), 3 the logged settings of the current image. quiet 1 (start-up)
// shows no dialog and no message. 1 (effects_preset_commands.cpp).
int RunPresetCommand(int type, int choose, int quiet);
