// Interface of the image-file library "qvimage.dll": the entry points, bound by name
// with GetProcAddress, and their function-pointer types.
//
// Conventions
// - Results: 1 (non-zero) for success, 0 for failure; readers return a pixel block or
//   null. A failure never leaves a partial output file: writers write into a
//   temporary file in the target's folder and rename it over the target when the
//   file is complete.
// - Pixels: interleaved RGB rows, top row first, red first; 8 bits per channel
//   (24 bits per pixel) or 16 bits per channel in native byte order, 0..65535
//   (48 bits per pixel). Pixel blocks from the readers are allocated with the
//   allocation callback of _is5_SetFileReadAllocCallbacks (malloc before it is set)
//   and belong to the caller.
// - Row lengths are in bytes; a row length shorter than the packed row (for example
//   0, or a sample count) is taken as the packed row length.
// - Limits: an image is refused when a side is 0 or above IS5_MAX_SIDE, or when
//   width x height, multiplied in 64 bits, is above IS5_MAX_PIXELS. Profiles, EXIF
//   blocks, JPEG markers and TIFF tags above IS5_MAX_METADATA_BYTES are ignored.
// - Metadata blocks (ICC profiles, TIFF tags, EXIF values) are fixed global memory
//   blocks (GlobalAlloc with GMEM_FIXED): the handle is also the address; the caller
//   may GlobalLock them and releases them with GlobalFree.
// - Reading and writing functions are meant for one thread at a time; the pixel
//   functions (rotate, resize, draw) may be called from any thread.
#pragma once

#include <stdint.h>
#include <windows.h>

#define IS5_LIBRARY_NAME "qvimage.dll"

#define IS5_MAX_SIDE 300000
#define IS5_MAX_PIXELS 268435456 /* 2^28, for example 16384 x 16384 */
#define IS5_MAX_METADATA_BYTES (64u << 20)

/* File kinds of _is5_GuessFileType. */
enum {
    IS5_KIND_UNKNOWN = 0, IS5_KIND_BMP = 1, IS5_KIND_JPEG = 3, IS5_KIND_PNG = 4,
    IS5_KIND_PCX = 5, IS5_KIND_TIFF = 6, IS5_KIND_WMF = 7, IS5_KIND_EMF = 8,
    IS5_KIND_PSD = 10, IS5_KIND_TGA = 14, IS5_KIND_PCD = 16
};

/* Quarter turns of _is5_QuickRotateImage. */
enum { IS5_TURN_CLOCKWISE = 0, IS5_TURN_HALF = 1, IS5_TURN_ANTICLOCKWISE = 2 };

/* TIFF compressions of _is5_WriteTIFF. */
enum {
    IS5_TIFF_NONE = 1, IS5_TIFF_LZW = 5, IS5_TIFF_ZIP = 8, IS5_TIFF_PACKBITS = 32773,
    IS5_TIFF_DEFLATE = 32946
};

/* IFD bits of _is5_EXIFGetTagData (63: all of them). */
enum { IS5_IFD0 = 1, IS5_IFD_EXIF = 2, IS5_IFD_GPS = 4, IS5_IFD_INTEROP = 8, IS5_IFD1 = 16 };

typedef struct Is5Source Is5Source;
typedef struct Is5Dest Is5Dest;
typedef struct Is5ExifReader Is5ExifReader;

/* Resolution in pixels per inch: filled by the readers (72 when the file states
   none), passed to the writers (null or a value not above 0 writes 72 or none). */
typedef struct Is5Resolution {
    double horizontal;
    double vertical;
} Is5Resolution;

typedef void *(*Is5AllocFn)(size_t bytes);
typedef void *(*Is5ReallocFn)(void *block, size_t bytes);
typedef int (*Is5FreeFn)(void *block);
/* Progress: (done, total); the answer is not a request to stop. */
typedef int (*Is5ProgressFn)(int done, int total);

/* ------------------------------------------------------------------ set-up */
/* _is5_Initialize () -> 1. */
typedef int (*Is5InitializeFn)(void);
/* _is5_SetFileReadAllocCallbacks (alloc, realloc, free, reserved 0): the heap of every
   pixel block from now on; null alloc or free restores malloc. */
