#include "product_program.h"
#include "framework/controls.h"
#include "framework/parameter_block.h"
#include "framework/filter_state.h"
#include "framework/filter_window.h"
#include "host/filter_record.h"
#include "host/render_road.h"

#include <stdio.h>
#include <stdlib.h>
#include <vector>
#include <windows.h>

namespace product_program {

namespace {

// Reached through a function, so that the programs' static set-up may use it whatever the
// order in which the files' globals are made.
struct Scenario {
    std::vector<std::string> actions;
    size_t next = 0;
    ActionHandler handler = nullptr;
    unsigned quietMs = 300;
    UINT_PTR timer = 0;
    bool running = false;
};

Scenario &State()
{
    static Scenario scenario;
    return scenario;
}

void CALLBACK Settled(HWND, UINT, UINT_PTR, DWORD)
{
    Scenario &s = State();
    KillTimer(nullptr, s.timer);
    s.timer = 0;
    // Every message loop of this thread dispatches the timer: the dialogs an action drives,
    // the pumps of a batch, the message boxes. A tick inside an action is dropped; the next
    // step starts only once this one has returned and the program has been quiet again.
    if (s.running || s.next >= s.actions.size())
        return;
    // A pump inside a preview render (the Images sheet appearing in the first one) is no
    // moment for a step: its own previews would be dropped as nested renders.
    if (IsPreviewRendering()) {
        ArmSettleTimer();
        return;
    }
    std::string action = s.actions[s.next++];
    if (action == "exit") {
        if (gFilterWindow.window)
            PostMessageA(gFilterWindow.window, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    s.running = true;
    if (s.handler)
        s.handler(action);
    s.running = false;
    ArmSettleTimer();
}

} // namespace

std::string Env(const char *name)
{
    const char *v = getenv(name);
    return v ? v : "";
}

void AppendLine(const std::string &path, const std::string &line)
{
    if (path.empty())
        return;
    FILE *f = fopen(path.c_str(), "a");
    if (f) {
        fprintf(f, "%s\n", line.c_str());
        fclose(f);
    }
}

void ArmSettleTimer()
{
    Scenario &s = State();
    if (s.timer)
        KillTimer(nullptr, s.timer);
    s.timer = SetTimer(nullptr, 0, s.quietMs, Settled);
}

void InstallScenario(ActionHandler handler, unsigned quietMs)
{
    Scenario &s = State();
    s.handler = handler;
    s.quietMs = quietMs;
    std::string key = Env("QV_TEST_REGISTRY");
    if (!key.empty()) {
        // The display driver reads its own settings from the real key first.
        ReleaseDC(nullptr, GetDC(nullptr));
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
            s.actions.push_back(actions.substr(at, comma - at));
        at = comma + 1;
    }
}

int BuildBottomRow(FilterState *)
{
    CreateControl(HC_CANCEL, CK_BUTTON, "Cancel", 428, 313, 40, 15, 0, 0, 0, -1);
    CreateControl(HC_OK, CK_BUTTON, "OK", 472, 313, 40, 15, 0, 0, 0, -1);
    return 1;
}

void InvertWorkArea(FilterState *s)
{
    int maximum = s->imageMode == IMAGE_MODE_RGB48 ? 32768 : 255;
    const PixelAccessorTable &a = s->accessors;
    const WorkRect &r = s->workRect;
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++)
            for (int c = 0; c < 3; c++)
                a.writeOutput(x, y, c, maximum - a.readSource(x, y, c));
}

} // namespace product_program
