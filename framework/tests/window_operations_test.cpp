// The 256-slot build's window operations on the real filter window (the test product's):
// the anchor-layout switch in the size path, sizing to the work area, showing maximised,
// the tab-sheet shift, and the window-size file written from and read into that window.
#include "interaction_fixture.h"
#include "framework/data_files.h"
#include "framework/window_operations.h"

#include <stdio.h>
#include <string>
#include <vector>

namespace {

using namespace interaction;

const int kAnchored = 40;   // a button anchored to the right edge

// Runs as the product's build hook. The control is created first and then anchored by its number.
int BuildAnchoredButton(FilterState *)
{
    CreateControl(kAnchored, CK_BUTTON, "Right", 400, 100, 40, 15, 0, 0, 0, -1);
    SetControlAnchor(kAnchored, AF_RIGHT);
    return 1;
}

// The process id in the name keeps test programs running at the same time from sharing a file.
std::string TempPath(const char *name)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%s%s-%lu.ini", folder, name, GetCurrentProcessId());
    return path;
}

// A file that can't be opened gives no lines, so a comparison fails instead of the program. Line
// ends are removed; a line of 300 characters or more would come back in pieces.
std::vector<std::string> Lines(const std::string &path)
{
    std::vector<std::string> lines;
    FILE *f = fopen(path.c_str(), "r");
    char line[300];
    while (f && fgets(line, sizeof line, f)) {
        std::string s = line;
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        lines.push_back(s);
    }
    if (f)
        fclose(f);
    return lines;
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not the
// test that called it.
void WriteLines(const std::string &path, const std::vector<std::string> &lines)
{
    FILE *f = fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    for (const std::string &l : lines)
        fprintf(f, "%s\n", l.c_str());
    fclose(f);
}

struct WindowOperationsTest : InteractionTest {
    void SetUp() override
    {
        InteractionTest::SetUp();
        // The hook is set here so that it is in place before a test's Run opens the window.
        gTestHooks.buildControls = BuildAnchoredButton;
    }
    int Left(int n) { return ClientRectOf(Main(n)).left; }
    // Changes only the width, by dx pixels; position, height and stacking order stay.
    void SizeWindow(int dx)
    {
        RECT r;
        GetWindowRect(window, &r);
        SetWindowPos(window, nullptr, 0, 0, r.right - r.left + dx, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    }
};

TEST_F(WindowOperationsTest, WhileTheSwitchIsSetASizeMovesNoAnchoredControl)
{
    Run([&](HWND) {
        int left = Left(kAnchored);
        // Taken before the sizing, so that only a new size event can raise the count.
        int sizes = Events(EV_SIZE);
        // the sizes come from this thread, as the user's do, outside any event of the window
        OnMain([] { SuspendAnchorLayout(1); });
        SizeWindow(60);
        // The window belongs to another thread, so its work has to finish before positions are
        // compared.
        Settle();
        EXPECT_EQ(left, Left(kAnchored));
        EXPECT_GT(Events(EV_SIZE), sizes);   // the product still hears of the size
        OnMain([] { SuspendAnchorLayout(0); });
        SizeWindow(40);
        Settle();
        // The window grew by 60 with the switch set and by 40 after it. A layout that forgot the
        // first step would end at left + 40, so the button has to be further right than that.
        EXPECT_GT(Left(kAnchored), left + 40);   // both widenings, once the switch is off
    });
}

TEST_F(WindowOperationsTest, MaximizeToWorkAreaFillsTheWorkAreaWithoutTheMaximisedState)
{
    Run([&](HWND w) {
        OnMain([] { MaximizeToWorkArea(); });
        RECT work, outer, client;
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        GetWindowRect(w, &outer);
        GetClientRect(w, &client);
        // The window is only given the size of the work area; the system must not regard it as
        // maximised, unlike after ShowFilterWindow below.
        EXPECT_FALSE(IsZoomed(w));
        // placed at the work area's corner and as large, to within a dialog unit's rounding
        EXPECT_NEAR(work.left, outer.left, 3);
        EXPECT_NEAR(work.top, outer.top, 3);
        // The expected outer size is one pixel more than the work area in each direction, with 3
        // pixels allowed for rounding.
        EXPECT_NEAR(work.right - work.left + 1, outer.right - outer.left, 3);
        EXPECT_NEAR(work.bottom - work.top + 1, outer.bottom - outer.top, 3);
        POINT origin = {0, 0};
        ClientToScreen(w, &origin);
        EXPECT_GE(origin.y, work.top);   // the client area begins inside the work area
        // The value -1 marks that no answer has been stored yet; the call runs on the window's
        // thread and writes its own over it.
        int shown = -1;
        OnMain([&] { shown = ShowFilterWindow(SW_SHOWMAXIMIZED); });
        EXPECT_TRUE(IsZoomed(w));
        EXPECT_NE(shown, -1);
    });
}

TEST_F(WindowOperationsTest, TheWindowSizeFileHoldsFiveLines)
{
    std::string path = TempPath("qv-window-size");
    Run([&](HWND w) {
        int width = 0, height = 0;
        // The size is read and the file written in one step on the window's thread, so no resize
        // can come between them.
        OnMain([&] {
            width = GetClientWidthDU();
            height = GetClientHeightDU();
            WriteWindowSizeFile(path.c_str(), "Radiora1.0", 700, 450);
        });
        // not maximised: no restore size, whatever the product keeps
        EXPECT_EQ(Lines(path), (std::vector<std::string>{"Radiora1.0", std::to_string(width),
                                                         std::to_string(height), "0", "0"}));
        WindowSizeRecord r = {};
        int opened = 0;
        OnMain([&] { opened = ReadWindowSizeFile(path.c_str(), &r); });
        EXPECT_EQ(1, opened);
        EXPECT_EQ(width, r.width);
        EXPECT_EQ(height, r.height);
        EXPECT_EQ(0, r.restoreWidth);

        // maximised by the system: the product's restore size
        ShowWindowAsync(w, SW_SHOWMAXIMIZED);
        EXPECT_TRUE(WaitUntil([&] { return IsZoomed(w) != 0; }, 5000));
        OnMain([&] { WriteWindowSizeFile(path.c_str(), "Radiora1.0", 700, 450); });
        std::vector<std::string> lines = Lines(path);
        ASSERT_EQ(5u, lines.size());
        EXPECT_EQ("700", lines[3]);
        EXPECT_EQ("450", lines[4]);
        OnMain([&] { ReadWindowSizeFile(path.c_str(), &r); });
        EXPECT_EQ(700, r.restoreWidth);
        EXPECT_EQ(450, r.restoreHeight);
    });
    DeleteFileA(path.c_str());
}

TEST_F(WindowOperationsTest, AWindowSizeFileOutOfRangeOpensAWindowThatFits)
{
    std::string path = TempPath("qv-window-size-bad");
    struct Case {
        std::vector<std::string> lines;
        // Width and height are judged one by one: in the last case the unreadable width becomes
        // 529 while the height 400 is kept, and the file cut short keeps its width 600 and gets
        // the height 332. The restore size stands or falls as a pair: -5 makes the valid 300
        // beside it 0 as well.
        int width, height, restoreWidth, restoreHeight;   // -1: the work area's
    } cases[] = {
        {{"Tintora2.0", "100", "80", "0", "0"}, 529, 332, 0, 0},          // too small: the default
        {{"x", "99999", "99999", "99999", "99999"}, -1, -1, -1, -1},      // too large: the work area
        {{"Depthon1.0", "600", "400", "-5", "300"}, 600, 400, 0, 0},      // no restore size
        {{"Radiora1.0", "600"}, 600, 332, 0, 0},                          // cut short
        {{"Radiora1.0", "six hundred", "400", "0", "0"}, 529, 400, 0, 0},  // no number
    };
    Run([&](HWND) {
        int workW = 0, workH = 0;
        // The work area depends on the screen, so its size in dialog units is worked out at run
        // time and put in wherever a case says -1.
        OnMain([&] {
            workW = PixelsToDialogUnitsX(GetWorkAreaSizePixels(0, 0));
            workH = PixelsToDialogUnitsY(GetWorkAreaSizePixels(1, 0));
        });
        for (const Case &c : cases) {
            WriteLines(path, c.lines);
            // The record is cleared for each case, so no value can be left over from the one
            // before.
            WindowSizeRecord r = {};
            OnMain([&] { ReadWindowSizeFile(path.c_str(), &r); });
            EXPECT_EQ(c.width < 0 ? workW : c.width, r.width) << c.lines[1];
            EXPECT_EQ(c.height < 0 ? workH : c.height, r.height) << c.lines[1];
            EXPECT_EQ(c.restoreWidth < 0 ? workW : c.restoreWidth, r.restoreWidth) << c.lines[1];
            EXPECT_EQ(c.restoreHeight < 0 ? workH : c.restoreHeight, r.restoreHeight) << c.lines[1];
        }
        DeleteFileA(path.c_str());
        // The file is gone now. The record and the answer start with other values than expected,
        // so the defaults and the 0 must come from the call: a missing file still leaves a size
        // that a window can be opened with.
        WindowSizeRecord r = {1, 1, 1, 1};
        int opened = 1;
        OnMain([&] { opened = ReadWindowSizeFile(path.c_str(), &r); });
        EXPECT_EQ(0, opened);
        EXPECT_EQ(529, r.width);
        EXPECT_EQ(332, r.height);
        EXPECT_EQ(0, r.restoreWidth);
    });
}

TEST(TabSheetOffset, ShiftsTheSheetsOfOneTabOnly)
{
    // The shift works on the control entries alone, so the test needs the parameter block but no
    // window.
    AllocateParameterBlock();
    struct Slot {
        int n, owner, sheet;
    } slots[] = {{10, 107, 0}, {11, 107, 3}, {12, 109, 1}, {13, -1, -1}};
    for (const Slot &s : slots) {
        ControlEntry &c = gParameterBlock->controls[s.n];
        c.inUse = 1;
        c.sheetOwner = s.owner;
        c.sheetIndex = s.sheet;
    }
    ShiftTabSheetOffset(107, 2);
    EXPECT_EQ(2, gParameterBlock->controls[10].sheetIndex);
    EXPECT_EQ(5, gParameterBlock->controls[11].sheetIndex);
    EXPECT_EQ(1, gParameterBlock->controls[12].sheetIndex);
    EXPECT_EQ(-1, gParameterBlock->controls[13].sheetIndex);
    // A shift by the opposite amount must restore the first sheets exactly, and again leave the
    // other two alone.
    ShiftTabSheetOffset(107, -2);
    for (const Slot &s : slots) {
        EXPECT_EQ(s.sheet, gParameterBlock->controls[s.n].sheetIndex);
        // The parameter block is global, so the slots are released for the tests that follow.
        gParameterBlock->controls[s.n].inUse = 0;
    }
}

} // namespace
