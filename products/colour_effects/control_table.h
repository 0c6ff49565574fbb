// Huevara's control table (control_table.cpp): every control of the filter window with its
// caption rows in English and German, walked by the effects products' builder.
#pragma once
#include "products/effects/effects_controls.h"

extern const EffectsWindow kColourEffectsWindow;
