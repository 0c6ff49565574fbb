// The write-back harness: the end-to-end road of every product's tests. It does what Lightroom
// does with a Lightroom edition, without a dialog to drive:
//   1. copies the image files into a fresh folder (read-only where asked);
//   2. writes the product's settings file into its data folder beforehand, so that no
//      first-run box appears and every control value is known, and puts the host settings
//      into the registry (the other host values are their defaults);
//   3. starts <Product>LR.exe with the images' paths under Wine;
//   4. presses OK once the first preview has painted (or Cancel), answers every error box
//      the program shows and records it;
//   5. waits for the program's end, after which the test reads the written files back.
// Runs of the harness wait for each other (a mutex of the Wine session): they share the
// registry key of the host settings and the products' data folders.
//
//   writeback::Launch launch;
//   launch.program = writeback::ProgramPath(KEENWICK_LR_FOLDER, "KeenwickLR.exe");
//   launch.images = writeback::StandardImages();
//   launch.settingsFile = "Keenwick\\Keenwick2.ini";
//   launch.settingsText = ...;
//   writeback::Result r = writeback::RunWriteBack(launch);
//   ASSERT_EQ(r.error, "");
//   qvfix::Image tiff8 = r.Read(1, 24);
#pragma once
#include "fixtures.h"
#include "window_driver.h"

#include <stdint.h>
#include <string>
#include <utility>
#include <vector>

namespace writeback {

using qvfix::Image;

// One file handed to the program.
struct ImageFile {
    std::string name;             // its name in the run's folder, e.g. "photo.jpg"
    std::vector<uint8_t> bytes;   // its content
    Image pixels;                 // what it reads as (at the file's depth); empty: not known
    bool readOnly = false;
};

// An ICC profile for the fixtures: the program's built-in Adobe RGB (1998) profile.
std::vector<uint8_t> AdobeRgbProfile();
// A JPEG (quality 100) with an EXIF block and an embedded profile (empty: none).
ImageFile JpegFile(const std::string &name, const Image &image, const std::vector<uint8_t> &profile);
// An uncompressed RGB TIFF, 8 or 16 bits (image.sixteen), with an XMP packet and an embedded
// profile (each empty: none).
ImageFile TiffFile(const std::string &name, const Image &image, const std::string &xmp,
                   const std::vector<uint8_t> &profile);
// The three images of a usual run, w x h with a distinct colour at every pixel: "photo.jpg"
// (EXIF, Adobe RGB profile), "scan8.tif" (8-bit, XMP packet, Adobe RGB profile) and
// "scan16.tif" (16-bit over the whole range, XMP packet).
std::vector<ImageFile> StandardImages(int w = 24, int h = 16);
// The XMP packet that StandardImages writes into its TIFF files.
extern const char *const kStandardXmp;

struct Launch {
    std::string program;          // the Lightroom edition's path as Windows sees it
    std::vector<ImageFile> images;
    // The product's settings file: its path below the folder Quorvane of the user's
    // application data (for example "Keenwick\\Keenwick2.ini") and its text. Empty: none.
    // The file is removed again after the run.
    std::string settingsFile, settingsText;
    // Registry values under HKEY_CURRENT_USER "Software\Quorvane\Standalone" for the run.
    std::vector<std::pair<std::string, uint32_t>> hostSettings;
    // Further environment entries "NAME=value" for the program.
    std::vector<std::string> environment;
    bool pressOk = true;          // false: Cancel
    int timeoutMs = 60000;
};

struct Result {
    std::string error;            // empty when the run went as planned, else what went wrong
    int exitCode = -1;
    std::string folder;           // the run's folder, with a trailing backslash
    std::vector<std::string> paths;   // the images' paths, in the order of the command line
    std::vector<testdriver::SeenBox> boxes;   // every box the program showed, answered with OK
    std::string settingsAfter;    // the settings file as the run left it (before its removal)
    // The pixels of image i as they are in its file now (24 or 48 bits per pixel).
    Image Read(size_t i, int bitsPerPixel) const;
    std::vector<uint8_t> Bytes(size_t i) const;
};

// Runs the program over the images as described above.
Result RunWriteBack(const Launch &launch);

// The session's hold on the products' data folders: runs of the harness, and tests that start
// a product with files in its data folder, wait for each other. For the hold's life a
// product's settings file lies in its data folder (path below the folder Quorvane of the
// application data, and text; none when the path is empty); the files named in remove (paths
// below the same folder) are deleted when the hold starts and again when it ends, and so is
// the settings file.
class DataFolderHold {
public:
    DataFolderHold(const std::string &settingsFile, const std::string &settingsText,
                   const std::vector<std::string> &remove = {});
    ~DataFolderHold();
    DataFolderHold(const DataFolderHold &) = delete;
    DataFolderHold &operator=(const DataFolderHold &) = delete;
    std::string error;   // empty when the settings file was written
    // The full path of a file below the folder Quorvane of the application data.
    static std::string PathOf(const std::string &belowQuorvane);

private:
    void *mutex_;
    std::vector<std::string> remove_;
};
// A program's path from the build's folder (a Linux path is made a Wine path) and its name.
std::string ProgramPath(const std::string &folder, const std::string &name);
// The same from the program's path in the build ("<folder>/<name>").
inline std::string ProgramPath(const std::string &buildPath)
{
    const size_t slash = buildPath.rfind('/');
    return ProgramPath(buildPath.substr(0, slash), buildPath.substr(slash + 1));
}

// Pixel checks for the tests: the image each value v of which became max - v (255 or 65535);
// the number of samples that differ from the expected ones by more than tolerance.
Image Inverted(const Image &image);
size_t CountDifferences(const Image &actual, const Image &expected, int tolerance);

} // namespace writeback
