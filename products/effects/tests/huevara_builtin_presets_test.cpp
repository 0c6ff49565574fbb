// Huevara's built-in presets: the categories and names, the rows whose values the product is
// known by, the structural rules of the table (the "None" rows, the Color Grad pairs, the rows
// of the Red, Green and Blue curves, the Mask rows, the curves), every row applying as valid
// state of its own, and the Color Grad shortcut with its variants.
#include "effects_table_fixture.h"
#include "products/colour_effects/builtin_presets.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_preset_files.h"
#include "products/effects/effects_preset_lists.h"
#include "products/effects/render/effects_render_state.h"
#include "framework/controls.h"
#include "framework/window_layout.h"

#include <string>

using namespace effects_test;

namespace {

constexpr int U = BUILTIN_PRESET_KEEP;
const BuiltinPresets &kTable = kColourEffectsBuiltinPresets;

enum { ROWS = 619, GRAD_NONE = 287, MASK_NONE = 600, TONE_LINK = 27 };

struct HuevaraBuiltinPresetTest : EffectsTableTest {
    void SetUp() override
    {
        EffectsTableTest::SetUp();
        gThumbnailMode = 0;
        SetBuiltinPresetLanguage(0);
        ResetControlsToDefaults(0);
        ResetTestProduct();
    }
    void TearDown() override
    {
        gThumbnailMode = 0;
        SetBuiltinPresetLanguage(0);
    }
};

// A row's records: (group, values).
struct Record {
    int group;
    std::vector<int> values;
};
std::vector<Record> Records(int row)
{
    std::vector<Record> out;
    const int *v = kTable.rows[row].values;
    for (int r = 0, at = 1; r < v[0] && at + 2 <= BUILTIN_PRESET_INTS; r++) {
        const int count = v[at + 1];
        out.push_back({v[at], std::vector<int>(v + at + 2, v + at + 2 + count)});
        at += 2 + count;
    }
    return out;
}

std::vector<std::pair<int, int>> CurveOf(int curve)
{
    std::vector<std::pair<int, int>> out;
    for (int p = 0; p < gCurvePointCounts[curve]; p++)
        out.push_back({GetArrayCell(STATE_ARRAY_CURVE_POINTS, p, 0, curve),
                       GetArrayCell(STATE_ARRAY_CURVE_POINTS, p, 1, curve)});
    return out;
}

void ExpectValues(const std::vector<std::pair<int, int>> &expected)
{
    for (const auto &e : expected)
        EXPECT_EQ(e.second, GetControlValue(e.first)) << "control " << e.first;
}

TEST_P(HuevaraBuiltinPresetTest, TwentyTwoCategoriesStartAtTheNoneRows)
{
    const int expected[] = {0,   1,   58,  113, 182, 246, 287, 342, 366, 389, 415, 431,
                            445, 456, 478, 524, 531, 537, 565, 582, 590, 600, 619};
    EXPECT_EQ(22, SetBuiltinPresetLanguage(1));
    for (int c = 0; c <= 22; c++)
        EXPECT_EQ(expected[c], CategoryStartTable()[c]) << c;
    for (int row = 0; row < ROWS; row++) {
        const bool start = std::find(std::begin(expected), std::end(expected), row) != std::end(expected);
        EXPECT_EQ(start, strstr(kTable.rows[row].english, "None") != nullptr) << row << " " << kTable.rows[row].english;
    }
    // German names in code page 1252, as windows show them; the Paper rows in the English order
    EXPECT_STREQ("S\xe4ttigung", PresetCategoryName(11));
    EXPECT_STREQ("Wei\xdf" "abgleichproblem", BuiltinPresetName(3));
    EXPECT_STREQ("Gl\xe4nzend", BuiltinPresetName(448));
    EXPECT_STREQ("Supergl\xe4nzend", BuiltinPresetName(449));
    EXPECT_STREQ("Altes Papier", BuiltinPresetName(450));
    EXPECT_STREQ("Gr\xfcn", GradColourName(4));
    EXPECT_STREQ("Reflektor", GradVariantName(6));
    EXPECT_STREQ("Maske", PresetCategoryName(21));
    SetBuiltinPresetLanguage(0);
    EXPECT_STREQ("Super Glossy", BuiltinPresetName(449));
    EXPECT_STREQ("Tabac.-Cyan", GradColourName(27));
    EXPECT_STREQ("", GradColourName(28));
    EXPECT_STREQ("Polaroid Polachr.", BuiltinPresetName(245));
    EXPECT_EQ(21, GetPresetCategory(618));
    EXPECT_EQ(-1, GetPresetCategory(619));
}

// The rows whose values the product is known by set exactly these values.
TEST_P(HuevaraBuiltinPresetTest, TheTellingRowsSetExactlyTheirValues)
{
    // 0 and 1 reset everything, also on top of the settings
    SetControlValue(21, 90);
    ASSERT_EQ(1, ApplyBuiltinPreset(0, 1));
    EXPECT_EQ(0, GetControlValue(21));
    SetControlValue(21, 90);
    ASSERT_EQ(1, ApplyBuiltinPreset(1, 1));
    EXPECT_EQ(0, GetControlValue(21));

    // 58 changes nothing but the title
    SetControlValue(21, 90);
    const std::vector<int> before = LiveState();
    ASSERT_EQ(1, ApplyBuiltinPreset(58, 1));
    EXPECT_EQ(before, LiveState());
    EXPECT_STREQ("Huevara 1.09 - Last Preset: None", gParameterBlock->title);

    // 113 None (Digital): the Tone group and curve back, the Brightness, Hue and Saturation
    // slots to 0, each slot slider telling the Select page
    for (int n : {19, 20, 25, 142, 149, 111, 117, 102, 109})
        SetControlValue(n, 20);
    SetCurve(0, {{0, 10}, {80, 90}, {159, 150}});
    ResetTestProduct();
    ASSERT_EQ(1, ApplyBuiltinPreset(113, 1));
    for (int n : {19, 20, 25, 26, 22, 38, 142, 149, 111, 117, 102, 109, 97, 40})
        EXPECT_EQ(0, GetControlValue(n)) << n;
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {159, 159}}), CurveOf(0));
    EXPECT_TRUE(WasSent(142, EV_VALUE_CHANGED));
    EXPECT_TRUE(WasSent(117, EV_VALUE_CHANGED));
    EXPECT_FALSE(WasSent(211, EV_VALUE_CHANGED)) << "no Contrast record";
    EXPECT_EQ(50, GetArrayCell(STATE_ARRAY_SELECTION_SLOTS, 3, SELECTION_TOLERANCE_COLUMN, 0));

    // 114 Agfachrome: a four-point Tone curve, then Select Brightness, Hue and Saturation
    ASSERT_EQ(1, ApplyBuiltinPreset(114, 0));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {40, 43}, {120, 117}, {159, 159}}), CurveOf(0));
    std::vector<int> groups;
    for (const Record &r : Records(114))
        groups.push_back(r.group);
    EXPECT_EQ((std::vector<int>{0, 7, 9, 10}), groups);

    // 247 Blue (80A)
    ASSERT_EQ(1, ApplyBuiltinPreset(247, 0));
    ExpectValues({{44, 0}, {45, 150}, {46, 0}, {48, 0}, {79, 0}, {128, 0x9F7860}});
    EXPECT_EQ(0x9F7860, (int)GetControlBackColor(128));

    // 288 Red Up
    ASSERT_EQ(1, ApplyBuiltinPreset(288, 0));
    ExpectValues({{76, 0}, {125, 0}, {77, 50}, {263, 0}, {242, 128}, {231, 0}, {232, 0}, {78, 128}, {140, 255},
                  {167, 0}, {166, 0}, {135, 0x5555FF}});
    EXPECT_TRUE(WasSent(76, EV_COMMAND));

    // 342 None of Neutral: the ND-Grad's type and invert stay, its brightness and the
    // Polarizer go to 0
    SetControlValue(227, 2);
    SetControlValue(228, 1);
    SetControlValue(184, -80);
    for (int n : {24, 42, 286, 56})
        SetControlValue(n, 30);
    ASSERT_EQ(1, ApplyBuiltinPreset(342, 1));
    ExpectValues({{227, 2}, {228, 1}, {184, 0}, {24, 0}, {42, 0}, {286, 0}, {56, 0}});

    // 383 Tilt Lens 1.4 Down: ten Diffusion values and an empty Tone record
    const std::vector<Record> tilt = Records(383);
    ASSERT_EQ(2u, tilt.size());
    EXPECT_EQ(18, tilt[0].group);
    EXPECT_EQ(10u, tilt[0].values.size());
    EXPECT_EQ(0, tilt[1].group);
    EXPECT_TRUE(tilt[1].values.empty());
    SetControlValue(20, 50);
    SetControlValue(276, 40);
    ASSERT_EQ(1, ApplyBuiltinPreset(383, 1));
    EXPECT_EQ(tilt[0].values[0], GetControlValue(30));
    EXPECT_EQ(50, GetControlValue(20)) << "the empty Tone record sets nothing";
    EXPECT_EQ(40, GetControlValue(276)) << "Elliptical is the eleventh value";

    // 601 Low Saturated: Tonal, the next five controls and the mask's colour left, the
    // saturation range set; a Mask row lands on the current settings
    ResetControlsToDefaults(0);
    const int kept[][2] = {{2, 1}, {78, 77}, {140, 99}, {167, 5}, {166, 10}, {15, 0x123456}, {21, 90}};
    for (const auto &k : kept)
        SetControlValue(k[0], k[1]);
    ASSERT_EQ(1, ApplyBuiltinPreset(601, 0));
    EXPECT_EQ(2, GetControlValue(1));
    for (const auto &k : kept)
        EXPECT_EQ(k[1], GetControlValue(k[0])) << k[0];
    EXPECT_EQ(1, GetControlValue(5));
    EXPECT_GT(GetControlValue(7), 0);
    const std::vector<Record> low = Records(601);
    ASSERT_EQ(1u, low.size());
    EXPECT_EQ((std::vector<int>{2, U, U, U, U, U}), std::vector<int>(low[0].values.begin(), low[0].values.begin() + 6));
    EXPECT_EQ(U, low[0].values[8]) << "the colour 15";
}

