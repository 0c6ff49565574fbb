#!/usr/bin/env bash
# Builds the libFuzzer entries of the image-file readers natively with clang,
# AddressSanitizer and UBSan, writes their starting inputs (the fixtures, written files,
# hostile files and the source packages' test images), and runs each entry for a fixed
# number of executions from a fixed seed. Any crash, sanitizer report, leak, or input
# slower than the time-out fails the run; the input is kept under <build>/artifacts.
#
#   run_fuzz.sh <this folder> <build folder> <corpus folder> [runs per entry] [reader ...]
#
# The readers are bmp jpeg png pcx tiff psd tga pcd exif (all by default). Further
# libFuzzer options come from QV_FUZZ_OPTIONS, for example a long run of one reader on
# 8 processes:  QV_FUZZ_OPTIONS="-max_total_time=3600 -jobs=8 -workers=8" run_fuzz.sh ... -1 tiff
set -euo pipefail
src=$1 build=$2 corpus=$3
runs=${4:-10000}
shift $(($# < 4 ? $# : 4))
readers=${*:-bmp jpeg png pcx tiff psd tga pcd exif}
mkdir -p "$build"
if [ ! -f "$build/build.ninja" ]; then
  env -u CC -u CXX -u CFLAGS -u CXXFLAGS cmake -S "$src" -B "$build" -G Ninja -DQV_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ >"$build/configure.log" 2>&1 \
    || { cat "$build/configure.log"; exit 1; }
fi
cmake --build "$build" >"$build/build.log" 2>&1 || { tail -60 "$build/build.log"; exit 1; }

rm -rf "$build/seeds" "$build/found" "$build/artifacts"
mkdir -p "$build/artifacts"
"$build/imagefile_fuzz_seeds" "$corpus" "$build/seeds" >"$build/seeds.log"

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# the entries run side by side, four at a time (each is one process): one after the other
# they were the longest test of the run
run_entry() {
  local reader=$1 maxLen=300000 n=$runs
  mkdir -p "$build/found/$reader" "$build/seeds/$reader"
  # new inputs go to found/, the seeds stay as written. A Photo CD pack is large by nature
  # and its fixed layout leaves little to find: a twentieth of the runs.
  if [ "$reader" = pcd ]; then
    maxLen=1100000
    [ "$runs" -gt 0 ] && n=$(( (runs + 19) / 20 ))
  fi
  local status=0
  "$build/fuzz_$reader" "$build/found/$reader" "$build/seeds/$reader" -runs="$n" -seed=1 \
    -timeout=20 -rss_limit_mb=3072 -max_len=$maxLen -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$reader-" ${QV_FUZZ_OPTIONS:-} >"$build/$reader.log" 2>&1 || status=$?
  echo "$status" >"$build/$reader.status"
}
running=0
for reader in $readers; do
  rm -f "$build/$reader.status"
  run_entry "$reader" &
  running=$((running + 1))
  if [ "$running" -ge 4 ]; then wait -n; running=$((running - 1)); fi
done
wait
failed=0
for reader in $readers; do
  if [ "$(cat "$build/$reader.status" 2>/dev/null)" != 0 ]; then
    echo "fuzz entry $reader failed:"
    grep -v "^#" "$build/$reader.log" | tail -60
    failed=1
  else
    echo "fuzz entry $reader: $(grep -m1 "stat::number_of_executed_units" "$build/$reader.log" | awk '{print $2}') executions, $(ls "$build/seeds/$reader" | wc -l) seeds"
  fi
done
exit $failed
