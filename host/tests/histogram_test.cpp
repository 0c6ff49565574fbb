// The histograms without a window: exact bins and statistics of small synthetic previews
// worked out from the formulas, the "No Gaps" round trip and the source cache.
#include "views_fixture.h"

using namespace views_test;

namespace {

// ------------------------------------------------------------------ histograms

// The Part's rows 0..12 of one pixel, computed here independently (HSL through the
// conversion on the 0..255 scale).
std::vector<int> ExpectedRows(int r, int g, int b)
{
    SetBitDepthConstants(8);
    auto bin = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
    return {bin((r + g + b) / 3),
            bin((213 * r + 715 * g + 72 * b) / 1000),
            bin(r),
            bin(g),
            bin(b),
            bin(ConvertRgbToHslPlain(r, g, b, 0)),
            bin(ConvertRgbToHslPlain(r, g, b, 1)),
            bin(ConvertRgbToHslPlain(r, g, b, 2)),
            bin((b + g) / 2),
            bin((b + r) / 2),
            bin((r + g) / 2),
            bin(std::min(r, std::min(g, b))),
            bin(std::max(r, std::max(g, b)))};
}

TEST_F(PreviewFixture, EveryBinOfEveryRowOnASmallPreview)
{
    const std::vector<int> pixels = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 200, 100, 50, 10, 20, 30};
    Show(3, 2, pixels);
    ASSERT_EQ(ComputeHistograms(ARRAY_HISTOGRAM, 0, 0), 1);
    ASSERT_EQ(GetArrayInfo(ARRAY_HISTOGRAM, ARRAYINFO_WIDTH), 262);
    ASSERT_EQ(GetArrayInfo(ARRAY_HISTOGRAM, ARRAYINFO_HEIGHT), 15);
    ASSERT_EQ(GetArrayInfo(ARRAY_HISTOGRAM, ARRAYINFO_CELLBYTES), 4);
    // counted in scan order, columns outer: the peak is the bin that first reached the
    // highest count
    int expected[13][256] = {}, highestOf[13] = {}, peakOf[13] = {};
    for (int x = 0; x < 3; x++)
        for (int y = 0; y < 2; y++) {
            size_t p = ((size_t)y * 3 + x) * 3;
            std::vector<int> v = ExpectedRows(pixels[p], pixels[p + 1], pixels[p + 2]);
            for (int row = 0; row < 13; row++)
                if (++expected[row][v[row]] > highestOf[row]) {
                    highestOf[row] = expected[row][v[row]];
                    peakOf[row] = v[row];
                }
        }
    for (int row = 0; row < 13; row++) {
        int highest = highestOf[row], peak = peakOf[row], sum = 0;
        int thirds[3] = {0, 0, 0};
        for (int k = 0; k < 256; k++) {
            ASSERT_EQ(Cell(row, k), expected[row][k]) << "row " << row << " bin " << k;
            sum += k * expected[row][k];
            thirds[k <= 84 ? 0 : k <= 170 ? 1 : 2] += expected[row][k];
        }
        EXPECT_EQ(Cell(row, 256), highest) << row;
        EXPECT_EQ(Cell(row, 257), peak) << row;
        EXPECT_EQ(Cell(row, 258), sum / 6) << row;
        EXPECT_EQ(Cell(row, 259), thirds[0]) << row;
        EXPECT_EQ(Cell(row, 260), thirds[1]) << row;
        EXPECT_EQ(Cell(row, 261), thirds[2]) << row;
    }
    // a few by hand: the mean row holds 85 three times and 20 twice; luminance 18 for the
    // blue pixel and the two dark ones
    EXPECT_EQ(Cell(0, 85), 3);
    EXPECT_EQ(Cell(0, 20), 2);
    EXPECT_EQ(Cell(1, 18), 3);
    EXPECT_EQ(Cell(1, 54), 1);
    EXPECT_EQ(Cell(2, 10), 2);
    EXPECT_EQ(Cell(2, 257), 0);   // 0 and 10 both reach 2; 0 does so first in scan order
    // rows 13 and 14 stay empty
    for (int row = 13; row < 15; row++)
        for (int k = 0; k < 262; k++)
            ASSERT_EQ(Cell(row, k), 0);
}

TEST_F(PreviewFixture, AMidGreyImageHasEveryPixelInTheMiddleThird)
{
    Show(8, 6, std::vector<int>(8 * 6 * 3, 128));
    ASSERT_EQ(ComputeHistograms(ARRAY_HISTOGRAM, 1, 0), 1);
    for (int row = 0; row < 13; row++) {
        if (row == HR_HUE || row == HR_SATURATION) {
            EXPECT_EQ(Cell(row, 257), 0) << row;   // grey has neither
            EXPECT_EQ(Cell(row, 259), 48) << row;
            continue;
        }
        EXPECT_EQ(Cell(row, 128), 48) << row;
        EXPECT_EQ(Cell(row, 256), 48) << row;
        EXPECT_EQ(Cell(row, 257), 128) << row;
        EXPECT_EQ(Cell(row, 258), 128) << row;
        EXPECT_EQ(Cell(row, 259), 0) << row;
        EXPECT_EQ(Cell(row, 260), 48) << row;   // 100 percent in 85..170
        EXPECT_EQ(Cell(row, 261), 0) << row;
    }
    // the source cache has seen the same 48 pixels
    EXPECT_EQ(gHistogramCache.valid, 1);
    EXPECT_EQ(gHistogramCache.highest[HR_RED], 48);
    EXPECT_EQ(gHistogramCache.highest[HR_SHADOWS], 1);   // empty rows count as 1
}

