// The lookup rows of Huevara's colour stages, built on the main thread before the kernel: the
// seven Main group rows (array 73), the Selective slots' brightness-and-contrast rows (array 9)
// and the single rows of the Grad's Brightness (26), the ND-Grad (20) and Diffusion (23).
// A row that is not rebuilt keeps what an earlier render left in it; the stages read a row
// only under the same condition that builds it.
#include "products/colour_effects/colour_stages.h"
#include "products/colour_effects/render_arrays.h"
#include "products/effects/render/effects_tables.h"
#include "imaging/arrays.h"

enum { SATURATION_ROW = 6 };

static void BuildMainRows(const KernelSetup &k)
{
    const int M = k.maxValue;
    if (!AllocArray(ARRAY_MAIN_LOOKUPS, M + 1, MAIN_GROUPS, 1, CELL_I32))
        return;
    for (int g = 0; g < MAIN_GROUPS; g++)
        if (k.mainActive[g])
            BuildMainCurveRow(ARRAY_MAIN_LOOKUPS, g, M, k.controls);
    // the Saturation row never takes a value below a third of its input (also when its own
    // group is off, so that a row left from an earlier render obeys it too)
    int32_t *row = (int32_t *)gArrays.data[ARRAY_MAIN_LOOKUPS] + (size_t)SATURATION_ROW * (M + 1);
    for (int i = 0; i <= M; i++)
        if (row[i] < i / 3)
            row[i] = i / 3;
}

// One row per slot with a Brightness or Contrast: 3 x Brightness as the curve's brightness,
// Contrast as its shadows and highlights. Built whatever the stage's Intensity, so that the
// stage never reads a row of an earlier render's settings; freed when no slot needs one.
static void BuildSelectiveRows(const KernelSetup &k)
{
    bool any = false;
    for (int s = 0; s < SELECTIVE_SLOTS; s++)
        any = any || GetArrayCell(ARRAY_SELECTION_SLOTS, s, 0, 0) != 0 || GetArrayCell(ARRAY_SELECTION_SLOTS, s, 1, 0) != 0;
    if (!any) {
        FreeArray(ARRAY_SELECTIVE_LOOKUPS);
        return;
    }
    if (!AllocArray(ARRAY_SELECTIVE_LOOKUPS, k.maxValue + 1, SELECTIVE_SLOTS, 1, k.cellBytes))
        return;
    for (int s = 0; s < SELECTIVE_SLOTS; s++) {
        const int brightness = GetArrayCell(ARRAY_SELECTION_SLOTS, s, 0, 0);
        const int contrast = GetArrayCell(ARRAY_SELECTION_SLOTS, s, 1, 0);
        if (brightness != 0 || contrast != 0)
            BuildSliderRow(ARRAY_SELECTIVE_LOOKUPS, s, k.maxValue, 3 * brightness, contrast, contrast);
    }
}

static void BuildSingleRow(const KernelSetup &k, int slot, int brightness, int shadows, int highlights)
{
    if (AllocArray(slot, k.maxValue + 1, 1, 1, k.cellBytes))
        BuildSliderRow(slot, 0, k.maxValue, brightness, shadows, highlights);
}

void BuildColourLookups(const KernelSetup &k)
{
    const int *c = k.controls;
    if (k.anyMainActive)
        BuildMainRows(k);
    BuildSelectiveRows(k);
    if (c[RC_GRAD] != 0 && c[RC_GRAD_BRIGHTNESS] != 0)
        BuildSingleRow(k, ARRAY_GRAD_LOOKUP, c[RC_GRAD_BRIGHTNESS], 0, 0);
    if (k.ndGradOn)
        BuildSingleRow(k, ARRAY_ND_GRAD_LOOKUP, c[RC_ND_BRIGHTNESS], c[RC_ND_CONTRAST], c[RC_ND_CONTRAST]);
    if (k.diffusionOn && (c[RC_DIFFUSION_BRIGHTNESS] != 0 || c[RC_DIFFUSION_CONTRAST] != 0))
        BuildSingleRow(k, ARRAY_DIFFUSION_LOOKUP, c[RC_DIFFUSION_BRIGHTNESS], c[RC_DIFFUSION_CONTRAST],
                       c[RC_DIFFUSION_CONTRAST]);
}
