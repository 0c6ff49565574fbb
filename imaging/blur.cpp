#include "imaging/blur.h"
#include "imaging/arrays.h"
#include "imaging/threads.h"

#include <emmintrin.h>
#include <math.h>
#include <stdint.h>
#include <string.h>
#include <vector>

FirBlurState gFirBlurState;

// ------------------------------------------------------------------ shared pieces

static bool BlurrableSlot(int slot)
{
    return slot >= 0 && slot < ARRAY_SLOTS && gArrays.data[slot] &&
           (gArrays.cellBytes[slot] == CELL_U8 || gArrays.cellBytes[slot] == CELL_U16);
}

static inline int CellMax(int cellBytes) { return cellBytes == CELL_U8 ? 255 : 32768; }

// Position p reflected into 0..n-1 about both ends, without repeating the end samples;
// rows shorter than a kernel or a warm-up keep reflecting, so every read stays in the row.
static inline int Reflect(int p, int n)
{
    if (n <= 1) return 0;
    int period = 2 * (n - 1);
    p %= period;
    if (p < 0) p += period;
    return p < n ? p : period - p;
}

static int PassParts()
{
    int n = GetCpuCount();
    return n > BLUR_MAX_PARTS ? BLUR_MAX_PARTS : n;
}

struct PassCall {
    void (*pass)(int part);
    int *countField;
};

static void RunPassPart(int part, void *context) { ((PassCall *)context)->pass(part); }
static void SetPassCount(int count, void *context) { *((PassCall *)context)->countField = count; }

// Runs one pass on n parts: part 0 on the caller, the others on parked threads; the count
// that actually runs is stored in *countField before any part starts.
static void RunPass(int n, void (*pass)(int), int *countField)
{
    if (n < 2) {
        *countField = 1;
        pass(0);
        return;
    }
    PassCall call = {pass, countField};
    RunParts(n, RunPassPart, &call, SetPassCount);
}

// ------------------------------------------------------------------ direct blur

void BuildFirKernel(int radiusTimes10, int trimKernel, FirKernel &k)
{
    double r = radiusTimes10 / 10.0;
    double f = fabs(2 * r + 1) + 1;
    int o = (int)ceil(f);
    if (o > 127) {   // beyond the window: the widest kernel
        f = fabs(2 * (BLUR_MAX_RADIUS_TIMES10 / 10.0) + 1) + 1;
        o = (int)ceil(f);
    }
    double sigma2 = f * f / (2 * log(255.0));
    int taps[256];
    taps[o] = 255;
    for (int t = 1; t <= o; t++)
        taps[o - t] = taps[o + t] = (int)(255 * exp(-(double)t * t / (2 * sigma2)));
    int a = 0;
    if (trimKernel) {
        for (int i = 0; i <= o; i++)
            if (taps[i] < 10) a = i + 1;
    }
    k.halfWidth = o - a;
    k.divisor = 0;
    for (int j = 0; j <= 2 * k.halfWidth; j++) {
        k.taps[j] = taps[j + a];
        k.divisor += k.taps[j];
    }
}

// acc[i] += t * src[i] for n samples, eight at a time: 16-bit samples times a tap of at
// most 255 give exact 32-bit products (low and high halves of the 16-bit multiply).
static inline void MultiplyAdd(uint32_t *acc, const uint16_t *src, int n, int t)
{
    const __m128i tv = _mm_set1_epi16((short)t);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m128i v = _mm_loadu_si128((const __m128i *)(src + i));
        __m128i lo = _mm_mullo_epi16(v, tv), hi = _mm_mulhi_epu16(v, tv);
        __m128i a0 = _mm_loadu_si128((const __m128i *)(acc + i));
        __m128i a1 = _mm_loadu_si128((const __m128i *)(acc + i + 4));
        _mm_storeu_si128((__m128i *)(acc + i), _mm_add_epi32(a0, _mm_unpacklo_epi16(lo, hi)));
        _mm_storeu_si128((__m128i *)(acc + i + 4), _mm_add_epi32(a1, _mm_unpackhi_epi16(lo, hi)));
    }
    for (; i < n; i++) acc[i] += (uint32_t)t * src[i];
}

