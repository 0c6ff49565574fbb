#include "contrast_fixture.h"
#include "products/contrast/envelope.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

enum { SRC = 7, TMP = 2, DST = 1, EDGES = 3 };

// A source plane (array 7) of w x h cells, the temporary and destination arrays, every cell of
// the destination set to a sentinel so that a cell left unwritten shows.
struct Planes {
    int w, h, s;
    std::vector<int> src;
    int At(int x, int y) const
    {
        x = std::min(std::max(x, 0), w - 1);
        y = std::min(std::max(y, 0), h - 1);
        return src[(size_t)y * w + x];
    }
};

Planes MakePlanes(int w, int h, bool deep, unsigned seed, int lo = 0, int hi = -1)
{
    Planes p{w, h, deep ? 128 : 1, {}};
    if (hi < 0) hi = deep ? 32768 : 255;
    Noise n(seed);
    for (int i = 0; i < w * h; i++) p.src.push_back(lo + n.Next(hi - lo + 1));
    const int cell = deep ? 2 : 1;
    FreeArray(SRC), FreeArray(TMP), FreeArray(DST);
    AllocArray(SRC, w, h, 1, cell);
    AllocArray(TMP, w, h, 2, cell);
    AllocArray(DST, w, h, 2, cell);
    FillArray(DST, 77);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) PutArrayCell(SRC, x, y, 0, p.src[(size_t)y * w + x]);
    return p;
}

struct Envelope {
    std::vector<int> lower, upper;
    bool operator==(const Envelope &o) const { return lower == o.lower && upper == o.upper; }
};

Envelope ReadDestination(int w, int h)
{
    Envelope e;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            e.lower.push_back(GetArrayCell(DST, x, y, 0));
            e.upper.push_back(GetArrayCell(DST, x, y, 1));
        }
    return e;
}

// The running envelope computed the slow way: the window of position i is i - o .. i - o + L - 1
// cut to the line; the row pass takes its maximum and its minimum (the minimum never above
// 255 s), the column pass the maximum of the row maxima and the minimum of the row minima over
// the same window down the column; then the range percentage blends the far bound.
Envelope BruteRunning(const Planes &p, int L, int I)
{
    if (L < 1) L = 1;
    const int o = L / 2, top = 255 * p.s;
    auto window = [&](int i, int n, int &a, int &b) {
        a = std::max(i - o, 0);
        b = std::min(i - o + L - 1, n - 1);
    };
    std::vector<int> rowMax(p.w * p.h), rowMin(p.w * p.h);
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            int a, b, mx = 0, mn = top;
            window(x, p.w, a, b);
            for (int j = a; j <= b; j++) mx = std::max(mx, p.At(j, y)), mn = std::min(mn, p.At(j, y));
            rowMax[y * p.w + x] = mx, rowMin[y * p.w + x] = mn;
        }
    Envelope e;
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            int a, b, mx = 0, mn = top;
            window(y, p.h, a, b);
            for (int j = a; j <= b; j++) mx = std::max(mx, rowMax[j * p.w + x]), mn = std::min(mn, rowMin[j * p.w + x]);
            int lower = mn, upper = mx;
            if (I <= 99) {
                int J = p.At(x, y), K = std::abs(J - mn), D = std::abs(mx - J);
                if (K < D)
                    upper = (mx * I + (J + K) * (100 - I)) / 100;
                else
                    lower = (mn * I + (J - D) * (100 - I)) / 100;
            }
            e.lower.push_back(lower), e.upper.push_back(upper);
        }
    return e;
}

// The radius of a pixel as the range filter varies it: R0, or from the edge map.
int BruteRadius(int R0, const std::vector<int> *edges, bool deep, int i)
{
    if (!edges) return R0;
    int e = (*edges)[i];
    if (deep) e >>= 7;
    int k = 4 * std::min(e, 64);
    return std::max(2, (R0 * (255 - k) * 2) / 255);
}

// The range envelope written out the way it reads: every j from -R to R except 0, clamped reads.
Envelope BruteRange(const Planes &p, int R0, int r0, const std::vector<int> *edges)
{
    const int r = r0 * p.s;
    std::vector<int> t0(p.w * p.h), t1(p.w * p.h);
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            int R = BruteRadius(R0, edges, p.s == 128, y * p.w + x);
            int c = p.At(x, y), lo = c, hi = c;
            for (int j = -R; j <= R; j++) {
                if (j == 0) continue;
                int v = p.At(x + j, y);
                if (c - r <= v && v <= c + r) lo = std::min(lo, v), hi = std::max(hi, v);
            }
            t0[y * p.w + x] = lo, t1[y * p.w + x] = hi;
        }
    Envelope e;
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            int R = BruteRadius(R0, edges, p.s == 128, y * p.w + x);
            int f = t0[y * p.w + x], lo = f, hi = t1[y * p.w + x];
            for (int j = -R; j <= R; j++) {
                if (j == 0) continue;
                int q = std::min(std::max(y + j, 0), p.h - 1);
                int t = t0[q * p.w + x], u = t1[q * p.w + x];
                if (f - r <= t && t <= f + r && t < lo) lo = t;
                if (f - r <= u && u <= f + r && u > hi) hi = u;
            }
            e.lower.push_back(lo), e.upper.push_back(hi);
        }
    return e;
}

