#include "products/effects/effects_thumbnail_frame.h"

#include <string.h>

namespace {

enum { OUTER = 241, SECOND = 218, THIRD = 185 };

void Shade(uint8_t *target, int w, int x, int y, int shade)
{
    uint8_t *p = target + ((long long)y * w + x) * 3;
    p[0] = p[1] = p[2] = (uint8_t)shade;
}

// An L of one shade: column x from row 1 to row y, and row y from column 1 to column x.
void ShadeCorner(uint8_t *target, int w, int x, int y, int shade)
{
    for (int r = 1; r <= y; r++)
        Shade(target, w, x, r, shade);
    for (int c = 1; c <= x; c++)
        Shade(target, w, c, y, shade);
}

} // namespace

ThumbnailShades DefaultThumbnailShades()
{
    return {OUTER, SECOND, THIRD};
}

ThumbnailShades SkinThumbnailShades(int listGreen)
{
    return {listGreen * OUTER / 255, listGreen * SECOND / 255, listGreen * THIRD / 255};
}

void FrameThumbnailPixels(uint8_t *target, const uint8_t *source, int w, int h, ThumbnailShades shades)
{
    if (!target || w <= 0 || h <= 0)
        return;
    const int pw = w - 4, ph = h - 4;
    if (source && pw > 0 && ph > 0)
        for (int y = 0; y < ph; y++)
            memcpy(target + ((long long)(y + 1) * w + 1) * 3, source + (long long)y * pw * 3, (size_t)pw * 3);
    // the shadow from the inside out, so that each outer line lies over the one within it
    if (w >= 3 && h >= 3)
        ShadeCorner(target, w, w - 3, h - 3, shades.third);
    if (w >= 2 && h >= 2)
        ShadeCorner(target, w, w - 2, h - 2, shades.second);
    for (int x = 0; x < w; x++) {
        Shade(target, w, x, 0, shades.outer);
        Shade(target, w, x, h - 1, shades.outer);
    }
    for (int y = 0; y < h; y++) {
        Shade(target, w, 0, y, shades.outer);
        Shade(target, w, w - 1, y, shades.outer);
    }
}
