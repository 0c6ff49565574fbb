// The tile copy and the grey work array: exact cells on small images, the border's edge
// replication, what the source buffer holds, refusals, and the same bytes on any part count.
#include "primitives_fixture.h"

namespace {

const int kTile = 10, kGrey = 11, kSource = 12;

int Pattern(int x, int y, int c) { return 10 * x + y + 80 * c; }   // distinct bytes on an 8 x 6 image

TEST_F(PrimitivesTest, TileCopyReplicatesTheImageEdgesInItsBorder)
{
    TestImage image(8, 6, 3, false, Pattern);
    image.Point(0, 0, 8, 6, 3);
    RenderBorder() = 2;
    ASSERT_EQ(CopyTileToArray(kTile), 1);
    // allocated as the tile plus the border, the image's samples per pixel, 1-byte cells
    EXPECT_EQ(GetArrayInfo(kTile, ARRAYINFO_WIDTH), 8 + 4);
    EXPECT_EQ(GetArrayInfo(kTile, ARRAYINFO_HEIGHT), 6 + 4);
    EXPECT_EQ(GetArrayInfo(kTile, ARRAYINFO_CHANNELS), 3);
    EXPECT_EQ(GetArrayInfo(kTile, ARRAYINFO_CELLBYTES), 1);
    for (int y = -2; y < 8; y++)
        for (int x = -2; x < 10; x++)
            for (int c = 0; c < 3; c++)
                ASSERT_EQ(GetArrayCell(kTile, x, y, c), Pattern(Clamp(x, 0, 7), Clamp(y, 0, 5), c)) << x << "," << y;
}

TEST_F(PrimitivesTest, TileReadsStayInsideWhatTheSourceBufferHolds)
{
    // The buffer holds only WorkRect (columns 2..5, rows 1..3): border cells beyond it
    // repeat the tile's edge pixels instead of reading memory the buffer does not cover.
    TestImage image(8, 6, 3, false, Pattern);
    image.Point(2, 1, 6, 4, 3);
    RenderBorder() = 1;
    ASSERT_EQ(CopyTileToArray(kTile), 1);
    EXPECT_EQ(GetArrayInfo(kTile, ARRAYINFO_WIDTH), 4 + 2);
    for (int y = -1; y < 4; y++)
        for (int x = -1; x < 5; x++)
            ASSERT_EQ(GetArrayCell(kTile, x, y, 1), Pattern(2 + Clamp(x, 0, 3), 1 + Clamp(y, 0, 2), 1));
}

TEST_F(PrimitivesTest, TileCopyChannelsAndDepths)
{
    // 16-bit: 2-byte cells, the full 32768 kept
    TestImage wide(3, 2, 3, true, [](int x, int y, int c) { return x == 2 ? 32768 : 1000 * x + 10 * y + c; });
    wide.Point(0, 0, 3, 2, 11);
    ASSERT_EQ(CopyTileToArray(kTile), 1);
    EXPECT_EQ(GetArrayInfo(kTile, ARRAYINFO_CELLBYTES), 2);
    EXPECT_EQ(GetArrayCell(kTile, 2, 1, 2), 32768);
    EXPECT_EQ(GetArrayCell(kTile, 1, 1, 2), 1012);

    // into a caller's one-channel array only channel 0 is copied
    TestImage narrow(3, 2, 3, false, Pattern);
    narrow.Point(0, 0, 3, 2, 3);
    AllocArray(kGrey, 3, 2, 1, CELL_U8);
    ASSERT_EQ(CopyTileToArray(kGrey), 1);
    EXPECT_EQ(GetArrayCell(kGrey, 2, 1, 0), Pattern(2, 1, 0));
    EXPECT_EQ(GetArrayInfo(kGrey, ARRAYINFO_CHANNELS), 1);

    // a 4-channel picture (RGB and alpha) in RGB mode copies three channels
    TestImage alpha(3, 2, 4, false, Pattern);
    alpha.Point(0, 0, 3, 2, 3);
    AllocArray(kTile, 3, 2, 4, CELL_U8);
    FillArray(kTile, 0);
    ASSERT_EQ(CopyTileToArray(kTile), 1);
    EXPECT_EQ(GetArrayCell(kTile, 1, 1, 2), Pattern(1, 1, 2));
    EXPECT_EQ(GetArrayCell(kTile, 1, 1, 3), 0) << "the alpha channel is left alone";

    EXPECT_EQ(CopyTileToArray(100), 0);
    EXPECT_EQ(CopyTileToArray(-1), 0);
}

TEST_F(PrimitivesTest, GreyOfThePrimariesAndOfWhite)
{
    // (299 R + 587 G + 114 B) / 1000, truncated: red 76.245 -> 76, green 149.685 -> 149,
    // blue 29.07 -> 29, white 255; in 16 bits white 32768 stays 32768.
    const int colours[5][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0}};
    TestImage image(5, 1, 3, false, [&](int x, int, int c) { return colours[x][c]; });
    image.Point(0, 0, 5, 1, 3);
    AllocArray(kGrey, 5, 1, 1, CELL_U8);
    ASSERT_EQ(MakeGreyArray(kGrey, -1, 0), 1);
    const int expected[5] = {76, 149, 29, 255, 0};
    for (int x = 0; x < 5; x++) EXPECT_EQ(GetArrayCell(kGrey, x, 0, 0), expected[x]);

