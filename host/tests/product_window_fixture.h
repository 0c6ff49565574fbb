// A 256-slot product's real window in this test process: the standalone host runs the
// product's own callbacks on this thread with a private registry key and a private
// application-data folder, so that every test starts from the settings file it writes. The
// checks run on the window's thread (a thread timer of the dialog's message loop) once the
// first preview has rendered and the product says its window is live; the window then ends
// with Escape unless a check ended it. A product's fixture derives from ProductWindowTest and
// gives its data folder and its own readiness test (gProductReady).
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
#include "window_driver.h"

#include <stdio.h>
#include <string.h>
#include <atomic>
#include <functional>
#include <thread>
#include <string>
#include <vector>

namespace product_window {

// Whether the product has finished its start-up (its window-live marker); set by the fixture.
inline std::function<bool()> gProductReady;

inline std::function<void()> gCheck;
inline bool gChecked, gTimedOut;
inline DWORD gStartTick;
// Whether the test put the framework's pointer (PutPointer) rather than the display's.
inline bool gPointerPut;

// How long a start may take before a test gives up on its window: a machine that runs the
// whole suite in parallel takes well over half a minute for a window now and then.
constexpr DWORD kWindowWaitMs = 120000;
// What the window still lacked when the wait ended (for the failure message).
inline std::string gNotReady;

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
inline UINT_PTR gEndTimer;

// Ends the window as Escape does; a window that is still up after three seconds (the focus in
// a control that keeps Escape) is ended by the Cancel action.
inline void CALLBACK EndTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND w = gFilterWindow.window;
    if (!w || !IsWindow(w) || !IsWindowVisible(w)) {
        KillTimer(nullptr, id);
        gEndTimer = 0;
        return;
    }
    if (GetTickCount() - gEndingSince > 3000) {
        KillTimer(nullptr, id);
        gEndTimer = 0;
        DoControlAction(ACT_CANCEL);
    }
}

inline void CALLBACK CheckTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND w = gFilterWindow.window;
    // never inside a render, an event or a message box, whose loops let this timer through
    const char *missing = !w                                   ? "no window"
                          : !IsWindowVisible(w)                ? "not visible"
                          : !IsWindowEnabled(w)                ? "disabled"
                          : !gFilterWindow.windowReady         ? "not painted"
                          : gFirstPreviewPending               ? "first preview pending"
                          : gProductReady && !gProductReady()  ? "product not ready"
                          : IsPreviewRendering()               ? "rendering"
                          : GetEventDepth() != 0               ? "inside an event"
                                                               : nullptr;
    const bool ready = missing == nullptr;
    if (!ready && GetTickCount() - gStartTick < kWindowWaitMs)
        return;
    KillTimer(nullptr, id);
    gTimedOut = !ready;
    gNotReady = missing ? missing : "";
    if (ready && gCheck && !gChecked) {
        gChecked = true;
        gCheck();
    }
    gChecked = true;
    w = gFilterWindow.window;
    if (w && IsWindow(w) && IsWindowVisible(w)) {
        testdriver::PostKey(w, VK_ESCAPE);
        gEndingSince = GetTickCount();
        gEndTimer = SetTimer(nullptr, 0, 100, EndTimer);
    }
}

// The welcome question of a first run: a dialog of this thread that is not the filter window.
inline BOOL CALLBACK CollectWelcomeBox(HWND w, LPARAM found)
{
    char cls[64] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (strcmp(cls, "#32770") == 0 && IsWindowVisible(w) && w != gFilterWindow.window &&
        !GetDlgItem(w, CONTROL_WINDOW_ID + HC_OK)) {
        *(HWND *)found = w;
        return FALSE;
    }
    return TRUE;
}

inline HWND FindWelcomeBox()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), CollectWelcomeBox, (LPARAM)&found);
    return found;
}

// The welcome question's text once answered, the answer to give and since when it is awaited.
inline std::string gQuestion;
inline int gAnswer;
inline DWORD gAskedSince;

// Answers the welcome question from inside its own message loop (a thread timer on the
// window's thread), reading it first.
inline void CALLBACK AnswerTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND box = FindWelcomeBox();
    if (!box) {
        if (GetTickCount() - gAskedSince > kWindowWaitMs)
            KillTimer(nullptr, id);
        return;
    }
    KillTimer(nullptr, id);
    for (const std::string &t : testdriver::ChildTexts(box))
        if (t.size() > gQuestion.size())
            gQuestion = t;
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(gAnswer, BN_CLICKED), (LPARAM)GetDlgItem(box, gAnswer));
}

