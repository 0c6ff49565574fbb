/*
 * Checks conversions between RGB and HSL in three forms: functions that take a triple plus a
 * component number and return one value, integer functions that overwrite their three arguments,
 * and an integer pair on a fixed scale. The first two forms follow the depth set through
 * SetBitDepthConstants, which is shared state, so the same triple can give different results
 * before and after a call to it. Tests that set no depth and expect 8-bit values rely on that
 * being the depth at their start. Fractions are truncated, not rounded, which explains results one
 * below the exact value.
 */
#include "algorithms_fixture.h"
#include "imaging/colour.h"

#include <thread>

namespace {

using ColourTest = AlgorithmsTest;

TEST_F(ColourTest, PureColoursAt8Bits)
{
    EXPECT_EQ(ConvertRgbToHsl(255, 0, 0, 0), 0);
    EXPECT_EQ(ConvertRgbToHsl(255, 0, 0, 1), 255);
    EXPECT_EQ(ConvertRgbToHsl(255, 0, 0, 2), 127);
    // Hue is a share of the full circle on the 0..255 scale: blue at 240 degrees gives 240 / 360 *
    // 255 = 170, and green at 120 degrees gives 85.
    EXPECT_EQ(ConvertRgbToHsl(0, 0, 255, 0), 170);
    EXPECT_EQ(ConvertRgbToHsl(0, 0, 255, 7), 127);   // any other component is L
    EXPECT_EQ(ConvertRgbToHslPlain(0, 255, 0, 0), 85);
    // back: L 127 gives 254 (m2 = 254/255 * 255 truncated)
    EXPECT_EQ(ConvertHslToRgb(0, 255, 127, 0), 254);
    EXPECT_EQ(ConvertHslToRgb(0, 255, 127, 1), 0);
    EXPECT_EQ(ConvertHslToRgb(0, 255, 127, 2), 0);
}

TEST_F(ColourTest, GreysAndRoundTripsOfTheDoublePairs)
{
    // With S 0 the hue has no influence, so 123 is arbitrary and each component comes back as L.
    for (int c = 0; c < 3; c++) EXPECT_EQ(ConvertHslToRgbPlain(123, 0, 100, c), 100);
    EXPECT_EQ(ConvertRgbToHslPlain(90, 90, 90, 1), 0);
    EXPECT_EQ(ConvertRgbToHslPlain(90, 90, 90, 2), 90);
    // (10, 200, 90): H 102, S 230, L 105; back (10, 199, 86) with the truncations
    int hsl[3], rgb[3];
    // S is 190 / 210 * 255 = 230.7, cut to 230. That loss carries into the way back: 105 * (1 +
    // 230 / 255) = 199.7, so green returns as 199.
    for (int c = 0; c < 3; c++) hsl[c] = ConvertRgbToHslPlain(10, 200, 90, c);
    EXPECT_EQ(hsl[0], 102);
    EXPECT_EQ(hsl[1], 230);
    EXPECT_EQ(hsl[2], 105);
    for (int c = 0; c < 3; c++) rgb[c] = ConvertHslToRgbPlain(hsl[0], hsl[1], hsl[2], c);
    EXPECT_EQ(rgb[0], 10);
    EXPECT_EQ(rgb[1], 199);
    EXPECT_EQ(rgb[2], 86);
}

TEST_F(ColourTest, SixteenBitScaleIs32640)
{
    SetBitDepthConstants(16);
    EXPECT_EQ(ConvertRgbToHsl(32640, 32640, 32640, 2), 32640);
    // 32768 lies above the 32640 scale but is not clamped to it first: half of 32768 is 16384,
    // while a clamped input would give 16320.
    EXPECT_EQ(ConvertRgbToHsl(32768, 0, 0, 2), 16384);
    // This is (10, 200, 90) times 128. L scales exactly, 105 * 128 = 13440, but S is truncated on
    // the finer scale and gives 29531, not 230 * 128 = 29440.
    EXPECT_EQ(ConvertRgbToHslPlain(1280, 25600, 11520, 0), 13170);
    EXPECT_EQ(ConvertRgbToHslPlain(1280, 25600, 11520, 1), 29531);
    EXPECT_EQ(ConvertRgbToHslPlain(1280, 25600, 11520, 2), 13440);
    EXPECT_EQ(ConvertHslToRgbPlain(13170, 29531, 13440, 0), 1280);
    EXPECT_EQ(ConvertHslToRgbPlain(13170, 29531, 13440, 1), 25599);
    EXPECT_EQ(ConvertHslToRgbPlain(13170, 29531, 13440, 2), 11517);
}

TEST_F(ColourTest, CacheIsKeyedByTheTripleAndDepthAndKeptPerThread)
{
    // 8 bits: S of (128, 0, 0) is 255, at 16 bits it would be 32640
    EXPECT_EQ(ConvertRgbToHsl(128, 0, 0, 1), 255);
    EXPECT_EQ(ConvertRgbToHsl(128, 0, 0, 2), 64);   // the same computation's L
    // The triple stays the same and only the depth changes, so a cache that compared just the
    // triple would answer 255 here.
    SetBitDepthConstants(16);
    EXPECT_EQ(ConvertRgbToHsl(128, 0, 0, 1), 32640) << "a result remembered at 8 bits is not reused";
    EXPECT_EQ(ConvertRgbToHslPlain(128, 0, 0, 1), 32640);
    SetBitDepthConstants(8);
    EXPECT_EQ(ConvertRgbToHsl(128, 0, 0, 1), 255);
    SetBitDepthConstants(16);
    int other = -1;
    // The new thread sees the depth set by this one, so the depth is shared between threads. The
    // join must come before other is read.
    std::thread t([&] { other = ConvertRgbToHsl(128, 0, 0, 1); });
    t.join();
    EXPECT_EQ(other, 32640) << "another thread has its own cache";
    // the back conversion's cache the same way
    SetBitDepthConstants(8);
    EXPECT_EQ(ConvertHslToRgb(0, 255, 127, 0), 254);
    SetBitDepthConstants(16);
    // On the 16-bit scale S 255 is under one percent, so the colour is nearly grey: 127 * (1 + 255
    // / 32640) = 127.99, truncated to 127.
    EXPECT_EQ(ConvertHslToRgb(0, 255, 127, 0), 127);
    EXPECT_EQ(ConvertHslToRgbPlain(0, 255, 127, 0), 127);
}

TEST_F(ColourTest, FreshCacheAnswersBlackWithoutComputing)
{
    int r = -1;
    // A new thread is needed for an untouched cache, since this thread may already have converted
    // colours in earlier tests.
    std::thread t([&] { r = ConvertRgbToHsl(0, 0, 0, 2) + ConvertHslToRgb(0, 0, 0, 0); });
    t.join();
    EXPECT_EQ(r, 0);
}

// One row: the depth to set, the RGB input and the HSL values expected in its place.
struct IntCase {
    int depth, r, g, b, h, s, l;
};

TEST_F(ColourTest, IntegerForwardConversion)
{
    // Full scale for the integer functions at 16 bits is 32768, not 32640, so blue's hue is 32768
    // * 2 / 3 = 21845.
    const IntCase cases[] = {
        {8, 300, -5, 0, 0, 255, 127},     // inputs clamped to (255, 0, 0) first
        {8, 0, 255, 255, 127, 255, 127},  // g is taken as the max before b
        {8, 0, 0, 255, 170, 255, 127},
        {8, 200, 200, 200, 0, 0, 200},
        {8, 10, 200, 90, 102, 230, 105},
        {16, 255, 0, 0, 0, 32768, 127},   // H and S on maxValue, L on the input scale
        {16, 0, 0, 255, 21845, 32768, 127},
    };
    for (const IntCase &c : cases) {
        SetBitDepthConstants(c.depth);
        // The conversion overwrites its arguments, so it works on copies and the row keeps its
        // input for the failure messages.
        int r = c.r, g = c.g, b = c.b;
        ConvertRgbToHslInt(r, g, b);
        EXPECT_EQ(r, c.h) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(g, c.s) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(b, c.l) << c.r << "," << c.g << "," << c.b;
    }
}

TEST_F(ColourTest, IntegerBackConversion)
{
    int h = 100, s = 0, l = 77;
    ConvertHslToRgbInt(h, s, l);
    EXPECT_EQ(h, 77);
    EXPECT_EQ(s, 77);
    EXPECT_EQ(l, 77);
    h = 0, s = 255, l = 127;   // m2 = 510 * 127 / 255 = 254, m1 = 0
    ConvertHslToRgbInt(h, s, l);
    EXPECT_EQ(h, 254);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(l, 0);
    h = 85, s = 255, l = 127;  // green
    ConvertHslToRgbInt(h, s, l);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 254);
    EXPECT_EQ(l, 0);
    SetBitDepthConstants(16);
    h = 21845, s = 32768, l = 16384;   // blue at 16 bits: m2 = 32768, m1 = 0
    ConvertHslToRgbInt(h, s, l);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(l, 32768);
}

