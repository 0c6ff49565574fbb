// What the benchmark programs that write pictures through the image-file library share: the
// library loaded with plain malloc and free for its pixel blocks, and a folder of their own
// below the temporary folder.
#pragma once
#include "imagefile/imagefile_loader.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace benchsupport {

inline void *Alloc(size_t n) { return malloc(n); }
inline void *Realloc(void *p, size_t n) { return realloc(p, n); }
inline int Free(void *p)
{
    free(p);
    return 1;
}

// Loads and initialises the library; false (said on stderr) when it cannot be loaded.
inline bool StartImageLibrary()
{
    const char *missing = nullptr;
    if (!LoadImageFileLibrary(&missing)) {
        fprintf(stderr, "cannot load %s\n", missing ? missing : IS5_LIBRARY_NAME);
        return false;
    }
    gImageFile.Initialize();
    gImageFile.SetFileReadAllocCallbacks(Alloc, Realloc, Free, nullptr);
    return true;
}

// A new folder "<temporary folder><prefix><process id>".
inline std::string MakeBenchFolder(const char *prefix)
{
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    std::string dir = std::string(tmp) + prefix + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

} // namespace benchsupport
