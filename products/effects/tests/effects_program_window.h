// What the window tests of the effects products' programs share: the keys held as the
// framework's key-state query reads them, the events the handler examined, a key pressed in
// the window, a value dragged, and a control's window. A product's fixture (its
// <product>_program_window.h) runs the product's real window in the test process on the
// products' window fixture.
#pragma once
#include <gtest/gtest.h>
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"

#include <set>
#include <utility>
#include <vector>
#include <windows.h>

namespace effects_program {

// The keys held, as the framework's key-state query reads them.
inline std::set<int> gHeld;
inline SHORT WINAPI HeldKeys(int key)
{
    return gHeld.count(key) ? (SHORT)0x8000 : 0;
}

// The commit events the handler examined, in order; and every event.
inline std::vector<std::pair<int, int>> gCommands;
struct SeenEvent {
    int index, event, previous;
};
inline std::vector<SeenEvent> gEvents;
inline void RecordCommand(int index, int event, int previous)
{
    if (event == EV_COMMAND)
        gCommands.push_back({index, previous});
    gEvents.push_back({index, event, previous});
}

// A key pressed in the window as its message loop offers it to the product, with these keys
// held: the product's answer (1 consumed).
inline int Key(int key, std::set<int> held = {})
{
    // the shortcuts read the keys only while the window is in front (another test's window may
    // have taken it)
    if (GetForegroundWindow() != gFilterWindow.window)
        SetForegroundWindow(gFilterWindow.window);
    gHeld = std::move(held);
    int result = FireControlEvent(key, EV_KEY_DOWN, 0, WM_KEYDOWN, 1, 0, 0, 0);
    gHeld.clear();
    return result;
}

// A value set as the user sets it: the value, then the report of the change.
inline void Drag(int control, int value)
{
    int previous = GetControlValue(control);
    SetControlValue(control, value);
    FireControlEvent(control, EV_VALUE_CHANGED, previous, 0, 0, 0, 0, 1);
}

inline HWND WindowOf(int control)
{
    ControlEntry *c = GetUsedControl(control);
    return c ? c->window : nullptr;
}

} // namespace effects_program
