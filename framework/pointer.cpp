/*
 * Turns the filter window's mouse messages and hover timer ticks into control events, preview
 * panning and hit-test answers, and offers services that read the pointer and keys. WM_MOUSEMOVE
 * and the timer use different hit areas but meet in Enter and LeaveHoverControl, which keep one
 * shared hoverControl in gFilterWindow. A pan runs from StartPan through MoveOrigin on mouse moves
 * to EndPan, with its position and flags in gFilterWindow as well. Controls and their properties
 * come from gParameterBlock, which may be null and is tested before use. Position and key queries
 * pass through two replaceable function pointers.
 */
#include "framework/pointer.h"
#include "framework/controls_internal.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/host_services.h"

#include <commctrl.h>
#include <windowsx.h>

using namespace controls;

namespace {

// No ordinary pointer position equals this start value, so the first tick counts as a movement.
POINT gHoverPointer = {-32768, -32768};   // where the hover timer last saw the pointer
#if QV_CONTROL_SLOTS == 256
// Non-zero lets hidden or disabled controls through TakesPartInHover, which both the timer and
// WM_MOUSEMOVE use.
int gHoverOnInactive;
#endif

bool IsForeground(HWND window)
{
    return window && GetForegroundWindow() == window;
}

bool LeftButtonHeld()
{
    // Reads the state at this moment, not the state when the current message was queued.
    // QueryKeyState follows the button swap, so this is the button that acts as the left one.
    return QueryKeyState(VK_LBUTTON) < 0;
}

bool SkinActive()
{
#if QV_HAS_SKINS
    return gParameterBlock && gParameterBlock->skinActive;
#else
    return false;
#endif
}

// Shown and enabled: by its own state, or on a sheet by its effective state.
bool ShownAndEnabled(int n, const ControlEntry &c)
{
    // Both bits must be set: a control that is shown but disabled fails the comparison, as does an
    // enabled one that is hidden.
    int state = c.sheetOwner >= 0 ? GetEffectiveControlState(n) : (c.state & 3);
    return state == (CS_VISIBLE | CS_ENABLED);
}

bool TakesPartInHover(int n, const ControlEntry &c)
{
    // A slot that asks for neither kind of event is passed over, so the pointer resting on it
    // counts as being over nothing, and the previous hover control gets its leave.
    if (!c.inUse || !(c.properties & (CP_MOVE_EVENTS | CP_HOVER_EVENTS)))
        return false;
#if QV_CONTROL_SLOTS == 256
    if (gHoverOnInactive)
        return true;
#endif
    return ShownAndEnabled(n, c);
}

bool ScreenRectOf(HWND window, RECT *r)
{
    // On false the rectangle is not filled in, so callers must test the result before they read
    // it.
    return window && IsWindow(window) && GetWindowRect(window, r);
}

bool Contains(HWND window, POINT screen)
{
    RECT r;
    // PtInRect leaves out the right and bottom edges: a window from x 10 to 20 contains 10 but not
    // 20.
    return ScreenRectOf(window, &r) && PtInRect(&r, screen);
}

// A tab's strip: from the tab control's top-left corner to the bottom-right corner of its
// last item.
bool TabStripContains(HWND tab, POINT screen)
{
    RECT r;
    if (!ScreenRectOf(tab, &r))
        return false;
    int count = (int)SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0);
    RECT last = {};
    if (count <= 0 || !SendMessageA(tab, TCM_GETITEMRECT, (WPARAM)(count - 1), (LPARAM)&last))
        return false;
    // The item rectangle arrives in the tab control's client coordinates and must be in screen
    // pixels like r before the two are joined. With the tab at (100, 200) and the last item ending
    // at (260, 222), the strip is x 100 to 259 and y 200 to 221; a point on the page below it does
    // not count.
    MapWindowPoints(tab, nullptr, (POINT *)&last, 2);
    RECT strip = {r.left, r.top, last.right, last.bottom};
    return PtInRect(&strip, screen) != 0;
}

HWND PreviewItem(HWND window)
{
    return window ? GetDlgItem(window, IDI_PREVIEW_AREA) : nullptr;
}

