/*
 * Carries the open image through the product's render callbacks, reduced for the preview or whole
 * for saving, and paints the preview. SetupPreviewProxy settles zoom and visible part and fills
 * the preview input; RenderPreview copies that to the output, has SetupRenderBuffers describe both
 * arrays and calls the product; PaintPreview later draws the output. RenderFullImage takes the
 * same steps at zoom 1. The stages communicate through gFilterState and gArrays, so the proxy must
 * exist before a preview render and the buffers must be described before the product renders. The
 * 16-bit helpers at the end convert whole arrays in parallel.
 */
#include "host/render_road.h"
#include "host/file_list.h"
#include "framework/event_road.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "host/colour_management.h"
#include "host/host_numbers.h"
#include "host/host_texts.h"
#include "imaging/arrays.h"
#include "imaging/random.h"
#include "imaging/threads.h"
#include "imaging/work_arrays.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

int gFirstPreviewPending;

// Raised and lowered only by RenderPreview, which refuses to nest, so the value is 0 or 1.
static int gRenderDepth;
static int gDroppedRenders;

enum {
    MAX_ZOOM_DIVISOR = 30000,
    MAX_MAGNIFICATION = 16,
};

int GetDroppedRenderCount()
{
    return gDroppedRenders;
}

int IsPreviewRendering()
{
    return gRenderDepth > 0;
}

// ------------------------------------------------------------------ zoom

int ComputeFitZoom(const Rect32 *image, Rect16 *preview)
{
    InsetRect16(preview, 1, 1);
    int H = image->bottom - image->top;
    int W = image->right - image->left;
    if (W < 1 || H < 1)
        return 1;
    int ph = preview->bottom - preview->top;
    int pw = preview->right - preview->left;
    // Limiting the preview to the image size keeps both quotients below at 1 or more, so a small
    // image is never enlarged here.
    if (ph > H) ph = H;
    if (pw > W) pw = W;
    // A preview with nothing left inside the inset shows one pixel in that direction.
    if (ph < 1) ph = 1;
    if (pw < 1) pw = 1;
    // Division rounds up so that the reduced image fits: 1000 pixels in 300 give 4 (250 wide),
    // where 3 would give 333.
    int nx = (W + pw - 1) / pw;
    int ny = (H + ph - 1) / ph;
    int n = nx > ny ? nx : ny;
    // A very thin image could shrink to nothing. For 1000 x 2 in a width of 300, n is 4 and 2 / 4
    // is 0, so the loop goes down to 2, the largest divisor that leaves a row, even though the
    // width of 500 then exceeds the preview. At k = 1 the test holds at the latest, as both sides
    // are at least 1.
    if (H / n == 0 || W / n == 0) {
        for (int k = n; k >= 1; k--) {
            if (H / k > 0 && W / k > 0) {
                n = k;
                break;
            }
        }
    }
    return n;
}

int FormatZoomPercent(int divisor, int magnification, char *out, size_t size)
{
    if (!out || size == 0)
        return 0;
    if (divisor < 1)
        divisor = 1;
    if (magnification > 1)
        return snprintf(out, size, "%d%%", magnification * 100);
    if (divisor <= 100)
        return snprintf(out, size, "%d%%", 100 / divisor);   // the zoom combo's rows: 33%, 16%, 6%
    // Beyond 100 the value is below one percent and a single digit is enough: 300 gives 3, shown
    // as "0.3%". From 1001 on the division yields 0, which is raised to "0.1%" so that the
    // read-out never says zero.
    int tenths = 1000 / divisor;
    if (tenths < 1)
        tenths = 1;
    return snprintf(out, size, "0.%d%%", tenths);
}

// The template's zoom read-out says the zoom in use (the products that hide it show their own).
static void ShowZoomReadout(int divisor, int magnification)
{
    HWND window = gFilterWindow.window;
    HWND readout = window ? GetDlgItem(window, IDI_ZOOM_READOUT) : nullptr;
    if (!readout)
        return;
    char text[16], shown[16] = "";
    FormatZoomPercent(divisor, magnification, text, sizeof text);
    // The control is rewritten only when its text differs, which spares a repaint on each repeated
    // set-up.
    GetWindowTextA(readout, shown, sizeof shown);
    if (strcmp(text, shown) != 0)
        SetWindowTextA(readout, text);
}

