// Grisella's filter window in a test: the host runs on the test's thread with the product's
// own BuildControls; once the window is shown, the checks run on the window's thread (a user
// timer tick) and read the controls through the framework's API and from their windows. The
// other product callbacks are the test's: they do nothing, so that the window stays exactly as
// BuildControls left it.
#pragma once
#include <gtest/gtest.h>
#include "products/black_white/control_table.h"
#include "products/effects/effects_profile.h"
#include "framework/controls.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/visual_styles.h"
#include "host/run_host.h"
#include "window_driver.h"

#include <atomic>
#include <stdlib.h>
#include <functional>
#include <string>
#include <thread>

namespace grisella_test {

using namespace testdriver;

inline std::function<void()> gCheck;
inline std::atomic<bool> gChecked;
const int kCheckTimer = 9;   // the user timer whose tick runs the checks

struct GrisellaWindowTest : ::testing::Test {
    void SetUp() override
    {
        gCheck = nullptr;
        gChecked = false;
    }

    // The visual-style branch this run tests: the themed run (QV_VISUAL_STYLES=1, in a prefix
    // whose theme is on) gives the framework the answer "visual styles on", because Wine's
    // common controls call themselves version 5 even where version 6 draws with the theme; any
    // other run keeps the framework's own answer, which is "off" under Wine.
    static bool ThemedRun()
    {
        const char *themed = getenv("QV_VISUAL_STYLES");
        return themed && themed[0] == '1';
    }
    static void FollowThePrefixsTheme()
    {
        if (!ThemedRun()) {
            SetVisualStylesAnswerForTests(-1);
            return;
        }
        HMODULE ux = LoadLibraryA("uxtheme.dll");
        auto active = ux ? (BOOL(WINAPI *)())(void *)GetProcAddress(ux, "IsThemeActive") : nullptr;
        auto themed = ux ? (BOOL(WINAPI *)())(void *)GetProcAddress(ux, "IsAppThemed") : nullptr;
        ASSERT_TRUE(active && themed && active() && themed()) << "the themed run's prefix has no active theme";
        SetVisualStylesAnswerForTests(1);
    }

    // Runs the host until the checks have run; a driver thread then ends the window with Escape.
    void Run()
    {
        FollowThePrefixsTheme();
        DWORD mainThread = GetCurrentThreadId();
        std::thread driver([&] {
            HWND w = WaitForWindow("#32770", kBlackWhiteProfile.title, 15000);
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

inline HWND MainWindowOf(int n)
{
    return GetDlgItem(gFilterWindow.window, CONTROL_WINDOW_ID + n);
}

inline std::string WindowTextOf(HWND w)
{
    char text[1024] = "";
    GetWindowTextA(w, text, sizeof text);
    return text;
}

inline std::string ClassOf(HWND w)
{
    char name[64] = "";
    GetClassNameA(w, name, sizeof name);
    return name;
}

// A child's rectangle in the filter window's client pixels: left, top, width, height.
inline RECT RectOf(HWND child)
{
    RECT r = {};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, gFilterWindow.window, (POINT *)&r, 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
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

// A rectangle in dialog units as client pixels (left, top, width, height), each converted
// on its own.
inline RECT DialogToPixels(const BaseUnits &b, int x, int y, int w, int h)
{
    return {MulDiv(x, b.x, 4), MulDiv(y, b.y, 8), MulDiv(w, b.x, 4), MulDiv(h, b.y, 8)};
}

// Text in code page 1252 from the table's UTF-8.
inline std::string Cp1252(const std::string &utf8)
{
    int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring w(wide, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &w[0], wide);
    int bytes = WideCharToMultiByte(1252, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(bytes, '\0');
    WideCharToMultiByte(1252, 0, w.c_str(), -1, &out[0], bytes, nullptr, nullptr);
    out.resize(bytes > 0 ? bytes - 1 : 0);
    return out;
}

} // namespace grisella_test
