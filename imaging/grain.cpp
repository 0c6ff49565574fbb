#include "imaging/grain.h"
#include "imaging/random.h"

#include <math.h>

static const double kTwoPi = 6.283185307179586;

// The next uniform value in (0, 1]: a draw of 0 counts as 1.
static double NextUniform()
{
    int d = DrawRandom() & 0x7FFF;
    return d == 0 ? 1.0 : d / 32767.0;
}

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
    double u = NextUniform();
    double g;
    switch (distribution) {
    case GRAIN_GAUSSIAN: {
        double u2 = (DrawRandom() & 0x7FFF) / 32767.0;
        double r = sqrt(-2 * log(u));
        g = a + sqrt(a > 0 ? a : 0) * (b / 30) * r * cos(kTwoPi * u2) + 20 * r * sin(kTwoPi * u2);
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
            g = u <= 0.00001 ? a - top : a + b * log(2 * u);
        else
            g = 1 - u <= 0.000005 ? a + top : a - b * log(2 * (1 - u));
        if (g >= top)
            g = a;
        break;
    default:
        g = a + (u - 0.5) * 2 * b;
        break;
    }
    return Finish(g, top);
}
