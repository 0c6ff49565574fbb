#include "host/render_road.h"
#include "framework/event_road.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "imaging/arrays.h"
#include "imaging/random.h"

int gFirstPreviewPending;

static int gRenderDepth;
static int gDroppedRenders;

int GetDroppedRenderCount()
{
    return gDroppedRenders;
}

int RenderPreview(FilterCallState *callState)
{
    if (!callState || callState->result != 0)
        return 0;
    if (gRenderDepth > 0) {
        gDroppedRenders++;
        return 0;
    }
    if (!gFilterWindow.windowReady)
        return 0;
    gRenderDepth++;
    FilterState &s = gFilterState;
    if (s.previewFlag == 1) {
        SeedRandom(1);   // every preview render draws the same random numbers
        if (gParameterBlock)
            for (int n = 0; n < CONTROL_SLOTS; n++)
                s.controlValues[n] = gParameterBlock->controls[n].value;
    }
    int result = ProductCallback(SEL_BEFORE_RENDER, &s);
    if (GetArrayData(97)) {
        // TODO(render): the first preview after start-up (zoom combo on its fit row), then
        // CopyArray (97, 98), SetupRenderBuffers (97, 98), SEL_RENDER and SEL_AFTER_RENDER.
        // The proxy cannot exist before SetupPreviewProxy builds it.
    }
    gRenderDepth--;
    return result;
}

void SetupPreviewProxy(FilterCallState *, int *, int, int *)
{
    // Nothing before the filter window is ready or without an open image.
    if (!gFilterWindow.windowReady || !GetArrayData(95))
        return;
    // TODO(render): clamp the zoom (fit divisor, 1..30000, 13 -> 14, 15 -> 16), place the
    // visible part, set the in and out rectangles and the sampling rates, build array 97.
}

void PaintPreview(FilterCallState *callState, HWND window, int panning)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (dc && gFilterWindow.windowReady && callState && callState->result == 0) {
        int source = panning && GetArrayData(97) ? 97 : 98;
        if (GetArrayData(source)) {
            // TODO(render): draw array 98 (or the unfiltered 97 while panning), converted to
            // 8 bits and magnified as needed, centred on the preview (DrawArrayOnControl).
        }
    }
    EndPaint(window, &ps);
}
