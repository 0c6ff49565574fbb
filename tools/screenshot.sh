#!/bin/bash
# Takes a screenshot of an X display as it is meant to look.
#
#   tools/screenshot.sh OUT.png [DISPLAY]
#
# Under Wine on Xvfb the root window alone does not hold every window's pixels: the drop-down
# list of a combo box, a pop-up menu and a message box (pop-ups Wine maps with save-under)
# keep their drawing in their own window, while the screen underneath shows them as a black
# rectangle. `xwd -root` therefore shows such pop-ups black although the program painted them
# (a plain Win32 program with a standard combo box does the same). This script takes the root
# and lays every mapped top-level window, bottom to top, over it from its own pixels.
set -u
out=${1:?usage: tools/screenshot.sh OUT.png [DISPLAY]}
export DISPLAY=${2:-${DISPLAY:?no DISPLAY}}
convert=/usr/bin/convert   # another convert may come first on PATH
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

xwd -root -silent | "$convert" xwd:- "$work/shot.png" || exit 1
read -r screen_w screen_h < <(xwininfo -root | awk '/^  Width:/{w=$2} /^  Height:/{h=$2} END{print w, h}')

# xwininfo lists the root's children top first; lay them on bottom first.
windows=$(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}' | tac)
n=0
for id in $windows; do
    info=$(xwininfo -id "$id" 2>/dev/null) || continue
    grep -q 'Map State: IsViewable' <<<"$info" || continue
    read -r x y w h < <(awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4}
                             /^  Width:/{w=$2} /^  Height:/{h=$2} END{print x, y, w, h}' <<<"$info")
    (( w > 1 && h > 1 )) || continue
    # The X server reads no pixels outside the screen: such a window stays as the root shows it.
    (( x >= 0 && y >= 0 && x + w <= screen_w && y + h <= screen_h )) || continue
    n=$((n + 1))
    xwd -id "$id" -silent 2>/dev/null | "$convert" xwd:- "$work/w$n.png" 2>/dev/null || continue
    "$convert" "$work/shot.png" "$work/w$n.png" -geometry "+$x+$y" -composite "$work/shot.png" || exit 1
done
"$convert" "$work/shot.png" "$out"