// The hover timer's hit area of a control.
bool HoverAreaContains(HWND window, int n, const ControlEntry &c, POINT screen)
{
    // The preview has a slot in the controls array like the others, but its rectangle is that of a
    // dialog item.
    if (n == HC_PREVIEW)
        return Contains(PreviewItem(window), screen);
    if (c.kind == CK_TAB) {
        if (SkinActive() && ValueBoxWindow(n))
            return Contains(ValueBoxWindow(n), screen);   // the skinned header strip
        return TabStripContains(MainWindow(n), screen);
    }
    // A slider's value box and label belong to its hit area here, while WindowContains tests the
    // main window alone. With a skin active and the left button held the position is not decisive,
    // so a drag that strays off the slider still matches.
    if (IsSliderKind(c.kind))
        return Contains(MainWindow(n), screen) || (SkinActive() && LeftButtonHeld()) ||
               Contains(ValueBoxWindow(n), screen) || Contains(LabelWindow(n), screen);
    return Contains(MainWindow(n), screen);
}

// The window of a control as WM_MOUSEMOVE tests it (a tab: its strip).
bool WindowContains(int n, const ControlEntry &c, POINT screen)
{
    if (n == HC_PREVIEW)
        return Contains(PreviewItem(gFilterWindow.window), screen);
    if (c.kind == CK_TAB)
        return TabStripContains(MainWindow(n), screen);
    return Contains(MainWindow(n), screen);
}

// The hover control leaves: EV_MOUSE_LEAVE; a skinned slider released outside itself also
// finishes its drag.
void Leave(int n, UINT message, bool finishSkinnedDrag)
{
    // Only reports the leave; hoverControl is the caller's to update. Enter still has the old
    // number there while this event runs, LeaveHoverControl has already cleared it.
    FireControlEvent(n, EV_MOUSE_LEAVE, 0, (int)message, 0, 0, 1, 0);
    if (finishSkinnedDrag && SkinActive() && LeftButtonHeld() && IsSliderKind(GetControlKind(n)))
        FireControlEvent(n, EV_COMMAND, -1, (int)message, 0, 1, 1, 0);
}

// The pointer is over control n: its move event, and enter (with the leave of the previous
// hover control) when it asks for hover events.
void Enter(int n, const ControlEntry &c, UINT message, bool finishSkinnedDrag)
{
    FilterWindowState &w = gFilterWindow;
    // Sent on every call while the pointer is over the control, unlike the enter event, which
    // needs a change of hoverControl.
    if (c.properties & CP_MOVE_EVENTS)
        FireControlEvent(n, EV_MOUSE_MOVE, 0, (int)message, 0, 0, 1, 0);
    // Going from control 4 to 7 gives the leave of 4, then hoverControl becomes 7, then the enter
    // of 7. A control with CP_MOVE_EVENTS alone does not become hoverControl and leaves the
    // present one in place.
    if ((c.properties & CP_HOVER_EVENTS) && w.hoverControl != n) {
        if (w.hoverControl >= 0)
            Leave(w.hoverControl, message, finishSkinnedDrag);
        w.hoverControl = n;
        FireControlEvent(n, EV_MOUSE_ENTER, 0, (int)message, 0, 0, 1, 0);
    }
}

void LeaveHoverControl(UINT message, bool finishSkinnedDrag)
{
    FilterWindowState &w = gFilterWindow;
    if (w.hoverControl < 0)
        return;
    int n = w.hoverControl;
    // Cleared before the event goes out, so that a pointer message handled while the event runs
    // finds no hover control and cannot send the same leave again.
    w.hoverControl = -1;
    Leave(n, message, finishSkinnedDrag);
}

