// The outside image-file library, loaded by name on first use with its entry points bound.
#pragma once

// Name of the project's image-file library.
#define IMAGE_LIBRARY_DLL "qvimage.dll"

typedef int (*ResizeImageFn)(const void *src, int w, int h, int srcRowBytes, void *dst, int newW,
                             int newH, int dstRowBytes, int components, int method, int is16Bit);

struct ImageLibraryEntryPoints {
    void *module;
    ResizeImageFn ResizeImage;   // _is5_ResizeImage
};

extern ImageLibraryEntryPoints gImageLibrary;

// Loads the library once per process (1 at once when loaded); a missing library is
// reported once and gives 0.
int LoadImageLibrary();
void ReleaseImageLibraries();
