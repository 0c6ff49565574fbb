#include "imaging/colour.h"
#include "imaging/pixels.h"

#include <stdint.h>

// ------------------------------------------------------------------ double arithmetic
// The common model on components scaled to 0..1; results multiplied by the full scale
// and truncated toward zero. Inlined into every caller, so that the 0..32768 pair, called
// for every pixel, divides by its power-of-two scale as a multiplication (the same result).

#define QV_ALWAYS_INLINE inline __attribute__((always_inline))

static QV_ALWAYS_INLINE void RgbToHslScaled(double fullScale, int r, int g, int b, int out[3])
{
    double rr = r / fullScale, gg = g / fullScale, bb = b / fullScale;
    double mx = rr, mn = rr;
    if (gg > mx) mx = gg;
    if (bb > mx) mx = bb;
    if (gg < mn) mn = gg;
    if (bb < mn) mn = bb;
    double l = (mx + mn) / 2, h = 0, s = 0;
    if (mx != mn) {
        double d = mx - mn;
        s = l < 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
        if (rr == mx)
            h = (gg - bb) / d;
        else if (gg == mx)
            h = 2 + (bb - rr) / d;
        else
            h = 4 + (rr - gg) / d;
        h /= 6;
        if (h < 0) h += 1;
    }
    out[0] = (int)(h * fullScale);
    out[1] = (int)(s * fullScale);
    out[2] = (int)(l * fullScale);
}

static QV_ALWAYS_INLINE double HueToChannel(double m1, double m2, double t)
{
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (6 * t < 1) return m1 + (m2 - m1) * 6 * t;
    if (2 * t < 1) return m2;
    if (3 * t < 2) return m1 + (m2 - m1) * (2.0 / 3.0 - t) * 6;
    return m1;
}

// greyBranch: r = g = b = L when S is 0 (the 0..32768 pair has no such branch; its
// formulas give the same there).
static QV_ALWAYS_INLINE void HslToRgbScaled(double fullScale, int h, int s, int l, int out[3], bool greyBranch)
{
    double hh = h / fullScale, ss = s / fullScale, ll = l / fullScale;
    double r, g, b;
    if (greyBranch && ss == 0) {
        r = g = b = ll;
    } else {
        double m2 = ll <= 0.5 ? ll * (1 + ss) : ll + ss - ll * ss;
        double m1 = 2 * ll - m2;
        r = HueToChannel(m1, m2, hh + 1.0 / 3.0);
        g = HueToChannel(m1, m2, hh);
        b = HueToChannel(m1, m2, hh - 1.0 / 3.0);
    }
    out[0] = (int)(r * fullScale);
    out[1] = (int)(g * fullScale);
    out[2] = (int)(b * fullScale);
}

static double CurrentFullScale() { return 255.0 * gBitDepth.depthScale; }

static inline int Pick(const int v[3], int component)
{
    return component == 0 ? v[0] : component == 1 ? v[1] : v[2];
}

// One remembered conversion per direction and thread, keyed by the input triple and the
// scale of the current bit depth (a result remembered at 8 bits is wrong at 16 bits).
struct ConversionCache {
    int key[3];
    int scale;   // 0 at the start: nothing remembered yet
    int result[3];
};
static thread_local ConversionCache tRgbToHslCache;
static thread_local ConversionCache tHslToRgbCache;

int ConvertRgbToHsl(int r, int g, int b, int component)
{
    ConversionCache &c = tRgbToHslCache;
    int scale = CurrentFullScale();
    if (c.scale != scale || c.key[0] != r || c.key[1] != g || c.key[2] != b) {
        RgbToHslScaled(scale, r, g, b, c.result);
        c.scale = scale;
        c.key[0] = r;
        c.key[1] = g;
        c.key[2] = b;
    }
    return Pick(c.result, component);
}

int ConvertHslToRgb(int h, int s, int l, int component)
{
    ConversionCache &c = tHslToRgbCache;
    int scale = CurrentFullScale();
    if (c.scale != scale || c.key[0] != h || c.key[1] != s || c.key[2] != l) {
        HslToRgbScaled(scale, h, s, l, c.result, true);
        c.scale = scale;
        c.key[0] = h;
        c.key[1] = s;
        c.key[2] = l;
    }
    return Pick(c.result, component);
}

