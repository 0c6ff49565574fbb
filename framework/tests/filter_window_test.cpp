// The real filter window under Wine, opened by RunHost with the test product, in the build
// this program is compiled for. The host runs on the test's main thread; a driver thread
// finds the window and acts on it as a user would.
#include <gtest/gtest.h>
#include "framework/event_road.h"
#include "framework/filter_window.h"
#include "framework/host_services.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "host/file_list.h"
#include "host/filter_record.h"
#include "host/run_host.h"
#include "test_product.h"
#include "window_driver.h"

#include <functional>
#include <shlobj.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <thread>

using namespace testdriver;

namespace {

volatile int gZero = 0;
int *volatile gNullPointer = nullptr;
volatile int gSink;

// Events the host's hook was offered during the run.
struct HostEvent {
    int control, event;
};
std::vector<HostEvent> gHostEvents;
int (*gRealHostHook)(int, int, int, int, int);

int RecordingHostHook(int control, int event, int previousValue, int message, int extra)
{
    gHostEvents.push_back({control, event});
    return gRealHostHook ? gRealHostHook(control, event, previousValue, message, extra) : 0;
}

// Installed from BuildControls, after RunHost registered the host's functions.
int WrapHostHook(FilterState *)
{
    gRealHostHook = gHostServices.HandleHostControlEvent;
    gHostServices.HandleHostControlEvent = RecordingHostHook;
    return 1;
}

struct FilterWindowTest : ::testing::Test {
    void SetUp() override
    {
        ResetTestProduct();
        gHostEvents.clear();
        gTestHooks.buildControls = WrapHostHook;
    }

