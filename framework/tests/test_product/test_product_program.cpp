// The test product as a program of its own (WinMain comes from the host library). The
// environment variable QV_TEST_SCENARIO chooses what its event handler does:
//   "raise"  on EV_FIRST_SHOWN it raises a fault that no product guard handles;
//   "log=<file>" every product call is appended to the file as "selector event control".
// Without it the product does nothing.
#include "test_product.h"
#include "framework/events.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static char gLogPath[MAX_PATH];

static void Log(int selector, int control, int event)
{
    if (!gLogPath[0])
        return;
    FILE *f = fopen(gLogPath, "a");
    if (f) {
        fprintf(f, "%d %d %d\n", selector, event, control);
        fclose(f);
    }
}

static int LogBuild(FilterState *) { Log(SEL_BUILD_CONTROLS, 0, 0); return 1; }
static int LogInit(FilterState *) { Log(SEL_INIT, 0, 0); return 1; }
static int LogBefore(FilterState *) { Log(SEL_BEFORE_RENDER, 0, 0); return 1; }

static int HandleScenarioEvent(FilterState *, int control, int event, int)
{
    Log(SEL_HANDLE_EVENT, control, event);
    const char *scenario = getenv("QV_TEST_SCENARIO");
    if (scenario && strcmp(scenario, "raise") == 0 && event == EV_FIRST_SHOWN)
        RaiseException(0xC0000006, 0, 0, nullptr);   // an in-page error: not a product fault
    return 0;
}

namespace {
struct InstallScenario {
    InstallScenario()
    {
        const char *scenario = getenv("QV_TEST_SCENARIO");
        if (scenario && strncmp(scenario, "log=", 4) == 0) {
            strncpy(gLogPath, scenario + 4, sizeof gLogPath - 1);
            gTestHooks.buildControls = LogBuild;
            gTestHooks.init = LogInit;
            gTestHooks.beforeRender = LogBefore;
        }
        gTestHooks.handleEvent = HandleScenarioEvent;
    }
} gInstallScenario;
} // namespace
