// Notifications, the pointer's messages, timers and layout in the real filter window of
// the build this program is compiled for, driven with the messages the controls and the
// system send.
#include "interaction_fixture.h"
#include "framework/notifications.h"
#include "framework/skins.h"
#include "framework/system_info.h"

#include <commctrl.h>
#include <string.h>

using namespace interaction;

namespace {

// Controls of the tests (indices that both builds have).
enum {
    SLIDER = 10,          // 0..100, value 50, default 30
    TENTHS = 11,          // divisor 10, -100..100
    WHOLE = 12,           // divisor 1, 5..100, value 50, no default
    REVERSED = 13,        // 100..0, value 50
    CHECK = 14,           // automatic check box
    RADIO = 15,           // plain radio button
    BUTTON_A = 16,
    BUTTON_B = 17,
    TAB = 18,             // "One", "Two"
    ON_SHEET = 19,        // slider on sheet 0 of the tab, default 10
    RIGHT = 20,           // AF_RIGHT, x 400 w 40
    STRETCH = 21,         // AF_LEFT | AF_RIGHT, x 400 w 40
    CENTRED = 22,         // AF_CENTER_X, x 230 w 20
    BOTTOM = 23,          // AF_BOTTOM, y 280
    TALL = 24,            // AF_TOP | AF_BOTTOM, y 200 h 40
    COMBO = 25,
};

int BuildControls(FilterState *)
{
    CreateControl(SLIDER, CK_SLIDER, "Amount", 280, 10, 90, 8, 0, 0, 0, -1);
    SetControlRange(SLIDER, 0, 100);
    SetControlValue(SLIDER, 50);
    SetControlDefault(SLIDER, 30);
    CreateControl(TENTHS, CK_SLIDER, "Tenths", 280, 25, 90, 8, 0, 0, 0, -1);
    SetControlRange(TENTHS, -100, 100);
    SetControlDivisor(TENTHS, 10);
    CreateControl(WHOLE, CK_SLIDER, "Whole", 280, 40, 90, 8, 0, 0, 0, -1);
    SetControlRange(WHOLE, 5, 100);
    SetControlValue(WHOLE, 50);
    CreateControl(REVERSED, CK_SLIDER, "Reversed", 280, 55, 90, 8, 0, 0, 0, -1);
    SetControlRange(REVERSED, 100, 0);
    SetControlValue(REVERSED, 50);
    CreateControl(CHECK, CK_CHECKBOX, "Check", 280, 70, 60, 10, BS_AUTOCHECKBOX, 0, 0, -1);
    CreateControl(RADIO, CK_RADIO, "Radio", 345, 70, 60, 10, BS_RADIOBUTTON, 0, 0, -1);
    CreateControl(BUTTON_A, CK_BUTTON, "A", 280, 85, 30, 12, 0, 0, CP_MENU_EVENTS, -1);
    CreateControl(BUTTON_B, CK_BUTTON, "B", 315, 85, 30, 12, 0, 0, 0, -1);
    CreateControl(TAB, CK_TAB, "One\nTwo", 250, 105, 120, 60, 0, 0, 0, -1);
    CreateControl(ON_SHEET, CK_SLIDER, "Sheet", 290, 130, 60, 8, 0, 0, 0, -1);
    SetControlRange(ON_SHEET, 0, 100);
    SetControlValue(ON_SHEET, 60);
    SetControlDefault(ON_SHEET, 10);
    PutControlOnSheet(ON_SHEET, TAB, 0);
    CreateControl(RIGHT, CK_TEXT, "right", 400, 175, 40, 10, 0, 0, 0, -1);
    CreateControl(STRETCH, CK_TEXT, "stretch", 400, 190, 40, 10, 0, 0, 0, -1);
    SetControlAnchor(STRETCH, AF_LEFT | AF_RIGHT);
    CreateControl(CENTRED, CK_TEXT, "centre", 230, 175, 20, 10, 0, 0, 0, -1);
    SetControlAnchor(CENTRED, AF_CENTER_X);
    CreateControl(BOTTOM, CK_TEXT, "bottom", 300, 280, 40, 10, 0, 0, 0, -1);
    SetControlAnchor(BOTTOM, AF_BOTTOM);
    CreateControl(TALL, CK_TEXT, "tall", 460, 200, 40, 40, 0, 0, 0, -1);
    SetControlAnchor(TALL, AF_TOP | AF_BOTTOM);
    CreateControl(COMBO, CK_COMBOBOX, "x\ny", 320, 300, 60, 40, CBS_DROPDOWNLIST, 0, 0, -1);
    SetControlLabel(COMBO, "Mode");
    CreateControl(HC_OK, CK_BUTTON, "OK", -1, -1, -1, -1, 0, 0, 0, -1);
    return 1;
}

struct NotificationTest : InteractionTest {
    void SetUp() override
    {
        InteractionTest::SetUp();
        gTestHooks.buildControls = BuildControls;
    }
    static int Value(int n) { return gParameterBlock->controls[n].value; }
};

// ------------------------------------------------------------------ scrolling

TEST_F(NotificationTest, TenLineDownScrollsGiveTenValueEventsAndOneAction)
{
    Run([&](HWND) {
        int renders = Renders();
        for (int i = 0; i < 10; i++)
            PostScroll(SLIDER, SB_LINEDOWN);
        EXPECT_TRUE(WaitUntil([&] { return Renders() == renders + 1; }, 5000));
        Linger();
        EXPECT_EQ(Renders(), renders + 1);
        auto values = EventCalls(EV_VALUE_CHANGED, SLIDER);
        ASSERT_EQ(values.size(), 10u);
        for (int i = 0; i < 10; i++) {
            EXPECT_EQ(values[i].previousValue, 50 + i);
            EXPECT_EQ(values[i].current.message, WM_HSCROLL);
            EXPECT_EQ(values[i].current.extraValue, SB_LINEDOWN);
        }
        EXPECT_EQ(Value(SLIDER), 60);
        EXPECT_EQ(GetControlValue(SLIDER), 60);
        EXPECT_EQ(GetScrollPos(Main(SLIDER), SB_CTL), 60);

        // page steps, the ends, and an end of scrolling that raises nothing
        struct Step {
            int code, value;
        } steps[] = {{SB_PAGEUP, 50}, {SB_LINEUP, 49}, {SB_BOTTOM, 100}, {SB_PAGEDOWN, 100}, {SB_TOP, 0}};
        for (const Step &s : steps) {
            PostScroll(SLIDER, s.code);
            Settle();
            EXPECT_EQ(Value(SLIDER), s.value) << "code " << s.code;
        }
        int events = Events(EV_VALUE_CHANGED, SLIDER);
        PostScroll(SLIDER, SB_ENDSCROLL);
        Settle();
        EXPECT_EQ(Events(EV_VALUE_CHANGED, SLIDER), events);
    });
    // no event asked for an action of its own
    EXPECT_EQ(Events(EV_COMMAND, SLIDER), 0);
}

TEST_F(NotificationTest, ThumbDragRendersOnReleaseUnlessTheDragModeAsksOtherwise)
{
    Run([&](HWND) {
        Linger(150);
        int renders = Renders();
        // the reversed slider 100..0 dragged to the position 30 takes the value 70
        SetScrollPos(Main(REVERSED), SB_CTL, 30, TRUE);
        PostScroll(REVERSED, SB_THUMBTRACK);
        Settle();
        EXPECT_EQ(Value(REVERSED), 70);
        auto values = EventCalls(EV_VALUE_CHANGED, REVERSED);
        ASSERT_EQ(values.size(), 1u);
        EXPECT_EQ(values[0].previousValue, 50);
        Linger(100);
        EXPECT_EQ(Renders(), renders);   // no render while the thumb moves
        PostScroll(REVERSED, SB_THUMBPOSITION);
        EXPECT_TRUE(WaitUntil([&] { return Renders() == renders + 1; }, 5000));
        EXPECT_EQ(EventCalls(EV_VALUE_CHANGED, REVERSED).size(), 1u);   // the value did not change again

        // with the drag mode the preview follows the thumb
        OnMain([] { SetControlProperties(REVERSED, CP_DRAG_MODE); });
        SetScrollPos(Main(REVERSED), SB_CTL, 40, TRUE);
        PostScroll(REVERSED, SB_THUMBTRACK);
        EXPECT_TRUE(WaitUntil([&] { return Renders() == renders + 2; }, 5000));
        EXPECT_EQ(Value(REVERSED), 60);
    });
}

// ------------------------------------------------------------------ typed values

TEST(ValueBoxText, ParsesAsTheValueBoxDoes)
{
    struct Case {
        const char *text;
        int divisor, value;
    } cases[] = {
        {"2.35", 10, 24},   {"-2.35", 10, -24}, {"", 10, TYPED_VALUE_INVALID}, {"abc", 10, 0},
        {"7", 10, 70},      {"0.05", 100, 5},   {"-0.005", 100, -1},           {"1.5x", 10, 15},
        {"12", 1, 12},      {" -42 ", 1, -42},  {"12x", 1, TYPED_VALUE_INVALID}, {"abc", 1, TYPED_VALUE_INVALID},
        {"", 1, TYPED_VALUE_INVALID}, {"2.5", 1, TYPED_VALUE_INVALID}, {"99999999999", 1, TYPED_VALUE_INVALID},
        {"1e30", 10, 2147483647},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseValueBoxText(c.text, c.divisor), c.value) << '"' << c.text << "\" / " << c.divisor;
    // only the first 31 characters are read
    EXPECT_EQ(ParseValueBoxText("0000000000000000000000000000001234", 10), 10);
}

TEST_F(NotificationTest, TypedValuesApplyWithTheDivisorAndRenderOnceAfterTheDelay)
{
    Run([&](HWND) {
        Linger(150);
        int renders = Renders();
        struct Case {
            int n;
            const char *text;
            int value;
        } cases[] = {
            {TENTHS, "2.35", 24}, {TENTHS, "-2.35", -24}, {TENTHS, "", -100}, {TENTHS, "abc", 0},
            {TENTHS, "99", 100},  {WHOLE, "12", 12},      {WHOLE, "abc", 5},  {WHOLE, "", 5},
            {WHOLE, " 42", 42},
        };
        for (const Case &c : cases) {
            Type(ValueBox(c.n), c.text);
            EXPECT_EQ(Value(c.n), c.value) << '"' << c.text << '"';
        }
        auto first = EventCalls(EV_VALUE_CHANGED, TENTHS);
        ASSERT_GE(first.size(), 1u);
        EXPECT_EQ(first[0].previousValue, 0);
        EXPECT_EQ(first[0].current.extraValue, EN_CHANGE);
        // the action waits for the edit apply delay after the last change
        EXPECT_EQ(Renders(), renders);
        EXPECT_TRUE(WaitUntil([&] { return Renders() == renders + 1; }, 5000));
        Linger();
        EXPECT_EQ(Renders(), renders + 1);

        // a delay of 1 ms renders at once
        OnMain([] { SetEditApplyDelay(1); });
        Type(ValueBox(WHOLE), "20");
        EXPECT_EQ(Value(WHOLE), 20);
        EXPECT_EQ(Renders(), renders + 2);

        // with no delay the typed value waits for the box to lose the focus
        OnMain([] { SetEditApplyDelay(0); });
        Type(ValueBox(WHOLE), "40");
        EXPECT_EQ(Value(WHOLE), 20);
        Command(VALUE_BOX_WINDOW_ID + WHOLE, EN_KILLFOCUS, ValueBox(WHOLE));
        EXPECT_EQ(Value(WHOLE), 40);
        EXPECT_EQ(Renders(), renders + 3);
        // leaving the box again without typing changes nothing
        Command(VALUE_BOX_WINDOW_ID + WHOLE, EN_KILLFOCUS, ValueBox(WHOLE));
        EXPECT_EQ(Renders(), renders + 3);

        // focus events of a value box only for a control that asks for hover events
        Command(VALUE_BOX_WINDOW_ID + WHOLE, EN_SETFOCUS, ValueBox(WHOLE));
        EXPECT_EQ(Events(EV_EDIT_FOCUS, WHOLE), 0);
        OnMain([] { SetControlProperties(WHOLE, CP_HOVER_EVENTS); });
        Command(VALUE_BOX_WINDOW_ID + WHOLE, EN_SETFOCUS, ValueBox(WHOLE));
        Command(VALUE_BOX_WINDOW_ID + WHOLE, EN_KILLFOCUS, ValueBox(WHOLE));
        EXPECT_EQ(Events(EV_EDIT_FOCUS, WHOLE), 1);
        EXPECT_EQ(Events(EV_EDIT_UNFOCUS, WHOLE), 1);
    });
}

// ------------------------------------------------------------------ wheel

TEST_F(NotificationTest, WheelOnAFocusedSliderStepsByItsPageStep)
{
    Run([&](HWND w) {
        Linger(150);
        int renders = Renders();
        // The wheel acts on the control with the keyboard focus, which the window loses while
        // another program's window comes to the front: the focus is set again when that
        // happened.
        auto turn = [&](int n, WPARAM wParam, int expected) {
            for (int attempt = 0; attempt < 5; attempt++) {
                OnMain([&] { SetControlFocus(n); });
                PostMessageA(w, WM_MOUSEWHEEL, wParam, 0);
                Settle();
                if (Value(SLIDER) == expected)
                    return true;
            }
            return false;
        };
        EXPECT_TRUE(turn(SLIDER, MAKEWPARAM(0, (WORD)(short)-WHEEL_DELTA), 60));   // toward the user
        auto values = EventCalls(EV_VALUE_CHANGED, SLIDER);
        ASSERT_EQ(values.size(), 1u);
        EXPECT_EQ(values[0].previousValue, 50);
        EXPECT_EQ(values[0].current.message, WM_MOUSEWHEEL);
        EXPECT_EQ(Renders(), renders);   // the action comes half a second later
        EXPECT_TRUE(WaitUntil([&] { return Renders() == renders + 1; }, 5000));
        // with Shift the action follows after 20 ms
        EXPECT_TRUE(turn(SLIDER, MAKEWPARAM(MK_SHIFT, WHEEL_DELTA), 50));
        EXPECT_TRUE(WaitUntil([&] { return Renders() == renders + 2; }, 5000));
        // the wheel does nothing for a focused button
        turn(BUTTON_A, MAKEWPARAM(0, WHEEL_DELTA), 40);
        EXPECT_EQ(Value(SLIDER), 50);
        EXPECT_EQ(EventCalls(EV_VALUE_CHANGED, SLIDER).size(), 2u);
        EXPECT_EQ(Events(EV_VALUE_CHANGED, BUTTON_A), 0);
    });
}

// ------------------------------------------------------------------ clicks and labels

int ClickAnotherWhileRecorded(FilterState *, int control, int event, int)
{
    if (event == EV_COMMAND && control == BUTTON_A) {
        HWND w = gFilterWindow.window;
        SendMessageA(w, WM_COMMAND, MAKEWPARAM(CONTROL_WINDOW_ID + BUTTON_B, BN_CLICKED),
                     (LPARAM)GetDlgItem(w, CONTROL_WINDOW_ID + BUTTON_B));
    }
    return 0;
}

TEST_F(NotificationTest, ButtonsCheckBoxesAndRadiosAndTheClickGuard)
{
    TestHandler() = ClickAnotherWhileRecorded;
    Run([&](HWND) {
        Linger(150);
        int renders = Renders();
        SendMessageA(Main(BUTTON_A), BM_CLICK, 0, 0);
        EXPECT_EQ(Events(EV_COMMAND, BUTTON_A), 1);
        EXPECT_EQ(Events(EV_COMMAND, BUTTON_B), 0);   // arrived while A was recorded
        EXPECT_EQ(GetDroppedClickCount(), 1);
        EXPECT_EQ(Renders(), renders + 1);            // A's action
        SendMessageA(Main(BUTTON_B), BM_CLICK, 0, 0);
        EXPECT_EQ(Events(EV_COMMAND, BUTTON_B), 1);

        SendMessageA(Main(CHECK), BM_CLICK, 0, 0);
        EXPECT_EQ(Value(CHECK), 1);
        SendMessageA(Main(CHECK), BM_CLICK, 0, 0);
        EXPECT_EQ(Value(CHECK), 0);
        auto checks = EventCalls(EV_COMMAND, CHECK);
        ASSERT_EQ(checks.size(), 2u);
        EXPECT_EQ(checks[0].previousValue, 0);
        EXPECT_EQ(checks[1].previousValue, 1);

        // a plain radio button keeps its value; the product sees previous value 0
        OnMain([] { SetControlValue(RADIO, 1); });
        SendMessageA(Main(RADIO), BM_CLICK, 0, 0);
        EXPECT_EQ(Value(RADIO), 1);
        auto radios = EventCalls(EV_COMMAND, RADIO);
        ASSERT_EQ(radios.size(), 1u);
        EXPECT_EQ(radios[0].previousValue, 0);

        // double clicks raise their own event without an action
        int now = Renders();
        Command(CONTROL_WINDOW_ID + BUTTON_B, BN_DOUBLECLICKED, Main(BUTTON_B));
        EXPECT_EQ(Events(EV_DOUBLE_CLICK, BUTTON_B), 1);
        EXPECT_EQ(Renders(), now);
    });
}

TEST_F(NotificationTest, LabelDoubleClickResetsToTheDefault)
{
    Run([&](HWND) {
        Linger(150);
        int renders = Renders();
        Command(LABEL_WINDOW_ID + SLIDER, STN_DBLCLK, Label(SLIDER));
        EXPECT_EQ(Value(SLIDER), 30);
        auto values = EventCalls(EV_VALUE_CHANGED, SLIDER);
        ASSERT_EQ(values.size(), 1u);
        EXPECT_EQ(values[0].previousValue, 50);
        EXPECT_EQ(values[0].current.extraValue, 1);
        EXPECT_EQ(Events(EV_COMMAND, SLIDER), 1);
        EXPECT_EQ(Renders(), renders + 1);
        // already at its default: the command without the action
        Command(LABEL_WINDOW_ID + SLIDER, STN_DBLCLK, Label(SLIDER));
        EXPECT_EQ(Events(EV_COMMAND, SLIDER), 2);
        EXPECT_EQ(EventCalls(EV_VALUE_CHANGED, SLIDER).size(), 1u);
        EXPECT_EQ(Renders(), renders + 1);
        // without a default: the command with the action
        Command(LABEL_WINDOW_ID + WHOLE, STN_DBLCLK, Label(WHOLE));
        EXPECT_EQ(Value(WHOLE), 50);
        EXPECT_EQ(Events(EV_COMMAND, WHOLE), 1);
        EXPECT_EQ(Renders(), renders + 2);
        // a single click: the command alone
        Command(LABEL_WINDOW_ID + SLIDER, STN_CLICKED, Label(SLIDER));
        EXPECT_EQ(Events(EV_COMMAND, SLIDER), 3);
        EXPECT_EQ(Renders(), renders + 2);
    });
}

TEST_F(NotificationTest, MenuCommandsAndTheirControlIds)
{
    Run([&](HWND) {
        Command(7, 0, nullptr);   // a menu
        Command(8, 1, nullptr);   // an accelerator
        auto menu = EventCalls(EV_MENU_COMMAND, 7);
        ASSERT_EQ(menu.size(), 1u);
        EXPECT_EQ(menu[0].current.extraValue, 0);
        auto accelerator = EventCalls(EV_MENU_COMMAND, 8);
        ASSERT_EQ(accelerator.size(), 1u);
        EXPECT_EQ(accelerator[0].current.extraValue, 1);
        Command(500, 0, nullptr);   // beyond the control indices: nothing
        EXPECT_EQ(Count(SEL_HANDLE_EVENT, -1, 500), 0);
        Command(CONTROL_WINDOW_ID + BUTTON_B, 0, nullptr);   // acts as a click on the control
        EXPECT_EQ(Events(EV_COMMAND, BUTTON_B), 1);
        Command(CONTROL_WINDOW_ID + HC_OK, 0, nullptr);      // OK's click ends the window
    });
    EXPECT_EQ(gFilterCallState.result, 0);
    auto ok = EventCalls(EV_COMMAND, HC_OK);
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_EQ(ok[0].current.message, WM_COMMAND);   // fired by the click, not dispatched
}

#if QV_CONTROL_SLOTS == 400
TEST_F(NotificationTest, UnderASkinClicksArePaintedAndCheckBoxesToggle)
{
    Run([&](HWND) {
        OnMain([] { ApplySkin(3); });
        ASSERT_TRUE(IsSkinnableControl(CHECK));
        Linger(150);
        int renders = Renders();
        Command(CONTROL_WINDOW_ID + CHECK, BN_CLICKED, Main(CHECK));
        EXPECT_EQ(Value(CHECK), 1);
        Command(CONTROL_WINDOW_ID + CHECK, BN_CLICKED, Main(CHECK));
        EXPECT_EQ(Value(CHECK), 0);
        auto checks = EventCalls(EV_COMMAND, CHECK);
        ASSERT_EQ(checks.size(), 2u);
        EXPECT_EQ(checks[0].previousValue, 0);
        EXPECT_EQ(checks[1].previousValue, 1);
        EXPECT_EQ(Renders(), renders + 2);   // the check box's action ran both times
        // a skinned button's click raises its command with the action
        ASSERT_TRUE(IsSkinnableControl(BUTTON_B));
        Command(CONTROL_WINDOW_ID + BUTTON_B, BN_CLICKED, Main(BUTTON_B));
        EXPECT_EQ(Events(EV_COMMAND, BUTTON_B), 1);
        EXPECT_EQ(Renders(), renders + 3);
    });
}
#endif

// ------------------------------------------------------------------ tabs and lists

TEST_F(NotificationTest, ShiftClickOnTheCurrentTabResetsItsSheet)
{
    Run([&](HWND) {
        HWND tab = Main(TAB);
        auto notify = [&](UINT code) {
            NMHDR header = {tab, (UINT_PTR)(CONTROL_WINDOW_ID + TAB), code};
            return SendMessageA(window, WM_NOTIFY, header.idFrom, (LPARAM)&header);
        };
        BYTE saved[256];
        OnMain([&] {
            GetKeyboardState(saved);
            BYTE keys[256];
            memcpy(keys, saved, sizeof keys);
            keys[VK_SHIFT] = 0x80;
            SetKeyboardState(keys);
        });
        notify(NM_CLICK);   // on the tab already selected
        EXPECT_EQ(Value(ON_SHEET), 10);
        OnMain([] { SetControlValue(ON_SHEET, 60); });
        // a click that changes the tab only changes the tab
        SendMessageA(tab, TCM_SETCURSEL, 1, 0);
        notify(TCN_SELCHANGE);
        notify(NM_CLICK);
        EXPECT_EQ(Value(TAB), 1);
        EXPECT_EQ(Value(ON_SHEET), 60);
        auto changes = EventCalls(EV_COMMAND, TAB);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].previousValue, 0);
        OnMain([&] { SetKeyboardState(saved); });
        // without Shift a click on the current tab resets nothing
        SendMessageA(tab, TCM_SETCURSEL, 0, 0);
        notify(TCN_SELCHANGE);
        notify(NM_CLICK);
        OnMain([] { SetControlValue(ON_SHEET, 70); });
        notify(NM_CLICK);
        EXPECT_EQ(Value(ON_SHEET), 70);
    });
}

