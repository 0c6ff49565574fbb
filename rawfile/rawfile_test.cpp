// Tests of qvraw.dll, loaded by name through the loader as the programs do.
// The fixtures are tiny DNG files written with libtiff: an RGGB sensor whose
// colour matrix makes the camera space linear sRGB, so that every expected
// output value follows from the scene, the as-shot neutral and the tone
// curve of the output space.

#include "rawfile_api.h"
#include "rawfile_loader.h"

#include <gtest/gtest.h>
#include <tiffio.h>
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// ---- fixtures -------------------------------------------------------------

struct Rgb {
  double r, g, b;
};

const int kWidth = 64, kHeight = 48;
const int kBlack = 256, kWhite = 16383;
// The light of the shot: camera white balance multiplies red by 2 and blue by 1.25.
const float kNeutral[3] = {0.5f, 1.0f, 0.8f};
const Rgb kGrey = {0.18, 0.18, 0.18};
const Rgb kRed = {0.40, 0.10, 0.05};

// Scene colour (linear sRGB, white 1.0) at a pixel: flat grey, or grey on the
// left half and red on the right half.
Rgb SceneAt(bool twoPatches, int x) { return (twoPatches && x >= kWidth / 2) ? kRed : kGrey; }

struct DngOptions {
  int width = kWidth, height = kHeight;
  bool twoPatches = false;
  bool directoryFirst = false;  // directory before the pixel data, as cameras write
};

std::string TempFolder() {
  static std::string folder;
  if (folder.empty()) {
    char tmp[MAX_PATH];
    DWORD n = GetTempPathA(MAX_PATH, tmp);
    EXPECT_GT(n, 0u);
    folder = std::string(tmp) + "qvraw_test_" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
  }
  return folder;
}

std::vector<uint8_t> ReadBytes(const std::string &path) {
  std::vector<uint8_t> data;
  FILE *f = std::fopen(path.c_str(), "rb");
  if (!f) return data;
  uint8_t buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
  std::fclose(f);
  return data;
}

std::string WriteBytes(const std::string &name, const std::vector<uint8_t> &data) {
  const std::string path = TempFolder() + name;
  FILE *f = std::fopen(path.c_str(), "wb");
  EXPECT_NE(f, nullptr);
  if (f) {
    if (!data.empty()) std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
  }
  return path;
}

uint32_t Get32(const std::vector<uint8_t> &d, size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}
uint16_t Get16(const std::vector<uint8_t> &d, size_t at) {
  return static_cast<uint16_t>(d[at] | d[at + 1] << 8);
}

// Byte position of the value field of a tag in the directory at ifd of a
// little-endian TIFF (the first directory when ifd is 0), with its field type;
// 0 when absent.
size_t FindTagValue(const std::vector<uint8_t> &d, uint16_t tag, uint16_t *type,
                    uint32_t ifd = 0) {
  if (d.size() < 8 || d[0] != 'I' || d[1] != 'I') return 0;
  if (ifd == 0) ifd = Get32(d, 4);
  if (ifd + 2 > d.size()) return 0;
  uint16_t count = Get16(d, ifd);
  for (uint16_t i = 0; i < count; i++) {
    size_t e = ifd + 2 + 12u * i;
    if (e + 12 > d.size()) return 0;
    if (Get16(d, e) == tag) {
      *type = Get16(d, e + 2);
      return e + 8;
    }
  }
  return 0;
}

uint32_t GetTagValue(const std::vector<uint8_t> &d, uint16_t tag, uint32_t ifd = 0) {
  uint16_t type = 0;
  size_t at = FindTagValue(d, tag, &type, ifd);
  if (at == 0) return 0;
  return type == TIFF_SHORT ? Get16(d, at) : Get32(d, at);
}

