#!/usr/bin/env bash
# Builds a native (Linux) check program with the sanitizers and runs it: the portable parts
# of the image library and of the product renderers are checked so, outside Wine.
#   native-check.sh <CMake source folder> <build folder> <program> [arguments...]
# The build folder's scratch/ is emptied before the run, for checks that write files.
set -euo pipefail
src=$1 build=$2 program=$3
shift 3
mkdir -p "$build"
# the native compilers, whatever the surrounding cross build uses
if [ ! -f "$build/build.ninja" ]; then
  env -u CC -u CXX -u CFLAGS -u CXXFLAGS cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=g++ >"$build/configure.log" 2>&1 \
    || { cat "$build/configure.log"; exit 1; }
fi
cmake --build "$build" >"$build/build.log" 2>&1 || { tail -60 "$build/build.log"; exit 1; }
rm -rf "$build/scratch" && mkdir -p "$build/scratch"
export ASAN_OPTIONS=abort_on_error=0:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$build/$program" "$@"
