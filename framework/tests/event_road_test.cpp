// The control table and the event road without a window, in the build this program is
// compiled for (400 or 256 slots).
#include <gtest/gtest.h>
#include "framework/event_road.h"
#include "framework/exception_guard.h"
#include "framework/filter_window.h"
#include "framework/host_services.h"
#include "framework/parameter_block.h"
#include "host/filter_record.h"
#include "imaging/threads.h"
#include "test_product.h"
#include "window_driver.h"

#include <stdio.h>
#include <string.h>
#include <string>

namespace {

// Volatile keeps the compiler from working out the division by zero or the null store in advance,
// or from removing them, so the fault really happens at run time. gSink gives the quotient a place
// that must be written.
volatile int gZero = 0;
int *volatile gNullPointer = nullptr;
volatile int gSink;

// The code under test keeps its state in globals, so each test starts by clearing them. The
// preview flag starts at 1, which matters to the fault tests: a fault reaches
// gFilterCallState.result only while that flag is 0.
struct EventRoadTest : ::testing::Test {
    void SetUp() override
    {
        ResetTestProduct();
        AllocateParameterBlock();
        gHostServices = HostServices();
        gFilterCallState = FilterCallState();
        gFilterState.previewFlag = 1;
    }
    // Takes out the host hook a test may have installed, so that later tests do not call
    // RecordingHostHook.
    void TearDown() override { gHostServices = HostServices(); }

    // Puts a plain control into slot n (the control creation code is not needed here).
    static void UseSlot(int n, int kind, int action)
    {
        ControlEntry &c = gParameterBlock->controls[n];
        c.inUse = 1;
        c.kind = kind;
        c.action = action;
    }
    // Counts recorded product calls by selector; -1 for event or control matches any value.
    // CountCalls(SEL_HANDLE_EVENT, -1, 2) therefore counts every event sent to control 2.
    static int CountCalls(int selector, int event = -1, int control = -1)
    {
        int n = 0;
        // The whole && expression is evaluated before +=, so each call adds either 0 or 1.
        for (const TestProductCall &c : TestProductCalls())
            n += c.selector == selector && (event == -1 || c.event == event) && (control == -1 || c.control == control);
        return n;
    }
};

TEST_F(EventRoadTest, AllocationGivesTheDefaultsAndOnlyTheTemplateSlots)
{
    ParameterBlock *b = gParameterBlock;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->flags, 0x00840724);
    EXPECT_EQ(b->windowShown, 1);
    EXPECT_STREQ(b->title, "!t");
    EXPECT_EQ(b->persisted.wordsB[1], 100);
    EXPECT_EQ(b->windowColor, GetSysColor(COLOR_BTNFACE));
    // Four slots start in use, but only three of them have a kind: HC_PREVIEW_FRAME is in use with
    // kind 0, so inUse cannot be derived from the kind.
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        bool fixed = n == HC_PREVIEW || n == HC_PREVIEW_FRAME || n == HC_PROGRESS || n == HC_ZOOM;
        EXPECT_EQ(b->controls[n].inUse, fixed ? 1 : 0) << n;
        int kind = n == HC_PREVIEW ? CK_PREVIEW : n == HC_PROGRESS ? CK_PROGRESS : n == HC_ZOOM ? CK_ZOOM : 0;
        EXPECT_EQ(GetControlKind(n), kind) << n;
    }
    // Slot 7 stands for an ordinary unused slot: its defaults are filled in before any control
    // claims it. The links use -1 for none because 0 is itself a valid slot index.
    const ControlEntry &c = b->controls[7];
    EXPECT_EQ(c.valueBoxWidth, 24);
    EXPECT_EQ(c.valueBoxHeight, 10);
    EXPECT_EQ(c.defaultValue, -1);
    EXPECT_EQ(c.max, 255);
    EXPECT_EQ(c.lineStep, 1);
    EXPECT_EQ(c.pageStep, 10);
    EXPECT_EQ(c.divisor, 1);
    EXPECT_EQ(c.gamma, 100);
    EXPECT_EQ(c.state, 3);
    EXPECT_EQ(c.themeMode, -1);
    EXPECT_EQ(c.sheetOwner, -1);
    EXPECT_EQ(c.linkedControl, -1);
    EXPECT_EQ(c.hotItem, -1);
    const ControlEntry &preview = b->controls[HC_PREVIEW];
    EXPECT_EQ(preview.properties, 0x3200);
    EXPECT_EQ(preview.backColor, COLOR_NONE);
    EXPECT_EQ(preview.x, -1);
    EXPECT_EQ(preview.h, -1);
    EXPECT_EQ(gProgressControl, HC_PROGRESS);
    // Compares addresses: the view refers to the block's own array, so a change made through one
    // is seen through the other.
    EXPECT_EQ(gParameterBlockView.controls, b->controls);
    EXPECT_EQ(gParameterBlockView.slotCount, CONTROL_SLOTS);
    // the 256-slot build's fixed slots are those of the 400-slot build minus 144
    EXPECT_EQ(HC_OK, CONTROL_SLOTS - 1);
    // The fixed slots count back from the end of the table: with 400 slots HC_OK, HC_CANCEL and
    // HC_PREVIEW are 399, 398 and 395, with 256 slots they are 255, 254 and 251.
    EXPECT_EQ(HC_CANCEL, CONTROL_SLOTS - 2);
    EXPECT_EQ(HC_PREVIEW, CONTROL_SLOTS - 5);
}

