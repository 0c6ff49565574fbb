#!/usr/bin/env python3
"""Draws the preview cursors of the effects products and writes effects_cursors.rc, which a
product's product_cursors.rc includes (the hand, 103, is the framework's):

  105 the eyedropper                      106 the brush (until the sized brush cursor is made)
  107 moves a vertical split line         108 moves a horizontal split line
  110 the cross tool and the Multi views  113 drags a slider with the eyedropper
  114 drags a curve point with the eyedropper

Run from anywhere; it writes cursor1NN.cur and effects_cursors.rc next to itself.

Each cursor is black with a white rim, so that it shows on dark and light images alike, and
holds two monochrome images: 32 x 32 pixels for 100 % and the same drawing with every pixel
doubled, 64 x 64, for 200 %, so that it stays crisp where the system asks for the larger size.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# Drawings: '#' black, '.' white, ' ' clear; every clear pixel next to a black one (also
# diagonally) becomes white, which draws the rim. Hot spots in pixels of the 32 x 32 image.
EYEDROPPER = [
    "              ###  ",
    "             ##### ",
    "            #######",
    "            #######",
    "          #########",
    "           ######  ",
    "          #.#####  ",
    "         #...#     ",
    "        #...#      ",
    "       #...#       ",
    "      #...#        ",
    "     #...#         ",
    "    #...#          ",
    "   #...#           ",
    "   #..#            ",
    "  #.##             ",
    " ##                ",
    " #                 ",
]
BRUSH = [
    "      #####      ",
    "    ##     ##    ",
    "   #         #   ",
    "  #           #  ",
    " #             # ",
    " #             # ",
    "#               #",
    "#               #",
    "#       #       #",
    "#               #",
    "#               #",
    " #             # ",
    " #             # ",
    "  #           #  ",
    "   #         #   ",
    "    ##     ##    ",
    "      #####      ",
]
SPLIT_VERTICAL = [
    "       # #       ",
    "       # #       ",
    "       # #       ",
    "       # #       ",
    "   #   # #   #   ",
    "  ##   # #   ##  ",
    " ###   # #   ### ",
    "################ ",
    " ###   # #   ### ",
    "  ##   # #   ##  ",
    "   #   # #   #   ",
    "       # #       ",
    "       # #       ",
    "       # #       ",
    "       # #       ",
]
SPLIT_HORIZONTAL = [
    "       #       ",
    "      ###      ",
    "     #####     ",
    "    #######    ",
    "       #       ",
    "       #       ",
    "###############",
    "       #       ",
    "###############",
    "       #       ",
    "       #       ",
    "    #######    ",
    "     #####     ",
    "      ###      ",
    "       #       ",
]
CROSS = [
    "        #        ",
    "        #        ",
    "      #####      ",
    "    ##  #  ##    ",
    "   #    #    #   ",
    "   #         #   ",
    "  #           #  ",
    "  #           #  ",
    "#####   #   #####",
    "  #           #  ",
    "  #           #  ",
    "   #         #   ",
    "   #    #    #   ",
    "    ##  #  ##    ",
    "      #####      ",
    "        #        ",
    "        #        ",
]
DRAG_HORIZONTAL = [
    "    #         #    ",
    "   ##         ##   ",
    "  ###         ###  ",
    " ################# ",
    "###################",
    " ################# ",
    "  ###         ###  ",
    "   ##         ##   ",
    "    #         #    ",
]
DRAG_VERTICAL = [
    "    #    ",
    "   ###   ",
    "  #####  ",
    " ####### ",
    "#########",
    "   ###   ",
    "   ###   ",
    "   ###   ",
    "   ###   ",
    "   ###   ",
    "   ###   ",
    "   ###   ",
    "   ###   ",
    "   ###   ",
    "#########",
    " ####### ",
    "  #####  ",
    "   ###   ",
    "    #    ",
]


def placed(drawing, left, top):
    """The drawing at (left, top) of a 32 x 32 grid, with its white rim."""
    grid = [[' '] * 32 for _ in range(32)]
    for y, line in enumerate(drawing):
        for x, c in enumerate(line):
            if c != ' ':
                grid[top + y][left + x] = c
    rim = []
    for y in range(32):
        for x in range(32):
            if grid[y][x] != ' ':
                continue
            if any(0 <= y + dy < 32 and 0 <= x + dx < 32 and grid[y + dy][x + dx] == '#'
                   for dy in (-1, 0, 1) for dx in (-1, 0, 1)):
                rim.append((x, y))
    for x, y in rim:
        grid[y][x] = '.'
    return [''.join(row) for row in grid]


def cursor_image(grid, scale):
    """One monochrome cursor image (header, palette, XOR and AND masks) of the grid scaled."""
    size = 32 * scale
    row_bytes = size // 8
    xor_rows, and_rows = [], []
    for y in range(size):
        line = grid[y // scale]
        xor_bits, and_bits = 0, 0
        for x in range(size):
            c = line[x // scale]
            xor_bits <<= 1
            and_bits <<= 1
            if c == '.':
                xor_bits |= 1          # white
            elif c == ' ':
                and_bits |= 1          # clear
        xor_rows.append(xor_bits.to_bytes(row_bytes, 'big'))
        and_rows.append(and_bits.to_bytes(row_bytes, 'big'))
    xor = b''.join(reversed(xor_rows))   # bottom-up rows
    and_ = b''.join(reversed(and_rows))
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 1, 0, len(xor) + len(and_), 0, 0, 2, 0)
    palette = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
    return header + palette + xor + and_


def cursor_file(grid, hotspot):
    images = [(scale, cursor_image(grid, scale)) for scale in (1, 2)]
    out = struct.pack('<HHH', 0, 2, len(images))
    offset = 6 + 16 * len(images)
    for scale, image in images:
        size = 32 * scale
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 2, 0, hotspot[0] * scale, hotspot[1] * scale,
                           len(image), offset)
        offset += len(image)
    return out + b''.join(image for _, image in images)


# number: (drawing, its top-left corner in the grid, hot spot, what it does)
CURSORS = {
    105: (EYEDROPPER, (1, 1), (2, 18), 'the eyedropper'),
    106: (BRUSH, (1, 1), (9, 9), 'the brush, until the sized brush cursor is made'),
    107: (SPLIT_VERTICAL, (1, 1), (9, 8), 'moves a vertical split line'),
    108: (SPLIT_HORIZONTAL, (1, 1), (8, 8), 'moves a horizontal split line'),
    110: (CROSS, (1, 1), (9, 9), 'the cross tool, and the split line with Multi on'),
    113: (DRAG_HORIZONTAL, (1, 6), (10, 10), 'drags a slider with the eyedropper'),
    114: (DRAG_VERTICAL, (6, 1), (10, 10), 'drags a curve point with the eyedropper'),
}


def main():
    lines = ['// The preview cursors of the effects products (make_cursors.py draws them and writes this',
             '// file); a product\'s product_cursors.rc includes it. The hand, 103, is the framework\'s.']
    for number, (drawing, (left, top), hotspot, role) in sorted(CURSORS.items()):
        grid = placed(drawing, left, top)
        assert grid[hotspot[1]][hotspot[0]] != ' ', number
        with open(os.path.join(HERE, 'cursor%d.cur' % number), 'wb') as f:
            f.write(cursor_file(grid, hotspot))
        lines.append('%d CURSOR "cursor%d.cur"   // %s' % (number, number, role))
    with open(os.path.join(HERE, 'effects_cursors.rc'), 'w', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
