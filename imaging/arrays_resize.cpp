// The numbered arrays' resize through the image library (the rest of the array services is
// free of the library and of Win32, see arrays.cpp).
#include "imaging/arrays.h"
#include "host/image_library.h"

int ResizeArrayInto(int src, int dst, int width, int height, int method)
{
    if (src < 0 || src >= ARRAY_SLOTS || dst < 0 || dst >= ARRAY_SLOTS || !gArrays.data[src])
        return 0;
    if (!LoadImageLibrary() || !gImageLibrary.ResizeImage)
        return 0;
    if (!AllocArray(dst, width, height, gArrays.channels[src], gArrays.cellBytes[src]))
        return 0;
    // Row sizes are in bytes: three samples of the cell size per pixel.
    int cb = gArrays.cellBytes[src];
    int sw = gArrays.width[src], sh = gArrays.height[src];
    int ok = gImageLibrary.ResizeImage(gArrays.data[src], sw, sh, 3 * sw * cb, gArrays.data[dst], width,
                                       height, 3 * width * cb, 3, method, cb == CELL_U16 ? 1 : 0);
    if (!ok) {
        FreeArray(dst);
        return 0;
    }
    return 1;
}
