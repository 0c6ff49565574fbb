/*
 * Checks the direct and the recursive Gaussian blur, which both work in place on an array slot
 * with a row pass followed by a column pass. The first group uses the shared fixture and fixed
 * expected numbers for kernels, edges, value ranges, threading and use inside a caller's job. The
 * second group recomputes both blurs with plain scalar loops and demands the same bytes from the
 * vector code on many shapes, thread counts and instruction sets. Because blurring overwrites its
 * input, each comparison refills or copies the array first.
 */
#include "algorithms_fixture.h"
#include "imaging/blur.h"
#include "imaging/vector_paths.h"

namespace {

using BlurTest = AlgorithmsTest;

TEST_F(BlurTest, DirectKernels)
{
    // The divisor is the sum of the taps, for example 21 + 137 + 255 + 137 + 21 = 571. With radius
    // 0, trim removes the outer taps of 1, which takes the half width from 2 to 1 and the divisor
    // from 383 to 381.
    struct Case {
        int radius, trim, half;
        std::vector<int> taps;
        int divisor;
    } cases[] = {
        {5, 1, 2, {21, 137, 255, 137, 21}, 571},
        {10, 1, 3, {11, 63, 180, 255, 180, 63, 11}, 763},
        {0, 0, 2, {1, 63, 255, 63, 1}, 383},
        {0, 1, 1, {63, 255, 63}, 381},
    };
    for (const Case &c : cases) {
        FirKernel k;
        BuildFirKernel(c.radius, c.trim, k);
        EXPECT_EQ(k.halfWidth, c.half) << c.radius;
        EXPECT_EQ(std::vector<int>(k.taps, k.taps + 2 * k.halfWidth + 1), c.taps) << c.radius;
        EXPECT_EQ(k.divisor, c.divisor) << c.radius;
    }
    FirKernel k;
    BuildFirKernel(200, 1, k);
    EXPECT_EQ(k.halfWidth, 32);
    EXPECT_EQ(k.divisor, 7949);
    // beyond the 256-tap window the widest kernel is used
    FirKernel widest, beyond;
    BuildFirKernel(625, 1, widest);
    BuildFirKernel(5000, 1, beyond);
    // A half width of 97 means 2 * 97 + 1 = 195 taps, and radius 5000 must end up with the same
    // kernel.
    EXPECT_EQ(widest.halfWidth, 97);
    EXPECT_EQ(beyond.halfWidth, widest.halfWidth);
    EXPECT_EQ(beyond.divisor, 24041);
}

TEST_F(BlurTest, RefusesEmptySlotsAndWideCells)
{
    // A return of 0 means refused: slot 3 is still empty here, and 100 and -1 are outside the slot
    // range.
    EXPECT_EQ(BlurGaussian(3, 10, 1, 0), 0);
    EXPECT_EQ(BlurGaussian(100, 10, 1, 0), 0);
    EXPECT_EQ(BlurGaussianRecursive(3, 10, 0, 0), 0);
    EXPECT_EQ(BlurGaussianRecursive(-1, 10, 0, 0), 0);
    ASSERT_TRUE(AllocArray(3, 5, 5, 1, CELL_I32));
    // 70000 fits neither an 8-bit nor a 16-bit cell, so finding it again afterwards shows that the
    // wide cells were not touched.
    FillArray(3, 70000);
    EXPECT_EQ(BlurGaussian(3, 10, 1, 0), 0);
    EXPECT_EQ(BlurGaussianRecursive(3, 10, 0, 0), 0);
    EXPECT_EQ(GetArrayCell(3, 2, 2, 0), 70000);
}

TEST_F(BlurTest, DirectBlurOfABrightColumnIsTheKernelScaled)
{
    ASSERT_TRUE(AllocArray(1, 21, 6, 1, CELL_U8));
    FillPlane(1, [](int x, int) { return x == 10 ? 255 : 0; });
    ASSERT_EQ(BlurGaussian(1, 5, 1, 1), 1);
    // 255 * (21, 137, 255, 137, 21) / 571; the column pass leaves each constant column alone
    const int expected[] = {0, 0, 0, 0, 0, 0, 0, 0, 9, 61, 113, 61, 9, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 21; x++) ASSERT_EQ(GetArrayCell(1, x, y, 0), expected[x]) << x << "," << y;
}

TEST_F(BlurTest, RecursiveBlurOfABrightColumn)
{
    // At radius 20 the blurred column has faded out before the ends, so both edge modes give one
    // row. At radius 35 light still reaches the right end, and the modes part from column 10 on.
    // The rows are slightly lopsided because the backward pass runs over the truncated results of
    // the forward pass.
    const int r20[] = {0, 0, 1, 2, 4, 8, 12, 18, 25, 31, 34, 31, 25, 18, 12, 7, 4, 2, 1, 0, 0};
    const int r35mirror[] = {2, 3, 4, 6, 8, 11, 14, 16, 19, 21, 21, 20, 18, 16, 13, 10, 8, 6, 5, 5, 7};
    const int r35edge[] = {2, 3, 4, 6, 8, 11, 14, 16, 19, 21, 22, 21, 19, 17, 14, 12, 9, 7, 6, 5, 5};
    struct Case {
        int radius, edge;
        const int *row;
    } cases[] = {{20, 0, r20}, {20, 1, r20}, {35, 0, r35mirror}, {35, 1, r35edge}};
    for (const Case &c : cases) {
        ASSERT_TRUE(AllocArray(1, 21, 6, 1, CELL_U8));
        FillPlane(1, [](int x, int) { return x == 10 ? 255 : 0; });
        ASSERT_EQ(BlurGaussianRecursive(1, c.radius, 1, c.edge), 1);
        for (int y = 0; y < 6; y++)
            for (int x = 0; x < 21; x++)
                ASSERT_EQ(GetArrayCell(1, x, y, 0), c.row[x]) << c.radius << "/" << c.edge << " at " << x << "," << y;
    }
}

TEST_F(BlurTest, ConstantPlanesStayConstant)
{
    // A constant must come back exactly. In the direct blur the taps sum to the divisor, so v *
    // divisor / divisor is v again. In the recursive one a result a hair below v would truncate to
    // v - 1, which this test would catch.
    const int values8[] = {1, 37, 128, 200, 254, 255};
    const int radii[] = {1, 5, 10, 20, 35, 100, 600};
    for (int v : values8)
        for (int r : radii) {
            // 130 rows and 3 channels take the column pass through more than one block and its
            // remainder.
            ASSERT_TRUE(AllocArray(2, 9, 130, 3, CELL_U8));
            FillArray(2, v);
            BlurGaussian(2, r, 1, 1);
            std::vector<uint8_t> bytes = SlotBytes(2);
            ASSERT_EQ(std::count(bytes.begin(), bytes.end(), (uint8_t)v), (long)bytes.size()) << "direct " << v << " r " << r;
            // The odd radii 1, 5 and 35 run with edge mode 1, the even ones with mode 0. The input
            // is the direct blur's output, just shown to be constant still.
            BlurGaussianRecursive(2, r, 1, r % 2);
            bytes = SlotBytes(2);
            ASSERT_EQ(std::count(bytes.begin(), bytes.end(), (uint8_t)v), (long)bytes.size()) << "recursive " << v << " r " << r;
        }
    const int values16[] = {1, 127, 16384, 32767, 32768};
    for (int v : values16) {
        ASSERT_TRUE(AllocArray(2, 5, 130, 1, CELL_U16));
        FillArray(2, v);
        BlurGaussian(2, 200, 0, 1);
        BlurGaussianRecursive(2, 600, 1, 0);
        // One cell in each row is read, with the column moving on from row to row.
        for (int y = 0; y < 130; y++) ASSERT_EQ(GetArrayCell(2, y % 5, y, 0), v) << v;
    }
}

TEST_F(BlurTest, SixteenBitValuesAboveTheWorkingRangeAreClamped)
{
    for (int recursive = 0; recursive < 2; recursive++) {
        ASSERT_TRUE(AllocArray(4, 6, 5, 2, CELL_U16));
        // Averaging a constant 40000 would give 40000 again, so a result of 32768, the top of the
        // 16-bit working range, can only come from the clamp.
        FillArray(4, 40000);
        if (recursive)
            BlurGaussianRecursive(4, 30, 0, 0);
        else
            BlurGaussian(4, 10, 1, 0);
        for (int y = 0; y < 5; y++)
            for (int x = 0; x < 6; x++)
                for (int c = 0; c < 2; c++) ASSERT_EQ(GetArrayCell(4, x, y, c), 32768) << recursive;
    }
}

TEST_F(BlurTest, RadiusZeroRecursiveLeavesTheArrayAlone)
{
    ASSERT_TRUE(AllocArray(5, 7, 7, 1, CELL_U8));
    FillPlane(5, TestPixel8);
    std::vector<uint8_t> before = SlotBytes(5);
    // Success is reported although nothing changes. The direct blur differs here: its kernel for
    // radius 0 still has neighbouring taps of 63 and does soften the picture.
    EXPECT_EQ(BlurGaussianRecursive(5, 0, 1, 0), 1);
    EXPECT_EQ(SlotBytes(5), before);
}

// Pictures blurred in full and compared with the values worked out from the formulas.
TEST_F(BlurTest, PicturesMatchTheFormulas)
{
    struct Case {
        bool recursive;
        int radius, option;   // trim flag or edge mode
        int64_t sum;
        int first, middle, last;
    } cases[] = {
        {false, 5, 1, 259112529, 85, 147, 96},
        {false, 30, 0, 259254475, 129, 130, 124},
        {false, 200, 1, 259055446, 128, 127, 127},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(AllocArray(6, 70, 40, 1, CELL_U8));
        FillPlane(6, TestPixel8);
        BlurGaussian(6, c.radius, c.option, 1);
        // The sum weights each cell by its position, so it catches values that moved as well as
        // values that changed; the three single cells then help to tell where a difference lies.
        EXPECT_EQ(WeightedSum(6), c.sum) << c.radius;
        EXPECT_EQ(GetArrayCell(6, 0, 0, 0), c.first);
        EXPECT_EQ(GetArrayCell(6, 35, 20, 0), c.middle);
        EXPECT_EQ(GetArrayCell(6, 69, 39, 0), c.last);
    }
    // recursive, both edge modes: they differ near the row and column ends
    struct RecursiveCase {
        int edge;
        int64_t sum;
        int a, b, c, d;
    } rcases[] = {{0, 1671168570, 130, 126, 124, 119}, {1, 1671188020, 84, 120, 124, 123}};
    // The picture starts with a sample of 0. Edge mode 1 repeats it as warm-up and stays dark at
    // 84, whereas mode 0 warms up on the mirrored samples and reaches 130.
    for (const RecursiveCase &c : rcases) {
        ASSERT_TRUE(AllocArray(6, 120, 60, 1, CELL_U8));
        FillPlane(6, TestPixel8);
        BlurGaussianRecursive(6, 30, 1, c.edge);
        EXPECT_EQ(WeightedSum(6), c.sum) << c.edge;
        EXPECT_EQ(GetArrayCell(6, 0, 0, 0), c.a);
        EXPECT_EQ(GetArrayCell(6, 119, 0, 0), c.b);
        EXPECT_EQ(GetArrayCell(6, 60, 30, 0), c.c);
        EXPECT_EQ(GetArrayCell(6, 0, 59, 0), c.d);
    }
    // Radius 600 would ask for a warm-up of 60, but half the height limits it to 15.
    ASSERT_TRUE(AllocArray(6, 40, 30, 1, CELL_U8));
    FillPlane(6, TestPixel8);
    BlurGaussianRecursive(6, 600, 1, 0);
    EXPECT_EQ(WeightedSum(6), 45367416);
    // 16 bits
    ASSERT_TRUE(AllocArray(7, 30, 20, 1, CELL_U16));
    FillPlane(7, [](int x, int y) { return (x * 4099 + y * 7919) % 32769; });
    BlurGaussian(7, 40, 1, 1);
    EXPECT_EQ(WeightedSum(7), 1606862326);
    ASSERT_TRUE(AllocArray(7, 15, 4, 1, CELL_U16));
    // The four rows are alike, so row 1 shows the row pass with little influence from the column
    // pass.
    FillPlane(7, [](int x, int) { return x == 7 ? 30000 : 1000; });
    BlurGaussianRecursive(7, 25, 0, 0);
    const int row[] = {1495, 1770, 2145, 2619, 3161, 3703, 4127, 4289, 4089, 3635, 3083, 2574, 2213, 2078, 2225};
    for (int x = 0; x < 15; x++) EXPECT_EQ(GetArrayCell(7, x, 1, 0), row[x]) << x;
}

TEST_F(BlurTest, ShortRowsAndSinglePixels)
{
    // rows and columns shorter than the kernel keep reflecting inside the array
    for (int trim = 0; trim < 2; trim++) {
        ASSERT_TRUE(AllocArray(8, 3, 2, 1, CELL_U8));
        const int in[] = {10, 200, 30, 0, 255, 90};
        for (int i = 0; i < 6; i++) PutArrayCell(8, i % 3, i / 3, 0, in[i]);
        // The kernel is far wider than 3 or 2 samples, so a position is reflected several times
        // before it lands inside. Trimming the outermost taps makes no difference to these
        // results.
        BlurGaussian(8, 50, trim, 1);
        const int out[] = {130, 129, 130, 129, 128, 129};
        for (int i = 0; i < 6; i++) EXPECT_EQ(GetArrayCell(8, i % 3, i / 3, 0), out[i]) << i;
    }
    // recursive warm-ups reaching past an even stored size
    ASSERT_TRUE(AllocArray(8, 3, 2, 1, CELL_U8));
    const int in[] = {10, 200, 30, 0, 255, 90};
    for (int i = 0; i < 6; i++) PutArrayCell(8, i % 3, i / 3, 0, in[i]);
    // The warm-up is limited to 1 by half the height of 2, and it starts twice that far in, at
    // index 2. That is one past the last row and has to reflect back to row 0.
    BlurGaussianRecursive(8, 40, 1, 0);
    const int mirror[] = {77, 75, 71, 75, 73, 69};
    for (int i = 0; i < 6; i++) EXPECT_EQ(GetArrayCell(8, i % 3, i / 3, 0), mirror[i]) << i;
    // The previous blur replaced the samples, so the input is written again before the other edge
    // mode is tried.
    for (int i = 0; i < 6; i++) PutArrayCell(8, i % 3, i / 3, 0, in[i]);
    BlurGaussianRecursive(8, 40, 1, 1);
    const int edge[] = {35, 34, 32, 35, 34, 32};
    for (int i = 0; i < 6; i++) EXPECT_EQ(GetArrayCell(8, i % 3, i / 3, 0), edge[i]) << i;
    // 1 x 1
    ASSERT_TRUE(AllocArray(8, 1, 1, 1, CELL_U8));
    PutArrayCell(8, 0, 0, 0, 200);
    // With a single sample there is nothing to reflect to, and both blurs must return it
    // unchanged.
    BlurGaussian(8, 100, 1, 1);
    EXPECT_EQ(GetArrayCell(8, 0, 0, 0), 200);
    BlurGaussianRecursive(8, 50, 1, 0);
    EXPECT_EQ(GetArrayCell(8, 0, 0, 0), 200);
}

TEST_F(BlurTest, SameResultOnOnePartAndOnSixteen)
{
    for (int recursive = 0; recursive < 2; recursive++) {
        ASSERT_TRUE(AllocArray(9, 150, 90, 3, CELL_U8));
        ASSERT_TRUE(AllocArray(10, 150, 90, 3, CELL_U8));
        for (int c = 0; c < 3; c++)
            for (int y = 0; y < 90; y++)
                for (int x = 0; x < 150; x++) {
                    // Shifting x by the channel number gives each channel its own picture, so a
                    // mix-up between channels would show.
                    PutArrayCell(9, x, y, c, TestPixel8(x + c, y));
                    PutArrayCell(10, x, y, c, TestPixel8(x + c, y));
                }
        SetCpuCountOverride(32);   // more than 16 processors: 16 parts
        if (recursive) {
            BlurGaussianRecursive(9, 47, 1, 0);
            BlurGaussianRecursive(10, 47, 0, 0);
        } else {
            BlurGaussian(9, 23, 1, 1);
            // The counts prove that one call really was split and the other was not; without that,
            // equal bytes would say nothing about threading.
            EXPECT_EQ(gFirBlurState.threadCount, 16);
            BlurGaussian(10, 23, 1, 0);
            EXPECT_EQ(gFirBlurState.threadCount, 1);
        }
        EXPECT_EQ(SlotBytes(9), SlotBytes(10)) << recursive;
    }
}

TEST_F(BlurTest, RecursiveBlurPutsTheCallersJobValuesBack)
{
    ASSERT_TRUE(AllocArray(11, 20, 20, 1, CELL_U8));
    // The blur passes its own array, radius and edge mode through these same fields. The odd
    // values stand for a caller in the middle of a job, which would go on with wrong parameters if
    // they were not restored.
    gJobState.threadCount = 5;
    gJobState.jobParam0 = 41;
    gJobState.jobParam1 = 42;
    gJobState.jobParam2 = 43;
    BlurGaussianRecursive(11, 20, 1, 0);
    EXPECT_EQ(gJobState.threadCount, 5);
    EXPECT_EQ(gJobState.jobParam0, 41);
    EXPECT_EQ(gJobState.jobParam1, 42);
    EXPECT_EQ(gJobState.jobParam2, 43);
}

// The two recursive passes run as a caller's own job on the worker dispatch.
void RowsThenColumnsJob(int part)
{
    BlurRowsRecursive(part);
    // The column pass reads cells that other parts write in their row pass, so no part may start
    // on columns before all have finished their rows.
    WaitThreadBarrier(0, -1);
    BlurColumnsRecursive(part);
}

TEST_F(BlurTest, RecursivePassesAsStepsOfAJob)
{
    ASSERT_TRUE(AllocArray(12, 64, 48, 1, CELL_U8));
    ASSERT_TRUE(AllocArray(13, 64, 48, 1, CELL_U8));
    FillPlane(12, TestPixel8);
    FillPlane(13, TestPixel8);
    BlurGaussianRecursive(12, 33, 0, 0);
    SetCpuCountOverride(6);
    // The passes take their work from the job parameters: array 13, radius 33, edge mode 0, the
    // same as the single-threaded call on array 12 that supplies the expected bytes.
    gJobState.jobParam0 = 13;
    gJobState.jobParam1 = 33;
    gJobState.jobParam2 = 0;
    RunOnAllCpus(RowsThenColumnsJob, 1, 0, 0, 1);
    EXPECT_EQ(SlotBytes(12), SlotBytes(13));
}

}  // namespace

