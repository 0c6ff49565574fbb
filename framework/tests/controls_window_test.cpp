// The control API on the real filter window under Wine, in the build this program is compiled
// for. The test product builds the controls in BuildControls; once the window is shown, the
// checks run on the window's thread (a user timer tick) and look at the controls both through
// the API and through their windows.
#include "controls_test_window.h"

#include <stdio.h>
#include <string.h>
#include <vector>

using namespace controls_test;

namespace {

// ------------------------------------------------------------------ every kind

struct KindCase {
    int kind;
    const char *windowClass;   // null: no window
    DWORD adds;                // style bits the kind adds (besides WS_CHILD and WS_VISIBLE)
    int w, h;                  // default size
    int action;
    int min, max, value;
    bool valueBox, label;
};

const KindCase kKinds[] = {
    {CK_SLIDER, "ScrollBar", WS_TABSTOP, 90, 8, ACT_UPDATE_PREVIEW, 0, 255, 0, true, true},
    {CK_SCROLLBAR, "ScrollBar", WS_TABSTOP, 90, 8, ACT_UPDATE_PREVIEW, 0, 255, 0, false, false},
    {CK_TRACKBAR, TRACKBAR_CLASSA, WS_TABSTOP | TBS_BOTH | TBS_NOTICKS, 90, 10, ACT_UPDATE_PREVIEW, 0, 255, 0, false, false},
    {CK_BUTTON, "Button", WS_TABSTOP, 34, 14, ACT_UPDATE_PREVIEW, 0, 1, 0, false, false},
    {CK_CHECKBOX, "Button", WS_TABSTOP, 90, 8, ACT_UPDATE_PREVIEW, 0, 2, 0, false, false},
    {CK_RADIO, "Button", 0, 90, 8, ACT_NONE, 0, 1, 0, false, false},
    {CK_GROUPBOX, "Button", 0, 100, 32, ACT_NONE, 0, 1, 0, false, false},
    {CK_OWNERDRAW, "Button", WS_TABSTOP, 90, 8, ACT_UPDATE_PREVIEW, 0, 2, 0, false, false},
    {CK_LISTBOX, "ListBox", WS_TABSTOP | LBS_NOTIFY, 90, 32, ACT_NONE, -1, 65535, -1, false, false},
    {CK_COMBOBOX, "ComboBox", WS_TABSTOP, 90, 32, ACT_NONE, -1, 65535, -1, false, true},
    {CK_TRACKBAR_SLIDER, TRACKBAR_CLASSA, WS_TABSTOP | TBS_BOTH | TBS_NOTICKS, 90, 10, ACT_UPDATE_PREVIEW, 0, 255, 0, true, true},
    {CK_PROGRESS, nullptr, 0, 90, 8, ACT_UPDATE_PREVIEW, 0, 255, 0, false, false},
    {CK_EDIT, "Edit", WS_TABSTOP, 90, 8, ACT_NONE, 0, 255, 0, false, false},
    {CK_TEXT, "Static", 0, 90, 8, ACT_UPDATE_PREVIEW, 0, 255, 0, false, false},
    {CK_STATIC_ALT1, "Static", 0, 32, 32, ACT_UPDATE_PREVIEW, 0, 255, 0, false, false},
    {CK_STATIC_ALT2, "Static", 0, 32, 32, ACT_UPDATE_PREVIEW, 0, 255, 0, false, false},
    {CK_IMAGE, "Static", SS_OWNERDRAW, 32, 32, ACT_UPDATE_PREVIEW, 0, 255, 0, false, false},
    {CK_BITMAP, "Static", 0, 32, 32, ACT_UPDATE_PREVIEW, 0, 255, 0, false, false},
    {CK_ICON, "Static", 0, 32, 32, ACT_UPDATE_PREVIEW, 0, 255, 0, false, false},
    {CK_METAFILE, "Static", 0, 32, 32, ACT_UPDATE_PREVIEW, 0, 255, 0, false, false},
    {CK_PLACEHOLDER, nullptr, 0, 32, 32, ACT_UPDATE_PREVIEW, 0, 255, 0, false, false},
    {CK_PREVIEW, nullptr, 0, 228, 154, ACT_UPDATE_PREVIEW, 0, 255, 0, false, false},
    {CK_ZOOM, nullptr, 0, 90, 8, ACT_UPDATE_PREVIEW, 0, 255, 0, false, false},
    {CK_TAB, WC_TABCONTROLA, WS_CLIPSIBLINGS, 120, 60, ACT_NONE, 0, 255, 0, false, false},
    {CK_LISTBAR, "ListBox", WS_TABSTOP | LBS_NOTIFY | LBS_MULTICOLUMN, 90, 10, ACT_UPDATE_PREVIEW, -1, 65535, -1, false, true},
    {CK_LISTVIEW, WC_LISTVIEWA, LVS_NOCOLUMNHEADER | LVS_AUTOARRANGE | LVS_NOLABELWRAP, 90, 32, ACT_NONE, -1, 65535, -1, false, false},
    {CK_TOOLBAR, TOOLBARCLASSNAMEA, TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE, 150, 13, ACT_NONE, 0, 255, 0, false, false},
};

int KindIndex(int kind)
{
    return 100 + kind;
}

TEST_F(ControlsWindowTest, EveryKindGetsItsWindowsStylesGeometryActionAndRange)
{
    std::vector<int> created;
    gBuild = [&] {
        for (const KindCase &k : kKinds)
            created.push_back(CreateControl(KindIndex(k.kind), k.kind, "", -1, -1, -1, -1, WS_BORDER, 0, 0, -1));
        // a vertical slider: 8 x 90 at (350, 55), its value box centred below, its label centred
        created.push_back(CreateControl(5, CK_SLIDER, "", -1, -1, -1, -1, SBS_VERT, 0, 0, 3));
        created.push_back(CreateControl(123, CK_BUTTON, "Go", -1, -1, -1, -1, 0, 0, 0, 3));
        created.push_back(CreateControl(HC_OK, CK_BUTTON, "OK", -1, -1, -1, -1, BS_DEFPUSHBUTTON, 0, 0, 3));
        created.push_back(CreateControl(HC_IMAGES_TAB, CK_IMAGE, "", -1, -1, -1, -1, 0, 0, 0, 3));
    };
    gCheck = [&] {
        for (int r : created)
            EXPECT_EQ(r, 1);
        for (const KindCase &k : kKinds) {
            int n = KindIndex(k.kind);
            SCOPED_TRACE(testing::Message() << "kind " << k.kind);
            EXPECT_EQ(GetControlKind(n), k.kind);
            int x = 350 - 5 * ((n / 10) % 10), y = 5 + 10 * (n % 10);
            EXPECT_EQ(GetControlPosition(n, 0), x);
            EXPECT_EQ(GetControlPosition(n, 1), y);
            EXPECT_EQ(GetControlPosition(n, 2), k.w);
            EXPECT_EQ(GetControlPosition(n, 3), k.h);
            EXPECT_EQ(Slot(n).action, k.action);
            EXPECT_EQ(GetControlRange(n, 0), k.min);
            EXPECT_EQ(GetControlRange(n, 1), k.max);
            EXPECT_EQ(GetControlValue(n), k.value);
            EXPECT_EQ(GetControlState(n), -1);
            EXPECT_EQ(Slot(n).anchorFlags, AF_RIGHT);
            HWND w = Main(n);
            if (!k.windowClass) {
                EXPECT_EQ(w, nullptr);
                continue;
            }
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(_stricmp(ClassOf(w).c_str(), k.windowClass), 0) << ClassOf(w);
            DWORD style = (DWORD)GetWindowLongA(w, GWL_STYLE);
            EXPECT_EQ(style & (k.adds | WS_CHILD | WS_VISIBLE), k.adds | WS_CHILD | WS_VISIBLE);
            EXPECT_TRUE(Enabled(w));
            if (k.kind == CK_SLIDER) {
                EXPECT_EQ(style & WS_BORDER, 0u);   // taken off the scroll bar
            }
            RECT r = RectOf(w), e = Expected(x, y, k.w, k.h);
            EXPECT_EQ(r.left, e.left);
            EXPECT_EQ(r.top, e.top);
            EXPECT_EQ(r.right, e.right);
            // list boxes keep whole item heights and combo boxes show their closed height
            if (k.kind != CK_COMBOBOX && k.kind != CK_LISTBOX && k.kind != CK_LISTBAR) {
                EXPECT_EQ(r.bottom, e.bottom);
            }
            EXPECT_EQ(GetControlWindowRect(n, 0), r.left);
            EXPECT_EQ(GetControlWindowRect(n, 3), r.bottom);
            HWND box = Child(VALUE_BOX_WINDOW_ID + n), label = Child(LABEL_WINDOW_ID + n);
            EXPECT_EQ(box != nullptr, k.valueBox);
            EXPECT_EQ(label != nullptr, k.label);
            if (box) {
                EXPECT_RECT(RectOf(box), Expected(x + k.w + 5, y + (k.h - 10) / 2, 24, 10));
                EXPECT_EQ(TextOf(box), "0");
                EXPECT_NE(GetWindowLongA(box, GWL_STYLE) & WS_BORDER, 0);
                EXPECT_NE(GetWindowLongA(box, GWL_STYLE) & ES_MULTILINE, 0);
                EXPECT_EQ(Slot(n).valueBoxStyle, WS_BORDER);
            }
            if (label) {
                EXPECT_EQ(TextOf(label), "");
                EXPECT_NE(GetWindowLongA(label, GWL_STYLE) & SS_NOTIFY, 0);
                EXPECT_EQ(GetWindowLongA(label, GWL_STYLE) & SS_TYPEMASK, SS_RIGHT);
                EXPECT_NE(GetWindowLongA(label, GWL_STYLE) & WS_BORDER, 0);   // as the caller's style
                EXPECT_TRUE(Shown(label));
            }
        }
        // back colours: button face with a brush for group boxes, lists and track bars
        COLORREF face = GetSysColor(COLOR_BTNFACE);
        for (int kind : {CK_GROUPBOX, CK_LISTBOX, CK_LISTBAR, CK_LISTVIEW, CK_TRACKBAR, CK_TRACKBAR_SLIDER})
            EXPECT_EQ(Slot(KindIndex(kind)).backColor, face) << kind;
        for (int kind : {CK_COMBOBOX, CK_TEXT, CK_SLIDER, CK_BUTTON})
            EXPECT_EQ(Slot(KindIndex(kind)).backColor, COLOR_NONE) << kind;
        // the window's font went to the text-bearing windows
        HFONT font = (HFONT)SendMessageA(gFilterWindow.window, WM_GETFONT, 0, 0);
        EXPECT_EQ((HFONT)SendMessageA(Main(KindIndex(CK_TEXT)), WM_GETFONT, 0, 0), font);
        EXPECT_EQ((HFONT)SendMessageA(Child(LABEL_WINDOW_ID + KindIndex(CK_COMBOBOX)), WM_GETFONT, 0, 0), font);
        EXPECT_EQ(Slot(KindIndex(CK_TEXT)).font, font);
        // a tab without text has one item; the list view and toolbar are empty
        EXPECT_EQ(GetControlItemCount(KindIndex(CK_TAB)), 1);
        EXPECT_EQ(GetControlItemCount(KindIndex(CK_LISTVIEW)), 0);
        EXPECT_EQ(GetControlItemCount(KindIndex(CK_TEXT)), -1);

        // the vertical slider
        EXPECT_RECT(RectOf(Main(5)), Expected(350, 55, 8, 90));
        EXPECT_RECT(RectOf(Child(VALUE_BOX_WINDOW_ID + 5)), Expected(342, 147, 24, 10));
        EXPECT_NE(GetWindowLongA(Child(VALUE_BOX_WINDOW_ID + 5), GWL_STYLE) & ES_CENTER, 0);
        EXPECT_EQ(GetWindowLongA(Child(LABEL_WINDOW_ID + 5), GWL_STYLE) & SS_TYPEMASK, SS_CENTER);
        EXPECT_EQ(TextOf(Child(LABEL_WINDOW_ID + 5)), "");
        // default places of other slots
        EXPECT_RECT(RectOf(Main(123)), Expected(340, 35, 34, 14));
        EXPECT_EQ(TextOf(Main(123)), "Go");
        EXPECT_RECT(RectOf(Main(HC_OK)), Expected(408, 160, 34, 14));
        EXPECT_EQ(Slot(HC_OK).action, ACT_OK);
        // the picture in the Images tab's slot: 43 units high, with its tooltip
        EXPECT_RECT(RectOf(Main(HC_IMAGES_TAB)), Expected(350 - 5 * ((HC_IMAGES_TAB / 10) % 10),
                                                          5 + 10 * (HC_IMAGES_TAB % 10), 32, 43));
        EXPECT_STREQ(Slot(HC_IMAGES_TAB).tooltip, "About this filter");
        char tip[128] = "";
        TOOLINFOA info = {};
        info.cbSize = sizeof info;
        info.hwnd = gFilterWindow.window;
        info.uId = (UINT_PTR)Main(HC_IMAGES_TAB);
        info.lpszText = tip;
        SendMessageA(gFilterWindow.tooltipWindow, TTM_GETTEXTA, sizeof tip, (LPARAM)&info);
        EXPECT_STREQ(tip, "About this filter");
    };
    Run();
}

// ------------------------------------------------------------------ values

TEST_F(ControlsWindowTest, SlidersClampReverseBendAndShowTheirDivisor)
{
    gBuild = [] {
        CreateControl(10, CK_SLIDER, "", 20, 20, 90, 8, 0, 0, 0, 3);
        CreateControl(11, CK_SLIDER, "", 20, 40, 90, 8, 0, 0, 0, 3);
        CreateControl(12, CK_SLIDER, "", 20, 60, 90, 8, 0, 0, 0, 3);
        CreateControl(13, CK_SLIDER, "", 20, 80, 90, 8, 0, 0, 0, 3);
        CreateControl(14, CK_TRACKBAR_SLIDER, "", 20, 100, 90, 10, 0, 0, 0, 3);
        CreateControl(15, CK_TRACKBAR, "", 20, 120, 90, 10, 0, 0, 0, 3);
    };
    gCheck = [] {
        HWND box = Child(VALUE_BOX_WINDOW_ID + 10);
        SetControlRange(10, 0, 100);
        EXPECT_EQ(SetControlDivisor(10, 10), 1);
        EXPECT_EQ(SetControlValue(10, 235), 0);
        EXPECT_EQ(GetControlValue(10), 100);
        EXPECT_EQ(GetScrollPos(Main(10), SB_CTL), 100);
        EXPECT_EQ(TextOf(box), "10.0");
        SetControlDivisor(10, 25);
        EXPECT_EQ(TextOf(box), "4.00");
        SetControlDivisor(10, 1000);
        SetControlValue(10, 5);
        EXPECT_EQ(TextOf(box), "0.005");
        SetControlValue(10, -20);
        EXPECT_EQ(GetControlValue(10), 0);

        // reversed: 100 at the left end, steps turned negative
        EXPECT_NE(SetControlRange(11, 100, -100), 0);
        int lo = 0, hi = 0;
        GetScrollRange(Main(11), SB_CTL, &lo, &hi);
        EXPECT_EQ(lo, -100);
        EXPECT_EQ(hi, 100);
        SetControlValue(11, 150);
        EXPECT_EQ(GetControlValue(11), 100);
        EXPECT_EQ(GetScrollPos(Main(11), SB_CTL), -100);
        EXPECT_EQ(Slot(11).lineStep, -1);
        EXPECT_EQ(Slot(11).pageStep, -10);
        SetControlValue(11, -60);
        EXPECT_EQ(GetScrollPos(Main(11), SB_CTL), 60);
        EXPECT_EQ(TextOf(Child(VALUE_BOX_WINDOW_ID + 11)), "-60");
        EXPECT_EQ(SetControlLineStep(11, 5), -1);
        EXPECT_EQ(Slot(11).lineStep, -5);

        // gamma 200 on 0..255 and 50 on -100..100
        EXPECT_EQ(SetControlGamma(12, 200), 1);
        SetControlValue(12, 128);
        EXPECT_EQ(GetScrollPos(Main(12), SB_CTL), 180);
        EXPECT_EQ(MapSliderGamma(12, 180, 1), 128);
        EXPECT_EQ(TextOf(Child(VALUE_BOX_WINDOW_ID + 12)), "128");
        SetControlRange(13, -100, 100);
        SetControlGamma(13, 50);
        SetControlValue(13, -50);
        EXPECT_EQ(GetScrollPos(Main(13), SB_CTL), -25);
        EXPECT_EQ(MapSliderGamma(13, -25, 1), -50);

        // track-bar slider and track bar
        SetControlRange(14, 0, 50);
        SetControlValue(14, 70);
        EXPECT_EQ(GetControlValue(14), 50);
        EXPECT_EQ(SendMessageA(Main(14), TBM_GETPOS, 0, 0), 50);
        EXPECT_EQ(TextOf(Child(VALUE_BOX_WINDOW_ID + 14)), "50");
        SetControlPageStep(14, 7);
        EXPECT_EQ(SendMessageA(Main(14), TBM_GETPAGESIZE, 0, 0), 7);
        SetControlValue(15, 300);   // no clamping of a plain track bar's value
        EXPECT_EQ(GetControlValue(15), 300);
        EXPECT_EQ(SetControlBackColor(15, RGB(200, 10, 10)), 1);

        // value box size
        EXPECT_EQ(SetValueBoxSize(10, 30, 12), 1);
        EXPECT_RECT(RectOf(Child(VALUE_BOX_WINDOW_ID + 10)), Expected(20 + 90 + 5, 20 + (8 - 12) / 2, 30, 12));
        EXPECT_EQ(SetValueBoxSize(15, 30, 12), 0);
    };
    Run();
}

TEST_F(ControlsWindowTest, ButtonsListsCombosTabsAndListViewsConvertTheirValues)
{
    gBuild = [] {
        CreateControl(20, CK_CHECKBOX, "Check", 20, 20, 60, 8, BS_AUTOCHECKBOX, 0, 0, 3);
        CreateControl(21, CK_RADIO, "A", 20, 30, 60, 8, BS_AUTORADIOBUTTON | WS_GROUP, 0, 0, 3);
        CreateControl(22, CK_RADIO, "B", 20, 40, 60, 8, BS_AUTORADIOBUTTON, 0, 0, 3);
        CreateControl(23, CK_RADIO, "C", 20, 50, 60, 8, BS_AUTORADIOBUTTON, 0, 0, 3);
        CreateControl(24, CK_BUTTON, "Next group", 20, 60, 60, 12, WS_GROUP, 0, 0, 3);
        CreateControl(25, CK_RADIO, "Other", 20, 75, 60, 8, BS_AUTORADIOBUTTON | WS_GROUP, 0, 0, 3);
        CreateControl(26, CK_COMBOBOX, "one\ntwo\nthree", 120, 20, 60, 60, CBS_DROPDOWNLIST, 0, 0, 3);
        CreateControl(27, CK_LISTBOX, "a\nb\nc\n", 120, 40, 60, 40, 0, 0, 0, 3);
        CreateControl(28, CK_TAB, "P\nQ\nR", 200, 20, 100, 50, 0, 0, 0, 3);
        CreateControl(29, CK_LISTVIEW, "", 200, 80, 100, 40, LVS_LIST, 0, 0, 3);
        SetControlText(29, "x\ny\nz");   // list views start empty
        CreateControl(30, CK_BUTTON, "Button", 20, 90, 40, 12, 0, 0, 0, 3);
    };
    gCheck = [] {
        SetControlValue(20, 7);
        EXPECT_EQ(GetControlValue(20), 3);
        SetControlValue(20, 1);
        EXPECT_EQ(SendMessageA(Main(20), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(SetControlRange(20, -5, 9), 0);
        EXPECT_EQ(GetControlRange(20, 0), 0);
        EXPECT_EQ(GetControlRange(20, 1), 2);

        // radios: 2 stores 0; an automatic radio clears the others of its group only
        SetControlValue(22, 2);
        EXPECT_EQ(GetControlValue(22), 0);
        SetControlValue(22, 1);
        SetControlValue(23, 1);
        SetControlValue(25, 1);
        EXPECT_EQ(GetControlValue(22), 0);   // cleared by 23
        SetControlValue(21, 1);
        EXPECT_EQ(GetControlValue(21), 1);
        EXPECT_EQ(GetControlValue(22), 0);
        EXPECT_EQ(GetControlValue(23), 0);
        EXPECT_EQ(SendMessageA(Main(23), BM_GETCHECK, 0, 0), BST_UNCHECKED);
        EXPECT_EQ(SendMessageA(Main(21), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(GetControlValue(25), 1);   // another group
        SetControlValue(23, 1);
        SetControlValue(23, 0);   // setting one to 0 also clears the others
        EXPECT_EQ(GetControlValue(21), 0);

        // combo box: a missing item gives -1
        SetControlValue(26, 1);
        EXPECT_EQ(GetControlValue(26), 1);
        EXPECT_EQ(SendMessageA(Main(26), CB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(SetControlValue(26, 5), 1);
        EXPECT_EQ(GetControlValue(26), -1);
        // list box
        SetControlValue(27, 2);
        EXPECT_EQ(SendMessageA(Main(27), LB_GETCURSEL, 0, 0), 2);
        SetControlValue(27, 9);
        EXPECT_EQ(GetControlValue(27), -1);
        EXPECT_EQ(SetControlRange(27, -5, 100000), 0);
        EXPECT_EQ(GetControlRange(27, 0), -1);
        EXPECT_EQ(GetControlRange(27, 1), 65535);
        // tab: the value as given
        SetControlValue(28, 2);
        EXPECT_EQ(SendMessageA(Main(28), TCM_GETCURSEL, 0, 0), 2);
        EXPECT_EQ(GetControlValue(28), 2);
        // list view: the item selected and focused; below 0 the old one loses both
        SetControlValue(29, 1);
        EXPECT_EQ(SendMessageA(Main(29), LVM_GETITEMSTATE, 1, LVIS_SELECTED | LVIS_FOCUSED),
                  LVIS_SELECTED | LVIS_FOCUSED);
        SetControlValue(29, -1);
        EXPECT_EQ(SendMessageA(Main(29), LVM_GETITEMSTATE, 1, LVIS_SELECTED | LVIS_FOCUSED), 0);
        EXPECT_EQ(GetControlValue(29), -1);
        // a button keeps 0..1; the progress bar only stores
        EXPECT_EQ(SetControlRange(30, 0, 10), 0);
        EXPECT_EQ(GetControlRange(30, 1), 1);
        int before = (int)SendMessageA(Child(IDI_PROGRESS_BAR), PBM_GETPOS, 0, 0);
        SetControlValue(HC_PROGRESS, 40);
        EXPECT_EQ(GetControlValue(HC_PROGRESS), 40);
        EXPECT_EQ(SendMessageA(Child(IDI_PROGRESS_BAR), PBM_GETPOS, 0, 0), before);
        EXPECT_EQ(GetControlRange(HC_PROGRESS, 1), 100);   // asked of the template's bar
    };
    Run();
}

// ------------------------------------------------------------------ texts and items

TEST_F(ControlsWindowTest, ItemListsKeepEmptyLinesWhereTheKindShowsThem)
{
    gBuild = [] {
        CreateControl(40, CK_COMBOBOX, "", 20, 20, 60, 60, CBS_DROPDOWNLIST, 0, 0, 3);
        CreateControl(41, CK_TAB, "", 100, 20, 120, 40, 0, 0, 0, 3);
        CreateControl(42, CK_LISTVIEW, "", 100, 70, 100, 40, LVS_REPORT, 0, 0, 3);
        CreateControl(43, CK_LISTBOX, "", 20, 40, 60, 40, WS_HSCROLL, 0, 0, 3);
        CreateControl(44, CK_TOOLBAR, "File\nEdit", 20, 130, 150, 13, 0, 0, 0, 3);
        CreateControl(45, CK_EDIT, "typed", 20, 90, 60, 10, 0, 0, 0, 3);
        CreateControl(46, CK_SLIDER, "Amount &amp; more", 60, 110, 90, 8, 0, 0, 0, 3);
        CreateControl(47, CK_BUTTON, "Press", 20, 150, 40, 12, 0, 0, 0, 3);
        CreateControl(48, CK_LISTBAR, "1 one\n2 two\n3 three", 240, 140, 90, 10, 0, 0, 0, 3);
    };
    gCheck = [] {
        const char *list = "A\n\nB\n";
        char item[CONTROL_TEXT_CHARS];
        // combo box: three items, the empty one kept
        SetControlText(40, list);
        ASSERT_EQ(GetControlItemCount(40), 3);
        std::vector<std::string> items;
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(GetControlItemText(40, i, item), 1);
            items.push_back(item);
        }
        EXPECT_EQ(items, (std::vector<std::string>{"A", "", "B"}));
        EXPECT_STREQ(GetControlText(40), list);
        // the selection is kept when it still exists
        SetControlValue(40, 2);
        SetControlText(40, "X\nY\nZ");
        EXPECT_EQ(GetControlValue(40), 2);
        SetControlText(40, "only");
        EXPECT_EQ(GetControlValue(40), -1);
        // tab: two items, and an empty text gives one empty item
        SetControlText(41, list);
        ASSERT_EQ(GetControlItemCount(41), 2);
        EXPECT_EQ(GetControlItemText(41, 1, item), 1);
        EXPECT_STREQ(item, "B");
        SetControlText(41, "");
        EXPECT_EQ(GetControlItemCount(41), 1);
        // list view: two items
        SetControlText(42, list);
        EXPECT_EQ(GetControlItemCount(42), 2);
        EXPECT_EQ(GetControlItemText(42, 1, item), 1);
        EXPECT_STREQ(item, "B");
        // list box: three items, a horizontal extent for the longest line
        SetControlText(43, "A\n\nA much longer line\n");
        EXPECT_EQ(GetControlItemCount(43), 3);
        EXPECT_GT(SendMessageA(Main(43), LB_GETHORIZONTALEXTENT, 0, 0), 0);
        char small[4];
        EXPECT_EQ(GetControlItemText(43, 2, small, sizeof small), 1);   // cut to the buffer
        EXPECT_STREQ(small, "A m");
        // toolbar: two drop-down buttons with commands 0 and 1; an empty text keeps them
        ASSERT_EQ(SendMessageA(Main(44), TB_BUTTONCOUNT, 0, 0), 2);
        for (int i = 0; i < 2; i++) {
            TBBUTTON button = {};
            SendMessageA(Main(44), TB_GETBUTTON, i, (LPARAM)&button);
            EXPECT_EQ(button.idCommand, i);
            EXPECT_NE(button.fsStyle & BTNS_DROPDOWN, 0);
            EXPECT_NE(button.fsState & TBSTATE_ENABLED, 0);
        }
        SetControlText(44, "");
        EXPECT_EQ(SendMessageA(Main(44), TB_BUTTONCOUNT, 0, 0), 2);
        SetControlText(44, "One\n\nTwo\nThree");
        EXPECT_EQ(SendMessageA(Main(44), TB_BUTTONCOUNT, 0, 0), 3);
        EXPECT_GT(GetToolbarButtonRect(44, 1, 2), 0);
        EXPECT_EQ(GetToolbarButtonRect(44, 1, 4), 0);
        // buttons sized in dialog units
        SetControlItemSpacing(44, 40, 20, 0);
        DWORD size = (DWORD)SendMessageA(Main(44), TB_GETBUTTONSIZE, 0, 0);
        EXPECT_EQ((int)LOWORD(size), DialogUnitsToPixelsX(40));
        EXPECT_EQ((int)HIWORD(size), DialogUnitsToPixelsY(20));
        // after a drop-down menu closed with the pointer on another button, that button
        // becomes the bar's value and its menu is asked for
        gParameterBlock->controls[44].hotItem = 2;
        FinishToolbarMenu(44);
        EXPECT_EQ(GetControlValue(44), 2);
        EXPECT_EQ(Slot(44).hotItem, -1);
        EXPECT_GE(FindTestProductCall(SEL_HANDLE_EVENT, EV_MENU_REQUEST, 44), 0);
        // an edit box created with a text shows nothing until its text is set
        EXPECT_EQ(TextOf(Main(45)), "");
        SetControlText(45, "now &lt;shown&gt;");
        EXPECT_EQ(TextOf(Main(45)), "now <shown>");
        // a slider's label shows its expanded text and is measured
        EXPECT_EQ(TextOf(Child(LABEL_WINDOW_ID + 46)), "Amount & more");
        EXPECT_GT(Slot(46).labelWidth, 0);
        EXPECT_GT(Slot(46).labelHeight, 0);
        RECT label = RectOf(Child(LABEL_WINDOW_ID + 46));
        EXPECT_EQ(label.left + label.right, DialogUnitsToPixelsX(60 - 5));   // its right edge 5 units left
        // a button's caption
        SetControlTextFormatted(47, "Press %d", 3);
        EXPECT_EQ(TextOf(Main(47)), "Press 3");
        EXPECT_EQ(GetControlItemText(47, 0, item), 0);
        // labels of combo boxes and list bars: at most 31 characters, tooltips untouched
        SetControlTooltip(40, "tip", 0);
        EXPECT_EQ(SetControlLabel(40, "0123456789012345678901234567890123456789"), 1);
        EXPECT_STREQ(Slot(40).labelText, "0123456789012345678901234567890");
        EXPECT_EQ(TextOf(Child(LABEL_WINDOW_ID + 40)), "0123456789012345678901234567890");
        EXPECT_STREQ(Slot(40).tooltip, "tip");
        EXPECT_EQ(SetControlLabel(47, "x"), 0);
        // the list bar's column width shares its width among its items
        EXPECT_EQ(GetControlItemCount(48), 3);
        EXPECT_EQ(SetControlLabel(48, "Bar"), 1);
        // stored item texts
        EXPECT_EQ(GetStoredItemText(48, 1, item), 1);
        EXPECT_STREQ(item, "2 two");
    };
    Run();
}

TEST_F(ControlsWindowTest, InsertedItemsAndListViewGroups)
{
    gBuild = [] {
        CreateControl(50, CK_TAB, "P\nQ\nR", 20, 20, 150, 40, 0, 0, 0, 3);
        CreateControl(51, CK_COMBOBOX, "one\n", 20, 70, 60, 60, CBS_DROPDOWNLIST, 0, 0, 3);
        CreateControl(52, CK_LISTVIEW, "a\nb\nc", 100, 70, 100, 60, LVS_ICON, 0, 0, 3);
        SetControlText(52, "a\nb\nc");   // list views start empty
        CreateControl(53, CK_LISTBOX, "k\nl", 20, 90, 60, 30, 0, 0, 0, 3);
    };
    gCheck = [] {
        char item[CONTROL_TEXT_CHARS];
        // a tab of three: 3 names no item, 1 renames, -1 and 5 append
        InsertControlItem(50, 3, "none");
        EXPECT_EQ(GetControlItemCount(50), 3);
        InsertControlItem(50, 1, "Renamed");
        EXPECT_EQ(GetControlItemCount(50), 3);
        GetControlItemText(50, 1, item);
        EXPECT_STREQ(item, "Renamed");
        InsertControlItem(50, -1, "S");
        EXPECT_EQ(GetControlItemCount(50), 4);
        InsertControlItem(50, 5, "T");
        EXPECT_EQ(GetControlItemCount(50), 5);
        GetControlItemText(50, 4, item);
        EXPECT_STREQ(item, "T");
        // a combo box also appends to its stored list
        EXPECT_EQ(InsertControlItem(51, 0, "zero"), 0);
        EXPECT_EQ(GetControlItemCount(51), 2);
        EXPECT_STREQ(GetControlText(51), "one\nzero\n");
        EXPECT_EQ(InsertControlItem(53, -1, "m"), 2);
        EXPECT_EQ(InsertControlItem(52, 3, "d"), 3);
        EXPECT_EQ(GetControlItemCount(52), 4);
        EXPECT_EQ(InsertControlItem(HC_PROGRESS, 0, "x"), -1);   // no items
        EXPECT_EQ(SetControlTopItem(53, 1), 1);
        EXPECT_EQ(GetControlTopItem(53), 1);
        EXPECT_EQ(IsComboDroppedDown(51), 0);
        EXPECT_EQ(IsComboDroppedDown(53), 0);
        EXPECT_EQ(GetControlTopItem(52), 0);
        EXPECT_NE(SetControlTopItem(52, 2), 0);
        // icon spacing: -1 keeps a dimension; the previous spacing is returned
        DWORD before = (DWORD)SendMessageA(Main(52), LVM_GETITEMSPACING, FALSE, 0);
        EXPECT_EQ((DWORD)SetControlItemSpacing(52, 80, -1, 0), before);
        DWORD after = (DWORD)SendMessageA(Main(52), LVM_GETITEMSPACING, FALSE, 0);
        EXPECT_EQ(LOWORD(after), 80);
        EXPECT_EQ(HIWORD(after), HIWORD(before));
        // list view groups, where the common controls keep them (the classic list view of
        // the test prefix has none: every call then passes on its answer, 0)
        EXPECT_EQ(GetListViewMode(52), LV_VIEW_ICON);
        int first = InsertListViewGroup(52, 7, "Seven");
        InsertListViewGroup(52, 9, std::string(600, 'h').c_str());
        if (GetListViewGroupCount(52) == 2) {
            EXPECT_EQ(first, 0);
            EnableListViewGroups(52, 1);
            SetListViewItemGroup(52, 0, 7);
            SetListViewGroupState(52, 7, 1);
            EXPECT_EQ(GetListViewGroupState(52, 7), 1);
            SetListViewGroupState(52, 7, 0x10);   // focused, still collapsed
            EXPECT_EQ(GetListViewGroupState(52, 7) & 1, 1);
            SetListViewGroupState(52, 7, 0);
            EXPECT_EQ(GetListViewGroupState(52, 7) & 1, 0);
        } else {
            EXPECT_EQ(GetListViewGroupCount(52), 0);
            EXPECT_EQ(GetListViewGroupState(52, 7), 0);
        }
        // image lists lent to the list view
        EXPECT_EQ(SetListViewImageList(52, 3), 0);
        ASSERT_NE(CreateImageListSlot(3, 16, 16, 2, 2, 0), nullptr);
        EXPECT_EQ(SetListViewImageList(52, 3), 1);
        EXPECT_EQ((HIMAGELIST)SendMessageA(Main(52), LVM_GETIMAGELIST, LVSIL_NORMAL, 0), GetImageListSlot(3));
        HDC screen = GetDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
        ReleaseDC(nullptr, screen);
        EXPECT_EQ(PutImageListImage(3, 5, bitmap, nullptr), 0);   // appended at 0
        EXPECT_EQ(PutImageListImage(3, 0, bitmap, nullptr), 1);   // replaced
        EXPECT_EQ(ImageList_GetImageCount(GetImageListSlot(3)), 1);
        EXPECT_NE(SetListViewItemImage(52, 1, 0), 0);
        DeleteObject(bitmap);
        EXPECT_EQ(CreateImageListSlot(11, 16, 16, 2, 2, 0), nullptr);
        EXPECT_EQ(CreateImageListSlot(2, 16, 16, 0, 2, 0), nullptr);
        // the list view's text colour
        EXPECT_EQ(SetControlTextColor(52, RGB(0, 0, 255)), 1);
        EXPECT_EQ((COLORREF)SendMessageA(Main(52), LVM_GETTEXTCOLOR, 0, 0), RGB(0, 0, 255));
        // destroying the list view leaves the lent image list alive
        DestroyControl(52);
        EXPECT_EQ(ImageList_GetImageCount(GetImageListSlot(3)), 1);
        EXPECT_EQ(DestroyImageListSlot(3), 1);
        EXPECT_EQ(DestroyImageListSlot(3), 0);
    };
    Run();
}

#if QV_CONTROL_SLOTS == 256
// Deleting items changes only the window's list: the stored text gives every item back.
TEST_F(ControlsWindowTest, DeletedItemsLeaveTheStoredListAndValue)
{
    gBuild = [] {
        CreateControl(50, CK_TAB, "P\nQ\nR\nS", 20, 20, 150, 40, 0, 0, 0, 3);
        CreateControl(51, CK_COMBOBOX, "one\ntwo\nthree", 20, 70, 60, 60, CBS_DROPDOWNLIST, 0, 0, 3);
        CreateControl(53, CK_LISTBOX, "k\nl\nm", 20, 90, 60, 30, 0, 0, 0, 3);
        CreateControl(54, CK_CHECKBOX, "c", 100, 90, 60, 10, 0, 0, 0, 3);
    };
    gCheck = [] {
        char item[CONTROL_TEXT_CHARS];
        SetControlValue(50, 2);
        // "P", "R" and "S" go: "Q" is left, the value and the stored text stay
        EXPECT_NE(DeleteControlItem(50, 0), 0);
        EXPECT_NE(DeleteControlItem(50, 1), 0);
        EXPECT_NE(DeleteControlItem(50, 1), 0);
        EXPECT_EQ(GetControlItemCount(50), 1);
        GetControlItemText(50, 0, item);
        EXPECT_STREQ(item, "Q");
        EXPECT_EQ(GetControlValue(50), 2);
        EXPECT_STREQ(GetControlText(50), "P\nQ\nR\nS");
        SetControlText(50, GetControlText(50));
        EXPECT_EQ(GetControlItemCount(50), 4);
        // a combo box and a list box answer with the items left
        EXPECT_EQ(DeleteControlItem(51, 1), 2);
        EXPECT_EQ(GetControlItemCount(51), 2);
        EXPECT_STREQ(GetControlText(51), "one\ntwo\nthree");
        EXPECT_EQ(DeleteControlItem(53, 0), 2);
        // other kinds, empty slots and indexes out of range do nothing
        EXPECT_EQ(DeleteControlItem(54, 0), 0);
        EXPECT_EQ(DeleteControlItem(77, 0), 0);
        EXPECT_EQ(DeleteControlItem(256, 0), 0);
        EXPECT_EQ(DeleteControlItem(-1, 0), 0);
    };
    Run();
}
#endif

// The list view's own procedure (used with visual styles): without groups, Right and Left
// at the end of a row move to the next or previous item and take the key.
TEST_F(ControlsWindowTest, ListViewArrowKeysWalkTheItemsWithoutGroups)
{
    gBuild = [] {
        CreateControl(55, CK_LISTVIEW, "", 20, 20, 100, 60, LVS_REPORT, 0, 0, 3);
        SetControlText(55, "a\nb\nc");
    };
    gCheck = [] {
        HWND view = Main(55);
        LONG_PTR previous = GetWindowLongPtrA(view, GWLP_WNDPROC);
        if (previous != (LONG_PTR)ListViewSubclassProc) {
            SetWindowLongPtrA(view, GWLP_WNDPROC, (LONG_PTR)ListViewSubclassProc);
            SetWindowLongPtrA(view, GWLP_USERDATA, previous);
        }
        SetControlValue(55, 0);
        EXPECT_EQ(SendMessageA(view, WM_KEYDOWN, VK_RIGHT, 0), 1);
        EXPECT_EQ(GetControlValue(55), 1);
        SendMessageA(view, WM_KEYDOWN, VK_RIGHT, 0);
        SendMessageA(view, WM_KEYDOWN, VK_RIGHT, 0);   // nothing after the last
        EXPECT_EQ(GetControlValue(55), 2);
        SendMessageA(view, WM_KEYDOWN, VK_LEFT, 0);
        EXPECT_EQ(GetControlValue(55), 1);
        EXPECT_EQ(SendMessageA(view, LVM_GETITEMSTATE, 1, LVIS_SELECTED), LVIS_SELECTED);
        // other messages reach the list view's own procedure
        EXPECT_EQ(SendMessageA(view, LVM_GETITEMCOUNT, 0, 0), 3);
    };
    Run();
}

// ------------------------------------------------------------------ sheets and states

TEST_F(ControlsWindowTest, ControlsOnSheetsShowOnlyWhileTheirOwnersShowThem)
{
    gBuild = [] {
        CreateControl(27, CK_TAB, "Zero\nOne\nTwo", 10, 10, 200, 120, 0, 0, 0, 3);
        CreateControl(60, CK_TEXT, "On sheet 2", 20, 40, 80, 8, 0, 0, 0, 3);
        PutControlOnSheet(60, 27, 2);
        CreateControl(40, CK_LISTBAR, "A\nB", 20, 30, 90, 10, 0, 0, 0, 3);
        PutControlOnSheet(40, 27, 0);
        CreateControl(61, CK_SLIDER, "Level", 60, 50, 90, 8, 0, 0, 0, 3);
        PutControlOnSheet(61, 40, 1);
        CreateControl(62, CK_TRACKBAR, "", 20, 70, 90, 10, 0, 0, 0, 3);
        PutControlOnSheet(62, 27, 0);
        CreateControl(63, CK_GROUPBOX, "Group", 20, 90, 90, 30, 0, 0, 0, 3);
        PutControlOnSheet(63, 40, 0);
        CreateControl(64, CK_COMBOBOX, "c", 20, 120, 60, 30, CBS_DROPDOWNLIST, 0, 0, 3);
    };
    gCheck = [] {
        HWND text = Main(60), slider = Main(61);
        HWND box = Child(VALUE_BOX_WINDOW_ID + 61), label = Child(LABEL_WINDOW_ID + 61);
        // the tab shows sheet 0: the text on sheet 2 is hidden
        EXPECT_EQ(GetControlValue(27), 0);
        EXPECT_FALSE(Shown(text));
        SetControlValue(27, 2);
        EXPECT_TRUE(Shown(text));
        EXPECT_TRUE(Enabled(text));
        EXPECT_EQ(GetEffectiveControlState(60), 3);
        // the slider lies on sheet 1 of the list bar, which lies on sheet 0 of the tab
        EXPECT_FALSE(Shown(slider));
        SetControlValue(40, 1);
        EXPECT_FALSE(Shown(slider));   // the tab still shows sheet 2
        SetControlValue(27, 0);
        EXPECT_FALSE(Shown(text));
        EXPECT_TRUE(Shown(slider));
        EXPECT_TRUE(Shown(box));
        EXPECT_TRUE(Shown(label));
        EXPECT_TRUE(Enabled(slider));
        SetControlValue(40, 0);
        EXPECT_FALSE(Shown(slider));
        EXPECT_FALSE(Shown(box));
        EXPECT_FALSE(Shown(label));
        SetControlValue(40, 1);
        // a disabled tab: its members show disabled, through the list bar too
        EXPECT_EQ(SetControlState(27, 1), 3);
        EXPECT_TRUE(Shown(slider));
        EXPECT_FALSE(Enabled(slider));
        EXPECT_FALSE(Enabled(box));
        EXPECT_FALSE(Enabled(label));
        EXPECT_EQ(GetEffectiveControlState(61), 1);
        // enabled but hidden on a disabled owner: the numeric minimum shows it disabled
        SetControlState(61, 2);
        EXPECT_TRUE(Shown(slider));
        EXPECT_FALSE(Enabled(slider));
        SetControlState(27, -1);
        EXPECT_FALSE(Shown(slider));
        EXPECT_EQ(GetControlState(61), 2);
        SetControlState(61, -1);
        EXPECT_EQ(GetControlState(61), -1);
        EXPECT_TRUE(Shown(slider));
        SetControlState(61, 6);
        EXPECT_EQ(GetControlState(61), 2);
        SetControlState(61, -1);
        // a hidden owner hides its members
        SetControlState(27, 0);
        EXPECT_FALSE(Shown(Main(40)));
        EXPECT_FALSE(Shown(slider));
        SetControlState(27, -1);
        EXPECT_TRUE(Shown(slider));
        // a combo box is no owner; owner -1 takes a control off its sheet
        EXPECT_EQ(PutControlOnSheet(60, 64, 0), 0);
        EXPECT_EQ(GetSheetOwner(60, 0), 27);
        EXPECT_EQ(PutControlOnSheet(60, -1, 5), 1);
        EXPECT_EQ(GetSheetOwner(60, 1), 5);
        EXPECT_TRUE(Shown(text));
        // members take the sheet's background: the track bar its tab's, the group box the
        // colour of the list bar's own owner
        COLORREF face = GetSysColor(COLOR_BTNFACE);
        EXPECT_EQ(GetControlBackColor(27), face);
        EXPECT_EQ(Slot(62).backColor, face);
        EXPECT_EQ(Slot(63).backColor, face);
        // a slot destroyed and made again is taken off its sheet
        CreateControl(61, CK_SLIDER, "Level", 60, 50, 90, 8, 0, 0, 0, 3);
        EXPECT_EQ(GetSheetOwner(61, 0), -1);
        EXPECT_TRUE(Shown(Main(61)));
    };
    Run();
}

// ------------------------------------------------------------------ re-creation and destruction

TEST_F(ControlsWindowTest, RecreatingASlotKeepsWhatItShouldAndResetsTheRest)
{
    gBuild = [] {
        CreateControl(70, CK_COMBOBOX, "a\nb", 20, 20, 60, 40, CBS_DROPDOWNLIST, 0, 0, 3);
        SetControlLabel(70, "Combo label");
        CreateControl(71, CK_TAB, "x\ny", 150, 20, 100, 60, 0, 0, 0, 3);
    };
    gCheck = [] {
        const int n = 70;
        ControlEntry &c = gParameterBlock->controls[n];
        // re-made as a slider with its settings changed
        ASSERT_EQ(CreateControl(n, CK_SLIDER, "Old", 20, 20, 90, 8, 0, 0, 0, 3), 1);
        SetControlGamma(n, 150);
        SetControlDefault(n, 7);
        c.homeX = 11;
        c.homeY = 12;
        c.homeW = 13;
        c.homeH = 14;
        SetHomeSheet(n, 71, 1);
        SetValueBoxSize(n, 30, 12);
        SetControlRange(n, 10, 90);
        SetControlValue(n, 50);
        SetControlLineStep(n, 3);
        SetControlPageStep(n, 30);
        SetControlDivisor(n, 10);
        SetControlBackColor(n, RGB(1, 2, 3));
        SetControlTextColor(n, RGB(4, 5, 6));
        SetControlTheme(n, TM_CLASSIC);
        SetLinkedControl(n, 33);
        SetControlTooltip(n, "tip", 0);
        PutControlOnSheet(n, 71, 1);
        SetControlAnchor(n, AF_LEFT | AF_BOTTOM);
        int tools = (int)SendMessageA(gFilterWindow.tooltipWindow, TTM_GETTOOLCOUNT, 0, 0);
        EXPECT_EQ(tools, 2);   // the slider and its value box
        HWND oldBox = Child(VALUE_BOX_WINDOW_ID + n);
        ASSERT_NE(oldBox, nullptr);

        // ... and made again as a check box
        ASSERT_EQ(CreateControl(n, CK_CHECKBOX, "New", 20, 20, 60, 8, BS_AUTOCHECKBOX, 0, 0, 3), 1);
        // kept
        EXPECT_EQ(c.gamma, 150);
        EXPECT_EQ(GetControlDefault(n), 7);
        EXPECT_EQ(c.homeX, 11);
        EXPECT_EQ(c.homeH, 14);
        EXPECT_EQ(GetHomeSheet(n, 0), 71);
        EXPECT_EQ(GetHomeSheet(n, 1), 1);
        EXPECT_EQ(c.valueBoxWidth, 30);
        EXPECT_STREQ(c.labelText, "Combo label");
        EXPECT_EQ(c.themeMode, TM_CLASSIC);
        EXPECT_EQ(c.linkedControl, 33);
        // reset
        EXPECT_EQ(GetControlValue(n), 0);
        EXPECT_EQ(GetControlRange(n, 0), 0);
        EXPECT_EQ(GetControlRange(n, 1), 2);
        EXPECT_EQ(c.lineStep, 1);
        EXPECT_EQ(c.pageStep, 10);
        EXPECT_EQ(c.divisor, 1);
        EXPECT_EQ(c.backColor, COLOR_NONE);
        EXPECT_EQ(c.textColor, GetSysColor(COLOR_WINDOWTEXT));
        EXPECT_STREQ(c.tooltip, "");
        EXPECT_EQ(GetSheetOwner(n, 0), -1);
        EXPECT_EQ(GetSheetOwner(n, 1), -1);
        EXPECT_EQ(c.anchorFlags, AF_RIGHT);
        EXPECT_EQ(c.anchorDistX, GetClientWidthDU() - 60 - 20);
        // the old windows and tools are gone, the new window is a check box
        EXPECT_FALSE(IsWindow(oldBox));
        EXPECT_EQ(Child(LABEL_WINDOW_ID + n), nullptr);
        EXPECT_EQ(_stricmp(ClassOf(Main(n)).c_str(), "Button"), 0);
        EXPECT_EQ(TextOf(Main(n)), "New");
        EXPECT_EQ(SendMessageA(gFilterWindow.tooltipWindow, TTM_GETTOOLCOUNT, 0, 0), 0);

        // destroyed: free, windows gone
        EXPECT_EQ(DestroyControl(n), 1);
        EXPECT_EQ(Main(n), nullptr);
        EXPECT_EQ(GetControlKind(n), 0);
        EXPECT_EQ(GetControlValue(n), 0);
        EXPECT_EQ(DestroyControl(n), 1);
        // the template frame: its item goes, the slot stays in use with state 0
        ASSERT_NE(Child(IDI_PREVIEW_FRAME), nullptr);
        EXPECT_EQ(DestroyControl(HC_PREVIEW_FRAME), 1);
        EXPECT_EQ(Child(IDI_PREVIEW_FRAME), nullptr);
        EXPECT_EQ(Slot(HC_PREVIEW_FRAME).inUse, 1);
        EXPECT_EQ(Slot(HC_PREVIEW_FRAME).state, 0);
        EXPECT_NE(Child(IDI_PREVIEW_AREA), nullptr);
        EXPECT_EQ(CreateControl(HC_PREVIEW_FRAME, CK_GROUPBOX, "New frame", 3, 0, 232, 160, 0, 0, 0, 3), 1);
        EXPECT_NE(Main(HC_PREVIEW_FRAME), nullptr);
        EXPECT_EQ(GetControlKind(HC_PREVIEW_FRAME), CK_GROUPBOX);
        // the zoom group's three items go together
        EXPECT_EQ(DestroyControl(HC_ZOOM), 1);
        EXPECT_EQ(Child(IDI_ZOOM_IN), nullptr);
        EXPECT_EQ(Child(IDI_ZOOM_OUT), nullptr);
        EXPECT_EQ(Child(IDI_ZOOM_READOUT), nullptr);
    };
    Run();
}

// After the window has closed, the values stay readable and setters touch no window.
TEST_F(ControlsWindowTest, ValuesOutliveTheWindow)
{
    gBuild = [] {
        CreateControl(80, CK_SLIDER, "", 20, 20, 90, 8, 0, 0, 0, 3);
        SetControlValue(80, 77);
    };
    Run();
    EXPECT_EQ(GetControlValue(80), 77);
    EXPECT_EQ(GetControlKind(80), CK_SLIDER);
    EXPECT_EQ(SetControlValue(80, 300), 77);   // clamped by the stored range, no window
    EXPECT_EQ(GetControlValue(80), 255);
    EXPECT_EQ(SetControlText(80, "after"), 0);
    EXPECT_STREQ(GetControlText(80), "after");
}

// ------------------------------------------------------------------ images

std::string TempFolder()
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    std::string path = std::string(folder) + "qv_controls_test_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(path.c_str(), nullptr);
    return path + "\\";
}

void WriteBytes(const std::string &path, const std::vector<unsigned char> &bytes)
{
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// A small enhanced metafile drawn with GDI, as a file's bytes.
std::vector<unsigned char> MakeEmfBytes()
{
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    Rectangle(dc, 0, 0, 40, 30);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    UINT size = GetEnhMetaFileBits(emf, 0, nullptr);
    std::vector<unsigned char> bytes(size);
    GetEnhMetaFileBits(emf, size, bytes.data());
    DeleteEnhMetaFile(emf);
    return bytes;
}

// A Windows metafile with the placeable header; sizeWords overrides the header's size field.
std::vector<unsigned char> MakePlaceableWmf(uint32_t sizeWords = 0)
{
    HDC dc = CreateMetaFileA(nullptr);
    Rectangle(dc, 0, 0, 40, 30);
    LineTo(dc, 20, 20);
    HMETAFILE wmf = CloseMetaFile(dc);
    UINT size = GetMetaFileBitsEx(wmf, 0, nullptr);
    std::vector<unsigned char> bytes(22 + size, 0);
    GetMetaFileBitsEx(wmf, size, bytes.data() + 22);
    DeleteMetaFile(wmf);
    uint32_t key = 0x9AC6CDD7;
    memcpy(bytes.data(), &key, 4);
    bytes[14] = 0xA0;   // 1440 units an inch
    bytes[15] = 0x05;
    if (sizeWords)
        memcpy(bytes.data() + 22 + 6, &sizeWords, 4);
    while (bytes.size() < 100)
        bytes.push_back(0);
    return bytes;
}

TEST_F(ControlsWindowTest, PicturesFromResourcesAndFilesAndTheirMessages)
{
    std::string folder = TempFolder();
    std::string emf = folder + "drawing.emf", wmf = folder + "drawing.wmf", lying = folder + "lying.wmf",
                shortFile = folder + "short.wmf";
    WriteBytes(emf, MakeEmfBytes());
    WriteBytes(wmf, MakePlaceableWmf());
    std::vector<unsigned char> lyingBytes = MakePlaceableWmf(5000);
    WriteBytes(lying, lyingBytes);
    WriteBytes(shortFile, std::vector<unsigned char>(50, 1));
    MessageBoxAnswerer answerer(IDOK, {"Error"});
    std::vector<int> results;
    gBuild = [] {
        CreateControl(90, CK_METAFILE, "", 20, 20, 40, 30, SS_ENHMETAFILE, 0, 0, 3);
        CreateControl(91, CK_BITMAP, "", 80, 20, 40, 30, SS_BITMAP, 0, 0, 3);
        CreateControl(92, CK_ICON, "", 140, 20, 40, 30, SS_ICON, 0, 0, 3);
        CreateControl(93, CK_BUTTON, "", 200, 20, 40, 30, BS_BITMAP, 0, 0, 3);
        CreateControl(94, CK_IMAGE, "", 260, 20, 40, 30, SS_NOTIFY, 0, 0, 3);
    };
    gCheck = [&] {
        auto shown = [](int n, UINT type) { return SendMessageA(Main(n), STM_GETIMAGE, type, 0) != 0; };
        // good metafiles: a file of each kind and a resource
        results.push_back(SetControlImage(90, emf.c_str(), 0));
        EXPECT_TRUE(shown(90, IMAGE_ENHMETAFILE));
        results.push_back(SetControlImage(90, wmf.c_str(), 0));
        EXPECT_TRUE(shown(90, IMAGE_ENHMETAFILE));
        results.push_back(SetControlImage(90, "VALID_META", 0));
        EXPECT_TRUE(shown(90, IMAGE_ENHMETAFILE));
        EXPECT_EQ(answerer.Seen().size(), 0u);
        // bad ones: refused with their messages, nothing shown, the name kept
        results.push_back(SetControlImage(90, lying.c_str(), 0));
        EXPECT_FALSE(shown(90, IMAGE_ENHMETAFILE));
        EXPECT_STREQ(GetControlImageName(90), lying.c_str());
        results.push_back(SetControlImage(90, shortFile.c_str(), 0));
        results.push_back(SetControlImage(90, "SHORT_META", 0));
        results.push_back(SetControlImage(90, "LYING_META", 0));
        results.push_back(SetControlImage(90, "no_such_metafile.wmf", 0));
        // bitmaps and icons from resources, and missing ones
        results.push_back(SetControlImage(91, "CONTROLS_TEST_BITMAP", 0));
        EXPECT_TRUE(shown(91, IMAGE_BITMAP));
        results.push_back(SetControlImage(92, "CONTROLS_TEST_ICON", 0));
        EXPECT_TRUE(shown(92, IMAGE_ICON));
        results.push_back(SetControlImage(93, "CONTROLS_TEST_BITMAP", 0));
        EXPECT_NE(SendMessageA(Main(93), BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
        results.push_back(SetControlImage(91, "no_such_bitmap.bmp", 0));
        results.push_back(SetControlImage(92, "no_such_icon.ico", 0));
        // an empty name removes the picture
        SetControlImage(91, "CONTROLS_TEST_BITMAP", 0);
        results.push_back(SetControlImage(91, "", 0));
        EXPECT_FALSE(shown(91, IMAGE_BITMAP));
        EXPECT_STREQ(GetControlImageName(91), "");
        // a picture control only keeps the name; the control stays where it was
        results.push_back(SetControlImage(94, "CONTROLS_TEST_BITMAP", 66));
        EXPECT_EQ(GetControlPosition(94, 0), 260);
        EXPECT_EQ(Slot(94).imageOption, 66);
    };
    Run();
    EXPECT_EQ(results, (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1}));
    std::vector<std::string> texts;
    for (const SeenBox &box : answerer.Seen()) {
        EXPECT_EQ(box.caption, "Error");
        texts.push_back(box.text);
    }
    int available = (int)lyingBytes.size() - 22;
    std::vector<std::string> expected = {
        "Metafile is too small (" + std::to_string(available) + " instead of 10000)",
        "Could not load metafile " + lying,
        "Metafile is too short (50 bytes)",
        "Could not load metafile " + shortFile,
        "VXMETAFILE resource is too short (8 bytes)",
        "Could not load metafile SHORT_META",
        "VXMETAFILE resource is too small (98 instead of 8192)",
        "Could not load metafile LYING_META",
        "Could not load metafile no_such_metafile.wmf",
        "Could not load bitmap no_such_bitmap.bmp",
        "Could not load icon no_such_icon.ico",
    };
    EXPECT_EQ(texts, expected);
    for (const std::string &f : {emf, wmf, lying, shortFile})
        DeleteFileA(f.c_str());
    RemoveDirectoryA(folder.c_str());
}

// ------------------------------------------------------------------ colours, fonts, styles

TEST_F(ControlsWindowTest, ColoursFontsStylesAndThemes)
{
    gBuild = [] {
        CreateControl(100, CK_TEXT, "Text", 20, 20, 60, 8, 0, 0, 0, 3);
        CreateControl(101, CK_LISTBOX, "a\nb", 20, 40, 60, 30, 0, 0, 0, 3);
        CreateControl(102, CK_SLIDER, "Label", 80, 80, 90, 8, 0, 0, 0, 3);
        CreateControl(103, CK_CHECKBOX, "Box", 20, 100, 60, 8, BS_AUTOCHECKBOX, 0, 0, 3);
        CreateControl(104, CK_COMBOBOX, "x", 120, 20, 60, 30, CBS_DROPDOWNLIST, 0, CP_EXTENDED_UI, 3);
        CreateControl(105, CK_LISTBOX, "hidden", 120, 60, 60, 30, 0, 0, 0, 0);
    };
    gCheck = [] {
        EXPECT_EQ(SetFontSlot(3, 20, 1, 0, "Arial"), 1);
        EXPECT_EQ(SetControlFont(100, 3), 1);
        EXPECT_EQ((HFONT)SendMessageA(Main(100), WM_GETFONT, 0, 0), GetFontSlot(3));
        EXPECT_EQ(SetControlFont(101, 3), 1);
        EXPECT_TRUE(Shown(Main(101)));
        EXPECT_EQ(SetControlFont(105, 3), 1);
        EXPECT_FALSE(Shown(Main(105)));   // a hidden list stays hidden
        EXPECT_EQ(GetControlState(105), 0);
        HFONT before = (HFONT)SendMessageA(Main(102), WM_GETFONT, 0, 0);
        EXPECT_EQ(SetControlFont(102, 3), 1);   // a slider's label only
        EXPECT_EQ((HFONT)SendMessageA(Child(LABEL_WINDOW_ID + 102), WM_GETFONT, 0, 0), GetFontSlot(3));
        EXPECT_EQ((HFONT)SendMessageA(Main(102), WM_GETFONT, 0, 0), before);
        EXPECT_EQ(SetControlFont(100, 9), 0);
        EXPECT_EQ(Slot(100).font, nullptr);

        EXPECT_EQ(SetControlTextColor(100, RGB(255, 0, 0)), 1);   // the text shown again
        EXPECT_EQ(GetControlTextColor(100), RGB(255, 0, 0));
        EXPECT_EQ(SetControlBackColor(100, RGB(0, 128, 0)), 1);
        EXPECT_EQ(GetControlBackColor(100), RGB(0, 128, 0));
        EXPECT_EQ(SetControlBackColor(100, COLOR_NONE), 1);
        EXPECT_EQ(GetControlBackColor(100), COLOR_NONE);
        // the preview keeps its colour for -1 but the window is repainted
        SetControlBackColor(HC_PREVIEW, RGB(30, 30, 30));
        EXPECT_NE(SetControlBackColor(HC_PREVIEW, COLOR_NONE), 0);
        EXPECT_EQ(GetControlBackColor(HC_PREVIEW), RGB(30, 30, 30));

        EXPECT_NE(AddControlStyle(100, WS_BORDER), 0);
        EXPECT_NE(GetWindowLongA(Main(100), GWL_STYLE) & WS_BORDER, 0);
        EXPECT_NE(Slot(100).style & WS_BORDER, 0);
        EXPECT_NE(RemoveControlStyle(100, WS_BORDER), 0);
        EXPECT_EQ(GetWindowLongA(Main(100), GWL_STYLE) & WS_BORDER, 0);
        EXPECT_NE(AddControlExStyle(100, WS_EX_STATICEDGE), 0);
        EXPECT_NE(GetWindowLongA(Main(100), GWL_EXSTYLE) & WS_EX_STATICEDGE, 0);
        EXPECT_NE(RemoveControlExStyle(100, WS_EX_STATICEDGE), 0);
        EXPECT_EQ(GetWindowLongA(Main(100), GWL_EXSTYLE) & WS_EX_STATICEDGE, 0);

        // the combo box's extended keyboard interface follows its property
        EXPECT_EQ(SendMessageA(Main(104), CB_GETEXTENDEDUI, 0, 0), TRUE);
        EXPECT_EQ(ClearControlProperties(104, CP_EXTENDED_UI), CP_EXTENDED_UI);
        EXPECT_EQ(SendMessageA(Main(104), CB_GETEXTENDEDUI, 0, 0), FALSE);
        EXPECT_EQ(SetControlProperties(104, CP_EXTENDED_UI | CP_HOVER_EVENTS), 0);
        EXPECT_EQ(SendMessageA(Main(104), CB_GETEXTENDEDUI, 0, 0), TRUE);

        // themes: stored as -1, 0 or 1; a classic check box on the button face turns transparent
        SetControlTheme(102, 5);
        EXPECT_EQ(Slot(102).themeMode, TM_EXPLORER);
        SetControlTheme(102, TM_FOLLOW_DIALOG);
        EXPECT_EQ(Slot(102).themeMode, TM_FOLLOW_DIALOG);
        SetControlBackColor(103, GetSysColor(COLOR_BTNFACE));
        SetControlTheme(103, TM_CLASSIC);
        EXPECT_EQ(Slot(103).backColor, COLOR_NONE);

        EXPECT_EQ(SetControlMarker(100, 1), 1);
        EXPECT_EQ(SetControlAction(100, ACT_NONE), ACT_UPDATE_PREVIEW);
        EXPECT_EQ(GetSystemColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW));
    };
    Run();
}

TEST_F(ControlsWindowTest, TooltipsFollowTheirControls)
{
    gBuild = [] {
        CreateControl(110, CK_SLIDER, "", 20, 20, 90, 8, 0, 0, 0, 3);
        CreateControl(111, CK_BUTTON, "B", 20, 40, 40, 12, 0, 0, 0, 3);
    };
    gCheck = [] {
        HWND tips = gFilterWindow.tooltipWindow;
        auto textOf = [&](HWND window) {
            char text[512] = "";
            TOOLINFOA info = {};
            info.cbSize = sizeof info;
            info.hwnd = gFilterWindow.window;
            info.uId = (UINT_PTR)window;
            info.lpszText = text;
            SendMessageA(tips, TTM_GETTEXTA, sizeof text, (LPARAM)&info);
            return std::string(text);
        };
        EXPECT_EQ(SetControlTooltip(111, nullptr, 0), 1);   // nothing to send
        EXPECT_EQ(SetControlTooltip(111, "", 0), 1);
        EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 0);
        // a slider's tip is on the slider and on its value box, expanded
        SetControlTooltip(110, "Width: &lt;!w&gt;", 0);
        EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 2);
        std::string expanded = textOf(Main(110));
        EXPECT_EQ(expanded.substr(0, 8), "Width: <");
        EXPECT_EQ(textOf(Child(VALUE_BOX_WINDOW_ID + 110)), expanded);
        EXPECT_STREQ(Slot(110).tooltip, "Width: &lt;!w&gt;");
        SetControlTooltip(110, "Changed", 0);
        EXPECT_EQ(textOf(Main(110)), "Changed");
        EXPECT_EQ(textOf(Child(VALUE_BOX_WINDOW_ID + 110)), "Changed");
        // a long text is stored cut to 127 characters; the tool gets it whole (the tooltip
        // window hands back only its first 79 characters)
        std::string longText(100, 't');
        longText += std::string(100, 'u');
        SetControlTooltip(111, longText.c_str(), 0);
        EXPECT_EQ(strlen(Slot(111).tooltip), 127u);
        std::string shown = textOf(Main(111));
        EXPECT_GE(shown.size(), 79u);
        EXPECT_EQ(longText.compare(0, shown.size(), shown), 0);
        // an empty text removes both tools of the slider and clears the stored text
        SetControlTooltip(110, "", 0);
        EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
        EXPECT_STREQ(Slot(110).tooltip, "");
        // the preview is a rectangle of the filter window
        SetControlTooltip(HC_PREVIEW, "Preview", 0);
        EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 2);
        SetControlTooltip(HC_PREVIEW, nullptr, 0);
        EXPECT_EQ(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
    };
    Run();
}

} // namespace