void SetTagValue(std::vector<uint8_t> &d, uint16_t tag, uint32_t value, uint32_t ifd = 0) {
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

// Gives a file written with a checkpointed directory the layout cameras
// write: header, directory, pixel data last. libtiff writes the final
// directory after the data; the checkpointed copy at offset 8 is made the
// file's directory, pointed at the data, and the file ends with the data.
void MoveDirectoryFirst(const std::string &name, size_t dataBytes) {
  std::vector<uint8_t> d = ReadBytes(TempFolder() + name);
  ASSERT_GT(d.size(), 8u);
  const uint32_t dataStart = GetTagValue(d, TIFFTAG_STRIPOFFSETS);
  ASSERT_GT(dataStart, 8u);
  ASSERT_GE(Get32(d, 4), dataStart + dataBytes);
  for (int k = 0; k < 4; k++) d[4 + k] = k == 0 ? 8 : 0;
  SetTagValue(d, TIFFTAG_STRIPOFFSETS, dataStart, 8);
  SetTagValue(d, TIFFTAG_STRIPBYTECOUNTS, static_cast<uint32_t>(dataBytes), 8);
  d.resize(dataStart + dataBytes);
  WriteBytes(name, d);
}

std::string WriteDng(const std::string &name, const DngOptions &opt) {
  const std::string path = TempFolder() + name;
  const int w = opt.width, h = opt.height;
  // RGGB: red at even rows and even columns, blue at odd rows and odd columns.
  std::vector<uint16_t> cfa(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      int c = (y & 1) + (x & 1);  // 0 red, 1 green, 2 blue
      Rgb s = SceneAt(opt.twoPatches, x);
      double v = c == 0 ? s.r : c == 1 ? s.g : s.b;
      double level = kBlack + (kWhite - kBlack) * v * kNeutral[c];
      cfa[static_cast<size_t>(y) * w + x] = static_cast<uint16_t>(std::lround(level));
    }
  }

  TIFF *t = TIFFOpen(path.c_str(), "w");
  EXPECT_NE(t, nullptr);
  if (!t) return path;
  static const uint8_t dngVersion[4] = {1, 4, 0, 0};
  static const uint8_t dngBackward[4] = {1, 1, 0, 0};
  static const uint16_t repeatDim[2] = {2, 2};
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
  TIFFClose(t);
  if (opt.directoryFirst) MoveDirectoryFirst(name, static_cast<size_t>(bytes));
  return path;
}

// ---- calling the library --------------------------------------------------

int g_allocCalls = 0;
size_t g_lastAllocBytes = 0;

void *RAWFILE_CALL CountingAlloc(size_t bytes) {
  g_allocCalls++;
  g_lastAllocBytes = bytes;
  return std::malloc(bytes);
}

void *RAWFILE_CALL RefusingAlloc(size_t bytes) {
  g_allocCalls++;
  g_lastAllocBytes = bytes;
  return nullptr;
}

struct Options {
  int halfSize = 0, neutralLook = 1, whiteBalance = RAW_WB_CAMERA, colorSpace = RAW_CS_SRGB,
      fourColor = 0;
};

struct Image {
  int width = -1, height = -1;
  uint16_t *pixels = nullptr;
  Image() = default;
  Image(const Image &) = delete;
  Image &operator=(const Image &) = delete;
  ~Image() { std::free(pixels); }
  const uint16_t *At(int x, int y) const {
    return pixels + (static_cast<size_t>(y) * width + x) * 3;
  }
  // Mean of one channel over a rectangle.
  double Mean(int c, int x0, int y0, int x1, int y1) const {
    double sum = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) sum += At(x, y)[c];
    return sum / ((x1 - x0) * (y1 - y0));
  }
};

class RawFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LoadRawFileLibrary(), 1) << "error " << GetRawFileLibraryError();
    convert_ = GetConvertRaw();
    ASSERT_NE(convert_, nullptr);
    g_allocCalls = 0;
    g_lastAllocBytes = 0;
  }

  void Convert(const std::string &path, const Options &o, Image *img,
               RawAllocFn alloc = CountingAlloc) {
    img->pixels = static_cast<uint16_t *>(convert_(alloc, path.c_str(), &img->width, &img->height,
                                                   o.halfSize, o.neutralLook, o.whiteBalance,
                                                   o.colorSpace, o.fourColor));
  }

  // Converts and checks the common contract of a success.
  void ConvertOk(const std::string &path, const Options &o, Image *img, int w, int h) {
    g_allocCalls = 0;
    Convert(path, o, img);
    ASSERT_NE(img->pixels, nullptr);
    ASSERT_EQ(img->width, w);
    ASSERT_EQ(img->height, h);
    EXPECT_EQ(g_allocCalls, 1);
    EXPECT_EQ(g_lastAllocBytes, static_cast<size_t>(w) * h * 3 * sizeof(uint16_t));
  }

  // A refused file returns null, leaves the sizes alone and allocates nothing.
  void ExpectRefused(const std::string &path, const Options &o = Options()) {
    Image img;
    img.width = 12345;
    img.height = 54321;
    g_allocCalls = 0;
    Convert(path, o, &img);
    EXPECT_EQ(img.pixels, nullptr) << path;
    EXPECT_EQ(img.width, 12345);
    EXPECT_EQ(img.height, 54321);
    EXPECT_EQ(g_allocCalls, 0);
  }

  ConvertRawFn convert_ = nullptr;
};

// Tone curves of the three output spaces, as 16-bit output values.
double EncodeSrgb(double v) {
  return 65536.0 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
}
double EncodeAdobe(double v) { return 65536.0 * std::pow(v, 256.0 / 563.0); }
double EncodeProPhoto(double v) { return 65536.0 * std::pow(v, 1 / 1.8); }

// Linear sRGB to the linear primaries of Adobe RGB (1998) and ProPhoto RGB,
// white preserved.
Rgb ToAdobe(Rgb s) {
  return {0.715146 * s.r + 0.284856 * s.g, s.g, 0.041166 * s.g + 0.958839 * s.b};
}
Rgb ToProPhoto(Rgb s) {
  return {0.529317 * s.r + 0.330092 * s.g + 0.140588 * s.b,
          0.098368 * s.r + 0.873465 * s.g + 0.028169 * s.b,
          0.016879 * s.r + 0.117663 * s.g + 0.865457 * s.b};
}

// Interior of the left (grey) and right (red) patches, away from the edges
// where demosaicing mixes the two.
const int kLeft[4] = {6, 6, kWidth / 2 - 6, kHeight - 6};
const int kRight[4] = {kWidth / 2 + 6, 6, kWidth - 6, kHeight - 6};

void ExpectPatch(const Image &img, const int *r, Rgb expected, double tolerance,
                 const char *what) {
  const double e[3] = {expected.r, expected.g, expected.b};
  for (int c = 0; c < 3; c++) {
    for (int y = r[1]; y < r[3]; y++)
      for (int x = r[0]; x < r[2]; x++) {
        double v = img.At(x, y)[c];
        if (std::fabs(v - e[c]) > tolerance * e[c]) {
          ADD_FAILURE() << what << ": channel " << c << " at " << x << "," << y << " is " << v
                        << ", expected " << e[c];
          return;
        }
      }
  }
}

// ---- tests ----------------------------------------------------------------

TEST_F(RawFile, LoaderBindsBothEntryPointsByName) {
  HMODULE m = GetModuleHandleA(RAW_LIBRARY_NAME);
  ASSERT_NE(m, nullptr);
  EXPECT_NE(GetProcAddress(m, "InitMetaRaw"), nullptr);
  EXPECT_NE(GetProcAddress(m, "ConvertRaw"), nullptr);
  EXPECT_EQ(GetRawFileLibraryError(), RAWLIB_OK);
  // A second load keeps the same binding.
  EXPECT_EQ(LoadRawFileLibrary(), 1);
  EXPECT_EQ(GetConvertRaw(), convert_);
  auto init = reinterpret_cast<InitMetaRawFn>(
      reinterpret_cast<void *>(GetProcAddress(m, "InitMetaRaw")));
  EXPECT_EQ(init(), 1);
}

TEST_F(RawFile, ReleaseAndLoadAgain) {
  ReleaseRawFileLibrary();
  EXPECT_EQ(GetConvertRaw(), nullptr);
  EXPECT_EQ(GetModuleHandleA(RAW_LIBRARY_NAME), nullptr);
  ASSERT_EQ(LoadRawFileLibrary(), 1);
  EXPECT_NE(GetConvertRaw(), nullptr);
}

