// The two render roads. The preview road takes the visible part of the open image at the
// current zoom (the proxy, array 97), lets the product filter it into array 98 and paints it
// into the preview area; the full-image road filters the whole image (array 95) into array
// 96 for saving. Both call the product's BeforeRender, RenderImage and AfterRender.
#pragma once
#include <stddef.h>
#include <windows.h>
#include "host/filter_record.h"

// 1 once RunHost has opened the first image, until the first preview render consumes it.
extern int gFirstPreviewPending;

// The smallest integer divisor at which the image fits the preview. The preview rectangle
// is first moved inward by one pixel on every side, in place.
int ComputeFitZoom(const Rect32 *image, Rect16 *preview);
// The zoom as the user reads it: "400%" for a magnification of 4, "100%" .. "1%" for a
// divisor (100 / divisor, as the zoom combo's rows: 1:3 is "33%"), "0.5%" beyond 1:100.
int FormatZoomPercent(int divisor, int magnification, char *out, size_t size);
// Clamps the zoom (ZOOM_FIT becomes the fit divisor; 1..30000; 13 and 15 are never used),
// places the visible part (centred, moved by the scroll origin, kept inside the image) and
// builds the proxy in array 97. The template's zoom read-out shows the zoom in use. Writes back the zoom, and the scroll origin when it had to
// be moved. Nothing before the filter window is ready or without an open image.
void SetupPreviewProxy(FilterCallState *callState, int *zoom, int previousZoom, int scrollOrigin[2]);
// Describes the render area to the product: WorkRect, the area size, the buffers and row
// lengths of the source and output arrays.
void SetupRenderBuffers(int sourceSlot, int outputSlot);
// The result of the last render selector called; nothing while the call result is set,
// while a render runs (the nested call is counted and dropped) or before the window is ready.
int RenderPreview(FilterCallState *callState);
// Calls dropped because a render was running.
int GetDroppedRenderCount();
// 1 while a preview render runs (messages pumped inside it, for example while the Images
// sheet first appears, reach the program's other work then).
int IsPreviewRendering();
// Renders the open image (array 95) at full size into array 96 (the caller has set the
// preview flag to 0). Reports a failed copy as lack of memory and leaves 96 empty.
void RenderFullImage();
// The preview's WM_PAINT: array 98 (or the unfiltered 97 while panning) at 8 bits and the
// current magnification, drawn centred on the preview through the display transform.
void PaintPreview(FilterCallState *callState, HWND window, int panning);

// 16-bit helpers; each gives 0 when the slot is not an array of 2-byte cells.
// Every value shifted right by one (0..65535 becomes 0..32767).
int Halve16Bit(int slot);
// Every value v becomes v * 65535 / 32768 (0..32768 becomes 0..65535).
int Expand16Bit(int slot);
// Each value v of the source becomes v >> 7 in the destination, 32768 and above 255; the
// destination must already hold as many cells (0 when it has no data or too few).
int Convert16To8Bit(int sourceSlot, int destinationSlot);