TEST_F(EventRoadTest, SecondAllocationLeavesTheBlockAsItIs)
{
    ParameterBlock *b = gParameterBlock;
    // Both values differ from the defaults, so a second allocation that filled the block again
    // would show up here.
    b->controls[3].value = 44;
    strcpy(b->title, "kept");
    AllocateParameterBlock();
    EXPECT_EQ(gParameterBlock, b);
    EXPECT_EQ(b->controls[3].value, 44);
    EXPECT_STREQ(b->title, "kept");
}

TEST_F(EventRoadTest, ControlValueOutsideTheTableIsZero)
{
    gFilterState.controlValues[3] = 9;
    EXPECT_EQ(GetControlValue(3), 9);   // the slot need not be in use
    // CONTROL_SLOTS is the first index past the end, so this and -1 test both edges of the range
    // check.
    EXPECT_EQ(GetControlValue(CONTROL_SLOTS), 0);
    EXPECT_EQ(GetControlValue(-1), 0);
}

TEST_F(EventRoadTest, WindowIdentifiersMapBackToControls)
{
    // A window identifier is a base plus the slot number, and the base gives the part: 2000 for
    // part 0, 5000 for part 1, 6000 for part 2. So 2012 is control 12, part 0. An offset of
    // CONTROL_SLOTS or more, or a number below the bases such as 1040, gives -1.
    int part = -1;
    EXPECT_EQ(ControlFromWindowId(2000 + 12, &part), 12);
    EXPECT_EQ(part, 0);
    EXPECT_EQ(ControlFromWindowId(5000 + CONTROL_SLOTS - 1, &part), CONTROL_SLOTS - 1);
    EXPECT_EQ(part, 1);
    EXPECT_EQ(ControlFromWindowId(6000, &part), 0);
    EXPECT_EQ(part, 2);
    EXPECT_EQ(ControlFromWindowId(2000 + CONTROL_SLOTS, &part), -1);
    EXPECT_EQ(ControlFromWindowId(1040, &part), -1);
}

TEST_F(EventRoadTest, BadIndicesAreRefused)
{
    // The seventh argument, here 1, is the result for an event nobody handles. A refused index
    // returns 0 instead, which tells the two cases apart.
    EXPECT_EQ(FireControlEvent(-1, EV_COMMAND, 0, 0, 0, 1, 1, 0), 0);
    EXPECT_EQ(FireControlEvent(CONTROL_SLOTS, EV_COMMAND, 0, 0, 0, 1, 1, 0), 0);
    // Index 5000 is refused because the event is EV_COMMAND; with EV_USER the same number is
    // accepted, as the next test shows.
    EXPECT_EQ(DispatchControlEvent(5000, EV_COMMAND, 0), 0);
    EXPECT_TRUE(TestProductCalls().empty());
}

