// Image files for the host's tests, written in the test: JPEG and PNG through the image
// library's own writers, TIFF and DNG through libtiff. Each lands in a private temporary
// folder of the test process.
#pragma once
#include "fixtures.h"

#include <stdint.h>
#include <string>
#include <vector>

namespace hostfix {

using qvfix::Image;

// The test process's folder for fixtures, with a trailing backslash.
std::string Folder();
// A Linux path (as the build gives it) as Wine sees it on drive Z:; other paths unchanged.
std::string WindowsPath(std::string path);
std::string WriteBytes(const std::string &name, const std::vector<uint8_t> &bytes);
std::vector<uint8_t> ReadBytes(const std::string &path);

struct Exif {
    int orientation = 0;   // 0: no EXIF block
    std::string make = "Quorvane", model = "QV Test Camera";
    int iso = 400;
    int colourSpace = 1;
};
std::string WriteJpeg(const std::string &name, const Image &image, const Exif &exif = Exif());
// 8-bit or 16-bit (image.sixteen) PNG.
std::string WritePng(const std::string &name, const Image &image);
// An RGB TIFF with an orientation tag (0: none), a resolution (0: none) and an XMP packet
// (empty: none).
std::string WriteTiff(const std::string &name, const Image &image, int orientation, double dpi = 0,
                      const std::string &xmp = std::string());
// A 64 x 48 DNG of a flat grey scene (an RGGB sensor whose camera space is linear sRGB).
std::string WriteDng(const std::string &name);

// The pixels the image library reads from a file (24 or 48 bits, as stored).
Image ReadWithLibrary(const std::string &path, int bitsPerPixel);

// A picture with a different colour at every pixel of a small image (x, y and a mix).
Image Distinct8(int w, int h);
// Smooth colours, good for JPEG.
Image Smooth8(int w, int h);
// 16-bit values over the whole range, including 0, 1, 65534 and 65535.
Image Wide16(int w, int h);

} // namespace hostfix
