#include "host/library_loading.h"

#include <string.h>

HMODULE LoadLibraryBesideProgram(const char *name)
{
    char path[MAX_PATH + 64];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return nullptr;
    char *slash = strrchr(path, '\\');
    if (!slash)
        return nullptr;
    size_t folder = (size_t)(slash + 1 - path);
    if (folder + strlen(name) + 1 > sizeof path)
        return nullptr;
    strcpy(slash + 1, name);
    // the library's own imports resolve from its folder and the system folders
    return LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
