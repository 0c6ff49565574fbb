// The switchboard between the filter window and the product: control events, control
// actions and the product callback with its structured-exception guard.
#pragma once
#include "framework/events.h"
#include "framework/filter_state.h"

// Offers an event to the host's hook, then to the product; runs the control's action when
// nobody handled it and runAction is set. Returns 1 when the product handled the event,
// defaultResult when it did not (or the host took it), 0 when the event was refused (bad
// index, or another event is being handled and force is 0).
int FireControlEvent(int control, int event, int previousValue, int message, int extraValue,
                     int runAction, int defaultResult, int force);
// Calls the product's HandleControlEvent directly: no host hook, no event counter, no
// exception guard, no action. CurrentEvent is filled for the call and restored after it.
// The index must be a control index except for EV_USER, whose index is a free sub-code.
int DispatchControlEvent(int control, int event, int value);
// Runs an action code (ACT_); returns 1.
int DoControlAction(int action);
// Calls the product function of a selector inside the exception guard: its result, 1 for an
// unknown selector, -128 when it raised a structured exception (which is reported in an
// "Error Message" box; while a final image renders the call result becomes -128 too).
int ProductCallback(int selector, FilterState *state);
// How many FireControlEvent calls are in progress.
int GetEventDepth();
// 0 while a final image renders; else repaints the preview without rendering and returns 1.
int RedrawPreview();
