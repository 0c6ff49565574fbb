// Huevara's window: the commands that rearrange it. The Grad's type on a table of (value, the
// controls shown, places and captions) with the window showing the Grad sheet; the Quick Edit
// panel's offsets and the return from it to every other Mode; the manuals the "?" button and
// the Help menu open; Cancel and Exit with the settings file.
#include "huevara_program_window.h"
#include "quick_edit_panel.h"
#include "products/colour_effects/layout_commands.h"
#include "products/effects/tests/effects_control_places.h"
#include "products/effects/tests/effects_window_test.h"
#include "products/effects/window/effects_menus.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_preset_lists.h"
#include "products/effects/effects_tools.h"

#include <stdlib.h>
#include <string>
#include <vector>

using namespace huevara_test;
using product_window::Choose;
using product_window::Press;
using product_window::Shown;

namespace {

enum { FX1_SHEETS = 354, SELECT_SHEETS = 353, BALANCE = 57, TONAL = 269, GRAD_TYPE = 76, MAIN_BRIGHTNESS = 20 };

int X(int n)
{
    return GetControlPosition(n, 0);
}
int Y(int n)
{
    return GetControlPosition(n, 1);
}

// A command as the product sends it: the value set, then the command with the previous value.
int Command(int control, int value, int previous)
{
    SetControlValue(control, value);
    return DispatchControlEvent(control, EV_COMMAND, previous);
}

// A picture of the window for a look by eye, when QV_WINDOW_PICTURES names a folder.
void WindowPicture(const char *name)
{
    effects_window_test::WritePictureToLookAt(std::string("huevara-") + name, Pump);
}

void SwitchMode(int m)
{
    Choose(EC_MODE, m);
    Pump(50);
}

TEST_F(HuevaraProgramTest, TheGradTypeQuickEditAndTheManualsLayOutAsTheySay)
{
    WriteSettings();
    Run({Picture()}, [] {
        ASSERT_EQ(MODE_ADVANCED, GetControlValue(EC_MODE));
        // the Grad sheet in view
        Choose(EC_MAIN_TAB, PAGE_FX1);
        Choose(FX1_SHEETS, 2);
        Pump(50);
        struct Case {
            int value, previous, settled;
            bool circular, middle, last;
            int lastDx;   // the third box's place beside the first
        } cases[] = {
            {3, 0, 3, false, true, true, 32},
            {4, 3, 5, true, false, false, 0},   // over the separator downwards
            {4, 5, 3, false, true, true, 32},   // and upwards
            {6, 3, 6, true, false, true, 16},   // the second colour at the middle box's place
            {2, 6, 2, false, false, true, 16},
            {0, 2, 0, false, false, false, 0},
            {7, 0, 7, true, true, true, 32},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.value * 100 + c.previous);
            EXPECT_EQ(0, Command(GRAD_TYPE, c.value, c.previous));
            Pump(30);
            EXPECT_EQ(c.settled, GetControlValue(GRAD_TYPE));
            EXPECT_EQ(c.circular, Shown(167)) << "Elliptical";
            EXPECT_STREQ(c.circular ? "Size" : "Offset", GetControlText(78));
            EXPECT_EQ(Y(167) + (c.circular ? 10 : 0), Y(166)) << "Rotation";
            for (int box : {135, 35, 137})
                EXPECT_EQ(Y(166) + 13, Y(box)) << box;
            EXPECT_EQ(Y(166) + 15, Y(233));
            EXPECT_TRUE(Shown(135));
            EXPECT_TRUE(Shown(233));
            EXPECT_EQ(c.middle, Shown(35));
            EXPECT_EQ(c.last, Shown(137));
            if (c.last)
                EXPECT_EQ(X(135) + c.lastDx, X(137));
            EXPECT_TRUE(Shown(361)) << "the cross option stands on the Grad sheet";
            EXPECT_EQ(FX1_SHEETS, GetSheetOwner(361, 0));
            EXPECT_EQ(2, GetSheetOwner(361, 1));
        }
        WindowPicture("grad-circular-three-colours");
        Command(GRAD_TYPE, 0, 7);

        // the Color Grad quick combo: the separator below "None" leads to the first colour,
        // applied in the variant of combo 182; the variant alone keeps the colours and sets
        // the Grad's direction and shape, its sheet following
        SwitchMode(MODE_PHOTOGRAPHY);
        EXPECT_TRUE(Shown(173));
        SetControlValue(182, 0);
        Choose(173, 1);
        EXPECT_EQ(2, GetControlValue(173));
        EXPECT_NE(0, GetControlValue(77)) << "the Grad is on";
        const int colours[3] = {GetControlValue(135), GetControlValue(35), GetControlValue(137)};
        const GradPresetRules *grad = GetBuiltinPresets(kColourEffectsProfile)->grad;
        ASSERT_NE(nullptr, grad);
        const int gradControls[] = {76, 125, 77, 263, 242, 231, 232, 78, 140, 167, 166};
        for (int k = 0; k < 11; k++)
            EXPECT_EQ(grad->variantTable[0][k], GetControlValue(gradControls[k])) << "Up: " << gradControls[k];
        Choose(182, 4);
        for (int k = 0; k < 11; k++)
            EXPECT_EQ(grad->variantTable[4][k], GetControlValue(gradControls[k])) << "Out: " << gradControls[k];
        EXPECT_EQ(colours[0], GetControlValue(135));
        EXPECT_EQ(colours[1], GetControlValue(35));
        EXPECT_EQ(colours[2], GetControlValue(137));
        SwitchMode(MODE_ADVANCED);
        EXPECT_EQ(PAGE_FX1, GetControlValue(EC_MAIN_TAB));
        EXPECT_TRUE(Shown(167)) << "the circular Out variant shows the Elliptical slider";
        EXPECT_STREQ("Size", GetControlText(78));
        Command(GRAD_TYPE, 0, GetControlValue(GRAD_TYPE));

        // the False Color type and the two links on the Colorshift sheet, the Tonal names of
        // the Saturation sheet: on the screen as their commands leave them
        Choose(EC_MAIN_TAB, PAGE_FX1);
        Choose(FX1_SHEETS, 1);
        Choose(270, 2);
        Choose(36, 1);
        Choose(47, 0);
        EXPECT_TRUE(Shown(292) && Shown(36) && Shown(51) && Shown(53));
        EXPECT_FALSE(Shown(291) || Shown(293));
        EXPECT_STREQ("Saturation", GetControlText(292));
        WindowPicture("colorshift-saturation-linked");
        Choose(36, 0);
        Choose(270, 0);
        EXPECT_FALSE(Shown(291) || Shown(292) || Shown(293) || Shown(36));
        Choose(EC_MAIN_TAB, PAGE_MAIN);
        Choose(352, 3);
        Choose(TONAL, 1);
        EXPECT_STREQ("Shadows", GetControlText(83));
        EXPECT_TRUE(Shown(83) && Shown(133));
        EXPECT_TRUE(Shown(58)) << "Amplify";
        WindowPicture("saturation-tonal");
        Choose(TONAL, 0);

        // Quick Edit from Advanced (the Balance merged) and from there to every other Mode
        // and back: every control where it was (as the Modes lay them out: the preset list
        // takes its height from the main tab once Easy Mode has shown it)
        Command(BALANCE, 1, 0);
        SwitchMode(MODE_EASY);
        SwitchMode(MODE_ADVANCED);
        Choose(EC_MAIN_TAB, PAGE_MAIN);
        const std::vector<effects_test::PlacedControl> advanced = effects_test::PlacedControls();
        for (int m : {MODE_EASY, MODE_PHOTOGRAPHY, MODE_ADVANCED}) {
            SCOPED_TRACE(m);
            SwitchMode(MODE_QUICK_EDIT);
            EXPECT_FALSE(Shown(EC_MAIN_TAB));
            ExpectQuickEditPanel(advanced);
            for (const QuickEditMove &move : kQuickEditMoves)
                EXPECT_TRUE(Shown(move.control)) << move.control << " on the screen";
            EXPECT_FALSE(Shown(133));
            if (m == MODE_EASY)
                WindowPicture("quick-edit");
            SwitchMode(m);
            if (m != MODE_ADVANCED)
                SwitchMode(MODE_ADVANCED);
            Choose(EC_MAIN_TAB, PAGE_MAIN);
            for (const std::string &change : effects_test::PlacementChanges(advanced, effects_test::PlacedControls()))
                ADD_FAILURE() << "Quick Edit and back by Mode " << m << ": " << change;
        }
        // entering Quick Edit merges the pair (values made equal, the preview rendered) and
        // leaving keeps the merge
        Command(BALANCE, 0, 1);
        SetControlValue(83, 10);
        SetControlValue(133, 40);
        const int renders = gRendersFinished;
        SwitchMode(MODE_QUICK_EDIT);
        EXPECT_EQ(1, GetControlValue(BALANCE));
        EXPECT_EQ(10, GetControlValue(133));
        EXPECT_GT(gRendersFinished, renders) << "the merged value shows in the preview";
        // the eyedropper on a Main target takes the Select target of the sheet shown
        SwitchMode(MODE_ADVANCED);
        EXPECT_EQ(1, GetControlValue(BALANCE));
        gActiveTool = TOOL_EYEDROPPER;
        SetControlValue(EC_EYEDROPPER_TOOL, 7);
        SetControlValue(SELECT_SHEETS, 3);
        SwitchMode(MODE_QUICK_EDIT);
        EXPECT_EQ(12, GetControlValue(EC_EYEDROPPER_TOOL));
        SwitchMode(MODE_ADVANCED);
        DispatchControlEvent(EC_HAND_TOOL, EV_COMMAND, 0);

        // a built-in preset from the list proposes its whole name, full stop included, for
        // saving
        int kodak = -1;
        for (int r = 0; r < GetBuiltinPresets(kColourEffectsProfile)->count && kodak < 0; r++)
            if (std::string(BuiltinPresetName(r)) == "Kodak Ektachr. G")
                kodak = r;
        ASSERT_GE(kodak, 0);
        Choose(EC_MAIN_TAB, PAGE_PRESET);
        SetControlValue(EC_PRESET_LIST, PresetListItemOfRow(kodak));
        ASSERT_EQ(kodak, GetSelectedPreset());
        Press(EC_PRESET_LIST);
        EXPECT_STREQ("Kodak Ektachr. G", gLastPresetName);

        // the info panel's arrow with the Select page's Saturation sheet in Color controls
        // repaints the hue range bar in its new place; twice gives the layout before again,
        // the one the window started with (the main tab in its place of the control table)
        Choose(EC_MAIN_TAB, PAGE_SELECT);
        Choose(SELECT_SHEETS, 3);
        Choose(EC_SELECT_CONTROLS, 1);
        EXPECT_EQ(20, Y(EC_MAIN_TAB));
        const std::vector<effects_test::PlacedControl> panels = effects_test::PlacedControls();
        gEvents.clear();
        SetEventWatcherForTests(RecordCommand);
        Press(EC_PANEL_ORDER);
        SetEventWatcherForTests(nullptr);
        bool hueBarDrawn = false;
        for (const SeenEvent &e : gEvents)
            hueBarDrawn = hueBarDrawn || (e.index == EC_HUE_BAR && e.event == EV_DRAW);
        EXPECT_TRUE(hueBarDrawn);
        EXPECT_LT(Y(EC_INFO_TAB), Y(EC_MAIN_TAB)) << "the info tab on top";
        Press(EC_PANEL_ORDER);
        for (const std::string &change : effects_test::PlacementChanges(panels, effects_test::PlacedControls()))
            ADD_FAILURE() << "the arrow twice: " << change;
        Choose(EC_SELECT_CONTROLS, 0);

        // the manuals: the HTML one of the "?" button, the PDF one of the Help menu
        static std::vector<std::string> opened;
        SetShellOpenerForTests([](const char *, const char *file, const char *, const char *) {
            opened.push_back(file ? file : "");
            return 1;
        });
        DispatchControlEvent(EC_MANUAL, EV_COMMAND, 0);
        DispatchControlEvent(EC_MANUAL, EV_COMMAND, -123456789);
        SetShellOpenerForTests(nullptr);
        ASSERT_EQ(2u, opened.size());
        EXPECT_NE(std::string::npos, opened[0].rfind("\\ManualHV.htm")) << opened[0];
        EXPECT_NE(std::string::npos, opened[1].rfind("\\HuevaraManual.pdf")) << opened[1];
    });
}

