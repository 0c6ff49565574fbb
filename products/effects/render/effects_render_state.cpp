/*
 * Defines the globals that carry product state from one render to the next, plus the slider
 * numbers of the seven Main groups. The globals start at zero except the stroke kind, which starts
 * as multiply, and the curves, which start with two points each.
 */
#include "products/effects/render/effects_render_state.h"
#include "products/effects/render/effects_render_controls.h"

int gThumbnailMode;
int gRenderSeed;
int gBrushStrokeActive;
int gBrushStrokeKind = 1;
int gSplitDragActive;
int gSplitPosition[2];
int gUseHostMask;
int gCurvePointCounts[EFFECTS_CURVES] = {2, 2, 2, 2, 2, 2, 2};
int gCrossCentres[EFFECTS_CROSS_CENTRES][2];
int gCentreReferenceSize[2];

const int kMainGroupSliders[MAIN_GROUPS][MAIN_GROUP_SLIDERS] = {
    {19, 20, 25, 26, 22},       // Tone
    {44, 45, 46, 48, 79},       // Color
    {43, 59, 80, 88, 130},      // Bicolor
    {245, 246, 247, 248, 250},  // Red
    {251, 252, 253, 254, 256},  // Green
    {257, 258, 259, 260, 262},  // Blue
    {81, 82, 83, 133, 58},      // Saturation
};

int &HistogramMarker(FilterState &state)
{
    // the first int of the product's persisted block
    return *(int *)state.productArea;
}
