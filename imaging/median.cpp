#include "imaging/median.h"
#include "imaging/arrays.h"
#include "imaging/progress.h"
#include "imaging/sample_grid.h"
#include "imaging/threads.h"
#include "imaging/work_arrays.h"
#include "framework/events.h"

#include <emmintrin.h>
#include <stdint.h>
#include <string.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

enum { TOP_16 = 32640 };

// The 256-bin histogram of 1-byte data with the running median m and the count lt of the
// window's values below m.
struct Histogram8 {
    uint16_t counts[256];
    int m = 0, lt = 0;

    Histogram8() { memset(counts, 0, sizeof counts); }
    static int Value(int v) { return v; }
    void Add(int v)
    {
        counts[v]++;
        lt += v < m;
    }
    void Remove(int v)
    {
        counts[v]--;
        lt -= v < m;
    }
    // One step right: the leaving value out, the entering one in.
    void Replace(int out, int in)
    {
        counts[out]--;
        counts[in]++;
        lt += (in < m) - (out < m);
    }
    // Moves m until position pos of the sorted window holds m: lt <= pos < lt + counts[m].
    int Settle(int pos)
    {
        while (lt > pos) {
            m--;
            lt -= counts[m];
        }
        while (lt + counts[m] <= pos) {
            lt += counts[m];
            m++;
        }
        return m;
    }
    void Restart() { m = lt = 0; }
};

// 2-byte data (0..32640): the fine histogram of every value and a coarser one of value / 8;
// the count of a coarse 128-wide range (value / 128) is the sum of its sixteen value / 8
// counters. The running state is the coarse range cb holding the median and the count lt of
// the values in the ranges below it: moving the median changes cb by a range or two, and the
// exact value inside the range is found without branches, from prefix sums of eight counters
// at a time compared with the position, first among the range's sixteen value / 8 counters,
// then among the eight values of the one found. A window holds at most 33 * 33 values, so
// every count fits a 16-bit counter.
struct Histogram16 {
    alignas(16) uint16_t fine[256 * 128];
    alignas(16) uint16_t mid[256 * 16];
    int cb = 0, lt = 0;

    Histogram16()
    {
        memset(fine, 0, sizeof fine);
        memset(mid, 0, sizeof mid);
    }
    static int Value(int v) { return v > TOP_16 ? TOP_16 : v; }
    void Add(int v)
    {
        fine[v]++;
        mid[v >> 3]++;
        lt += (v >> 7) < cb;
    }
    void Remove(int v)
    {
        fine[v]--;
        mid[v >> 3]--;
        lt -= (v >> 7) < cb;
    }
    void Replace(int out, int in)
    {
        Remove(out);
        Add(in);
    }
    // The count of coarse range b: its sixteen value / 8 counters added up.
    int Coarse(int b) const
    {
        const __m128i *p = (const __m128i *)(mid + b * 16);
        __m128i x = _mm_add_epi16(_mm_load_si128(p), _mm_load_si128(p + 1));
        x = _mm_add_epi16(x, _mm_srli_si128(x, 8));
        x = _mm_add_epi16(x, _mm_srli_si128(x, 4));
        x = _mm_add_epi16(x, _mm_srli_si128(x, 2));
        return _mm_cvtsi128_si32(x) & 0xFFFF;
    }
    // Inclusive prefix sums of eight 16-bit counters.
    static __m128i Prefix8(__m128i x)
    {
        x = _mm_add_epi16(x, _mm_slli_si128(x, 2));
        x = _mm_add_epi16(x, _mm_slli_si128(x, 4));
        return _mm_add_epi16(x, _mm_slli_si128(x, 8));
    }
    // The first of count counters (a multiple of 8) whose running sum exceeds k, and the
    // running sum before it; the counters must add up to more than k.
    static int FirstAbove(const uint16_t *counters, int count, int k, int *before)
    {
        const __m128i key = _mm_set1_epi16((short)k);
        int base = 0;
        for (int i = 0;; i += 8) {
            __m128i prefix = _mm_add_epi16(Prefix8(_mm_load_si128((const __m128i *)(counters + i))), _mm_set1_epi16((short)base));
            int mask = _mm_movemask_epi8(_mm_cmpgt_epi16(prefix, key));
            if (mask || i + 8 >= count) {
                int lane = mask ? __builtin_ctz(mask) / 2 : 7;
                alignas(16) uint16_t sums[8];
                _mm_store_si128((__m128i *)sums, prefix);
                *before = sums[lane] - counters[i + lane];
                return i + lane;
            }
            base = _mm_extract_epi16(prefix, 7);
        }
    }
    int Settle(int pos)
    {
        while (lt > pos)
            lt -= Coarse(--cb);
        for (int c; lt + (c = Coarse(cb)) <= pos; cb++)
            lt += c;
        int k = pos - lt, before;
        int group = cb * 16 + FirstAbove(mid + cb * 16, 16, k, &before);
        k -= before;
        return group * 8 + FirstAbove(fine + group * 8, 8, k, &before);
    }
    void Restart() { cb = lt = 0; }
};

