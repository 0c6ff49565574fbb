/*
 * Checks the jobs that work on array rows in parallel parts (noise, test patterns, resampling,
 * level stretching), and the random numbers, integer maths, angle tables and line drawing. The job
 * helpers put slot numbers and settings into the shared gJobState, fix the number of parts with
 * SetCpuCountOverride and then call RunOnAllCpus; the tests read the results once it returns. The
 * settings have to be in place before that call, because a job function receives just its part
 * number. Random state belongs to a thread, so seeded noise depends on the part count as well as
 * on the seed.
 */
#include "algorithms_fixture.h"
#include "imaging/jobs.h"
#include "imaging/random.h"
#include "imaging/trig.h"

#include <math.h>
#include <atomic>
#include <thread>

namespace {

using JobsTest = AlgorithmsTest;

TEST_F(JobsTest, GeneratorSequence)
{
    SeedRandom(1);
    EXPECT_EQ(DrawRandom(), 41);
    EXPECT_EQ(DrawRandom(), 18467);
    EXPECT_EQ(DrawRandom(), 6334);
    // a new thread starts at 1
    int first = -1;
    // The main thread has already drawn three numbers, so 41 here shows that the state is not
    // shared. The join has to come before first is read.
    std::thread t([&] { first = DrawRandom(); });
    t.join();
    EXPECT_EQ(first, 41);
    SeedRandom(1);
    // The new state is the argument plus a draw from the old state, 100 + 41 = 141, and
    // RandomState returns that same number.
    EXPECT_EQ(ReseedRandom(100), 141u);
    EXPECT_EQ(RandomState(), 141u);
}

TEST_F(JobsTest, RandomInRangeEitherOrder)
{
    SeedRandom(9);
    for (int i = 0; i < 200; i++) {
        int a = GetRandomInRange(5, 3), b = GetRandomInRange(3, 5);
        ASSERT_GE(a, 3);
        ASSERT_LE(a, 5);
        ASSERT_GE(b, 3);
        ASSERT_LE(b, 5);
    }
    EXPECT_EQ(GetRandomInRange(7, 7), 7);
    SeedRandom(1);
    // The first draw after seed 1 is 41, which lies within 0..99 and comes back as it is.
    EXPECT_EQ(GetRandomInRange(0, 99), 41);
}

TEST_F(JobsTest, GaussianRandom)
{
    SeedRandom(1);
    EXPECT_EQ(GetGaussianRandom(255), 0);
    EXPECT_EQ(GetGaussianRandom(255), 125);
    EXPECT_EQ(GetGaussianRandom(255), 80);
    EXPECT_EQ(GetGaussianRandom(255), 164);
    SeedRandom(1);
    const int wide[] = {0, 20922, 9206, 24404};
    // This is not the 255 sequence scaled up: the second values are 125 / 255 = 0.49 and 20922 /
    // 32768 = 0.64. A change to the calculation needs both lists worked out again.
    for (int w : wide) EXPECT_EQ(GetGaussianRandom(32768), w);
    EXPECT_EQ(GetGaussianRandom(0), 0);
    EXPECT_EQ(GetGaussianRandom(-5), 0);
    SeedRandom(3);
    for (int i = 0; i < 5000; i++) {
        int v = GetGaussianRandom(255);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 255);
    }
}

TEST_F(JobsTest, IntegerMaths)
{
    // An empty source range would mean a division by zero; the result is 0 instead.
    EXPECT_EQ(MapRange(5, 2, 2, 0, 10), 0);
    EXPECT_EQ(MapRange(128, 0, 255, 0, 100), 50);
    EXPECT_EQ(MapRange(-10, 0, 100, 0, 255), -25);   // not clamped, truncated toward zero
    // 60000 * 65535 is about 3.9 billion, beyond a 32-bit int, so the product needs a wider type.
    EXPECT_EQ(MapRange(60000, 0, 65535, 0, 65535), 60000);
    EXPECT_EQ(ComputeIntSqrt(-4), 0);
    EXPECT_EQ(ComputeIntSqrt(0), 0);
    EXPECT_EQ(ComputeIntSqrt(99), 9);
    EXPECT_EQ(ComputeIntSqrt(100), 10);
    // 46340 squared is 2147395600, the largest square that fits an int; one less has to round down
    // to 46339.
    EXPECT_EQ(ComputeIntSqrt(2147395600), 46340);
    EXPECT_EQ(ComputeIntSqrt(2147395599), 46339);
}

