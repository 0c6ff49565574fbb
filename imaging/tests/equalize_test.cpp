/*
 * Checks tiled histogram equalisation of 8-bit and 16-bit luminance planes, from the tile grid and
 * the clipping of one histogram up to whole planes. Most plane tests pass widened cells through
 * Equalize, which runs EqualizeTiles in place on a private copy and widens the result to int.
 * Expected values are either worked out by arithmetic or pinned, cell by cell or as a Checksum
 * with three sample cells. The last test goes through EqualizeAdaptive instead, which takes its
 * pixels from gFilterState and leaves the plane in a numbered array slot.
 */
#include "algorithms_fixture.h"
#include "imaging/equalize.h"

namespace {

using EqualizeTest = AlgorithmsTest;

// Cells are stored row by row, so (x, y) is at y * w + x. Both depths use uint16_t, which lets one
// vector type feed Equalize; 8-bit values must stay within 0..255 to survive its narrowing.
std::vector<uint16_t> Plane(int w, int h, int cellBytes)
{
    std::vector<uint16_t> v;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) v.push_back((uint16_t)(cellBytes == 1 ? TestPixel8(x, y) : TestPixel16(x, y)));
    return v;
}

// Equalises a copy of the plane in the cell size and returns it widened.
std::vector<int> Equalize(const std::vector<uint16_t> &plane, int cellBytes, int w, int h, int d, int s, int c,
                          int p, int e, int gd, int gl)
{
    std::vector<uint8_t> bytes(plane.begin(), plane.end());
    std::vector<uint16_t> words(plane);
    // Both copies are built, but only the one matching cellBytes is handed over. The pointer
    // carries no type, so the cell size passed with it must agree with the buffer.
    void *cells = cellBytes == 1 ? (void *)bytes.data() : (void *)words.data();
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(EqualizeTiles(cells, cellBytes, w, h, d, s, c, p, e, gd, gl, 0, 0), 0);
    return cellBytes == 1 ? std::vector<int>(bytes.begin(), bytes.end()) : std::vector<int>(words.begin(), words.end());
}

// Weights each cell by its position, so two different values changing places alter the sum, which
// a plain total would miss. The weight starts at 1 so that the first cell counts too. The sum
// needs 64 bits: the 16-bit cases reach 8986741323, beyond 32 bits.
int64_t Checksum(const std::vector<int> &v)
{
    int64_t s = 0;
    for (size_t i = 0; i < v.size(); i++) s += (int64_t)(i + 1) * v[i];
    return s;
}

TEST_F(EqualizeTest, TileLayout)
{
    EqualizeTileLayout t = GetEqualizeTileLayout(400, 300, 100);
    EXPECT_EQ(t.side, 30);
    // 400 / 30 leaves 13 whole columns and 10 spare pixels. The last column takes the spare ones:
    // it starts at 12 * 30 = 360 and is 40 wide.
    EXPECT_EQ(t.nx, 13);
    EXPECT_EQ(t.ny, 10);
    EXPECT_EQ(t.tileWidth, 30);
    EXPECT_EQ(t.tileHeight, 30);
    EXPECT_EQ(400 - 12 * t.tileWidth, 40);   // the last column
    // a plane smaller than the detail asks: tiles of one pixel
    t = GetEqualizeTileLayout(3, 3, 100);
    EXPECT_EQ(t.side, 1);
    EXPECT_EQ(t.nx, 3);
    // the number of tiles is bounded
    t = GetEqualizeTileLayout(6000, 4000, 100000);
    // Widened before multiplying, so that a far too large grid fails the bound instead of
    // overflowing int.
    EXPECT_LE((int64_t)t.nx * t.ny, EQUALIZE_MAX_TILES);
}

TEST_F(EqualizeTest, ClipHistogram)
{
    int bins[256] = {};
    bins[0] = 1000;
    // Clipping moves counts but loses none: 990 / 256 = 3 to each of the 255 other bins uses 765,
    // and the remaining 225 go out one at a time. Total: 10 + 225 * 4 + 30 * 3 = 1000.
    ClipHistogram(bins, 10);
    // excess 990: step 3 to every other bin, then one more to bins 1..225
    EXPECT_EQ(bins[0], 10);
    for (int k = 1; k <= 225; k++) ASSERT_EQ(bins[k], 4) << k;
    for (int k = 226; k < 256; k++) ASSERT_EQ(bins[k], 3) << k;
    int full[256];
    for (int &b : full) b = 7;
    // Every bin is exactly at the limit, so there is no excess to spread and nothing may change.
    ClipHistogram(full, 7);
    for (int b : full) ASSERT_EQ(b, 7);
    // bins just below the limit take what they lack
    int almost[256] = {};
    almost[10] = 600;
    almost[20] = 9;
    // Upper is the limit less the step, 10 - 2 = 8. Bin 20 holds 9, above that, so it gets only
    // the 1 it lacks; a full step would lift it to 11, past the limit.
    ClipHistogram(almost, 10);   // excess 590, step 2, upper 8
    EXPECT_EQ(almost[10], 10);
    EXPECT_EQ(almost[20], 10);
    int sum = 0;
    for (int b : almost) sum += b;
    // The 600 + 9 counts put in are all still there after the spreading.
    EXPECT_EQ(sum, 609);
}

