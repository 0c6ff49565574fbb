// Grisella's render benchmark (a program, not a test): RenderImage on a 6000 x 4000
// (24-megapixel) RGB image, the final render at 16 bits and the preview of a fit-to-window
// proxy (zoom 6: 1000 x 666) at 16 and 8 bits, on one part and on all parts, with the stages
// built so far switched on: the conversion through a colour filter with Saturation and
// Lightness, the Polarizer, the Tonal Look and four Select slots (brightness, contrast,
// colorkey and the Gray slot). The first render of an image also counts the Tonal Look's
// whole-image histogram; it is shown on a line of its own.
// Goals under Wine with all parts: final render under 1 s, preview under 50 ms.
#include "products/black_white/render_controls.h"
#include "products/black_white/render_driver.h"
#include "products/black_white/render_state.h"
#include "products/black_white/tonal_look.h"
#include "framework/product.h"
#include "imaging/arrays.h"
#include "imaging/bench/bench_timing.h"
#include "imaging/pixels.h"
#include "imaging/threads.h"
#include "products/black_white/tests/render_area.h"
#include "products/effects/render/tests/render_bench_area.h"

#include <stdio.h>
#include <string.h>

static const int W = BENCH_WIDTH, H = BENCH_HEIGHT;

static void MakeImage(int cellBytes)
{
    MakeBenchImage(cellBytes);
    ForgetToneLookHistogram();
    FreeArray(ARRAY_TONAL_HISTOGRAM);
    FreeArray(ARRAY_TONAL_TABLE);
}

static void SetSettings()
{
    int *c = gFilterState.controlValues;
    memset(c, 0, sizeof gFilterState.controlValues);
    c[RC_PREVIEW] = 1;
    c[RC_CONVERSION] = 0;
    c[RC_FILTER_HUE] = 30;
    c[RC_SATURATION] = 40;
    c[RC_LIGHTNESS] = 15;
    c[RC_SKY] = 50;
    c[RC_FOLIAGE] = 30;
    c[RC_TONAL_LOOK_TYPE] = 9;
    c[RC_TONAL_LOOK_INTENSITY] = 70;
    c[RC_SELECT_INTENSITY] = 10;
    MakeDefaultSelectTables();
    PutArrayCell(ARRAY_SELECTION_SLOTS, 0, 0, 0, 40);    // Red brightness
    PutArrayCell(ARRAY_SELECTION_SLOTS, 3, 1, 0, -30);   // Green contrast
    PutArrayCell(ARRAY_SELECTION_SLOTS, 5, 2, 0, 120);   // Blue colorkey
    PutArrayCell(ARRAY_SELECTION_SLOTS, 8, 0, 0, 20);    // Gray brightness
}

static void PrepareFinal() { PrepareBenchFinal(); }

static void FinalRender()
{
    RenderImage(&gFilterState);
}

static void MakeProxy() { MakeBenchProxy(); }

static void PreparePreview() { PrepareBenchPreview(); }

static void PreviewRender()
{
    RenderImage(&gFilterState);
}

static void Row(const char *name, double one, double all, const char *goal)
{
    printf("%-44s %9.1f ms %9.1f ms %6.1f x  %s\n", name, one, all, one / all, goal);
}

// The best of runs of RenderImage on one part or all parts, each after its preparation.
template <typename F, typename P>
static double Timed(bool allParts, int runs, F f, P prepare)
{
    gFilterState.controlValues[RC_MULTI_CPU_OFF] = allParts ? 0 : 1;
    return BestOf(runs, f, prepare);
}

// Each later stage on its own over the settings above: the final 16-bit render on all
// parts, and what the stage adds to the plain conversion.
struct StageSetting {
    const char *name;
    int controls[8][2];   // control, value; ends at control 0
};

