// Loads the image-file library by name on first use and binds its entry points.
// No user interface here: a failure is returned, and the caller reports it.
#pragma once

#include "imagefile/imagefile_api.h"

struct ImageFileLibrary {
    HMODULE module;
#define IS5_FIELD(name, type) type name;
    IS5_ENTRY_POINTS(IS5_FIELD)
#undef IS5_FIELD
};

// The bound entry points (all null until LoadImageFileLibrary succeeds).
extern ImageFileLibrary gImageFile;

// Loads IS5_LIBRARY_NAME from the program's own folder and binds every entry point;
// 1 at once when already loaded.
// 0 when the library or one of its entry points is missing: *missing (when given)
// then names what was missing (the DLL's file name or the entry point's name) and
// nothing stays loaded, so a later call tries again.
int LoadImageFileLibrary(const char **missing);

// Unloads the library (after calling _is5_Exit) and clears every entry point.
void UnloadImageFileLibrary();
