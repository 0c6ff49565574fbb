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
fi

# A program that never started is started again (three tries in all). With wine32 installed
# (for the 32-bit PresetInstaller), Debian's wine command runs the 32-bit loader, which hands
# a 64-bit program to start.exe /exec; start.exe creates the 64-bit process. When that process
# ends before Wine has set it up (tools/wine.sh removes the cause seen so far), start.exe
# prints the message below and "ShellExecuteEx failed: ..." on standard output and exits with
# 1, and no code of the program has run. Standard output passes through as it comes; only a
# first line that is start.exe's message is held back, so a program that ran keeps its output
# and its exit code untouched.
not_started='Application could not be started, or no application associated with the specified file.'
held=${TMPDIR:-/tmp}/qv-wine-exec.$$
trap 'rm -f "$held"' EXIT
# copies standard input to standard output; 3 when its first line was start.exe's message
# (that line and the rest are then kept in $held)
pass_output() {
  local first
  if ! IFS= read -r first; then
    printf '%s' "$first"
    return 0
  fi
  if [ "${first%$'\r'}" = "$not_started" ]; then
    { printf '%s\n' "$first"; cat; } >"$held"
    return 3
  fi
  printf '%s\n' "$first"
  exec cat
}
for try in 1 2 3; do
  "$(dirname "$0")/wine.sh" "$@" 9>&- | pass_output
  status=("${PIPESTATUS[@]}")
  [ "${status[1]}" -eq 3 ] || exit "${status[0]}"
  if [ "${status[0]}" -ne 1 ] || [ "$try" -eq 3 ]; then
    cat "$held"
    exit "${status[0]}"
  fi
  echo "wine-exec.sh: $1 did not start ($(tr -d '\r' <"$held" | sed '/^$/d' | tail -n 1)); starting it again" >&2
  sleep 2
done
