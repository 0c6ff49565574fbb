#include "imaging/progress.h"
#include "framework/control_entry.h"
#include "framework/events.h"
#include "framework/filter_state.h"
#include "framework/messages.h"
#include "host/filter_record.h"
#include "host/progress_window.h"

#include <windows.h>
#include <commctrl.h>

ProgressState gProgressState = {-1, -1};

int CheckAbortKey()
{
    if (gFilterState.previewFlag) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
            // The system hands out a pending quit whatever the filter asks for: the filter
            // window has ended, so the quit goes back for its message loop and the render stops.
            if (msg.message == WM_QUIT) {
                PostQuitMessage((int)msg.wParam);
                return ERR_USER_CANCEL;
            }
            if (msg.wParam == VK_ESCAPE)
                return ERR_USER_CANCEL;
            if (msg.wParam == VK_PAUSE)
                return ShowMessageBox(MB_YESNO | MB_ICONEXCLAMATION, "Pause", "Continue?") == IDNO
                           ? ERR_USER_CANCEL : 0;
            return 0;
        }
    }
    return gFilterCallState.result;
}

int ReportProgress(int done, int total)
{
    if (total <= 0)
        total = 1;
    if (done == gProgressState.done && total == gProgressState.total)
        return gFilterCallState.result;
    gProgressState = {done, total};
    int p = (int)((long long)done * 100 / total);
    ProgressWindowState &w = gProgressWindow;
    if (w.fileStep) {
        // the percent over all images and steps of the run
        long long sn = (long long)w.stepsPerImage * w.imageCount;
        if (sn <= 0) sn = 1;
        long long k = ((long long)w.stepsPerImage * (w.imageNumber - 1) + w.stepNumber) * 100;
        long long base = (k - 100) / sn;
        int o = (int)(base + (k / sn - base) * done / total);
        // The filter window's bar tells the same share of the whole run as the progress
        // window's, never the step's own share beside it.
        p = o;
        if (w.shown) {
            SendDlgItemMessageA(w.window, 1040, PBM_SETPOS, (WPARAM)o, 0);
            if (!gFilterState.previewFlag)
                SetProgressBar(p);
        } else if (GetTickCount() - w.clockStart > 1000) {
            if (!w.window) {
                CreateProgressDialog(1);
            } else {
                ShowWindow(w.window, SW_SHOW);
                w.shown = 1;
                SendDlgItemMessageA(w.window, 1040, PBM_SETPOS, (WPARAM)o, 0);
                HWND text = GetDlgItem(w.window, 1001);
                InvalidateRect(text, nullptr, TRUE);
                UpdateWindow(text);
            }
        }
    } else {
        SetProgressBar(p);
    }
    if (gProgressControl >= 0 && gProgressControl < MAX_CONTROL_SLOTS) {
        gFilterState.controlValues[gProgressControl] = p;
        // the progress control's entry, once the control table exists
        if (gParameterBlockView.controls && gProgressControl < gParameterBlockView.slotCount)
            gParameterBlockView.controls[gProgressControl].value = p;
    }
    return CheckAbortKey();
}

int ForwardLibraryProgress(int done, int total)
{
    if (total != 0)
        ReportProgress(done, total);
    return 1;
}
