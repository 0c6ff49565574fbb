/*
 * Drives one render from settings to finished output through a single static KernelSetup, which is
 * reset and refilled on each call, so two calls must not overlap.
 */
#include "products/colour_effects/render_driver.h"
#include "products/colour_effects/render_arrays.h"
#include "products/colour_effects/render_kernel.h"
#include "products/effects/render/effects_textures.h"
#include "framework/product.h"
#include "framework/utilities.h"
#include "imaging/arrays.h"
#include "imaging/threads.h"

static KernelSetup gKernelSetup;
static int gRenderControls[MAX_CONTROL_SLOTS];

const KernelSetup &LastKernelSetup() { return gKernelSetup; }

bool SomethingToRender(const KernelSetup &k)
{
    const int *c = k.controls;
    // Fade runs before the frame in EndPixel, so at -100 only a frame can still count; this test
    // also overrides the mask and brush displays.
    if (c[RC_FADE_MAIN] == -100 && c[RC_FRAME] == 0)
        return false;
    return k.anyMainActive || k.selectiveActive || k.fx1Active || k.glowDiffusionPass || k.paperPass ||
           c[RC_GRAIN] != 0 || c[RC_VIGNETTE] != 0 || c[RC_FRAME] != 0 || k.showMask || k.showBrush;
}

// The lookup tables, then the grain's bump and texture and the frame masks.
static void BuildTables(const KernelSetup &k)
{
    BuildColourLookups(k);
    BuildMaskToneCurve(k);
    BuildGrainBump(k);
    BuildGrainTexture(k, k.grainSize);
    BuildFrameMasks(k, k.frame);
}

int RenderImage(FilterState *state)
{
    FilterState &s = state ? *state : gFilterState;
    KernelSetup &k = gKernelSetup;
    k = KernelSetup();
    SetUpRenderArea(s, gRenderControls, k);
    ReadKernelSetup(k);
    if (!k.thumbnail)
        StartClock();

    if (RenderGateOpen(k)) {
        PrepareLaterPassArrays(k, k.paperPass, k.glowDiffusionPass);
        if (SomethingToRender(k)) {
            BuildTables(k);
            ReadKernelTables(k);
            // Counts rows over the passes that run: 600 rows with pass 1 and Paper give 1200,
            // matching finishedRows, which grows by h per pass.
            k.progressTotal = k.h * (k.pass1Active + k.paperPass + k.glowDiffusionPass);
            // A flag left set by a cancelled render would stop every part at its first meeting
            // point.
            gJobState.abortFlag = 0;
            SetKernelSetup(&k);
            RunRenderJob(k, RenderRowsJob, 1);
            SetKernelSetup(nullptr);
        }
    }
    if (k.thumbnail)
        return 1;
    DrawRenderOverlays(s, k);
    return 1;
}
