// Image-services benchmark: a per-pixel table lookup over a 6000 x 4000 16-bit RGB
// array through the job dispatchers, against the machine's memory-copy time.
#include "imaging/arrays.h"
#include "imaging/threads.h"
#include "bench_timing.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <vector>

static const int W = 6000, H = 4000;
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

int main()
{
    for (int i = 0; i <= 32768; i++) gTable[i] = (uint16_t)(32768 - i);
    if (!AllocArray(1, W, H, 3, CELL_U16) || !AllocArray(2, W, H, 3, CELL_U16))
        return 1;
    uint16_t *src = (uint16_t *)GetArrayData(1);
    for (size_t i = 0; i < (size_t)W * H * 3; i++) src[i] = (uint16_t)(i * 2654435761u >> 17);
    size_t bytes = (size_t)W * H * 3 * 2;
    int cpus = GetCpuCount();

    double copy = BestOf(5, [&] { memcpy(GetArrayData(2), src, bytes); });
    double one = BestOf(3, [] { RunOnAllCpus(LookupJob, 0, 0, 0, 0); });
    double all = BestOf(5, [] { RunOnAllCpus(LookupJob, 1, 0, 0, 0); });
    CreateWorkerPool();
    gJobState.poolJob = LookupJob;
    double pool = BestOf(5, [] { RunOnWorkerPool(1, 0); });
    RunOnAllCpus(EmptyJob, 1, 0, 0, 0);
    double empty = BestOf(1, [] { for (int i = 0; i < 1000; i++) RunOnAllCpus(EmptyJob, 1, 0, 0, 1); }) / 1000;

    printf("image-services benchmark: %d x %d 16-bit RGB (%.0f MB), %d processors\n", W, H, bytes / 1e6, cpus);
    printf("memory copy                    %8.2f ms\n", copy);
    printf("table lookup, 1 part           %8.2f ms\n", one);
    printf("table lookup, %2d parts         %8.2f ms  (%.2f x memory copy; goal <= 3)\n", cpus, all, all / copy);
    printf("table lookup, worker pool      %8.2f ms\n", pool);
    printf("empty RunOnAllCpus round       %8.3f ms  (goal < 1 ms)\n", empty);
    StopWorkerThreads();
    return 0;
}
