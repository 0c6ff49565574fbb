// Product state of the two effects products (Grisella and Huevara) that lives between renders:
// the globals that the event handler, the preset thumbnails and the settings state write and
// the renderers read. Each program links one product, so each holds one set.
#pragma once
#include "framework/filter_state.h"

enum {
    EFFECTS_CURVES = 7,            // the seven curves of CurvePoints
    EFFECTS_CURVE_RANGE = 159,     // curve coordinates run 0..159
    EFFECTS_CURVE_MAX_POINTS = 16,
    EFFECTS_CROSS_CENTRES = 6,     // the cross-tool targets
    HISTOGRAM_MARKER_CURRENT = 12121,
};

// Set while the preset thumbnails render: jobs run on the worker pool, pixels come from and
// go to the thumbnail array, and the overlays are skipped.
extern int gThumbnailMode;
// Seeds the grain: the time in seconds at start, taken again by the grain's Rand button.
extern int gRenderSeed;
// Set while a brush stroke is painted (no progress, no timing readout).
extern int gBrushStrokeActive;
// 1: the last stroke multiplies the brush mask; 2: it screens it.
extern int gBrushStrokeKind;
// Set while the split line is dragged; its position in full-image pixels (in the side-by-side
// view the point that both halves show, otherwise the line's offset from the image centre).
extern int gSplitDragActive;
extern int gSplitPosition[2];
// 1: the result is blended with the host's selection mask. Set by product initialisation when
// the host can supply a mask; the first render without one (or the first final render)
// clears it for good.
extern int gUseHostMask;
// Point counts of the seven curves of CurvePoints (array 70).
extern int gCurvePointCounts[EFFECTS_CURVES];
// The cross-tool centres in full-image pixels relative to the image centre; (0, 0) = not
// placed. gCentreReferenceSize is the full-image size they were placed on (0 = the size of
// the image rendered): a render of the same image at another size (a RAW file saved at its
// output size) scales them.
extern int gCrossCentres[EFFECTS_CROSS_CENTRES][2];
extern int gCentreReferenceSize[2];

// The histogram marker kept in the product area of FilterState: HISTOGRAM_MARKER_CURRENT
// when the histogram panel's data (array 5) belongs to the current preview, else 0.
int &HistogramMarker(FilterState &state);
