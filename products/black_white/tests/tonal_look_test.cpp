// The Tonal Look: the matching of an image's histogram onto a target, the authored target
// histograms, and the histogram kept per image and depth.
#include <gtest/gtest.h>
#include "products/black_white/tonal_look.h"
#include "products/black_white/tone_look_targets.h"
#include "render_fixture.h"

#include <vector>

namespace {

// The lookup table of a histogram given as bins.
std::vector<int> TableFor(const std::vector<int32_t> &bins, int M, int shape, const uint8_t *target = nullptr)
{
    std::vector<int64_t> cumulative(M + 1);
    BuildCumulativeHistogram(bins.data(), M, cumulative.data());
    const int cellBytes = M == 255 ? 1 : 2;
    std::vector<uint8_t> raw((M + 1) * cellBytes);
    BuildToneLookTable(cumulative.data(), M, M == 255 ? 1 : 128, shape, target, raw.data(), cellBytes);
    std::vector<int> table(M + 1);
    for (int i = 0; i <= M; i++) table[i] = cellBytes == 1 ? raw[i] : ((uint16_t *)raw.data())[i];
    return table;
}

TEST(ToneLookMatch, FlatShapeEqualisesATwoLevelImage)
{
    // half the pixels at 64, half at 192; flat target T[i] = 128 (i + 1), total 32768.
    // S is 0 below 64, 16384 from 64, 32768 from 192: the first j with 128 (j + 1) >= S is 0,
    // 127 and 255.
    std::vector<int32_t> bins(256, 0);
    bins[64] = 50;
    bins[192] = 50;
    std::vector<int> t = TableFor(bins, 255, TONE_SHAPE_FLAT);
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[63], 0);
    EXPECT_EQ(t[64], 127);
    EXPECT_EQ(t[191], 127);
    EXPECT_EQ(t[192], 255);
    EXPECT_EQ(t[255], 255);
    // 16 bits, levels 8192 and 24576: T = 128 (i + 1) up to 128 * 32769; the middle S is
    // 64 * 32769 = 2097216, reached at j = 16384
    std::vector<int32_t> wide(32769, 0);
    wide[8192] = 7;
    wide[24576] = 7;
    t = TableFor(wide, 32768, TONE_SHAPE_FLAT);
    EXPECT_EQ(t[8191], 0);
    EXPECT_EQ(t[8192], 16384);
    EXPECT_EQ(t[24575], 16384);
    EXPECT_EQ(t[24576], 32768);
}

TEST(ToneLookMatch, AFlatImageJumpsToTheTopAtItsGrey)
{
    // every pixel at 100: levels below map to 0, levels from 100 on to the first level whose
    // target running sum reaches the target's total
    std::vector<int32_t> bins(256, 0);
    bins[100] = 999;
    for (int shape : {TONE_SHAPE_FALLING, TONE_SHAPE_FLAT, TONE_SHAPE_RISING}) {
        std::vector<int64_t> T(256);
        int64_t sum = 0;
        for (int i = 0; i < 256; i++) {
            sum += shape == TONE_SHAPE_FALLING ? 255 - i : shape == TONE_SHAPE_FLAT ? 128 : i;
            T[i] = sum;
        }
        int first = 0;
        while (T[first] < T[255]) first++;
        std::vector<int> t = TableFor(bins, 255, shape);
        EXPECT_EQ(t[99], 0) << shape;
        EXPECT_EQ(t[100], first) << shape;
        EXPECT_EQ(t[255], first) << shape;
    }
    // the falling ramp's last weight is 0: its sum is complete at 254
    EXPECT_EQ(TableFor(bins, 255, TONE_SHAPE_FALLING)[100], 254);
    EXPECT_EQ(TableFor(bins, 255, TONE_SHAPE_FLAT)[100], 255);
}

TEST(ToneLookMatch, TheTopEntryNeverJumpsPastTheTrend)
{
    // one pixel in each bin 0..254 and 1000 at 255, flat target: S[253] = 6631 -> 51,
    // S[254] = 6658 -> 52, S[255] = 32768 -> 255; 255 - 52 > 52 - 51, so the top becomes
    // min(255, 2 * 52 - 51) = 53
    std::vector<int32_t> bins(256, 1);
    bins[255] = 1000;
    std::vector<int> t = TableFor(bins, 255, TONE_SHAPE_FLAT);
    EXPECT_EQ(t[253], 51);
    EXPECT_EQ(t[254], 52);
    EXPECT_EQ(t[255], 53);
}