TEST_F(PreviewFixture, NoGapsRoundTripStaysInsideTheBins)
{
    // (0, 0, 60) comes back as (1, -1, 59): green counts in bin 0
    const std::vector<int> pixels = {0, 0, 60, 0, 0, 255, 255, 255, 0, 255, 255, 255};
    Show(2, 2, pixels);
    ASSERT_EQ(ComputeHistograms(ARRAY_HISTOGRAM, 0, 1), 1);
    EXPECT_EQ(Cell(HR_GREEN, 0), 2);      // (0, 0, 60) and (0, 0, 255) -> (1, 0, 253)
    EXPECT_EQ(Cell(HR_RED, 1), 2);
    EXPECT_EQ(Cell(HR_BLUE, 59), 1);
    EXPECT_EQ(Cell(HR_BLUE, 253), 1);
    EXPECT_EQ(Cell(HR_RED, 253), 1);      // yellow -> (253, 254, 1)
    EXPECT_EQ(Cell(HR_GREEN, 254), 1);
    EXPECT_EQ(Cell(HR_RED, 255), 1);      // white stays white
    for (int row = 0; row < 13; row++) {
        int total = 0;
        for (int k = 0; k < 256; k++)
            total += Cell(row, k);
        EXPECT_EQ(total, 4) << row;
    }
}

TEST_F(PreviewFixture, SixteenBitValuesAreDividedBy128AndFullScaleCountsInTheLastBin)
{
    Show(2, 1, {32768, 32768, 32768, 0, 16384, 255}, CELL_U16);
    ASSERT_EQ(ComputeHistograms(ARRAY_HISTOGRAM, 0, 0), 1);
    EXPECT_EQ(Cell(HR_RED, 255), 1);
    EXPECT_EQ(Cell(HR_MEAN, 255), 1);
    EXPECT_EQ(Cell(HR_GREEN, 128), 1);
    EXPECT_EQ(Cell(HR_BLUE, 1), 1);
    EXPECT_EQ(Cell(HR_RED, 0), 1);
}

TEST_F(PreviewFixture, TheSourceCacheIsCountedAgainOnlyForAnotherPlaceOrZoom)
{
    std::vector<int> pixels;
    for (int i = 0; i < 20 * 10; i++) {
        pixels.push_back(i % 3 ? 40 : 200);
        pixels.push_back(i % 3 ? 40 : 200);
        pixels.push_back(i % 3 ? 40 : 200);
    }
    Show(20, 10, pixels);
    EXPECT_EQ(UpdateHistogramCache(ARRAY_HISTOGRAM), 1);
    EXPECT_EQ(GetArrayData(ARRAY_HISTOGRAM), nullptr);   // scratch only
    EXPECT_EQ(gHistogramCache.highest[HR_RED], 133);
    EXPECT_EQ(gHistogramCache.highest[HR_HUE], 200);
    EXPECT_EQ(UpdateHistogramCache(ARRAY_HISTOGRAM), 0);
    Place(2);   // 10 x 5: another zoom and another rectangle
    EXPECT_EQ(UpdateHistogramCache(ARRAY_HISTOGRAM), 1);
    EXPECT_EQ(gHistogramCache.divisor, 2);
    EXPECT_EQ(gHistogramCache.right, 10);
    EXPECT_EQ(gHistogramCache.bottom, 5);
    EXPECT_EQ(UpdateHistogramCache(ARRAY_HISTOGRAM), 0);
    // another image at the same place is counted again
    Show(20, 10, std::vector<int>(20 * 10 * 3, 7), CELL_U8, 2);
    EXPECT_EQ(UpdateHistogramCache(ARRAY_HISTOGRAM), 1);
    EXPECT_EQ(gHistogramCache.highest[HR_RED], 50);
}

TEST_F(PreviewFixture, MaskRowsSplitThePixelsOfTheLightingProduct)
{
    Show(2, 2, {10, 10, 10, 20, 20, 20, 30, 30, 30, 40, 40, 40});
    ASSERT_EQ(AllocArray(0, 2, 2, 1, CELL_U8), 1);
    PutArrayCell(0, 1, 0, 0, 128);
    PutArrayCell(0, 1, 1, 0, 255);
    PutArrayCell(0, 0, 1, 0, 127);
    EXPECT_EQ(SetHistogramMaskArray(0), -1);
    ASSERT_EQ(ComputeHistograms(ARRAY_HISTOGRAM, 0, 0), 1);
    EXPECT_EQ(SetHistogramMaskArray(-1), 0);
    EXPECT_EQ(Cell(HR_SHADOWS, 10), 1);
    EXPECT_EQ(Cell(HR_SHADOWS, 30), 1);
    EXPECT_EQ(Cell(HR_HIGHLIGHTS, 20), 1);
    EXPECT_EQ(Cell(HR_HIGHLIGHTS, 40), 1);
    EXPECT_EQ(Cell(HR_HIGHLIGHTS, 258), 30);   // the statistics of every row
    EXPECT_EQ(Cell(HR_SHADOWS, 259), 2);
}

TEST_F(PreviewFixture, NothingWithoutAnOpenImageOrFromAnEmptyArray)
{
    EXPECT_EQ(ComputeHistograms(ARRAY_HISTOGRAM, 0, 0), 0);
    EXPECT_EQ(DrawHistogram(ARRAY_HISTOGRAM, 332, 0, 0, -1, -1, 0, -1, 0, 0), 0);
}

} // namespace