    // Runs the host on this thread and drive(window) on a driver thread. When the window
    // does not appear, or drive leaves it open, the run is ended so that the test finishes.
    void Run(const std::function<void(HWND)> &drive)
    {
        DWORD mainThread = GetCurrentThreadId();
        std::thread driver([&] {
            HWND w = WaitForWindow("#32770", TEST_PRODUCT_TITLE, 15000);
            EXPECT_NE(w, nullptr) << "the filter window did not appear";
            if (w)
                drive(w);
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

    static bool FirstPreviewSeen() { return FindTestProductCall(SEL_BEFORE_RENDER) >= 0; }
    static int Count(int selector, int event = -1, int control = -1)
    {
        int n = 0;
        for (const TestProductCall &c : TestProductCalls())
            n += c.selector == selector && (event == -1 || c.event == event) && (control == -1 || c.control == control);
        return n;
    }
    static bool HostSaw(int control, int event)
    {
        for (const HostEvent &e : gHostEvents)
            if (e.control == control && e.event == event)
                return true;
        return false;
    }
    // Posts the tick of user timer n (window timer 3 + n).
    static void PostUserTimer(HWND w, int n) { PostMessageA(w, WM_TIMER, TID_USER_FIRST + n, 0); }
};

TEST_F(FilterWindowTest, OpensFromItsTemplateAtItsSizeAndRendersTheFirstPreview)
{
    RECT expected = {0, 0, 529, 332};
    RECT client = {};
    std::string title, zoomText;
    bool progressBar = false, previewHidden = false;
    uint32_t background = 0, progressInside = 0;
    Run([&](HWND w) {
        EXPECT_TRUE(WaitUntil(FirstPreviewSeen, 5000));
        MapDialogRect(w, &expected);
        GetClientRect(w, &client);
        title = WindowText(w);
        zoomText = ControlText(w, IDI_ZOOM_READOUT);
        char cls[64] = "";
        GetClassNameA(GetDlgItem(w, IDI_PROGRESS_BAR), cls, sizeof cls);
        progressBar = _stricmp(cls, "msctls_progress32") == 0;
        previewHidden = GetDlgItem(w, IDI_PREVIEW_AREA) && !IsWindowVisible(GetDlgItem(w, IDI_PREVIEW_AREA));
        // the pixels: the window's colour, and the template's controls painted over it
        int width = 0, height = 0;
        std::vector<uint32_t> pixels = CaptureClient(w, &width, &height);
        auto centreOf = [&](int item) {
            RECT r;
            GetWindowRect(GetDlgItem(w, item), &r);
            MapWindowPoints(nullptr, w, (POINT *)&r, 2);
            int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
            return x >= 0 && x < width && y >= 0 && y < height ? pixels[(size_t)y * width + x] : 0u;
        };
        if (width > 10 && height > 10)
            background = pixels[(size_t)(height - 5) * width + width - 5];
        progressInside = centreOf(IDI_PROGRESS_BAR);
        PostKey(w, VK_ESCAPE);
    });
    EXPECT_EQ(client.right, expected.right);
    EXPECT_EQ(client.bottom, expected.bottom);
    EXPECT_EQ(title, TEST_PRODUCT_TITLE);
    EXPECT_EQ(zoomText, "100%");
    EXPECT_TRUE(progressBar);
    EXPECT_TRUE(previewHidden);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    uint32_t faceRgb = (uint32_t)GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face);
    EXPECT_EQ(background, faceRgb);
    EXPECT_NE(progressInside, 0u);   // painted by the control, not left unpainted

    // BuildControls, then ProductInit, then one preview about 100 ms later
    int build = FindTestProductCall(SEL_BUILD_CONTROLS);
    int init = FindTestProductCall(SEL_INIT);
    int render = FindTestProductCall(SEL_BEFORE_RENDER);
    ASSERT_GE(build, 0);
    ASSERT_GT(init, build);
    ASSERT_GT(render, init);
    auto calls = TestProductCalls();
    EXPECT_GE((int)(calls[render].tick - calls[init].tick), 90);
    EXPECT_EQ(calls[render].previewFlag, 1);
    EXPECT_EQ(Count(SEL_BEFORE_RENDER), 1);
    EXPECT_EQ(Count(SEL_HANDLE_EVENT, EV_FIRST_SHOWN, 0), 1);
    // the template items are bound to their slots
    EXPECT_NE(gParameterBlock->controls[HC_PREVIEW].window, nullptr);
    EXPECT_EQ(gParameterBlock->controls[HC_PREVIEW].anchorFlags, AF_LEFT | AF_RIGHT | AF_TOP | AF_BOTTOM);
    EXPECT_EQ(gParameterBlock->controls[HC_PROGRESS].anchorFlags, AF_BOTTOM);
}

int KeepStateOnOk(FilterState *s, int control, int event, int)
{
    if (control == HC_OK && event == EV_COMMAND) {
        s->productArea[5] = 42;
        strcpy(s->infoStrings[0], "kept");
        s->persistedA[2] = 7;
    }
    return 0;
}

int SetAControlValue(FilterState *s)
{
    gParameterBlock->controls[3].value = 17;
    s->controlValues[3] = 17;
    return 1;
}

TEST_F(FilterWindowTest, EnterEndsAsOkAndTheProductSeesOkFirst)
{
    gTestHooks.handleEvent = KeepStateOnOk;
    gTestHooks.init = SetAControlValue;
    Run([&](HWND w) {
        EXPECT_TRUE(WaitUntil(FirstPreviewSeen, 5000));
        PostKey(w, VK_RETURN);
    });
    EXPECT_EQ(gFilterCallState.result, 0);
    int ok = FindTestProductCall(SEL_HANDLE_EVENT, EV_COMMAND, HC_OK);
    ASSERT_GE(ok, 0);
    auto calls = TestProductCalls();
    EXPECT_EQ(calls[ok].previousValue, 0);
    EXPECT_EQ(calls[ok].current.message, EV_COMMAND);   // dispatched, not fired
    EXPECT_EQ(Count(SEL_HANDLE_EVENT, EV_COMMAND, HC_CANCEL), 0);
    EXPECT_FALSE(HostSaw(HC_OK, EV_COMMAND));
#if QV_CONTROL_SLOTS == 400
    // the key went to the product (and the host) first, as EV_KEY_DOWN, and was not consumed
    int key = FindTestProductCall(SEL_HANDLE_EVENT, EV_KEY_DOWN, VK_RETURN);
    ASSERT_GE(key, 0);
    EXPECT_LT(key, ok);
    EXPECT_EQ(calls[key].current.extraValue, 1);
    EXPECT_TRUE(HostSaw(VK_RETURN, EV_KEY_DOWN));
#else
    EXPECT_EQ(Count(SEL_HANDLE_EVENT, EV_KEY_DOWN), 0);
#endif
    // the persisted state went back into the ParameterBlock; the values stay readable
    EXPECT_EQ(gParameterBlock->persisted.productArea[5], 42);
    EXPECT_STREQ(gParameterBlock->persisted.infoStrings[0], "kept");
    EXPECT_EQ(gParameterBlock->persisted.wordsA[2], 7);
    EXPECT_EQ(GetControlValue(3), 17);
    EXPECT_EQ(gFilterState.filterWindow, nullptr);
    EXPECT_GT(gParameterBlock->closeRect.right, gParameterBlock->closeRect.left);
    EXPECT_EQ(gParameterBlock->restoredRect.right, gParameterBlock->closeRect.right);
}

TEST_F(FilterWindowTest, EscapeEndsAsCancel)
{
    Run([&](HWND w) {
        EXPECT_TRUE(WaitUntil(FirstPreviewSeen, 5000));
        PostKey(w, VK_ESCAPE);
    });
    EXPECT_EQ(gFilterCallState.result, RESULT_CANCELLED_BY_USER);
    EXPECT_EQ(Count(SEL_HANDLE_EVENT, EV_COMMAND, HC_CANCEL), 1);
    EXPECT_EQ(Count(SEL_HANDLE_EVENT, EV_COMMAND, HC_OK), 0);
}

TEST_F(FilterWindowTest, TheCloseBoxEndsAsCancel)
{
    Run([&](HWND w) {
        EXPECT_TRUE(WaitUntil(FirstPreviewSeen, 5000));
        CloseWindowByBox(w);
    });
    EXPECT_EQ(gFilterCallState.result, RESULT_CANCELLED_BY_USER);
    EXPECT_EQ(Count(SEL_HANDLE_EVENT, EV_COMMAND, HC_CANCEL), 1);
}

int OkByAction(FilterState *, int control, int event, int)
{
    if (event == EV_TIMER && control == 0)
        DoControlAction(ACT_OK);
    return 0;
}

TEST_F(FilterWindowTest, OkActionEndsTheWindowWithoutASecondOkEvent)
{
    gTestHooks.handleEvent = OkByAction;
    Run([&](HWND w) {
        EXPECT_TRUE(WaitUntil(FirstPreviewSeen, 5000));
        PostUserTimer(w, 0);
    });
    EXPECT_EQ(gFilterCallState.result, 0);
    EXPECT_EQ(Count(SEL_HANDLE_EVENT, EV_TIMER, 0), 1);
    EXPECT_EQ(Count(SEL_HANDLE_EVENT, EV_COMMAND, HC_OK), 0);
}

int FaultOnTimer(FilterState *, int control, int event, int)
{
    if (event != EV_TIMER)
        return 0;
    if (control == 0)
        gSink = 100 / gZero;
    else if (control == 1)
        *gNullPointer = 1;
    return 1;
}

struct FaultCase {
    int timer;
    const char *text;
};

void ExpectOneBoxPerFault(FilterWindowTest &test, const FaultCase &fault)
{
    MessageBoxAnswerer answerer(IDOK, {"Error Message"});
    gTestHooks.handleEvent = FaultOnTimer;
    test.Run([&](HWND w) {
        EXPECT_TRUE(WaitUntil(FilterWindowTest::FirstPreviewSeen, 20000));
        FilterWindowTest::PostUserTimer(w, fault.timer);
        EXPECT_TRUE(WaitUntil([&] { return answerer.Seen().size() == 1; }, 20000));
        // Events raised while the box shows are dropped: the next one is raised only once the
        // box has gone.
        EXPECT_TRUE(WaitUntil([] { return FindProcessWindows("#32770", "Error Message").empty(); }, 20000));
        // the program goes on: the next event reaches the product
        FilterWindowTest::PostUserTimer(w, 2);
        EXPECT_TRUE(WaitUntil([] { return FindTestProductCall(SEL_HANDLE_EVENT, EV_TIMER, 2) >= 0; }, 20000));
        PostKey(w, VK_ESCAPE);
    });
    auto seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Error Message");
    EXPECT_EQ(seen[0].text, fault.text);
    EXPECT_EQ(gFilterCallState.result, RESULT_CANCELLED_BY_USER);
}

TEST_F(FilterWindowTest, DivideByZeroInTheEventHandlerShowsOneBox)
{
    ExpectOneBoxPerFault(*this, {0, "Integer (zero-)divide error!\n\n"});
}

TEST_F(FilterWindowTest, AccessViolationInTheEventHandlerShowsOneBox)
{
    ExpectOneBoxPerFault(*this, {1, "Memory access violation!\n\n"});
}

int WaitInABox(FilterState *, int control, int event, int)
{
    if (event == EV_TIMER && control == 0)
        ShowInfoBox("Waiting");
    return 0;
}

TEST_F(FilterWindowTest, EventsRaisedWhileTheProductShowsABoxAreDropped)
{
    gTestHooks.handleEvent = WaitInABox;
    Run([&](HWND w) {
        EXPECT_TRUE(WaitUntil(FirstPreviewSeen, 5000));
        PostUserTimer(w, 0);
        HWND box = WaitForWindow("#32770", TEST_PRODUCT_TITLE, 5000);
        // the filter window has the same caption: find the box that is not the window
        EXPECT_TRUE(WaitUntil([&] { return FindProcessWindows("#32770", TEST_PRODUCT_TITLE).size() == 2; }, 5000));
        for (HWND b : FindProcessWindows("#32770", TEST_PRODUCT_TITLE))
            if (b != w)
                box = b;
        // user timer 1 ticks while the box is open; the first-preview tick after it marks
        // that the box's loop has dispatched both
        PostUserTimer(w, 1);
        PostMessageA(w, WM_TIMER, TID_FIRST_PREVIEW, 0);
        EXPECT_TRUE(WaitUntil([] { return FilterWindowTest::Count(SEL_BEFORE_RENDER) == 2; }, 5000));
        PressButton(box, IDOK);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 5000));
        PostKey(w, VK_ESCAPE);
    });
    EXPECT_EQ(Count(SEL_HANDLE_EVENT, EV_TIMER, 0), 1);
    EXPECT_EQ(Count(SEL_HANDLE_EVENT, EV_TIMER, 1), 0);
}

int ShowAbout(FilterState *, int control, int event, int)
{
    if (event == EV_TIMER && control == 0)
        DoControlAction(ACT_ABOUT);
    return 0;
}

TEST_F(FilterWindowTest, AboutBoxShowsTheProductsText)
{
    gTestHooks.handleEvent = ShowAbout;
    std::string text;
    RECT expected = {0, 0, 228, 120}, client = {};
    Run([&](HWND w) {
        EXPECT_TRUE(WaitUntil(FirstPreviewSeen, 5000));
        PostUserTimer(w, 0);
        HWND about = WaitForWindow("#32770", "", 5000);
        ASSERT_NE(about, nullptr);
        text = ControlText(about, IDI_ABOUT_TEXT);
        MapDialogRect(about, &expected);
        GetClientRect(about, &client);
        PostMessageA(about, WM_LBUTTONDOWN, MK_LBUTTON, 0);   // any click ends it
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }, 5000));
        PostKey(w, VK_ESCAPE);
    });
    EXPECT_EQ(text, "Quorvane\n" TEST_PRODUCT_TITLE "\nTest Filter\nhttps://www.quorvane.example");
    EXPECT_EQ(client.right, expected.right);
    EXPECT_EQ(client.bottom, expected.bottom);
}

