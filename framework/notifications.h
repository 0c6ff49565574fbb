// Control notifications of the filter window: WM_COMMAND from controls, value boxes, labels
// and menus, WM_NOTIFY, and scrolling. Each turns into a control value and a control event.
#pragma once
#include <windows.h>

// The dialog results of the messages (0 when nothing was raised).
INT_PTR HandleCommandMessage(HWND window, WPARAM wParam, LPARAM lParam);
INT_PTR HandleNotifyMessage(HWND window, WPARAM wParam, LPARAM lParam);
INT_PTR HandleScrollMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
