// A temporary folder of this test process's own: the tests run as parallel processes, and
// one that deleted another's settings file would change what the other reads.
#pragma once
#include <windows.h>
#include <string>

inline std::string ProcessTempFolder(const char *name)
{
    char base[MAX_PATH];
    GetTempPathA(sizeof base, base);
    std::string folder = std::string(base) + name + "-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}
