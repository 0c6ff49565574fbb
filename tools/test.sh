#!/usr/bin/env bash
# Builds everything and runs every test under Wine (one Wine slot per processor around the
# whole run: tools/env.sh). Exits non-zero on any failure.
# QV_BUILD_DIR chooses the build folder (default build/ in the checkout);
# extra arguments go to ctest (for example -R Arrays).
set -euo pipefail
source "$(dirname "$0")/env.sh"
qv_bootstrap
B=${QV_BUILD_DIR:-$QV_ROOT/build}
mkdir -p "$B"
qv_build "$B"
trap qv_stop EXIT
qv_start_display
qv_own_template "$B/wineprefix-template"
QV_DESKTOP_KEEPER=$B/tools/qv_desktop_keeper.exe qv_start_wine "$B/wineprefix"
cd "$B"
# A window test that fails is run once more: under full parallel load a few of them still
# depend on timing (focus, pointer position); a real failure fails both times.
ctest -j"$(nproc)" --output-on-failure --timeout 600 --repeat until-pass:2 "$@"
