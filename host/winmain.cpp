// The entry that the process start-up calls in every program of the standalone edition.
#include "framework/program.h"
#include "host/run_host.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    SetProgramInstance(instance);
    return RunHostProgram(commandLine);
}
