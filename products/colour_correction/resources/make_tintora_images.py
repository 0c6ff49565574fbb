#!/usr/bin/env python3
"""Draws Tintora's tool bitmaps and preview cursors.

Run from anywhere; it writes next to itself:
  hand_on.bmp, hand_off.bmp, marqee_on.bmp, marqee_off.bmp, eyedropper_on.bmp,
  eyedropper_off.bmp, splitdrag_on.bmp, splitdrag_off.bmp   the four tools over the preview,
                                   19 x 19 pixels (13 x 12 dialog units), "on" for the tool in use
  buttonmenu_simple2.bmp, buttonmenu_simple3.bmp           the preset menu button (classic and
                                   themed look), 16 x 17 pixels
  cursor104.cur .. cursor110.cur, cursor113.cur            the preview cursors (the hand, 103,
                                   is the framework's); product_cursors.rc names them
The window draws a bitmap with the colour of its top-left pixel left out, so every bitmap
has magenta there and wherever the button face is to show through.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', '..', 'framework', 'resources'))
from make_images import bitmap_file, cursor_file, write  # noqa: E402

CLEAR = (255, 0, 255)      # left out when drawn
INK = (30, 34, 44)         # outlines
PAPER = (250, 250, 250)    # light fills
ACCENT = (40, 110, 200)    # the blue of the tool in use
ACCENT_FILL = (200, 222, 248)
RED, GREEN, BLUE = (220, 40, 40), (40, 160, 60), (40, 80, 220)

# The tools' drawings, 15 x 15, centred in the 19 x 19 bitmap.
# '#' ink, '.' paper, 'r' 'g' 'b' colours, 'a' accent, ' ' background.
HAND = [
    "      ##       ",
    "   ## #.# #    ",
    "  #.##.##.##   ",
    "  #.##.##.#.#  ",
    "   #.#.#.#..#  ",
    "   #.......##  ",
    " ## #.......#  ",
    " #..#.......#  ",
    " #...#......#  ",
    "  #.........#  ",
    "   #.......#   ",
    "   #.......#   ",
    "    #.....#    ",
    "    #.....#    ",
    "    #######    ",
]
MARQEE = [
    "               ",
    "               ",
    " ## ## ## ## # ",
    "               ",
    " #           # ",
    " #   rr  gg  # ",
    "     rr  gg    ",
    " #           # ",
    " #   bb      # ",
    "     bb        ",
    " #           # ",
    " #           # ",
    "               ",
    " ## ## ## ## # ",
    "               ",
]
EYEDROPPER = [
    "           ### ",
    "          #####",
    "          #####",
    "        #######",
    "         ##### ",
    "        #.###  ",
    "       #..#    ",
    "      #..#     ",
    "     #..#      ",
    "    #..#       ",
    "   #..#        ",
    "  #..#         ",
    " #bb#          ",
    " #b#           ",
    "  #            ",
]
SPLITDRAG = [
    "       #       ",
    "       #       ",
    "rrrrrr # bbbbbb",
    "rrrrrr # bbbbbb",
    "rrrrrr # bbbbbb",
    "   #   #   #   ",
    "  ##   #   ##  ",
    " ######.###### ",
    "  ##   #   ##  ",
    "   #   #   #   ",
    "rrrrrr # bbbbbb",
    "rrrrrr # bbbbbb",
    "rrrrrr # bbbbbb",
    "       #       ",
    "       #       ",
]
MENU_ARROW = [
    "           ",
    "           ",
    "###########",
    " ######### ",
    "  #######  ",
    "   #####   ",
    "    ###    ",
    "     #     ",
    "           ",
]

PALETTE = {'#': INK, '.': PAPER, 'r': (200, 120, 90), 'g': (120, 170, 110), 'b': (90, 130, 200), 'a': ACCENT}
MARQEE_COLOURS = {'r': RED, 'g': GREEN, 'b': BLUE}


def tool_bitmap(drawing, on, colours=None):
    size, offset = 19, 2

    def pixel(x, y):
        u, v = x - offset, y - offset
        if 0 <= u < 15 and 0 <= v < 15:
            c = drawing[v][u]
            if c != ' ':
                return (colours or {}).get(c, PALETTE[c])
        if on:
            # the tool in use: a pale blue square with a blue frame
            if x in (0, size - 1) or y in (0, size - 1):
                return CLEAR if (x in (0, size - 1) and y in (0, size - 1)) else ACCENT
            return ACCENT_FILL
        return CLEAR

    return bitmap_file(size, size, pixel)


def menu_bitmap(themed):
    width, height = 16, 17

    def pixel(x, y):
        if not themed and (x in (0, width - 1) or y in (0, height - 1)):
            # the classic button: a raised frame
            if x in (0, width - 1) and y in (0, height - 1):
                return CLEAR
            return (255, 255, 255) if (x == 0 or y == 0) else (128, 128, 128)
        u, v = x - 2, y - 4
        if 0 <= u < 11 and 0 <= v < 9 and MENU_ARROW[v][u] == '#':
            return ACCENT if themed else INK
        if x == 0 and y == 0:
            return CLEAR
        return CLEAR if themed else (212, 208, 200)

    return bitmap_file(width, height, pixel)


# Cursors, 32 x 32 monochrome: '#' black, '.' white, ' ' transparent.
ARROWS_LR = [
    "      .#.       ",
    "      .#.       ",
    "  .   .#.   .   ",
    " .#.  .#.  .#.  ",
    ".##....#....##. ",
    "################",
    ".##....#....##. ",
    " .#.  .#.  .#.  ",
    "  .   .#.   .   ",
    "      .#.       ",
    "      .#.       ",
]
ARROWS_UD = [
    "     .      ",
    "    .#.     ",
    "   .###.    ",
    "  .#.#.#.   ",
    "    .#.     ",
    "...........  ",
    "############",
    "...........  ",
    "    .#.     ",
    "  .#.#.#.   ",
    "   .###.    ",
    "    .#.     ",
    "     .      ",
]
CROSS_ARROWS = [
    "       .       ",
    "      .#.      ",
    "     .###.     ",
    "    .#.#.#.    ",
    "   .  .#.  .   ",
    "  .#. .#. .#.  ",
    " .##...#...##. ",
    ".#############.",
    " .##...#...##. ",
    "  .#. .#. .#.  ",
    "   .  .#.  .   ",
    "    .#.#.#.    ",
    "     .###.     ",
    "      .#.      ",
    "       .       ",
]
MOVE = [
    "       .       ",
    "      .#.      ",
    "     .###.     ",
    "    ...#...    ",
    "   .  .#.  .   ",
    "  .#. .#. .#.  ",
    " .##...#...##. ",
    ".#############.",
    " .##...#...##. ",
    "  .#. .#. .#.  ",
    "   .  .#.  .   ",
    "    ...#...    ",
    "     .###.     ",
    "      .#.      ",
    "       .       ",
]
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
SAMPLE = [
    "     .#.       ",
    "     .#.       ",
    "     .#.       ",
    "     .#.       ",
    ".....   .....  ",
    "#####   #####  ",
    ".....   .....  ",
    "     .#.       ",
    "     .#.  # # #",
    "     .#.       ",
    "          #   #",
    "               ",
    "          # # #",
]
PICK = [
    "#.             ",
    "##.            ",
    "#.#.           ",
    "#..#.          ",
    "#...#.         ",
    "#....#.        ",
    "#.....#.       ",
    "#......#.      ",
    "#....####.     ",
    "#..#..#.       ",
    "#.# #..#.  ####",
    "##.  #..#. #..#",
    "#.    ##.  #..#",
    "           ####",
]
MULTI = [
    "       .       ",
    "      .#.      ",
    "      .#.      ",
    "      .#.      ",
    "   ...   ...   ",
    ".####     ####.",
    "   ...   ...   ",
    "      .#.      ",
    "      .#.      ",
    "      .#.      ",
    "       .       ",
    "               ",
    "  ###########  ",
    "  #....#....#  ",
    "  ###########  ",
]

CURSORS = {
    104: (MOVE, (7, 7)),           # moves a sample area (Ctrl held over it)
    105: (DROPPER, (0, 14)),       # the eyedropper
    106: (PICK, (0, 0)),           # picks a stripe of a test pattern (Shift held)
    107: (ARROWS_LR, (7, 5)),      # moves a vertical split line
    108: (ARROWS_UD, (5, 6)),      # moves a horizontal split line
    109: (CROSS_ARROWS, (7, 7)),   # moves the point of a grid
    110: (MULTI, (7, 5)),          # chooses the part the Multi views show
    113: (SAMPLE, (6, 5)),         # draws a sample area
}


if __name__ == '__main__':
    for name, drawing, colours in (('hand', HAND, None), ('marqee', MARQEE, MARQEE_COLOURS),
                                   ('eyedropper', EYEDROPPER, None), ('splitdrag', SPLITDRAG, None)):
        for state in ('on', 'off'):
            write(os.path.join(HERE, '%s_%s.bmp' % (name, state)), tool_bitmap(drawing, state == 'on', colours))
    write(os.path.join(HERE, 'buttonmenu_simple2.bmp'), menu_bitmap(False))
    write(os.path.join(HERE, 'buttonmenu_simple3.bmp'), menu_bitmap(True))
    for number, (rows, hotspot) in CURSORS.items():
        write(os.path.join(HERE, 'cursor%d.cur' % number), cursor_file(rows, hotspot))
