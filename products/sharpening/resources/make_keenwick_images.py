#!/usr/bin/env python3
"""Draws Keenwick's own tool bitmaps and preview cursors; the hand, the eyedropper and the menu
buttons are the effects products' (products/effects/resources/make_tool_bitmaps.py), drawn in the
same style.

Run from anywhere; it writes next to itself:
  marqee_off.bmp, marqee_on.bmp, marqee_grey.bmp   the sample-area tool over the preview:
                 a dashed frame around a sharp edge (20 x 18 pixels, 13 x 12 dialog units)
  cycle_off.bmp, cycle_on.bmp   the workflow cycle switch of the Auto sheet: two arrows
                 chasing each other round (18 x 17 pixels, 12 x 11 dialog units)
  cursor105.cur, cursor106.cur, cursor110.cur   the preview cursors of the eyedropper, the
                 split-compare pick and the sample area (the hand, 103, is the framework's);
                 product_cursors.rc names them
The window draws a tool picture through a mask of the colour of its top-left pixel: their
background is magenta and no drawn pixel uses it. The cycle switch is a plain bitmap static,
which draws every pixel: it is drawn as a small button of its own.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'effects', 'resources'))
sys.path.insert(0, os.path.join(HERE, '..', '..', '..', 'framework', 'resources'))
from make_images import bitmap_file, cursor_file, write  # noqa: E402
from make_tool_bitmaps import tool_bitmap  # noqa: E402

# The sample area: a dashed frame with a dark and a light half meeting at a sharp edge.
MARQEE = [
    "                ",
    "## ## ## ## ##  ",
    "#            #  ",
    "                ",
    "#   ######   #  ",
    "#   ###...   #  ",
    "    ###...      ",
    "#   ###...   #  ",
    "#   ###...   #  ",
    "    ###...      ",
    "#   ######   #  ",
    "#            #  ",
    "                ",
    "## ## ## ## ##  ",
    "                ",
    "                ",
]

# Two arrows running round a circle, clockwise: the workflow moves on to its next pass.
CYCLE = [
    "     #####    ",
    "   ##     ## #",
    "  #         ##",
    " #         ###",
    " #        ####",
    "#             ",
    "#            #",
    "#            #",
    "             #",
    "####        # ",
    "###         # ",
    "##         #  ",
    "# ##     ##   ",
    "    #####     ",
]


def cycle_bitmap(on, width=18, height=17):
    """The cycle switch: a plain bitmap static draws every pixel, so the switch is a small
    button of its own: dark arrows on a light plate when off, blue arrows on a pale blue plate
    when on, both with a grey-blue edge."""
    if on:
        ink, plate, edge = (16, 62, 128), (196, 222, 246), (74, 130, 196)
    else:
        ink, plate, edge = (44, 52, 64), (248, 248, 250), (150, 158, 170)
    ox, oy = (width - 14) // 2, (height - 14) // 2

    def pixel(x, y):
        gx, gy = x - ox, y - oy
        if 0 <= gy < 14 and 0 <= gx < len(CYCLE[gy]) and CYCLE[gy][gx] == '#':
            return ink
        if x in (0, width - 1) or y in (0, height - 1):
            return edge
        return plate

    return bitmap_file(width, height, pixel)


# Cursors, 32 x 32 monochrome: '#' black, '.' white, ' ' transparent.
DROPPER = [
    "           ... ",
    "          .###.",
    "         .#####",
    "        .######",
    "       ..#####.",
    "      .#.###.  ",
    "     .#..#.    ",
    "    .#..#.     ",
    "   .#..#.      ",
    "  .#..#.       ",
    " .#..#.        ",
    ".#..#.         ",
    "#..#.          ",
    "##.            ",
    "#.             ",
]
# The split-compare pick: an arrow over a row of strength stripes.
PICK = [
    "#.              ",
    "##.             ",
    "#.#.            ",
    "#..#.           ",
    "#...#.          ",
    "#....#.         ",
    "#.....#.        ",
    "#......#.       ",
    "#....####.      ",
    "#..#..#.        ",
    "#.# #..#.       ",
    "##.  #..#.      ",
    "#.    ##.       ",
    "                ",
    "    #########   ",
    "    #.#.##.##   ",
    "    #.#.##.##   ",
    "    #########   ",
]
# The sample area: a cross hair with a dashed corner of the frame being drawn.
SAMPLE = [
    "     .#.       ",
    "     .#.       ",
    "     .#.       ",
    "     .#.       ",
    ".....   .....  ",
    "#####   #####  ",
    ".....   .....  ",
    "     .#.       ",
    "     .#.  ## ##",
    "     .#.  #    ",
    "          #    ",
    "               ",
    "          #    ",
    "          #    ",
]

CURSORS = {
    105: (DROPPER, (0, 14)),   # the eyedropper
    106: (PICK, (0, 0)),       # picks a stripe of a strength split view (Shift held)
    110: (SAMPLE, (6, 5)),     # draws a sample area
}


def main():
    for state in ('off', 'on', 'grey'):
        write(os.path.join(HERE, 'marqee_%s.bmp' % state), tool_bitmap(MARQEE, state))
    write(os.path.join(HERE, 'cycle_off.bmp'), cycle_bitmap(False))
    write(os.path.join(HERE, 'cycle_on.bmp'), cycle_bitmap(True))
    for number, (rows, hotspot) in CURSORS.items():
        write(os.path.join(HERE, 'cursor%d.cur' % number), cursor_file(rows, hotspot))


if __name__ == '__main__':
    main()
