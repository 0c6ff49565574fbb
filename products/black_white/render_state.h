// Product state of the black-and-white renderer that lives between renders: the globals that
// the event handler, the preset thumbnails and the settings state write and the renderer
// reads, and the numbers of the product's work arrays.
#pragma once
#include "framework/filter_state.h"

enum BlackWhiteArrays {
    ARRAY_SLOT_CURVES = 9,         // one tone curve per Select slot (row = slot)
    ARRAY_PASS_RESULT = 10,        // first- and second-pass result of every pixel
    ARRAY_LUMINANCE_PLANE = 11,    // luminance for Paper and Dynamic Contrast; Diffusion's copy
    ARRAY_GRAIN_TEXTURE = 12,
    ARRAY_GLOW_PLANE = 13,
    ARRAY_GRAIN_BUMP = 14,         // square-root bump of the grain tone weights
    ARRAY_MASK_CURVE = 15,         // tone curve of the Tonal mask
    ARRAY_DYNAMIC_PLANE = 17,      // Dynamic Contrast plane, built by the kernel
    ARRAY_DYNAMIC_BUMP = 18,       // square-root bump of Dynamic Contrast
    ARRAY_SELECTION_RANGES = 19,   // SelectionRangeTable: 9 slots x 7 columns
    ARRAY_GRAD_CURVE = 20,         // ND-Grad tone curve
    ARRAY_SELECTION_SLOTS = 21,    // SelectionSlotTable: 9 slots x 5 columns
    ARRAY_DIFFUSION_CURVE = 23,
    ARRAY_FRAME_PATTERN = 27,      // frame pattern stretched over the WorkRect
    ARRAY_FRAME_CELLS = 28,        // frame pattern cells
    ARRAY_FRAME_MASKS = 29,        // channel 0 the border band, channel 1 the picture area
    ARRAY_THUMBNAIL = 41,          // the preset thumbnail being rendered
    ARRAY_CURVE_POINTS = 70,       // CurvePoints: 16 points x (x, y) x 7 curves, 0..159
    ARRAY_CURVE_POINTS_SCALED = 71,
    ARRAY_CURVE_TABLES = 73,       // the six curve lookup tables (row = curve group)
    ARRAY_CURVE_SCRATCH = 74,
    ARRAY_CURVE_SCRATCH_ROW = 75,
    ARRAY_BRUSH_MASK = 90,         // painted brush mask at full-image size, 255 = unpainted
    ARRAY_BRUSH_STROKE = 91,       // the last stroke, same size
};

enum {
    CURVE_GROUPS = 6,              // Tone, Color, Bicolor, Red, Green, Blue
    CURVES = 7,                    // the six groups and Saturation
    CURVE_RANGE = 159,             // curve coordinates run 0..159
    CURVE_MAX_POINTS = 16,
    CROSS_CENTRES = 6,             // Aging, ND-Grad, Diffusion, Vignette, Mask Linear, Mask Circular
    HISTOGRAM_MARKER_CURRENT = 12121,
};

// Set while the preset thumbnails render: jobs run on the worker pool, pixels come from and
// go to array 41, and the overlays are skipped.
extern int gThumbnailMode;
// Seeds the grain: the time in seconds at start, taken again by the grain's Rand button.
extern int gRenderSeed;
// Set while a brush stroke is painted (no progress, no timing readout).
extern int gBrushStrokeActive;
// 1: the last stroke multiplies the brush mask; 2: it screens it.
extern int gBrushStrokeKind;
// Set while the split line is dragged; its position in full-image pixels.
extern int gSplitDragActive;
extern int gSplitPosition[2];
// 1: the result is blended with the host's selection mask.
extern int gUseHostMask;
// Point counts of the seven curves of CurvePoints (array 70).
extern int gCurvePointCounts[CURVES];
// The cross-tool centres in full-image pixels relative to the image centre; (0, 0) = not
// placed. gCentreReferenceSize is the full-image size they were placed on (0 = the size of
// the image rendered): a render of the same image at another size (a RAW file saved at its
// output size) scales them.
extern int gCrossCentres[CROSS_CENTRES][2];
extern int gCentreReferenceSize[2];

// The histogram marker kept in the product area of FilterState: HISTOGRAM_MARKER_CURRENT
// when the histogram panel's data (array 5) belongs to the current preview, else 0.
int &HistogramMarker(FilterState &state);
