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
#include "products/effects/render/effects_render_area.h"
#include "products/effects/render/effects_textures.h"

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

// The render area of the call (effects_render_area.h) with what the black-and-white stages
// add to it.
struct KernelFrame : EffectsRenderArea {
    RenderFlags flags;
    FrameGeometry frame;
    int grainSize;          // the grain size, scaled to the image when asked

    ConversionInputs conversion;
    StageSetup stages;      // per-call values of the mask, toning, finishing and later-pass stages
};

// Reads the activity flags from the effective control values. curveChanged[k]: curve k's
// points differ from the identity; brushMaskExists: array 90 holds a painted mask;
// gradCurveExists: array 20 holds the ND-Grad curve; selectOn: some Select slot is used.
RenderFlags ReadRenderFlags(const int *controls, const bool curveChanged[6], bool brushMaskExists,
                            bool gradCurveExists, bool selectOn);

// The kernel of the current call: RenderImage points it at its frame before dispatching.
void SetKernelFrame(const KernelFrame *frame);
// The job: part of N = the job state's thread count. Returns 1.
int RenderRows(int part);
// RenderRows as a ThreadJob (no result).
void RenderRowsJob(int part);
