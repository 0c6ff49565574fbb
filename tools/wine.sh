#!/usr/bin/env bash
# The wine command (arguments passed on) with the address space laid out without randomness
# (setarch -R; every process Wine starts from it inherits that). Debian's wine64 has no
# preloader to reserve Wine's fixed addresses before the C library sets up its heap, and the
# kernel places the start of that heap anywhere in the gigabyte above the loader (0x7d000000).
# Now and then it lands on the page Wine needs at 0x7ffe0000 for the shared user data, and
# the process ends before any of its code runs ("failed to map the shared user data:
# c0000018"; when start.exe had created it: "ShellExecuteEx failed: Internal error.").
# Without randomness the heap starts just above the loader. Where setarch cannot switch it
# off (a container that forbids it), plain wine runs.
if setarch "$(uname -m)" -R true 2>/dev/null; then
  exec setarch "$(uname -m)" -R wine "$@"
fi
exec wine "$@"
