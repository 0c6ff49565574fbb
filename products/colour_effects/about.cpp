/*
 * Hands out the about text held in the Colour Effects profile.
 */
#include "framework/product.h"
#include "products/effects/effects_profile.h"

const char *GetAboutText()
{
    return kColourEffectsProfile.aboutText;
}
