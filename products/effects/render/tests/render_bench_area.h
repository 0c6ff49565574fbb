// The picture of the effects products' render benchmarks: a 6000 x 4000 (24-megapixel) RGB
// image with soft colour gradients and texture in array 95, its fit-to-window preview proxy
// (every sixth pixel: 1000 x 666) in array 97, and the two renders as the host's road makes
// them: the final image from 95 into 96 at zoom 1, the preview from 97 into 98 at zoom 6.
// Each Prepare copies the input into the output first, as the road does before the timing.
#pragma once
#include "render_area_description.h"
#include "imaging/arrays.h"

static const int BENCH_WIDTH = 6000, BENCH_HEIGHT = 4000, BENCH_ZOOM = 6;
enum { BENCH_OPEN = 95, BENCH_RESULT = 96, BENCH_PROXY = 97, BENCH_PROXY_OUT = 98 };

inline void MakeBenchImage(int cellBytes)
{
    const int W = BENCH_WIDTH, H = BENCH_HEIGHT;
    AllocArray(BENCH_OPEN, W, H, 3, cellBytes);
    unsigned s = 2024;
    const int scale = cellBytes == 2 ? 128 : 1;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            s = s * 1664525u + 1013904223u;
            int n = (int)(s >> 27) - 16;
            int r = x * 255 / W, g = y * 255 / H, b = 255 - (x + y) * 255 / (W + H);
            int v[3] = {r + n, (g + r) / 2 + n, b + n};
            for (int c = 0; c < 3; c++) {
                int k = v[c] < 0 ? 0 : v[c] > 255 ? 255 : v[c];
                PutArrayCellUnchecked(BENCH_OPEN, x, y, c, k * scale);
            }
        }
}

inline void MakeBenchProxy()
{
    const int z = BENCH_ZOOM, w = BENCH_WIDTH / z, h = BENCH_HEIGHT / z;
    AllocArray(BENCH_PROXY, w, h, 3, gArrays.cellBytes[BENCH_OPEN]);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            for (int c = 0; c < 3; c++)
                PutArrayCellUnchecked(BENCH_PROXY, x, y, c, GetArrayCell(BENCH_OPEN, x * z, y * z, c));
}

inline void DescribeBenchRender(int source, int output, int preview, int width, int height)
{
    DescribeRenderArea(gArrays.data[source], gArrays.data[output], width, height, gArrays.cellBytes[source] == 2,
                       preview, preview ? BENCH_ZOOM : 1, BENCH_WIDTH, BENCH_HEIGHT);
}

inline void PrepareBenchFinal()
{
    CopyArray(BENCH_OPEN, BENCH_RESULT);
    DescribeBenchRender(BENCH_OPEN, BENCH_RESULT, 0, BENCH_WIDTH, BENCH_HEIGHT);
}

inline void PrepareBenchPreview()
{
    CopyArray(BENCH_PROXY, BENCH_PROXY_OUT);
    DescribeBenchRender(BENCH_PROXY, BENCH_PROXY_OUT, 1, BENCH_WIDTH / BENCH_ZOOM, BENCH_HEIGHT / BENCH_ZOOM);
}

// A check sum (FNV-1a) of the bytes of a slot (a render's output): a faster render must print
// the same.
inline unsigned long long BenchOutputSum(int slot)
{
    const unsigned char *b = (const unsigned char *)gArrays.data[slot];
    const size_t n = (size_t)gArrays.byteSize[slot];
    unsigned long long h = 14695981039346656037ull;
    for (size_t i = 0; i < n; i++) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}
