// The control-table walker on the real filter window, in the build this program is compiled
// for: a small made-up table with every field a row can carry, created through the control
// API, and each field read back from the control table and the control's window.
#include "controls_test_window.h"
#include "framework/control_table.h"

using namespace controls_test;

namespace {

const ControlRow kRows[] = {
    // n, kind, text, place, sheet, anchors, range, value, default, gamma, divisor, steps, flags,
    // image, label, style, value box
    {20, CK_TAB, "One\nTwo", {200, 10, 120, 90}, {}, AF_RIGHT | AF_TOP},
    {21, CK_SLIDER, "Radius", {210, 35, 80, 8}, {20, 1}, 0, {0, 320}, 9, 12, 150, 10, {1, 5}, CTF_UPDATE, nullptr,
     nullptr, 0, {24, 10}},
    {22, CK_COMBOBOX, "Off\n-----\nLow\nHigh", {210, 50, 60, 60}, {20, 1}, 0, {}, 2, 0, CT_UNSET, CT_UNSET, {},
     CTF_NO_ACTION | CTF_MENU_EVENTS, nullptr, "Level"},
    {23, CK_GROUPBOX, "Group", {205, 28, 100, 40}, {20, 1}, 0, {}, CT_UNSET, CT_UNSET, CT_UNSET, CT_UNSET, {},
     CTF_CLASSIC},
    {24, CK_OWNERDRAW, "", {210, 70, 20, 10}, {}, AF_RIGHT | AF_BOTTOM, {0, 16777215}, 0x336699, 0xFFFFFF,
     CT_UNSET, CT_UNSET, {}, CTF_COLOUR_BOX | CTF_HIDDEN},
    {25, CK_TEXT, "Caption", {10, 10, 40, 8}, {}, AF_LEFT | AF_TOP, {}, CT_UNSET, CT_UNSET, CT_UNSET, CT_UNSET,
     {}, CTF_TEXT_RIGHT | CTF_NO_HOVER | CTF_DISABLED},
    {26, CK_CHECKBOX, "Sharp", {210, 80, 40, 8}, {20, 0}, 0, {}, 1, CT_UNSET, CT_UNSET, CT_UNSET, {}, CTF_HOME},
    {27, CK_SLIDER, "Amount", {210, 95, 80, 8}},
    {CONTROL_SLOTS, CK_BUTTON, "Beyond the table"},
};
const ControlTable kTable = MakeControlTable(kRows);

const ControlEntry &Entry(int n) { return gParameterBlock->controls[n]; }

TEST_F(ControlsWindowTest, TheWalkerCreatesEveryRowWithItsFields)
{
    int created = -1;
    gBuild = [&] { created = CreateControlsFromTable(kTable); };
    gCheck = [&] {
        EXPECT_EQ(created, 8) << "every row but the one beyond the table";
        EXPECT_EQ(GetControlKind(CONTROL_SLOTS - 1), 0);

        // the tab: items, place, anchors; no sheet of its own
        EXPECT_EQ(GetControlKind(20), CK_TAB);
        EXPECT_EQ(GetControlItemCount(20), 2);
        EXPECT_EQ(GetControlPosition(20, 0), 200);
        EXPECT_EQ(GetControlPosition(20, 3), 90);
        EXPECT_EQ(Entry(20).anchorFlags, AF_RIGHT | AF_TOP);
        EXPECT_EQ(GetSheetOwner(20, 0), -1);

        // the slider: range, value, default, gamma, divisor, steps, action, value box, sheet
        EXPECT_EQ(GetControlRange(21, 0), 0);
        EXPECT_EQ(GetControlRange(21, 1), 320);
        EXPECT_EQ(GetControlValue(21), 9);
        EXPECT_EQ(GetControlDefault(21), 12);
        EXPECT_EQ(Entry(21).gamma, 150);
        EXPECT_EQ(Entry(21).divisor, 10);
        EXPECT_EQ(Entry(21).lineStep, 1);
        EXPECT_EQ(Entry(21).pageStep, 5);
        EXPECT_EQ(Entry(21).action, ACT_UPDATE_PREVIEW);
        EXPECT_EQ(Entry(21).valueBoxWidth, 24);
        EXPECT_EQ(Entry(21).valueBoxHeight, 10);
        EXPECT_EQ(TextOf(Child(VALUE_BOX_WINDOW_ID + 21)), "0.9");
        EXPECT_EQ(GetSheetOwner(21, 0), 20);
        EXPECT_EQ(GetSheetOwner(21, 1), 1);
        EXPECT_EQ(Entry(21).anchorFlags, AF_RIGHT) << "the framework's anchor stays";
        EXPECT_TRUE(Entry(21).properties & CP_HOVER_EVENTS);

        // the combo box: items, label, value, action, context menu
        EXPECT_EQ(GetControlItemCount(22), 4);
        EXPECT_EQ(GetControlValue(22), 2);
        EXPECT_STREQ(Entry(22).labelText, "Level");
        EXPECT_EQ(Entry(22).action, ACT_NONE);
        EXPECT_TRUE(Entry(22).properties & CP_MENU_EVENTS);

        // the group box: classic look, no hover events
        EXPECT_EQ(Entry(23).themeMode, TM_CLASSIC);
        EXPECT_FALSE(Entry(23).properties & CP_HOVER_EVENTS);

        // the colour box: value and background colour, hidden
        EXPECT_EQ(GetControlValue(24), 0x336699);
        EXPECT_EQ(GetControlBackColor(24), (COLORREF)0x336699);
        EXPECT_EQ(GetControlDefault(24), 0xFFFFFF);
        EXPECT_EQ(GetControlState(24), 0);
        EXPECT_FALSE(Shown(Main(24)));

        // the caption: right-aligned, greyed, without hover events
        EXPECT_TRUE(GetWindowLongA(Main(25), GWL_STYLE) & SS_RIGHT);
        EXPECT_EQ(GetControlState(25), CS_VISIBLE);
        EXPECT_FALSE(Enabled(Main(25)));
        EXPECT_FALSE(Entry(25).properties & CP_HOVER_EVENTS);
        EXPECT_EQ(GetControlText(25), std::string("Caption"));

        // the check box: home sheet and home place, shown only on its sheet
        EXPECT_EQ(GetHomeSheet(26, 0), 20);
        EXPECT_EQ(GetHomeSheet(26, 1), 0);
        EXPECT_EQ(Entry(26).homeX, 210);
        EXPECT_EQ(Entry(26).homeY, 80);
        EXPECT_EQ(GetControlValue(26), 1);
        EXPECT_TRUE(Shown(Main(26))) << "tab 20 shows sheet 0";
        EXPECT_FALSE(Shown(Main(21))) << "the slider lies on sheet 1";

        // a row that leaves everything to the framework: the kind's range and the standard
        // value box
        EXPECT_EQ(GetControlRange(27, 1), 255);
        EXPECT_EQ(GetControlDefault(27), -1);
        EXPECT_EQ(Entry(27).valueBoxWidth, 18);
        EXPECT_EQ(Entry(27).valueBoxHeight, 9);

        EXPECT_EQ(FindControlRow(kTable, 24), &kRows[4]);
        EXPECT_EQ(FindControlRow(kTable, 99), nullptr);
    };
    Run();
}

} // namespace
