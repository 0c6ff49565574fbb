// Huevara's entries of the preset lists (the profile's lists entry).
#pragma once
#include "products/effects/effects_preset_lists.h"

extern const EffectsPresetLists kColourEffectsPresetLists;
