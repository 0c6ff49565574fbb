/*
 * Checks the pixel readers and writers that find their buffers through the global gFilterState:
 * how positions and values are clamped, how colours are packed, and how the source switches
 * between preview and full image. Tests that touch pixels build a View, whose constructor points
 * that state at its own small buffers; the accessors are then called with area coordinates.
 * Changes to sizes, tiles or the source pointer come after the View is made, because its
 * constructor would overwrite them. The state is shared by the whole process, so these tests can't
 * run side by side in it.
 */
#include <gtest/gtest.h>
#include "imaging/arrays.h"
#include "imaging/pixels.h"
#include "window_driver.h"

#include <vector>

namespace {

// A render view over two buffers that hold WorkRect (10, 20, 5, 15) of a 40 x 30 area.
template <typename T>
struct View {
    // gFilterState keeps raw pointers into these vectors, so they must not be resized, and the
    // View must stay alive, while accessors are in use.
    std::vector<T> src, out;
    View(int channelsOut = 3)
    {
        FilterState &s = gFilterState;
        // The order is left, right, top, bottom, with right and bottom exclusive: columns 10..19
        // and rows 5..14.
        s.workRect = {10, 20, 5, 15};
        s.areaWidth = 40;
        s.areaHeight = 30;
        s.sourcePlanes = 3;
        s.sourceChannels = 3;
        s.outputChannels = channelsOut;
        s.sourceRowBytes = 10 * 3 * sizeof(T);
        s.outputRowBytes = 10 * channelsOut * sizeof(T);
        src.resize(10 * 10 * 3);
        // Zeroed so that a write that should have been dropped shows up as a non-zero sample.
        out.assign(10 * 10 * channelsOut, 0);
        // 300 samples over 251 values: neighbours differ, and only the last 49 repeat earlier
        // ones. Sample 299 holds 299 - 251 = 48.
        for (size_t i = 0; i < src.size(); i++) src[i] = (T)(i % 251);
        s.sourceData = src.data();
        s.outputData = out.data();
        for (void *&t : s.tileBuffers) t = nullptr;
    }
    // Takes area coordinates like the accessors but does no clamping, so the caller must stay
    // inside the rectangle. (19, 14, 2) gives (9 * 10 + 9) * 3 + 2 = 299, the last sample.
    T SrcAt(int x, int y, int c) const { return src[((y - 5) * 10 + (x - 10)) * 3 + c]; }
};

TEST(Pixels, SourceReadsClampIntoWorkRect)
{
    View<uint8_t> v;
    // Each axis is clamped by itself: -3 becomes column 10 and 100 becomes row 14, sample 270,
    // which holds 19.
    EXPECT_EQ(ReadSourcePixel8(-3, 100, 0), v.SrcAt(10, 14, 0));
    EXPECT_EQ(ReadSourcePixel8(19, 5, 2), v.SrcAt(19, 5, 2));
    EXPECT_EQ(ReadSourcePixel8(25, 0, 1), v.SrcAt(19, 5, 1));
    EXPECT_EQ(ReadSourcePixel8(12, 7, 3), 255);   // no alpha: full
    EXPECT_EQ(ReadSourcePixel8(12, 7, 4), 0);
    EXPECT_EQ(ReadSourcePixel8(12, 7, -1), 0);
    // the last pixel of the buffer packs like every other
    uint32_t p = ReadSourcePacked(19, 14);
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_EQ(GetRed(p), v.SrcAt(19, 14, 0));
    EXPECT_EQ(GetBlue(p), v.SrcAt(19, 14, 2));
}

TEST(Pixels, SixteenBitAccessors)
{
    View<uint16_t> v;
    // The largest sample becomes 250 * 100 = 25000, which stays below the 16-bit full value of
    // 32768.
    for (auto &s : v.src) s = (uint16_t)(s * 100);
    EXPECT_EQ(ReadSourcePixel16(10, 5, 0), v.SrcAt(10, 5, 0));
    EXPECT_EQ(ReadSourcePixel16(0, 0, 3), 32768);
    EXPECT_EQ(ReadSourcePixel16(0, 0, 4), 0);
    // The return value is the clamped sample, the same one that the read below finds in the
    // buffer.
    EXPECT_EQ(WriteOutputPixel16(19, 14, 1, 40000), 32768);
    EXPECT_EQ(ReadOutputPixel16(19, 14, 1), 32768);
    EXPECT_EQ(WriteOutputPixel16(10, 5, 0, -5), 0);
    EXPECT_EQ(WriteOutputPixel16(11, 5, 0, 1234), 1234);
    EXPECT_EQ(ReadOutputPixel16(11, 5, 0), 1234);
}

TEST(Pixels, OutputWritesOnlyInsideWorkRect)
{
    View<uint8_t> v;
    EXPECT_EQ(WriteOutputPixel8(9, 5, 0, 300), 255);   // left of the rect: nothing written
    // Column 20 and row 15 are the first ones outside. The clamped value still comes back, so the
    // return value doesn't tell whether anything was stored.
    EXPECT_EQ(WriteOutputPixel8(20, 5, 0, 7), 7);
    EXPECT_EQ(WriteOutputPixel8(10, 15, 0, 7), 7);
    EXPECT_EQ(WriteOutputPixel8(10, 5, 3, 7), 7);      // no channel 3 in the output
    for (uint8_t b : v.out) EXPECT_EQ(b, 0);
    EXPECT_EQ(WriteOutputPixel8(10, 5, 0, 300), 255);
    EXPECT_EQ(WriteOutputPixel8(19, 14, 2, -9), 0);
    EXPECT_EQ(v.out[0], 255);
    EXPECT_EQ(ReadOutputPixel8(0, 0, 0), 255);         // clamped to (10, 5)
    EXPECT_EQ(ReadOutputPixel8(10, 5, -1), 0);
    EXPECT_EQ(ReadOutputPixel8(10, 5, 3), 0);
    // Unlike the single-sample writer, the packed one moves an outside position to the nearest
    // pixel. The alpha of 200 has no channel to go to and reads back as 0xFF.
    EXPECT_EQ(WriteOutputPacked(100, 100, PackRgba(1, 2, 3, 200)), 1);   // clamped to (19, 14)
    EXPECT_EQ(ReadOutputPacked(19, 14), 0xFF030201u);
}

TEST(Pixels, PackedValues)
{
    // Red sits in the lowest byte and only its low 8 bits are kept: 0x112 becomes 0x12. The top
    // byte stays 0.
    EXPECT_EQ(PackRgb(0x112, 0x34, 0x56), 0x00563412u);
    EXPECT_EQ(PackRgba(1, 2, 3, 4), 0x04030201u);
    EXPECT_EQ(GetGreen(0x04030201u), 2);
}

TEST(Pixels, PolarReadsAndTrig)
{
    View<uint8_t> v;
    gFilterState.areaWidth = 30;   // centre (15, 10)
    gFilterState.areaHeight = 20;
    SelectPixelAccessors(3);
    // A full turn is 1024 steps, so 256 is a quarter, 512 a half and 128 is 45 degrees. Truncation
    // goes towards zero, hence -7 and not -8 for -7.07.
    EXPECT_EQ(ScaleByCos(0, 100), 100);
    EXPECT_EQ(ScaleBySin(256, 100), 100);
    EXPECT_EQ(ScaleByCos(512, 7), -7);
    EXPECT_EQ(ScaleByCos(128, 10), 7);   // 7.07 truncates
    EXPECT_EQ(ScaleBySin(-128, 10), -7);
    // Angle 0 at radius 2 from the centre (15, 10) is (17, 10), which lies inside WorkRect, so
    // this write does land.
    WriteOutputPixel8(17, 10, 1, 99);
    EXPECT_EQ(ReadOutputPixelPolar(0, 2, 1), 99);
    EXPECT_EQ(ReadMaskPixel(0, 0), 255);
    EXPECT_EQ(ReadMaskPixel(30, 0), 0);
    EXPECT_EQ(ReadMaskPixel(0, -1), 0);
}

TEST(Pixels, AccessorTableFollowsImageMode)
{
    SelectPixelAccessors(11);
    EXPECT_EQ(gFilterState.accessors.readSource, ReadSourcePixel16);
    // The table counts tiles from 0, so entry 3 belongs to tile 4.
    EXPECT_EQ(gFilterState.accessors.writeTile[3], WriteTile4Pixel16);
    SelectPixelAccessors(3);
    EXPECT_EQ(gFilterState.accessors.readSource, ReadSourcePixel8);
    EXPECT_EQ(gFilterState.accessors.readOutputPolar, ReadOutputPixelPolar);
}

TEST(Pixels, BitDepthConstants)
{
    SetBitDepthConstants(16);
    EXPECT_EQ(gBitDepth.maxValue, 32768);
    EXPECT_EQ(gBitDepth.depthScale, 128);
    // A depth that is not 16 gets the 8-bit constants, yet GetBitDepth still returns the number
    // passed in.
    SetBitDepthConstants(12);
    EXPECT_EQ(gBitDepth.maxValue, 255);
    EXPECT_EQ(gBitDepth.halfValue, 128);
    EXPECT_EQ(GetBitDepth(), 12);
    // The constants are global; later tests expect 8 bits.
    SetBitDepthConstants(8);
}

TEST(Pixels, MissingTileBuffersSaySo)
{
    View<uint8_t> v;
    // Each access without a buffer opens a message box, which would block the test if nothing
    // answered it.
    testdriver::MessageBoxAnswerer answer(IDOK);
    EXPECT_EQ(WriteTile1Pixel8(0, 0, 0, 9), 0);
    EXPECT_EQ(ReadTile4Pixel16(0, 0, 0), 0);
    auto seen = answer.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "No tile buffer!");
    EXPECT_EQ(seen[1].text, "No tile buffer 4!");
    // with a buffer the tile covers the whole area
    std::vector<uint8_t> tile(40 * 30 * 3);
    gFilterState.tileBuffers[1] = tile.data();
    // (29 * 40 + 39) * 3 + 2 = 3599 is the last of the 3600 bytes, so a wrong row length or offset
    // would miss tile.back().
    EXPECT_EQ(WriteTile2Pixel8(39, 29, 2, 400), 255);
    EXPECT_EQ(tile.back(), 255);
    EXPECT_EQ(ReadTile2Pixel8(100, 100, 2), 255);
    EXPECT_EQ(ReadTile2Pixel8(0, 0, 3), 0);
    // The vector ends with this test, so the global pointer to it is cleared first.
    gFilterState.tileBuffers[1] = nullptr;
}

