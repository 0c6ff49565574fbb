/*
 * Converts between dialog units and pixels and uses the result to place, anchor and repaint the
 * filter window and its controls. Slots in the ParameterBlock keep geometry in dialog units, and
 * pixels are worked out when a window is moved. When the client size changes, ApplyAnchors turns
 * the stored anchor distances into new rectangles, so the distances must have been computed
 * earlier, by SetControlAnchor or RecomputeAnchors, from the size the old rectangles belonged to.
 * The preview and the zoom group consist of template items and go through PlaceTemplateGroup,
 * other controls through SetControlPosition.
 */
#include "framework/window_layout.h"
#include "framework/controls_internal.h"
#include "framework/expand_text.h"
#include "framework/filter_window.h"
#include "framework/host_services.h"
#include "framework/parameter_block.h"
#include "framework/visual_styles.h"
#include "imaging/drawing_surface.h"

#include <commctrl.h>
#include <initializer_list>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

using namespace controls;

// Set through SetPreviewFrameLocked and read by PlacePreview. While it is not 0, neither the frame
// window nor the rectangle in the frame's slot is changed.
static int gPreviewFrameLocked;

static HWND FilterWindow()
{
    return gFilterWindow.window;
}

// MapDialogRect converts with the filter window's own font. Without a window, or when the call
// fails, the system font's base units stand in: with a horizontal base of 8, 10 units give 10 * 8
// / 4 = 20 pixels.
int DialogUnitsToPixelsX(int dx)
{
    RECT r = {0, 0, dx, 0};
    if (!FilterWindow() || !MapDialogRect(FilterWindow(), &r))
        return MulDiv(dx, LOWORD(GetDialogBaseUnits()), 4);
    return r.right;
}

// Works as DialogUnitsToPixelsX does, but a vertical unit is an eighth of the base height, hence
// the 8 in the fallback.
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
    // A DC from GetDC starts with the system font, so the window's font has to be selected before
    // measuring. With no window or no font set, the system font is what gets measured.
    HFONT font = w ? (HFONT)SendMessageA(w, WM_GETFONT, 0, 0) : nullptr;
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size = {};
    TEXTMETRICA tm = {};
    // The width of all 52 letters is halved with rounding to get the average: a width of 364 gives
    // 364 / 26 = 14, then (14 + 1) / 2 = 7.
    bool ok = GetTextExtentPoint32A(dc, kLetters, 52, &size) && GetTextMetricsA(dc, &tm);
    // The old font goes back before the DC is released, because the window's font must not stay
    // selected in it.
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
    // The division truncates, so a round trip can lose a pixel: with b = 7, 50 pixels become 200 /
    // 7 = 28 units, and 28 units are 49 pixels again. SetControlPositionPixels avoids this loss by
    // moving the window with the original pixels.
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

int RectPartInDialogUnits(const RECT &r, int which)
{
    switch (which) {
    case 0:
        return PixelsToDialogUnitsX(r.left);
    case 1:
        return PixelsToDialogUnitsY(r.top);
    case 2:
        return PixelsToDialogUnitsX(r.right - r.left);
    case 3:
        return PixelsToDialogUnitsY(r.bottom - r.top);
    }
    return 0;
}

int GetClientWidthDU()
{
    // The rectangle starts empty, so without a filter window the width is 0 and the font is not
    // measured.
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

// Works out size and position separately and passes both to one SetWindowPos call. Whatever the
// arguments leave open is excluded with SWP_NOSIZE or SWP_NOMOVE. The branches test the
// unconverted arguments, since -1 need not stay -1 after conversion.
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
        // The caller gives a client size but SetWindowPos wants the outer size, so the present
        // frame is added: a 400 pixel client in a window 16 pixels wider than its client gives
        // 416.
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
        // The reference's client rectangle becomes screen coordinates, which the position
        // arithmetic below works in.
        MapWindowPoints(reference, nullptr, (POINT *)&ref, 2);
        int refW = ref.right - ref.left, refH = ref.bottom - ref.top;
        // Half of the spare width goes to the left and a third of the spare height above: a 600
        // pixel high window on a 900 pixel reference starts 100 pixels below its top. A window
        // larger than the reference starts at the reference's corner.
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
        // On the desktop the converted point already counts as screen coordinates; otherwise it is
        // relative to the client area of the parent.
        POINT p = {du.left, du.top};
        if (!onDesktop)
            ClientToScreen(parent ? parent : GetDesktopWindow(), &p);
        left = p.x;
        top = p.y;
    } else {
        // Reached when at least one coordinate is negative without both being -1; the window then
        // keeps its position, even if the other coordinate was given.
        flags |= SWP_NOMOVE;
    }
    return SetWindowPos(w, nullptr, left, top, width, height, flags);
}

