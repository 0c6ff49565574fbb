/*
 * Binds the image-file library into the one shared table, gImageFile. The table is filled only
 * after every entry point was found, so other code sees either no module or a complete set.
 */
#include "imagefile/imagefile_loader.h"
#include "imaging/beside_program.h"

#include <string.h>

ImageFileLibrary gImageFile;

int LoadImageFileLibrary(const char **missing)
{
    if (gImageFile.module)
        return 1;
    HMODULE m = LoadLibraryBesideProgram(IS5_LIBRARY_NAME);
    if (!m) {
        if (missing)
            *missing = IS5_LIBRARY_NAME;
        return 0;
    }
    ImageFileLibrary lib = ImageFileLibrary();
    lib.module = m;
    const char *absent = nullptr;
// Later missing names don't replace the first, which is the one reported.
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
    // Exit is code inside the module, so it must run before FreeLibrary.
    if (gImageFile.Exit)
        gImageFile.Exit();
    FreeLibrary(gImageFile.module);
    gImageFile = ImageFileLibrary();
}
