// Native stand-in for the framework's utilities: only the render clock (defined in
// effects_native_support.cpp).
#pragma once

int StartClock();
int GetElapsedMs();
