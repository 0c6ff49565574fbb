/*
 * Runs the parameter window of a filter from its creation out of a dialog template to its
 * destruction, and keeps the preview in step with zoom, scroll and size. RunFilterDialog starts it
 * and FilterDialogProc hands the messages to the static handlers, which share gFilterWindow,
 * gFilterState and gParameterBlock. A preview update has a fixed order: the preview rectangle is
 * written to the call state, the proxy is set up from zoom and scroll, the picture is rendered,
 * and the area is invalidated so that WM_PAINT shows it. Host services are function pointers that
 * may be null and are tested before a call. The state is global and outlives a window, so the
 * closing code resets what the next window must find fresh.
 */
#include "framework/filter_window.h"
#include "framework/controls.h"
#include "framework/controls_internal.h"
#include "framework/event_road.h"
#include "framework/variant.h"
#include "framework/expand_text.h"
#include "framework/host_services.h"
#include "framework/notifications.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/program.h"
#include "framework/skins.h"
#include "framework/system_info.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"

#include <commctrl.h>
#include <initializer_list>
#include <shellapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Filled by position, so the order here must follow the declaration of the structure. The -1 in
// lastInvalidateZoom makes the first InvalidatePreview erase the background, because a divisor of
// 0 or more is greater than it.
FilterWindowState gFilterWindow = {
    nullptr, nullptr, nullptr, nullptr,
    IDC_PREVIEW_CURSOR,   // cursorId
    ZOOM_FIT,             // zoomDivisor
    {0, 0},               // scrollOrigin
    0, 0, 0, 0, 0,        // windowReady, firstShown, sized, wasMaximized, wasMinimized
    1,                    // maximizeLayoutState
    0, 0,                 // maximizedClientW, maximizedClientH
    0, 0,                 // okByAction, cancelByAction
    0, 0, 0,              // typedValue, tabSelectionChanged, clickGuard
    -1,                   // delayedActionControl
    500,                  // editApplyDelay
    -1, -1, 0,            // lastInvalidateZoom, lastInvalidateMagnification, lastInvalidateImage
    -1,                   // hoverControl
    0, 0, 0,              // panMode, panning, moved
    {0, 0},               // lastPointer
    0, 0,                 // sizeGrip, anchoringPass
    0, 0, 0, 0,           // size limits
    nullptr,              // largeIcon
};

// Gates the clipping of the background around controls, the press-and-hold setting and the
// relayout of a maximized window.
static bool IsVistaOrLater()
{
    return GetWindowsVersionClass() > 10;
}

// Returns the slot of the control whose own window has the focus, or -1. Only the exact handle
// matches, so a focus inside a child of a control, such as the edit field of a combo box, gives -1
// too.
int GetFocusedControl()
{
    HWND focus = GetFocus();
    if (!focus || !gParameterBlock)
        return -1;
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        const ControlEntry &c = gParameterBlock->controls[n];
        if (c.inUse && c.window == focus)
            return n;
    }
    return -1;
}

// ------------------------------------------------------------------ preview helpers

void GetPreviewRect(HWND window, int16_t *out)
{
    // Without a window or a preview item, out is left as it was, so the caller keeps its earlier
    // rectangle.
    HWND item = window ? GetDlgItem(window, IDI_PREVIEW_AREA) : nullptr;
    if (!item)
        return;
    RECT r;
    GetWindowRect(item, &r);
    // The two corners of the rectangle are converted together from screen to client coordinates.
    MapWindowPoints(nullptr, window, (POINT *)&r, 2);
    // The order is top, left, bottom, right, unlike a RECT, and the values are narrowed to 16
    // bits.
    out[0] = (int16_t)r.top;
    out[1] = (int16_t)r.left;
    out[2] = (int16_t)r.bottom;
    out[3] = (int16_t)r.right;
}

// Has to run before SetupProxy whenever the layout may have changed, since the host reads the call
// state there.
static void UpdatePreviewRect(HWND window)
{
    // The address of previewTop is used as an array of four int16_t, so the other three edges must
    // follow it directly in the structure.
    if (gFilterWindow.callState)
        GetPreviewRect(window, &gFilterWindow.callState->previewTop);
}

static int CurrentImageIndex()
{
    return gHostServices.GetCurrentImageIndex ? gHostServices.GetCurrentImageIndex() : 0;
}

// Marks only the preview area for painting. The background is erased when the divisor grew, or
// when the magnification or the image changed: going from divisor 2 to 4 shrinks the picture and
// uncovers background, while going from 4 to 2 covers it, so the erase and its flicker are
// avoided.
void InvalidatePreview(HWND window, int)
{
    FilterWindowState &w = gFilterWindow;
    int image = CurrentImageIndex();
    bool erase = w.zoomDivisor > w.lastInvalidateZoom ||
                 gFilterState.magnification != w.lastInvalidateMagnification ||
                 image != w.lastInvalidateImage;
    // The values are stored before the item is looked up, so a call that finds no preview item
    // still counts as the last state.
    w.lastInvalidateZoom = w.zoomDivisor;
    w.lastInvalidateMagnification = gFilterState.magnification;
    w.lastInvalidateImage = image;
    HWND item = window ? GetDlgItem(window, IDI_PREVIEW_AREA) : nullptr;
    if (!item)
        return;
    RECT r;
    GetWindowRect(item, &r);
    MapWindowPoints(nullptr, window, (POINT *)&r, 2);
    InvalidateRect(window, &r, erase);
}

// Only stores the value; it takes effect at the next SetupProxy, and nothing is rendered here.
void SetZoomDivisor(int divisor)
{
    gFilterWindow.zoomDivisor = divisor;
}

// The divisor goes in both by value and by address, so the host can write a limited divisor back
// into the shared state. The scroll origin is passed by address for the same reason, and a caller
// that wants to keep its own passes a copy.
static void SetupProxy(FilterCallState *callState, int *scrollOrigin)
{
    FilterWindowState &w = gFilterWindow;
    if (gHostServices.SetupPreviewProxy && callState)
        gHostServices.SetupPreviewProxy(callState, &w.zoomDivisor, w.zoomDivisor, scrollOrigin);
}

// The render comes first so that the paint that follows finds the new picture. Without a render
// service or a call state the area is still invalidated.
static void RenderAndInvalidatePreview(HWND window)
{
    FilterWindowState &w = gFilterWindow;
    if (gHostServices.RenderPreview && w.callState)
        gHostServices.RenderPreview(w.callState);
    InvalidatePreview(window, 0);
}

