// Test files built byte by byte, independent of the library's own writers, with the
// pixels each one must read as. Portable: used by the tests under Wine and by the
// native sanitizer run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvfix {

using Bytes = std::vector<uint8_t>;

// An expected image: interleaved RGB, 8 or 16 bits per channel.
struct Image {
    int w = 0, h = 0;
    bool sixteen = false;
    std::vector<uint16_t> px; // w * h * 3 values (0..255 or 0..65535)
    uint16_t At(int x, int y, int c) const { return px[((size_t)y * w + x) * 3 + c]; }
    Bytes Bytes8() const;   // packed 8-bit rows (8-bit images only)
    Bytes Bytes16() const;  // packed native 16-bit rows
};

// A named test file with what it must read as (empty image: only "must not crash").
struct Fixture {
    std::string name;
    int kind = 0;     // expected type guess
    Bytes file;
    Image expect;     // at the file's own depth
    int bits = 0;     // bits the dimension function reports (0: not checked)
    double dpi = 0;   // resolution the dimension function reports (0: not checked)
};

// Deterministic pictures.
Image Pattern8(int w, int h, uint32_t seed);
Image Pattern16(int w, int h, uint32_t seed);
Image Gradient8(int w, int h); // smooth, for lossy round trips

// File builders for every format the library reads by its own code.
std::vector<Fixture> BmpFixtures();
std::vector<Fixture> PcxFixtures();
std::vector<Fixture> TgaFixtures();
std::vector<Fixture> PsdFixtures();
std::vector<Fixture> PcdFixtures();
std::vector<Fixture> TiffFixtures();
std::vector<Fixture> AllFixtures();

// Pieces for metadata tests.
struct TiffTag {
    uint16_t tag, type;
    uint32_t count;
    Bytes value; // count values, in the file's byte order
};
// An EXIF block (TIFF structure) with IFD0 tags and Exif sub-IFD tags.
Bytes ExifBlock(bool bigEndian, int orientation, const std::string &make, const std::string &model,
                int iso, int colourSpace);
// A minimal TIFF: RGB, 8 or 16 bits, uncompressed, strips of rowsPerStrip rows,
// with extra tags in IFD0 (an Exif sub-IFD when exifIso > 0).
Bytes MakeTiff(const Image &img, bool bigEndian, int rowsPerStrip, const std::vector<TiffTag> &extra,
               int exifIso = 0, bool planar = false);
// An ICC-like block of n bytes (n >= 132) with a valid RGB header and no tags.
Bytes FakeProfile(size_t n, uint8_t seed);

// JPEG segments: code (0xE0..0xEF, 0xFE) and payload.
struct Segment {
    uint8_t code;
    Bytes data;
};
// Inserts segments after SOI and any APP0 that follows it.
Bytes InsertJpegSegments(const Bytes &jpeg, const std::vector<Segment> &segs);
// The APPn and COM segments of a JPEG (stops at SOS).
std::vector<Segment> JpegSegments(const Bytes &jpeg);
// Inserts a chunk into a PNG right after IHDR.
Bytes InsertPngChunk(const Bytes &png, const char *type, const Bytes &data);
// Payload of the first chunk of this type, or empty.
Bytes PngChunk(const Bytes &png, const char *type);
uint32_t Crc32(const uint8_t *p, size_t n, uint32_t crc = 0);

// Hostile files, built whole in memory.
// An 8-bit run-length BMP (palette black, red, green, blue) with the given stream.
Bytes RleBmp(int w, int h, const Bytes &stream);
// A 16 x 16 RLE8 BMP of `deltas` delta escapes of 255 columns each, then a pixel.
Bytes RleDeltaOverflowBmp(size_t deltas);
// A 148-byte RLE8 BMP declaring 8288 x 29293 pixels, its runs ending early.
Bytes ShortRleBmp();
// A 16384 x 16384 CMYK TIFF whose one strip states 1 GiB and holds 1,000 bytes.
Bytes ShortCmykTiff();
// An EXIF block (TIFF structure) of chained directories whose entries all point at one
// ASCII value of valueBytes bytes: Make only, or Make and Model in turn.
Bytes ExifAmplification(int entries, uint32_t valueBytes, bool twoTags, int directories);

// Files outside what the programs process: a TIFF of 32-bit floating-point samples, a PSD
// in the large-document format (version 2), a Lab PSD.
Bytes FloatTiff();
Bytes PsbFile();
Bytes LabPsd();

// Damaged copies: cut at several lengths, and bytes changed at random positions.
std::vector<Bytes> Truncations(const Bytes &file);
Bytes Mutate(const Bytes &file, uint32_t seed, int changes);

// Test data folders of the unpacked source packages below root, and their files.
std::vector<std::string> CorpusFiles(const std::string &root);
Bytes ReadFileBytes(const std::string &path);
bool WriteFileBytes(const std::string &path, const Bytes &data);

} // namespace qvfix