static Rect16 PreviewRectOf(const FilterCallState *c)
{
    return {c->previewTop, c->previewLeft, c->previewBottom, c->previewRight};
}

static void StorePreviewRect(FilterCallState *c, const Rect16 &r)
{
    c->previewTop = r.top;
    c->previewLeft = r.left;
    c->previewBottom = r.bottom;
    c->previewRight = r.right;
}

// ZOOM_FIT is replaced first, so that a computed fit passes through the same limits. 13 and 15
// move up, not down, because a larger divisor makes a smaller picture and a fit therefore still
// fits.
static int ClampZoom(int zoom, int fit)
{
    if (zoom == ZOOM_FIT)
        zoom = fit;
    if (zoom < 1)
        zoom = 1;
    if (zoom > MAX_ZOOM_DIVISOR)
        zoom = MAX_ZOOM_DIVISOR;
    if (zoom == 13)
        zoom = 14;
    if (zoom == 15)
        zoom = 16;
    return zoom;
}

static int CurrentMagnification()
{
    int m = gFilterState.magnification;
    return m < 1 ? 1 : m > MAX_MAGNIFICATION ? MAX_MAGNIFICATION : m;
}

// Keeps a window [lo, hi) inside [areaLo, areaHi) (it is never larger); the origin follows
// by zoom times the correction.
static void KeepInside(int32_t &lo, int32_t &hi, int32_t areaLo, int32_t areaHi, int &origin, int zoom)
{
    // Example with zoom 4 and area 0 to 100: a window of 95 to 105 is 5 too far right, becomes 90
    // to 100, and the origin drops by 20, since it counts image pixels while the window counts
    // proxy pixels.
    if (lo < areaLo) {
        int d = areaLo - lo;
        lo += d;
        hi += d;
        origin += zoom * d;
    } else if (hi > areaHi) {
        int d = hi - areaHi;
        lo -= d;
        hi -= d;
        origin -= zoom * d;
    }
}

// Array 97 := the visible part, each pixel the top-left pixel of its zoom-by-zoom block.
static void BuildProxy(const Rect32 &visible, int zoom)
{
    int width = visible.right - visible.left;
    int height = visible.bottom - visible.top;
    if (width < 1 || height < 1) {
        // RenderPreview tests this array, so freeing it makes that function skip the product's
        // Render and AfterRender calls.
        FreeArray(ARRAY_PREVIEW_INPUT);   // nothing of the image is visible
        return;
    }
    int cellBytes = gArrays.cellBytes[ARRAY_OPEN_IMAGE];
    int channels = gArrays.channels[ARRAY_OPEN_IMAGE];
    if (!AllocArray(ARRAY_PREVIEW_INPUT, width, height, channels, cellBytes))
        return;   // the allocation failure has set the call result
    int imageWidth = gArrays.width[ARRAY_OPEN_IMAGE];
    size_t pixelBytes = (size_t)channels * cellBytes;
    const unsigned char *src = (const unsigned char *)gArrays.data[ARRAY_OPEN_IMAGE];
    unsigned char *dst = (unsigned char *)gArrays.data[ARRAY_PREVIEW_INPUT];
    for (int y = 0; y < height; y++) {
        // The visible rectangle is in proxy units, so both coordinates are multiplied by the zoom:
        // at zoom 4 with left 10, output column 3 reads image column 52. The rectangle has to lie
        // inside the scaled image, or the reads leave the source array.
        const unsigned char *row = src + (size_t)zoom * (visible.top + y) * imageWidth * pixelBytes;
        unsigned char *out = dst + (size_t)y * width * pixelBytes;
        for (int x = 0; x < width; x++) {
            const unsigned char *p = row + (size_t)zoom * (visible.left + x) * pixelBytes;
            // Copies three cells per pixel whatever the channel count, so the open image needs at
            // least three channels.
            memcpy(out + (size_t)x * pixelBytes, p, 3 * (size_t)cellBytes);
        }
    }
}

