// The pointer over a filter window's preview in a window test run on the window's thread:
// the screen pointer is put over a point of the preview's area (found by asking where it
// lands), and the button messages go straight to the window, handled at once, as a click
// sends them. The product reads the pointer where it really is.
#pragma once
#include <gtest/gtest.h>
#include "framework/filter_window.h"
#include "framework/pointer.h"

#include <windows.h>

namespace preview_pointer {

inline HWND PreviewItem()
{
    return GetDlgItem(gFilterWindow.window, IDI_PREVIEW_AREA);
}

// Drops the pointer moves the system queued for this thread (a pointer put in place queues
// them), so that none reaches the product later with the buttons of another moment.
inline void DropQueuedMoves()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
    }
}

// Puts the pointer over area point (x, y) of the preview; the screen point.
inline POINT PointerTo(int x, int y)
{
    RECT r;
    GetWindowRect(PreviewItem(), &r);
    POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    for (int attempt = 0; attempt < 100; attempt++) {
        SetCursorPos(p.x, p.y);
        const int gx = GetPreviewMouseX(), gy = GetPreviewMouseY();
        if (gx == x && gy == y) {
            DropQueuedMoves();
            return p;
        }
        if (gx >= 0 && gy >= 0)
            p.x += x - gx, p.y += y - gy;
        else
            p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        Sleep(10);
    }
    ADD_FAILURE() << "the pointer does not reach " << x << "," << y;
    return p;
}

// A mouse message at a screen point to the filter window, handled at once.
inline void Send(UINT message, POINT screen, WPARAM keys)
{
    HWND w = gFilterWindow.window;
    POINT client = screen;
    ScreenToClient(w, &client);
    SendMessageA(w, message, keys, MAKELPARAM(client.x, client.y));
}

} // namespace preview_pointer
