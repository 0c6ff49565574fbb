// Grisella's filter window as BuildControls leaves it, in the visual-style branch of the Wine
// prefix the program runs in (the default prefix: the classic look; tools/themed-exec.sh: the
// user's visual style on): every control of the table with its kind, texts, place in dialog
// units and in the real window's pixels, range, value, default and the rest of its row; the
// controls that need a closer look, one by one with the values they must have; the sheets
// that show on each page; and the switch to German and back.
#include "grisella_window.h"
#include "framework/control_table.h"
#include "framework/language_texts.h"
#include "framework/system_info.h"
#include "framework/text_resource_checks.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"
#include "imaging/threads.h"
#include "products/black_white/render_controls.h"

#include <map>
#include <sstream>
#include <vector>

using namespace grisella_test;

// The product callbacks besides BuildControls (the product's own, from its library): they
// leave the window as BuildControls made it.
int HandleControlEvent(FilterState *, int control, int event, int)
{
    if (event == EV_FIRST_SHOWN)
        PostMessageA(gFilterWindow.window, WM_TIMER, TID_USER_FIRST + kCheckTimer, 0);
    if (event == EV_TIMER && control == kCheckTimer) {
        if (gCheck)
            gCheck();
        gChecked = true;
        return 1;
    }
    return 0;
}
int ProductInit(FilterState *) { return 1; }
int BeforeRender(FilterState *) { return 0; }
int RenderImage(FilterState *) { return 1; }
int AfterRender(FilterState *) { return 1; }
const char *GetAboutText() { return kBlackWhiteProfile.aboutText; }

namespace {

const EffectsWindow &kWindow = kBlackWhiteWindow;

const ControlEntry &Entry(int n) { return gParameterBlock->controls[n]; }

bool IsTemplateItem(int kind) { return kind == CK_PROGRESS || kind == CK_ZOOM || kind == CK_PREVIEW; }

bool IsListKind(int kind) { return kind == CK_COMBOBOX || kind == CK_LISTBAR || kind == CK_TAB || kind == CK_TOOLBAR; }

// The system the window was built on.
struct Branch {
    bool visualStyles, vista;
    bool Classic() const { return !(visualStyles && vista); }   // the closing pass ran
};
Branch CurrentBranch() { return {AreVisualStylesActive() != 0, GetWindowsVersionClass() > 10}; }

std::vector<std::string> Lines(const std::string &text, char separator = '\n')
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line, separator))
        lines.push_back(line);
    if (!text.empty() && text.back() == separator)
        lines.push_back("");
    return lines;
}

// Where a row's control stands on this system, in dialog units.
ControlPlace ExpectedPlace(const ControlRow &row, const Branch &branch)
{
    ControlPlace p = row.place;
    if (!branch.visualStyles)
        for (size_t i = 0; i < kWindow.classicCount; i++)
            if (kWindow.classic[i].n == row.n) {
                const ControlPlace &v = kWindow.classic[i].place;
                if (v.x >= 0) p.x = v.x;
                if (v.y >= 0) p.y = v.y;
                if (v.w >= 0) p.w = v.w;
                if (v.h >= 0) p.h = v.h;
            }
    if (p.w < 0)
        p.w = 90;   // the default size of sliders and check boxes
    if (p.h < 0)
        p.h = 8;
    if (branch.Classic() && row.kind == CK_SLIDER)
        p.h = 7;
    if (branch.Classic() && row.kind == CK_LISTBAR)
        p.w += 2;
    return p;
}

const char *ExpectedImage(const ControlRow &row, const Branch &branch)
{
    if (!branch.visualStyles)
        for (size_t i = 0; i < kWindow.classicCount; i++)
            if (kWindow.classic[i].n == row.n && kWindow.classic[i].image)
                return kWindow.classic[i].image;
    return row.image;
}

int ExpectedState(const ControlRow &row, const Branch &branch)
{
    if (row.flags & CTF_HIDDEN)
        return 0;
    if (row.n == kWindow.vistaStylesOnly && branch.Classic())
        return 0;
    if (row.n == kWindow.multiCpuSwitch && GetCpuCount() == 1)
        return CS_VISIBLE;
    return -1;
}

int ExpectedAction(const ControlRow &row)
{
    if (row.n == HC_CANCEL)
        return ACT_CANCEL;
    if (row.n == HC_OK)
        return ACT_OK;
    if (row.flags & CTF_UPDATE)
        return ACT_UPDATE_PREVIEW;
    if (row.flags & CTF_NO_ACTION)
        return ACT_NONE;
    switch (row.kind) {
    case CK_COMBOBOX:
    case CK_GROUPBOX:
    case CK_EDIT:
    case CK_TAB:
    case CK_LISTVIEW:
    case CK_TOOLBAR:
        return ACT_NONE;
    }
    return ACT_UPDATE_PREVIEW;
}

const char *ExpectedClass(int kind)
{
    switch (kind) {
    case CK_SLIDER: return "ScrollBar";
    case CK_BUTTON:
    case CK_CHECKBOX:
    case CK_GROUPBOX:
    case CK_OWNERDRAW: return "Button";
    case CK_COMBOBOX: return "ComboBox";
    case CK_TEXT:
    case CK_IMAGE: return "Static";
    case CK_LISTBAR: return "ListBox";
    case CK_TAB: return "SysTabControl32";
    case CK_LISTVIEW: return "SysListView32";
    case CK_TOOLBAR: return "ToolbarWindow32";
    case CK_EDIT: return "Edit";
    }
    return "?";
}

int ResolvedColour(int colour)
{
    if (colour & CT_SYSTEM_COLOUR_BIT)
        return (int)GetSysColor(colour & ~CT_SYSTEM_COLOUR_BIT);
    if (colour & CT_COLOUR_OF_BIT)
        return (int)GetControlBackColor(colour & ~CT_COLOUR_OF_BIT);
    return colour;
}

