#include "framework/window_layout.h"
#include "framework/expand_text.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/visual_styles.h"

#include <initializer_list>
#include <string.h>

static HWND FilterWindow()
{
    return gFilterWindow.window;
}

int DialogUnitsToPixelsX(int dx)
{
    RECT r = {0, 0, dx, 0};
    if (!FilterWindow() || !MapDialogRect(FilterWindow(), &r))
        return MulDiv(dx, LOWORD(GetDialogBaseUnits()), 4);
    return r.right;
}

int DialogUnitsToPixelsY(int dy)
{
    RECT r = {0, 0, 0, dy};
    if (!FilterWindow() || !MapDialogRect(FilterWindow(), &r))
        return MulDiv(dy, HIWORD(GetDialogBaseUnits()), 8);
    return r.bottom;
}

// The filter window's font metrics: b (average character width) and t (text height).
static bool MeasureDialogFont(int *b, int *t)
{
    HWND w = FilterWindow();
    HDC dc = GetDC(w);
    if (!dc)
        return false;
    HFONT font = w ? (HFONT)SendMessageA(w, WM_GETFONT, 0, 0) : nullptr;
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size = {};
    TEXTMETRICA tm = {};
    bool ok = GetTextExtentPoint32A(dc, kLetters, 52, &size) && GetTextMetricsA(dc, &tm);
    if (old)
        SelectObject(dc, old);
    ReleaseDC(w, dc);
    *b = (size.cx / 26 + 1) / 2;
    *t = tm.tmHeight;
    return ok;
}

int PixelsToDialogUnitsX(int px)
{
    if (px == 0)
        return 0;
    int b, t;
    if (!MeasureDialogFont(&b, &t) || b == 0)
        return 0;
    return px * 4 / b;
}

int PixelsToDialogUnitsY(int py)
{
    if (py == 0)
        return 0;
    int b, t;
    if (!MeasureDialogFont(&b, &t) || t == 0)
        return 0;
    return py * 8 / t;
}

int GetClientWidthDU()
{
    RECT r = {};
    if (FilterWindow())
        GetClientRect(FilterWindow(), &r);
    return PixelsToDialogUnitsX(r.right - r.left);
}

int GetClientHeightDU()
{
    RECT r = {};
    if (FilterWindow())
        GetClientRect(FilterWindow(), &r);
    return PixelsToDialogUnitsY(r.bottom - r.top);
}

int GetWorkAreaSizeDU(int vertical)
{
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    if (vertical)
        return PixelsToDialogUnitsY(work.bottom - work.top - GetSystemMetrics(SM_CYCAPTION));
    return PixelsToDialogUnitsX(work.right - work.left);
}

BOOL PlaceFilterWindow(int onDesktop, int x, int y, int clientW, int clientH)
{
    HWND w = FilterWindow();
    if (!w)
        return FALSE;
    RECT du = {x, y, clientW, clientH};
    MapDialogRect(w, &du);   // the four numbers converted together
    RECT window, client;
    GetWindowRect(w, &window);
    GetClientRect(w, &client);
    int width = window.right - window.left, height = window.bottom - window.top;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS;
    if (clientW >= 0 && clientH >= 0) {
        width = du.right + (width - (client.right - client.left));
        height = du.bottom + (height - (client.bottom - client.top));
    } else {
        flags |= SWP_NOSIZE;
    }
    int left = window.left, top = window.top;
    HWND parent = GetParent(w);
    if (x == -1 && y == -1) {
        RECT ref;
        HWND reference = onDesktop || !parent ? GetDesktopWindow() : parent;
        GetClientRect(reference, &ref);
        MapWindowPoints(reference, nullptr, (POINT *)&ref, 2);
        int refW = ref.right - ref.left, refH = ref.bottom - ref.top;
        left = ref.left + (refW > width ? refW - width : 0) / 2;
        top = ref.top + (refH > height ? refH - height : 0) / 3;
        RECT work = {};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        int workW = work.right - work.left, workH = work.bottom - work.top;
        if (left + width > workW)
            left = workW > width ? workW - width : 0;
        if (top + height > workH)
            top = workH > height ? workH - height : 0;
    } else if (x >= 0 && y >= 0) {
        POINT p = {du.left, du.top};
        if (!onDesktop)
            ClientToScreen(parent ? parent : GetDesktopWindow(), &p);
        left = p.x;
        top = p.y;
    } else {
        flags |= SWP_NOMOVE;
    }
    return SetWindowPos(w, nullptr, left, top, width, height, flags);
}

