#!/usr/bin/env bash
# Builds the renderer's portable stages natively with the sanitizers and runs their check.
#   run_native_check.sh <this folder> <build folder>
set -euo pipefail
src=$1 build=$2
mkdir -p "$build"
# the native compilers, whatever the surrounding cross build uses
if [ ! -f "$build/build.ninja" ]; then
  env -u CC -u CXX -u CFLAGS -u CXXFLAGS cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=g++ >"$build/configure.log" 2>&1 \
    || { cat "$build/configure.log"; exit 1; }
fi
cmake --build "$build" >"$build/build.log" 2>&1 || { tail -60 "$build/build.log"; exit 1; }
export ASAN_OPTIONS=abort_on_error=0:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$build/grisella_render_native_check"