TEST_F(EventRoadTest, UserEventsCarryAFreeSubCode)
{
    // Six different values make a missing restore visible. The checks at the end look at the first
    // and last field, 1 and 6.
    gFilterState.currentEvent = {1, 2, 3, 4, 5, 6};
    gTestHooks.handleEvent = [](FilterState *, int, int, int) { return 9; };
    EXPECT_EQ(DispatchControlEvent(5000, EV_USER, 7), 9);
    auto calls = TestProductCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].control, 5000);
    EXPECT_EQ(calls[0].previousValue, 7);
    const CurrentEvent &e = calls[0].current;
    EXPECT_EQ(e.controlIndex, 5000);
    EXPECT_EQ(e.eventCode, EV_USER);
    EXPECT_EQ(e.previousValue, 7);
    // A user event has no window message, so the event code fills that field too, and the kind is
    // 0 because 5000 names no slot in the table.
    EXPECT_EQ(e.message, EV_USER);
    EXPECT_EQ(e.extraValue, 0);
    EXPECT_EQ(e.controlKind, 0);
    // CurrentEvent is restored afterwards
    EXPECT_EQ(gFilterState.currentEvent.controlIndex, 1);
    EXPECT_EQ(gFilterState.currentEvent.controlKind, 6);
}

int gHostCalls;
int gHostConsumes;
// Answers with whatever the test put in gHostConsumes: nonzero stops the event at the host, 0 lets
// it go on to the product. The counter and the answer are globals because a plain function has no
// other way to share them with the test.
int RecordingHostHook(int, int, int, int, int)
{
    gHostCalls++;
    return gHostConsumes;
}

TEST_F(EventRoadTest, FireOffersTheHostFirstThenTheProduct)
{
    UseSlot(12, CK_BUTTON, ACT_NONE);
    gHostServices.HandleHostControlEvent = RecordingHostHook;
    gHostCalls = 0;
    gHostConsumes = 1;
    // The host consumed the event, so the product sees nothing and the caller gets the seventh
    // argument, 7.
    EXPECT_EQ(FireControlEvent(12, EV_COMMAND, 4, WM_COMMAND, 0, 1, 7, 0), 7);
    EXPECT_EQ(gHostCalls, 1);
    EXPECT_TRUE(TestProductCalls().empty());

    // Now the host declines and the product's handler returns 0, so the event counts as unhandled
    // and the result is 7 again. Only the recorded call shows that the product was reached.
    gHostConsumes = 0;
    EXPECT_EQ(FireControlEvent(12, EV_COMMAND, 4, WM_COMMAND, BN_CLICKED, 1, 7, 0), 7);
    EXPECT_EQ(gHostCalls, 2);
    auto calls = TestProductCalls();
    ASSERT_EQ(calls.size(), 1u);
    const CurrentEvent &e = calls[0].current;
    EXPECT_EQ(e.controlIndex, 12);
    EXPECT_EQ(e.eventCode, EV_COMMAND);
    EXPECT_EQ(e.previousValue, 4);
    EXPECT_EQ(e.message, WM_COMMAND);
    EXPECT_EQ(e.extraValue, BN_CLICKED);
    EXPECT_EQ(e.controlKind, CK_BUTTON);

    // DispatchControlEvent does not pass the host
    EXPECT_EQ(DispatchControlEvent(12, EV_COMMAND, 0), 0);
    EXPECT_EQ(gHostCalls, 2);
    EXPECT_EQ(TestProductCalls().size(), 2u);
}

