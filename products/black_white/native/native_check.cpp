// Native check of the black-and-white renderer, built with AddressSanitizer and
// UndefinedBehaviorSanitizer: the conversion (Polarizer, Color Contrast, every conversion
// type, Lightness, Tonal Look, Select with hostile hue edges and weights) over the corners of
// every slider and over random pixels at 8 and 16 bits; the Tonal Look matching for every
// shape and target over random, empty, flat and spiky histograms; and RenderImage with every
// stage on (masks, brush, vignette, Lab effects, ND-Grad, toning, grain, Aging, Fade, frames,
// Paper, Dynamic Contrast, Diffusion, Glow) as effects_native_render.h runs it. A result
// outside 0..max, different bytes on one and three parts, a sanitizer report or a crash
// fails the run.
#include "products/black_white/control_table.h"
#include "products/black_white/render_controls.h"
#include "products/black_white/render_driver.h"
#include "products/black_white/render_state.h"
#include "products/black_white/stage_conversion.h"
#include "products/black_white/tonal_look.h"
#include "products/black_white/tone_look_targets.h"
#include "products/black_white/tests/render_area.h"
#include "products/effects/render/native/effects_native_render.h"
#include "imaging/pixels.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <vector>

static int gFailures;

static int Random(int lo, int hi) { return NativeRandom(lo, hi); }

static void Check(bool ok, const char *what, int a, int b)
{
    if (!ok && gFailures++ < 20)
        fprintf(stderr, "FAIL %s (%d, %d)\n", what, a, b);
}

static int Pick(const std::vector<int> &v) { return v[Random(0, (int)v.size() - 1)]; }

static void CheckConversion(bool sixteen)
{
    const int M = sixteen ? 32768 : 255;
    std::vector<uint8_t> table8(256);
    std::vector<uint16_t> table16(32769);
    for (int i = 0; i < 256; i++) table8[i] = (uint8_t)Random(0, 255);
    for (int i = 0; i <= 32768; i++) table16[i] = (uint16_t)Random(0, 32768);
    std::vector<uint8_t> curves8(256 * SELECT_SLOTS);
    std::vector<uint16_t> curves16(32769 * SELECT_SLOTS);
    for (auto &v : curves8) v = (uint8_t)Random(0, 255);
    for (auto &v : curves16) v = (uint16_t)Random(0, 32768);

    const std::vector<int> slider = {-128, -100, -64, -1, 0, 1, 50, 100, 128};
    const std::vector<int> hue = {0, 1, 75, 127, 128, 200, 255};
    const std::vector<int> samples = {0, 1, M / 2, M - 1, M};
    for (int round = 0; round < 4000; round++) {
        std::vector<int> c(MAX_CONTROL_SLOTS, 0);
        c[RC_CONVERSION] = Random(-1, 9);
        c[RC_FILTER_HUE] = Pick(hue);
        c[RC_HIGHLIGHT_HUE] = Pick(hue);
        c[RC_SATURATION] = Pick(slider);
        c[RC_LIGHTNESS] = Pick(slider);
        c[RC_SPLIT_THRESHOLD] = Random(0, 255);
        c[RC_SPLIT_TRANSITION] = Random(0, 255);
        c[RC_SKY] = Random(0, 2) ? 0 : Random(-100, 100);
        c[RC_FOLIAGE] = Random(0, 2) ? 0 : Random(-100, 100);
        c[RC_SKIN] = Random(0, 2) ? 0 : Random(-100, 100);
        c[RC_COLOR_CONTRAST] = Random(0, 2) ? 0 : Random(-100, 100);
        c[RC_TONAL_LOOK_INTENSITY] = Random(0, 1) ? 0 : Random(0, 100);
        c[RC_SELECT_INTENSITY] = Random(-100, 100);
        c[RC_SELECT_TOLERANCE] = Random(-60, 60);
        int slots[SELECT_SLOTS * SELECT_SLOT_COLUMNS], ranges[SELECT_SLOTS * SELECT_RANGE_COLUMNS];
        for (int s = 0; s < SELECT_SLOTS; s++) {
            int *k = slots + s * SELECT_SLOT_COLUMNS, *r = ranges + s * SELECT_RANGE_COLUMNS;
            bool on = Random(0, 2) == 0;
            k[0] = on ? Random(-100, 100) : 0;
            k[1] = on ? Random(-100, 100) : 0;
            k[2] = on && Random(0, 1) ? Random(0, 255) : 0;
            k[3] = 0;
            k[4] = Random(-20, 120);
            // hue edges as a damaged file may give them: zero widths, reversed, out of range
            r[0] = Random(-10, 265);
            r[1] = Random(0, 3) ? r[0] + Random(0, 20) : r[0];
            r[2] = Random(-10, 265);
            r[3] = Random(0, 3) ? r[2] + Random(0, 20) : r[2];
            for (int w = 4; w < 7; w++) r[w] = Random(-100, 100);
        }
        ConversionInputs in;
        ReadConversionInputs(c.data(), slots, ranges, sixteen, &in);
        in.tonalTable = sixteen ? (const void *)table16.data() : (const void *)table8.data();
        in.slotCurves = Random(0, 3) ? (sixteen ? (const void *)curves16.data() : (const void *)curves8.data()) : nullptr;
        for (int p = 0; p < 40; p++) {
            int r0 = p < 20 ? Pick(samples) : Random(0, M);
            int g0 = p < 20 ? Pick(samples) : Random(0, M);
            int b0 = p < 20 ? Pick(samples) : Random(0, M);
            int r = r0, g = g0, b = b0;
            ConvertPixel(in, r, g, b, r0, g0, b0);
            Check(r >= 0 && r <= M && g >= 0 && g <= M && b >= 0 && b <= M, "pixel in range", r, g);
        }
    }
}

