/*
 * Marks one luminance band of the picture in a one-channel array, each call taking every parts-th
 * row from its own start so that concurrent parts never share a row.
 */
#include "products/effects/render/effects_neighbourhood.h"
#include "products/effects/render/effects_depth_cells.h"
#include "imaging/arrays.h"

void WriteGlowMaskRows(const EffectsRenderArea &a, int slot, int part, int parts, int lo, int hi)
{
    void *plane = gArrays.data[slot];
    if (!plane || gArrays.width[slot] != a.w || gArrays.height[slot] != a.h || gArrays.cellBytes[slot] != a.cellBytes)
        return;
    const PixelBuffers io = BuffersOf(a);
    for (int y = a.rect.top + part; y < a.rect.bottom; y += parts)
        for (int x = a.rect.left; x < a.rect.right; x++) {
            int r, g, b;
            ReadAreaPixel(a, io, x, y, r, g, b);
            const int L = (213 * r + 715 * g + 72 * b) / 1000;
            // Cells are packed a.w to a row, so the size check above keeps this index in bounds.
            const size_t i = (size_t)(y - a.rect.top) * a.w + (x - a.rect.left);
            StoreDepthCell(plane, a.cellBytes, i, lo < L && L < hi ? a.maxValue : 0);
        }
}