// sum / divisor in integer division, by a multiplication: the sums stay below 2^32 and the
// divisor below 2^16, so the quotient's fraction is 0 or at least 1/divisor away from the
// next integer, and a quarter of 1/divisor covers the rounding of the double arithmetic.
struct FirQuotient {
    double inverse, bias;
    uint32_t maxValue;
    FirQuotient(const FirKernel &k, uint32_t mx) : inverse(1.0 / k.divisor), bias(0.25 / k.divisor), maxValue(mx) {}
    inline uint32_t operator()(uint32_t sum) const
    {
        uint32_t v = (uint32_t)((double)sum * inverse + bias);
        return v > maxValue ? maxValue : v;
    }
};

// One row of n samples, gathered with o reflected samples on each side (ext[o + p] holds
// sample p): acc[i] = sum_j taps[j] * ext[i + j]. The sums stay below 2^32 for every 16-bit
// sample (65535 * 255 * 255).
static void ConvolveLine(const FirKernel &k, const uint16_t *ext, uint32_t *acc, int n)
{
    memset(acc, 0, sizeof(uint32_t) * n);
    for (int j = 0; j <= 2 * k.halfWidth; j++) MultiplyAdd(acc, ext + j, n, k.taps[j]);
}

template <typename T>
static void FirRows(int part, int parts, const FirKernel &k)
{
    const int slot = gFirBlurState.slot;
    T *data = (T *)gArrays.data[slot];
    const int w = gArrays.width[slot], h = gArrays.height[slot], ch = gArrays.channels[slot];
    const int o = k.halfWidth;
    const FirQuotient quotient(k, (uint32_t)CellMax(sizeof(T)));
    std::vector<uint16_t> ext(w + 2 * o);
    std::vector<uint32_t> acc(w);
    for (int y = part; y < h; y += parts) {
        T *row = data + (size_t)y * w * ch;
        for (int c = 0; c < ch; c++) {
            for (int p = -o; p < w + o; p++) ext[p + o] = row[(size_t)Reflect(p, w) * ch + c];
            ConvolveLine(k, ext.data(), acc.data(), w);
            for (int x = 0; x < w; x++) row[(size_t)x * ch + c] = (T)quotient(acc[x]);
        }
    }
}

// The columns are taken in blocks of 64 neighbouring samples of a row (all channels), the
// blocks dealt to the parts in turn: block b goes to part b mod N. Each block is convolved
// down its rows as 64 columns side by side.
enum { COLUMN_BLOCK = 64 };

template <typename T>
static void FirColumns(int part, int parts, const FirKernel &k)
{
    const int slot = gFirBlurState.slot;
    T *data = (T *)gArrays.data[slot];
    const int h = gArrays.height[slot];
    const size_t rowSamples = (size_t)gArrays.width[slot] * gArrays.channels[slot];
    const int o = k.halfWidth;
    const FirQuotient quotient(k, (uint32_t)CellMax(sizeof(T)));
    const size_t blocks = (rowSamples + COLUMN_BLOCK - 1) / COLUMN_BLOCK;
    std::vector<uint16_t> ext((size_t)(h + 2 * o) * COLUMN_BLOCK);
    uint32_t acc[COLUMN_BLOCK];
    for (size_t b = part; b < blocks; b += parts) {
        size_t x0 = b * COLUMN_BLOCK;
        int bw = (int)(rowSamples - x0 < COLUMN_BLOCK ? rowSamples - x0 : COLUMN_BLOCK);
        for (int p = -o; p < h + o; p++) {
            const T *src = data + (size_t)Reflect(p, h) * rowSamples + x0;
            uint16_t *e = &ext[(size_t)(p + o) * COLUMN_BLOCK];
            for (int i = 0; i < bw; i++) e[i] = src[i];
        }
        for (int y = 0; y < h; y++) {
            memset(acc, 0, sizeof(acc));
            for (int j = 0; j <= 2 * o; j++) MultiplyAdd(acc, &ext[(size_t)(y + j) * COLUMN_BLOCK], COLUMN_BLOCK, k.taps[j]);
            T *dst = data + (size_t)y * rowSamples + x0;
            for (int i = 0; i < bw; i++) dst[i] = (T)quotient(acc[i]);
        }
    }
}

