// Huevara's own layout commands on its control table, through the shared handler (every event
// the commands send goes back into it): the Main page's Saturation type, the Grad's type with
// its colour boxes, the False Color type with its saturation link, the Colorshift's hue link,
// the Saturation group's Balance and Tonal boxes, the quick preset links and the Quick Edit
// panel.
#include "effects_control_places.h"
#include "effects_table_fixture.h"
#include "products/colour_effects/tests/quick_edit_panel.h"
#include "products/colour_effects/layout_commands.h"
#include "products/effects/effects_tools.h"
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_layout_commands.h"
#include "framework/controls.h"
#include "framework/events.h"

#include <string>
#include <vector>

using namespace effects_test;

namespace {

enum { MAIN_TAB = 310, FX1_SHEETS = 354, SELECT_SHEETS = 353 };

int HuevaraHandler(FilterState *state, int control, int event, int previous)
{
    return HandleEffectsEvent(state, kColourEffectsProfile, control, event, previous);
}

struct HuevaraLayoutCommandsTest : EffectsTableTest {
    void SetUp() override
    {
        EffectsTableTest::SetUp();
        ResetModeLayout();
        gTestHooks.handleEvent = HuevaraHandler;
    }
    void TearDown() override { ResetTestProduct(); }
};

// The control's commit event as the user's choice sends it: its new value, then the command
// with the value before. The handler's result.
int Choose(int control, int value, int previous)
{
    SetControlValue(control, value);
    return HandleEffectsEvent(&gFilterState, kColourEffectsProfile, control, EV_COMMAND, previous);
}
int Choose(int control, int value)
{
    return Choose(control, value, GetControlValue(control));
}

bool Shown(int n)
{
    return GetControlState(n) != 0;
}
int X(int n)
{
    return GetControlPosition(n, 0);
}
int Y(int n)
{
    return GetControlPosition(n, 1);
}
std::string Text(int n)
{
    return GetControlText(n);
}

TEST_P(HuevaraLayoutCommandsTest, TheSaturationTypeSkipsItsSeparatorInTheDirectionOfTheMove)
{
    struct Case {
        int value, previous, expected;
    } cases[] = {
        {2, 3, 1},    // moving up from Red lands on Mild
        {2, 1, 3},    // moving down from Mild lands on Red
        {2, -1, 3},   // sent by code: down
        {5, 4, 5},
        {0, 2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value * 100 + c.previous);
        EXPECT_EQ(0, Choose(168, c.value, c.previous)) << "the preview renders";
        EXPECT_EQ(c.expected, GetControlValue(168));
    }
}

TEST_P(HuevaraLayoutCommandsTest, TheGradTypeShowsItsShapeAndOneToThreeColours)
{
    const std::vector<PlacedControl> home = PlacedControls();
    EXPECT_EQ(437, X(137));
    EXPECT_EQ(16, X(137) - X(35));
    struct Case {
        int value, previous, expected;
        bool circular, middle, last;
        int lastX;
    } cases[] = {
        {3, 0, 3, false, true, true, 437},
        {4, 3, 5, true, false, false, -1},    // down over the separator: Circular One Color
        {4, 5, 3, false, true, true, 437},    // up over it: Linear Three Colors
        {6, 3, 6, true, false, true, 421},    // the second colour at the middle box's place
        {2, 6, 2, false, false, true, 421},
        {1, 2, 1, false, false, false, -1},
        {7, 1, 7, true, true, true, 437},
        {0, 7, 0, false, false, false, -1},
        {5, 0, 5, true, false, false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value * 100 + c.previous);
        for (int again = 0; again < 2; again++) {   // the same value again gives the same layout
            ResetTestProduct();
            gTestHooks.handleEvent = HuevaraHandler;
            EXPECT_EQ(0, again ? Choose(76, c.expected, c.expected) : Choose(76, c.value, c.previous));
            EXPECT_EQ(c.expected, GetControlValue(76));
            EXPECT_EQ(c.circular, Shown(167)) << "Elliptical";
            EXPECT_EQ(c.circular ? "Size" : "Offset", Text(78));
            EXPECT_EQ(c.circular ? 154 : 144, Y(166)) << "Rotation";
            for (int box : {135, 35, 137})
                EXPECT_EQ(Y(166) + 13, Y(box)) << box;
            EXPECT_EQ(Y(166) + 15, Y(233));
            EXPECT_TRUE(Shown(135));
            EXPECT_EQ(c.middle, Shown(35));
            EXPECT_EQ(c.last, Shown(137));
            if (c.last)
                EXPECT_EQ(c.lastX, X(137));
            EXPECT_EQ(405, X(135));
            EXPECT_TRUE(WasSent(FX1_SHEETS, EV_COMMAND)) << "the cross option follows the sheet";
        }
    }
    // Circular One Color after all that: the places of the table, whose Offset slider reads
    // "Size" now; nothing else moved
    const std::vector<std::string> changes = PlacementChanges(home, PlacedControls());
    ASSERT_EQ(1u, changes.size());
    EXPECT_EQ(0u, changes[0].find("control 78 ")) << changes[0];
}

TEST_P(HuevaraLayoutCommandsTest, TheFalseColorTypeAndTheSaturationLinkShowTheSlidersInUse)
{
    const int sliders[] = {291, 292, 293};
    auto shown = [&] {
        std::vector<int> out;
        for (int n : {291, 292, 293, 36})
            if (Shown(n))
                out.push_back(n);
        return out;
    };
    // Classic hides the three sliders and the link; the other types show them
    EXPECT_EQ(0, Choose(270, 0));
    EXPECT_EQ(std::vector<int>{}, shown());
    EXPECT_EQ(0, Choose(270, 1));
    EXPECT_EQ((std::vector<int>{291, 292, 293, 36}), shown());

    // linking with different values renders once they agree; with equal ones nothing renders
    SetControlValue(291, 10);
    SetControlValue(292, 20);
    SetControlValue(293, 30);
    EXPECT_EQ(0, Choose(36, 1));
    for (int n : sliders)
        EXPECT_EQ(20, GetControlValue(n)) << n;
    EXPECT_EQ((std::vector<int>{292, 36}), shown());
    EXPECT_EQ("Saturation", Text(292));
    EXPECT_EQ(1, Choose(36, 1));

    // Classic and back: the Green slider and the link only while linked
    Choose(270, 0);
    EXPECT_EQ(std::vector<int>{}, shown());
    Choose(270, 3);
    EXPECT_EQ((std::vector<int>{292, 36}), shown());

    // unlinked: the three again, the values kept; under Classic they stay hidden
    EXPECT_EQ(1, Choose(36, 0));
    EXPECT_EQ((std::vector<int>{291, 292, 293, 36}), shown());
    EXPECT_EQ("Green Sat", Text(292));
    Choose(270, 0);
    EXPECT_EQ(1, Choose(36, 0));
    EXPECT_EQ(std::vector<int>{}, shown()) << "a restored link box never shows sliders of a hidden effect";
    Choose(36, 1);
    EXPECT_EQ(std::vector<int>{}, shown());
}

TEST_P(HuevaraLayoutCommandsTest, TheHueLinkDrivesRedAndBlueHueFromGreenHue)
{
    SetControlValue(51, 10);
    SetControlValue(52, 20);
    SetControlValue(53, 30);
    EXPECT_EQ(0, Choose(47, 1)) << "the values changed: the preview renders";
    EXPECT_EQ(20, GetControlValue(51));
    EXPECT_EQ(20, GetControlValue(53));
    EXPECT_FALSE(Shown(51));
    EXPECT_FALSE(Shown(53));
    EXPECT_EQ("Hue", Text(52));
    EXPECT_EQ(1, Choose(47, 1)) << "all three agree already";
    EXPECT_EQ(1, Choose(47, 0));
    EXPECT_TRUE(Shown(51));
    EXPECT_TRUE(Shown(53));
    EXPECT_EQ("Green Hue", Text(52));
    EXPECT_EQ(20, GetControlValue(53));
}

TEST_P(HuevaraLayoutCommandsTest, BalanceMergesTheSaturationPairAndTonalNamesItsTones)
{
    const int lowY = Y(83);
    SetControlValue(83, 10);
    SetControlValue(133, 30);
    EXPECT_EQ(0, Choose(57, 1)) << "High Sat. took Low Sat.'s value";
    EXPECT_EQ(10, GetControlValue(133));
    EXPECT_FALSE(Shown(133));
    EXPECT_EQ(Y(133) - 5, Y(83));
    EXPECT_EQ("Balance", Text(83));
    EXPECT_EQ(1, Choose(57, 1));

    // Tonal while merged keeps the one slider a Balance
    EXPECT_EQ(0, Choose(269, 1));
    EXPECT_EQ("Balance", Text(83));
    // unmerged: two sliders named after the tones while Tonal is on, equal at first
    SetControlValue(83, 40);
    EXPECT_EQ(1, Choose(57, 0));
    EXPECT_EQ(40, GetControlValue(133));
    EXPECT_TRUE(Shown(133));
    EXPECT_EQ(lowY, Y(83));
    EXPECT_EQ("Shadows", Text(83));
    EXPECT_EQ("Highlights", Text(133));
    EXPECT_EQ(0, Choose(269, 0));
    EXPECT_EQ("Low Sat.", Text(83));
    EXPECT_EQ("High Sat.", Text(133));

    // a reset switches Tonal off and gives the pair its own names back
    Choose(269, 1);
    EXPECT_EQ("Shadows", Text(83));
    ResetControlsToDefaults(0);
    EXPECT_EQ(0, GetControlValue(269));
    EXPECT_EQ("Low Sat.", Text(83));
    EXPECT_EQ("High Sat.", Text(133));
}

TEST_P(HuevaraLayoutCommandsTest, TheMaskMethodShowsItsControlsAndLeavesTheSaturationAmplifyAlone)
{
    const int tonal[] = {16, 237, 4, 18, 15, 238, 5, 10, 7, 239, 159, 6, 366, 367, 368};
    const int circular[] = {16, 2, 11, 12, 13, 14, 369};
    EXPECT_TRUE(Shown(58)) << "Amplify of the Saturation sheet";
    EXPECT_EQ(0, Choose(EC_MASK_METHOD, 1, 0)) << "over the separator: Tonal";
    EXPECT_EQ(2, GetControlValue(EC_MASK_METHOD));
    for (int n : tonal)
        EXPECT_TRUE(Shown(n)) << n;
    EXPECT_FALSE(Shown(11));
    Choose(EC_MASK_METHOD, 4);
    for (int n : circular)
        EXPECT_TRUE(Shown(n)) << n;
    EXPECT_FALSE(Shown(237));
    EXPECT_EQ("Size", Text(11));
    Choose(EC_MASK_METHOD, 0);
    for (int n : circular)
        EXPECT_FALSE(Shown(n)) << n;
    EXPECT_TRUE(Shown(58)) << "Huevara's 58 is no control of the mask";
    EXPECT_EQ(352, GetSheetOwner(58, 0)) << "on the Saturation sheet";
    EXPECT_EQ(3, GetSheetOwner(58, 1));
}

TEST_P(HuevaraLayoutCommandsTest, MoreLinksShowTheirGroupsAndNeutralsFirstPresetsThePolarizer)
{
    struct Case {
        int link, neutral, page, sheetBar, sheet;
    } cases[] = {
        {189, 0, 2, SELECT_SHEETS, 0},   // Select - Brightness
        {190, 0, 4, 355, 2},             // FX2 - Grain
        {191, 0, 1, 352, 1},             // Main - Color
        {192, 0, 3, FX1_SHEETS, 2},      // FX1 - Grad
        {193, 0, 3, FX1_SHEETS, 3},      // "None": the ND-Grad
        {193, 2, 3, FX1_SHEETS, 0},      // the first three presets: the Polarizer
        {193, 4, 3, FX1_SHEETS, 0},
        {193, 5, 3, FX1_SHEETS, 3},
        {196, 0, 1, 352, 1},             // Main - Bicolor (no special case)
        {197, 0, 1, 352, 3},             // Main - Saturation
        {200, 0, 4, 355, 3},             // FX2 - Frame
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link * 10 + c.neutral);
        SetControlValue(EC_MODE, MODE_PHOTOGRAPHY);
        SetControlValue(MAIN_TAB, 0);
        SetControlValue(174, c.neutral);
        EXPECT_EQ(0, HandleEffectsEvent(&gFilterState, kColourEffectsProfile, c.link, EV_COMMAND, 0));
        EXPECT_EQ(MODE_ADVANCED, GetControlValue(EC_MODE));
        EXPECT_EQ(c.page, GetControlValue(MAIN_TAB));
        EXPECT_EQ(c.sheet, GetControlValue(c.sheetBar));
    }
}

