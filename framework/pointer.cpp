#include "framework/pointer.h"

// TODO(pointer): hover enter, leave and move events, the preview's button events, panning,
// wheel steps on sliders, context-menu requests and the drag modes of the hit test. Until
// then the pointer raises no event and the system's hit test stands.

void TrackHover(HWND)
{
}

INT_PTR HandlePointerMessage(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

bool HandleHitTest(HWND, WPARAM, LPARAM, LRESULT *)
{
    return false;
}
