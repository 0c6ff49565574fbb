// Native check of Radiora's renderer, built with AddressSanitizer and UndefinedBehaviorSanitizer:
// random pictures at 8 and 16 bits (full white 32768 included) with three or four channels,
// rectangles down to one pixel, every mode, every control at the corners of its range and
// beyond (as a damaged file may bring them), hostile spot and colour tables and state values
// (split offsets, drag states, the selected spot), previews at several zooms and final
// renders, one part and three. A sanitizer report, a crash or different bytes on one part and
// three fail the run.
#include "products/lighting/control_ids.h"
#include "products/lighting/render_image.h"
#include "products/lighting/render_state.h"
#include "imaging/arrays.h"
#include "imaging/pixels.h"

#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <string.h>
#include <vector>

static int gFailures;
static uint32_t gState = 4242;

// Gives lo to hi, both included. The span is worked out in 64 bits so that hi - lo cannot
// overflow, and hi must not be below lo, as hi = lo - 1 would divide by zero. The low 8 bits of
// the state are dropped because they repeat soonest in a generator of this kind.
static int Random(int lo, int hi)
{
    gState = gState * 1664525u + 1013904223u;
    return lo + (int)((gState >> 8) % (uint32_t)((int64_t)hi - lo + 1));
}

// The window answers without a clock or a real mask, so two renders differ in nothing but parts.
// ReadMask depends on the position alone: (10, 5) gives (370 + 55) % 256 = 169 whichever part asks
// for it.
class QuietWindow : public LightingWindowPort {
public:
    int parts = 1;
    bool mask = false;
    int Dispatch(int, int, int) override { return 0; }
    void SetText(int, const char *) override {}
    void Redraw(int) override {}
    void RedrawPreview() override {}
    int ReportProgress(int, int) override { return 0; }
    void StartClock() override {}
    int ElapsedMs() override { return 3; }
    bool HostGivesMask() override { return mask; }
    int ReadMask(int x, int y) override { return (x * 37 + y * 11) % 256; }
    int PartCount() override { return parts; }
};

// Half of the draws (4 to 7) stay in lo..hi; the rest are split evenly between the two limits, a
// wide range and the extremes of int, which bring out overflow in sums and products.
static int Hostile(int lo, int hi)
{
    switch (Random(0, 7)) {
    case 0: return lo;
    case 1: return hi;
    case 2: return Random(-100000, 100000);   // outside the range
    case 3: return Random(0, 1) ? INT_MIN : INT_MAX;
    default: return Random(lo, hi);
    }
}

// Half of the draws are ordinary offsets. The others are NAN, which fails every ordered
// comparison, and sizes far beyond what an int can hold.
static double HostileDouble()
{
    switch (Random(0, 5)) {
    case 0: return 1e300;
    case 1: return -1e18;
    case 2: return NAN;
    default: return Random(-50, 400);
    }
}

// In the spot and colour tables below, control holds the field's number instead of a control id.
struct Range {
    int control, lo, hi;
};

// Every control the renderer reads, with the range of its slider or combo.
static const Range kControls[] = {
    {RC_MODE, 0, 10},               {RC_MASK_RADIUS, 0, 1000},      {RC_STRETCH, 0, 1},
    {RC_INSTANT_PREVIEW, 0, 1},     {RC_VIEW_H, 0, 1},              {RC_THRESHOLD, 0, 255},
    {RC_COLOR_FILTER, 0, 255},      {RC_LIGHT_RANGE, 0, 100},       {RC_SHIFT, 0, 100},
    {RC_MASK_RANGE, 0, 100},        {RC_ANTI_HALO, 0, 100},         {RC_VIEW_N, 0, 1},
    {RC_VIEW_P, 0, 1},              {RC_VIEW_S, 0, 1},              {RC_SPOT_MARKERS, 0, 1},
    {RC_MASK_METHOD, 0, 4},         {RC_LOCAL_CONTRAST_A, 0, 100},  {RC_LOCAL_RADIUS_A, 80, 1000},
    {RC_SAT_REFERENCE_A, 0, 11},    {RC_AMPLIFY_A, -127, 128},      {RC_BRIGHTNESS_A, -500, 500},
    {RC_SATURATION_A, -100, 100},   {RC_CONTRAST_A, -100, 100},     {RC_INVERT, 0, 1},
    {RC_RED_A, -127, 128},          {RC_GREEN_A, -127, 128},        {RC_BLUE_A, -127, 128},
    {RC_ADJUST_A, -100, 100},       {RC_COLOR_METHOD_A, 0, 4},      {RC_MULTI, 0, 1},
    {RC_SPLIT_VIEW, 0, 5},          {RC_BW, 0, 1},                  {RC_LOCAL_CONTRAST_B, 0, 100},
    {RC_LOCAL_RADIUS_B, 80, 1000},  {RC_SAT_REFERENCE_B, 0, 11},    {RC_AMPLIFY_B, -127, 128},
    {RC_BRIGHTNESS_B, -500, 500},   {RC_SATURATION_B, -100, 100},   {RC_CONTRAST_B, -100, 100},
    {RC_RED_B, -127, 128},          {RC_GREEN_B, -127, 128},        {RC_BLUE_B, -127, 128},
    {RC_ADJUST_B, -100, 100},       {RC_COLOR_METHOD_B, 0, 4},      {RC_PREVIEW, 0, 1},
    {RC_SHOW_BLOWN, 0, 1},          {RC_SETTINGS_TAB, 0, 3},        {RC_FADE, 0, 100},
};