TEST_F(JobsTest, Trigonometry)
{
    // Angles count 1024 steps to a turn, so 256 is a quarter. Fractions are cut towards zero: (-5,
    // -2) lies at about -449.99 steps and gives -449.
    EXPECT_EQ(ComputeAngle(0, 1), 256);
    EXPECT_EQ(ComputeAngle(-1, 0), 512);
    EXPECT_EQ(ComputeAngle(0, -1), -256);
    EXPECT_EQ(ComputeAngle(3, 4), 151);
    EXPECT_EQ(ComputeAngle(-5, -2), -449);
    EXPECT_EQ(LookupSine(256), 512);
    // Sines are scaled to 512 and repeat after a turn: 1280 - 1024 = 256, which gives 512 again.
    EXPECT_EQ(LookupSine(1280), 512);
    EXPECT_EQ(LookupSine(-256), -512);
    EXPECT_EQ(LookupSine(100), 294);
    EXPECT_EQ(LookupSine(700), -468);
    EXPECT_EQ(SineTable[0], 0);
    EXPECT_EQ(SineTable[512], 0);
    EXPECT_EQ(TangentTable[0], 0);
    EXPECT_EQ(TangentTable[100], 721);
    EXPECT_EQ(TangentTable[128], 1023);
    // The tangent has no finite value at a quarter turn. This entry matches the angle half a step
    // further on, 1024 * tan(256.5 steps) = -333771.
    EXPECT_EQ(TangentTable[256], -333771);
    EXPECT_EQ(TangentTable[300], -3700);
    FillTrigTables();   // filling again changes nothing
    EXPECT_EQ(TangentTable[256], -333771);
    EXPECT_DOUBLE_EQ(ScaleBySinRadians(M_PI / 2, 10), 10.0);
    EXPECT_DOUBLE_EQ(ScaleByCosRadians(0, -3.5), -3.5);
}

// Collects the non-zero cells of channel 0 row by row, so a line gives the same list whichever end
// it was drawn from.
std::vector<std::pair<int, int>> SetCells(int slot)
{
    std::vector<std::pair<int, int>> v;
    for (int y = 0; y < GetArrayInfo(slot, ARRAYINFO_HEIGHT); y++)
        for (int x = 0; x < GetArrayInfo(slot, ARRAYINFO_WIDTH); x++)
            if (GetArrayCell(slot, x, y, 0)) v.push_back({x, y});
    return v;
}

