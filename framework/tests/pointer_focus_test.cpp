// The pointer and the keyboard with real input: hover enter and leave, the curve editor under
// synthetic mouse input, key states and the cursor. These tests move the system's pointer and
// need the foreground window, so they run one at a time.
#include "interaction_fixture.h"
#include "pointer_reads.h"
#include "framework/curve_editor.h"
#include "imaging/arrays.h"

#include <atomic>
#include <string.h>

using namespace interaction;

namespace {

enum {
    HOVER_A = 10,    // buttons that ask for hover and move events
    HOVER_B = 11,
    DISABLED = 12,   // shown, not enabled, asks for hover events
    CURVE = 13,      // the curve editor, 265 x 265 pixels
    SLIDER = 14,
    POINTS = 70,     // point array of the curve editor
};

// Long enough for a busy machine where many test programs run at once.
const int kWait = 15000;
const int kCurveSide = 265;   // with range 255: one pixel per curve unit, margin 4, grab 12

int gCounts[1];
int gSelected;

// The buttons and keys the framework reads. Input injected into Wine is taken back whenever
// another program's window takes the keyboard focus (the display's keyboard and buttons are
// up), so the tests give the framework the state they mean; the pointer's place is real.
std::atomic<bool> gDown[256];

SHORT WINAPI TestKeyState(int key)
{
    return key >= 0 && key < 256 && gDown[key] ? (SHORT)0x8000 : 0;
}

void Mouse(bool down)
{
    gDown[VK_LBUTTON] = down;
}

void Key(int key, bool down)
{
    gDown[key] = down;
}

// The curve with its two end points again.
void ResetCurve()
{
    PutArrayCell(POINTS, 0, 0, 0, 0);
    PutArrayCell(POINTS, 0, 1, 0, 0);
    PutArrayCell(POINTS, 1, 0, 0, 255);
    PutArrayCell(POINTS, 1, 1, 0, 255);
    gCounts[0] = 2;
    gSelected = -1;
}

int BuildControls(FilterState *)
{
    HWND w = gFilterWindow.window;
    SetKeyStateReaderForTests(TestKeyState);
    // the hover timer reads the pointer over this window, whatever other windows are open
    SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CreateControl(HOVER_A, CK_BUTTON, "A", 250, 10, 40, 14, 0, 0, CP_HOVER_EVENTS | CP_MOVE_EVENTS, -1);
    CreateControl(HOVER_B, CK_BUTTON, "B", 300, 10, 40, 14, 0, 0, CP_HOVER_EVENTS, -1);
    CreateControl(DISABLED, CK_BUTTON, "C", 350, 10, 40, 14, 0, 0, CP_HOVER_EVENTS, CS_VISIBLE);
    CreateControl(SLIDER, CK_SLIDER, "Amount", 250, 40, 90, 8, 0, 0, 0, -1);
    CreateControl(CURVE, CK_TEXT, "", 250, 60, 10, 10, 0, 0, 0, -1);
    SetControlPositionPixels(CURVE, -1, -1, kCurveSide, kCurveSide);
    AllocArray(POINTS, 16, 2, 1, CELL_I32);
    ResetCurve();
    return 1;
}

// The curve editor's mouse events come from the test (user timer 8 carries them), so that
// they do not depend on the window staying in front while other programs open windows.
const int kCurveTimer = 8;
std::atomic<int> gCurveEvent{EV_MOUSE_MOVE};
std::atomic<int> gCallsStarted, gCallsDone;
std::atomic<int> gLastResult;

int HandleCurveEvents(FilterState *, int control, int event, int)
{
    if (event == EV_TIMER && control == kCurveTimer) {
        // the editor reads Delete and Backspace only while the window is in front
        SetForegroundWindow(gFilterWindow.window);
        gCallsStarted++;
        // the places the editor reads are checked against the places the test put the pointer at
        pointer_reads::Watch(GetCurrentThreadId());
        gLastResult = HandleCurveEditorMouse(CURVE, gCurveEvent, POINTS, 0, gCounts, gSelected, 255, 0, -1);
        pointer_reads::Watch(0);
        gCallsDone++;
        return 1;
    }
    return 0;
}

struct PointerTest : InteractionTest {
    void SetUp() override
    {
        InteractionTest::SetUp();
        ASSERT_TRUE(pointer_reads::Record());
        gTestHooks.buildControls = BuildControls;
        TestHandler() = HandleCurveEvents;
    }
    void TearDown() override
    {
        Mouse(false);
        InteractionTest::TearDown();
    }

