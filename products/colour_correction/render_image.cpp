/*
 * Drives one render from set-up to read-outs, and supplies the line runner and statistics merge
 * for the passes. SetUp turns the control values and the host's image fields into a RenderRun,
 * which the stages then take by reference; results meant to outlast the render go into the
 * TintoraState inside the FilterState. A pass that returns false ends the render at once, while a
 * closed drag gate or a switched-off preview skips the passes but still goes through Finish.
 */
#include "products/colour_correction/render_image.h"
#include "products/colour_correction/colour_models.h"
#include "products/colour_correction/cast_pass.h"
#include "products/colour_correction/colour_temperature.h"
#include "products/colour_correction/levels_pass.h"
#include "products/colour_correction/render_run.h"
#include "products/colour_correction/render_tables.h"
#include "products/colour_correction/split_views.h"
#include "products/colour_correction/tone_pass.h"
#include "framework/events.h"
#include "imaging/arrays.h"
#include "imaging/colour.h"
#include "imaging/pixels.h"
#include "imaging/random.h"
#include "imaging/threads.h"

#include <stdio.h>
#include <string.h>

// ------------------------------------------------------------------ parts and statistics

int Dither::Next() { return DrawRandomFrom(state) % 2; }

namespace {
// One pass's job, shared by its parts. It lives on the stack of RunLinesImpl, so no part may touch
// it after that returns.
struct LineJob {
    RenderRun *run;
    int count, unit, parts;
    void (*line)(void *, int, int);
    void *context;
};

void RunLinePart(int part, void *c)
{
    LineJob &job = *(LineJob *)c;
    RenderRun &run = *job.run;
    for (int index = part; index < job.count; index += job.parts) {
        if (run.aborted)
            return;
        // Progress is reported from one part, so these window calls do not overlap. Part 0's own
        // index stands for the whole pass, as the parts advance through interleaved lines.
        if (part == 0 && run.window->ReportProgress(run.workDone + index * job.unit, run.workTotal) != 0) {
            run.aborted = true;
            return;
        }
        job.line(job.context, index, part);
    }
}

void DecideLineParts(int count, void *c) { ((LineJob *)c)->parts = count; }
}   // namespace

// With one part the lines run in order on the calling thread. Nothing is returned and workDone is
// not advanced here, so a cancel shows only in run.aborted.
void RunLinesImpl(RenderRun &run, int count, int unit, void (*line)(void *, int, int), void *context)
{
    LineJob job{&run, count, unit, run.parts, line, context};
    if (run.parts <= 1)
        RunLinePart(0, &job);
    else
        RunParts(run.parts, RunLinePart, &job, DecideLineParts);
}

// Takes no lock, so the parts must have ended. Both targets are added to, not overwritten: the
// histogram row keeps whatever it held before. A negative row leaves the histogram out, a missing
// or too low array is skipped, and bins beyond its width are dropped.
void MergeStatistics(RenderRun &run, std::vector<PartStatistics> &parts, int row, bool means)
{
    if (row >= 0) {
        int width = GetArrayInfo(ARRAY_LEVELS_HISTOGRAM, ARRAYINFO_WIDTH);
        int32_t *data = (int32_t *)GetArrayData(ARRAY_LEVELS_HISTOGRAM);
        if (data && GetArrayInfo(ARRAY_LEVELS_HISTOGRAM, ARRAYINFO_HEIGHT) > row)
            for (PartStatistics &p : parts)
                for (int i = 0; i < (int)p.histogram.size() && i < width; i++)
                    data[(size_t)row * width + i] += (int32_t)p.histogram[i];
    }
    if (means)
        for (PartStatistics &p : parts) {
            run.state->meanSum += p.meanSum;
            run.state->meanCount += p.meanCount;
        }
}

// ------------------------------------------------------------------ set-up

