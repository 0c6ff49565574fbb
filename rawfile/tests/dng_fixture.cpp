/*
 * Builds small raw test images with libtiff and patches their directory bytes directly. The writer
 * turns a scene colour into one sensor sample per pixel, then stores the samples as a single
 * uncompressed strip. When the directory has to come first, the finished file is read back, its
 * header and strip fields are edited in memory, and it is written again. The tag helpers share one
 * lookup that walks a little-endian directory and gives a position in the byte vector.
 */
#include "rawfile/tests/dng_fixture.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cmath>
#include <cstdio>

namespace dngfix {

// With kWidth 64 and two patches, column 31 is grey and column 32 is red.
Rgb SceneAt(bool twoPatches, int x) { return (twoPatches && x >= kWidth / 2) ? kRed : kGrey; }

std::vector<uint8_t> ReadFileBytes(const std::string &path) {
  std::vector<uint8_t> data;
  FILE *f = std::fopen(path.c_str(), "rb");
  // A file that cannot be opened gives the same empty vector as an empty file.
  if (!f) return data;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
  std::fclose(f);
  return data;
}

void WriteFileBytes(const std::string &path, const std::vector<uint8_t> &data) {
  FILE *f = std::fopen(path.c_str(), "wb");
  EXPECT_NE(f, nullptr) << path;
  if (f) {
    if (!data.empty()) std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
  }
}

// The caller must make sure that at + 3 lies inside d. The top byte is cast before its shift
// because a promoted int would overflow for bytes from 0x80 up.
uint32_t Get32(const std::vector<uint8_t> &d, size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}
uint16_t Get16(const std::vector<uint8_t> &d, size_t at) {
  return static_cast<uint16_t>(d[at] | d[at + 1] << 8);
}

// Writes *type only on a match, so callers set it beforehand. Returning 0 for absent is
// unambiguous, since the header occupies the start of the file.
size_t FindTagValue(const std::vector<uint8_t> &d, uint16_t tag, uint16_t *type, uint32_t ifd) {
  if (d.size() < 8 || d[0] != 'I' || d[1] != 'I') return 0;
  if (ifd == 0) ifd = Get32(d, 4);
  if (ifd + 2 > d.size()) return 0;
  uint16_t count = Get16(d, ifd);
  for (uint16_t i = 0; i < count; i++) {
    // A 2-byte entry count comes first, then 12-byte entries: tag at 0, type at 2, value at 8. For
    // ifd 8, entry 1 starts at 8 + 2 + 12 = 22 and its value at 30.
    size_t e = ifd + 2 + 12u * i;
    if (e + 12 > d.size()) return 0;
    if (Get16(d, e) == tag) {
      *type = Get16(d, e + 2);
      return e + 8;
    }
  }
  return 0;
}

uint32_t GetTagValue(const std::vector<uint8_t> &d, uint16_t tag, uint32_t ifd) {
  uint16_t type = 0;
  size_t at = FindTagValue(d, tag, &type, ifd);
  if (at == 0) return 0;
  return type == TIFF_SHORT ? Get16(d, at) : Get32(d, at);
}

// Patches the value in place and keeps the field's type, so nothing in the file moves. A SHORT
// uses only the first two bytes of the value field.
void SetTagValue(std::vector<uint8_t> &d, uint16_t tag, uint32_t value, uint32_t ifd) {
  uint16_t type = 0;
  size_t at = FindTagValue(d, tag, &type, ifd);
  ASSERT_NE(at, 0u) << "tag " << tag;
  ASSERT_TRUE(type == TIFF_SHORT || type == TIFF_LONG);
  if (type == TIFF_SHORT) {
    ASSERT_LE(value, 0xFFFFu);
    d[at] = value & 0xFF;
    d[at + 1] = value >> 8 & 0xFF;
  } else {
    for (int k = 0; k < 4; k++) d[at + k] = value >> (8 * k) & 0xFF;
  }
}

namespace {

// Gives a file written with a checkpointed directory the layout cameras
// write: header, directory, pixel data last. libtiff writes the final
// directory after the data; the checkpointed copy at offset 8 is made the
// file's directory, pointed at the data, and the file ends with the data.
void MoveDirectoryFirst(const std::string &path, size_t dataBytes) {
  std::vector<uint8_t> d = ReadFileBytes(path);
  ASSERT_GT(d.size(), 8u);
  // Must be read before the header changes: here ifd 0 still leads to the final directory, which
  // knows where the strip went.
  const uint32_t dataStart = GetTagValue(d, TIFFTAG_STRIPOFFSETS);
  ASSERT_GT(dataStart, 8u);
  // The final directory has to start at or after the end of the pixels, or the cut below would not
  // remove it.
  ASSERT_GE(Get32(d, 4), dataStart + dataBytes);
  for (int k = 0; k < 4; k++) d[4 + k] = k == 0 ? 8 : 0;
  // The copy at 8 was written before the strip, so its offset and byte count are filled in here.
  SetTagValue(d, TIFFTAG_STRIPOFFSETS, dataStart, 8);
  SetTagValue(d, TIFFTAG_STRIPBYTECOUNTS, static_cast<uint32_t>(dataBytes), 8);
  d.resize(dataStart + dataBytes);
  WriteFileBytes(path, d);
}

}  // namespace

std::string WriteDngFile(const std::string &path, const DngOptions &opt) {
  const int w = opt.width, h = opt.height;
  // RGGB: red at even rows and even columns, blue at odd rows and odd columns.
  std::vector<uint16_t> cfa(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      int c = (y & 1) + (x & 1);  // 0 red, 1 green, 2 blue
      Rgb s = SceneAt(opt.twoPatches, x);
      double v = c == 0 ? s.r : c == 1 ? s.g : s.b;
      // Scaling by the neutral imitates the light of the shot. Grey 0.18 in red gives 256 + 16127
      // * 0.18 * 0.5 = 1707.43, stored as 1707; green gives 3159.
      double level = kBlack + (kWhite - kBlack) * v * kNeutral[c];
      cfa[static_cast<size_t>(y) * w + x] = static_cast<uint16_t>(std::lround(level));
    }
  }

