// Huevara's BuildControls: the effects products' builder over Huevara's control table.
#include "products/effects/effects_controls.h"
#include "products/effects/effects_profile.h"
#include "framework/product.h"

int BuildControls(FilterState *state)
{
    return BuildEffectsControls(state, kColourEffectsProfile);
}