void SetupPreviewProxy(FilterCallState *callState, int *zoom, int, int scrollOrigin[2])
{
    FilterWindowState &w = gFilterWindow;
    if (!w.windowReady || !GetArrayData(ARRAY_OPEN_IMAGE) || !callState || !zoom)
        return;
    ShowFileListPanel();   // first, so that the preview area has its final size
    // The fit works on the preview area as it is now: read afresh, so that repeated set-ups
    // do not move it inward again and again.
    if (w.window)
        GetPreviewRect(w.window, &callState->previewTop);

    FilterState &s = gFilterState;
    Rect32 filter;
    GetFilterRect(&filter);
    s.filterRect[0] = filter.top;
    s.filterRect[1] = filter.left;
    s.filterRect[2] = filter.bottom;
    s.filterRect[3] = filter.right;
    Rect16 preview = PreviewRectOf(callState);
    int fit = ComputeFitZoom(&filter, &preview);
    // The call state now holds the rectangle already moved inward; the visible size below is
    // measured from that one.
    StorePreviewRect(callState, preview);

    int z = ClampZoom(*zoom, fit);
    *zoom = z;

    Rect32 area = filter;
    ScaleRect(&area, 1, z);
    Rect32 visible = area;
    int m = CurrentMagnification();
    // Each proxy pixel covers m screen pixels, so a 400 pixel preview at magnification 4 shows
    // only 100 of them.
    int vw = (preview.right - preview.left) / m;
    int vh = (preview.bottom - preview.top) / m;
    if (vw < 1) vw = 1;
    if (vh < 1) vh = 1;
    int areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
    // Only an area larger than the window is cropped, around its middle: 500 wide with 300 visible
    // gives 100 to 400. A smaller area stays whole.
    if (areaWidth > vw) {
        visible.left += (areaWidth - vw) / 2;
        visible.right = visible.left + vw;
    }
    if (areaHeight > vh) {
        visible.top += (areaHeight - vh) / 2;
        visible.bottom = visible.top + vh;
    }
    // Works on a local copy because the caller may pass no scroll origin.
    int origin[2] = {scrollOrigin ? scrollOrigin[0] : 0, scrollOrigin ? scrollOrigin[1] : 0};
    // Scrolling is kept in image pixels and moves the view in whole proxy pixels: an origin of 10
    // at zoom 4 shifts by 2.
    visible.left += origin[0] / z;
    visible.right += origin[0] / z;
    visible.top += origin[1] / z;
    visible.bottom += origin[1] / z;
    // Where the whole area is already visible, any shift is undone. The 10 from above is then
    // corrected by 2 * 4 and leaves 2, less than one proxy pixel.
    KeepInside(visible.left, visible.right, area.left, area.right, origin[0], z);
    KeepInside(visible.top, visible.bottom, area.top, area.bottom, origin[1], z);
    if (scrollOrigin) {
        scrollOrigin[0] = origin[0];
        scrollOrigin[1] = origin[1];
    }

    SetInRect(&visible);
    SetOutRect(&visible);
    // The state keeps its rectangles in the order top, left, bottom, right, hence the explicit
    // copy.
    int copy[4] = {visible.top, visible.left, visible.bottom, visible.right};
    memcpy(s.inRect, copy, sizeof copy);
    memcpy(s.outRect, copy, sizeof copy);
    if (gFilterRecord)
        gFilterRecord->inputRate = gFilterRecord->maskRate = MakeFixed(z);
    s.zoom = z;
    ShowZoomReadout(z, m);

    BuildProxy(visible, z);
    ResetProductRenderCache();   // buffers of another view or zoom are stale
}

// ------------------------------------------------------------------ render buffers

// Inner size of an array (without its border).
static int ArrayWidth(int slot)
{
    return gArrays.width[slot] - 2 * gArrays.border[slot];
}

static int ArrayHeight(int slot)
{
    return gArrays.height[slot] - 2 * gArrays.border[slot];
}

static int RowBytes(int slot)
{
    // Uses the stored width with its border, since this is the distance from one row to the next:
    // 104 stored cells of 3 channels at 2 bytes make 624, though only 100 may be picture.
    return gArrays.width[slot] * gArrays.cellBytes[slot] * gArrays.channels[slot];
}

