/*
 * Pins down reads of integer cell arrays at fractional coordinates in the nearest, linear,
 * squared, cosine and cubic modes. Each test fills a numbered slot with values that can be worked
 * out by hand and compares the returned int. Results drop their fraction, positions outside the
 * array use the nearest edge cell, and a refused read returns 0.
 */
#include "algorithms_fixture.h"
#include "imaging/interpolate.h"

namespace {

using InterpolateTest = AlgorithmsTest;

TEST_F(InterpolateTest, NearestClampsTheCoordinates)
{
    // Values are 10 * y + x, so a result names the cell read: 2.9 and 1.99 lose their fractions
    // and give cell (2, 1), 12, while (99, 99) ends at the last cell (3, 2), 23.
    ASSERT_TRUE(AllocArray(50, 4, 3, 1, CELL_U8));
    FillPlane(50, [](int x, int y) { return 10 * y + x; });
    EXPECT_EQ(ReadArrayInterpolated(50, -3.7, 2.2, 0, INTERP_NEAREST), 20);
    EXPECT_EQ(ReadArrayInterpolated(50, 2.9, 1.99, 0, INTERP_NEAREST), 12);
    EXPECT_EQ(ReadArrayInterpolated(50, 99, 99, 0, INTERP_NEAREST), 23);
}

TEST_F(InterpolateTest, BilinearModesBetweenTwoCells)
{
    ASSERT_TRUE(AllocArray(50, 2, 1, 1, CELL_U8));
    PutArrayCell(50, 0, 0, 0, 0);
    PutArrayCell(50, 1, 0, 0, 100);
    // The fraction 0.25 becomes the weight of the right cell: 0.25 gives 25, its square 0.0625
    // gives 6, and (1 - cos(pi / 4)) / 2 = 0.146 gives 14.
    EXPECT_EQ(ReadArrayInterpolated(50, 0.25, 0, 0, INTERP_LINEAR), 25);
    EXPECT_EQ(ReadArrayInterpolated(50, 0.25, 0, 0, INTERP_SQUARED), 6);
    EXPECT_EQ(ReadArrayInterpolated(50, 0.25, 0, 0, INTERP_COSINE), 14);
    EXPECT_EQ(ReadArrayInterpolated(50, 1.0, 0, 0, INTERP_LINEAR), 100);
    EXPECT_EQ(ReadArrayInterpolated(50, 7.5, 3, 0, INTERP_LINEAR), 100);
    // both directions: (0, 100; 50, 150) at (0.5, 0.5)
    ASSERT_TRUE(AllocArray(51, 2, 2, 2, CELL_U16));
    FillArray(51, 0);
    const int v[4] = {0, 100, 50, 150};
    for (int i = 0; i < 4; i++) PutArrayCell(51, i % 2, i / 2, 1, v[i]);
    EXPECT_EQ(ReadArrayInterpolated(51, 0.5, 0.5, 1, INTERP_LINEAR), 75);
    EXPECT_EQ(ReadArrayInterpolated(51, 0.5, 0.5, 1, INTERP_COSINE), 75);
    EXPECT_EQ(ReadArrayInterpolated(51, 0.5, 0.5, 0, INTERP_LINEAR), 0);
}

TEST_F(InterpolateTest, CubicReproducesARamp)
{
    // Signed cells are needed because the ramp goes below zero, down to -40 at (0, 0).
    ASSERT_TRUE(AllocArray(52, 10, 6, 1, CELL_I32));
    FillPlane(52, [](int x, int y) { return 10 * x + 3 * y - 40; });
    EXPECT_EQ(ReadArrayInterpolated(52, 3.5, 2.0, 0, INTERP_CUBIC), 1);     // 35 + 6 - 40
    EXPECT_EQ(ReadArrayInterpolated(52, 4.25, 2.0, 0, INTERP_CUBIC), 8);    // 42.5 + 6 - 40
    EXPECT_EQ(ReadArrayInterpolated(52, 5.0, 3.5, 0, INTERP_CUBIC), 20);    // 50 + 10.5 - 40
}

TEST_F(InterpolateTest, CubicUsesTheLastColumnBeyondTheEdge)
{
    ASSERT_TRUE(AllocArray(53, 10, 1, 1, CELL_U8));
    FillPlane(53, [](int x, int) { return 10 * x; });
    // samples 70, 80, 90, 90: a = 0, b = -10; 85 + 0.75
    EXPECT_EQ(ReadArrayInterpolated(53, 8.5, 0, 0, INTERP_CUBIC), 85);
    EXPECT_EQ(ReadArrayInterpolated(53, 50.0, 0, 0, INTERP_CUBIC), 90);
}

TEST_F(InterpolateTest, RefusedReads)
{
    EXPECT_EQ(ReadArrayInterpolated(54, 0, 0, 0, INTERP_LINEAR), 0);
    ASSERT_TRUE(AllocArray(54, 3, 3, 2, CELL_U8));
    // Filled with 9 so that a refused read, 0, differs from a real one.
    FillArray(54, 9);
    EXPECT_EQ(ReadArrayInterpolated(54, 1, 1, 2, INTERP_LINEAR), 0);   // channel = channel count
    EXPECT_EQ(ReadArrayInterpolated(54, 1, 1, -1, INTERP_LINEAR), 0);
    EXPECT_EQ(ReadArrayInterpolated(54, 1, 1, 1, 5), 0);
    EXPECT_EQ(ReadArrayInterpolated(54, 1, 1, 1, INTERP_CUBIC), 9);
    ASSERT_TRUE(AllocArray(55, 3, 3, 1, CELL_F64));
    FillArray(55, 4);
    EXPECT_EQ(ReadArrayInterpolated(55, 1, 1, 0, INTERP_NEAREST), 0);
    // 16-bit cells read unsigned, 32-bit cells signed
    ASSERT_TRUE(AllocArray(56, 1, 1, 1, CELL_U16));
    PutArrayCell(56, 0, 0, 0, 60000);
    // In a one-cell array each neighbour the cubic needs is the same cell, so 60000 must come back
    // unchanged.
    EXPECT_EQ(ReadArrayInterpolated(56, 0, 0, 0, INTERP_CUBIC), 60000);
    ASSERT_TRUE(AllocArray(57, 1, 1, 1, CELL_I32));
    PutArrayCell(57, 0, 0, 0, -7);
    EXPECT_EQ(ReadArrayInterpolated(57, 0.3, 0.6, 0, INTERP_SQUARED), -7);
}

TEST_F(InterpolateTest, BorderedArraysCountFromTheFirstStoredCell)
{
    ASSERT_TRUE(AllocArrayBordered(58, 2, 2, 1, CELL_U8, 1));   // stored 4 x 4
    for (int y = -1; y < 3; y++)
        for (int x = -1; x < 3; x++) PutArrayCell(58, x, y, 0, 10 * (y + 1) + (x + 1));
    // Interpolated reads take stored positions, while PutArrayCell counts from inside the border:
    // stored (3, 3) is cell (2, 2), 10 * 3 + 3 = 33.
    EXPECT_EQ(ReadArrayInterpolated(58, 0, 0, 0, INTERP_NEAREST), 0);    // cell (-1, -1)
    EXPECT_EQ(ReadArrayInterpolated(58, 3, 3, 0, INTERP_NEAREST), 33);
}

}  // namespace
