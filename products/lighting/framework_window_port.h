// The window port of the program: Radiora's renderer talking to the real filter window
// through the framework, the host's progress and selection mask, and the processors.
#pragma once
#include "products/lighting/window_port.h"

LightingWindowPort &FrameworkWindowPort();
