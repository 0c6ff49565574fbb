#include "framework/events.h"
#include "framework/filter_state.h"
#include "host/filter_record.h"

#include <windows.h>
#include <commctrl.h>

FilterState gFilterState;
FilterCallState gFilterCallState;
int gProgressControl = 394;

int SetCancelResult()
{
    gFilterCallState.result = ERR_USER_CANCEL;
    return 0;
}

void SetProgressBar(int percent)
{
    HWND w = (HWND)gFilterState.filterWindow;
    if (w)
        SendDlgItemMessageA(w, 1040, PBM_SETPOS, (WPARAM)percent, 0);
}
