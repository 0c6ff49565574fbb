#!/usr/bin/env python3
"""Draws Radiora's preview cursors.

Run from anywhere; it writes next to itself cursor105.cur .. cursor110.cur, which
product_cursors.rc names (the hand, 103, is the framework's; over the selected spot the
preview shows the system arrow):
  105  the eyedropper, hot at its tip
  106  over a spot light that is not selected: an arrow with a small lamp (a click selects it)
  107  the split line of the right and left views: a vertical line with arrows to both sides
  108  the split line of the bottom and top views: a horizontal line with arrows up and down
  110  the cross tool (places spots, picks colours) and the Multi focus: a thin cross
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', '..', 'framework', 'resources'))
from make_images import cursor_file, write  # noqa: E402

# 32 x 32 monochrome drawings: '#' black, '.' white, ' ' transparent.
PIPETTE = [
    "             ..  ",
    "            .##. ",
    "           .####.",
    "          ..####.",
    "         .#.###. ",
    "        .#..#..  ",
    "       .#..#.    ",
    "      .#..#.     ",
    "     .#..#.      ",
    "    .#..#.       ",
    "   .#..#.        ",
    "  .#..#.         ",
    " .#.##.          ",
    ".##..            ",
    "#..              ",
]
SPOT_ARROW = [
    "#.              ",
    "##.             ",
    "#.#.            ",
    "#..#.           ",
    "#...#.          ",
    "#....#.         ",
    "#.....#.        ",
    "#......#.       ",
    "#...#####.      ",
    "#..#.           ",
    "#.#.    .###.   ",
    "##.    .#...#.  ",
    "#.    .#.....#. ",
    "      .#.....#. ",
    "      .#.....#. ",
    "       .#...#.  ",
    "        .###.   ",
]
SPLIT_SIDEWAYS = [
    "       .#.       ",
    "       .#.       ",
    "       .#.       ",
    "   .   .#.   .   ",
    "  .#.  .#.  .#.  ",
    " .##....#....##. ",
    ".######.#.######.",
    " .##....#....##. ",
    "  .#.  .#.  .#.  ",
    "   .   .#.   .   ",
    "       .#.       ",
    "       .#.       ",
    "       .#.       ",
]
SPLIT_UPDOWN = [
    "      .      ",
    "     .#.     ",
    "    .###.    ",
    "   .#####.   ",
    "     .#.     ",
    "     .#.     ",
    ".............",
    "#############",
    ".............",
    "     .#.     ",
    "     .#.     ",
    "   .#####.   ",
    "    .###.    ",
    "     .#.     ",
    "      .      ",
]
CROSS = [
    "       .       ",
    "      .#.      ",
    "      .#.      ",
    "      .#.      ",
    "      .#.      ",
    "       .       ",
    " ....     .... ",
    ".####  .  ####.",
    " ....     .... ",
    "       .       ",
    "      .#.      ",
    "      .#.      ",
    "      .#.      ",
    "      .#.      ",
    "       .       ",
]

CURSORS = {
    105: (PIPETTE, (0, 14)),
    106: (SPOT_ARROW, (0, 0)),
    107: (SPLIT_SIDEWAYS, (8, 6)),
    108: (SPLIT_UPDOWN, (6, 7)),
    110: (CROSS, (7, 7)),
}

if __name__ == '__main__':
    for number, (rows, hotspot) in CURSORS.items():
        write(os.path.join(HERE, 'cursor%d.cur' % number), cursor_file(rows, hotspot))
