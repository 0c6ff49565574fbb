// Checks of the window as the eye sees it, in the fonts the system gives: labels that cross
// the frame of their group box or the edge of the main tab's page, and combo items that the
// closed combo cannot show whole.
#pragma once
#include "framework/control_entry.h"
#include "framework/control_kinds.h"
#include "framework/controls.h"
#include "framework/variant.h"

#include <windows.h>
#include <commctrl.h>
#include <string.h>
#include <string>
#include <vector>

namespace grisella_layout {

inline RECT ScreenRect(HWND w)
{
    RECT r = {};
    GetWindowRect(w, &r);
    return r;
}

inline bool Inside(POINT p, const RECT &r)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The labels in sight that cross (or touch) the frame of the group box around their control,
// or stand beyond the main tab's page: "n label" each, separated by "; ".
inline std::string LabelsCrossingTheirFrames(int mainTab)
{
    std::string crossing;
    ControlEntry *tab = GetUsedControl(mainTab);
    if (!tab || !tab->window)
        return "no main tab";
    RECT page = ScreenRect(tab->window);
    TabCtrl_AdjustRect(tab->window, FALSE, &page);
    std::vector<RECT> boxes;
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        ControlEntry *c = GetUsedControl(n);
        if (c && c->kind == CK_GROUPBOX && c->window && IsWindowVisible(c->window))
            boxes.push_back(ScreenRect(c->window));
    }
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        ControlEntry *c = GetUsedControl(n);
        if (!c || !c->window || !c->labelWindow || !IsWindowVisible(c->window) || !IsWindowVisible(c->labelWindow))
            continue;
        const RECT control = ScreenRect(c->window), label = ScreenRect(c->labelWindow);
        const POINT centre = {(control.left + control.right) / 2, (control.top + control.bottom) / 2};
        char text[128] = "";
        GetWindowTextA(c->labelWindow, text, sizeof text);
        if (!text[0])
            continue;
        bool crosses = Inside(centre, page) && (label.left < page.left || label.right > page.right);
        for (const RECT &box : boxes)
            if (Inside(centre, box) && (label.left <= box.left + 1 || label.right >= box.right - 1 ||
                                        label.top <= box.top || label.bottom >= box.bottom))
                crosses = true;
        if (crosses)
            crossing += std::to_string(n) + " " + text + "; ";
    }
    return crossing;
}

// The items of a closed drop-down combo that are wider than the room beside its button:
// "item" each, separated by "; ".
inline std::string ComboItemsCut(int n)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c || !c->window)
        return "no combo";
    std::string cut;
    HDC dc = GetDC(c->window);
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(c->window, WM_GETFONT, 0, 0));
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    GetComboBoxInfo(c->window, &info);
    const int room = info.rcItem.right - info.rcItem.left;
    const int count = (int)SendMessageA(c->window, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; i++) {
        char text[256] = "";
        SendMessageA(c->window, CB_GETLBTEXT, i, (LPARAM)text);
        SIZE size = {};
        GetTextExtentPoint32A(dc, text, (int)strlen(text), &size);
        if (size.cx + 4 > room)
            cut += std::string(text) + "; ";
    }
    SelectObject(dc, old);
    ReleaseDC(c->window, dc);
    return cut;
}

} // namespace grisella_layout
