// Huevara's effect groups on its control table: the table's rows against the controls they
// name, the group shown for a group number or an eyedropper target, the curve group, and the
// reset of every setting.
#include "effects_table_fixture.h"
#include "products/colour_effects/group_selection.h"
#include "products/effects/render/effects_render_state.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/window_layout.h"

#include <set>
#include <string>

using namespace effects_test;

namespace {

// MAIN_TAB's value is the page shown, so it is compared with page numbers throughout; CURVE
// appears only as the target of an EV_DRAW event.
enum { MAIN_TAB = 310, CURVE = 100, MASK_METHOD = 1 };

struct HuevaraGroupsTest : EffectsTableTest {};

// Whether control n stands, through its home sheets, on page `page` of the main tab.
bool HomeIsOnPage(int n, int page)
{
    // The walk climbs at most four owners, so a chain that loops back on itself ends in false
    // instead of running on.
    for (int depth = 0; depth < 4 && n >= 0; depth++) {
        const ControlEntry &c = gParameterBlock->controls[n];
        if (c.homeSheetOwner == MAIN_TAB)
            return c.homeSheetIndex == page;
        // A negative homeSheetOwner means that no home sheet is recorded, so the walk falls back
        // on sheetOwner; when that is negative too, the loop ends.
        n = c.homeSheetOwner >= 0 ? c.homeSheetOwner : c.sheetOwner;
    }
    return false;
}

TEST_P(HuevaraGroupsTest, EveryGroupNamesControlsOfTheTableOnItsOwnPage)
{
    std::set<std::string> keys;
    int savedTotal = 0;
    for (int g = 0; g < EFFECT_GROUPS; g++) {
        SCOPED_TRACE(g);
        const EffectGroupRow *row = GetEffectGroup(Profile(), g);
        ASSERT_NE(nullptr, row);
        EXPECT_TRUE(keys.insert(row->key).second) << "keys are unique: " << row->key;
        EXPECT_EQ(g == 15, row->saved.count == 0);
        // Group 15 needs both names empty, while another group passes as soon as one of its two
        // names has text.
        EXPECT_EQ(g == 15, row->english[0] == 0 && row->german[0] == 0);
        EXPECT_EQ(0, row->extra.count) << "no group panel";
        EXPECT_LE(GetQuickPanelCount(Profile(), g), row->saved.count);
        for (int i = 0; i < row->saved.count; i++) {
            const int n = row->saved.ids[i];
            EXPECT_NE(nullptr, FindEffectsControl(*Profile().window, n)) << n;
            // the Mask group's positions 3 to 6 are the Grad's geometry on FX1
            const int page = g == 25 && i >= 2 && i <= 5 ? 3 : row->tab.page;
            // 97 and 40 are exempt from the page check only; the lookup above still has to find
            // them in the table.
            if (n != 97 && n != 40) {
                EXPECT_TRUE(HomeIsOnPage(n, page)) << n;
            }
        }
        savedTotal += row->saved.count;
        EXPECT_NE(nullptr, FindEffectsControl(*Profile().window, row->tab.listBar));
    }
    // The total counts a control once for each group that saves it, so adding or removing an entry
    // in a row changes this number.
    EXPECT_EQ(204, savedTotal);
    EXPECT_STREQ("Main - Saturation", GetGroupDisplayName(Profile(), 6, 0));
    EXPECT_STREQ("Maske - Verblassen", GetGroupDisplayName(Profile(), 26, 1));
    EXPECT_STREQ("FX1 - Colorshift", GetGroupDisplayName(Profile(), 14, 0));
    EXPECT_EQ(19, GetQuickPanelCount(Profile(), 25));
    EXPECT_EQ(0, GetQuickPanelCount(Profile(), 15));
    EXPECT_EQ(6, FindGroupOfControl(Profile(), 168));
}

TEST_P(HuevaraGroupsTest, SelectingAGroupSwitchesToAdvancedModeAndGoesToItsPage)
{
    SetControlValue(EC_MODE, MODE_EASY);
    SetControlValue(MAIN_TAB, 0);
    ResetTestProduct();
    colour_effects::SelectGroup(20, 1);
    EXPECT_EQ(MODE_ADVANCED, GetControlValue(EC_MODE));
    EXPECT_EQ(4, GetControlValue(MAIN_TAB));
    EXPECT_EQ(1, GetControlValue(355));
    // Each event carries the value from before the change, so the mode's event reads MODE_EASY
    // although the control already holds MODE_ADVANCED.
    std::vector<SentEvent> expected = {{EC_MODE, EV_COMMAND, MODE_EASY}, {MAIN_TAB, EV_COMMAND, 0}, {355, EV_COMMAND, 0}};
    EXPECT_EQ(expected, SentEvents()) << "no curve repaint off the Main page";

    SetControlValue(352, 0);
    SetControlValue(370, 0);
    ResetTestProduct();
    colour_effects::SelectGroup(4, 1);
    EXPECT_EQ(1, GetControlValue(MAIN_TAB));
    EXPECT_EQ(2, GetControlValue(352));
    EXPECT_EQ(1, GetControlValue(370));
    // No mode event this time, because the call above left Advanced Mode on; the tab's event
    // carries the 4 it left there.
    expected = {{MAIN_TAB, EV_COMMAND, 4}, {352, EV_COMMAND, 0}, {CURVE, EV_DRAW, 0}};
    EXPECT_EQ(expected, SentEvents()) << "370 set without an event";

    // without switchTabs only the Mode; a group outside the table only the Mode too
    for (int group : {7, 27, -1}) {
        SetControlValue(EC_MODE, MODE_PHOTOGRAPHY);
        ResetTestProduct();
        colour_effects::SelectGroup(group, group == 7 ? 0 : 1);
        expected = {{EC_MODE, EV_COMMAND, MODE_PHOTOGRAPHY}};
        EXPECT_EQ(expected, SentEvents()) << group;
        EXPECT_EQ(1, GetControlValue(MAIN_TAB));
    }
}

TEST_P(HuevaraGroupsTest, TheCurveGroupFollowsTheMainSheetsInAdvancedModeOnly)
{
    // Sheet 0 of 352 gives curve 0 here, sheet 1 gives 1 + colour, sheet 2 gives 3 + rgb, and the
    // rest give 6. So {2, 1, 2} ends at 3 + 2 = 5, while colour 5 on sheet 1 is out of range and
    // gives 6.
    const struct {
        int main, colour, rgb, curve;
    } cases[] = {{0, 1, 2, 0}, {1, 0, 2, 1}, {1, 1, 0, 2}, {2, 0, 0, 3}, {2, 0, 1, 4},
                 {2, 1, 2, 5}, {3, 0, 0, 6}, {1, 5, 0, 6}, {2, -1, 7, 6}};
    SetControlValue(EC_MODE, MODE_ADVANCED);
    gCurveGroup = 6;
    for (const auto &c : cases) {
        SetControlValue(352, c.main);
        SetControlValue(348, c.colour);
        SetControlValue(370, c.rgb);
        colour_effects::UpdateCurveGroup();
        EXPECT_EQ(c.curve, gCurveGroup) << c.main << " " << c.colour << " " << c.rgb;
    }
    SetControlValue(EC_MODE, MODE_EASY);
    // Sheet 0 would give curve 0 in Advanced Mode, so the 6 left by the last case shows that the
    // update changed nothing.
    SetControlValue(352, 0);
    colour_effects::UpdateCurveGroup();
    EXPECT_EQ(6, gCurveGroup) << "kept outside Advanced Mode";
}

TEST_P(HuevaraGroupsTest, EyedropperTargetsShowTheirGroup)
{
    // Several targets may share a group (8 and 9, or 16, 18 and 27); 0, the negative target and
    // those from 29 up have none and give -1.
    const struct {
        int target, group;
    } targets[] = {{1, 0},  {7, 6},   {8, 7},   {9, 7},   {12, 10}, {13, 11}, {14, 19},
                   {15, 13}, {16, 25}, {18, 25}, {19, 17}, {27, 25}, {28, 26}, {0, -1},
                   {-3, -1}, {29, -1}, {4000, -1}};
    for (const auto &t : targets)
        EXPECT_EQ(t.group, colour_effects::GroupOfEyedropperTarget(t.target)) << t.target;

    SetControlValue(EC_MODE, MODE_ADVANCED);
    SetControlValue(EC_EYEDROPPER_TOOL, 16);
    SetControlValue(MASK_METHOD, 4);
    ResetTestProduct();
    colour_effects::SelectGroupForEyedropper();
    EXPECT_EQ(2, GetControlValue(MASK_METHOD)) << "Circular becomes Tonal";
    EXPECT_EQ(5, GetControlValue(MAIN_TAB));
    EXPECT_EQ(1, GetControlValue(356));
    const std::vector<SentEvent> events = SentEvents();
    ASSERT_FALSE(events.empty());
    // The method has to change before any other event goes out, and its event carries the old 4.
    EXPECT_EQ((SentEvent{MASK_METHOD, EV_COMMAND, 4}), events[0]);

    // a target 8 on the Main page's Saturation sheet: the Select page's Brightness
    SetControlValue(EC_EYEDROPPER_TOOL, 8);
    colour_effects::SelectGroupForEyedropper();
    EXPECT_EQ(2, GetControlValue(MAIN_TAB));
    EXPECT_EQ(0, GetControlValue(353));
    // a target from a damaged dialog-state file does nothing
    SetControlValue(EC_EYEDROPPER_TOOL, 300);
    ResetTestProduct();
    colour_effects::SelectGroupForEyedropper();
    // Not even a mode event is sent, and the page stays at the 2 that target 8 chose.
    EXPECT_TRUE(SentEvents().empty());
    EXPECT_EQ(2, GetControlValue(MAIN_TAB));
}

TEST_P(HuevaraGroupsTest, AResetKeepsTheViewAndTheCategoryFilter)
{
    SetControlValue(EC_ZOOM_COMBO, 7);
    SetControlValue(EC_SPLIT_VIEW, 3);
    SetControlValue(EC_CATEGORY_COMBO, 6);
    SetControlValue(47, 1);
    // Box 36 is off here, so unlike 47 it is missing from the list of commits expected below.
    SetControlValue(36, 0);
    SetControlValue(77, 50);
    ResetTestProduct();
    ResetControlsToDefaults(1);
    EXPECT_EQ(7, GetControlValue(EC_ZOOM_COMBO));
    EXPECT_EQ(3, GetControlValue(EC_SPLIT_VIEW));
    EXPECT_EQ(6, GetControlValue(EC_CATEGORY_COMBO));
    EXPECT_EQ(0, GetControlValue(77));
    EXPECT_STREQ("Huevara 1.09", gParameterBlock->title);
    // the type controls in order, then the hue link that was on
    const std::vector<int> expected = {270, 227, 75, 283, MASK_METHOD, 47};
    EXPECT_EQ(expected, CommittedControls());
}

const EffectsProfile *const kProfiles[] = {&kColourEffectsProfile};

// GoogleTest accepts only letters, digits and underscores in this suffix and needs it unique for
// each parameter, so productName has to meet that.
std::string ProfileName(const ::testing::TestParamInfo<const EffectsProfile *> &info)
{
    return info.param->productName;
}

INSTANTIATE_TEST_SUITE_P(Products, HuevaraGroupsTest, ::testing::ValuesIn(kProfiles), ProfileName);

} // namespace
