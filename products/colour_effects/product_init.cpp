// Huevara's start-up and render hooks: the effects products' own on Huevara's profile.
#include "products/effects/effects_profile.h"
#include "products/effects/window/effects_start.h"
#include "framework/product.h"

int ProductInit(FilterState *state)
{
    return EffectsProductInit(state, kColourEffectsProfile);
}

int BeforeRender(FilterState *state)
{
    return EffectsBeforeRender(state, kColourEffectsProfile);
}

int AfterRender(FilterState *state)
{
    return EffectsAfterRender(state, kColourEffectsProfile);
}
