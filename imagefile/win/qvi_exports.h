// Declarations of the DLL's entry points, made from their function-pointer types so
// that a definition that does not match the interface fails to compile.
#pragma once

#include "imagefile/imagefile_api.h"

#include <type_traits>

#define QVI_EXPORT extern "C" __declspec(dllexport)

#define IS5_DECLARE(name, fn) QVI_EXPORT std::remove_pointer<fn>::type _is5_##name;
IS5_ENTRY_POINTS(IS5_DECLARE)
#undef IS5_DECLARE