// Dropped files go to the host's file functions.
std::vector<std::string> gOpened;
int (*gRealOpenImages)(const char *, int, int, int);

int RecordingOpenImages(const char *path, int keepList, int storeCurrent, int restoreSettings)
{
    char call[400];
    snprintf(call, sizeof call, "%s %d %d %d", path ? path : "(none)", keepList, storeCurrent, restoreSettings);
    gOpened.push_back(call);
    (void)gRealOpenImages;   // the paths name no files: nothing is opened
    return 0;
}

int WrapHostFileFunctions(FilterState *s)
{
    WrapHostHook(s);
    gRealOpenImages = gHostServices.OpenImages;
    gHostServices.OpenImages = RecordingOpenImages;
    return 1;
}

// A drop of files as the shell hands it over (paths in the ANSI code page).
HGLOBAL MakeDrop(const std::vector<std::string> &paths)
{
    size_t size = sizeof(DROPFILES) + 1;
    for (const std::string &p : paths)
        size += p.size() + 1;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    DROPFILES *drop = (DROPFILES *)GlobalLock(memory);
    drop->pFiles = sizeof(DROPFILES);
    char *text = (char *)(drop + 1);
    for (const std::string &p : paths) {
        memcpy(text, p.c_str(), p.size() + 1);
        text += p.size() + 1;
    }
    GlobalUnlock(memory);
    return memory;
}