namespace {
// The ranges of the controls the render computes with: a value a damaged file or window state
// brought in is held in them, so that the arithmetic stays within its bounds.
struct ControlRange {
    int control, lo, hi;
};
// Controls not listed here reach the passes as stored. Contrast has its widest range here;
// ReadControls narrows it.
const ControlRange kControlRanges[] = {
    {TC_ADJUST_CAST, -100, 100},      {TC_COLOUR_SLIDER_1, 0, 9000},   {TC_EXPOSURE, -300, 300},
    {TC_EXPOSURE_FIX, 0, 11},         {TC_SENSITIVITY, -100, 100},     {TC_AUTO_CONTRAST, 0, 8},
    {TC_SPLIT_VIEW, 0, 16},           {TC_MEASURE_METHOD, 0, 7},       {TC_CONTRAST, -100, 1500},
    {TC_HIGHLIGHTS, -64, 64},         {TC_SHADOWS, -64, 64},           {TC_H_CONTRAST, -64, 64},
    {TC_S_CONTRAST, -64, 64},         {TC_SAT_METHOD, 0, 11},          {TC_SATURATION, -100, 100},
    {TC_CAST_TYPE, 0, 10},            {TC_COLOUR_MODEL, 0, 5},         {TC_CAST_HIGHLIGHTS, -100, 100},
    {TC_CAST_SHADOWS, -100, 100},
};
}   // namespace

static void ReadControls(RenderRun &run, const int *values)
{
    // The source must hold MAX_CONTROL_SLOTS ints. Clamping this copy leaves the stored control
    // values untouched.
    memcpy(run.controls, values, sizeof run.controls);
    for (const ControlRange &r : kControlRanges) {
        int &v = run.controls[r.control];
        v = v < r.lo ? r.lo : v > r.hi ? r.hi : v;
    }
    // Contrast runs -100..100 while Auto Contrast is Manual
    int &contrast = run.controls[TC_CONTRAST];
    // Must follow the loop, which clamps Auto Contrast itself. A stored Contrast of 400 becomes
    // 100 under Manual and stays 400 otherwise.
    if (run.controls[TC_AUTO_CONTRAST] == ACON_MANUAL)
        contrast = contrast < -100 ? -100 : contrast > 100 ? 100 : contrast;
    // Points into run itself, so run must stay in place while cv is in use.
    run.cv = run.controls;
}

// A host that is not listed renders without the mask, even when the window offers one.
static bool MaskSignature(int signature)
{
    static const uint32_t kHosts[] = {
        'P' << 24 | 'S' << 16 | 'P' << 8 | 'I', 'D' << 24 | 'A' << 16 | 'D' << 8 | '6',
        'U' << 24 | 'P' << 16 | '2' << 8 | '0', '8' << 24 | 'B' << 16 | 'I' << 8 | 'M', 5573004,
    };
    for (uint32_t host : kHosts)
        if ((uint32_t)signature == host)
            return true;
    return false;
}

// A sample area in render coordinates: corners truncated and divided by the zoom, sorted,
// clamped into the image.
static Rect4 AreaInRender(const RenderRun &run, const double corners[4])
{
    // Truncation comes before the integer division: corners 301.7 and 99.2 at zoom 3 give 100 and
    // 33, which are then swapped.
    int x0 = TruncatedInt(corners[0]) / run.zoom, x1 = TruncatedInt(corners[1]) / run.zoom;
    int y0 = TruncatedInt(corners[2]) / run.zoom, y1 = TruncatedInt(corners[3]) / run.zoom;
    if (x1 < x0) { int t = x0; x0 = x1; x1 = t; }
    if (y1 < y0) { int t = y0; y0 = y1; y1 = t; }
    auto clampX = [&](int x) { return x < 0 ? 0 : x > run.imageWidth - 1 ? run.imageWidth - 1 : x; };
    auto clampY = [&](int y) { return y < 0 ? 0 : y > run.imageHeight - 1 ? run.imageHeight - 1 : y; };
    // The corners arrive as x0, x1, y0, y1, but Rect4 takes x0, y0, x1, y1.
    return {clampX(x0), clampY(y0), clampX(x1), clampY(y1)};
}

