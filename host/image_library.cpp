#include "host/image_library.h"
#include "framework/messages.h"
#include "host/library_loading.h"

#include <windows.h>

ImageLibraryEntryPoints gImageLibrary;
static bool gMissingReported;

int LoadImageLibrary()
{
    if (gImageLibrary.module)
        return 1;
    HMODULE m = LoadLibraryBesideProgram(IMAGE_LIBRARY_DLL);
    if (!m) {
        if (!gMissingReported) {
            gMissingReported = true;
            ShowInfoBox("Could not load " IMAGE_LIBRARY_DLL ".\n\nPlease reinstall the product.");
        }
        return 0;
    }
    gImageLibrary.module = m;
    gImageLibrary.ResizeImage = (ResizeImageFn)(void *)GetProcAddress(m, "_is5_ResizeImage");
    return 1;
}

void ReleaseImageLibraries()
{
    if (gImageLibrary.module)
        FreeLibrary((HMODULE)gImageLibrary.module);
    gImageLibrary = ImageLibraryEntryPoints();
}