struct MedianCall {
    SampleGrid source;
    int destination;
    int radius;
    int domainX, domainY;   // source position of the destination's stored cell (0, 0)
    int cols, rows;         // destination cells filled
    int channels;
    int parts;
    const ProgressPair *progress;
};

template <typename S, typename D, typename H>
void MedianRows(const MedianCall &call, int part)
{
    const int r = call.radius, side = 2 * r + 1, pos = 2 * r * (r + 1);
    const SampleGrid &g = call.source;
    // sample offsets of every column a window touches, clamped to the source
    std::vector<int64_t> column(call.cols + 2 * r);
    for (int x = 0; x < call.cols + 2 * r; x++)
        column[x] = (int64_t)(g.ClampX(call.domainX + x - r) - g.originX) * g.pixelStride;
    std::vector<const S *> window(side);
    const int destWidth = gArrays.width[call.destination], destStride = gArrays.channels[call.destination];
    D *dest = (D *)gArrays.data[call.destination];
    const int destTop = sizeof(D) == 1 ? 255 : 65535;
    std::unique_ptr<H> histogram(new H);
    H &h = *histogram;
    for (int j = part; j < call.rows; j += call.parts) {
        if (part == 0 && call.progress && ReportProgress(call.progress->done + j, call.progress->total) != 0)
            SetCancelResult();
        for (int t = 0; t < side; t++)
            window[t] = (const S *)g.Row(call.domainY + j - r + t);
        D *out = dest + (int64_t)j * destWidth * destStride;
        for (int c = 0; c < call.channels; c++) {
            // columns are indexed from the window's left edge: cell x covers x .. x + 2r
            auto addColumn = [&](int x) {
                const int64_t o = column[x] + c;
                for (int t = 0; t < side; t++) h.Add(H::Value(window[t][o]));
            };
            auto removeColumn = [&](int x) {
                const int64_t o = column[x] + c;
                for (int t = 0; t < side; t++) h.Remove(H::Value(window[t][o]));
            };
            h.Restart();
            for (int x = 0; x < side; x++) addColumn(x);
            for (int x = 0;; x++) {
                int v = h.Settle(pos);
                out[(int64_t)x * destStride + c] = (D)(v > destTop ? destTop : v);
                if (x + 1 >= call.cols)
                    break;
                const int64_t leaving = column[x] + c, entering = column[x + side] + c;
                for (int t = 0; t < side; t++) h.Replace(H::Value(window[t][leaving]), H::Value(window[t][entering]));
            }
            // empty the histogram for the next row or channel
            for (int x = call.cols - 1; x < call.cols - 1 + side; x++) removeColumn(x);
        }
    }
}

template <typename S>
void MedianPartOf(const MedianCall &call, int part)
{
    if (gArrays.cellBytes[call.destination] == CELL_U8)
        MedianRows<S, uint8_t, typename std::conditional<sizeof(S) == 1, Histogram8, Histogram16>::type>(call, part);
    else
        MedianRows<S, uint16_t, typename std::conditional<sizeof(S) == 1, Histogram8, Histogram16>::type>(call, part);
}

void MedianPart(int part, void *context)
{
    const MedianCall &call = *(const MedianCall *)context;
    if (call.source.cellBytes == 1)
        MedianPartOf<uint8_t>(call, part);
    else
        MedianPartOf<uint16_t>(call, part);
}

} // namespace

int MedianFilter(int source, int destination, int radius, int threaded, const ProgressPair *progress)
{
    if (!IsPrimitiveArray(destination) || source == destination)
        return 0;
    MedianCall call = {};
    call.destination = destination;
    call.radius = radius < MEDIAN_MIN_RADIUS ? MEDIAN_MIN_RADIUS : radius > MEDIAN_MAX_RADIUS ? MEDIAN_MAX_RADIUS : radius;
    call.progress = progress;
    call.parts = 1;
    const int destWidth = gArrays.width[destination], destHeight = gArrays.height[destination];
    if (source == MEDIAN_SOURCE_IMAGE) {
        const WorkRect &r = gFilterState.workRect;
        const int b = gArrays.border[destination];
        call.source = ImageSampleGrid();
        call.domainX = r.left - b;
        call.domainY = r.top - b;
        call.cols = std::min(r.right - r.left + 2 * b, destWidth);
        call.rows = std::min(r.bottom - r.top + 2 * b, destHeight);
    } else {
        if (!IsPrimitiveArray(source))
            return 0;
        call.source = ArraySampleGrid(source);
        call.cols = destWidth;
        call.rows = destHeight;
    }
    call.channels = std::min(call.source.channels, gArrays.channels[destination]);
    if (call.source.Empty() || call.cols <= 0 || call.rows <= 0 || call.channels <= 0)
        return 1;
    int n = PrimitivePartCount(threaded);
    if (n < 2)
        MedianPart(0, &call);
    else
        RunParts(n, MedianPart, &call, [](int count, void *c) { ((MedianCall *)c)->parts = count; });
    return 1;
}