// ------------------------------------------------------------------ preview buttons and panning

TEST_F(NotificationTest, DraggingThePreviewPansItAndRendersOnceAfterTheRelease)
{
    Run([&](HWND w) {
        Linger(150);
        int renders = Renders();
        POINT c = PreviewCentre();
        PostMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
        Settle();
        EXPECT_TRUE(gParameterBlock->flags & PB_FLAG_PANNING);
        PostMessageA(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.x + 10, c.y + 5));
        PostMessageA(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.x + 14, c.y + 5));
        PostMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(c.x + 15, c.y + 7));
        Settle();
        EXPECT_FALSE(gParameterBlock->flags & PB_FLAG_PANNING);
        EXPECT_EQ(gFilterWindow.scrollOrigin[0], -15);
        EXPECT_EQ(gFilterWindow.scrollOrigin[1], -7);
        auto drags = EventCalls(EV_PREVIEW_DRAG, HC_PREVIEW);
        ASSERT_EQ(drags.size(), 2u);
        EXPECT_EQ(drags[0].previousValue, 0);
        EXPECT_EQ(drags[1].previousValue, 1);
        EXPECT_EQ(Renders(), renders + 1);
        EXPECT_EQ(Events(EV_PREVIEW_LEFT_DOWN), 0);
        EXPECT_EQ(Events(EV_PREVIEW_LEFT_UP), 0);

        // a pan that did not move: no second drag event and no render
        PostMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
        PostMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
        Settle();
        drags = EventCalls(EV_PREVIEW_DRAG, HC_PREVIEW);
        ASSERT_EQ(drags.size(), 3u);
        EXPECT_EQ(drags[2].previousValue, 0);
        EXPECT_EQ(Renders(), renders + 1);

        // pan mode 1: the left button clicks, the right button pans
        OnMain([] { SetPreviewPanMode(1); });
        PostMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
        PostMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
        PostMessageA(w, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(c.x, c.y));
        PostMessageA(w, WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(c.x - 3, c.y));
        PostMessageA(w, WM_RBUTTONUP, 0, MAKELPARAM(c.x - 3, c.y));
        Settle();
        EXPECT_EQ(Events(EV_PREVIEW_LEFT_DOWN, HC_PREVIEW), 1);
        EXPECT_EQ(Events(EV_PREVIEW_LEFT_UP, HC_PREVIEW), 1);
        EXPECT_EQ(Events(EV_PREVIEW_RIGHT_DOWN), 0);
        EXPECT_EQ(EventCalls(EV_PREVIEW_DRAG, HC_PREVIEW).size(), 5u);
        EXPECT_EQ(gFilterWindow.scrollOrigin[0], -12);
        EXPECT_EQ(Renders(), renders + 2);

        // no panning: both buttons are clicks; the right button outside asks for a menu
        OnMain([] { SetPreviewPanMode(2); });
        PostMessageA(w, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(c.x, c.y));
        PostMessageA(w, WM_RBUTTONUP, 0, MAKELPARAM(c.x, c.y));
        PostMessageA(w, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2, 2));
        Settle();
        EXPECT_EQ(Events(EV_PREVIEW_RIGHT_DOWN, HC_PREVIEW), 1);
        EXPECT_EQ(Events(EV_PREVIEW_RIGHT_UP, HC_PREVIEW), 1);
        EXPECT_EQ(Events(EV_MENU_REQUEST, HC_MENU_REQUEST), 1);
    });
}