// The structural rules of the table.
TEST_P(HuevaraBuiltinPresetTest, EveryRowIsWellFormed)
{
    ASSERT_EQ(ROWS, kTable.count);
    // the combo boxes among the saved controls and their values
    const int combos[][3] = {{270, 0, 3}, {76, 0, 7}, {227, 0, 2}, {75, 0, 3}, {283, 0, 6},
                             {1, 0, 4},   {168, 0, 8}, {159, 0, 1}};
    for (int row = 0; row < ROWS; row++) {
        SCOPED_TRACE(std::to_string(row) + " " + kTable.rows[row].english);
        const int *v = kTable.rows[row].values;
        ASSERT_GE(v[0], -1);
        if (v[0] < 0) {
            EXPECT_TRUE(row == 0 || row == 1) << "only the two first rows reset everything";
            continue;
        }
        int at = 1;
        for (int r = 0; r < v[0]; r++) {
            ASSERT_LE(at + 2, BUILTIN_PRESET_INTS);
            const int group = v[at], count = v[at + 1];
            const EffectGroupRow *g = GetEffectGroup(Profile(), group);
            ASSERT_NE(nullptr, g) << group;
            ASSERT_NE(15, group) << "the empty group";
            ASSERT_GE(count, 0);
            ASSERT_LE(at + 2 + count, BUILTIN_PRESET_INTS);
            const int saved = count < g->saved.count ? count : g->saved.count;
            for (int i = 0; i < saved; i++) {
                const int n = g->saved.ids[i], value = v[at + 2 + i];
                if (value == U)
                    continue;
                const int kind = GetControlKind(n);
                if (kind == CK_SLIDER) {
                    EXPECT_GE(value, GetControlRange(n, 0)) << n;
                    EXPECT_LE(value, GetControlRange(n, 1)) << n;
                } else if (kind == CK_CHECKBOX) {
                    EXPECT_TRUE(value == 0 || value == 1) << n;
                } else if (kind == CK_OWNERDRAW) {
                    EXPECT_TRUE(value >= 0 && value <= 0xFFFFFF) << n << ": a colour";
                }
                for (const auto &c : combos) {
                    if (c[0] == n) {
                        EXPECT_TRUE(value >= c[1] && value <= c[2] && !(n == 76 && value == 4) &&
                                    !(n == 168 && value == 2) && !(n == 1 && value == 1))
                            << n << " = " << value << ": an item, not a separator";
                    }
                }
            }
            const int extra = count - saved;
            if (group <= 6 && extra > 0) {
                // a curve: 2 to 16 points, x rising, on 0..159
                EXPECT_EQ(0, extra % 2);
                const int points = extra / 2;
                EXPECT_GE(points, 2);
                EXPECT_LE(points, 16);
                for (int p = 0; p < points; p++) {
                    const int x = v[at + 2 + saved + 2 * p], y = v[at + 2 + saved + 2 * p + 1];
                    EXPECT_TRUE(x >= 0 && x <= 159 && y >= 0 && y <= 159) << p;
                    if (p > 0) {
                        EXPECT_LT(v[at + 2 + saved + 2 * (p - 1)], x) << p;
                    }
                }
            } else if (group >= 7 && group <= 10) {
                EXPECT_LE(extra, 9) << "Tolerances of the nine slots at most";
            } else {
                EXPECT_EQ(0, extra) << "only curves and Tolerances follow the controls";
            }
            at += 2 + count;
        }
        for (int i = at; i < BUILTIN_PRESET_INTS; i++)
            EXPECT_EQ(0, v[i]) << "the rest of the row is 0";
    }
}