void RelayToTooltip(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND tip = gFilterWindow.tooltipWindow;
    if (!tip)
        return;
    // TTM_RELAYEVENT wants a whole MSG, but a dialog procedure receives only its parts, so the
    // structure is put together again here.
    MSG msg = {window, message, wParam, lParam, (DWORD)GetMessageTime(), {}};
    DWORD pos = GetMessagePos();
    // The signed macros keep negative coordinates, which occur on monitors to the left of or above
    // the primary one.
    msg.pt = {GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
    SendMessageA(tip, TTM_RELAYEVENT, 0, (LPARAM)&msg);
}

// The preview rectangle of the call state (client pixels).
bool OverPreview(POINT client)
{
    FilterWindowState &w = gFilterWindow;
    RECT r;
    // The call state's rectangle is used as last stored by UpdatePreviewRect; without a call state
    // the dialog item is measured afresh and converted from screen to client pixels.
    if (w.callState) {
        const FilterCallState *s = w.callState;
        r = {s->previewLeft, s->previewTop, s->previewRight, s->previewBottom};
    } else {
        HWND item = PreviewItem(w.window);
        if (!item)
            return false;
        GetWindowRect(item, &r);
        MapWindowPoints(nullptr, w.window, (POINT *)&r, 2);
    }
    return PtInRect(&r, client) != 0;
}

bool PreviewHas(int property)
{
    return gParameterBlock && (gParameterBlock->controls[HC_PREVIEW].properties & property);
}

void UsePreviewCursor()
{
    if (gFilterWindow.previewCursor)
        SetCursor(gFilterWindow.previewCursor);
}

void UpdatePreviewRect(HWND window)
{
    // OverPreview takes the preview rectangle from the call state, so it has to be refreshed there
    // after the origin moves.
    if (gFilterWindow.callState)
        GetPreviewRect(window, &gFilterWindow.callState->previewTop);
}

void SetupProxy(int *origin)
{
    FilterWindowState &w = gFilterWindow;
    // The service may change origin in place. The buffer the caller passes therefore decides
    // whether clamping lasts: EndPan hands over scrollOrigin itself, OnMouseMove a copy.
    if (gHostServices.SetupPreviewProxy && w.callState)
        gHostServices.SetupPreviewProxy(w.callState, &w.zoomDivisor, w.zoomDivisor, origin);
}

void RenderPreviewNow()
{
    FilterWindowState &w = gFilterWindow;
    if (gHostServices.RenderPreview && w.callState)
        gHostServices.RenderPreview(w.callState);
}

// After the visible part of the preview changed: the area is the filter rectangle scaled by
// 1/zoom (top and left rounded up, bottom and right down) and WorkRect the in-rectangle
// relative to it, of the output size.
void FollowVisiblePart()
{
    FilterState &s = gFilterState;
    // Any zoom below 1 counts as 1, which also keeps the divisions below from dividing by zero.
    int z = s.zoom >= 1 ? s.zoom : 1;
    // filterRect and inRect are ordered top, left, bottom, right. With zoom 2 and filterRect {5,
    // 3, 20, 21}, top is 3, left 2, bottom 10 and right 10, so the area is 8 wide and 7 high; an
    // inRect starting at top 4, left 4 puts WorkRect at left 2, top 1.
    int top = (s.filterRect[0] + z - 1) / z, left = (s.filterRect[1] + z - 1) / z;
    int bottom = s.filterRect[2] / z, right = s.filterRect[3] / z;
    s.areaWidth = right - left;
    s.areaHeight = bottom - top;
    s.workRect.left = s.inRect[1] - left;
    s.workRect.top = s.inRect[0] - top;
    s.workRect.right = s.workRect.left + s.outputWidth;
    s.workRect.bottom = s.workRect.top + s.outputHeight;
    s.areaLeft = s.workRect.left;
    s.areaTop = s.workRect.top;
}

// The scroll origin moves against the pointer.
void MoveOrigin(POINT to)
{
    FilterWindowState &w = gFilterWindow;
    int dx = to.x - w.lastPointer.x, dy = to.y - w.lastPointer.y;
    // Stays set until the next StartPan; EndPan renders only if it is set, so a click without
    // movement costs no render.
    if (dx || dy)
        w.moved = 1;
    // The window's own divisor comes first, then the filter's zoom, then 1, so that a movement is
    // never multiplied by zero or a negative zoom.
    int zoom = w.zoomDivisor >= 1 ? w.zoomDivisor : (gFilterState.zoom >= 1 ? gFilterState.zoom : 1);
    int step = gFilterState.panStep;
    // Screen pixels become source pixels: at zoom 2 and panStep 1, moving 10 pixels to the right
    // lowers scrollOrigin[0] by 20. Index 0 is horizontal here, whereas in filterRect it is the
    // top.
    w.scrollOrigin[0] -= dx * step * zoom;
    w.scrollOrigin[1] -= dy * step * zoom;
    // The next call measures from here, so each movement is applied once; a release at the point
    // of the last move adds nothing.
    w.lastPointer = to;
}

void StartPan(HWND window, UINT message, POINT client)
{
    FilterWindowState &w = gFilterWindow;
    // With the capture held, moves and the button release reach this window even when the pointer
    // is outside it; otherwise a release elsewhere would leave the pan running.
    SetCapture(window);
    SetCursor(LoadCursorA(nullptr, IDC_SIZEALL));
    w.lastPointer = client;
    w.panning = 1;
    w.moved = 0;
    // Index 0 marks the start of a drag. EndPan sends index 1, but only if the pointer moved and
    // the call state's result is 0, so a start is not always followed by an end event.
    if (PreviewHas(CP_DRAG_EVENTS))
        FireControlEvent(HC_PREVIEW, EV_PREVIEW_DRAG, 0, (int)message, 0, 0, 1, 0);
    if (gParameterBlock)
        gParameterBlock->flags |= PB_FLAG_PANNING;
    InvalidatePreview(window, 0);
}

// releaseCapture is false when the capture is already lost: ReleaseCapture could then take it from
// another window of this thread that has just got it.
void EndPan(HWND window, UINT message, POINT client, bool releaseCapture = true)
{
    FilterWindowState &w = gFilterWindow;
    if (OverPreview(client))
        UsePreviewCursor();
    w.panning = 0;   // before the capture goes, so that losing it does not end the pan twice
    if (releaseCapture)
        ReleaseCapture();
    if (gParameterBlock)
        gParameterBlock->flags &= ~PB_FLAG_PANNING;
    // Takes in the distance between the last mouse move and the release before the origin is
    // clamped and kept.
    MoveOrigin(client);
    UpdatePreviewRect(window);
    SetupProxy(w.scrollOrigin);   // keeps the clamped origin
    // With no call state or a failed one the pan has still ended properly by now; only the event,
    // the render and the repaint are left out.
    if (!w.callState || w.callState->result != 0)
        return;
    if (w.moved) {
        // Comes before the event, so that its handler already finds the new area and WorkRect.
        FollowVisiblePart();
        if (PreviewHas(CP_DRAG_EVENTS))
            FireControlEvent(HC_PREVIEW, EV_PREVIEW_DRAG, 1, (int)message, 0, 0, 1, 0);
        RenderPreviewNow();
    }
    InvalidatePreview(window, 0);
}

INT_PTR OnMouseMove(HWND window, WPARAM wParam, LPARAM lParam)
{
    FilterWindowState &w = gFilterWindow;
    RelayToTooltip(window, WM_MOUSEMOVE, wParam, lParam);
    POINT client = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // A pan takes precedence over everything else: wherever the pointer goes, no preview or
    // control under it gets a move event until the button is released.
    if (w.panning) {
        SetCursor(LoadCursorA(nullptr, IDC_SIZEALL));
        MoveOrigin(client);
        UpdatePreviewRect(window);
        // scrollOrigin itself goes on following the pointer past the edge: pulled 30 pixels too
        // far, it needs the same 30 pixels back before the picture moves again.
        int copy[2] = {w.scrollOrigin[0], w.scrollOrigin[1]};   // the clamped copy is not kept
        SetupProxy(copy);
        if (w.callState && w.callState->result == 0) {
            // Without this flag the new render waits for EndPan, and meanwhile the preview is only
            // repainted.
            if (gParameterBlock && (gParameterBlock->flags & PB_FLAG_RENDER_WHILE_PANNING))
                RenderPreviewNow();
            InvalidatePreview(window, 0);
        }
        // Panning ends the hover. hoverControl is cleared first, so the leave is sent on the first
        // move of the pan and not on the following ones.
        if (w.hoverControl >= 0) {
            int n = w.hoverControl;
            w.hoverControl = -1;
            FireControlEvent(n, EV_MOUSE_LEAVE, 0, WM_MOUSEMOVE, 0, 0, 1, 0);
        }
        return 1;
    }
    // Returns before the control loop, so hoverControl is not touched here when the pointer goes
    // onto the preview; the next TrackHover tick deals with it.
    if (OverPreview(client)) {
        UsePreviewCursor();
        if (PreviewHas(CP_MOVE_EVENTS))
            FireControlEvent(HC_PREVIEW, EV_MOUSE_MOVE, 0, WM_MOUSEMOVE, 0, 0, 1, 0);
        return 1;
    }
    if (!gParameterBlock)
        return 0;
    POINT screen = client;
    ClientToScreen(window, &screen);
    // The lowest matching slot wins when control windows overlap, and the search stops there.
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        const ControlEntry &c = gParameterBlock->controls[n];
        if (!TakesPartInHover(n, c) || !WindowContains(n, c, screen))
            continue;
        Enter(n, c, WM_MOUSEMOVE, false);
        return 0;
    }
    LeaveHoverControl(WM_MOUSEMOVE, true);
    return 0;
}

