// The vocabulary of the road from a window message to the product: event codes, action
// codes and the selectors of the product callback; run results and the progress bar.
#pragma once

enum EventCode {
    EV_NOTIFY = 0,
    EV_COMMAND = 3,
    EV_DOUBLE_CLICK = 4,
    EV_MOUSE_ENTER = 9,
    EV_MOUSE_LEAVE = 10,
    EV_MOUSE_MOVE = 11,
    EV_PREVIEW_LEFT_DOWN = 12,
    EV_PREVIEW_LEFT_UP = 13,
    EV_PREVIEW_RIGHT_DOWN = 14,
    EV_PREVIEW_RIGHT_UP = 15,
    EV_TIMER = 16,
    EV_ZOOM_CHANGED = 17,
    EV_KEY_DOWN = 18,
    EV_VALUE_CHANGED = 20,
    EV_SIZE = 21,
    EV_LAYOUT_CHANGED = 23,
    EV_DRAW = 24,
    EV_USER = 25,
    EV_DROPDOWN_OPEN = 26,
    EV_DROPDOWN_CLOSE = 27,
    EV_MENU_REQUEST = 28,
    EV_EDIT_FOCUS = 29,
    EV_EDIT_UNFOCUS = 30,
    EV_PREVIEW_DRAG = 31,
    EV_MENU_SELECT = 36,
    EV_SHEET_RESET = 37,
    EV_MENU_COMMAND = 38,
    EV_FIRST_SHOWN = 39,
};

enum ActionCode {
    ACT_NONE = 0,
    ACT_CANCEL = 1,
    ACT_OK = 2,
    ACT_UPDATE_PREVIEW = 3,
    ACT_ABOUT = 5,
    ACT_RELAYOUT = 7,
};

enum ProductSelector {
    SEL_BUILD_CONTROLS = 0,
    SEL_HANDLE_EVENT = 1,
    SEL_INIT = 2,
    SEL_BEFORE_RENDER = 3,
    SEL_RENDER = 4,
    SEL_AFTER_RENDER = 5,
};

// The current run's result becomes ERR_USER_CANCEL, so no further render runs. Returns 0.
int SetCancelResult();
// Moves the filter window's progress bar to percent.
void SetProgressBar(int percent);
// Set by the skins of the 400-slot build: paints the skinned progress control with percent and
// returns 1, or returns 0 when the template's progress bar is to be set instead.
extern int (*gSkinnedProgressPainter)(int percent);
// Control index of the filter window's progress control (394, or 250 with 256 slots).
extern int gProgressControl;
