// An inverting test product as a program of its own, for window tests of saving: Save As,
// Batch and the Options dialog run from its actions while the test drives their dialogs from
// its own process. Environment variables steer it:
//   QV_TEST_REGISTRY=<key>  HKEY_CURRENT_USER is this key below the real one for the run;
//   QV_TEST_LOG=<file>      every action's result is appended as one line: "<action> <result>";
//   QV_TEST_ACTIONS=<list>  comma-separated steps, one each time the program has been quiet
//                           for a moment: "saveas", "batch", "options" (both pages, forced),
//                           "exit" (ends the program as Cancel does);
//   QV_TEST_ESC_IN_RENDER=1 the first full-size render posts an Esc key to the filter window.
#include "test_product.h"
#include "framework/filter_window.h"
#include "host/options_dialogs.h"
#include "host/save_image.h"

#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

std::string Env(const char *name)
{
    const char *v = getenv(name);
    return v ? v : "";
}

std::vector<std::string> gActions;
size_t gNextAction;
UINT_PTR gSettleTimer;
bool gEscPosted;

void Log(const std::string &line)
{
    std::string path = Env("QV_TEST_LOG");
    if (path.empty())
        return;
    FILE *f = fopen(path.c_str(), "a");
    if (f) {
        fprintf(f, "%s\n", line.c_str());
        fclose(f);
    }
}

void ArmSettleTimer();

void CALLBACK Settled(HWND, UINT, UINT_PTR, DWORD)
{
    KillTimer(nullptr, gSettleTimer);
    gSettleTimer = 0;
    if (gNextAction >= gActions.size())
        return;
    std::string action = gActions[gNextAction++];
    if (action == "saveas") {
        Log("saveas " + std::to_string(SaveImageAs()));
    } else if (action == "batch") {
        RunBatch();
        Log("batch done");
    } else if (action == "options") {
        Log("options " + std::to_string(ShowOptionsDialog(0, 1)));
    } else if (action == "exit") {
        if (gFilterWindow.window)
            PostMessageA(gFilterWindow.window, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    ArmSettleTimer();
}

void ArmSettleTimer()
{
    if (gSettleTimer)
        KillTimer(nullptr, gSettleTimer);
    gSettleTimer = SetTimer(nullptr, 0, 300, Settled);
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
    int maximum = s->imageMode == 11 ? 32768 : 255;
    const PixelAccessorTable &a = s->accessors;
    const WorkRect &r = s->workRect;
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++)
            for (int c = 0; c < 3; c++)
                a.writeOutput(x, y, c, maximum - a.readSource(x, y, c));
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
        std::string key = Env("QV_TEST_REGISTRY");
        if (!key.empty()) {
            ReleaseDC(nullptr, GetDC(nullptr));   // the display driver reads the real key first
            HKEY redirected = nullptr;
            if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &redirected,
                                nullptr) == ERROR_SUCCESS)
                RegOverridePredefKey(HKEY_CURRENT_USER, redirected);
        }
        std::string actions = Env("QV_TEST_ACTIONS");
        size_t at = 0;
        while (at < actions.size()) {
            size_t comma = actions.find(',', at);
            if (comma == std::string::npos)
                comma = actions.size();
            if (comma > at)
                gActions.push_back(actions.substr(at, comma - at));
            at = comma + 1;
        }
        gTestHooks.beforeRender = Before;
        gTestHooks.render = Invert;
        gTestHooks.afterRender = After;
    }
} gInstallScenario;

} // namespace
