// Image-algorithms benchmark: the two Gaussian blurs and the adaptive equalisation on a
// 6000 x 4000 one-channel plane, on one part and on all parts (at most 16 for the blurs).
#include "imaging/arrays.h"
#include "imaging/blur.h"
#include "imaging/equalize.h"
#include "imaging/threads.h"
#include "bench_timing.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <vector>

static const int W = 6000, H = 4000;
static const int kPlane = 1, kWork = 2;

// Best of runs of f, each on a fresh copy of the picture.
template <typename F>
static double Best(int runs, F f)
{
    return BestOf(runs, f, [] { CopyArray(kPlane, kWork); });
}

static void MakePicture(int cellBytes)
{
    AllocArray(kPlane, W, H, 1, cellBytes);
    unsigned s = 12345;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            s = s * 1664525u + 1013904223u;
            // smooth gradients with some noise, like a luminance plane
            int v = (x * 255 / W + y * 255 / H) / 2 + (int)((s >> 24) % 32) - 16;
            v = v < 0 ? 0 : v > 255 ? 255 : v;
            PutArrayCellUnchecked(kPlane, x, y, 0, cellBytes == 1 ? v : v * 128);
        }
}

// The way a renderer runs the blur: from part 0 of its own job while the other parts wait.
static int gNestedRadius;
static void NestedBlurJob(int part)
{
    WaitThreadBarrier(0, -1);
    if (part == 0) BlurGaussianRecursive(kWork, gNestedRadius, 1, 0);
    WaitThreadBarrier(1, -1);
}

static void Row(const char *name, double one, double all, const char *goal)
{
    printf("%-34s %9.1f ms %9.1f ms %6.1f x  %s\n", name, one, all, one / all, goal);
}

int main()
{
    int cpus = GetCpuCount();
    int blurParts = cpus > BLUR_MAX_PARTS ? BLUR_MAX_PARTS : cpus;
    printf("image-algorithms benchmark: %d x %d plane, %d processors (blurs on %d parts)\n", W, H, cpus, blurParts);
    printf("%-34s %12s %12s %8s\n", "", "1 part", "all parts", "speed-up");
    for (int cellBytes = 1; cellBytes <= 2; cellBytes++) {
        MakePicture(cellBytes);
        printf("-- %d-bit cells\n", cellBytes * 8);
        const int radii[] = {20, 200};
        for (int r : radii) {
            char name[64];
            double one = Best(2, [&] { BlurGaussianRecursive(kWork, r, 0, 0); });
            double all = Best(9, [&] { BlurGaussianRecursive(kWork, r, 1, 0); });
            snprintf(name, sizeof(name), "recursive blur, radius %d", r / 10);
            Row(name, one, all, "(goal < 40 ms, > 8 x)");
        }
        gNestedRadius = 20;
        double nested = Best(9, [] { RunOnAllCpus(NestedBlurJob, 1, 0, 0, 1); });
        printf("%-34s %12s %9.1f ms\n", "recursive blur 2, from a job's part", "", nested);
        for (int r : radii) {
            char name[64];
            double one = Best(1, [&] { BlurGaussian(kWork, r, 1, 0); });
            double all = Best(3, [&] { BlurGaussian(kWork, r, 1, 1); });
            snprintf(name, sizeof(name), "direct blur, radius %d", r / 10);
            Row(name, one, all, "");
        }
        const int details[] = {80, 20, 160};
        for (int d : details) {
            char name[64];
            SetCpuCountOverride(1);
            double one = Best(2, [&] { EqualizeAdaptive(kWork, cellBytes, d, 255, 255, 255, 100, 0, 0, 0, 0, 0); });
            SetCpuCountOverride(0);
            double all = Best(9, [&] { EqualizeAdaptive(kWork, cellBytes, d, 255, 255, 255, 100, 0, 0, 0, 0, 0); });
            snprintf(name, sizeof(name), "equalisation, detail %d", d);
            Row(name, one, all, d == 80 ? "(goal < 25 ms, > 8 x)" : "");
        }
    }
    StopWorkerThreads();
    return 0;
}
