// Huevara's render benchmark (a program, not a test): RenderImage on a 6000 x 4000
// (24-megapixel) RGB image, the final render at 16 bits and the preview of a fit-to-window
// proxy (zoom 6: 1000 x 666) at 16 and 8 bits, on one part and on all parts, with the main
// stages switched on: Colorshift (Enhanced), a Selective slot, Color Warmth, the Polarizer, a
// Grad, the Tone, Color and Saturation groups, a circular mask, the vignette in a
// superellipse, a painted brush with a colour-guided stroke, monochrome grain from the
// texture with tone weights, all five Fade sliders and a frame; the same with the later passes
// (Paper, Diffusion and Glow) on; and a line each for the stages that cost most alone.
// Goals under Wine with all parts: final render under 1 s, preview under 50 ms. The last
// column divides the processor time of the all-parts render by the processor count: on a
// machine busy with other work it tells what the render takes when it has the processors.
#include "products/colour_effects/render_arrays.h"
#include "products/colour_effects/render_controls.h"
#include "products/colour_effects/render_driver.h"
#include "products/effects/render/effects_render_state.h"
#include "products/effects/render/tests/render_bench_area.h"
#include "framework/product.h"
#include "imaging/arrays.h"
#include "imaging/bench/bench_timing.h"
#include "imaging/pixels.h"
#include "imaging/threads.h"

#include <stdint.h>
#include <stdio.h>
#include <windows.h>
#include <string.h>

static const int W = BENCH_WIDTH, H = BENCH_HEIGHT;

// The brush painted over the left half at full-image size, the last stroke over a band.
static void PaintBrush()
{
    AllocArray(ARRAY_BRUSH_MASK, W, H, 1, CELL_U8);
    AllocArray(ARRAY_BRUSH_STROKE, W, H, 1, CELL_U8);
    uint8_t *mask = (uint8_t *)gArrays.data[ARRAY_BRUSH_MASK];
    uint8_t *stroke = (uint8_t *)gArrays.data[ARRAY_BRUSH_STROKE];
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            mask[(size_t)y * W + x] = x < W / 2 ? 40 : 255;
            stroke[(size_t)y * W + x] = y > H / 3 && y < H / 2 ? 60 : 255;
        }
}

// The Orange slot's Brightness and Saturation, or nothing on the Select page.
static void SetSelectiveSlot(bool on)
{
    PutArrayCell(ARRAY_SELECTION_SLOTS, 1, 0, 0, on ? 20 : 0);
    PutArrayCell(ARRAY_SELECTION_SLOTS, 1, 3, 0, on ? 30 : 0);
}

static void SetSettings()
{
    int *c = gFilterState.controlValues;
    memset(c, 0, sizeof gFilterState.controlValues);
    c[RC_PREVIEW] = 1;
    c[RC_MASK_METHOD] = 4;
    c[RC_MASK_OFFSET] = 150;
    c[RC_MASK_DENSITY] = 120;
    c[RC_MASK_ELLIPTICAL] = 30;
    c[RC_MASK_ROTATION] = 15;
    c[RC_VIGNETTE] = 60;
    c[RC_VIGNETTE_SIZE] = 160;
    c[RC_VIGNETTE_DENSITY] = 100;
    c[RC_VIGNETTE_SHAPE] = 30;
    c[RC_VIGNETTE_COLOUR] = 0x102030;
    c[RC_BRUSH_INTENSITY] = 80;
    c[RC_BRUSH_AMOUNT] = 50;
    c[RC_BRUSH_TOLERANCE] = 20;
    c[RC_BRUSH_COLOUR] = 0x4080C0;
    c[RC_BRUSH_OPACITY] = 100;
    c[RC_GRAIN] = 60;
    c[RC_GRAIN_SIZE] = 25;
    c[RC_GRAIN_HIGHLIGHTS] = -30;
    c[RC_GRAIN_SHADOWS] = 20;
    c[RC_FADE_MAIN] = 20;
    c[RC_FADE_LUMINANCE] = 10;
    c[RC_FADE_COLOR] = -15;
    c[RC_FADE_SATURATION] = 25;
    c[RC_FADE_LIGHTNESS] = -10;
    c[RC_FRAME] = 100;
    c[RC_FRAME_OUTSIDE] = 100;
    c[RC_FRAME_BORDER] = 40;
    c[RC_FRAME_INSIDE] = 20;
    c[RC_FRAME_COLOUR] = 0xFFFFFF;
    // the colour stages
    c[RC_COLORSHIFT] = 40;
    c[RC_COLORSHIFT_TYPE] = 1;
    c[RC_WARMTH] = 20;
    c[RC_SKY] = 50;
    c[RC_GRAD] = 70;
    c[RC_GRAD_OFFSET] = 100;
    c[RC_GRAD_DENSITY] = 128;
    c[RC_GRAD_COLOUR_1] = 0x2080FF;
    c[20] = 15;                     // Tone Brightness
    c[45] = 20;                     // Color
    c[82] = 25;                     // Saturation
    AllocArray(ARRAY_SELECTION_SLOTS, 9, 5, 1, CELL_I32);
    FillArray(ARRAY_SELECTION_SLOTS, 0);
    AllocArray(ARRAY_SELECTION_RANGES, 9, 7, 1, CELL_I32);
    FillArray(ARRAY_SELECTION_RANGES, 0);
    const int orange[7] = {5, 10, 30, 35, 66, 33, -100};
    for (int k = 0; k < 7; k++) PutArrayCell(ARRAY_SELECTION_RANGES, 1, k, 0, orange[k]);
    SetSelectiveSlot(true);
    gRenderSeed = 77;
}