TEST_F(FilterWindowTest, DroppedFilesGoToTheHost)
{
    gOpened.clear();
    gTestHooks.buildControls = WrapHostFileFunctions;
    Run([&](HWND w) {
        EXPECT_TRUE(WaitUntil(FirstPreviewSeen, 5000));
        PostMessageA(w, WM_DROPFILES, (WPARAM)MakeDrop({"C:\\one.jpg"}), 0);
        EXPECT_TRUE(WaitUntil([] { return gOpened.size() == 1; }, 5000));
        // several files into a window without an image: listed, then the first opened
        PostMessageA(w, WM_DROPFILES, (WPARAM)MakeDrop({"C:\\a.jpg", "C:\\b.jpg", "C:\\c.jpg"}), 0);
        EXPECT_TRUE(WaitUntil([] { return gOpened.size() == 2; }, 5000));
        PostKey(w, VK_ESCAPE);
    });
    ASSERT_EQ(gOpened.size(), 2u);
    EXPECT_EQ(gOpened[0], "C:\\one.jpg 0 1 0");
    EXPECT_EQ(gOpened[1], "C:\\a.jpg 1 1 0");
    ASSERT_EQ(gFileList.count, 3);
    EXPECT_STREQ(gFileList.paths[0], "C:\\a.jpg");
    EXPECT_STREQ(gFileList.paths[2], "C:\\c.jpg");
}

