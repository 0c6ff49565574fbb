// The filter window of the control tests: the test product builds the controls in
// BuildControls; once the window is shown, the checks run on the window's thread (a user
// timer tick) and look at the controls both through the API and through their windows.
#pragma once
#include <gtest/gtest.h>
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/window_layout.h"
#include "host/filter_record.h"
#include "host/run_host.h"
#include "test_product.h"
#include "window_driver.h"

#include <atomic>
#include <commctrl.h>
#include <functional>
#include <string>
#include <thread>

namespace controls_test {

using namespace testdriver;

const int kCheckTimer = 9;   // the user timer whose tick runs the checks

inline std::function<void()> gBuild, gCheck;
inline std::function<int(int, int, int)> gRespond;
inline std::atomic<bool> gChecked;

inline int BuildHook(FilterState *)
{
    if (gBuild)
        gBuild();
    return 1;
}

inline int EventHook(FilterState *, int control, int event, int previousValue)
{
    if (event == EV_FIRST_SHOWN)
        PostMessageA(gFilterWindow.window, WM_TIMER, TID_USER_FIRST + kCheckTimer, 0);
    if (event == EV_TIMER && control == kCheckTimer) {
        if (gCheck)
            gCheck();
        gChecked = true;
        return 1;
    }
    return gRespond ? gRespond(control, event, previousValue) : 0;
}

struct ControlsWindowTest : ::testing::Test {
    void SetUp() override
    {
        ResetTestProduct();
        gBuild = nullptr;
        gCheck = nullptr;
        gRespond = nullptr;
        gChecked = false;
        gTestHooks.buildControls = BuildHook;
        gTestHooks.handleEvent = EventHook;
    }

    // Runs the host with the test product on this thread until the checks have run; a driver
    // thread then ends the window with Escape.
    void Run()
    {
        DWORD mainThread = GetCurrentThreadId();
        std::thread driver([&] {
            HWND w = WaitForWindow("#32770", TEST_PRODUCT_TITLE, 15000);
            EXPECT_NE(w, nullptr) << "the filter window did not appear";
            EXPECT_TRUE(WaitUntil([] { return gChecked.load(); }, 30000)) << "the checks did not run";
            if (w)
                PostKey(w, VK_ESCAPE);
            if (!w || !WaitUntil([&] { return !IsWindow(w) || !IsWindowVisible(w); }, 10000)) {
                ADD_FAILURE() << "the filter window did not end";
                PostThreadMessageA(mainThread, WM_QUIT, 0, 0);
                if (w)
                    PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
            }
        });
        RunHost();
        driver.join();
    }
};

// ------------------------------------------------------------------ window helpers

inline HWND Child(int id)
{
    return GetDlgItem(gFilterWindow.window, id);
}

inline HWND Main(int n)
{
    return Child(CONTROL_WINDOW_ID + n);
}

inline std::string ClassOf(HWND w)
{
    char name[64] = "";
    GetClassNameA(w, name, sizeof name);
    return name;
}

inline std::string TextOf(HWND w)
{
    char text[1024] = "";
    GetWindowTextA(w, text, sizeof text);
    return text;
}

inline RECT RectOf(HWND child)
{
    RECT r = {};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, gFilterWindow.window, (POINT *)&r, 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};   // left, top, width, height
}

inline bool Shown(HWND w)
{
    return w && (GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE);
}

inline bool Enabled(HWND w)
{
    return w && !(GetWindowLongA(w, GWL_STYLE) & WS_DISABLED);
}

// The dialog units of the filter window's font, measured as the system measures them: the
// average width of the 52 letters and the character height.
struct BaseUnits {
    int x, y;
};

inline BaseUnits MeasureBaseUnits()
{
    HWND w = gFilterWindow.window;
    HDC dc = GetDC(w);
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(w, WM_GETFONT, 0, 0));
    SIZE size;
    GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(w, dc);
    return {(size.cx / 26 + 1) / 2, (int)tm.tmHeight};
}

inline RECT Expected(int x, int y, int w, int h)
{
    BaseUnits b = MeasureBaseUnits();
    return {MulDiv(x, b.x, 4), MulDiv(y, b.y, 8), MulDiv(w, b.x, 4), MulDiv(h, b.y, 8)};
}

#define EXPECT_RECT(actual, expected)                                                   \
    do {                                                                                \
        RECT a_ = (actual), e_ = (expected);                                            \
        EXPECT_EQ(a_.left, e_.left);                                                    \
        EXPECT_EQ(a_.top, e_.top);                                                      \
        EXPECT_EQ(a_.right, e_.right);                                                  \
        EXPECT_EQ(a_.bottom, e_.bottom);                                                \
    } while (0)

inline const ControlEntry &Slot(int n)
{
    return gParameterBlock->controls[n];
}

} // namespace controls_test