// The order matters: the controls are read before cv is used, and the zoom and image size are set
// before AreaInRender divides and clamps by them.
static void SetUp(RenderRun &run, FilterState *fs, TintoraWindowPort &window)
{
    run.fs = fs;
    run.state = &TintoraStateOf(fs);
    run.window = &window;
    ReadControls(run, fs->controlValues);
    const int *cv = run.cv;
    run.sixteen = fs->imageMode > 9;
    run.s = run.sixteen ? 128 : 1;
    // At 16 bits full white is 255 * 128 = 32640, not the top of the integer range.
    run.full = 255 * run.s;
    run.preview = fs->previewFlag != 0;
    run.zoom = fs->zoom >= 1 ? fs->zoom : 1;
    const WorkRect &r = fs->workRect;
    run.rL = r.left, run.rR = r.right, run.rT = r.top, run.rB = r.bottom;
    run.w = run.rR - run.rL, run.h = run.rB - run.rT;
    run.imageWidth = fs->areaWidth, run.imageHeight = fs->areaHeight;
    run.wholeVisible = run.rL == 0 && run.rT == 0 && run.rR == run.imageWidth && run.rB == run.imageHeight;

    int fixMode = cv[TC_EXPOSURE_FIX], split = cv[TC_SPLIT_VIEW];
    run.toneNeeded = fixMode != EXFIX_OFF || split == SPLIT_EXPOSURE_STRIPES || cv[TC_HIGHLIGHTS] != 0 ||
                     cv[TC_SHADOWS] != 0;
    // Exposure alone asks for the levels pass only if the tone pass is not needed anyway: with
    // Contrast 0, Exposure 50 needs levels, but adding Highlights 10 leaves just the tone pass.
    run.levelsNeeded = cv[TC_CONTRAST] != 0 || (cv[TC_EXPOSURE] != 0 && !run.toneNeeded);
    run.multi = cv[TC_MULTI] != 0 && split >= 2;
    run.useMask = run.preview && window.HostGivesMask() && MaskSignature(fs->hostSignature);

    window.StartClock();
    // MergeStatistics adds to these sums, so they restart before the passes. A render of a partial
    // view keeps the earlier sums.
    if (fixMode >= EXFIX_MILD && run.wholeVisible)
        run.state->meanSum = run.state->meanCount = 0;
    run.seed = window.DitherSeed();
    int parts = window.PartCount();
    run.parts = parts < 1 ? 1 : parts > 16 ? 16 : parts;
    run.area[0] = AreaInRender(run, run.state->sampleArea1);
    run.area[1] = AreaInRender(run, run.state->sampleArea2);
    run.region = CorrectedRegion(run);
}

// ------------------------------------------------------------------ after the passes

// "%.3f s -> %.1f s": this render's time and the estimate for the whole image (in doubles:
// a render rectangle below 1000 pixels would otherwise divide by 0).
static void WriteTiming(RenderRun &run)
{
    // Read first, so the window calls below do not count as render time.
    int t = run.window->ElapsedMs();
    run.window->ReportProgress(0, 0);
    double whole = (double)run.fs->filterRectWidth * run.fs->filterRectHeight;
    double rendered = (double)run.w * run.h;
    if (rendered < 1)
        rendered = 1;
    char text[64];
    // For example, 500 x 400 pixels in 50 ms and a whole image of 4000 x 3000 give "0.050 s -> 3.0
    // s".
    snprintf(text, sizeof text, "%.3f s -> %.1f s", t / 1000.0, whole * t / rendered / 1000.0);
    run.window->SetText(TC_RENDER_TIME, text);
}

// The name of the light source (temperature model) or of the selected box's hue.
static void WriteColourName(RenderRun &run)
{
    const int *cv = run.cv;
    TintoraState &st = *run.state;
    int row;
    if (cv[TC_COLOUR_MODEL] == MODEL_COLOR_TEMPERATURE) {
        // A slider value of 5000 falls in the row starting at 4500, "Daylight".
        row = KelvinNameRow(cv[TC_COLOUR_SLIDER_1]);
    } else {
        uint32_t c = (uint32_t)(st.selectedColorBox == 1 ? st.sourceColor : st.targetColor);
        row = HueNameRow(BoxRgbToHsl(GetRed(c), GetGreen(c), GetBlue(c), 0));
    }
    run.window->SetText(TC_COLOUR_NAME, GetArrayText(ARRAY_LANGUAGE_TEXTS, row));
}