TEST(ToneLookMatch, SixteenBitsReadEachTargetBinFor128Levels)
{
    // a target with only bin 100: its running sum rises over levels 12800..12927 only; a flat
    // image maps every level from its grey to 12927, the first at the full sum
    std::vector<uint8_t> target(256, 0);
    target[100] = 255;
    std::vector<int32_t> bins(32769, 0);
    bins[16384] = 10;
    std::vector<int> t = TableFor(bins, 32768, TONE_SHAPE_NONE, target.data());
    EXPECT_EQ(t[16383], 0);
    EXPECT_EQ(t[16384], 12927);
    EXPECT_EQ(t[32768], 12927);
}

TEST(ToneLookMatch, AnEmptyHistogramGivesTheIdentity)
{
    std::vector<int32_t> bins(256, 0);
    std::vector<int> t = TableFor(bins, 255, TONE_SHAPE_HILL);
    for (int i = 0; i < 256; i++) EXPECT_EQ(t[i], i);
}

TEST(ToneLookTargets, RowsMeetTheirNamesPeaksAndMeans)
{
    // type: peak bin, mean bin
    static const int kRows[16][3] = {
        {6, 12, 73},   {7, 16, 66},   {8, 15, 57},   {9, 123, 117},  {10, 255, 111}, {11, 0, 107},
        {12, 126, 139}, {13, 185, 149}, {14, 16, 144}, {15, 229, 176}, {16, 192, 120}, {17, 13, 109},
        {18, 230, 154}, {19, 12, 81},  {20, 7, 141},  {21, 0, 142},
    };
    for (const auto &row : kRows) {
        const uint8_t *h = ToneLookTargetTable[row[0] - TONE_LOOK_FIRST_TABLE_TYPE];
        int peaks = 0, peakBin = -1;
        int64_t sum = 0, weighted = 0;
        for (int i = 0; i < 256; i++) {
            if (h[i] == 255) {
                peaks++;
                peakBin = i;
            }
            sum += h[i];
            weighted += (int64_t)i * h[i];
        }
        EXPECT_EQ(peaks, 1) << "type " << row[0];
        EXPECT_EQ(peakBin, row[1]) << "type " << row[0];
        const double mean = (double)weighted / sum;
        EXPECT_EQ((int)mean, row[2]) << "type " << row[0] << " mean " << mean;
        EXPECT_EQ((int)(mean + 0.5), row[2]) << "type " << row[0] << " mean " << mean;
    }
    static const int kDarkHard[8] = {227, 159, 93, 49, 28, 26, 21, 12};
    static const int kHighkey[8] = {12, 6, 6, 14, 39, 58, 60, 105};
    for (int k = 0; k < 8; k++) {
        EXPECT_EQ(ToneLookTargetTable[7 - 6][32 * k], kDarkHard[k]) << k;
        EXPECT_EQ(ToneLookTargetTable[15 - 6][32 * k], kHighkey[k]) << k;
    }
}

TEST(ToneLookTargets, TypesMapToShapesAndRows)
{
    int shape;
    const uint8_t *table;
    ToneLookTargetOfType(0, &shape, &table);
    EXPECT_EQ(shape, TONE_SHAPE_FALLING);
    EXPECT_EQ(table, nullptr);
    ToneLookTargetOfType(4, &shape, &table);
    EXPECT_EQ(shape, TONE_SHAPE_RISING);
    ToneLookTargetOfType(5, &shape, &table);   // the separator line
    EXPECT_EQ(shape, TONE_SHAPE_NONE);
    EXPECT_EQ(table, nullptr);
    ToneLookTargetOfType(21, &shape, &table);
    EXPECT_EQ(table, ToneLookTargetTable[15]);
    ToneLookTargetOfType(22, &shape, &table);
    EXPECT_EQ(table, nullptr);
}

using ToneLookHistogram = RenderFixture;

