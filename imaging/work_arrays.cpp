/*
 * Copies the tile being rendered into a numbered array, and fills a one-channel array with the
 * grey of the image or of another array. Both jobs walk the cells that TileCells gives and read
 * through a SampleGrid in image coordinates, so cell (x, y) takes pixel (left + x, top + y).
 * MakeGreyArray hands the slots over in the shared gJobState, not as arguments; ConvertRowsToGrey
 * must find them there, along with the part count, before any part starts.
 */
#include "imaging/work_arrays.h"
#include "imaging/arrays.h"
#include "imaging/sample_grid.h"
#include "imaging/threads.h"

#include <algorithm>

namespace {

// The tile plus the destination's border, cut to the destination's storage: cells
// (x0 .. x1 - 1, y0 .. y1 - 1) in cell coordinates.
struct CellSpan {
    int x0, x1, y0, y1;
};

CellSpan TileCells(int slot)
{
    // The array's width and height include both borders, so storage ends at width - b. A 64-wide
    // tile with border 2 in 68-wide storage gives x from -2 to 65; a narrower array cuts the right
    // side off.
    const WorkRect &r = gFilterState.workRect;
    int b = gArrays.border[slot];
    CellSpan s;
    s.x0 = -b;
    s.y0 = -b;
    s.x1 = std::min(r.right - r.left + b, gArrays.width[slot] - b);
    s.y1 = std::min(r.bottom - r.top + b, gArrays.height[slot] - b);
    return s;
}

template <typename T>
inline T *CellRow(int slot, int y)
{
    // Points at cell x = 0, so negative x reaches the left border. The 64-bit product keeps large
    // arrays from overflowing int.
    int b = gArrays.border[slot];
    return (T *)gArrays.data[slot] + ((int64_t)(y + b) * gArrays.width[slot] + b) * gArrays.channels[slot];
}

inline int ToCell(int value, int cellBytes)
{
    // Saturates instead of wrapping: 300 stored in a 1-byte cell becomes 255, where a plain cast
    // would give 44.
    int top = cellBytes == 1 ? 255 : 65535;
    return value < 0 ? 0 : value > top ? top : value;
}

template <typename T>
void CopyTile(int slot, const SampleGrid &image, int channels)
{
    const WorkRect &r = gFilterState.workRect;
    CellSpan s = TileCells(slot);
    // Cells are stepped by the array's own channel count; channels beyond those copied keep their
    // old contents.
    int stride = gArrays.channels[slot];
    for (int y = s.y0; y < s.y1; y++) {
        T *cells = CellRow<T>(slot, y);
        const uint8_t *row = image.Row(r.top + y);
        for (int x = s.x0; x < s.x1; x++)
            for (int c = 0; c < channels; c++)
                cells[(int64_t)x * stride + c] = (T)ToCell(image.At(row, r.left + x, c), sizeof(T));
    }
}

bool IsGreyMode(int mode) { return mode == 3 || mode == 4 || mode == 11 || mode == 13; }

// The weights add up to 1000, so equal channels keep their value. (10, 20, 30) gives 18150 / 1000
// = 18.
inline int Grey(int r, int g, int b) { return (299 * r + 587 * g + 114 * b) / 1000; }

template <typename T>
void GreyRows(int part, int parts, int dest, const SampleGrid &source)
{
    const WorkRect &r = gFilterState.workRect;
    CellSpan s = TileCells(dest);
    bool rgb = IsGreyMode(gFilterState.imageMode) && source.channels >= 3;
    // Parts share no row, so they need no lock: with border 2, part 1 of 4 fills rows -1, 3, 7 and
    // so on.
    for (int y = s.y0 + part; y < s.y1; y += parts) {
        T *cells = CellRow<T>(dest, y);
        // a source array is read in image coordinates, the image through its buffer
        const uint8_t *row = source.Row(r.top + y);
        for (int x = s.x0; x < s.x1; x++) {
            int ix = r.left + x;
            int v = rgb ? Grey(source.At(row, ix, 0), source.At(row, ix, 1), source.At(row, ix, 2))
                        : source.At(row, ix, 0);
            cells[x * (int64_t)gArrays.channels[dest]] = (T)ToCell(v, sizeof(T));
        }
    }
}

void GreyPart(int part, void *) { ConvertRowsToGrey(part); }
// The row stride must equal the number of parts that run, or rows would be left out or filled
// twice.
void DecideGreyParts(int count, void *) { gJobState.threadCount = count; }

} // namespace

