// The keys of the standalone edition with a test product started as a program, in the build
// this test is compiled for: Enter in a value box applies the typed value and the window
// stays; Enter elsewhere presses the default button "Save As..." (never ending the program
// with the work unsaved); Escape ends the window as Cancel; "Exit", the button or the File
// menu's item, runs the product's OK steps and then Cancel.
#include <gtest/gtest.h>
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "image_fixtures.h"
#include "window_driver.h"

#include <stdio.h>
#include <string>
#include <vector>

using namespace testdriver;
using namespace hostfix;

namespace {

const int kFocused = 999;   // the program's line for the focus it set

struct LoggedEvent {
    int event, control, previous, value;
};

struct KeysWindowTest : ::testing::Test {
    Program program;
    std::string registryKey, log, image;
    HWND window = nullptr;

    void SetUp() override
    {
        const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info->name();
        registryKey = "Software\\QuorvaneTests\\keys-" + std::to_string(GetCurrentProcessId()) + "-" + name;
        log = Folder() + name + "-log.txt";
        DeleteFileA(log.c_str());
        image = WritePng(name + ".png", Distinct8(24, 16));
    }
    void TearDown() override
    {
        EndProgram(program);
        RegDeleteTreeA(HKEY_CURRENT_USER, registryKey.c_str());
    }
    // Starts the program on the image and waits until its window is quiet with the focus
    // where asked ("valuebox" or "check").
    void Start(const std::string &focus)
    {
        std::string exe = WindowsPath(KEYS_PRODUCT_FOLDER) + "\\" + KEYS_PRODUCT_NAME;
        ASSERT_TRUE(StartProgram(exe, "\"" + image + "\"", &program,
                                 {"QV_TEST_REGISTRY=" + registryKey, "QV_TEST_LOG=" + log,
                                  "QV_TEST_ACTIONS=focus-" + focus}));
        window = WaitForWindow("#32770", "Test Product 1.00", 20000, program.Id());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitUntil([&] {
            for (const LoggedEvent &e : Events())
                if (e.event == kFocused)
                    return true;
            return false;
        }, 20000)) << "the focus did not arrive";
    }
    std::vector<LoggedEvent> Events() const
    {
        std::vector<LoggedEvent> events;
        FILE *f = fopen(log.c_str(), "r");
        LoggedEvent e;
        while (f && fscanf(f, "%d %d %d %d", &e.event, &e.control, &e.previous, &e.value) == 4)
            events.push_back(e);
        if (f)
            fclose(f);
        return events;
    }
    // The commands the product handled, in order (its own OK and Cancel among them).
    std::vector<int> Commands() const
    {
        std::vector<int> controls;
        for (const LoggedEvent &e : Events())
            if (e.event == EV_COMMAND && (e.control == HC_OK || e.control == HC_CANCEL))
                controls.push_back(e.control);
        return controls;
    }
    int ExitCode() { return WaitForExit(program, 20000); }
};

// Where the typed value reached the product among the events from index `from` on: -1 when
// it has not.
int AppliedAt(const std::vector<LoggedEvent> &events, size_t from, int value)
{
    for (size_t i = from; i < events.size(); i++)
        if (events[i].event == EV_VALUE_CHANGED && events[i].control == 3 && events[i].value == value)
            return (int)i;
    return -1;
}

