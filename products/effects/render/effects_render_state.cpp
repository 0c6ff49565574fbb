#include "products/effects/render/effects_render_state.h"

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

int &HistogramMarker(FilterState &state)
{
    // the first int of the product's persisted block
    return *(int *)state.productArea;
}
