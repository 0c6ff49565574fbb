// The sliding-histogram median against hand-worked windows and against a sort of every
// window, at 8 and 16 bits, radii from 1 to wider than the image, on one part and on many.
#include "primitives_fixture.h"
#include "imaging/median.h"
#include "imaging/progress.h"
#include "framework/events.h"
#include "host/filter_record.h"
#include "host/progress_window.h"

namespace {

const int kSource = 1, kMedian = 3;

// The reference: every window gathered with clamped positions and sorted; the value at
// position 2r(r + 1). 2-byte values are clamped to 32640 first.
int ReferenceMedian(const std::function<int(int, int)> &cell, int w, int h, int x, int y, int r, bool sixteen)
{
    std::vector<int> values;
    for (int dy = -r; dy <= r; dy++)
        for (int dx = -r; dx <= r; dx++) {
            int v = cell(Clamp(x + dx, 0, w - 1), Clamp(y + dy, 0, h - 1));
            values.push_back(sixteen && v > 32640 ? 32640 : v);
        }
    std::sort(values.begin(), values.end());
    return values[2 * r * (r + 1)];
}

// Array slot filled (border included, by stored position) with f.
void MakeArray(int slot, int w, int h, int channels, int cellBytes, int border,
               const std::function<int(int, int, int)> &f)
{
    AllocArrayBordered(slot, w, h, channels, cellBytes, border);
    for (int y = -border; y < h + border; y++)
        for (int x = -border; x < w + border; x++)
            for (int c = 0; c < channels; c++) PutArrayCell(slot, x, y, c, f(x + border, y + border, c));
}

TEST_F(PrimitivesTest, MedianAtRadiusOneByHand)
{
    // 1 2 3 / 4 5 6 / 7 8 9. Corner (0, 0): rows 0, 0, 1 and columns 0, 0, 1 give
    // 1 1 2 1 1 2 4 4 5, sorted 1 1 1 1 2 2 4 4 5, position 4: 2. Top middle (1, 0):
    // 1 2 3 1 2 3 4 5 6 -> 1 1 2 2 3 3 4 5 6: 3. Centre: 5. Corner (2, 2): 5 6 6 8 9 9 8 9 9
    // -> 5 6 6 8 8 9 9 9 9: 8.
    MakeArray(kSource, 3, 3, 1, CELL_U8, 0, [](int x, int y, int) { return 1 + x + 3 * y; });
    AllocArray(kMedian, 3, 3, 1, CELL_U8);
    ASSERT_EQ(MedianFilter(kSource, kMedian, 1, 0), 1);
    const int expected[3][3] = {{2, 3, 3}, {4, 5, 6}, {7, 7, 8}};
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 3; x++) EXPECT_EQ(GetArrayCell(kMedian, x, y, 0), expected[y][x]) << x << "," << y;

    // a single bright pixel is replaced by its neighbourhood's median
    MakeArray(kSource, 5, 5, 1, CELL_U16, 0, [](int x, int y, int) { return x == 2 && y == 2 ? 30000 : 1000; });
    AllocArray(kMedian, 5, 5, 1, CELL_U16);
    MedianFilter(kSource, kMedian, 1, 0);
    EXPECT_EQ(GetArrayCell(kMedian, 2, 2, 0), 1000);
}

TEST_F(PrimitivesTest, MedianWiderThanTheImage)
{
    // One row 10 20 30 at r = 16 (and r = 40, which is limited to 16): the window of cell 0
    // covers columns -16..16, clamped: column 0 counted 17 times, column 1 once, column 2 15
    // times, each in 33 rows. Position 2 * 16 * 17 = 544 of 1089: 17 * 33 = 561 > 544 -> 10.
    // Cell 1 (columns -15..17): 16 * 33 = 528 <= 544 < 528 + 33 -> 20. Cell 2: 30.
    for (int cellBytes : {1, 2}) {
        int s = cellBytes == 1 ? 1 : 128;
        MakeArray(kSource, 3, 1, 1, cellBytes, 0, [&](int x, int, int) { return (10 + 10 * x) * s; });
        AllocArray(kMedian, 3, 1, 1, cellBytes);
        for (int r : {16, 40}) {
            FillArray(kMedian, 0);
            ASSERT_EQ(MedianFilter(kSource, kMedian, r, 0), 1);
            for (int x = 0; x < 3; x++) EXPECT_EQ(GetArrayCell(kMedian, x, 0, 0), (10 + 10 * x) * s) << r;
        }
    }
}

TEST_F(PrimitivesTest, MedianMatchesASortOfEveryWindow)
{
    for (int cellBytes : {1, 2}) {
        bool sixteen = cellBytes == 2;
        // a 16-bit picture that also holds values above 32640 (they count as 32640)
        auto picture = [&](int x, int y, int c) {
            return sixteen ? (TestPixel16(x * (c + 1), y) + (x == 7 ? 32768 : 0)) % 32769 : TestPixel8(x + 5 * c, y);
        };
        MakeArray(kSource, 23, 17, 2, cellBytes, 2, picture);
        for (int r : {1, 2, 5, 16}) {
            AllocArrayBordered(kMedian, 23, 17, 2, cellBytes, 2);
            ASSERT_EQ(MedianFilter(kSource, kMedian, r, 0), 1);
            for (int c = 0; c < 2; c++)
                for (int y = 0; y < 21; y++)
                    for (int x = 0; x < 27; x++) {
                        int expected = ReferenceMedian([&](int i, int j) { return picture(i, j, c); }, 27, 21, x, y, r, sixteen);
                        ASSERT_EQ(GetArrayCell(kMedian, x - 2, y - 2, c), expected)
                            << cellBytes << " bytes, r " << r << ", channel " << c << " at " << x << "," << y;
                    }
        }
    }
}