TEST_F(EqualizeTest, ConstantPlaneMapsTo255AndZeroStays)
{
    for (int cb = 1; cb <= 2; cb++) {
        // 63 x 45 with detail 90: tiles of 5, odd tile height, a last band of 3 rows
        std::vector<uint16_t> plane(63 * 45, (uint16_t)(cb == 1 ? 77 : 10000));
        for (int x = 0; x < 63; x++) plane[x] = 0;   // first row 0
        if (cb == 2)
            for (int x = 0; x < 63; x++) plane[63 + x] = 100;   // second row below 128
        std::vector<int> out = Equalize(plane, cb, 63, 45, 90, 255, 255, 255, 100, 0, 0);
        for (int x = 0; x < 63; x++) ASSERT_EQ(out[x], 0);
        // First row expected to be mapped: one row is skipped for 8 bits, two for 16, since there
        // the row of 100 also keeps its value.
        int from = cb == 1 ? 1 : 2;
        if (cb == 2) {
            for (int x = 0; x < 63; x++) ASSERT_EQ(out[63 + x], 100);
        }
        // 16 bits: 255 * 128 plus the remainder 10000 mod 128 = 16
        for (int i = from * 63; i < 63 * 45; i++) ASSERT_EQ(out[i], cb == 1 ? 255 : 32656) << i;
    }
}

// Pins every cell of a plane small enough to list, so a failure shows which cells moved, not just
// that a checksum differs.
TEST_F(EqualizeTest, SmallPlaneExactly)
{
    std::vector<uint16_t> plane = Plane(8, 6, 1);
    std::vector<int> out = Equalize(plane, 1, 8, 6, 20, 255, 255, 255, 100, 0, 0);
    const std::vector<int> want = {0,   63,  106, 137, 159, 191, 233, 21,  127, 170, 191, 227, 255, 42,  63,  106,
                                   212, 247, 35,  72,  106, 135, 170, 205, 63,  106, 148, 178, 212, 244, 35,  70,
                                   170, 212, 233, 21,  52,  100, 127, 170, 255, 42,  85,  121, 159, 196, 233, 21};
    EXPECT_EQ(out, want);
}

TEST_F(EqualizeTest, OptionsMatchTheFormulas)
{
    struct Case {
        int w, h, cb, d, s, c, p, e, gd, gl;
        int64_t sum;
        int first, middle, last;
    } cases[] = {
        {40, 23, 1, 80, 255, 255, 255, 100, 0, 0, 61192302, 0, 255, 85},   // the renderer's options
        {40, 23, 1, 50, 255, 50, 300, 60, 0, 0, 55150124, 0, 178, 81},     // clipped, stretch share
        {40, 23, 1, 50, 200, 0, 150, 0, 0, 0, 54934877, 0, 176, 81},       // stretch only, strength
        {40, 23, 1, 60, 255, 80, 0, 100, 40, 0, 58275427, 0, 168, 120},    // dark gamma
        {40, 23, 1, 60, 255, 80, 0, 100, 0, 40, 57225756, 0, 166, 89},     // light gamma
        {40, 23, 2, 80, 255, 255, 255, 100, 0, 0, 8986741323LL, 0, 32642, 10959},
        {40, 23, 2, 50, 180, 120, 500, 70, 20, 0, 7096371019LL, 0, 17922, 6479},
        {37, 29, 1, 100, 255, 30, 100, 100, 0, 0, 83346443, 0, 127, 85},
    };
    for (const Case &c : cases) {
        std::vector<int> out = Equalize(Plane(c.w, c.h, c.cb), c.cb, c.w, c.h, c.d, c.s, c.c, c.p, c.e, c.gd, c.gl);
        EXPECT_EQ(Checksum(out), c.sum) << c.cb << "/" << c.d << "/" << c.c;
        EXPECT_EQ(out[0], c.first);
        // A cell a little past half way through the plane. For 40 x 23 it is 920 / 2 + 3 = 463,
        // that is row 11, column 23.
        EXPECT_EQ(out[c.w * c.h / 2 + 3], c.middle);
        EXPECT_EQ(out.back(), c.last);
    }
}

