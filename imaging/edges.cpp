/*
 * Builds Sobel edge maps from one array slot into another and measures how bright the strongest
 * cells of a map are. Both entry points check their slots, put the arguments in a call record on
 * the stack and run a part function, directly or through RunParts, which picks the 1-byte or
 * 2-byte row template. The parts share that record but take interleaved rows and write only their
 * own element of its result array, so they need no lock. The caller then combines those elements
 * into one number.
 */
#include "imaging/edges.h"
#include "imaging/arrays.h"
#include "imaging/sample_grid.h"
#include "imaging/threads.h"
#include "framework/filter_state.h"

#include <math.h>
#include <stdint.h>
#include <vector>

namespace {

// ------------------------------------------------------------------ Sobel

struct SobelCall {
    int source, destination, mode;
    int x0, x1, y0, y1;
    int parts;
    int results[16];
};

template <typename T>
void SobelRows(SobelCall &call, int part)
{
    const int width = gArrays.width[call.source], height = gArrays.height[call.source];
    const int border = gArrays.border[call.source];
    // The two arrays must agree in size and cell width but may differ in channel count, so each
    // has its own stride.
    const int srcStride = gArrays.channels[call.source], dstStride = gArrays.channels[call.destination];
    const T *src = (const T *)gArrays.data[call.source];
    T *dst = (T *)gArrays.data[call.destination];
    const int s = sizeof(T) == 1 ? 1 : 128;
    const int top = sizeof(T) == 1 ? 255 : 32768;
    const int strong = 16 * s;
    const bool direction = call.mode == SOBEL_DIRECTION;
    int64_t sum = 0, count = 0;
    // The loop leaves out the first and last row because each cell reads the rows above and below
    // it. With 4 parts, part 2 takes rows 3, 7, 11 and so on.
    for (int j = part + 1; j < height - 1; j += call.parts) {
        const T *above = src + (int64_t)(j - 1) * width * srcStride;
        const T *here = above + (int64_t)width * srcStride;
        const T *below = here + (int64_t)width * srcStride;
        T *out = dst + (int64_t)j * width * dstStride;
        const bool rowInside = call.y0 < j - border && j - border < call.y1;
        for (int i = 1; i < width - 1; i++) {
            const int64_t l = (int64_t)(i - 1) * srcStride, c = (int64_t)i * srcStride, r = (int64_t)(i + 1) * srcStride;
            // |gx|, |gy| reach 4 * 32768 with 2-byte cells: the squares are summed in 64 bits
            int64_t gx = (int64_t)(above[l] + 2 * here[l] + below[l]) - (above[r] + 2 * here[r] + below[r]);
            int64_t gy = (int64_t)(above[l] + 2 * above[c] + above[r]) - (below[l] + 2 * below[c] + below[r]);
            int64_t value;
            // atan2 gives -pi to pi; adding pi shifts that to 0 to 2 pi before scaling. A flat
            // area has gx = gy = 0 and gets 127 with 1-byte cells.
            if (direction)
                value = (int64_t)((atan2((double)gx, (double)gy) + 3.1415927) * (255.0 * s) / 6.2831854);
            else
                value = (int64_t)sqrt((double)(gx * gx + gy * gy)) * 255 / 360;
            // A vertical 1-byte step of 50 gives |gx| = 200 and 200 * 255 / 360 = 141, but a step
            // of 100 gives 283 and is stored as 255.
            if (value > top) value = top;
            if (value < 0) value = 0;
            out[(int64_t)i * dstStride] = (T)value;
            if (value > strong && rowInside && call.x0 < i - border && i - border < call.x1) {
                sum += value / s;
                count++;
            }
        }
    }
    call.results[part] = count ? (int)(sum / count) : 0;
}

void SobelPart(int part, void *context)
{
    SobelCall &call = *(SobelCall *)context;
    if (gArrays.cellBytes[call.source] == CELL_U8)
        SobelRows<uint8_t>(call, part);
    else
        SobelRows<uint16_t>(call, part);
}


// ------------------------------------------------------------------ percentile

struct PercentileCall {
    int slot;
    int parts;
    int levels[16];
};

template <typename T>
void PercentileRows(PercentileCall &call, int part)
{
    const int width = gArrays.width[call.slot], height = gArrays.height[call.slot];
    const int stride = gArrays.channels[call.slot];
    const int top = sizeof(T) == 1 ? 255 : 32768;
    std::vector<int64_t> histogram(top + 1, 0);
    const T *cells = (const T *)gArrays.data[call.slot];
    for (int j = part; j < height; j += call.parts) {
        const T *row = cells + (int64_t)j * width * stride;
        for (int i = 0; i < width; i++) {
            int v = row[(int64_t)i * stride];
            histogram[v > top ? top : v]++;
        }
    }
    // the part's share of the cells, and half a percent of it
    const int64_t share = (int64_t)width * height / call.parts;
    // For 1000 x 800 cells in 4 parts the share is 200,000 and the limit 1,000. A share below 200
    // gives limit 0, so the brightest cell alone decides the level.
    const int64_t limit = share / 200;
    int level = 0;
    int64_t running = 0;
    for (int i = top; i >= 0; i--) {
        running += histogram[i];
        if (running > limit) {
            // The level can be top + 1. It stays 0 for a part that got no rows.
            level = i + 1;
            break;
        }
    }
    call.levels[part] = level;
}

void PercentilePart(int part, void *context)
{
    PercentileCall &call = *(PercentileCall *)context;
    if (gArrays.cellBytes[call.slot] == CELL_U8)
        PercentileRows<uint8_t>(call, part);
    else
        PercentileRows<uint16_t>(call, part);
}

} // namespace

int ComputeSobelEdges(int source, int destination, int mode, int x0, int x1, int y0, int y1, int threaded)
{
    if (!IsPrimitiveArray(source) || !IsPrimitiveArray(destination))
        return 0;
    if (gArrays.width[source] != gArrays.width[destination] || gArrays.height[source] != gArrays.height[destination] ||
        gArrays.cellBytes[source] != gArrays.cellBytes[destination] || source == destination)
        return 0;
    SobelCall call = {source, destination, mode, x0, x1, y0, y1, 1, {}};
    int n = PrimitivePartCount(threaded);
    if (n < 2)
        SobelPart(0, &call);
    else
        RunParts(n, SobelPart, &call, [](int count, void *c) { ((SobelCall *)c)->parts = count; });
    int64_t total = 0;
    for (int k = 0; k < call.parts; k++)
        total += call.results[k];
    // Part means count equally, however many edges each found: parts with 100 and 0 give 50.
    return (int)(total / call.parts);
}

int MeasureEdgePercentile(int slot, int threaded)
{
    if (!IsPrimitiveArray(slot) || gFilterState.previewFlag == 0)
        return 0;
    PercentileCall call = {slot, 1, {}};
    int n = PrimitivePartCount(threaded);
    if (n < 2)
        PercentilePart(0, &call);
    else
        RunParts(n, PercentilePart, &call, [](int count, void *c) { ((PercentileCall *)c)->parts = count; });
    int level = 0;
    for (int k = 0; k < call.parts; k++)
        if (call.levels[k] > level)
            level = call.levels[k];
    if (gArrays.cellBytes[slot] == CELL_U16)
        level = (int)(level / 128.5);
    // A 1-byte level of 256 would give -1, hence the test; a level of 200 gives 55.
    return level < 255 ? 255 - level : 0;
}
