#include "imaging/random.h"

#include <math.h>
#include <stdint.h>

static thread_local unsigned tRandomState = 1;

unsigned &RandomState() { return tRandomState; }

void SeedRandom(unsigned seed) { tRandomState = seed; }

int DrawRandomFrom(unsigned &state)
{
    state = state * 214013u + 2531011u;
    return (int)((state >> 16) & 0x7FFF);
}

int DrawRandom() { return DrawRandomFrom(tRandomState); }

int GetRandomInRange(int a, int b)
{
    int64_t lo = a < b ? a : b, hi = a < b ? b : a;
    return (int)(lo + DrawRandom() % (hi - lo + 1));
}

unsigned ReseedRandom(unsigned n)
{
    unsigned s = n + (unsigned)DrawRandom();
    SeedRandom(s);
    return s;
}

// The Box-Muller factors of each of the 32768 draws, computed once by the same expressions
// the value is made of (the radius of the first draw, the cosine and sine of the second), so
// that a value read through the tables is the value the formula gives to the last bit: the
// grain textures draw several values a pixel, and the logarithm and trigonometry were most
// of their time.
struct GaussianFactors {
    double radius[32768];
    double cosine[32768];
    double sine[32768];
    GaussianFactors()
    {
        for (int d = 0; d < 32768; d++) {
            double u = d / 32767.0;
            if (u == 0) u = 1;
            radius[d] = sqrt(-2.0 * log(u));
            double theta = d / 32767.0 * 2.0 * M_PI;
            cosine[d] = cos(theta);
            sine[d] = sin(theta);
        }
    }
};

static const GaussianFactors &Factors()
{
    static const GaussianFactors factors;   // built once, by the first caller, on any thread
    return factors;
}

int GetGaussianRandomFrom(unsigned &state, int range)
{
    const GaussianFactors &t = Factors();
    double spread = range == 32768 ? 54.61333333333334 : range / 60.0;
    double mid = (double)(range / 2);
    double f = t.radius[DrawRandomFrom(state) & 0x7FFF];
    const int angle = DrawRandomFrom(state) & 0x7FFF;
    if (range <= 0)   // no spread to draw from (a negative range has no square root)
        return 0;
    double r = t.cosine[angle] * f * (sqrt(mid) * spread) + mid + t.sine[angle] * f * 20.0;
    if (r < 0) return 0;
    if (r > range) return range;
    return (int)(r + 0.5);
}

int GetGaussianRandom(int range) { return GetGaussianRandomFrom(tRandomState, range); }