// A category's "None" row takes away what the category's rows put on: applied on top of each
// of them, none of the groups it names is left in use. Whole-look categories start with a row
// that resets or applies nothing.
TEST_P(HuevaraBuiltinPresetTest, TheNoneRowsSwitchTheirEffectsOff)
{
    const int *starts = CategoryStartTable();
    EXPECT_EQ(-1, kTable.rows[0].values[0]);
    EXPECT_EQ(-1, kTable.rows[1].values[0]);
    EXPECT_EQ(0, kTable.rows[58].values[0]);
    EXPECT_EQ(0, kTable.rows[582].values[0]);
    for (int c = 3; c < 22; c++) {
        const int none = starts[c];
        if (c == 19)
            continue;
        SCOPED_TRACE(kTable.rows[none].english + std::string(" of ") + PresetCategoryName(c));
        const std::vector<Record> records = Records(none);
        ASSERT_FALSE(records.empty());
        ResetControlsToDefaults(0);
        ASSERT_EQ(1, ApplyBuiltinPreset(none, 0));
        EXPECT_EQ(0, FlagActiveGroups()) << "the None row puts nothing on";
        for (int row = none + 1; row < starts[c + 1]; row++) {
            ResetControlsToDefaults(0);
            ASSERT_EQ(1, ApplyBuiltinPreset(row, 0));
            ASSERT_EQ(1, ApplyBuiltinPreset(none, 1));
            FlagActiveGroups();
            for (const Record &r : records)
                EXPECT_EQ(0, gPresetGroupFlags[r.group]) << kTable.rows[row].english << ": group " << r.group;
        }
    }
}

