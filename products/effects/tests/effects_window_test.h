// An effects product's filter window in a test: the host runs on the test's thread with the
// product's own BuildControls; once the window is shown, the checks run on the window's thread
// (a user timer tick) and read the controls through the framework's API and from their
// windows. The other product callbacks are the test's (effects_window_callbacks.cpp): they do
// nothing, so that the window stays exactly as BuildControls left it. The checks below compare
// the window with the product's control table, row by row, in the visual-style branch of the
// Wine prefix the test runs in.
#pragma once
#include <gtest/gtest.h>
#include "products/effects/effects_controls.h"
#include "products/effects/effects_profile.h"
#include "framework/control_table.h"
#include "framework/language_texts.h"
#include "framework/system_info.h"
#include "framework/text_resource_checks.h"
#include "framework/window_layout.h"
#include "imaging/threads.h"
#include "framework/controls.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/visual_styles.h"
#include "host/run_host.h"
#include "window_driver.h"

#include <atomic>
#include <map>
#include <sstream>
#include <stdio.h>
#include <vector>
#include <stdlib.h>
#include <functional>
#include <string>
#include <thread>

namespace effects_window_test {

using namespace testdriver;

inline std::function<void()> gCheck;
inline std::atomic<bool> gChecked;
const int kCheckTimer = 9;   // the user timer whose tick runs the checks

// The fixture of a product's window tests: the product names its profile.
struct EffectsWindowTest : ::testing::Test {
    virtual const EffectsProfile &Profile() const = 0;
    const EffectsWindow &Window() const { return *Profile().window; }

    void SetUp() override
    {
        gCheck = nullptr;
        gChecked = false;
    }

    // The visual-style branch this run tests: the themed run (QV_VISUAL_STYLES=1, in a prefix
    // whose theme is on) gives the framework the answer "visual styles on", because Wine's
    // common controls call themselves version 5 even where version 6 draws with the theme; any
    // other run keeps the framework's own answer, which is "off" under Wine.
    static bool ThemedRun()
    {
        const char *themed = getenv("QV_VISUAL_STYLES");
        return themed && themed[0] == '1';
    }
    static void FollowThePrefixsTheme()
    {
        if (!ThemedRun()) {
            SetVisualStylesAnswerForTests(-1);
            return;
        }
        HMODULE ux = LoadLibraryA("uxtheme.dll");
        auto active = ux ? (BOOL(WINAPI *)())(void *)GetProcAddress(ux, "IsThemeActive") : nullptr;
        auto themed = ux ? (BOOL(WINAPI *)())(void *)GetProcAddress(ux, "IsAppThemed") : nullptr;
        ASSERT_TRUE(active && themed && active() && themed()) << "the themed run's prefix has no active theme";
        SetVisualStylesAnswerForTests(1);
    }

