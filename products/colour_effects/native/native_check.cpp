// Native check of Huevara's renderer, built with AddressSanitizer and UndefinedBehaviorSanitizer:
// RenderImage with every stage on (Colorshift, Summer Color, Warmth, Polarizer, Grad,
// ND-Grad, the Main groups, Selective, masks, brush, grain, vignette, Fade, frames, Paper,
// Diffusion, Glow) as effects_native_render.h runs it. A result outside 0..max, different
// bytes on one and three parts (fresh grain aside), a sanitizer report or a crash fails the
// run.
#include "products/colour_effects/control_table.h"
#include "products/colour_effects/render_arrays.h"
#include "products/colour_effects/render_controls.h"
#include "products/effects/render/native/effects_native_render.h"

#include <stdio.h>
#include <vector>

// The Selective tables: every slot's Brightness, Contrast, Hue, Saturation and Tolerance and
// its hue edges and weights at random, now and then empty or reversed.
static void RandomSelectiveState()
{
    AllocArray(ARRAY_SELECTION_SLOTS, SELECTIVE_SLOTS, SLOT_COLUMNS, 1, CELL_I32);
    AllocArray(ARRAY_SELECTION_RANGES, SELECTIVE_SLOTS, RANGE_COLUMNS, 1, CELL_I32);
    for (int s = 0; s < SELECTIVE_SLOTS; s++) {
        const bool on = NativeRandom(0, 2) == 0;
        for (int k = 0; k < 4; k++) PutArrayCell(ARRAY_SELECTION_SLOTS, s, k, 0, on ? NativeRandom(-100, 100) : 0);
        PutArrayCell(ARRAY_SELECTION_SLOTS, s, 4, 0, NativeRandom(0, 100));
        const int a = NativeRandom(0, 255), b = NativeRandom(0, 255);
        const int edges[4] = {a, NativeRandom(0, 3) ? a + NativeRandom(0, 20) : a, b, NativeRandom(0, 3) ? b + NativeRandom(0, 20) : b};
        for (int k = 0; k < 4; k++) PutArrayCell(ARRAY_SELECTION_RANGES, s, k, 0, edges[k] % 256);
        for (int k = 4; k < RANGE_COLUMNS; k++) PutArrayCell(ARRAY_SELECTION_RANGES, s, k, 0, NativeRandom(-100, 100));
    }
    gBrushStrokeKind = NativeRandom(1, 2);
}

// Fresh grain (sizes below 20) draws from each part's own generator, so its pattern follows
// the number of parts; every other stage gives the same bytes on any number.
static bool PartsAlike(const int *c)
{
    return c[RC_GRAIN] == 0 || (c[RC_GRAIN_SIZE] >= 20 && c[RC_GRAIN_SCALE_TO_IMAGE] == 0);
}

int main()
{
    const std::vector<int> stages = {RC_COLORSHIFT, RC_SUMMER, RC_WARMTH, RC_SKY, RC_GRAD, RC_ND_BRIGHTNESS,
                                     RC_SELECT_INTENSITY, RC_PAPER, RC_DIFFUSION, RC_GLOW, RC_GRAIN, RC_VIGNETTE,
                                     RC_FRAME, RC_FADE_MAIN, RC_BRUSH_INTENSITY};
    const int failures = CheckEffectsRenders(kColourEffectsWindow, stages, RandomSelectiveState, PartsAlike, 200);
    if (failures) {
        fprintf(stderr, "%d failures\n", failures);
        return 1;
    }
    printf("renders: no faults\n");
    return 0;
}