    void Foreground()
    {
        SetForegroundWindow(window);
        EXPECT_TRUE(WaitUntil([&] {
            if (GetForegroundWindow() != window)
                SetForegroundWindow(window);
            return GetForegroundWindow() == window;
        }, kWait));
    }
    // The centre of a control's window in screen pixels.
    POINT CentreOf(HWND child)
    {
        RECT r;
        GetWindowRect(child, &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Moves the pointer and waits until every thread reads the new place: Wine answers with
    // the place it was told for 100 ms, then with the display's, which follows a moment later.
    // (Another program's test may move the pointer meanwhile: it is put back.)
    POINT target = {-1, -1};
    bool PointerAtTarget()
    {
        POINT now;
        GetCursorPos(&now);
        if (now.x == target.x && now.y == target.y)
            return true;
        SetCursorPos(target.x, target.y);
        return false;
    }
    void MoveTo(POINT p)
    {
        pointer_reads::Allow(p, target);
        target = p;
        SetCursorPos(p.x, p.y);
        Sleep(110);
        EXPECT_TRUE(WaitUntil([&] { return PointerAtTarget(); }, kWait));
        pointer_reads::Allow(p);
    }
    // Moves the pointer while the window is in front (other programs' windows may take the
    // front at any time).
    void HoverTo(POINT p)
    {
        if (GetForegroundWindow() != window)
            Foreground();
        MoveTo(p);
    }
    bool WaitInFront(const std::function<bool()> &done)
    {
        return WaitUntil([&] {
            if (GetForegroundWindow() != window)
                SetForegroundWindow(window);
            PointerAtTarget();
            return done();
        }, kWait);
    }
    // A point of the window's client area that no control or the preview covers.
    POINT Background()
    {
        RECT c;
        GetClientRect(window, &c);
        POINT p = {c.right - 4, c.bottom / 2};
        ClientToScreen(window, &p);
        return p;
    }

    // The screen point of a curve position.
    POINT CurvePoint(int cx, int cy)
    {
        RECT r;
        GetWindowRect(Main(CURVE), &r);
        return {r.left + 4 + cx, r.top + kCurveSide - 4 - cy};
    }
    static int X(int i) { return GetArrayCell(POINTS, i, 0, 0); }
    static int Y(int i) { return GetArrayCell(POINTS, i, 1, 0); }
    // Hands the editor one mouse event where the pointer is now.
    void Deliver(int event)
    {
        gCurveEvent = event;
        PostMessageA(window, WM_TIMER, TID_USER_FIRST + kCurveTimer, 0);
    }
    // The pointer rests at a curve position and the editor sees it there (button up).
    void Hover(int cx, int cy)
    {
        MoveTo(CurvePoint(cx, cy));
        int before = gCallsDone;
        Deliver(EV_MOUSE_MOVE);
        EXPECT_TRUE(WaitUntil([&] { return gCallsDone > before; }, kWait));
    }
    // A press at a curve position: the editor takes it and runs its drag until Release.
    void Press(int cx, int cy)
    {
        MoveTo(CurvePoint(cx, cy));
        Mouse(true);
        int before = gCallsStarted;
        Deliver(EV_MOUSE_MOVE);
        EXPECT_TRUE(WaitUntil([&] { return gCallsStarted > before; }, kWait)) << "press at " << cx;
    }
    // The button goes up; the editor's drag ends.
    void Release()
    {
        Mouse(false);
        EXPECT_TRUE(WaitUntil([&] { return gCallsDone == gCallsStarted; }, kWait));
    }

    // The curve's points, their count and the selected point.
    struct Curve {
        int x[16], y[16], count, selected;
    };
    Curve Saved()
    {
        Curve c;
        OnMain([&] {
            for (int i = 0; i < 16; i++) {
                c.x[i] = X(i);
                c.y[i] = Y(i);
            }
            c.count = gCounts[0];
            c.selected = gSelected;
        });
        return c;
    }
    void Restore(const Curve &c)
    {
        OnMain([&] {
            for (int i = 0; i < 16; i++) {
                PutArrayCell(POINTS, i, 0, 0, c.x[i]);
                PutArrayCell(POINTS, i, 1, 0, c.y[i]);
            }
            gCounts[0] = c.count;
            gSelected = c.selected;
        });
    }
    // Runs a step of pointer work on the editor, again from the curve as it was until the
    // editor found the pointer where the test put it at every reading (another program's late
    // pointer events may move the pointer the system reports for a moment); false when it never
    // did. A step notes what it saw and leaves the checks to the test, which makes them once.
    bool Cleanly(const std::function<void()> &step)
    {
        Curve before = Saved();
        for (int attempt = 0; attempt < 20; attempt++) {
            if (attempt > 0) {
                Release();   // a drag the strayed step left running ends
                Restore(before);
            }
            pointer_reads::Clear();
            step();
            if (!pointer_reads::Strayed())
                return true;
        }
        return false;
    }
    // Waits until done holds; gives up early when the editor found the pointer elsewhere
    // (the step is made again).
    static bool Until(const std::function<bool()> &done)
    {
        WaitUntil([&] { return pointer_reads::Strayed() || done(); }, kWait);
        return done();
    }
};

TEST_F(PointerTest, RestingOnAControlEntersOnceAndTheBackgroundLeavesOnce)
{
    Run([&](HWND) {
        Foreground();
        HoverTo(Background());
        Linger(100);
        HoverTo(CentreOf(Main(HOVER_A)));
        EXPECT_TRUE(WaitInFront([&] { return Events(EV_MOUSE_ENTER, HOVER_A) == 1; }));
        EXPECT_GE(Events(EV_MOUSE_MOVE, HOVER_A), 1);
        EXPECT_EQ(Events(EV_MOUSE_LEAVE, HOVER_A), 0);
        Linger();
        EXPECT_EQ(Events(EV_MOUSE_ENTER, HOVER_A), 1);   // resting: nothing repeats
        EXPECT_EQ(Events(EV_MOUSE_LEAVE, HOVER_A), 0);
        int moves = Events(EV_MOUSE_MOVE, HOVER_A);
        POINT inside = CentreOf(Main(HOVER_A));
        HoverTo({inside.x + 3, inside.y});
        EXPECT_TRUE(WaitInFront([&] { return Events(EV_MOUSE_MOVE, HOVER_A) > moves; }));
        EXPECT_EQ(Events(EV_MOUSE_ENTER, HOVER_A), 1);

        // to another control: a leave, then an enter
        HoverTo(CentreOf(Main(HOVER_B)));
        EXPECT_TRUE(WaitInFront([&] { return Events(EV_MOUSE_ENTER, HOVER_B) >= 1; }));
        EXPECT_GE(Events(EV_MOUSE_LEAVE, HOVER_A), 1);
        EXPECT_EQ(Events(EV_MOUSE_MOVE, HOVER_B), 0);   // B asks for hover events only
        auto leaveA = EventCalls(EV_MOUSE_LEAVE, HOVER_A), enterB = EventCalls(EV_MOUSE_ENTER, HOVER_B);
        EXPECT_LE(leaveA[0].tick, enterB[0].tick);

        // to the background: one leave
        HoverTo(Background());
        EXPECT_TRUE(WaitInFront([&] { return Events(EV_MOUSE_LEAVE, HOVER_B) >= 1; }));
        int leaves = Events(EV_MOUSE_LEAVE, HOVER_B), entersB = Events(EV_MOUSE_ENTER, HOVER_B);
        Linger();
        EXPECT_EQ(Events(EV_MOUSE_LEAVE, HOVER_B), leaves);
        EXPECT_EQ(Events(EV_MOUSE_ENTER, HOVER_B), entersB);
        EXPECT_EQ(leaves, entersB);

        // a disabled control takes no part (unless the 256-slot build is told otherwise)
        HoverTo(CentreOf(Main(DISABLED)));
        Linger();
        EXPECT_EQ(Events(EV_MOUSE_ENTER, DISABLED), 0);
#if QV_CONTROL_SLOTS == 256
        OnMain([] { SetHoverOnInactiveControls(1); });
        HoverTo(Background());
        Linger(100);
        HoverTo(CentreOf(Main(DISABLED)));
        EXPECT_TRUE(WaitInFront([&] { return Events(EV_MOUSE_ENTER, DISABLED) >= 1; }));
#endif
        // the preview asks for hover and move events from the start
        POINT preview = PreviewCentre();
        ClientToScreen(window, &preview);
        int enters = Events(EV_MOUSE_ENTER, HC_PREVIEW);
        HoverTo(preview);
        EXPECT_TRUE(WaitInFront([&] { return Events(EV_MOUSE_ENTER, HC_PREVIEW) > enters; }));
        EXPECT_GE(Events(EV_MOUSE_MOVE, HC_PREVIEW), 1);
        // without an image the positions count from the middle of the empty picture
        int x = -2, y = -2;
        OnMain([&] {
            x = GetMousePosInControl(HC_PREVIEW, 0);
            y = GetPreviewMouseY();
        });
        RECT item;
        GetWindowRect(Item(IDI_PREVIEW_AREA), &item);
        EXPECT_EQ(x, (preview.x - item.left) - (item.right - item.left) / 2 - 1);
        EXPECT_EQ(y, (preview.y - item.top) - (item.bottom - item.top) / 2 - 1);
        int bx = -2;
        OnMain([&] { bx = GetMousePosInControl(HOVER_A, 0); });
        EXPECT_EQ(bx, -1);   // not over it
    });
}

TEST_F(PointerTest, CurveEditorAddsDragsAndDeletesPointsUnderTheMouse)
{
    Run([&](HWND) {
        int result = -1;
        ASSERT_TRUE(Cleanly([&] {
            Hover(64, 100);   // the button up: nothing changes
            result = gLastResult;
        }));
        EXPECT_EQ(result, 1);
        EXPECT_EQ(gCounts[0], 2);

        // a press away from the points adds one and the drag carries it
        bool added = false, carried = false;
        int pressedX = -1, pressedSelected = -1;
        ASSERT_TRUE(Cleanly([&] {
            Press(64, 100);
            added = Until([] { return gCounts[0] == 3; });
            pressedX = X(1);
            pressedSelected = gSelected;
            MoveTo(CurvePoint(90, 120));
            carried = Until([] { return X(1) == 90 && Y(1) == 120; });
            Release();
            result = gLastResult;
        }));
        EXPECT_TRUE(added);
        EXPECT_EQ(pressedX, 64);
        EXPECT_EQ(pressedSelected, 1);
        EXPECT_TRUE(carried);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(gCounts[0], 3);
        EXPECT_EQ(X(0), 0);
        EXPECT_EQ(X(2), 255);
        EXPECT_GT(Events(EV_DRAW, CURVE), 0);

        // pressing on the point takes it; dragging it past its left neighbour deletes it
        bool taken = false, deleted = false;
        ASSERT_TRUE(Cleanly([&] {
            Press(92, 118);
            taken = Until([] { return X(1) == 92 && Y(1) == 118; });
            MoveTo(CurvePoint(0, 120));
            deleted = Until([] { return gCounts[0] == 2; });
            Release();
            result = gLastResult;
        }));
        EXPECT_TRUE(taken);
        EXPECT_TRUE(deleted);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(X(0), 0);
        EXPECT_EQ(Y(0), 0);
        EXPECT_EQ(X(1), 255);

        // the curve holds at most 16 points: presses 15 units apart fill it, more add none
        for (int i = 1; i <= 15; i++) {
            int before = gCounts[0];
            bool grew = true;
            ASSERT_TRUE(Cleanly([&] {
                Press(i * 15, 40);
                if (before < 16)
                    grew = Until([&] { return gCounts[0] == before + 1; });
                Release();
            })) << "press " << i;
            EXPECT_TRUE(grew) << "press " << i;
            EXPECT_LE(gCounts[0], 16);
        }
        EXPECT_EQ(gCounts[0], 16);
        ASSERT_TRUE(Cleanly([&] {
            Press(240, 200);
            Release();
        }));
        EXPECT_EQ(gCounts[0], 16);
        for (int i = 1; i < 16; i++)
            EXPECT_LT(X(i - 1), X(i));

        // a point dragged out of the control goes when the pointer leaves with the button held
        bool grabbed = false, ended = false;
        int count = -1;
        ASSERT_TRUE(Cleanly([&] {
            Press(30, 45);
            grabbed = Until([] { return X(2) == 30 && Y(2) == 45; });
            RECT r;
            GetWindowRect(Main(CURVE), &r);
            MoveTo({r.left + 31, r.bottom + 30});
            ended = Until([] { return gCallsDone == gCallsStarted; });
            result = gLastResult;
            count = gCounts[0];
        }));
        EXPECT_TRUE(grabbed);
        EXPECT_TRUE(ended);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(count, 16);
        int before = gCallsDone;
        Deliver(EV_MOUSE_LEAVE);
        EXPECT_TRUE(WaitUntil([&] { return gCallsDone > before; }, kWait));
        EXPECT_EQ(gCounts[0], 15);
        EXPECT_EQ(X(2), 45);
        Release();
        // a leave with the button up only redraws
        int draws = Events(EV_DRAW, CURVE);
        before = gCallsDone;
        Deliver(EV_MOUSE_LEAVE);
        EXPECT_TRUE(WaitUntil([&] { return gCallsDone > before; }, kWait));
        EXPECT_EQ(gCounts[0], 15);
        EXPECT_EQ(Events(EV_DRAW, CURVE), draws + 1);

        // the selected point goes while Delete is held (the window in front)
        Foreground();
        int selected = -1;
        ASSERT_TRUE(Cleanly([&] {
            Hover(X(4), Y(4));
            selected = gSelected;
            result = gLastResult;
        }));
        EXPECT_EQ(selected, 4);
        EXPECT_EQ(result, 1);
        Key(VK_DELETE, true);
        EXPECT_TRUE(WaitUntil([&] {
            int state = 0;
            OnMain([&] { state = QueryKeyStateIfForeground(VK_DELETE); });
            return state < 0;
        }, kWait));
        int x5 = X(5);
        // (the handler brings the window to the front; another program may take it back
        // before the editor reads the key, and then the event is simply handed over again)
        ASSERT_TRUE(Cleanly([&] {
            for (int attempt = 0; attempt < 20 && gCounts[0] == 15 && !pointer_reads::Strayed(); attempt++)
                Hover(X(4), Y(4));
            result = gLastResult;
        }));
        Key(VK_DELETE, false);
        EXPECT_EQ(gCounts[0], 14);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(X(4), x5);
    });
}

TEST_F(PointerTest, KeyStatesCursorAndForeground)
{
    Run([&](HWND w) {
        // Runs a check with the window in front and the focus on an item; other programs'
        // windows may take the front at any time, so the check is repeated until it ran with
        // both in place.
        auto inFront = [&](int focusId, const std::function<void()> &check) {
            bool held = false;
            for (int attempt = 0; attempt < 20 && !held; attempt++)
                OnMain([&] {
                    HWND item = GetDlgItem(w, focusId);
                    SetForegroundWindow(w);
                    SetFocus(item);
                    check();
                    held = GetForegroundWindow() == w && GetFocus() == item;
                });
            EXPECT_TRUE(held) << "the window did not stay in front";
        };
        // typing in a slider's value box hides the keys from shortcuts
        Key('Q', true);
        int outside = 1, anyway = 0;
        inFront(VALUE_BOX_WINDOW_ID + SLIDER, [&] {
            outside = QueryKeyStateOutsideEdit('Q');
            anyway = QueryKeyStateIfForeground('Q');
        });
        EXPECT_EQ(outside, 0);
        EXPECT_LT(anyway, 0);
        inFront(CONTROL_WINDOW_ID + HOVER_A, [&] { outside = QueryKeyStateOutsideEdit('Q'); });
        EXPECT_LT(outside, 0);
        Key('Q', false);
        inFront(CONTROL_WINDOW_ID + HOVER_A, [&] { outside = QueryKeyStateOutsideEdit('Q'); });
        EXPECT_EQ(outside, 0);

        int set = 0;
        inFront(CONTROL_WINDOW_ID + HOVER_A, [&] { set = SetCursorShape(32515); });   // the system's cross
        EXPECT_EQ(set, 1);
        EXPECT_EQ(GetCursorShape(), 32515);

        // another window in front: the window's own queries answer 0
        HWND other = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                     nullptr, GetModuleHandleA(nullptr), nullptr);
        Key('Q', true);
        OnMain([&] {
            SetForegroundWindow(other);
            anyway = QueryKeyStateIfForeground('Q');
            outside = QueryKeyStateOutsideEdit('Q');
            set = SetCursorShape(32512);
        });
        Key('Q', false);
        EXPECT_EQ(anyway, 0);
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(set, 0);
        EXPECT_EQ(GetCursorShape(), 32515);
        DestroyWindow(other);
    });
}

} // namespace
