/* The RAW camera file library (qvraw.dll): its two entry points as the host
 * binds them by name, and the values of their options.
 *
 * The library converts a camera RAW file into interleaved RGB with 16 bits
 * per channel (0..65535), rows without padding, in the pixel block that the
 * caller's allocator hands out. It shows no user interface and keeps no
 * state between calls. */
#ifndef RAWFILE_API_H
#define RAWFILE_API_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define RAWFILE_CALL __cdecl
#else
#define RAWFILE_CALL
#endif

/* File name of the library; it is loaded from the program's own folder. */
#define RAW_LIBRARY_NAME "qvraw.dll"

/* Entry point names as exported (undecorated). */
#define RAW_INIT_ENTRY "InitMetaRaw"
#define RAW_CONVERT_ENTRY "ConvertRaw"

/* White balance (whiteBalance argument). */
enum {
  RAW_WB_CAMERA = 0, /* the camera's as-shot setting (daylight when the file has none) */
  RAW_WB_AUTO = 1,   /* grey-world estimate from the image itself */
  RAW_WB_NONE = 2    /* no channel multipliers: the sensor's own balance */
};

/* Output colour space (colorSpace argument); any other value means sRGB,
 * the same rule the host uses to pick the profile it attaches. */
enum {
  RAW_CS_SRGB = 0,     /* sRGB primaries, sRGB tone curve */
  RAW_CS_ADOBE = 1,    /* Adobe RGB (1998) primaries, gamma 563/256 */
  RAW_CS_PROPHOTO = 2  /* ProPhoto RGB primaries, gamma 1.8 */
};

/* Largest image the library converts, in pixels of the output image (and of
 * the sensor area): 2^28, that is 1.5 GiB of 16-bit RGB. Width and height
 * are multiplied in 64 bits; larger images are refused. The limit also keeps
 * every row offset of the output block within 31 bits. */
#define RAW_MAX_PIXELS (1ull << 28)

/* The caller's allocator: returns a block of the given byte count, or null.
 * The returned pixel block belongs to the caller, who releases it with the
 * matching release function of that allocator. */
typedef void *(RAWFILE_CALL *RawAllocFn)(size_t bytes);

/* Called once after loading, before any conversion. Returns 1. */
typedef int(RAWFILE_CALL *InitMetaRawFn)(void);

/* Converts the RAW file at path (a path in the ANSI code page).
 * halfSize 1: half width and height (2x2 sensor blocks, no demosaicing).
 * neutralLook 1: the exposure as shot, without the automatic brightening
 *   that otherwise lifts the brightest percent of the image to white.
 * whiteBalance: RAW_WB_CAMERA, RAW_WB_AUTO or RAW_WB_NONE.
 * colorSpace: RAW_CS_SRGB, RAW_CS_ADOBE or RAW_CS_PROPHOTO.
 * fourColor 1: interpolate the two greens of the sensor as separate colours.
 * Returns width x height x 3 unsigned 16-bit values allocated through alloc,
 * with *width and *height set, or null on any failure (file missing,
 * unsupported, truncated or damaged, larger than RAW_MAX_PIXELS, out of
 * memory, allocator returned null). On failure *width and *height are left
 * as they were and nothing stays allocated through alloc. */
typedef void *(RAWFILE_CALL *ConvertRawFn)(RawAllocFn alloc, const char *path, int *width,
                                           int *height, int halfSize, int neutralLook,
                                           int whiteBalance, int colorSpace, int fourColor);

#ifdef __cplusplus
}
#endif

#endif /* RAWFILE_API_H */
