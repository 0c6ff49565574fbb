// Tintora's real window in this test process: the standalone host runs the product's own
// callbacks on this thread with a private registry key and a private application-data folder,
// so that every test starts from the settings file it writes. The checks run on the window's
// thread (a thread timer of the dialog's message loop) once the first preview has rendered;
// the window then ends with Escape unless a check ended it.
#pragma once
#include <gtest/gtest.h>
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"
#include "host/file_list.h"
#include "host/host_controls.h"
#include "host/render_road.h"
#include "host/run_host.h"
#include "image_fixtures.h"
#include "products/colour_correction/render_state.h"
#include "products/colour_correction/tests/settings_text.h"
#include "products/colour_correction/tintora_window.h"
#include "window_driver.h"

#include <stdio.h>
#include <string.h>
#include <functional>
#include <string>
#include <vector>

namespace tintora_test {

inline std::function<void()> gCheck;
inline bool gChecked, gTimedOut;
inline DWORD gStartTick;

// Lets the window's thread handle its messages for a while (timers, repaints, posted events).
inline void Pump(int ms)
{
    DWORD end = GetTickCount() + (DWORD)ms;
    MSG msg;
    while ((int)(end - GetTickCount()) > 0) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage((int)msg.wParam);
                return;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    }
}

inline DWORD gEndingSince;

// Ends the window as Escape does; a window that is still up after three seconds (the focus in
// a control that keeps Escape) is ended by the Cancel action.
inline void CALLBACK EndTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND w = gFilterWindow.window;
    if (!w || !IsWindow(w) || !IsWindowVisible(w)) {
        KillTimer(nullptr, id);
        return;
    }
    if (GetTickCount() - gEndingSince > 3000) {
        KillTimer(nullptr, id);
        DoControlAction(ACT_CANCEL);
    }
}

inline void CALLBACK CheckTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND w = gFilterWindow.window;
    // never inside a render, an event or a message box, whose loops let this timer through
    bool ready = w && IsWindowVisible(w) && IsWindowEnabled(w) && gFilterWindow.windowReady && !gFirstPreviewPending &&
                 TintoraStateOf(&gFilterState).windowLive == WINDOW_LIVE && !IsPreviewRendering() &&
                 GetEventDepth() == 0;
    if (!ready && GetTickCount() - gStartTick < 30000)
        return;
    KillTimer(nullptr, id);
    gTimedOut = !ready;
    if (ready && gCheck && !gChecked) {
        gChecked = true;
        gCheck();
    }
    gChecked = true;
    w = gFilterWindow.window;
    if (w && IsWindow(w) && IsWindowVisible(w)) {
        testdriver::PostKey(w, VK_ESCAPE);
        gEndingSince = GetTickCount();
        SetTimer(nullptr, 0, 100, EndTimer);
    }
}

// The path of a file in the test's data folder of Tintora.
struct TintoraWindowTest : ::testing::Test {
    HKEY privateUser = nullptr;
    std::string registryPath, appData;

    void SetUp() override
    {
        const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
        registryPath = "Software\\QuorvaneTests\\tintora-" + std::to_string(GetCurrentProcessId());
        RegDeleteTreeA(HKEY_CURRENT_USER, registryPath.c_str());
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, registryPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &privateUser, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, privateUser), ERROR_SUCCESS);
        appData = hostfix::Folder() + "appdata-" + info->name();
        DeleteFolder(appData);
        CreateDirectoryA(appData.c_str(), nullptr);
        SetApplicationDataFolderForTests(appData.c_str());
        memset(gFilterState.productArea, 0, sizeof gFilterState.productArea);
        SetKeyStateReaderForTests(nullptr);
        gCheck = nullptr;
        gChecked = gTimedOut = false;
    }
    void TearDown() override
    {
        SetKeyStateReaderForTests(nullptr);
        SetApplicationDataFolderForTests(nullptr);
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(privateUser);
        RegDeleteTreeA(HKEY_CURRENT_USER, registryPath.c_str());
        gStandaloneShellControls = 0;
    }
    static void DeleteFolder(const std::string &folder)
    {
        std::string pattern = folder + "\\*";
        WIN32_FIND_DATAA f;
        HANDLE h = FindFirstFileA(pattern.c_str(), &f);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                std::string name = f.cFileName;
                if (name == "." || name == "..")
                    continue;
                std::string path = folder + "\\" + name;
                if (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    DeleteFolder(path);
                else
                    DeleteFileA(path.c_str());
            } while (FindNextFileA(h, &f));
            FindClose(h);
        }
        RemoveDirectoryA(folder.c_str());
    }
    // A file of Tintora's data folder.
    std::string DataFile(const char *name) const { return appData + "\\Quorvane\\Tintora2\\" + name; }
    void WriteDataFile(const char *name, const std::string &text)
    {
        CreateDirectoryA((appData + "\\Quorvane").c_str(), nullptr);
        CreateDirectoryA((appData + "\\Quorvane\\Tintora2").c_str(), nullptr);
        FILE *f = fopen(DataFile(name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
    std::string ReadDataFile(const char *name) const
    {
        std::vector<uint8_t> bytes = hostfix::ReadBytes(DataFile(name));
        return std::string(bytes.begin(), bytes.end());
    }
    void WriteSettings(const SettingsText &s) { WriteDataFile("Tintora.ini", s.Text()); }

    // Runs the standalone edition on the images (paths); check runs once the window is up.
    void Run(const std::vector<std::string> &images, std::function<void()> check)
    {
        gCheck = std::move(check);
        gChecked = gTimedOut = false;
        std::string line;
        for (const std::string &p : images)
            line += (line.empty() ? "\"" : " \"") + p + "\"";
        ResetFileList();
        if (!line.empty())
            ParseCommandLine(line.c_str());
        gStandaloneShellControls = 1;
        gStartTick = GetTickCount();
        gFilterWindow.windowReady = 0;   // set again by the new window's first paint
        SetTimer(nullptr, 0, 40, CheckTimer);
        RunHost();
        gStandaloneShellControls = 0;
        EXPECT_TRUE(gChecked) << "the checks did not run";
        EXPECT_FALSE(gTimedOut) << "the window did not come up";
    }
    // One picture of w x h, written once per test.
    std::string Picture(int w = 300, int h = 200)
    {
        const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
        return hostfix::WritePng(std::string(info->name()) + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png",
                                 hostfix::Distinct8(w, h));
    }
};

// A click on a control as the window reports it: the value changes, then the command event
// goes through the host's hook and the product, and the control's action runs.
inline void Choose(int control, int value)
{
    int previous = GetControlValue(control);
    SetControlValue(control, value);
    FireControlEvent(control, EV_COMMAND, previous, 0, 0, 1, 0, 1);
}

inline void Press(int control)
{
    FireControlEvent(control, EV_COMMAND, GetControlValue(control), 0, 0, 1, 0, 1);
}

inline bool Shown(int control)
{
    ControlEntry *c = GetUsedControl(control);
    return c && c->window && IsWindowVisible(c->window);
}

inline std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

} // namespace tintora_test