BOOL SetFilterWindowTitle(const char *text)
{
    if (!gParameterBlock)
        return FALSE;
    // A caller may pass the stored title itself to have it expanded and shown again. Copying it
    // onto itself would be an overlapping strncpy, which is undefined.
    if (text != gParameterBlock->title) {
        strncpy(gParameterBlock->title, text ? text : "", TITLE_CHARS - 1);
        // strncpy writes no terminator when the source fills the whole count.
        gParameterBlock->title[TITLE_CHARS - 1] = 0;
    }
    // The title is already stored here, so FALSE without a window does not mean that the text was
    // dropped.
    if (!FilterWindow())
        return FALSE;
    // The block keeps the unexpanded text, so each call expands it afresh.
    return SetWindowTextA(FilterWindow(), ExpandText(gParameterBlock->title));
}

// The anchor distances of a control for a client size in dialog units.
static void ComputeAnchorDistances(ControlEntry &c, int W, int H)
{
    // A centred control remembers its offset from the middle, any other the gap between its right
    // edge and the client's. With W = 200, x = 150 and w = 40 these are 50 and 10. ApplyAnchors
    // must read the distances under the same flags they were computed with.
    c.anchorDistX = c.anchorFlags & AF_CENTER_X ? c.x - W / 2 : W - c.w - c.x;
    c.anchorDistY = c.anchorFlags & AF_CENTER_Y ? c.y - H / 2 : H - c.h - c.y;
}

int SetControlAnchor(int n, int flags)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
    if (flags != -1)
        c->anchorFlags = flags;
    // With flags 0 the old distances stay in the slot; they do no harm because ApplyAnchors skips
    // such a slot.
    if (c->anchorFlags != 0)
        ComputeAnchorDistances(*c, GetClientWidthDU(), GetClientHeightDU());
    return 1;
}

int RecomputeAnchors(int clientW, int clientH)
{
    if (gFilterState.previewFlag == 0 || !gParameterBlock)
        return 0;
    int W = clientW == -1 ? GetClientWidthDU() : clientW;
    int H = clientH == -1 ? GetClientHeightDU() : clientH;
    // The stored rectangles are taken as correct for W and H. Passing a size the controls have not
    // been laid out for would make the next ApplyAnchors move them by the difference.
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        ControlEntry &c = gParameterBlock->controls[n];
        if (c.inUse && c.anchorFlags > 0)
            ComputeAnchorDistances(c, W, H);
    }
    return 1;
}