    TestImage wide(1, 1, 3, true, [](int, int, int) { return 32768; });
    wide.Point(0, 0, 1, 1, 11);
    AllocArray(kGrey, 1, 1, 1, CELL_U16);
    ASSERT_EQ(MakeGreyArray(kGrey, -1, 0), 1);
    EXPECT_EQ(GetArrayCell(kGrey, 0, 0, 0), 32768);

    // a grey-mode image gives its first sample unchanged
    TestImage grey(2, 1, 1, false, [](int x, int, int) { return 200 + x; });
    grey.Point(0, 0, 2, 1, 1);
    AllocArray(kGrey, 2, 1, 1, CELL_U8);
    ASSERT_EQ(MakeGreyArray(kGrey, -1, 0), 1);
    EXPECT_EQ(GetArrayCell(kGrey, 1, 0, 0), 201);
}

TEST_F(PrimitivesTest, GreyFromASourceArrayInImageCoordinates)
{
    // The source array covers the whole 6 x 4 image; the tile is columns 2..4, rows 1..2
    // with a border of 1, so the grey array's cell (-1, -1) is pixel (1, 0) and its cell
    // (3, 2) is pixel (5, 3).
    TestImage image(6, 4, 3, false, Pattern);
    image.Point(2, 1, 5, 3, 3);
    AllocArray(kSource, 6, 4, 3, CELL_U8);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 6; x++)
            for (int c = 0; c < 3; c++) PutArrayCell(kSource, x, y, c, 20 * x + 5 * y + 60 * c);
    AllocArrayBordered(kGrey, 3, 2, 1, CELL_U8, 1);
    ASSERT_EQ(MakeGreyArray(kGrey, kSource, 0), 1);
    auto grey = [](int x, int y) {
        int r = 20 * x + 5 * y, g = r + 60, b = r + 120;
        return (299 * r + 587 * g + 114 * b) / 1000;
    };
    for (int y = -1; y < 3; y++)
        for (int x = -1; x < 4; x++) ASSERT_EQ(GetArrayCell(kGrey, x, y, 0), grey(2 + x, 1 + y)) << x << "," << y;
}

TEST_F(PrimitivesTest, GreyRefusalsChangeNothing)
{
    TestImage image(4, 3, 3, false, Pattern);
    image.Point(0, 0, 4, 3, 3);
    EXPECT_EQ(MakeGreyArray(kGrey, -1, 0), 0) << "an empty destination";
    EXPECT_EQ(MakeGreyArray(100, -1, 0), 0);
    AllocArray(kGrey, 4, 3, 1, CELL_I32);
    EXPECT_EQ(MakeGreyArray(kGrey, -1, 0), 0) << "4-byte cells";
    AllocArray(kGrey, 4, 3, 1, CELL_U8);
    FillArray(kGrey, 7);
    // a bad source array: the call still says 1, but nothing is written
    AllocArray(kSource, 4, 3, 3, CELL_F64);
    EXPECT_EQ(MakeGreyArray(kGrey, kSource, 1), 1);
    EXPECT_EQ(MakeGreyArray(kGrey, 55, 1), 1);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 4; x++) EXPECT_EQ(GetArrayCell(kGrey, x, y, 0), 7);
}

TEST_F(PrimitivesTest, GreyIsTheSameOnOnePartAndOnSixteenAndRestoresTheJobState)
{
    TestImage image(37, 29, 3, true, [](int x, int y, int c) { return TestPixel16(x + c, y * (c + 1)); });
    image.Point(3, 2, 33, 27, 11);
    RenderBorder() = 3;
    AllocArrayBordered(kGrey, 30, 25, 1, CELL_U16, 3);
    gJobState.threadCount = 5;
    gJobState.jobParam0 = 77;
    gJobState.jobParam1 = 78;
    ASSERT_EQ(MakeGreyArray(kGrey, -1, 0), 1);
    std::vector<uint8_t> one = SlotBytes(kGrey);
    FillArray(kGrey, 0);
    SetCpuCountOverride(40);   // 16 parts, 15 of them on other threads
    ASSERT_EQ(MakeGreyArray(kGrey, -1, 1), 1);
    EXPECT_EQ(SlotBytes(kGrey), one);
    EXPECT_EQ(gJobState.threadCount, 5);
    EXPECT_EQ(gJobState.jobParam0, 77);
    EXPECT_EQ(gJobState.jobParam1, 78);
}

TEST_F(PrimitivesTest, ConvertRowsToGreyWritesOnlyItsPartsRows)
{
    // Part 1 of a 3-part kernel: rows top - b + 1, top - b + 4, ... = cells y = 0 and 3
    // (border 1, tile rows 0..3 as cells -1..4).
    TestImage image(5, 4, 3, false, [](int, int, int) { return 100; });
    image.Point(0, 0, 5, 4, 3);
    AllocArrayBordered(kGrey, 5, 4, 1, CELL_U8, 1);
    FillArray(kGrey, 1);
    gJobState.jobParam0 = kGrey;
    gJobState.jobParam1 = -1;
    gJobState.threadCount = 3;
    ASSERT_EQ(ConvertRowsToGrey(1), 1);
    for (int y = -1; y <= 4; y++)
        for (int x = -1; x <= 5; x++)
            ASSERT_EQ(GetArrayCell(kGrey, x, y, 0), (y == 0 || y == 3) ? 100 : 1) << x << "," << y;
    gJobState.jobParam0 = 100;
    EXPECT_EQ(ConvertRowsToGrey(0), 0);
}

} // namespace