typedef int (*Is5SetAllocCallbacksFn)(Is5AllocFn, Is5ReallocFn, Is5FreeFn, void *reserved);
/* _is5_Exit (): drops every kept marker, profile and tag. */
typedef int (*Is5ExitFn)(void);
/* _is5_SetCallback (callback or null, reserved 0). */
typedef int (*Is5SetCallbackFn)(Is5ProgressFn, void *reserved);
/* _is5_GetLastError (language 0 English / 1 German, buffer, buffer size) -> length of the
   text: why the last call of this thread failed, a sentence without a full stop to show
   the user (for example "32-bit floating-point TIFF is not supported"), in Windows code
   page 1252, copied into the buffer (cut to fit and terminated). Every other entry point
   clears it when it is called, so it is read right after the call that failed; 0 and an
   empty text when that call gave no reason. */
typedef int (*Is5GetLastErrorFn)(int language, char *buffer, unsigned int size);

/* ----------------------------------------------------------------- reading */
/* _is5_OpenFileSource (path) -> source or null. */
typedef Is5Source *(*Is5OpenFileSourceFn)(const char *path);
/* _is5_GuessFileType (source) -> IS5_KIND_*, judged at the current position,
   which stays unchanged. */
typedef int (*Is5GuessFileTypeFn)(Is5Source *);
/* _is5_Seek (source, offset, origin 0 start / 1 current / 2 end) -> 1/0. */
typedef int (*Is5SeekFn)(Is5Source *, int64_t offset, int origin);
/* _is5_GetBMPDims, _is5_GetJPGDims, _is5_GetPNGDims, _is5_GetTIFFDims,
   _is5_GetPSDDims (source, &width, &height, &bits, &resolution) -> 1/0; bits per
   pixel (per channel for PNG). Each starts at the current position and moves it. */
typedef int (*Is5GetDimsFn)(Is5Source *, int *width, int *height, int *bits, Is5Resolution *res);
/* _is5_ReadBMP, _is5_ReadJPG, _is5_ReadPNG, _is5_ReadPCX, _is5_ReadTIFF,
   _is5_ReadPSD, _is5_ReadTGA (source, &width, &height, bits per pixel 24 or 48)
   -> pixel block or null. Reading starts at the current position. TIFF rows come
   in stored order (the orientation tag is read with the EXIF values). Alpha is
   composited over white. */
typedef void *(*Is5ReadImageFn)(Is5Source *, int *width, int *height, int bitsPerPixel);
/* _is5_ReadPCD (source, &width, &height, bits per pixel, resolution index): the
   base image (768 x 512, turned upright) at every resolution index. */
typedef void *(*Is5ReadPCDFn)(Is5Source *, int *width, int *height, int bitsPerPixel, int resolution);
/* _is5_ReadMetafileToRGB (path, &width, &height, width, height, background, keep
   aspect): a WMF or EMF drawn on the background colour (COLORREF) into width x
   height pixels, or, with keep aspect 1, into the largest rectangle of the
   picture's proportions that fits; 24 bits per pixel. */
typedef void *(*Is5ReadMetafileFn)(const char *path, int *width, int *height, int maxWidth,
                                   int maxHeight, COLORREF background, int keepAspect);
/* _is5_CloseSource (source) -> 1. */
typedef int (*Is5CloseSourceFn)(Is5Source *);

/* ---------------------------------------------------------------- metadata */
/* _is5_GetICCProfile (source, 0, &block, &size, 0) -> 1 with the embedded profile of
   a JPEG, PNG, TIFF or PSD file at the current position (which stays unchanged). */
typedef int (*Is5GetICCProfileFn)(Is5Source *, int reserved, HGLOBAL *block, unsigned int *size,
                                  int reserved2);
/* _is5_GetTIFFBinaryTag (source, 0, tag, &block, &size) -> 1 with the value bytes of
   a tag of the first directory, as stored. */
typedef int (*Is5GetTIFFBinaryTagFn)(Is5Source *, int reserved, unsigned int tag, HGLOBAL *block,
                                     unsigned int *size);
/* _is5_ReadJPGMarkers (source, 0) -> 1 for a JPEG: keeps its APPn segments (the
   input markers) and COM segments (the input text), except those that the writer
   makes anew (JFIF, ICC profile chunks, Adobe, MPF). */
