#include <gtest/gtest.h>
#include "imaging/progress.h"
#include "framework/events.h"
#include "framework/filter_state.h"
#include "host/filter_record.h"
#include "host/progress_window.h"
#include "window_driver.h"

#include <windows.h>
#include <commctrl.h>

namespace {

struct ProgressTest : ::testing::Test {
    void SetUp() override
    {
        MSG m;
        PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);   // make sure the thread has a queue
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
        gProgressState = {-1, -1};
        gFilterCallState.result = 0;
        gFilterState.previewFlag = 0;
        ResetProgressWindowState();
    }
    void TearDown() override { DestroyProgressDialog(); }
    void PostKey(WPARAM vk) { PostThreadMessageA(GetCurrentThreadId(), WM_KEYDOWN, vk, 0); }
    bool KeyWaiting()
    {
        MSG m;
        return PeekMessageA(&m, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) != 0;
    }
};

TEST_F(ProgressTest, PercentGoesToTheProgressControl)
{
    EXPECT_EQ(ReportProgress(50, 0), 0);   // a total of 0 counts as 1
    EXPECT_EQ(gFilterState.controlValues[gProgressControl], 5000);
    EXPECT_EQ(ReportProgress(1, 4), 0);
    EXPECT_EQ(gFilterState.controlValues[gProgressControl], 25);
}

TEST_F(ProgressTest, RepeatedPairReturnsTheCallResultUntouched)
{
    ReportProgress(3, 10);
    gFilterState.controlValues[gProgressControl] = -1;
    gFilterCallState.result = ERR_USER_CANCEL;
    gFilterState.previewFlag = 1;
    PostKey('A');
    EXPECT_EQ(ReportProgress(3, 10), ERR_USER_CANCEL);
    EXPECT_EQ(gFilterState.controlValues[gProgressControl], -1);
    EXPECT_TRUE(KeyWaiting());   // the queue was not looked at
}

TEST_F(ProgressTest, EscCancelsAndOtherKeysAreSwallowedInPreview)
{
    gFilterState.previewFlag = 1;
    PostKey(VK_ESCAPE);
    EXPECT_EQ(ReportProgress(1, 10), ERR_USER_CANCEL);
    PostKey('B');
    EXPECT_EQ(ReportProgress(2, 10), 0);
    EXPECT_FALSE(KeyWaiting());
}

// The filter window ended during a preview render: the quit it posted stays for the message
// loop (the system hands it out to the key filter too) and the render stops.
TEST_F(ProgressTest, APendingQuitStopsThePreviewRenderAndStaysQueued)
{
    gFilterState.previewFlag = 1;
    PostQuitMessage(7);
    EXPECT_EQ(ReportProgress(1, 10), ERR_USER_CANCEL);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, (UINT)WM_QUIT);
    EXPECT_EQ(m.wParam, 7u);
}

TEST_F(ProgressTest, FinalRenderIgnoresKeys)
{
    gFilterState.previewFlag = 0;
    PostKey(VK_ESCAPE);
    EXPECT_EQ(ReportProgress(1, 10), 0);
    EXPECT_TRUE(KeyWaiting());
    gFilterCallState.result = 1;
    EXPECT_EQ(CheckAbortKey(), 1);
}

TEST_F(ProgressTest, PauseAsksWhetherToContinue)
{
    gFilterState.previewFlag = 1;
    testdriver::MessageBoxAnswerer answer(IDYES);
    PostKey(VK_PAUSE);
    EXPECT_EQ(ReportProgress(1, 10), 0);
    answer.SetButton(IDNO);
    PostKey(VK_PAUSE);
    EXPECT_EQ(ReportProgress(2, 10), ERR_USER_CANCEL);
    auto seen = answer.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, "Pause");
    EXPECT_EQ(seen[0].text, "Continue?");
}

TEST_F(ProgressTest, FileStepWindowWaitsASecondThenShowsOverallPercent)
{
    gProgressWindow.fileStep = 1;
    CreateProgressDialog(0);   // starts the clock
    ReportProgress(30, 100);
    EXPECT_EQ(gProgressWindow.window, nullptr);
    EXPECT_EQ(gProgressWindow.shown, 0);

    gProgressWindow.clockStart = GetTickCount() - 1500;
    ReportProgress(31, 100);   // creates the window
    ASSERT_NE(gProgressWindow.window, nullptr);
    EXPECT_EQ(gProgressWindow.shown, 1);
    ReportProgress(30, 100);   // one image of one step: 30 % overall
    EXPECT_EQ(SendDlgItemMessageA(gProgressWindow.window, 1040, PBM_GETPOS, 0, 0), 30);

    // image 2 of 2, step 1 of 2: k = 300, base = (300 - 100) / 4 = 50, o = 50 + (75 - 50) * 40 / 100
    gProgressWindow.imageNumber = 2;
    gProgressWindow.imageCount = 2;
    gProgressWindow.stepsPerImage = 2;
    ReportProgress(40, 100);
    EXPECT_EQ(SendDlgItemMessageA(gProgressWindow.window, 1040, PBM_GETPOS, 0, 0), 60);
    // the filter window's progress control tells the same share, not the step's 40
    EXPECT_EQ(gFilterState.controlValues[gProgressControl], 60);
    EXPECT_EQ(DestroyProgressDialog(), 1);
    EXPECT_EQ(DestroyProgressDialog(), 0);
}

TEST_F(ProgressTest, LibraryProgressNeverStopsTheLibrary)
{
    gFilterCallState.result = ERR_USER_CANCEL;
    EXPECT_EQ(ForwardLibraryProgress(5, 10), 1);
    EXPECT_EQ(gFilterState.controlValues[gProgressControl], 50);
    gFilterState.controlValues[gProgressControl] = 7;
    EXPECT_EQ(ForwardLibraryProgress(6, 0), 1);   // no total: nothing reported
    EXPECT_EQ(gFilterState.controlValues[gProgressControl], 7);
}

} // namespace