std::vector<int> MakeEdges(int w, int h, bool deep, unsigned seed)
{
    std::vector<int> edges;
    Noise n(seed);
    AllocArray(EDGES, w, h, 1, deep ? 2 : 1);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // values on both sides of the 64 at which the radius bottoms out
            int e = n.Next(100);
            if (deep) e = e * 128 + n.Next(128);
            edges.push_back(e);
            PutArrayCell(EDGES, x, y, 0, e);
        }
    return edges;
}

using EnvelopeTest = ContrastTest;

TEST_F(EnvelopeTest, RunningEnvelopeMatchesTheWindowExtremes)
{
    struct Case {
        int w, h, L, scale, I;
    };
    // windows shorter, equal and longer than the lines; odd and even lengths; the preview scale
    // dividing the length (down to 0: the pixel alone); 1-pixel-wide and -high lines
    const Case cases[] = {{9, 7, 3, 1, 100}, {9, 7, 4, 1, 100}, {9, 7, 5, 1, 50}, {9, 7, 30, 1, 100},
                          {9, 7, 8, 2, 20},  {9, 7, 3, 4, 1},   {1, 11, 5, 1, 70},  {13, 1, 6, 1, 99},
                          {1, 1, 9, 1, 0},   {17, 12, 7, 1, 0}};
    for (bool deep : {false, true})
        for (const Case &c : cases) {
            Planes p = MakePlanes(c.w, c.h, deep, 11 + c.w * 7 + c.L);
            RenderProgress progress;
            ASSERT_EQ(RunningMinMaxEnvelope(SRC, TMP, DST, c.L, c.I, 0, c.scale, progress), 1);
            EXPECT_TRUE(ReadDestination(c.w, c.h) == BruteRunning(p, c.L / c.scale, c.I))
                << (deep ? 16 : 8) << "-bit " << c.w << "x" << c.h << " L " << c.L << " scale " << c.scale << " I "
                << c.I;
        }
}

TEST_F(EnvelopeTest, RunningMinimumNeverExceedsTheTopValue)
{
    // A 16-bit area brighter than 32640 everywhere: the row minimum starts at 255 s = 32640.
    Planes p = MakePlanes(6, 5, true, 3, 32700, 32768);
    RenderProgress progress;
    RunningMinMaxEnvelope(SRC, TMP, DST, 3, 100, 0, 1, progress);
    Envelope e = ReadDestination(6, 5);
    for (size_t i = 0; i < e.lower.size(); i++) {
        EXPECT_EQ(e.lower[i], 32640);
        EXPECT_GE(e.upper[i], 32700);
    }
    EXPECT_TRUE(e == BruteRunning(p, 3, 100));
}

TEST_F(EnvelopeTest, RangeEnvelopeMatchesTheNeighbourLoops)
{
    struct Case {
        int w, h, radius, scale, range;
    };
    const Case cases[] = {{9, 7, 2, 1, 30},  {9, 7, 3, 1, 128}, {9, 7, 40, 1, 60}, {9, 7, 6, 2, 10},
                          {1, 9, 3, 1, 50},  {11, 1, 4, 1, 50}, {1, 1, 5, 1, 50},  {15, 10, 5, 1, 0}};
    for (bool deep : {false, true})
        for (const Case &c : cases)
            for (bool withEdges : {false, true}) {
                Planes p = MakePlanes(c.w, c.h, deep, 5 + c.w * 3 + c.radius);
                std::vector<int> edges = MakeEdges(c.w, c.h, deep, 9 + c.h);
                RenderProgress progress;
                ASSERT_EQ(RangeMinMaxEnvelope(SRC, TMP, DST, EDGES, c.radius, c.range, withEdges, 0, c.scale, progress),
                          1);
                EXPECT_TRUE(ReadDestination(c.w, c.h) ==
                            BruteRange(p, c.radius / c.scale, c.range, withEdges ? &edges : nullptr))
                    << (deep ? 16 : 8) << "-bit " << c.w << "x" << c.h << " radius " << c.radius << " scale "
                    << c.scale << " range " << c.range << (withEdges ? " with edges" : "");
            }
}

