// The real filter window under Wine, opened by RunHost with the test product, for the tests
// of notifications, the pointer and layout. The host runs on the test's main thread; a driver
// thread acts on the window with real messages, and can have work done on the main thread
// (the product's handler of user timer 9 runs it).
#pragma once
#include <gtest/gtest.h>
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/window_layout.h"
#include "host/filter_record.h"
#include "host/run_host.h"
#include "test_product.h"
#include "window_driver.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace interaction {

using namespace testdriver;

// Runs on the main thread (from the product's handler).
inline std::function<void()> &MainWork()
{
    static std::function<void()> work;
    return work;
}
inline std::atomic<int> &MainWorkDone()
{
    static std::atomic<int> done{0};
    return done;
}

const int kMainWorkTimer = 9;

// The product's handler: the test's own handler first (when set), then the main-thread work.
inline int (*&TestHandler())(FilterState *, int, int, int)
{
    static int (*handler)(FilterState *, int, int, int) = nullptr;
    return handler;
}

inline int HandleForTests(FilterState *s, int control, int event, int previous)
{
    if (event == EV_TIMER && control == kMainWorkTimer && MainWork()) {
        std::function<void()> work = MainWork();
        MainWork() = nullptr;
        work();
        MainWorkDone()++;
        return 1;
    }
    return TestHandler() ? TestHandler()(s, control, event, previous) : 0;
}

struct InteractionTest : ::testing::Test {
    HWND window = nullptr;

    void SetUp() override
    {
        ResetTestProduct();
        TestHandler() = nullptr;
        MainWork() = nullptr;
        gTestHooks.handleEvent = HandleForTests;
    }

    // Runs the host on this thread and drive(window) on a driver thread; ends the run with
    // Cancel when drive leaves the window open.
    void Run(const std::function<void(HWND)> &drive)
    {
        DWORD mainThread = GetCurrentThreadId();
        std::thread driver([&] {
            HWND w = WaitForWindow("#32770", TEST_PRODUCT_TITLE, 15000);
            EXPECT_NE(w, nullptr) << "the filter window did not appear";
            window = w;
            if (w) {
                EXPECT_TRUE(WaitUntil(FirstPreviewSeen, 5000));
                drive(w);
            }
            if (w && IsWindow(w) && IsWindowVisible(w))
                PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
            if (!w || !WaitUntil([&] { return !IsWindow(w) || !IsWindowVisible(w); }, 10000)) {
                ADD_FAILURE() << "the filter window did not end";
                PostThreadMessageA(mainThread, WM_QUIT, 0, 0);
            }
        });
        RunHost();
        driver.join();
    }

    // Does work on the main thread and waits for it.
    void OnMain(const std::function<void()> &work)
    {
        int before = MainWorkDone();
        MainWork() = work;
        PostMessageA(window, WM_TIMER, TID_USER_FIRST + kMainWorkTimer, 0);
        EXPECT_TRUE(WaitUntil([&] { return MainWorkDone() > before; }, 5000)) << "the main thread did not run";
    }

    // Waits until every message posted so far to the window has been handled.
    void Settle()
    {
        OnMain([] {});
    }

    static bool FirstPreviewSeen() { return FindTestProductCall(SEL_BEFORE_RENDER) >= 0; }

    static int Count(int selector, int event = -1, int control = -1)
    {
        int n = 0;
        for (const TestProductCall &c : TestProductCalls())
            n += c.selector == selector && (event == -1 || c.event == event) && (control == -1 || c.control == control);
        return n;
    }
    static int Renders() { return Count(SEL_BEFORE_RENDER); }
    static int Events(int event, int control = -1) { return Count(SEL_HANDLE_EVENT, event, control); }
    // The events of a kind for a control, in order.
    static std::vector<TestProductCall> EventCalls(int event, int control)
    {
        std::vector<TestProductCall> out;
        for (const TestProductCall &c : TestProductCalls())
            if (c.selector == SEL_HANDLE_EVENT && c.event == event && c.control == control)
                out.push_back(c);
        return out;
    }

    HWND Item(int id) { return GetDlgItem(window, id); }
    HWND Main(int n) { return Item(CONTROL_WINDOW_ID + n); }
    HWND ValueBox(int n) { return Item(VALUE_BOX_WINDOW_ID + n); }
    HWND Label(int n) { return Item(LABEL_WINDOW_ID + n); }

    // A control command as the control sends it.
    void Command(int id, int code, HWND from) { SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)from); }
    void PostScroll(int n, int code, UINT message = WM_HSCROLL)
    {
        PostMessageA(window, message, MAKEWPARAM(code, 0), (LPARAM)Main(n));
    }
    // Replaces the text of an edit window as typing does (one EN_CHANGE).
    void Type(HWND edit, const char *text)
    {
        SendMessageA(edit, EM_SETSEL, 0, -1);
        SendMessageA(edit, EM_REPLACESEL, FALSE, (LPARAM)text);
    }
    // Waits a while for things that must not happen.
    static void Linger(int ms = 200) { Sleep(ms); }

    // The preview's centre in client pixels.
    POINT PreviewCentre()
    {
        RECT r;
        GetWindowRect(Item(IDI_PREVIEW_AREA), &r);
        MapWindowPoints(nullptr, window, (POINT *)&r, 2);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // A control window's rectangle in client pixels.
    RECT ClientRectOf(HWND child)
    {
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, window, (POINT *)&r, 2);
        return r;
    }
};

} // namespace interaction