static const StageSetting kStages[] = {
    {"toning (Tone, Color, Bicolor curves)", {{19, 20}, {45, -30}, {128, 0x3060C0}, {43, 25}}},
    {"Lab Pseudo-Solarization, ND-Grad circle", {{RC_LAB, 70}, {36, 4}, {132, 40}, {RC_GRAD_SHADOWS, 30}, {227, 2}, {186, 120}, {187, 100}}},
    {"grain, size 7 (texture and random)", {{RC_GRAIN, 120}, {RC_GRAIN_SIZE, 7}, {RC_GRAIN_COLOR, 40}, {RC_GRAIN_MIDTONES, 30}}},
    {"grain, size 0 (random per pixel)", {{RC_GRAIN, 120}}},
    {"vignette, superellipse", {{RC_VIGNETTE, 60}, {93, 150}, {94, 120}, {95, 40}}},
    {"vignette, ellipse", {{RC_VIGNETTE, 60}, {93, 150}, {94, 120}}},
    {"Aging, Stains, Details 3", {{RC_AGING, 70}, {55, 3}, {167, 20}, {298, 3}, {263, 40}}},
    {"Frame, rectangles", {{110, 80}, {29, 0xE0E0E0}, {68, 0x303030}, {RC_FRAME_OUTSIDE, 250}, {RC_FRAME_BORDER, 20}, {RC_FRAME_INSIDE, 80}}},
    {"Paper", {{RC_PAPER, 40}, {RC_PAPER_SIZE, 3}}},
    {"Dynamic Contrast", {{RC_DYNAMIC_CONTRAST, 60}, {RC_DYNAMIC_DETAIL, 20}, {RC_DYNAMIC_TONE_A, 20}}},
    {"Diffusion, circular mask", {{RC_DIFFUSION, 70}, {RC_DIFFUSION_SIZE, 4}, {3, 30}, {RC_DIFFUSION_MASK, 3}, {274, 120}, {275, 90}}},
    {"Glow", {{RC_GLOW, 60}, {RC_GLOW_SIZE, 3}, {32, 40}, {33, 150}, {120, 0x40C0F0}}},
    {"Fade and Circular mask", {{101, 20}, {203, -30}, {205, 25}, {RC_MASK_METHOD, 4}, {11, 100}, {12, 120}}},
};

// Milliseconds of processor time the program has used on all its threads.
static double ProcessorMs()
{
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    auto ms = [](const FILETIME &t) { return (((uint64_t)t.dwHighDateTime << 32) | t.dwLowDateTime) / 10000.0; };
    return ms(kernel) + ms(user);
}

// With a word on the command line only the stages whose names hold it are timed (and
// nothing else): "grain" times the two grain lines, each also with the processor time of a
// render on all parts (the fairer figure on a machine busy with other work).
static void TimeStages(const char *only)
{
    double baseCpu = ProcessorMs();
    const double base = Timed(true, 3, FinalRender, PrepareFinal);
    baseCpu = ProcessorMs() - baseCpu;
    printf("%-44s %22.1f ms\n", "final 16-bit, conversion only", base);
    int *c = gFilterState.controlValues;
    for (const StageSetting &st : kStages) {
        if (only && !strstr(st.name, only))
            continue;
        int kept[8];
        for (int i = 0; i < 8 && st.controls[i][0]; i++) {
            kept[i] = c[st.controls[i][0]];
            c[st.controls[i][0]] = st.controls[i][1];
        }
        const double cpu = ProcessorMs();
        const double t = Timed(true, 3, FinalRender, PrepareFinal);
        printf("  + %-40s %22.1f ms  (stage %+.1f ms; goal < 100 ms)\n", st.name, t, t - base);
        if (only)
            printf("    processor time of a render with it: %.0f ms, without: %.0f ms; output sum %016llx\n",
                   (ProcessorMs() - cpu) / 3, baseCpu / 3, BenchOutputSum(BENCH_RESULT));
        for (int i = 0; i < 8 && st.controls[i][0]; i++) c[st.controls[i][0]] = kept[i];
    }
}

int main(int argc, char **argv)
{
    SetSettings();
    printf("Grisella render benchmark: %d x %d image, %d processors\n", W, H, GetCpuCount());
    if (argc > 1) {
        MakeImage(2);
        TimeStages(argv[1]);
        return 0;
    }
    printf("%-44s %12s %12s %8s\n", "", "1 part", "all parts", "speed-up");
    MakeImage(2);
    double first = Timed(true, 1, FinalRender, PrepareFinal);
    printf("%-44s %22.1f ms\n", "final 16-bit, first (with the histogram)", first);
    Row("final render, 16-bit", Timed(false, 2, FinalRender, PrepareFinal), Timed(true, 5, FinalRender, PrepareFinal),
        "(goal < 1000 ms on all parts)");
    TimeStages(nullptr);
    MakeProxy();
    Row("preview 1000 x 666 of the 16-bit image", Timed(false, 3, PreviewRender, PreparePreview),
        Timed(true, 9, PreviewRender, PreparePreview), "(goal < 50 ms on all parts)");
    MakeImage(1);
    MakeProxy();
    Timed(true, 1, PreviewRender, PreparePreview);   // the 8-bit histogram
    Row("preview 1000 x 666 of an 8-bit image", Timed(false, 3, PreviewRender, PreparePreview),
        Timed(true, 9, PreviewRender, PreparePreview), "(goal < 50 ms on all parts)");
    Row("final render, 8-bit", Timed(false, 2, FinalRender, PrepareFinal), Timed(true, 5, FinalRender, PrepareFinal), "");
    return 0;
}
