#!/usr/bin/env bash
# Runs a Windows program under Wine in one of the test run's private prefixes and on that
# prefix's display (set up by tools/test.sh), passing its exit code through. With several
# prefixes (QV_WINE_PREFIXES, their displays in QV_WINE_DISPLAYS) the program takes the first
# one no other test holds, and waits for one when all are held: a slot runs one test at a
# time, so that no other test takes its keyboard focus or moves its pointer.
: "${WINEPREFIX:?WINEPREFIX is not set: run the tests through tools/test.sh}"
export WINEDEBUG=${WINEDEBUG:--all}
read -r -a prefixes <<<"${QV_WINE_PREFIXES:-}"
read -r -a displays <<<"${QV_WINE_DISPLAYS:-}"
if [ "${#prefixes[@]}" -ge 1 ]; then
  chosen=-1
  while [ "$chosen" -lt 0 ]; do
    for i in "${!prefixes[@]}"; do
      exec 9>>"${prefixes[i]}/.slot-lock"
      if flock -n 9; then chosen=$i; break; fi
      exec 9>&-
    done
    [ "$chosen" -ge 0 ] || sleep 0.2
  done
  export WINEPREFIX=${prefixes[chosen]}
  [ -z "${displays[chosen]:-}" ] || export DISPLAY=${displays[chosen]}
  # the lock stays held by this shell (descriptor 9) while the program runs; the program
  # itself does not inherit it
  wine "$@" 9>&-
  exit $?
fi
exec wine "$@"
