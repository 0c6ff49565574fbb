/*
 * Opens, feeds and closes a single modeless dialog whose state lives in gProgressWindow.
 * CreateProgressDialog either just restarts the clock or makes the window, from a resource or from
 * a template built in memory, and fills it before showing it. ProgressDialogProc prepares the bar
 * and centres the window as it appears. PumpProgressMessages keeps the window painted during long
 * work, and DestroyProgressDialog clears the handle so that the next call can create a new window.
 */
#include "host/progress_window.h"
#include "framework/filter_state.h"

#include <commctrl.h>
#include <string.h>
#include <vector>

ProgressWindowState gProgressWindow = {nullptr, 0, 0, 0, "", 1, 1, 1, 1, 0, 0};
const char *(*gProgressCaption)();

enum {
    PROGRESS_TEMPLATE = 104,
    PROGRESS_TEXT = 1001,
    PROGRESS_BAR = 1040,
};

// Only overwrites the state and destroys nothing, so an existing window has to go through
// DestroyProgressDialog first, while its handle is still known.
void ResetProgressWindowState()
{
    gProgressWindow = ProgressWindowState();
    gProgressWindow.imageNumber = gProgressWindow.imageCount = 1;
    gProgressWindow.stepNumber = gProgressWindow.stepsPerImage = 1;
}

// Centres the window on the filter window, or on the screen when there is none.
static void CentreProgressWindow(HWND dialog)
{
    RECT own, over;
    GetWindowRect(dialog, &own);
    HWND owner = (HWND)gFilterState.filterWindow;
    // The owner is tested again with IsWindow because the stored handle may outlive its window; a
    // failing GetWindowRect also falls back to the screen.
    if (!owner || !IsWindow(owner) || !GetWindowRect(owner, &over))
        SetRect(&over, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    int w = own.right - own.left, h = own.bottom - own.top;
    // With an owner from 100 to 900 and a dialog 300 wide, x is 100 + (800 - 300) / 2 = 350. A
    // dialog wider than its owner gets a negative offset and overhangs both sides equally.
    int x = over.left + (over.right - over.left - w) / 2;
    int y = over.top + (over.bottom - over.top - h) / 2;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK ProgressDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: {
        static const INITCOMMONCONTROLSEX icc = {sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
        SendDlgItemMessageA(dialog, PROGRESS_BAR, PBM_SETRANGE32, 0, 100);
        return FALSE;   // the window takes no focus
    }
    // Centring happens when the window is shown, not when it is created, so it uses the filter
    // window's position at that moment.
    case WM_SHOWWINDOW:
        if (wParam)
            CentreProgressWindow(dialog);
        return FALSE;
    case WM_CLOSE:
        return TRUE;   // the window ends with its run, not by the user
    }
    return FALSE;
}

// The same layout as template 104, for a program built without the host's resources:
// 237 x 41 dialog units, "MS Sans Serif" 8, the text 1001 and the bar 1040.
static std::vector<WORD> BuildProgressTemplate()
{
    std::vector<WORD> t;
    // Each item must begin on a DWORD boundary. Header, caption and font take 35 words here, so
    // the first item is preceded by one zero word and starts at word 36.
    auto align = [&]() { if (t.size() % 2) t.push_back(0); };
    auto dwords = [&](DWORD v) { t.push_back(LOWORD(v)); t.push_back(HIWORD(v)); };
    // Widens each byte to one UTF-16 unit, which is right for plain ASCII; the unsigned cast stops
    // sign extension.
    auto text = [&](const char *s) { while (*s) t.push_back((WORD)(unsigned char)*s++); t.push_back(0); };
    dwords(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION);
    dwords(0);
    // This count must equal the number of item() calls below.
    t.push_back(2);                                            // items
    t.push_back(0); t.push_back(0); t.push_back(237); t.push_back(41);
    t.push_back(0); t.push_back(0);                            // no menu, default class
    text("Progress");
    t.push_back(8); text("MS Sans Serif");
    auto item = [&](DWORD style, short x, short y, short cx, short cy, WORD id, const char *cls) {
        align();
        dwords(style | WS_CHILD | WS_VISIBLE);
        dwords(0);
        t.push_back(x); t.push_back(y); t.push_back(cx); t.push_back(cy); t.push_back(id);
        text(cls);
        t.push_back(0);   // no title
        t.push_back(0);   // no creation data
    };
    item(SS_LEFT | SS_NOPREFIX, 5, 5, 223, 8, PROGRESS_TEXT, "Static");
    item(0, 5, 20, 223, 13, PROGRESS_BAR, PROGRESS_CLASSA);
    return t;
}

int CreateProgressDialog(int show)
{
    ProgressWindowState &w = gProgressWindow;
    if (!show) {
        w.shown = 0;
        w.clockStart = GetTickCount();
        return 1;
    }
    if (!w.window) {
        // The bar's class has to be registered before the dialog is created, since creation fails
        // on an unknown control class; WM_INITDIALOG comes too late for that.
        static const INITCOMMONCONTROLSEX icc = {sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&icc);
        HINSTANCE instance = GetModuleHandleA(nullptr);
        HWND owner = (HWND)gFilterState.filterWindow;
        if (FindResourceA(instance, MAKEINTRESOURCEA(PROGRESS_TEMPLATE), (LPCSTR)RT_DIALOG)) {
            w.window = CreateDialogParamA(instance, MAKEINTRESOURCEA(PROGRESS_TEMPLATE), owner, ProgressDialogProc, 0);
        } else {
            // The template is read during the creation call, so the local vector may be released
            // afterwards.
            std::vector<WORD> tpl = BuildProgressTemplate();
            w.window = CreateDialogIndirectParamA(instance, (LPCDLGTEMPLATEA)tpl.data(), owner, ProgressDialogProc, 0);
        }
        if (!w.window)
            return 0;
    }
    w.shown = 1;
    // Text and caption are set on every show, so a window that is reused does not keep old ones.
    SetDlgItemTextA(w.window, PROGRESS_TEXT, w.text);
    const char *caption = gProgressCaption ? gProgressCaption() : nullptr;
    SetWindowTextA(w.window, caption ? caption : "Progress");
    ShowWindow(w.window, SW_SHOWNOACTIVATE);
    // Paints at once, without waiting for the caller to return to a message loop.
    UpdateWindow(w.window);
    return 1;
}

int PumpProgressMessages()
{
    HWND window = gProgressWindow.window;
    if (!window)
        return 0;
    MSG msg;
    // Messages of the progress window and its items only: the filter window's own stay queued
    // for its loop.
    while (IsWindow(window) && PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) {
        // PeekMessage delivers WM_QUIT whatever the window filter. It is posted again for the
        // outer loop, and the break keeps this loop from fetching it for ever.
        if (msg.message == WM_QUIT) {
            PostQuitMessage((int)msg.wParam);
            break;
        }
        if (!IsDialogMessageA(window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (msg.message == WM_CLOSE && msg.hwnd == window)
            break;
    }
    return 1;
}

int DestroyProgressDialog()
{
    if (!gProgressWindow.window)
        return 0;
    DestroyWindow(gProgressWindow.window);
    gProgressWindow.window = nullptr;
    gProgressWindow.shown = 0;
    return 1;
}
