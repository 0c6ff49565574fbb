// Helpers of the tests under Wine: the library loaded by name through the loader,
// a private temporary folder, and reading and writing through the entry points.
#pragma once

#include "imagefile/imagefile_loader.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace qvtest {

using qvfix::Bytes;
using qvfix::Image;

// Loads the library and installs counting allocation callbacks (as the host does).
// Returns false (with a gtest failure) when the library cannot be loaded.
bool UseLibrary();

// Counters of the test's allocation callbacks.
extern long gAllocCount;
void *TestAlloc(size_t n);
int TestFree(void *p);

// A private folder below the temporary folder, removed with its files.
class TempDir {
public:
    TempDir();
    ~TempDir();
    std::string File(const std::string &name) const { return path_ + "\\" + name; }
    const std::string &Path() const { return path_; }
    // Names of the files in the folder.
    std::vector<std::string> List() const;

private:
    std::string path_;
};

// Reads a file with the reader its guessed kind selects (or the given kind).
Image ReadImage(const std::string &path, int bits, int *kindOut = nullptr, int forceKind = -1);

enum Format { FMT_JPEG, FMT_TIFF, FMT_PNG, FMT_PSD };
// Writes pixels through the library: option is the quality (JPEG) or compression (TIFF).
// stride 0: packed rows.
bool WriteImage(const std::string &path, const Image &img, Format format, int option,
                const Is5Resolution *res, int stride = 0);

// Metadata through the library.
bool ReadProfile(const std::string &path, Bytes &out);
bool ReadTiffTag(const std::string &path, unsigned tag, Bytes &out);
// EXIF value block of a tag (empty when missing), with its type and count.
Bytes ExifValue(const std::string &path, unsigned tag, unsigned *type = nullptr, unsigned *count = nullptr);
Bytes TakeGlobal(HGLOBAL g, size_t size);

// An sRGB profile made by Little CMS.
Bytes SrgbProfile();

// Largest difference between two images of one depth.
int MaxDiff(const Image &a, const Image &b);

} // namespace qvtest