TEST_F(JobsTest, Lines)
{
    struct Case {
        int x0, y0, x1, y1;
        std::vector<std::pair<int, int>> cells;   // in row order
    } cases[] = {
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {3, 1, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {0, 0, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},
        {2, 3, 2, 3, {{2, 3}}},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(AllocArray(40, 5, 5, 1, CELL_U8));
        FillArray(40, 0);
        // Both ends are drawn. Between (0, 0) and (3, 1) the row changes halfway, from x = 1 to x
        // = 2, in either direction.
        DrawArrayLine(40, c.x0, c.y0, c.x1, c.y1, 9);
        EXPECT_EQ(SetCells(40), c.cells) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
    }
    // values are clamped to the cell
    DrawArrayLine(40, 0, 4, 4, 4, 300);
    EXPECT_EQ(GetArrayCell(40, 2, 4, 0), 255);
}

// Noise of one part count: each part's rows from its own seed, in order.
std::vector<int> ExpectedNoise(int w, int h, int parts, int seed, int range, int colour, int channels)
{
    // Each part takes rows in steps of the part count: with 3 parts over 9 rows, part 1 fills rows
    // 1, 4 and 7. When there are more parts than rows, the surplus ones fill nothing.
    std::vector<int> cells((size_t)w * h * channels, 0);
    for (int p = 0; p < parts; p++) {
        if (colour < 100) {
            SeedRandom((unsigned)seed + p * 4095u);
            for (int y = p; y < h; y += parts)
                for (int x = 0; x < w; x++) cells[((size_t)y * w + x) * channels] = GetGaussianRandom(range);
        }
        if (colour > 0) {
            // The colour pass starts again from the same seed. At colour 100 it fills channels 0
            // to 2; below that, channel 0 keeps the value of the first pass and the colour goes to
            // channels 1 to 3, so the array needs four channels.
            SeedRandom((unsigned)seed + p * 4095u);
            int first = colour == 100 ? 0 : 1;
            for (int y = p; y < h; y += parts)
                for (int x = 0; x < w; x++)
                    for (int c = 0; c < 3; c++) cells[((size_t)y * w + x) * channels + first + c] = GetGaussianRandom(range);
        }
    }
    return cells;
}

// Reads the array back by rows, then columns, then channels, the order ExpectedNoise uses, so that
// the two vectors compare directly.
std::vector<int> Cells(int slot)
{
    std::vector<int> v;
    int w = GetArrayInfo(slot, ARRAYINFO_WIDTH), h = GetArrayInfo(slot, ARRAYINFO_HEIGHT), ch = GetArrayInfo(slot, ARRAYINFO_CHANNELS);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            for (int c = 0; c < ch; c++) v.push_back(GetArrayCell(slot, x, y, c));
    return v;
}

void RunNoise(int slot, int w, int h, int colour, int seed, int range, int parts)
{
    gJobState.jobParam0 = slot;
    gJobState.jobParam1 = w;
    gJobState.jobParam2 = h;
    gJobState.jobParam3 = colour;
    gJobState.jobParam4 = seed;
    gJobState.jobParam5 = range;
    // The part count is an input to the result here, because each part seeds itself with seed +
    // part * 4095.
    SetCpuCountOverride(parts);
    RunOnAllCpus(FillNoiseRows, 1, 0, 0, 1);
}

// Two runs, each on a cleared array, have to agree with one another and with the sequence rebuilt
// by ExpectedNoise. The cases cover colour 0, 50 and 100, both cell sizes, and 16 parts for just 9
// rows.
TEST_F(JobsTest, NoiseIsReproducibleForAPartCountAndSeed)
{
    struct Case {
        int parts, colour, channels, range, cellBytes;
    } cases[] = {{1, 0, 1, 255, CELL_U8}, {4, 0, 1, 255, CELL_U8}, {4, 100, 3, 32768, CELL_U16},
                 {3, 50, 4, 32768, CELL_U16}, {16, 0, 1, 255, CELL_U8}};
    for (const Case &c : cases) {
        ASSERT_TRUE(AllocArray(41, 10, 9, c.channels, c.cellBytes));
        FillArray(41, 0);
        RunNoise(41, 10, 9, c.colour, 77, c.range, c.parts);
        std::vector<int> once = Cells(41);
        FillArray(41, 0);
        RunNoise(41, 10, 9, c.colour, 77, c.range, c.parts);
        EXPECT_EQ(Cells(41), once) << c.parts << " parts, colour " << c.colour;
        EXPECT_EQ(once, ExpectedNoise(10, 9, c.parts, 77, c.range, c.colour, c.channels)) << c.parts << " parts";
    }
    // the first row from seed 77
    ASSERT_TRUE(AllocArray(41, 4, 1, 1, CELL_U8));
    RunNoise(41, 4, 1, 0, 77, 255, 1);
    EXPECT_EQ(Cells(41), (std::vector<int>{0, 80, 67, 180}));
}

// Atomic because the job parts store their draws from several threads.
std::atomic<int> gFirstDraw[8];
void DrawWithoutSeedJob(int part) { gFirstDraw[part] = DrawRandom(); }

TEST_F(JobsTest, EveryJobPartStartsLikeANewThread)
{
    SetCpuCountOverride(4);
    // The second round catches threads kept from the first, whose state must go back to the start
    // and not continue with 18467. Part 0 is not checked.
    for (int round = 0; round < 2; round++) {
        RunOnAllCpus(DrawWithoutSeedJob, 1, 0, 0, 0);
        for (int p = 1; p < 4; p++) EXPECT_EQ(gFirstDraw[p].load(), 41) << "round " << round << " part " << p;
    }
}

void RunPattern(int slot, int pattern, int parts)
{
    gJobState.jobParam0 = slot;
    gJobState.jobParam1 = pattern;
    SetCpuCountOverride(parts);
    RunOnAllCpus(FillTestPatternRows, 1, 0, 0, 0);
}

TEST_F(JobsTest, TestPatterns)
{
    ASSERT_TRUE(AllocArray(42, 6, 4, 1, CELL_U8));
    struct Case {
        int pattern, even, oddX, oddY, both;   // values at (0,0), (1,0), (0,1), (1,1)
    } cases[] = {{1, 0, 255, 255, 254}, {2, 255, 0, 0, 255}, {3, 0, 128, 128, 0}, {4, 0, 0, 0, 255}, {9, 0, 0, 0, 0}};
    // The array is not cleared between cases, so pattern 9 has to write its zeros over the 255
    // that pattern 4 left at (3, 3).
    for (const Case &c : cases) {
        RunPattern(42, c.pattern, 3);
        EXPECT_EQ(GetArrayCell(42, 2, 2, 0), c.even) << c.pattern;
        EXPECT_EQ(GetArrayCell(42, 3, 2, 0), c.oddX) << c.pattern;
        EXPECT_EQ(GetArrayCell(42, 2, 3, 0), c.oddY) << c.pattern;
        // Pattern 1 gives 510 where x and y are both odd; an 8-bit cell keeps the low byte, 510 -
        // 256 = 254.
        EXPECT_EQ(GetArrayCell(42, 3, 3, 0), c.both) << c.pattern;
    }
    RunPattern(42, 5, 2);
    // Pattern 5 does not repeat every two cells, so the whole array is compared.
    const int rows[4][6] = {{0, 255, 0, 255, 0, 255}, {255, 255, 0, 255, 0, 255}, {0, 0, 0, 0, 0, 0}, {255, 255, 0, 255, 0, 255}};
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 6; x++) EXPECT_EQ(GetArrayCell(42, x, y, 0), rows[y][x]) << x << "," << y;
    // 16-bit cells keep 510
    ASSERT_TRUE(AllocArray(42, 2, 2, 1, CELL_U16));
    RunPattern(42, 1, 1);
    EXPECT_EQ(GetArrayCell(42, 1, 1, 0), 510);
}

