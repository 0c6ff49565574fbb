// The blur loops for SSE2, which every x86-64 processor has: two doubles or eight 16-bit
// lanes per vector.
#include "imaging/blur_loops_impl.h"

#include <emmintrin.h>

namespace {

struct Sse2 {
    // ---- recursive loops: a group is four vectors of two doubles
    typedef __m128d D;
    enum { kGroup = 8 };
    static D Set(double v) { return _mm_set1_pd(v); }
    static D Add(D a, D b) { return _mm_add_pd(a, b); }
    static D Mul(D a, D b) { return _mm_mul_pd(a, b); }
    static void ToDoubles(__m128i lo, __m128i hi, D d[4])
    {
        d[0] = _mm_cvtepi32_pd(lo);
        d[1] = _mm_cvtepi32_pd(_mm_srli_si128(lo, 8));
        d[2] = _mm_cvtepi32_pd(hi);
        d[3] = _mm_cvtepi32_pd(_mm_srli_si128(hi, 8));
    }
    static void Load(const uint8_t *p, D d[4])
    {
        const __m128i z = _mm_setzero_si128();
        __m128i v = _mm_unpacklo_epi8(_mm_loadl_epi64((const __m128i *)p), z);
        ToDoubles(_mm_unpacklo_epi16(v, z), _mm_unpackhi_epi16(v, z), d);
    }
    static void Load(const uint16_t *p, D d[4])
    {
        const __m128i z = _mm_setzero_si128();
        __m128i v = _mm_loadu_si128((const __m128i *)p);
        ToDoubles(_mm_unpacklo_epi16(v, z), _mm_unpackhi_epi16(v, z), d);
    }
    // 32-bit values packed to 16 bits as unsigned with saturation: at most 65535, and
    // negative values become 0 (SSE2 has only the signed pack)
    static __m128i PackU16(__m128i lo, __m128i hi)
    {
        const __m128i bias = _mm_set1_epi32(32768);
        __m128i w = _mm_packs_epi32(_mm_sub_epi32(lo, bias), _mm_sub_epi32(hi, bias));
        return _mm_xor_si128(w, _mm_set1_epi16((short)0x8000));
    }
    // trunc(y + slack) clamped to 0..maxValue: the upper bound in doubles, the lower one by
    // the saturating packs (a negative value becomes 0), which gives what clamping in
    // doubles before truncating would.
    static void Truncate(const D y[4], double maxValue, __m128i &lo, __m128i &hi)
    {
        const D slack = _mm_set1_pd(RECURSIVE_SLACK), mx = _mm_set1_pd(maxValue);
        __m128i t[4];
        t[0] = _mm_cvttpd_epi32(_mm_min_pd(_mm_add_pd(y[0], slack), mx));
        t[1] = _mm_cvttpd_epi32(_mm_min_pd(_mm_add_pd(y[1], slack), mx));
        t[2] = _mm_cvttpd_epi32(_mm_min_pd(_mm_add_pd(y[2], slack), mx));
        t[3] = _mm_cvttpd_epi32(_mm_min_pd(_mm_add_pd(y[3], slack), mx));
        lo = _mm_unpacklo_epi64(t[0], t[1]);
        hi = _mm_unpacklo_epi64(t[2], t[3]);
    }
    static void StoreResult(uint8_t *p, const D y[4], double maxValue)
    {
        __m128i lo, hi;
        Truncate(y, maxValue, lo, hi);
        __m128i w = _mm_packs_epi32(lo, hi);
        _mm_storel_epi64((__m128i *)p, _mm_packus_epi16(w, w));
    }
    static void StoreResult(uint16_t *p, const D y[4], double maxValue)
    {
        __m128i lo, hi;
        Truncate(y, maxValue, lo, hi);
        _mm_storeu_si128((__m128i *)p, PackU16(lo, hi));
    }

    // ---- direct loops: eight 16-bit lanes, sums in two vectors of four 32-bit lanes
    typedef __m128i I;
    enum { kChunk = 8 };
    static I ZeroI() { return _mm_setzero_si128(); }
    static I Widen(const uint8_t *p) { return _mm_unpacklo_epi8(_mm_loadl_epi64((const __m128i *)p), _mm_setzero_si128()); }
    static I Widen(const uint16_t *p) { return _mm_loadu_si128((const __m128i *)p); }
    static I Add16(I a, I b) { return _mm_add_epi16(a, b); }
    static I FlipSign(I a) { return _mm_xor_si128(a, _mm_set1_epi16((short)0x8000)); }
    static I UnpackLo16(I a, I b) { return _mm_unpacklo_epi16(a, b); }
    static I UnpackHi16(I a, I b) { return _mm_unpackhi_epi16(a, b); }
    static I Madd(I a, I b) { return _mm_madd_epi16(a, b); }
    static I Add32(I a, I b) { return _mm_add_epi32(a, b); }
    static I Set32(int v) { return _mm_set1_epi32(v); }
    // the quotients of FirQuotient, lane by lane
    static I Quotients(const FirPlan &p, I s)
    {
        const __m128d inv = _mm_set1_pd(p.inverse), bias = _mm_set1_pd(p.bias);
        __m128i q0 = _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(s), inv), bias));
        __m128i q1 = _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(_mm_srli_si128(s, 8)), inv), bias));
        __m128i q = _mm_unpacklo_epi64(q0, q1);
        const __m128i mx = _mm_set1_epi32(p.maxValue);
        __m128i over = _mm_cmpgt_epi32(q, mx);
        return _mm_or_si128(_mm_and_si128(over, mx), _mm_andnot_si128(over, q));
    }
    static void Finish(const FirPlan &p, I lo, I hi, uint8_t *out)
    {
        __m128i w = _mm_packs_epi32(Quotients(p, lo), Quotients(p, hi));
        _mm_storel_epi64((__m128i *)out, _mm_packus_epi16(w, w));
    }
    static void Finish(const FirPlan &p, I lo, I hi, uint16_t *out)
    {
        _mm_storeu_si128((__m128i *)out, PackU16(Quotients(p, lo), Quotients(p, hi)));
    }
};

}  // namespace

const BlurLoops &Sse2BlurLoops()
{
    static const BlurLoops loops = MakeBlurLoops<Sse2>();
    return loops;
}