typedef int (*Is5ReadJPGMarkersFn)(Is5Source *, int reserved);
/* _is5_CopyJPGInputMetadataToOutputMetadata (): the kept markers and text go to the
   next JPEG written; an EXIF orientation of 3, 6 or 8 is set to 1 in the copy (the
   pixels were turned upright when read). */
typedef int (*Is5CopyJPGMetadataFn)(void);
/* _is5_ClearJPGInputMarkers (), _is5_ClearJPGInputText (). */
typedef int (*Is5ClearJPGInputFn)(void);
/* _is5_EXIFCreateReader (source, 0, 0) -> reader or null: the EXIF values of a JPEG
   (APP1 Exif), PNG (eXIf) or TIFF (its own directories). */
typedef Is5ExifReader *(*Is5EXIFCreateReaderFn)(Is5Source *, int reserved, int reserved2);
/* _is5_EXIFGetTagData (reader, tag, IFD bits, &type or null, &count or null) -> a block
   with the tag's values in native byte order (texts zero-terminated), or null. The
   IFDs are searched in the order IFD0, Exif, GPS, Interoperability, IFD1. */
typedef HGLOBAL (*Is5EXIFGetTagDataFn)(Is5ExifReader *, unsigned int tag, unsigned int ifds,
                                       unsigned int *type, unsigned int *count);
/* _is5_EXIFDestroyReader (reader) -> 1. */
typedef int (*Is5EXIFDestroyReaderFn)(Is5ExifReader *);

/* ------------------------------------------------------------------ pixels */
/* _is5_QuickRotateImage (source, width, height, source row bytes, target, target row
   bytes, IS5_TURN_*, bytes per pixel, 0) -> 1/0. */
typedef int (*Is5QuickRotateImageFn)(const void *src, int width, int height, int srcRowBytes,
                                     void *dst, int dstRowBytes, int turn, int bytesPerPixel,
                                     int reserved);
/* _is5_ResizeImage (source, width, height, row bytes, target, new width, new height, new
   row bytes, components 1..4, method, 16-bit flag) -> 1/0. Every method reduces by
   area averaging and enlarges by linear interpolation. */
typedef int (*Is5ResizeImageFn)(const void *src, int width, int height, int srcRowBytes,
                                 void *dst, int newWidth, int newHeight, int dstRowBytes,
                                 int components, int method, int is16Bit);
/* _is5_DrawRGB (device context, pixels, width, height, row bytes, x, y, 0) -> 1/0:
   24-bit RGB rows drawn 1:1 with their top left corner at x, y. */
typedef int (*Is5DrawRGBFn)(HDC, const void *pixels, int width, int height, int rowBytes, int x,
                            int y, int flags);

/* ----------------------------------------------------------------- writing */
/* _is5_OpenFileDest (path, 0) -> target or null; the file itself is replaced only by
   a write that succeeds. */
typedef Is5Dest *(*Is5OpenFileDestFn)(const char *path, int reserved);
/* _is5_SetOutputICCProfile (bytes, size, 0) and _is5_SetTIFFBinaryTag (tag 700 or
   34377, bytes, size, 0): copied; used by the next write only. A null block or a
   size of 0 removes them. */
typedef int (*Is5SetOutputICCProfileFn)(const void *bytes, unsigned int size, int reserved);
typedef int (*Is5SetTIFFBinaryTagFn)(unsigned int tag, const void *bytes, unsigned int size,
                                     int reserved);
/* _is5_WriteJPG (target, pixels, width, height, bits per pixel 24 or 48, row bytes,
   quality 1..100, resolution or null) -> 1/0. */
typedef int (*Is5WriteJPGFn)(Is5Dest *, const void *pixels, int width, int height, int bitsPerPixel,
                             int rowBytes, int quality, const Is5Resolution *res);
/* _is5_WriteTIFF (target, pixels, width, height, bits per pixel 24 or 48, row bytes,
   compression IS5_TIFF_*, resolution or null) -> 1/0. */
typedef int (*Is5WriteTIFFFn)(Is5Dest *, const void *pixels, int width, int height, int bitsPerPixel,
                              int rowBytes, int compression, const Is5Resolution *res);
