#include "imaging/blur.h"
#include "imaging/arrays.h"
#include "imaging/blur_loops.h"
#include "imaging/threads.h"
#include "imaging/vector_paths.h"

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

// The loops of the processor in use: AVX2 where it has it, else SSE2 (same results).
static const BlurLoops &Loops() { return Avx2PathsOn() ? Avx2BlurLoops() : Sse2BlurLoops(); }

static inline void Fir(const BlurLoops &l, const FirPlan &p, const uint8_t *base, ptrdiff_t step, uint8_t *out, int count)
{
    l.fir8(p, base, step, out, count);
}
static inline void Fir(const BlurLoops &l, const FirPlan &p, const uint16_t *base, ptrdiff_t step, uint16_t *out, int count)
{
    l.fir16(p, base, step, out, count);
}

static FirPlan MakeFirPlan(int slot)
{
    FirKernel k;
    BuildFirKernel(gFirBlurState.radiusTimes10, gFirBlurState.trimKernel, k);
    FirPlan p;
    p.half = k.halfWidth;
    memcpy(p.taps, k.taps, sizeof(p.taps));
    p.divisor = k.divisor;
    p.inverse = 1.0 / k.divisor;
    p.bias = 0.25 / k.divisor;
    p.maxValue = CellMax(gArrays.cellBytes[slot]);
    return p;
}

// Each row is copied with o reflected pixels on either side (every channel), then
// convolved from the copy back into the row: the taps of channel c lie ch samples apart.
template <typename T>
static void FirRows(int part, int parts, const FirPlan &p, const BlurLoops &loops)
{
    const int slot = gFirBlurState.slot;
    T *data = (T *)gArrays.data[slot];
    const int w = gArrays.width[slot], h = gArrays.height[slot], ch = gArrays.channels[slot];
    const int o = p.half;
    const size_t rowSamples = (size_t)w * ch;
    std::vector<T> ext((size_t)(w + 2 * o) * ch);
    for (int y = part; y < h; y += parts) {
        T *row = data + (size_t)y * rowSamples;
        for (int q = -o; q < 0; q++) memcpy(&ext[(size_t)(q + o) * ch], row + (size_t)ReflectIndex(q, w) * ch, ch * sizeof(T));
        memcpy(&ext[(size_t)o * ch], row, rowSamples * sizeof(T));
        for (int q = w; q < w + o; q++) memcpy(&ext[(size_t)(q + o) * ch], row + (size_t)ReflectIndex(q, w) * ch, ch * sizeof(T));
        Fir(loops, p, ext.data(), ch, row, (int)rowSamples);
    }
}

// The columns are taken in blocks of 64 neighbouring samples of a row (all channels), the
// blocks dealt to the parts in turn: block b goes to part b mod N. A block is copied with o
// reflected rows above and below, then convolved down its rows back into the array.
enum { COLUMN_BLOCK = 64 };

template <typename T>
static void FirColumns(int part, int parts, const FirPlan &p, const BlurLoops &loops)
{
    const int slot = gFirBlurState.slot;
    T *data = (T *)gArrays.data[slot];
    const int h = gArrays.height[slot];
    const size_t rowSamples = (size_t)gArrays.width[slot] * gArrays.channels[slot];
    const int o = p.half;
    const size_t blocks = (rowSamples + COLUMN_BLOCK - 1) / COLUMN_BLOCK;
    std::vector<T> ext((size_t)(h + 2 * o) * COLUMN_BLOCK);
    for (size_t b = part; b < blocks; b += parts) {
        size_t x0 = b * COLUMN_BLOCK;
        int bw = (int)(rowSamples - x0 < COLUMN_BLOCK ? rowSamples - x0 : COLUMN_BLOCK);
        for (int q = -o; q < h + o; q++)
            memcpy(&ext[(size_t)(q + o) * COLUMN_BLOCK], data + (size_t)ReflectIndex(q, h) * rowSamples + x0, bw * sizeof(T));
        for (int y = 0; y < h; y++) Fir(loops, p, &ext[(size_t)y * COLUMN_BLOCK], COLUMN_BLOCK, data + (size_t)y * rowSamples + x0, bw);
    }
}
static inline int FirParts()
{
    return gFirBlurState.threadCount > 0 ? gFirBlurState.threadCount : 1;
}

