// An inverting test product as a program of its own, for window tests of saving: Save As,
// Batch and the Options dialog run from its actions while the test drives their dialogs from
// its own process. Besides QV_TEST_REGISTRY and QV_TEST_ACTIONS (product_program.h):
//   QV_TEST_LOG=<file>      every action's result is appended as one line: "<action> <result>";
//   actions                 "saveas", "batch", "options" (both pages, forced) and "exit";
//   QV_TEST_ESC_IN_RENDER=1 the first full-size render posts an Esc key to the filter window.
#include "product_program.h"
#include "test_product.h"
#include "framework/filter_window.h"
#include "host/options_dialogs.h"
#include "host/save_image.h"

#include <string>

using namespace product_program;

namespace {

bool gEscPosted;

void Log(const std::string &line)
{
    AppendLine(Env("QV_TEST_LOG"), line);
}

void RunAction(const std::string &action)
{
    if (action == "saveas") {
        Log("saveas " + std::to_string(SaveImageAs()));
    } else if (action == "batch") {
        RunBatch();
        Log("batch done");
    } else if (action == "options") {
        Log("options " + std::to_string(ShowOptionsDialog(0, 1)));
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
        gTestHooks.beforeRender = Before;
        gTestHooks.render = Invert;
        gTestHooks.afterRender = After;
    }
} gInstallScenario;

} // namespace
