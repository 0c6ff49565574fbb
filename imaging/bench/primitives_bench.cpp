// Edge and median benchmark: the Sobel edge map and the median at radii 1, 5 and 16 on a
// 6000 x 4000 (24-megapixel) one-channel plane, 16-bit and 8-bit, on one part and on all
// parts (at most 16). Goal: median radius 5 on the 16-bit plane under 150 ms on all parts.
#include "imaging/arrays.h"
#include "imaging/edges.h"
#include "imaging/median.h"
#include "imaging/threads.h"
#include "bench_timing.h"

#include <initializer_list>
#include <stdio.h>

static const int W = 6000, H = 4000;
static const int kPlane = 1, kOut = 2;

static void MakePlane(int cellBytes)
{
    AllocArray(kPlane, W, H, 1, cellBytes);
    AllocArray(kOut, W, H, 1, cellBytes);
    unsigned s = 12345;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            s = s * 1664525u + 1013904223u;
            // smooth gradients with some noise, like a luminance plane
            int v = (x * 255 / W + y * 255 / H) / 2 + (int)((s >> 24) % 32) - 16;
            v = v < 0 ? 0 : v > 255 ? 255 : v;
            PutArrayCellUnchecked(kPlane, x, y, 0, cellBytes == 1 ? v : v * 128 + (int)(s % 128));
        }
}

static void Row(const char *name, double one, double all, const char *goal)
{
    printf("%-30s %9.1f ms %9.1f ms %6.1f x  %s\n", name, one, all, one / all, goal);
}

int main()
{
    int cpus = GetCpuCount();
    printf("edge and median benchmark: %d x %d plane, %d processors (%d parts)\n", W, H, cpus, cpus > 16 ? 16 : cpus);
    printf("%-30s %12s %12s %8s\n", "", "1 part", "all parts", "speed-up");
    for (int cellBytes = 2; cellBytes >= 1; cellBytes--) {
        MakePlane(cellBytes);
        printf("-- %d-bit plane\n", cellBytes * 8);
        double one = BestOf(2, [] { ComputeSobelEdges(kPlane, kOut, SOBEL_MAGNITUDE, 0, W, 0, H, 0); });
        double all = BestOf(7, [] { ComputeSobelEdges(kPlane, kOut, SOBEL_MAGNITUDE, 0, W, 0, H, 1); });
        Row("Sobel magnitude", one, all, "");
        for (int r : {1, 5, 16}) {
            char name[64];
            snprintf(name, sizeof name, "median, radius %d", r);
            one = BestOf(1, [&] { MedianFilter(kPlane, kOut, r, 0); });
            all = BestOf(5, [&] { MedianFilter(kPlane, kOut, r, 1); });
            Row(name, one, all, r == 5 && cellBytes == 2 ? "(goal < 150 ms on all parts)" : "");
        }
    }
    return 0;
}
