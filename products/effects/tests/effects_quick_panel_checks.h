// Checks of the quick panel under the preset list as the eye sees it: every control lent to the
// Presets page stands whole between the list's bottom and the main tab's bottom edge (above
// the info tab), its label, value box and slider uncovered by any other window, and its label
// wide and high enough for its text in the font the system gives.
#pragma once
#include "framework/control_entry.h"
#include "framework/controls.h"
#include "framework/parameter_block.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_groups.h"
#include "products/effects/effects_preset_lists.h"
#include "products/effects/effects_profile.h"
#include "products/effects/effects_state.h"
#include "products/effects/tests/effects_window_test.h"
#include "products/effects/window/effects_window_ids.h"
#include "product_window_fixture.h"

#include <windows.h>
#include <commctrl.h>
#include <string.h>
#include <string>

namespace effects_quick_panel {

inline RECT ClientRectOf(HWND w)
{
    RECT r = {};
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, GetParent(w), (POINT *)&r, 2);
    return r;
}

// The controls on the Presets page whose home is another page: the ones the panel lends (the
// Presets page's own controls have no home sheet, owner 0).
inline bool Lent(int n, int mainTab, int presetsPage)
{
    return GetSheetOwner(n, 0) == mainTab && GetSheetOwner(n, 1) == presetsPage && GetHomeSheet(n, 0) > 0 &&
           (GetHomeSheet(n, 0) != mainTab || GetHomeSheet(n, 1) != presetsPage);
}

// What is wrong with the windows of one lent control ("" when nothing).
inline std::string RowFaults(int n, HWND tab, const RECT &page, const RECT &list, int infoTop)
{
    ControlEntry *c = GetUsedControl(n);
    std::string faults;
    const HWND windows[3] = {c->window, c->labelWindow, c->valueBoxWindow};
    const char *names[3] = {"control", "label", "value box"};
    for (int i = 0; i < 3; i++) {
        HWND w = windows[i];
        if (!w || !IsWindowVisible(w))
            continue;
        const RECT r = ClientRectOf(w);
        if (r.right <= r.left || r.bottom <= r.top)
            continue;
        const std::string what = std::to_string(n) + " " + names[i];
        if (r.top < list.bottom)
            faults += what + " reaches into the preset list; ";
        if (r.bottom > infoTop)
            faults += what + " reaches into the info tab; ";
        if (r.left < page.left || r.right > page.right || r.bottom > page.bottom)
            faults += what + " stands beyond the tab's page; ";
        // the window in front at its corners and centre must be its own (the tab, created
        // before its pages' controls, stands in front of them all and paints below them)
        const POINT points[] = {{r.left + 1, r.top + 1},
                                {r.right - 2, r.top + 1},
                                {(r.left + r.right) / 2, (r.top + r.bottom) / 2},
                                {r.left + 1, r.bottom - 2},
                                {r.right - 2, r.bottom - 2}};
        for (POINT p : points) {
            HWND front = ChildWindowFromPointEx(GetParent(w), p, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
            if (front && front != w && front != tab) {
                char cls[64] = "";
                GetClassNameA(front, cls, sizeof cls);
                faults += what + " is covered by a " + cls + " window " +
                          std::to_string(GetDlgCtrlID(front)) + "; ";
                break;
            }
        }
    }
    // the label shows its text whole
    if (c->labelWindow && IsWindowVisible(c->labelWindow)) {
        char text[128] = "";
        GetWindowTextA(c->labelWindow, text, sizeof text);
        HDC dc = GetDC(c->labelWindow);
        HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(c->labelWindow, WM_GETFONT, 0, 0));
        SIZE size = {};
        GetTextExtentPoint32A(dc, text, (int)strlen(text), &size);
        SelectObject(dc, old);
        ReleaseDC(c->labelWindow, dc);
        RECT client;
        GetClientRect(c->labelWindow, &client);
        if (text[0] && (size.cx > client.right || size.cy > client.bottom))
            faults += std::to_string(n) + " label \"" + text + "\" is cut; ";
    }
    return faults;
}

