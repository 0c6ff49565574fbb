// Native stand-in for the framework's pointer services: only the cursor shape that the
// renderer sets around a long first computation (defined in effects_native_support.cpp).
#pragma once
#include <stdint.h>

int SetCursorShape(intptr_t idOrHandle);
intptr_t GetCursorShape();
