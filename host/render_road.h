// The preview road: the visible part of the open image at the current zoom (the proxy),
// filtered by the product and painted into the preview area.
#pragma once
#include <windows.h>
#include "host/filter_record.h"

// 1 once RunHost has opened the first image, until the first preview render consumes it.
extern int gFirstPreviewPending;

// The result of the last render selector called; nothing while the call result is set,
// while a render runs (the nested call is counted and dropped) or before the window is ready.
int RenderPreview(FilterCallState *callState);
// Calls dropped because a render was running.
int GetDroppedRenderCount();
// Clamps the zoom, places the visible part and builds the proxy (array 97).
void SetupPreviewProxy(FilterCallState *callState, int *zoom, int previousZoom, int scrollOrigin[2]);
// The preview's WM_PAINT.
void PaintPreview(FilterCallState *callState, HWND window, int panning);
