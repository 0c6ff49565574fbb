// The blur loops for AVX2: four doubles or sixteen 16-bit lanes per vector. Built with
// -mavx2 -ffp-contract=off and no FMA target (a fused multiply-add would round differently
// from the SSE2 loops), and with the assembler told to use unaligned moves, since GCC for
// 64-bit Windows keeps the stack aligned to 16 bytes only and a 256-bit register spilled
// with an aligned move would fault. Only called when the processor has AVX2.
#include "imaging/blur_loops_impl.h"

#include <immintrin.h>
#include <string.h>

#if defined(__FMA__) || defined(__FP_FAST_FMA)
#error "the AVX2 blur loops must be built without FMA: results would differ from the SSE2 loops"
#endif

namespace {

struct Avx2 {
    // ---- recursive loops: a group is four vectors of four doubles
    typedef __m256d D;
    enum { kGroup = 16 };
    static D Set(double v) { return _mm256_set1_pd(v); }
    static D Add(D a, D b) { return _mm256_add_pd(a, b); }
    static D Mul(D a, D b) { return _mm256_mul_pd(a, b); }
    // four samples at a time widened straight from memory: no shuffles between halves
    static __m128i Load4(const uint8_t *p)
    {
        int v;
        memcpy(&v, p, 4);
        return _mm_cvtepu8_epi32(_mm_cvtsi32_si128(v));
    }
    static __m128i Load4(const uint16_t *p) { return _mm_cvtepu16_epi32(_mm_loadl_epi64((const __m128i *)p)); }
    template <typename T>
    static void Load(const T *p, D d[4])
    {
        for (int v = 0; v < 4; v++) d[v] = _mm256_cvtepi32_pd(Load4(p + 4 * v));
    }
    // trunc(y + slack) clamped to 0..maxValue: the upper bound in doubles, the lower one by
    // the saturating packs (a negative value becomes 0).
    static void Truncate(const D y[4], double maxValue, __m128i t[4])
    {
        const D slack = _mm256_set1_pd(RECURSIVE_SLACK), mx = _mm256_set1_pd(maxValue);
        t[0] = _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_add_pd(y[0], slack), mx));
        t[1] = _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_add_pd(y[1], slack), mx));
        t[2] = _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_add_pd(y[2], slack), mx));
        t[3] = _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_add_pd(y[3], slack), mx));
    }
    static void StoreResult(uint8_t *p, const D y[4], double maxValue)
    {
        __m128i t[4];
        Truncate(y, maxValue, t);
        _mm_storeu_si128((__m128i *)p, _mm_packus_epi16(_mm_packs_epi32(t[0], t[1]), _mm_packs_epi32(t[2], t[3])));
    }
    static void StoreResult(uint16_t *p, const D y[4], double maxValue)
    {
        __m128i t[4];
        Truncate(y, maxValue, t);
        _mm_storeu_si128((__m128i *)p, _mm_packus_epi32(t[0], t[1]));
        _mm_storeu_si128((__m128i *)(p + 8), _mm_packus_epi32(t[2], t[3]));
    }

    // ---- direct loops: sixteen 16-bit lanes; the 256-bit unpacks work within each 128-bit
    // half, so the sums hold outputs 0-3 and 8-11 (lo) and 4-7 and 12-15 (hi), and the
    // in-half pack at the end puts them back in order.
    typedef __m256i I;
    enum { kChunk = 16 };
    static I ZeroI() { return _mm256_setzero_si256(); }
    static I Widen(const uint8_t *p) { return _mm256_cvtepu8_epi16(_mm_loadu_si128((const __m128i *)p)); }
    static I Widen(const uint16_t *p) { return _mm256_loadu_si256((const __m256i *)p); }
    static I Add16(I a, I b) { return _mm256_add_epi16(a, b); }
    static I FlipSign(I a) { return _mm256_xor_si256(a, _mm256_set1_epi16((short)0x8000)); }
    static I UnpackLo16(I a, I b) { return _mm256_unpacklo_epi16(a, b); }
    static I UnpackHi16(I a, I b) { return _mm256_unpackhi_epi16(a, b); }
    static I Madd(I a, I b) { return _mm256_madd_epi16(a, b); }
    static I Add32(I a, I b) { return _mm256_add_epi32(a, b); }
    static I Set32(int v) { return _mm256_set1_epi32(v); }
    static I Quotients(const FirPlan &p, I s)
    {
        const __m256d inv = _mm256_set1_pd(p.inverse), bias = _mm256_set1_pd(p.bias);
        __m128i q0 = _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_castsi256_si128(s)), inv), bias));
        __m128i q1 = _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_extracti128_si256(s, 1)), inv), bias));
        return _mm256_min_epi32(_mm256_inserti128_si256(_mm256_castsi128_si256(q0), q1, 1), _mm256_set1_epi32(p.maxValue));
    }
    static void Finish(const FirPlan &p, I lo, I hi, uint8_t *out)
    {
        __m256i w = _mm256_packus_epi32(Quotients(p, lo), Quotients(p, hi));
        _mm_storeu_si128((__m128i *)out, _mm_packus_epi16(_mm256_castsi256_si128(w), _mm256_extracti128_si256(w, 1)));
    }
    static void Finish(const FirPlan &p, I lo, I hi, uint16_t *out)
    {
        _mm256_storeu_si256((__m256i *)out, _mm256_packus_epi32(Quotients(p, lo), Quotients(p, hi)));
    }
};

}  // namespace

const BlurLoops &Avx2BlurLoops()
{
    static const BlurLoops loops = MakeBlurLoops<Avx2>();
    return loops;
}