INT_PTR OnButton(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    FilterWindowState &w = gFilterWindow;
    RelayToTooltip(window, message, wParam, lParam);
    POINT client = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    bool preview = OverPreview(client);
    switch (message) {
    case WM_LBUTTONDOWN:
        if (!preview)
            return 0;
        // In mode 0 the left button belongs to panning, and EV_PREVIEW_LEFT_DOWN is sent only in
        // the other modes. The right button works the same way with mode 1.
        if (w.panMode == 0) {
            StartPan(window, message, client);
        } else {
            UsePreviewCursor();
            FireControlEvent(HC_PREVIEW, EV_PREVIEW_LEFT_DOWN, 0, WM_LBUTTONDOWN, 0, 0, 1, 0);
        }
        return 0;
    case WM_RBUTTONDOWN:
        if (!preview) {
            FireControlEvent(HC_MENU_REQUEST, EV_MENU_REQUEST, 0, WM_RBUTTONDOWN, 0, 0, 1, 0);
            return 0;
        }
        if (w.panMode == 1)
            StartPan(window, message, client);
        else
            FireControlEvent(HC_PREVIEW, EV_PREVIEW_RIGHT_DOWN, 0, WM_RBUTTONDOWN, 0, 0, 1, 0);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        // Either button's release ends a pan, also that of the button that did not start it, and a
        // release that ends a pan sends no button-up event.
        if (w.panning) {
            EndPan(window, message, client);
            return 0;
        }
        if (preview)
            FireControlEvent(HC_PREVIEW, message == WM_LBUTTONUP ? EV_PREVIEW_LEFT_UP : EV_PREVIEW_RIGHT_UP, 0,
                             (int)message, 0, 0, 1, 1);
        return 0;
    }
    return 0;   // middle button: relayed only
}