static inline int FirParts()
{
    return gFirBlurState.threadCount > 0 ? gFirBlurState.threadCount : 1;
}

void BlurRowsGaussian(int part)
{
    if (!BlurrableSlot(gFirBlurState.slot)) return;
    FirKernel k;
    BuildFirKernel(gFirBlurState.radiusTimes10, gFirBlurState.trimKernel, k);
    if (gArrays.cellBytes[gFirBlurState.slot] == CELL_U8)
        FirRows<uint8_t>(part, FirParts(), k);
    else
        FirRows<uint16_t>(part, FirParts(), k);
}

void BlurColumnsGaussian(int part)
{
    if (!BlurrableSlot(gFirBlurState.slot)) return;
    FirKernel k;
    BuildFirKernel(gFirBlurState.radiusTimes10, gFirBlurState.trimKernel, k);
    if (gArrays.cellBytes[gFirBlurState.slot] == CELL_U8)
        FirColumns<uint8_t>(part, FirParts(), k);
    else
        FirColumns<uint16_t>(part, FirParts(), k);
}

int BlurGaussian(int slot, int radiusTimes10, int trimKernel, int useThreads)
{
    if (!BlurrableSlot(slot))
        return 0;
    gFirBlurState.slot = slot;
    gFirBlurState.radiusTimes10 = radiusTimes10;
    gFirBlurState.trimKernel = trimKernel;
    int n = useThreads > 0 ? PassParts() : 1;
    gFirBlurState.threadCount = n;
    RunPass(n, BlurRowsGaussian, &gFirBlurState.threadCount);
    gFirBlurState.threadCount = n;
    RunPass(n, BlurColumnsGaussian, &gFirBlurState.threadCount);
    return 1;
}

// ------------------------------------------------------------------ recursive blur
// Young and van Vliet's third-order filter with q = radius used directly.

struct RecursiveFilter {
    double a1, a2, a3, gain;   // b1/b0, b2/b0, b3/b0, B
    int warmUp;                // w
    int mirror;                // edge mode 0
    double maxValue;
};

static RecursiveFilter MakeRecursiveFilter(int slot, int radiusTimes10, int edgeMode)
{
    double q = radiusTimes10 / 10.0;
    double b0 = 1.57825 + 2.44413 * q + 1.4281 * q * q + 0.422205 * q * q * q;
    double b1 = 2.44413 * q + 2.85619 * q * q + 1.26661 * q * q * q;
    double b2 = -(1.4281 * q * q + 1.26661 * q * q * q);
    double b3 = 0.422205 * q * q * q;
    RecursiveFilter f;
    f.a1 = b1 / b0;
    f.a2 = b2 / b0;
    f.a3 = b3 / b0;
    f.gain = 1 - (b1 + b2 + b3) / b0;
    int w = radiusTimes10 / 10;
    if (gArrays.width[slot] / 2 < w) w = gArrays.width[slot] / 2;
    if (gArrays.height[slot] / 2 < w) w = gArrays.height[slot] / 2;
    f.warmUp = w < 0 ? 0 : w;
    f.mirror = edgeMode == 0;
    f.maxValue = CellMax(gArrays.cellBytes[slot]);
    return f;
}

// Eight lines filtered side by side (independent chains keep the processor busy): line l's
// sample x is buf[x * 8 + l]; all eight have n samples. Forward then backward, in place,
// every stored sample truncated and clamped to the cell range; the state keeps y unrounded.
enum { LANES = 8 };
// Stored samples are y truncated. The sum of the coefficients is 1 only up to rounding, so
// a constant line settles a hair below its value; this slack keeps it from losing a level.
// It is far below any step of the filter's own arithmetic.
static const double kTruncSlack = 1e-6;

namespace {

// One step of the filter for the eight lanes, as four pairs; y keeps the order of the
// formula, (a1 y1 + a2 y2) + a3 y3 + B input, so every lane computes what a lone line would.
// Line l's sample x is buf[x * 8 + l] (ints: the samples are whole numbers throughout).
struct LaneFilter {
    __m128d a1, a2, a3, g, slack, mx, zero;
    __m128d y1[4], y2[4], y3[4];

