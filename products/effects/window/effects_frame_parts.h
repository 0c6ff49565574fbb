// The concerns of the effects products' event handler that the frame itself carries: the keys
// (effects_keys.cpp); timers, first show, paint requests and the mouse on the hue bar, the curve
// editor and the navigator (effects_redraws.cpp); value changes while dragging, sheet resets,
// size and layout (effects_value_links.cpp).
#pragma once
#include "framework/filter_state.h"

struct EffectsProfile;

// EV_KEY_DOWN with the virtual key: 1 consumes the key, 0 passes it to the dialog manager.
int HandleKeyDown(FilterState *state, const EffectsProfile &profile, int key);

// 1 when the keyboard layout in use is the German one (layout name "00000407").
int GermanKeyboardLayout();
// The keys (virtual key with the shift state it needs, as VkKeyScan gives them) of the bracket
// pair: "[" and "]", on the German layout "ö" and "#".
void BracketKeys(int *decrease, int *increase);

// EV_FIRST_SHOWN.
void HandleFirstShown(FilterState *state, const EffectsProfile &profile);
// EV_TIMER with the user timer's number: timer 0 the deferred preview, 3 the thumbnails, 5 the
// first-run welcome. The handler's result.
int HandleTimer(FilterState *state, const EffectsProfile &profile, int timer);
// EV_MOUSE_MOVE on the hue range bar: the selected slot's range follows a drag.
void HandleHueBarMove(FilterState *state);
// The curve editor's mouse and command events (unless a combo's list is open over it).
void HandleCurveEditorEvent(FilterState *state, int event);
// EV_PREVIEW_DRAG, EV_ZOOM_CHANGED and EV_DRAW: the handler's result.
int HandleRedraw(FilterState *state, const EffectsProfile &profile, int control, int event);
// EV_MOUSE_MOVE on any other control: the navigator follows a drag. The handler's result.
int HandleNavigatorMove(int control);

// EV_VALUE_CHANGED: linked sliders, the colour slots' mirrors, the conversion colour box, the
// brush cursor, the seed box. The handler's result.
int HandleValueChanged(FilterState *state, const EffectsProfile &profile, int control, int previous);
// EV_SHEET_RESET: what the reset of the main tab's page brings back besides its controls.
void HandleSheetReset(FilterState *state, const EffectsProfile &profile);
// EV_SIZE and EV_LAYOUT_CHANGED.
void HandleSize(FilterState *state);
void HandleLayoutChanged(FilterState *state, const EffectsProfile &profile);

// The hue position under x on a bar w pixels wide (h = x * 256 / w), and the four range
// positions p moved by d, each wrapped into 0..255 by adding or taking away 255, written as
// the drag writes them: near the left inner edge (q1) only the left pair, near the right inner
// edge (q2) only the right pair, otherwise all four. -1 when w is not positive.
int HuePositionAt(int x, int w);
void DragHueRange(const int p[4], int d, int h, int out[4]);