INT_PTR OnWheel(HWND window, WPARAM wParam)
{
    FilterWindowState &w = gFilterWindow;
    // The wheel acts on the control with the keyboard focus, wherever the pointer is.
    int n = GetFocusedControl();
    ControlEntry *c = GetUsedControl(n);
    if (!c || !ShownAndEnabled(n, *c))
        return 0;
    if (c->kind != CK_SLIDER && c->kind != CK_SCROLLBAR && c->kind != CK_TRACKBAR && c->kind != CK_TRACKBAR_SLIDER)
        return 0;
    int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    if (delta == 0)
        return 0;
    // One message is one page step, whatever the size of the delta: with value 50 and pageStep 10,
    // a delta of -120 asks for 60 and one of 120 or 240 for 40. The old value goes along as the
    // event's index.
    int old = c->value;
    // toward the user (a negative delta) the value grows by the page step
    SetControlValue(n, delta < 0 ? old + c->pageStep : old - c->pageStep);
    FireControlEvent(n, EV_VALUE_CHANGED, old, WM_MOUSEWHEEL, 0, 0, 1, 0);
    // Each turn of the wheel starts the 500 ms again, so the action waits for the wheel to rest.
    // With Shift the short timer is used instead, and stopping this one first keeps an earlier
    // turn from running the action a second time.
    KillTimer(window, TID_WHEEL_ACTION);
    w.delayedActionControl = n;
    bool shift = (GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT) != 0;
    UINT_PTR started = shift ? SetTimer(window, TID_DELAYED_ACTION, 20, nullptr)
                             : SetTimer(window, TID_WHEEL_ACTION, 500, nullptr);
    // No timer could be had, so the action runs at once. The entry is looked up again because the
    // event's handler may have released the control in the meantime.
    if (!started) {
        ControlEntry *now = GetUsedControl(n);
        DoControlAction(now ? now->action : ACT_NONE);
    }
    return 0;
}