BOOL SetFilterWindowTitle(const char *text)
{
    if (!gParameterBlock)
        return FALSE;
    if (text != gParameterBlock->title) {
        strncpy(gParameterBlock->title, text ? text : "", TITLE_CHARS - 1);
        gParameterBlock->title[TITLE_CHARS - 1] = 0;
    }
    if (!FilterWindow())
        return FALSE;
    return SetWindowTextA(FilterWindow(), ExpandText(gParameterBlock->title));
}

int SetControlAnchor(int n, int flags)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
    if (flags != -1)
        c->anchorFlags = flags;
    if (c->anchorFlags != 0) {
        int W = GetClientWidthDU(), H = GetClientHeightDU();
        c->anchorDistX = c->anchorFlags & AF_CENTER_X ? c->x - W / 2 : W - c->w - c->x;
        c->anchorDistY = c->anchorFlags & AF_CENTER_Y ? c->y - H / 2 : H - c->h - c->y;
    }
    return 1;
}

// Stores a template item's rectangle (client pixels, converted per value) in slot n.
static void TakeItemRect(ControlEntry &c, HWND item)
{
    RECT r;
    GetWindowRect(item, &r);
    MapWindowPoints(nullptr, FilterWindow(), (POINT *)&r, 2);
    c.x = PixelsToDialogUnitsX(r.left);
    c.y = PixelsToDialogUnitsY(r.top);
    c.w = PixelsToDialogUnitsX(r.right - r.left);
    c.h = PixelsToDialogUnitsY(r.bottom - r.top);
}

int LayoutTemplateItems()
{
    HWND w = FilterWindow();
    if (!w || !gParameterBlock)
        return 0;
    ControlEntry *controls = gParameterBlock->controls;
    ApplyDialogThemeToWindow(GetDlgItem(w, IDI_ZOOM_IN));
    for (int n : {HC_PROGRESS, HC_ZOOM, HC_PREVIEW_FRAME})
        if (controls[n].window)
            ApplyDialogThemeToWindow(controls[n].window);

    struct Binding {
        int slot;
        int item;       // the window bound to the slot
        int rectItem;   // the item whose rectangle the slot takes
        int anchors;
    };
    const Binding bindings[] = {
        {HC_PREVIEW, IDI_PREVIEW_AREA, IDI_PREVIEW_AREA, AF_LEFT | AF_RIGHT | AF_TOP | AF_BOTTOM},
        {HC_PREVIEW_FRAME, IDI_PREVIEW_FRAME, IDI_PREVIEW_FRAME, AF_LEFT | AF_RIGHT | AF_TOP | AF_BOTTOM},
        {HC_PROGRESS, IDI_PROGRESS_BAR, IDI_PROGRESS_BAR, AF_BOTTOM},
        // the zoom group is laid out from its left item, "-"
        {HC_ZOOM, IDI_ZOOM_IN, IDI_ZOOM_OUT, AF_BOTTOM},
    };
    for (const Binding &b : bindings) {
        ControlEntry &c = controls[b.slot];
        c.window = GetDlgItem(w, b.item);
        HWND rectItem = GetDlgItem(w, b.rectItem);
        if (rectItem)
            TakeItemRect(c, rectItem);
        SetControlAnchor(b.slot, b.anchors);
        c.marker = 0;
    }
    return 1;
}