/* _is5_WritePNG (target, pixels, width, height, row bytes, bits per channel 8 or 16,
   colour type 2 (RGB), resolution or null) -> 1/0. */
typedef int (*Is5WritePNGFn)(Is5Dest *, const void *pixels, int width, int height, int rowBytes,
                             int bitsPerChannel, int colourType, const Is5Resolution *res);
/* _is5_WritePSD (target, pixels, width, height, bits per pixel 24 or 48, row bytes)
   -> 1/0: at most 30000 x 30000 pixels. */
typedef int (*Is5WritePSDFn)(Is5Dest *, const void *pixels, int width, int height, int bitsPerPixel,
                             int rowBytes);
/* _is5_CloseDest (target) -> 1; removes the temporary file of a write that failed. */
typedef int (*Is5CloseDestFn)(Is5Dest *);

/* Every entry point: X(name without the "_is5_" prefix, function-pointer type). */
#define IS5_ENTRY_POINTS(X)                                                                \
    X(Initialize, Is5InitializeFn)                                                         \
    X(SetFileReadAllocCallbacks, Is5SetAllocCallbacksFn)                                   \
    X(Exit, Is5ExitFn)                                                                     \
    X(SetCallback, Is5SetCallbackFn)                                                       \
    X(GetLastError, Is5GetLastErrorFn)                                                     \
    X(OpenFileSource, Is5OpenFileSourceFn)                                                 \
    X(GuessFileType, Is5GuessFileTypeFn)                                                   \
    X(Seek, Is5SeekFn)                                                                     \
    X(GetBMPDims, Is5GetDimsFn)                                                            \
    X(GetJPGDims, Is5GetDimsFn)                                                            \
    X(GetPNGDims, Is5GetDimsFn)                                                            \
    X(GetTIFFDims, Is5GetDimsFn)                                                           \
    X(GetPSDDims, Is5GetDimsFn)                                                            \
    X(ReadBMP, Is5ReadImageFn)                                                             \
    X(ReadJPG, Is5ReadImageFn)                                                             \
    X(ReadPNG, Is5ReadImageFn)                                                             \
    X(ReadPCX, Is5ReadImageFn)                                                             \
    X(ReadTIFF, Is5ReadImageFn)                                                            \
    X(ReadPSD, Is5ReadImageFn)                                                             \
    X(ReadTGA, Is5ReadImageFn)                                                             \
    X(ReadPCD, Is5ReadPCDFn)                                                               \
    X(ReadMetafileToRGB, Is5ReadMetafileFn)                                                \
    X(CloseSource, Is5CloseSourceFn)                                                       \
    X(GetICCProfile, Is5GetICCProfileFn)                                                   \
    X(GetTIFFBinaryTag, Is5GetTIFFBinaryTagFn)                                             \
    X(ReadJPGMarkers, Is5ReadJPGMarkersFn)                                                 \
    X(CopyJPGInputMetadataToOutputMetadata, Is5CopyJPGMetadataFn)                          \
    X(ClearJPGInputMarkers, Is5ClearJPGInputFn)                                            \
    X(ClearJPGInputText, Is5ClearJPGInputFn)                                               \
    X(EXIFCreateReader, Is5EXIFCreateReaderFn)                                             \
    X(EXIFGetTagData, Is5EXIFGetTagDataFn)                                                 \
    X(EXIFDestroyReader, Is5EXIFDestroyReaderFn)                                           \
    X(QuickRotateImage, Is5QuickRotateImageFn)                                             \
    X(ResizeImage, Is5ResizeImageFn)                                                       \
    X(DrawRGB, Is5DrawRGBFn)                                                               \
    X(OpenFileDest, Is5OpenFileDestFn)                                                     \
    X(SetOutputICCProfile, Is5SetOutputICCProfileFn)                                       \
    X(SetTIFFBinaryTag, Is5SetTIFFBinaryTagFn)                                             \
    X(WriteJPG, Is5WriteJPGFn)                                                             \
    X(WriteTIFF, Is5WriteTIFFFn)                                                           \
    X(WritePNG, Is5WritePNGFn)                                                             \
    X(WritePSD, Is5WritePSDFn)                                                             \
    X(CloseDest, Is5CloseDestFn)
