#include "products/contrast/envelope.h"
#include "imaging/arrays.h"
#include "imaging/threads.h"

#include <stdint.h>
#include <vector>

namespace {

// What the parts of one envelope call share. Only part 0 writes progress.done (between its
// passes); the cancel is set by part 0 and read by all.
struct EnvelopeCall {
    const void *source;
    void *temporary;
    void *destination;
    int width, height;
    int s;
    int parts;
    RenderProgress *progress;
    std::atomic<bool> cancel{false};
    // running filter
    int length, offset, rangePercent;
    // range filter
    const void *edges;
    bool edges16;
    int radius, range;
    bool useEdges;
};

// Part 0 found the user's cancel: every part stops before its next line, and parts waiting
// at the barrier are let go (the barrier wait ends on the job's abort flag).
void RaiseCancel(EnvelopeCall &c)
{
    c.cancel = true;
    gJobState.abortFlag = 1;
}

// Before line `at` of a pass: false when the part must stop.
bool GoOn(EnvelopeCall &c, int part, int at)
{
    if (c.cancel)
        return false;
    if (part == 0 && !c.progress->Report(at)) {
        RaiseCancel(c);
        return false;
    }
    return true;
}

// End of part 0's row pass, then the meeting of all parts: the column pass reads the whole
// temporary array. False when the part must stop.
bool BetweenPasses(EnvelopeCall &c, int part)
{
    if (c.cancel)
        return false;
    if (part == 0)
        c.progress->done += c.height;
    if (c.parts > 1)
        WaitThreadBarrier(1, -1);
    return !c.cancel;
}

// Runs the parts of one call and finishes it: the barrier for the parts that run, the abort
// flag cleared of an earlier job's leftovers and of this call's cancel, the run marked
// cancelled after a cancel.
void RunEnvelope(EnvelopeCall &c, int threaded, PartFunction part)
{
    const int n = RenderParts(threaded);
    c.parts = n;
    gJobState.abortFlag = 0;
    if (n <= 1) {
        part(0, &c);
    } else {
        int ran = RunParts(n, part, &c, [](int count, void *context) {
            EnvelopeCall &call = *(EnvelopeCall *)context;
            call.parts = count;
            if (count > 1 && !InitThreadBarrier(count))
                call.parts = 0;   // no barrier: the parts below do nothing, the call runs alone
        });
        if (ran > 1 && c.parts > 1)
            FreeThreadBarrier();
        if (c.parts == 0) {
            c.parts = 1;
            part(0, &c);
        }
    }
    if (c.cancel) {
        gJobState.abortFlag = 0;
        c.progress->cancelled = true;
        if (c.progress->port)
            c.progress->port->SetCancelResult();
    }
}

// ------------------------------------------------------------------ running filter

// The column passes take adjacent columns in blocks: part k the blocks k, k + n, ... Each
// block's two channels are read from the temporary array row by row into one line per column
// (a cache line per row and block instead of one per cell), and part 0 reports every column of
// the block before it.
enum { COLUMN_BLOCK = 16 };

template <typename T>
struct ColumnBlocks {
    int h;
    std::vector<T> ch[2];   // column b of the block at b h
    explicit ColumnBlocks(int height) : h(height)
    {
        ch[0].resize((size_t)COLUMN_BLOCK * height);
        ch[1].resize((size_t)COLUMN_BLOCK * height);
    }
    void Gather(const T *tmp, int w, int x0, int count)
    {
        for (int y = 0; y < h; y++) {
            const T *row = tmp + ((size_t)y * w + x0) * 2;
            for (int b = 0; b < count; b++) {
                ch[0][(size_t)b * h + y] = row[2 * b];
                ch[1][(size_t)b * h + y] = row[2 * b + 1];
            }
        }
    }
};

bool GoOnColumns(EnvelopeCall &c, int part, int x0, int count)
{
    for (int x = x0; x < x0 + count; x++)
        if (!GoOn(c, part, x))
            return false;
    return true;
}

// Scratch of one part for the running filter: a padded line and its two block scans.
struct LineScratch {
    std::vector<int> padded, forward, backward;
};

// The running maximum (MAX) or minimum of n samples, stride apart, over the window i - o ..
// i - o + L - 1 of every i, read clamped to the line; the minimum never above `start` (255 s).
// The clamped window of i is the samples i .. i + L - 1 of the line padded with its end samples;
// in blocks of L, the window is the end of one block and the start of the next, so one scan
// forward and one backward in every block give each window's extreme with two comparisons,
// whatever the window's length (the same extremes as a window rescanned whenever its extreme
// leaves it, which a steady gradient makes happen at every step).
template <typename T, bool MAX>
void RunningExtreme(const T *in, ptrdiff_t inStride, int n, int L, int o, int start, T *out, ptrdiff_t outStride,
                    LineScratch &s)
{
    auto pick = [](int a, int b) { return MAX ? (a > b ? a : b) : (a < b ? a : b); };
    const int m = n + L - 1;
    s.padded.resize(m), s.forward.resize(m), s.backward.resize(m);
    int *padded = s.padded.data(), *forward = s.forward.data(), *backward = s.backward.data();
    for (int j = 0; j < m; j++) {
        int k = j - o;
        padded[j] = in[(ptrdiff_t)(k < 0 ? 0 : k >= n ? n - 1 : k) * inStride];
    }
    for (int b = 0; b < m; b += L) {
        const int end = b + L < m ? b + L : m;
        forward[b] = padded[b];
        for (int j = b + 1; j < end; j++) forward[j] = pick(forward[j - 1], padded[j]);
        backward[end - 1] = padded[end - 1];
        for (int j = end - 2; j >= b; j--) backward[j] = pick(backward[j + 1], padded[j]);
    }
    for (int i = 0; i < n; i++) {
        int e = pick(backward[i], forward[i + L - 1]);
        if (!MAX && e > start) e = start;
        out[(ptrdiff_t)i * outStride] = (T)e;
    }
}

template <typename T>
void RunningPart(int part, EnvelopeCall &c)
{
    const int w = c.width, h = c.height, top = 255 * c.s;
    const T *src = (const T *)c.source;
    T *tmp = (T *)c.temporary;
    T *dst = (T *)c.destination;
    LineScratch scratch;
    for (int y = part; y < h; y += c.parts) {
        if (!GoOn(c, part, y))
            return;
        const T *row = src + (size_t)y * w;
        T *out = tmp + (size_t)y * w * 2;
        RunningExtreme<T, true>(row, 1, w, c.length, c.offset, 0, out, 2, scratch);
        RunningExtreme<T, false>(row, 1, w, c.length, c.offset, top, out + 1, 2, scratch);
    }
    if (!BetweenPasses(c, part))
        return;
    const int I = c.rangePercent;
    ColumnBlocks<T> blocks(h);
    std::vector<T> maxima((size_t)COLUMN_BLOCK * h), minima((size_t)COLUMN_BLOCK * h);
    for (int x0 = part * COLUMN_BLOCK; x0 < w; x0 += c.parts * COLUMN_BLOCK) {
        const int count = w - x0 < COLUMN_BLOCK ? w - x0 : COLUMN_BLOCK;
        if (!GoOnColumns(c, part, x0, count))
            return;
        blocks.Gather(tmp, w, x0, count);
        for (int b = 0; b < count; b++) {
            const size_t at = (size_t)b * h;
            RunningExtreme<T, true>(&blocks.ch[0][at], 1, h, c.length, c.offset, 0, &maxima[at], 1, scratch);
            RunningExtreme<T, false>(&blocks.ch[1][at], 1, h, c.length, c.offset, top, &minima[at], 1, scratch);
        }
        for (int y = 0; y < h; y++) {
            const T *J = src + (size_t)y * w + x0;
            T *cell = dst + ((size_t)y * w + x0) * 2;
            for (int b = 0; b < count; b++, cell += 2) {
                const size_t at = (size_t)b * h + y;
                int mx = maxima[at], mn = minima[at], lower = mn, upper = mx;
                if (I <= 99) {
                    const int j = J[b];
                    const int K = j > mn ? j - mn : mn - j, D = mx > j ? mx - j : j - mx;
                    if (K < D)
                        upper = (mx * I + (j + K) * (100 - I)) / 100;
                    else
                        lower = (mn * I + (j - D) * (100 - I)) / 100;
                }
                cell[0] = (T)lower;
                cell[1] = (T)upper;
            }
        }
    }
}

void RunningMinMaxRows(int part, void *context)
{
    EnvelopeCall &c = *(EnvelopeCall *)context;
    if (c.parts == 0)
        return;
    if (c.s == 1)
        RunningPart<uint8_t>(part, c);
    else
        RunningPart<uint16_t>(part, c);
}

// ------------------------------------------------------------------ range filter

// The radius at (x, y): R0, or varied by the edge map.
inline int RadiusAt(const EnvelopeCall &c, size_t cell)
{
    if (!c.useEdges)
        return c.radius;
    int e = c.edges16 ? ((const uint16_t *)c.edges)[cell] >> 7 : ((const uint8_t *)c.edges)[cell];
    int k = 4 * (e < 64 ? e : 64);
    int r = c.radius * (255 - k) * 2 / 255;
    return r > 2 ? r : 2;
}

template <typename T>
void RangePart(int part, EnvelopeCall &c)
{
    const int w = c.width, h = c.height, r = c.range;
    const T *src = (const T *)c.source;
    T *tmp = (T *)c.temporary;
    T *dst = (T *)c.destination;
    // Every clamped read outside the line repeats its end sample, which the window from the
    // nearest in-line position on already holds: the extremes over the clamped window are
    // those over the part of it inside the line.
    for (int y = part; y < h; y += c.parts) {
        if (!GoOn(c, part, y))
            return;
        const T *row = src + (size_t)y * w;
        T *out = tmp + (size_t)y * w * 2;
        for (int x = 0; x < w; x++) {
            const int R = RadiusAt(c, (size_t)y * w + x);
            const int v0 = row[x];
            int lo = v0, hi = v0;
            const int a = x - R < 0 ? 0 : x - R, b = x + R >= w ? w - 1 : x + R;
            for (int j = a; j <= b; j++) {
                int v = row[j];
                if (v >= v0 - r && v <= v0 + r) {
                    lo = v < lo ? v : lo;
                    hi = v > hi ? v : hi;
                }
            }
            out[(size_t)x * 2] = (T)lo;
            out[(size_t)x * 2 + 1] = (T)hi;
        }
    }
    if (!BetweenPasses(c, part))
        return;
    ColumnBlocks<T> blocks(h);
    std::vector<int> radii((size_t)COLUMN_BLOCK * h);
    for (int x0 = part * COLUMN_BLOCK; x0 < w; x0 += c.parts * COLUMN_BLOCK) {
        const int count = w - x0 < COLUMN_BLOCK ? w - x0 : COLUMN_BLOCK;
        if (!GoOnColumns(c, part, x0, count))
            return;
        blocks.Gather(tmp, w, x0, count);
        for (int y = 0; y < h; y++)
            for (int b = 0; b < count; b++) radii[(size_t)b * h + y] = RadiusAt(c, (size_t)y * w + x0 + b);
        for (int b = 0; b < count; b++) {
            const T *lows = &blocks.ch[0][(size_t)b * h], *highs = &blocks.ch[1][(size_t)b * h];
            T *cell = dst + (size_t)(x0 + b) * 2;
            for (int y = 0; y < h; y++, cell += (size_t)w * 2) {
                const int R = radii[(size_t)b * h + y];
                const int f = lows[y];
                int lo = f, hi = highs[y];
                const int a = y - R < 0 ? 0 : y - R, e = y + R >= h ? h - 1 : y + R;
                for (int q = a; q <= e; q++) {
                    int t = lows[q], u = highs[q];
                    if (t >= f - r && t <= f + r && t < lo) lo = t;
                    if (u >= f - r && u <= f + r && u > hi) hi = u;
                }
                cell[0] = (T)lo;
                cell[1] = (T)hi;
            }
        }
    }
}

void RangeMinMaxRows(int part, void *context)
{
    EnvelopeCall &c = *(EnvelopeCall *)context;
    if (c.parts == 0)
        return;
    if (c.s == 1)
        RangePart<uint8_t>(part, c);
    else
        RangePart<uint16_t>(part, c);
}

// ------------------------------------------------------------------ set-up

bool EnvelopeSlot(int slot, int channels)
{
    return slot >= 0 && slot < ARRAY_SLOTS && gArrays.data[slot] && gArrays.border[slot] == 0 &&
           gArrays.channels[slot] == channels &&
           (gArrays.cellBytes[slot] == CELL_U8 || gArrays.cellBytes[slot] == CELL_U16);
}

// The three arrays of a call: 1 when they fit each other.
bool SetArrays(EnvelopeCall &c, int source, int temporary, int destination)
{
    if (!EnvelopeSlot(source, 1) || !EnvelopeSlot(temporary, 2) || !EnvelopeSlot(destination, 2))
        return false;
    const int cb = gArrays.cellBytes[source];
    for (int slot : {temporary, destination})
        if (gArrays.cellBytes[slot] != cb || gArrays.width[slot] != gArrays.width[source] ||
            gArrays.height[slot] != gArrays.height[source])
            return false;
    if (temporary == destination || source == temporary || source == destination)
        return false;
    c.source = gArrays.data[source];
    c.temporary = gArrays.data[temporary];
    c.destination = gArrays.data[destination];
    c.width = gArrays.width[source];
    c.height = gArrays.height[source];
    c.s = cb == CELL_U8 ? 1 : 128;
    return true;
}

int Divided(int value, int previewScale) { return value / (previewScale >= 1 ? previewScale : 1); }

}   // namespace

