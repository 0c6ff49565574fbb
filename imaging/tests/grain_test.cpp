// Grain values: the neutral cases, a value pinned from the generator's first draw, and the
// shape of each distribution over many draws with a fixed seed.
#include <gtest/gtest.h>
#include "imaging/grain.h"
#include "imaging/random.h"

#include <math.h>
#include <vector>

namespace {

struct Moments {
    double mean, deviation, meanAbsolute;
    int low, high;
};

Moments Draw(int mean, int distribution, int amount, int top, int count, unsigned seed = 7)
{
    SeedRandom(seed);
    std::vector<int> values(count);
    double sum = 0;
    Moments m = {0, 0, 0, top, 0};
    for (int &v : values) {
        v = RandomGrainValue(mean, distribution, amount, top);
        sum += v;
        m.low = v < m.low ? v : m.low;
        m.high = v > m.high ? v : m.high;
    }
    m.mean = sum / count;
    double squares = 0, absolute = 0;
    for (int v : values) {
        squares += (v - m.mean) * (v - m.mean);
        absolute += fabs(v - (double)mean);
    }
    m.deviation = sqrt(squares / count);
    m.meanAbsolute = absolute / count;
    return m;
}

TEST(Grain, NeutralAmountsGiveTheMean)
{
    SeedRandom(3);
    EXPECT_EQ(RandomGrainValue(128, GRAIN_UNIFORM, 0, 255), 128);
    SeedRandom(3);
    int first = DrawRandom();
    SeedRandom(3);
    EXPECT_EQ(RandomGrainValue(128, GRAIN_POISSON, 0, 255), 128);
    EXPECT_EQ(DrawRandom(), first) << "Poisson with amount 0 draws nothing";
}

TEST(Grain, TheFirstDrawOfSeedOne)
{
    // Seed 1: state 1 * 214013 + 2531011 = 2745024, (2745024 >> 16) & 0x7FFF = 41, u = 41/32767.
    // Uniform, amount 100: 128 + (0.0012513 - 0.5) * 200 = 28.25 -> (int)(28.75) = 28.
    SeedRandom(1);
    EXPECT_EQ(RandomGrainValue(128, GRAIN_UNIFORM, 100, 255), 28);
    // Laplacian, amount 10: u <= 0.5, 128 + 10 ln(2 * 41/32767) = 128 - 59.9 = 68.1 -> 68.
    SeedRandom(1);
    EXPECT_EQ(RandomGrainValue(128, GRAIN_LAPLACIAN, 10, 255), 68);
    // An unknown distribution is uniform.
    SeedRandom(1);
    EXPECT_EQ(RandomGrainValue(128, 9, 100, 255), 28);
}

TEST(Grain, DistributionsOverManyDraws)
{
    const int n = 200000;
    // Uniform, amount 40: 128 + (u - 0.5) * 80 lies in 88..168, mean 128, deviation
    // 80 / sqrt(12) = 23.09.
    Moments u = Draw(128, GRAIN_UNIFORM, 40, 255, n);
    EXPECT_NEAR(u.mean, 128, 0.3);
    EXPECT_NEAR(u.deviation, 23.09, 0.3);
    EXPECT_EQ(u.low, 88);
    EXPECT_EQ(u.high, 168);
    // Gaussian, amount 30: sqrt(128) * 1 * r cos + 20 r sin, whose variance is 128 + 400 = 528
    // (deviation 22.98), around 128.
    Moments g = Draw(128, GRAIN_GAUSSIAN, 30, 255, n);
    EXPECT_NEAR(g.mean, 128, 0.3);
    EXPECT_NEAR(g.deviation, 22.98, 0.4);
    // Poisson, amount 4: h = 0.5, the count is Poisson(128 * 0.5 = 64) and the value
    // count / 0.5: mean 128, deviation 2 * sqrt(64) = 16.
    Moments p = Draw(128, GRAIN_POISSON, 4, 255, n);
    EXPECT_NEAR(p.mean, 128, 0.3);
    EXPECT_NEAR(p.deviation, 16, 0.3);
    // Laplacian, amount 10: |g - a| is exponential with mean 10.
    Moments l = Draw(128, GRAIN_LAPLACIAN, 10, 255, n);
    EXPECT_NEAR(l.mean, 128, 0.3);
    EXPECT_NEAR(l.meanAbsolute, 10, 0.3);
}

TEST(Grain, ResultsStayWithinTheScale)
{
    // wide uniform grain clips at both ends of the 8-bit scale
    Moments u = Draw(128, GRAIN_UNIFORM, 300, 255, 20000);
    EXPECT_EQ(u.low, 0);
    EXPECT_EQ(u.high, 255);
    // on the 16-bit scale a huge Poisson mean ends at top without counting for ever
    Moments p = Draw(32768, GRAIN_POISSON, 1, 32768, 20);
    EXPECT_LE(p.high, 32768);
    EXPECT_GE(p.low, 32000);
    // Laplacian values at or above top fall back to the mean
    Moments l = Draw(250, GRAIN_LAPLACIAN, 40, 255, 20000);
    EXPECT_LE(l.high, 255);
    EXPECT_GT(l.mean, 200);
}

TEST(Grain, TheSameSeedGivesTheSameGrain)
{
    for (int distribution : {GRAIN_UNIFORM, GRAIN_GAUSSIAN, GRAIN_POISSON, GRAIN_LAPLACIAN}) {
        SeedRandom(11);
        std::vector<int> a, b;
        for (int i = 0; i < 100; i++) a.push_back(RandomGrainValue(100, distribution, 20, 255));
        SeedRandom(11);
        for (int i = 0; i < 100; i++) b.push_back(RandomGrainValue(100, distribution, 20, 255));
        EXPECT_EQ(a, b) << distribution;
    }
}

} // namespace