TEST_F(EnvelopeTest, RangeEnvelopeEdgeCases)
{
    // Radius 0 (radius 3 at preview scale 4, edge map off): lower = upper = the pixel itself.
    Planes p = MakePlanes(8, 6, false, 21);
    RenderProgress progress;
    RangeMinMaxEnvelope(SRC, TMP, DST, EDGES, 3, 128, 0, 0, 4, progress);
    Envelope e = ReadDestination(8, 6);
    EXPECT_EQ(e.lower, p.src);
    EXPECT_EQ(e.upper, p.src);

    // Edge values of 64 and 200 both give the smallest radius 2: the same envelope.
    AllocArray(EDGES, 8, 6, 1, 1);
    FillArray(EDGES, 64);
    RangeMinMaxEnvelope(SRC, TMP, DST, EDGES, 10, 128, 1, 0, 1, progress);
    Envelope at64 = ReadDestination(8, 6);
    FillArray(EDGES, 200);
    RangeMinMaxEnvelope(SRC, TMP, DST, EDGES, 10, 128, 1, 0, 1, progress);
    EXPECT_TRUE(ReadDestination(8, 6) == at64);
    EXPECT_TRUE(at64 == BruteRange(p, 2, 128, nullptr));

    // Edge value 0 doubles the radius: max(2, 10 (255 - 0) 2 / 255) = 20.
    FillArray(EDGES, 0);
    RangeMinMaxEnvelope(SRC, TMP, DST, EDGES, 10, 128, 1, 0, 1, progress);
    EXPECT_TRUE(ReadDestination(8, 6) == BruteRange(p, 20, 128, nullptr));

    // An edge map of another size is not read: the radius stays fixed.
    AllocArray(EDGES, 5, 6, 1, 1);
    FillArray(EDGES, 255);
    RangeMinMaxEnvelope(SRC, TMP, DST, EDGES, 4, 50, 1, 0, 1, progress);
    EXPECT_TRUE(ReadDestination(8, 6) == BruteRange(p, 4, 50, nullptr));
}

TEST_F(EnvelopeTest, RefusedArraysAreNotWritten)
{
    RenderProgress progress;
    progress.port = &port;
    // an empty temporary, a temporary of 16-bit cells, a destination of another size,
    // a source of 4-byte cells, a slot above 99
    struct Refusal {
        const char *what;
        void (*arrange)();
    };
    const Refusal refusals[] = {
        {"empty temporary", [] { FreeArray(TMP); }},
        {"temporary of other cells", [] { FreeArray(TMP), AllocArray(TMP, 6, 4, 2, 2); }},
        {"destination of another size", [] { FreeArray(DST), AllocArray(DST, 6, 5, 2, 1), FillArray(DST, 77); }},
        {"one-channel temporary", [] { FreeArray(TMP), AllocArray(TMP, 6, 4, 1, 1); }},
        {"source of 4-byte cells", [] { FreeArray(SRC), AllocArray(SRC, 6, 4, 1, 4); }},
    };
    for (const Refusal &r : refusals) {
        MakePlanes(6, 4, false, 1);
        r.arrange();
        EXPECT_EQ(RunningMinMaxEnvelope(SRC, TMP, DST, 3, 100, 0, 1, progress), 0) << r.what;
        EXPECT_EQ(RangeMinMaxEnvelope(SRC, TMP, DST, EDGES, 3, 10, 0, 0, 1, progress), 0) << r.what;
        for (int v : Cells(DST)) ASSERT_EQ(v, 77) << r.what;
    }
    MakePlanes(6, 4, false, 1);
    EXPECT_EQ(RunningMinMaxEnvelope(SRC, 100, DST, 3, 100, 0, 1, progress), 0);
    EXPECT_EQ(RangeMinMaxEnvelope(-1, TMP, DST, EDGES, 3, 10, 0, 0, 1, progress), 0);
    EXPECT_TRUE(port.reports.empty());
}

TEST_F(EnvelopeTest, SameBytesOnOnePartAndOnSixteen)
{
    for (bool deep : {false, true}) {
        Planes p = MakePlanes(61, 47, deep, 99);
        std::vector<int> edges = MakeEdges(61, 47, deep, 98);
        RenderProgress progress;
        SetCpuCountOverride(16);
        RunningMinMaxEnvelope(SRC, TMP, DST, 9, 40, 1, 1, progress);
        Envelope running16 = ReadDestination(61, 47);
        RangeMinMaxEnvelope(SRC, TMP, DST, EDGES, 6, 40, 1, 1, 1, progress);
        Envelope range16 = ReadDestination(61, 47);
        EXPECT_EQ(progress.done, 2 * 47) << "each call adds the rows";

        RunningMinMaxEnvelope(SRC, TMP, DST, 9, 40, 0, 1, progress);
        EXPECT_TRUE(ReadDestination(61, 47) == running16) << (deep ? 16 : 8) << "-bit running";
        RangeMinMaxEnvelope(SRC, TMP, DST, EDGES, 6, 40, 1, 0, 1, progress);
        EXPECT_TRUE(ReadDestination(61, 47) == range16) << (deep ? 16 : 8) << "-bit range";
        EXPECT_TRUE(range16 == BruteRange(p, 6, 40, &edges));
        EXPECT_TRUE(running16 == BruteRunning(p, 9, 40));
    }
}