TEST(Pixels, FullImageSourceDuringPreview)
{
    FreeAllArrays();
    // Slot 95 plays the full image and slot 97 the preview source; the fills of 200 and 50 tell
    // which one a read came from.
    ASSERT_EQ(AllocArray(95, 60, 40, 3, CELL_U8), 1);
    ASSERT_EQ(AllocArray(97, 10, 10, 3, CELL_U8), 1);
    FillArray(95, 200);
    FillArray(97, 50);
    View<uint8_t> v;
    gFilterState.sourceData = GetArrayData(97);
    gFilterState.previewFlag = 1;
    // With a last argument of 0 the call returns 0; the switch below is made with 1.
    EXPECT_EQ(UseFullImageAccessors(0, 0, 0, 0, 0), 0);
    ASSERT_EQ(UseFullImageAccessors(0, 0, 0, 0, 1), 1);
    EXPECT_EQ(gFilterState.areaWidth, 60);
    EXPECT_EQ(gFilterState.areaHeight, 40);
    EXPECT_EQ(ReadSourcePixel8(59, 39, 0), 200);
    // 60 pixels of 3 one-byte channels: the row length has to follow the new source, or reads
    // below row 0 would be skewed.
    EXPECT_EQ(gFilterState.sourceRowBytes, 180);
    ASSERT_EQ(UsePreviewAccessors(), 1);
    EXPECT_EQ(gFilterState.areaWidth, 40);
    EXPECT_EQ(gFilterState.areaHeight, 30);
    // The switch back must restore the rectangle along with the area size, since source reads are
    // clamped to it.
    EXPECT_EQ(gFilterState.workRect.left, 10);
    EXPECT_EQ(ReadSourcePixel8(12, 7, 0), 50);
    // outside a preview nothing changes
    gFilterState.previewFlag = 0;
    // It still reports success, but the area keeps its width of 40.
    EXPECT_EQ(UseFullImageAccessors(0, 0, 0, 0, 1), 1);
    EXPECT_EQ(gFilterState.areaWidth, 40);
    FreeAllArrays();
}

} // namespace