int RunningMinMaxEnvelope(int source, int temporary, int destination, int windowLength, int rangePercent,
                          int threaded, int previewScale, RenderProgress &progress)
{
    EnvelopeCall c{};
    if (!SetArrays(c, source, temporary, destination))
        return 0;
    c.progress = &progress;
    c.length = Divided(windowLength, previewScale);
    if (c.length < 1)
        c.length = 1;   // a window smaller than the preview scale: the pixel alone
    c.offset = c.length / 2;
    c.rangePercent = rangePercent < 0 ? 0 : rangePercent;
    RunEnvelope(c, threaded, RunningMinMaxRows);
    return 1;
}

int RangeMinMaxEnvelope(int source, int temporary, int destination, int edgeMap, int radius, int range,
                        int useEdgeMap, int threaded, int previewScale, RenderProgress &progress)
{
    EnvelopeCall c{};
    if (!SetArrays(c, source, temporary, destination))
        return 0;
    c.progress = &progress;
    c.radius = Divided(radius, previewScale);
    if (c.radius < 0)
        c.radius = 0;
    c.range = range * c.s;
    // An edge map that does not cover the source is not read: the radius stays fixed.
    c.useEdges = useEdgeMap != 0 && EnvelopeSlot(edgeMap, 1) && gArrays.width[edgeMap] == c.width &&
                 gArrays.height[edgeMap] == c.height;
    c.edges = c.useEdges ? gArrays.data[edgeMap] : nullptr;
    c.edges16 = c.useEdges && gArrays.cellBytes[edgeMap] == CELL_U16;
    RunEnvelope(c, threaded, RangeMinMaxRows);
    return 1;
}