    explicit LaneFilter(const RecursiveFilter &f)
        : a1(_mm_set1_pd(f.a1)), a2(_mm_set1_pd(f.a2)), a3(_mm_set1_pd(f.a3)), g(_mm_set1_pd(f.gain)),
          slack(_mm_set1_pd(kTruncSlack)), mx(_mm_set1_pd(f.maxValue)), zero(_mm_setzero_pd())
    {
    }
    static inline __m128d Load(const int32_t *in) { return _mm_cvtepi32_pd(_mm_loadl_epi64((const __m128i *)in)); }
    void Start(const int32_t *in)
    {
        for (int v = 0; v < 4; v++) y1[v] = y2[v] = y3[v] = Load(in + 2 * v);
    }
    inline __m128d Next(int v, __m128d in)
    {
        __m128d y = _mm_add_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(a1, y1[v]), _mm_mul_pd(a2, y2[v])),
                                          _mm_mul_pd(a3, y3[v])),
                               _mm_mul_pd(g, in));
        y3[v] = y2[v];
        y2[v] = y1[v];
        y1[v] = y;
        return y;
    }
    // steps without storing
    inline void Feed(const int32_t *in)
    {
        for (int v = 0; v < 4; v++) Next(v, Load(in + 2 * v));
    }
    // a step whose result, truncated and clamped to the cell range, replaces the input
    inline void Filter(int32_t *s)
    {
        for (int v = 0; v < 4; v++) {
            __m128d y = Next(v, Load(s + 2 * v));
            __m128d c = _mm_max_pd(_mm_min_pd(_mm_add_pd(y, slack), mx), zero);
            _mm_storel_epi64((__m128i *)(s + 2 * v), _mm_cvttpd_epi32(c));
        }
    }
};

}  // namespace

static void FilterLanes(const RecursiveFilter &f, int32_t *buf, int n)
{
    const int w = f.warmUp;
    LaneFilter lf(f);
    // initial state and forward warm-up
    lf.Start(f.mirror ? buf + (size_t)Reflect(2 * w, n) * LANES : buf);
    for (int k = 0; k < 2 * w; k++) lf.Feed(f.mirror ? buf + (size_t)Reflect(2 * w - k, n) * LANES : buf);
    // forward pass
    for (int x = 0; x < n; x++) lf.Filter(buf + (size_t)x * LANES);
    // backward warm-up on the last forward-filtered sample (the mirror mode goes straight on)
    if (!f.mirror)
        for (int k = 0; k < w; k++) lf.Feed(buf + (size_t)(n - 1) * LANES);
    // backward pass
    for (int x = n - 1; x >= 0; x--) lf.Filter(buf + (size_t)x * LANES);
}

static inline int RecursiveParts() { return gJobState.threadCount > 0 ? gJobState.threadCount : 1; }

// Rows part, part + N, ...: every (row, channel) line of the part, eight at a time.
template <typename T>
static void RecursiveRows(int part, const RecursiveFilter &f, int slot)
{
    T *data = (T *)gArrays.data[slot];
    const int w = gArrays.width[slot], h = gArrays.height[slot], ch = gArrays.channels[slot];
    const int parts = RecursiveParts();
    std::vector<int32_t> buf((size_t)w * LANES);
    T *lineStart[LANES];
    int lines = 0;
    auto flush = [&]() {
        if (!lines) return;
        for (int l = lines; l < LANES; l++) lineStart[l] = lineStart[0];   // padding lanes
        for (int l = 0; l < LANES; l++) {
            const T *src = lineStart[l];
            int32_t *d = buf.data() + l;
            for (int x = 0; x < w; x++) d[(size_t)x * LANES] = src[(size_t)x * ch];
        }
        FilterLanes(f, buf.data(), w);
        for (int l = 0; l < lines; l++) {
            T *dst = lineStart[l];
            const int32_t *s = buf.data() + l;
            for (int x = 0; x < w; x++) dst[(size_t)x * ch] = (T)s[(size_t)x * LANES];
        }
        lines = 0;
    };
    for (int y = part; y < h; y += parts) {
        for (int c = 0; c < ch; c++) {
            lineStart[lines++] = data + (size_t)y * w * ch + c;
            if (lines == LANES) flush();
        }
    }
    flush();
}

