// The blur loops written once over a set of vector operations V; blur_sse2.cpp and
// blur_avx2.cpp each include this file with their own V and hand out the resulting table.
// Everything here has internal linkage: the two copies are compiled for different
// processors and must never be merged by the linker.
//
// V provides, for the recursive loops (doubles, four vectors make one group of V::kGroup
// lanes): D, Set, Add, Mul, Load (8- or 16-bit samples to four vectors) and StoreResult
// (four vectors of y stored as trunc(y + slack) clamped to 0..maxValue); for the direct
// loops (16-bit lanes, V::kChunk outputs at a time): I, Widen (8- or 16-bit samples to 16-bit lanes),
// Add16, FlipSign (x ^ 0x8000), UnpackLo16, UnpackHi16, Madd, Add32, Set32, ZeroI and
// Finish (two vectors of 32-bit sums to quotients, stored as 8- or 16-bit samples).
#pragma once
#include "imaging/blur_loops.h"

namespace {

// ------------------------------------------------------------------ recursive blur

// One group of V::kGroup lines: forward with its warm-up, then backward. Each lane keeps
// y1, y2, y3 unrounded and computes ((a1 y1 + a2 y2) + a3 y3) + gain * input, exactly as
// a lone line would. The three states live in A, B and C; a step writes the new value
// over the oldest, so three steps bring the names back to their roles and the hot loops
// run three steps at a time without moving any state.
template <class V, typename T>
void FilterGroup(const RecursiveFilter &f, T *base, ptrdiff_t stride, int n)
{
    typedef typename V::D D;
    const D a1 = V::Set(f.a1), a2 = V::Set(f.a2), a3 = V::Set(f.a3), g = V::Set(f.gain);
    D A[4], B[4], C[4];   // y1, y2, y3 at the start of every group of three steps

    // oldest := ((a1 newest + a2 middle) + a3 oldest) + gain * input
    auto step = [&](const D *newest, const D *middle, D *oldest, const D *in) {
#pragma GCC unroll 4
        for (int v = 0; v < 4; v++)
            oldest[v] = V::Add(V::Add(V::Add(V::Mul(a1, newest[v]), V::Mul(a2, middle[v])), V::Mul(a3, oldest[v])), V::Mul(g, in[v]));
    };
    // a step on sample x whose result, truncated and clamped, replaces the sample
    auto filterAt = [&](int x, const D *newest, const D *middle, D *oldest) {
        T *p = base + (ptrdiff_t)x * stride;
        D in[4];
        V::Load(p, in);
        step(newest, middle, oldest, in);
        V::StoreResult(p, oldest, f.maxValue);
    };
    // y1, y2, y3 := the state after one more step, for the odd steps outside the loops
    auto rotate = [&]() {
#pragma GCC unroll 4
        for (int v = 0; v < 4; v++) {
            D y3 = C[v];
            C[v] = B[v];
            B[v] = A[v];
            A[v] = y3;
        }
    };
    // steps on samples x, x + dir, ... up to end (excluded)
    auto filterRun = [&](int x, int end, int dir) {
        for (; dir * (end - x) >= 3; x += 3 * dir) {
            filterAt(x, A, B, C);
            filterAt(x + dir, C, A, B);
            filterAt(x + 2 * dir, B, C, A);
        }
        for (; x != end; x += dir) {
            filterAt(x, A, B, C);
            rotate();
        }
    };

    const int w = f.warmUp;
    D in[4];
    // initial state and forward warm-up (nothing written)
    V::Load(base + (ptrdiff_t)(f.mirror ? ReflectIndex(2 * w, n) : 0) * stride, in);
#pragma GCC unroll 4
    for (int v = 0; v < 4; v++) A[v] = B[v] = C[v] = in[v];
    for (int k = 0; k < 2 * w; k++) {
        if (f.mirror) V::Load(base + (ptrdiff_t)ReflectIndex(2 * w - k, n) * stride, in);
        step(A, B, C, in);
        rotate();
    }
    filterRun(0, n, 1);
    // backward warm-up on the last forward-filtered sample (the mirror mode goes straight on)
    if (!f.mirror) {
        V::Load(base + (ptrdiff_t)(n - 1) * stride, in);
        for (int k = 0; k < w; k++) {
            step(A, B, C, in);
            rotate();
        }
    }
    filterRun(n - 1, -1, -1);
}

template <class V, typename T>
void RecursiveLines(const RecursiveFilter &f, T *base, ptrdiff_t stride, int n)
{
    for (int l = 0; l < RECURSIVE_LANES; l += V::kGroup) FilterGroup<V>(f, base + l, stride, n);
}

// ------------------------------------------------------------------ direct blur

// Coefficient pairs for Madd: the low 16 bits multiply the first term, the high 16 bits
// the second.
inline int PairCoefficients(int first, int second) { return (first & 0xffff) | (second << 16); }

// lo, hi += a * coefficient pair's low half + b * its high half, lane by lane
template <class V>
inline void AddPair(typename V::I &lo, typename V::I &hi, typename V::I a, typename V::I b, int pair)
{
    const typename V::I c = V::Set32(pair);
    lo = V::Add32(lo, V::Madd(V::UnpackLo16(a, b), c));
    hi = V::Add32(hi, V::Madd(V::UnpackHi16(a, b), c));
}

// The outputs from i on, one at a time, with the same integer sums and quotient.
template <typename T>
void FirTail(const FirPlan &p, const T *centre, ptrdiff_t step, T *out, int i, int count)
{
    const int *k = p.taps + p.half;
    for (; i < count; i++) {
        uint32_t s = (uint32_t)k[0] * centre[i];
        for (int t = 1; t <= p.half; t++) s += (uint32_t)k[t] * (centre[i - (ptrdiff_t)t * step] + centre[i + (ptrdiff_t)t * step]);
        out[i] = (T)FirQuotient(p, s);
    }
}

// 8-bit samples: the two samples at distance t from the centre are added first (at most
// 510, a 16-bit lane), then the terms are taken two at a time: centre and t = 1, then
// t = 2 and 3, and so on; each Madd gives exact 32-bit sums of two products.
template <class V>
void Fir8(const FirPlan &p, const uint8_t *base, ptrdiff_t step, uint8_t *out, int count)
{
    typedef typename V::I I;
    const int o = p.half;
    const int *k = p.taps + o;   // k[t] is the weight at distance t
    int pairs[129];
    for (int t = 0; t <= o; t += 2) pairs[t / 2] = PairCoefficients(k[t], t + 1 <= o ? k[t + 1] : 0);
    const uint8_t *centre = base + (ptrdiff_t)o * step;
    auto term = [&](int t, int i) {
        if (t == 0) return V::Widen(centre + i);
        return V::Add16(V::Widen(centre - (ptrdiff_t)t * step + i), V::Widen(centre + (ptrdiff_t)t * step + i));
    };
    int i = 0;
    for (; i + V::kChunk <= count; i += V::kChunk) {
        I lo = V::ZeroI(), hi = V::ZeroI();
        for (int t = 0; t <= o; t += 2) AddPair<V>(lo, hi, term(t, i), t + 1 <= o ? term(t + 1, i) : V::ZeroI(), pairs[t / 2]);
        V::Finish(p, lo, hi, out + i);
    }
    FirTail(p, centre, step, out, i, count);
}

// 16-bit samples (up to 65535) do not fit a signed 16-bit lane: each is taken as
// x - 32768, the two samples at distance t form one Madd pair with the same weight, the
// centre is paired with zero, and 32768 * divisor is added back to the sums.
template <class V>
void Fir16(const FirPlan &p, const uint16_t *base, ptrdiff_t step, uint16_t *out, int count)
{
    typedef typename V::I I;
    const int o = p.half;
    const int *k = p.taps + o;
    const uint16_t *centre = base + (ptrdiff_t)o * step;
    const int offset = 32768 * p.divisor;
    int i = 0;
    for (; i + V::kChunk <= count; i += V::kChunk) {
        I lo = V::Set32(offset), hi = lo;
        AddPair<V>(lo, hi, V::FlipSign(V::Widen(centre + i)), V::ZeroI(), PairCoefficients(k[0], 0));
        for (int t = 1; t <= o; t++)
            AddPair<V>(lo, hi, V::FlipSign(V::Widen(centre - (ptrdiff_t)t * step + i)),
                       V::FlipSign(V::Widen(centre + (ptrdiff_t)t * step + i)), PairCoefficients(k[t], k[t]));
        V::Finish(p, lo, hi, out + i);
    }
    FirTail(p, centre, step, out, i, count);
}

template <class V>
BlurLoops MakeBlurLoops()
{
    BlurLoops loops;
    loops.recursive8 = RecursiveLines<V, uint8_t>;
    loops.recursive16 = RecursiveLines<V, uint16_t>;
    loops.fir8 = Fir8<V>;
    loops.fir16 = Fir16<V>;
    return loops;
}

}  // namespace
