// The inner loops of the two Gaussian blurs, compiled twice from one source
// (blur_loops_impl.h): for SSE2, which every x86-64 processor has, and for AVX2. Each lane
// of a vector does the arithmetic of one line in the order the plain formula gives it, with
// no fused multiply-add, so both give the same results bit for bit.
#pragma once
#include <stddef.h>
#include <stdint.h>

// Position p reflected into 0..n-1 about both ends, without repeating the end samples;
// rows shorter than a kernel or a warm-up keep reflecting, so every read stays in the row.
static inline int ReflectIndex(int p, int n)
{
    if (n <= 1) return 0;
    int period = 2 * (n - 1);
    p %= period;
    if (p < 0) p += period;
    return p < n ? p : period - p;
}

// Young and van Vliet's third-order filter: y = (a1 y1 + a2 y2) + a3 y3 + gain * input.
struct RecursiveFilter {
    double a1, a2, a3, gain;   // b1/b0, b2/b0, b3/b0, B
    int warmUp;                // w
    int mirror;                // edge mode 0
    double maxValue;           // 255 or 32768
};

// The recursive loops filter this many lines side by side.
enum { RECURSIVE_LANES = 16 };
// Stored samples are trunc(y + slack). The sum of the coefficients is 1 only up to
// rounding, so a constant line settles a hair below its value; this slack keeps it from
// losing a level. It is far below any step of the filter's own arithmetic.
static const double RECURSIVE_SLACK = 1e-6;

// The direct blur's kernel as the loops use it: taps[0..2 * half] (symmetric), their sum,
// and the division by it done as a multiplication (see FirQuotient in blur.cpp).
struct FirPlan {
    int half;
    int taps[256];
    int divisor;
    double inverse, bias;
    int maxValue;
};

// sum / divisor in integer division, clamped to the cell range. The sums stay below 2^31
// and the divisor below 2^16, so the quotient's fraction is 0 or at least 1/divisor away
// from the next integer, and a quarter of 1/divisor covers the rounding of the double
// arithmetic. The vector loops compute the same two double operations per lane.
static inline uint32_t FirQuotient(const FirPlan &p, uint32_t sum)
{
    uint32_t v = (uint32_t)((double)(int32_t)sum * p.inverse + p.bias);
    return v > (uint32_t)p.maxValue ? (uint32_t)p.maxValue : v;
}

struct BlurLoops {
    // Filters RECURSIVE_LANES lines side by side, in place: line l's sample x is
    // base[x * stride + l] for x in 0..n-1. Forward then backward, every stored sample
    // truncated and clamped to 0..maxValue.
    void (*recursive8)(const RecursiveFilter &f, uint8_t *base, ptrdiff_t stride, int n);
    void (*recursive16)(const RecursiveFilter &f, uint16_t *base, ptrdiff_t stride, int n);
    // out[i] = (sum over j of taps[j] * base[j * step + i]) / divisor, for i in 0..count-1.
    void (*fir8)(const FirPlan &p, const uint8_t *base, ptrdiff_t step, uint8_t *out, int count);
    void (*fir16)(const FirPlan &p, const uint16_t *base, ptrdiff_t step, uint16_t *out, int count);
};

const BlurLoops &Sse2BlurLoops();
const BlurLoops &Avx2BlurLoops();