int ApplyAnchors(int clientW, int clientH)
{
    if (gFilterState.previewFlag == 0 || !gParameterBlock)
        return 0;
    int W = clientW == -1 ? GetClientWidthDU() : clientW;
    int H = clientH == -1 ? GetClientHeightDU() : clientH;
    // Holds back drawing until the whole pass is done, so that the controls do not appear to move
    // one by one. Each path out of the loop must reach the release below.
    LockFilterWindowUpdate(1);
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        ControlEntry &c = gParameterBlock->controls[n];
        int flags = c.anchorFlags;
        if (!c.inUse || flags <= 0)
            continue;
        int x = c.x, y = c.y, w = c.w, h = c.h;
        // Centring wins over the edge flags. Left and right together stretch the control, right
        // alone moves it: when W grows from 200 to 260, a control at x = 150, w = 40 with distance
        // 10 becomes 100 wide or moves to x = 210. With left alone nothing changes.
        if (flags & AF_CENTER_X)
            x = W / 2 + c.anchorDistX;
        else if ((flags & AF_LEFT) && (flags & AF_RIGHT))
            w = W - c.anchorDistX - x;
        else if (flags & AF_RIGHT)
            x = W - c.anchorDistX - w;
        // The new top is kept apart from y because the lines below still need the stored y. For
        // bottom alone, H growing from 200 to 260 with y = 170, h = 20 and distance 10 gives 170 +
        // (260 - 10 - 170 - 20) = 230.
        int top = flags & AF_CENTER_Y ? H / 2 + c.anchorDistY : y;
        if ((flags & AF_TOP) && (flags & AF_BOTTOM))
            h = H - c.anchorDistY - y;
        else if (flags & AF_BOTTOM)
            top = top + (H - c.anchorDistY - y - h);
        // The lower limit keeps the preview usable in a small window. It also matters for storing:
        // StoreGivenRect ignores negative sizes, so a negative result would leave the old size in
        // place.
        if (n == HC_PREVIEW) {
            w = w < 10 ? 10 : w;
            h = h < 10 ? 10 : h;
        }
        if (n == HC_PREVIEW || n == HC_ZOOM) {
            // The rectangle must be stored first, since PlaceTemplateGroup with a null pointer
            // reads it back from the slot.
            StoreGivenRect(&c.x, &c.y, &c.w, &c.h, x, top, w, h);
            PlaceTemplateGroup(n, nullptr);
        } else {
            SetControlPosition(n, x, top, w, h);
        }
    }
    LockFilterWindowUpdate(0);
    return 1;
}

// Stores a template item's rectangle (client pixels, converted per value) in slot n.
static void TakeItemRect(ControlEntry &c, HWND item)
{
    RECT r;
    GetWindowRect(item, &r);
    // A null source window means screen coordinates, and the count of 2 converts both corners of
    // the rectangle in one call.
    MapWindowPoints(nullptr, FilterWindow(), (POINT *)&r, 2);
    c.x = PixelsToDialogUnitsX(r.left);
    c.y = PixelsToDialogUnitsY(r.top);
    c.w = PixelsToDialogUnitsX(r.right - r.left);
    c.h = PixelsToDialogUnitsY(r.bottom - r.top);
}

// Takes the template's geometry over into the slots, so that anchoring can start from where the
// dialog template put the items. It needs both the window and the ParameterBlock, and returns 0
// without them.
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
        // A template without this item leaves the rectangle already in the slot, and the anchors
        // are then computed from that one.
        if (rectItem)
            TakeItemRect(c, rectItem);
        // Has to follow TakeItemRect, because the anchor distances are derived from the rectangle
        // just stored.
        SetControlAnchor(b.slot, b.anchors);
        c.marker = 0;
    }
    return 1;
}

// ------------------------------------------------------------------ control geometry

// The stored rectangle of a slot in client pixels (left, top, width, height), each value
// converted separately.
static RECT StoredPixels(const ControlEntry &c)
{
    // The right and bottom members carry width and height here, not edges. PlacePreview and
    // PlaceZoomGroup expect the same form.
    return {DialogUnitsToPixelsX(c.x), DialogUnitsToPixelsY(c.y), DialogUnitsToPixelsX(c.w),
            DialogUnitsToPixelsY(c.h)};
}

