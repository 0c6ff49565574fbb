// Timing helpers of the benchmark programs. Every figure is the best of a number of runs;
// a comparison takes the same number of runs on both sides.
#pragma once
#include "imaging/threads.h"

#include <windows.h>
#include <string.h>
#include <vector>

// Milliseconds of the high-resolution counter.
static inline double NowMs()
{
    static LARGE_INTEGER f;
    if (!f.QuadPart) QueryPerformanceFrequency(&f);
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return c.QuadPart * 1000.0 / f.QuadPart;
}

// The best time of runs of f, with prepare() called before each run outside the timing.
template <typename F, typename P>
static double BestOf(int runs, F f, P prepare)
{
    double best = 1e30;
    for (int i = 0; i < runs; i++) {
        prepare();
        double t = NowMs();
        f();
        t = NowMs() - t;
        if (t < best) best = t;
    }
    return best;
}

template <typename F>
static double BestOf(int runs, F f)
{
    return BestOf(runs, f, [] {});
}

// Writes a buffer larger than the processor's caches, so that the next run starts with the
// image in memory only, as it is when a program reaches it after other work.
static inline void FlushCaches()
{
    static std::vector<char> scratch((size_t)96 << 20);   // three times the largest L3 here
    static char fill;
    memset(scratch.data(), ++fill, scratch.size());
}

// A copy of `bytes` bytes split into rows of `rowBytes`, on all processors (part k copies
// rows k, k + N, ...): the floor of a pass that reads and writes an image once.
struct ParallelCopy {
    const char *src;
    char *dst;
    size_t rowBytes, rows;
};
static ParallelCopy gParallelCopy;

static void ParallelCopyPart(int part)
{
    const ParallelCopy &c = gParallelCopy;
    for (size_t r = part; r < c.rows; r += gJobState.threadCount) memcpy(c.dst + r * c.rowBytes, c.src + r * c.rowBytes, c.rowBytes);
}

static inline void CopyOnAllParts(const void *src, void *dst, size_t rowBytes, size_t rows, int useAllCpus = 1)
{
    gParallelCopy = {(const char *)src, (char *)dst, rowBytes, rows};
    RunOnAllCpus(ParallelCopyPart, useAllCpus, 0, 0, 0);
}
