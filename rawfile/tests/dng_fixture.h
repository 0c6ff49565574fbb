// Tiny DNG files for the tests of the RAW library and of the host, written with libtiff: an
// RGGB sensor whose colour matrix makes the camera space linear sRGB, so that every value a
// decoder gives follows from the scene, the as-shot neutral and the output's tone curve.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string>
#include <vector>

namespace dngfix {

struct Rgb {
  double r, g, b;
};

const int kWidth = 64, kHeight = 48;
const int kBlack = 256, kWhite = 16383;
// The light of the shot: camera white balance multiplies red by 2 and blue by 1.25.
const float kNeutral[3] = {0.5f, 1.0f, 0.8f};
const Rgb kGrey = {0.18, 0.18, 0.18};
const Rgb kRed = {0.40, 0.10, 0.05};

// Scene colour (linear sRGB, white 1.0) at a pixel: flat grey, or grey on the left half and
// red on the right half.
Rgb SceneAt(bool twoPatches, int x);

struct DngOptions {
  int width = kWidth, height = kHeight;
  bool twoPatches = false;
  bool directoryFirst = false;   // directory before the pixel data, as cameras write
};

// Writes the DNG to path and returns path; a failure is reported to the running test.
std::string WriteDngFile(const std::string &path, const DngOptions &options = DngOptions());

// A whole file's bytes (empty when it cannot be read), and a file written from bytes (a
// failure to create it is reported to the running test).
std::vector<uint8_t> ReadFileBytes(const std::string &path);
void WriteFileBytes(const std::string &path, const std::vector<uint8_t> &data);

// Little-endian TIFF fields.
uint32_t Get32(const std::vector<uint8_t> &d, size_t at);
uint16_t Get16(const std::vector<uint8_t> &d, size_t at);
// Byte position of the value field of a tag in the directory at ifd of a little-endian TIFF
// (the first directory when ifd is 0), with its field type; 0 when absent.
size_t FindTagValue(const std::vector<uint8_t> &d, uint16_t tag, uint16_t *type, uint32_t ifd = 0);
// A SHORT or LONG tag's first value; 0 when absent.
uint32_t GetTagValue(const std::vector<uint8_t> &d, uint16_t tag, uint32_t ifd = 0);
// Overwrites a SHORT or LONG tag's first value (the test fails when the tag is absent).
void SetTagValue(std::vector<uint8_t> &d, uint16_t tag, uint32_t value, uint32_t ifd = 0);

} // namespace dngfix
