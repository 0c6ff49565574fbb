// The lower and upper envelopes of the luminance that the Adaptive layer stretches every pixel
// between: two separable filters, a pass along the rows into a temporary array and a pass down
// the columns into the destination.
//
// Arrays: the source is one channel of 1-byte (8-bit images, s = 1) or 2-byte cells (16-bit
// images, s = 128); the temporary and destination arrays have its width and height, 2 channels
// and its cell width. Destination channel 0 is the lower envelope, channel 1 the upper one.
// Reads outside an array are clamped to its nearest column or row.
//
// Threads: threaded <= 0 runs on one part; otherwise min(processor count, 16) parts, the
// calling thread being part 0. Part k takes the rows k, k + n, ... and then the blocks of 16
// adjacent columns k, k + n, ...; the parts meet at the thread barrier between the passes.
// Part 0 reports progress.done + row (column) before each of its rows (columns) and adds the height to
// progress.done after its row pass (the caller adds the columns afterwards). A cancel answered
// by the progress report stops every part before its next row or column, releases the parts
// waiting at the barrier, sets progress.cancelled and marks the run cancelled (SetCancelResult);
// the destination is then partly written.
//
// Both return 1, also after a cancel; 0 without writing when a slot is outside 0..99, empty,
// has cells wider than 2 bytes, or the three arrays differ in size or cell width.
#pragma once
#include "products/contrast/render_run.h"

// The running maximum and minimum over a window of windowLength / previewScale pixels (the
// pixel alone when that is 0), i - o .. i - o + length - 1 with o = length / 2. The row pass
// stores the row maximum in temporary channel 0 and the row minimum (never above 255 s, so
// 32640 at 16 bits) in channel 1; the column pass takes the running maximum of channel 0 and
// minimum of channel 1 down the columns. With J the source value and I = rangePercent: I > 99
// gives lower = min, upper = max; otherwise the bound farther from J is pulled towards the
// mirror image of the nearer one: K = |J - min|, D = |max - J|; K < D gives upper =
// (max I + (J + K)(100 - I)) / 100, lower = min; else lower = (min I + (J - D)(100 - I)) / 100,
// upper = max.
int RunningMinMaxEnvelope(int source, int temporary, int destination, int windowLength, int rangePercent,
                          int threaded, int previewScale, RenderProgress &progress);

// The minimum and maximum over the neighbours within range * s of a reference, in a radius of
// radius / previewScale pixels, or, with useEdgeMap and an edge map of the same size, a radius
// varied by the edge value e at the pixel (2-byte maps: e / 128): max(2, R (255 - 4 min(e, 64))
// 2 / 255), twice the radius on flat areas, 2 on strong edges. The row pass stores in temporary
// channel 0 and 1 the minimum and maximum of the row neighbours within range of the pixel's own
// value c; the column pass, with f and g the temporary values at the pixel, the minimum of the
// channel-0 values and the maximum of the channel-1 values of the column neighbours that lie
// within range of f.
int RangeMinMaxEnvelope(int source, int temporary, int destination, int edgeMap, int radius, int range,
                        int useEdgeMap, int threaded, int previewScale, RenderProgress &progress);
