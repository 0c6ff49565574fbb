// Control behaviour that needs the keyboard focus inside the filter window (run one test at
// a time), in the build this program is compiled for.
#include "controls_test_window.h"

using namespace controls_test;

namespace {

// While a slider's value box has the focus, a value set from elsewhere moves the thumb but
// leaves the text being typed, unless typed values apply at once.
TEST_F(ControlsWindowTest, AFocusedValueBoxKeepsItsTextWhileTypedValuesWait)
{
    gBuild = [] { CreateControl(10, CK_SLIDER, "", 20, 20, 90, 8, 0, 0, 0, 3); };
    gCheck = [] {
        HWND box = Child(VALUE_BOX_WINDOW_ID + 10);
        SetFocus(box);
        ASSERT_EQ(GetFocus(), box);
        SetWindowTextA(box, "12");
        SetControlValue(10, 40);
        EXPECT_EQ(GetScrollPos(Main(10), SB_CTL), 40);
        EXPECT_EQ(TextOf(box), "12");
        SetEditApplyDelay(0);
        SetControlValue(10, 41);
        EXPECT_EQ(TextOf(box), "41");
        SetEditApplyDelay(500);
    };
    Run();
}

#if QV_CONTROL_SLOTS == 400
int gZeroKeysPosted;

// Gives the slider the focus and posts "0" to it until the slider reads 0 (another program's
// window may take the focus away in between), then lets the checks run.
int PressZeroUntilSet(FilterState *s, int control, int event, int previous)
{
    const int kKeyTimer = 1;
    if (event == EV_FIRST_SHOWN || (event == EV_TIMER && control == kKeyTimer)) {
        if (GetControlValue(120) == 0 || gZeroKeysPosted == 20) {
            PostMessageA(gFilterWindow.window, WM_TIMER, TID_USER_FIRST + kCheckTimer, 0);
        } else {
            SetFocus(Main(120));
            PostMessageA(GetFocus(), WM_KEYDOWN, '0', 1);
            gZeroKeysPosted++;
            PostMessageA(gFilterWindow.window, WM_TIMER, TID_USER_FIRST + kKeyTimer, 0);
        }
        return event == EV_TIMER;
    }
    return EventHook(s, control, event, previous);
}

// Without a skin, "0" on a focused slider sets it to 0, tells the product and runs its action;
// the key goes no further.
TEST_F(ControlsWindowTest, ZeroKeyOnAFocusedSliderSetsIt)
{
    gZeroKeysPosted = 0;
    gBuild = [] {
        CreateControl(120, CK_SLIDER, "", 20, 20, 90, 8, 0, 0, 0, 3);
        SetControlValue(120, 90);
    };
    gTestHooks.handleEvent = PressZeroUntilSet;
    gCheck = [] { EXPECT_EQ(GetControlValue(120), 0); };
    Run();
    int changed = FindTestProductCall(SEL_HANDLE_EVENT, EV_VALUE_CHANGED, 120);
    ASSERT_GE(changed, 0);
    EXPECT_EQ(TestProductCalls()[changed].previousValue, 90);
    // every key but the one that set the slider went on to the product
    int keys = 0;
    for (const TestProductCall &c : TestProductCalls())
        keys += c.event == EV_KEY_DOWN && c.control == '0';
    EXPECT_EQ(keys, gZeroKeysPosted - 1);
}
#endif

} // namespace
