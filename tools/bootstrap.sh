#!/usr/bin/env bash
# Prepares a Debian 12 machine (as root) for building and testing the programs:
#   1. apt packages (MinGW-w64 cross compilers, Wine 64 and 32 bit, Xvfb, CMake, clang and
#      its libFuzzer runtime for the native fuzz runs, ...)
#   2. the cross-built outside libraries (zlib, libpng, libjpeg-turbo, libtiff,
#      Little CMS, LibRaw) and GoogleTest, from Debian's source packages
#   3. a template Wine prefix with the settings the tests need
# Everything is cached below $QV_CACHE (default /var/cache/quorvane), keyed by the
# recipe, so a second run only checks the stamps and takes seconds.
# Prints "QV_DEPS=<dir>" and "QV_WINE_TEMPLATE=<dir>" as its last two lines.
set -euo pipefail

QV_CACHE=${QV_CACHE:-/var/cache/quorvane}
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
JOBS=$(nproc)

say() { echo "bootstrap: $*" >&2; }
die() { echo "bootstrap: ERROR: $*" >&2; exit 1; }

[ "$(id -u)" = 0 ] || die "must run as root (it installs apt packages)"
mkdir -p "$QV_CACHE"
# one bootstrap at a time: parallel test runs share the cache
exec 8>"$QV_CACHE/bootstrap.lock"
flock 8

# ---------------------------------------------------------------- apt packages
APT_PKGS=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix mingw-w64-tools
  wine wine64 xvfb xauth nasm cmake ninja-build googletest dpkg-dev make
  pkg-config imagemagick x11-apps xdotool patch zlib1g-dev libpng-dev libjpeg62-turbo-dev libtiff-dev liblcms2-dev
  libtiff-tools
  clang libclang-rt-14-dev)
APT_KEY=$(printf '%s\n' "${APT_PKGS[@]}" wine32:i386 | sha256sum | cut -c1-16)

apt_ready() {
  [ -f "$QV_CACHE/apt-$APT_KEY.stamp" ] || return 1
  local t
  for t in x86_64-w64-mingw32-g++-posix i686-w64-mingw32-g++-posix wine wineserver \
           Xvfb cmake ninja nasm dpkg-source clang++; do
    command -v "$t" >/dev/null 2>&1 || return 1
  done
  [ -d /usr/src/googletest ] || return 1
  dpkg -s wine32:i386 >/dev/null 2>&1 || return 1
}

SRC_LIST=/etc/apt/sources.list.d/quorvane-src.sources
if ! apt_ready; then
  say "installing apt packages"
  export DEBIAN_FRONTEND=noninteractive
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  apt-get update -q >/dev/null || die "apt-get update failed"
  apt-get install -y -q "${APT_PKGS[@]}" >/dev/null || die "cannot install: ${APT_PKGS[*]}"
  apt-get install -y -q wine32:i386 >/dev/null || die "cannot install wine32:i386 (needed to run the 32-bit PresetInstaller)"
  touch "$QV_CACHE/apt-$APT_KEY.stamp"
fi

# ------------------------------------------------------ source package index
if [ ! -f "$SRC_LIST" ]; then
  say "adding the Debian source-package index"
  cat > "$SRC_LIST" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt-get update -q >/dev/null || die "apt-get update (with sources) failed"
fi

# ------------------------------------------------------------- libraries
# name=version:directory-prefix of the unpacked source
SRC_PKGS=(
  "zlib=1:1.2.13.dfsg-1"
  "libpng1.6=1.6.39-2+deb12u5"
  "libjpeg-turbo=1:2.1.5-2"
  "tiff=4.5.0-6+deb12u4"
  "lcms2=2.14-2+deb12u1"
  "libraw=0.20.2-2.1+deb12u1"
)
CC_VER=$(x86_64-w64-mingw32-gcc-posix -dumpfullversion)
RECIPE_KEY=$( { printf '%s\n' "${SRC_PKGS[@]}" "$CC_VER"; sed -n '/^# ---- recipe start/,/^# ---- recipe end/p' "$0"; cat "$HERE/cmake/mingw-x86_64.cmake" "$HERE/deps/CMakeLists.txt"; } | sha256sum | cut -c1-16)
DEPS="$QV_CACHE/deps-$RECIPE_KEY"

