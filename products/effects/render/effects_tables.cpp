/*
 * Builds one lookup row at a time in a shared array: first a base, either the identity or a spline
 * through scaled curve points, then the tone sliders composed onto it in place. Both row builders
 * pass their adjustments through the same scratch row, so two rows cannot be built at the same
 * time.
 */
#include "products/effects/render/effects_tables.h"
#include "products/effects/render/effects_render_controls.h"
#include "products/effects/render/effects_render_state.h"
#include "imaging/arrays.h"
#include "imaging/curves.h"

const int kMainCurveControls[7][6] = {
    {19, 20, 25, 26, 27, 22},         // Tone
    {44, 45, 46, 48, 49, 79},         // Color
    {43, 59, 80, 88, 118, 130},       // Bicolor
    {245, 246, 247, 248, 249, 250},   // Red
    {251, 252, 253, 254, 255, 256},   // Green
    {257, 258, 259, 260, 261, 262},   // Blue
    {81, 82, 83, 133, 57, 58},        // Saturation
};

void FillIdentityRow(int slot, int row, int maxValue)
{
    for (int i = 0; i <= maxValue; i++) PutArrayCell(slot, i, row, 0, i);
}

void BuildSliderRow(int slot, int row, int maxValue, int brightness, int shadows, int highlights)
{
    FillIdentityRow(slot, row, maxValue);
    // Intensity, link and exposure are passed as 0, since these rows have no such controls.
    ApplyCurveAdjustments(slot, row, ARRAY_CURVE_SCRATCH, ARRAY_CURVE_SCRATCH_ROW, maxValue, 0, brightness, shadows,
                          highlights, 0, 0);
}

static int CurvePoint(int curve, int point, int coordinate)
{
    return GetArrayCell(ARRAY_CURVE_POINTS, point, coordinate, curve);
}

void BuildMainCurveRow(int tableSlot, int g, int M, const int *c)
{
    if (!gArrays.data[ARRAY_CURVE_POINTS_SCALED])
        AllocArray(ARRAY_CURVE_POINTS_SCALED, 128, 2, EFFECTS_CURVES, CELL_I32);
    int count = gCurvePointCounts[g];
    // A count outside 0..16 is clamped, so the loop below stays inside the 128 points allocated
    // for a curve.
    count = count < 0 ? 0 : count > EFFECTS_CURVE_MAX_POINTS ? EFFECTS_CURVE_MAX_POINTS : count;
    const bool corners = CurvePoint(g, 0, 0) == 0 && CurvePoint(g, 0, 1) == 0 &&
                         CurvePoint(g, 1, 0) == EFFECTS_CURVE_RANGE && CurvePoint(g, 1, 1) == EFFECTS_CURVE_RANGE;
    if (!gArrays.data[ARRAY_CURVE_POINTS] || count < 1 || (count == 2 && corners)) {
        FillIdentityRow(tableSlot, g, M);
    } else {
        for (int p = 0; p < count; p++) {
            // The scaling truncates: at M = 255 a coordinate of 80 becomes 80 * 255 / 159 = 128,
            // and 159 becomes exactly 255.
            const int x = CurvePoint(g, p, 0) * M / EFFECTS_CURVE_RANGE, y = CurvePoint(g, p, 1) * M / EFFECTS_CURVE_RANGE;
            PutArrayCell(ARRAY_CURVE_POINTS_SCALED, p, 0, g, x < M ? x : M);
            PutArrayCell(ARRAY_CURVE_POINTS_SCALED, p, 1, g, y < M ? y : M);
        }
        BuildCurveTable(ARRAY_CURVE_POINTS_SCALED, g, count, tableSlot, g, M);
    }
    // v holds control numbers, so c[v[0]] is the group's intensity and c[v[4]] its link switch.
    const int *v = kMainCurveControls[g];
    ApplyCurveAdjustments(tableSlot, g, ARRAY_CURVE_SCRATCH, ARRAY_CURVE_SCRATCH_ROW, M, c[v[0]], c[v[1]], c[v[2]],
                          c[v[3]], c[v[4]], c[v[5]]);
}
