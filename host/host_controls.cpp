#include "host/host_controls.h"
#include "framework/filter_window.h"

#include <shellapi.h>

int HandleHostControlEvent(int, int, int, int, int)
{
    // TODO(host controls): Open, Save As (399 relabelled: its click is consumed), Exit (398:
    // OK's event to the product first), Batch, the file list, Individual Settings and the
    // File menu. Until then the host handles no event.
    return 0;
}

void CreateHostControls()
{
    // TODO(host controls): the Open button, OK's and Cancel's texts and places, the help
    // button, the Images tab with its list, check box, Close and Batch.
    if (gFilterWindow.window)
        DragAcceptFiles(gFilterWindow.window, TRUE);
}