// Returns 1 when the zoom changed and 0 when there was nothing to do. The divisor shrinks the
// picture and the magnification enlarges it, so the deepest zoom is divisor 1 with magnification
// 16.
int ApplyPreviewZoom(HWND window, int divisor, int magnification)
{
    // Starts at -1 so that the first call goes through the whole update even when the divisor is
    // the one already stored.
    static int lastMagnification = -1;
    FilterWindowState &w = gFilterWindow;
    int previous = w.zoomDivisor;
    w.zoomDivisor = divisor;
    gFilterState.magnification = magnification;
    // Compared before lastMagnification is overwritten on the next line; in the other order a
    // change of magnification alone would go unnoticed.
    bool changed = divisor != previous || magnification != lastMagnification;
    lastMagnification = magnification;
    if (!changed)
        return 0;
    UpdatePreviewRect(window);
    SetupProxy(w.callState, w.scrollOrigin);
    divisor = w.zoomDivisor;   // as the proxy set-up clamped it
    // Divisor 4 with magnification 1 enables both buttons, divisor 1 with magnification 16
    // disables zooming in, and a divisor of 16 or more disables zooming out.
    EnableWindow(GetDlgItem(window, IDI_ZOOM_IN), divisor > 1 || magnification < 16);
    EnableWindow(GetDlgItem(window, IDI_ZOOM_OUT), divisor < 16);
    // At these two ends one button has just been disabled. The focus goes to the other one,
    // because a disabled window that keeps the focus would swallow the keyboard.
    if (divisor == 1 && magnification == 16)
        SetFocus(GetDlgItem(window, IDI_ZOOM_OUT));
    else if (divisor == 30000)
        SetFocus(GetDlgItem(window, IDI_ZOOM_IN));
    // During a pan the new zoom and proxy are in place, but the picture is not rendered or
    // invalidated here.
    if (!w.panning)
        RenderAndInvalidatePreview(window);
    return 1;
}

// Mode 0 moves the scroll origin by the given distance and mode 1 sets it; another mode leaves it
// alone and only refreshes the proxy. Distances are in preview pixels and the origin in image
// pixels, so a move of 10 at divisor 4 adds 40.
int ApplyPreviewScroll(HWND window, int mode, int dx, int dy, int redraw)
{
    FilterWindowState &w = gFilterWindow;
    // A divisor of zero or less counts as 1, or the distance would be lost or reversed.
    int zoom = w.zoomDivisor > 0 ? w.zoomDivisor : 1;
    if (mode == 0) {
        w.scrollOrigin[0] += dx * zoom;
        w.scrollOrigin[1] += dy * zoom;
    } else if (mode == 1) {
        w.scrollOrigin[0] = dx * zoom;
        w.scrollOrigin[1] = dy * zoom;
    }
    UpdatePreviewRect(window);
    int origin[2] = {w.scrollOrigin[0], w.scrollOrigin[1]};   // the clamped copy is not kept
    SetupProxy(w.callState, origin);
    // A call that already carries a result code is not redrawn. Without the flag for rendering
    // while panning, only a repaint is requested, which leaves out the costly render on each step
    // of a drag.
    if (redraw && w.callState && w.callState->result == 0) {
        if (gParameterBlock && (gParameterBlock->flags & PB_FLAG_RENDER_WHILE_PANNING) &&
            gHostServices.RenderPreview)
            gHostServices.RenderPreview(w.callState);
        InvalidatePreview(window, 0);
    }
    return 1;
}

// ------------------------------------------------------------------ cursor and files

int SetCursorId(intptr_t idOrHandle)
{
    // On success the cursor is shown at once and this code owns it: it is destroyed when another
    // one replaces it. When loading fails, the current cursor and its id stay and 0 is returned.
    FilterWindowState &w = gFilterWindow;
    HCURSOR cursor;
    // One number carries three meanings: below 32512 it is a resource of the program, from 32512
    // (the arrow) to 32699 a system cursor, for which the instance must be null, and from 32700 on
    // a cursor handle.
    if (idOrHandle < 32700) {
        HINSTANCE from = idOrHandle < 32512 ? GetProgramInstance() : nullptr;
        cursor = LoadCursorA(from, MAKEINTRESOURCEA(idOrHandle));
    } else {
        cursor = (HCURSOR)idOrHandle;
    }
    if (!cursor)
        return 0;
    // Loading the same resource again gives the same handle, so without the comparison the cursor
    // about to be used would be destroyed.
    if (w.previewCursor && w.previewCursor != cursor)
        DestroyCursor(w.previewCursor);
    w.previewCursor = cursor;
    SetCursor(cursor);
    w.cursorId = idOrHandle;
    return 1;
}

intptr_t GetCursorId()
{
    return gFilterWindow.cursorId;
}

// Returns a static buffer that the next call overwrites, so a caller that needs the path for
// longer must copy it. When the file is found nowhere, the name comes back as it was given.
const char *FindFileOnPath(const char *name)
{
    static char found[MAX_PATH + 1];
    if (!name)
        name = "";
    char *part = nullptr;
    // the current folder
    if (GetFullPathNameA(name, sizeof found, found, &part) && GetFileAttributesA(found) != INVALID_FILE_ATTRIBUTES)
        return found;
    // the folders of PATH, then those of VX_PATH
    for (const char *variable : {"PATH", "VX_PATH"}) {
        // This holds the longest value an environment variable can have, and being static it does
        // not burden the stack.
        static char folders[32768];
        // For a buffer that is too small the function returns the size it needs, so the test
        // against sizeof skips a value that was not copied. An unset variable returns 0 and is
        // skipped as well.
        DWORD n = GetEnvironmentVariableA(variable, folders, sizeof folders);
        if (n > 0 && n < sizeof folders && SearchPathA(folders, name, nullptr, sizeof found, found, &part))
            return found;
    }
    // The attempts above may have left another path in the buffer, so the plain name is written
    // again.
    snprintf(found, sizeof found, "%s", name);
    return found;
}

// ------------------------------------------------------------------ message loop

int PumpMessages()
{
    // Handles the messages that are waiting and returns without blocking, so long work can call it
    // to keep the window alive. The handle is copied first because EndFilterWindow clears the
    // shared one while a message is dispatched. Messages do not pass through IsDialogMessageA
    // here, so Tab and Enter get no dialog handling.
    HWND window = gFilterWindow.window;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage((int)msg.wParam);   // the message loop still has to see it
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        // Stops once the filter window has been told to close, so that the caller can react before
        // more messages run.
        if (msg.message == WM_CLOSE && window && msg.hwnd == window)
            break;
    }
    return 1;
}

