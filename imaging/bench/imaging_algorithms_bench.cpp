// Image-algorithms benchmark: the two Gaussian blurs and the adaptive equalisation on
// 6000 x 4000 pictures as the programs hold them (8-bit and 16-bit grey planes, a 16-bit
// RGB image), on one part and on all parts (at most 16 for the blurs). Every figure is the
// best of the same number of runs on a fresh copy of the picture with the caches flushed;
// the floor beside it is the copy of the same picture on all parts.
#include "imaging/arrays.h"
#include "imaging/blur.h"
#include "imaging/equalize.h"
#include "imaging/threads.h"
#include "imaging/vector_paths.h"
#include "bench_timing.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <vector>

static const int W = 6000, H = 4000, RUNS = 5;
static const int kPlane = 1, kWork = 2;

// Best of runs of f, each on a fresh copy of the picture that is no longer in the caches.
template <typename F>
static double Best(F f)
{
    return BestOf(RUNS, f, [] {
        CopyArray(kPlane, kWork);
        FlushCaches();
    });
}

static void MakePicture(int channels, int cellBytes)
{
    AllocArray(kPlane, W, H, channels, cellBytes);
    AllocArray(kWork, W, H, channels, cellBytes);
    unsigned s = 12345;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            for (int c = 0; c < channels; c++) {
                s = s * 1664525u + 1013904223u;
                // smooth gradients with some noise, like a photograph's channels
                int v = (x * 255 / W + y * 255 / H) / 2 + c * 20 + (int)((s >> 24) % 32) - 16;
                v = v < 0 ? 0 : v > 255 ? 255 : v;
                PutArrayCellUnchecked(kPlane, x, y, c, cellBytes == 1 ? v : v * 128);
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

static double gFloor;

static void Row(const char *name, double one, double all, const char *goal)
{
    if (one > 0)
        printf("%-40s %8.1f ms %8.1f ms %6.1f x %7.1f ms %6.1f x  %s\n", name, one, all, one / all, gFloor, all / gFloor, goal);
    else
        printf("%-40s %11s %8.1f ms %8s %7.1f ms %6.1f x  %s\n", name, "", all, "", gFloor, all / gFloor, goal);
}

// Young and van Vliet's radius q is sigma * 0.98711 - 0.96330; the direct kernel's sigma is
// (2 R + 2) / sqrt(2 ln 255).
static double RecursiveSigma(int radiusTimes10) { return (radiusTimes10 / 10.0 + 0.96330) / 0.98711; }
static double DirectSigma(int radiusTimes10) { return (2 * radiusTimes10 / 10.0 + 2) / 3.3290; }

int main()
{
    const int cpus = GetCpuCount();
    const int blurParts = cpus > BLUR_MAX_PARTS ? BLUR_MAX_PARTS : cpus;
    printf("image-algorithms benchmark: %d x %d, %d processors (blurs on %d parts), %s loops\n", W, H, cpus, blurParts,
           Avx2PathsOn() ? "AVX2" : "SSE2");
    printf("best of %d runs each on a fresh copy, caches flushed; floor: the copy of the picture on all parts\n", RUNS);
    printf("%-40s %11s %11s %8s %10s %8s\n", "", "1 part", "all parts", "speed-up", "floor", "x floor");
    struct Picture {
        const char *name;
        int channels, cellBytes;
    } pictures[] = {{"8-bit grey plane", 1, 1}, {"16-bit grey plane", 1, 2}, {"16-bit RGB image", 3, 2}};
    for (const Picture &pic : pictures) {
        MakePicture(pic.channels, pic.cellBytes);
        const size_t rowBytes = (size_t)W * pic.channels * pic.cellBytes;
        gFloor = Best([&] { CopyOnAllParts(GetArrayData(kPlane), GetArrayData(kWork), rowBytes, H); });
        printf("-- %s (%.0f MB)\n", pic.name, rowBytes * H / 1e6);
        const bool plane8 = pic.channels == 1 && pic.cellBytes == 1, plane = pic.channels == 1;
        char name[80];
        for (int r : {20, 50, 200}) {
            double one = Best([&] { BlurGaussianRecursive(kWork, r, 0, 0); });
            double all = Best([&] { BlurGaussianRecursive(kWork, r, 1, 0); });
            snprintf(name, sizeof(name), "recursive blur, sigma %.1f (radius %d)", RecursiveSigma(r), r / 10);
            Row(name, one, all, plane8 && r == 20 ? "(goal <= 20 ms)" : plane ? "(goal < 40 ms, > 8 x)" : "");
        }
        gNestedRadius = 20;
        double nested = Best([] { RunOnAllCpus(NestedBlurJob, 1, 0, 0, 1); });
        Row("recursive blur sigma 3.0, in a job", 0, nested, "");
        for (int r : {20, 50, 200}) {
            double one = Best([&] { BlurGaussian(kWork, r, 1, 0); });
            double all = Best([&] { BlurGaussian(kWork, r, 1, 1); });
            snprintf(name, sizeof(name), "direct blur, sigma %.1f (radius %d)", DirectSigma(r), r / 10);
            Row(name, one, all, plane8 && r == 20 ? "(goal <= 16 ms)" : "");
        }
        if (!plane) continue;
        for (int d : {80, 20, 160}) {
            SetCpuCountOverride(1);
            double one = Best([&] { EqualizeAdaptive(kWork, pic.cellBytes, d, 255, 255, 255, 100, 0, 0, 0, 0, 0); });
            SetCpuCountOverride(0);
            double all = Best([&] { EqualizeAdaptive(kWork, pic.cellBytes, d, 255, 255, 255, 100, 0, 0, 0, 0, 0); });
            snprintf(name, sizeof(name), "equalisation, detail %d", d);
            Row(name, one, all, d == 80 ? "(goal < 25 ms, > 8 x)" : "");
        }
    }
    StopWorkerThreads();
    return 0;
}
