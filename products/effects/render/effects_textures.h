// What the effects renderers build before their kernels run and the finishing stages read:
// the grain texture (array 12) and its tone-weight bump (array 14), the frame masks (arrays
// 27, 28, 29), the frame's geometry and the tone curve of the Tonal mask (array 15). The
// textures are made at preview resolution for the visible area only, and blur radii follow
// the preview scale, so the preview shows the grain size and frame softness of the final
// image. All of it runs on the main thread (the jobs on the render's parts).
#pragma once
#include "products/effects/render/effects_render_area.h"

// The frame's outer, border and inner rectangles, inclusive, in area coordinates (m = the
// smaller of W and H; each band is m * control / 4000 wide inside the previous one), and the
// amplitudes of the three displaced edges of a patterned frame.
struct FrameGeometry {
    int outerWidth, borderWidth, innerWidth;
    int outerLeft, outerRight, outerTop, outerBottom;
    int borderLeft, borderRight, borderTop, borderBottom;
    int innerLeft, innerRight, innerTop, innerBottom;
    double outerAmplitude, middleAmplitude, innerAmplitude;
};

// The rectangles for an area of W x H pixels and a full-size image of imageWidth x
// imageHeight at the preview scale zoom.
FrameGeometry ComputeFrameGeometry(const int *controls, int W, int H, int imageWidth, int imageHeight, int zoom);

// Whether the frame is drawn through the masks of array 29 (a pattern, and a roundness above
// 10 or a displaced edge, and a band).
bool FrameIsTextured(const int *controls);

// The grain size of the render: control 71, or int(sqrt(larger image side / 1000) * c71) when
// control 304 scales it to the image.
int GrainSizeOfRender(const EffectsRenderArea &area);

// Array 12: w x h cells of 2 bytes, 1 channel for monochrome grain, 3 for full colour, 4
// between; Gaussian noise from the render seed, blurred by a quarter of the grain size,
// stretched so that 0.5 % of the cells lie below 0 and above 32768. Freed when the grain is
// off; left alone when grainSize (the size scaled to the image when asked) is 0.
void BuildGrainTexture(const EffectsRenderArea &area, int grainSize);
// A square-root bump of 256 bytes into the slot: entry j = max(0, trunc(sqrt(j / 512) * 255 -
// j)), rising from 0 to 31 (j = 23 to about 40) and 0 from j = 125 on.
void BuildSquareRootBump(int slot);
// The bump as array 14, when the grain is on and one of its tone sliders (72, 73, 74) is not 0.
void BuildGrainBump(const EffectsRenderArea &area);
// Arrays 28 and 27 (the edge pattern, with a displaced edge) and 29 (channel 0 the border
// band, channel 1 the picture, softened by the roundness and softness); array 27 is freed
// when the frame is not textured.
void BuildFrameMasks(const EffectsRenderArea &area, const FrameGeometry &geometry);
// Array 15: the natural spline through (0, 255 - c85), (128, 255 - c86), (255, 255 - c87) on
// 256 entries, when the mask is Tonal with Tones (control 159 = 1); freed otherwise. Uses
// curve 0 of array 71 as its point store.
void BuildMaskToneCurve(const EffectsRenderArea &area);

// Levels of channel 0 of a 2-byte work array: lo the first bin from 0, hi the first from
// 32768, at which the running count exceeds 1/200 of the cells (at least 1); both are
// fallback when no bin qualifies. The cells are counted on `parts` parts (the same levels on
// any number).
void FindStretchLevels(int slot, int fallback, int &lo, int &hi, int parts = 1);