int ConvertRgbToHslPlain(int r, int g, int b, int component)
{
    int v[3];
    RgbToHslScaled(CurrentFullScale(), r, g, b, v);
    return Pick(v, component);
}

int ConvertHslToRgbPlain(int h, int s, int l, int component)
{
    int v[3];
    HslToRgbScaled(CurrentFullScale(), h, s, l, v, true);
    return Pick(v, component);
}

void ConvertRgbToHslPlainOn(int fullScale, int r, int g, int b, int out[3])
{
    RgbToHslScaled(fullScale, r, g, b, out);
}

void ConvertHslToRgbPlainOn(int fullScale, int h, int s, int l, int out[3])
{
    HslToRgbScaled(fullScale, h, s, l, out, true);
}

void ConvertRgbToHsl15(int &r, int &g, int &b)
{
    int v[3];
    RgbToHslScaled(32768.0, r, g, b, v);
    r = v[0];
    g = v[1];
    b = v[2];
}

void ConvertHslToRgb15(int &h, int &s, int &l)
{
    int v[3];
    HslToRgbScaled(32768.0, h, s, l, v, false);
    h = v[0];
    s = v[1];
    l = v[2];
}

// ------------------------------------------------------------------ integer arithmetic

static inline int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

void ConvertRgbToHslInt(int &r, int &g, int &b)
{
    ConvertRgbToHslIntOn(gBitDepth.maxValue, gBitDepth.halfValue, r, g, b);
}

void ConvertRgbToHslIntOn(int maxValue, int halfValue, int &r, int &g, int &b)
{
    const int M = maxValue, half = halfValue;
    r = Clamp255(r);
    g = Clamp255(g);
    b = Clamp255(b);
    int mx = r, mn = r;
    if (g > mx) mx = g;
    if (b > mx) mx = b;
    if (g < mn) mn = g;
    if (b < mn) mn = b;
    // lightness stays on the 0..255 input scale
    int l = (mx + mn) / 2, h = 0, s = 0;
    if (mx != mn) {
        int d = mx - mn;
        s = l < half ? M * d / (mx + mn) : M * d / (2 * M - mx - mn);
        if (r == mx)
            h = M * (g - b) / d;
        else if (g == mx)
            h = 2 * M + M * (b - r) / d;
        else
            h = 4 * M + M * (r - g) / d;
        h /= 6;
        if (h < 0) h += M;
    }
    r = h;
    g = s;
    b = l;
}

// The products are those of 32-bit integers for every input in range; they are formed in
// 64 bits so that out-of-range inputs cannot overflow.
static int HueToChannelInt(int64_t m1, int64_t m2, int64_t t, int64_t M)
{
    int64_t d = m2 - m1, twoThirds = 2 * M / 3;
    if (t < 0) t += M;
    if (t > M) t -= M;
    if (6 * t < M) return (int)(m1 + d * t * 6 / M);
    if (2 * t < M) return (int)m2;
    if (3 * t < 2 * M) return (int)(m1 + (twoThirds - t) * d * 6 / M);
    return (int)m1;
}

void ConvertHslToRgbInt(int &h, int &s, int &l)
{
    ConvertHslToRgbIntOn(gBitDepth.maxValue, gBitDepth.halfValue, h, s, l);
}

void ConvertHslToRgbIntOn(int maxValue, int halfValue, int &h, int &s, int &l)
{
    const int64_t M = maxValue, half = halfValue, third = M / 3;
    int64_t H = h, S = s, L = l;
    int64_t m2 = L <= half ? (M + S) * L / M : L + S - L * S / M;
    int64_t m1 = 2 * L - m2;
    h = HueToChannelInt(m1, m2, H + third, M);
    s = HueToChannelInt(m1, m2, H, M);
    l = HueToChannelInt(m1, m2, H - third, M);
}
