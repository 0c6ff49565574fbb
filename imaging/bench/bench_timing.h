// Timing helpers of the benchmark programs.
#pragma once
#include <windows.h>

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
