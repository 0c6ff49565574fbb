// Grisella's start-up and render hooks: the effects products' own on Grisella's profile.
#include "products/effects/effects_profile.h"
#include "products/effects/window/effects_start.h"
#include "framework/product.h"

int ProductInit(FilterState *state)
{
    return EffectsProductInit(state, kBlackWhiteProfile);
}

int BeforeRender(FilterState *state)
{
    return EffectsBeforeRender(state, kBlackWhiteProfile);
}

int AfterRender(FilterState *state)
{
    return EffectsAfterRender(state, kBlackWhiteProfile);
}