TEST_F(EqualizeTest, SameResultOnOnePartAndOnMany)
{
    std::vector<uint16_t> plane = Plane(301, 203, 2);
    // The result must not depend on how the work is divided. 203 rows do not split evenly into 13,
    // so the parts cannot all be the same size.
    SetCpuCountOverride(1);
    std::vector<int> one = Equalize(plane, 2, 301, 203, 80, 255, 255, 255, 100, 0, 0);
    SetCpuCountOverride(13);
    std::vector<int> many = Equalize(plane, 2, 301, 203, 80, 255, 255, 255, 100, 0, 0);
    EXPECT_EQ(one, many);
}

TEST_F(EqualizeTest, TinyPlanes)
{
    // A single non-zero cell behaves like a constant plane and goes to 255.
    std::vector<int> out = Equalize(std::vector<uint16_t>{200}, 1, 1, 1, 100, 255, 255, 255, 100, 0, 0);
    EXPECT_EQ(out, std::vector<int>{255});
    out = Equalize(std::vector<uint16_t>{0, 50, 100, 150, 200, 250}, 1, 3, 2, 160, 255, 255, 255, 100, 0, 0);
    EXPECT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0], 0);
    // A null plane also gives 0, the same value as a successful run, so callers cannot tell the
    // two apart by the result.
    EXPECT_EQ(EqualizeTiles(nullptr, 1, 4, 4, 80, 255, 255, 255, 100, 0, 0, 0, 0), 0);
}

TEST_F(EqualizeTest, AdaptiveBuildsTheLuminancePlaneFromTheSource)
{
    // a 5 x 3 source of one colour: luminance (299 * 200 + 587 * 100 + 114 * 50) / 1000 = 124
    std::vector<uint8_t> rgb(5 * 3 * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 200, rgb[i + 1] = 100, rgb[i + 2] = 50;
    // The filter state only borrows this pointer, so the vector has to outlive the calls that read
    // the source.
    gFilterState.sourceData = rgb.data();
    gFilterState.sourceChannels = 3;
    gFilterState.sourceRowBytes = 15;
    // The order is left, right, top, bottom: 15 - 10 = 5 wide and 23 - 20 = 3 high. The buffer
    // holds just those 15 pixels, so sourceData points at the rectangle's first pixel, not at the
    // image origin.
    gFilterState.workRect = {10, 15, 20, 23};
    ASSERT_EQ(EqualizeAdaptive(60, CELL_U8, 100, 255, 0, 0, 100, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(GetArrayInfo(60, ARRAYINFO_WIDTH), 5);
    EXPECT_EQ(GetArrayInfo(60, ARRAYINFO_HEIGHT), 3);
    // no equalisation and no stretch: the plane stays as built
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 5; x++) EXPECT_EQ(GetArrayCell(60, x, y, 0), 124);
    // an existing plane is equalised as it is
    ASSERT_EQ(EqualizeAdaptive(60, CELL_U8, 100, 255, 255, 255, 100, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(GetArrayCell(60, 4, 2, 0), 255);
    // 16 bits with progress reported
    std::vector<uint16_t> rgb16(4 * 2 * 3, 12800);
    gFilterState.sourceData = rgb16.data();
    // Row length is in bytes, not cells: 4 pixels * 3 channels * 2 bytes = 24. The channel count
    // of 3 is still set from above.
    gFilterState.sourceRowBytes = 4 * 3 * 2;
    gFilterState.workRect = {0, 4, 0, 2};
    ASSERT_EQ(EqualizeAdaptive(61, CELL_U16, 100, 255, 0, 0, 100, 0, 0, 0, 0, 1000), 1);
    EXPECT_EQ(GetArrayInfo(61, ARRAYINFO_CELLBYTES), 2);
    // The luminance weights add up to 1000, so equal channels of 12800 give 12800 again.
    EXPECT_EQ(GetArrayCell(61, 3, 1, 0), 12800);
    // Slot 100 is refused. Here 0 means failure and 1 success, unlike EqualizeTiles, which returns
    // 0 on success.
    EXPECT_EQ(EqualizeAdaptive(100, CELL_U8, 100, 255, 255, 255, 100, 0, 0, 0, 0, 0), 0);
}

}  // namespace
