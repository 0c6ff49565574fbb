// A test product as a program of its own, for window tests of the keys of the standalone
// edition: it makes OK and Cancel (the host turns them into "Save As..." and "Exit"), a
// slider with its value box, a check box and (256 slots) the File button, applies typed values on Enter or when the box
// is left (SetEditApplyDelay 0), and logs every event it handles. Besides QV_TEST_REGISTRY
// (product_program.h):
//   QV_TEST_LOG=<file>    every event as "<event> <control> <previous value> <value now>", and
//                         "999 <control> 0 0" once the focus has been put on a control;
//   QV_TEST_ACTIONS=<list> "focus-valuebox" or "focus-check": the slider's value box or the
//                         check box gets the keyboard focus once the window is quiet;
//                         "focus-as-opened": the focus stays where the window put it, and the
//                         line names that control (-1 for none).
#include "product_program.h"
#include "test_product.h"
#include "framework/controls.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"

#include <stdio.h>
#include <string>

using namespace product_program;

namespace {

const int kSlider = 3, kCheck = 4;

int Build(FilterState *)
{
    CreateControl(HC_CANCEL, CK_BUTTON, "Cancel", 433, 314, 40, 15, 0, 0, 0, -1);
    SetControlAction(HC_CANCEL, ACT_CANCEL);
    CreateControl(HC_OK, CK_BUTTON, "OK", 478, 314, 40, 15, 0, 0, 0, -1);
    SetControlAction(HC_OK, ACT_OK);
    CreateControl(kSlider, CK_SLIDER, "Amount", 420, 40, 90, 8, 0, 0, 0, -1);
    SetControlRange(kSlider, 0, 200);
    SetControlAction(kSlider, ACT_UPDATE_PREVIEW);
    SetControlProperties(kSlider, CP_HOVER_EVENTS);   // the value box tells when it is left
    CreateControl(kCheck, CK_CHECKBOX, "Option", 420, 70, 90, 10, BS_AUTOCHECKBOX, 0, 0, -1);
#if QV_CONTROL_SLOTS == 256
    // the 256-slot products' File button, whose menu the host runs
    CreateControl(HC_FILE_OPTIONS, CK_BUTTON, "File", 5, 4, 30, 13, 0, 0, 0, -1);
#endif
    return 1;
}

int Init(FilterState *)
{
    SetEditApplyDelay(0);
    return 1;
}

void RunAction(const std::string &action)
{
    ControlEntry *slider = GetUsedControl(kSlider);
    int focused = -1;
    if (action == "focus-valuebox" && slider && slider->valueBoxWindow && SetFocus(slider->valueBoxWindow))
        focused = kSlider;
    else if (action == "focus-check" && SetControlFocus(kCheck))
        focused = kCheck;
    else if (action == "focus-as-opened") {
        // Only the active window has a focus: when another program's window took the activation
        // meanwhile (window tests run side by side on one display), take it back first; the dialog
        // manager then gives the focus back to the control that had it.
        HWND top = slider && slider->window ? GetAncestor(slider->window, GA_ROOT) : nullptr;
        if (top && GetActiveWindow() != top)
            SetForegroundWindow(top);
        HWND focus = GetFocus();
        int id = focus ? GetDlgCtrlID(focus) - CONTROL_WINDOW_ID : -1;
        focused = id >= 0 && id < CONTROL_SLOTS ? id : -1;
        AppendLine(Env("QV_TEST_LOG"), "999 " + std::to_string(focused) + " 0 0");
        return;
    }
    if (focused >= 0)
        AppendLine(Env("QV_TEST_LOG"), "999 " + std::to_string(focused) + " 0 0");
}

int Handle(FilterState *, int control, int event, int previous)
{
    char line[96];
    snprintf(line, sizeof line, "%d %d %d %d", event, control, previous, GetControlValue(control));
    AppendLine(Env("QV_TEST_LOG"), line);
    return 0;
}

// Every render starts the quiet time again: the actions wait for the window to settle.
int Rendered(FilterState *)
{
    ArmSettleTimer();
    return 1;
}

struct InstallScenario {
    InstallScenario()
    {
        product_program::InstallScenario(RunAction, 300);
        gTestHooks.buildControls = Build;
        gTestHooks.init = Init;
        gTestHooks.handleEvent = Handle;
        gTestHooks.afterRender = Rendered;
    }
} gInstallScenario;

} // namespace