// Off the histogram tab the flag is cleared; on it, a final render or a drag leaves the flag as it
// was.
static void RefreshHistogram(RenderRun &run)
{
    TintoraState &st = *run.state;
    if (run.cv[TC_SETTINGS_TAB] != 1 || run.cv[TC_MODE] != 1) {
        st.histogramCurrent = 0;
        return;
    }
    if (run.preview && st.dragState < DRAG_GATE) {
        run.window->RedrawPreview();
        run.window->Dispatch(TNCMD_HISTOGRAM_STATS, EV_USER, 0);
        st.histogramCurrent = HISTOGRAM_CURRENT;
        run.window->Dispatch(TNCMD_SHOW_HISTOGRAM, EV_USER, 0);
    }
}

// After an idle preview: row 1 of the snapshot (controls 0..127 with the two boxes' colours,
// and the preview scale) moves to row 0 and takes the current values.
static void TakeUndoSnapshot(RenderRun &run)
{
    TintoraState &st = *run.state;
    if (!run.preview || st.dragState != DRAG_IDLE)
        return;
    // The skip is used up by one idle preview and spares only the button; the snapshot below is
    // still taken.
    if (st.undoSkip == UNDO_SKIP_NEXT)
        st.undoSkip = 0;
    else if (run.cv[TC_MODE] == 1)
        run.window->SetState(TC_UNDO, -1);
    const int slot = ARRAY_CAST_UNDO_SNAPSHOT;
    // Row 1 must move before it is overwritten, or both rows would hold the current values. Cell
    // 128 carries the preview scale.
    for (int i = 0; i <= 128; i++)
        PutArrayCell(slot, i, 0, 0, GetArrayCell(slot, i, 1, 0));
    for (int i = 0; i < 128; i++) {
        int v = run.fs->controlValues[i];
        // The two box colours are taken from the window's controls, not from the stored control
        // values.
        if (i == TC_SOURCE_BOX || i == TC_TARGET_BOX)
            v = run.window->GetBackColour(i);
        PutArrayCell(slot, i, 1, 0, v);
    }
    PutArrayCell(slot, 128, 1, 0, run.zoom);
}

static void Finish(RenderRun &run)
{
    DrawOverlays(run);
    WriteTiming(run);
    if (run.preview && run.state->dragState < DRAG_GATE)
        WriteColourName(run);
    WriteSampleAreaAdvice(run);
    RefreshHistogram(run);
    TakeUndoSnapshot(run);
    run.window->Redraw(TC_HELP_UPDATING);
}

// ------------------------------------------------------------------ the render

int RenderColourCorrection(FilterState *fs, TintoraWindowPort &window)
{
    // The braces zero the flags, so a render that skips SettleCastColour reaches Finish with
    // castMeasured and castPassNeeded false.
    RenderRun run{};
    SetUp(run, fs, window);
    const int *cv = run.cv;
    TintoraState &st = *run.state;
    // during a drag the preview shows the source with the overlays
    bool gateOpen = !(st.dragState >= DRAG_GATE && !(cv[TC_INSTANT_PREVIEW] && st.dragState >= DRAG_MOVE_AREA));
    // With Instant Preview on, drag states 91 to 98 still close the gate and 99 upwards open it;
    // with it off, everything from 91 closes it.
    if (gateOpen) {
        // Comes before the work total, which already depends on castPassNeeded, and runs even when
        // the preview switch is off.
        SettleCastColour(run);
        // the Preview switch compares in the window only: a saved image always carries the effect
        if (cv[TC_PREVIEW] || !run.preview) {
            // The cast and levels passes count rows, the tone pass columns: levels and tone on 600
            // x 400 pixels make 400 + 600 = 1000 units.
            run.workTotal = (run.castPassNeeded ? run.h : 0) + (run.levelsNeeded ? run.h : 0) +
                            (run.toneNeeded ? run.w : 0);
            // Leaving here bypasses Finish, so a cancelled render writes no timing and takes no
            // undo snapshot.
            if (run.castPassNeeded && !RunCastPass(run))
                return 1;
            if (run.levelsNeeded && !RunLevelsPass(run))
                return 1;
            if (run.toneNeeded) {
                // The analysis precedes the question whether the tone pass runs, so that
                // TonePassRuns can take its result into account.
                AnalyseExposureFix(run);
                if (TonePassRuns(run) && !RunTonePass(run))
                    return 1;
            }
        }
    }
    Finish(run);
    return 1;
}