// The items a list-like control shows, read from its window.
std::vector<std::string> ShownItems(int n)
{
    std::vector<std::string> items;
    int count = GetControlItemCount(n);
    if (GetControlKind(n) == CK_TOOLBAR) {
        count = (int)SendMessageA(MainWindowOf(n), TB_BUTTONCOUNT, 0, 0);
        for (int i = 0; i < count; i++) {
            TBBUTTON button = {};
            SendMessageA(MainWindowOf(n), TB_GETBUTTON, i, (LPARAM)&button);
            char text[256] = "";
            SendMessageA(MainWindowOf(n), TB_GETBUTTONTEXTA, button.idCommand, (LPARAM)text);
            items.push_back(text);
        }
        return items;
    }
    for (int i = 0; i < count; i++) {
        char text[1024] = "";
        GetControlItemText(n, i, text, sizeof text);
        items.push_back(text);
    }
    return items;
}

// The width of a text in a window's font, and the window's inner width, in pixels.
int TextWidth(HWND w, const std::string &text)
{
    HDC dc = GetDC(w);
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(w, WM_GETFONT, 0, 0));
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), (int)text.size(), &size);
    SelectObject(dc, old);
    ReleaseDC(w, dc);
    return size.cx;
}
int ClientWidth(HWND w)
{
    RECT r = {};
    GetClientRect(w, &r);
    return r.right;
}

// One control checked against its row: the framework's record and the real window.
void CheckRow(const ControlRow &row, const Branch &branch, const BaseUnits &base)
{
    const int n = row.n;
    SCOPED_TRACE("control " + std::to_string(n));
    const ControlEntry &c = Entry(n);
    ASSERT_TRUE(c.inUse);
    EXPECT_EQ(GetControlKind(n), row.kind);
    EXPECT_EQ(GetControlState(n), ExpectedState(row, branch));
    EXPECT_EQ(GetSheetOwner(n, 0), row.sheet.owner);
    EXPECT_EQ(GetSheetOwner(n, 1), row.sheet.owner == -1 ? -1 : row.sheet.index);
    EXPECT_EQ(c.anchorFlags, row.anchors ? row.anchors : AF_RIGHT);
    if (IsTemplateItem(row.kind)) {
        if (row.place.x >= 0) {
            EXPECT_EQ(GetControlPosition(n, 0), row.place.x);
            EXPECT_EQ(GetControlPosition(n, 1), row.place.y);
            EXPECT_EQ(GetControlPosition(n, 2), row.place.w);
            EXPECT_EQ(GetControlPosition(n, 3), row.place.h);
        }
        return;
    }

    // the texts: the caption, a slider's label, the items of a list
    EXPECT_EQ(std::string(GetControlText(n)), row.text);
    HWND main = MainWindowOf(n);
    ASSERT_NE(main, nullptr);
    EXPECT_STRCASEEQ(ClassOf(main).c_str(), ExpectedClass(row.kind));
    if (IsListKind(row.kind)) {
        EXPECT_EQ(ShownItems(n), Lines(row.text));
    } else if (row.kind == CK_SLIDER) {
        EXPECT_EQ(WindowTextOf(GetDlgItem(gFilterWindow.window, LABEL_WINDOW_ID + n)), row.text);
    } else if (row.kind != CK_IMAGE && row.kind != CK_LISTVIEW) {
        EXPECT_EQ(WindowTextOf(main), row.text);
    }
    if (row.label) {
        EXPECT_STREQ(c.labelText, row.label);
        EXPECT_EQ(WindowTextOf(GetDlgItem(gFilterWindow.window, LABEL_WINDOW_ID + n)), row.label);
    }

    // the place: dialog units in the table, pixels of the measured base units in the window
    // (a combo box's window is as high as its edit field, a list bar's a whole number of item
    // rows; 374 keeps the slot's default place)
    const ControlPlace p = ExpectedPlace(row, branch);
    if (row.place.x >= 0) {
        EXPECT_EQ(GetControlPosition(n, 0), p.x);
        EXPECT_EQ(GetControlPosition(n, 1), p.y);
        EXPECT_EQ(GetControlPosition(n, 2), p.w);
        EXPECT_EQ(GetControlPosition(n, 3), p.h);
        RECT want = DialogToPixels(base, p.x, p.y, p.w, p.h), got = RectOf(main);
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.top, want.top);
        EXPECT_EQ(got.right, want.right) << "width";
        if (row.kind != CK_COMBOBOX && row.kind != CK_LISTBAR) {
            EXPECT_EQ(got.bottom, want.bottom) << "height";
        }
    }
    EXPECT_EQ(IsWindowVisible(main) != 0, (GetEffectiveControlState(n) & CS_VISIBLE) != 0);

    // range, value, default, scaling
    if (row.range.min != CT_UNSET) {
        EXPECT_EQ(GetControlRange(n, 0), row.range.min);
        EXPECT_EQ(GetControlRange(n, 1), row.range.max);
    }
    const bool list = row.kind == CK_COMBOBOX || row.kind == CK_LISTBAR || row.kind == CK_LISTVIEW;
    int value = row.value == CT_UNSET ? (list ? -1 : 0) : row.value;
    if (row.flags & CTF_COLOUR_BOX)
        value = ResolvedColour(value);
    EXPECT_EQ(GetControlValue(n), value);
    EXPECT_EQ(GetControlDefault(n), row.defaultValue == CT_UNSET ? -1 : row.defaultValue);
    if (row.kind == CK_SLIDER) {
        EXPECT_EQ(c.divisor, row.divisor == CT_UNSET ? 1 : row.divisor);
        EXPECT_EQ(c.gamma, row.gamma == CT_UNSET ? 100 : row.gamma);
        EXPECT_EQ(c.valueBoxWidth, 18);
        EXPECT_EQ(c.valueBoxHeight, 9);
        char shown[32];
        FormatValueBoxText(value, c.divisor, shown, sizeof shown);
        EXPECT_EQ(WindowTextOf(GetDlgItem(gFilterWindow.window, VALUE_BOX_WINDOW_ID + n)), shown);
    }
    if (row.kind == CK_COMBOBOX) {
        EXPECT_EQ((int)SendMessageA(main, CB_GETCURSEL, 0, 0), value);
    }

    // action, events, look, window styles, colours, bitmap
    EXPECT_EQ(c.action, ExpectedAction(row));
    EXPECT_EQ((c.properties & CP_HOVER_EVENTS) != 0, RowHasHoverHelp(row));
    EXPECT_EQ((c.properties & CP_MENU_EVENTS) != 0, (row.flags & CTF_MENU_EVENTS) != 0);
    EXPECT_EQ((c.properties & CP_DRAW_EVENTS) != 0, (row.flags & CTF_DRAW_EVENTS) != 0);
    EXPECT_EQ((c.properties & CP_MOVE_EVENTS) != 0, (row.flags & CTF_MOVE_EVENTS) != 0);
    if (row.flags & CTF_CLASSIC) {
        EXPECT_EQ(c.themeMode, TM_CLASSIC);
    }
    if (row.flags & CTF_EXPLORER) {
        EXPECT_EQ(c.themeMode, TM_EXPLORER);
    }
    int style = row.style;
    if (row.kind == CK_LISTBAR && branch.Classic())
        style &= ~WS_BORDER;
    EXPECT_EQ(c.style & style, style);
    if (row.kind == CK_COMBOBOX)
        style &= ~WS_VSCROLL;   // the scroll bar belongs to the opened list
    EXPECT_EQ(GetWindowLongA(main, GWL_STYLE) & style, style);
    EXPECT_EQ(GetWindowLongA(main, GWL_EXSTYLE) & row.exStyle, row.exStyle);
    if (row.backColor != CT_UNSET) {
        EXPECT_EQ((int)GetControlBackColor(n), ResolvedColour(row.backColor));
    } else if (row.flags & CTF_COLOUR_BOX) {
        EXPECT_EQ((int)GetControlBackColor(n), value);
    }
    if (row.textColor != CT_UNSET) {
        EXPECT_EQ((int)GetControlTextColor(n), row.textColor);
    }
    if (const char *image = ExpectedImage(row, branch)) {
        EXPECT_STREQ(GetControlImageName(n), image);
        EXPECT_EQ(c.imageOption, row.imageOption);
    }

    // the home place that the group panel puts controls back to
    if (row.flags & (CTF_HOME | CTF_HOME_SHEET | CTF_HOME_SIZE)) {
        EXPECT_EQ(GetHomeSheet(n, 0), row.sheet.owner);
        EXPECT_EQ(GetHomeSheet(n, 1), row.sheet.index);
    }
    if (row.flags & CTF_HOME) {
        EXPECT_EQ(GetControlHomeRect(n, 0), row.place.x);
        EXPECT_EQ(GetControlHomeRect(n, 1), row.place.y);
    }
}

