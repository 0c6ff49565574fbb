// Tests of qvraw.dll, loaded by name through the loader as the programs do.
// The fixtures are tiny DNG files (rawfile/tests/dng_fixture.h) whose camera
// space is linear sRGB, so that every expected output value follows from the
// scene, the as-shot neutral and the tone curve of the output space.

#include "rawfile_api.h"
#include "rawfile_loader.h"
#include "rawfile/tests/dng_fixture.h"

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

using dngfix::DngOptions;
using dngfix::GetTagValue;
using dngfix::Get32;
using dngfix::kGrey;
using dngfix::kHeight;
using dngfix::kRed;
using dngfix::kWidth;
using dngfix::ReadFileBytes;
using dngfix::Rgb;
using dngfix::SetTagValue;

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

std::string WriteBytes(const std::string &name, const std::vector<uint8_t> &data) {
  const std::string path = TempFolder() + name;
  dngfix::WriteFileBytes(path, data);
  return path;
}

std::string WriteDng(const std::string &name, const DngOptions &opt) {
  return dngfix::WriteDngFile(TempFolder() + name, opt);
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
  std::vector<uint8_t> whole = ReadFileBytes(path);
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
  const std::vector<uint8_t> good = ReadFileBytes(path);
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