INT_PTR OnContextMenu(LPARAM lParam)
{
    if (!gParameterBlock)
        return 0;
    POINT screen = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (screen.x == -1 && screen.y == -1)
        ReadPointerPosition(&screen);   // from the keyboard: where the pointer is
    // The first matching slot answers. The test uses the whole main window, for a tab too, and
    // SetHoverOnInactiveControls has no influence here.
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        const ControlEntry &c = gParameterBlock->controls[n];
        if (!c.inUse || !(c.properties & CP_MENU_EVENTS) || !ShownAndEnabled(n, c))
            continue;
        HWND main = MainWindow(n);
        if (!Contains(main, screen))
            continue;
        // A list view sends EV_COMMAND ahead of the menu request, so its command handler has run
        // by the time the menu is asked for. A hidden one ends the search without an event.
        if (c.kind == CK_LISTVIEW) {
            if (!IsWindowVisible(main))
                return 0;
            FireControlEvent(n, EV_COMMAND, 0, WM_CONTEXTMENU, 0, 1, 1, 0);
        }
        FireControlEvent(n, EV_MENU_REQUEST, 0, WM_CONTEXTMENU, 0, 0, 1, 0);
        return 0;
    }
    return 0;
}

} // namespace

// ------------------------------------------------------------------ window procedure side

void TrackHover(HWND window)
{
    if (!IsForeground(window) || !gParameterBlock)
        return;
    POINT screen;
    // An unmoved pointer is not tested again, so a control that appears under a resting pointer
    // gets its enter only once the pointer moves.
    if (!ReadPointerPosition(&screen) || (screen.x == gHoverPointer.x && screen.y == gHoverPointer.y))
        return;
    gHoverPointer = screen;
    // Windows sends WM_MOUSEMOVE to the child window under the pointer, so the dialog does not see
    // moves over most controls; the timer finds those by comparing screen rectangles.
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        const ControlEntry &c = gParameterBlock->controls[n];
        if (!TakesPartInHover(n, c) || !HoverAreaContains(window, n, c, screen))
            continue;
        Enter(n, c, WM_TIMER, true);
        return;
    }
    LeaveHoverControl(WM_TIMER, true);
}

INT_PTR HandlePointerMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
        return OnMouseMove(window, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return OnButton(window, message, wParam, lParam);
    case WM_MOUSEWHEEL:
        return OnWheel(window, wParam);
    case WM_CONTEXTMENU:
        return OnContextMenu(lParam);
    case WM_CAPTURECHANGED:
        // Another window took the mouse (a message box, task switching) during a pan: the
        // pan ends where the pointer is, as at a release.
        if (gFilterWindow.panning && (HWND)lParam != window) {
            POINT client;
            ReadPointerPosition(&client);
            ScreenToClient(window, &client);
            // EndPan takes client pixels, hence the conversion above. Its event carries
            // WM_LBUTTONUP here, whichever button started the pan.
            EndPan(window, WM_LBUTTONUP, client, false);
        }
        return 0;
    }
    return 0;
}

bool HandleHitTest(HWND window, WPARAM wParam, LPARAM lParam, LRESULT *result)
{
    LRESULT hit = DefWindowProcA(window, WM_NCHITTEST, wParam, lParam);
    POINT client = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(window, &client);
    FilterWindowState &w = gFilterWindow;
    // The grip is a corner the size of the scroll bars' crossing: in a 400 by 300 client area with
    // 17 pixel bars it begins at x 383, y 283. It is tested first and so wins over the preview and
    // the drag mode.
    if (w.sizeGrip && hit == HTCLIENT) {
        RECT r;
        GetClientRect(window, &r);
        if (client.x >= r.right - GetSystemMetrics(SM_CXVSCROLL) &&
            client.y >= r.bottom - GetSystemMetrics(SM_CYHSCROLL)) {
            *result = HTBOTTOMRIGHT;
            return true;
        }
    }
    // Must come before the drag modes: with HTCAPTION the system would move the window and send
    // non-client messages, and a press on the preview would start no pan.
    if (OverPreview(client)) {
        *result = HTCLIENT;
        return true;
    }
    int mode = gParameterBlock ? gParameterBlock->dragMode : 0;
    // Mode 2 makes the title bar act as client area, so the window cannot be dragged by it. Mode 1
    // does the opposite, but only while the button is down; with the button up the window still
    // gets ordinary WM_MOUSEMOVE messages.
    if (mode == 2 && hit == HTCAPTION) {
        hit = HTCLIENT;
    } else if (mode == 1 && hit == HTCLIENT && LeftButtonHeld()) {
        hit = HTCAPTION;
    } else if (mode >= 3 && hit == HTCLIENT) {
        // From 3 up the mode is itself a control number, and the client area above that control's
        // bottom edge drags the window. With the edge at y 60, y 59 is caption and y 60 stays
        // client.
        HWND edge = MainWindow(mode);
        RECT r;
        if (edge && ScreenRectOf(edge, &r)) {
            MapWindowPoints(nullptr, window, (POINT *)&r, 2);
            if (client.y < r.bottom)
                hit = HTCAPTION;
        }
    }
    *result = hit;
    return true;
}