#if !QV_MODAL_FILTER_WINDOW
// With a skin, the stepping keys on a focused slider or combo box: true when consumed.
static bool OfferSkinnedStep(int key)
{
    // Only these keys get through. The default case of the slider switch below therefore means one
    // of the two zero keys.
    static const int kKeys[] = {VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, '0', VK_NUMPAD0};
    bool stepping = false;
    for (int k : kKeys)
        stepping = stepping || k == key;
    int n = GetFocusedControl();
    ControlEntry *c = stepping ? GetUsedControl(n) : nullptr;
    if (!c || (c->kind != CK_SLIDER && c->kind != CK_COMBOBOX))
        return false;
    int old = c->value, v = old;
    if (c->kind == CK_SLIDER) {
        // The step starts from the value before the key: at 40 with a pageStep of 10, Page Down
        // passes 50 to SetControlValue.
        switch (key) {
        case VK_LEFT:
        case VK_UP:
            v = old - c->lineStep;
            break;
        case VK_RIGHT:
        case VK_DOWN:
            v = old + c->lineStep;
            break;
        case VK_PRIOR:
            v = old - c->pageStep;
            break;
        case VK_NEXT:
            v = old + c->pageStep;
            break;
        case VK_HOME:
            v = c->min;
            break;
        case VK_END:
            v = c->max;
            break;
        // The digit 0, from either part of the keyboard, sets the slider to 0, as OfferKey does
        // without a skin.
        default:
            v = 0;
        }
        SetControlValue(n, v);
        DispatchControlEvent(n, EV_VALUE_CHANGED, old);
    } else {
        // Items run from 0 to last. With three items last is 2, so Down on item 2 and Up on item 0
        // leave the choice as it is.
        int last = GetSkinItemCount(n) - 1;
        if (key == VK_UP && old > 0)
            v = old - 1;
        else if (key == VK_DOWN && old < last)
            v = old + 1;
        else if (key == VK_HOME)
            v = 0;
        else if (key == VK_END)
            v = last;
        if (v != old)
            SetControlValue(n, v);
        // The event is sent and the key consumed even if the choice did not change, for instance
        // for Left or Page Down on a combo box. The dialog manager therefore does not act on these
        // keys.
        DispatchControlEvent(n, EV_COMMAND, old);
    }
    // Runs after the event, so the product has seen the new value before the action starts.
    DoControlAction(c->action);
    return true;
}

// A key-down offered to the framework before the dialog manager: true when it was consumed.
static bool OfferKey(const MSG &msg)
{
    int key = (int)msg.wParam;
    // A modifier pressed alone is left to the normal handling; the key pressed with it comes as a
    // message of its own.
    if (key == VK_SHIFT || key == VK_CONTROL)
        return false;
    if (gParameterBlock && gParameterBlock->skinActive && OfferSkinnedStep(key))
        return true;
    if ((key == '0' || key == VK_NUMPAD0) && !(gParameterBlock && gParameterBlock->skinActive)) {
        // "0" on a focused slider sets it to 0
        int n = GetFocusedControl();
        ControlEntry *c = GetUsedControl(n);
        if (c && c->kind == CK_SLIDER) {
            // Kept because the event reports the value from before the change, and SetControlValue
            // overwrites it.
            int previous = c->value;
            SetControlValue(n, 0);
            DispatchControlEvent(n, EV_VALUE_CHANGED, previous);
            DoControlAction(c->action);
            return true;
        }
    }
    // The other keys go to the product as an event with the key code in place of a control number.
    // A nonzero answer means that the dialog manager must not see the key.
    return FireControlEvent(key, EV_KEY_DOWN, (int)msg.lParam, (int)msg.message, 1, 0, 0, 0) != 0;
}
#endif

