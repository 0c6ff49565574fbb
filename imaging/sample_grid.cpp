/*
 * Describes the render's source buffer or a numbered array as a SampleGrid, a borrowed view that
 * copies no samples and so must not outlive the memory it points to. When there is nothing to
 * read, the grid comes back as constructed, with a null base, and Empty() tells the caller. Cell
 * addressing is built on stored addressing by moving the origin.
 */
#include "imaging/sample_grid.h"
#include "imaging/threads.h"
#include "framework/filter_state.h"

enum { MAX_PRIMITIVE_PARTS = 16 };

SampleGrid ImageSampleGrid()
{
    const FilterState &s = gFilterState;
    SampleGrid g;
    if (!s.sourceData || s.sourceChannels < 1)
        return g;
    g.base = (const uint8_t *)s.sourceData;
    g.rowBytes = s.sourceRowBytes;
    g.pixelStride = s.sourceChannels;
    g.channels = s.sourceChannels;
    g.cellBytes = s.imageMode >= 10 ? 2 : 1;
    g.originX = s.workRect.left;
    g.originY = s.workRect.top;
    // the image, cut to what the buffer holds
    g.loX = s.workRect.left > 0 ? s.workRect.left : 0;
    g.loY = s.workRect.top > 0 ? s.workRect.top : 0;
    // right and bottom are exclusive while hiX and hiY are the last valid positions: right 120 on
    // an image 100 wide gives hiX 99.
    g.hiX = (s.workRect.right < s.areaWidth ? s.workRect.right : s.areaWidth) - 1;
    g.hiY = (s.workRect.bottom < s.areaHeight ? s.workRect.bottom : s.areaHeight) - 1;
    return g;
}

bool IsPrimitiveArray(int slot)
{
    return slot >= 0 && slot < ARRAY_SLOTS && gArrays.data[slot] &&
           (gArrays.cellBytes[slot] == CELL_U8 || gArrays.cellBytes[slot] == CELL_U16);
}

SampleGrid ArraySampleGrid(int slot)
{
    SampleGrid g;
    if (!IsPrimitiveArray(slot))
        return g;
    g.base = (const uint8_t *)gArrays.data[slot];
    g.cellBytes = gArrays.cellBytes[slot];
    g.channels = g.pixelStride = gArrays.channels[slot];
    g.rowBytes = (int64_t)gArrays.width[slot] * g.channels * g.cellBytes;
    g.hiX = gArrays.width[slot] - 1;
    g.hiY = gArrays.height[slot] - 1;
    return g;
}

SampleGrid ArrayCellGrid(int slot)
{
    SampleGrid g = ArraySampleGrid(slot);
    // Stored position 0 is cell -b: 4 cells with a border of 2 are stored as 8, so hiX 7 becomes
    // 5.
    int b = g.base ? gArrays.border[slot] : 0;
    g.originX = g.originY = g.loX = g.loY = -b;
    g.hiX -= b;
    g.hiY -= b;
    return g;
}

int ColourChannelsOfMode(int imageMode)
{
    switch (imageMode) {
    case 4: case 13: return 4;
    case 0: case 1: case 2: case 8: case 10: case 15: return 1;
    default: return 3;
    }
}

int PrimitivePartCount(int threaded)
{
    if (threaded <= 0)
        return 1;
    int n = GetCpuCount();
    return n > MAX_PRIMITIVE_PARTS ? MAX_PRIMITIVE_PARTS : n < 1 ? 1 : n;
}