TEST_F(EventRoadTest, UnhandledEventsRunTheControlsAction)
{
    // ACT_RELAYOUT sends EV_SIZE and EV_LAYOUT_CHANGED for control 0 straight to the product
    UseSlot(20, CK_BUTTON, ACT_RELAYOUT);
    // Three calls are expected: calls[0] is the EV_COMMAND itself, which the product leaves
    // unhandled, and the other two come from the action. Both carry the matching window message
    // although no window exists.
    EXPECT_EQ(FireControlEvent(20, EV_COMMAND, 0, WM_COMMAND, 0, 1, 1, 0), 1);
    auto calls = TestProductCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].event, EV_SIZE);
    EXPECT_EQ(calls[1].current.message, WM_SIZE);
    EXPECT_EQ(calls[2].event, EV_LAYOUT_CHANGED);
    EXPECT_EQ(calls[2].current.message, WM_EXITSIZEMOVE);
    EXPECT_EQ(calls[2].control, 0);

    // no action without runAction, and none when the product handled the event
    ResetTestProduct();
    EXPECT_EQ(FireControlEvent(20, EV_COMMAND, 0, WM_COMMAND, 0, 0, 1, 0), 1);
    EXPECT_EQ(TestProductCalls().size(), 1u);
    ResetTestProduct();
    gTestHooks.handleEvent = [](FilterState *, int, int, int) { return 1; };
    // The seventh argument is 0 here, so the result 1 can only come from the handler.
    EXPECT_EQ(FireControlEvent(20, EV_COMMAND, 0, WM_COMMAND, 0, 1, 0, 0), 1);
    EXPECT_EQ(TestProductCalls().size(), 1u);
    // An action code with no meaning is treated like ACT_NONE and returns 1.
    EXPECT_EQ(DoControlAction(99), 1);
    EXPECT_EQ(DoControlAction(ACT_NONE), 1);
}

// They start at -1, a value none of the nested calls is expected to return, so a handler that
// never ran would be noticed.
int gNestedUnforced = -1, gNestedForced = -1, gNestedDispatch = -1;

// Raises three more events while control 1 is being handled. The nested ones carry other control
// numbers, so the recursion ends after one level. Only control 3 is reported as handled.
int NestingHandler(FilterState *, int control, int, int)
{
    if (control == 1) {
        gNestedUnforced = FireControlEvent(2, EV_COMMAND, 0, 0, 0, 0, 5, 0);
        gNestedForced = FireControlEvent(3, EV_PREVIEW_LEFT_UP, 0, 0, 0, 0, 5, 1);
        gNestedDispatch = DispatchControlEvent(4, EV_DRAW, 0);
    }
    return control == 3 ? 1 : 0;
}

TEST_F(EventRoadTest, EventsRaisedWhileOneIsHandledAreDroppedUnlessForced)
{
    gTestHooks.handleEvent = NestingHandler;
    EXPECT_EQ(FireControlEvent(1, EV_COMMAND, 0, 0, 0, 0, 1, 0), 1);
    // A dropped event returns 0, not the 5 passed as the default. The forced one returns the
    // handler's 1, so it did get through.
    EXPECT_EQ(gNestedUnforced, 0);
    EXPECT_EQ(gNestedForced, 1);
    // A return of 0 would also fit a dropped event; the EV_DRAW count below proves that
    // DispatchControlEvent reached the product despite the nesting.
    EXPECT_EQ(gNestedDispatch, 0);
    EXPECT_EQ(CountCalls(SEL_HANDLE_EVENT, -1, 2), 0);
    EXPECT_EQ(CountCalls(SEL_HANDLE_EVENT, EV_PREVIEW_LEFT_UP, 3), 1);
    EXPECT_EQ(CountCalls(SEL_HANDLE_EVENT, EV_DRAW, 4), 1);
    EXPECT_EQ(GetEventDepth(), 0);
    // the counter is back to 0: the next event passes
    EXPECT_EQ(FireControlEvent(2, EV_COMMAND, 0, 0, 0, 0, 1, 0), 1);
    EXPECT_EQ(CountCalls(SEL_HANDLE_EVENT, -1, 2), 1);
}