TEST_F(JobsTest, ResampleTheVisibleArea)
{
    ASSERT_TRUE(AllocArray(43, 4, 1, 1, CELL_U8));
    for (int x = 0; x < 4; x++) PutArrayCell(43, x, 0, 0, 10 * (x + 1));
    gFilterState.areaWidth = 8;
    gFilterState.areaHeight = 1;
    // Visible columns 2 to 5 of an area 8 wide map to source positions x * 4 / 8 = 1, 1.5, 2 and
    // 2.5. Blending gives 20, 25, 30, 35; nearest drops the fraction and gives 20, 20, 30, 30.
    gFilterState.workRect = {2, 6, 0, 1};
    for (int nearest = 0; nearest < 2; nearest++) {
        ASSERT_TRUE(AllocArray(44, 4, 1, 1, CELL_U8));
        FillArray(44, 0);
        gJobState.jobParam0 = 44;
        gJobState.jobParam1 = 43;
        gJobState.jobParam2 = nearest;
        SetCpuCountOverride(2);
        RunOnAllCpus(ResampleVisibleRows, 1, 0, 0, 0);
        std::vector<int> want = nearest ? std::vector<int>{20, 20, 30, 30} : std::vector<int>{20, 25, 30, 35};
        EXPECT_EQ(Cells(44), want) << nearest;
    }
    gFilterState.areaWidth = 0;   // no area: nothing to do
    RunOnAllCpus(ResampleVisibleRows, 1, 0, 0, 0);
}

void RunLevels(int slot, int lo, int hi)
{
    gJobState.jobParam0 = slot;
    gJobState.jobParam1 = lo;
    gJobState.jobParam2 = hi;
    SetCpuCountOverride(3);
    RunOnAllCpus(StretchLevelsRows, 1, 0, 0, 0);
}

TEST_F(JobsTest, StretchLevels)
{
    ASSERT_TRUE(AllocArray(45, 5, 2, 1, CELL_U8));
    const int in[] = {100, 20, 200, 150, 51, 50, 0, 255, 149, 99};
    // Each value is (v - 50) * 255 / 100, cut to an integer and held to 0..255: 100 gives 127.5,
    // so 127, and 20 falls below zero, so 0.
    const int out[] = {127, 0, 255, 255, 2, 0, 0, 255, 252, 124};
    for (int i = 0; i < 10; i++) PutArrayCell(45, i % 5, i / 5, 0, in[i]);
    RunLevels(45, 50, 150);
    for (int i = 0; i < 10; i++) EXPECT_EQ(GetArrayCell(45, i % 5, i / 5, 0), out[i]) << i;
    // The divisor hi - lo would be zero here.
    RunLevels(45, 80, 80);   // equal levels: unchanged
    for (int i = 0; i < 10; i++) EXPECT_EQ(GetArrayCell(45, i % 5, i / 5, 0), out[i]) << i;
    ASSERT_TRUE(AllocArray(45, 3, 1, 2, CELL_U16));
    const int in16[] = {1500, 3000, 999, 1000, 2000, 1001};
    // The top of the 16-bit scale is 32768, not 65535: 1500 gives 500 * 32768 / 1000 = 16384, and
    // 3000 is held at 32768.
    const int out16[] = {16384, 32768, 0, 0, 32768, 32};
    for (int i = 0; i < 6; i++) PutArrayCell(45, i / 2, 0, i % 2, in16[i]);
    RunLevels(45, 1000, 2000);
    for (int i = 0; i < 6; i++) EXPECT_EQ(GetArrayCell(45, i / 2, 0, i % 2), out16[i]) << i;
}