static void RandomSettings(FilterState &fs, int width, int height)
{
    int *cv = fs.controlValues;
    memset(cv, 0, sizeof fs.controlValues);
    // Two draws in three are in range, so that most controls of a picture are plausible and a
    // hostile one is met together with ordinary ones.
    for (const Range &r : kControls)
        cv[r.control] = Random(0, 2) ? Random(r.lo, r.hi) : Hostile(r.lo, r.hi);
    cv[RC_MULTI_CPU_OFF] = 0;
    LightingState &st = LightingStateOf(&fs);
    // Three rounds in four have no drag and the first spot selected; the rest try drag states from
    // 0 to 110.
    st.dragState = Random(0, 3) ? 0 : Random(0, 110);
    st.selectedSpot = Random(0, 3) ? 0 : Hostile(0, 5);
    st.splitOffsetX = HostileDouble();
    st.splitOffsetY = HostileDouble();

    // width and height are the zoomed image size that main passes, at most 24 * 4 = 96 by 18 * 4 =
    // 72.
    AllocateLightingTables(width, height);
    const int spots = Random(1, 4);
    // One row per spot and one column per field, so a cell is addressed as (field, spot).
    AllocArray(ARRAY_SPOT_TABLE, SPOT_FIELDS, spots, 1, CELL_I32);
    static const Range kSpotFields[SPOT_FIELDS] = {
        {SPOT_X, -20, 60},          {SPOT_Y, -20, 60},          {SPOT_SIZE, 0, 10000},     {SPOT_OVALITY, 0, 100},
        {SPOT_HARDNESS, 0, 512},    {SPOT_INTENSITY, -255, 255}, {SPOT_ANGLE, -90, 90},    {SPOT_REFLECTION, -100, 100},
    };
    for (int n = 0; n < spots; n++)
        for (const Range &f : kSpotFields)
            PutArrayCell(ARRAY_SPOT_TABLE, f.control, n, 0, Random(0, 3) ? Random(f.lo, f.hi) : Hostile(f.lo, f.hi));
    static const Range kColourFields[COLOR_FIELDS] = {
        {COLOR_INTENSITY, 0, 255}, {COLOR_RADIUS, 0, 40}, {COLOR_RANGE, -100, 100}, {COLOR_IMPACT, 0, 100}};
    // This table lies the other way round from the spots: the colour is the column and the field
    // is the row.
    for (int c = 0; c < COLOR_COLUMNS; c++)
        for (const Range &f : kColourFields)
            PutArrayCell(ARRAY_COLOR_MASK_TABLE, c, f.control, 0, Random(0, 3) ? Random(f.lo, f.hi) : Hostile(f.lo, f.hi));
}

