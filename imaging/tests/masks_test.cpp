/*
 * Tests how brush masks are made and painted along strokes, how one mask is blended into another,
 * and the average colour and brush cursor functions. In a brush, 0 means full effect and 255 none.
 * MakeBrushMask or SolidBrush fills the brush slot, Stroke hands slots, end points, radius and
 * opacity to PaintBrushStroke through gJobState, and the test reads the target slot back. Tests
 * that need image colours first call InstallSource, which points the shared gFilterState at memory
 * held by slot 95.
 */
#include "algorithms_fixture.h"
#include "imaging/masks.h"

#include <windows.h>

namespace {

// Gives the brush tests three fixed slots and a way to run a stroke. The target must be allocated
// before Stroke is called, because the image size is taken from its width and height.
struct MasksTest : AlgorithmsTest {
    static const int kTarget = 30, kBrush = 31, kSource = 32;

    // A stroke job over the whole image of w x h pixels.
    void Stroke(int x0, int y0, int x1, int y1, int r, int opacity, int screen, int parts)
    {
        gFilterState.imageWidth = gArrays.width[kTarget];
        gFilterState.imageHeight = gArrays.height[kTarget];
        gJobState.jobParam0 = kTarget;
        gJobState.jobParam1 = kBrush;
        gJobState.jobParam2 = x0;
        gJobState.jobParam3 = y0;
        gJobState.jobParam4 = x1;
        gJobState.jobParam5 = y1;
        // This is the half width of the brush array, which can be larger than the radius given to
        // MakeBrushMask.
        gJobState.jobParam6 = r;
        gJobState.jobParam7 = opacity;
        gJobState.jobParam9 = screen;
        SetCpuCountOverride(parts);
        RunOnAllCpus(PaintBrushStroke, 1, 0, 0, 0);
    }
    // a brush of side 2r + 1 that is full effect (0) everywhere
    void SolidBrush(int r)
    {
        // On failure ASSERT_TRUE leaves just this helper; the calling test goes on.
        ASSERT_TRUE(AllocArray(kBrush, 2 * r + 1, 2 * r + 1, 1, CELL_U8));
        FillArray(kBrush, 0);
    }
};

TEST_F(MasksTest, HardBrushIsADisc)
{
    ASSERT_EQ(MakeBrushMask(kBrush, 10, 100), 1);
    ASSERT_EQ(GetArrayInfo(kBrush, ARRAYINFO_WIDTH), 21);
    ASSERT_EQ(GetArrayInfo(kBrush, ARRAYINFO_HEIGHT), 21);
    for (int y = 0; y < 21; y++)
        for (int x = 0; x < 21; x++) {
            int d2 = (x - 10) * (x - 10) + (y - 10) * (y - 10);
            // The comparison is strict: a cell exactly 10 from the centre is outside, so the
            // middle row has 19 full cells in a side of 21.
            ASSERT_EQ(GetArrayCell(kBrush, x, y, 0), d2 < 100 ? 0 : 255) << x << "," << y;
        }
}

TEST_F(MasksTest, SoftBrushHasACoreAHaloAndACut)
{
    ASSERT_EQ(MakeBrushMask(kBrush, 40, 0), 1);
    // At hardness 0 the side is 4 * 40 + 1 = 161, with the centre at 80. The mask is cut at
    // distance 50, 1.25 times the radius, and is 255 from there on.
    ASSERT_EQ(GetArrayInfo(kBrush, ARRAYINFO_WIDTH), 161);
    EXPECT_EQ(GetArrayCell(kBrush, 80, 80, 0), 0);
    for (int y = 0; y < 161; y++)
        for (int x = 0; x < 161; x++) {
            int d2 = (x - 80) * (x - 80) + (y - 80) * (y - 80);
            if (d2 >= 50 * 50) {
                ASSERT_EQ(GetArrayCell(kBrush, x, y, 0), 255) << x << "," << y;
            }
        }
    // from the core outwards the mask rises without falling back
    int previous = 0;
    for (int x = 80; x < 130; x++) {
        int v = GetArrayCell(kBrush, x, 80, 0);
        EXPECT_GE(v, previous) << x;
        previous = v;
    }
    EXPECT_GT(GetArrayCell(kBrush, 80 + 25, 80, 0), 0);
    EXPECT_LT(GetArrayCell(kBrush, 80 + 25, 80, 0), 255);
}

TEST_F(MasksTest, SmallStrokeStepsOnePixelAndEndsAtItsEnd)
{
    ASSERT_TRUE(AllocArray(kTarget, 60, 30, 1, CELL_U8));
    FillArray(kTarget, 255);
    SolidBrush(4);
    Stroke(10, 10, 30, 10, 4, 100, 0, 1);
    // Covered columns run from 10 - 4 to 30 + 4. An eighth of radius 4 would round down to a step
    // of 0, so the step has to be at least 1.
    for (int x = 0; x < 60; x++) EXPECT_EQ(GetArrayCell(kTarget, x, 10, 0), x >= 6 && x <= 34 ? 0 : 255) << x;
    EXPECT_EQ(GetArrayCell(kTarget, 20, 14, 0), 0);
    EXPECT_EQ(GetArrayCell(kTarget, 20, 15, 0), 255);
}

TEST_F(MasksTest, LargeStrokeStepsByAnEighthOfTheRadius)
{
    ASSERT_TRUE(AllocArray(kTarget, 200, 200, 1, CELL_U8));
    FillArray(kTarget, 255);
    SolidBrush(32);
    // The step is 32 / 8 = 4. No extra stamp is made at 130, so the cover ends at 128 + 32 = 160
    // and not at 162.
    Stroke(100, 100, 130, 100, 32, 100, 0, 3);
    // stamps at 100, 104, ..., 128, which lies within 3 pixels of 130
    for (int x = 60; x < 170; x++) EXPECT_EQ(GetArrayCell(kTarget, x, 100, 0), x >= 68 && x <= 160 ? 0 : 255) << x;
}

TEST_F(MasksTest, StampsStopAtTheImageEdge)
{
    ASSERT_TRUE(AllocArray(kTarget, 20, 20, 1, CELL_U8));
    FillArray(kTarget, 255);
    SolidBrush(4);
    // Equal end points give one stamp. Its rows 14 to 22 are cut at the image height, 20.
    Stroke(10, 18, 10, 18, 4, 100, 0, 4);
    for (int y = 0; y < 20; y++) EXPECT_EQ(GetArrayCell(kTarget, 10, y, 0), y >= 14 ? 0 : 255) << y;
    // within a WorkRect when the area buffer flag is set
    FillArray(kTarget, 255);
    gFilterState.areaBufferFlag = 1;
    // The order is left, right, top, bottom, with right and bottom exclusive: columns 8 to 11 and
    // rows 0 to 15 may change.
    gFilterState.workRect = {8, 12, 0, 16};
    Stroke(10, 18, 10, 18, 4, 100, 0, 2);
    EXPECT_EQ(GetArrayCell(kTarget, 10, 15, 0), 0);
    EXPECT_EQ(GetArrayCell(kTarget, 10, 16, 0), 255);
    EXPECT_EQ(GetArrayCell(kTarget, 7, 15, 0), 255);
    EXPECT_EQ(GetArrayCell(kTarget, 11, 15, 0), 0);
    EXPECT_EQ(GetArrayCell(kTarget, 12, 15, 0), 255);
}

TEST_F(MasksTest, StrokeBlendsByOpacityAndBuildsUp)
{
    ASSERT_TRUE(AllocArray(kTarget, 9, 9, 1, CELL_U8));
    ASSERT_TRUE(AllocArray(kBrush, 5, 5, 1, CELL_U8));
    FillArray(kBrush, 100);
    FillArray(kTarget, 200);
    // multiply: M = 100 * 200 / 255 = 78; opacity 50: (50 * 78 + ((78 + 1 * 200) / 2) * 50) / 100 = 108
    Stroke(4, 4, 4, 4, 2, 50, 0, 1);
    EXPECT_EQ(GetArrayCell(kTarget, 4, 4, 0), 108);
    // screen at opacity 100: M = 255 - 100 * (255 - 108) / 255 = 198
    Stroke(4, 4, 4, 4, 2, 100, 1, 1);
    // This stroke starts from the 108 the first one left, not from 200. At opacity 100 the share
    // of the old value drops out.
    EXPECT_EQ(GetArrayCell(kTarget, 4, 4, 0), 198);
}

// Overlapping stamps build on one another with rounding at each step, so a split that changed
// their order over a cell could change its byte.
TEST_F(MasksTest, StrokeGivesTheSameBytesOnAnyNumberOfParts)
{
    std::vector<uint8_t> results[3];
    const int parts[3] = {1, 5, 16};
    for (int k = 0; k < 3; k++) {
        ASSERT_TRUE(AllocArray(kTarget, 180, 120, 1, CELL_U8));
        FillPlane(kTarget, TestPixel8);
        ASSERT_EQ(MakeBrushMask(kBrush, 12, 40), 1);
        // A soft brush can be wider than 2 * radius + 1, so the half width for Stroke is taken
        // from the array itself.
        int half = GetArrayInfo(kBrush, ARRAYINFO_WIDTH) / 2;
        Stroke(5, 7, 170, 110, half, 60, 1, parts[k]);
        Stroke(170, 10, 20, 100, half, 35, 0, parts[k]);
        results[k] = SlotBytes(kTarget);
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
}

TEST_F(MasksTest, StrokeWithoutItsArraysPaintsNothing)
{
    ASSERT_TRUE(AllocArray(kTarget, 10, 10, 1, CELL_U8));
    FillArray(kTarget, 9);
    Stroke(5, 5, 5, 5, 2, 100, 0, 1);   // no brush array
    EXPECT_EQ(GetArrayCell(kTarget, 5, 5, 0), 9);
}

TEST_F(MasksTest, MidpointCircle)
{
    // Eight rows of two bytes, with the leftmost pixel in the highest bit of a byte. The circle
    // has its centre at (4, 4) and radius 2.
    uint8_t bits[8 * 2] = {};
    DrawMonoCircle(bits, 2, 2, 4, 4);
    std::vector<std::pair<int, int>> set;
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 16; x++)
            if (bits[y * 2 + x / 8] & (0x80 >> (x % 8))) set.push_back({x, y});
    std::vector<std::pair<int, int>> want = {{4, 2}, {3, 3}, {5, 3}, {2, 4}, {6, 4}, {3, 5}, {5, 5}, {4, 6}};
    EXPECT_EQ(set, want);
}

// Holds a monochrome cursor unpacked for comparison. The defaults, size 0 and hot spot -1, are
// what ReadCursor returns when the cursor cannot be read, so the size checks then fail.
struct CursorBits {
    int width = 0, height = 0, hotX = -1, hotY = -1;
    std::vector<uint8_t> andPlane, xorPlane;   // one byte per pixel
};

// Unpacks a monochrome cursor, whose hbmMask holds both planes: rows in the upper half go to
// andPlane, the rest to xorPlane. GetIconInfo creates bitmaps that the caller has to delete, while
// the cursor itself stays with the test.
CursorBits ReadCursor(HCURSOR cursor)
{
    CursorBits c;
    ICONINFO info = {};
    if (!GetIconInfo(cursor, &info)) return c;
    BITMAP bm = {};
    GetObject(info.hbmMask, sizeof(bm), &bm);
    c.width = bm.bmWidth;
    c.height = bm.bmHeight / 2;   // the AND plane above the XOR plane
    c.hotX = info.xHotspot;
    c.hotY = info.yHotspot;
    std::vector<uint8_t> raw((size_t)bm.bmWidthBytes * bm.bmHeight);
    GetBitmapBits(info.hbmMask, (LONG)raw.size(), raw.data());
    for (int y = 0; y < bm.bmHeight; y++)
        for (int x = 0; x < c.width; x++) {
            // Rows are bmWidthBytes long, which includes padding, and the highest bit is the
            // leftmost pixel.
            uint8_t bit = (raw[(size_t)y * bm.bmWidthBytes + x / 8] >> (7 - x % 8)) & 1;
            (y < c.height ? c.andPlane : c.xorPlane).push_back(bit);
        }
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return c;
}

TEST_F(MasksTest, BrushCursors)
{
    // Radius 7 needs 2 * 7 + 1 = 15 pixels, which fit a side of 16.
    HCURSOR small = CreateBrushCursor(7);
    ASSERT_NE(small, nullptr);
    CursorBits s = ReadCursor(small);
    EXPECT_EQ(s.width, 16);
    EXPECT_EQ(s.height, 16);
    EXPECT_EQ(s.hotX, 7);
    EXPECT_EQ(s.hotY, 7);
    ASSERT_EQ(s.xorPlane.size(), 256u);
    // With the AND bit at 1, an XOR bit of 1 inverts the screen and 0 leaves it, so the circles
    // appear by inverting what lies under them.
    EXPECT_EQ(std::count(s.andPlane.begin(), s.andPlane.end(), 1), 256);
    EXPECT_EQ(s.xorPlane[7 * 16 + 14], 1);   // the outline at radius 7
    EXPECT_EQ(s.xorPlane[7 * 16 + 7], 0);
    EXPECT_EQ(s.xorPlane[7 * 16 + 11], 1);   // radius 7 is above 5: the inner circle of radius 4
    EXPECT_EQ(s.xorPlane[7 * 16 + 12], 0);
    DestroyCursor(small);

    // Radius 8 needs 17 pixels, which no longer fit 16, so the side becomes 32.
    HCURSOR big = CreateBrushCursor(8);
    ASSERT_NE(big, nullptr);
    CursorBits b = ReadCursor(big);
    EXPECT_EQ(b.width, 32);
    EXPECT_EQ(b.height, 32);
    EXPECT_EQ(b.hotX, 8);
    EXPECT_EQ(b.hotY, 8);
    ASSERT_EQ(b.xorPlane.size(), 1024u);
    EXPECT_EQ(b.xorPlane[8 * 32 + 16], 1);   // outer circle
    EXPECT_EQ(b.xorPlane[8 * 32 + 12], 1);   // inner circle of radius 4
    EXPECT_EQ(b.xorPlane[8 * 32 + 14], 0);
    EXPECT_EQ(b.xorPlane[8 * 32 + 8], 0);
    DestroyCursor(big);
}

// An 8-bit source image of w x h held by array 95 and installed as the render source.
void InstallSource(int w, int h, uint32_t (*colour)(int x, int y))
{
    ASSERT_TRUE(AllocArray(95, w, h, 3, CELL_U8));
    uint8_t *p = (uint8_t *)GetArrayData(95);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t c = colour(x, y);
            // The low byte goes to the first channel. Rows have no padding, which sourceRowBytes =
            // w * 3 below relies on.
            p[(y * w + x) * 3] = c & 0xFF;
            p[(y * w + x) * 3 + 1] = (c >> 8) & 0xFF;
            p[(y * w + x) * 3 + 2] = (c >> 16) & 0xFF;
        }
    // The pixel accessors have to match the mode. The source points into array 95, so allocating
    // that slot again means setting sourceData again, as AverageColour does.
    gFilterState.imageMode = 3;
    SelectPixelAccessors(3);
    gFilterState.sourceData = p;
    gFilterState.sourceChannels = 3;
    gFilterState.sourceRowBytes = w * 3;
    gFilterState.workRect = {0, w, 0, h};
}