// A grey card under the light of the shot: the camera's white balance makes
// it neutral, at the sRGB value of 18% grey.
TEST_F(RawFile, FlatGreyIsNeutralWithCameraBalance) {
  std::string path = WriteDng("grey.dng", DngOptions());
  Image img;
  ConvertOk(path, Options(), &img, kWidth, kHeight);
  const double v = EncodeSrgb(0.18);
  const int all[4] = {0, 0, kWidth, kHeight};
  ExpectPatch(img, all, {v, v, v}, 0.015, "grey");
}

TEST_F(RawFile, HalfSizeHalvesBothSides) {
  struct Case {
    int w, h, halfW, halfH;
  } cases[] = {{64, 48, 32, 24}, {50, 46, 25, 23}};
  for (const Case &c : cases) {
    DngOptions d;
    d.width = c.w;
    d.height = c.h;
    std::string path = WriteDng("half.dng", d);
    Options o;
    o.halfSize = 1;
    Image img;
    ConvertOk(path, o, &img, c.halfW, c.halfH);
    const double v = EncodeSrgb(0.18);
    const int all[4] = {0, 0, c.halfW, c.halfH};
    ExpectPatch(img, all, {v, v, v}, 0.015, "half-size grey");
  }
}

TEST_F(RawFile, FourColourSensorOption) {
  std::string path = WriteDng("four.dng", DngOptions());
  Options o;
  o.fourColor = 1;
  Image img;
  ConvertOk(path, o, &img, kWidth, kHeight);
  const double v = EncodeSrgb(0.18);
  const int all[4] = {0, 0, kWidth, kHeight};
  ExpectPatch(img, all, {v, v, v}, 0.015, "four-colour grey");
}

TEST_F(RawFile, WhiteBalanceOptions) {
  DngOptions d;
  d.twoPatches = true;
  std::string path = WriteDng("patches.dng", d);

  // Camera setting: the scene as it was, grey patch neutral, red patch red.
  Options o;
  Image camera;
  ConvertOk(path, o, &camera, kWidth, kHeight);
  const double g = EncodeSrgb(0.18);
  ExpectPatch(camera, kLeft, {g, g, g}, 0.015, "camera balance, grey");
  ExpectPatch(camera, kRight, {EncodeSrgb(kRed.r), EncodeSrgb(kRed.g), EncodeSrgb(kRed.b)}, 0.02,
              "camera balance, red");

  // None: the sensor's own response, green strongest, red at half of it.
  o.whiteBalance = RAW_WB_NONE;
  Image none;
  ConvertOk(path, o, &none, kWidth, kHeight);
  ExpectPatch(none, kLeft, {EncodeSrgb(0.18 * 0.5), g, EncodeSrgb(0.18 * 0.8)}, 0.02,
              "no balance, grey");

  // Automatic: the image's average becomes grey, so the red patch pulls the
  // grey patch towards cyan.
  o.whiteBalance = RAW_WB_AUTO;
  Image automatic;
  ConvertOk(path, o, &automatic, kWidth, kHeight);
  double r = automatic.Mean(0, kLeft[0], kLeft[1], kLeft[2], kLeft[3]);
  double gg = automatic.Mean(1, kLeft[0], kLeft[1], kLeft[2], kLeft[3]);
  double b = automatic.Mean(2, kLeft[0], kLeft[1], kLeft[2], kLeft[3]);
  EXPECT_LT(r, 0.85 * gg);
  EXPECT_GT(b, 1.02 * gg);
  // Its red patch is less red than with the camera's balance.
  double autoRed = automatic.Mean(0, kRight[0], kRight[1], kRight[2], kRight[3]) /
                   automatic.Mean(1, kRight[0], kRight[1], kRight[2], kRight[3]);
  double cameraRed = camera.Mean(0, kRight[0], kRight[1], kRight[2], kRight[3]) /
                     camera.Mean(1, kRight[0], kRight[1], kRight[2], kRight[3]);
  EXPECT_LT(autoRed, 0.9 * cameraRed);

  // Out-of-range values fall back to the camera setting.
  o.whiteBalance = 7;
  Image other;
  ConvertOk(path, o, &other, kWidth, kHeight);
  EXPECT_EQ(std::memcmp(other.pixels, camera.pixels, g_lastAllocBytes), 0);
}

