/* Loading the RAW camera file library (qvraw.dll) on first use.
 *
 * The library is loaded from the program's own folder by its full path, so
 * that no copy in the current folder or along PATH is picked up instead.
 * These functions show no user interface: the caller reports a failure in
 * its own words (the library's file name is RAW_LIBRARY_NAME). All of them
 * run on the main thread. */
#ifndef RAWFILE_LOADER_H
#define RAWFILE_LOADER_H

#include "rawfile_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Why the last LoadRawFileLibrary failed. */
enum {
  RAWLIB_OK = 0,
  RAWLIB_NOT_FOUND = 1,     /* the DLL is missing or could not be loaded */
  RAWLIB_NO_ENTRY = 2,      /* the DLL lacks ConvertRaw; it was unloaded again */
  RAWLIB_NO_PATH = 3        /* the program's own folder could not be determined */
};

/* Loads and binds the library unless it is already loaded; after a failure
 * the next call tries again. InitMetaRaw is called once after each
 * successful load when the library exports it. Returns 1 when ConvertRaw
 * is bound, else 0 with the reason in GetRawFileLibraryError. */
int LoadRawFileLibrary(void);

/* RAWLIB_OK or the reason of the last failed load. */
int GetRawFileLibraryError(void);

/* The bound entry point, or null when the library is not loaded. */
ConvertRawFn GetConvertRaw(void);

/* Unloads the library when loaded (at shutdown). */
void ReleaseRawFileLibrary(void);

#ifdef __cplusplus
}
#endif

#endif /* RAWFILE_LOADER_H */