void Blend(int target, int source, int opacity, int mode, uint32_t key, int tolerance, int softness, int parts)
{
    // BlendMaskRows changes the target in place, so a test has to refill it before checking
    // another blend from the same start.
    gJobState.jobParam0 = target;
    gJobState.jobParam1 = source;
    gJobState.jobParam2 = opacity;
    gJobState.jobParam3 = mode;
    gJobState.jobParam4 = (int)key;
    gJobState.jobParam5 = tolerance;
    gJobState.jobParam6 = softness;
    SetCpuCountOverride(parts);
    RunOnAllCpus(BlendMaskRows, 1, 0, 0, 0);
}

TEST_F(MasksTest, BlendModesAndOpacity)
{
    struct Case {
        int mode, opacity, T, S, want;
    } cases[] = {
        {1, 100, 200, 100, 78},    // T * S / 255
        {2, 100, 200, 100, 222},   // 255 - 155 * 55 / 255
        {3, 100, 200, 100, 222},
        {1, 50, 200, 100, 139},    // (50 * 78 + 50 * 200) / 100
        {2, 0, 200, 100, 200},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(AllocArray(kTarget, 7, 5, 1, CELL_U8));
        ASSERT_TRUE(AllocArray(kSource, 7, 5, 1, CELL_U8));
        FillArray(kTarget, c.T);
        FillArray(kSource, c.S);
        // Key, tolerance and softness are 0, and the results are the plain formulas with no
        // weighting by colour. Both arrays are uniform, so all 7 * 5 = 35 cells must agree.
        Blend(kTarget, kSource, c.opacity, c.mode, 0, 0, 0, 3);
        std::vector<uint8_t> t = SlotBytes(kTarget);
        EXPECT_EQ(std::count(t.begin(), t.end(), (uint8_t)c.want), 35) << c.mode << "/" << c.opacity;
    }
}