// ------------------------------------------------------------------ preview

int SetPreviewZoom(int divisor, int magnification)
{
    if (gFilterState.previewFlag == 0)
        return 0;
    // ZOOM_FIT passes unchanged; other values are limited, so 40000 becomes 30000.
    if (divisor != ZOOM_FIT) {
        if (divisor < 1)
            divisor = 1;
        else if (divisor > 30000)
            divisor = 30000;
    }
    gFilterState.zoom = divisor;
    return ApplyPreviewZoom(gFilterWindow.window, divisor, magnification);
}

int ScrollPreview(int mode, int x, int y, int redraw)
{
    if (mode == 1) {
        // Moves the point back by half the area so that it lands in the middle: x 80 in an area
        // 101 wide becomes 30.
        x -= (gFilterState.areaWidth - 1) / 2;
        y -= (gFilterState.areaHeight - 1) / 2;
    }
    ApplyPreviewScroll(gFilterWindow.window, mode, x, y, redraw);
    FollowVisiblePart();
    return 1;
}

int SetPreviewPanMode(int mode)
{
    // Read only when a button goes down, so a pan already under way goes on to its release.
    gFilterWindow.panMode = mode;
    return 1;
}

// ------------------------------------------------------------------ pointer and keys

int GetMousePosInControl(int control, int axis)
{
    HWND window = gFilterWindow.window;
    POINT p;
    if (!window || !ReadPointerPosition(&p))
        return -1;
    RECT r;
    if (control == HC_PREVIEW) {
        if (!ScreenRectOf(PreviewItem(window), &r) || !PtInRect(&r, p))
            return -1;
        const FilterState &s = gFilterState;
        int m = s.magnification >= 1 ? s.magnification : 1;
        int distance = axis == 0 ? p.x - r.left : p.y - r.top;
        int itemSize = axis == 0 ? r.right - r.left : r.bottom - r.top;
        // A picture smaller than the item is centred in it. With an item of 200 and a picture of
        // 100 the margin is 50, so a distance of 60 gives 9; within the left margin, a distance of
        // 20 gives -31.
        int picture = (axis == 0 ? s.outRect[3] - s.outRect[1] : s.outRect[2] - s.outRect[0]) * m;
        if (picture < itemSize)
            return distance - (itemSize - picture) / 2 - 1;   // from the centred picture's edge
        return (axis == 0 ? s.workRect.left : s.workRect.top) + distance - 1;
    }
    if (control < 0 || control >= CONTROL_SLOTS || !ScreenRectOf(MainWindow(control), &r) || !PtInRect(&r, p))
        return -1;
    return axis == 0 ? p.x - r.left : p.y - r.top;
}

int GetPreviewMouseX()
{
    return GetMousePosInControl(HC_PREVIEW, 0);
}

int GetPreviewMouseY()
{
    return GetMousePosInControl(HC_PREVIEW, 1);
}

// The hover timer, keyboard context menus, a lost capture and GetMousePosInControl read through
// this pointer; mouse moves and buttons use the position in their message.
static BOOL(WINAPI *gPointerReader)(LPPOINT) = GetCursorPos;

BOOL ReadPointerPosition(POINT *p)
{
    return gPointerReader(p);
}

void SetPointerReaderForTests(BOOL(WINAPI *reader)(LPPOINT))
{
    // Null restores the system function, so the pointer is never null and ReadPointerPosition can
    // call it unchecked.
    gPointerReader = reader ? reader : GetCursorPos;
}

static SHORT(WINAPI *gKeyStateReader)(int) = GetAsyncKeyState;