    // Runs the host until the checks have run; a driver thread then ends the window with Escape.
    void Run()
    {
        FollowThePrefixsTheme();
        DWORD mainThread = GetCurrentThreadId();
        std::thread driver([&, title = Profile().title] {
            HWND w = WaitForWindow("#32770", title, 15000);
            EXPECT_NE(w, nullptr) << "the filter window did not appear";
            // the whole-window checks walk every page in each language; a loaded machine needs time
            EXPECT_TRUE(WaitUntil([] { return gChecked.load(); }, 120000)) << "the checks did not run";
            if (w)
                PostKey(w, VK_ESCAPE);
            if (!w || !WaitUntil([&] { return !IsWindow(w) || !IsWindowVisible(w); }, 10000)) {
                ADD_FAILURE() << "the filter window did not end";
                PostThreadMessageA(mainThread, WM_QUIT, 0, 0);
                if (w)
                    PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
            }
        });
        RunHost();
        driver.join();
    }
};

inline HWND MainWindowOf(int n)
{
    return GetDlgItem(gFilterWindow.window, CONTROL_WINDOW_ID + n);
}

inline std::string WindowTextOf(HWND w)
{
    char text[1024] = "";
    GetWindowTextA(w, text, sizeof text);
    return text;
}

inline std::string ClassOf(HWND w)
{
    char name[64] = "";
    GetClassNameA(w, name, sizeof name);
    return name;
}

// A child's rectangle in the filter window's client pixels: left, top, width, height.
inline RECT RectOf(HWND child)
{
    RECT r = {};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, gFilterWindow.window, (POINT *)&r, 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// The dialog units of the filter window's font, measured as the system measures them: the
// average width of the 52 letters and the character height.
struct BaseUnits {
    int x, y;
};

inline BaseUnits MeasureBaseUnits()
{
    HWND w = gFilterWindow.window;
    HDC dc = GetDC(w);
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(w, WM_GETFONT, 0, 0));
    SIZE size;
    GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(w, dc);
    return {(size.cx / 26 + 1) / 2, (int)tm.tmHeight};
}

// A rectangle in dialog units as client pixels (left, top, width, height), each converted
// on its own.
inline RECT DialogToPixels(const BaseUnits &b, int x, int y, int w, int h)
{
    return {MulDiv(x, b.x, 4), MulDiv(y, b.y, 8), MulDiv(w, b.x, 4), MulDiv(h, b.y, 8)};
}

// Text in code page 1252 from the table's UTF-8.
inline std::string Cp1252(const std::string &utf8)
{
    int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring w(wide, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &w[0], wide);
    int bytes = WideCharToMultiByte(1252, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(bytes, '\0');
    WideCharToMultiByte(1252, 0, w.c_str(), -1, &out[0], bytes, nullptr, nullptr);
    out.resize(bytes > 0 ? bytes - 1 : 0);
    return out;
}

inline const ControlEntry &Entry(int n) { return gParameterBlock->controls[n]; }

inline bool IsTemplateItem(int kind) { return kind == CK_PROGRESS || kind == CK_ZOOM || kind == CK_PREVIEW; }

inline bool IsListKind(int kind) { return kind == CK_COMBOBOX || kind == CK_LISTBAR || kind == CK_TAB || kind == CK_TOOLBAR; }

// The system the window was built on.
struct Branch {
    bool visualStyles, vista;
    bool Classic() const { return !(visualStyles && vista); }   // the closing pass ran
};
inline Branch CurrentBranch() { return {AreVisualStylesActive() != 0, GetWindowsVersionClass() > 10}; }

// The items of a list's text, one a line; a final line break adds no item.
inline std::vector<std::string> Lines(const std::string &text, char separator = '\n')
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line, separator))
        lines.push_back(line);
    return lines;
}

// Where a row's control stands on this system, in dialog units.
inline ControlPlace ExpectedPlace(const EffectsWindow &window, const ControlRow &row, const Branch &branch)
{
    ControlPlace p = row.place;
    if (!branch.visualStyles)
        for (size_t i = 0; i < window.classicCount; i++)
            if (window.classic[i].n == row.n) {
                const ControlPlace &v = window.classic[i].place;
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

inline const char *ExpectedImage(const EffectsWindow &window, const ControlRow &row, const Branch &branch)
{
    if (!branch.visualStyles)
        for (size_t i = 0; i < window.classicCount; i++)
            if (window.classic[i].n == row.n && window.classic[i].image)
                return window.classic[i].image;
    return row.image;
}

inline int ExpectedState(const EffectsWindow &window, const ControlRow &row, const Branch &branch)
{
    if (row.flags & CTF_HIDDEN)
        return 0;
    if (row.n == window.vistaStylesOnly && branch.Classic())
        return 0;
    if (row.n == window.multiCpuSwitch && GetCpuCount() == 1)
        return CS_VISIBLE;
    return -1;
}

inline int ExpectedAction(const ControlRow &row)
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

inline const char *ExpectedClass(int kind)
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

inline int ResolvedColour(int colour)
{
    if (colour & CT_SYSTEM_COLOUR_BIT)
        return (int)GetSysColor(colour & ~CT_SYSTEM_COLOUR_BIT);
    if (colour & CT_COLOUR_OF_BIT)
        return (int)GetControlBackColor(colour & ~CT_COLOUR_OF_BIT);
    return colour;
}

// The items a list-like control shows, read from its window.
inline std::vector<std::string> ShownItems(int n)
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
inline int TextWidth(HWND w, const std::string &text)
{
    HDC dc = GetDC(w);
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(w, WM_GETFONT, 0, 0));
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), (int)text.size(), &size);
    SelectObject(dc, old);
    ReleaseDC(w, dc);
    return size.cx;
}
inline int ClientWidth(HWND w)
{
    RECT r = {};
    GetClientRect(w, &r);
    return r.right;
}