static void CheckMatching(bool sixteen)
{
    const int M = sixteen ? 32768 : 255, s = sixteen ? 128 : 1, cellBytes = sixteen ? 2 : 1;
    std::vector<int32_t> bins(M + 1);
    std::vector<int64_t> cumulative(M + 1);
    std::vector<uint8_t> table((M + 1) * cellBytes);
    for (int round = 0; round < 60; round++) {
        const int kind = round % 4;
        for (int i = 0; i <= M; i++)
            bins[i] = kind == 0 ? Random(0, 1000) : kind == 1 ? 0 : kind == 2 ? (i == M / 3 ? 500 : 0)
                                                                              : (Random(0, 50) == 0 ? Random(0, 1 << 20) : 0);
        BuildCumulativeHistogram(bins.data(), M, cumulative.data());
        for (int target = 1; target <= 5 + TONE_LOOK_TARGETS; target++) {
            const uint8_t *t = target > 5 ? ToneLookTargetTable[target - 6] : nullptr;
            BuildToneLookTable(cumulative.data(), M, s, target > 5 ? 0 : target, t, table.data(), cellBytes);
            for (int i = 0; i <= M; i++) {
                int v = sixteen ? ((uint16_t *)table.data())[i] : table[i];
                Check(v >= 0 && v <= M, "table in range", i, v);
            }
        }
    }
}

// ------------------------------------------------------------------ RenderImage

// The Select tables at their defaults with some slots' Brightness, Contrast, Hue and
// Saturation set, and no Tonal Look histogram counted yet.
static void RandomSelectState()
{
    ForgetToneLookHistogram();
    MakeDefaultSelectTables();
    for (int s = 0; s < SELECT_SLOTS; s++)
        for (int k = 0; k < 4; k++)
            if (Random(0, 3) == 0)
                PutArrayCell(ARRAY_SELECTION_SLOTS, s, k, 0, Random(-100, 100));
}

static void CheckRenders()
{
    const std::vector<int> stages = {RC_LAB, RC_GRAIN, RC_VIGNETTE, RC_AGING, RC_FRAME, RC_PAPER, RC_DYNAMIC_CONTRAST,
                                     RC_DIFFUSION, RC_GLOW, RC_BRUSH_INTENSITY, RC_GRAD_SHADOWS, RC_FADE_MAIN};
    // grain draws from generators seeded per row: every setting gives the same bytes on any
    // number of parts
    gFailures += CheckEffectsRenders(kBlackWhiteWindow, stages, RandomSelectState, [](const int *) { return true; }, 200);
}

int main(int argc, char **argv)
{
    if (argc > 1 && strcmp(argv[1], "render") == 0) {   // the renders alone
        CheckRenders();
        printf("%d failures\n", gFailures);
        return gFailures ? 1 : 0;
    }
    for (bool sixteen : {false, true}) {
        gBitDepth = sixteen ? BitDepthConstants{16, 32768, 16384, 8192, 128} : BitDepthConstants{8, 255, 128, 64, 1};
        CheckConversion(sixteen);
        CheckMatching(sixteen);
    }
    CheckRenders();
    if (gFailures) {
        fprintf(stderr, "%d failures\n", gFailures);
        return 1;
    }
    printf("conversion, Tonal Look matching and renders: no faults\n");
    return 0;
}