// The render border starts at 0 for every render, before the product's BeforeRender, which
// may ask for one (the sharpening product sets its padding there) that then holds for the
// buffer set-up and the render.
static void ResetRenderBorder()
{
    RenderBorder() = 0;
    RenderPaddingOn() = 0;
}

void SetupRenderBuffers(int sourceSlot, int outputSlot)
{
    FilterState &s = gFilterState;
    // The flag decides where sizes come from: the out rectangle and the scaled image for a
    // preview, the arrays themselves otherwise. It has to be right before the call.
    bool preview = s.previewFlag == 1;
    if (preview) {
        Rect32 out;
        GetOutRect(&out);
        int copy[4] = {out.top, out.left, out.bottom, out.right};
        memcpy(s.outRect, copy, sizeof copy);
        s.outputWidth = out.right - out.left;
        s.outputHeight = out.bottom - out.top;
    } else {
        s.outputWidth = ArrayWidth(outputSlot);
        s.outputHeight = ArrayHeight(outputSlot);
    }
    s.sourceChannels = gArrays.channels[sourceSlot];
    s.sourceRowBytes = RowBytes(sourceSlot);
    s.outputChannels = gArrays.channels[outputSlot];
    s.outputRowBytes = RowBytes(outputSlot);

    int left, top;
    if (preview) {
        Rect32 area;
        GetFilterRect(&area);
        int zoom = s.zoom;
        // Without a usable zoom the fit is computed again, so that the area is never scaled by
        // zero or a negative divisor.
        if (zoom == ZOOM_FIT || zoom < 1) {
            FilterCallState *c = gFilterWindow.callState ? gFilterWindow.callState : &gFilterCallState;
            Rect16 previewRect = PreviewRectOf(c);   // a copy: the call state's stays as it is
            zoom = ComputeFitZoom(&area, &previewRect);
        }
        ScaleRect(&area, 1, zoom);
        Rect32 in;
        GetInRect(&in);
        // Position of the visible part within the whole scaled image. If 300 columns from 100 on
        // are visible in an area of 500, workRect runs from 100 to 400 and areaWidth is 500, which
        // lets the product place effects relative to the whole image.
        left = in.left - area.left;
        top = in.top - area.top;
        s.areaWidth = area.right - area.left;
        s.areaHeight = area.bottom - area.top;
    } else {
        left = top = 0;
        s.areaWidth = ArrayWidth(sourceSlot);
        s.areaHeight = ArrayHeight(sourceSlot);
    }
    s.workRect.left = left;
    s.workRect.top = top;
    s.workRect.right = left + s.outputWidth;
    s.workRect.bottom = top + s.outputHeight;
    s.areaLeft = left;
    s.areaTop = top;

    // These are plain copies of the array pointers, valid only as long as both arrays keep their
    // allocation; the set-up is therefore repeated for every render.
    if (gFilterRecord) {
        gFilterRecord->inData = gArrays.data[sourceSlot];
        gFilterRecord->outData = gArrays.data[outputSlot];
        gFilterRecord->planes = 3;
    }
    s.sourceData = gArrays.data[sourceSlot];
    s.outputData = gArrays.data[outputSlot];
    s.sourcePlanes = 3;
    s.planes = 3;
    // Measured over the whole area, not just the visible part: 300 x 400 gives 250. The squares
    // are taken in double because large images would overflow an int.
    s.halfDiagonal = (int)(sqrt((double)s.areaWidth * s.areaWidth + (double)s.areaHeight * s.areaHeight) / 2);
    // the accessor defaults: colour limit 255, scale 1024, flags 0, two factors 1
    static const int kDefaults[8] = {255, 1024, 0, 1, 1, 0, 0, 0};
    memcpy(s.renderDefaults, kDefaults, sizeof kDefaults);
    for (void *&tile : s.tileBuffers)
        tile = nullptr;
    s.filterWindow = gFilterWindow.window;
}

// ------------------------------------------------------------------ the two roads