// The later passes on top of the main stages.
static void SetLaterPasses(int on)
{
    int *c = gFilterState.controlValues;
    c[RC_PAPER] = on ? 60 : 0;
    c[RC_DIFFUSION] = on ? 50 : 0;
    c[RC_DIFFUSION_RADIUS] = 25;
    c[RC_DIFFUSION_OPACITY] = 50;
    c[RC_GLOW] = on ? 40 : 0;
    c[RC_GLOW_RADIUS] = 50;
    c[RC_GLOW_TONE] = 255;
    c[RC_GLOW_LIMIT] = 48;
    c[RC_GLOW_COLOUR] = 0xFFFFFF;
}

static void Render() { RenderImage(&gFilterState); }

// Processor time of the whole process (all threads) in milliseconds.
static double ProcessCpuMs()
{
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    auto ms = [](const FILETIME &t) { return (((uint64_t)t.dwHighDateTime << 32) | t.dwLowDateTime) / 10000.0; };
    return ms(kernel) + ms(user);
}

// The processor time of the last all-parts figure divided by the processor count: what the
// render would take on all parts of an idle machine (the machine may be busy with other work).
static double gIdealMs;

// A row without a one-part figure (one at 0) leaves its first and third columns empty.
static void Row(const char *name, double one, double all, const char *goal)
{
    if (one <= 0)
        printf("%-46s %12s %9.1f ms %8s %9.1f ms  %s\n", name, "", all, "", gIdealMs, goal);
    else
        printf("%-46s %9.1f ms %9.1f ms %6.1f x %9.1f ms  %s\n", name, one, all, one / all, gIdealMs, goal);
}

// The best of runs of RenderImage on one part or all parts, each after its preparation.
template <typename P>
static double Timed(bool allParts, int runs, P prepare)
{
    gFilterState.controlValues[RC_MULTI_CPU_OFF] = allParts ? 0 : 1;
    double best = 1e30, cpu = 0;
    for (int i = 0; i < runs; i++) {
        prepare();
        const double c0 = ProcessCpuMs(), t0 = NowMs();
        Render();
        const double t = NowMs() - t0, c = ProcessCpuMs() - c0;
        if (t < best) {
            best = t;
            cpu = c;
        }
    }
    if (allParts)
        gIdealMs = cpu / GetCpuCount();
    return best;
}

// The final 16-bit render (or the preview) with only one stage group's controls at the values
// given (and the Orange slot of the Select page when selective).
static void StageRow(const char *name, std::initializer_list<std::pair<int, int>> values, bool preview = false,
                     bool selective = false)
{
    SetSelectiveSlot(selective);
    int saved[MAX_CONTROL_SLOTS];
    memcpy(saved, gFilterState.controlValues, sizeof saved);
    int *c = gFilterState.controlValues;
    memset(c, 0, sizeof saved);
    c[RC_PREVIEW] = 1;
    c[RC_BRUSH_OPACITY] = 100;
    for (const auto &v : values) c[v.first] = v.second;
    gFilterState.controlValues[RC_MULTI_CPU_OFF] = 0;
    if (preview)
        Row(name, Timed(false, 3, PrepareBenchPreview), Timed(true, 9, PrepareBenchPreview), "");
    else
        Row(name, Timed(false, 1, PrepareBenchFinal), Timed(true, 3, PrepareBenchFinal), "");
    memcpy(gFilterState.controlValues, saved, sizeof saved);
    SetSelectiveSlot(true);
}

// With "passes" on the command line only the renders with Paper, Diffusion and Glow run (all
// parts, more runs): the figures to watch while working on the later passes; "passes-preview"
// times only the preview (with a profiler looking on).
static void TimeLaterPasses(bool previewOnly)
{
    SetLaterPasses(1);
    MakeBenchImage(2);
    if (!previewOnly) {
        Row("final render, 16-bit, with Paper, Diffusion, Glow", 0, Timed(true, 5, PrepareBenchFinal),
            "(goal < 1000 ms on all parts)");
        printf("    output sum %016llx\n", BenchOutputSum(BENCH_RESULT));
    }
    MakeBenchProxy();
    Row("preview 16-bit, with Paper, Diffusion, Glow", 0, Timed(true, previewOnly ? 200 : 15, PrepareBenchPreview),
        "(goal < 50 ms on all parts)");
    printf("    output sum %016llx\n", BenchOutputSum(BENCH_PROXY_OUT));
    if (previewOnly)
        return;
    MakeBenchImage(1);
    Row("final render, 8-bit, with Paper, Diffusion, Glow", 0, Timed(true, 2, PrepareBenchFinal), "");
    printf("    output sum %016llx\n", BenchOutputSum(BENCH_RESULT));
    MakeBenchProxy();
    Row("preview 8-bit, with Paper, Diffusion, Glow", 0, Timed(true, 9, PrepareBenchPreview), "");
    printf("    output sum %016llx\n", BenchOutputSum(BENCH_PROXY_OUT));
}