TEST_F(EnvelopeTest, PartZeroReportsEveryRowThenEveryColumn)
{
    MakePlanes(5, 3, false, 4);
    RenderProgress progress;
    progress.port = &port;
    progress.done = 100;
    progress.total = 1000;
    RunningMinMaxEnvelope(SRC, TMP, DST, 3, 100, 1, 1, progress);   // one processor: one part
    // rows 0..2 from done 100, then the height added and columns 0..4 from 103
    EXPECT_EQ(port.reports, (std::vector<int>{100, 101, 102, 103, 104, 105, 106, 107}));
    EXPECT_EQ(progress.done, 103) << "the caller adds the columns";
    EXPECT_FALSE(progress.cancelled);
    EXPECT_EQ(port.cancelResults, 0);
}

// Runs fn on a thread of its own and waits for it at most `seconds`: false when it is still
// running then (the thread is left behind; the test has failed and its process ends soon).
template <typename F>
bool FinishesWithin(double seconds, F fn)
{
    struct Shared {
        std::mutex m;
        std::condition_variable done;
        bool finished = false;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, fn]() mutable {
        fn();
        std::lock_guard<std::mutex> lock(shared->m);
        shared->finished = true;
        shared->done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(shared->m);
    return shared->done.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return shared->finished; });
}

TEST_F(EnvelopeTest, CancelDuringTheRowPassEndsEveryPart)
{
    // 16 parts on 64 rows: part 0 answers the cancel at its second row, after the other parts
    // have finished their rows and wait at the barrier for it. Every part must return: the
    // call ends, nothing of the column pass is written, the run is marked cancelled once.
    for (int filter = 0; filter < 2; filter++) {
        MakePlanes(40, 64, false, 8);
        SetCpuCountOverride(16);
        port.Reset();
        port.cancelAt = 1;
        port.delayMs = 300;
        auto progress = std::make_shared<RenderProgress>();
        progress->port = &port;
        progress->total = 200;
        auto result = std::make_shared<int>(-1);
        bool finished = FinishesWithin(20, [result, progress, filter] {
            *result = filter == 0 ? RunningMinMaxEnvelope(SRC, TMP, DST, 5, 100, 1, 1, *progress)
                                 : RangeMinMaxEnvelope(SRC, TMP, DST, EDGES, 5, 50, 0, 1, 1, *progress);
        });
        ASSERT_TRUE(finished) << (filter == 0 ? "running" : "range")
                              << " envelope: parts still waiting at the barrier after a cancel";
        EXPECT_EQ(*result, 1);
        EXPECT_TRUE(progress->cancelled);
        EXPECT_EQ(progress->done, 0) << "the cancelled row pass adds no rows";
        EXPECT_EQ(port.cancelResults, 1);
        EXPECT_EQ(port.reports.size(), 2u) << "part 0 stops at the cancel";
        EXPECT_EQ(gJobState.abortFlag.load(), 0) << "the next job's barrier must hold";
        for (int v : Cells(DST)) ASSERT_EQ(v, 77);
    }
    // The barrier works again for the next call: all 16 parts meet before the columns.
    Planes p = MakePlanes(40, 64, false, 8);
    RenderProgress progress;
    RunningMinMaxEnvelope(SRC, TMP, DST, 5, 100, 1, 1, progress);
    EXPECT_TRUE(ReadDestination(40, 64) == BruteRunning(p, 5, 100));
}

TEST_F(EnvelopeTest, ALeftoverAbortFlagDoesNotOpenTheBarrier)
{
    // An earlier job's fault leaves the abort flag raised; the envelope's parts must still meet
    // before the column pass reads the rows of the others.
    Planes p = MakePlanes(33, 80, true, 12);
    SetCpuCountOverride(16);
    gJobState.abortFlag = 1;
    RenderProgress progress;
    RangeMinMaxEnvelope(SRC, TMP, DST, EDGES, 7, 60, 0, 1, 1, progress);
    EXPECT_TRUE(ReadDestination(33, 80) == BruteRange(p, 7, 60, nullptr));
}

}   // namespace
