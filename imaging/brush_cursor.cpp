// The brush cursor: circle outlines in the XOR plane of a monochrome cursor whose AND plane
// is all ones, so the outlines show as inverted screen pixels.
#include "imaging/masks.h"

#include <stdlib.h>
#include <string.h>

HCURSOR CreateBrushCursor(int radius)
{
    if (radius < 0) radius = 0;
    int side = (2 * radius + 1 + 15) / 16 * 16;
    int rowBytes = side / 8;
    size_t planeBytes = (size_t)side * rowBytes;
    uint8_t *andPlane = (uint8_t *)malloc(planeBytes);
    uint8_t *xorPlane = (uint8_t *)calloc(planeBytes, 1);
    HCURSOR cursor = nullptr;
    if (andPlane && xorPlane) {
        memset(andPlane, 0xFF, planeBytes);
        DrawMonoCircle(xorPlane, radius, rowBytes, radius, radius);
        if (radius > 5)
            DrawMonoCircle(xorPlane, 4, rowBytes, radius, radius);
        cursor = CreateCursor(GetModuleHandleA(nullptr), radius, radius, side, side, andPlane, xorPlane);
    }
    free(andPlane);
    free(xorPlane);
    return cursor;
}
