// Grisella's BuildControls: the effects products' builder over Grisella's control table.
#include "products/effects/effects_controls.h"
#include "products/effects/effects_profile.h"
#include "framework/product.h"

int BuildControls(FilterState *state)
{
    return BuildEffectsControls(state, kBlackWhiteProfile);
}
