/*
 * Adds the readouts and markings that follow a render, with DrawRenderOverlays as the entry. The
 * timing text comes first; the rest runs only for a preview that has an output buffer and isn't a
 * thumbnail. The blown-highlight stripes and the split line are written straight into that buffer,
 * and the histogram panel comes after both.
 */
#include "products/effects/render/effects_overlays.h"
#include "products/effects/render/effects_render_controls.h"
#include "products/effects/render/effects_render_state.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/utilities.h"
#include "framework/window_layout.h"
#include "host/views.h"
#include "imaging/arrays.h"
#include "imaging/progress.h"

#include <stdint.h>
#include <string.h>

enum { SHORT_TEXT_ARRAY = 25, SHORT_TEXT_SHOW_BLOWN = 171 };

// A 600 x 400 area rendered in 50 ms for a 6000 x 4000 image gives 24,000,000 * 50 / 240,000 /
// 1000 = 5 seconds.
double EstimateWholeImageSeconds(int imageWidth, int imageHeight, int w, int h, int ms)
{
    // in doubles: a work area below 1,000 pixels must not divide by zero
    const double area = (double)w * h;
    return area > 0 ? (double)imageWidth * imageHeight * ms / area / 1000.0 : 0.0;
}

// The rendered time and the estimate for the whole image at that speed.
static void ShowTiming(const EffectsRenderArea &f)
{
    // One reading serves both figures, so the estimate matches the time shown beside it.
    const int t = GetElapsedMs();
    SetControlTextFormatted(RC_TIMING_TEXT, "%.3f s -> %.1f s", t / 1000.0,
                            EstimateWholeImageSeconds(f.imageWidth, f.imageHeight, f.w, f.h, t));
    ReportProgress(0, 100);
    RedrawControl(RC_TIMING_TEXT, 0);
}

// T must match the image's depth. The row step is in bytes and is added before the cast; the
// column step is in cells of T, so with 3 channels two columns are 6 cells, or 12 bytes at 16
// bits.
template <typename T>
static T *OutputCell(const FilterState &s, int x, int y)
{
    return (T *)((char *)s.outputData + (intptr_t)(y - s.workRect.top) * s.outputRowBytes) +
           (intptr_t)(x - s.workRect.left) * s.outputChannels;
}

template <typename T>
static const T *SourceCell(const FilterState &s, int x, int y)
{
    return (const T *)((const char *)s.sourceData + (intptr_t)(y - s.workRect.top) * s.sourceRowBytes) +
           (intptr_t)(x - s.workRect.left) * s.sourceChannels;
}

// Pixels that the effect has pushed to white from below white are striped white and black
// (even and odd columns); returns how many there are.
template <typename T>
static int64_t MarkBlownHighlights(const FilterState &s, int white)
{
    int64_t count = 0;
    const WorkRect &r = s.workRect;
    for (int y = r.top; y < r.bottom; y++) {
        for (int x = r.left; x < r.right; x++) {
            const T *in = SourceCell<T>(s, x, y);
            T *out = OutputCell<T>(s, x, y);
            // All three channels must cross: a pixel with one source channel already at white is
            // neither counted nor striped.
            if (in[0] < white && in[1] < white && in[2] < white && out[0] >= white && out[1] >= white &&
                out[2] >= white) {
                const T v = (T)(x % 2 == 0 ? white : 0);
                out[0] = out[1] = out[2] = v;
                count++;
            }
        }
    }
    return count;
}

static const char *ShowBlownCaption()
{
    const char *text = GetArrayText(SHORT_TEXT_ARRAY, SHORT_TEXT_SHOW_BLOWN);
    return gArrays.data[SHORT_TEXT_ARRAY] && text ? text : "Show Blown Highlights";
}