// One control checked against its row: the framework's record and the real window.
inline void CheckRow(const EffectsWindow &window, const ControlRow &row, const Branch &branch, const BaseUnits &base)
{
    const int n = row.n;
    SCOPED_TRACE("control " + std::to_string(n));
    const ControlEntry &c = Entry(n);
    ASSERT_TRUE(c.inUse);
    EXPECT_EQ(GetControlKind(n), row.kind);
    EXPECT_EQ(GetControlState(n), ExpectedState(window, row, branch));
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
    } else if (row.kind != CK_IMAGE && row.kind != CK_LISTVIEW &&
               !(n == 324 && !IsFontFaceInstalled("Webdings") && !IsFontFaceInstalled("Marlett"))) {
        // (the Reset menu's arrow shows the triangle itself where no symbol face draws "6")
        EXPECT_EQ(WindowTextOf(main), row.text);
    }
    if (row.label) {
        EXPECT_STREQ(c.labelText, row.label);
        EXPECT_EQ(WindowTextOf(GetDlgItem(gFilterWindow.window, LABEL_WINDOW_ID + n)), row.label);
    }

    // the place: dialog units in the table, pixels of the measured base units in the window
    // (a combo box's window is as high as its edit field, a list bar's a whole number of item
    // rows; 374 keeps the slot's default place)
    const ControlPlace p = ExpectedPlace(window, row, branch);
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
        EXPECT_EQ(c.valueBoxWidth, row.valueBox.w);
        EXPECT_EQ(c.valueBoxHeight, row.valueBox.h);
        char shown[32];
        FormatValueBoxText(value, c.divisor, shown, sizeof shown);
        EXPECT_EQ(WindowTextOf(GetDlgItem(gFilterWindow.window, VALUE_BOX_WINDOW_ID + n)), shown);
    }
    if (row.kind == CK_COMBOBOX) {
        EXPECT_EQ((int)SendMessageA(main, CB_GETCURSEL, 0, 0), value);
    }
    if (row.kind == CK_LISTBAR) {
        // every sub-tab in sight at once: each item starts inside the bar with its whole row
        RECT client = {};
        GetClientRect(main, &client);
        for (int i = 0; i < GetControlItemCount(n); i++) {
            RECT item = {};
            SendMessageA(main, LB_GETITEMRECT, i, (LPARAM)&item);
            EXPECT_TRUE(item.left >= 0 && item.left < client.right && item.top >= 0 && item.bottom <= client.bottom)
                << "item " << i << " lies outside the bar";
        }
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
    if (row.flags & CTF_ADD_BORDER) {
        // a border added after creation, which the closing pass takes off list bars again;
        // the label beside the control has none
        EXPECT_EQ((GetWindowLongA(main, GWL_STYLE) & WS_BORDER) != 0, !(branch.Classic() && row.kind == CK_LISTBAR));
        if (HWND label = GetDlgItem(gFilterWindow.window, LABEL_WINDOW_ID + n)) {
            EXPECT_FALSE(GetWindowLongA(label, GWL_STYLE) & WS_BORDER);
        }
    }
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
    if (const char *image = ExpectedImage(window, row, branch)) {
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

// ------------------------------------------------------------------ whole-table checks

// Every row of the table against the window, no control besides the table's below the host's
// slots, the title in the "!T" info string; productControls: the controls the product
// declares (the template's items it places or hides aside).
inline void CheckEveryRow(const EffectsWindow &window, int productControls, const char *title)
{
    const Branch branch = CurrentBranch();
    const BaseUnits base = MeasureBaseUnits();
    printf("visual styles %d, Windows class %d, base units %d x %d\n", (int)branch.visualStyles,
           GetWindowsVersionClass(), base.x, base.y);
    EXPECT_EQ(branch.visualStyles, EffectsWindowTest::ThemedRun()) << "the run tests the other visual-style branch";
    std::map<int, int> rows;
    for (size_t i = 0; i < window.controlCount; i++) {
        const ControlRow &row = window.controls[i].row;
        EXPECT_EQ(rows.count(row.n), 0u) << "control " << row.n << " has two rows";
        rows[row.n]++;
        CheckRow(window, row, branch, base);
    }
    int product = 0;
    for (size_t i = 0; i < window.controlCount; i++)
        product += !IsTemplateItem(window.controls[i].row.kind);
    EXPECT_EQ(product, productControls);
    for (int n = 0; n < 384; n++) {
        if (!rows.count(n)) {
            EXPECT_FALSE(Entry(n).inUse) << "control " << n << " is not in the table";
        }
    }
    EXPECT_STREQ(gFilterState.infoStrings[2], title);
}

// Nothing the window shows is cut: every slider's value box holds its widest values on its
// one line, and choosing the last sub-tab of a page leaves the first one in sight (before and
// after the language texts give the list bars their items).
inline void CheckValueBoxesAndSubTabs(const EffectsWindow &window)
{
    for (size_t i = 0; i < window.controlCount; i++) {
        const ControlRow &row = window.controls[i].row;
        if (row.kind != CK_SLIDER)
            continue;
        HWND box = GetDlgItem(gFilterWindow.window, VALUE_BOX_WINDOW_ID + row.n);
        for (int v : {row.range.min, row.range.max}) {
            SetControlValue(row.n, v);
            // the widest values ("-100", "100.0", "128.0") whole inside the box's margins
            const DWORD margins = (DWORD)SendMessageA(box, EM_GETMARGINS, 0, 0);
            EXPECT_LE(TextWidth(box, WindowTextOf(box)), ClientWidth(box) - LOWORD(margins) - HIWORD(margins))
                << row.n << " cuts " << WindowTextOf(box);
            EXPECT_EQ((int)SendMessageA(box, EM_GETLINECOUNT, 0, 0), 1)
                << row.n << " shows " << WindowTextOf(box) << " on more than one line";
        }
        SetControlValue(row.n, row.defaultValue);
    }
    // a control that reaches into a group box on its sheet lies wholly inside it (those shown
    // from the start: Amount B and Shadows of the Lab effect, shown for some of its types,
    // stand where the table puts them, across the box's lower edge)
    // (the windows' rectangles: a combo box closed)
    auto place = [](int n) {
        RECT r = {};
        GetWindowRect(MainWindowOf(n), &r);
        MapWindowPoints(nullptr, gFilterWindow.window, (POINT *)&r, 2);
        return r;
    };
    for (size_t i = 0; i < window.controlCount; i++) {
        const ControlRow &box = window.controls[i].row;
        if (box.kind != CK_GROUPBOX)
            continue;
        const RECT frame = place(box.n);
        for (size_t j = 0; j < window.controlCount; j++) {
            const int n = window.controls[j].row.n;
            if (n == box.n || (window.controls[j].row.flags & CTF_HIDDEN) || Entry(n).sheetOwner != Entry(box.n).sheetOwner ||
                Entry(n).sheetIndex != Entry(box.n).sheetIndex)
                continue;
            const RECT r = place(n);
            RECT common;
            if (IntersectRect(&common, &r, &frame)) {
                EXPECT_TRUE(r.left >= frame.left && r.right <= frame.right && r.top >= frame.top && r.bottom <= frame.bottom)
                    << n << " reaches out of group box " << box.n;
            }
        }
    }
    const EffectsLanguage &l = window.language;
    for (int language : {-1, (int)LANGUAGE_ENGLISH, (int)LANGUAGE_GERMAN}) {
        if (language >= 0)
            LoadLanguageTexts(language, l.textArray, l.shortTextArray, l.scratchArray, l.widthControl, l.maxText,
                              l.maxShortText);
        for (size_t i = 0; i < window.controlCount; i++) {
            const ControlRow &row = window.controls[i].row;
            HWND main = MainWindowOf(row.n);
            if (row.kind == CK_TAB) {
                // every page's item in sight at once, without the scroll arrows
                for (int item = 0; item < GetControlItemCount(row.n); item++) {
                    RECT r = {};
                    SendMessageA(main, TCM_GETITEMRECT, item, (LPARAM)&r);
                    EXPECT_LE(r.right, ClientWidth(main)) << "tab " << row.n << " item " << item << " in language " << language;
                }
                HWND arrows = FindWindowExA(main, nullptr, UPDOWN_CLASSA, nullptr);
                EXPECT_FALSE(arrows && IsWindowVisible(arrows)) << "tab " << row.n << " scrolls";
            } else if (row.kind == CK_COMBOBOX && row.sheet.owner == window.infoTab && row.sheet.index == 4) {
                // the start-up source and the language read whole in the closed box, and so
                // do the skins' English names (a German one or two are wider than the column)
                if (row.n == 381 && language == LANGUAGE_GERMAN)
                    continue;
                COMBOBOXINFO info = {sizeof info};
                GetComboBoxInfo(main, &info);
                for (const std::string &item : ShownItems(row.n))
                    EXPECT_LE(TextWidth(main, item), info.rcItem.right - info.rcItem.left - 4)
                        << row.n << " cuts " << item << " in language " << language;
            }
        }
        for (int page = 1; page < 6; page++) {
            const int bar = window.pageListBars[page];
            SetControlValue(window.mainTab, page);
            SetControlValue(bar, GetControlItemCount(bar) - 1);
            EXPECT_EQ((int)SendMessageA(MainWindowOf(bar), LB_GETTOPINDEX, 0, 0), 0)
                << "list bar " << bar << " in language " << language;
            SetControlValue(bar, 0);
        }
    }
    SetControlValue(window.mainTab, 0);
}

// The language files applied: every control with a row in the file shows that row (a drawn
// control or picture only stores it), the others keep their texts; values and selections
// stay, and the preview tabs take the language's width.
inline void CheckLanguageApplied(const EffectsWindow &window, int german)
{
    SCOPED_TRACE(german ? "German" : "English");
    const EffectsLanguage &l = window.language;
    std::vector<int> before(gFilterState.controlValues, gFilterState.controlValues + CONTROL_SLOTS);
    LoadLanguageTexts(german ? LANGUAGE_GERMAN : LANGUAGE_ENGLISH, l.textArray, l.shortTextArray, l.scratchArray,
                      l.widthControl, l.maxText, l.maxShortText);
    for (size_t i = 0; i < window.controlCount; i++) {
        const EffectsControl &c = window.controls[i];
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
        } else if (c.row.kind != CK_SLIDER && c.row.kind != CK_IMAGE && c.row.kind != CK_OWNERDRAW) {
            EXPECT_EQ(WindowTextOf(MainWindowOf(n)), expected) << n;
        }
    }
    EXPECT_EQ(std::vector<int>(gFilterState.controlValues, gFilterState.controlValues + CONTROL_SLOTS), before);
    EXPECT_EQ(GetControlPosition(l.widthControl, 2), german ? 128 : 120);
}

// The caption files carry exactly the table's rows, readable as the program reads them, with
// the same items and separators in both languages; differing: the controls whose English row
// is not the text BuildControls sets; quoted rows verbatim (the German file in code page
// 1252); noRow: controls that keep one caption in both languages.
template <size_t E, size_t G>
void CheckCaptionFiles(const EffectsWindow &window, const std::vector<int> &differing,
                       const QuotedRow (&english)[E], const QuotedRow (&german)[G], const std::vector<int> &noRow)
{
    const LanguageFileRows en = ReadLanguageRows("ENGLISHCONTROLS.TXT", LoadRawTextResource("ENGLISHCONTROLS.TXT"),
                                                 LANGUAGE_NUMBER_POSITIONS, LANGUAGE_X_OFFSET);
    const LanguageFileRows de = ReadLanguageRows("GERMANCONTROLS.TXT", LoadRawTextResource("GERMANCONTROLS.TXT"),
                                                 LANGUAGE_NUMBER_POSITIONS, LANGUAGE_X_OFFSET);
    Problems p = CheckReadable(en);
    Problems more = CheckReadable(de);
    p.insert(p.end(), more.begin(), more.end());
    more = CheckSameRows(en, de);
    p.insert(p.end(), more.begin(), more.end());
    std::vector<ControlRow> rows;
    std::vector<int> englishRows;
    for (size_t i = 0; i < window.controlCount; i++) {
        const EffectsControl &c = window.controls[i];
        if (c.german)
            rows.push_back(c.row);
        if (c.english)
            englishRows.push_back(c.row.n);
    }
    EXPECT_EQ(englishRows, differing);
    more = CheckCaptionsMatchTable(en, ControlTable{rows.data(), rows.size()}, differing);
    p.insert(p.end(), more.begin(), more.end());
    EXPECT_TRUE(p.empty()) << JoinProblems(p);
    EXPECT_EQ(en.rows.size(), rows.size());
    Problems quoted = CheckQuotedRows(en, english);
    more = CheckQuotedRows(de, german);
    quoted.insert(quoted.end(), more.begin(), more.end());
    EXPECT_TRUE(quoted.empty()) << JoinProblems(quoted);
    for (int n : noRow)
        EXPECT_EQ(en.rows.count(n) + de.rows.count(n), 0u) << n;
}

// Every bitmap the table names (and its classic variant) is a resource of the program whose
// top-left pixel is the colour the window makes transparent, not part of the drawing.
inline void CheckBitmaps(const EffectsWindow &window, size_t expectedNames)
{
    std::vector<const char *> names;
    for (size_t i = 0; i < window.controlCount; i++)
        if (window.controls[i].row.image)
            names.push_back(window.controls[i].row.image);
    for (size_t i = 0; i < window.classicCount; i++)
        if (window.classic[i].image)
            names.push_back(window.classic[i].image);
    EXPECT_EQ(names.size(), expectedNames);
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

// ------------------------------------------------------------------ pictures to look at

// Writes the client area of the window (the filter window unless another is named) as a
// 24-bit BMP file.
inline bool WriteClientPicture(const std::string &path, HWND window = nullptr)
{
    int w = 0, h = 0;
    const std::vector<uint32_t> px = CaptureClient(window ? window : gFilterWindow.window, &w, &h);
    const int stride = (w * 3 + 3) & ~3;
    std::vector<unsigned char> file(54 + (size_t)stride * h, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; i++)
            file[at + i] = (unsigned char)(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, (uint32_t)file.size());
    put32(10, 54);
    put32(14, 40);
    put32(18, (uint32_t)w);
    put32(22, (uint32_t)h);
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const uint32_t p = px[(size_t)y * w + x];
            unsigned char *d = &file[54 + (size_t)(h - 1 - y) * stride + (size_t)x * 3];
            d[0] = (unsigned char)p;
            d[1] = (unsigned char)(p >> 8);
            d[2] = (unsigned char)(p >> 16);
        }
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = fwrite(file.data(), 1, file.size(), f) == file.size();
    return fclose(f) == 0 && ok;
}

// A picture of the filter window for a look by eye, when QV_WINDOW_PICTURES names a folder (a
// Windows path): <folder>\<name>.bmp, painted afresh and settled by the caller's pump first.
inline void WritePictureToLookAt(const std::string &name, void (*pump)(int ms))
{
    const char *folder = getenv("QV_WINDOW_PICTURES");
    if (!folder || !folder[0])
        return;
    RedrawWindow(gFilterWindow.window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    pump(100);
    EXPECT_TRUE(WriteClientPicture(std::string(folder) + "\\" + name + ".bmp")) << name;
}

// Every page of the main tab with each sheet of its list bars (and the sheets of the list bars
// on those sheets), and every page of the info tab, in the declared texts and in each
// language: visit is called on each, with its name <language>-<page>-<sheet...>.
inline void VisitEveryPage(const EffectsWindow &window, const std::function<void(const std::string &name)> &visit)
{
    // the list bars that lie on a sheet of another list bar: owner, sheet, list bar
    std::vector<std::vector<int>> nested;
    for (size_t i = 0; i < window.controlCount; i++) {
        const ControlRow &row = window.controls[i].row;
        if (row.kind == CK_LISTBAR && !row.label && row.sheet.owner != window.mainTab &&
            row.sheet.owner >= 0)
            nested.push_back({row.sheet.owner, row.sheet.index, row.n});
    }
    const EffectsLanguage &l = window.language;
    for (int language : {-1, (int)LANGUAGE_GERMAN, (int)LANGUAGE_ENGLISH}) {
        if (language >= 0)
            LoadLanguageTexts(language, l.textArray, l.shortTextArray, l.scratchArray, l.widthControl, l.maxText,
                              l.maxShortText);
        const std::string lang = language < 0 ? "declared" : language == LANGUAGE_GERMAN ? "german" : "english";
        for (int page = 0; page < GetControlItemCount(window.mainTab); page++) {
            SetControlValue(window.mainTab, page);
            const int bar = window.pageListBars[page];
            const int sheets = bar < 0 ? 1 : GetControlItemCount(bar);
            for (int sheet = 0; sheet < sheets; sheet++) {
                if (bar >= 0)
                    SetControlValue(bar, sheet);
                const std::string name = lang + "-" + std::to_string(page) + "-" + std::to_string(sheet);
                bool inner = false;
                for (const auto &n : nested)
                    if (n[0] == bar && n[1] == sheet) {
                        inner = true;
                        for (int s = 0; s < GetControlItemCount(n[2]); s++) {
                            SetControlValue(n[2], s);
                            visit(name + "-" + std::to_string(s));
                        }
                        SetControlValue(n[2], 0);
                    }
                if (!inner)
                    visit(name);
            }
            if (bar >= 0)
                SetControlValue(bar, 0);
        }
        SetControlValue(window.mainTab, 0);
        for (int page = 1; page < GetControlItemCount(window.infoTab); page++) {
            SetControlValue(window.infoTab, page);
            visit(lang + "-info-" + std::to_string(page));
        }
        SetControlValue(window.infoTab, 0);
    }
}

// Pictures of every page and sheet (VisitEveryPage), written into folder as
// <tag>-<name>.bmp: what a reviewer looks at for overlapping or cut controls.
inline void WriteWindowPictures(const EffectsWindow &window, const std::string &folder, const std::string &tag)
{
    VisitEveryPage(window, [&](const std::string &name) {
        RedrawWindow(gFilterWindow.window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        PumpMessages(60);
        EXPECT_TRUE(WriteClientPicture(folder + "\\" + tag + "-" + name + ".bmp")) << name;
    });
}

} // namespace effects_window_test
