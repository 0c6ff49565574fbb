// Huevara's HandleControlEvent: the effects products' handler frame on Huevara's profile.
#include "products/effects/effects_profile.h"
#include "products/effects/window/effects_handler.h"
#include "framework/product.h"

int HandleControlEvent(FilterState *state, int control, int event, int previous)
{
    return HandleEffectsEvent(state, kColourEffectsProfile, control, event, previous);
}