void SetKeyStateReaderForTests(SHORT(WINAPI *reader)(int))
{
    gKeyStateReader = reader ? reader : GetAsyncKeyState;
}

int QueryKeyState(int virtualKey)
{
    // GetAsyncKeyState reports physical buttons. With the buttons swapped, a question about
    // VK_LBUTTON has to look at VK_RBUTTON; the else keeps the second test from turning it back.
    if (GetSystemMetrics(SM_SWAPBUTTON)) {
        if (virtualKey == VK_LBUTTON)
            virtualKey = VK_RBUTTON;
        else if (virtualKey == VK_RBUTTON)
            virtualKey = VK_LBUTTON;
    }
    // The cast keeps the sign: the top bit, set while the key is down, makes the result negative.
    return (short)gKeyStateReader(virtualKey);
}

int QueryKeyStateIfForeground(int virtualKey)
{
    // The asynchronous state covers the whole system, so without this test keys typed into another
    // program would count.
    return IsForeground(gFilterWindow.window) ? QueryKeyState(virtualKey) : 0;
}

int QueryKeyStateOutsideEdit(int virtualKey)
{
    if (!IsForeground(gFilterWindow.window))
        return 0;
    HWND focus = GetFocus();
    if (focus) {
        int part = -1;
        int n = ControlFromWindowId(GetDlgCtrlID(focus), &part);
        // a combo box's own edit field is a child of the combo box
        if (n < 0 && GetParent(focus) && GetParent(focus) != gFilterWindow.window)
            n = ControlFromWindowId(GetDlgCtrlID(GetParent(focus)), &part);
        int kind = GetControlKind(n);
        if (part == 1 && IsSliderKind(kind))
            return 0;   // the user types a value
        // These lists use typed letters to pick an entry, so a plain S gives 0 and Alt+S is passed
        // on.
        if (part == 0 && (kind == CK_COMBOBOX || kind == CK_LISTBOX || kind == CK_LISTBAR))
            return QueryKeyState(VK_MENU) < 0 ? QueryKeyState(virtualKey) : 0;
    }
    return QueryKeyState(virtualKey);
}

// ------------------------------------------------------------------ timers, display, cursor, focus

int SetUserTimer(int n, int milliseconds, int start)
{
    HWND window = gFilterWindow.window;
    if (n < 0 || n > 9 || !window)
        return 0;
    // Stops the timer whatever start is, so any value other than 1 only stops it, and a restart
    // begins a full new period.
    KillTimer(window, TID_USER_FIRST + n);
    if (start != 1)
        return 0;
    return SetTimer(window, TID_USER_FIRST + n, (UINT)milliseconds, nullptr) != 0;
}

int GetDisplayMode(int what)
{
    DEVMODEA mode = {};
    // EnumDisplaySettings requires the size to be set before the call.
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode))
        return 0;
    switch (what) {
    case 0:
        return (int)mode.dmBitsPerPel;
    case 1:
        return (int)mode.dmPelsWidth;
    case 2:
        return (int)mode.dmPelsHeight;
    case 3:
        return (int)mode.dmDisplayFrequency;
    }
    return 0;
}

int SetCursorShape(intptr_t idOrHandle)
{
    return IsForeground(gFilterWindow.window) ? SetCursorId(idOrHandle) : 0;
}

intptr_t GetCursorShape()
{
    return GetCursorId();
}

int SetControlFocus(int n)
{
    if (n != HC_PREVIEW && !GetUsedControl(n))
        return 0;
    HWND main = MainWindow(n);
    if (!main)
        return 0;
    // SetFocus returns the window that had the focus before, so 0 can also mean that none had it,
    // not only that the call failed.
    return SetFocus(main) != nullptr;
}

int SetDefaultButton(int n)
{
    ControlEntry *c = GetUsedControl(n);
    HWND window = gFilterWindow.window;
    HWND main = c && c->kind == CK_BUTTON ? MainWindow(n) : nullptr;
    if (!main || !window)
        return 0;
    // DM_SETDEFID takes the button's dialog id, not its slot number or window handle.
    SendMessageA(window, DM_SETDEFID, (WPARAM)GetDlgCtrlID(main), 0);
    return 1;
}

#if QV_CONTROL_SLOTS == 256
int SetHoverOnInactiveControls(int flag)
{
    gHoverOnInactive = flag;
    return 1;
}
#endif
