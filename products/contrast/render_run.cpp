/*
 * Turns the filter state into the fixed values one render works with. SetUpDepthonRun has to come
 * before the passes: it clamps the controls into run.cv, derives depth, view and rectangle from
 * the state, and resets progress and cancel. The row passes then get their part count from
 * run.threads through RenderParts.
 */
#include "products/contrast/render_run.h"
#include "imaging/threads.h"

#include <string.h>

namespace {
// The sliders and combo boxes the render computes with, and their ranges.
struct ControlRange {
    int id, lo, hi;
};
// Each id indexes the control array unchecked, so it must stay below MAX_CONTROL_SLOTS, and lo
// must not exceed hi.
const ControlRange kRenderRanges[] = {
    {DC_MODE, 0, 7},
    {DC_DETAIL, 20, 320},
    {DC_STRENGTH, 0, 100},
    {DC_VARIATION, 0, 100},
    {DC_DYNAMIC_HIGHLIGHTS, 0, 100},
    {DC_DYNAMIC_SHADOWS, 0, 100},
    {DC_DYNAMIC_INTENSITY, 0, 100},
    {DC_COMPRESS, 0, 200},
    {DC_EXPAND, 0, 200},
    {DC_LOCAL_RADIUS, 0, 160},
    {DC_SOFT_LIGHT, 0, 100},
    {DC_LOCAL_SHADOWS, 0, 100},
    {DC_LOCAL_INTENSITY, 0, 100},
    {DC_ADAPTIVE_RADIUS, 5, 160},
    {DC_RANGE, 1, 100},
    {DC_ADAPTIVE_HIGHLIGHTS, -100, 100},
    {DC_ADAPTIVE_SHADOWS, -100, 100},
    {DC_BOOST, 0, 100},
    {DC_SOFTEN, 0, 100},
    {DC_ADAPTIVE_INTENSITY, 0, 100},
    {DC_SPLIT_VIEW, 0, 5},
    {DC_S_CONTRAST, -100, 100},
    {DC_STRETCH, 0, 128},
    {DC_EQUALIZE, 0, 100},
    {DC_POLARIZE, -100, 100},
    {DC_H_CONTRAST, -100, 100},
    {DC_BRIGHTEN, -300, 300},
    {DC_COLOR2_PROTECT, 0, 128},
    {DC_COLOR1_PROTECT, 0, 128},
    {DC_SAT_METHOD, 0, 11},
    {DC_SAT_MASK, 0, 100},
    {DC_SATURATION, -100, 100},
    {DC_HIGHLIGHT_PROTECT, 0, 255},
    {DC_SHADOW_PROTECT, 0, 255},
    {DC_FADE, 0, 100},
    {DC_MIX_DYNAMIC, 0, 100},
    {DC_MIX_ADAPTIVE, 0, 100},
    {DC_MIX_LOCAL, 0, 100},
    {DC_DYNAMIC_MIX, 0, 4},
    {DC_ADAPTIVE_MIX, 0, 4},
    {DC_LOCAL_MIX, 0, 4},
    {DC_INFO_TAB, 0, 3},
};
}   // namespace

void ReadRenderControls(const int *controlValues, int *controls)
{
    memcpy(controls, controlValues, sizeof(int) * MAX_CONTROL_SLOTS);
    for (const ControlRange &r : kRenderRanges) {
        int &v = controls[r.id];
        // A stored DC_ADAPTIVE_RADIUS of 0 becomes 5, and a DC_BRIGHTEN of -400 becomes -300.
        v = v < r.lo ? r.lo : v > r.hi ? r.hi : v;
    }
}

int RenderParts(int threaded)
{
    if (threaded <= 0)
        return 1;
    int n = GetCpuCount();
    // One processor gives 1 part, 6 give 6, and 24 give 16.
    return n < 2 ? 1 : n > 16 ? 16 : n;
}

int DepthonRun::Parts() const { return RenderParts(threads); }

void SetUpDepthonRun(DepthonRun &run, FilterState *fs, DepthonRenderPort &port)
{
    run.fs = fs;
    run.state = &DepthonStateOf(fs);
    run.port = &port;
    ReadRenderControls(fs->controlValues, run.cv);
    run.sixteen = fs->imageMode > 9;
    run.s = run.sixteen ? 128 : 1;
    // Not 255 * s at 16 bits: that is 32640, while the top value is 32768.
    run.T = run.sixteen ? 32768 : 255;
    run.cellBytes = run.sixteen ? 2 : 1;
    run.preview = fs->previewFlag != 0;
    // Later steps divide by scale, so a zoom below 1 counts as 1.
    run.scale = run.preview && fs->zoom >= 1 ? fs->zoom : 1;
    const WorkRect &r = fs->workRect;
    run.left = r.left;
    // right and bottom are exclusive: left 10 and right 110 give w = 100, columns 10 to 109.
    run.top = r.top;
    run.w = r.right - r.left;
    run.h = r.bottom - r.top;
    run.imageW = fs->imageWidth;
    run.imageH = fs->imageHeight;
    run.threads = run.cv[DC_MULTI_CPU_OFF] ? 0 : 1;
    run.progress.port = &port;
    run.progress.done = 0;
    // Holds until RenderDepthon has summed the rows of the passes it needs.
    run.progress.total = 1;
    run.progress.cancelled = false;
    // Negative means no envelope was timed; WriteTiming then scales the whole time by area alone.
    run.envelopeMs = -1;
}