TEST_P(HuevaraLayoutCommandsTest, QuickEditGathersItsPanelAndEveryModeAfterItPutsItBack)
{
    // Advanced Mode as the window starts it, with the pair merged already
    // (the preset list takes its height from the main tab once Easy Mode has shown it)
    Choose(EC_MODE, MODE_EASY);
    Choose(EC_MODE, MODE_ADVANCED);
    Choose(57, 1);
    const std::vector<PlacedControl> advanced = PlacedControls();
    for (int m : {MODE_EASY, MODE_PHOTOGRAPHY, MODE_ADVANCED}) {
        SCOPED_TRACE(m);
        gActiveTool = TOOL_EYEDROPPER;
        SetControlValue(EC_EYEDROPPER_TOOL, 2);   // Main - Color
        SetControlValue(SELECT_SHEETS, 3);
        EXPECT_EQ(1, Choose(EC_MODE, MODE_QUICK_EDIT));
        EXPECT_EQ(12, GetControlValue(EC_EYEDROPPER_TOOL)) << "the Select target of the sheet shown";
        EXPECT_EQ(1, GetControlValue(57));
        EXPECT_FALSE(Shown(MAIN_TAB));
        huevara_test::ExpectQuickEditPanel(advanced);
        EXPECT_EQ(1, Choose(EC_MODE, m));
        if (m != MODE_ADVANCED)
            Choose(EC_MODE, MODE_ADVANCED);
        for (const std::string &change : PlacementChanges(advanced, PlacedControls()))
            ADD_FAILURE() << change;
        EXPECT_EQ(1, GetControlValue(57)) << "the merge stays";
    }
}

const EffectsProfile *const kProfiles[] = {&kColourEffectsProfile};

std::string ProfileName(const ::testing::TestParamInfo<const EffectsProfile *> &info)
{
    return info.param->productName;
}

INSTANTIATE_TEST_SUITE_P(Products, HuevaraLayoutCommandsTest, ::testing::ValuesIn(kProfiles), ProfileName);

} // namespace