TEST_F(EventRoadTest, SelectorsReachTheirFunctions)
{
    // Selectors without a product function return 1 and call nothing.
    EXPECT_EQ(ProductCallback(6, &gFilterState), 1);
    EXPECT_EQ(ProductCallback(-1, &gFilterState), 1);
    EXPECT_TRUE(TestProductCalls().empty());
    gTestHooks.render = [](FilterState *) { return 33; };
    for (int s : {SEL_BUILD_CONTROLS, SEL_INIT, SEL_BEFORE_RENDER, SEL_RENDER, SEL_AFTER_RENDER})
        ProductCallback(s, &gFilterState);
    auto calls = TestProductCalls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].selector, SEL_BUILD_CONTROLS);
    EXPECT_EQ(calls[1].selector, SEL_INIT);
    EXPECT_EQ(calls[2].selector, SEL_BEFORE_RENDER);
    EXPECT_EQ(calls[3].selector, SEL_RENDER);
    EXPECT_EQ(calls[4].selector, SEL_AFTER_RENDER);
    // The render function's own return value passes through ProductCallback unchanged.
    EXPECT_EQ(ProductCallback(SEL_RENDER, &gFilterState), 33);
}

const std::vector<std::string> kErrorCaptions = {"Error Message"};

// The integer division raises a processor exception, so the return is not reached.
int DividingHandler(FilterState *, int, int, int)
{
    gSink = 100 / gZero;
    return 0;
}

TEST_F(EventRoadTest, DivideByZeroInTheHandlerShowsOneBoxAndCountsAsHandled)
{
    // The answerer has to exist before the fault, since an error box would otherwise hold up the
    // test until someone closed it.
    testdriver::MessageBoxAnswerer answerer(IDOK, kErrorCaptions);
    UseSlot(20, CK_BUTTON, ACT_RELAYOUT);
    gTestHooks.handleEvent = DividingHandler;
    // With 0 as the default result, the 1 shows that the guard counts a faulting handler as one
    // that handled the event.
    EXPECT_EQ(FireControlEvent(20, EV_COMMAND, 0, WM_COMMAND, 0, 1, 0, 0), 1);
    EXPECT_EQ(TestProductCalls().size(), 1u);   // handled: the action (relayout) did not run
    EXPECT_EQ(gFilterCallState.result, 0);       // a preview-time fault leaves the result
    auto seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Error Message");
    EXPECT_EQ(seen[0].text, "Integer (zero-)divide error!\n\n");
    // the program goes on: the next event is handled normally
    gTestHooks.handleEvent = nullptr;
    EXPECT_EQ(FireControlEvent(20, EV_COMMAND, 0, WM_COMMAND, 0, 0, 1, 0), 1);
}

int FaultingRender(FilterState *)
{
    *gNullPointer = 1;
    return 1;
}

TEST_F(EventRoadTest, AccessViolationInAFinalRenderGivesMinus128)
{
    testdriver::MessageBoxAnswerer answerer(IDOK, kErrorCaptions);
    gTestHooks.render = FaultingRender;
    // The preview case runs first, while the result is still 0 from SetUp. Both calls return
    // ERR_USER_CANCEL, but only the second, with the flag at 0, stores it in gFilterCallState.
    // Each fault shows its own box, hence two.
    gFilterState.previewFlag = 1;
    EXPECT_EQ(ProductCallback(SEL_RENDER, &gFilterState), ERR_USER_CANCEL);
    EXPECT_EQ(gFilterCallState.result, 0);   // during a preview the result stays
    gFilterState.previewFlag = 0;
    EXPECT_EQ(ProductCallback(SEL_RENDER, &gFilterState), ERR_USER_CANCEL);
    EXPECT_EQ(gFilterCallState.result, ERR_USER_CANCEL);
    auto seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, "Memory access violation!\n\n");
}