// ---- the vector loops against the formulas, on pictures of every shape the loops split
// into groups, tails and padding lanes

namespace {

// Reflects an index into 0..n-1 without repeating the end sample. For n = 5 the period is 8: -2
// becomes 6 and then 2, and 5 becomes 3. The early return keeps n = 1 from dividing by a period of
// 0, and the added period is needed because % keeps the sign of a negative index.
int Mirror(int p, int n)
{
    if (n <= 1) return 0;
    int period = 2 * (n - 1);
    p %= period;
    if (p < 0) p += period;
    return p < n ? p : period - p;
}

// f(samples) on every row (or column) of every channel, written back afterwards
template <typename F>
void ForEachLine(int slot, bool rows, F f)
{
    // These are stored sizes, which match the cell positions used below only for arrays without a
    // border.
    const int w = gArrays.width[slot], h = gArrays.height[slot], ch = gArrays.channels[slot];
    const int lines = rows ? h : w, n = rows ? w : h;
    for (int a = 0; a < lines; a++)
        for (int c = 0; c < ch; c++) {
            std::vector<int> s(n);
            for (int i = 0; i < n; i++) s[i] = rows ? GetArrayCell(slot, i, a, c) : GetArrayCell(slot, a, i, c);
            f(s);
            for (int i = 0; i < n; i++) rows ? PutArrayCell(slot, i, a, c, s[i]) : PutArrayCell(slot, a, i, c, s[i]);
        }
}

// The direct blur as its steps read: a window over the row's first samples mirrored about
// sample 0, entering samples reflected about the last one, integer division, clamping.
void ReferenceDirect(int slot, int radius, int trim)
{
    FirKernel k;
    BuildFirKernel(radius, trim, k);
    const int o = k.halfWidth, mx = gArrays.cellBytes[slot] == CELL_U8 ? 255 : 32768;
    for (int pass = 0; pass < 2; pass++)
        ForEachLine(slot, pass == 0, [&](std::vector<int> &s) {
            // The window must read unblurred neighbours while s is being overwritten, hence the
            // copy.
            const std::vector<int> in = s;
            const int n = (int)s.size();
            for (int x = 0; x < n; x++) {
                int64_t sum = 0;
                // The taps are centred on x. With half width 2 at x = 0 the samples read are 2, 1,
                // 0, 1, 2.
                for (int j = 0; j <= 2 * o; j++) sum += (int64_t)k.taps[j] * in[Mirror(x + j - o, n)];
                s[x] = (int)std::min<int64_t>(sum / k.divisor, mx);
            }
        });
}

// The recursive blur step by step in doubles.
void ReferenceRecursive(int slot, int radius, int edge)
{
    // Coefficients of the Young-van Vliet recursive Gaussian, with the radius given in tenths. The
    // gain makes all factors add up to 1, so a constant line keeps its level: at radius 10 b0 is
    // about 5.873 and the gain about 0.269. At radius 0 the feedback is zero and the gain 1, which
    // copies the input.
    const double q = radius / 10.0;
    const double b0 = 1.57825 + 2.44413 * q + 1.4281 * q * q + 0.422205 * q * q * q;
    const double b1 = 2.44413 * q + 2.85619 * q * q + 1.26661 * q * q * q;
    const double b2 = -(1.4281 * q * q + 1.26661 * q * q * q);
    const double b3 = 0.422205 * q * q * q;
    const double a1 = b1 / b0, a2 = b2 / b0, a3 = b3 / b0, gain = 1 - (b1 + b2 + b3) / b0;
    const double mx = gArrays.cellBytes[slot] == CELL_U8 ? 255 : 32768;
    // One warm-up length serves both passes, so the smaller side limits it for both. Radius 120 on
    // 37 x 23 gives min(12, 18, 11) = 11, while a radius below 10 or a side of 1 gives no warm-up.
    const int w = std::max(0, std::min({radius / 10, gArrays.width[slot] / 2, gArrays.height[slot] / 2}));
    for (int pass = 0; pass < 2; pass++)
        ForEachLine(slot, pass == 0, [&](std::vector<int> &s) {
            const int n = (int)s.size();
            double y1, y2, y3;
            auto step = [&](double in) {
                double y = a1 * y1 + a2 * y2 + a3 * y3 + gain * in;
                y3 = y2;
                y2 = y1;
                y1 = y;
            };
            // stored samples: trunc(y) clamped, with the implementation's 1e-6 slack
            auto store = [&](int x) { s[x] = (int)std::max(0.0, std::min(y1 + 1e-6, mx)); };
            // The history starts as if the line had been at this value forever, which avoids a
            // ramp up from zero.
            y1 = y2 = y3 = edge == 0 ? s[Mirror(2 * w, n)] : s[0];
            // In mode 0 with w = 2 this feeds samples 4, 3, 2, 1, so the filter arrives at sample
            // 0 as though coming from a mirrored picture.
            for (int k = 0; k < 2 * w; k++) step(edge == 0 ? s[Mirror(2 * w - k, n)] : s[0]);
            for (int x = 0; x < n; x++) {
                step(s[x]);
                store(x);
            }
            // By now the last sample holds its stored forward result, and that is what mode 1
            // repeats. Mode 0 turns round at once.
            if (edge != 0)
                for (int k = 0; k < w; k++) step(s[n - 1]);
            // The backward pass reads the truncated forward values and carries on with the filter
            // history as it stands. Resetting y1 to y3 here would change the samples near the end.
            for (int x = n - 1; x >= 0; x--) {
                step(s[x]);
                store(x);
            }
        });
}

struct Shape {
    int w, h, ch, cellBytes;
};

// Random samples; 16-bit ones reach 65535, above the working range.
void FillRandom(int slot, unsigned seed)
{
    const int mx = gArrays.cellBytes[slot] == CELL_U8 ? 255 : 65535;
    for (int y = 0; y < gArrays.height[slot]; y++)
        for (int x = 0; x < gArrays.width[slot]; x++)
            for (int c = 0; c < gArrays.channels[slot]; c++) {
                seed = seed * 1664525u + 1013904223u;
                // mostly smooth with noise, now and then a jump to the ends of the range
                int v = (int)(seed >> 8) % 64 + (x * 7 + y * 3 + c * 50) % (mx / 2);
                // About one sample in 29 jumps to 0 or the maximum. Without the jumps 8-bit values
                // end at 63 + 126 = 189, so the top of the range would never be tried.
                if ((seed >> 4) % 29 == 0) v = (seed >> 5) % 2 ? mx : 0;
                PutArrayCell(slot, x, y, c, std::min(v, mx));
            }
}

}  // namespace