int RenderPreview(FilterCallState *callState)
{
    if (!callState || callState->result != 0)
        return 0;
    if (gRenderDepth > 0) {
        gDroppedRenders++;   // a nested call through message dispatch
        return 0;
    }
    FilterWindowState &w = gFilterWindow;
    if (!w.windowReady)
        return 0;
    // Nothing returns between here and the matching decrement; an early exit added in between
    // would block all later previews.
    gRenderDepth++;
    FilterState &s = gFilterState;
    if (s.previewFlag == 1) {
        SeedRandom(1);   // every preview render draws the same random numbers
        // The control values are refreshed before BeforeRender, so all three callbacks see the
        // same settings.
        if (gParameterBlock)
            for (int n = 0; n < CONTROL_SLOTS; n++)
                s.controlValues[n] = gParameterBlock->controls[n].value;
    }
    ResetRenderBorder();
    int result = ProductCallback(SEL_BEFORE_RENDER, &s);
    if (GetArrayData(ARRAY_PREVIEW_INPUT) || gFirstPreviewPending) {
        // The first render has no proxy yet. The flag is cleared before events are dispatched, and
        // a render they trigger is dropped by the depth guard.
        if (gFirstPreviewPending) {
            gFirstPreviewPending = 0;
            // The index is tested first because a negative HCN_ZOOM_COMBO must not reach
            // controlValues.
            if (HCN_ZOOM_COMBO >= 0 && s.controlValues[HCN_ZOOM_COMBO] == HCN_ZOOM_FIT_ROW) {
                w.zoomDivisor = ZOOM_FIT;
                DispatchControlEvent(HCN_ZOOM_COMBO, EV_COMMAND, -1);
            }
            SetupPreviewProxy(callState, &w.zoomDivisor, w.zoomDivisor, w.scrollOrigin);
            // BeginPaint clips to the invalid region, so the preview is invalidated before
            // PaintPreview is called directly.
            InvalidatePreview(w.window, 1);
            if (w.window)
                PaintPreview(callState, w.window, 0);
        }
        // The output starts as a copy of the input, so pixels the product does not write show the
        // unfiltered image. Copying comes before SetupRenderBuffers, which reads the output's size
        // and pointer.
        if (GetArrayData(ARRAY_PREVIEW_INPUT) && CopyArray(ARRAY_PREVIEW_INPUT, ARRAY_PREVIEW_OUTPUT)) {
            SetupRenderBuffers(ARRAY_PREVIEW_INPUT, ARRAY_PREVIEW_OUTPUT);
            result = ProductCallback(SEL_RENDER, &s);
            // This result replaces Render's; when no proxy exists, the one from BeforeRender is
            // returned.
            result = ProductCallback(SEL_AFTER_RENDER, &s);
        }
    }
    gRenderDepth--;
    return result;
}

void RenderFullImage()
{
    if (!GetArrayData(ARRAY_OPEN_IMAGE))
        return;
    FilterState &s = gFilterState;
    ResetProductRenderCache();   // buffers kept from the preview do not serve the whole image
    ResetRenderBorder();
    ProductCallback(SEL_BEFORE_RENDER, &s);
    // Leaving here needs no clean-up, because the zoom has not been changed yet.
    if (!CopyArray(ARRAY_OPEN_IMAGE, ARRAY_FULL_RESULT)) {
        ShowOutOfMemory();
        return;
    }
    // The product renders as for divisor 1, then the preview's zoom returns. BeforeRender above
    // still sees the preview's value.
    int zoom = s.zoom;
    s.zoom = 1;
    SetupRenderBuffers(ARRAY_OPEN_IMAGE, ARRAY_FULL_RESULT);
    s.areaBufferFlag = 0;
    ProductCallback(SEL_RENDER, &s);
    ProductCallback(SEL_AFTER_RENDER, &s);
    ResetProductRenderCache();   // nor do buffers of the whole image serve the next preview
    s.zoom = zoom;
}

// ------------------------------------------------------------------ painting