namespace {

// The formulas as written, on draws of the same generator: the values the grain must give.
int GaussianByFormula(double a, double b, int top, unsigned &state)
{
    int d = DrawRandomFrom(state);
    double u = d == 0 ? 1.0 : d / 32767.0;
    double u2 = DrawRandomFrom(state) / 32767.0;
    double r = sqrt(-2 * log(u));
    const double twoPi = 6.283185307179586;
    double g = a + sqrt(a) * (b / 30) * r * cos(twoPi * u2) + 20 * r * sin(twoPi * u2);
    return g < 0 ? 0 : g > top ? top : (int)(g + 0.5);
}

int LaplacianByFormula(double a, double b, int top, unsigned &state)
{
    int d = DrawRandomFrom(state);
    double u = d == 0 ? 1.0 : d / 32767.0;
    double g;
    if (u <= 0.5)
        g = u <= 0.00001 ? a - top : a + b * log(2 * u);
    else
        g = 1 - u <= 0.000005 ? a + top : a - b * log(2 * (1 - u));
    if (g >= top)
        g = a;
    return g < 0 ? 0 : g > top ? top : (int)(g + 0.5);
}

TEST(Grain, GaussianAndLaplacianValuesAreTheFormulasForEveryDraw)
{
    // 300,000 values touch every one of the 32768 draws many times, in both places of the pair
    for (int amount : {1, 30, 100}) {
        SeedRandom(11);
        unsigned state = 11;
        for (int i = 0; i < 300000; i++) {
            ASSERT_EQ(RandomGrainValue(128, GRAIN_GAUSSIAN, amount, 255), GaussianByFormula(128, amount, 255, state))
                << "value " << i << " amount " << amount;
        }
        SeedRandom(5);
        state = 5;
        for (int i = 0; i < 300000; i++) {
            ASSERT_EQ(RandomGrainValue(16384, GRAIN_LAPLACIAN, amount * 40, 32768),
                      LaplacianByFormula(16384, amount * 40, 32768, state))
                << "value " << i << " amount " << amount;
        }
    }
}

// The generator's own Gaussian value written out with its logarithm and trigonometry (the
// values every grain texture of the renderers was pinned with).
int GeneratorGaussianByFormula(unsigned &state, int range)
{
    double spread = range == 32768 ? 54.61333333333334 : range / 60.0;
    double mid = (double)(range / 2);
    double u = (DrawRandomFrom(state) & 0x7FFF) / 32767.0;
    if (u == 0) u = 1;
    double f = sqrt(-2.0 * log(u));
    double theta = (DrawRandomFrom(state) & 0x7FFF) / 32767.0 * 2.0 * M_PI;
    if (range <= 0)
        return 0;
    double r = cos(theta) * f * (sqrt(mid) * spread) + mid + sin(theta) * f * 20.0;
    return r < 0 ? 0 : r > range ? range : (int)(r + 0.5);
}

TEST(Grain, GeneratorGaussianIsTheFormulaForEveryDraw)
{
    // 300,000 pairs from each seed touch every one of the 32768 draws in both places of the
    // pair; the ranges of the grain texture (32768), the frame pattern (255), odd ones and
    // those with no spread; both generators must also stay in step
    for (int range : {32768, 255, 1, 7, 65535, 0, -3}) {
        unsigned a = 7u + (unsigned)range, b = a;
        for (int i = 0; i < 300000; i++)
            ASSERT_EQ(GetGaussianRandomFrom(a, range), GeneratorGaussianByFormula(b, range))
                << "value " << i << " range " << range;
        EXPECT_EQ(a, b);
    }
}

}   // namespace