// Cancel (Escape) leaves the settings file as it was, byte for byte; Exit runs the OK steps
// first: the slot shown and every empty one take the settings on screen, the others keep theirs.
TEST_F(HuevaraProgramTest, CancelKeepsHuevaraIniAndExitFillsTheShownAndEmptySlots)
{
    HuevaraSettings s;
    s.slot = 1;
    s.values[MAIN_BRIGHTNESS] = 11;
    std::string text = s.Text();
    // only the first set: the other two slots are empty
    const std::vector<std::string> lines = product_window::Lines(text);
    const size_t setLines = (lines.size() - 3) / 3;
    std::string oneSet;
    for (size_t i = 0; i < 3 + setLines; i++)
        oneSet += lines[i] + "\n";
    WriteDataFile("Huevara.ini", oneSet);
    Run({}, [] {
        SetControlValue(MAIN_BRIGHTNESS, 22);
        Choose(GRAD_TYPE, 3);
    });
    EXPECT_EQ(oneSet, ReadDataFile("Huevara.ini")) << "Cancel keeps the settings file";
    EXPECT_FALSE(ReadDataFile("HVdialog.ini").empty()) << "Cancel writes the window state";

    Run({}, [] {
        SetControlValue(MAIN_BRIGHTNESS, 33);
        Press(398);   // Exit
    });
    const std::vector<std::string> after = product_window::Lines(ReadDataFile("Huevara.ini"));
    ASSERT_EQ(lines.size(), after.size());
    EXPECT_EQ("Huevara1.0", after[0]);
    EXPECT_EQ("1", after[2]) << "the slot shown";
    EXPECT_EQ("11", after[3 + MAIN_BRIGHTNESS]) << "the filled slot keeps its settings";
    EXPECT_EQ("33", after[3 + setLines + MAIN_BRIGHTNESS]) << "the slot shown";
    EXPECT_EQ("33", after[3 + 2 * setLines + MAIN_BRIGHTNESS]) << "the empty slot";
}

} // namespace