TEST_F(GrisellaWindowTest, EveryControlOfTheTableStandsAsItsRowSays)
{
    gCheck = [] {
        const Branch branch = CurrentBranch();
        const BaseUnits base = MeasureBaseUnits();
        std::printf("visual styles %d, Windows class %d, base units %d x %d\n", (int)branch.visualStyles,
                    GetWindowsVersionClass(), base.x, base.y);
        EXPECT_EQ(branch.visualStyles, ThemedRun()) << "the run tests the other visual-style branch";
        std::map<int, int> rows;
        for (size_t i = 0; i < kWindow.controlCount; i++) {
            const ControlRow &row = kWindow.controls[i].row;
            EXPECT_EQ(rows.count(row.n), 0u) << "control " << row.n << " has two rows";
            rows[row.n]++;
            CheckRow(row, branch, base);
        }
        // the 360 controls of the product, besides the template's items it places or hides;
        // no other slot below the host's is in use
        int product = 0;
        for (size_t i = 0; i < kWindow.controlCount; i++)
            product += !IsTemplateItem(kWindow.controls[i].row.kind);
        EXPECT_EQ(product, 360);
        for (int n = 0; n < 384; n++) {
            if (!rows.count(n)) {
                EXPECT_FALSE(Entry(n).inUse) << "control " << n << " is not in the table";
            }
        }
        for (int n : {63, 81, 82, 83, 89, 102, 109, 133, 165, 168, 182, 183, 269, 307, 308, 309})
            EXPECT_FALSE(Entry(n).inUse) << n;
        EXPECT_STREQ(gFilterState.infoStrings[2], "Grisella 2.09");
    };
    Run();
}

