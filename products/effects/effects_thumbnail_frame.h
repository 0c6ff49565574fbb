// The frame of a preset thumbnail: the picture inside a light line around the whole cell and
// a two-line shadow to the lower right. Pixel code without window types.
#pragma once
#include <stdint.h>

// The three shades of the frame: the outer line, then the second and third lines from the
// right and from the bottom.
struct ThumbnailShades {
    int outer, second, third;
};
// 241, 218 and 185; with a skin the green of its list colour scaled by those over 255.
ThumbnailShades DefaultThumbnailShades();
ThumbnailShades SkinThumbnailShades(int listGreen);

// Copies the (w - 4) x (h - 4) RGB picture source into the w x h RGB cell target at (1, 1)
// and draws the frame; both are rows of 3-byte pixels without padding. A cell under 5 pixels
// in either direction holds only frame.
void FrameThumbnailPixels(uint8_t *target, const uint8_t *source, int w, int h, ThumbnailShades shades);
