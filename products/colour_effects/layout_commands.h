// Huevara's own layout commands on the effects products' shared handler, and what the shared
// commands need of it (its profile's commands entry): the Main page's Saturation type, the
// Grad's type with its one to three colours, the False Color type with its three saturation
// sliders and their link, the Colorshift's hue link, the Saturation group's Balance and Tonal
// boxes, the colour boxes and the controls that the Quick Edit panel gathers.
#pragma once
#include "products/effects/effects_command_data.h"

extern const EffectsCommandData kColourEffectsCommands;

namespace colour_effects {

// The commit event of one of Huevara's own layout controls (168, 76, 270, 36, 47, 57, 269):
// the handler's result, NOT_MINE for any other control.
int LayoutCommand(FilterState *state, const EffectsProfile &profile, int control, int previous);

// What the Grad's type shows: the shape (circular: the Offset slider is a Size and the
// Elliptical slider shows), and which of the three colour boxes show with the third box's
// place (0: at the middle box's place, 16: beside it).
struct GradTypeLayout {
    bool circular;
    bool middleShown, lastShown;
    int lastDx;
};
GradTypeLayout GradLayoutOf(int type);

} // namespace colour_effects
