/*
 * Writes image files into a temporary folder of the process and reads images back as samples, so a
 * test can compare what it stored with what a decoder returns. The image writers turn an Image
 * into packed 8-bit or 16-bit RGB bytes, encode them and return the path. They return it after a
 * failed encode too, so failure shows as a recorded gtest expectation and not in the result. JPEG
 * and PNG need the image library loaded first, while TIFF goes straight to libtiff. The generators
 * at the end only fill memory and touch no file.
 */
#include "image_fixtures.h"
#include "host/image_library.h"
#include "rawfile/tests/dng_fixture.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <tiffio.h>
#include <windows.h>

namespace hostfix {

std::string WindowsPath(std::string path)
{
    // "/home/a.png" becomes "Z:\home\a.png"; an empty path or one that starts with a drive letter
    // skips this.
    if (!path.empty() && path[0] == '/') {
        for (char &c : path)
            if (c == '/')
                c = '\\';
        path = "Z:" + path;
    }
    return path;
}

std::string Folder()
{
    // Filled on the first call and kept, so each fixture of the process lands in one folder. The
    // process id keeps test processes that run at the same time apart.
    static std::string folder;
    if (folder.empty()) {
        char tmp[MAX_PATH];
        GetTempPathA(MAX_PATH, tmp);
        folder = std::string(tmp) + "qv-host-render-" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(folder.c_str(), nullptr);
    }
    return folder;
}

std::string WriteBytes(const std::string &name, const std::vector<uint8_t> &bytes)
{
    std::string path = Folder() + name;
    dngfix::WriteFileBytes(path, bytes);
    return path;
}

std::vector<uint8_t> ReadBytes(const std::string &path)
{
    return dngfix::ReadFileBytes(path);
}

// The expectation is not fatal, so callers must return by themselves when this gives false.
static bool Library()
{
    bool ok = LoadImageLibrary() != 0;
    EXPECT_TRUE(ok) << "the image library did not load";
    return ok;
}

std::string WriteJpeg(const std::string &name, const Image &image, const Exif &exif)
{
    std::string path = Folder() + name;
    if (!Library())
        return path;
    qvfix::Bytes pixels = image.Bytes8();
    Is5Dest *dest = gImageLibrary.OpenFileDest(path.c_str(), 0);
    EXPECT_NE(dest, nullptr);
    if (!dest)
        return path;
    Is5Resolution res = {72, 72};
    EXPECT_TRUE(gImageLibrary.WriteJPG(dest, pixels.data(), image.w, image.h, 24, image.w * 3, 95, &res));
    gImageLibrary.CloseDest(dest);
    // Orientation 0 leaves the file as the library wrote it and ignores the other Exif fields.
    // Otherwise the closed file is read back, given an APP1 segment and rewritten under the same
    // name.
    if (exif.orientation) {
        qvfix::Bytes block = qvfix::ExifBlock(false, exif.orientation, exif.make, exif.model, exif.iso,
                                              exif.colourSpace);
        qvfix::Bytes app1 = {'E', 'x', 'i', 'f', 0, 0};
        app1.insert(app1.end(), block.begin(), block.end());
        WriteBytes(name, qvfix::InsertJpegSegments(ReadBytes(path), {{0xE1, app1}}));
    }
    return path;
}

std::string WritePng(const std::string &name, const Image &image)
{
    std::string path = Folder() + name;
    if (!Library())
        return path;
    qvfix::Bytes pixels = image.sixteen ? image.Bytes16() : image.Bytes8();
    // Bytes per sample: a 16-bit image 100 pixels wide has rows of 100 * 3 * 2 = 600 bytes.
    int cell = image.sixteen ? 2 : 1;
    Is5Dest *dest = gImageLibrary.OpenFileDest(path.c_str(), 0);
    EXPECT_NE(dest, nullptr);
    if (!dest)
        return path;
    EXPECT_TRUE(gImageLibrary.WritePNG(dest, pixels.data(), image.w, image.h, image.w * 3 * cell, 8 * cell, 2,
                                       nullptr));
    gImageLibrary.CloseDest(dest);
    return path;
}

std::string WriteTiff(const std::string &name, const Image &image, int orientation, double dpi,
                      const std::string &xmp)
{
    std::string path = Folder() + name;
    TIFF *t = TIFFOpen(path.c_str(), "w");
    EXPECT_NE(t, nullptr) << path;
    if (!t)
        return path;
    int bps = image.sixteen ? 16 : 8;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, image.w);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, image.h);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, bps);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    // The whole image is one strip. The layout tags must be set before the first scanline is
    // written.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, image.h);
    if (orientation)
        TIFFSetField(t, TIFFTAG_ORIENTATION, orientation);
    if (dpi > 0) {
        TIFFSetField(t, TIFFTAG_XRESOLUTION, (float)dpi);
        TIFFSetField(t, TIFFTAG_YRESOLUTION, (float)dpi);
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    }
    // libtiff takes this tag as a count followed by a pointer; the cast matters because variadic
    // arguments are not converted to the expected width.
    if (!xmp.empty())
        TIFFSetField(t, TIFFTAG_XMLPACKET, (uint32_t)xmp.size(), xmp.data());
    qvfix::Bytes samples = image.sixteen ? image.Bytes16() : image.Bytes8();
    size_t rowBytes = (size_t)image.w * 3 * (bps / 8);
    for (int y = 0; y < image.h; y++)
        EXPECT_EQ(TIFFWriteScanline(t, samples.data() + y * rowBytes, (uint32_t)y, 0), 1);
    TIFFClose(t);
    return path;
}

