// Outside libraries are loaded by name from the program's own folder only, never from
// the current folder (which the file dialogs move to wherever the user's images are).
#pragma once
#include <windows.h>

HMODULE LoadLibraryBesideProgram(const char *name);
