// The black-and-white product's render callback, RenderImage (framework/product.h): one call
// renders the WorkRect of the source into the output, for a preview, for the final image of
// Save As, Batch and the Lightroom write-back, or for a preset thumbnail. It prepares what the
// kernel reads but must not compute per pixel (flags, frame geometry, the Tonal Look table,
// the aging noise, the tone curves, the Select curves, the grad, diffusion and mask curves,
// the square-root bumps, the grain texture and the frame masks), runs the kernel on all
// processors and then draws the preview overlays (timing readout, blown highlights, split
// line, histogram panel).
#pragma once
#include "framework/filter_state.h"
#include "imaging/threads.h"
#include "products/black_white/render_kernel.h"

// Runs a job on all processors (one with "Multi-CPU Off"), or on the worker pool while the
// preset thumbnails render.
void RunRenderJob(const KernelFrame &frame, ThreadJob job, int useBarrier);
// An in-place recursive blur of a work array, on the worker pool while thumbnails render.
void BlurRenderArray(const KernelFrame &frame, int slot, int radiusTimes10, int edgeMode);

// The grain texture (array 12) and the frame masks (arrays 27, 28, 29) of the call.
void BuildGrainTexture(const KernelFrame &frame);
void BuildFrameMasks(const KernelFrame &frame);
// Levels of channel 0 of a 2-byte work array: lo the first bin from 0, hi the first from
// 32768, at which the running count exceeds 1/200 of the cells (at least 1); both are
// fallback when no bin qualifies.
void FindStretchLevels(int slot, int fallback, int &lo, int &hi);

// The time a render of the whole image would take at the speed of a w x h render that took
// ms milliseconds, in seconds; 0 for an empty render.
double EstimateWholeImageSeconds(int imageWidth, int imageHeight, int w, int h, int ms);

// The overlays of a preview: timing readout, blown highlights, split line, histogram panel.
void DrawRenderOverlays(FilterState &state, const KernelFrame &frame);

// The frame of the last call (tests and the overlays read it).
const KernelFrame &LastRenderFrame();