// The next welcome question is answered with answer (IDYES, IDNO); its text lands in gQuestion.
inline void AnswerWelcomeQuestion(int answer)
{
    gQuestion.clear();
    gAnswer = answer;
    gAskedSince = GetTickCount();
    SetTimer(nullptr, 0, 50, AnswerTimer);
}

struct ProductWindowTest : ::testing::Test {
    // the product's folder below "Quorvane" in the application-data folder
    explicit ProductWindowTest(const char *dataFolder) : dataFolder(dataFolder) {}
    std::string dataFolder;
    HKEY privateUser = nullptr;
    std::string registryPath, appData;

    void SetUp() override
    {
        const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
        registryPath = "Software\\QuorvaneTests\\" + dataFolder + "-" + std::to_string(GetCurrentProcessId());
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
        SetPointerReaderForTests(nullptr);
        gPointerPut = false;
        gCheck = nullptr;
        gChecked = gTimedOut = false;
    }
    void TearDown() override
    {
        SetKeyStateReaderForTests(nullptr);
        SetPointerReaderForTests(nullptr);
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
    // A file of the product's data folder.
    std::string DataFile(const char *name) const { return appData + "\\Quorvane\\" + dataFolder + "\\" + name; }
    void WriteDataFile(const char *name, const std::string &text)
    {
        CreateDirectoryA((appData + "\\Quorvane").c_str(), nullptr);
        CreateDirectoryA((appData + "\\Quorvane\\" + dataFolder).c_str(), nullptr);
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
        // this run's ending must not reach the next run's window
        if (gEndTimer)
            KillTimer(nullptr, gEndTimer);
        gEndTimer = 0;
        gStandaloneShellControls = 0;
        EXPECT_TRUE(gChecked) << "the checks did not run";
        EXPECT_FALSE(gTimedOut) << "the window did not come up within " << kWindowWaitMs / 1000 << " s: " << gNotReady;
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

// The keys held down, as the key poll reads them (down and pressed since the last reading),
// for one poll only: a poll begins with the first key of the products' key tables (the
// numeric-pad plus), and the key timer may tick again inside the poll's own work (a render
// lets the window handle its messages).
inline std::vector<int> gKeysDown;
inline int gPollsSeen;

inline SHORT WINAPI FakeKeyState(int key)
{
    if (key == VK_ADD)
        gPollsSeen++;
    if (gPollsSeen > 1)
        return 0;
    for (int k : gKeysDown)
        if (k == key)
            return (SHORT)0x8001;
    return 0;
}

// One tick of the key timer (user timer `timer`) with these keys down, the focus on control
// `focus` (OK: no list or value box). The poll reads keys only while the window is in the
// foreground, which another program's window may take: the tick is made again until the poll
// has read the keys. False (and a failure) when it never did within a minute.
inline bool TickWithKeys(std::vector<int> keys, int timer = 1, int focus = HC_OK)
{
    HWND w = gFilterWindow.window;
    for (DWORD start = GetTickCount(); GetTickCount() - start < 60000;) {
        if (GetForegroundWindow() != w)
            SetForegroundWindow(w);   // only when it has to: other tests' windows need it too
        SetControlFocus(focus);
        gKeysDown = keys;
        gPollsSeen = 0;
        SetKeyStateReaderForTests(FakeKeyState);
        DispatchControlEvent(timer, EV_TIMER, 0);
        SetKeyStateReaderForTests(nullptr);
        gKeysDown.clear();
        if (gPollsSeen > 0)
            return true;
        Pump(50);
    }
    ADD_FAILURE() << "the window never stayed in the foreground";
    return false;
}

// The pointer as the framework reads it in a test: a point of the test's own, so that another
// program's pointer moves (or a late report of an earlier one) cannot come between putting
// the pointer and the handler's reading. The display's pointer goes there too, for whatever
// reads it past the framework.
inline POINT gPointer;

inline BOOL WINAPI TestPointer(LPPOINT p)
{
    *p = gPointer;
    return TRUE;
}

inline void PutPointer(POINT screen)
{
    gPointer = screen;
    gPointerPut = true;
    SetPointerReaderForTests(TestPointer);
    SetCursorPos(screen.x, screen.y);
}

// While a menu is open: the framework's pointer over the preview's corner (where a menu at
// the pointer opens), the display's pointer in the far corner of the screen, away from every
// menu (an open menu takes the display's pointer, and a pointer over it moves its highlight
// or takes it away). Afterwards the framework reads the display's pointer again unless the
// test had put one.
struct PointerAwayFromMenus {
    bool wasPut = gPointerPut;
    PointerAwayFromMenus()
    {
        RECT r = {};
        GetWindowRect(GetDlgItem(gFilterWindow.window, IDI_PREVIEW_AREA), &r);
        gPointer = {r.left + 20, r.top + 20};
        SetPointerReaderForTests(TestPointer);
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    ~PointerAwayFromMenus()
    {
        if (!wasPut)
            SetPointerReaderForTests(nullptr);
    }
};

// The screen point over preview pixel (px, py), found by putting the pointer there and reading
// it back through the framework; false when no point of the preview shows that pixel.
inline bool ScreenPointOf(int px, int py, POINT *out)
{
    HWND item = GetDlgItem(gFilterWindow.window, IDI_PREVIEW_AREA);
    RECT r;
    if (!item || !GetWindowRect(item, &r))
        return false;
    POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    for (int attempt = 0; attempt < 50; attempt++) {
        PutPointer(p);
        const int mx = GetPreviewMouseX(), my = GetPreviewMouseY();
        if (mx == px && my == py) {
            *out = p;
            return true;
        }
        if (mx < 0 || my < 0)
            return false;
        p.x += px - mx, p.y += py - my;
    }
    return false;
}

// A mouse message to the filter window with the pointer put at preview pixel (px, py) first.
inline bool MouseAt(UINT message, int px, int py, WPARAM keys = 0)
{
    POINT screen;
    if (!ScreenPointOf(px, py, &screen))
        return false;
    POINT client = screen;
    ScreenToClient(gFilterWindow.window, &client);
    SendMessageA(gFilterWindow.window, message, keys, MAKELPARAM(client.x, client.y));
    return true;
}

// The position of the highlighted item of a menu, -1 when none is.
inline int HighlightedItem(HMENU menu)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; i++) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STATE;
        if (GetMenuItemInfoA(menu, i, TRUE, &info) && (info.fState & MFS_HILITE))
            return i;
    }
    return -1;
}

// Chooses in the pop-up menu that open() shows the item reached with `downs` presses of the
// arrow-down key from no highlight (separators are passed over, greyed items count). The menu
// runs its own loop on this thread while another thread posts the keys, one at a time, each
// once the menu shows the last one's highlight: what the menu's owner does on a highlight (an
// interactive preview renders, and lets the window handle its messages) may take keys still
// waiting in the queue, and the pointer may move the highlight. A menu closes by itself when
// another program's window comes to the front: the menu is then opened again (up to five
// times). False (and a failure) when the choice was never made.
inline bool ChooseFromMenu(int downs, const std::function<void()> &open)
{
    PointerAwayFromMenus away;
    for (int attempt = 0; attempt < 5; attempt++) {
        std::atomic<bool> returned{false}, chosen{false};
        std::thread chooser([downs, &returned, &chosen] {
            // the menu of this attempt, waited for as long as open() has not returned
            HWND window = nullptr;
            while (!window && !returned) {
                for (HWND w : testdriver::FindProcessWindows("#32768"))
                    if (IsWindowVisible(w))
                        window = w;
                if (!window)
                    Sleep(10);
            }
            auto up = [&] { return !returned && IsWindow(window) && IsWindowVisible(window); };
            // answered by the menu's own loop; never waited for once the menu has closed
            DWORD_PTR handle = 0;
            while (up() && !SendMessageTimeoutA(window, MN_GETHMENU, 0, 0, SMTO_NORMAL, 200, &handle))
                ;
            HMENU menu = (HMENU)handle;
            int target = -1;
            for (int i = 0, seen = 0; menu && i < GetMenuItemCount(menu) && target < 0; i++) {
                MENUITEMINFOA info = {};
                info.cbSize = sizeof info;
                info.fMask = MIIM_FTYPE;
                if (GetMenuItemInfoA(menu, i, TRUE, &info) && !(info.fType & MFT_SEPARATOR) && ++seen == downs)
                    target = i;
            }
            if (!menu || target < 0) {
                if (up())
                    ADD_FAILURE() << "the menu cannot be read or has no item " << downs;
                while (up()) {
                    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
                    testdriver::WaitUntil([&] { return !up(); }, 1000);
                }
                return;
            }
            while (up()) {
                const int at = HighlightedItem(menu);
                if (at == target) {
                    chosen = true;
                    PostMessageA(window, WM_KEYDOWN, VK_RETURN, 0);
                    testdriver::WaitUntil([&] { return !up(); }, 5000);
                    continue;
                }
                chosen = false;
                PostMessageA(window, WM_KEYDOWN, at < 0 || at < target ? VK_DOWN : VK_UP, 0);
                testdriver::WaitUntil([&] { return !up() || HighlightedItem(menu) != at; }, 5000);
            }
        });
        open();
        returned = true;
        chooser.join();
        if (chosen)
            return true;
        Pump(100);
    }
    ADD_FAILURE() << "the menu's item " << downs << " was never chosen";
    return false;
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

} // namespace product_window
