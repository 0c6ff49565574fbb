#include "imaging/grain.h"
#include "imaging/random.h"

#include <math.h>

static const double kTwoPi = 6.283185307179586;

// The uniform value of a 15-bit draw, in (0, 1]: a draw of 0 counts as 1.
static inline double Uniform(int d)
{
    return d == 0 ? 1.0 : d / 32767.0;
}

static double NextUniform()
{
    return Uniform(DrawRandom() & 0x7FFF);
}

// The transcendental factors of the Gaussian and Laplacian values for each of the 32768
// draws, computed once by the formulas themselves: a value read from the tables is the value
// the formula gives, so the tables change no result, only the time a grain value takes.
namespace {
struct DrawTables {
    double radius[32768];     // sqrt(-2 ln u) of the first draw
    double cosine[32768];     // cos(2 pi u2) and sin(2 pi u2) of the second
    double sine[32768];
    double logTwice[32768];   // ln(2u) for u <= 0.5, ln(2(1 - u)) above
    DrawTables()
    {
        for (int d = 0; d < 32768; d++) {
            const double u = Uniform(d), u2 = d / 32767.0;
            radius[d] = sqrt(-2 * log(u));
            cosine[d] = cos(kTwoPi * u2);
            sine[d] = sin(kTwoPi * u2);
            logTwice[d] = u <= 0.5 ? log(2 * u) : log(2 * (1 - u));
        }
    }
};

const DrawTables &Tables()
{
    static const DrawTables tables;   // built once, by the first caller, on any thread
    return tables;
}
}   // namespace

static int Finish(double g, int top)
{
    if (g < 0)
        return 0;
    if (g > top)
        return top;
    return (int)(g + 0.5);
}

int RandomGrainValue(int mean, int distribution, int amount, int top)
{
    const double a = mean, b = amount;
    if (distribution == GRAIN_POISSON && amount <= 0)
        return Finish(a, top);
    const int draw = DrawRandom() & 0x7FFF;
    double u = Uniform(draw);
    double g;
    switch (distribution) {
    case GRAIN_GAUSSIAN: {
        const DrawTables &t = Tables();
        const int draw2 = DrawRandom() & 0x7FFF;
        double r = t.radius[draw];
        g = a + sqrt(a > 0 ? a : 0) * (b / 30) * r * t.cosine[draw2] + 20 * r * t.sine[draw2];
        break;
    }
    case GRAIN_POISSON: {
        const double h = 2 / b;
        const double lambda = a * h;
        int count = 0;
        if (lambda < 700) {
            const double limit = exp(-lambda);
            while (u > limit && count / h <= top) {
                count++;
                u *= NextUniform();
            }
        } else {
            // e^(-lambda) is below what a double holds: the same test on logarithms
            double logU = log(u);
            while (logU > -lambda && count / h <= top) {
                count++;
                logU += log(NextUniform());
            }
        }
        g = count / h;
        break;
    }
    case GRAIN_LAPLACIAN:
        if (u <= 0.5)
            g = u <= 0.00001 ? a - top : a + b * Tables().logTwice[draw];
        else
            g = 1 - u <= 0.000005 ? a + top : a - b * Tables().logTwice[draw];
        if (g >= top)
            g = a;
        break;
    default:
        g = a + (u - 0.5) * 2 * b;
        break;
    }
    return Finish(g, top);
}
