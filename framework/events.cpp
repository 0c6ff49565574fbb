/*
 * Holds the global records of a run and the small helpers that mark it cancelled and show its
 * progress.
 */
#include "framework/events.h"
#include "framework/filter_state.h"
#include "host/filter_record.h"

#include <windows.h>
#include <commctrl.h>

FilterState gFilterState;
FilterCallState gFilterCallState;
int gProgressControl = 394;
int (*gSkinnedProgressPainter)(int percent);

int SetCancelResult()
{
    gFilterCallState.result = ERR_USER_CANCEL;
    return 0;
}

void SetProgressBar(int percent)
{
    // a skinned progress control (400-slot build) takes the percent as its value
    if (gSkinnedProgressPainter && gSkinnedProgressPainter(percent))
        return;
    // Reached when no painter is set or it returned 0; without a filter window the percent is
    // dropped.
    HWND w = (HWND)gFilterState.filterWindow;
    if (w)
        SendDlgItemMessageA(w, 1040, PBM_SETPOS, (WPARAM)percent, 0);
}
