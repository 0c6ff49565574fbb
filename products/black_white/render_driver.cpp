#include "products/black_white/render_driver.h"
#include "products/black_white/render_controls.h"
#include "products/black_white/render_state.h"
#include "products/black_white/tonal_look.h"
#include "products/effects/render/effects_tables.h"
#include "framework/pointer.h"
#include "framework/product.h"
#include "framework/utilities.h"
#include "host/filter_record.h"
#include "imaging/arrays.h"
#include "imaging/blur.h"
#include "imaging/curves.h"
#include "imaging/pixels.h"
#include "imaging/random.h"

#include <math.h>
#include <string.h>

enum { WAIT_CURSOR = 32514 };

static KernelFrame gRenderFrame;
static int gRenderControls[MAX_CONTROL_SLOTS];

const KernelFrame &LastRenderFrame() { return gRenderFrame; }

// ------------------------------------------------------------------ settings of the call

static int CurvePoint(int curve, int point, int coordinate)
{
    return GetArrayCell(ARRAY_CURVE_POINTS, point, coordinate, curve);
}

static int CurvePointCount(int curve)
{
    int n = gCurvePointCounts[curve];
    return n < 0 ? 0 : n > CURVE_MAX_POINTS ? CURVE_MAX_POINTS : n;
}

// Whether curve k's points differ from the identity's two corners; a missing point array or
// an empty curve count as the identity.
static bool CurveChanged(int k)
{
    if (!gArrays.data[ARRAY_CURVE_POINTS] || CurvePointCount(k) < 1)
        return false;
    return CurvePoint(k, 0, 0) != 0 || CurvePoint(k, 0, 1) != 0 || CurvePoint(k, 1, 0) != CURVE_RANGE ||
           CurvePoint(k, 1, 1) != CURVE_RANGE;
}

static void ReadSelectTables(int *slots, int *ranges)
{
    for (int s = 0; s < SELECT_SLOTS; s++) {
        for (int k = 0; k < SELECT_SLOT_COLUMNS; k++)
            slots[s * SELECT_SLOT_COLUMNS + k] = GetArrayCell(ARRAY_SELECTION_SLOTS, s, k, 0);
        for (int k = 0; k < SELECT_RANGE_COLUMNS; k++)
            ranges[s * SELECT_RANGE_COLUMNS + k] = GetArrayCell(ARRAY_SELECTION_RANGES, s, k, 0);
    }
}

// Steps 1 and 2 of a call: depth, sizes, the switches of the preview and the flags.
static void SetUpFrame(FilterState &s, KernelFrame &f)
{
    f = KernelFrame();
    SetUpRenderArea(s, gRenderControls, f);
    const int *c = f.controls;
    f.grainSize = GrainSizeOfRender(f);

    bool changed[CURVE_GROUPS];
    for (int k = 0; k < CURVE_GROUPS; k++) changed[k] = CurveChanged(k);
    f.flags = ReadRenderFlags(c, changed, gArrays.data[ARRAY_BRUSH_MASK] != nullptr, false, false);
    f.frame = ComputeFrameGeometry(c, f.areaWidth, f.areaHeight, f.imageWidth, f.imageHeight, f.zoom);
}

// ------------------------------------------------------------------ tables

// Tonal Look: the lookup table of the chosen look, or (look off and no table yet) only the
// whole image's histogram, counted once per image under the wait cursor.
static void PrepareTonalLook(const KernelFrame &f)
{
    if (!gArrays.data[ARRAY_OPEN_IMAGE])
        return;
    const int *c = f.controls;
    if (c[RC_TONAL_LOOK_INTENSITY] != 0) {
        int shape;
        const uint8_t *table;
        ToneLookTargetOfType(c[RC_TONAL_LOOK_TYPE], &shape, &table);
        if (shape != TONE_SHAPE_NONE || table)
            MatchHistogramShape(ARRAY_TONAL_HISTOGRAM, shape, table, ARRAY_TONAL_TABLE);
    } else if (!gArrays.data[ARRAY_TONAL_TABLE]) {
        intptr_t previous = GetCursorShape();
        SetCursorShape(WAIT_CURSOR);
        MatchHistogramShape(ARRAY_TONAL_HISTOGRAM, TONE_SHAPE_NONE, nullptr, ARRAY_TONAL_TABLE);
        SetCursorShape(previous);
    }
}

// The six curve lookup tables: every active group's curve (scaled from 0..159 to 0..M) with
// its tone sliders composed onto it.
static void BuildCurveTables(const KernelFrame &f)
{
    bool any = false;
    for (bool active : f.flags.curveGroup) any = any || active;
    if (!any)
        return;
    AllocArray(ARRAY_CURVE_TABLES, f.maxValue + 1, CURVE_GROUPS, 1, CELL_I32);
    for (int k = 0; k < CURVE_GROUPS; k++)
        if (f.flags.curveGroup[k])
            BuildMainCurveRow(ARRAY_CURVE_TABLES, k, f.maxValue, f.controls);
}

// A tone curve made only of the tone sliders: brightness, then shadows and highlights.
static void BuildSliderCurve(const KernelFrame &f, int slot, int row, int brightness, int shadows, int highlights)
{
    BuildSliderRow(slot, row, f.maxValue, brightness, shadows, highlights);
}

