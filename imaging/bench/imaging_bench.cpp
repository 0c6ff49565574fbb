// Image-services benchmark: a per-pixel table lookup over a 6000 x 4000 16-bit RGB array
// through the job dispatchers, against the memory copy of the same array on the same
// number of parts (the floor of a pass that reads and writes every sample once). Every
// figure is the best of the same number of runs, each started with the caches flushed.
#include "imaging/arrays.h"
#include "imaging/threads.h"
#include "bench_timing.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <vector>

static const int W = 6000, H = 4000, RUNS = 7;
static uint16_t gTable[32769];

static void LookupJob(int part)
{
    const uint16_t *src = (const uint16_t *)GetArrayData(1);
    uint16_t *dst = (uint16_t *)GetArrayData(2);
    int n = gJobState.threadCount;
    for (int y = part; y < H; y += n) {
        const uint16_t *s = src + (size_t)y * W * 3;
        uint16_t *d = dst + (size_t)y * W * 3;
        for (int i = 0; i < W * 3; i++) d[i] = gTable[s[i] > 32768 ? 32768 : s[i]];
    }
}

static void EmptyJob(int) {}

template <typename F>
static double Best(F f)
{
    return BestOf(RUNS, f, FlushCaches);
}

int main()
{
    for (int i = 0; i <= 32768; i++) gTable[i] = (uint16_t)(32768 - i);
    if (!AllocArray(1, W, H, 3, CELL_U16) || !AllocArray(2, W, H, 3, CELL_U16))
        return 1;
    uint16_t *src = (uint16_t *)GetArrayData(1);
    for (size_t i = 0; i < (size_t)W * H * 3; i++) src[i] = (uint16_t)(i * 2654435761u >> 17);
    memset(GetArrayData(2), 0, (size_t)W * H * 6);
    const size_t rowBytes = (size_t)W * 3 * 2, bytes = rowBytes * H;
    const int cpus = GetCpuCount();

    double copyOne = Best([&] { CopyOnAllParts(src, GetArrayData(2), rowBytes, H, 0); });
    double copyAll = Best([&] { CopyOnAllParts(src, GetArrayData(2), rowBytes, H); });
    double one = Best([] { RunOnAllCpus(LookupJob, 0, 0, 0, 0); });
    double all = Best([] { RunOnAllCpus(LookupJob, 1, 0, 0, 0); });
    CreateWorkerPool();
    gJobState.poolJob = LookupJob;
    double pool = Best([] { RunOnWorkerPool(1, 0); });
    RunOnAllCpus(EmptyJob, 1, 0, 0, 0);
    double empty = BestOf(RUNS, [] { for (int i = 0; i < 1000; i++) RunOnAllCpus(EmptyJob, 1, 0, 0, 1); }) / 1000;

    printf("image-services benchmark: %d x %d 16-bit RGB (%.0f MB), %d processors\n", W, H, bytes / 1e6, cpus);
    printf("best of %d runs each, caches flushed before every run\n", RUNS);
    printf("%-30s %9s %9s %9s\n", "", "time", "floor", "x floor");
    printf("%-30s %6.2f ms\n", "memory copy, 1 part", copyOne);
    printf("%-30s %6.2f ms\n", "memory copy, all parts", copyAll);
    printf("%-30s %6.2f ms %6.2f ms %8.2f\n", "table lookup, 1 part", one, copyOne, one / copyOne);
    printf("%-30s %6.2f ms %6.2f ms %8.2f  (goal <= 3 x floor)\n", "table lookup, all parts", all, copyAll, all / copyAll);
    printf("%-30s %6.2f ms %6.2f ms %8.2f\n", "table lookup, worker pool", pool, copyAll, pool / copyAll);
    printf("%-30s %6.3f ms             (goal < 1 ms)\n", "empty RunOnAllCpus round", empty);
    StopWorkerThreads();
    return 0;
}