TEST_F(MasksTest, BlendWeightedByTheKeyColour)
{
    // column 0 the key colour, column 1 at distance 255, column 2 at distance 190
    InstallSource(3, 2, [](int x, int) -> uint32_t {
        // The distance is the largest channel difference, not the sum: (255, 0, 0) differs from
        // the key by 255, 100 and 200 and counts as 255.
        return x == 0 ? PackRgb(0, 100, 200) : x == 1 ? PackRgb(255, 0, 0) : PackRgb(190, 100, 200);
    });
    ASSERT_TRUE(AllocArray(kTarget, 3, 2, 1, CELL_U8));
    ASSERT_TRUE(AllocArray(kSource, 3, 2, 1, CELL_U8));
    FillArray(kTarget, 200);
    FillArray(kSource, 100);
    // tolerance 25: k = 255, softness 0: o = 126; weights 255, 0 and 255 - 64 * 255 / 129 = 129
    Blend(kTarget, kSource, 100, 1, PackRgb(0, 100, 200), 25, 0, 2);
    EXPECT_EQ(GetArrayCell(kTarget, 0, 0, 0), 78);    // full weight: T * S / 255
    EXPECT_EQ(GetArrayCell(kTarget, 1, 1, 0), 200);   // no weight: the target stays
    // The weight 129 moves S towards 255, the value that leaves a multiplied target unchanged: 255
    // - (255 - 100) * 129 / 255 = 177.
    EXPECT_EQ(GetArrayCell(kTarget, 2, 0, 0), 138);   // S pulled to 177: 200 * 177 / 255
    // mode 2 pulls the source towards 0 instead
    FillArray(kTarget, 200);
    Blend(kTarget, kSource, 100, 2, PackRgb(0, 100, 200), 25, 0, 1);
    EXPECT_EQ(GetArrayCell(kTarget, 0, 1, 0), 222);
    EXPECT_EQ(GetArrayCell(kTarget, 1, 0, 0), 200);   // S := 0: screen leaves T
    // a softness beyond 100 does not divide by zero
    Blend(kTarget, kSource, 100, 1, PackRgb(0, 100, 200), 6000, 300, 1);
}