TEST_F(KeysWindowTest, EnterInAValueBoxAppliesTheValueAndTheWindowStays)
{
    Start("valuebox");
    HWND box = GetDlgItem(window, VALUE_BOX_WINDOW_ID + 3);
    ASSERT_NE(box, nullptr);
    DWORD thread = GetWindowThreadProcessId(window, nullptr);
    auto focus = [&] {
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
    };
    // A value typed over the box's text waits for Enter or for the box to lose the focus,
    // which another program's window may take meanwhile: the product hears that (the box
    // left), and the test types again.
    int entered = 0;
    for (int value = 123; value < 128 && !entered; value++) {
        if (focus() != box) {
            PostMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, 0);   // a click gives the box the focus
            PostMessageA(box, WM_LBUTTONUP, 0, 0);
            EXPECT_TRUE(WaitUntil([&] { return focus() == box; }, 5000));
        }
        size_t before = Events().size();
        SendMessageA(box, EM_SETSEL, 0, -1);
        for (char c : std::to_string(value))
            PostMessageA(box, WM_CHAR, (WPARAM)c, 0);
        // Enter as the dialog loop receives it, addressed to the box
        PostMessageA(box, WM_KEYDOWN, VK_RETURN, 0x001C0001);
        PostMessageA(box, WM_KEYUP, VK_RETURN, (LPARAM)0xC01C0001);
        ASSERT_TRUE(WaitUntil([&] { return AppliedAt(Events(), before, value) >= 0; }, 10000)) << value;
        std::vector<LoggedEvent> events = Events();
        bool left = false;
        for (int i = (int)before; i < AppliedAt(events, before, value); i++)
            left = left || (events[i].event == EV_EDIT_UNFOCUS && events[i].control == 3);
        if (!left)
            entered = value;
    }
    ASSERT_NE(0, entered) << "the box never kept the focus";
    // no Save As dialog, no end; the box holds the one line it showed
    EXPECT_EQ(nullptr, WaitForWindow("#32770", "Save As", 800, program.Id()));
    EXPECT_TRUE(IsWindow(window) && IsWindowVisible(window));
    EXPECT_EQ(std::to_string(entered), ControlText(window, VALUE_BOX_WINDOW_ID + 3));
    EXPECT_TRUE(Commands().empty());

    // Escape ends the window as Cancel: the product hears Cancel, never OK
    PostKey(window, VK_ESCAPE);
    EXPECT_EQ(0, ExitCode());
    EXPECT_EQ(Commands(), std::vector<int>{HC_CANCEL});
}

TEST_F(KeysWindowTest, EnterElsewherePressesSaveAsAndTheProgramGoesOn)
{
    Start("check");
    EXPECT_EQ("Save As...", ControlText(window, CONTROL_WINDOW_ID + HC_OK));
    PostKey(window, VK_RETURN);
    HWND dialog = WaitForWindow("#32770", "Save As", 20000, program.Id());
    ASSERT_NE(dialog, nullptr) << "Enter did not press Save As...";
    PressButton(dialog, IDCANCEL);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    Sleep(300);
    EXPECT_TRUE(IsWindow(window) && IsWindowVisible(window));
    EXPECT_TRUE(Commands().empty());   // the product was never told OK: nothing ended
    PostKey(window, VK_ESCAPE);
    EXPECT_EQ(0, ExitCode());
}

TEST_F(KeysWindowTest, TheWindowOpensWithTheFocusOnSaveAsSoEnterSaves)
{
    Start("as-opened");
    int focused = -2;
    for (const LoggedEvent &e : Events())
        if (e.event == kFocused)
            focused = e.control;
    EXPECT_EQ(HC_OK, focused) << "the focus is not on Save As... when the window opens";
    PostKey(window, VK_RETURN);
    HWND dialog = WaitForWindow("#32770", "Save As", 20000, program.Id());
    ASSERT_NE(dialog, nullptr) << "Enter in the opened window did not press Save As...";
    PressButton(dialog, IDCANCEL);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    PostKey(window, VK_ESCAPE);
    EXPECT_EQ(0, ExitCode());
}

TEST_F(KeysWindowTest, ExitRunsTheProductsOkStepsThenCancel)
{
    Start("check");
    EXPECT_EQ("Exit", ControlText(window, CONTROL_WINDOW_ID + HC_CANCEL));
    PressButton(window, CONTROL_WINDOW_ID + HC_CANCEL);
    EXPECT_EQ(0, ExitCode());
    EXPECT_EQ(Commands(), (std::vector<int>{HC_OK, HC_CANCEL}));
}

#if QV_CONTROL_SLOTS == 256
TEST_F(KeysWindowTest, TheFileMenusExitDoesWhatTheExitButtonDoes)
{
    Start("check");
    // the File button opens the menu; its last item is Exit
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(CONTROL_WINDOW_ID + HC_FILE_OPTIONS, BN_CLICKED),
                 (LPARAM)GetDlgItem(window, CONTROL_WINDOW_ID + HC_FILE_OPTIONS));
    ASSERT_NE(nullptr, WaitForWindow("#32768", nullptr, 10000, program.Id())) << "no File menu";
    PostKey(window, VK_UP);
    PostKey(window, VK_RETURN);
    EXPECT_EQ(0, ExitCode());
    EXPECT_EQ(Commands(), (std::vector<int>{HC_OK, HC_CANCEL}));
}
#endif

} // namespace
