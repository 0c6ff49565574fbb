// The Sobel edge map, the measured sharpness and the edge percentile on small synthetic
// arrays with values worked out from the formulas.
#include "primitives_fixture.h"
#include "imaging/edges.h"

namespace {

const int kLuma = 5, kEdges = 2;

// Luminance with vertical steps: every row is the same function of the column.
void MakeColumns(int slot, int w, int h, int cellBytes, const std::function<int(int)> &column, int border = 0)
{
    AllocArrayBordered(slot, w, h, 1, cellBytes, border);
    for (int y = -border; y < h + border; y++)
        for (int x = -border; x < w + border; x++) PutArrayCell(slot, x, y, 0, column(x + border));
}

TEST_F(PrimitivesTest, AUniformSourceHasNoEdgesAndNoSharpness)
{
    for (int cellBytes : {1, 2}) {
        MakeColumns(kLuma, 9, 7, cellBytes, [](int) { return 90; });
        AllocArray(kEdges, 9, 7, 1, cellBytes);
        FillArray(kEdges, 3);
        EXPECT_EQ(ComputeSobelEdges(kLuma, kEdges, SOBEL_MAGNITUDE, -1, 9, -1, 7, 0), 0);
        for (int y = 0; y < 7; y++)
            for (int x = 0; x < 9; x++) {
                bool ring = x == 0 || y == 0 || x == 8 || y == 6;
                ASSERT_EQ(GetArrayCell(kEdges, x, y, 0), ring ? 3 : 0) << "the outer ring is not written";
            }
    }
}

TEST_F(PrimitivesTest, SobelOfAVerticalStep)
{
    // Step of 100 between columns 3 and 4 (50 | 150). Beside it, at i = 3 and i = 4:
    // gx = (50 + 2*50 + 50) - (150 + 2*150 + 150) = -400, gy = 0; magnitude
    // (int)sqrt(400^2) * 255 / 360 = 283 -> clamped to 255; direction
    // (atan2(-400, 0) + 3.1415927) * 255 / 6.2831854 = 1.5707964 * 255 / 6.2831854 = 63.75 -> 63.
    MakeColumns(kLuma, 8, 5, CELL_U8, [](int x) { return x < 4 ? 50 : 150; });
    AllocArray(kEdges, 8, 5, 1, CELL_U8);
    ComputeSobelEdges(kLuma, kEdges, SOBEL_MAGNITUDE, 0, 0, 0, 0, 0);
    const int magnitude[8] = {0, 0, 0, 255, 255, 0, 0, 0};
    for (int x = 1; x < 7; x++) EXPECT_EQ(GetArrayCell(kEdges, x, 2, 0), magnitude[x]) << x;
    ComputeSobelEdges(kLuma, kEdges, SOBEL_DIRECTION, 0, 0, 0, 0, 0);
    EXPECT_EQ(GetArrayCell(kEdges, 3, 2, 0), 63);
    // flat areas: atan2(0, 0) = 0, (0 + 3.1415927) * 255 / 6.2831854 = 127.5 -> 127
    EXPECT_EQ(GetArrayCell(kEdges, 1, 2, 0), 127);

    // 16 bits, step 12800: gx = -51200, magnitude 51200 * 255 / 360 = 36266 -> 32768;
    // direction 1.5707964 * 32640 / 6.2831854 = 8160.0002 -> 8160.
    MakeColumns(kLuma, 8, 5, CELL_U16, [](int x) { return x < 4 ? 6400 : 19200; });
    AllocArray(kEdges, 8, 5, 1, CELL_U16);
    ComputeSobelEdges(kLuma, kEdges, SOBEL_MAGNITUDE, 0, 0, 0, 0, 0);
    EXPECT_EQ(GetArrayCell(kEdges, 4, 2, 0), 32768);
    ComputeSobelEdges(kLuma, kEdges, SOBEL_DIRECTION, 0, 0, 0, 0, 0);
    EXPECT_EQ(GetArrayCell(kEdges, 4, 2, 0), 8160);
}

TEST_F(PrimitivesTest, SixteenBitCornersDoNotOverflow)
{
    // Top row and left column at 32768, the rest 0. At (1, 1): gx = gy = 4 * 32768 - 32768 =
    // 98304, so gx^2 + gy^2 = 1.9e10 (beyond 32 bits); magnitude 139022 * 255 / 360 -> 32768;
    // direction (pi/4 + 3.1415927) * 32640 / 6.2831854 = 20399.99... -> 20399.
    AllocArray(kLuma, 4, 4, 1, CELL_U16);
    FillPlane(kLuma, [](int x, int y) { return x == 0 || y == 0 ? 32768 : 0; });
    AllocArray(kEdges, 4, 4, 1, CELL_U16);
    ComputeSobelEdges(kLuma, kEdges, SOBEL_MAGNITUDE, 0, 0, 0, 0, 0);
    EXPECT_EQ(GetArrayCell(kEdges, 1, 1, 0), 32768);
    ComputeSobelEdges(kLuma, kEdges, SOBEL_DIRECTION, 0, 0, 0, 0, 0);
    EXPECT_EQ(GetArrayCell(kEdges, 1, 1, 0), 20399);
}

TEST_F(PrimitivesTest, MeasuredSharpnessIsTheMeanOfStrongEdgesInsideTheRectangle)
{
    // Steps of 10 (columns 2 | 3) and 30 (columns 8 | 9) on a 12-wide array with a border of
    // 1: cells i = 2, 3 beside the first step hold 40 * 255 / 360 = 28, cells 8, 9 beside the
    // second 120 * 255 / 360 = 85; both above 16, so both strong. In tile coordinates
    // (i - 1) they are columns 1, 2 and 7, 8.
    MakeColumns(kLuma, 10, 40, CELL_U8, [](int i) { return i < 3 ? 100 : i < 9 ? 110 : 140; }, 1);
    AllocArrayBordered(kEdges, 10, 40, 1, CELL_U8, 1);
    struct Case {
        int x0, x1, y0, y1, sharpness;
    } cases[] = {
        {-2, 12, -2, 42, (28 + 28 + 85 + 85) / 4},   // every row: (2 * 28 + 2 * 85) / 4 = 56
        {-1, 5, -2, 42, 28},                          // only the first step
        {5, 12, 10, 20, 85},                          // only the second, fewer rows
        {1, 2, -2, 42, 0},                            // exclusive on both sides: nothing inside
    };
    for (const Case &c : cases)
        EXPECT_EQ(ComputeSobelEdges(kLuma, kEdges, SOBEL_MAGNITUDE, c.x0, c.x1, c.y0, c.y1, 0), c.sharpness)
            << c.x0 << ".." << c.x1;
    // 16 bits: values are divided by s = 128 before they are summed (step 1280 gives
    // 5120 * 255 / 360 = 3626, / 128 = 28)
    MakeColumns(kLuma, 10, 40, CELL_U16, [](int i) { return i < 3 ? 12800 : 14080; }, 1);
    AllocArrayBordered(kEdges, 10, 40, 1, CELL_U16, 1);
    EXPECT_EQ(ComputeSobelEdges(kLuma, kEdges, SOBEL_MAGNITUDE, -2, 12, -2, 42, 0), 28);
}

TEST_F(PrimitivesTest, TheEdgeMapIsTheSameOnOnePartAndOnSixteen)
{
    for (int cellBytes : {1, 2}) {
        AllocArrayBordered(kLuma, 53, 41, 1, cellBytes, 2);
        FillPlane(kLuma, [&](int x, int y) { return cellBytes == 1 ? TestPixel8(x, y) : TestPixel16(x, y); });
        for (int mode : {SOBEL_MAGNITUDE, SOBEL_DIRECTION}) {
            AllocArrayBordered(kEdges, 53, 41, 1, cellBytes, 2);
            FillArray(kEdges, 0);
            SetCpuCountOverride(1);
            ComputeSobelEdges(kLuma, kEdges, mode, 0, 53, 0, 41, 1);
            std::vector<uint8_t> one = SlotBytes(kEdges);
            FillArray(kEdges, 0);
            SetCpuCountOverride(16);
            ComputeSobelEdges(kLuma, kEdges, mode, 0, 53, 0, 41, 1);
            EXPECT_EQ(SlotBytes(kEdges), one) << cellBytes << " " << mode;
        }
    }
    // the sharpness of rows that are all alike is the same on any part count
    MakeColumns(kLuma, 10, 40, CELL_U8, [](int i) { return i < 3 ? 100 : 140; });
    AllocArray(kEdges, 10, 40, 1, CELL_U8);
    SetCpuCountOverride(1);
    int one = ComputeSobelEdges(kLuma, kEdges, SOBEL_MAGNITUDE, -1, 10, -1, 40, 1);
    SetCpuCountOverride(16);
    EXPECT_EQ(ComputeSobelEdges(kLuma, kEdges, SOBEL_MAGNITUDE, -1, 10, -1, 40, 1), one);
    EXPECT_EQ(one, 113);   // step 40: gx = 160, 160 * 255 / 360 = 113
}

TEST_F(PrimitivesTest, SobelRefusals)
{
    AllocArray(kLuma, 6, 6, 1, CELL_U8);
    FillArray(kLuma, 10);
    AllocArray(kEdges, 6, 6, 1, CELL_U8);
    FillArray(kEdges, 9);
    EXPECT_EQ(ComputeSobelEdges(kLuma, 100, 0, -1, 9, -1, 9, 0), 0);
    EXPECT_EQ(ComputeSobelEdges(kLuma, 40, 0, -1, 9, -1, 9, 0), 0) << "an empty destination";
    EXPECT_EQ(ComputeSobelEdges(kLuma, kLuma, 0, -1, 9, -1, 9, 0), 0) << "never in place";
    AllocArray(40, 6, 5, 1, CELL_U8);
    EXPECT_EQ(ComputeSobelEdges(kLuma, 40, 0, -1, 9, -1, 9, 0), 0) << "another geometry";
    AllocArray(40, 6, 6, 1, CELL_I32);
    EXPECT_EQ(ComputeSobelEdges(kLuma, 40, 0, -1, 9, -1, 9, 0), 0) << "4-byte cells";
    EXPECT_EQ(GetArrayCell(kEdges, 2, 2, 0), 9);
}

TEST_F(PrimitivesTest, EdgePercentileOfAKnownDistribution)
{
    // 100 x 100 = 10000 cells on one part: half a percent is 50. With 50 cells at 250 and
    // one at 200, the running count first exceeds 50 at level 200, so the level is 201 and
    // the result 255 - 201 = 54.
    AllocArray(kEdges, 100, 100, 1, CELL_U8);
    FillArray(kEdges, 0);
    for (int i = 0; i < 50; i++) PutArrayCell(kEdges, i, 7, 0, 250);
    PutArrayCell(kEdges, 3, 50, 0, 200);
    EXPECT_EQ(MeasureEdgePercentile(kEdges, 0), 54);
    // without the single cell the count exceeds 50 only at level 0: 255 - 1 = 254
    PutArrayCell(kEdges, 3, 50, 0, 0);
    EXPECT_EQ(MeasureEdgePercentile(kEdges, 0), 254);
    // everything at 255: level 256, and the result never goes below 0
    FillArray(kEdges, 255);
    EXPECT_EQ(MeasureEdgePercentile(kEdges, 0), 0);

    // 16 bits: the level 25700 becomes (int)(25700 / 128.5) = 200: 255 - 200 = 55
    AllocArray(kEdges, 100, 100, 1, CELL_U16);
    FillArray(kEdges, 0);
    for (int i = 0; i < 50; i++) PutArrayCell(kEdges, i, 7, 0, 30000);
    PutArrayCell(kEdges, 3, 50, 0, 25699);
    EXPECT_EQ(MeasureEdgePercentile(kEdges, 0), 55);
    // values above 32768 count as 32768: level 32769 / 128.5 = 255, result 0
    FillArray(kEdges, 65535);
    EXPECT_EQ(MeasureEdgePercentile(kEdges, 0), 0);
}

TEST_F(PrimitivesTest, EdgePercentileRefusals)
{
    AllocArray(kEdges, 10, 10, 1, CELL_U8);
    FillArray(kEdges, 0);
    EXPECT_EQ(MeasureEdgePercentile(kEdges, 0), 254);
    gFilterState.previewFlag = 0;
    EXPECT_EQ(MeasureEdgePercentile(kEdges, 0), 0) << "only while a preview renders";
    gFilterState.previewFlag = 1;
    EXPECT_EQ(MeasureEdgePercentile(100, 0), 0);
    EXPECT_EQ(MeasureEdgePercentile(41, 0), 0);
    AllocArray(41, 10, 10, 1, CELL_I32);
    EXPECT_EQ(MeasureEdgePercentile(41, 0), 0);
}

TEST_F(PrimitivesTest, EdgePercentilePartsTakeTheHighestLevel)
{
    // On 2 parts each part's share is 5000 cells, half a percent 25. Rows 7 (part 1) hold
    // 30 cells at 250, rows 8 (part 0) 30 cells at 100: part 1's level is 251, part 0's 101;
    // the call takes 251: 255 - 251 = 4. On one part the 60 cells reach 50 only at 100:
    // 255 - 101 = 154.
    AllocArray(kEdges, 100, 100, 1, CELL_U8);
    FillArray(kEdges, 0);
    for (int i = 0; i < 30; i++) {
        PutArrayCell(kEdges, i, 7, 0, 250);
        PutArrayCell(kEdges, i, 8, 0, 100);
    }
    SetCpuCountOverride(1);
    EXPECT_EQ(MeasureEdgePercentile(kEdges, 1), 154);
    SetCpuCountOverride(2);
    EXPECT_EQ(MeasureEdgePercentile(kEdges, 1), 4);
}

} // namespace
