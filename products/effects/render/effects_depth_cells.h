// Cells of the depth-sized work arrays and tables: 1 byte for 8-bit images, 2 bytes for
// 16-bit images (values 0..32768).
#pragma once
#include <stddef.h>
#include <stdint.h>

static inline int LoadDepthCell(const void *cells, int cellBytes, size_t i)
{
    return cellBytes == 1 ? ((const uint8_t *)cells)[i] : ((const uint16_t *)cells)[i];
}

static inline void StoreDepthCell(void *cells, int cellBytes, size_t i, int v)
{
    if (cellBytes == 1)
        ((uint8_t *)cells)[i] = (uint8_t)v;
    else
        ((uint16_t *)cells)[i] = (uint16_t)v;
}

// v / maxValue and v / depthScale truncated toward zero as C divides, with the two depths'
// divisors (255 or 32768, 1 or 128) as constants the compiler turns into multiplications and
// shifts: the per-pixel stages divide by them for every channel.
static inline int64_t DivideByMaxValue(int64_t v, int maxValue)
{
    return maxValue == 32768 ? v / 32768 : maxValue == 255 ? v / 255 : v / maxValue;
}

static inline int DivideByDepthScale(int v, int depthScale)
{
    return depthScale == 128 ? v / 128 : depthScale == 1 ? v : v / depthScale;
}
