// Huevara's pixel kernel, RenderRows: part k of N renders the WorkRect rows top + k,
// top + k + N, ... in up to three passes, the parts meeting at the thread barrier between
// them:
//   - pass 1 (pass1Active): source read, the weights, the colour stages (Colorshift,
//     Selective, the FX1 group, the Main groups), the finishing stages and the write, or the
//     hand-off to array 10 (and luma to array 11) when a later pass follows;
//   - pass 2 (paperPass): Paper on array 10 or the source;
//   - pass 3 (glowDiffusionPass): Diffusion and Glow.
// Only the last pass that runs writes the output; with none the output keeps the copy of the
// source that the host made. Grain and the vignette colour run in the last pass.
//
// Preview only: the split view (the effect on one half, or Multi: both halves showing the
// same region), the mask and brush views and the Preview switch.
//
// Every part keeps its row stride N from the start of the call: blurs and grey arrays that
// part 0 runs between two meeting points set the job state's part count to their own.
// Its random generator starts at part * 4095 + RenderSeed, so random grain depends on the
// number of parts. No Win32 types here.
#pragma once
#include "products/colour_effects/colour_stages.h"

// What one part keeps while it renders.
struct KernelPart {
    int part, parts;        // part k of N
    int barrierStep;        // the next meeting point
    int finishedRows;       // rows of the passes already done (for progress)
    unsigned randomState;   // the part's generator
    PixelBuffers io;
    EffectRegion region;    // the split view's effect region
    int y;                  // the row being rendered
    WeightRow weightRow;
    ColourStageRow stageRow;
    PlaneView grey;         // pass 2: the blurred grey (array 11); pass 3: Diffusion's blurred copy
    PlaneView glow;         // pass 3: the blurred glow mask (array 13)
};

// Meets the other parts at the part's next barrier step; false when the render was cancelled.
bool MeetParts(KernelPart &part);

// The set-up of the current call: RenderImage points it at its record before dispatching.
void SetKernelSetup(const KernelSetup *setup);
// The job: part of N = the job state's thread count at the start. Returns 1, also when
// cancelled.
int RenderRows(int part);
// The number of meeting points (barrier steps) that part 0 passed in the last kernel run.
int KernelMeetingPoints();
// RenderRows as a ThreadJob.
void RenderRowsJob(int part);