TEST(BlurVectorsTest, BothBlursFollowTheFormulasOnEveryShape)
{
    // widths and heights around the 16 lanes, the 16- and 8-sample transposes and the
    // 64-sample column blocks; 1 to 4 channels; more parts than rows
    const Shape shapes[] = {{37, 23, 1, CELL_U8}, {16, 16, 1, CELL_U8},   {67, 5, 3, CELL_U8},
                            {5, 70, 4, CELL_U8},  {130, 19, 2, CELL_U16}, {9, 33, 3, CELL_U16},
                            {1, 40, 1, CELL_U16}, {40, 1, 2, CELL_U8},    {24, 17, 1, CELL_U16}};
    // Pairs of radius and trim flag; the recursive pairs below hold radius and edge mode. They run
    // from radii with no warm-up at all to ones whose warm-up is cut by the picture size.
    const int direct[][2] = {{0, 0}, {5, 1}, {18, 1}, {47, 0}, {200, 1}, {625, 0}};
    const int recursive[][2] = {{7, 0}, {20, 1}, {35, 0}, {120, 1}, {600, 0}};
    unsigned seed = 1;
    for (int wide = 0; wide < 2; wide++) {
        // The same cases run first with the AVX2 loops disallowed and then with them allowed, and
        // both must match the one reference.
        AllowAvx2Paths(wide == 1);
        for (const Shape &sh : shapes)
            for (int parts : {1, 5, 16}) {
                SetCpuCountOverride(parts);
                for (const auto &d : direct) {
                    ASSERT_TRUE(AllocArray(20, sh.w, sh.h, sh.ch, sh.cellBytes));
                    ASSERT_TRUE(AllocArray(21, sh.w, sh.h, sh.ch, sh.cellBytes));
                    // A new seed for each case gives a new picture, and the copy is taken before
                    // blurring so that both sides start from equal samples.
                    FillRandom(20, ++seed);
                    CopyArray(20, 21);
                    BlurGaussian(20, d[0], d[1], 1);
                    ReferenceDirect(21, d[0], d[1]);
                    // Bytes are compared without tolerance, so rounding has to agree as well. For
                    // the recursive blur this is why the reference adds the same 1e-6 before it
                    // truncates.
                    ASSERT_EQ(SlotBytes(20), SlotBytes(21)) << "direct " << d[0] << " on " << sh.w << "x" << sh.h << "x"
                                                            << sh.ch << "/" << sh.cellBytes << " wide " << wide << " parts " << parts;
                }
                for (const auto &r : recursive) {
                    ASSERT_TRUE(AllocArray(20, sh.w, sh.h, sh.ch, sh.cellBytes));
                    ASSERT_TRUE(AllocArray(21, sh.w, sh.h, sh.ch, sh.cellBytes));
                    FillRandom(20, ++seed);
                    CopyArray(20, 21);
                    BlurGaussianRecursive(20, r[0], 1, r[1]);
                    ReferenceRecursive(21, r[0], r[1]);
                    ASSERT_EQ(SlotBytes(20), SlotBytes(21)) << "recursive " << r[0] << " on " << sh.w << "x" << sh.h << "x"
                                                            << sh.ch << "/" << sh.cellBytes << " wide " << wide << " parts " << parts;
                }
            }
    }
    // This test has no fixture to clean up after it, so it puts the process-wide settings back and
    // frees the slots itself.
    AllowAvx2Paths(true);
    SetCpuCountOverride(0);
    FreeAllArrays();
}