// Columns in blocks of 64 neighbouring samples of a row, block b to part b mod N; each
// block is filtered as eight groups of eight columns.
template <typename T>
static void RecursiveColumns(int part, const RecursiveFilter &f, int slot)
{
    T *data = (T *)gArrays.data[slot];
    const int h = gArrays.height[slot];
    const size_t rowSamples = (size_t)gArrays.width[slot] * gArrays.channels[slot];
    const int parts = RecursiveParts();
    const size_t blocks = (rowSamples + COLUMN_BLOCK - 1) / COLUMN_BLOCK;
    std::vector<int32_t> buf((size_t)h * LANES);
    for (size_t b = part; b < blocks; b += parts) {
        for (size_t x0 = b * COLUMN_BLOCK; x0 < (b + 1) * COLUMN_BLOCK && x0 < rowSamples; x0 += LANES) {
            int lanes = (int)(rowSamples - x0 < LANES ? rowSamples - x0 : LANES);
            for (int y = 0; y < h; y++) {
                const T *src = data + (size_t)y * rowSamples + x0;
                int32_t *d = &buf[(size_t)y * LANES];
                if (lanes == LANES)
                    for (int l = 0; l < LANES; l++) d[l] = src[l];
                else
                    for (int l = 0; l < LANES; l++) d[l] = src[l < lanes ? l : 0];
            }
            FilterLanes(f, buf.data(), h);
            for (int y = 0; y < h; y++) {
                T *dst = data + (size_t)y * rowSamples + x0;
                const int32_t *s = &buf[(size_t)y * LANES];
                for (int l = 0; l < lanes; l++) dst[l] = (T)s[l];
            }
        }
    }
}

void BlurRowsRecursive(int part)
{
    const int slot = gJobState.jobParam0, radius = gJobState.jobParam1;
    if (!BlurrableSlot(slot) || radius <= 0) return;
    RecursiveFilter f = MakeRecursiveFilter(slot, radius, gJobState.jobParam2);
    if (gArrays.cellBytes[slot] == CELL_U8)
        RecursiveRows<uint8_t>(part, f, slot);
    else
        RecursiveRows<uint16_t>(part, f, slot);
}

void BlurColumnsRecursive(int part)
{
    const int slot = gJobState.jobParam0, radius = gJobState.jobParam1;
    if (!BlurrableSlot(slot) || radius <= 0) return;
    RecursiveFilter f = MakeRecursiveFilter(slot, radius, gJobState.jobParam2);
    if (gArrays.cellBytes[slot] == CELL_U8)
        RecursiveColumns<uint8_t>(part, f, slot);
    else
        RecursiveColumns<uint16_t>(part, f, slot);
}

int BlurGaussianRecursive(int slot, int radiusTimes10, int useThreads, int edgeMode)
{
    if (!BlurrableSlot(slot))
        return 0;
    if (radiusTimes10 <= 0)
        return 1;
    // The blur may be called from a part of a running job: that job's own values come back
    // when the blur is done.
    const int savedCount = gJobState.threadCount, saved0 = gJobState.jobParam0;
    const int saved1 = gJobState.jobParam1, saved2 = gJobState.jobParam2;
    gJobState.jobParam0 = slot;
    gJobState.jobParam1 = radiusTimes10;
    gJobState.jobParam2 = edgeMode;
    int n = useThreads > 0 ? PassParts() : 1;
    gJobState.threadCount = n;
    RunPass(n, BlurRowsRecursive, &gJobState.threadCount);
    gJobState.threadCount = n;
    RunPass(n, BlurColumnsRecursive, &gJobState.threadCount);
    gJobState.threadCount = savedCount;
    gJobState.jobParam0 = saved0;
    gJobState.jobParam1 = saved1;
    gJobState.jobParam2 = saved2;
    return 1;
}
