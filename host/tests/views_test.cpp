// The zoom ladder and the navigator thumbnail's size without a window.
#include "views_fixture.h"

using namespace views_test;

namespace {

// ------------------------------------------------------------------ zoom ladder

TEST(ZoomLadderTest, RowsGiveTheirDivisorOrFactorAndBack)
{
    // The list has enlargements in rows 0 to 9, reductions from 100% in rows 11 to 24 and Fit in
    // row 26; rows 10 and 25 are separators.
    const int factors[10] = {32, 16, 12, 8, 7, 6, 5, 4, 3, 2};
    for (int row = 0; row < ZOOM_COMBO_ROWS; row++) {
        int d = 0, f = 0;
        ASSERT_EQ(ZoomOfComboRow(row, &d, &f), 1);
        if (row < 10) {
            EXPECT_EQ(f, factors[row]) << row;
            EXPECT_EQ(d, 1);
            EXPECT_EQ(ComboRowOfZoom(d, f), row);
        } else if (row == 10) {
            // The separator gives the same zoom as the 100% row, so this pair cannot lead back to
            // row 10 and only the one direction is checked.
            EXPECT_EQ(d, 1);
        } else if (row <= 22) {
            // Row 13, for example, is divisor 3, shown as 33%. The rule ends at row 22, since the
            // ladder leaves out 13 and 15.
            EXPECT_EQ(d, row - 10);
            EXPECT_EQ(ComboRowOfZoom(d, f), row);
        } else if (row == 23) {
            EXPECT_EQ(d, 14);
            EXPECT_EQ(ComboRowOfZoom(d, f), row);
        } else if (row == 24 || row == 25) {
            EXPECT_EQ(d, 16);
        } else {
            EXPECT_EQ(d, ZOOM_FIT);
            EXPECT_EQ(ComboRowOfZoom(d, f), 26);
        }
        if (row >= 10)
            EXPECT_EQ(f, 1) << row;
    }
    int d, f;
    // The first number past each end of the list is refused.
    EXPECT_EQ(ZoomOfComboRow(27, &d, &f), 0);
    EXPECT_EQ(ZoomOfComboRow(-1, &d, &f), 0);
    EXPECT_STREQ(kZoomComboRows[11], "100%");
    EXPECT_STREQ(kZoomComboRows[13], "33%");
    EXPECT_STREQ(kZoomComboRows[24], "6%");
}

TEST(ZoomLadderTest, MinusStepsDownToSixteenAndPlusUpToThirtyTwo)
{
    // from 100%: 50%, 33% .. 8% (1:12), 7% (1:14), 6% (1:16), which stays
    int d = 1, f = 1;
    std::vector<int> rows;
    // Thirteen steps reach 1:16; the fourteenth shows that the zoom stays there.
    for (int i = 0; i < 14; i++) {
        StepZoom(0, &d, &f);
        rows.push_back(ComboRowOfZoom(d, f));
    }
    EXPECT_EQ(rows, (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 24}));
    // and back up: 1:14, 1:12 .. 100%, 200% .. 800%, 1200%, 1600%, 3200%, which stays
    rows.clear();
    // Twenty-three steps reach 3200%, and two more stay there. The step after row 11 lands on row
    // 9, because the separator between them is no zoom.
    for (int i = 0; i < 25; i++) {
        StepZoom(1, &d, &f);
        rows.push_back(ComboRowOfZoom(d, f));
    }
    EXPECT_EQ(rows, (std::vector<int>{23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 9, 8, 7, 6, 5, 4,
                                      3, 2, 1, 0, 0, 0}));
    EXPECT_EQ(f, 32);
    EXPECT_EQ(d, 1);
    // minus from 3200%: 1600%, 1200%, 800%, 700%
    StepZoom(0, &d, &f);
    EXPECT_EQ(f, 16);
    StepZoom(0, &d, &f);
    EXPECT_EQ(f, 12);
    StepZoom(0, &d, &f);
    EXPECT_EQ(f, 8);
    StepZoom(0, &d, &f);
    EXPECT_EQ(f, 7);
    // a fit divisor beyond the ladder comes back to 16 at once
    d = 40;
    f = 1;
    StepZoom(1, &d, &f);
    EXPECT_EQ(d, 16);
    // The first step changed the divisor, so it is set again; both directions must lead back to
    // the ladder.
    d = 40;
    StepZoom(0, &d, &f);
    EXPECT_EQ(d, 16);
}

