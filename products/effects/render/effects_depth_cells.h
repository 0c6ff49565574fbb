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
