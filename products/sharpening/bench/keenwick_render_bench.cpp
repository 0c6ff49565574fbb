// Keenwick render benchmark: the preview of a fit-to-window proxy of a 24-megapixel image and
// the final render of a 24-megapixel 16-bit RGB image, with edge and surface sharpening
// (Dual, two radii), the limiter (halos, peaks, highlights and shadows), colour noise removal
// and Gaussian grain on; with all parts and with one. Each render runs BeforeRender and
// RenderImage as the host does. The preview is timed with every buffer built (a new view) and
// after a slider change that needs no buffer (the cache's case).
// Goals: final render under 1 s, preview under 50 ms, slider change under 30 ms.
#include "recording_port.h"
#include "products/sharpening/control_ids.h"
#include "products/sharpening/lookup_tables.h"
#include "products/sharpening/render_driver.h"
#include "products/sharpening/render_state.h"
#include "imaging/arrays.h"
#include "imaging/pixels.h"
#include "imaging/threads.h"
#include "imaging/work_arrays.h"
#include "imaging/bench/bench_image.h"
#include "imaging/bench/bench_timing.h"

#include <stdio.h>
#include <string.h>
#include <vector>

namespace {

// soft gradients with fine texture and a little colour noise
BenchImage MakeImage(int width, int height)
{
    return MakeBenchImage(width, height, [&](int x, int y, int n, uint16_t *p) {
        int v = 3000 + (x * 18000 / width + y * 8000 / height) + ((x / 3 + y / 5) % 7) * 300 + n * 6;
        p[0] = (uint16_t)(v + 1500 + (n & 15) * 40);
        p[1] = (uint16_t)v;
        p[2] = (uint16_t)(v > 2500 ? v - 2500 : 0);
    });
}

void Settings(int *cv)
{
    static const int kValues[][2] = {
        {KW_EDGE_SHARPEN, 150}, {KW_RADIUS, 9},        {KW_WIDTH, 20},          {KW_MASK_REMOVE, 8},
        {KW_SURFACE_SHARPEN, 35}, {KW_SURFACE_RADIUS, 15}, {KW_SURFACE_SHARE, 50}, {KW_METHOD, METHOD_DUAL},
        {KW_AUTO_INTENSITY, 1}, {KW_PREVIEW, 1},       {KW_WHITE_HALO, 96},     {KW_BLACK_HALO, 96},
        {KW_WHITE_PEAK, 32},    {KW_BLACK_PEAK, 32},   {KW_HIGHLIGHTS, 20},     {KW_SHADOWS, 20},
        {KW_NOISE_REMOVE, 50},  {KW_NOISE_SIZE, 30},   {KW_GRAIN_INTENSITY, 20},
        {KW_GRAIN_DISTRIBUTION, GRAIN_CHOICE_GAUSSIAN}, {KW_ZOOM, 11}, {KW_MODE, MODE_ADVANCED},
    };
    memset(cv, 0, sizeof gFilterState.controlValues);
    for (const auto &v : kValues) cv[v[0]] = v[1];
    cv[KW_GLOW_COLOUR] = 0xFFFFFF;
    cv[KW_PROTECT_COLOUR_1] = 150 << 16 | 166 << 8 | 185;
    cv[KW_PROTECT_COLOUR_2] = 218 << 16 | 173 << 8 | 137;
    cv[KW_PROTECT_COLOUR_3] = 70 << 16 | 140 << 8 | 120;
}

// BeforeRender and RenderImage over the whole image; border is the padding of the render.
double Time(BenchImage &im, bool preview, int zoom, int border, int parts, int runs, bool cold)
{
    FilterState &fs = gFilterState;
    RecordingPort window;
    window.record = false;
    window.parts = parts;
    fs.controlValues[KW_MULTI_CPU_OFF] = parts == 1;
    DescribeBenchRender(im, preview, zoom);
    fs.imageWidth = 6000, fs.imageHeight = 4000;
    return BestOf(
        runs,
        [&] {
            RenderBorder() = 0;
            PrepareRender(&fs, window);
            RenderBorder() = border;
            RenderSharpening(&fs, window);
        },
        [&] {
            im.Restore();
            if (cold)
                ResetRenderCache();
            // a slider that only the kernel reads moves between the runs
            fs.controlValues[KW_EDGE_SHARPEN] = fs.controlValues[KW_EDGE_SHARPEN] == 150 ? 160 : 150;
        });
}

}   // namespace

int main()
{
    memset(&gFilterState, 0, sizeof gFilterState);
    Settings(gFilterState.controlValues);
    BenchImage proxy = MakeImage(858, 572);   // 6000 x 4000 at zoom 7
    BenchImage full = MakeImage(6000, 4000);
    int cpus = GetCpuCount();
    int parts = cpus > 16 ? 16 : cpus;
    // the preview padding is 34; the final padding of the largest radius here (3.0) is 8
    double coldAll = Time(proxy, true, 7, 34, parts, 5, true);
    double warmAll = Time(proxy, true, 7, 34, parts, 9, false);
    double coldOne = Time(proxy, true, 7, 34, 1, 3, true);
    double warmOne = Time(proxy, true, 7, 34, 1, 5, false);
    double finalAll = Time(full, false, 1, 8, parts, 3, true);
    double finalOne = Time(full, false, 1, 8, 1, 2, true);
    printf("Keenwick render benchmark: Dual edge and surface sharpening, limiter, colour noise removal,\n"
           "Gaussian grain; %d processors\n", cpus);
    printf("preview  858 x 572 16-bit, %2d parts, every buffer built  %8.1f ms  (goal < 50 ms)\n", parts, coldAll);
    printf("preview  858 x 572 16-bit, %2d parts, slider change      %8.1f ms  (goal < 30 ms)\n", parts, warmAll);
    printf("preview  858 x 572 16-bit,  1 part,  every buffer built  %8.1f ms\n", coldOne);
    printf("preview  858 x 572 16-bit,  1 part,  slider change      %8.1f ms\n", warmOne);
    printf("final   6000 x 4000 16-bit, %2d parts                    %8.1f ms  (goal < 1000 ms)\n", parts, finalAll);
    printf("final   6000 x 4000 16-bit,  1 part                     %8.1f ms\n", finalOne);
    StopWorkerThreads();
    FreeAllArrays();
    return 0;
}
