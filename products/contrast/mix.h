// The mix of the luminance with the contrast layers into the MixedLuminance (array 0). In the
// single-layer modes one layer is blended with the luminance by that mode's Intensity; in
// Novice and Expert mode each of the three layers is blended by its strength (the Mix sheet's
// 70, 71, 72) and mix mode (74, 76, 78), and the three results are averaged with the
// luminance itself.
//
// With t the luminance, C its top value (255 for 1-byte cells, else 32768) and h the edge value
// (read only with useEdgeMap, else 0), a layer value X at strength factor k and mix mode m
// gives, in integers truncating toward zero: X1 = (k X + (100 - k) t) / 100, then
//   MIX_NORMAL X1; MIX_HIGHLIGHTS (C + X1 - t) t / C; MIX_SHADOWS (t t + (C - t) X1) / C;
//   MIX_EDGES (h X1 + (C - h) t) / C; MIX_SURFACE (t h + (C - h) X1) / C; any other as NORMAL.
// By mode (control 0):
//   Novice, Expert: (t + D + A + L) / 4, each term t at a strength of 0, else the layer
//     blended with k = 3 c70 / 2 (Dynamic), 3 c71 / 2 (Adaptive), 3 c72 (Local);
//   Dynamic Contrast: i = c18; t when i <= 0, else (Dynamic (i / 2) + (100 - i / 2) t) / 100;
//   Adaptive Contrast: the same with c37 and the Adaptive layer;
//   Local Contrast: i = c29; t when i <= 0, else (i Local + (100 - i) t) / 100;
//   any other mode: t.
// The result is clamped to 0..C. Every array is read cell by cell at the same position (1-byte
// cells as bytes, 2-byte cells as 16-bit values).
//
// Threads: the rows are split over the run's parts (part k takes rows k, k + n, ...); part 0
// reports progress.done + row before each of its rows; a cancel stops every part and marks the
// run cancelled (SetCancelResult) after they have ended.
#pragma once
#include "products/contrast/render_run.h"

// 1, also after a cancel; 0 without writing when the luminance, a layer the mode needs (Dynamic
// in mode 3, Adaptive in mode 4, Local in mode 5, in modes 0 and 7 each layer whose strength is
// above 0), the edge map when useEdgeMap is set, or the output is empty, outside 0..99, has
// cells wider than 2 bytes or another size than the luminance.
int MixLayers(DepthonRun &run, int luminance, int dynamicLayer, int adaptiveLayer, int localLayer, int output,
              int edgeMap, int useEdgeMap, int threaded);
