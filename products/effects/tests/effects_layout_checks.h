// Checks of the window as the eye sees it, in the fonts the system gives: labels that cross
// the frame of their group box or the edge of the main tab's page, labels and check box
// captions that another control covers or that their window cuts, and combo items that the
// closed combo cannot show whole.
#pragma once
#include "framework/control_entry.h"
#include "framework/control_kinds.h"
#include "framework/controls.h"
#include "framework/variant.h"

#include <windows.h>
#include <commctrl.h>
#include <string.h>
#include <algorithm>
#include <string>
#include <vector>

namespace effects_layout {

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

// The width and height of text in the font of window w.
inline SIZE TextSize(HWND w, const char *text)
{
    HDC dc = GetDC(w);
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(w, WM_GETFONT, 0, 0));
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, (int)strlen(text), &size);
    SelectObject(dc, old);
    ReleaseDC(w, dc);
    return size;
}

inline bool Overlap(const RECT &a, const RECT &b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Where a control's caption stands on screen (empty when it shows none): a label's window, or
// the text beside a check box's square.
inline bool CaptionRect(const ControlEntry &c, std::string *text, RECT *out)
{
    char buffer[256] = "";
    HWND w = c.labelWindow ? c.labelWindow : c.kind == CK_CHECKBOX ? c.window : nullptr;
    if (!w || !IsWindowVisible(w) || !c.window || !IsWindowVisible(c.window))
        return false;
    if (!c.labelWindow && (GetWindowLongA(w, GWL_STYLE) & BS_PUSHLIKE))
        return false;   // a push button's caption stands inside its frame
    GetWindowTextA(w, buffer, sizeof buffer);
    if (!buffer[0])
        return false;
    *text = buffer;
    *out = ScreenRect(w);
    // the blank rows above and below the letters, and the blanks that pad a right-aligned
    // label (the Select page's slot labels leave room for their swatch so)
    out->top += 2;
    out->bottom -= 2;
    if (c.labelWindow) {
        const size_t end = text->find_last_not_of(' ');
        if (end != std::string::npos && end + 1 < text->size())
            out->right -= TextSize(w, text->substr(end + 1).c_str()).cx;
    } else {
        // the square and the gap after it (the system's check mark size)
        out->left += GetSystemMetrics(SM_CXMENUCHECK) + 3;
        out->right = std::min(out->right, out->left + TextSize(w, buffer).cx);
    }
    return out->right > out->left;
}

// The captions in sight (slider and combo labels, check box texts) that another control in
// sight covers in part, or that their own window cuts: "n caption (covered by m)" or
// "n caption (cut)" each, separated by "; ". The main tab, the group boxes and the text
// boxes behind others (control backs) are no cover.
inline std::string CaptionsCoveredOrCut(int mainTab)
{
    std::string found;
    ControlEntry *tab = GetUsedControl(mainTab);
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        ControlEntry *c = GetUsedControl(n);
        std::string text;
        RECT caption;
        if (!c || !CaptionRect(*c, &text, &caption))
            continue;
        HWND own = c->labelWindow ? c->labelWindow : c->window;
        const SIZE need = TextSize(own, text.c_str());
        RECT client;
        GetClientRect(own, &client);
        const int room = c->labelWindow ? client.right : client.right - GetSystemMetrics(SM_CXMENUCHECK) - 3;
        if (text.find('\n') == std::string::npos && (need.cx > room || need.cy > client.bottom))
            found += std::to_string(n) + " " + text + " (cut: " + std::to_string(need.cx) + " in " +
                     std::to_string(room) + "); ";
        for (int m = 0; m < CONTROL_SLOTS; m++) {
            ControlEntry *o = GetUsedControl(m);
            if (m == n || !o || o->kind == CK_GROUPBOX || o->kind == CK_TAB || (tab && o->window == tab->window))
                continue;
            bool covered = false;
            for (HWND w : {o->window, o->labelWindow, o->valueBoxWindow})
                if (w && IsWindowVisible(w) && Overlap(caption, ScreenRect(w)))
                    covered = true;
            if (covered) {
                found += std::to_string(n) + " " + text + " (covered by " + std::to_string(m) + "); ";
                break;
            }
        }
    }
    return found;
}

// The items of a closed drop-down combo that are wider than the room beside its button (the
// separator rows of dashes aside):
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
        const bool separator = strspn(text, "-") == strlen(text);   // a row of dashes, cut on purpose
        if (!separator && size.cx + 4 > room)
            cut += std::string(text) + " (" + std::to_string(size.cx + 4) + " in " + std::to_string(room) + "); ";
    }
    SelectObject(dc, old);
    ReleaseDC(c->window, dc);
    return cut;
}

} // namespace effects_layout
