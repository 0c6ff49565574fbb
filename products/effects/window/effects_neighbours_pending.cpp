// The product operations of effects_neighbours.h whose owners have not landed yet, each with
// the smallest body that keeps the window sound. An entry leaves this file when its owner
// supplies it: the group combo's filling; the preset folder and lists.
#include "products/effects/window/effects_neighbours.h"
#include "products/effects/effects_state.h"
#include "products/effects/effects_profile.h"
#include "framework/controls.h"
#include "framework/window_layout.h"

#include "framework/parameter_block.h"