// One render of a random picture; returns the output samples.
static std::vector<uint16_t> RenderOnce(bool sixteen, int channels, int width, int height, const int rect[4],
                                        bool preview, int zoom, int parts, uint32_t pictureSeed)
{
    // The picture and the mask choice are drawn from pictureSeed, and the generator then goes back
    // to where it was. Both renders of a round thus see the same input, and rendering does not
    // shift the sequence of later rounds.
    uint32_t saved = gState;
    gState = pictureSeed;
    // rect is left, right, top, bottom, with right and bottom exclusive: {2, 5, 0, 1} is 3 pixels
    // wide and 1 high.
    const int rw = rect[1] - rect[0], rh = rect[3] - rect[2], max = sixteen ? 32768 : 255;
    std::vector<uint16_t> src16((size_t)rw * rh * channels), out16;
    std::vector<uint8_t> src8(src16.size()), out8;
    for (size_t i = 0; i < src16.size(); i++) {
        // About one sample in ten is forced to full white, which a plain draw from 0 to 32768
        // would hardly hit.
        int v = Random(0, 9) == 0 ? max : Random(0, max);
        src16[i] = (uint16_t)v;
        src8[i] = (uint8_t)v;
    }
    const bool mask = Random(0, 1) == 1;
    gState = saved;
    // The output starts as a copy of the source, so samples the renderer leaves alone have a
    // defined value and compare equal.
    out16 = src16, out8 = src8;
    FilterState &fs = gFilterState;
    // These pointers lead into vectors of this call and are good only until it returns; the next
    // call sets them anew.
    fs.sourceData = sixteen ? (void *)src16.data() : (void *)src8.data();
    fs.outputData = sixteen ? (void *)out16.data() : (void *)out8.data();
    fs.sourceRowBytes = fs.outputRowBytes = rw * channels * (sixteen ? 2 : 1);
    fs.sourceChannels = fs.outputChannels = channels;
    fs.workRect = {rect[0], rect[1], rect[2], rect[3]};
    fs.areaWidth = width, fs.areaHeight = height;
    fs.imageWidth = width * zoom, fs.imageHeight = height * zoom;
    // 11 stands for 16 bits and 3 for 8 bits; the preview code tests for modes above 9.
    fs.imageMode = sixteen ? 11 : 3;
    fs.previewFlag = preview ? 1 : 0;
    // A final render has zoom 1 while the image size above stays multiplied by zoom, so the image
    // can be larger than the area.
    fs.zoom = preview ? zoom : 1;
    QuietWindow window;
    window.parts = parts;
    window.mask = mask;
    RenderLighting(&fs, window);
    if (sixteen)
        return out16;
    // Samples of 8 bits are widened so that main compares both depths in the same way.
    return std::vector<uint16_t>(out8.begin(), out8.end());
}

int main()
{
    int renders = 0;
    for (int round = 0; round < 1200; round++) {
        const bool sixteen = Random(0, 1) == 1;
        const int channels = Random(0, 3) ? 3 : 4;
        const int width = Random(1, 24), height = Random(1, 18);
        int rect[4] = {0, width, 0, height};
        // One round in three renders part of the area. Each right or bottom edge is drawn from at
        // least one past its left or top, so the rectangle holds at least one pixel.
        if (Random(0, 2) == 0) {
            rect[0] = Random(0, width - 1), rect[1] = Random(rect[0] + 1, width);
            rect[2] = Random(0, height - 1), rect[3] = Random(rect[2] + 1, height);
        }
        const bool preview = Random(0, 3) != 0;
        const int zoom = Random(1, 4);
        FilterState &fs = gFilterState;
        // The state must be cleared before RandomSettings, which writes its controls and product
        // state into it.
        memset(&fs, 0, sizeof fs);
        // Half of the rounds allocate their tables from nothing, the others over the arrays left
        // by the round before.
        if (Random(0, 1))
            FreeAllArrays();
        RandomSettings(fs, width * zoom, height * zoom);
        // Kept as a copy because a render may change the state; it is put back before the second
        // render.
        const LightingState state = LightingStateOf(&fs);
        const uint32_t picture = gState;
        // each render from the same tables and state, with no bases kept from the last one
        ResetLightingRenderCache();
        std::vector<uint16_t> one = RenderOnce(sixteen, channels, width, height, rect, preview, zoom, 1, picture);
        LightingStateOf(&fs) = state;
        ResetLightingRenderCache();
        std::vector<uint16_t> three = RenderOnce(sixteen, channels, width, height, rect, preview, zoom, 3, picture);
        renders += 2;
        // The counter goes up only when the outputs differ. The first 20 failures are printed, but
        // all are counted for the exit code.
        if (one != three && gFailures++ < 20)
            fprintf(stderr, "FAIL round %d: one part and three differ\n", round);
    }
    FreeAllArrays();
    printf("%d renders, %d failures\n", renders, gFailures);
    return gFailures ? 1 : 0;
}
