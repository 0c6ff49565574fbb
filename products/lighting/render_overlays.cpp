#include "products/lighting/render_overlays.h"
#include "framework/events.h"
#include "imaging/arrays.h"

#include <math.h>
#include <stdio.h>

namespace {

const double kDegree = 0.01745328888888889;   // 3.141592 / 180

bool SplitShown(int split) { return split >= SPLIT_RIGHT && split <= SPLIT_TOP; }

const char *ShowBlownText()
{
    // the control's own caption until a language is loaded
    return GetArrayData(ARRAY_LANGUAGE_TEXTS) ? GetArrayText(ARRAY_LANGUAGE_TEXTS, TEXT_SHOW_BLOWN_HIGHLIGHTS)
                                              : "Show Blown Highlights";
}

// Pixels the render pushed to full white (all three source channels below F, all three
// output channels at F or above) as vertical stripes, white on odd columns; their share on
// the Info tab.
void MarkBlownHighlights(LightingRun &run)
{
    const int *cv = run.cv;
    const bool infoTab = cv[RC_SETTINGS_TAB] == 2;
    if (!(run.preview && cv[RC_SHOW_BLOWN] && run.state->dragState < DRAG_GATE)) {
        if (infoTab)
            run.window->SetText(RC_SHOW_BLOWN, ShowBlownText());
        return;
    }
    const int full = run.full;
    std::vector<int> src((size_t)run.w * 3), out((size_t)run.w * 3);
    int64_t blown = 0;
    for (int y = run.top; y < run.bottom; y++) {
        LoadSourceRow(run, y, src.data());
        LoadOutputRow(run, y, out.data());
        bool changed = false;
        for (int i = 0; i < run.w; i++) {
            const int *s = &src[(size_t)i * 3];
            int *o = &out[(size_t)i * 3];
            if (s[0] < full && s[1] < full && s[2] < full && o[0] >= full && o[1] >= full && o[2] >= full) {
                int v = (run.left + i) % 2 != 0 ? full : 0;
                o[0] = o[1] = o[2] = v;
                blown++;
                changed = true;
            }
        }
        if (changed)
            StoreOutputRow(run, y, out.data());
    }
    if (infoTab) {
        double pixels = (double)run.w * run.h;
        char text[600];
        snprintf(text, sizeof text, "%s: %.2f%%", ShowBlownText(), pixels > 0 ? blown * 100.0 / pixels : 0.0);
        run.window->SetText(RC_SHOW_BLOWN, text);
    }
}

// Dashed: white where the running coordinate is odd, black where it is even.
inline int DashColour(const LightingRun &run, int along) { return along % 2 != 0 ? run.full : 0; }

void DrawSplitLine(const LightingRun &run)
{
    if (!run.preview || !SplitShown(run.split) || run.maskView)
        return;
    const LightingState &st = *run.state;
    const int offX = run.multi ? 0 : SafeInt(st.splitOffsetX / run.zoom);
    const int offY = run.multi ? 0 : SafeInt(st.splitOffsetY / run.zoom);
    if (run.split == SPLIT_RIGHT || run.split == SPLIT_LEFT) {
        const int x = run.left + (run.right - run.left) / 2 + offX;
        for (int y = run.top; y < run.bottom; y++)
            PutOutputGrey(run, x, y, DashColour(run, y));
    } else {
        const int y = run.top + (run.bottom - run.top) / 2 + offY;
        for (int x = run.left; x < run.right; x++)
            PutOutputGrey(run, x, y, DashColour(run, x));
    }
}

int64_t IntSqrt64(int64_t n) { return n <= 0 ? 0 : (int64_t)sqrt((double)n); }

// A cross of 13 pixels with a black outline; for the selected spot the corners of a square
// and, unless a mask view is shown, the dashed outline of its ellipse.
void DrawSpot(const LightingRun &run, int n, bool selected)
{
    const int full = run.full;
    auto field = [n](int f) { return GetArrayCell(ARRAY_SPOT_TABLE, f, n, 0); };
    const int64_t shorter = run.imageWidth < run.imageHeight ? run.imageWidth : run.imageHeight;
    // held well inside the int range, so that the marker offsets cannot overflow
    const int cx = Clamp(field(SPOT_X) / run.zoom, -(1 << 28), 1 << 28);
    const int cy = Clamp(field(SPOT_Y) / run.zoom, -(1 << 28), 1 << 28);
    const int64_t radius = Clamp(field(SPOT_SIZE), 0, 10000) * shorter / ((int64_t)run.zoom * 10000);
    for (int d = -6; d <= 6; d++) {
        PutOutputGrey(run, cx + d, cy, full);
        PutOutputGrey(run, cx, cy + d, full);
        if (d * d >= 4 && d * d <= 25) {
            PutOutputGrey(run, cx + d, cy - 1, 0);
            PutOutputGrey(run, cx + d, cy + 1, 0);
            PutOutputGrey(run, cx - 1, cy + d, 0);
            PutOutputGrey(run, cx + 1, cy + d, 0);
        }
    }
    if (!selected)
        return;
    for (int d = -8; d <= 8; d++) {
        if (d >= -4 && d <= 4)
            continue;
        PutOutputGrey(run, cx + d, cy - 9, full);
        PutOutputGrey(run, cx + d, cy + 9, full);
        PutOutputGrey(run, cx - 9, cy + d, full);
        PutOutputGrey(run, cx + 9, cy + d, full);
        PutOutputGrey(run, cx + d, cy - 8, 0);
        PutOutputGrey(run, cx + d, cy + 8, 0);
        PutOutputGrey(run, cx - 8, cy + d, 0);
        PutOutputGrey(run, cx + 8, cy + d, 0);
    }
    const int *cv = run.cv;
    if (cv[RC_VIEW_N] || cv[RC_VIEW_P] || cv[RC_VIEW_S])
        return;
    const int ovality = Clamp(field(SPOT_OVALITY), 0, 100);
    const double phi = (Clamp(field(SPOT_ANGLE), -90, 90) + 180) * kDegree;
    const double sinP = sin(phi), cosP = cos(phi);
    for (int64_t dx = -radius; dx < radius; dx++) {
        const int64_t rr = IntSqrt64(radius * radius + (-dx * dx * 100) / (101 - ovality));
        if (rr == 0)
            continue;
        const int colour = ((cx + dx) / 4) % 2 != 0 ? full : 0;
        PutOutputGrey(run, cx + (int)(dx * cosP - rr * sinP), cy + (int)(rr * cosP + dx * sinP), colour);
        PutOutputGrey(run, cx + (int)(dx * cosP + rr * sinP), cy + (int)(dx * sinP - rr * cosP), colour);
    }
}

void DrawSpotMarkers(const LightingRun &run)
{
    const bool spotMode = run.mode == RDM_VIRTUAL_STUDIO || run.mode == RDM_VIRTUAL_STUDIO_PRO;
    if (!run.preview || !spotMode || !run.cv[RC_SPOT_MARKERS] || run.multiSplit || !GetArrayData(ARRAY_SPOT_TABLE))
        return;
    const int spots = GetArrayInfo(ARRAY_SPOT_TABLE, ARRAYINFO_HEIGHT);
    for (int n = 0; n < spots; n++)
        DrawSpot(run, n, n == run.state->selectedSpot);
}

// "%.3f s -> %.1f s" and, on the Histo tab, the histogram of the new preview.
void WriteTimingAndHistogram(LightingRun &run)
{
    LightingState &st = *run.state;
    if (st.dragState == DRAG_SPOT)
        return;
    const int t = run.window->ElapsedMs();
    char text[64];
    snprintf(text, sizeof text, "%.3f s -> %.1f s", t / 1000.0,
             WholeImageSeconds((double)run.imageWidth * run.imageHeight, (double)run.w * run.h, t));
    run.window->SetText(RC_RENDER_TIME, text);
    run.window->ReportProgress(0, 0);
    run.window->Redraw(RC_RENDER_TIME);
    if (run.preview && run.cv[RC_SETTINGS_TAB] == 1) {
        run.window->RedrawPreview();
        run.window->Dispatch(RDCMD_HISTOGRAM_STATS, EV_USER, 0);
        st.histogramCurrent = HISTOGRAM_CURRENT;
        run.window->Dispatch(RDCMD_SHOW_HISTOGRAM, EV_USER, 0);
    } else {
        st.histogramCurrent = 0;
    }
}

void ViewKeyOf(const LightingRun &run, int view[KEY_REMAP_Y + 1])
{
    const int entries[] = {run.zoom, run.left, run.top, run.right, run.bottom,
                           run.remapX || run.remapY ? run.split : 0, run.remapShiftX, run.remapShiftY};
    for (int i = 0; i <= KEY_REMAP_Y; i++)
        view[i] = entries[i];
}

// The bases now belong to this view. A render that did not build or reuse them (no local
// contrast, a mask view, the Preview switch off) leaves the key as it was, so that it never
// vouches for bases of another view; the final render, whose bases cover the whole image,
// clears it.
void WriteViewKey(const LightingRun &run)
{
    if (!run.preview) {
        ResetLightingRenderCache();
        return;
    }
    if (run.state->dragState != DRAG_IDLE || !run.basesCurrent)
        return;
    int view[KEY_REMAP_Y + 1];
    ViewKeyOf(run, view);
    for (int i = 0; i <= KEY_REMAP_Y; i++)
        PutArrayCell(ARRAY_MASK_CACHE_KEY, i, 0, 0, view[i]);
    const int *cv = run.cv;
    PutArrayCell(ARRAY_MASK_CACHE_KEY, KEY_RADIUS_A, 0, 0, cv[RC_LOCAL_CONTRAST_A] ? cv[RC_LOCAL_RADIUS_A] : -1);
    PutArrayCell(ARRAY_MASK_CACHE_KEY, KEY_RADIUS_B, 0, 0, cv[RC_LOCAL_CONTRAST_B] ? cv[RC_LOCAL_RADIUS_B] : -1);
}

// Row 0 := row 1; row 1 := the controls and the preview scale of this render.
void MoveUndo(const LightingRun &run)
{
    if (run.state->dragState != DRAG_IDLE)
        return;
    for (int i = 0; i < UNDO_CELLS; i++)
        PutArrayCell(ARRAY_UNDO_SNAPSHOT, i, 0, 0, GetArrayCell(ARRAY_UNDO_SNAPSHOT, i, 1, 0));
    for (int i = 0; i < UNDO_CELLS - 1; i++)
        PutArrayCell(ARRAY_UNDO_SNAPSHOT, i, 1, 0, run.fs->controlValues[i]);
    PutArrayCell(ARRAY_UNDO_SNAPSHOT, UNDO_CELLS - 1, 1, 0, run.zoom);
}

}   // namespace

double WholeImageSeconds(double wholePixels, double rendered, int ms)
{
    return wholePixels * ms / (rendered < 1 ? 1 : rendered) / 1000.0;
}

bool ViewKeyMatches(const LightingRun &run)
{
    if (!GetArrayData(ARRAY_MASK_CACHE_KEY))
        return false;
    int view[KEY_REMAP_Y + 1];
    ViewKeyOf(run, view);
    for (int i = 0; i <= KEY_REMAP_Y; i++)
        if (GetArrayCell(ARRAY_MASK_CACHE_KEY, i, 0, 0) != view[i])
            return false;
    return true;
}

void FinishRender(LightingRun &run)
{
    MarkBlownHighlights(run);
    DrawSplitLine(run);
    DrawSpotMarkers(run);
    WriteTimingAndHistogram(run);
    WriteViewKey(run);
    MoveUndo(run);
}
