/*
 * Checks the numbered array slots through their public calls: allocation, clamped cell access,
 * whole-slot copies and fills, text rows, file loading and bitmaps. The slots and
 * gFilterCallState.result are shared by the whole process, so the fixture frees and clears them
 * before and after each test. Expected values are worked out from the storage order: channels
 * within a pixel, pixels within a row, row after row.
 */
#include <gtest/gtest.h>
#include "imaging/arrays.h"
#include "host/filter_record.h"
#include "window_driver.h"

#include <stdio.h>
#include <string.h>

namespace {

struct ArraysTest : ::testing::Test {
    void SetUp() override { FreeAllArrays(); gFilterCallState.result = 0; }
    void TearDown() override { FreeAllArrays(); gFilterCallState.result = 0; }
};

TEST_F(ArraysTest, AllocationShapes)
{
    // A height or channel count of 0 is taken as 1, so this is a plain row of 10 bytes.
    ASSERT_EQ(AllocArray(3, 10, 0, 0, CELL_U8), 1);
    EXPECT_EQ(GetArrayInfo(3, ARRAYINFO_WIDTH), 10);
    EXPECT_EQ(GetArrayInfo(3, ARRAYINFO_HEIGHT), 1);
    EXPECT_EQ(GetArrayInfo(3, ARRAYINFO_CHANNELS), 1);
    EXPECT_EQ(gArrays.byteSize[3], 10u);

    // The border is added on both sides: 4 + 2 * 2 = 8 wide, 3 + 2 * 2 = 7 high, and 8 * 7 cells
    // of 2 bytes make 112.
    ASSERT_EQ(AllocArrayBordered(4, 4, 3, 1, CELL_U16, 2), 1);
    EXPECT_EQ(GetArrayInfo(4, ARRAYINFO_WIDTH), 8);
    EXPECT_EQ(GetArrayInfo(4, ARRAYINFO_HEIGHT), 7);
    EXPECT_EQ(GetArrayInfo(4, ARRAYINFO_CELLBYTES), 2);
    EXPECT_EQ(gArrays.byteSize[4], 112u);
    EXPECT_EQ(GetArrayInfo(4, 7), 0);
}

TEST_F(ArraysTest, BadRequestsLeaveTheSlotAlone)
{
    ASSERT_EQ(AllocArray(5, 6, 2, 1, CELL_U8), 1);
    // The pointer is kept to prove that a refused request neither frees nor replaces the buffer
    // already in the slot.
    void *before = GetArrayData(5);
    EXPECT_EQ(AllocArray(5, 0, 2, 1, CELL_U8), 0);     // x below 1
    EXPECT_EQ(AllocArray(5, 6, 2, 1, 3), 0);           // no such cell type
    EXPECT_EQ(AllocArray(100, 6, 2, 1, CELL_U8), 0);   // slot out of range
    EXPECT_EQ(AllocArray(-1, 6, 2, 1, CELL_U8), 0);
    EXPECT_EQ(GetArrayData(5), before);
    EXPECT_EQ(GetArrayInfo(5, ARRAYINFO_WIDTH), 6);
    EXPECT_EQ(FreeArray(100), 0);
    EXPECT_EQ(FreeArray(7), 0);   // empty
    EXPECT_EQ(GetArrayData(100), nullptr);
}

TEST_F(ArraysTest, SameSizeKeepsBufferAndContents)
{
    ASSERT_EQ(AllocArray(1, 4, 4, 3, CELL_U8), 1);
    // 4 * 4 * 3 = 48 bytes, so byte 47 checked after the resize is the last one of the old buffer.
    // It stays at its offset although the wider rows now give that offset another x and y.
    FillArray(1, 77);
    void *p = GetArrayData(1);
    ASSERT_EQ(AllocArray(1, 4, 4, 3, CELL_U8), 1);
    EXPECT_EQ(GetArrayData(1), p);
    EXPECT_EQ(GetArrayCell(1, 3, 3, 2), 77);
    // a resize keeps the bytes as they lay
    ASSERT_EQ(AllocArray(1, 8, 4, 3, CELL_U8), 1);
    EXPECT_EQ(((unsigned char *)GetArrayData(1))[47], 77);
}

TEST_F(ArraysTest, BorderedReadsClamp)
{
    ASSERT_EQ(AllocArrayBordered(2, 4, 3, 1, CELL_U16, 2), 1);
    unsigned short *d = (unsigned short *)GetArrayData(2);
    // Numbers the 56 stored cells from 1. Cell (0, 0) lies behind two border rows of 8 and two
    // border columns, at index 18, and so holds 19.
    for (int i = 0; i < 56; i++) d[i] = (unsigned short)(i + 1);
    EXPECT_EQ(GetArrayCell(2, -2, -2, 0), 1);              // the first stored cell
    EXPECT_EQ(GetArrayCell(2, -5, 0, 0), GetArrayCell(2, -2, 0, 0));
    EXPECT_EQ(GetArrayCell(2, 0, 0, 0), d[2 * 8 + 2]);
    EXPECT_EQ(GetArrayCell(2, 100, 100, 0), d[55]);          // last cell: x 5, y 4
    EXPECT_EQ(GetArrayCell(2, 0, 0, 1), 0);                  // no channel 1
}

TEST_F(ArraysTest, WritesClampPerCellType)
{
    struct Case { int type; int value; int stored; } cases[] = {
        {CELL_U8, 300, 255}, {CELL_U8, -4, 0}, {CELL_U8, 128, 128},
        {CELL_U16, 70000, 65535}, {CELL_U16, -1, 0}, {CELL_U16, 40000, 40000},
        {CELL_I32, -7, -7}, {CELL_I32, 2000000000, 2000000000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " value " << c.value);
        ASSERT_EQ(AllocArray(9, 2, 2, 1, c.type), 1);
        EXPECT_EQ(PutArrayCell(9, 1, 1, 0, c.value), 1);
        EXPECT_EQ(GetArrayCell(9, 1, 1, 0), c.stored);
        FreeArray(9);
    }
    ASSERT_EQ(AllocArray(9, 2, 2, 1, CELL_U8), 1);
    // Writes are bounded by the buffer and not by the row. In this 2 x 2 array x = 3, y = 0 is
    // index 3, which is cell (1, 1), while x = 0, y = 2 is index 4, one past the end.
    EXPECT_EQ(PutArrayCell(9, -1, 0, 0, 5), 0);   // before the buffer
    EXPECT_EQ(PutArrayCell(9, 0, 2, 0, 5), 0);    // past the buffer
    EXPECT_EQ(PutArrayCell(9, 3, 0, 0, 5), 1);    // inside the buffer, on the next row
    EXPECT_EQ(GetArrayCell(9, 1, 1, 0), 5);
    PutArrayCellUnchecked(9, 0, 0, 0, 300);       // truncated to the cell, not clamped
    EXPECT_EQ(GetArrayCell(9, 0, 0, 0), 300 & 255);
    // Index 5 * 2 + 5 = 15 lies outside the 4 cells.
    PutArrayCellUnchecked(9, 5, 5, 0, 1);         // still bounded by the buffer
}

TEST_F(ArraysTest, DoubleCellsOnlyMoveAsBlocks)
{
    // Single-cell reads and writes of doubles give 0, while filling and copying the whole slot
    // work.
    ASSERT_EQ(AllocArray(6, 3, 1, 1, CELL_F64), 1);
    EXPECT_EQ(FillArray(6, 5), 1);
    EXPECT_EQ(((double *)GetArrayData(6))[2], 5.0);
    EXPECT_EQ(GetArrayCell(6, 0, 0, 0), 0);
    EXPECT_EQ(PutArrayCell(6, 0, 0, 0, 1), 0);
    EXPECT_EQ(CopyArray(6, 7), 1);
    EXPECT_EQ(((double *)GetArrayData(7))[1], 5.0);
}

TEST_F(ArraysTest, CopySwapFill)
{
    EXPECT_EQ(CopyArray(10, 11), 0);   // empty source
    ASSERT_EQ(AllocArrayBordered(10, 3, 2, 2, CELL_U16, 1), 1);
    // The fill clamps as a cell write does and covers the border too, which the read at (-1, -1)
    // of the copy relies on.
    FillArray(10, 70000);
    EXPECT_EQ(GetArrayCell(10, 0, 0, 1), 65535);
    void *p = GetArrayData(10);
    EXPECT_EQ(CopyArray(10, 10), 1);
    EXPECT_EQ(GetArrayData(10), p);
    EXPECT_EQ(CopyArray(10, 100), 0);
    ASSERT_EQ(CopyArray(10, 11), 1);
    EXPECT_NE(GetArrayData(11), p);
    EXPECT_EQ(gArrays.border[11], 1);
    EXPECT_EQ(gArrays.byteSize[11], gArrays.byteSize[10]);
    EXPECT_EQ(GetArrayCell(11, -1, -1, 1), 65535);

    AllocArray(12, 1, 1, 1, CELL_U8);
    // A swap exchanges the buffers together with their shapes, so pointer p and the 2-byte cells
    // both turn up in slot 12.
    SwapArrays(10, 12);
    EXPECT_EQ(GetArrayData(12), p);
    EXPECT_EQ(GetArrayInfo(12, ARRAYINFO_CELLBYTES), 2);
    EXPECT_EQ(GetArrayInfo(10, ARRAYINFO_CELLBYTES), 1);
    EXPECT_EQ(FillArray(13, 1), 0);
}

TEST_F(ArraysTest, TextRows)
{
    ASSERT_EQ(AllocArray(99, 3, 8, 1, CELL_U8), 1);   // 3 rows of 8 bytes
    EXPECT_EQ(PutArrayText(99, 0, "alpha"), 1);
    // Row 2 starts at byte 16 of 24; eight characters and the zero need 9 bytes where 8 are left.
    EXPECT_EQ(PutArrayText(99, 2, "12345678"), 0);    // its zero would fall past the end
    EXPECT_EQ(PutArrayText(99, 2, "1234567"), 1);
    EXPECT_EQ(PutArrayText(99, 1, "longer than a row"), 0);
    // 15 characters and the zero fill bytes 0 to 15 exactly, so row 1 is overwritten and the text
    // in row 2 survives.
    EXPECT_EQ(PutArrayText(99, 0, "runs into row 1"), 1);   // a text may run on
    EXPECT_STREQ(GetArrayText(99, 0), "runs into row 1");
    EXPECT_STREQ(GetArrayText(99, 2), "1234567");
    EXPECT_STREQ(GetArrayText(99, 3), "Not Available");
    EXPECT_STREQ(GetArrayText(98, 0), "Not Available");
    EXPECT_STREQ(GetArrayText(100, 0), "Not Available");
}

TEST_F(ArraysTest, LoadFileIntoArray)
{
    char path[MAX_PATH];
    GetTempPathA(MAX_PATH, path);
    // GetTempPathA ends its path with a backslash, so the name can be appended directly.
    strcat(path, "qv_arrays_test.bin");
    FILE *f = fopen(path, "wb");
    ASSERT_TRUE(f);
    fwrite("\x01\x02\x03\x04\x05", 1, 5, f);
    fclose(f);
    ASSERT_EQ(LoadResourceToArray("RAWTEXT", path, 20), 1);
    EXPECT_EQ(GetArrayInfo(20, ARRAYINFO_WIDTH), 5);
    EXPECT_EQ(GetArrayCell(20, 4, 0, 0), 5);
    // Opening for writing cuts the file to zero bytes. Loading it succeeds but leaves the slot
    // without data, unlike the missing file below, which returns 0.
    f = fopen(path, "wb");
    fclose(f);
    EXPECT_EQ(LoadResourceToArray("RAWTEXT", path, 21), 1);   // an empty file still counts
    EXPECT_EQ(GetArrayData(21), nullptr);
    DeleteFileA(path);
    EXPECT_EQ(LoadResourceToArray("RAWTEXT", path, 21), 0);
}

TEST_F(ArraysTest, DibOfRgbArray)
{
    ASSERT_EQ(AllocArray(30, 3, 2, 3, CELL_U8), 1);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++)
            for (int c = 0; c < 3; c++)
                PutArrayCell(30, x, y, c, y * 100 + x * 10 + c);
    HBITMAP bmp = CreateDibFromArray(30);
    ASSERT_TRUE(bmp);
    DIBSECTION ds;
    ASSERT_EQ(GetObjectA(bmp, sizeof ds, &ds), (int)sizeof ds);
    // Three pixels of 3 bytes make 9, padded to 12 because DIB rows end on a 4-byte boundary.
    EXPECT_EQ(ds.dsBm.bmWidthBytes, 12);
    EXPECT_EQ(ds.dsBmih.biHeight, 2);
    const unsigned char *bits = (const unsigned char *)ds.dsBm.bmBits;
    // the array's top row is the DIB's last row, each pixel B, G, R
    EXPECT_EQ(bits[12 + 0], 2);
    EXPECT_EQ(bits[12 + 1], 1);
    EXPECT_EQ(bits[12 + 2], 0);
    // The first DIB row is array row 1; byte 8 is the red of x = 2, so 1 * 100 + 2 * 10 + 0 = 120.
    EXPECT_EQ(bits[3 * 2 + 2], 120);
    DeleteObject(bmp);
    EXPECT_EQ(CreateDibFromArray(31), nullptr);
    EXPECT_EQ(CreateDibFromArray(100), nullptr);
}