TEST_F(MasksTest, AverageColour)
{
    // Has to come before InstallSource, while no source is set.
    EXPECT_EQ(GetAverageColor(1, 1, 2), 0u);   // no image open
    InstallSource(4, 3, [](int x, int y) -> uint32_t { return PackRgb(x * 10, y * 20, 7); });
    EXPECT_EQ(GetAverageColor(2, 1, 0), PackRgb(20, 20, 7));
    // radius 1 at the corner: columns 0, 0, 1 and rows 0, 0, 1
    EXPECT_EQ(GetAverageColor(0, 0, 1), PackRgb((0 + 0 + 10) * 3 / 9, (0 + 0 + 20) * 3 / 9, 7));
    // 16 bits: samples divided by 128; white (32768 / 128 = 256) stays the top of the 8-bit
    // scale, 255, and does not wrap to 0 in the packed colour
    ASSERT_TRUE(AllocArray(95, 2, 2, 3, CELL_U16));
    // The slot now holds larger cells, so the pointer, the row length (2 pixels * 3 channels * 2
    // bytes) and the accessors are all set again.
    uint16_t *p = (uint16_t *)GetArrayData(95);
    for (int i = 0; i < 12; i++) p[i] = (uint16_t)(i % 3 == 0 ? 32768 : i % 3 == 1 ? 12800 : 255);
    gFilterState.imageMode = 11;
    SelectPixelAccessors(11);
    gFilterState.sourceData = p;
    gFilterState.sourceRowBytes = 2 * 3 * 2;
    gFilterState.workRect = {0, 2, 0, 2};
    // 12800 / 128 = 100, and 255 / 128 drops its fraction to give 1.
    EXPECT_EQ(GetAverageColor(1, 1, 0), PackRgb(255, 100, 1));
    // Radius 3 reaches past the 2 x 2 image on each side; as its pixels are all equal, the average
    // stays the same.
    EXPECT_EQ(GetAverageColor(1, 1, 3), PackRgb(255, 100, 1));
}

}  // namespace
