// The effect groups on each product's control table: the table's rows against the controls
// they name, the quick panel's counts, the group combo's rows, the curve group, the group
// panel (which controls it gathers, where a lifted group stands, what goes back home), the
// tool variants of the group choice, the tool buttons' bitmaps and the info panel's height.
#include "effects_table_fixture.h"
#include "products/effects/effects_groups.h"
#include "products/effects/effects_tools.h"
#include "products/black_white/group_panel.h"
#include "framework/controls.h"
#include "framework/window_layout.h"

#include <set>
#include <string>

using namespace effects_test;

namespace {

// These are control slot numbers, as SetControlValue and GetControlPosition take them; the tests
// write the rest as bare numbers.
enum { MAIN_TAB = 310, GROUP_COMBO = 303, CURVE = 100, MASK_METHOD = 1 };

// It adds nothing to its base. Its own type gives these tests a suite name of their own, which the
// instantiation at the end binds to the product profiles.
struct EffectGroupsTest : EffectsTableTest {};

// Whether control n stands, through its home sheets, on page `page` of the main tab.
bool HomeIsOnPage(int n, int page)
{
    // Climbs from a control to the sheet holding it until that sheet is the main tab. The limit of
    // four steps ends the walk even if two sheets name each other as owner.
    for (int depth = 0; depth < 4 && n >= 0; depth++) {
        const ControlEntry &c = gParameterBlock->controls[n];
        if (c.homeSheetOwner == MAIN_TAB)
            return c.homeSheetIndex == page;
        // A negative home owner means that no home sheet is recorded, so the climb goes on through
        // the sheet the control stands on now.
        n = c.homeSheetOwner >= 0 ? c.homeSheetOwner : c.sheetOwner;
    }
    // Reached when the chain ends or four steps pass without meeting the main tab; such a control
    // counts as being on no page.
    return false;
}

TEST_P(EffectGroupsTest, EveryGroupNamesControlsOfTheTableOnItsOwnPage)
{
    // Collects the keys over all groups, outside the loop, so that a key used by two groups makes
    // the second insert report false.
    std::set<std::string> keys;
    for (int g = 0; g < EFFECT_GROUPS; g++) {
        SCOPED_TRACE(g);
        const EffectGroupRow *row = GetEffectGroup(Profile(), g);
        ASSERT_NE(nullptr, row);
        EXPECT_LE(row->saved.count, GROUP_SAVED_MAX);
        EXPECT_LE(row->extra.count, GROUP_EXTRA_MAX);
        // A row with an empty key is an unused group number. Key, saved controls and English name
        // must be empty together: a row with a key but no saved controls fails here, as does an
        // unused row that still has a name.
        const bool empty = row->key[0] == 0;
        EXPECT_EQ(empty, row->saved.count == 0);
        EXPECT_EQ(empty, row->english[0] == 0);
        if (!empty) {
            EXPECT_TRUE(keys.insert(row->key).second) << "keys are unique: " << row->key;
        }
        for (const GroupControls *list : {&row->saved, &row->extra})
            for (int i = 0; i < list->count; i++)
                EXPECT_NE(nullptr, FindEffectsControl(*Profile().window, list->ids[i])) << list->ids[i];
        // the saved controls live on the group's page (the Mask group's first row on the Mask page)
        if (row->saved.count) {
            // Only the first saved control is held to the page, since a group may also save
            // controls that live elsewhere.
            EXPECT_TRUE(HomeIsOnPage(row->saved.ids[0], row->tab.page)) << row->saved.ids[0];
        }
        // Checked for unused rows too, so even those must name an existing list bar.
        EXPECT_NE(nullptr, FindEffectsControl(*Profile().window, row->tab.listBar));
    }
    // The numbers just below and just past the table give null instead of a row.
    EXPECT_EQ(nullptr, GetEffectGroup(Profile(), -1));
    EXPECT_EQ(nullptr, GetEffectGroup(Profile(), EFFECT_GROUPS));
    // The doubled ampersand is the Windows caption escape for a single one, so the name reads B&W
    // on screen.
    EXPECT_STREQ("B&&W", GetGroupDisplayName(Profile(), 0, 0));
    EXPECT_STREQ("Gl\xfchen", GetGroupDisplayName(Profile(), 19, 1));   // code page 1252
    EXPECT_EQ(11, FindGroupOfControl(Profile(), 22));
    EXPECT_EQ(-1, FindGroupOfControl(Profile(), 399));
}

TEST_P(EffectGroupsTest, TheQuickPanelNeverShowsMoreControlsThanAGroupSaves)
{
    // the table's counts exceed the saved controls of groups 1, 3, 10 and 17
    const struct {
        // The expected count is the smaller of the table's own count and the number of saved
        // controls, so the panel has no place without a control behind it. The indices -1 and 27
        // lie outside the groups and give 0.
        int group, count;
    } cases[] = {{0, 5}, {1, 4}, {3, 2}, {6, 4}, {10, 0}, {17, 0}, {25, 19}, {26, 4}, {-1, 0}, {27, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(c.count, GetQuickPanelCount(Profile(), c.group)) << c.group;
}

// A plain test, because the mapping takes no profile and needs no control table.
TEST(MapGroupListIndex, GroupsAndComboRowsMapBothWays)
{
    // The combo has two rows that are no group's own, 7 and 25. Groups 0 to 6 keep their number, 7
    // to 23 move down by one row and those from 24 by two, so group 24 is row 26. Backwards, row 7
    // gives group 6 and row 25 gives group 24.
    const struct {
        int index, toList, result;
    } cases[] = {{0, 1, 0},   {6, 1, 6},   {7, 1, 8},   {23, 1, 24}, {24, 1, 26}, {26, 1, 28},
                 {24, 0, 23}, {26, 0, 24}, {7, 0, 6},   {8, 0, 7},   {25, 0, 24}, {28, 0, 26}};
    for (const auto &c : cases)
        EXPECT_EQ(c.result, MapGroupListIndex(c.index, c.toList)) << c.index << " " << c.toList;
    // The round trip holds only when it starts from a group: row 25 would go to group 24 and come
    // back as row 26.
    for (int g = 0; g < EFFECT_GROUPS; g++)
        EXPECT_EQ(g, MapGroupListIndex(MapGroupListIndex(g, 1), 0));
}

TEST_P(EffectGroupsTest, TheCurveGroupFollowsTheMainPageOrTheGroupCombo)
{
    // In Advanced Mode page 0 gives curve 0, page 1 gives 1 plus the colour tab, page 2 gives 3
    // plus the RGB tab and page 3 gives 6. In Advanced+ Mode the curve is the combo's group minus
    // 11, so row 17 is group 16 and curve 5.
    const struct {
        int mode, main, colour, rgb, combo, curve;
    } cases[] = {
        {MODE_ADVANCED, 0, 1, 2, 0, 0},      {MODE_ADVANCED, 1, 0, 0, 0, 1},     {MODE_ADVANCED, 1, 1, 0, 0, 2},
        {MODE_ADVANCED, 2, 0, 1, 0, 4},      {MODE_ADVANCED, 2, 0, 2, 0, 5},     {MODE_ADVANCED, 3, 0, 0, 0, 6},
        {MODE_ADVANCED, 1, 5, 0, 0, 3},      // no rule holds: the value stays
        {MODE_ADVANCED_PLUS, 0, 0, 0, 12, 0},  // row 12 is group 11, Tone
        {MODE_ADVANCED_PLUS, 0, 0, 0, 17, 5},  // row 17 is group 16, Blue
        {MODE_ADVANCED_PLUS, 0, 0, 0, 3, 3},   // not a curve group: the value stays
        {MODE_EASY, 0, 0, 0, 12, 3},
    };
    for (const auto &c : cases) {
        // Every case starts from 3, and no case where a rule applies expects 3, so a 3 afterwards
        // proves that the value was left alone.
        gCurveGroup = 3;
        SetControlValue(EC_MODE, c.mode);
        SetControlValue(352, c.main);
        SetControlValue(348, c.colour);
        SetControlValue(370, c.rgb);
        SetControlValue(GROUP_COMBO, c.combo);
        UpdateCurveGroup();
        EXPECT_EQ(c.curve, gCurveGroup) << c.mode << " " << c.main << " " << c.combo;
    }
}

TEST_P(EffectGroupsTest, SelectingAGroupInEasyModeGathersItOnTheGroupPanel)
{
    SetControlValue(EC_MODE, MODE_EASY);
    SetControlValue(MAIN_TAB, 0);
    SelectGroup(1, 1);
    const std::vector<SentEvent> sent = SentEvents();
    // Stops the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(sent.empty());
    // The mode switch must be the first event, and its third value is the mode before the switch,
    // while the control already holds the new one.
    EXPECT_EQ((SentEvent{EC_MODE, EV_COMMAND, MODE_EASY}), sent.front());
    EXPECT_EQ(MODE_ADVANCED_PLUS, GetControlValue(EC_MODE));
    EXPECT_EQ(1, GetControlValue(MAIN_TAB));
    EXPECT_EQ(1, GetControlValue(GROUP_COMBO)) << "the Polarizer's row";
    // the Sky slider, the group's first row, stands 16 units below the combo
    EXPECT_EQ(GetControlPosition(GROUP_COMBO, 1) + 16, GetControlPosition(24, 1));
    // Pins the absolute place too: with the distance of 16 above, the combo stands at 36.
    EXPECT_EQ(52, GetControlPosition(24, 1));
    for (int n : {24, 42, 286, 56}) {
        EXPECT_EQ(MAIN_TAB, GetSheetOwner(n, 0)) << n;
        EXPECT_EQ(1, GetSheetOwner(n, 1)) << n;
        EXPECT_EQ(GetControlPosition(n, 1) - GetControlPosition(24, 1),
                  GetControlHomeRect(n, 1) - GetControlHomeRect(24, 1))
            << "the rows keep their spacing";
    }
    for (int n : {270, 227, 75, 1, 358})
        EXPECT_FALSE(WasSent(n, EV_COMMAND)) << "the Polarizer has no type control";

    // the next group: the Polarizer's controls go home, the Dynamic Contrast comes
    ResetTestProduct();
    // Leaving a group has to restore both the position and the sheet of its controls; otherwise
    // they would stay on the panel beneath the next group.
    SelectGroup(2, 1);
    EXPECT_EQ(2, GetControlValue(GROUP_COMBO));
    EXPECT_EQ(GetControlHomeRect(24, 1), GetControlPosition(24, 1));
    EXPECT_EQ(GetHomeSheet(24, 0), GetSheetOwner(24, 0));
    EXPECT_EQ(GetHomeSheet(24, 1), GetSheetOwner(24, 1));
    EXPECT_EQ(MAIN_TAB, GetSheetOwner(76, 0));
    EXPECT_EQ(52, GetControlPosition(76, 1));
    EXPECT_FALSE(WasSent(EC_MODE, EV_COMMAND)) << "already in Advanced+ Mode";

    // a group with a type control commits it; group -1 only clears the panel
    ResetTestProduct();
    SelectGroup(6, 1);
    EXPECT_TRUE(WasSent(227, EV_COMMAND));
    // The controls of group 6 go home although no other group takes their place.
    SelectGroup(-1, 1);
    for (int n : {227, 228, 184, 361})
        EXPECT_EQ(GetHomeSheet(n, 0), GetSheetOwner(n, 0)) << n;
}

TEST_P(EffectGroupsTest, SelectingAGroupInAdvancedModeGoesToItsPage)
{
    SetControlValue(EC_MODE, MODE_ADVANCED);
    SetControlValue(MAIN_TAB, 0);
    SetControlValue(352, 0);
    // Starts at 1 so that the 0 expected below shows a real change.
    SetControlValue(348, 1);
    SelectGroup(12, 1);
    EXPECT_EQ(3, GetControlValue(MAIN_TAB));
    EXPECT_EQ(1, GetControlValue(352));
    EXPECT_EQ(0, GetControlValue(348));
    // The whole list is compared, so order and number count: outer tab first, then the inner tab,
    // then the redraw of the curve. Both commands carry the tab's old value, 0. Control 348
    // changes from 1 to 0 without a command of its own.
    const std::vector<SentEvent> expected = {{MAIN_TAB, EV_COMMAND, 0}, {352, EV_COMMAND, 0}, {CURVE, EV_DRAW, 0}};
    EXPECT_EQ(expected, SentEvents());
    // without switchTabs nothing happens in Advanced Mode
    ResetTestProduct();
    SelectGroup(20, 0);
    EXPECT_TRUE(SentEvents().empty());
    EXPECT_EQ(3, GetControlValue(MAIN_TAB));
}

TEST_P(EffectGroupsTest, TheToolsShowTheGroupOfTheirTarget)
{
    SetControlValue(EC_MODE, MODE_ADVANCED_PLUS);
    SetControlValue(EC_EYEDROPPER_TOOL, 18);
    SetControlValue(MASK_METHOD, 0);
    SelectGroupForEyedropper();
    EXPECT_EQ(2, GetControlValue(MASK_METHOD)) << "the mask eyedroppers work on the Tonal method";
    EXPECT_TRUE(WasSent(MASK_METHOD, EV_COMMAND));
    // Group 25 lies past both extra combo rows, so this is row 27.
    EXPECT_EQ(MapGroupListIndex(25, 1), GetControlValue(GROUP_COMBO));

    const struct {
        int target, group;
    } targets[] = {{15, 19}, {4, 7}, {6, 9}, {8, 11}, {13, 16}, {14, 14}, {2, 2}};
    for (const auto &t : targets) {
        SetControlValue(EC_EYEDROPPER_TOOL, t.target);
        SelectGroupForEyedropper();
        EXPECT_EQ(MapGroupListIndex(t.group, 1), GetControlValue(GROUP_COMBO)) << t.target;
    }

    ResetTestProduct();
    SetControlValue(EC_CROSS_TOOL, 6);
    SetControlValue(MASK_METHOD, 2);
    SelectGroupForCrossTool(Profile());
    EXPECT_EQ(MapGroupListIndex(25, 1), GetControlValue(GROUP_COMBO));
    EXPECT_EQ(4, GetControlValue(MASK_METHOD)) << "Circular";
    EXPECT_TRUE(WasSent(MASK_METHOD, EV_COMMAND));
    const struct {
        int target, group;
    } crosses[] = {{1, 5}, {2, 6}, {3, 18}, {4, 20}, {5, 25}, {21, 21}};
    for (const auto &t : crosses) {
        SetControlValue(EC_CROSS_TOOL, t.target);
        SelectGroupForCrossTool(Profile());
        EXPECT_EQ(MapGroupListIndex(t.group, 1), GetControlValue(GROUP_COMBO)) << t.target;
    }
    // Target 21 runs after target 5 and leaves the method alone, so the value can still be read
    // after the loop.
    EXPECT_EQ(3, GetControlValue(MASK_METHOD)) << "Linear, from target 5";
}

TEST_P(EffectGroupsTest, TheInfoPanelSizesTheMainTabForItsPage)
{
    // the Presets page with the info tab below: OK at 313, an info tab 93 high
    gParameterBlock->controls[399].y = 313;
    // Places are written straight into the block to give round numbers: the first height below is
    // 313 - 93 - 8 = 212 less the main tab's top, the second 308 less that top.
    gParameterBlock->controls[311].h = 93;
    const int top = GetControlPosition(MAIN_TAB, 1);
    SetControlValue(MAIN_TAB, 0);
    SetControlValue(325, 0);
    LayoutInfoPanel(Profile(), 0, 3);
    EXPECT_EQ(313 - 93 - top - 8, GetControlPosition(MAIN_TAB, 3));
    // with the info tab above it reaches down to OK
    SetControlValue(325, 1);
    LayoutInfoPanel(Profile(), 0, 3);
    EXPECT_EQ(313 - top - 5, GetControlPosition(MAIN_TAB, 3));
    // another page after the Presets page ends 5 below the Exposure slider
    SetControlValue(MAIN_TAB, 2);
    // The last argument is the page being left. Leaving page 0 sets the height anew, whereas the
    // later call, from page 2 to page 4, keeps it.
    LayoutInfoPanel(Profile(), 0, 0);
    EXPECT_EQ(GetControlPosition(22, 1) + GetControlPosition(22, 3) - top + 5, GetControlPosition(MAIN_TAB, 3));
    const int height = GetControlPosition(MAIN_TAB, 3);
    SetControlValue(MAIN_TAB, 4);
    LayoutInfoPanel(Profile(), 0, 2);
    EXPECT_EQ(height, GetControlPosition(MAIN_TAB, 3)) << "between effect pages the height stays";

    // relayout: the info tab and what stands on it move to 5 units below the main tab
    SetControlValue(325, 0);
    // Both places are read before the relayout, because the expected shift is measured from them.
    const int infoY = GetControlPosition(311, 1), onInfoY = GetControlPosition(337, 1);
    LayoutInfoPanel(Profile(), 1, 2);
    const int d = top + height + 5 - infoY;
    EXPECT_EQ(top + height + 5, GetControlPosition(311, 1));
    EXPECT_EQ(onInfoY + d, GetControlPosition(337, 1)) << "the navigator moves with its tab";
}

TEST_P(EffectGroupsTest, ToolButtonsShowTheActiveToolAndTarget)
{
    EXPECT_EQ(0, SetHandEyedropperIcons(395, 1, 0));
    EXPECT_EQ(0, SetHandEyedropperIcons(340, 2, 1)) << "the hand has no grey bitmap";
    EXPECT_STREQ("hand_on.bmp", GetControlImageName(340));
    SetHandEyedropperIcons(341, 2, 1);
    EXPECT_STREQ("eyedropper2_grey.bmp", GetControlImageName(341));
    SetHandEyedropperIcons(340, 0, 0);
    EXPECT_STREQ("hand_off.bmp", GetControlImageName(340));

    const int buttons[] = {359, 360, 362, 366, 367, 368, 361, 371, 363, 369, 364, 365};
    // Neighbouring cases differ in little to isolate one condition. Eyedropper target 18 lights
    // button 367 only while the eyedropper is the active tool, and cross target 2 lights 361 with
    // the effects bar on 3 but nothing on 2.
    const struct {
        int tool, eyedropper, cross, brush, curveGroup, selectBar, fx1Bar, method;
        int on;   // the one button that shows its on bitmap, -1 none
    } cases[] = {
        {TOOL_HAND, 10, 1, 1, 2, 0, 0, 0, 359},
        {TOOL_HAND, 10, 1, 1, 3, 0, 0, 0, -1},
        {TOOL_EYEDROPPER, 5, 1, 1, 0, 1, 0, 0, 360},
        {TOOL_EYEDROPPER, 15, 1, 1, 0, 0, 0, 0, 362},
        {TOOL_EYEDROPPER, 18, 1, 1, 0, 0, 0, 0, 367},
        {TOOL_HAND, 18, 1, 1, 0, 0, 0, 0, -1},
        {TOOL_EYEDROPPER, 25, 1, 1, 0, 0, 0, 0, -1},   // a target past the mask's three
        {TOOL_CROSS, 1, 2, 1, 0, 0, 3, 0, 361},
        {TOOL_CROSS, 1, 2, 1, 0, 0, 2, 0, -1},
        {TOOL_CROSS, 1, 3, 1, 0, 0, 0, 0, 371},
        {TOOL_CROSS, 1, 4, 1, 0, 0, 0, 0, 363},
        {TOOL_CROSS, 1, 6, 1, 0, 0, 0, 4, 369},
        {TOOL_CROSS, 1, 6, 1, 0, 0, 0, 3, -1},
        {TOOL_BRUSH, 1, 1, 1, 0, 0, 0, 0, 364},
        {TOOL_BRUSH, 1, 1, 2, 0, 0, 0, 0, 365},
    };
    for (const auto &c : cases) {
        // Every input is set in each round, since values from the case before would otherwise
        // remain.
        gActiveTool = c.tool;
        SetControlValue(EC_EYEDROPPER_TOOL, c.eyedropper);
        SetControlValue(EC_CROSS_TOOL, c.cross);
        SetControlValue(EC_BRUSH_TOOL, c.brush);
        gCurveGroup = c.curveGroup;
        SetControlValue(353, c.selectBar);
        SetControlValue(354, c.fx1Bar);
        SetControlValue(MASK_METHOD, c.method);
        // Button 374 may have no image, and a string cannot be built from null, so null is read as
        // empty. UpdateToolIcons must leave this button as it was.
        const std::string before374 = GetControlImageName(374) ? GetControlImageName(374) : "";
        UpdateToolIcons();
        for (int b : buttons) {
            const std::string name = GetControlImageName(b);
            // Tests both directions: the expected button shows its on bitmap and the other eleven
            // do not. With -1 no button may show one.
            EXPECT_EQ(b == c.on, name.find("_on.bmp") != std::string::npos)
                << "button " << b << " shows " << name << " (tool " << c.tool << ", target " << c.eyedropper << ")";
        }
        EXPECT_EQ(before374, GetControlImageName(374) ? GetControlImageName(374) : "");
    }
    EXPECT_STREQ("eraser_off.bmp", ToolOptionBitmap(364));
    EXPECT_EQ(nullptr, ToolOptionBitmap(340));
}

const EffectsProfile *const kProfiles[] = {&kBlackWhiteProfile};

std::string ProfileName(const ::testing::TestParamInfo<const EffectsProfile *> &info)
{
    // The result becomes part of the test name, so GoogleTest needs it unique and made of letters,
    // digits or underscores.
    return info.param->productName;
}

// A profile added to the array above runs through every TEST_P of this suite; the plain mapping
// test runs once regardless.
INSTANTIATE_TEST_SUITE_P(Products, EffectGroupsTest, ::testing::ValuesIn(kProfiles), ProfileName);

} // namespace