TEST_F(PrimitivesTest, MedianIsTheSameOnOnePartAndOnSixteen)
{
    for (int cellBytes : {1, 2}) {
        MakeArray(kSource, 61, 45, 1, cellBytes, 3,
                  [&](int x, int y, int) { return cellBytes == 1 ? TestPixel8(x, y) : TestPixel16(x, y); });
        AllocArrayBordered(kMedian, 61, 45, 1, cellBytes, 3);
        SetCpuCountOverride(1);
        MedianFilter(kSource, kMedian, 5, 1);
        std::vector<uint8_t> one = SlotBytes(kMedian);
        FillArray(kMedian, 0);
        SetCpuCountOverride(16);
        MedianFilter(kSource, kMedian, 5, 1);
        EXPECT_EQ(SlotBytes(kMedian), one) << cellBytes;
    }
}

TEST_F(PrimitivesTest, MedianOfTheSourceImageFillsTheTileAndItsBorder)
{
    // 3 channels of a 16-bit image into a 3-channel tile array with a border of 2; the tile is
    // columns 4..11, rows 3..8 of a 14 x 10 image, so the border reaches rows 1..10 and
    // columns 2..13 and is clamped to the image and to what the buffer holds (WorkRect).
    TestImage image(14, 10, 3, true, [](int x, int y, int c) { return TestPixel16(x + 3 * c, y); });
    image.Point(4, 3, 12, 9, 11);
    AllocArrayBordered(kMedian, 8, 6, 3, CELL_U16, 2);
    SetCpuCountOverride(16);
    ASSERT_EQ(MedianFilter(MEDIAN_SOURCE_IMAGE, kMedian, 2, 1), 1);
    for (int c = 0; c < 3; c++)
        for (int y = -2; y < 8; y++)
            for (int x = -2; x < 10; x++) {
                auto inBuffer = [&](int i, int j) { return image.At(Clamp(i, 4, 11), Clamp(j, 3, 8), c); };
                ASSERT_EQ(GetArrayCell(kMedian, x, y, c), ReferenceMedian(inBuffer, 14, 10, x + 4, y + 3, 2, true))
                    << c << " at " << x << "," << y;
            }
}

TEST_F(PrimitivesTest, MedianReportsEveryRowAndGoesOnAfterACancel)
{
    // Part 0 reports (done + row, total) before each of the 5 rows: the last pair is
    // (10 + 4, 100). Esc during a preview cancels: the call result becomes the cancel
    // result, and every row is still filtered.
    MSG m;
    PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
    ResetProgressWindowState();
    gProgressState = {-1, -1};
    gFilterCallState.result = 0;
    MakeArray(kSource, 4, 5, 1, CELL_U8, 0, [](int x, int y, int) { return x == 1 && y == 4 ? 200 : 10; });
    AllocArray(kMedian, 4, 5, 1, CELL_U8);
    FillArray(kMedian, 0);
    PostThreadMessageA(GetCurrentThreadId(), WM_KEYDOWN, VK_ESCAPE, 0);
    const ProgressPair progress = {10, 100};
    ASSERT_EQ(MedianFilter(kSource, kMedian, 1, 0, &progress), 1);
    EXPECT_EQ(gProgressState.done, 14);
    EXPECT_EQ(gProgressState.total, 100);
    EXPECT_EQ(gFilterCallState.result, ERR_USER_CANCEL);
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 4; x++) EXPECT_EQ(GetArrayCell(kMedian, x, y, 0), 10) << x << "," << y;
    gFilterCallState.result = 0;
    gProgressState = {-1, -1};
}

TEST_F(PrimitivesTest, MedianRefusals)
{
    MakeArray(kSource, 4, 4, 1, CELL_U8, 0, [](int, int, int) { return 9; });
    EXPECT_EQ(MedianFilter(kSource, kSource, 1, 0), 0) << "never in place";
    EXPECT_EQ(MedianFilter(kSource, 100, 1, 0), 0);
    EXPECT_EQ(MedianFilter(kSource, kMedian, 1, 0), 0) << "an empty destination";
    AllocArray(kMedian, 4, 4, 1, CELL_I32);
    EXPECT_EQ(MedianFilter(kSource, kMedian, 1, 0), 0) << "4-byte cells";
    AllocArray(kMedian, 4, 4, 1, CELL_U8);
    EXPECT_EQ(MedianFilter(44, kMedian, 1, 0), 0) << "an empty source";
    // a radius below 1 counts as 1 (a 3 x 3 window), never as no filter at all
    MakeArray(kSource, 3, 1, 1, CELL_U8, 0, [](int x, int, int) { return x == 1 ? 200 : 10; });
    AllocArray(kMedian, 3, 1, 1, CELL_U8);
    ASSERT_EQ(MedianFilter(kSource, kMedian, 0, 0), 1);
    EXPECT_EQ(GetArrayCell(kMedian, 1, 0, 0), 10);
}

} // namespace
