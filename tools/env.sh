# Sourced by the run and test commands: bootstrap, build, display and Wine prefix.
QV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

qv_bootstrap() {
  local out
  out=$(bash "$QV_ROOT/tools/bootstrap.sh") || exit 1
  QV_DEPS=$(sed -n 's/^QV_DEPS=//p' <<<"$out")
  QV_WINE_TEMPLATE=$(sed -n 's/^QV_WINE_TEMPLATE=//p' <<<"$out")
  export QV_WINE_TEMPLATE   # the themed test copies it for a prefix of its own
}

# qv_build <build dir> [targets...]
qv_build() {
  local b=$1; shift
  if [ ! -f "$b/build.ninja" ] || ! grep -q "QV_DEPS:PATH=$QV_DEPS\$" "$b/CMakeCache.txt" 2>/dev/null \
     || ! grep -q "QV_ONLY:STRING=${QV_ONLY:-}\$" "$b/CMakeCache.txt" 2>/dev/null; then
    cmake -S "$QV_ROOT" -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$QV_ROOT/tools/cmake/mingw-x86_64.cmake" \
      -DQV_DEPS="$QV_DEPS" -DQV_ONLY="${QV_ONLY:-}" >"$b/configure.log" 2>&1 || { cat "$b/configure.log"; return 1; }
  fi
  if [ $# -gt 0 ]; then cmake --build "$b" -j"$(nproc)" --target "$@"; else cmake --build "$b" -j"$(nproc)"; fi
}

# Starts Xvfb on a free display unless QV_USE_DISPLAY names one to use; sets DISPLAY.
qv_start_display() {
  if [ -n "${QV_USE_DISPLAY:-}" ]; then export DISPLAY=$QV_USE_DISPLAY; return; fi
  local n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
  QV_XVFB_PID=$!
  export DISPLAY=":$n"
  local i
  for i in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && return 0; sleep 0.1; done
  echo "cannot start Xvfb on :$n" >&2; return 1
}

# Makes a fresh private prefix from the template and keeps one wineserver alive in it.
qv_start_wine() {
  local pfx=$1
  rm -rf "$pfx"; cp -a "$QV_WINE_TEMPLATE" "$pfx"
  export WINEPREFIX=$pfx WINEDEBUG=-all
  wineserver -p
  # start Wine's background helpers once, with their output away from the tests' pipes
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

qv_stop() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1 || true
  [ -n "${QV_XVFB_PID:-}" ] && kill "$QV_XVFB_PID" 2>/dev/null || true
}