TEST_F(JobsTest, StretchLevelsOfLargeArraysIsTheFormulaForEveryValue)
{
    // arrays large enough for every part to stretch through its table of values: each cell
    // value 0..65535 (0..255) appears, in two channels and on 1 and 3 parts; the levels
    // include a stretch from 0, one past 32768 and reversed ones (a negative divisor)
    const int levels[][2] = {{1000, 2000}, {0, 32768}, {20000, 40000}, {40000, 300}, {7, 8}};
    for (const auto &lv : levels)
        for (int parts : {1, 3}) {
            const int lo = lv[0], hi = lv[1];
            ASSERT_TRUE(AllocArray(45, 512, 384, 2, CELL_U16));   // 393,216 cells: 6 per value
            uint16_t *cells = (uint16_t *)gArrays.data[45];
            const size_t n = (size_t)512 * 384 * 2;
            // 7919 is odd, so 65536 consecutive values of i hit each 16-bit value once; the array
            // holds six such rounds.
            for (size_t i = 0; i < n; i++) cells[i] = (uint16_t)(i * 7919);
            gJobState.jobParam0 = 45;
            gJobState.jobParam1 = lo;
            gJobState.jobParam2 = hi;
            SetCpuCountOverride(parts);
            RunOnAllCpus(StretchLevelsRows, 1, 0, 0, 0);
            for (size_t i = 0; i < n; i++) {
                // Reversed levels make the divisor negative and turn the scale round: with 40000
                // and 300, a cell of 300 becomes 32768 and one of 40000 becomes 0.
                const int64_t v = ((int64_t)(uint16_t)(i * 7919) - lo) * 32768 / ((int64_t)hi - lo);
                ASSERT_EQ(cells[i], v < 0 ? 0 : v > 32768 ? 32768 : v) << i << " " << lo << " " << hi;
            }
            ASSERT_TRUE(AllocArray(45, 1024, 70, 1, CELL_U8));   // 71,680 cells
            uint8_t *bytes = (uint8_t *)gArrays.data[45];
            for (size_t i = 0; i < (size_t)1024 * 70; i++) bytes[i] = (uint8_t)(i * 31);
            // Brings the levels down to the 8-bit range. The + 1 keeps them apart, since 7 and 8
            // would both become 0. Slot and part count stay as set above.
            gJobState.jobParam1 = lo / 200;
            gJobState.jobParam2 = hi / 200 + 1;
            RunOnAllCpus(StretchLevelsRows, 1, 0, 0, 0);
            for (size_t i = 0; i < (size_t)1024 * 70; i++) {
                const int64_t v = ((int64_t)(uint8_t)(i * 31) - lo / 200) * 255 / ((int64_t)(hi / 200 + 1) - lo / 200);
                ASSERT_EQ(bytes[i], v < 0 ? 0 : v > 255 ? 255 : v) << i << " " << lo << " " << hi;
            }
        }
}

}  // namespace

namespace {

std::atomic<DWORD> gNestedThread[2][4];
// Global so that NestedPart can tell which row to fill. It changes between runs, when no part is
// at work.
int gNestedRound;
void NestedPart(int part, void *) { gNestedThread[gNestedRound][part] = GetCurrentThreadId(); }
// Just one outer part starts an inner job, so a round fills its row of gNestedThread once.
void OuterJob(int part)
{
    if (part == 0) RunParts(4, NestedPart, nullptr);
}

// A part that runs a job of its own (as the blurs do when a renderer part calls them) gets
// parked threads for it, the same ones on the next call.
TEST_F(JobsTest, NestedCallsReuseTheirThreads)
{
    SetCpuCountOverride(3);
    for (gNestedRound = 0; gNestedRound < 2; gNestedRound++) RunOnAllCpus(OuterJob, 1, 0, 0, 0);
    for (int p = 1; p < 4; p++) {
        // 0 is the initial value, so this shows that the part ran at all. Part 0 is not compared.
        EXPECT_NE(gNestedThread[0][p].load(), 0u);
        EXPECT_EQ(gNestedThread[0][p].load(), gNestedThread[1][p].load()) << p;
    }
    StopWorkerThreads();
}

}  // namespace
