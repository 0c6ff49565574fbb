#include "products/lighting/render_image.h"
#include "products/lighting/masks.h"
#include "products/lighting/render_overlays.h"
#include "products/lighting/render_passes.h"
#include "products/lighting/render_run.h"
#include "products/lighting/tone_tables.h"
#include "imaging/arrays.h"

#include <initializer_list>
#include <string.h>

// ------------------------------------------------------------------ the step table

namespace {

enum Step {
    STEP_TONE_A,
    STEP_TONE_B,
    STEP_SHIFT_A,
    STEP_SHIFT_B,
    STEP_SATURATION_A,
    STEP_SATURATION_B,
    STEP_BLEND,
    STEP_LOCAL_CONTRAST,
    STEP_LUMINANCE_MASK,
    STEP_SPOT_MASK,
    STEP_COLOUR_MASK,
    STEP_COUNT,
};

constexpr unsigned Modes(std::initializer_list<int> modes)
{
    unsigned bits = 0;
    for (int m : modes)
        bits |= 1u << m;
    return bits;
}

// The modes in which each step may run (it runs when its condition holds too).
const unsigned kStepModes[STEP_COUNT] = {
    Modes({0, 1, 2, 4, 5, 6, 8, 10}),   // tone table A: Amplify, Brightness or Contrast of A
    Modes({1, 5, 6, 10}),               // tone table B
    Modes({5, 6, 9, 10}),               // colour shift A: Red, Green or Blue of A
    Modes({5, 6, 10}),                  // colour shift B
    Modes({1, 5, 6, 9, 10}),            // saturation A: its amount
    Modes({1, 5, 6, 10}),               // saturation B
    Modes({1, 2, 5, 6, 8, 9, 10}),      // mask blend: always (0 and 4 use set A alone)
    Modes({4, 5, 6, 10}),               // local contrast: Local Contrast A or B
    Modes({1, 5, 6}),                   // luminance mask (6: the reflection mask)
    Modes({2, 6}),                      // spot mask
    Modes({8, 9, 10}),                  // colour mask
};

bool ModeUses(int mode, Step step)
{
    return mode >= 0 && mode < 32 && (kStepModes[step] >> mode & 1u) != 0;
}

// The ranges of the controls the render computes with: a value that a damaged file or
// window state brought in is held in them, so that the arithmetic stays within its bounds.
// The radius sliders follow the image size, so only their sign is held.
struct ControlRange {
    int control, lo, hi;
};
const ControlRange kControlRanges[] = {
    {RC_MASK_RADIUS, 0, 1 << 20},      {RC_THRESHOLD, 0, 255},           {RC_COLOR_FILTER, 0, 255},
    {RC_LIGHT_RANGE, 0, 100},          {RC_SHIFT, 0, 100},               {RC_MASK_RANGE, 0, 100},
    {RC_ANTI_HALO, 0, 100},            {RC_LOCAL_CONTRAST_A, 0, 100},    {RC_LOCAL_RADIUS_A, 0, 1 << 20},
    {RC_SAT_REFERENCE_A, 0, 11},       {RC_AMPLIFY_A, -127, 128},        {RC_BRIGHTNESS_A, -500, 500},
    {RC_SATURATION_A, -100, 100},      {RC_CONTRAST_A, -100, 100},       {RC_RED_A, -127, 128},
    {RC_GREEN_A, -127, 128},           {RC_BLUE_A, -127, 128},           {RC_ADJUST_A, -100, 100},
    {RC_COLOR_METHOD_A, 0, 4},         {RC_LOCAL_CONTRAST_B, 0, 100},    {RC_LOCAL_RADIUS_B, 0, 1 << 20},
    {RC_SAT_REFERENCE_B, 0, 11},       {RC_AMPLIFY_B, -127, 128},        {RC_BRIGHTNESS_B, -500, 500},
    {RC_SATURATION_B, -100, 100},      {RC_CONTRAST_B, -100, 100},       {RC_RED_B, -127, 128},
    {RC_GREEN_B, -127, 128},           {RC_BLUE_B, -127, 128},           {RC_ADJUST_B, -100, 100},
    {RC_COLOR_METHOD_B, 0, 4},         {RC_SPLIT_VIEW, 0, 5},            {RC_FADE, 0, 100},
};

void ReadControls(LightingRun &run, const int *values)
{
    memcpy(run.cv, values, sizeof run.cv);
    for (const ControlRange &r : kControlRanges)
        run.cv[r.control] = Clamp(run.cv[r.control], r.lo, r.hi);
}

bool SplitShown(int split) { return split >= SPLIT_RIGHT && split <= SPLIT_TOP; }

// The effect region (the split view narrows WorkRect in a preview) and the Multi remap.
void PlaceSplit(LightingRun &run)
{
    run.region = {run.left, run.top, run.right, run.bottom};
    if (!SplitShown(run.split))
        return;
    const LightingState &st = *run.state;
    const int offX = run.multi ? 0 : SafeInt(st.splitOffsetX / run.zoom);
    const int offY = run.multi ? 0 : SafeInt(st.splitOffsetY / run.zoom);
    const int midX = run.left + (run.right - run.left) / 2 + offX;
    const int midY = run.top + (run.bottom - run.top) / 2 + offY;
    switch (run.split) {
    case SPLIT_RIGHT: run.region.left = midX; break;
    case SPLIT_LEFT: run.region.right = midX; break;
    case SPLIT_BOTTOM: run.region.top = midY; break;
    default: run.region.bottom = midY; break;
    }
    if (!run.multiSplit)
        return;
    // Multi shows a section of the image twice, unfiltered and filtered: the source position
    // repeats over each half. A rectangle one pixel across has no half to repeat: no remap.
    if (run.split == SPLIT_RIGHT || run.split == SPLIT_LEFT) {
        run.remapHalfW = (run.right - run.left) / 2;
        run.remapX = run.remapHalfW > 0;
        run.remapShiftX = SafeInt((st.splitOffsetX - run.left) / (2.0 * run.zoom));
    } else {
        run.remapHalfH = (run.bottom - run.top) / 2;
        run.remapY = run.remapHalfH > 0;
        run.remapShiftY = SafeInt((st.splitOffsetY - run.top) / (2.0 * run.zoom));
    }
}

void SetUp(LightingRun &run, FilterState *fs, LightingWindowPort &window)
{
    run.fs = fs;
    run.state = &LightingStateOf(fs);
    run.window = &window;
    ReadControls(run, fs->controlValues);
    const int *cv = run.cv;
    run.sixteen = fs->imageMode > 9;
    run.s = run.sixteen ? 128 : 1;
    run.full = 255 * run.s;
    run.preview = fs->previewFlag != 0;
    run.zoom = run.preview && fs->zoom > 1 ? fs->zoom : 1;
    const WorkRect &r = fs->workRect;
    run.left = r.left, run.top = r.top;
    run.right = r.right > r.left ? r.right : r.left;
    run.bottom = r.bottom > r.top ? r.bottom : r.top;
    run.w = run.right - run.left, run.h = run.bottom - run.top;
    run.imageWidth = fs->imageWidth > 0 ? fs->imageWidth : fs->areaWidth * run.zoom;
    run.imageHeight = fs->imageHeight > 0 ? fs->imageHeight : fs->areaHeight * run.zoom;
    run.channels = fs->outputChannels;

    const int mode = run.mode = cv[RC_MODE];
    auto anyOf = [cv](int set, int a, int b, int c) {
        return cv[SetControl(set, a)] != 0 || cv[SetControl(set, b)] != 0 || cv[SetControl(set, c)] != 0;
    };
    run.toneA = ModeUses(mode, STEP_TONE_A) && anyOf(0, RC_AMPLIFY_A, RC_BRIGHTNESS_A, RC_CONTRAST_A);
    run.toneB = ModeUses(mode, STEP_TONE_B) && anyOf(1, RC_AMPLIFY_A, RC_BRIGHTNESS_A, RC_CONTRAST_A);
    run.shiftA = ModeUses(mode, STEP_SHIFT_A) && anyOf(0, RC_RED_A, RC_GREEN_A, RC_BLUE_A);
    run.shiftB = ModeUses(mode, STEP_SHIFT_B) && anyOf(1, RC_RED_A, RC_GREEN_A, RC_BLUE_A);
    run.satA = ModeUses(mode, STEP_SATURATION_A) && cv[RC_SATURATION_A] != 0;
    run.satB = ModeUses(mode, STEP_SATURATION_B) && cv[RC_SATURATION_B] != 0;
    run.blends = ModeUses(mode, STEP_BLEND);
    run.localContrast =
        ModeUses(mode, STEP_LOCAL_CONTRAST) && (cv[RC_LOCAL_CONTRAST_A] != 0 || cv[RC_LOCAL_CONTRAST_B] != 0);
    run.luminanceMask = ModeUses(mode, STEP_LUMINANCE_MASK);
    run.spotMask = ModeUses(mode, STEP_SPOT_MASK);
    run.colourMask = ModeUses(mode, STEP_COLOUR_MASK);
    run.spotMode = run.spotMask;
    for (int set = 0; set < 2; set++)
        for (int c = 0; c < 3; c++)
            run.shift[set][c] = cv[SetControl(set, RC_RED_A + c)] * (cv[SetControl(set, RC_ADJUST_A)] + 100) / 100;

    if (run.preview) {
        run.bw = cv[RC_BW] != 0;
        run.multi = cv[RC_MULTI] != 0;
        run.split = cv[RC_SPLIT_VIEW];
        run.multiSplit = run.multi && SplitShown(run.split);
        run.maskView = cv[RC_VIEW_H] || cv[RC_VIEW_N] || cv[RC_VIEW_P] || cv[RC_VIEW_S];
        run.useSelection = window.HostGivesMask();
    }
    PlaceSplit(run);

    const int parts = window.PartCount();
    run.parts = cv[RC_MULTI_CPU_OFF] ? 1 : parts < 1 ? 1 : parts > 16 ? 16 : parts;
    run.blurThreads = cv[RC_MULTI_CPU_OFF] == 0;
}

// ------------------------------------------------------------------ the local-contrast bases

// A base is built again unless the last preview's view key matches this view and its radius
// and the array still has the size of WorkRect. The final render always builds its own.
bool BaseRebuilt(const LightingRun &run, int slot, int keyEntry, int radiusControl)
{
    if (!run.preview || !ViewKeyMatches(run))
        return true;
    if (GetArrayCell(ARRAY_MASK_CACHE_KEY, keyEntry, 0, 0) != run.cv[radiusControl])
        return true;
    return GetArrayInfo(slot, ARRAYINFO_WIDTH) != run.w || GetArrayInfo(slot, ARRAYINFO_HEIGHT) != run.h ||
           GetArrayInfo(slot, ARRAYINFO_CELLBYTES) != (run.sixteen ? CELL_U16 : CELL_U8);
}

void PrepareBases(LightingRun &run)
{
    const int *cv = run.cv;
    const int cell = run.sixteen ? CELL_U16 : CELL_U8;
    const int amount[2] = {cv[RC_LOCAL_CONTRAST_A], cv[RC_LOCAL_CONTRAST_B]};
    const int slots[2] = {ARRAY_LOCAL_CONTRAST_BASE_A, ARRAY_LOCAL_CONTRAST_BASE_B};
    if (run.localContrast) {
        bool *rebuild[2] = {&run.rebuildA, &run.rebuildB};
        for (int set = 0; set < 2; set++)
            if (amount[set] != 0 && *rebuild[set] && !AllocRenderArray(run, slots[set], 1, cell))
                *rebuild[set] = false;   // reported; pass 2 reads 0 from the missing base
        // half-built bases must never meet a matching key: the key is written again after
        // a render that completes
        if ((run.rebuildA && amount[0]) || (run.rebuildB && amount[1]))
            ResetLightingRenderCache();
        if (run.multiSplit)
            AllocRenderArray(run, ARRAY_MULTI_VIEW_COPY, 3, cell);
        else
            FreeArray(ARRAY_MULTI_VIEW_COPY);
    } else {
        for (int set = 0; set < 2; set++)
            if (amount[set] == 0)
                FreeArray(slots[set]);
        FreeArray(ARRAY_MULTI_VIEW_COPY);
    }
}

void BlurBases(LightingRun &run)
{
    const int *cv = run.cv;
    if (run.rebuildA && cv[RC_LOCAL_CONTRAST_A])
        BlurRenderArray(run, ARRAY_LOCAL_CONTRAST_BASE_A, MaskBlurRadius(cv[RC_LOCAL_RADIUS_A], run.zoom));
    if (run.rebuildB && cv[RC_LOCAL_CONTRAST_B])
        BlurRenderArray(run, ARRAY_LOCAL_CONTRAST_BASE_B, MaskBlurRadius(cv[RC_LOCAL_RADIUS_B], run.zoom));
}

// ------------------------------------------------------------------ masks and tables

int MaskRows(const LightingRun &run)
{
    int rows = 0;
    if (run.luminanceMask && (run.mode != RDM_VIRTUAL_STUDIO_PRO || AnySpotReflects()))
        rows += LuminanceMaskRows(run);
    if (run.spotMask)
        rows += SpotMaskRows(run);
    if (run.colourMask)
        rows += ColourMaskRows(run);
    return rows;
}

bool BuildMask(LightingRun &run)
{
    if (run.luminanceMask) {
        if (run.mode != RDM_VIRTUAL_STUDIO_PRO) {
            if (!BuildLuminanceMask(run, ARRAY_BLEND_MASK))
                return false;
        } else if (AnySpotReflects() && !BuildLuminanceMask(run, ARRAY_SECOND_MASK)) {
            return false;
        }
    }
    if (run.spotMask && !BuildSpotMask(run))
        return false;
    return !run.colourMask || BuildColourMask(run);
}

void BuildToneTables(const LightingRun &run)
{
    const int *cv = run.cv;
    for (int set = 0; set < 2; set++) {
        if (!(set == 0 ? run.toneA : run.toneB))
            continue;
        ToneSliders t{cv[SetControl(set, RC_BRIGHTNESS_A)], cv[SetControl(set, RC_CONTRAST_A)],
                      cv[SetControl(set, RC_AMPLIFY_A)]};
        BuildToneTable(set == 0 ? ARRAY_TONE_LUT_A : ARRAY_TONE_LUT_B, t, run.sixteen, run.parts);
    }
}

// Runs the passes; false on a cancel.
bool RenderPixels(LightingRun &run)
{
    run.rebuildA = BaseRebuilt(run, ARRAY_LOCAL_CONTRAST_BASE_A, KEY_RADIUS_A, RC_LOCAL_RADIUS_A);
    run.rebuildB = BaseRebuilt(run, ARRAY_LOCAL_CONTRAST_BASE_B, KEY_RADIUS_B, RC_LOCAL_RADIUS_B);
    run.total = (run.localContrast ? 2 : 1) * run.h + MaskRows(run);
    if (!BuildMask(run))
        return false;
    BuildToneTables(run);
    PrepareBases(run);
    if (run.maskView)
        return RunMaskViewPass(run);
    if (!RunPassOne(run))
        return false;
    if (!run.localContrast)
        return true;
    BlurBases(run);
    run.basesCurrent = true;
    return RunLocalContrastPass(run);
}

}   // namespace

// ------------------------------------------------------------------ the render

int RenderLighting(FilterState *fs, LightingWindowPort &window)
{
    LightingRun run{};
    SetUp(run, fs, window);
    window.StartClock();
    const LightingState &st = *run.state;
    // the Preview switch and a drag without Instant Preview show the unfiltered image
    const bool skip = run.preview && (run.cv[RC_PREVIEW] == 0 || (st.dragState != 0 && run.cv[RC_INSTANT_PREVIEW] == 0));
    if (!skip && run.w > 0 && run.h > 0 && !RenderPixels(run))
        return 1;
    FinishRender(run);
    return 1;
}