TEST_F(NotificationTest, ContextMenuGoesToTheControlThatAsksForIt)
{
    Run([&](HWND w) {
        RECT r;
        GetWindowRect(Main(BUTTON_A), &r);
        SendMessageA(w, WM_CONTEXTMENU, (WPARAM)Main(BUTTON_A), MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        EXPECT_EQ(Events(EV_MENU_REQUEST, BUTTON_A), 1);
        GetWindowRect(Main(BUTTON_B), &r);   // B does not ask for menus
        SendMessageA(w, WM_CONTEXTMENU, (WPARAM)Main(BUTTON_B), MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        EXPECT_EQ(Events(EV_MENU_REQUEST), 1);
    });
}

// ------------------------------------------------------------------ timers and services

TEST_F(NotificationTest, UserTimersTickUntilStopped)
{
    Run([&](HWND) {
        int started = 0;
        OnMain([&] {
            EXPECT_EQ(SetUserTimer(10, 100, 1), 0);
            EXPECT_EQ(SetUserTimer(-1, 100, 1), 0);
            started = SetUserTimer(2, 30, 1);
        });
        EXPECT_NE(started, 0);
        EXPECT_TRUE(WaitUntil([&] { return Events(EV_TIMER, 2) >= 3; }, 5000));
        OnMain([] { EXPECT_EQ(SetUserTimer(2, 0, 0), 0); });
        int ticks = Events(EV_TIMER, 2);
        Linger();
        EXPECT_EQ(Events(EV_TIMER, 2), ticks);
        EXPECT_EQ(Events(EV_TIMER, 12), 0);
    });
}

TEST_F(NotificationTest, SmallServicesAnswerAsTheyShould)
{
    Run([&](HWND) {
        OnMain([] {
            EXPECT_EQ(GetMousePosInControl(CONTROL_SLOTS, 0), -1);
            EXPECT_EQ(GetMousePosInControl(-5, 1), -1);
            EXPECT_EQ(SetControlFocus(CONTROL_SLOTS), 0);
            EXPECT_EQ(SetControlFocus(40), 0);   // not in use
            EXPECT_EQ(GetDisplayMode(1), GetSystemMetrics(SM_CXSCREEN));
            EXPECT_EQ(GetDisplayMode(2), GetSystemMetrics(SM_CYSCREEN));
            EXPECT_GT(GetDisplayMode(0), 0);
            EXPECT_EQ(GetDisplayMode(4), 0);
            EXPECT_EQ(GetCursorShape(), GetCursorId());
            // scrolling the preview moves its origin (without an image nothing clamps it)
            int x0 = gFilterWindow.scrollOrigin[0], y0 = gFilterWindow.scrollOrigin[1];
            EXPECT_EQ(ScrollPreview(0, 5, -3, 0), 1);
            EXPECT_EQ(gFilterWindow.scrollOrigin[0], x0 + 5);
            EXPECT_EQ(gFilterWindow.scrollOrigin[1], y0 - 3);
            EXPECT_EQ(SetPreviewPanMode(1), 1);
            EXPECT_EQ(gFilterWindow.panMode, 1);
            // zooming is refused while a final image renders
            gFilterState.previewFlag = 0;
            EXPECT_EQ(SetPreviewZoom(2, 1), 0);
            EXPECT_EQ(ApplyAnchors(-1, -1), 0);
            EXPECT_EQ(RecomputeAnchors(-1, -1), 0);
            gFilterState.previewFlag = 1;
        });
    });
}

TEST(WindowsVersion, ClassesTheSystemsVersionRecord)
{
    struct Case {
        unsigned platform, major, minor;
        const char *servicePack;
        int cls;
    } cases[] = {
        {VER_PLATFORM_WIN32s, 3, 10, "", 1},           {VER_PLATFORM_WIN32_WINDOWS, 4, 0, "", 2},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 0, " C", 3},    {VER_PLATFORM_WIN32_WINDOWS, 4, 10, "", 4},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 10, " A", 5},   {VER_PLATFORM_WIN32_WINDOWS, 4, 90, "", 6},
        {VER_PLATFORM_WIN32_NT, 4, 0, "Service Pack 6", 7}, {VER_PLATFORM_WIN32_NT, 5, 0, "", 8},
        {VER_PLATFORM_WIN32_NT, 5, 1, "", 9},           {VER_PLATFORM_WIN32_NT, 5, 2, "", 10},
        {VER_PLATFORM_WIN32_NT, 6, 0, "", 11},          {VER_PLATFORM_WIN32_NT, 6, 1, "", 12},
        {VER_PLATFORM_WIN32_NT, 6, 2, "", 13},          {VER_PLATFORM_WIN32_NT, 6, 3, "", 13},
        {VER_PLATFORM_WIN32_NT, 10, 0, "", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClassifyWindowsVersion(c.platform, c.major, c.minor, c.servicePack), c.cls)
            << c.major << "." << c.minor;
    // The programs declare no compatibility with Windows 8.1 or 10, so they are told 6.2 at
    // most: a class the framework counts as Windows Vista and later.
    int cls = GetWindowsVersionClass();
    EXPECT_GE(cls, 11);
    EXPECT_LE(cls, 13);
    EXPECT_EQ(GetWindowsVersionClass(), cls);
}

} // namespace