std::string WriteDng(const std::string &name)
{
    return dngfix::WriteDngFile(Folder() + name);
}

Image ReadWithLibrary(const std::string &path, int bitsPerPixel)
{
    Image image;
    if (!Library())
        return image;
    Is5Source *source = gImageLibrary.OpenFileSource(path.c_str());
    EXPECT_NE(source, nullptr) << path;
    if (!source)
        return image;
    int kind = gImageLibrary.GuessFileType(source);
    int w = 0, h = 0;
    void *pixels = nullptr;
    // Any other kind leaves pixels null, which fails the expectation below and returns an empty
    // image.
    switch (kind) {
    case IS5_KIND_JPEG: pixels = gImageLibrary.ReadJPG(source, &w, &h, bitsPerPixel); break;
    case IS5_KIND_PNG: pixels = gImageLibrary.ReadPNG(source, &w, &h, bitsPerPixel); break;
    case IS5_KIND_TIFF: pixels = gImageLibrary.ReadTIFF(source, &w, &h, bitsPerPixel); break;
    }
    gImageLibrary.CloseSource(source);
    EXPECT_NE(pixels, nullptr) << path;
    if (!pixels)
        return image;
    image.w = w;
    image.h = h;
    // Only 48 is read as two-byte samples; any other depth is taken as one byte per sample, with
    // rows packed without padding.
    image.sixteen = bitsPerPixel == 48;
    image.px.resize((size_t)w * h * 3);
    for (size_t i = 0; i < image.px.size(); i++)
        image.px[i] = image.sixteen ? ((const uint16_t *)pixels)[i] : ((const uint8_t *)pixels)[i];
    FreeMemory(pixels);
    return image;
}

Image Distinct8(int w, int h)
{
    Image im;
    im.w = w;
    im.h = h;
    im.px.resize((size_t)w * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint16_t *p = &im.px[((size_t)y * w + x) * 3];
            // 5 and 7 are odd, so red repeats only after 256 columns and green after 256 rows;
            // together they identify a pixel up to 256 x 256.
            p[0] = (uint16_t)(x * 5 % 256);
            p[1] = (uint16_t)(y * 7 % 256);
            p[2] = (uint16_t)((x * 3 + y * 11) % 256);
        }
    return im;
}

Image Smooth8(int w, int h)
{
    Image im;
    im.w = w;
    im.h = h;
    im.px.resize((size_t)w * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint16_t *p = &im.px[((size_t)y * w + x) * 3];
            // Red runs from 40 to 200 across the width: with w = 5, x = 2 gives 40 + 320 / 4 =
            // 120. The divisor falls back to 1 for a single column, avoiding a division by zero.
            p[0] = (uint16_t)(40 + 160 * x / (w > 1 ? w - 1 : 1));
            p[1] = (uint16_t)(30 + 180 * y / (h > 1 ? h - 1 : 1));
            p[2] = 120;
        }
    return im;
}

Image Wide16(int w, int h)
{
    Image im;
    im.w = w;
    im.h = h;
    im.sixteen = true;
    im.px.resize((size_t)w * h * 3);
    uint32_t n = (uint32_t)im.px.size();
    // The product needs 64 bits, as i * 65535 passes the 32-bit range from i = 65538.
    for (uint32_t i = 0; i < n; i++)
        im.px[i] = (uint16_t)((uint64_t)i * 65535 / (n - 1));
    // Set after the ramp, whose steps can skip 1 and 65534: 12 samples go 0, 5957, 11915. At least
    // two pixels are needed to hold all four values, since in a 1 x 1 image the last write
    // replaces 65534.
    im.px[0] = 0;
    im.px[1] = 1;
    im.px[2] = 65534;
    im.px[n - 1] = 65535;
    return im;
}

} // namespace hostfix
