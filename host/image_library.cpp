/*
 * Connects the host to the image-file and RAW libraries and holds what must outlive a single read:
 * profile, metadata blocks, camera data and resolution. LoadImageLibrary has to succeed before the
 * profile, EXIF and TIFF readers run, because they call through the function pointers it binds.
 * Metadata arrives in global memory blocks, which are either copied from and released at once or
 * kept locked until their own free function runs. ReadImageProfile belongs before ReadExifData,
 * which falls back to sRGB only while no profile is set.
 */
#include "host/image_library.h"
#include "framework/messages.h"
#include "host/colour_management.h"
#include "rawfile/rawfile_loader.h"

#include <stdlib.h>
#include <string.h>

// A reference to the loader's own object, so entry points bound or cleared there show here at
// once.
ImageFileLibrary &gImageLibrary = gImageFile;

KeptMetadata gKeptMetadata;
CameraInfo gCameraInfo;
Is5Resolution gImageResolution;

namespace {

bool gImageLibraryMissingReported;

// The image profile: a borrowed pointer (a built-in profile) or an owned library block.
struct {
    const void *bytes;
    unsigned size;
    // Null for a built-in profile, which FreeImageProfile must not free. When set, bytes is the
    // locked address of this block.
    HGLOBAL owned;
} gProfile;

const char *const kBuiltinProfileNames[3] = {"SRGB.ICM", "ADOBERGB.ICC", "PROPHOTORGB.ICM"};
ImageProfile gBuiltinProfiles[3];

// A global memory block of the library: its bytes and its usable size (never more than the
// block holds, whatever size the library reported).
struct LockedBlock {
    HGLOBAL handle;
    const unsigned char *bytes;
    size_t size;
};

// A reported size of 0 means unknown. For a block of 512 bytes, a report of 500 gives 500, while
// 600 or 0 gives 512. If locking fails, bytes is null and size 0, but the handle stays set so that
// ReleaseBlock can still free it.
LockedBlock LockBlock(HGLOBAL handle, size_t reported)
{
    LockedBlock b = {handle, nullptr, 0};
    if (!handle)
        return b;
    b.bytes = (const unsigned char *)GlobalLock(handle);
    size_t actual = GlobalSize(handle);
    b.size = b.bytes ? (reported && reported < actual ? reported : actual) : 0;
    return b;
}

// Unlocks only what was really locked, then clears the record, so a second call does nothing.
void ReleaseBlock(LockedBlock &b)
{
    if (b.handle) {
        if (b.bytes)
            GlobalUnlock(b.handle);
        GlobalFree(b.handle);
    }
    b = LockedBlock();
}

} // namespace

// ------------------------------------------------------------------ heap

void *AllocMemory(size_t bytes)
{
    // malloc(0) may return null, which a caller would take for a lack of memory; one byte avoids
    // that.
    return malloc(bytes ? bytes : 1);
}

void *ReallocMemory(void *block, size_t bytes)
{
    // A size of 0 could make realloc free the block, so one byte is asked for instead.
    return realloc(block, bytes ? bytes : 1);
}

int FreeMemory(void *block)
{
    free(block);
    return 1;
}

// ------------------------------------------------------------------ loading

int LoadImageLibrary()
{
    if (gImageLibrary.module)
        return 1;
    const char *missing = nullptr;
    if (!LoadImageFileLibrary(&missing)) {
        // The preview drawing tries again at every paint: the user hears of it once.
        if (!gImageLibraryMissingReported) {
            gImageLibraryMissingReported = true;
            ShowInfoBox("%s", "Could not load " IMAGE_LIBRARY_DLL ".\n\nPlease reinstall the product.");
        }
        return 0;
    }
    gProfile = {nullptr, 0, nullptr};
    gKeptMetadata = KeptMetadata();
    gImageLibrary.Initialize();
    gImageLibrary.SetFileReadAllocCallbacks(AllocMemory, ReallocMemory, FreeMemory, nullptr);
    for (int i = 0; i < 3; i++)
        gBuiltinProfiles[i].bytes = LoadProfileResource(kBuiltinProfileNames[i], &gBuiltinProfiles[i].size);
    return 1;
}