#if QV_CONTROL_SLOTS == 400
int ConsumeLetters(FilterState *, int control, int event, int)
{
    return event == EV_KEY_DOWN && control == 'A';
}

TEST_F(FilterWindowTest, KeysReachTheProductFirst)
{
    gTestHooks.handleEvent = ConsumeLetters;
    Run([&](HWND w) {
        EXPECT_TRUE(WaitUntil(FirstPreviewSeen, 5000));
        PostKey(w, 'A');
        PostKey(w, VK_SHIFT);   // Shift and Ctrl are not offered
        PostKey(w, VK_ESCAPE);
    });
    int a = FindTestProductCall(SEL_HANDLE_EVENT, EV_KEY_DOWN, 'A');
    ASSERT_GE(a, 0);
    auto calls = TestProductCalls();
    EXPECT_EQ(calls[a].current.message, WM_KEYDOWN);
    EXPECT_EQ(calls[a].previousValue & 0xFFFF, 1);   // the key data: repeat count 1
    EXPECT_EQ(Count(SEL_HANDLE_EVENT, EV_KEY_DOWN, VK_SHIFT), 0);
    EXPECT_EQ(Count(SEL_HANDLE_EVENT, EV_KEY_DOWN, VK_ESCAPE), 1);
    EXPECT_EQ(gFilterCallState.result, RESULT_CANCELLED_BY_USER);
}
#endif

} // namespace