// Returns only when the window has ended; the outcome is left in callState->result. One build uses
// a modal dialog, whose loop belongs to the system. The other runs its own loop, so that OfferKey
// sees a key before the dialog manager turns it into navigation. callState must stay valid
// throughout, as the window keeps the pointer.
void RunFilterDialog(FilterCallState *callState)
{
#if QV_MODAL_FILTER_WINDOW
    INT_PTR r = DialogBoxParamA(GetProgramInstance(), "FILTERPARAM", nullptr, FilterDialogProc,
                                (LPARAM)callState);
    // -1 means that the dialog could not be created, which the caller sees as a cancel.
    if (r == IDCANCEL || r == -1)
        callState->result = RESULT_CANCELLED_BY_USER;
#else
    HWND window = CreateDialogParamA(GetProgramInstance(), "FILTERPARAM", nullptr, FilterDialogProc,
                                     (LPARAM)callState);
    if (!window)
        return;
    // WM_INITDIALOG was handled inside CreateDialogParamA, so the controls are already built and
    // placed when the window appears.
    ShowWindow(window, SW_SHOW);
    MSG msg;
    // The loop also stops as soon as the window has ended, even when a nested loop (a
    // message box, a dialog) took its quit message meanwhile.
    while (gFilterWindow.window && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && OfferKey(msg))
            continue;
        // The window is tested again because a key handled by OfferKey may have ended it.
        if (gFilterWindow.window && IsDialogMessageA(gFilterWindow.window, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // a quit still waiting would end the next message box at once
    PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    // EndDialog only hides a modeless dialog. This call destroys it and so brings the WM_DESTROY
    // that frees its resources.
    DestroyWindow(window);
#endif
}

// ------------------------------------------------------------------ creation

static void OnInitDialog(HWND window, FilterCallState *callState)
{
    // The shared pointers are set before anything else, since the layout helpers and the product's
    // callbacks called below work through them.
    FilterWindowState &w = gFilterWindow;
    ParameterBlock *pb = gParameterBlock;
    w.window = window;
    w.callState = callState;
    gFilterState.filterWindow = window;

    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES |
                                                ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_PROGRESS_CLASS |
                                                ICC_HOTKEY_CLASS | ICC_ANIMATE_CLASS};
    // Registers the control classes, which must exist before the tooltip and the product's
    // controls are created.
    InitCommonControlsEx(&icc);

    w.tooltipWindow = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr,
                                      WS_POPUP | WS_BORDER | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
                                      GetProgramInstance(), nullptr);
    if (w.tooltipWindow) {
        // Setting a maximum width is what lets a tooltip break into several lines.
        SendMessageA(w.tooltipWindow, TTM_SETMAXTIPWIDTH, 0, 300);
        // a tip stays as long as the pointer rests on its control
        SendMessageA(w.tooltipWindow, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(65535, 0));
    }

    if (pb) {
        // Taken before the product's callback can alter the styles, so the initial pair keeps what
        // the template gave.
        pb->windowStyle = pb->initialWindowStyle = (int32_t)GetWindowLongA(window, GWL_STYLE);
        pb->windowExStyle = pb->initialWindowExStyle = (int32_t)GetWindowLongA(window, GWL_EXSTYLE);
    }

    // The window gets its size before its items are laid out, and both come before
    // UpdatePreviewRect, which measures the placed preview item.
    PlaceFilterWindow(0, -1, 0, 529, 332);
    LayoutTemplateItems();

    w.previewCursor = LoadCursorA(GetProgramInstance(), MAKEINTRESOURCEA(IDC_PREVIEW_CURSOR));
    w.cursorId = IDC_PREVIEW_CURSOR;

    UpdatePreviewRect(window);
    SetupProxy(callState, w.scrollOrigin);

    if (pb && pb->controls[HC_OK].inUse && pb->controls[HC_OK].window)
        SetFocus(pb->controls[HC_OK].window);

    // The product builds its controls before the host adds its own, and both sets exist before
    // SEL_INIT is sent below.
    ProductCallback(SEL_BUILD_CONTROLS, &gFilterState);
    if (gHostServices.CreateHostControls)
        gHostServices.CreateHostControls();

    // A maximized value of 2 is what OnSize sets for a maximized window; its rectangle must not
    // replace the size to return to.
    if (pb && pb->maximized != 2)
        GetWindowRect(window, &pb->restoredRect);
    if (pb)
        SetFilterWindowTitle(pb->title);

    for (int item : {IDI_PROGRESS_BAR, IDI_ZOOM_IN, IDI_ZOOM_OUT, IDI_PREVIEW_FRAME})
        ApplyDialogThemeToWindow(GetDlgItem(window, item));

    // Polls the pointer every 20 milliseconds; OnTimer passes each tick to TrackHover.
    SetTimer(window, TID_HOVER, 20, nullptr);

    // LR_SHARED leaves this icon to the system, so it is not destroyed here, unlike the large one
    // loaded below.
    HICON small = (HICON)LoadImageA(GetProgramInstance(), MAKEINTRESOURCEA(IDI_PROGRAM_ICON), IMAGE_ICON,
                                    16, 16, LR_SHARED);
    if (small)
        SendMessageA(window, WM_SETICON, ICON_SMALL, (LPARAM)small);

    ProductCallback(SEL_INIT, &gFilterState);
    // Repeated because the product may have changed the zoom or the scroll origin during SEL_INIT.
    SetupProxy(callState, w.scrollOrigin);

    if (IsVistaOrLater())
        for (int n = 0; n < CONTROL_SLOTS; n++)
            DisablePressAndHold(n);

    // Nothing is rendered when the start-up already set a result code. Otherwise the first render
    // waits 100 milliseconds so that the window can appear before it; if no timer is to be had, it
    // is done at once.
    if (callState && callState->result == 0) {
        if (!SetTimer(window, TID_FIRST_PREVIEW, 100, nullptr) && !w.panning)
            RenderAndInvalidatePreview(window);
    }

    // Loaded without LR_SHARED, so this window owns it, and OnDestroy frees it.
    w.largeIcon = (HICON)LoadImageA(GetProgramInstance(), MAKEINTRESOURCEA(IDI_PROGRAM_ICON), IMAGE_ICON,
                                    GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0);
    if (w.largeIcon)
        SendMessageA(window, WM_SETICON, ICON_BIG, (LPARAM)w.largeIcon);

    // The product creates OK while it builds its controls, after the focus was first placed, and a
    // hidden window keeps no focus anyway: once the window is shown and active, the dialog manager
    // would give the focus to the first Tab stop (a zoom button), and Enter would zoom. Hand it to
    // OK through the dialog manager instead, so that Enter presses the window's default button.
    if (pb && pb->controls[HC_OK].inUse && pb->controls[HC_OK].window)
        PostMessageA(window, WM_NEXTDLGCTL, (WPARAM)pb->controls[HC_OK].window, TRUE);
}

// ------------------------------------------------------------------ end of the window

static INT_PTR EndFilterWindow(HWND window, int id)
{
    // Ends the window for OK and for Cancel. The event comes first, while the controls still hold
    // their values, then the saved state and the window's geometry, and only then is the handle
    // cleared, which lets the loop in RunFilterDialog stop.
    FilterWindowState &w = gFilterWindow;
    if (!w.window)
        return 1;   // already ended; the loop is about to stop
    bool ok = id == IDOK;
    // When the matching flag is set, the button's event is not dispatched from here; otherwise the
    // product learns now that the window is closing. An id other than IDOK counts as Cancel.
    if (!(ok ? w.okByAction : w.cancelByAction))
        DispatchControlEvent(ok ? HC_OK : HC_CANCEL, EV_COMMAND, 0);
    ParameterBlock *pb = gParameterBlock;
    // A pan still under way is closed, or the global state would carry it into the next window.
    if (w.panning) {
        ReleaseCapture();
        w.panning = 0;
        if (pb)
            pb->flags &= ~PB_FLAG_PANNING;
    }
    SavePersistedState();
    if (pb) {
        GetWindowRect(window, &pb->closeRect);
        // A maximized or minimized rectangle is not a size to restore, so restoredRect then keeps
        // the last normal one.
        if (!IsZoomed(window) && !IsIconic(window))
            pb->restoredRect = pb->closeRect;
        pb->windowStyle = (int32_t)GetWindowLongA(window, GWL_STYLE);
        pb->windowExStyle = (int32_t)GetWindowLongA(window, GWL_EXSTYLE);
        // GetWindowRgn copies into a region that must already exist. ERROR means that the window
        // has none, which is recorded as null.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        if (region && GetWindowRgn(window, region) == ERROR) {
            DeleteObject(region);
            region = nullptr;
        }
        // The parameter block owns its region, so the one from an earlier window is deleted before
        // the new one is stored.
        if (pb->windowRegion)
            DeleteObject(pb->windowRegion);
        pb->windowRegion = region;
    }
    // Cleared before EndDialog so that a second OK or Cancel arriving meanwhile returns at the
    // top.
    w.window = nullptr;
    gFilterState.filterWindow = nullptr;
    if (!ok && w.callState)
        w.callState->result = RESULT_CANCELLED_BY_USER;
#if !QV_MODAL_FILTER_WINDOW
    // Wakes GetMessageA, which could otherwise go on waiting although the loop's condition has
    // become false.
    PostQuitMessage(0);
#endif
    EndDialog(window, id);
    // Reset after the window is hidden, so that the next window sends EV_FIRST_SHOWN again.
    w.firstShown = 0;
    return 1;
}

// ------------------------------------------------------------------ painting

