// Grisella's preset lists, menus and Save Preset dialog texts (the profile's lists entry).
#pragma once
#include "products/effects/effects_preset_lists.h"

extern const EffectsPresetLists kBlackWhitePresetLists;