TEST_F(ColourTest, FixedScalePair)
{
    int r = 32768, g = 32768, b = 32768;
    ConvertRgbToHsl15(r, g, b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 32768);
    SetBitDepthConstants(16);   // the scale does not follow the depth
    // L is (30000 + 4000) / 2 = 17000, above half scale, so S divides by the distance to white:
    // 26000 * 32768 / (65536 - 34000) = 27015.5, truncated.
    r = 4000, g = 30000, b = 12000;
    ConvertRgbToHsl15(r, g, b);
    EXPECT_EQ(r, 12603);
    EXPECT_EQ(g, 27015);
    EXPECT_EQ(b, 17000);
    // r, g and b hold H, S and L at this point and are turned back in place.
    ConvertHslToRgb15(r, g, b);
    EXPECT_EQ(r, 4000);
    EXPECT_EQ(g, 29999);
    EXPECT_EQ(b, 11999);
    int h = 0, s = 32768, l = 16384;
    ConvertHslToRgb15(h, s, l);
    EXPECT_EQ(h, 32768);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(l, 0);
    // With S 0 both m1 and m2 equal L, so whichever segment the hue selects, the result is L.
    h = 5000, s = 0, l = 16384;   // no grey branch: the formulas give L
    ConvertHslToRgb15(h, s, l);
    EXPECT_EQ(h, 16384);
    EXPECT_EQ(s, 16384);
    EXPECT_EQ(l, 16384);
}

}  // namespace