// The controls that need a closer look, one by one with the values they must have.
TEST_F(GrisellaWindowTest, TheSingledOutControlsHaveTheirGivenValues)
{
    gCheck = [] {
        const Branch branch = CurrentBranch();
        auto place = [](int n) {
            return std::vector<int>{GetControlPosition(n, 0), GetControlPosition(n, 1), GetControlPosition(n, 2),
                                    GetControlPosition(n, 3)};
        };
        using V = std::vector<int>;

        // the window set-up: WebDings in font slot 0 for the Reset arrow, the preview's place
        EXPECT_EQ(Entry(324).font, GetFontSlot(0));
        EXPECT_EQ(std::string(GetControlText(324)), "6");
        EXPECT_EQ(place(HC_PREVIEW), (V{5, 22, 340, 287}));
        const int previewEvents = CP_DRAW_EVENTS | CP_HOVER_EVENTS | CP_MENU_EVENTS;
        EXPECT_EQ(gParameterBlock->controls[HC_PREVIEW].properties & previewEvents, previewEvents);
        EXPECT_TRUE(GetWindowLongA(gFilterWindow.window, GWL_STYLE) & WS_MAXIMIZEBOX);
        EXPECT_TRUE(GetWindowLongA(gFilterWindow.window, GWL_STYLE) & WS_MINIMIZEBOX);
        // the preview tabs lie on top of the window order
        EXPECT_EQ(GetWindow(gFilterWindow.window, GW_CHILD), MainWindowOf(141));

        // the curve editor
        EXPECT_EQ(GetControlKind(100), CK_OWNERDRAW);
        EXPECT_EQ(place(100), (V{395, 52, 112, 104}));
        EXPECT_EQ(Entry(100).properties & (CP_MOVE_EVENTS | CP_DRAW_EVENTS), CP_MOVE_EVENTS | CP_DRAW_EVENTS);
        EXPECT_EQ(GetControlBackColor(100), 0u);
        EXPECT_EQ(GetSheetOwner(100, 0), 310);
        EXPECT_EQ(GetSheetOwner(100, 1), 3);

        // the group panel: combo 303 with Prev and Next, hidden on page 1
        EXPECT_EQ(GetControlState(303), 0);
        EXPECT_STREQ(Entry(303).labelText, "Effect");
        EXPECT_EQ(GetControlItemCount(303), 29);
        char item[64];
        GetControlItemText(303, 26, item, sizeof item);
        EXPECT_STREQ(item, "Brush");
        EXPECT_EQ(place(303), (V{405, 36, 70, 400}));
        for (int n : {305, 306}) {
            EXPECT_EQ(GetControlState(n), 0);
            EXPECT_EQ(Entry(n).action, ACT_NONE);
        }
        EXPECT_EQ(std::string(GetControlText(305)), "Prev");

        // the bottom row
        EXPECT_EQ(GetControlValue(339), 1);
        EXPECT_EQ(GetControlDefault(339), -1);
        EXPECT_EQ(Entry(339).anchorFlags, AF_LEFT | AF_BOTTOM);
        EXPECT_EQ(place(HC_PROGRESS), (V{52, 317, 68, 9}));
        EXPECT_EQ(Entry(HC_PROGRESS).anchorFlags, AF_LEFT | AF_BOTTOM);
        EXPECT_TRUE(GetWindowLongA(MainWindowOf(315), GWL_STYLE) & SS_CENTER);
        EXPECT_EQ(Entry(39).anchorFlags, AF_BOTTOM | AF_CENTER_X);
        EXPECT_EQ(Entry(136).anchorFlags, AF_BOTTOM | AF_CENTER_X);
        EXPECT_EQ(GetControlState(HC_ZOOM), 0);
        EXPECT_EQ(GetControlValue(129), 26);
        GetControlItemText(129, 26, item, sizeof item);
        EXPECT_STREQ(item, "Fit");
        EXPECT_EQ(place(98), (V{404, 313, 15, 15}));
        EXPECT_EQ(Entry(HC_CANCEL).action, ACT_CANCEL);
        EXPECT_EQ(Entry(HC_OK).action, ACT_OK);
        EXPECT_EQ(place(HC_OK), (V{472, 313, 40, 15}));
        EXPECT_EQ(Entry(HC_OK).anchorFlags, AF_RIGHT | AF_BOTTOM);
        EXPECT_EQ(GetControlState(374), 0);
        EXPECT_EQ(GetControlValue(374), 1);
        EXPECT_FALSE(Entry(374).properties & CP_HOVER_EVENTS);

        // controls hidden at creation
        for (int n : {51, 52, 53, 125, 78, 47, 34, 207, 54, 150, 151, 152, 153, 154, 155, 156, 157, 158, 60, 61, 62,
                      64, 240, 67, 346, 377, 375, 170, 177, 181, 189, 200, 366, 367, 368, 369, 16, 58, 11, 12, 13,
                      14, 2, 239, 159, 6, 9, 8, 87, 86, 85, 237, 15, 4, 18, 238, 5, 7, 10})
            EXPECT_EQ(GetControlState(n), 0) << n;

        // what BuildControls sets before the language texts replace it
        EXPECT_EQ(GetControlItemCount(0), 4);
        EXPECT_EQ(GetControlValue(0), 3);
        GetControlItemText(310, 0, item, sizeof item);
        EXPECT_STREQ(item, "Presets");
        EXPECT_EQ(GetControlItemCount(352), 4);
        EXPECT_EQ(GetControlItemCount(353), 4);
        EXPECT_EQ(std::string(GetControlText(201)), "B&W");
        EXPECT_EQ(std::string(GetControlText(13)), "Ovality");
        EXPECT_EQ(std::string(GetControlText(101)), "Intensity");
        EXPECT_EQ(std::string(GetControlText(38)), "Sat Fix");
        EXPECT_STREQ(Entry(270).labelText, "Conversion");
        EXPECT_STREQ(Entry(227).labelText, "Type");

        // colours: the toning swatches, the filter swatch, the markers of the Select page
        EXPECT_EQ(GetControlValue(128), 0x0080FF);
        EXPECT_EQ(GetControlValue(123), 0x0080FF);
        EXPECT_EQ(GetControlValue(131), 0xFF8000);
        EXPECT_EQ(GetControlBackColor(231), 0x3FBE5Du);
        EXPECT_EQ(GetControlValue(219), 0x808080);
        EXPECT_EQ(GetControlBackColor(219), 0x0000FFu);
        EXPECT_EQ(GetControlBackColor(226), 0xAAAAAAu);
        EXPECT_EQ(GetControlValue(323), (int)GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(GetControlTextColor(189), 0xFF0000u);

        // the edge seed shows "0"; the tonal look starts on "Mid Hard" with Intensity 0
        EXPECT_EQ(WindowTextOf(MainWindowOf(279)), "0");
        EXPECT_EQ(GetControlValue(208), 1);
        GetControlItemText(208, 1, item, sizeof item);
        EXPECT_STREQ(item, "Mid Hard");
        EXPECT_EQ(GetControlValue(137), 0);
        // the cross option lies on the ND-Grad sheet
        EXPECT_EQ(GetSheetOwner(361, 0), 354);
        EXPECT_EQ(GetSheetOwner(361, 1), 3);
        // the Brush sheet's Opacity stands one unit below Amount's place
        EXPECT_EQ(GetControlPosition(346, 1), 156);
        EXPECT_EQ(GetControlPosition(347, 1), 157);
        // slider widths: 90 for the brush and fade sliders, 92 or 94 for the others
        for (int n : {99, 350, 345, 346, 377, 347, 101, 203, 204, 241, 205})
            EXPECT_EQ(GetControlPosition(n, 2), 90) << n;
        for (int n : {19, 22, 245, 262, 142, 117, 97, 40, 184, 188, 137, 140, 30, 277, 11, 14})
            EXPECT_EQ(GetControlPosition(n, 2), 94) << n;
        for (int n : {50, 56, 76, 166, 263, 121, 96, 21, 73, 110, 282, 9, 10})
            EXPECT_EQ(GetControlPosition(n, 2), 92) << n;
        // the list bars of the Main page: three colour names one below the other, the six
        // strengths of the last stroke side by side
        EXPECT_EQ((int)SendMessageA(MainWindowOf(370), LB_GETITEMHEIGHT, 0, 0) > 0, true);
        RECT first, second;
        SendMessageA(MainWindowOf(378), LB_GETITEMRECT, 0, (LPARAM)&first);
        SendMessageA(MainWindowOf(378), LB_GETITEMRECT, 1, (LPARAM)&second);
        EXPECT_EQ(second.top, first.top);
        EXPECT_EQ(second.left - first.left, DialogUnitsToPixelsX(15));
        EXPECT_STREQ(Entry(378).labelText, "Mask");
        // the preset list
        EXPECT_EQ(GetControlKind(124), CK_LISTVIEW);
        EXPECT_EQ(Entry(124).themeMode, TM_EXPLORER);
        EXPECT_EQ(Entry(124).anchorFlags, AF_RIGHT | AF_TOP | AF_BOTTOM);
        EXPECT_TRUE(GetWindowLongA(MainWindowOf(124), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);

        // the visual-style branch
        if (branch.visualStyles) {
            EXPECT_EQ(place(357), (V{5, 6, 130, 13}));
            EXPECT_EQ(GetControlPosition(141, 1), 8);
            EXPECT_STREQ(GetControlImageName(313), "buttonmenu_simple3.bmp");
        } else {
            EXPECT_EQ(place(357), (V{5, 5, 130, 14}));
            EXPECT_EQ(GetControlPosition(141, 1), 9);
            for (int n : {313, 160, 161, 162, 163, 164})
                EXPECT_STREQ(GetControlImageName(n), "buttonmenu_simple2.bmp") << n;
        }
        EXPECT_EQ(GetControlState(126), branch.Classic() ? 0 : -1);
        EXPECT_EQ(GetControlPosition(19, 3), branch.Classic() ? 7 : 8);
        EXPECT_EQ(GetControlPosition(352, 2), branch.Classic() ? 147 : 145);
        const LONG bar = GetWindowLongA(MainWindowOf(352), GWL_STYLE), barEx = GetWindowLongA(MainWindowOf(352), GWL_EXSTYLE);
        if (branch.Classic()) {
            EXPECT_FALSE(bar & WS_BORDER);
            EXPECT_TRUE(barEx & (branch.visualStyles ? WS_EX_CLIENTEDGE : WS_EX_STATICEDGE));
        } else {
            EXPECT_TRUE(bar & WS_BORDER);
        }
        // one processor: "Multi-CPU Off" shown but disabled, value 0
        EXPECT_EQ(GetControlState(329), GetCpuCount() == 1 ? CS_VISIBLE : -1);
        EXPECT_EQ(GetControlValue(329), 0);
    };
    Run();
}

// Which controls show on each page with the values BuildControls gives.
TEST_F(GrisellaWindowTest, EachPageShowsItsFirstSheet)
{
    gCheck = [] {
        auto shown = [](int n) { return IsWindowVisible(MainWindowOf(n)) != 0; };
        // Presets page and Help page at start
        for (int n : {313, 349, 351, 331, 124, 326, 327, 328, 325})
            EXPECT_TRUE(shown(n)) << n;
        for (int n : {352, 100, 19, 353, 142, 354, 270, 355, 30, 356, 364, 337, 332, 316, 322})
            EXPECT_FALSE(shown(n)) << n;

        // Select page, Tonal layout: the Brightness sheet, markers, separator, Intensity,
        // Tolerance and the layout combo; the Color layout's controls stay hidden
        SetControlValue(310, 2);
        for (int n : {161, 353, 360, 219, 226, 127, 97, 40, 358, 142, 149})
            EXPECT_TRUE(shown(n)) << n;
        for (int n : {150, 157, 158, 60, 61, 62, 64, 240, 67, 211, 111})
            EXPECT_FALSE(shown(n)) << n;

        // Main page: Tone sheet; the Color sheet shows the Color sheet of 348
        SetControlValue(310, 3);
        for (int n : {160, 352, 100, 359, 169, 38, 19, 20, 25, 26, 27, 22})
            EXPECT_TRUE(shown(n)) << n;
        for (int n : {348, 44, 370, 245})
            EXPECT_FALSE(shown(n)) << n;
        SetControlValue(352, 1);
        for (int n : {348, 128, 135, 44, 45, 46, 48, 49, 79})
            EXPECT_TRUE(shown(n)) << n;
        for (int n : {123, 131, 43, 19, 38})
            EXPECT_FALSE(shown(n)) << n;
        SetControlValue(352, 0);

        // FX1 page: Convert at Color Filter with Hue, Saturation and Lightness; Split B&W's
        // sliders hidden. Retro: Intensity and Amount of the Lab effect.
        SetControlValue(310, 1);
        for (int n : {163, 354, 201, 270, 50, 231, 232, 233, 209, 24, 42, 286, 56})
            EXPECT_TRUE(shown(n)) << n;
        for (int n : {51, 52, 53, 303, 305, 306, 361, 227})
            EXPECT_FALSE(shown(n)) << n;
        SetControlValue(354, 2);
        for (int n : {296, 36, 140, 132, 210, 298, 302, 299, 166, 300, 301})
            EXPECT_TRUE(shown(n)) << n;
        for (int n : {47, 34, 207, 54, 125, 78, 361})
            EXPECT_FALSE(shown(n)) << n;
        SetControlValue(354, 3);
        for (int n : {361, 227, 228, 184, 234, 188})
            EXPECT_TRUE(shown(n)) << n;
        SetControlValue(354, 0);

        // Mask page: the Brush sheet without Amount and Tolerance; the Mask sheet shows only
        // its Method combo
        SetControlValue(310, 5);
        for (int n : {162, 356, 364, 365, 206, 57, 17, 99, 37, 202, 350, 345, 287, 378, 379, 376, 347, 288, 289})
            EXPECT_TRUE(shown(n)) << n;
        for (int n : {346, 377})
            EXPECT_FALSE(shown(n)) << n;
        SetControlValue(356, 1);
        EXPECT_TRUE(shown(1));
        for (size_t i = 0; i < kWindow.controlCount; i++) {
            const ControlRow &row = kWindow.controls[i].row;
            if (row.sheet.owner == 356 && row.sheet.index == 1 && row.n != 1) {
                EXPECT_FALSE(shown(row.n)) << row.n;
            }
        }
        SetControlValue(356, 0);

        // the info tab's pages
        SetControlValue(311, 4);
        for (int n : {322, 338, 381, 321, 323, 329, 372, 333, 335})
            EXPECT_TRUE(shown(n)) << n;
        EXPECT_FALSE(shown(375));
        SetControlValue(311, 3);
        for (int n : {316, 317, 318, 319, 336, 320})
            EXPECT_TRUE(shown(n)) << n;
        SetControlValue(311, 0);
        SetControlValue(310, 0);
    };
    Run();
}

// Nothing the window shows is cut: every slider's value box holds its widest values on its
// one line, and choosing the last sub-tab of a page leaves the first one in sight (before and
// after the language texts give the list bars their items).
TEST_F(GrisellaWindowTest, ValueBoxesAndSubTabsShowTheirWholeTexts)
{
    gCheck = [] {
        for (size_t i = 0; i < kWindow.controlCount; i++) {
            const ControlRow &row = kWindow.controls[i].row;
            if (row.kind != CK_SLIDER)
                continue;
            HWND box = GetDlgItem(gFilterWindow.window, VALUE_BOX_WINDOW_ID + row.n);
            for (int v : {row.range.min, row.range.max}) {
                SetControlValue(row.n, v);
                // texts wider than the box itself ("100.0" in 18 units) cannot show whole
                if (TextWidth(box, WindowTextOf(box)) > ClientWidth(box))
                    continue;
                EXPECT_EQ((int)SendMessageA(box, EM_GETLINECOUNT, 0, 0), 1)
                    << row.n << " shows " << WindowTextOf(box) << " on more than one line";
            }
            SetControlValue(row.n, row.defaultValue);
        }
        const EffectsLanguage &l = kWindow.language;
        for (int language : {-1, (int)LANGUAGE_ENGLISH, (int)LANGUAGE_GERMAN}) {
            if (language >= 0)
                LoadLanguageTexts(language, l.textArray, l.shortTextArray, l.scratchArray, l.widthControl, l.maxText,
                                  l.maxShortText);
            for (int page = 1; page < 6; page++) {
                const int bar = kWindow.pageListBars[page];
                SetControlValue(kWindow.mainTab, page);
                SetControlValue(bar, GetControlItemCount(bar) - 1);
                EXPECT_EQ((int)SendMessageA(MainWindowOf(bar), LB_GETTOPINDEX, 0, 0), 0)
                    << "list bar " << bar << " in language " << language;
                SetControlValue(bar, 0);
            }
        }
        SetControlValue(kWindow.mainTab, 0);
    };
    Run();
}

// Switching to German re-captions every control that has a German row and keeps values and
// selections; switching back gives the English rows; controls without a row keep their text.
TEST_F(GrisellaWindowTest, GermanAndBackRecaptionsAndKeepsValues)
{
    gCheck = [] {
        const EffectsLanguage &l = kWindow.language;
        // a few values and selections away from their start
        SetControlValue(310, 3);
        SetControlValue(311, 2);
        SetControlValue(352, 2);
        SetControlValue(0, 2);
        SetControlValue(129, 11);
        SetControlValue(19, -40);
        SetControlValue(39, 3);
        std::vector<int> before(gFilterState.controlValues, gFilterState.controlValues + CONTROL_SLOTS);

        for (int german : {1, 0}) {
            SCOPED_TRACE(german ? "German" : "English");
            LoadLanguageTexts(german ? LANGUAGE_GERMAN : LANGUAGE_ENGLISH, l.textArray, l.shortTextArray,
                              l.scratchArray, l.widthControl, l.maxText, l.maxShortText);
            for (size_t i = 0; i < kWindow.controlCount; i++) {
                const EffectsControl &c = kWindow.controls[i];
                const int n = c.row.n;
                std::string caption;
                if (!EffectsCaptionRow(c, german, &caption)) {
                    EXPECT_EQ(std::string(GetControlText(n)), c.row.text) << n << " keeps its text";
                    continue;
                }
                caption = Cp1252(caption);
                std::string expected = caption;
                for (char &ch : expected)
                    if (ch == '\\')
                        ch = '\n';
                EXPECT_EQ(std::string(GetControlText(n)), expected) << n;
                if (IsListKind(c.row.kind)) {
                    EXPECT_EQ(ShownItems(n), Lines(caption, '\\')) << n;
                } else if (c.row.kind != CK_SLIDER) {
                    EXPECT_EQ(WindowTextOf(MainWindowOf(n)), expected) << n;
                }
            }
            EXPECT_EQ(std::vector<int>(gFilterState.controlValues, gFilterState.controlValues + CONTROL_SLOTS), before);
            EXPECT_EQ((int)SendMessageA(MainWindowOf(310), TCM_GETCURSEL, 0, 0), 3);
            EXPECT_EQ((int)SendMessageA(MainWindowOf(311), TCM_GETCURSEL, 0, 0), 2);
            EXPECT_EQ((int)SendMessageA(MainWindowOf(0), CB_GETCURSEL, 0, 0), 2);
            EXPECT_EQ((int)SendMessageA(MainWindowOf(352), LB_GETCURSEL, 0, 0), 2);
            EXPECT_EQ(GetControlPosition(141, 2), german ? 128 : 120);
            EXPECT_EQ(GetControlItemCount(0), 5) << "the language files give the fifth Mode";
        }
        char item[64];
        GetControlItemText(310, 0, item, sizeof item);
        EXPECT_STREQ(item, "Preset");
        EXPECT_EQ(std::string(GetControlText(13)), "Elliptical");
    };
    Run();
}

// The caption files carry exactly the table's rows, readable as the program reads them, with
// the same items and separators in both languages.
TEST(GrisellaCaptionFiles, HoldTheTablesRowsInBothLanguages)
{
    const LanguageFileRows english = ReadLanguageRows("ENGLISHCONTROLS.TXT", LoadRawTextResource("ENGLISHCONTROLS.TXT"),
                                                      LANGUAGE_NUMBER_POSITIONS, LANGUAGE_X_OFFSET);
    const LanguageFileRows german = ReadLanguageRows("GERMANCONTROLS.TXT", LoadRawTextResource("GERMANCONTROLS.TXT"),
                                                     LANGUAGE_NUMBER_POSITIONS, LANGUAGE_X_OFFSET);
    Problems p = CheckReadable(english);
    Problems more = CheckReadable(german);
    p.insert(p.end(), more.begin(), more.end());
    more = CheckSameRows(english, german);
    p.insert(p.end(), more.begin(), more.end());
    // the controls with caption rows: their English rows are their texts, except where
    // BuildControls sets other items than the files
    std::vector<ControlRow> rows;
    std::vector<int> differing;
    for (size_t i = 0; i < kWindow.controlCount; i++) {
        const EffectsControl &c = kWindow.controls[i];
        if (c.german)
            rows.push_back(c.row);
        if (c.english)
            differing.push_back(c.row.n);
    }
    EXPECT_EQ(differing, (std::vector<int>{0, 310, 352, 38, 353, 354, 201, 13, 101}));
    more = CheckCaptionsMatchTable(english, ControlTable{rows.data(), rows.size()}, differing);
    p.insert(p.end(), more.begin(), more.end());
    EXPECT_TRUE(p.empty()) << JoinProblems(p);
    EXPECT_EQ(english.rows.size(), rows.size());
    // rows whose wording is fixed, verbatim (the German file in code page 1252)
    const QuotedRow kEnglish[] = {
        {0, "Easy Mode\\Quick Edit Mode\\Photography Mode\\Advanced Mode\\Advanced+ Mode"},
        {310, "Preset\\FX1\\Select\\Main\\FX2\\Mask"},
        {74, "Midtones "},
        {13, "Elliptical"},
        {399, "OK"},
    };
    const QuotedRow kGerman[] = {
        {311, "Hilfe\\Navigator\\Histo\\Info\\Prefs"},
        {246, "Farbe     "},
        {66, "Au\xDF" "en"},
        {356, "       Pinsel\\        Maske\\   Verblassen"},
        {398, "Abbruch"},
    };
    Problems quoted = CheckQuotedRows(english, kEnglish);
    more = CheckQuotedRows(german, kGerman);
    quoted.insert(quoted.end(), more.begin(), more.end());
    EXPECT_TRUE(quoted.empty()) << JoinProblems(quoted);
    // no language row for the controls that keep one caption in both languages
    for (int n : {200, 234, 304, 17, 370, 324, 349, 126, 326, 336, 139, 98, 169, 279, 305, 306})
        EXPECT_EQ(english.rows.count(n) + german.rows.count(n), 0u) << n;
}

} // namespace

namespace {

// The renderer reads its controls by number (render_controls.h): each is a control of the
// table, of a kind whose value it can read.
TEST(GrisellaControlTable, TheRenderersControlsAreInTheTable)
{
    const int kRenderControls[] = {
        RC_MASK_METHOD, RC_SHOW_MASK, RC_SHOW_BRUSH, RC_BRUSH_INTENSITY, RC_MASK_TONES, RC_MASK_TONE_SHADOWS,
        RC_MASK_TONE_MIDTONES, RC_MASK_TONE_HIGHLIGHTS, RC_SKY, RC_FOLIAGE, RC_SKIN, RC_COLOR_CONTRAST,
        RC_CONVERSION, RC_FILTER_HUE, RC_HIGHLIGHT_HUE, RC_SPLIT_THRESHOLD, RC_SPLIT_TRANSITION, RC_SATURATION,
        RC_LIGHTNESS, RC_TONAL_LOOK_TYPE, RC_TONAL_LOOK_INTENSITY, RC_SELECT_INTENSITY, RC_SELECT_TOLERANCE,
        RC_PAPER, RC_PAPER_SIZE, RC_DYNAMIC_CONTRAST, RC_DYNAMIC_DETAIL, RC_DYNAMIC_TONE_A, RC_DYNAMIC_TONE_B,
        RC_DYNAMIC_TONE_C, RC_DIFFUSION, RC_DIFFUSION_SIZE, RC_DIFFUSION_MASK, RC_DIFFUSION_SHADOWS,
        RC_DIFFUSION_HIGHLIGHTS, RC_GLOW, RC_GLOW_SIZE, RC_LAB, RC_GRAD_SHADOWS, RC_GRAD_HIGHLIGHTS, RC_VIGNETTE,
        RC_AGING, RC_AGING_SEED, RC_GRAIN, RC_GRAIN_SIZE, RC_GRAIN_HIGHLIGHTS, RC_GRAIN_SHADOWS, RC_GRAIN_MIDTONES,
        RC_GRAIN_COLOR, RC_GRAIN_SCALE_TO_IMAGE, RC_FRAME_INSIDE, RC_FRAME_OUTSIDE, RC_FRAME_BORDER,
        RC_FRAME_OUTER_EDGE, RC_FRAME_MIDDLE_EDGE, RC_FRAME_INNER_EDGE, RC_FRAME_CELL, RC_FRAME_EDGE_SEED,
        RC_FRAME_ROUNDNESS, RC_FRAME_SOFTNESS, RC_FRAME_PATTERN, RC_FRAME_RECTANGULAR, RC_FRAME_BORDER_ONLY,
        RC_SPLIT_VIEW, RC_SPLIT_SIDE_BY_SIDE, RC_INSTANT_PREVIEW, RC_PREVIEW, RC_MULTI_CPU_OFF, RC_TIMING_TEXT,
        RC_SHOW_BLOWN, RC_INFO_TAB, RC_MAIN_TAB, RC_HISTOGRAM, RC_HISTOGRAM_TYPE, RC_HISTOGRAM_STYLE,
        RC_HISTOGRAM_NO_GAPS, RC_HISTOGRAM_ZOOM,
        // the rest of those both effects products read alike (effects_render_controls.h)
        RC_MASK_INVERT, RC_MASK_COLOUR_INVERT, RC_MASK_SATURATION_INVERT, RC_MASK_BRIGHTNESS_INVERT,
        RC_MASK_SATURATION_LIMIT, RC_MASK_BRIGHTNESS_TONE, RC_MASK_BRIGHTNESS_LIMIT, RC_MASK_SATURATION_TONE,
        RC_MASK_OFFSET, RC_MASK_DENSITY, RC_MASK_ELLIPTICAL, RC_MASK_ROTATION, RC_MASK_KEY_COLOUR,
        RC_MASK_COLOUR_LIMIT, RC_BRUSH_INVERT, RC_BRUSH_AMOUNT, RC_BRUSH_OPACITY, RC_BRUSH_COLOUR,
        RC_BRUSH_TOLERANCE, RC_VIGNETTE_SIZE, RC_VIGNETTE_DENSITY, RC_VIGNETTE_SHAPE, RC_VIGNETTE_ROTATION,
        RC_VIGNETTE_COLOUR, RC_VIGNETTE_INVERT, RC_FADE_MAIN, RC_FADE_LUMINANCE, RC_FADE_COLOR,
        RC_FADE_SATURATION, RC_FADE_LIGHTNESS, RC_FRAME, RC_FRAME_COLOUR, RC_FRAME_BORDER_COLOUR,
    };
    for (int n : kRenderControls)
        EXPECT_NE(FindEffectsControl(kWindow, n), nullptr) << n;
}

} // namespace

namespace {

// Every bitmap the table names (and its classic variant) is a resource of the program whose
// top-left pixel is the colour the window makes transparent, not part of the drawing.
TEST(GrisellaControlTable, EveryBitmapItNamesIsAResource)
{
    std::vector<const char *> names;
    for (size_t i = 0; i < kWindow.controlCount; i++)
        if (kWindow.controls[i].row.image)
            names.push_back(kWindow.controls[i].row.image);
    for (size_t i = 0; i < kWindow.classicCount; i++)
        if (kWindow.classic[i].image)
            names.push_back(kWindow.classic[i].image);
    EXPECT_EQ(names.size(), 33u);   // 27 pictures and the classic bitmap of the six page menus
    for (const char *name : names) {
        HBITMAP bitmap = (HBITMAP)LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        ASSERT_NE(bitmap, nullptr) << name;
        BITMAP info = {};
        GetObjectA(bitmap, sizeof info, &info);
        EXPECT_GE(info.bmWidth, 15) << name;
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        const COLORREF key = GetPixel(dc, 0, 0);
        int keyed = 0;
        for (int y = 0; y < info.bmHeight; y++)
            for (int x = 0; x < info.bmWidth; x++)
                keyed += GetPixel(dc, x, y) == key;
        EXPECT_GT(keyed, 0) << name;
        EXPECT_LT(keyed, info.bmWidth * info.bmHeight) << name << " draws nothing";
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

} // namespace
