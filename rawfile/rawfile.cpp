// qvraw.dll: camera RAW conversion over LibRaw.
//
// One LibRaw instance per call, so concurrent calls do not share state.
// Nothing is allocated through the caller's allocator until every step that
// can fail has succeeded: the caller has no way to hand a block back to us.

#include "rawfile_api.h"

#include <libraw/libraw.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#if defined(_WIN32)
#define RAWFILE_EXPORT extern "C" __declspec(dllexport)
#else
#define RAWFILE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

// Set by LibRaw whenever the decoder meets damaged or missing data; such a
// file is refused rather than shown with blocks of garbage.
void NoteDataError(void *data, const char *, const int) {
  *static_cast<bool *>(data) = true;
}

bool WithinPixelLimit(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  return static_cast<uint64_t>(width) * static_cast<uint64_t>(height) <= RAW_MAX_PIXELS;
}

void SetOptions(libraw_output_params_t &o, int halfSize, int neutralLook, int whiteBalance,
                int colorSpace, int fourColor) {
  o.output_bps = 16;
  o.half_size = halfSize ? 1 : 0;
  o.four_color_rgb = fourColor ? 1 : 0;

  o.use_camera_wb = 0;
  o.use_auto_wb = 0;
  for (int c = 0; c < 4; c++) o.user_mul[c] = 0.0f;
  if (whiteBalance == RAW_WB_AUTO) {
    o.use_auto_wb = 1;
  } else if (whiteBalance == RAW_WB_NONE) {
    for (int c = 0; c < 4; c++) o.user_mul[c] = 1.0f;
  } else {
    o.use_camera_wb = 1;
  }

  // Output primaries, and the tone curve of the profile the host attaches
  // for that space: LibRaw's gamm[0] is the inverse exponent, gamm[1] the
  // slope of the linear toe (0: a pure power curve).
  if (colorSpace == RAW_CS_ADOBE) {
    o.output_color = 2;
    o.gamm[0] = 256.0 / 563.0;
    o.gamm[1] = 0.0;
  } else if (colorSpace == RAW_CS_PROPHOTO) {
    o.output_color = 4;
    o.gamm[0] = 1.0 / 1.8;
    o.gamm[1] = 0.0;
  } else {
    o.output_color = 1;
    o.gamm[0] = 1.0 / 2.4;
    o.gamm[1] = 12.92;
  }

  o.no_auto_bright = neutralLook ? 1 : 0;
}

// Widens rows of grey values (monochrome sensors) to RGB inside the block,
// working from the end so that no grey value is overwritten before it is read.
void ExpandGreyToRgb(uint16_t *block, uint64_t pixels) {
  for (uint64_t i = pixels; i-- > 0;) {
    uint16_t v = block[i];
    block[3 * i] = v;
    block[3 * i + 1] = v;
    block[3 * i + 2] = v;
  }
}

void *Convert(RawAllocFn alloc, const char *path, int *width, int *height, int halfSize,
              int neutralLook, int whiteBalance, int colorSpace, int fourColor) {
  if (!alloc || !path || !path[0] || !width || !height) return nullptr;

  std::unique_ptr<LibRaw> raw(new (std::nothrow) LibRaw(LIBRAW_OPIONS_NO_MEMERR_CALLBACK |
                                                         LIBRAW_OPIONS_NO_DATAERR_CALLBACK));
  if (!raw) return nullptr;
  bool dataError = false;
  raw->set_dataerror_handler(NoteDataError, &dataError);
  SetOptions(raw->imgdata.params, halfSize, neutralLook, whiteBalance, colorSpace, fourColor);

  if (raw->open_file(path) != LIBRAW_SUCCESS) return nullptr;
  const libraw_image_sizes_t &s = raw->imgdata.sizes;
  if (!WithinPixelLimit(s.width, s.height) || !WithinPixelLimit(s.raw_width, s.raw_height))
    return nullptr;

  if (raw->unpack() != LIBRAW_SUCCESS || dataError) return nullptr;
  if (raw->dcraw_process() != LIBRAW_SUCCESS || dataError) return nullptr;

  int w = 0, h = 0, colors = 0, bps = 0;
  raw->get_mem_image_format(&w, &h, &colors, &bps);
  if (bps != 16 || (colors != 3 && colors != 1) || !WithinPixelLimit(w, h)) return nullptr;

  const uint64_t pixels = static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
  const uint64_t bytes = pixels * 3u * sizeof(uint16_t);
  if (bytes > SIZE_MAX) return nullptr;

  // From here on nothing may fail: the block goes to the caller.
  void *block = alloc(static_cast<size_t>(bytes));
  if (!block) return nullptr;
  const int stride = w * colors * static_cast<int>(sizeof(uint16_t));
  raw->copy_mem_image(block, stride, 0);
  if (colors == 1) ExpandGreyToRgb(static_cast<uint16_t *>(block), pixels);

  *width = w;
  *height = h;
  return block;
}

}  // namespace

RAWFILE_EXPORT int RAWFILE_CALL InitMetaRaw(void) { return 1; }

RAWFILE_EXPORT void *RAWFILE_CALL ConvertRaw(RawAllocFn alloc, const char *path, int *width,
                                             int *height, int halfSize, int neutralLook,
                                             int whiteBalance, int colorSpace, int fourColor) {
  try {
    return Convert(alloc, path, width, height, halfSize, neutralLook, whiteBalance, colorSpace,
                   fourColor);
  } catch (...) {
    // No exception may cross the C boundary; everything owned is released
    // by the unwinding, and nothing was handed to the caller.
    return nullptr;
  }
}