int CopyTileToArray(int slot)
{
    if (slot < 0 || slot >= ARRAY_SLOTS)
        return 0;
    const FilterState &fs = gFilterState;
    const WorkRect &r = fs.workRect;
    // An array that already has data keeps its size, border and cell width; the copy adapts to it.
    if (!gArrays.data[slot]) {
        int cellBytes = fs.imageMode >= 10 ? CELL_U16 : CELL_U8;
        AllocArrayBordered(slot, r.right - r.left, r.bottom - r.top, fs.sourceChannels, cellBytes, RenderBorder());
        if (!gArrays.data[slot])
            return 0;
    }
    SampleGrid image = ImageSampleGrid();
    int channels = std::min(gArrays.channels[slot], ColourChannelsOfMode(fs.imageMode));
    channels = std::min(channels, image.channels);
    // Nothing to copy counts as success and leaves the cells as they were.
    if (channels <= 0 || image.Empty())
        return 1;
    if (gArrays.cellBytes[slot] == CELL_U8)
        CopyTile<uint8_t>(slot, image, channels);
    else if (gArrays.cellBytes[slot] == CELL_U16)
        CopyTile<uint16_t>(slot, image, channels);
    return 1;
}

int ConvertRowsToGrey(int part)
{
    int dest = gJobState.jobParam0, source = gJobState.jobParam1;
    // Without a part count the stride is 1, so part 0 alone fills the whole destination.
    int parts = gJobState.threadCount > 0 ? gJobState.threadCount : 1;
    if (!IsPrimitiveArray(dest) || part < 0)
        return 0;
    SampleGrid grid;
    if (source == -1) {
        grid = ImageSampleGrid();
    } else {
        if (!IsPrimitiveArray(source))
            return 0;
        // a grey source covers the whole image: cell (x, y) is pixel (x, y), clamped to
        // the image and to the array
        grid = ArrayCellGrid(source);
        grid.loX = std::max(grid.loX, 0);
        grid.loY = std::max(grid.loY, 0);
        grid.hiX = std::min(grid.hiX, gFilterState.areaWidth - 1);
        grid.hiY = std::min(grid.hiY, gFilterState.areaHeight - 1);
    }
    if (grid.Empty())
        return 1;
    if (gArrays.cellBytes[dest] == CELL_U8)
        GreyRows<uint8_t>(part, parts, dest, grid);
    else
        GreyRows<uint16_t>(part, parts, dest, grid);
    return 1;
}

int MakeGreyArray(int destSlot, int sourceSlot, int threadFlag)
{
    const int savedCount = gJobState.threadCount;
    const int saved0 = gJobState.jobParam0, saved1 = gJobState.jobParam1;
    gJobState.jobParam0 = destSlot;
    gJobState.jobParam1 = sourceSlot;
    int result = 0;
    if (IsPrimitiveArray(destSlot)) {
        int n = PrimitivePartCount(threadFlag);
        if (n < 2) {
            gJobState.threadCount = 1;
            ConvertRowsToGrey(0);
        } else {
            RunParts(n, GreyPart, nullptr, DecideGreyParts);
        }
        result = 1;
    }
    // Restored on the failure path too, because the job parameters are overwritten before the
    // destination is tested.
    gJobState.threadCount = savedCount;
    gJobState.jobParam0 = saved0;
    gJobState.jobParam1 = saved1;
    return result;
}
