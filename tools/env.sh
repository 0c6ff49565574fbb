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

# qv_new_xvfb [Xvfb options]: starts an Xvfb on a display number the server picks itself among the free ones
# (-displayfd: runs started at the same moment never take the same number) and waits until it
# accepts connections; sets QV_NEW_DISPLAY (":N") and QV_NEW_XVFB_PID.
qv_new_xvfb() {
  local f i
  f=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp "$@" 3>"$f" >/dev/null 2>&1 &
  QV_NEW_XVFB_PID=$!
  for i in $(seq 600); do
    if grep -q '^[0-9]' "$f"; then
      QV_NEW_DISPLAY=":$(head -1 "$f")"
      rm -f "$f"
      return 0
    fi
    kill -0 "$QV_NEW_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$f"
  echo "cannot start Xvfb" >&2
  return 1
}

# Starts Xvfb on a free display unless QV_USE_DISPLAY names one to use; sets DISPLAY.
qv_start_display() {
  if [ -n "${QV_USE_DISPLAY:-}" ]; then export DISPLAY=$QV_USE_DISPLAY; return; fi
  qv_new_xvfb || return 1
  QV_XVFB_PID=$QV_NEW_XVFB_PID
  export DISPLAY=$QV_NEW_DISPLAY
}

# qv_own_template <dir>: a copy of the template of the caller's own in <dir> (made once and
# kept while the template stays the same), which then serves as QV_WINE_TEMPLATE. The slots'
# system folders are hard links into the template, and wineboot, when it runs in a prefix,
# rewrites those files in place: linked to the machine's shared template, a wineboot in any
# prefix elsewhere linked to it left every run's programs without their DLLs for seconds.
qv_own_template() {
  local t=$1
  : "${QV_WINE_TEMPLATE:?QV_WINE_TEMPLATE is not set: run qv_bootstrap first}"
  if [ "$(cat "$t/.copied-from" 2>/dev/null)" != "$QV_WINE_TEMPLATE" ]; then
    rm -rf "$t" "$t.part"
    cp -a "$QV_WINE_TEMPLATE" "$t.part" && echo "$QV_WINE_TEMPLATE" >"$t.part/.copied-from" \
      && mv "$t.part" "$t" || return 1
  fi
  export QV_WINE_TEMPLATE=$t
}

# A fresh private prefix copied from the template: the large system folders as hard links
# (Wine only reads them), everything a program may write as a copy of its own.
qv_copy_prefix() {
  local pfx=$1 d
  : "${QV_WINE_TEMPLATE:?QV_WINE_TEMPLATE is not set: run qv_bootstrap first}"
  rm -rf "$pfx"; mkdir -p "$pfx/drive_c/windows"
  (cd "$QV_WINE_TEMPLATE" && find . -mindepth 1 -maxdepth 1 ! -name drive_c -exec cp -a {} "$pfx/" \;)
  (cd "$QV_WINE_TEMPLATE/drive_c" && find . -mindepth 1 -maxdepth 1 ! -name windows -exec cp -a {} "$pfx/drive_c/" \;)
  for d in "$QV_WINE_TEMPLATE"/drive_c/windows/*; do
    case ${d##*/} in
      system32|syswow64|winsxs) cp -al "$d" "$pfx/drive_c/windows/" ;;
      *) cp -a "$d" "$pfx/drive_c/windows/" ;;
    esac
  done
}

# Makes a fresh private prefix from the template and keeps one wineserver alive in it; with
# a slot count above 1 (QV_WINE_SLOTS, default one per processor, at most 16) further prefixes
# <pfx>.1, <pfx>.2 ... each with a wineserver of its own. Every window operation of a Wine
# program is a request to its wineserver, which serves one request at a time: tests run side
# by side are spread over the slots (tools/wine-exec.sh) so that they do not queue at one
# server. Each slot also has an X display of its own (QV_WINE_DISPLAYS, in the order of
# QV_WINE_PREFIXES), and a slot runs one test at a time: the keyboard focus, the pointer and
# its grabs belong to a display, and on a shared one every window another test showed took
# the focus from the window in front (Wine then cancels that window's open menu, its drag
# and the keys it reads in front) and every pointer another test moved reached the rest.
# QV_USE_DISPLAY puts every slot on that one display instead.
qv_start_wine() {
  local pfx=$1 n=${QV_WINE_SLOTS:-$(nproc)} i p d list="" displays="" pids=""
  [ "$n" -ge 1 ] || n=1
  [ "$n" -le 16 ] || n=16
  QV_XVFB_PIDS=""
  for i in $(seq 0 $((n - 1))); do
    p=$pfx; [ "$i" -eq 0 ] || p=$pfx.$i
    d=${QV_USE_DISPLAY:-}
    if [ -z "$d" ]; then
      qv_new_xvfb || return 1
      d=$QV_NEW_DISPLAY
      QV_XVFB_PIDS="$QV_XVFB_PIDS $QV_NEW_XVFB_PID"
    fi
    list="$list $p"
    displays="$displays $d"
    (
      qv_copy_prefix "$p"
      # the wineserver and Wine's background helpers start after the slot's display exists
      export WINEPREFIX=$p WINEDEBUG=-all DISPLAY=$d
      wineserver -p
      # start Wine's background helpers once, with their output away from the tests' pipes
      "$QV_ROOT/tools/wine.sh" cmd /c exit </dev/null >/dev/null 2>&1 || true
      # and the desktop (explorer.exe), kept open for the whole run by QV_DESKTOP_KEEPER
      # (tools/testdriver/desktop_keeper.cpp), which prints one line once the desktop runs
      if [ -n "${QV_DESKTOP_KEEPER:-}" ]; then
        read -r -t 120 _ < <("$QV_ROOT/tools/wine.sh" "$QV_DESKTOP_KEEPER" </dev/null 2>/dev/null) \
          || echo "the desktop of $p did not start" >&2
      fi
    ) &
    pids="$pids $!"
  done
  wait $pids
  export WINEPREFIX=$pfx WINEDEBUG=-all QV_WINE_PREFIXES="${list# }" QV_WINE_DISPLAYS="${displays# }"
}

qv_stop() {
  local p
  for p in ${QV_WINE_PREFIXES:-${WINEPREFIX:-}}; do WINEPREFIX=$p wineserver -k >/dev/null 2>&1 || true; done
  for p in ${QV_XVFB_PIDS:-} ${QV_XVFB_PID:-}; do kill "$p" 2>/dev/null || true; done
}
