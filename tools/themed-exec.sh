#!/usr/bin/env bash
# Runs a Windows test program in a Wine prefix of its own whose user has the visual style
# switched on (Wine's "light" theme), on the test run's display. The prefix is a fresh copy
# of the template and is removed afterwards; its wineserver is stopped with it.
set -euo pipefail
: "${QV_WINE_TEMPLATE:?QV_WINE_TEMPLATE is not set: run the tests through tools/test.sh}"
pfx=$(mktemp -d "${TMPDIR:-/tmp}/qv-themed.XXXXXX")
cleanup() { WINEPREFIX=$pfx wineserver -k >/dev/null 2>&1 || true; rm -rf "$pfx"; }
trap cleanup EXIT
rmdir "$pfx"
cp -a --reflink=auto "$QV_WINE_TEMPLATE" "$pfx"
export WINEPREFIX=$pfx WINEDEBUG=${WINEDEBUG:--all}
wine=$(dirname "$0")/wine.sh
key='HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager'
"$wine" reg add "$key" /v DllName /t REG_SZ /d 'C:\windows\resources\themes\light\light.msstyles' /f >/dev/null 2>&1
"$wine" reg add "$key" /v ColorName /t REG_SZ /d Blue /f >/dev/null 2>&1
"$wine" reg add "$key" /v SizeName /t REG_SZ /d NormalSize /f >/dev/null 2>&1
"$wine" reg add "$key" /v ThemeActive /t REG_SZ /d 1 /f >/dev/null 2>&1
set +e
"$wine" "$@"
rc=$?
set -e
exit $rc