int LoadRawLibrary()
{
    if (LoadRawFileLibrary())
        return 1;
    ShowInfoBox("%s", "Could not load " RAW_LIBRARY_DLL ".");
    return 0;
}

ConvertRawFn GetRawConverter()
{
    return GetConvertRaw();
}

void ReleaseImageLibraries()
{
    FreeImageProfile();
    FreeKeptMetadata();
    UnloadImageFileLibrary();   // _is5_Exit first
    ReleaseRawFileLibrary();
}

// ------------------------------------------------------------------ file names

int IsRawFileName(const char *path)
{
    // Entries must be exactly four characters, dot included and in lower case, because only the
    // last four characters of the path are compared.
    static const char *const kExtensions[] = {
        ".crw", ".cr2", ".dng", ".nef", ".raw", ".raf", ".x3f", ".orf", ".srf", ".mrw", ".dcr", ".bay",
        ".pef", ".sr2", ".arw", ".kdc", ".mef", ".3fr", ".k25", ".erf", ".cam", ".cs1", ".dc2", ".dcs",
        ".fff", ".mdc", ".mos", ".nrw", ".ptx", ".ptn", ".rdc", ".rw2", ".rwl", ".iiq"};
    if (!path)
        return 0;
    size_t n = strlen(path);
    if (n < 4)
        return 0;
    char tail[5];
    for (int i = 0; i < 4; i++) {
        char c = path[n - 4 + i];
        // Lowers A to Z only, independent of the locale: "A.NEF" is compared as ".nef".
        tail[i] = (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
    }
    tail[4] = 0;
    for (const char *e : kExtensions)
        if (strcmp(tail, e) == 0)
            return 1;
    return 0;
}

// ------------------------------------------------------------------ profile

ImageProfile GetImageProfile()
{
    return {gProfile.bytes, gProfile.size};
}

void FreeImageProfile()
{
    if (gProfile.owned) {
        GlobalUnlock(gProfile.owned);
        GlobalFree(gProfile.owned);
    }
    gProfile = {nullptr, 0, nullptr};
}

// The old profile goes first, so a missing resource leaves no profile at all. A number outside 0
// to 2 counts as sRGB.
void UseBuiltinProfile(int which)
{
    FreeImageProfile();
    if (which < 0 || which > 2)
        which = PROFILE_SRGB;
    if (gBuiltinProfiles[which].bytes)
        gProfile = {gBuiltinProfiles[which].bytes, gBuiltinProfiles[which].size, nullptr};
}

int ReadImageProfile(Is5Source *source, int64_t start)
{
    gImageLibrary.Seek(source, start, 0);
    // Dropped before the read, so a file without a profile cannot inherit that of the previous
    // image.
    FreeImageProfile();
    HGLOBAL block = nullptr;
    unsigned size = 0;
    if (!gImageLibrary.GetICCProfile(source, 0, &block, &size, 0) || !block)
        return 0;
    LockedBlock b = LockBlock(block, size);
    if (!b.bytes || b.size == 0) {
        ReleaseBlock(b);
        return 0;
    }
    // The block stays locked because bytes points into it; FreeImageProfile unlocks and frees it.
    gProfile = {b.bytes, (unsigned)b.size, block};
    return 1;
}

int GetImageProfileName(char *out)
{
    if (!out)
        return 0;
    if (!gProfile.bytes || !GetProfileDescription(gProfile.bytes, gProfile.size, 0, out)) {
        strcpy(out, "No Profile");
        return 1;
    }
    return 1;
}

// ------------------------------------------------------------------ EXIF

namespace {

// The first 16-bit value of a tag, or -1.
int ExifShort(Is5ExifReader *reader, unsigned tag)
{
    LockedBlock b = LockBlock(gImageLibrary.EXIFGetTagData(reader, tag, 63, nullptr, nullptr), 0);
    // -1 lies outside the 0 to 65535 of a 16-bit value, so it can only mean that the tag is absent
    // or too short.
    int value = -1;
    if (b.bytes && b.size >= 2) {
        uint16_t v;
        memcpy(&v, b.bytes, 2);
        value = v;
    }
    ReleaseBlock(b);
    return value;
}

// Copies up to the first zero byte, the end of the block or capacity - 1 characters, then
// terminates the text. Without the tag, out keeps its earlier content.
void ExifText(Is5ExifReader *reader, unsigned tag, char *out, size_t capacity)
{
    LockedBlock b = LockBlock(gImageLibrary.EXIFGetTagData(reader, tag, 63, nullptr, nullptr), 0);
    if (b.bytes) {
        size_t n = 0;
        while (n < b.size && n + 1 < capacity && b.bytes[n])
            n++;
        memcpy(out, b.bytes, n);
        out[n] = 0;
    }
    ReleaseBlock(b);
}

} // namespace

int ReadExifData(Is5Source *source, int64_t start, void **pixels, int *width, int *height, int bitsPerPixel)
{
    gImageLibrary.Seek(source, start, 0);
    Is5ExifReader *reader = gImageLibrary.EXIFCreateReader(source, 0, 0);
    if (!reader)
        return 1;
    if (!gProfile.bytes && ExifShort(reader, 40961) == 1)   // ColorSpace: sRGB
        UseBuiltinProfile(PROFILE_SRGB);

    // Orientations 6, 3 and 8 are turned; any other value, or none, leaves the pixels alone.
    int orientation = ExifShort(reader, 274);
    int turn = orientation == 6 ? IS5_TURN_CLOCKWISE : orientation == 3 ? IS5_TURN_HALF
             : orientation == 8 ? IS5_TURN_ANTICLOCKWISE : -1;
    if (turn >= 0 && *pixels && *width > 0 && *height > 0) {
        int bytesPerPixel = bitsPerPixel / 8;
        size_t rowBytes = (size_t)*width * bytesPerPixel;
        size_t total = rowBytes * (size_t)*height;
        bool quarter = turn != IS5_TURN_HALF;
        // For 3000 x 2000 at 24 bits a stored row has 9000 bytes and a quarter-turned one 2000 * 3
        // = 6000; the total of 18,000,000 is the same, so one size serves both.
        int targetRow = quarter ? *height * bytesPerPixel : (int)rowBytes;
        void *turned = AllocMemory(total);
        if (turned && gImageLibrary.QuickRotateImage(*pixels, *width, *height, (int)rowBytes, turned, targetRow,
                                                     turn, bytesPerPixel, 0)) {
            // The old pixels are released only after the turn succeeded, and must come from
            // AllocMemory or ReallocMemory.
            FreeMemory(*pixels);
            *pixels = turned;
            if (quarter) {
                int w = *width;
                *width = *height;
                *height = w;
            }
        } else {
            FreeMemory(turned);   // the image stays as it was stored
        }
    }

    ExifText(reader, 271, gCameraInfo.make, sizeof gCameraInfo.make);
    ExifText(reader, 272, gCameraInfo.model, sizeof gCameraInfo.model);
    int iso = ExifShort(reader, 34855);
    if (iso >= 0)
        gCameraInfo.iso = (int16_t)iso;
    gImageLibrary.EXIFDestroyReader(reader);
    return 1;
}

// ------------------------------------------------------------------ kept blocks

void FreeKeptBlock(KeptBlock *b)
{
    // Rebuilds the locked record so that ReleaseBlock can unlock and free it; an empty block has
    // no handle and is merely cleared.
    LockedBlock locked = {(HGLOBAL)b->handle, (const unsigned char *)b->bytes, b->size};
    ReleaseBlock(locked);
    *b = KeptBlock();
}

// The caller owns the returned block, still locked, and ends it with FreeKeptBlock.
KeptBlock ReadTiffBinaryTag(Is5Source *source, unsigned tag)
{
    HGLOBAL block = nullptr;
    unsigned size = 0;
    if (!gImageLibrary.GetTIFFBinaryTag(source, 0, tag, &block, &size) || !block)
        return KeptBlock();
    LockedBlock b = LockBlock(block, size);
    if (!b.bytes || b.size == 0) {
        ReleaseBlock(b);
        return KeptBlock();
    }
    return {block, b.bytes, (unsigned)b.size};
}

void FreeKeptMetadata()
{
    FreeKeptBlock(&gKeptMetadata.xmp);
    FreeKeptBlock(&gKeptMetadata.photoshop);
}

void ClearCameraInfo()
{
    gCameraInfo = CameraInfo();
}
