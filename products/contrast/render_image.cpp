#include "products/contrast/render_image.h"
#include "products/contrast/compose.h"
#include "products/contrast/global_tables.h"
#include "products/contrast/layers.h"
#include "products/contrast/mix.h"
#include "products/contrast/render_run.h"
#include "framework/events.h"
#include "imaging/arrays.h"
#include "imaging/blur.h"
#include "imaging/edges.h"
#include "imaging/render_plane.h"
#include "imaging/threads.h"

#include <math.h>
#include <stdio.h>

namespace {

// What the mode asks of this render.
struct Needs {
    bool layer[LAYER_COUNT];   // Dynamic, Adaptive, Local
    bool noMix;                // the mode's strengths are all 0: the luminance is copied
    bool edgeMap;              // an Edges or Surface mix of a layer with strength above 0
};

Needs DecideNeeds(const int *cv)
{
    const int mode = cv[DC_MODE];
    const bool mixed = mode == DPM_NOVICE || mode == DPM_EXPERT;
    Needs n;
    n.layer[LAYER_DYNAMIC] = (mode == DPM_DYNAMIC_CONTRAST && cv[DC_DYNAMIC_INTENSITY] > 0) ||
                             (mixed && cv[DC_MIX_DYNAMIC] > 0);
    n.layer[LAYER_ADAPTIVE] = (mode == DPM_ADAPTIVE_CONTRAST && cv[DC_ADAPTIVE_INTENSITY] > 0) ||
                              (mixed && cv[DC_MIX_ADAPTIVE] > 0);
    n.layer[LAYER_LOCAL] = (mode == DPM_LOCAL_CONTRAST && cv[DC_LOCAL_INTENSITY] > 0) ||
                           (mixed && cv[DC_MIX_LOCAL] > 0);
    n.noMix = (mode == DPM_DYNAMIC_CONTRAST && cv[DC_DYNAMIC_INTENSITY] == 0) ||
              (mode == DPM_ADAPTIVE_CONTRAST && cv[DC_ADAPTIVE_INTENSITY] == 0) ||
              (mode == DPM_LOCAL_CONTRAST && cv[DC_LOCAL_INTENSITY] == 0) ||
              (mixed && cv[DC_MIX_DYNAMIC] == 0 && cv[DC_MIX_ADAPTIVE] == 0 && cv[DC_MIX_LOCAL] == 0);
    auto edges = [](int m) { return m == MIX_EDGES || m == MIX_SURFACE; };
    n.edgeMap = (cv[DC_MIX_DYNAMIC] > 0 && edges(cv[DC_DYNAMIC_MIX])) ||
                (cv[DC_MIX_ADAPTIVE] > 0 && edges(cv[DC_ADAPTIVE_MIX])) ||
                (cv[DC_MIX_LOCAL] > 0 && edges(cv[DC_LOCAL_MIX]));
    return n;
}

// The arrays that live for one render (the layers and their keys excepted).
void FreeRenderArrays()
{
    for (int slot : {DP_ARRAY_MIXED_LUMINANCE, DP_ARRAY_SCRATCH, DP_ARRAY_TONE_TABLE, DP_ARRAY_RADIUS_EDGES,
                     DP_ARRAY_LUMINANCE, DP_ARRAY_MIX_EDGES, DP_ARRAY_CONTRAST_CURVE})
        FreeArray(slot);
}

void FreeLayers()
{
    for (int layer = 0; layer < LAYER_COUNT; layer++) FreeArray(LayerSlot(layer));
}

// Step 4: Y of every source pixel of the rectangle, through the Brighten table when Brighten is
// on, into array 7. Leaves the rows added to done.
template <typename T>
bool BuildLuminancePlane(DepthonRun &run)
{
    if (!AllocArray(DP_ARRAY_LUMINANCE, run.w, run.h, 1, run.cellBytes))
        return false;
    const int brighten = run.cv[DC_BRIGHTEN];
    const std::vector<uint16_t> table = brighten != 0 ? BrightenTable(BrightenExponent(brighten), run.sixteen)
                                                      : std::vector<uint16_t>();
    const int last = (int)table.size() - 1;
    const Plane<T> plane = PlaneOf<T>(run.fs);
    T *plane7 = (T *)GetArrayData(DP_ARRAY_LUMINANCE);
    const int w = run.w;
    bool done = RunRowPass(run, run.h, [&](int r) {
        const T *src = plane.src + (ptrdiff_t)r * plane.srcRow;
        T *out = plane7 + (size_t)r * w;
        for (int x = 0; x < w; x++, src += plane.srcChannels) {
            int Y = (int)((299 * (int64_t)src[0] + 587 * (int64_t)src[1] + 114 * (int64_t)src[2]) / 1000);
            if (last >= 0) Y = table[Y < last ? Y : last];
            out[x] = (T)Y;
        }
    });
    if (done)
        run.progress.done += run.h;
    return done;
}

// Step 5: the layers the mode needs and the last preview did not leave. A layer's key is
// cleared before its build and written only once the build has finished, so that neither a
// half-built layer nor the partly overwritten one of an earlier key is ever reused.
bool BuildLayers(DepthonRun &run, const Needs &needs, const bool cached[LAYER_COUNT])
{
    static bool (*const kBuilders[LAYER_COUNT])(DepthonRun &) = {BuildDynamicLayer, BuildAdaptiveLayer,
                                                                  BuildLocalLayer};
    for (int layer = 0; layer < LAYER_COUNT; layer++) {
        if (!needs.layer[layer] || cached[layer])
            continue;
        if (run.preview)
            ClearLayerKey(layer);
        if (!kBuilders[layer](run))
            return false;
        if (run.preview) {
            int key[LAYER_KEY_FIELDS];
            CurrentLayerKey(*run.fs, run.fs->controlValues, layer, key);
            WriteLayerKey(layer, key);
        }
    }
    return true;
}

// Step 6: the MixedLuminance in array 0.
bool MixLuminance(DepthonRun &run, const Needs &needs)
{
    if (!AllocArray(DP_ARRAY_MIXED_LUMINANCE, run.w, run.h, 1, run.cellBytes))
        return false;
    if (run.cv[DC_MODE] == DPM_GLOBAL_CONTRAST || needs.noMix)
        return CopyArray(DP_ARRAY_LUMINANCE, DP_ARRAY_MIXED_LUMINANCE) != 0;
    if (needs.edgeMap) {
        if (!AllocArray(DP_ARRAY_MIX_EDGES, run.w, run.h, 1, run.cellBytes))
            return false;
        FillArray(DP_ARRAY_MIX_EDGES, 0);   // the outermost ring, which the edge filter leaves alone
        ComputeSobelEdges(DP_ARRAY_LUMINANCE, DP_ARRAY_MIX_EDGES, SOBEL_MAGNITUDE, 0, 0, 0, 0, run.threads);
        BlurGaussian(DP_ARRAY_MIX_EDGES, 60 / run.scale, 1, run.threads);
    }
    if (!MixLayers(run, DP_ARRAY_LUMINANCE, DP_ARRAY_DYNAMIC_LAYER, DP_ARRAY_ADAPTIVE_LAYER, DP_ARRAY_LOCAL_LAYER,
                   DP_ARRAY_MIXED_LUMINANCE, DP_ARRAY_MIX_EDGES, needs.edgeMap, run.threads))
        CopyArray(DP_ARRAY_LUMINANCE, DP_ARRAY_MIXED_LUMINANCE);   // a layer went missing: no mix
    if (run.progress.cancelled)
        return false;
    run.progress.done += run.h;
    return true;
}

// Steps 8 to 10: the global tables, the curve and the compose.
bool Compose(DepthonRun &run)
{
    int *cv = run.cv;
    if ((cv[DC_STRETCH] > 0 || cv[DC_EQUALIZE] > 0) && !BuildToneTable(run))
        return false;
    if (cv[DC_S_CONTRAST] != 0 || cv[DC_H_CONTRAST] != 0) {
        if (cv[DC_CONTRAST_LINK] && cv[DC_S_CONTRAST] != cv[DC_H_CONTRAST]) {
            // the single Contrast slider drives both
            run.port->SetValue(DC_H_CONTRAST, cv[DC_S_CONTRAST]);
            cv[DC_H_CONTRAST] = cv[DC_S_CONTRAST];
        }
        if (!BuildContrastCurve(run, cv[DC_S_CONTRAST], cv[DC_H_CONTRAST]))
            return false;
    }
    RunRenderThreads(run, DP_ARRAY_MIXED_LUMINANCE, DP_ARRAY_TONE_TABLE, DP_ARRAY_CONTRAST_CURVE,
                     run.port->GetBackColour(DC_COLOR1_BOX), run.port->GetBackColour(DC_COLOR2_BOX), gHostMaskUsable,
                     run.threads);
    return !run.progress.cancelled;
}

// Step 11: "%.3f s -> %.1f s", the time of this render and the estimate for the whole image.
void WriteTiming(DepthonRun &run)
{
    const int t = run.port->ElapsedMs();
    const int64_t rendered = (int64_t)run.w * run.h;
    const double ratio = rendered > 0 ? (double)((int64_t)run.imageW * run.imageH / rendered) : 1;
    double estimate = t * ratio / 1000;
    if (run.envelopeMs >= 0) {
        // The range envelope's cost grows with its radius, which the whole image has scale
        // times larger; without a radius at the preview's scale the factor is the scale itself.
        const int tA = run.envelopeMs;
        int n = GetCpuCount();
        if (n > 1) n = (int)(0.9 * n);
        if (n < 1) n = 1;
        const int minSide = run.imageW < run.imageH ? run.imageW : run.imageH;
        const int R = run.cv[DC_LOCAL_RADIUS] * minSide / 100, Rp = R / run.scale;
        const double factor = Rp > 0 ? sqrt((double)R * R) / sqrt((double)Rp * Rp) : (double)run.scale;
        estimate = (t - tA) * ratio / 1000 + factor * 2 / n * tA * ratio / 1000;
    }
    char text[64];
    snprintf(text, sizeof text, "%.3f s -> %.1f s", t / 1000.0, estimate);
    run.port->SetText(DC_RENDER_TIME, text);
    run.port->ReportProgress(0, 100);
    run.port->Redraw(DC_RENDER_TIME);
}

// Step 12: pixels the render blew out (every channel at T - 1 or above where the source had none
// there) striped white and black; their share on the Info sheet.
template <typename T>
void MarkBlownHighlights(DepthonRun &run)
{
    const int *cv = run.cv;
    const bool info = cv[DC_INFO_TAB] == 2;
    if (!(run.preview && cv[DC_PREVIEW] && cv[DC_SHOW_BLOWN])) {
        if (info)
            run.port->SetText(DC_SHOW_BLOWN, run.port->ShortText(93));
        return;
    }
    const Plane<T> plane = PlaneOf<T>(run.fs);
    const int limit = run.T - 1;
    int64_t count = 0;
    for (int y = run.top; y < run.top + run.h; y++)
        for (int x = run.left; x < run.left + run.w; x++) {
            int s[3], o[3];
            plane.ReadSource(x, y, s);
            plane.ReadOutput(x, y, o);
            if (s[0] < limit && s[1] < limit && s[2] < limit && o[0] >= limit && o[1] >= limit && o[2] >= limit) {
                const int v = x % 2 == 0 ? run.T : 0;
                const int grey[3] = {v, v, v};
                plane.Write(x, y, grey);
                count++;
            }
        }
    if (info) {
        char text[128];
        const double share = run.w > 0 && run.h > 0 ? count * 100.0 / ((double)run.w * run.h) : 0;
        snprintf(text, sizeof text, "%s: %.2f%%", run.port->ShortText(93), share);
        run.port->SetText(DC_SHOW_BLOWN, text);
    }
}

// Step 13: the split line, dotted 255 s and 0.
template <typename T>
void DrawSplitLine(DepthonRun &run)
{
    const int *cv = run.cv;
    const int split = cv[DC_SPLIT_VIEW];
    if (!(run.preview && cv[DC_PREVIEW] && split > 1))
        return;
    const bool multi = cv[DC_MULTI] != 0;
    const DepthonState &st = *run.state;
    const int offX = multi ? 0 : (int)(st.splitOffsetX / run.scale);
    const int offY = multi ? 0 : (int)(st.splitOffsetY / run.scale);
    const Plane<T> plane = PlaneOf<T>(run.fs);
    const int light = 255 * run.s;
    if (split == SPLIT_RIGHT || split == SPLIT_LEFT) {
        const int x = run.left + run.w / 2 + offX;
        for (int y = run.top; y < run.top + run.h; y++) {
            const int v = y % 2 != 0 ? light : 0, p[3] = {v, v, v};
            plane.Write(x, y, p);
        }
    } else {
        const int y = run.top + run.h / 2 + offY;
        for (int x = run.left; x < run.left + run.w; x++) {
            const int v = x % 2 != 0 ? light : 0, p[3] = {v, v, v};
            plane.Write(x, y, p);
        }
    }
}

// Step 14: the histogram of the Histo sheet.
void RefreshHistogram(DepthonRun &run)
{
    DepthonState &st = *run.state;
    if (!run.preview || run.cv[DC_INFO_TAB] != 1) {
        st.histogramCurrent = 0;
        return;
    }
    run.port->RedrawPreview();
    run.port->Dispatch(DPCMD_HISTOGRAM_STATS, EV_USER, 0);
    st.histogramCurrent = HISTOGRAM_CURRENT;
    run.port->Dispatch(DPCMD_SHOW_HISTOGRAM, EV_USER, 0);
}

// Steps 4 to 10; false when the render ends there (a cancel, or an array that could not be had).
bool Process(DepthonRun &run, const Needs &needs, const bool cached[LAYER_COUNT])
{
    if (!(run.sixteen ? BuildLuminancePlane<uint16_t>(run) : BuildLuminancePlane<uint8_t>(run)))
        return false;
    if (!BuildLayers(run, needs, cached))
        return false;
    if (!MixLuminance(run, needs))
        return false;
    if (!run.preview)
        FreeLayers();
    FreeArray(DP_ARRAY_MIX_EDGES);
    FreeArray(DP_ARRAY_LUMINANCE);
    if (!Compose(run))
        return false;
    FreeRenderArrays();
    return true;
}

}   // namespace

