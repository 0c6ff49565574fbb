// Grisella's preview tools as data of its profile (tool_targets.cpp).
#pragma once
#include "products/effects/window/effects_tool_rules.h"

extern const EffectsToolRules kBlackWhiteTools;
