// Grisella's built-in presets: the table's shape and categories, the rows that the product has
// always shipped with their exact values, every row applying as valid state, and the authored
// categories giving each row a look of its own.
#include "effects_table_fixture.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_preset_files.h"
#include "products/effects/render/effects_render_state.h"
#include "products/black_white/builtin_presets.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/window_layout.h"

#include <string>

using namespace effects_test;

namespace {

constexpr int U = BUILTIN_PRESET_KEEP;

struct BuiltinPresetTest : EffectsTableTest {
    void SetUp() override
    {
        EffectsTableTest::SetUp();
        gThumbnailMode = 0;
        SetBuiltinPresetLanguage(0);
        ResetControlsToDefaults(0);
        ResetTestProduct();
    }
    void TearDown() override { SetBuiltinPresetLanguage(0); }
};

std::vector<int> LiveState()
{
    std::vector<int> column(SETTINGS_ROWS);
    CaptureSettingsState(column.data());
    return column;
}

TEST_P(BuiltinPresetTest, TwentyTwoCategoriesStartAtTheNoneRows)
{
    const int expected[] = {0, 1, 63, 132, 205, 254, 281, 305, 337, 384, 394, 418,
                            462, 477, 503, 549, 589, 608, 617, 641, 649, 662, 689};
    EXPECT_EQ(22, SetBuiltinPresetLanguage(1));
    for (int c = 0; c <= 22; c++)
        EXPECT_EQ(expected[c], CategoryStartTable()[c]) << c;
    EXPECT_EQ(21, GetPresetCategory(688));
    EXPECT_EQ(2, GetPresetCategory(131));
    EXPECT_EQ(-1, GetPresetCategory(689));
    EXPECT_STREQ("Klassische T\xf6nung", PresetCategoryName(2));   // code page 1252, as windows show it
    EXPECT_STREQ("Aus (Digital)", BuiltinPresetName(132));
    EXPECT_STREQ("Altes Foto", BuiltinPresetName(2));
    for (int c = 0; c < 22; c++)
        EXPECT_NE(nullptr, strstr(BuiltinPresetName(expected[c]), "Aus")) << expected[c];
    SetBuiltinPresetLanguage(0);
    EXPECT_STREQ("Illford HPS 800", BuiltinPresetName(229)) << "names kept as the product shows them";
    EXPECT_STREQ("Bright Croners", BuiltinPresetName(492));
    EXPECT_STREQ("Mask", PresetCategoryName(21));
}

// Every row's records stay inside the row and name real groups; curves hold at most 16 points
// with rising x; the saved controls' values are in the controls' ranges.
TEST_P(BuiltinPresetTest, EveryRowIsWellFormed)
{
    const BuiltinPresets &presets = kBlackWhiteBuiltinPresets;
    ASSERT_EQ(689, presets.count);
    for (int row = 0; row < presets.count; row++) {
        SCOPED_TRACE(presets.rows[row].english);
        const int *v = presets.rows[row].values;
        if (v[0] < 0)
            continue;
        int at = 1;
        for (int r = 0; r < v[0]; r++) {
            ASSERT_LE(at + 2, BUILTIN_PRESET_INTS);
            const int group = v[at], count = v[at + 1];
            const EffectGroupRow *g = GetEffectGroup(Profile(), group);
            ASSERT_NE(nullptr, g) << group;
            ASSERT_GE(count, 0);
            ASSERT_LE(at + 2 + count, BUILTIN_PRESET_INTS);
            const int saved = count < g->saved.count ? count : g->saved.count;
            for (int i = 0; i < saved; i++) {
                const int n = g->saved.ids[i], value = v[at + 2 + i];
                if (value == U || GetControlKind(n) != CK_SLIDER)
                    continue;
                EXPECT_GE(value, GetControlRange(n, 0)) << n;
                EXPECT_LE(value, GetControlRange(n, 1)) << n;
            }
            if (group >= 11 && group <= 17 && count > saved) {
                const int points = (count - saved) / 2;
                EXPECT_LE(points, 16);
                EXPECT_EQ(0, (count - saved) % 2);
                for (int p = 1; p < points; p++)
                    EXPECT_LT(v[at + 2 + saved + 2 * (p - 1)], v[at + 2 + saved + 2 * p]);
            }
            at += 2 + count;
        }
        for (int i = at; i < BUILTIN_PRESET_INTS; i++)
            EXPECT_EQ(0, v[i]) << "the rest of the row is 0";
    }
}

TEST_P(BuiltinPresetTest, TheShippedRowsSetExactlyTheirValues)
{
    // Aged Photo: Tonal Look, Aging with its centre, the three RGB curves, the vignette
    gCrossCentres[0][0] = 50;
    ASSERT_EQ(1, ApplyBuiltinPreset(2, 0));
    const int expected[][2] = {{208, 2},   {137, 37},  {298, 0},          {302, 0},        {299, 0},
                               {166, 20},  {167, 200}, {242, 50},         {55, 1},         {263, 0},
                               {300, 1374782426},      {301, 8421504},    {245, 0},        {250, 0},
                               {28, 66},   {93, 162},  {94, 128},         {95, 100},       {96, 0},
                               {119, 0},   {236, 0}};
    for (const auto &e : expected)
        EXPECT_EQ(e[1], GetControlValue(e[0])) << e[0];
    EXPECT_EQ(0, gCrossCentres[0][0]);
    const int red[3][2] = {{0, 0}, {27, 20}, {159, 139}};
    ASSERT_EQ(3, gCurvePointCounts[3]);
    for (int p = 0; p < 3; p++) {
        EXPECT_EQ(red[p][0], GetArrayCell(STATE_ARRAY_CURVE_POINTS, p, 0, 3));
        EXPECT_EQ(red[p][1], GetArrayCell(STATE_ARRAY_CURVE_POINTS, p, 1, 3));
    }
    EXPECT_EQ(111, GetArrayCell(STATE_ARRAY_CURVE_POINTS, 2, 1, 5)) << "Blue ends at (159, 111)";
    EXPECT_STREQ("Grisella 2.09 - Last Preset: Aged Photo", gParameterBlock->title);

    // Bleach Bypass: a Tone record without points leaves the Tone curve
    ASSERT_EQ(1, ApplyBuiltinPreset(5, 0));
    EXPECT_EQ(30, GetControlValue(25));
    EXPECT_EQ(1, GetControlValue(38));
    EXPECT_EQ(64, GetControlValue(41));
    EXPECT_EQ(2, gCurvePointCounts[0]);

    // None of BW Filter keeps 51, 52, 53 and 231
    for (int n : {51, 52, 53, 231})
        SetControlValue(n, 7);
    ASSERT_EQ(1, ApplyBuiltinPreset(254, 1));
    EXPECT_EQ(0, GetControlValue(270));
    EXPECT_EQ(75, GetControlValue(50));
    for (int n : {51, 52, 53, 231})
        EXPECT_EQ(7, GetControlValue(n)) << n;

    // Colorkey Red keeps only slot 0 and tells the Select page of each value
    SetControlValue(112, 40);
    ResetTestProduct();
    ASSERT_EQ(1, ApplyBuiltinPreset(590, 1));
    EXPECT_EQ(86, GetControlValue(111));
    EXPECT_EQ(40, GetControlValue(112));
    EXPECT_TRUE(WasSent(111, EV_VALUE_CHANGED));
    EXPECT_FALSE(WasSent(112, EV_VALUE_CHANGED));

    // Mask Dark Tones lands on the current settings
    SetControlValue(21, 90);
    ASSERT_EQ(1, ApplyBuiltinPreset(663, 0));
    EXPECT_EQ(90, GetControlValue(21));
    EXPECT_EQ(2, GetControlValue(1));
    EXPECT_EQ(128, GetControlValue(9));
    EXPECT_EQ(1, GetControlValue(6));

    // None (Digital): the slot sliders of Brightness and Contrast to 0
    SetControlValue(143, 20);
    SetControlValue(214, -20);
    ASSERT_EQ(1, ApplyBuiltinPreset(132, 1));
    EXPECT_EQ(0, GetControlValue(143));
    EXPECT_EQ(0, GetControlValue(214));
}

TEST_P(BuiltinPresetTest, ResetAndEmptyRowsAndTheGermanCaption)
{
    SetFilterWindowTitle("before");
    SetControlValue(21, 90);
    ASSERT_EQ(1, ApplyBuiltinPreset(1, 0));
    EXPECT_EQ(GetControlDefault(21), GetControlValue(21));
    EXPECT_STREQ("Grisella 2.09", gParameterBlock->title) << "the reset's own title, no preset named";
    SetControlValue(EC_GROUP_COMBO, 5);
    ASSERT_EQ(1, ApplyBuiltinPreset(63, 0));
    EXPECT_STREQ("Grisella 2.09 - Last Preset: None", gParameterBlock->title);
    EXPECT_EQ(5, GetControlValue(EC_GROUP_COMBO)) << "a row without records leaves the group display";
    SetBuiltinPresetLanguage(1);
    ASSERT_EQ(1, ApplyBuiltinPreset(63, 0));
    EXPECT_STREQ("Grisella 2.09 - Last Preset: Aus", gParameterBlock->title);
    EXPECT_EQ(0, ApplyBuiltinPreset(689, 0));
    EXPECT_EQ(0, ApplyBuiltinPreset(-1, 0));
}

// Every row applies onto the defaults as a valid state; the rows of each category each give
// a state of their own.
TEST_P(BuiltinPresetTest, EveryRowAppliesAndTheRowsOfACategoryDiffer)
{
    std::vector<std::vector<int>> states(689);
    for (int row = 0; row < 689; row++) {
        ResetControlsToDefaults(0);
        ASSERT_EQ(1, ApplyBuiltinPreset(row, 0)) << row;
        states[row] = LiveState();
        for (int c = 0; c < EFFECTS_CURVES; c++)
            EXPECT_LE(gCurvePointCounts[c], 16);
    }
    for (int c = 0; c < 22; c++) {
        const int first = CategoryStartTable()[c], end = CategoryStartTable()[c + 1];
        for (int a = first; a < end; a++)
            for (int b = a + 1; b < end; b++)
                EXPECT_NE(states[a], states[b]) << BuiltinPresetName(a) << " and " << BuiltinPresetName(b);
    }
}

// The RGB menu lists the rows made of exactly the Red, Green and Blue curve records in this
// order: 56 of them, each with points on all three curves; no other row holds only curves.
TEST_P(BuiltinPresetTest, FiftySixRowsAreMadeOfTheThreeRgbCurves)
{
    int rgbRows = 0;
    for (int row = 0; row < 689; row++) {
        const int *v = kBlackWhiteBuiltinPresets.rows[row].values;
        if (v[0] != 3)
            continue;
        int at = 1, groups[3];
        bool withPoints = true;
        for (int r = 0; r < 3; r++) {
            groups[r] = v[at];
            withPoints = withPoints && v[at + 1] > 5;
            at += 2 + v[at + 1];
        }
        if (groups[0] == 14 && groups[1] == 15 && groups[2] == 16) {
            rgbRows++;
            EXPECT_TRUE(withPoints) << BuiltinPresetName(row);
            EXPECT_EQ(2, GetPresetCategory(row)) << BuiltinPresetName(row) << ": a Vintage Toning look";
        }
    }
    EXPECT_EQ(56, rgbRows);
}

TEST_P(BuiltinPresetTest, ThumbnailsWriteOnlyTheValues)
{
    gThumbnailMode = 1;
    SetFilterWindowTitle("kept");
    ASSERT_EQ(1, ApplyBuiltinPreset(590, 0));
    EXPECT_EQ(86, gFilterState.controlValues[111]);
    EXPECT_FALSE(WasSent(1, EV_COMMAND));
    EXPECT_TRUE(WasSent(111, EV_VALUE_CHANGED)) << "the slot sliders still raise their value change";
    EXPECT_STREQ("kept", gParameterBlock->title);
    gThumbnailMode = 0;
}

const EffectsProfile *const kBuiltinProfiles[] = {&kBlackWhiteProfile};

std::string ProfileName(const ::testing::TestParamInfo<const EffectsProfile *> &info)
{
    return info.param->productName;
}

INSTANTIATE_TEST_SUITE_P(Products, BuiltinPresetTest, ::testing::ValuesIn(kBuiltinProfiles), ProfileName);

} // namespace
