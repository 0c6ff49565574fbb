// Native check of Keenwick's renderer, built with AddressSanitizer and UndefinedBehaviorSanitizer:
// BeforeRender and RenderImage on random pictures at 8 and 16 bits (full white 32768
// included), rectangles down to one pixel, render borders, zooms, every control at the corners
// of its range and beyond (as a damaged file may bring them), hostile state (sample areas,
// interaction states), host masks and cancels, previews and final renders, with the cached
// buffers kept from render to render. A sanitizer report or a crash fails the run, and so do
// different bytes on one part and on three where the render does not depend on the part count
// (no grain, no cancel).
#include "recording_port.h"
#include "products/sharpening/control_ids.h"
#include "products/sharpening/lookup_tables.h"
#include "products/sharpening/product_state.h"
#include "products/sharpening/render_driver.h"
#include "products/sharpening/render_state.h"
#include "imaging/arrays.h"
#include "imaging/work_arrays.h"

#include <stdio.h>
#include <string.h>
#include <vector>

static int gFailures;
static uint32_t gState = 4242;

static int Random(int lo, int hi)
{
    gState = gState * 1664525u + 1013904223u;
    return lo + (int)((gState >> 8) % (uint32_t)(hi - lo + 1));
}

static int Hostile(int lo, int hi)
{
    switch (Random(0, 7)) {
    case 0: return lo;
    case 1: return hi;
    case 2: return Random(-100000, 100000);   // outside the range
    default: return Random(lo, hi);
    }
}

static double HostileDouble()
{
    switch (Random(0, 5)) {
    case 0: return 1e300;
    case 1: return -1e18;
    case 2: return 0.0 / 0.0;
    default: return Random(-20, 120);
    }
}

struct Range {
    int control, lo, hi;
};
// The controls the renderer reads, with the ranges of the control table.
static const Range kRanges[] = {
    {KW_EDGE_SHARPEN, 0, 2000},   {KW_RADIUS, 0, 320},        {KW_WIDTH, 0, 160},        {KW_MASK_REMOVE, 0, 255},
    {KW_LIGHTNESS, -100, 100},    {KW_EDGE_MASK_VIEW, 0, 6},  {KW_INTENSITY, 0, 255},    {KW_SURFACE_SHARPEN, 0, 2000},
    {KW_SOFTEN, 0, 100},          {KW_SURFACE_RADIUS, 0, 320}, {KW_EQUALIZE, -100, 100}, {KW_SURFACE_SHARE, 0, 100},
    {KW_RESOLUTION, 0, 160},      {KW_GLOW, -100, 100},       {KW_MIN_RADIUS, 1, 320},   {KW_MAX_RADIUS, 1, 320},
    {KW_MIN_MAX, 0, 100},         {KW_SPLIT_VIEW, 0, 13},     {KW_METHOD, 0, 2},         {KW_GRAIN_DISTRIBUTION, 0, 2},
    {KW_CONTRAST, -100, 100},     {KW_WORKFLOW, 0, 8},        {KW_GRAIN_INTENSITY, 0, 100}, {KW_OUTPUT, 0, 9},
    {KW_RESATURATE, 0, 32},       {KW_WHITE_HALO, 0, 128},    {KW_BLACK_HALO, 0, 128},   {KW_HIGHLIGHTS, 0, 255},
    {KW_SHADOWS, 0, 255},         {KW_NOISE_REMOVE, 0, 100},  {KW_NOISE_SIZE, 0, 160},   {KW_ZOOM, 0, 27},
    {KW_AUTO_SHARPNESS, 0, 6},    {KW_AUTO_SURFACE, 0, 9},    {KW_MODE, 0, 8},           {KW_HIDDEN_INTENSITY, 0, 255},
    {KW_PROTECT_TOLERANCE_1, 0, 100}, {KW_PROTECT_TOLERANCE_2, 0, 100}, {KW_PROTECT_TOLERANCE_3, 0, 100},
    {KW_WHITE_PEAK, 0, 255},      {KW_BLACK_PEAK, 0, 255},    {KW_FADE, 0, 100},         {KW_SOFTPROOF_CONTONE, 0, 6},
    {KW_SOFTPROOF_HALFTONE, 0, 6}, {KW_SOFTPROOF, 0, 6},      {KW_LOWER_TAB, 0, 4},
};
static const int kSwitches[] = {KW_MULTI, KW_BW_VIEW, KW_MEDIAN, KW_AUTO_INTENSITY, KW_PREVIEW, KW_PRINT,
                                KW_SHOW_HALOS, KW_EVALUATE, KW_V1_LOGIC, KW_MULTI_CPU_OFF};
static const int kColourBoxes[] = {KW_GLOW_COLOUR, KW_PROTECT_COLOUR_1, KW_PROTECT_COLOUR_2, KW_PROTECT_COLOUR_3};

static void RandomSettings(FilterState &fs)
{
    int *cv = fs.controlValues;
    memset(cv, 0, sizeof fs.controlValues);
    for (const Range &r : kRanges) cv[r.control] = Hostile(r.lo, r.hi);
    for (int s : kSwitches) cv[s] = Random(0, 5) == 0 ? Random(-3, 3) : Random(0, 1);
    for (int b : kColourBoxes) cv[b] = Random(0, 5) == 0 ? Random(-100000, 0x2000000) : Random(0, 0xFFFFFF);
    KeenwickState &st = KeenwickStateOf(&fs);
    for (double &a : st.sampleArea) a = Random(0, 2) ? 0 : HostileDouble();
    st.interactionState = Random(0, 3) ? INTERACTION_IDLE : Random(0, 1) ? INTERACTION_SAMPLE_DRAG : Random(-5, 200);
    st.hostMaskFlag = Random(0, 2) ? 0 : -1;
}

