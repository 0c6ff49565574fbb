// The skinned filter window of the skin tests: its controls, the test product's build hook
// for them, and pixel and pointer helpers.
#pragma once
#include "controls_test_window.h"
#include "framework/skins.h"

#include <string>

namespace skin_test {

using namespace controls_test;

// Controls of the skinned window.
enum {
    // These numbers identify the controls in the tests and in the window's slots. Some tests add
    // controls of their own as 21 to 23, so a new entry here has to avoid those.
    SLIDER = 10,
    BUTTON = 11,
    CHECK = 12,
    COMBO = 13,
    GROUP = 14,
    TAB = 15,
    ROW = 16,
    TEXT = 17,
    EDIT = 18,
    LIST = 19,
    MENU_PICTURE = 20,
    SWATCH = 323,
    SELECTOR = 381,
};

// Tests set this as gBuild, or call it from their own build function before adding more controls.
inline void BuildSkinnableControls()
{
    CreateControl(SLIDER, CK_SLIDER, "Amount", 60, 10, 100, 8, 0, 0, 0, 3);
    SetControlRange(SLIDER, 0, 100);
    SetControlValue(SLIDER, 50);
    CreateControl(BUTTON, CK_BUTTON, "Go", 60, 25, 40, 14, 0, 0, 0, 3);
    CreateControl(CHECK, CK_CHECKBOX, "Sharp", 110, 25, 60, 10, BS_AUTOCHECKBOX, 0, 0, 3);
    CreateControl(COMBO, CK_COMBOBOX, "", 60, 45, 80, 60, CBS_DROPDOWNLIST, 0, 0, 3);
    // The key-stepping test relies on exactly two items: a second VK_DOWN must stay on value 1.
    InsertControlItem(COMBO, -1, "First");
    InsertControlItem(COMBO, -1, "Second");
    CreateControl(GROUP, CK_GROUPBOX, "Group", 5, 200, 120, 40, 0, 0, 0, 3);
    CreateControl(TAB, CK_TAB, "One\nTwo", 250, 10, 150, 60, 0, 0, 0, 3);
    CreateControl(ROW, CK_TOOLBAR, "A\nB\nC\n", 60, 70, 120, 12, 0, 0, 0, 3);
    CreateControl(TEXT, CK_TEXT, "Words", 60, 90, 60, 8, 0, 0, 0, 3);
    CreateControl(EDIT, CK_EDIT, "", 60, 105, 60, 12, 0, WS_EX_CLIENTEDGE, 0, 3);
    CreateControl(LIST, CK_LISTBOX, "", 60, 120, 60, 30, 0, 0, 0, 3);
    CreateControl(SELECTOR, CK_COMBOBOX, "", 200, 120, 80, 60, CBS_DROPDOWNLIST, 0, 0, 3);
    // The bound is inclusive, giving an item for each selector value from 0 to SKIN_SELECTOR_MAX.
    for (int i = 0; i <= SKIN_SELECTOR_MAX; i++)
        InsertControlItem(SELECTOR, -1, "skin");
    CreateControl(SWATCH, CK_TEXT, "", 200, 140, 20, 10, 0, 0, 0, 3);
}

// Reads what is really on the screen, so the point must be visible; GetPixel gives CLR_INVALID
// outside the clipping region.
inline COLORREF ScreenPixel(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return c;
}

inline SIZE ClientSize(HWND window)
{
    RECT r = {};
    GetClientRect(window, &r);
    return {r.right, r.bottom};
}

inline bool IsOwnerDrawButton(HWND w)
{
    // The button type is a number in the low bits, not a flag: BS_AUTOCHECKBOX (3) shares bits
    // with BS_OWNERDRAW (11), so only the masked value can be compared.
    return w && ClassOf(w) == "Button" && (GetWindowLongA(w, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
}

struct SkinWindowTest : ControlsWindowTest {};

// Puts the pointer at client point (x, y) of window w.
inline void PutCursorInto(HWND w, int x, int y)
{
    // SetCursorPos takes screen coordinates, hence the conversion. Tests send the mouse messages
    // themselves.
    POINT pt = {x, y};
    ClientToScreen(w, &pt);
    SetCursorPos(pt.x, pt.y);
}

} // namespace skin_test