int RenderDepthon(FilterState *fs, DepthonRenderPort &port)
{
    port.StartClock();
    DepthonRun run;
    SetUpDepthonRun(run, fs, port);
    const int *cv = run.cv;
    const Needs needs = DecideNeeds(cv);

    // Step 2: the layers the last preview left.
    bool cached[LAYER_COUNT] = {false, false, false};
    if (run.preview) {
        for (int layer = 0; layer < LAYER_COUNT; layer++) {
            int key[LAYER_KEY_FIELDS];
            CurrentLayerKey(*fs, fs->controlValues, layer, key);
            cached[layer] = LayerIsCached(layer, key);
        }
    } else {
        FreeArray(DP_ARRAY_LAYER_KEYS);
    }
    int total = 2 * run.h;
    if (needs.layer[LAYER_ADAPTIVE] && !cached[LAYER_ADAPTIVE])
        total += 3 * run.h + run.w;
    if (needs.layer[LAYER_LOCAL] && !cached[LAYER_LOCAL])
        total += (cv[DC_LOCAL_SHADOWS] > 0 ? 4 : 3) * run.h;
    run.progress.total = total;

    // Step 3: the processing gate. Dragging the split line shows the source with the line.
    if (!run.preview || (cv[DC_PREVIEW] && run.state->dragState == DRAG_IDLE)) {
        if (!Process(run, needs, cached)) {
            // the render ends here: nothing of it is kept but the layers a preview finished
            FreeRenderArrays();
            if (!run.preview)
                FreeLayers();
            return 1;
        }
    }

    WriteTiming(run);
    if (run.sixteen) {
        MarkBlownHighlights<uint16_t>(run);
        DrawSplitLine<uint16_t>(run);
    } else {
        MarkBlownHighlights<uint8_t>(run);
        DrawSplitLine<uint8_t>(run);
    }
    RefreshHistogram(run);
    return 1;
}

int PrepareDepthonRender(FilterState *fs, DepthonRenderPort &port)
{
    if (fs->controlValues[DC_INFO_TAB] == 2)
        port.ShowImageInfo(DC_IMAGE_INFO);
    return 0;
}
