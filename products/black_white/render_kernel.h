// The per-pixel kernel of the black-and-white renderer and the frame that its stages plug
// into. RenderImage builds one KernelFrame per call (every setting read once, every table
// built) and runs RenderRows on N parts: part k renders the WorkRect rows top + k, top + k + N,
// ... in up to three passes, the parts meeting at the thread barrier between passes.
//
// Pass 1 reads each pixel, computes the mask, vignette and brush weights, converts it to black
// and white (Polarizer, conversion, Tonal Look, Select), runs the Lab effects and toning and,
// when no later pass follows, grain, vignette colour and Aging; then the mask and brush blends
// and Fade, and the Frame, the host's selection mask and the write. With Paper or Dynamic
// Contrast a second pass, with Diffusion or Glow a third pass works on the first pass's result
// (array 10); only the last pass writes the output.
//
// Preview only: the split view (the effect on one half, or both halves showing the same
// region side by side), the mask and brush views and the Preview switch. A final render
// (preview flag 0) always carries the effect as set.
//
// No Win32 types here; threads, arrays and progress come from the image services.
#pragma once
#include "framework/filter_state.h"
#include "products/black_white/stage_conversion.h"
#include "products/black_white/kernel_stages.h"

struct RenderFlags {
    bool curveGroup[6];     // a tone curve group is active (its table row in array 73 is built)
    bool maskView;          // the preview shows the mask or brush weight in grey
    bool dynamicContrast, paper;
    bool pass2, pass3;
    bool frameMasks;        // the frame's mask array 29 is built
    bool grain;
    bool maskOn;            // a Linear or Circular mask, or an active Tonal mask
    bool tonalMaskActive;
    bool brushOn;           // a brush intensity and a painted mask
    bool polarizerOn;
    bool labOrGrad;
    bool diffusion, diffusionMask, glow;
    bool vignette, aging;
    bool selectOn;
};

// Outer, border and inner rectangles of the frame, inclusive, in area coordinates, and the
// amplitudes of the three displaced edges.
struct FrameGeometry {
    int outerWidth, borderWidth, innerWidth;
    int outerLeft, outerRight, outerTop, outerBottom;
    int borderLeft, borderRight, borderTop, borderBottom;
    int innerLeft, innerRight, innerTop, innerBottom;
    double outerAmplitude, middleAmplitude, innerAmplitude;
};

struct KernelFrame {
    // depth: step s (1 or 128), maximum M (255 or 32768), mid and quarter of M
    int sixteenBit;
    int step, maxValue, mid, quarter;
    int cellBytes;          // cells of the depth-sized work arrays: 1 or 2

    WorkRect rect;          // the rectangle rendered, in area coordinates
    int w, h;               // its size
    int areaWidth, areaHeight;   // the whole image at the preview scale (W, H)
    int zoom;               // preview scale divisor; 1 in the final render
    int imageWidth, imageHeight; // the full-size image

    int preview;            // 1 while the preview renders (preview-only views allowed)
    int thumbnail;          // pixels in array 41, no progress
    int reportProgress;     // part 0 reports progress (not for thumbnails or brush strokes)
    int progressTotal;      // h times the number of passes
    int useHostMask;

    const int *controls;    // effective control values (preview-only switches neutral when final)
    RenderFlags flags;
    FrameGeometry frame;
    int grainSize;          // the grain size, scaled to the image when asked

    // split view (preview only): control 39 and the side-by-side switch
    int splitMode;
    bool verticalSplit, horizontalSplit, sideBySide, splitLimited;
    int splitPosition[2];   // SplitPosition (full-image pixels)

    unsigned renderSeed;
    // the brush mask (array 90) and the cross centres were made on an image of another size:
    // factors from full-image pixels of this render to theirs
    double brushScaleX, brushScaleY;
    double centreScaleX, centreScaleY;

    ConversionInputs conversion;
    StageSetup stages;      // per-call values of the mask, toning, finishing and later-pass stages
};

// Reads the activity flags from the effective control values. curveChanged[k]: curve k's
// points differ from the identity; brushMaskExists: array 90 holds a painted mask;
// gradCurveExists: array 20 holds the ND-Grad curve; selectOn: some Select slot is used.
RenderFlags ReadRenderFlags(const int *controls, const bool curveChanged[6], bool brushMaskExists,
                            bool gradCurveExists, bool selectOn);

// The frame's rectangles for an area of W x H pixels and a full-size image of imageWidth x
// imageHeight at the preview scale zoom.
FrameGeometry ComputeFrameGeometry(const int *controls, int W, int H, int imageWidth, int imageHeight, int zoom);

// Cross centre k (CrossCentres, full-image pixels from the image centre) for this render's
// image: scaled when the centres were placed on the same picture at another size.
void CrossCentreOfRender(const KernelFrame &frame, int k, int *x, int *y);
// The cell of the painted brush mask (array 90, full-image size when painted) under the area
// pixel (x, y): x * zoom and y * zoom, scaled when the mask was painted at another size.
void BrushMaskCell(const KernelFrame &frame, int x, int y, int *cellX, int *cellY);

// The kernel of the current call: RenderImage points it at its frame before dispatching.
void SetKernelFrame(const KernelFrame *frame);
// The job: part of N = the job state's thread count. Returns 1.
int RenderRows(int part);
// RenderRows as a ThreadJob (no result).
void RenderRowsJob(int part);