// ------------------------------------------------------------------ navigator thumbnail

TEST_F(PreviewFixture, TheThumbnailIsTheLargestSizeOfTheImagesAspectInTheBox)
{
    // The side that fills the box first sets the scale: 3000 x 2000 is held by the width, 200 *
    // 2000 / 3000 = 133, and 2000 x 3000 by the height, 150 * 2000 / 3000 = 100. For the strip 200
    // * 10 / 4000 is below 1 and is raised to 1.
    struct Case {
        int w, h, boxW, boxH, thumbW, thumbH;
    } cases[] = {
        {3000, 2000, 200, 150, 200, 133},
        {1000, 1000, 200, 150, 150, 150},
        {2000, 3000, 200, 150, 100, 150},
        {4000, 10, 200, 150, 200, 1},   // a thin strip keeps one row
    };
    for (const Case &c : cases) {
        ASSERT_EQ(AllocArray(ARRAY_OPEN_IMAGE, c.w, c.h, 3, CELL_U8), 1);
        FillArray(ARRAY_OPEN_IMAGE, 90);
        SetupFilterRecordFromImage();
        ASSERT_EQ(BuildNavigatorImage(39, c.boxW, c.boxH), 1) << c.w << " x " << c.h;
        EXPECT_EQ(GetArrayInfo(39, ARRAYINFO_WIDTH), c.thumbW) << c.w << " x " << c.h;
        EXPECT_EQ(GetArrayInfo(39, ARRAYINFO_HEIGHT), c.thumbH) << c.w << " x " << c.h;
        // The image has one value throughout, so reducing it must give 90 again.
        EXPECT_EQ(GetArrayCell(39, c.thumbW / 2, c.thumbH / 2, 1), 90);
    }
    // a 16-bit image is reduced from its 8-bit copy, which is freed again
    ASSERT_EQ(AllocArray(ARRAY_OPEN_IMAGE, 300, 200, 3, CELL_U16), 1);
    // The top of the 16-bit scale, which must become 255 in the 8-bit thumbnail.
    FillArray(ARRAY_OPEN_IMAGE, 32768);
    SetupFilterRecordFromImage();
    ASSERT_EQ(BuildNavigatorImage(39, 30, 30), 1);
    EXPECT_EQ(GetArrayInfo(39, ARRAYINFO_CELLBYTES), CELL_U8);
    EXPECT_EQ(GetArrayInfo(39, ARRAYINFO_WIDTH), 30);
    EXPECT_EQ(GetArrayInfo(39, ARRAYINFO_HEIGHT), 20);
    EXPECT_EQ(GetArrayCell(39, 3, 3, 0), 255);
    EXPECT_EQ(GetArrayData(ARRAY_PAINT_8BIT), nullptr);
    // no image size, no box
    EXPECT_EQ(BuildNavigatorImage(39, 0, 30), 0);
    // The image array still exists here, so the refusal comes from the recorded size alone.
    gFilterState.imageWidth = 0;
    EXPECT_EQ(BuildNavigatorImage(39, 30, 30), 0);
    // without an open image nothing is built
    FreeArray(ARRAY_OPEN_IMAGE);
    // Also removes the thumbnail built earlier, so the null check at the end cannot be answered by
    // old data.
    FreeArray(39);
    EXPECT_EQ(UpdateNavigatorImage(137, 39), 0);
    EXPECT_EQ(GetArrayData(39), nullptr);
}

} // namespace
