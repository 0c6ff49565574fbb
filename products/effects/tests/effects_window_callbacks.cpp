// The product callbacks of an effects product's window test besides BuildControls (the
// product's own) and GetAboutText (the test's): they leave the window as BuildControls made
// it, and the check timer's tick runs the test's checks on the window's thread.
#include "effects_window_test.h"

using namespace effects_window_test;

int HandleControlEvent(FilterState *, int control, int event, int)
{
    if (event == EV_FIRST_SHOWN)
        PostMessageA(gFilterWindow.window, WM_TIMER, TID_USER_FIRST + kCheckTimer, 0);
    if (event == EV_TIMER && control == kCheckTimer) {
        if (gCheck)
            gCheck();
        gChecked = true;
        return 1;
    }
    return 0;
}
int ProductInit(FilterState *) { return 1; }
int BeforeRender(FilterState *) { return 0; }
int RenderImage(FilterState *) { return 1; }
int AfterRender(FilterState *) { return 1; }
