// Where a control, its value box and its label sit: dialog units converted to the filter
// window's pixels.
#include "framework/controls_internal.h"
#include "framework/skins.h"
#include "framework/window_layout.h"

#include <commctrl.h>

using namespace controls;

// Places a control and the windows that go with it. SetControlPosition stores the requested
// rectangle in dialog units, converts the stored one to pixels, then moves the value box, the
// label and at last the main window. GetControlPosition answers in dialog units and
// GetControlWindowRect in pixels from the real window. The RECTs made by DialogRectToPixels and
// GetLabelRect hold a width in right and a height in bottom, not edges, so they fit MoveWindow but
// not functions that expect a true RECT.
RECT DialogRectToPixels(int x, int y, int w, int h)
{
    return {DialogUnitsToPixelsX(x), DialogUnitsToPixelsY(y), DialogUnitsToPixelsX(w), DialogUnitsToPixelsY(h)};
}

void GetLabelRect(int n, int x, int y, int w, int h, RECT *out)
{
    ControlEntry *c = AnySlot(n);
    RECT px = DialogRectToPixels(x, y, w, h);
    int labelWidth = c ? c->labelWidth : 0, labelHeight = c ? c->labelHeight : 0;
    int kind = c ? c->kind : 0;
    int left, top;
    // Combo boxes are kept out because style bit 1 means CBS_SIMPLE there, not vertical.
    if (c && kind != CK_COMBOBOX && kind != CK_LISTBAR && (c->style & 1)) {
        // a vertical slider: the label above it, centred
        top = DialogUnitsToPixelsY(y - 10);
        // A label wider than the control sticks out equally on both sides: control at 100, 20
        // wide, label 60 wide gives 100 + (20 - 60) / 2 = 80.
        left = px.left + (px.right - labelWidth) / 2;
    } else {
        // The label's right edge ends 5 dialog units before the control, so a wider label grows to
        // the left.
        left = DialogUnitsToPixelsX(x - 5) - labelWidth;
        top = px.top;
#if QV_CONTROL_SLOTS == 400
        if (kind == CK_COMBOBOX)
            top += 4;
        else if (kind == CK_LISTBAR)
            top += (px.bottom - 20) / 2;
        else
            top += (px.bottom - labelHeight) / 2;
#else
        if (kind == CK_COMBOBOX)
            top += 4;
        else
            top += (px.bottom - labelHeight) / 2;
#endif
    }
    *out = {left, top, labelWidth, labelHeight};
}

int SetControlPosition(int n, int x, int y, int w, int h)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
    // Callers such as SetControlImage pass -1 for y, w and h, so from here on only the stored
    // fields are used, not the arguments.
    StoreGivenRect(&c->x, &c->y, &c->w, &c->h, x, y, w, h);
    // The preview (with its frame) and the zoom group are placed by their own rules.
    int placed = PlaceTemplateGroup(n, nullptr);
    // Any result but -1 is final: no window is moved below and no anchor is set.
    if (placed != -1)
        return placed;
    RECT px = DialogRectToPixels(c->x, c->y, c->w, c->h);
    if (IsSliderKind(c->kind)) {
        HWND box = ValueBoxWindow(n);
        if (box) {
            RECT r;
            GetValueBoxRect(n, c->x, c->y, c->w, c->h, &r);
            MoveWindow(box, r.left, r.top, r.right, r.bottom, TRUE);
        }
    }
    if (HasLabel(c->kind)) {
        HWND label = LabelWindow(n);
        if (label) {
            RECT r;
            GetLabelRect(n, c->x, c->y, c->w, c->h, &r);
            MoveWindow(label, r.left, r.top, r.right, r.bottom, TRUE);
        }
    }
#if QV_HAS_SKINS
    // With a full skin a combo box is as high as the skin's combo row, and a tab's header
    // strip lies over its top edge.
    if (FullSkinActive()) {
        // px.bottom is a height here, so this replaces the stored height for the window only; c->h
        // keeps its value.
        if (c->kind == CK_COMBOBOX)
            px.bottom = GetSkinComboHeight();
        HWND strip = c->kind == CK_TAB ? ValueBoxWindow(n) : nullptr;
        if (strip)
            MoveWindow(strip, px.left, px.top, px.right, GetSkinTabHeaderHeight(), TRUE);
    }
#endif
    HWND main = MainWindow(n);
    int result = main ? SetWindowPos(main, nullptr, px.left, px.top, px.right, px.bottom,
                                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS)
                      : 0;
    if (!gFilterWindow.anchoringPass) {
        SetControlAnchor(n, -1);
    } else if (main && GetFocus() == main && (c->kind == CK_SLIDER || c->kind == CK_SCROLLBAR)) {
        SetControlValue(n, gFilterState.controlValues[n]);
    }
    if (c->kind == CK_LISTVIEW && main)
        SendMessageA(main, LVM_SETCOLUMNWIDTH, 0, px.right - 22);
    return result;
}

int GetControlPosition(int n, int which)
{
    // Slots not in use are answered too, from their stored fields.
    ControlEntry *c = AnySlot(n);
    if (!c)
        return 0;
    if (n == HC_PREVIEW && FilterWindowHandle()) {
        HWND item = GetDlgItem(FilterWindowHandle(), IDI_PREVIEW_AREA);
        if (item)
            return RectPartInDialogUnits(ChildRect(item), which);
    }
    switch (which) {
    case 0:
        return c->x;
    case 1:
        return c->y;
    case 2:
        return c->w;
    case 3:
        return c->h;
    }
    return 0;
}

int GetControlWindowRect(int n, int which)
{
    if (!GetUsedControl(n))
        return 0;
    HWND main = MainWindow(n);
    if (!main)
        return 0;
    // ChildRect gives true edges, hence the subtractions below.
    RECT r = ChildRect(main);
    switch (which) {
    case 0:
        return r.left;
    case 1:
        return r.top;
    case 2:
        return r.right - r.left;
    case 3:
        return r.bottom - r.top;
    }
    return 0;
}
