// PresetInstaller's entry: no window, the command line is the whole input.
#include <windows.h>

#include "preset_installer.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // the wide command line keeps paths and names outside the ANSI code page intact
  return RunInstaller(SkipProgramName(GetCommandLineW()));
}