TEST_F(RawFile, OutputSpaces) {
  DngOptions d;
  d.twoPatches = true;
  std::string path = WriteDng("spaces.dng", d);
  struct Case {
    int space;
    Rgb (*primaries)(Rgb);
    double (*encode)(double);
    const char *name;
  } cases[] = {
      {RAW_CS_SRGB, [](Rgb s) { return s; }, EncodeSrgb, "sRGB"},
      {RAW_CS_ADOBE, ToAdobe, EncodeAdobe, "Adobe RGB"},
      {RAW_CS_PROPHOTO, ToProPhoto, EncodeProPhoto, "ProPhoto RGB"},
      {9, [](Rgb s) { return s; }, EncodeSrgb, "unknown value: sRGB"},
  };
  double redOfSpace[3] = {0, 0, 0};
  for (const Case &c : cases) {
    Options o;
    o.colorSpace = c.space;
    Image img;
    ConvertOk(path, o, &img, kWidth, kHeight);
    Rgb grey = c.primaries(kGrey), red = c.primaries(kRed);
    ExpectPatch(img, kLeft, {c.encode(grey.r), c.encode(grey.g), c.encode(grey.b)}, 0.015,
                c.name);
    ExpectPatch(img, kRight, {c.encode(red.r), c.encode(red.g), c.encode(red.b)}, 0.025,
                c.name);
    if (c.space >= 0 && c.space < 3)
      redOfSpace[c.space] = img.Mean(0, kRight[0], kRight[1], kRight[2], kRight[3]) -
                            img.Mean(1, kRight[0], kRight[1], kRight[2], kRight[3]);
  }
  // The same red is less saturated in the wider spaces.
  EXPECT_GT(redOfSpace[0], redOfSpace[1] + 1000);
  EXPECT_GT(redOfSpace[1], redOfSpace[2] + 1000);
}

// Without the neutral look the brightest percent of the image is lifted to
// white: here the red patch's red channel, at 40% of the sensor's range.
TEST_F(RawFile, NeutralLookKeepsTheExposure) {
  DngOptions d;
  d.twoPatches = true;
  std::string path = WriteDng("look.dng", d);
  Options o;
  o.neutralLook = 0;
  Image bright;
  ConvertOk(path, o, &bright, kWidth, kHeight);
  const double scale = 1 / kRed.r;
  const double g = EncodeSrgb(0.18 * scale);
  ExpectPatch(bright, kLeft, {g, g, g}, 0.03, "lifted grey");
  EXPECT_GT(bright.Mean(0, kRight[0], kRight[1], kRight[2], kRight[3]), 63000);

  o.neutralLook = 1;
  Image neutral;
  ConvertOk(path, o, &neutral, kWidth, kHeight);
  const double n = EncodeSrgb(0.18);
  ExpectPatch(neutral, kLeft, {n, n, n}, 0.015, "neutral grey");
}

TEST_F(RawFile, RefusingAllocatorGivesFailure) {
  std::string path = WriteDng("alloc.dng", DngOptions());
  Image img;
  img.width = 7;
  img.height = 9;
  Convert(path, Options(), &img, RefusingAlloc);
  EXPECT_EQ(img.pixels, nullptr);
  EXPECT_EQ(g_allocCalls, 1);
  EXPECT_EQ(g_lastAllocBytes, static_cast<size_t>(kWidth) * kHeight * 6);
  EXPECT_EQ(img.width, 7);
  EXPECT_EQ(img.height, 9);
}

TEST_F(RawFile, BadArgumentsFail) {
  std::string path = WriteDng("args.dng", DngOptions());
  int w = 0, h = 0;
  EXPECT_EQ(convert_(nullptr, path.c_str(), &w, &h, 0, 1, 0, 0, 0), nullptr);
  EXPECT_EQ(convert_(CountingAlloc, nullptr, &w, &h, 0, 1, 0, 0, 0), nullptr);
  EXPECT_EQ(convert_(CountingAlloc, "", &w, &h, 0, 1, 0, 0, 0), nullptr);
  EXPECT_EQ(convert_(CountingAlloc, path.c_str(), nullptr, &h, 0, 1, 0, 0, 0), nullptr);
  EXPECT_EQ(convert_(CountingAlloc, path.c_str(), &w, nullptr, 0, 1, 0, 0, 0), nullptr);
  EXPECT_EQ(g_allocCalls, 0);
}