static bool IsShown(const ControlEntry &c)
{
    // IsWindowVisible also looks at the parents, so a control inside a hidden parent counts as not
    // shown.
    return c.window && IsWindowVisible(c.window);
}

// Controls whose rectangles the background is not painted under (Windows Vista and later).
static void ExcludeShownControls(HWND window, HDC dc)
{
    // A control cut out here is not painted over before it draws itself, which avoids flicker. The
    // controls skipped below keep the background beneath them, because parts of it may show
    // through.
    ParameterBlock *pb = gParameterBlock;
    if (!pb)
        return;
    bool styles = AreVisualStylesActive() != 0;
#if QV_HAS_SKINS
    bool skinChosen = pb->skinScheme > 0;
#else
    bool skinChosen = false;
#endif
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        const ControlEntry &c = pb->controls[n];
        if (!c.inUse || !IsShown(c) || n == HC_PREVIEW_FRAME)
            continue;
        bool onSheet = c.sheetOwner >= 0;
        // A text without a colour of its own is drawn transparent by OnControlColor, so it needs
        // the background under it.
        if (c.kind == CK_TEXT && !onSheet)
            continue;
        // A picture is drawn through a mask, and the background must show at its transparent
        // pixels.
        if (c.kind == CK_IMAGE || c.kind == CK_TOOLBAR)
            continue;
        if (c.kind == CK_CHECKBOX && !styles)
            continue;
        if (c.kind == CK_GROUPBOX && !onSheet)
            continue;
        // With a skin, EraseBackground draws the tabs as part of the background; cutting out a tab
        // or a control on its sheet would leave a hole in that drawing.
        if (skinChosen && (onSheet || c.kind == CK_TAB))
            continue;
        RECT r;
        GetWindowRect(c.window, &r);
        MapWindowPoints(nullptr, window, (POINT *)&r, 2);
        ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
}

// The background of the window, painted into the window's own paint, or into a child's
// drawing context when a child asks for what lies under it (a control drawn by the visual
// style paints its parent's background first, then itself, into the same context).
static void EraseBackground(HWND window, HDC dc)
{
    // A memory context belongs to no window, so it gives null here and is treated like the
    // window's own painting.
    HWND child = WindowFromDC(dc);
    bool forChild = child && child != window && IsChild(window, child);
    // The caller's context is handed back as it came: a child goes on drawing into it.
    int saved = SaveDC(dc);
    // Under a child nothing is left out: the background there is exactly what it asked for.
    if (IsVistaOrLater() && !forChild)
        ExcludeShownControls(window, dc);
    RECT client;
    GetClientRect(window, &client);
    HBRUSH brush = CreateSolidBrush(gParameterBlock ? gParameterBlock->windowColor : GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    // Goes over the plain window colour, so it has to follow the fill.
    FillPreviewBackground(dc);
    if (forChild) {
        // a control with a background colour of its own (one on a sheet takes the sheet's)
        // stands on that colour, one without a colour on a tab's sheet on the sheet's colour
        int part;
        const int n = ControlFromWindowId(GetDlgCtrlID(child), &part);
        ControlEntry *c = GetUsedControl(n);
        COLORREF back = COLOR_NONE;
        // Part 0 is the control itself rather than its value box or label. Its own colour wins
        // over the colour of the sheet it stands on; with neither, the window's background stays.
        if (c && part == 0) {
            back = c->backColor;
            if (back == COLOR_NONE && controls::SheetTabOf(n) >= 0)
                back = controls::ShownSheetColor(controls::SheetTabOf(n));
        }
        if (back != COLOR_NONE) {
            RECT r;
            GetWindowRect(child, &r);
            MapWindowPoints(nullptr, window, (POINT *)&r, 2);
            HBRUSH own = CreateSolidBrush(back);
            FillRect(dc, &r, own);
            DeleteObject(own);
        }
    }
#if QV_HAS_SKINS
    ParameterBlock *pb = gParameterBlock;
    if (pb && pb->skinScheme > 0) {
        // Tells PaintSkinnedControl which context to draw into. Tabs and group boxes are drawn
        // here, as background, so that the controls standing on them come out on top.
        SetSkinPaintDC(dc);
        for (int n = 0; n < CONTROL_SLOTS; n++) {
            const ControlEntry &c = pb->controls[n];
            if (c.inUse && (c.kind == CK_TAB || c.kind == CK_GROUPBOX) && IsShown(c))
                PaintSkinnedControl(n, SKIN_BACKGROUND);
        }
    }
#endif
    // Also drops the clip exclusions and the colours set along the way.
    RestoreDC(dc, saved);
}

// The controls' picture: loaded on first use, drawn stretched through a mask made from the
// colour of its pixel (0, 0).
static void DrawPicture(ControlEntry &c, const DRAWITEMSTRUCT *item)
{
    // Changes of focus or selection need no new drawing. A failed load is remembered, so the
    // search for the file is not repeated at each paint.
    if (item->itemAction != ODA_DRAWENTIRE || !c.imageName[0] || c.pictureFailed)
        return;
    if (!c.pictureBitmap) {
        // A resource of the program wins over a file of the same name.
        HBITMAP bitmap = (HBITMAP)LoadImageA(GetProgramInstance(), c.imageName, IMAGE_BITMAP, 0, 0,
                                             LR_CREATEDIBSECTION);
        if (!bitmap)
            bitmap = (HBITMAP)LoadImageA(nullptr, FindFileOnPath(c.imageName), IMAGE_BITMAP, 0, 0,
                                         LR_LOADFROMFILE | LR_CREATEDIBSECTION);
        if (!bitmap) {
            c.pictureFailed = 1;
            return;
        }
#if QV_HAS_SKINS
        if (gParameterBlock && gParameterBlock->skinActive && IsSkinDark() &&
            (strstr(c.imageName, "_off") || strstr(c.imageName, "_grey") || strstr(c.imageName, "arrow_"))) {
            // The inverted copy replaces the bitmap, which is then deleted; if no copy can be
            // made, the original is used.
            if (HBITMAP inverted = InvertBitmap(bitmap, nullptr)) {
                DeleteObject(bitmap);
                bitmap = inverted;
            }
        }
#endif
        BITMAP info;
        GetObjectA(bitmap, sizeof info, &info);
        HDC pictureDC = CreateCompatibleDC(item->hDC);
        HDC maskDC = CreateCompatibleDC(item->hDC);
        HBITMAP mask = CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr);
        // The objects first selected are kept because a bitmap cannot be deleted while a context
        // still holds it; they must be put back before release.
        c.pictureOldObject = SelectObject(pictureDC, bitmap);
        c.maskOldObject = SelectObject(maskDC, mask);
        // mask: 1 where the picture has the transparent colour
        SetBkColor(pictureDC, GetPixel(pictureDC, 0, 0));
        BitBlt(maskDC, 0, 0, info.bmWidth, info.bmHeight, pictureDC, 0, 0, SRCCOPY);
        // the transparent pixels of the picture become black
        SetBkColor(pictureDC, RGB(0, 0, 0));
        // When a one-bit source is drawn in colour, its 0 bits take the text colour and its 1 bits
        // the background colour. White therefore keeps the opaque pixels through the AND, and
        // black clears the transparent ones.
        SetTextColor(pictureDC, RGB(255, 255, 255));
        BitBlt(pictureDC, 0, 0, info.bmWidth, info.bmHeight, maskDC, 0, 0, SRCAND);
        // Stored only after everything is built. Later paints find pictureBitmap set and go
        // straight to the stretching.
        c.pictureDC = pictureDC;
        c.maskDC = maskDC;
        c.pictureBitmap = bitmap;
        c.maskBitmap = mask;
    }
    BITMAP info;
    GetObjectA(c.pictureBitmap, sizeof info, &info);
    const RECT &r = item->rcItem;
    HDC dc = item->hDC;
    // The picture is drawn through its mask, so what lies under its transparent pixels shows:
    // the control's background first, as a static control of the window is painted, or a
    // picture changed in place (a tool button's on and off states) keeps the old one's pixels.
    HWND parent = GetParent(item->hwndItem);
    // If the parent is this window, the request ends in OnControlColor, which picks the same
    // colours as for the other controls. Without an answer the button face colour is used.
    HBRUSH back = parent ? (HBRUSH)SendMessageA(parent, WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)item->hwndItem)
                         : nullptr;
    FillRect(dc, &r, back ? back : GetSysColorBrush(COLOR_BTNFACE));
    // Drops or repeats whole pixels instead of combining them, which keeps picture and mask
    // aligned at the edges.
    SetStretchBltMode(dc, COLORONCOLOR);
    // With these colours the mask is white where the picture is transparent. There the AND keeps
    // the background and the OR adds black, which changes nothing; at an opaque pixel the AND
    // gives black and the OR puts in the picture's colour.
    COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, c.maskDC, 0, 0, info.bmWidth,
               info.bmHeight, SRCAND);
    StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, c.pictureDC, 0, 0, info.bmWidth,
               info.bmHeight, SRCPAINT);
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
}

