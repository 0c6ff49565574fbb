#!/usr/bin/env python3
"""Draws each product's program icon (resource 107) and About picture (resource 134).

Run from anywhere; it writes products/<folder>/resources/icon.ico and about.bmp. Each product
has one emblem, drawn in a disc on the icon and large in the upper part of the About picture
over a light ground that leaves room for the black About text below it.
"""
import colorsys
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'framework', 'resources'))
from make_images import bitmap_file, icon_file, write  # noqa: E402


def mix(a, b, k):
    return tuple(a[i] * (1 - k) + b[i] * k for i in range(3))


# Emblems: (u, v) in -1..1 inside the emblem's disc -> (r, g, b).
def black_white(u, v):
    """A disc split into a tonal ramp: black to white from left to right, with a white rim
    on the dark half and a black rim on the light half."""
    t = (u + 1) / 2
    grey = 20 + 225 * t
    return (grey, grey, grey)


def colour_effects(u, v):
    """A hue wheel fading to white at the centre."""
    h = (math.atan2(v, u) / (2 * math.pi)) % 1.0
    s = min(1.0, math.hypot(u, v) * 1.15)
    r, g, b = colorsys.hsv_to_rgb(h, s, 0.95)
    return (r * 255, g * 255, b * 255)


def sharpening(u, v):
    """A crisp four-pointed star in deep teal on pale ice: edges are what this product makes."""
    star = abs(u) ** 0.5 + abs(v) ** 0.5
    if star < 1.0:
        return (10, 96, 110) if star > 0.55 else (40, 170, 180)
    return (225, 240, 244)


def lighting(u, v):
    """A warm spot light: a bright centre falling off to dusk blue."""
    d = math.hypot(u + 0.2, v + 0.2)
    k = max(0.0, 1.0 - d / 1.1) ** 1.6
    return mix((40, 50, 90), (255, 226, 140), k)


def colour_correction(u, v):
    """Three overlapping light circles, red, green and blue, adding to white where all meet."""
    centres = [(0.0, -0.33, (255, 0, 0)), (-0.33, 0.25, (0, 255, 0)), (0.33, 0.25, (0, 0, 255))]
    colour = [30, 30, 36]
    for cx, cy, c in centres:
        if math.hypot(u - cx, v - cy) < 0.55:
            colour = [min(255, colour[i] + c[i]) for i in range(3)]
    return tuple(colour)


def contrast(u, v):
    """Concentric tonal steps from deep blue-black at the rim to a bright core."""
    d = math.hypot(u, v)
    step = min(4, int(d * 5))
    return mix((245, 245, 235), (12, 20, 48), step / 4.0)


PRODUCTS = {
    'black_white': black_white,
    'colour_effects': colour_effects,
    'sharpening': sharpening,
    'lighting': lighting,
    'colour_correction': colour_correction,
    'contrast': contrast,
}


def emblem_pixel(emblem, u, v, background):
    """The emblem inside a disc of radius 1 with a dark rim; background outside."""
    d = math.hypot(u, v)
    if d > 1.0:
        return background
    if d > 0.9:
        return (44, 46, 54, 255) if len(background) == 4 else (44, 46, 54)
    colour = tuple(int(round(c)) for c in emblem(u / 0.9, v / 0.9))
    return colour + ((255,) if len(background) == 4 else ())


def icon(emblem):
    def pixel(x, y, size):
        c = (size - 1) / 2.0
        return emblem_pixel(emblem, (x - c) / (size / 2.0), (y - c) / (size / 2.0), (0, 0, 0, 0))
    return icon_file([16, 32, 48], pixel)


def about(emblem, width=228, height=120):
    cx, cy, radius = width * 0.5, height * 0.34, height * 0.27

    def pixel(x, y):
        t = y / (height - 1)
        ground = (236 - 18 * (1 - t), 240 - 12 * (1 - t), 246 - 4 * (1 - t))
        return emblem_pixel(emblem, (x - cx) / radius, (y - cy) / radius, ground)
    return bitmap_file(width, height, pixel)


if __name__ == '__main__':
    for folder, emblem in PRODUCTS.items():
        out = os.path.join(HERE, folder, 'resources')
        os.makedirs(out, exist_ok=True)
        write(os.path.join(out, 'icon.ico'), icon(emblem))
        write(os.path.join(out, 'about.bmp'), about(emblem))
