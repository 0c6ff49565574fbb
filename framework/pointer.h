// The pointer and the keyboard in the filter window: hover tracking, the mouse buttons on the
// preview, panning, wheel steps on sliders, context menus and moving the window by its client
// area; and the services products call to read the pointer and keys, to pan and zoom the
// preview, to run timers of their own and to set the preview cursor.
#pragma once
#include <stdint.h>
#include <windows.h>

// ------------------------------------------------------------------ window procedure side

// One tick of the 20 ms hover timer.
void TrackHover(HWND window);
// WM_MOUSEMOVE, button messages, WM_MOUSEWHEEL and WM_CONTEXTMENU: the dialog result.
INT_PTR HandlePointerMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// WM_NCHITTEST: the answer (the system's, changed by the size grip, the preview and the
// window drag mode) in *result; always true.
bool HandleHitTest(HWND window, WPARAM wParam, LPARAM lParam, LRESULT *result);

// ------------------------------------------------------------------ preview

// 0 while a final image renders; else the divisor (positive or ZOOM_FIT, at most 30000, any
// other value 1) becomes FilterState's zoom and ApplyPreviewZoom's result is returned.
int SetPreviewZoom(int divisor, int magnification);
// Mode 0 moves the preview by (x, y) area pixels, mode 1 centres the area point (x, y), other
// modes only re-place; then the area and WorkRect follow the visible part. Returns 1.
int ScrollPreview(int mode, int x, int y, int redraw);
// 0: the left button pans the preview, 1: the right button, other values: no panning.
int SetPreviewPanMode(int mode);

// ------------------------------------------------------------------ pointer and keys

// The pointer inside a control: pixels from its window's left (axis 0) or top (axis 1) edge;
// for the preview the area coordinate under the pointer. -1 outside and for a bad index.
int GetMousePosInControl(int control, int axis);
int GetPreviewMouseX();
int GetPreviewMouseY();
// The pointer's screen position as the framework reads it: GetCursorPos, unless a test put a
// reader of its own in its place (the display's pointer is shared by every program on it).
BOOL ReadPointerPosition(POINT *p);
// Tests only: the function ReadPointerPosition reads with (null: GetCursorPos again).
void SetPointerReaderForTests(BOOL(WINAPI *reader)(LPPOINT));
// The key's asynchronous state as a 16-bit signed value (negative while down); the mouse
// buttons follow the system's button swap.
int QueryKeyState(int virtualKey);
// Tests only: the function QueryKeyState reads the asynchronous key state with (null: the
// system's GetAsyncKeyState again).
void SetKeyStateReaderForTests(SHORT(WINAPI *reader)(int));
// QueryKeyState while the filter window is the foreground window, else 0.
int QueryKeyStateIfForeground(int virtualKey);
// As QueryKeyStateIfForeground, but 0 while the user types in a slider's value box, and for a
// focused combo box or list only with Alt held: for keyboard shortcuts.
int QueryKeyStateOutsideEdit(int virtualKey);

// ------------------------------------------------------------------ timers, display, cursor, focus

// User timer n (0..9) is stopped and, with start 1, started with the period: non-zero when it
// started; 0 when only stopped or for n outside 0..9. Each tick raises EV_TIMER (index n).
int SetUserTimer(int n, int milliseconds, int start);
// Of the current display setting: 0 bits per pixel, 1 width, 2 height, 3 refresh rate.
int GetDisplayMode(int what);
// SetCursorId while the filter window is the foreground window, else 0.
int SetCursorShape(intptr_t idOrHandle);
intptr_t GetCursorShape();
// Moves the keyboard focus to control n's window (n in use, or the preview): 1 when a window
// had the focus before, else 0.
int SetControlFocus(int n);
// Makes button n the filter window's default button, the one that Enter presses when the
// focus is on no other push button (DM_SETDEFID with its window, which also draws it as the
// default). 1, or 0 when n is no button in use or there is no filter window.
int SetDefaultButton(int n);

#if QV_CONTROL_SLOTS == 256
// While set, the hover timer also considers controls that are hidden or disabled. Returns 1.
int SetHoverOnInactiveControls(int flag);
#endif
