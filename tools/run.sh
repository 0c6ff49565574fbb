#!/usr/bin/env bash
# tools/run.sh [program] [image ...]
# Builds what is needed and starts a program under Wine, on the current display
# when there is one, else under Xvfb. Without arguments it starts Grisella.exe on the
# sample photograph tools/samples/coffee.png (see the README for its source and licence).
set -euo pipefail
source "$(dirname "$0")/env.sh"
qv_bootstrap
B=${QV_BUILD_DIR:-$QV_ROOT/build}
mkdir -p "$B"
if [ $# -eq 0 ]; then
  set -- Grisella "$QV_ROOT/tools/samples/coffee.png"
fi
prog=$1; shift
qv_build "$B" "$prog"
exe=$(find "$B" -name "$prog.exe" -print -quit)
[ -n "$exe" ] || { echo "no program named $prog" >&2; exit 2; }
trap qv_stop EXIT
if [ -z "${DISPLAY:-}" ]; then
  echo "run: no display; running under Xvfb" >&2
  qv_start_display
fi
# the run prefix is kept between runs so that settings and recent files persist
pfx=${QV_RUN_PREFIX:-$HOME/.quorvane/wineprefix}
if [ ! -f "$pfx/.complete" ]; then mkdir -p "$(dirname "$pfx")"; rm -rf "$pfx"; cp -a "$QV_WINE_TEMPLATE" "$pfx"; fi
export WINEPREFIX=$pfx WINEDEBUG=-all
args=()
for a in "$@"; do
  if [ -e "$a" ]; then args+=("$("$QV_ROOT/tools/wine.sh" winepath -w "$(realpath "$a")" 2>/dev/null)"); else args+=("$a"); fi
done
"$QV_ROOT/tools/wine.sh" "$exe" "${args[@]}"