// Array 94 := each pixel of an 8-bit RGB array as an m-by-m block.
static bool Magnify(int slot, int m)
{
    int width = ArrayWidth(slot), height = ArrayHeight(slot);
    // Only borderless 8-bit RGB suits the fixed 3-byte steps below; for anything else the caller
    // draws nothing.
    if (gArrays.border[slot] != 0 || gArrays.channels[slot] != 3 || gArrays.cellBytes[slot] != CELL_U8)
        return false;
    if (!AllocArray(ARRAY_PAINT_MAGNIFIED, width * m, height * m, 3, CELL_U8))
        return false;
    const unsigned char *src = (const unsigned char *)gArrays.data[slot];
    unsigned char *dst = (unsigned char *)gArrays.data[ARRAY_PAINT_MAGNIFIED];
    size_t outRow = (size_t)width * m * 3;
    // Builds the first row of each block pixel by pixel, then duplicates it m - 1 times. With
    // width 100 and m 4 a row has 1200 bytes, and source row 2 starts at byte 9600.
    for (int y = 0; y < height; y++) {
        unsigned char *row = dst + (size_t)y * m * outRow;
        for (int x = 0; x < width; x++) {
            const unsigned char *p = src + ((size_t)y * width + x) * 3;
            for (int k = 0; k < m; k++)
                memcpy(row + ((size_t)x * m + k) * 3, p, 3);
        }
        for (int k = 1; k < m; k++)
            memcpy(row + k * outRow, row, outRow);
    }
    return true;
}

void PaintPreview(FilterCallState *callState, HWND window, int panning)
{
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint run even when nothing can be drawn, since an area left invalid would
    // bring WM_PAINT back endlessly.
    HDC dc = BeginPaint(window, &ps);
    FilterWindowState &w = gFilterWindow;
    HWND item = GetDlgItem(window, IDI_PREVIEW_AREA);
    if (dc && item && w.windowReady && callState && callState->result == 0) {
        RECT r;
        GetWindowRect(item, &r);
        // Converts the screen rectangle to window coordinates, passing its two corners as two
        // points.
        MapWindowPoints(nullptr, window, (POINT *)&r, 2);
        Rect32 out;
        GetOutRect(&out);
        int m = CurrentMagnification();
        int pictureWidth = (out.right - out.left) * m, pictureHeight = (out.bottom - out.top) * m;
        RECT picture = r;   // starts at the item's corner where the picture is larger
        // An item 400 wide with a 300 wide picture leaves 50 on each side.
        if (pictureWidth < r.right - r.left)
            picture.left += (r.right - r.left - pictureWidth) / 2;
        if (pictureHeight < r.bottom - r.top)
            picture.top += (r.bottom - r.top - pictureHeight) / 2;
        picture.right = picture.left + pictureWidth;
        picture.bottom = picture.top + pictureHeight;
        RECT meet;
        int slot = panning && GetArrayData(ARRAY_PREVIEW_INPUT) ? ARRAY_PREVIEW_INPUT : ARRAY_PREVIEW_OUTPUT;
        if (IntersectRect(&meet, &picture, &ps.rcPaint) && GetArrayData(slot)) {
            // The slot is replaced stage by stage, and -1 means a stage failed and drawing is
            // skipped. Conversion comes before magnification because Magnify accepts 8-bit cells
            // only.
            if (gArrays.cellBytes[slot] == CELL_U16) {
                if (AllocArray(ARRAY_PAINT_8BIT, ArrayWidth(slot), ArrayHeight(slot), gArrays.channels[slot],
                               CELL_U8) &&
                    Convert16To8Bit(slot, ARRAY_PAINT_8BIT))
                    slot = ARRAY_PAINT_8BIT;
                else
                    slot = -1;
            }
            if (slot >= 0 && m > 1)
                slot = Magnify(slot, m) ? ARRAY_PAINT_MAGNIFIED : -1;
            if (slot >= 0)
                DrawArrayOnControl(slot, HC_PREVIEW, dc);
            // Both work arrays serve one paint and are released at its end.
            FreeArray(ARRAY_PAINT_8BIT);
            FreeArray(ARRAY_PAINT_MAGNIFIED);
        }
    }
    EndPaint(window, &ps);
}

// ------------------------------------------------------------------ 16-bit helpers

static bool Is16BitArray(int slot)
{
    // The range test comes first so that a bad slot never indexes the arrays.
    return slot >= 0 && slot < ARRAY_SLOTS && gArrays.data[slot] && gArrays.cellBytes[slot] == CELL_U16;
}

