#!/usr/bin/env python3
"""Draws the bitmaps that the effects products' control tables name: the tools of the top bar
(hand, eyedropper, cross, brush, split line) and the tool options on the pages, each in the
states the window shows (_off ready, _on active, _grey unavailable), undo and redo, the four
arrows and the two page-menu buttons (buttonmenu_simple3 themed, buttonmenu_simple2 classic).

Run from anywhere; it writes the .bmp files and tool_bitmaps.rc next to itself.

Each bitmap is drawn at the pixel size its control has at 96 dots per inch (a tool button of
13 x 12 dialog units is 20 x 18 pixels, a page-menu button of 11 x 11 units 17 x 17, an arrow
of 10 x 10 units 15 x 15), so the window shows it unscaled. The window draws a picture through
a mask of the colour of its top-left pixel: the background is that key colour (magenta), and
no drawn pixel uses it. Glyphs are crisp pixel art in two tones, an outline and a fill.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', '..', 'framework', 'resources'))
from make_images import HAND, bitmap_file  # noqa: E402

KEY = (255, 0, 255)

# Glyphs on a 16 x 16 grid: '#' outline, '.' fill, ' ' background.
EYEDROPPER = [
    "            ##  ",
    "           #### ",
    "          ######",
    "         #######",
    "        ####### ",
    "        #.###   ",
    "       #...#    ",
    "      #...#     ",
    "     #...#      ",
    "    #...#       ",
    "   #...#        ",
    "   #..#         ",
    "  #..#          ",
    "  ###           ",
    " ##             ",
    " #              ",
]
CROSS = [
    "       #        ",
    "       #        ",
    "     #####      ",
    "   ##  #  ##    ",
    "   #   #   #    ",
    "  #         #   ",
    "  #         #   ",
    "####   .   #### ",
    "  #         #   ",
    "  #         #   ",
    "   #   #   #    ",
    "   ##  #  ##    ",
    "     #####      ",
    "       #        ",
    "       #        ",
    "                ",
]
BRUSH = [
    "             ## ",
    "            #..#",
    "           #..# ",
    "          #..#  ",
    "         #..#   ",
    "        #..#    ",
    "       #..#     ",
    "      ####      ",
    "     #..##      ",
    "    #...#       ",
    "   ##..#        ",
    "  ####.#        ",
    "  #####         ",
    " #####          ",
    " ###            ",
    "##              ",
]
ERASER = [
    "                ",
    "                ",
    "         ###    ",
    "        #...#   ",
    "       #.....#  ",
    "      #.....#.# ",
    "     #.....#..# ",
    "    #.....#..#  ",
    "   ######...#   ",
    "  #######..#    ",
    "  ########.#    ",
    "   #######      ",
    "    #####       ",
    "                ",
    " ############## ",
    "                ",
]
SPLIT = [
    "       ##       ",
    "       ##       ",
    "       ##       ",
    "       ##       ",
    "   #   ##   #   ",
    "  ##   ##   ##  ",
    " ###...##...### ",
    "####...##...####",
    " ###...##...### ",
    "  ##   ##   ##  ",
    "   #   ##   #   ",
    "       ##       ",
    "       ##       ",
    "       ##       ",
    "       ##       ",
    "                ",
]
UNDO = [
    "                ",
    "                ",
    "    #           ",
    "   ##  #####    ",
    "  ###########   ",
    " #####     ###  ",
    "  ###        ## ",
    "   ##         ##",
    "    #         ##",
    "              ##",
    "             ## ",
    "            ### ",
    "         ####   ",
    "        ###     ",
    "                ",
    "                ",
]
REDO = [row[::-1] for row in UNDO]

# The hand of the framework's pan cursor: its black outline and white palm.
HAND_GLYPH = HAND

# Colours by state: (outline, fill, plate, plate edge); plate None leaves the background.
STATES = {
    'off': ((44, 52, 64), (250, 250, 250), None, None),
    'on': ((16, 62, 128), (255, 255, 255), (196, 222, 246), (74, 130, 196)),
    'grey': ((160, 164, 170), (236, 236, 236), None, None),
}
# Page tool options sit on a faint button plate when ready, so that they read as buttons
# beside the sliders.
OPTION_PLATE = ((236, 238, 242), (168, 174, 184))


def inside_rounded(x, y, w, h, r=2):
    """Whether (x, y) lies in a w x h rectangle with corners cut by r pixels."""
    for cx, cy in ((r, r), (w - 1 - r, r), (r, h - 1 - r), (w - 1 - r, h - 1 - r)):
        if (x < r if cx == r else x > w - 1 - r) and (y < r if cy == r else y > h - 1 - r):
            if (x - cx) ** 2 + (y - cy) ** 2 > r * r + 0.5:
                return False
    return True


def on_rounded_edge(x, y, w, h, r=2):
    if not inside_rounded(x, y, w, h, r):
        return False
    return any(not inside_rounded(x + dx, y + dy, w, h, r) or not (0 <= x + dx < w and 0 <= y + dy < h)
               for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))


def tool_bitmap(glyph, state, width=20, height=18, option=False):
    outline, fill, plate, edge = STATES[state]
    if option and state == 'off':
        plate, edge = OPTION_PLATE
    ox, oy = (width - 16) // 2, (height - 16) // 2

    def pixel(x, y):
        gx, gy = x - ox, y - oy
        mark = glyph[gy][gx] if 0 <= gy < 16 and 0 <= gx < len(glyph[gy]) else ' '
        if mark == '#':
            return outline
        if mark == '.':
            return fill
        if plate and inside_rounded(x, y, width, height):
            return edge if on_rounded_edge(x, y, width, height) else plate
        return KEY

    return bitmap_file(width, height, pixel)


def triangle_bitmap(direction, size=15):
    """A dark arrow head pointing left, right, up or down, centred."""
    dark = (52, 60, 72)
    c = size // 2

    def pixel(x, y):
        u, v = {'left': (x, y), 'right': (size - 1 - x, y), 'up': (y, x), 'down': (size - 1 - y, x)}[direction]
        # apex at u = 4, base at u = 9, half-height grows one pixel a column
        if 4 <= u <= 9 and abs(v - c) <= u - 4:
            return dark
        return KEY

    return bitmap_file(size, size, pixel)


def menu_button_bitmap(themed, size=17):
    """The page-menu button: a small raised button with a list mark and a drop-down arrow.
    Themed: a soft top-to-bottom gradient with a rounded blue-grey edge. Classic: the flat
    button face with a light top-left and dark bottom-right bevel."""
    dark = (40, 48, 60)

    def face(x, y):
        if themed:
            if not inside_rounded(x, y, size, size):
                return KEY
            if on_rounded_edge(x, y, size, size):
                return (124, 140, 162)
            t = y / (size - 1)
            return (int(252 - 28 * t), int(253 - 24 * t), int(255 - 18 * t))
        if x == size - 1 or y == size - 1:
            return (64, 64, 64)
        if x == size - 2 or y == size - 2:
            return (128, 128, 128)
        if x == 0 or y == 0:
            return (255, 255, 255)
        return (212, 208, 200)

    def pixel(x, y):
        # three list lines on the left, an arrow head on the right
        if 4 <= x <= 8 and y in (5, 8, 11):
            return dark
        if 10 <= x <= 14 and 7 <= y <= 10 and abs(x - 12) <= 10 - y:
            return dark
        return face(x, y)

    return bitmap_file(size, size, pixel)


def main():
    files = {}
    glyphs = {'hand': HAND, 'eyedropper': EYEDROPPER, 'cross': CROSS, 'brush': BRUSH, 'eraser': ERASER,
              'splitdrag': SPLIT}
    # the states each tool is named in; a "2" is the top bar's flat tool, the others sit as
    # options on the pages (the hand and the split line only on the top bar)
    states = {
        'hand': ('off', 'on'),
        'splitdrag': ('off', 'on'),
        'eyedropper': ('off', 'on', 'grey'),
        'eyedropper2': ('off', 'on', 'grey'),
        'cross': ('off', 'on', 'grey'),
        'cross2': ('off', 'on', 'grey'),
        'brush': ('off', 'on'),
        'brush2': ('off', 'on', 'grey'),
        'eraser': ('off', 'on'),
    }
    for name, names_states in states.items():
        base = name.rstrip('2')
        option = not name.endswith('2') and base not in ('hand', 'splitdrag')
        for state in names_states:
            files['%s_%s.bmp' % (name, state)] = tool_bitmap(glyphs[base], state, option=option)
    for state in ('off', 'grey'):
        files['undo_%s.bmp' % state] = tool_bitmap(UNDO, state)
        files['redo_%s.bmp' % state] = tool_bitmap(REDO, state)
    for direction in ('left', 'right', 'up', 'down'):
        files['arrow_%s.bmp' % direction] = triangle_bitmap(direction)
    files['buttonmenu_simple3.bmp'] = menu_button_bitmap(True)
    files['buttonmenu_simple2.bmp'] = menu_button_bitmap(False)

    for name, data in files.items():
        with open(os.path.join(HERE, name), 'wb') as f:
            f.write(data)
    with open(os.path.join(HERE, 'tool_bitmaps.rc'), 'w') as rc:
        rc.write('// The bitmaps that the effects products\' control tables name: tools, tool options, page\n'
                 '// menus, arrows, undo and redo (make_tool_bitmaps.py draws them and writes this file).\n')
        for name in sorted(files):
            rc.write('%s BITMAP "%s"\n' % (name.upper(), name))


if __name__ == '__main__':
    main()