static void ShowBlownHighlights(const FilterState &s, const EffectsRenderArea &f)
{
    const int *c = f.controls;
    const bool infoPage = c[RC_INFO_TAB] == INFO_PAGE_INFO;
    // Switching the view off still rewrites the caption, which drops the percentage left by an
    // earlier render.
    if (c[RC_SHOW_BLOWN] == 0) {
        if (infoPage)
            SetControlText(RC_SHOW_BLOWN, ShowBlownCaption());
        return;
    }
    // At 16 bits this is 255 * 128 = 32640, below maxValue 32768, so the tests use >= rather than
    // equality.
    const int white = 255 * f.depthScale;
    const int64_t count = f.sixteenBit ? MarkBlownHighlights<uint16_t>(s, white) : MarkBlownHighlights<uint8_t>(s, white);
    if (infoPage) {
        const double area = (double)f.w * f.h;
        SetControlTextFormatted(RC_SHOW_BLOWN, "%s: %.2f%%", ShowBlownCaption(), area > 0 ? count * 100.0 / area : 0.0);
    }
}

// The split line through the middle of the WorkRect (moved with the split position),
// dotted white and black.
static void DrawSplitLine(const FilterState &s, const EffectsRenderArea &f)
{
    const int *c = f.controls;
    const int mode = c[RC_SPLIT_VIEW];
    const WorkRect &r = f.rect;
    // The position is in full-image pixels: 120 at zoom 4 moves the line by 30. The midpoint must
    // agree with EffectRegionOf, or the line leaves the edge of the effect.
    const int dx = c[RC_SPLIT_SIDE_BY_SIDE] != 0 ? 0 : gSplitPosition[0] / f.zoom;
    const int dy = c[RC_SPLIT_SIDE_BY_SIDE] != 0 ? 0 : gSplitPosition[1] / f.zoom;
    const int white = 255 * f.depthScale;
    // A dragged offset can carry the line out of the rectangle, where OutputCell would point
    // outside the buffer.
    auto put = [&](int x, int y, int v) {
        if (x < r.left || x >= r.right || y < r.top || y >= r.bottom)
            return;
        for (int k = 0; k < 3; k++) {
            if (f.sixteenBit)
                OutputCell<uint16_t>(s, x, y)[k] = (uint16_t)v;
            else
                OutputCell<uint8_t>(s, x, y)[k] = (uint8_t)v;
        }
    };
    // Since 7 and 8 are taken here, the branch below serves 4, 5, 6, 9 and 10.
    if (mode == 2 || mode == 3 || mode == 7 || mode == 8) {
        const int x = r.left + (r.right - r.left) / 2 + dx;
        for (int y = r.top; y < r.bottom; y++) put(x, y, y % 2 ? white : 0);
    } else if (mode >= 4 && mode <= 10) {
        const int y = r.top + (r.bottom - r.top) / 2 + dy;
        for (int x = r.left; x < r.right; x++) put(x, y, x % 2 ? white : 0);
    }
}

static void ShowHistogramPanel(FilterState &s, const EffectsRenderArea &f)
{
    const int *c = f.controls;
    if (c[RC_INFO_TAB] != INFO_PAGE_HISTOGRAM) {
        HistogramMarker(s) = 0;
        return;
    }
    RedrawPreview();
    ComputeHistograms(5, c[RC_HISTOGRAM_ZOOM], c[RC_HISTOGRAM_NO_GAPS]);
    HistogramMarker(s) = HISTOGRAM_MARKER_CURRENT;
    SetControlBackColor(RC_HISTOGRAM, GetControlBackColor(RC_MAIN_TAB));
    // no text controls; the Zoom check box scales the bars to the source's counts
    DrawHistogram(5, RC_HISTOGRAM, c[RC_HISTOGRAM_TYPE], c[RC_HISTOGRAM_STYLE], -1, -1, 0, -1, 0, c[RC_HISTOGRAM_ZOOM]);
}

void DrawRenderOverlays(FilterState &s, const EffectsRenderArea &f)
{
    if (!gBrushStrokeActive)
        ShowTiming(f);
    if (!f.preview || f.thumbnail || !s.outputData)
        return;
    // The line's white dots could count as blown highlights if it were drawn before this.
    ShowBlownHighlights(s, f);
    if (f.controls[RC_SPLIT_VIEW] > 1)
        DrawSplitLine(s, f);
    ShowHistogramPanel(s, f);
}