// Color Grad: per colour an Up row (linear) and an Out row (circular) with the same colours;
// two-colour grads for the last six colours.
TEST_P(HuevaraBuiltinPresetTest, TheColorGradRowsPairUpAndOutPerColour)
{
    for (int n = 1; n <= 27; n++) {
        const int up = GRAD_NONE + 2 * n - 1, out = GRAD_NONE + 2 * n;
        SCOPED_TRACE(kTable.rows[up].english);
        EXPECT_NE(nullptr, strstr(kTable.rows[up].english, " Up"));
        EXPECT_NE(nullptr, strstr(kTable.rows[out].english, " Out"));
        EXPECT_NE(nullptr, strstr(kTable.rows[up].german, " Hoch"));
        EXPECT_NE(nullptr, strstr(kTable.rows[out].german, " Raus"));
        const std::vector<Record> a = Records(up), b = Records(out);
        ASSERT_EQ(1u, a.size());
        ASSERT_EQ(1u, b.size());
        ASSERT_EQ(16, a[0].group);
        ASSERT_EQ(16, b[0].group);
        const bool two = n >= 22;
        EXPECT_EQ(two ? 2 : 0, a[0].values[0]) << "linear";
        EXPECT_EQ(two ? 6 : 5, b[0].values[0]) << "circular";
        EXPECT_EQ(a[0].values[11], b[0].values[11]) << "the same first colour";
        if (two) {
            EXPECT_EQ(a[0].values[13], b[0].values[13]) << "the same last colour";
        }
        EXPECT_GT(a[0].values[2], 0);
    }
}

