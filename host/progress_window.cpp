#include "host/progress_window.h"
#include "framework/filter_state.h"

#include <commctrl.h>
#include <string.h>
#include <vector>

ProgressWindowState gProgressWindow = {nullptr, 0, 0, 0, "", 1, 1, 1, 1, 0, 0};

void ResetProgressWindowState()
{
    gProgressWindow = ProgressWindowState();
    gProgressWindow.imageNumber = gProgressWindow.imageCount = 1;
    gProgressWindow.stepNumber = gProgressWindow.stepsPerImage = 1;
}

INT_PTR CALLBACK ProgressDialogProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        SendDlgItemMessageA(dialog, 1040, PBM_SETRANGE32, 0, 100);
        return TRUE;
    case WM_CLOSE:
        return TRUE;   // the window ends with its run, not by the user
    }
    return FALSE;
}

// The progress window's template: a caption, the text item 1001 and the bar 1040.
static std::vector<WORD> BuildProgressTemplate()
{
    std::vector<WORD> t;
    auto align = [&]() { if (t.size() % 2) t.push_back(0); };
    auto dwords = [&](DWORD v) { t.push_back(LOWORD(v)); t.push_back(HIWORD(v)); };
    auto text = [&](const char *s) { while (*s) t.push_back((WORD)(unsigned char)*s++); t.push_back(0); };
    dwords(DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION);
    dwords(0);
    t.push_back(2);                                            // items
    t.push_back(0); t.push_back(0); t.push_back(220); t.push_back(52);
    t.push_back(0); t.push_back(0);                            // no menu, default class
    text("Progress");
    t.push_back(8); text("MS Shell Dlg");
    auto item = [&](DWORD style, short x, short y, short cx, short cy, WORD id, const char *cls) {
        align();
        dwords(style | WS_CHILD | WS_VISIBLE);
        dwords(0);
        t.push_back(x); t.push_back(y); t.push_back(cx); t.push_back(cy); t.push_back(id);
        text(cls);
        t.push_back(0);   // no title
        t.push_back(0);   // no creation data
    };
    item(SS_LEFT | SS_NOPREFIX, 8, 8, 204, 10, 1001, "Static");
    item(0, 8, 26, 204, 12, 1040, PROGRESS_CLASSA);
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
        static const INITCOMMONCONTROLSEX icc = {sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&icc);
        std::vector<WORD> tpl = BuildProgressTemplate();
        w.window = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), (LPCDLGTEMPLATEA)tpl.data(),
                                              (HWND)gFilterState.filterWindow, ProgressDialogProc, 0);
        if (!w.window)
            return 0;
    }
    w.shown = 1;
    SetDlgItemTextA(w.window, 1001, w.text);
    ShowWindow(w.window, SW_SHOW);
    return 1;
}

int PumpProgressMessages()
{
    if (!gProgressWindow.window)
        return 0;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageA(gProgressWindow.window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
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
