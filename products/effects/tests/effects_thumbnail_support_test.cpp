// The thumbnails' support: the frame's shades drawn around a small picture, pixel by pixel;
// the settings backed up, replaced by the defaults and put back whole, on each product's
// control table.
#include "effects_table_fixture.h"
#include "products/effects/effects_preset_lists.h"
#include "products/effects/effects_thumbnail_frame.h"
#include "products/effects/render/effects_render_state.h"
#include "framework/controls.h"
#include "imaging/arrays.h"

#include <vector>

using namespace effects_test;

namespace {

// A 9 x 7 cell around a 5 x 3 picture of 10, 20, 30 ... : each pixel's expected shade by
// hand. Column and row 0 and 8 / 6 are the outer line (241); column 7 and row 5 the second
// line (218) from row / column 1; column 6 and row 4 the third (185) from row / column 1,
// where the second line does not lie over it.
TEST(ThumbnailFrame, TheShadesLieAroundAndToTheLowerRightOfThePicture)
{
    const int w = 9, h = 7;
    std::vector<uint8_t> source(5 * 3 * 3), cell(w * h * 3, 7);
    for (size_t i = 0; i < source.size(); i++)
        source[i] = (uint8_t)(10 + i);
    FrameThumbnailPixels(cell.data(), source.data(), w, h, DefaultThumbnailShades());
    const char *expected[h] = {
        "OOOOOOOOO",   //
        "OpppppTSO",   // the picture's first row, then third and second lines
        "OpppppTSO",   //
        "OpppppTSO",   //
        "OTTTTTTSO",   // the third line's row (row h - 3), up to column w - 3
        "OSSSSSSSO",   // the second line's row
        "OOOOOOOOO",
    };
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const uint8_t *p = &cell[(y * w + x) * 3];
            const char kind = expected[y][x];
            if (kind == 'p') {
                const uint8_t *s = &source[((y - 1) * 5 + (x - 1)) * 3];
                EXPECT_EQ(p[0], s[0]) << x << "," << y;
                EXPECT_EQ(p[2], s[2]) << x << "," << y;
                continue;
            }
            const int shade = kind == 'O' ? 241 : kind == 'S' ? 218 : 185;
            EXPECT_EQ(p[0], shade) << x << "," << y;
            EXPECT_EQ(p[1], shade) << x << "," << y;
            EXPECT_EQ(p[2], shade) << x << "," << y;
        }
    // a skin's list colour with green 204: 204 * 241 / 255 = 192, * 218 / 255 = 174,
    // * 185 / 255 = 148
    const ThumbnailShades skin = SkinThumbnailShades(204);
    EXPECT_EQ(skin.outer, 192);
    EXPECT_EQ(skin.second, 174);
    EXPECT_EQ(skin.third, 148);
}

struct ThumbnailSupportTest : EffectsTableTest {};

// The frame through the numbered arrays: the picture array's size must fit the cell.
TEST_P(ThumbnailSupportTest, TheFrameOfNumberedArraysAndTheSettingsBackup)
{
    ASSERT_EQ(AllocArray(41, 6, 5, 3, CELL_U8), 1);
    FillArray(41, 100);
    ASSERT_EQ(AllocArray(40, 10, 9, 3, CELL_U8), 1);
    EXPECT_EQ(FrameThumbnail(40, 41, 10, 9), 1);
    EXPECT_EQ(GetArrayCell(40, 0, 0, 0), 241);
    EXPECT_EQ(GetArrayCell(40, 1, 1, 1), 100);
    EXPECT_EQ(GetArrayCell(40, 8, 3, 2), 218);
    EXPECT_EQ(GetArrayCell(40, 3, 6, 0), 185);
    // a larger target is framed through its cells
    ASSERT_EQ(AllocArray(42, 14, 12, 3, CELL_U8), 1);
    FillArray(42, 0);
    EXPECT_EQ(FrameThumbnail(42, 41, 10, 9), 1);
    EXPECT_EQ(GetArrayCell(42, 9, 0, 0), 241);
    EXPECT_EQ(GetArrayCell(42, 8, 3, 2), 218);
    EXPECT_EQ(GetArrayCell(42, 5, 5, 1), 100);
    EXPECT_EQ(GetArrayCell(42, 11, 11, 0), 0) << "outside the cell";
    EXPECT_EQ(FrameThumbnail(40, 43, 10, 9), 0) << "no picture";
    FreeArray(42);
    FreeArray(40);
    FreeArray(41);

    // the look backed up, the defaults loaded in the values only, the look back
    SetControlValue(19, 40);
    SetControlValue(1, 2);
    gCurvePointCounts[2] = 3;
    PutArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 0, 2, 80);
    PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, 4, 1, 0, -30);
    PutArrayCell(STATE_ARRAY_SELECTION_RANGES, 2, 3, 0, 77);
    BackupSettings();
    LoadDefaultValues();
    EXPECT_EQ(gFilterState.controlValues[19], GetControlDefault(19));
    EXPECT_EQ(gFilterState.controlValues[1], GetControlDefault(1));
    EXPECT_EQ(gCurvePointCounts[2], 2);
    EXPECT_EQ(GetArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 0, 2), 159);
    EXPECT_EQ(GetArrayCell(STATE_ARRAY_SELECTION_SLOTS, 4, 1, 0), 0);
    EXPECT_EQ(GetArrayCell(STATE_ARRAY_SELECTION_SLOTS, 4, 4, 0), 50);
    EXPECT_EQ(GetArrayCell(STATE_ARRAY_SELECTION_RANGES, 2, 3, 0), kDefaultSelectionRanges[2][3]);
    ResetTestProduct();
    RestoreSettingsBackup();
    EXPECT_EQ(GetControlValue(19), 40);
    EXPECT_EQ(GetControlValue(1), 2);
    EXPECT_EQ(gCurvePointCounts[2], 3);
    EXPECT_EQ(GetArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 0, 2), 80);
    EXPECT_EQ(GetArrayCell(STATE_ARRAY_SELECTION_SLOTS, 4, 1, 0), -30);
    EXPECT_EQ(GetArrayCell(STATE_ARRAY_SELECTION_RANGES, 2, 3, 0), 77);
    EXPECT_TRUE(WasSent(1, EV_COMMAND));
    EXPECT_TRUE(WasSent(270, EV_COMMAND));
}

const EffectsProfile *const kThumbnailProfiles[] = {&kBlackWhiteProfile};
INSTANTIATE_TEST_SUITE_P(Products, ThumbnailSupportTest, ::testing::ValuesIn(kThumbnailProfiles),
                         [](const ::testing::TestParamInfo<const EffectsProfile *> &info) {
                             return std::string(info.param->productName);
                         });

} // namespace