// The Red, Green and Blue page's menu offers the rows made of exactly these three curve
// groups, in this order: 31 of them, each with points on every curve.
TEST_P(HuevaraBuiltinPresetTest, ThirtyOneRowsAreMadeOfTheRedGreenAndBlueCurves)
{
    int count = 0;
    for (int row = 0; row < ROWS; row++) {
        const std::vector<Record> r = Records(row);
        if (r.size() != 3 || r[0].group != 3 || r[1].group != 4 || r[2].group != 5)
            continue;
        count++;
        for (const Record &c : r)
            EXPECT_GT(c.values.size(), 5u + 2) << kTable.rows[row].english << ": points on every curve";
        const int category = GetPresetCategory(row);
        EXPECT_TRUE(category == 1 || category == 2) << kTable.rows[row].english;
    }
    EXPECT_EQ(31, count);
}

// The Mask rows hold one Mask record: None switches the mask off, the others choose the Tonal
// method with one range and leave the geometry (positions 1 to 5) alone.
TEST_P(HuevaraBuiltinPresetTest, TheMaskRowsSetOnlyTheTonalMask)
{
    EXPECT_EQ((std::vector<int>{0}), Records(MASK_NONE)[0].values);
    for (int row = MASK_NONE + 1; row < ROWS; row++) {
        SCOPED_TRACE(kTable.rows[row].english);
        const std::vector<Record> r = Records(row);
        ASSERT_EQ(1u, r.size());
        ASSERT_EQ(25, r[0].group);
        ASSERT_EQ(19u, r[0].values.size());
        EXPECT_EQ(2, r[0].values[0]);
        for (int i = 1; i <= 5; i++)
            EXPECT_EQ(U, r[0].values[i]) << i;
        const int colourLimit = r[0].values[7], satLimit = r[0].values[10], tones = r[0].values[12];
        const int lumLimit = r[0].values[14];
        const int lumTones = r[0].values[16] | r[0].values[17] | r[0].values[18];
        EXPECT_EQ(1, (colourLimit > 0) + (satLimit > 0) + (tones == 0 && lumLimit > 0) + (tones == 1 && lumTones != 0))
            << "one range";
    }
}

// Every row applies onto the defaults as a valid state; within a category no two rows give
// the same state.
TEST_P(HuevaraBuiltinPresetTest, EveryRowAppliesAndTheRowsOfACategoryDiffer)
{
    std::vector<std::vector<int>> states(ROWS);
    for (int row = 0; row < ROWS; row++) {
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
                EXPECT_NE(states[a], states[b]) << kTable.rows[a].english << " and " << kTable.rows[b].english;
    }
    EXPECT_EQ(0, ApplyBuiltinPreset(ROWS, 0));
    EXPECT_EQ(0, ApplyBuiltinPreset(-1, 0));
}

