// Grisella's checks of the window as the eye sees it are the effects products' own.
#pragma once
#include "products/effects/tests/effects_layout_checks.h"

namespace grisella_layout = effects_layout;
