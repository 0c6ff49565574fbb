// The window port of the program: Tintora's renderer and colour-box code talking to the real
// filter window through the framework, the host's progress and mask, and the processors.
#pragma once
#include "products/colour_correction/window_port.h"

TintoraWindowPort &FrameworkWindowPort();
