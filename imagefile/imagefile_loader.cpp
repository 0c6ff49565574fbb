#include "imagefile/imagefile_loader.h"

#include <string.h>

ImageFileLibrary gImageFile;

// The library is loaded from the program's own folder only, never from the current
// folder (which the file dialogs move to wherever the user's images are).
static HMODULE LoadBesideProgram(const char *name)
{
    char path[MAX_PATH + 64];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return nullptr;
    char *slash = strrchr(path, '\\');
    if (!slash || (size_t)(slash + 1 - path) + strlen(name) + 1 > sizeof path)
        return nullptr;
    strcpy(slash + 1, name);
    return LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

int LoadImageFileLibrary(const char **missing)
{
    if (gImageFile.module)
        return 1;
    HMODULE m = LoadBesideProgram(IS5_LIBRARY_NAME);
    if (!m) {
        if (missing)
            *missing = IS5_LIBRARY_NAME;
        return 0;
    }
    ImageFileLibrary lib = ImageFileLibrary();
    lib.module = m;
    const char *absent = nullptr;
#define IS5_BIND(name, type)                                                          \
    lib.name = (type)(void *)GetProcAddress(m, "_is5_" #name);                        \
    if (!lib.name && !absent)                                                         \
        absent = "_is5_" #name;
    IS5_ENTRY_POINTS(IS5_BIND)
#undef IS5_BIND
    if (absent) {
        FreeLibrary(m);
        if (missing)
            *missing = absent;
        return 0;
    }
    gImageFile = lib;
    return 1;
}

void UnloadImageFileLibrary()
{
    if (!gImageFile.module)
        return;
    if (gImageFile.Exit)
        gImageFile.Exit();
    FreeLibrary(gImageFile.module);
    gImageFile = ImageFileLibrary();
}