// Finds the control from the item's id and draws it. FALSE goes back for an id that belongs to no
// used control, or to its value box or label.
static INT_PTR OnDrawItem(const DRAWITEMSTRUCT *item)
{
    int part;
    int n = ControlFromWindowId((int)item->CtlID, &part);
    ControlEntry *c = part == 0 ? GetUsedControl(n) : nullptr;
    if (!c)
        return FALSE;
#if QV_HAS_SKINS
    // The skin does the whole drawing, so neither the draw event nor the picture below follows.
    if (gParameterBlock->skinActive && IsSkinnableControl(n)) {
        PaintSkinnedControl(n, SKIN_PAINT);
        return TRUE;
    }
#endif
    // Both bits must be set: a control that is enabled but hidden, or visible but disabled, sends
    // no draw event.
    if ((c->properties & CP_DRAW_EVENTS) && (c->state & (CS_VISIBLE | CS_ENABLED)) == (CS_VISIBLE | CS_ENABLED))
        FireControlEvent(n, EV_DRAW, 0, WM_DRAWITEM, 0, 0, 1, 0);
    if (c->kind == CK_IMAGE)
        DrawPicture(*c, item);
    return TRUE;
}

// Sets the text and background colours in the child's context and returns the brush for its
// background; 0 asks for the default colours. One control can own several windows, told apart by
// part: 0 is the control itself, 1 its value box and 2 its label.
static INT_PTR OnControlColor(UINT message, HDC dc, HWND child)
{
    int part;
    int n = ControlFromWindowId(GetDlgCtrlID(child), &part);
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
    // The brush stays the control's property and is deleted in OnDestroy, not by the receiver. The
    // null brush paints nothing and lets the background show.
    HBRUSH brush = c->backBrush ? c->backBrush : (HBRUSH)GetStockObject(NULL_BRUSH);
    switch (part) {
    case 0:
        if (c->backColor == COLOR_NONE) {
            // Kinds that would not look right without a filled background are left to the system's
            // colours.
            if (c->kind == CK_SLIDER || c->kind == CK_SCROLLBAR || c->kind == CK_TRACKBAR_SLIDER)
                return 0;   // default colours
            SetBkMode(dc, TRANSPARENT);
        } else {
            SetBkMode(dc, OPAQUE);
            SetBkColor(dc, c->backColor);
        }
        SetTextColor(dc, c->textColor);
        return (INT_PTR)brush;
    case 2:
        SetTextColor(dc, c->textColor);
        // A label without a colour gets the null brush even when the control has a brush, so the
        // control's colour does not spread to its label.
        if (c->labelBackColor == COLOR_NONE) {
            SetBkMode(dc, TRANSPARENT);
            return (INT_PTR)GetStockObject(NULL_BRUSH);
        }
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, c->labelBackColor);
        return (INT_PTR)brush;
    case 1:
        if (c->valueBoxBackColor == COLOR_NONE)
            return 0;
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, c->valueBoxBackColor);
        SetTextColor(dc, c->valueBoxTextColor);
        return (INT_PTR)brush;
    }
    (void)message;
    return 0;
}

// ------------------------------------------------------------------ size