static size_t CellCount(int slot)
{
    // Counts every channel and the border too. Callers check for 2-byte cells beforehand, which
    // rules out a division by zero.
    return (size_t)(gArrays.byteSize[slot] / (uint64_t)gArrays.cellBytes[slot]);
}

// Runs fn(first, end) over n cells split into one contiguous range per processor: these
// passes touch each cell of a whole image once, so memory speed is the limit and every
// core's share of it counts.
template <typename F>
static void ForCellRanges(size_t n, F fn)
{
    struct Call {
        F *fn;
        size_t n;
        int parts;
    } call = {&fn, n, 1};
    const size_t kMinCellsPerPart = (size_t)1 << 16;
    int parts = GetCpuCount();
    // Each part gets at least 65536 cells: 200000 cells use 3 parts at most, even on 8 processors.
    // Below 131072 cells the work stays on the calling thread, with no split at all.
    if ((size_t)parts > n / kMinCellsPerPart) parts = (int)(n / kMinCellsPerPart);
    if (parts < 2) {
        fn((size_t)0, n);
        return;
    }
    // The lambdas capture nothing, so they can serve as plain function pointers, and fn travels in
    // the context instead. The last one stores the part count it is given, because the ranges
    // cover all cells only if they are divided by the number of parts that run. The context is on
    // this stack frame and must not be used after RunParts returns.
    RunParts(
        parts,
        [](int part, void *context) {
            // Each range ends where the next begins: 10 cells in 3 parts give 0 to 3, 3 to 6 and 6
            // to 10.
            Call *c = (Call *)context;
            (*c->fn)(c->n * part / c->parts, c->n * (part + 1) / c->parts);
        },
        &call, [](int count, void *context) { ((Call *)context)->parts = count; });
}

int Halve16Bit(int slot)
{
    if (!Is16BitArray(slot))
        return 0;
    uint16_t *p = (uint16_t *)gArrays.data[slot];
    // Works in place; the ranges do not overlap, so no two parts write the same cell.
    ForCellRanges(CellCount(slot), [p](size_t first, size_t end) {
        for (size_t i = first; i < end; i++)
            p[i] = (uint16_t)(p[i] >> 1);
    });
    return 1;
}

int Expand16Bit(int slot)
{
    if (!Is16BitArray(slot))
        return 0;
    uint16_t *p = (uint16_t *)gArrays.data[slot];
    ForCellRanges(CellCount(slot), [p](size_t first, size_t end) {
        for (size_t i = first; i < end; i++) {
            // The product fits in 32 bits even for 65535 * 65535. Values above 32768 are cut to
            // 65535. Expanding does not fully undo Halve16Bit: 65535 is halved to 32767 and comes
            // back as 65533.
            uint32_t v = (uint32_t)p[i] * 65535u / 32768u;
            p[i] = (uint16_t)(v > 65535u ? 65535u : v);
        }
    });
    return 1;
}

int Convert16To8Bit(int sourceSlot, int destinationSlot)
{
    if (!Is16BitArray(sourceSlot))
        return 0;
    if (destinationSlot < 0 || destinationSlot >= ARRAY_SLOTS || !gArrays.data[destinationSlot])
        return 0;
    size_t n = CellCount(sourceSlot);
    // Compares bytes with cells, as an 8-bit cell takes one byte. Only the total is checked, so
    // matching width, height and channels is up to the caller.
    if (gArrays.byteSize[destinationSlot] < n)
        return 0;   // the destination must hold every cell
    const uint16_t *src = (const uint16_t *)gArrays.data[sourceSlot];
    uint8_t *dst = (uint8_t *)gArrays.data[destinationSlot];
    ForCellRanges(n, [src, dst](size_t first, size_t end) {
        // 32768 >> 7 is 256, which would wrap to 0 in a byte and turn white into black; hence the
        // separate case. 16384 becomes 128.
        for (size_t i = first; i < end; i++)
            dst[i] = src[i] >= 32768 ? 255 : (uint8_t)(src[i] >> 7);
    });
    return 1;
}
