// An inverting test product as a program of its own, for window tests of saving: Save As,
// Batch and the Options dialog run from its actions while the test drives their dialogs from
// its own process. Besides QV_TEST_REGISTRY and QV_TEST_ACTIONS (product_program.h):
//   QV_TEST_LOG=<file>      every action's result is appended as one line: "<action> <result>";
//   actions                 "saveas", "batch", "options" (both pages, forced) and "exit";
//   QV_TEST_ESC_IN_RENDER=1 the first full-size render posts an Esc key to the filter window;
//   QV_TEST_CLOSE_IN=<render> one render closes the filter window as its user does: "final"
//                           the first full-size render, "preview" the first preview render,
//                           "action-preview" the first preview render inside an action;
//   QV_TEST_CLOSE_BY=<means> "box" (the default) the caption's close box (WM_SYSCOMMAND
//                           SC_CLOSE), "message" a WM_CLOSE;
//   QV_TEST_PUMP_IN_RENDER=1 after posting the close the render pumps the filter window's
//                           messages, as a product's long render does, and logs what the
//                           progress report answers then: "render goes on" or "render stops".
#include "product_program.h"
#include "test_product.h"
#include "framework/filter_window.h"
#include "host/options_dialogs.h"
#include "host/save_image.h"
#include "imaging/progress.h"

#include <string>

using namespace product_program;

namespace {

bool gEscPosted;
bool gClosePosted;
bool gInAction;

void Log(const std::string &line)
{
    AppendLine(Env("QV_TEST_LOG"), line);
}

void RunAction(const std::string &action)
{
    gInAction = true;
    if (action == "saveas") {
        Log("saveas " + std::to_string(SaveImageAs()));
    } else if (action == "batch") {
        RunBatch();
        Log("batch done");
    } else if (action == "options") {
        Log("options " + std::to_string(ShowOptionsDialog(0, 1)));
    }
    gInAction = false;
}

// Closes the filter window from inside a render when the scenario asks for it here.
void CloseInRender(const FilterState *s)
{
    std::string where = Env("QV_TEST_CLOSE_IN");
    bool here = s->previewFlag == 0 ? where == "final"
                                    : where == "preview" || (where == "action-preview" && gInAction);
    if (gClosePosted || !here || !gFilterWindow.window)
        return;
    gClosePosted = true;
    HWND window = gFilterWindow.window;
    if (Env("QV_TEST_CLOSE_BY") == "message")
        PostMessageA(window, WM_CLOSE, 0, 0);
    else
        PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    Log("close posted");
    if (Env("QV_TEST_PUMP_IN_RENDER") == "1") {
        // the close box's message, then the Cancel command it leads to
        PumpMessages();
        PumpMessages();
        Log(ReportProgress(1, 3) != 0 ? "render stops" : "render goes on");
    }
}

int Before(FilterState *)
{
    ArmSettleTimer();
    return 1;
}

int Invert(FilterState *s)
{
    if (s->previewFlag == 0 && !gEscPosted && Env("QV_TEST_ESC_IN_RENDER") == "1") {
        gEscPosted = true;
        PostMessageA(gFilterWindow.window, WM_KEYDOWN, VK_ESCAPE, 0);
    }
    CloseInRender(s);
    InvertWorkArea(s);
    return 1;
}

int After(FilterState *)
{
    ArmSettleTimer();
    return 1;
}

struct InstallScenario {
    InstallScenario()
    {
        product_program::InstallScenario(RunAction, 300);
        gTestHooks.buildControls = BuildBottomRow;
        gTestHooks.beforeRender = Before;
        gTestHooks.render = Invert;
        gTestHooks.afterRender = After;
    }
} gInstallScenario;

} // namespace
