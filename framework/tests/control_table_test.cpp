// The control-table walker on the real filter window, in the build this program is compiled
// for: a small made-up table with every field a row can carry, created through the control
// API, and each field read back from the control table and the control's window.
#include "controls_test_window.h"
#include "framework/control_table.h"

#include <vector>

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

// The fields a row carries beyond value and place: extended style, colours (plain, a system
// colour, another control's), font slot, image option, a list bar's column width, the looks,
// the window order, the home variants, an edit box's text and the template's own items.
std::vector<ControlRow> LookRows()
{
    std::vector<ControlRow> rows;
    rows.push_back(ControlRow{20, CK_TAB, "One\nTwo", {200, 10, 120, 90}});
    ControlRow edit{30, CK_EDIT, "12", {10, 100, 30, 10}};
    edit.exStyle = WS_EX_CLIENTEDGE;
    edit.backColor = CT_COLOUR_OF(20);
    rows.push_back(edit);
    ControlRow bar{31, CK_LISTBAR, "A\nB\nC", {10, 120, 90, 14}};
    bar.columnWidth = 20;
    bar.label = "Level";
    bar.flags = CTF_ADD_BORDER;
    rows.push_back(bar);
    ControlRow arrow{32, CK_BUTTON, "6", {10, 140, 11, 15}};
    arrow.fontSlot = 0;
    rows.push_back(arrow);
    ControlRow picture{33, CK_IMAGE, "", {30, 140, 13, 12}};
    picture.image = "CONTROLS_TEST_BITMAP";
    picture.imageOption = 66;
    picture.flags = CTF_EXPLORER | CTF_ON_TOP;
    rows.push_back(picture);
    ControlRow link{34, CK_TEXT, "More...", {50, 140, 25, 10}};
    link.textColor = 0xFF0000;
    link.backColor = CT_SYSTEM_COLOUR(COLOR_WINDOW);
    rows.push_back(link);
    ControlRow onSheet{35, CK_CHECKBOX, "Sheet", {210, 30, 40, 8}, {20, 0}};
    onSheet.flags = CTF_HOME_SHEET;
    rows.push_back(onSheet);
    ControlRow frame{36, CK_GROUPBOX, "Frame", {205, 28, 100, 40}, {20, 1}};
    frame.flags = CTF_HOME_SIZE;
    rows.push_back(frame);
    rows.push_back(ControlRow{HC_PROGRESS, CK_PROGRESS, "", {52, 150, 68, 9}, {}, AF_LEFT | AF_BOTTOM});
    ControlRow zoom{HC_ZOOM, CK_ZOOM, ""};
    zoom.flags = CTF_HIDDEN;
    rows.push_back(zoom);
    return rows;
}

TEST_F(ControlsWindowTest, TheWalkerAppliesLooksColoursAndTemplateItems)
{
    static std::vector<ControlRow> rows;
    rows = LookRows();
    gBuild = [] {
        SetFontSlot(0, 16, 0, 0, "WebDings");
        EXPECT_EQ(CreateControlsFromTable(ControlTable{rows.data(), rows.size()}), (int)rows.size());
    };
    gCheck = [] {
        // an edit box shows the row's text; the background of another control: the tab's sheet
        EXPECT_EQ(TextOf(Main(30)), "12");
        EXPECT_TRUE(GetWindowLongA(Main(30), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        EXPECT_NE(GetControlBackColor(20), COLOR_NONE);
        EXPECT_EQ(GetControlBackColor(30), GetControlBackColor(20));
        // the list bar's columns: 20 units, not the 30 that three items in 90 units would get
        RECT first, second;
        SendMessageA(Main(31), LB_GETITEMRECT, 0, (LPARAM)&first);
        SendMessageA(Main(31), LB_GETITEMRECT, 1, (LPARAM)&second);
        EXPECT_EQ(second.left - first.left, DialogUnitsToPixelsX(20));
        // its border added after creation: the list bar has one, the label beside it none
        EXPECT_TRUE(GetWindowLongA(Main(31), GWL_STYLE) & WS_BORDER);
        EXPECT_TRUE(Slot(31).style & WS_BORDER);
        EXPECT_FALSE(GetWindowLongA(GetDlgItem(gFilterWindow.window, LABEL_WINDOW_ID + 31), GWL_STYLE) & WS_BORDER);
        EXPECT_EQ(Slot(32).font, GetFontSlot(0));
        EXPECT_STREQ(GetControlImageName(33), "CONTROLS_TEST_BITMAP");
        EXPECT_EQ(Slot(33).imageOption, 66);
        EXPECT_EQ(Slot(33).themeMode, TM_EXPLORER);
        EXPECT_EQ(GetWindow(gFilterWindow.window, GW_CHILD), Main(33)) << "first in the window order";
        EXPECT_EQ(GetControlTextColor(34), (COLORREF)0xFF0000);
        EXPECT_EQ(GetControlBackColor(34), GetSysColor(COLOR_WINDOW));
        // home sheet without a home place; home size without a home place
        EXPECT_EQ(GetHomeSheet(35, 0), 20);
        EXPECT_NE(Slot(35).homeX, 210);
        EXPECT_EQ(GetHomeSheet(36, 1), 1);
        EXPECT_EQ(GetControlHomeRect(36, 2), 100);
        EXPECT_EQ(GetControlHomeRect(36, 3), 40);
        EXPECT_NE(Slot(36).homeX, 205);
        // the template's progress bar placed and anchored, its zoom group hidden; both items live
        EXPECT_EQ(GetControlPosition(HC_PROGRESS, 1), 150);
        EXPECT_EQ(Slot(HC_PROGRESS).anchorFlags, AF_LEFT | AF_BOTTOM);
        EXPECT_NE(GetDlgItem(gFilterWindow.window, 1040), nullptr);
        EXPECT_EQ(GetControlState(HC_ZOOM), 0);
        EXPECT_FALSE(Shown(GetDlgItem(gFilterWindow.window, 1005)));
    };
    Run();
}

} // namespace