void BlurRowsGaussian(int part)
{
    const int slot = gFirBlurState.slot;
    if (!BlurrableSlot(slot) || gArrays.width[slot] <= 0 || gArrays.height[slot] <= 0) return;
    const FirPlan p = MakeFirPlan(slot);
    if (gArrays.cellBytes[slot] == CELL_U8)
        FirRows<uint8_t>(part, FirParts(), p, Loops());
    else
        FirRows<uint16_t>(part, FirParts(), p, Loops());
}

void BlurColumnsGaussian(int part)
{
    const int slot = gFirBlurState.slot;
    if (!BlurrableSlot(slot) || gArrays.width[slot] <= 0 || gArrays.height[slot] <= 0) return;
    const FirPlan p = MakeFirPlan(slot);
    if (gArrays.cellBytes[slot] == CELL_U8)
        FirColumns<uint8_t>(part, FirParts(), p, Loops());
    else
        FirColumns<uint16_t>(part, FirParts(), p, Loops());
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

static inline void Recursive(const BlurLoops &l, const RecursiveFilter &f, uint8_t *base, ptrdiff_t stride, int n)
{
    l.recursive8(f, base, stride, n);
}
static inline void Recursive(const BlurLoops &l, const RecursiveFilter &f, uint16_t *base, ptrdiff_t stride, int n)
{
    l.recursive16(f, base, stride, n);
}

enum { LANES = RECURSIVE_LANES };

// 16 x 16 bytes transposed: out[k] holds byte k of in[0..15]. Four rounds of unpacks, each
// doubling the width of the units it interleaves.
__attribute__((always_inline)) static inline void Transpose16x16(const __m128i in[16], __m128i out[16])
{
    __m128i a[16], b[16], c[16];
    // a[k]: rows 2k, 2k+1 interleaved for columns 0-7; a[8 + k]: for columns 8-15
    for (int k = 0; k < 8; k++) {
        a[k] = _mm_unpacklo_epi8(in[2 * k], in[2 * k + 1]);
        a[k + 8] = _mm_unpackhi_epi8(in[2 * k], in[2 * k + 1]);
    }
    // b[4q + k]: rows 4k..4k+3 for columns 4q..4q+3
    for (int h = 0; h < 2; h++)
        for (int k = 0; k < 4; k++) {
            b[8 * h + k] = _mm_unpacklo_epi16(a[8 * h + 2 * k], a[8 * h + 2 * k + 1]);
            b[8 * h + 4 + k] = _mm_unpackhi_epi16(a[8 * h + 2 * k], a[8 * h + 2 * k + 1]);
        }
    // c[4q + 2m + e]: rows 8m..8m+7 for columns 4q+2e and 4q+2e+1
    for (int q = 0; q < 4; q++)
        for (int m = 0; m < 2; m++) {
            c[4 * q + 2 * m] = _mm_unpacklo_epi32(b[4 * q + 2 * m], b[4 * q + 2 * m + 1]);
            c[4 * q + 2 * m + 1] = _mm_unpackhi_epi32(b[4 * q + 2 * m], b[4 * q + 2 * m + 1]);
        }
    for (int q = 0; q < 4; q++)
        for (int e = 0; e < 2; e++) {
            out[4 * q + 2 * e] = _mm_unpacklo_epi64(c[4 * q + e], c[4 * q + 2 + e]);
            out[4 * q + 2 * e + 1] = _mm_unpackhi_epi64(c[4 * q + e], c[4 * q + 2 + e]);
        }
}

// 8 x 8 16-bit samples transposed, in three rounds.
__attribute__((always_inline)) static inline void Transpose8x8(const __m128i in[8], __m128i out[8])
{
    __m128i a[8], b[8];
    // a[k]: rows 2k, 2k+1 interleaved for columns 0-3; a[4 + k]: for columns 4-7
    for (int k = 0; k < 4; k++) {
        a[k] = _mm_unpacklo_epi16(in[2 * k], in[2 * k + 1]);
        a[k + 4] = _mm_unpackhi_epi16(in[2 * k], in[2 * k + 1]);
    }
    // b[4h + 2m + e]: rows 4m..4m+3 for columns 4h+2e and 4h+2e+1
    for (int h = 0; h < 2; h++)
        for (int m = 0; m < 2; m++) {
            b[4 * h + 2 * m] = _mm_unpacklo_epi32(a[4 * h + 2 * m], a[4 * h + 2 * m + 1]);
            b[4 * h + 2 * m + 1] = _mm_unpackhi_epi32(a[4 * h + 2 * m], a[4 * h + 2 * m + 1]);
        }
    for (int h = 0; h < 2; h++)
        for (int e = 0; e < 2; e++) {
            out[4 * h + 2 * e] = _mm_unpacklo_epi64(b[4 * h + e], b[4 * h + 2 + e]);
            out[4 * h + 2 * e + 1] = _mm_unpackhi_epi64(b[4 * h + e], b[4 * h + 2 + e]);
        }
}

// The rows of a group side by side: sample j of rows[l] goes to buf[j * LANES + l].
static void GatherLanes(uint8_t *const rows[LANES], size_t m, uint8_t *buf)
{
    size_t j = 0;
    __m128i in[16], out[16];
    for (; j + 16 <= m; j += 16) {
        for (int l = 0; l < 16; l++) in[l] = _mm_loadu_si128((const __m128i *)(rows[l] + j));
        Transpose16x16(in, out);
        for (int k = 0; k < 16; k++) _mm_storeu_si128((__m128i *)(buf + (j + k) * LANES), out[k]);
    }
    for (; j < m; j++)
        for (int l = 0; l < LANES; l++) buf[j * LANES + l] = rows[l][j];
}

static void GatherLanes(uint16_t *const rows[LANES], size_t m, uint16_t *buf)
{
    size_t j = 0;
    __m128i in[8], out[8];
    for (; j + 8 <= m; j += 8)
        for (int half = 0; half < 2; half++) {
            for (int r = 0; r < 8; r++) in[r] = _mm_loadu_si128((const __m128i *)(rows[8 * half + r] + j));
            Transpose8x8(in, out);
            for (int k = 0; k < 8; k++) _mm_storeu_si128((__m128i *)(buf + (j + k) * LANES + 8 * half), out[k]);
        }
    for (; j < m; j++)
        for (int l = 0; l < LANES; l++) buf[j * LANES + l] = rows[l][j];
}

// Back from the buffer into the first `lines` rows (the others were padding).
static void ScatterLanes(const uint8_t *buf, size_t m, uint8_t *const rows[LANES], int lines)
{
    size_t j = 0;
    __m128i in[16], out[16];
    for (; j + 16 <= m; j += 16) {
        for (int k = 0; k < 16; k++) in[k] = _mm_loadu_si128((const __m128i *)(buf + (j + k) * LANES));
        Transpose16x16(in, out);
        for (int l = 0; l < lines; l++) _mm_storeu_si128((__m128i *)(rows[l] + j), out[l]);
    }
    for (; j < m; j++)
        for (int l = 0; l < lines; l++) rows[l][j] = buf[j * LANES + l];
}

static void ScatterLanes(const uint16_t *buf, size_t m, uint16_t *const rows[LANES], int lines)
{
    size_t j = 0;
    __m128i in[8], out[8];
    for (; j + 8 <= m; j += 8)
        for (int half = 0; half < 2 && 8 * half < lines; half++) {
            for (int k = 0; k < 8; k++) in[k] = _mm_loadu_si128((const __m128i *)(buf + (j + k) * LANES + 8 * half));
            Transpose8x8(in, out);
            for (int r = 0; r < 8 && 8 * half + r < lines; r++) _mm_storeu_si128((__m128i *)(rows[8 * half + r] + j), out[r]);
        }
    for (; j < m; j++)
        for (int l = 0; l < lines; l++) rows[l][j] = buf[j * LANES + l];
}

static inline int RecursiveParts() { return gJobState.threadCount > 0 ? gJobState.threadCount : 1; }

// Rows part, part + N, ..., sixteen at a time: the rows are laid side by side in a buffer
// (every channel), each channel filtered as sixteen lines, and the rows written back.
template <typename T>
static void RecursiveRows(int part, const RecursiveFilter &f, int slot, const BlurLoops &loops)
{
    T *data = (T *)gArrays.data[slot];
    const int w = gArrays.width[slot], h = gArrays.height[slot], ch = gArrays.channels[slot];
    const int parts = RecursiveParts();
    const size_t rowSamples = (size_t)w * ch;
    std::vector<T> buf(rowSamples * LANES);
    T *rows[LANES];
    int lines = 0;
    for (int y = part; y < h; y += parts) {
        rows[lines++] = data + (size_t)y * rowSamples;
        if (lines < LANES && y + parts < h) continue;
        for (int l = lines; l < LANES; l++) rows[l] = rows[0];   // padding lanes
        GatherLanes(rows, rowSamples, buf.data());
        for (int c = 0; c < ch; c++) Recursive(loops, f, buf.data() + c * LANES, (ptrdiff_t)ch * LANES, w);
        ScatterLanes(buf.data(), rowSamples, rows, lines);
        lines = 0;
    }
}

// Columns in blocks of 64 neighbouring samples of a row, block b to part b mod N. Sixteen
// neighbouring samples of a row are sixteen lines side by side already, so the filter runs
// on the array itself; only a last group narrower than sixteen goes through a buffer.
template <typename T>
static void RecursiveColumns(int part, const RecursiveFilter &f, int slot, const BlurLoops &loops)
{
    T *data = (T *)gArrays.data[slot];
    const int h = gArrays.height[slot];
    const size_t rowSamples = (size_t)gArrays.width[slot] * gArrays.channels[slot];
    const int parts = RecursiveParts();
    const size_t blocks = (rowSamples + COLUMN_BLOCK - 1) / COLUMN_BLOCK;
    std::vector<T> narrow;
    for (size_t b = part; b < blocks; b += parts) {
        size_t end = (b + 1) * COLUMN_BLOCK < rowSamples ? (b + 1) * COLUMN_BLOCK : rowSamples;
        for (size_t x0 = b * COLUMN_BLOCK; x0 < end; x0 += LANES) {
            if (end - x0 >= LANES) {
                Recursive(loops, f, data + x0, (ptrdiff_t)rowSamples, h);
                continue;
            }
            int lanes = (int)(end - x0);
            narrow.resize((size_t)h * LANES);
            for (int y = 0; y < h; y++)
                for (int l = 0; l < LANES; l++) narrow[(size_t)y * LANES + l] = data[(size_t)y * rowSamples + x0 + (l < lanes ? l : 0)];
            Recursive(loops, f, narrow.data(), LANES, h);
            for (int y = 0; y < h; y++)
                for (int l = 0; l < lanes; l++) data[(size_t)y * rowSamples + x0 + l] = narrow[(size_t)y * LANES + l];
        }
    }
}

void BlurRowsRecursive(int part)
{
    const int slot = gJobState.jobParam0, radius = gJobState.jobParam1;
    if (!BlurrableSlot(slot) || radius <= 0 || gArrays.width[slot] <= 0 || gArrays.height[slot] <= 0) return;
    RecursiveFilter f = MakeRecursiveFilter(slot, radius, gJobState.jobParam2);
    if (gArrays.cellBytes[slot] == CELL_U8)
        RecursiveRows<uint8_t>(part, f, slot, Loops());
    else
        RecursiveRows<uint16_t>(part, f, slot, Loops());
}

void BlurColumnsRecursive(int part)
{
    const int slot = gJobState.jobParam0, radius = gJobState.jobParam1;
    if (!BlurrableSlot(slot) || radius <= 0 || gArrays.width[slot] <= 0 || gArrays.height[slot] <= 0) return;
    RecursiveFilter f = MakeRecursiveFilter(slot, radius, gJobState.jobParam2);
    if (gArrays.cellBytes[slot] == CELL_U8)
        RecursiveColumns<uint8_t>(part, f, slot, Loops());
    else
        RecursiveColumns<uint16_t>(part, f, slot, Loops());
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
