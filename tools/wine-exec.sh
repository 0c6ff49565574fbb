#!/usr/bin/env bash
# Runs a Windows program under Wine in the test run's private prefix and display
# (set up by tools/test.sh), passing its exit code through.
: "${WINEPREFIX:?WINEPREFIX is not set: run the tests through tools/test.sh}"
export WINEDEBUG=${WINEDEBUG:--all}
exec wine "$@"