// Moves the frame first, then the preview area, then refreshes the call state's preview rectangle,
// and repaints last so that painting finds the new geometry. px holds left, top, width and height.
static void PlacePreview(ControlEntry &c, const RECT &px)
{
    HWND w = FilterWindow();
    if (!w || !gParameterBlock)
        return;
    if (!gPreviewFrameLocked) {
        ControlEntry &frame = gParameterBlock->controls[HC_PREVIEW_FRAME];
        double sx = 1, sy = 1;
        double f = GetDpiScale(&sx, &sy) / 96.0;
        // The space above the preview grows with the scale and is rounded: 9 pixels at a factor of
        // 1, and (int)(13.5 + 0.5) = 14 at 1.5.
        int cap = (int)(9 * f + 0.5);
        HWND frameWindow = frame.window && IsWindow(frame.window) ? frame.window : GetDlgItem(w, IDI_PREVIEW_FRAME);
        // The frame reaches 3 pixels past the preview on the left, 4 on the right (7 - 3) and 4 at
        // the bottom; at the top it reaches cap pixels. The added height contains cap once more
        // because the top edge moved up by it.
        RECT r = {px.left - 3, px.top - cap, px.right + 7, px.bottom + cap + 4};
        if (frameWindow)
            SetWindowPos(frameWindow, nullptr, r.left, r.top, r.right, r.bottom,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
        // The frame's slot follows its window, so that later anchoring of the frame starts from
        // the new place.
        frame.x = PixelsToDialogUnitsX(r.left);
        frame.y = PixelsToDialogUnitsY(r.top);
        frame.w = PixelsToDialogUnitsX(r.right);
        frame.h = PixelsToDialogUnitsY(r.bottom);
    }
    HWND item = GetDlgItem(w, IDI_PREVIEW_AREA);
    if (!c.window || !IsWindow(c.window))
        c.window = item;
    if (item) {
        // The place being left is invalidated before the move, while ChildRect can still report
        // it; otherwise the old picture could remain on the filter window.
        RECT old = ChildRect(item);
        InvalidateRect(w, &old, TRUE);
        SetWindowPos(item, nullptr, px.left, px.top, px.right, px.bottom,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }
    // Must come after the move and before the repaint below, or the call state would still hold
    // the previous rectangle while painting.
    if (gFilterWindow.callState)
        GetPreviewRect(w, &gFilterWindow.callState->previewTop);
    // the preview paints its new place at once (WM_PAINT paints it)
    InvalidatePreview(w, 0);
    UpdateWindow(w);
}

static int PlaceZoomGroup(const RECT &px)
{
    HWND w = FilterWindow();
    if (!w)
        return 0;
    struct Item {
        int id, offset, width;
    };
    // Offsets and widths in dialog units from the group's left edge: 12 + 30 + 12 makes a row 54
    // units wide, with a fixed height of 10. The width and height in px are therefore not used.
    static const Item items[] = {{IDI_ZOOM_OUT, 0, 12}, {IDI_ZOOM_READOUT, 12, 30}, {IDI_ZOOM_IN, 42, 12}};
    int result = 0;
    for (const Item &i : items) {
        HWND item = GetDlgItem(w, i.id);
        // Each item overwrites the result, so the caller learns about the last one only; a missing
        // last item gives 0.
        result = item ? SetWindowPos(item, nullptr, px.left + DialogUnitsToPixelsX(i.offset), px.top,
                                     DialogUnitsToPixelsX(i.width), DialogUnitsToPixelsY(10),
                                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS)
                      : 0;
    }
    return result;
}

int PlaceTemplateGroup(int n, const RECT *pixels)
{
    if ((n != HC_PREVIEW && n != HC_ZOOM) || !gParameterBlock)
        return -1;
    ControlEntry &c = gParameterBlock->controls[n];
    // Pixels given by the caller are used as they are, which avoids the rounding of a trip through
    // dialog units.
    RECT px = pixels ? *pixels : StoredPixels(c);
    int result = 1;
    if (n == HC_PREVIEW)
        PlacePreview(c, px);
    else
        result = PlaceZoomGroup(px);
    // Outside an anchoring pass the new place becomes the one to keep, so the distances are
    // computed again with the same flags. During a pass they must stay as they were, since the
    // pass itself is derived from them.
    if (!gFilterWindow.anchoringPass)
        SetControlAnchor(n, -1);
    return result;
}

void SetPreviewFrameLocked(int on)
{
    gPreviewFrameLocked = on;
}

void StoreGivenRect(int *toX, int *toY, int *toW, int *toH, int x, int y, int w, int h)
{
    if (x >= 0)
        *toX = x;
    if (y >= 0)
        *toY = y;
    if (w >= 0)
        *toW = w;
    if (h >= 0)
        *toH = h;
}

// Keeps two versions of the position: the slot gets rounded dialog units, the window the exact
// pixels. With b = 7, x = 50 is stored as 28, which alone would place the window at 49.
int SetControlPositionPixels(int n, int x, int y, int w, int h)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
    // a pixel value of 0 or more stays 0 or more in dialog units
    StoreGivenRect(&c->x, &c->y, &c->w, &c->h, x >= 0 ? PixelsToDialogUnitsX(x) : -1,
                   y >= 0 ? PixelsToDialogUnitsY(y) : -1, w >= 0 ? PixelsToDialogUnitsX(w) : -1,
                   h >= 0 ? PixelsToDialogUnitsY(h) : -1);
    // Read after storing, so that each value the caller left out comes from the slot.
    RECT stored = StoredPixels(*c);
    RECT px = {x >= 0 ? x : stored.left, y >= 0 ? y : stored.top, w >= 0 ? w : stored.right,
               h >= 0 ? h : stored.bottom};
    if (n == HC_PREVIEW || n == HC_ZOOM)
        return PlaceTemplateGroup(n, &px);
    // The value box and the label follow the rectangle in dialog units; the main window then
    // takes the exact pixels.
    int result = SetControlPosition(n, -1, -1, -1, -1);
    HWND main = MainWindow(n);
    if (main)
        result = SetWindowPos(main, nullptr, px.left, px.top, px.right, px.bottom,
                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    return result;
}

int SetControlHomeRect(int n, int x, int y, int w, int h)
{
    ControlEntry *c = AnySlot(n);
    if (!c)
        return 0;
    StoreGivenRect(&c->homeX, &c->homeY, &c->homeW, &c->homeH, x, y, w, h);
    return 1;
}

int GetControlHomeRect(int n, int which)
{
    ControlEntry *c = AnySlot(n);
    if (!c)
        return 0;
    // A result of 0 can be a stored value as well as a bad index; callers that need to tell them
    // apart must check the index themselves.
    switch (which) {
    case 0:
        return c->homeX;
    case 1:
        return c->homeY;
    case 2:
        return c->homeW;
    case 3:
        return c->homeH;
    }
    return -1;
}

// ------------------------------------------------------------------ redraw helpers

int RedrawFilterWindow()
{
    HWND w = FilterWindow();
    return w ? RedrawWindow(w, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASENOW) : 0;
}

int SetControlZOrder(int n, int place)
{
    if (!InTable(n) || place < -2 || place > 1)
        return 0;
    HWND main = MainWindow(n);
    if (!main)
        return 0;
    // The place is passed as one of the special window handles: -2 HWND_NOTOPMOST, -1
    // HWND_TOPMOST, 0 HWND_TOP, 1 HWND_BOTTOM. The range check above keeps other numbers from
    // being taken for a window handle.
    SetWindowPos(main, (HWND)(INT_PTR)place, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    InvalidateRect(main, nullptr, TRUE);
    UpdateWindow(main);
    return 1;
}

// Invalidate with erasing, update now, then (ncPaint) a non-client repaint; a value box gets
// its frame refreshed before the non-client repaint.
static void Repaint(HWND window, int ncPaint, bool refreshFrame = false)
{
    if (!window)
        return;
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    // SWP_FRAMECHANGED makes the system recalculate the frame although neither size nor position
    // changes.
    if (refreshFrame)
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // A wParam of 1 asks for the whole frame to be painted, not just an update region.
    if (ncPaint)
        SendMessageA(window, WM_NCPAINT, 1, 0);
}

static void RepaintWithParts(int n, int kind, int ncPaint)
{
    // Slider kinds have separate value box and label windows, which are painted before the main
    // window; other kinds repaint the main window alone.
    if (IsSliderKind(kind)) {
        Repaint(ValueBoxWindow(n), ncPaint, true);
        Repaint(LabelWindow(n), ncPaint);
    }
    Repaint(MainWindow(n), ncPaint);
}

int RedrawControl(int n, int ncPaint)
{
    if (!InTable(n))
        return 0;
    HWND w = FilterWindow();
    if (n == HC_PREVIEW) {
        if (w) {
            InvalidatePreview(w, 0);
            UpdateWindow(w);
        }
        return 1;
    }
    HWND main = MainWindow(n);
    if (!main || !gParameterBlock)
        return 0;
    const ControlEntry &c = gParameterBlock->controls[n];
    if (c.kind == CK_TAB) {
        Repaint(main, ncPaint);
        // The tab's value is the index of its showing sheet. The tab is painted before its
        // members, so that its erased background does not cover them, and members of other sheets
        // are left out.
        int sheet = c.value;
        for (int i = 0; i < CONTROL_SLOTS; i++) {
            const ControlEntry &member = gParameterBlock->controls[i];
            if (member.inUse && member.sheetOwner == n && member.sheetIndex == sheet)
                RepaintWithParts(i, member.kind, ncPaint);
        }
        return 1;
    }
    RepaintWithParts(n, c.kind, ncPaint);
    return 1;
}

// Affects the main window only, not a slider's value box or label. ResumeControlRedraw turns
// drawing on again but does not repaint, so a caller that changed something in between should
// follow with RedrawControl.
int SuspendControlRedraw(int n)
{
    if (!InTable(n))
        return 0;
    HWND main = MainWindow(n);
    if (main)
        SendMessageA(main, WM_SETREDRAW, FALSE, 0);
    return 1;
}

int ResumeControlRedraw(int n)
{
    if (!InTable(n))
        return 0;
    HWND main = MainWindow(n);
    if (main)
        SendMessageA(main, WM_SETREDRAW, TRUE, 0);
    return 1;
}

int LockFilterWindowUpdate(int on)
{
    // Windows allows one locked window at a time and does not count locks, so a nested release
    // ends the outer lock too.
    return LockWindowUpdate(on ? FilterWindow() : nullptr);
}

// ------------------------------------------------------------------ the filter window

// The frame around the client area in pixels: window size minus client size.
static SIZE FrameSize()
{
    SIZE s = {0, 0};
    HWND w = FilterWindow();
    RECT window, client;
    if (w && GetWindowRect(w, &window) && GetClientRect(w, &client)) {
        s.cx = (window.right - window.left) - (client.right - client.left);
        s.cy = (window.bottom - window.top) - (client.bottom - client.top);
    }
    return s;
}

int SetFilterWindowSizeLimits(int minW, int minH, int maxW, int maxH)
{
    FilterWindowState &fw = gFilterWindow;
    // The frame is measured now and built into the limits. If the frame changes later, for example
    // through AddFilterWindowStyle, the limits have to be set again. A client minimum of 350
    // pixels with a 16 pixel frame gives 366.
    SIZE frame = FrameSize();
    fw.minTrackWidth = minW > 0 ? frame.cx + DialogUnitsToPixelsX(minW) : 0;
    fw.minTrackHeight = minH > 0 ? frame.cy + DialogUnitsToPixelsY(minH) : 0;
    fw.maxTrackWidth = maxW > 0 ? frame.cx + DialogUnitsToPixelsX(maxW) : 0;
    fw.maxTrackHeight = maxH > 0 ? frame.cy + DialogUnitsToPixelsY(maxH) : 0;
    return 1;
}

int GetFilterWindowRect(int which, int client)
{
    HWND w = FilterWindow();
    if (!w || which < 0 || which > 3)
        return 0;
    RECT r = {};
    if (client)
        GetClientRect(w, &r);
    else
        GetWindowRect(w, &r);
    return RectPartInDialogUnits(r, which);
}

int AddFilterWindowStyle(int bits)
{
    HWND w = FilterWindow();
    if (!w)
        return 0;
    // Bits are only added here. Windows caches the frame, so the new style shows reliably only
    // after the SWP_FRAMECHANGED call that follows.
    SetWindowLongA(w, GWL_STYLE, GetWindowLongA(w, GWL_STYLE) | bits);
    return SetWindowPos(w, nullptr, 0, 0, 0, 0,
                        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

BOOL SetFilterWindowTitleFormatted(const char *format, ...)
{
    char text[TITLE_CHARS];
    va_list args;
    va_start(args, format);
    // Text too long for the buffer is cut, and a null format gives an empty title. The result
    // still passes through ExpandText when it is shown.
    vsnprintf(text, sizeof text, format ? format : "", args);
    va_end(args);
    text[TITLE_CHARS - 1] = 0;
    return SetFilterWindowTitle(text);
}

int SetFilterWindowColors(COLORREF colour, int colour2, int mode)
{
    ParameterBlock *pb = gParameterBlock;
    if (!pb)
        return 0;
    // Setting the same colours again returns early and so avoids a needless repaint of the whole
    // window.
    if (pb->windowColor == colour && pb->windowColor2 == colour2 && pb->windowColorMode == mode)
        return 1;
    pb->windowColor = colour;
    pb->windowColor2 = colour2;
    pb->windowColorMode = mode;
    HWND w = FilterWindow();
    return w ? RedrawWindow(w, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW) : 0;
}

int SetFilterWindowColor(COLORREF colour)
{
    return SetFilterWindowColors(colour, (int)colour, 0);
}

COLORREF GetFilterWindowColor()
{
    return gParameterBlock ? gParameterBlock->windowColor : GetSysColor(COLOR_BTNFACE);
}

int GetWorkAreaSizePixels(int vertical, int ignoreFrame)
{
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    SIZE frame = ignoreFrame ? SIZE{0, 0} : FrameSize();
    return vertical ? work.bottom - work.top - frame.cy : work.right - work.left - frame.cx;
}

int MaximizeFilterWindow(int mode, int restoredW, int restoredH)
{
    HWND w = FilterWindow();
    if (!w)
        return 0;
    int width = DialogUnitsToPixelsX(restoredW), height = DialogUnitsToPixelsY(restoredH);
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // The restored position is in work-area coordinates, so the work area's own origin is not
    // added: 1920 pixels of width and an 800 pixel window give left = 560.
    int left = (work.right - work.left - width) / 2, top = (work.bottom - work.top - height) / 2;
    if (mode == 3)
        gFilterWindow.wasMaximized = 1;
    else if (mode == 6)
        gFilterWindow.wasMinimized = 1;
    // The length member must be filled in, or GetWindowPlacement and SetWindowPlacement fail.
    WINDOWPLACEMENT placement = {sizeof placement};
    GetWindowPlacement(w, &placement);
    placement.flags = 0;
    placement.showCmd = SW_SHOWMAXIMIZED;
    placement.rcNormalPosition = {left, top, left + width, top + height};   // work-area coordinates
    return SetWindowPlacement(w, &placement);
}

int GetFilterWindowShowState()
{
    HWND w = FilterWindow();
    WINDOWPLACEMENT placement = {sizeof placement};
    if (!w || !GetWindowPlacement(w, &placement))
        return 0;
    return (int)placement.showCmd;
}

// The normal rectangle describes the whole window, frame included, and stays available while the
// window is maximised or minimised. On failure it is empty, which makes both restored sizes 0.
static RECT RestoredRect()
{
    HWND w = FilterWindow();
    WINDOWPLACEMENT placement = {sizeof placement};
    if (!w || !GetWindowPlacement(w, &placement))
        return RECT{};
    return placement.rcNormalPosition;
}

int GetRestoredWidthDU()
{
    RECT r = RestoredRect();
    return PixelsToDialogUnitsX(r.right - r.left);
}

int GetRestoredHeightDU()
{
    RECT r = RestoredRect();
    return PixelsToDialogUnitsY(r.bottom - r.top);
}

int ShowSizeGrip(int on)
{
    FilterWindowState &fw = gFilterWindow;
    int flag = on ? 1 : 0;
    if (fw.sizeGrip == flag)
        return 1;
    fw.sizeGrip = flag;
    // Only switching off repaints, to remove the grip already drawn; after switching on, it
    // appears with the next paint.
    if (!flag)
        RedrawFilterWindow();
    return 1;
}
