// The outside image-file library and RAW library, loaded by name on first use with their
// entry points bound, and what the host keeps of the image it read last: the colour
// profile, the TIFF metadata blocks, the camera information and the resolution.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "imagefile/imagefile_loader.h"
#include "rawfile/rawfile_api.h"

#define IMAGE_LIBRARY_DLL IS5_LIBRARY_NAME
#define RAW_LIBRARY_DLL RAW_LIBRARY_NAME

// The bound entry points of the image-file library (all null until it is loaded).
extern ImageFileLibrary &gImageLibrary;

// Loads the image-file library once per process (1 at once when it is loaded); a missing
// library is reported once per process and gives 0. On loading it initialises the library,
// hands it the host's allocation callbacks and locates the built-in profiles.
int LoadImageLibrary();
// Loads the RAW library (1 at once when it is loaded); a missing library is reported at
// every attempt and gives 0.
int LoadRawLibrary();
// ConvertRaw of the loaded RAW library, or null.
ConvertRawFn GetRawConverter();
// At shutdown: the image profile, the library's own state, the kept metadata blocks, and
// both libraries unloaded.
void ReleaseImageLibraries();

// The host's heap, handed to the libraries: every pixel block they return is released with
// FreeMemory (and so with FreeArray once an array owns it).
void *AllocMemory(size_t bytes);
void *ReallocMemory(void *block, size_t bytes);
int FreeMemory(void *block);

// 1 when the last four characters of the path, lower-cased, are a RAW extension.
int IsRawFileName(const char *path);

// The three profiles carried as resources of type "PROFILE".
enum BuiltinProfile {
    PROFILE_SRGB = 0,        // "SRGB.ICM"
    PROFILE_ADOBE_RGB = 1,   // "ADOBERGB.ICC"
    PROFILE_PROPHOTO_RGB = 2 // "PROPHOTORGB.ICM"
};

// The colour profile of the open image: absent (null), a built-in profile, or a block that
// the library read from the file (the only kind the host owns).
struct ImageProfile {
    const void *bytes;
    unsigned size;
};
ImageProfile GetImageProfile();
// Frees the profile block the host owns, and forgets the profile.
void FreeImageProfile();
// Makes a built-in profile the image profile (none when the resource is missing).
void UseBuiltinProfile(int which);
// Reads the embedded profile at the source's start into the image profile: 1 with one,
// 0 (no profile) without.
int ReadImageProfile(Is5Source *source, int64_t start);
// The description of the image profile, or "No Profile" without one; 0 only for a null out.
int GetImageProfileName(char *out /* 256 */);

// The EXIF values of the image just read: the sRGB colour space (for an image without a
// profile), the orientation (the pixels are turned upright, width and height exchanged for
// quarter turns), the camera make, model and ISO speed. Returns 1.
int ReadExifData(Is5Source *source, int64_t start, void **pixels, int *width, int *height,
                 int bitsPerPixel);

// XMP packet (TIFF tag 700) and Photoshop image resources (tag 34377) of the last TIFF read.
struct KeptBlock {
    void *handle;        // a global memory block of the library, locked
    const void *bytes;
    unsigned size;
};
struct KeptMetadata {
    KeptBlock xmp;
    KeptBlock photoshop;
};
extern KeptMetadata gKeptMetadata;
void FreeKeptBlock(KeptBlock *b);
void FreeKeptMetadata();
// Reads a binary tag of a TIFF source into a block (empty when the file has none).
KeptBlock ReadTiffBinaryTag(Is5Source *source, unsigned tag);

// From the EXIF data of the last JPEG, PNG or TIFF read.
struct CameraInfo {
    char make[256];
    char model[256];
    int16_t iso;
};
extern CameraInfo gCameraInfo;
void ClearCameraInfo();

// Resolution of the last BMP, JPEG, PNG, TIFF or PSD read (zero before the first).
extern Is5Resolution gImageResolution;