TEST_F(RawFile, MissingAndNonRawFilesFail) {
  ExpectRefused(TempFolder() + "no such file.dng");
  std::vector<uint8_t> text(2000);
  for (size_t i = 0; i < text.size(); i++) text[i] = "Not a camera file.\r\n"[i % 20];
  ExpectRefused(WriteBytes("text.dng", text));
  ExpectRefused(WriteBytes("empty.nef", {}));
  // A TIFF header leading nowhere.
  ExpectRefused(WriteBytes("header.dng", {'I', 'I', 42, 0, 0xF0, 0xFF, 0xFF, 0x7F}));
}

TEST_F(RawFile, TruncatedFilesFail) {
  DngOptions d;
  d.directoryFirst = true;
  std::string path = WriteDng("whole.dng", d);
  std::vector<uint8_t> whole = ReadBytes(path);
  ASSERT_GT(whole.size(), static_cast<size_t>(kWidth) * kHeight * 2);
  // The fixture has the camera layout: directory first, pixel data last,
  // and it converts whole.
  const uint32_t dataStart = GetTagValue(whole, TIFFTAG_STRIPOFFSETS);
  ASSERT_EQ(Get32(whole, 4), 8u);
  ASSERT_EQ(dataStart + static_cast<size_t>(kWidth) * kHeight * 2, whole.size());
  {
    Image img;
    ConvertOk(path, Options(), &img, kWidth, kHeight);
    const double v = EncodeSrgb(0.18);
    const int all[4] = {0, 0, kWidth, kHeight};
    ExpectPatch(img, all, {v, v, v}, 0.015, "directory first");
  }

  // Cut inside the header, inside the directory, and at several points of
  // the pixel data down to its last pixel.
  const size_t cuts[] = {4, 8, 64, dataStart, dataStart + 1000, whole.size() / 2 + dataStart / 2,
                         whole.size() - 2};
  for (size_t cut : cuts) {
    std::vector<uint8_t> part(whole.begin(), whole.begin() + cut);
    SCOPED_TRACE(cut);
    for (int half = 0; half < 2; half++) {
      Options o;
      o.halfSize = half;
      ExpectRefused(WriteBytes("cut.dng", part), o);
    }
  }
}

TEST_F(RawFile, MalformedDirectoriesFail) {
  std::string path = WriteDng("good.dng", DngOptions());
  const std::vector<uint8_t> good = ReadBytes(path);
  struct Case {
    uint16_t tag;
    uint32_t value;
    const char *what;
  } cases[] = {
      {TIFFTAG_STRIPOFFSETS, 0x7FFFFF00u, "pixel data beyond the end of the file"},
      {TIFFTAG_IMAGEWIDTH, 60000, "dimensions beyond the pixel limit"},
      {TIFFTAG_IMAGEWIDTH, 0, "zero width"},
      {TIFFTAG_BITSPERSAMPLE, 64, "more bits per sample than the file holds"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bad = good;
    SetTagValue(bad, c.tag, c.value);
    if (c.tag == TIFFTAG_IMAGEWIDTH && c.value == 60000) SetTagValue(bad, TIFFTAG_IMAGELENGTH, 60000);
    ExpectRefused(WriteBytes("bad.dng", bad));
  }
}

// Removes the scratch folder of this test program when it ends.
class ScratchFolderCleanup : public ::testing::Environment {
 public:
  void TearDown() override {
    const std::string folder = TempFolder();
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((folder + "*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
          DeleteFileA((folder + found.cFileName).c_str());
      } while (FindNextFileA(h, &found));
      FindClose(h);
    }
    RemoveDirectoryA(folder.c_str());
  }
};

}  // namespace

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new ScratchFolderCleanup);
  return RUN_ALL_TESTS();
}
