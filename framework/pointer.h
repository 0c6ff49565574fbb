// The pointer in the filter window: hover tracking, the mouse buttons on the preview,
// panning, wheel steps, context menus and moving the window by its client area.
#pragma once
#include <windows.h>

// One tick of the 20 ms hover timer.
void TrackHover(HWND window);
// WM_MOUSEMOVE, button messages, WM_MOUSEWHEEL and WM_CONTEXTMENU: the dialog result.
INT_PTR HandlePointerMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// WM_NCHITTEST: true with *result set when the hit test answer is changed.
bool HandleHitTest(HWND window, WPARAM wParam, LPARAM lParam, LRESULT *result);