fetch_source() { # name=version -> prints unpacked dir
  local spec=$1 name=${1%%=*} ver=${1#*=}
  local uver=${ver#*:}; uver=${uver%-*}
  local dl="$QV_CACHE/src/$name-$ver"
  mkdir -p "$dl"
  if [ ! -f "$dl/.unpacked" ]; then
    ( cd "$dl" && rm -rf ./* && apt-get source -q --download-only "$spec" >/dev/null 2>&1 ) \
      || die "cannot download the source package $spec (is the source index reachable?)"
    local dsc; dsc=$(ls "$dl"/*.dsc | head -1)
    ( cd "$dl" && dpkg-source --no-check -x "$dsc" src >/dev/null ) || die "cannot unpack $dsc"
    touch "$dl/.unpacked"
  fi
  echo "$dl/src"
}

# ---- recipe start
TC="$HERE/cmake/mingw-x86_64.cmake"
cmake_lib() { # srcdir builddir [cmake args...]
  local s=$1 b=$2; shift 2
  cmake -S "$s" -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TC" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$OUT" -DCMAKE_PREFIX_PATH="$OUT" -DCMAKE_FIND_ROOT_PATH="$OUT;/usr/x86_64-w64-mingw32" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$b.log" 2>&1 \
    && cmake --build "$b" -j"$JOBS" >>"$b.log" 2>&1 \
    && cmake --install "$b" >>"$b.log" 2>&1
}
build_zlib() {
  # only the static target builds (the source has no win32/ folder for the DLL's resources)
  local s; s=$(fetch_source "${SRC_PKGS[0]}") b="$WORK/zlib"
  cmake -S "$s" -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TC" -DCMAKE_BUILD_TYPE=Release >"$b.log" 2>&1 \
    && cmake --build "$b" --target zlibstatic -j"$JOBS" >>"$b.log" 2>&1 || return 1
  mkdir -p "$OUT/lib" "$OUT/include"
  cp "$b/libzlibstatic.a" "$OUT/lib/libz.a" && cp "$s/zlib.h" "$b/zconf.h" "$OUT/include/"
}
build_png() {
  local s; s=$(fetch_source "${SRC_PKGS[1]}")
  cmake_lib "$s" "$WORK/png" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$OUT/lib/libz.a" -DZLIB_INCLUDE_DIR="$OUT/include"
}
build_jpeg() {
  local s; s=$(fetch_source "${SRC_PKGS[2]}")
  cmake_lib "$s" "$WORK/jpeg" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=ON -DREQUIRE_SIMD=ON \
    -DWITH_TURBOJPEG=OFF -DCMAKE_ASM_NASM_COMPILER=nasm
}
build_tiff() {
  local s; s=$(fetch_source "${SRC_PKGS[3]}")
  cmake_lib "$s" "$WORK/tiff" -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF \
    -Dcxx=OFF -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF -Djbig=OFF -Dlerc=OFF -Dlibdeflate=OFF \
    -Dzlib=ON -Dlzw=ON -Djpeg=ON -Dold-jpeg=ON -Dpixarlog=ON \
    -DZLIB_LIBRARY="$OUT/lib/libz.a" -DZLIB_INCLUDE_DIR="$OUT/include" \
    -DJPEG_LIBRARY="$OUT/lib/libjpeg.a" -DJPEG_INCLUDE_DIR="$OUT/include"
}
build_lcms() {
  local s; s=$(fetch_source "${SRC_PKGS[4]}")
  rm -rf "$WORK/lcms"; cp -a "$s" "$WORK/lcms"
  ( cd "$WORK/lcms" && ./configure --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
      --prefix="$OUT" --enable-static --disable-shared --without-jpeg --without-tiff >"$WORK/lcms.log" 2>&1 \
    && make -j"$JOBS" -C src >>"$WORK/lcms.log" 2>&1 && make -C src install >>"$WORK/lcms.log" 2>&1 \
    && make -C include install >>"$WORK/lcms.log" 2>&1 ) || return 1
  # lcms2.dll, loaded by name by the programs: the whole static library exported
  mkdir -p "$OUT/bin"
  x86_64-w64-mingw32-gcc-posix -shared -o "$OUT/bin/lcms2.dll" -Wl,--whole-archive "$OUT/lib/liblcms2.a" \
    -Wl,--no-whole-archive -Wl,--export-all-symbols -static-libgcc -s >>"$WORK/lcms.log" 2>&1
}
build_raw() {
  local s; s=$(fetch_source "${SRC_PKGS[5]}")
  cmake_lib "$HERE/deps" "$WORK/raw" -DLIBRAW_SRC="$s" -DQV_DEPS="$OUT"
}
build_gtest() {
  cmake_lib /usr/src/googletest "$WORK/gtest" -Dgtest_disable_pthreads=OFF -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}
# ---- recipe end

if [ ! -f "$DEPS/.complete" ]; then
  say "cross-building the libraries into $DEPS"
  OUT="$DEPS.tmp"; WORK="$QV_CACHE/work-$RECIPE_KEY"
  rm -rf "$OUT" "$WORK"; mkdir -p "$OUT" "$WORK"
  export OUT WORK
  fail() { die "building $1 failed; see $WORK/$1.log"; }
  # fetch serially (apt locks), build in the dependency order with parallel branches
  for p in "${SRC_PKGS[@]}"; do fetch_source "$p" >/dev/null; done
  build_zlib || fail zlib
  build_gtest & g=$!
  build_lcms & l=$!
  build_jpeg || fail jpeg
  build_png & p=$!
  build_tiff || fail tiff
  wait $p || fail png
  wait $l || fail lcms
  build_raw || fail raw
  wait $g || fail gtest
  touch "$OUT/.complete"
  rm -rf "$DEPS"; mv "$OUT" "$DEPS"; rm -rf "$WORK"
fi

# -------------------------------------------------------- Wine template prefix
WINE_KEY=$( { wine --version; echo v2; } | sha256sum | cut -c1-12)
WT="$QV_CACHE/wineprefix-$WINE_KEY"
if [ ! -f "$WT/.complete" ]; then
  say "creating the template Wine prefix $WT"
  exec 9>"$QV_CACHE/wineprefix.lock"; flock 9
  if [ ! -f "$WT/.complete" ]; then
    rm -rf "$WT"
    ( export WINEPREFIX="$WT" WINEDEBUG=-all WINEARCH=win64 DISPLAY=
      "$HERE/wine.sh" wineboot -i >/dev/null 2>&1
      "$HERE/wine.sh" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
      "$HERE/wine.sh" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
      "$HERE/wine.sh" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d Y /f >/dev/null 2>&1
      wineserver -w ) || die "cannot create the Wine prefix"
    grep -q ShowCrashDialog "$WT/user.reg" || die "the Wine prefix lacks its settings"
    touch "$WT/.complete"
  fi
  exec 9>&-
fi

echo "QV_DEPS=$DEPS"
echo "QV_WINE_TEMPLATE=$WT"
