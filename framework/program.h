// Process-wide facts of the running program shared by both builds.
#pragma once
#include <windows.h>

// The instance handle for resource loads: what WinMain stored, else the program's module.
HINSTANCE GetProgramInstance();
void SetProgramInstance(HINSTANCE instance);
