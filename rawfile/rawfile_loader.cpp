// Loading qvraw.dll from the program's folder and binding its entry points.

#include "rawfile_loader.h"
#include "imaging/beside_program.h"

#include <windows.h>

#include <string>

namespace {

HMODULE g_module = nullptr;
ConvertRawFn g_convertRaw = nullptr;
int g_error = RAWLIB_OK;

}  // namespace

extern "C" int LoadRawFileLibrary(void) {
  if (g_module && g_convertRaw) return 1;

  std::wstring path = PathBesideProgram(RAW_LIBRARY_NAME);
  if (path.empty()) {
    g_error = RAWLIB_NO_PATH;
    return 0;
  }
  // The altered search path lets the library's own imports resolve from its
  // folder and the system folders, never from the current folder first.
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!module) {
    g_error = RAWLIB_NOT_FOUND;
    return 0;
  }
  auto convert = reinterpret_cast<ConvertRawFn>(
      reinterpret_cast<void *>(GetProcAddress(module, RAW_CONVERT_ENTRY)));
  if (!convert) {
    // A library that cannot convert is no use; calling through a null
    // entry point later would crash the program.
    FreeLibrary(module);
    g_error = RAWLIB_NO_ENTRY;
    return 0;
  }
  auto init = reinterpret_cast<InitMetaRawFn>(
      reinterpret_cast<void *>(GetProcAddress(module, RAW_INIT_ENTRY)));
  if (init) init();

  g_module = module;
  g_convertRaw = convert;
  g_error = RAWLIB_OK;
  return 1;
}

extern "C" int GetRawFileLibraryError(void) { return g_error; }

extern "C" ConvertRawFn GetConvertRaw(void) { return g_convertRaw; }

extern "C" void ReleaseRawFileLibrary(void) {
  if (g_module) FreeLibrary(g_module);
  g_module = nullptr;
  g_convertRaw = nullptr;
}