TEST_F(ArraysTest, AllocationFailureEmptiesSlotAndCancels)
{
    // A failed allocation shows a message box, so the answerer has to be in place before the
    // failing calls.
    testdriver::MessageBoxAnswerer answer(IDOK);
    ASSERT_EQ(AllocArray(40, 4, 4, 1, CELL_U8), 1);
    // 2^31 x 2^31 cells overflow 32 bits and exceed what an array may hold
    EXPECT_EQ(AllocArray(40, 0x7FFFFFFF, 0x7FFFFFFF, 3, CELL_I32), 0);
    // Unlike a request refused for its arguments, a failed allocation costs the slot its old
    // buffer and shape.
    EXPECT_EQ(GetArrayData(40), nullptr);
    EXPECT_EQ(GetArrayInfo(40, ARRAYINFO_WIDTH), 0);
    EXPECT_EQ(gFilterCallState.result, ERR_USER_CANCEL);
    // a border that pushes the width past an int also fails cleanly
    EXPECT_EQ(AllocArrayBordered(41, 0x7FFFFFF0, 1, 1, CELL_U8, 100), 0);
    std::vector<testdriver::SeenBox> seen = answer.Seen();
    // One box for each of the two failed allocations.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, "Error");
    EXPECT_EQ(seen[0].text, "Unable to allocate enough memory.");
}

TEST_F(ArraysTest, ResizeWithoutLibraryFails)
{
    testdriver::MessageBoxAnswerer answer(IDOK);
    ASSERT_EQ(AllocArray(50, 4, 4, 3, CELL_U8), 1);
    EXPECT_EQ(ResizeArrayInto(50, 51, 2, 2, 0), 0);
    EXPECT_EQ(ResizeArrayInto(52, 51, 2, 2, 0), 0);
    EXPECT_EQ(GetArrayData(51), nullptr);
}

} // namespace