TEST_F(ToneLookHistogram, IsCountedOncePerImageAndDepth)
{
    SetGreyImage(8, 4, false, [](int x, int) { return x < 4 ? 64 : 192; });
    ASSERT_EQ(MatchHistogramShape(ARRAY_TONAL_HISTOGRAM, TONE_SHAPE_NONE, nullptr, ARRAY_TONAL_TABLE), 1);
    EXPECT_EQ(GetArrayCell(ARRAY_TONAL_HISTOGRAM, 64, 0, 0), 16);
    EXPECT_EQ(GetArrayCell(ARRAY_TONAL_HISTOGRAM, 192, 0, 0), 16);
    EXPECT_EQ(GetArrayData(ARRAY_TONAL_TABLE), nullptr);   // no target: only the histogram

    // the kept histogram serves later calls: a changed bin is not counted again
    PutArrayCell(ARRAY_TONAL_HISTOGRAM, 64, 0, 0, 999);
    MatchHistogramShape(ARRAY_TONAL_HISTOGRAM, TONE_SHAPE_FLAT, nullptr, ARRAY_TONAL_TABLE);
    EXPECT_EQ(GetArrayCell(ARRAY_TONAL_HISTOGRAM, 64, 0, 0), 999);
    EXPECT_EQ(GetArrayCell(ARRAY_TONAL_TABLE, 64, 0, 0), 127);

    // a 16-bit image's thumbnails render at 8 bits: the histogram is counted again at 8 bits
    // from the 16-bit samples, and the table has 256 byte cells
    SetGreyImage(8, 4, true, [](int x, int) { return x < 4 ? 64 * 128 : 192 * 128; });
    gFilterState.imageMode = 3;
    MatchHistogramShape(ARRAY_TONAL_HISTOGRAM, TONE_SHAPE_FLAT, nullptr, ARRAY_TONAL_TABLE);
    EXPECT_EQ(GetArrayInfo(ARRAY_TONAL_HISTOGRAM, ARRAYINFO_WIDTH), 256);
    EXPECT_EQ(GetArrayCell(ARRAY_TONAL_HISTOGRAM, 64, 0, 0), 16);
    EXPECT_EQ(GetArrayInfo(ARRAY_TONAL_TABLE, ARRAYINFO_CELLBYTES), 1);
    EXPECT_EQ(GetArrayCell(ARRAY_TONAL_TABLE, 192, 0, 0), 255);
    // and back at 16 bits for the next preview
    gFilterState.imageMode = 11;
    MatchHistogramShape(ARRAY_TONAL_HISTOGRAM, TONE_SHAPE_FLAT, nullptr, ARRAY_TONAL_TABLE);
    EXPECT_EQ(GetArrayInfo(ARRAY_TONAL_HISTOGRAM, ARRAYINFO_WIDTH), 32769);
    EXPECT_EQ(GetArrayCell(ARRAY_TONAL_HISTOGRAM, 8192, 0, 0), 16);
    EXPECT_EQ(GetArrayCell(ARRAY_TONAL_TABLE, 8192, 0, 0), 16384);
}

TEST_F(ToneLookHistogram, AnotherImageIsCountedAfresh)
{
    SetGreyImage(8, 4, false, [](int, int) { return 10; });
    MatchHistogramShape(ARRAY_TONAL_HISTOGRAM, TONE_SHAPE_NONE, nullptr, ARRAY_TONAL_TABLE);
    EXPECT_EQ(GetArrayCell(ARRAY_TONAL_HISTOGRAM, 10, 0, 0), 32);
    // the host frees the histogram when it opens an image
    FreeArray(ARRAY_TONAL_HISTOGRAM);
    SetGreyImage(8, 4, false, [](int, int) { return 20; });
    MatchHistogramShape(ARRAY_TONAL_HISTOGRAM, TONE_SHAPE_NONE, nullptr, ARRAY_TONAL_TABLE);
    EXPECT_EQ(GetArrayCell(ARRAY_TONAL_HISTOGRAM, 10, 0, 0), 0);
    EXPECT_EQ(GetArrayCell(ARRAY_TONAL_HISTOGRAM, 20, 0, 0), 32);
}

}   // namespace