int main(int argc, char **argv)
{
    SetSettings();
    PaintBrush();
    printf("Huevara render benchmark: %d x %d image, %d processors\n", W, H, GetCpuCount());
    printf("%-46s %12s %12s %8s %12s\n", "", "1 part", "all parts", "speed-up", "cpu / parts");
    if (argc > 1 && strncmp(argv[1], "passes", 6) == 0) {
        TimeLaterPasses(strcmp(argv[1], "passes-preview") == 0);
        return 0;
    }
    MakeBenchImage(2);
    Row("final render, 16-bit", Timed(false, 2, PrepareBenchFinal), Timed(true, 5, PrepareBenchFinal),
        "(goal < 1000 ms on all parts)");
    MakeBenchProxy();
    Row("preview 1000 x 666 of the 16-bit image", Timed(false, 3, PrepareBenchPreview), Timed(true, 9, PrepareBenchPreview),
        "(goal < 50 ms on all parts)");
    SetLaterPasses(1);
    MakeBenchImage(2);
    Row("final render, 16-bit, with Paper, Diffusion, Glow", Timed(false, 1, PrepareBenchFinal),
        Timed(true, 3, PrepareBenchFinal), "(goal < 1000 ms on all parts)");
    MakeBenchProxy();
    Row("preview 16-bit, with Paper, Diffusion, Glow", Timed(false, 3, PrepareBenchPreview),
        Timed(true, 9, PrepareBenchPreview), "(goal < 50 ms on all parts)");
    SetLaterPasses(0);
    MakeBenchImage(2);
    MakeBenchProxy();
    StageRow("  preview 16-bit, a frame band alone", {{RC_FRAME, 100}, {RC_FRAME_OUTSIDE, 100}}, true);
    StageRow("  final 16-bit, a frame band alone", {{RC_FRAME, 100}, {RC_FRAME_OUTSIDE, 100}});
    StageRow("  final 16-bit, vignette shape 30 alone", {{RC_VIGNETTE, 60}, {RC_VIGNETTE_SHAPE, 30}});
    StageRow("  final 16-bit, grain texture alone", {{RC_GRAIN, 60}, {RC_GRAIN_SIZE, 25}});
    StageRow("  final 16-bit, random grain alone", {{RC_GRAIN, 60}});
    StageRow("  final 16-bit, Fade HSL alone", {{RC_VIGNETTE, 1}, {RC_FADE_SATURATION, 25}});
    StageRow("  final 16-bit, Colorshift TechniColor alone", {{RC_COLORSHIFT, 50}, {RC_COLORSHIFT_TYPE, 2}});
    StageRow("  final 16-bit, Warmth, Polarizer alone", {{RC_WARMTH, 30}, {RC_SKY, 60}, {RC_FOLIAGE, 40}});
    StageRow("  final 16-bit, circular Grad alone", {{RC_GRAD, 70}, {RC_GRAD_TYPE, 7}, {RC_GRAD_BRIGHTNESS, 40}});
    StageRow("  final 16-bit, Tone, Color, Saturation alone", {{20, 15}, {45, 20}, {82, 25}});
    StageRow("  final 16-bit, Selective Orange alone", {{RC_SELECT_INTENSITY, 20}}, false, true);
    StageRow("  final 16-bit, Paper alone", {{RC_PAPER, 60}});
    StageRow("  final 16-bit, Diffusion alone", {{RC_DIFFUSION, 50}, {RC_DIFFUSION_RADIUS, 25}, {RC_DIFFUSION_OPACITY, 50}});
    StageRow("  final 16-bit, Glow alone",
             {{RC_GLOW, 40}, {RC_GLOW_RADIUS, 50}, {RC_GLOW_TONE, 255}, {RC_GLOW_LIMIT, 48}});
    MakeBenchImage(1);
    MakeBenchProxy();
    Row("preview 1000 x 666 of an 8-bit image", Timed(false, 3, PrepareBenchPreview), Timed(true, 9, PrepareBenchPreview),
        "(goal < 50 ms on all parts)");
    Row("final render, 8-bit", Timed(false, 2, PrepareBenchFinal), Timed(true, 5, PrepareBenchFinal), "");
    return 0;
}
