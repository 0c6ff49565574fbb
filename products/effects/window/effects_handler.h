// The effects products' HandleControlEvent: one frame for both products, parametrised by the
// product's profile. The frame repaints the tone curve when one of its sliders reports any
// event, then examines the event kinds in a fixed order, each kind handed to the concern that
// owns it:
//   keys                       effects_keys.cpp
//   timers, first show, paint requests, hue bar, curve editor and navigator mouse
//                              effects_redraws.cpp
//   value changes while dragging, sheet resets, size and layout
//                              effects_value_links.cpp
//   menus, preview tools, double clicks, hover help, product commands (EV_USER) and the
//   commands of each control   effects_concerns.h (one entry point each)
// A concern answers NOT_MINE when the event is not one it takes; the frame then goes on.
#pragma once
#include "framework/filter_state.h"

struct EffectsProfile;

enum { NOT_MINE = -1 };

// The product's HandleControlEvent: 1 handled, 0 not (the control's action runs; a key goes
// to the dialog manager). index is the control, the virtual key of EV_KEY_DOWN, the timer of
// EV_TIMER or the sub-code of EV_USER.
int HandleEffectsEvent(FilterState *state, const EffectsProfile &profile, int index, int event, int previous);

// The profile whose program runs (set by start-up and by every event the handler is given).
const EffectsProfile &RunningProfile();
void SetRunningProfile(const EffectsProfile &profile);

// Commands the handler sends itself: a commit event of control n (DispatchControlEvent with
// EV_COMMAND and the previous value), and the preview update.
int CommandOn(int control, int previous = 0);
void UpdatePreview();
// SetControlValue and the control's commit event with its previous value.
int SetAndCommand(int control, int value);

// The handler re-enters itself through DispatchControlEvent. An event that is already being
// handled further up (the same control, event and value) is not handled again, and the nesting
// stops at a fixed depth, so that every chain of self-sent events ends.
enum { HANDLER_MAX_DEPTH = 48 };
int GetHandlerDepth();

// Tests: called with every event the handler examines (after the curve repaint, before the
// event's concern; null: none).
void SetEventWatcherForTests(void (*watcher)(int index, int event, int previous));