static void ReplacePreview(HWND window)
{
    // The caller must have refreshed the preview rectangle first. The proxy is fitted to it, the
    // product may then adjust its layout, and the whole window is painted at once, so that it
    // looks complete while the slower render runs.
    FilterWindowState &w = gFilterWindow;
    SetupProxy(w.callState, w.scrollOrigin);
    FireControlEvent(0, EV_LAYOUT_CHANGED, 0, WM_EXITSIZEMOVE, 0, 0, 1, 0);
    RedrawWindow(window, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RenderAndInvalidatePreview(window);
}

// While the user drags an edge, only the anchored controls follow, and sized notes that the
// preview is due at WM_EXITSIZEMOVE. Maximizing, minimizing and restoring may bring no such
// message, so they renew the preview here. Sizes that arrive before the first paint are ignored,
// as windowReady is still 0.
static void OnSize(HWND window, WPARAM type, LPARAM size)
{
    FilterWindowState &w = gFilterWindow;
    ParameterBlock *pb = gParameterBlock;
    if (!w.windowReady || !pb)
        return;
    // The message gives pixels, while the anchors work in dialog units.
    int W = PixelsToDialogUnitsX(LOWORD(size));
    int H = PixelsToDialogUnitsY(HIWORD(size));
    pb->maximized = type == SIZE_MAXIMIZED ? 2 : 0;
    // a minimised window's rectangle is the icon's place, not a size to restore
    if (type != SIZE_MAXIMIZED && type != SIZE_MINIMIZED)
        GetWindowRect(window, &pb->restoredRect);
    if (!pb->anchoringOff) {
        w.anchoringPass = 1;
        ApplyAnchors(W, H);
        w.anchoringPass = 0;
    }
    w.sized = 1;
    FireControlEvent((int)type, EV_SIZE, (int)type, WM_SIZE, 0, 0, 1, 0);
    // Dragging an edge and restoring both arrive as a plain size. Only the remembered state tells
    // them apart: after maximizing, wasMaximized is 1 and the next plain size is a restore, while
    // during a drag both flags are 0.
    bool restore = type != SIZE_MAXIMIZED && type != SIZE_MINIMIZED && (w.wasMaximized || w.wasMinimized);
    if (type == SIZE_MAXIMIZED || type == SIZE_MINIMIZED || restore) {
        w.wasMaximized = type == SIZE_MAXIMIZED;
        w.wasMinimized = type == SIZE_MINIMIZED;
        UpdatePreviewRect(window);
        ReplacePreview(window);
        // Cleared so that a later WM_EXITSIZEMOVE does not renew the preview a second time.
        w.sized = 0;
    }
}

// A size limit applies only when both its width and height are above 0; otherwise the system's
// values stay. The message also serves to notice a change between maximized and normal, after
// which the controls are laid out again.
static void OnGetMinMaxInfo(HWND window, MINMAXINFO *info)
{
    FilterWindowState &w = gFilterWindow;
    if (w.minTrackWidth > 0 && w.minTrackHeight > 0) {
        info->ptMinTrackSize.x = w.minTrackWidth;
        info->ptMinTrackSize.y = w.minTrackHeight;
    }
    if (w.maxTrackWidth > 0 && w.maxTrackHeight > 0) {
        info->ptMaxTrackSize.x = w.maxTrackWidth;
        info->ptMaxTrackSize.y = w.maxTrackHeight;
    }
    if (!IsVistaOrLater())
        return;
    // State 3 means that the maximized layout is in place, so it is made once per maximizing and
    // not at each message. The client size measured here is the one the other branch lays out for
    // when the window is no longer maximized, before it sets the state back to 1.
    if (w.firstShown && IsZoomed(window) && w.maximizeLayoutState != 3) {
        w.maximizedClientW = GetClientWidthDU();
        w.maximizedClientH = GetClientHeightDU();
        ApplyAnchors(GetWorkAreaSizeDU(0), GetWorkAreaSizeDU(1));
        RecomputeAnchors(GetWorkAreaSizeDU(0), GetWorkAreaSizeDU(1));
        RedrawWindow(window, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
        w.maximizeLayoutState = 3;
    } else if (w.maximizeLayoutState == 3 && !IsZoomed(window)) {
        ApplyAnchors(w.maximizedClientW, w.maximizedClientH);
        RecomputeAnchors(w.maximizedClientW, w.maximizedClientH);
        w.maximizeLayoutState = 1;
    }
}

// ------------------------------------------------------------------ dropped files

static void OnDropFiles(HDROP drop)
{
    FilterWindowState &w = gFilterWindow;
    // The Lightroom edition registers no file functions: a drop on its window is ignored.
    if (gHostServices.OpenImages) {
        char path[MAX_PATH + 1];
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        if (count == 1) {
            if (DragQueryFileA(drop, 0, path, sizeof path))
                gHostServices.OpenImages(path, 0, 1, 0);
        } else if (count > 1) {
            // Counted before the new files are added, since it decides what follows: a list that
            // had images only gets its preview updated, while an empty one has the first dropped
            // file opened. Without the counting service the list is taken as empty.
            int before = gHostServices.GetImageCount ? gHostServices.GetImageCount() : 0;
            char first[MAX_PATH + 1] = "";
            for (UINT i = 0; i < count; i++) {
                if (!DragQueryFileA(drop, i, path, sizeof path))
                    continue;
                // Keeps the first name that could be read, which need not be file 0. Both buffers
                // have the same size, so the copy fits.
                if (!first[0])
                    strcpy(first, path);
                if (gHostServices.AddFileToList)
                    gHostServices.AddFileToList(path);
            }
            if (gHostServices.RefreshFileList)
                gHostServices.RefreshFileList();
            if (before > 0) {
                SetupProxy(w.callState, w.scrollOrigin);
                DoControlAction(ACT_UPDATE_PREVIEW);
            } else if (first[0]) {
                gHostServices.OpenImages(first, 1, 1, 0);
            }
        }
    }
    // Frees the memory of the drop, also when no file was opened.
    DragFinish(drop);
}

// ------------------------------------------------------------------ destroy

static void OnDestroy(HWND window)
{
    // Frees what belongs to this window and resets the parts of the parameter block that outlive
    // it. The child windows still exist at this point, because WM_DESTROY reaches the parent
    // first.
    FilterWindowState &w = gFilterWindow;
    if (w.largeIcon) {
        DestroyIcon(w.largeIcon);
        w.largeIcon = nullptr;
    }
    for (UINT_PTR id : {TID_FIRST_PREVIEW, TID_HOVER, TID_WHEEL_ACTION, TID_DELAYED_ACTION})
        KillTimer(window, id);
#if QV_HAS_SKINS
    ReleaseSkinPainter();
#endif
    ParameterBlock *pb = gParameterBlock;
    if (!pb)
        return;
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        ControlEntry &c = pb->controls[n];
        if (!c.inUse)
            continue;
        if (c.backBrush) {
            DeleteObject(c.backBrush);
            // The entry survives the window, so a stale handle here would be used or deleted again
            // later.
            c.backBrush = nullptr;
        }
        if (c.kind == CK_IMAGE) {
            controls::ReleasePictureDrawing(c);
        } else if (c.kind == CK_METAFILE && c.window) {
            // Setting a null image hands back the old one, so the control no longer uses the
            // handle when it is deleted.
            HENHMETAFILE old = (HENHMETAFILE)SendMessageA(c.window, STM_SETIMAGE, IMAGE_ENHMETAFILE, 0);
            if (old)
                DeleteEnhMetaFile(old);
        } else if (c.kind == CK_BITMAP && c.window) {
            HBITMAP old = (HBITMAP)SendMessageA(c.window, STM_SETIMAGE, IMAGE_BITMAP, 0);
            if (old)
                DeleteObject(old);
        }
    }
    // The next window starts without a skin and in the system's colour until one is chosen again.
    pb->skinActive = 0;
    pb->skinScheme = -1;
    pb->windowColor = GetSysColor(COLOR_BTNFACE);
#if QV_HAS_SKINS
    ResetSkinConversion();
#endif
}

// ------------------------------------------------------------------ the procedure

static void OnTimer(HWND window, UINT_PTR id)
{
    FilterWindowState &w = gFilterWindow;
    switch (id) {
    case TID_FIRST_PREVIEW:
        // A Windows timer repeats until it is killed, and this one is meant to fire once.
        KillTimer(window, id);
        // The state is tested again because a result code may have been set, or a pan begun, since
        // the timer was started.
        if (!w.callState || w.callState->result != 0 || w.panning)
            return;
        RenderAndInvalidatePreview(window);
        return;
    case TID_HOVER:
        TrackHover(window);
        return;
    case TID_WHEEL_ACTION:
    case TID_DELAYED_ACTION: {
        KillTimer(window, id);
        // The control is looked up only now, so an entry no longer in use leads to ACT_NONE
        // instead of an outdated action.
        ControlEntry *c = GetUsedControl(w.delayedActionControl);
        DoControlAction(c ? c->action : ACT_NONE);
        return;
    }
    }
    // The product sees its timers counted from 0: the id TID_USER_FIRST + 3 arrives as 3.
    if (id >= TID_USER_FIRST && id <= TID_USER_LAST)
        FireControlEvent((int)(id - TID_USER_FIRST), EV_TIMER, 0, WM_TIMER, 0, 0, 1, 0);
}

// The skinned preview frame, unless control 331 is set.
static void PaintSkinnedPreviewFrame()
{
#if QV_HAS_SKINS
    ParameterBlock *pb = gParameterBlock;
    if (pb && pb->skinActive && pb->skinScheme > 0 && GetControlValue(331) == 0)
        DrawPreviewFrame(HC_PREVIEW);
#endif
}

// The first paint marks the window as ready, which is when OnSize starts to act. The skinned frame
// and the size grip are drawn after the preview so that they lie on top of it.
static INT_PTR OnPaint(HWND window)
{
    FilterWindowState &w = gFilterWindow;
    w.windowReady = 1;
    if (gHostServices.PaintPreview) {
        gHostServices.PaintPreview(w.callState, window, w.panning);   // BeginPaint .. EndPaint
    } else {
        PAINTSTRUCT ps;
        // The empty pair marks the window as painted; without it the system would go on sending
        // WM_PAINT.
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
    }
    // The high bit means that the button is down at this moment. While it is held, frame and grip
    // are left out; after a move or resize, WM_EXITSIZEMOVE draws them.
    if (!(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) {
        PaintSkinnedPreviewFrame();
        if (w.sizeGrip && !IsZoomed(window))
            DrawSizeGrip();
    }
    return 1;
}

// For most messages a nonzero return means handled and 0 leaves the default handling to the dialog
// manager. The colour messages are an exception, as their return value is the brush itself.
INT_PTR CALLBACK FilterDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    FilterWindowState &w = gFilterWindow;
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog(window, (FilterCallState *)lParam);
        // 0 tells the dialog manager not to set the focus itself, so the one chosen in
        // OnInitDialog stands.
        return 0;
    case WM_COMMAND:
        // Enter, Escape and the close box also arrive as these two ids, so these ways of ending
        // the window meet in EndFilterWindow.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            return EndFilterWindow(window, LOWORD(wParam));
        return HandleCommandMessage(window, wParam, lParam);
    case WM_NOTIFY:
        return HandleNotifyMessage(window, wParam, lParam);
    case WM_HSCROLL:
    case WM_VSCROLL:
        return HandleScrollMessage(window, message, wParam, lParam);
    case WM_TIMER:
        OnTimer(window, wParam);
        return 0;
#if QV_CONTROL_SLOTS == 256
    case WM_MENUSELECT:
        // an item of a popup menu of the window highlighted: the product may preview it (the
        // menu's button event is still being handled, so the event is forced past the guard);
        // the previous value is 1 for an item that opens a submenu
        if (!(HIWORD(wParam) == 0xFFFF && lParam == 0) && LOWORD(wParam) < CONTROL_SLOTS)
            FireControlEvent(LOWORD(wParam), EV_MENU_SELECT, (HIWORD(wParam) & MF_POPUP) ? 1 : 0, WM_MENUSELECT, 0, 0,
                             0, 1);
        return 0;
#endif
    case WM_PAINT:
        return OnPaint(window);
    case WM_ERASEBKGND:
        EraseBackground(window, (HDC)wParam);
        // Says that the background is done; otherwise the dialog manager would paint its own over
        // it.
        return 1;
    case WM_SIZE:
        OnSize(window, wParam, lParam);
        return 0;
    case WM_EXITSIZEMOVE:
        // A drag that only moved the window leaves sized at 0, so the preview is not rendered
        // again.
        if (w.sized) {
            w.sized = 0;
            UpdatePreviewRect(window);
            ReplacePreview(window);
        }
        PaintSkinnedPreviewFrame();
        if (w.sizeGrip && !IsZoomed(window))
            DrawSizeGrip();
        return 0;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(window, (MINMAXINFO *)lParam);
        return 0;
    case WM_NCHITTEST: {
        LRESULT hit;
        if (HandleHitTest(window, wParam, lParam, &hit)) {
            // The return value only says that the message was handled; the hit code itself has to
            // go through DWLP_MSGRESULT.
            SetWindowLongPtrA(window, DWLP_MSGRESULT, hit);
            return 1;
        }
        return 0;
    }
    case WM_WINDOWPOSCHANGED:
        // The message comes with each change of position, so the flag limits the event to the
        // first time the window is visible.
        if (!w.firstShown && IsWindowVisible(window)) {
            w.firstShown = 1;
            FireControlEvent(0, EV_FIRST_SHOWN, 0, WM_WINDOWPOSCHANGED, 0, 0, 1, 0);
        }
        return 0;   // the default handling sends WM_SIZE and WM_MOVE
    case WM_DRAWITEM:
        return OnDrawItem((const DRAWITEMSTRUCT *)lParam);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return OnControlColor(message, (HDC)wParam, (HWND)lParam);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
    case WM_CAPTURECHANGED:
        return HandlePointerMessage(window, message, wParam, lParam);
    case WM_DROPFILES:
        OnDropFiles((HDROP)wParam);
        return 0;
    case WM_DESTROY:
        OnDestroy(window);
        return 0;
    }
    return 0;
}