// Every fault of the panel's rows: "" when each lent control shows whole. lent counts them.
inline std::string PanelFaults(int mainTab, int presetsPage, int *lent = nullptr)
{
    ControlEntry *tab = GetUsedControl(mainTab), *list = GetUsedControl(EC_PRESET_LIST),
                 *info = GetUsedControl(EC_INFO_TAB);
    if (!tab || !tab->window || !list || !list->window)
        return "no main tab or preset list";
    RECT page = ClientRectOf(tab->window);
    TabCtrl_AdjustRect(tab->window, FALSE, &page);
    const RECT listRect = ClientRectOf(list->window);
    int infoTop = 1 << 30;
    if (info && info->window && IsWindowVisible(info->window) && GetControlValue(EC_PANEL_ORDER) == 0)
        infoTop = ClientRectOf(info->window).top;
    std::string faults;
    int count = 0;
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        ControlEntry *c = GetUsedControl(n);
        if (!c || !c->window || !IsWindowVisible(c->window) || !Lent(n, mainTab, presetsPage))
            continue;
        count++;
        faults += RowFaults(n, tab->window, page, listRect, infoTop);
    }
    if (lent)
        *lent = count;
    return faults;
}

// The first built-in row whose only group the panel lends (oneGroup), or the first row of
// several groups; -1 when there is none.
inline int FirstRow(const EffectsProfile &profile, bool oneGroup)
{
    const BuiltinPresets *presets = GetBuiltinPresets(profile);
    for (int r = 1; presets && profile.lists && r < presets->count; r++) {
        const int *v = presets->rows[r].values;
        if (oneGroup && v[0] == 1 && v[1] != profile.lists->quickPanelSkipGroup &&
            GetQuickPanelCount(profile, v[1]) > 1)
            return r;
        if (!oneGroup && v[0] > 1)
            return r;
    }
    return -1;
}

// The panel's rows whole, with the group expected in it; a picture of the window to look at
// (QV_WINDOW_PICTURES) named <tag>-quick-panel-<what>.
inline void CheckPanel(const EffectsProfile &profile, const std::string &tag, const std::string &what, int group)
{
    product_window::Pump(80);
    EXPECT_EQ(group, gQuickPanelGroup) << what;
    int lent = 0;
    EXPECT_EQ(PanelFaults(profile.window->mainTab, profile.window->pages.presets, &lent), "") << what;
    EXPECT_GT(lent, 0) << what;
    effects_window_test::WritePictureToLookAt(tag + "-quick-panel-" + what, product_window::Pump);
}

// Easy Mode's Presets page with a preset of several groups (the Main Intensity lent), of one
// group (its first controls lent) and of several again, in English and German; then in a
// larger window, back in the first size and after a visit to Advanced Mode: every time the
// rows stand whole. Run on the window's thread of a product started in Advanced Mode.
inline void CheckQuickPanelRounds(const EffectsProfile &profile, const std::string &tag)
{
    using product_window::Choose;
    using product_window::Pump;
    const int one = FirstRow(profile, true), several = FirstRow(profile, false);
    ASSERT_GT(one, 0);
    ASSERT_GT(several, 0);
    const int group = GetBuiltinPresets(profile)->rows[one].values[1];
    Choose(EC_MODE, MODE_EASY);
    Pump(50);
    for (int german : {0, 1}) {
        const std::string language = german ? "german" : "english";
        Choose(EC_LANGUAGE, german);
        Choose(EC_PRESET_LIST, several);
        CheckPanel(profile, tag, language + "-several", -1);
        Choose(EC_PRESET_LIST, one);
        CheckPanel(profile, tag, language + "-one", group);
        Choose(EC_PRESET_LIST, several);
        CheckPanel(profile, tag, language + "-several-again", -1);
    }
    HWND w = gFilterWindow.window;
    RECT r;
    GetWindowRect(w, &r);
    SetWindowPos(w, nullptr, 0, 0, r.right - r.left + 160, r.bottom - r.top + 90, SWP_NOMOVE | SWP_NOZORDER);
    Pump(300);
    CheckPanel(profile, tag, "sized-several", -1);
    Choose(EC_PRESET_LIST, one);
    CheckPanel(profile, tag, "sized-one", group);
    SetWindowPos(w, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    Pump(300);
    CheckPanel(profile, tag, "resized-one", group);
    Choose(EC_MODE, MODE_ADVANCED);   // and back
    Pump(50);
    Choose(EC_MODE, MODE_EASY);
    CheckPanel(profile, tag, "easy-again", group);
    Choose(EC_LANGUAGE, 0);
}

} // namespace effects_quick_panel