// The Tone group's link joins Shadows and Highlights: a row whose two differ unlinks them.
TEST_P(HuevaraBuiltinPresetTest, ARowWithItsOwnShadowsAndHighlightsUnlinksThem)
{
    SetControlValue(TONE_LINK, 1);
    ASSERT_EQ(1, ApplyBuiltinPreset(400, 0));   // Hard: Shadows 40, Highlights 40
    EXPECT_EQ(1, GetControlValue(TONE_LINK));
    ASSERT_EQ(1, ApplyBuiltinPreset(411, 0));   // Dark Shadows
    EXPECT_EQ(60, GetControlValue(25));
    EXPECT_EQ(0, GetControlValue(26));
    EXPECT_EQ(0, GetControlValue(TONE_LINK));
    EXPECT_TRUE(WasSent(TONE_LINK, EV_COMMAND));
}

// The Color Grad shortcut: a colour's Out row, then the variant's direction and shape.
TEST_P(HuevaraBuiltinPresetTest, TheGradShortcutTakesTheColourAndTheVariant)
{
    const std::vector<int> yellow = Records(GRAD_NONE + 6)[0].values;
    ASSERT_EQ(1, ApplyGradPreset(3, 0));
    EXPECT_STREQ("Huevara 1.09 - Last Preset: Yellow Out", gParameterBlock->title);
    ExpectValues({{76, 0}, {125, 0}, {77, 33}, {242, 128}, {78, 128}, {140, 255}, {166, 0}, {135, yellow[11]}});

    ASSERT_EQ(1, ApplyGradPreset(-1, 2));   // Left: the colours kept
    ExpectValues({{76, 0}, {125, 1}, {166, 90}, {135, yellow[11]}});

    ASSERT_EQ(1, ApplyGradPreset(22, 0));   // Cool-Warm stays two-coloured
    EXPECT_EQ(2, GetControlValue(76));
    EXPECT_EQ(0, GetControlValue(182)) << "the variant applied";
    ASSERT_EQ(1, ApplyGradPreset(22, 4));
    EXPECT_EQ(6, GetControlValue(76));
    EXPECT_EQ(4, GetControlValue(182));
    ASSERT_EQ(1, ApplyGradPreset(-1, 6));   // Reflector: Linear Middle, two-coloured
    ExpectValues({{76, 2}, {232, 64}, {140, 144}, {166, -90}});

    SetControlValue(166, 45);
    ASSERT_EQ(1, ApplyGradPreset(0, 5));    // None alone, the variant ignored
    EXPECT_EQ(0, GetControlValue(77));
    EXPECT_EQ(45, GetControlValue(166));
    EXPECT_STREQ("Huevara 1.09 - Last Preset: None", gParameterBlock->title);
}

TEST_P(HuevaraBuiltinPresetTest, ThumbnailsWriteOnlyTheValues)
{
    gThumbnailMode = 1;
    SetFilterWindowTitle("kept");
    SetControlValue(21, 90);
    ASSERT_EQ(1, ApplyBuiltinPreset(288, 0));
    EXPECT_EQ(50, gFilterState.controlValues[77]);
    EXPECT_EQ(90, GetControlValue(21)) << "no reset";
    EXPECT_FALSE(WasSent(76, EV_COMMAND));
    EXPECT_STREQ("kept", gParameterBlock->title);
    ASSERT_EQ(1, ApplyBuiltinPreset(114, 0));
    EXPECT_TRUE(WasSent(142, EV_VALUE_CHANGED)) << "the slot sliders still raise their value change";
    EXPECT_TRUE(WasSent(102, EV_VALUE_CHANGED));
}

const EffectsProfile *const kProfiles[] = {&kColourEffectsProfile};

std::string ProfileName(const ::testing::TestParamInfo<const EffectsProfile *> &info)
{
    return info.param->productName;
}

INSTANTIATE_TEST_SUITE_P(Products, HuevaraBuiltinPresetTest, ::testing::ValuesIn(kProfiles), ProfileName);

} // namespace
