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

int GetGaussianRandomFrom(unsigned &state, int range)
{
    double spread = range == 32768 ? 54.61333333333334 : range / 60.0;
    double mid = (double)(range / 2);
    double u = (DrawRandomFrom(state) & 0x7FFF) / 32767.0;
    if (u == 0) u = 1;
    double f = sqrt(-2.0 * log(u));
    double theta = (DrawRandomFrom(state) & 0x7FFF) / 32767.0 * 2.0 * M_PI;
    if (range <= 0)   // no spread to draw from (a negative range has no square root)
        return 0;
    double r = cos(theta) * f * (sqrt(mid) * spread) + mid + sin(theta) * f * 20.0;
    if (r < 0) return 0;
    if (r > range) return range;
    return (int)(r + 0.5);
}

int GetGaussianRandom(int range) { return GetGaussianRandomFrom(tRandomState, range); }
