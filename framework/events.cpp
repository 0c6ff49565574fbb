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
    // TODO(skins): in the 400-slot build with a skin active and a skinned progress control,
    // the percent becomes control 394's value and the control is repainted skinned.
    HWND w = (HWND)gFilterState.filterWindow;
    if (w)
        SendDlgItemMessageA(w, 1040, PBM_SETPOS, (WPARAM)percent, 0);
}
