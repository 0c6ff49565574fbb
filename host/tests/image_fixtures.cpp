#include "image_fixtures.h"
#include "host/image_library.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <tiffio.h>
#include <windows.h>

namespace hostfix {

std::string Folder()
{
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
    FILE *f = fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr) << path;
    if (f) {
        if (!bytes.empty())
            fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    return path;
}

std::vector<uint8_t> ReadBytes(const std::string &path)
{
    std::vector<uint8_t> data;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return data;
    uint8_t buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
        data.insert(data.end(), buffer, buffer + n);
    fclose(f);
    return data;
}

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
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, image.h);
    if (orientation)
        TIFFSetField(t, TIFFTAG_ORIENTATION, orientation);
    if (dpi > 0) {
        TIFFSetField(t, TIFFTAG_XRESOLUTION, (float)dpi);
        TIFFSetField(t, TIFFTAG_YRESOLUTION, (float)dpi);
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    }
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
    std::string path = Folder() + name;
    const int w = 64, h = 48, black = 256, white = 16383;
    const float neutral[3] = {0.5f, 1.0f, 0.8f};
    std::vector<uint16_t> cfa((size_t)w * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            int c = (y & 1) + (x & 1);   // RGGB: 0 red, 1 green, 2 blue
            double level = black + (white - black) * 0.18 * neutral[c];
            cfa[(size_t)y * w + x] = (uint16_t)(level + 0.5);
        }
    TIFF *t = TIFFOpen(path.c_str(), "w");
    EXPECT_NE(t, nullptr) << path;
    if (!t)
        return path;
    static const uint8_t dngVersion[4] = {1, 4, 0, 0};
    static const uint8_t dngBackward[4] = {1, 1, 0, 0};
    static const uint16_t repeatDim[2] = {2, 2};
    static const uint8_t pattern[4] = {0, 1, 1, 2};
    static const float colorMatrix[9] = {3.2404542f, -1.5371385f, -0.4985314f, -0.9692660f, 1.8760108f,
                                         0.0415560f, 0.0556434f, -0.2040259f, 1.0572252f};
    float blackLevel = (float)black;
    uint32_t whiteLevel = white;
    TIFFSetField(t, TIFFTAG_SUBFILETYPE, 0);
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_CFA);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, h);
    TIFFSetField(t, TIFFTAG_MAKE, "Quorvane");
    TIFFSetField(t, TIFFTAG_MODEL, "Test Sensor");
    TIFFSetField(t, TIFFTAG_UNIQUECAMERAMODEL, "Quorvane Test Sensor");
    TIFFSetField(t, TIFFTAG_DNGVERSION, dngVersion);
    TIFFSetField(t, TIFFTAG_DNGBACKWARDVERSION, dngBackward);
    TIFFSetField(t, TIFFTAG_CFAREPEATPATTERNDIM, repeatDim);
    TIFFSetField(t, TIFFTAG_CFAPATTERN, 4, pattern);
    TIFFSetField(t, TIFFTAG_BLACKLEVEL, 1, &blackLevel);
    TIFFSetField(t, TIFFTAG_WHITELEVEL, 1, &whiteLevel);
    TIFFSetField(t, TIFFTAG_COLORMATRIX1, 9, colorMatrix);
    TIFFSetField(t, TIFFTAG_CALIBRATIONILLUMINANT1, 21);
    TIFFSetField(t, TIFFTAG_ASSHOTNEUTRAL, 3, neutral);
    tmsize_t bytes = (tmsize_t)(cfa.size() * sizeof(uint16_t));
    EXPECT_EQ(TIFFWriteEncodedStrip(t, 0, cfa.data(), bytes), bytes);
    TIFFClose(t);
    return path;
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
    for (uint32_t i = 0; i < n; i++)
        im.px[i] = (uint16_t)((uint64_t)i * 65535 / (n - 1));
    im.px[0] = 0;
    im.px[1] = 1;
    im.px[2] = 65534;
    im.px[n - 1] = 65535;
    return im;
}

} // namespace hostfix
