/*
 * Defines the program's shared globals and keeps the instance handle, falling back to the
 * executable's module until one is stored.
 */
#include "framework/program.h"
#include "framework/control_entry.h"
#include "framework/host_services.h"

ParameterBlockView gParameterBlockView;
HostServices gHostServices;

static HINSTANCE gInstance;

HINSTANCE GetProgramInstance()
{
    return gInstance ? gInstance : GetModuleHandleA(nullptr);
}

void SetProgramInstance(HINSTANCE instance)
{
    gInstance = instance;
}
