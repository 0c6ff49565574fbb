// Control notifications of the filter window: WM_COMMAND from controls, value boxes, labels
// and menus, WM_NOTIFY, and scrolling. Each turns into a control value and a control event;
// value changes that come in bursts (scrolling, typed values) run the control's action once,
// after the last change, through the delayed-action timer.
#pragma once
#include <windows.h>

// The dialog results of the messages (0 when nothing was raised).
INT_PTR HandleCommandMessage(HWND window, WPARAM wParam, LPARAM lParam);
INT_PTR HandleNotifyMessage(HWND window, WPARAM wParam, LPARAM lParam);
INT_PTR HandleScrollMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

enum {
    TYPED_VALUE_INVALID = -9845783,   // a typed text that gives no value (clamped to the minimum)
};
// The value a value box's text gives: with divisor 1 a signed integer (anything else, also
// an empty text, gives TYPED_VALUE_INVALID); otherwise the decimal number the first 31
// characters begin with (0 when they begin with none) times the divisor, rounded half away
// from zero, and TYPED_VALUE_INVALID for an empty text.
int ParseValueBoxText(const char *text, int divisor);

// The subclass of every slider's value box (its id is the control index): Enter applies the
// typed value at once, as leaving the box does, renders the preview and leaves the focus in
// the box; the window's default button is not pressed and no line break enters the box.
// Without a typed value Enter runs an action that still waits for the apply delay.
LRESULT CALLBACK ValueBoxSubclassProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR n,
                                      DWORD_PTR data);

// Restarts the delayed-action timer for control n with the delay; the action runs at once
// when the timer cannot start.
void ScheduleControlAction(HWND window, int n, UINT milliseconds);
// How many clicks the click guard dropped because they arrived while another was recorded.
int GetDroppedClickCount();