// Curves of the Select slots, the ND-Grad, the Diffusion and the Tonal mask. A curve that is
// not needed is freed: the stages take an existing curve as switched on.
static void BuildStageCurves(const KernelFrame &f, const int *slots)
{
    const int M = f.maxValue, *c = f.controls;
    bool slotCurves = false;
    for (int s = 0; s < SELECT_SLOTS; s++)
        slotCurves = slotCurves || slots[s * SELECT_SLOT_COLUMNS] != 0 || slots[s * SELECT_SLOT_COLUMNS + 1] != 0;
    if (slotCurves && AllocArray(ARRAY_SLOT_CURVES, M + 1, SELECT_SLOTS, 1, f.cellBytes)) {
        for (int s = 0; s < SELECT_SLOTS; s++) {
            const int brightness = slots[s * SELECT_SLOT_COLUMNS], contrast = slots[s * SELECT_SLOT_COLUMNS + 1];
            if (brightness != 0 || contrast != 0)
                BuildSliderCurve(f, ARRAY_SLOT_CURVES, s, 3 * brightness, contrast, contrast);
        }
    } else {
        FreeArray(ARRAY_SLOT_CURVES);
    }

    if ((c[RC_GRAD_SHADOWS] != 0 || c[RC_GRAD_HIGHLIGHTS] != 0) && AllocArray(ARRAY_GRAD_CURVE, M + 1, 1, 1, f.cellBytes))
        BuildSliderCurve(f, ARRAY_GRAD_CURVE, 0, c[RC_GRAD_SHADOWS], c[RC_GRAD_HIGHLIGHTS], c[RC_GRAD_HIGHLIGHTS]);
    else
        FreeArray(ARRAY_GRAD_CURVE);

    if (c[RC_DIFFUSION] > 0 && (c[RC_DIFFUSION_SHADOWS] != 0 || c[RC_DIFFUSION_HIGHLIGHTS] != 0) &&
        AllocArray(ARRAY_DIFFUSION_CURVE, M + 1, 1, 1, f.cellBytes))
        BuildSliderCurve(f, ARRAY_DIFFUSION_CURVE, 0, c[RC_DIFFUSION_SHADOWS], c[RC_DIFFUSION_HIGHLIGHTS],
                         c[RC_DIFFUSION_HIGHLIGHTS]);
    else
        FreeArray(ARRAY_DIFFUSION_CURVE);

    BuildMaskToneCurve(f);
}

static void BuildBumps(const KernelFrame &f)
{
    const int *c = f.controls;
    if (f.flags.dynamicContrast && (c[RC_DYNAMIC_TONE_A] != 0 || c[RC_DYNAMIC_TONE_B] != 0 || c[RC_DYNAMIC_TONE_C] != 0))
        BuildSquareRootBump(ARRAY_DYNAMIC_BUMP);
    BuildGrainBump(f);
}

// The conversion's settings and tables, and the flags that depend on tables built above.
static void SetUpConversion(KernelFrame &f, const int *slots, const int *ranges)
{
    ConversionInputs &in = f.conversion;
    ReadConversionInputs(f.controls, slots, ranges, f.sixteenBit, &in);
    const int n = f.maxValue + 1;
    if (in.tonalIntensity != 0 && gArrays.data[ARRAY_TONAL_TABLE] && gArrays.width[ARRAY_TONAL_TABLE] == n &&
        gArrays.cellBytes[ARRAY_TONAL_TABLE] == f.cellBytes) {
        int shape;
        const uint8_t *table;
        ToneLookTargetOfType(f.controls[RC_TONAL_LOOK_TYPE], &shape, &table);
        if (shape != TONE_SHAPE_NONE || table)
            in.tonalTable = gArrays.data[ARRAY_TONAL_TABLE];
    }
    if (gArrays.data[ARRAY_SLOT_CURVES] && gArrays.width[ARRAY_SLOT_CURVES] == n &&
        gArrays.height[ARRAY_SLOT_CURVES] == SELECT_SLOTS && gArrays.cellBytes[ARRAY_SLOT_CURVES] == f.cellBytes)
        in.slotCurves = gArrays.data[ARRAY_SLOT_CURVES];
    f.flags.selectOn = in.selectOn;
    f.flags.labOrGrad = f.controls[RC_LAB] != 0 || gArrays.data[ARRAY_GRAD_CURVE] != nullptr;
}

// ------------------------------------------------------------------ RenderImage

int RenderImage(FilterState *state)
{
    FilterState &s = state ? *state : gFilterState;
    KernelFrame &f = gRenderFrame;
    SetUpFrame(s, f);
    const int *c = f.controls;
    if (!f.thumbnail)
        StartClock();

    if (RenderGateOpen(f)) {
        f.progressTotal = f.h * (1 + f.flags.pass2 + f.flags.pass3);
        PrepareTonalLook(f);
        if (f.flags.aging) {
            // the same pattern in the preview and in the saved image: without a seed of its own
            // the generator starts where every preview starts
            SeedRandom(c[RC_AGING_SEED] > 0 ? (unsigned)c[RC_AGING_SEED] : 1u);
            InitAgingNoise(f);
        }
        PrepareLaterPassArrays(f, f.flags.pass2, f.flags.pass3);
        BuildCurveTables(f);
        int slots[SELECT_SLOTS * SELECT_SLOT_COLUMNS], ranges[SELECT_SLOTS * SELECT_RANGE_COLUMNS];
        ReadSelectTables(slots, ranges);
        BuildStageCurves(f, slots);
        BuildBumps(f);
        BuildGrainTexture(f, f.grainSize);
        BuildFrameMasks(f, f.frame);
        SetUpConversion(f, slots, ranges);
        PrepareLaterStages(f);

        gJobState.abortFlag = 0;
        SetKernelFrame(&f);
        RunRenderJob(f, RenderRowsJob, 1);
        SetKernelFrame(nullptr);
    }
    if (f.thumbnail)
        return 1;
    DrawRenderOverlays(s, f);
    return 1;
}