static int Mask(int x, int y) { return (x * 37 + y * 11) % 256; }

struct Picture {
    bool sixteen;
    int width, height;
    WorkRect rect;
    int zoom, border;
    bool preview;
    std::vector<uint16_t> source16;
    std::vector<uint8_t> source8;
};

// BeforeRender and RenderImage over the picture's rectangle; the output bytes.
static std::vector<uint16_t> RenderOnce(const Picture &p, int parts, int cancelAt)
{
    std::vector<uint16_t> out16 = p.source16;
    std::vector<uint8_t> out8 = p.source8;
    FilterState &fs = gFilterState;
    const int rw = p.rect.right - p.rect.left;
    fs.sourceData = p.sixteen ? (void *)p.source16.data() : (void *)p.source8.data();
    fs.outputData = p.sixteen ? (void *)out16.data() : (void *)out8.data();
    fs.sourceRowBytes = fs.outputRowBytes = rw * 3 * (p.sixteen ? 2 : 1);
    fs.sourceChannels = fs.outputChannels = 3;
    fs.workRect = p.rect;
    fs.areaWidth = p.width, fs.areaHeight = p.height;
    fs.imageWidth = p.width * p.zoom, fs.imageHeight = p.height * p.zoom;
    fs.imageMode = p.sixteen ? 11 : 3;
    fs.previewFlag = p.preview ? 1 : 0;
    fs.zoom = p.zoom;
    RecordingPort port;
    port.record = false;
    port.parts = parts;
    port.cancelAt = cancelAt;
    port.mask = Mask;
    port.visualStyles = Random(0, 1) == 1;
    RenderBorder() = 0;
    PrepareRender(&fs, port);
    RenderBorder() = p.border;
    RenderSharpening(&fs, port);
    if (p.sixteen)
        return out16;
    return std::vector<uint16_t>(out8.begin(), out8.end());
}

int main()
{
    int renders = 0;
    for (int round = 0; round < 1200; round++) {
        Picture p;
        p.sixteen = Random(0, 1) == 1;
        p.width = Random(1, 26), p.height = Random(1, 20);
        p.rect = {0, p.width, 0, p.height};
        if (Random(0, 2) == 0) {
            p.rect.left = Random(0, p.width - 1), p.rect.right = Random(p.rect.left + 1, p.width);
            p.rect.top = Random(0, p.height - 1), p.rect.bottom = Random(p.rect.top + 1, p.height);
        }
        p.preview = Random(0, 3) != 0;
        p.zoom = p.preview ? Random(1, 4) : 1;
        p.border = Random(0, 3) ? Random(0, 6) : 34;
        const int rw = p.rect.right - p.rect.left, rh = p.rect.bottom - p.rect.top, top = p.sixteen ? 32768 : 255;
        p.source16.resize((size_t)rw * rh * 3);
        for (uint16_t &v : p.source16) v = (uint16_t)(Random(0, 9) == 0 ? top : Random(0, top));
        p.source8.assign(p.source16.begin(), p.source16.end());

        FilterState &fs = gFilterState;
        memset(&fs, 0, sizeof fs);
        RandomSettings(fs);
        if (Random(0, 1)) {   // more renders that can be compared
            fs.controlValues[KW_AUTO_INTENSITY] = 0;
            fs.controlValues[KW_GRAIN_INTENSITY] = 0;
        }
        // another picture: the host resets the cache; the arrays may stay
        ResetRenderCache();
        if (Random(0, 5) == 0) FreeAllArrays();
        const bool cancel = Random(0, 6) == 0;
        RenderOnce(p, 1, cancel ? Random(0, 12) : -1);
        renders++;
        // Without grain, cancels and the measurements a new buffer brings (the automatic
        // intensities), a render from kept buffers after a kernel-only change, one from new
        // buffers and one on three parts give the same bytes.
        int *cv = fs.controlValues;
        const bool measures = cv[KW_AUTO_INTENSITY] != 0 || (p.preview && cv[KW_METHOD] == METHOD_ADAPTIVE);
        if (cancel || measures || cv[KW_GRAIN_INTENSITY] != 0)
            continue;
        static const int kKernelOnly[] = {KW_EDGE_SHARPEN, KW_SURFACE_SHARE, KW_WHITE_HALO, KW_FADE, KW_HIGHLIGHTS};
        cv[kKernelOnly[Random(0, 4)]] = Random(0, 100);
        FilterState saved = fs;
        std::vector<uint16_t> kept = RenderOnce(p, 1, -1);
        FreeAllArrays();
        ResetRenderCache();
        fs = saved;
        std::vector<uint16_t> fresh = RenderOnce(p, 1, -1);
        FreeAllArrays();
        ResetRenderCache();
        fs = saved;
        std::vector<uint16_t> three = RenderOnce(p, 3, -1);
        renders += 3;
        if ((kept != fresh || fresh != three) && gFailures++ < 20)
            fprintf(stderr, "FAIL round %d: %s\n", round,
                    kept != fresh ? "a render from kept buffers differs from one from new buffers"
                                  : "one part and three differ");
    }
    FreeAllArrays();
    printf("%d renders, %d failures\n", renders, gFailures);
    return gFailures ? 1 : 0;
}