// Only part 1 faults, so the test needs a CPU count of at least 2 to give it that part; the
// overrides below see to this on any machine.
void FaultInPartOne(int part)
{
    if (part == 1)
        gSink = 100 / gZero;
}

int RenderOnAllParts(FilterState *)
{
    RunOnAllCpus(FaultInPartOne, 1, 0, 0, 1);
    return 1;
}

TEST_F(EventRoadTest, FaultInAWorkerPartOfAFinalRenderIsReportedOnce)
{
    SetCpuCountOverride(4);
    testdriver::MessageBoxAnswerer answerer(IDOK, kErrorCaptions);
    gTestHooks.render = RenderOnAllParts;
    // Cleared first, so the 1 checked afterwards must come from the fault.
    gJobState.abortFlag = 0;
    gFilterState.previewFlag = 0;
    EXPECT_EQ(ProductCallback(SEL_RENDER, &gFilterState), ERR_USER_CANCEL);
    EXPECT_EQ(gFilterCallState.result, ERR_USER_CANCEL);
    EXPECT_EQ(gJobState.abortFlag.load(), 1);
    auto seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Integer (zero-)divide error!\n\n");
    // the next callback has nothing left to report
    gTestHooks.render = nullptr;
    EXPECT_EQ(ProductCallback(SEL_RENDER, &gFilterState), 1);
    EXPECT_EQ(answerer.Seen().size(), 1u);
    // Ends the threads started under the override before the real CPU count returns, so later
    // tests do not inherit them.
    StopWorkerThreads();
    SetCpuCountOverride(0);
}

// Raises an exception code that is neither the divide error nor the access violation, the two
// kinds shown in a box above.
void UnknownFaultInPartOne(int part)
{
    if (part == 1)
        RaiseException(0xC0000006, 0, 0, nullptr);
}

int RenderWithUnknownFault(FilterState *)
{
    RunOnAllCpus(UnknownFaultInPartOne, 1, 0, 0, 0);
    return 1;
}

// Fits ProductCallback to the function type RunGuarded takes; the argument is not used.
int CallRender(void *)
{
    return ProductCallback(SEL_RENDER, &gFilterState);
}

TEST_F(EventRoadTest, WorkerFaultOfAnotherKindGoesOnToTheOuterGuard)
{
    SetCpuCountOverride(2);
    gTestHooks.render = RenderWithUnknownFault;
    DWORD outer = 0;
    // The exception leaves ProductCallback and is caught by this outer guard, which returns 0 and
    // stores the exception code in outer.
    EXPECT_EQ(RunGuarded(GUARD_HOST_RUN, CallRender, nullptr, &outer), 0);
    EXPECT_EQ(outer, 0xC0000006u);
    StopWorkerThreads();
    SetCpuCountOverride(0);
}

TEST(FindFileOnPathTest, CurrentFolderThenPathThenVxPath)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    // GetTempPathA ends its result with a backslash, so the folder name follows directly. The
    // process id keeps simultaneous runs apart.
    std::string folder = std::string(temp) + "qv-vxpath-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string file = folder + "\\picture_on_vx_path.bmp";
    FILE *f = fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fclose(f);
    // When the search fails, the name comes back unchanged, so a caller cannot tell this from a
    // hit in the current folder by the string alone.
    EXPECT_STREQ(FindFileOnPath("picture_on_vx_path.bmp"), "picture_on_vx_path.bmp");   // not found
    SetEnvironmentVariableA("VX_PATH", folder.c_str());
    // Compared without regard to case, as Windows file names are.
    EXPECT_EQ(_stricmp(FindFileOnPath("picture_on_vx_path.bmp"), file.c_str()), 0);
    // A null value removes the variable from the process. The file must go before its folder,
    // because RemoveDirectoryA only removes empty ones.
    SetEnvironmentVariableA("VX_PATH", nullptr);
    DeleteFileA(file.c_str());
    RemoveDirectoryA(folder.c_str());
}

} // namespace
