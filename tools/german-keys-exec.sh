#!/usr/bin/env bash
# Runs a Windows test program with a German keyboard: on a display of its own (Xvfb) whose X
# keyboard is German from the start (Wine takes the layout from X when it starts), in a Wine
# prefix of its own (a fresh copy of the template, removed afterwards with its wineserver and
# display), under a German locale (Wine names the keyboard layout after the user's locale:
# "00000407"). The program sees QV_GERMAN_KEYBOARD=1.
# Xvfb takes no keymap upload (setxkbmap changes nothing there), so the display gets a copy
# of the XKB data whose default layout is the German one.
set -euo pipefail
: "${QV_WINE_TEMPLATE:?QV_WINE_TEMPLATE is not set: run the tests through tools/test.sh}"
source "$(dirname "$0")/env.sh"
pfx=$(mktemp -d "${TMPDIR:-/tmp}/qv-german.XXXXXX")
xkb=$(mktemp -d "${TMPDIR:-/tmp}/qv-german-xkb.XXXXXX")
xvfb=
cleanup() {
  WINEPREFIX=$pfx wineserver -k >/dev/null 2>&1 || true
  rm -rf "$pfx" "$xkb"
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
cp -a /usr/share/X11/xkb/. "$xkb/"
printf 'default partial alphanumeric_keys modifier_keys\nxkb_symbols "basic" {\n    include "de(basic)"\n};\n' \
  >"$xkb/symbols/us"
# waits until the display accepts connections
qv_new_xvfb -xkbdir "$xkb"
xvfb=$QV_NEW_XVFB_PID
export DISPLAY=$QV_NEW_DISPLAY
rmdir "$pfx"
cp -a --reflink=auto "$QV_WINE_TEMPLATE" "$pfx"
export WINEPREFIX=$pfx WINEDEBUG=${WINEDEBUG:--all} QV_GERMAN_KEYBOARD=1 LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
set +e
"$QV_ROOT/tools/wine.sh" "$@"
rc=$?
set -e
exit $rc
