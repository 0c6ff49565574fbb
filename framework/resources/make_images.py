#!/usr/bin/env python3
"""Draws the framework's cursor and the test product's icon and About picture.

Run from anywhere; it writes next to the files that use them:
  framework/resources/hand.cur                 the preview's pan cursor (resource 103)
  framework/tests/test_product/test_icon.ico   icon 107 of the test product
  framework/tests/test_product/test_about.bmp  About picture 134 of the test product
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
TEST_PRODUCT = os.path.join(HERE, '..', 'tests', 'test_product')

# An open hand: '#' outline (black), '.' palm (white), ' ' transparent. 16 x 16.
HAND = [
    "      ##        ",
    "  ## #..# ##    ",
    " #..##..##..#   ",
    " #..##..##..# # ",
    "  #..#..#..##.# ",
    "  #..#..#..#..# ",
    "## #........#.# ",
    "#..##.........# ",
    "#...#........#  ",
    " #...........#  ",
    "  #..........#  ",
    "  #.........#   ",
    "   #........#   ",
    "    #......#    ",
    "    #......#    ",
    "    ########    ",
]


def cursor_file(rows, hotspot):
    """A 32 x 32 monochrome cursor with the drawing in its top-left corner."""
    size = 32
    xor_rows, and_rows = [], []
    for y in range(size):
        line = rows[y] if y < len(rows) else ''
        xor_bits, and_bits = 0, 0
        for x in range(size):
            c = line[x] if x < len(line) else ' '
            xor_bits <<= 1
            and_bits <<= 1
            if c == '.':
                xor_bits |= 1          # white
            elif c == ' ':
                and_bits |= 1          # transparent
        xor_rows.append(struct.pack('>I', xor_bits))
        and_rows.append(struct.pack('>I', and_bits))
    # bottom-up rows
    xor = b''.join(reversed(xor_rows))
    and_ = b''.join(reversed(and_rows))
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 1, 0, len(xor) + len(and_), 0, 0, 2, 0)
    palette = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + xor + and_
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', size, size, 2, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return directory + entry + image


def icon_image(size, pixel):
    """A 32-bit icon image (bottom-up BGRA rows and an all-zero AND mask)."""
    rows = []
    for y in range(size - 1, -1, -1):
        row = b''
        for x in range(size):
            r, g, b, a = pixel(x, y, size)
            row += struct.pack('<BBBB', b, g, r, a)
        rows.append(row)
    xor = b''.join(rows)
    mask_row = ((size + 31) // 32) * 4
    and_ = b'\0' * (mask_row * size)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(and_), 0, 0, 0, 0)
    return header + xor + and_


def icon_file(sizes, pixel):
    images = [icon_image(s, pixel) for s in sizes]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, img in zip(sizes, images):
        out += struct.pack('<BBBBHHII', s % 256, s % 256, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    return out + b''.join(images)


def aperture_pixel(x, y, size):
    """A lens aperture: a dark ring around six blades of graded blue, transparent outside."""
    c = (size - 1) / 2.0
    dx, dy = x - c, y - c
    r = math.hypot(dx, dy) / (size / 2.0)
    if r > 1.0:
        return (0, 0, 0, 0)
    if r > 0.82:
        return (40, 44, 52, 255)
    if r < 0.28:
        return (235, 240, 248, 255)
    blade = int(((math.atan2(dy, dx) + math.pi) / (2 * math.pi)) * 6 + r * 1.5) % 6
    shade = 90 + blade * 22
    return (shade // 3, shade // 2 + 20, shade + 30 if shade + 30 < 256 else 255, 255)


def bitmap_file(width, height, pixel):
    """A 24-bit BMP file of pixel(x, y) -> (r, g, b), with y counted from the top."""
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            colour = pixel(x, y)
            row += bytes((int(colour[2]), int(colour[1]), int(colour[0])))
        while len(row) % 4:
            row.append(0)
        rows.append(bytes(row))
    pixels = b''.join(rows)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


def about_bitmap(width, height):
    """A light grey-blue gradient with a soft aperture in the upper part, light enough below
    for the black About text."""
    cx, cy, radius = width * 0.5, height * 0.34, height * 0.26

    def pixel(x, y):
        t = y / (height - 1)
        base = (236 - 18 * (1 - t), 240 - 12 * (1 - t), 246 - 4 * (1 - t))
        d = math.hypot(x - cx, y - cy) / radius
        if d >= 1.0:
            return base
        ring = 0.55 if d > 0.86 else 0.0
        angle = (math.atan2(y - cy, x - cx) + math.pi) / (2 * math.pi)
        blade = (int(angle * 6 + d * 1.5) % 6) / 6.0
        inner = 0.0 if d < 0.3 else 0.18 + 0.22 * blade
        k = max(ring, inner)
        return (base[0] * (1 - k) + 40 * k, base[1] * (1 - k) + 70 * k, base[2] * (1 - k) + 120 * k)

    return bitmap_file(width, height, pixel)


def write(path, data):
    with open(path, 'wb') as f:
        f.write(data)


if __name__ == '__main__':
    write(os.path.join(HERE, 'hand.cur'), cursor_file(HAND, (7, 7)))
    write(os.path.join(TEST_PRODUCT, 'test_icon.ico'), icon_file([16, 32], aperture_pixel))
    write(os.path.join(TEST_PRODUCT, 'test_about.bmp'), about_bitmap(228, 120))