  TIFF *t = TIFFOpen(path.c_str(), "w");
  EXPECT_NE(t, nullptr) << path;
  if (!t) return path;
  static const uint8_t dngVersion[4] = {1, 4, 0, 0};
  static const uint8_t dngBackward[4] = {1, 1, 0, 0};
  static const uint16_t repeatDim[2] = {2, 2};
  // Row by row, the same codes as c above; the two must change together.
  static const uint8_t pattern[4] = {0, 1, 1, 2};
  // XYZ (D65) to camera: the camera sees linear sRGB.
  static const float colorMatrix[9] = {3.2404542f, -1.5371385f, -0.4985314f,
                                       -0.9692660f, 1.8760108f,  0.0415560f,
                                       0.0556434f,  -0.2040259f, 1.0572252f};
  float black = static_cast<float>(kBlack);
  uint32_t white = kWhite;
  TIFFSetField(t, TIFFTAG_SUBFILETYPE, 0);
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 16);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_CFA);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  // One strip holds the whole image, so its offset fits in the directory entry itself, where
  // MoveDirectoryFirst reads and patches it.
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, h);
  TIFFSetField(t, TIFFTAG_MAKE, "Quorvane");
  TIFFSetField(t, TIFFTAG_MODEL, "Test Sensor");
  TIFFSetField(t, TIFFTAG_UNIQUECAMERAMODEL, "Quorvane Test Sensor");
  TIFFSetField(t, TIFFTAG_DNGVERSION, dngVersion);
  TIFFSetField(t, TIFFTAG_DNGBACKWARDVERSION, dngBackward);
  TIFFSetField(t, TIFFTAG_CFAREPEATPATTERNDIM, repeatDim);
  TIFFSetField(t, TIFFTAG_CFAPATTERN, 4, pattern);
  TIFFSetField(t, TIFFTAG_BLACKLEVEL, 1, &black);
  TIFFSetField(t, TIFFTAG_WHITELEVEL, 1, &white);
  TIFFSetField(t, TIFFTAG_COLORMATRIX1, 9, colorMatrix);
  TIFFSetField(t, TIFFTAG_CALIBRATIONILLUMINANT1, 21);  // D65
  TIFFSetField(t, TIFFTAG_ASSHOTNEUTRAL, 3, kNeutral);
  // A checkpoint writes the whole directory at the start of the file.
  if (opt.directoryFirst) TIFFCheckpointDirectory(t);
  tmsize_t bytes = static_cast<tmsize_t>(cfa.size() * sizeof(uint16_t));
  EXPECT_EQ(TIFFWriteEncodedStrip(t, 0, cfa.data(), bytes), bytes);
  // Closing writes the final directory and flushes the file, so it must come before the bytes are
  // read back.
  TIFFClose(t);
  if (opt.directoryFirst) MoveDirectoryFirst(path, static_cast<size_t>(bytes));
  return path;
}

}  // namespace dngfix
