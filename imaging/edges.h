// Edge maps of a luminance array and how bright their strongest edges are.
//
// Both work on numbered arrays of 1-byte cells (8-bit images, top value 255, depth scale
// s = 1) or 2-byte cells (16-bit images, top value 32768, s = 128), channel 0, addressing
// every cell by its position (i, j) in the stored grid, border included. Threaded calls
// split the rows over min(processor count, 16) parts, part k taking the rows k, k + n, ...
// (the calling thread is part 0) and return when every part has finished.
#pragma once

enum {
    SOBEL_MAGNITUDE = 0,
    SOBEL_DIRECTION = 1,
};

// Fills the destination with the Sobel magnitude (SOBEL_MAGNITUDE) or direction
// (SOBEL_DIRECTION) of the source, for i = 1 .. width - 2 and j = 1 .. height - 2 (the
// outermost ring of the destination keeps what it held). With the 3 x 3 neighbourhood
// t1 t2 t3 / m1 . m3 / b1 b2 b3:
//   gx = (t1 + 2 m1 + b1) - (t3 + 2 m3 + b3),  gy = (t1 + 2 t2 + t3) - (b1 + 2 b2 + b3)
//   magnitude = (int)sqrt(gx^2 + gy^2) * 255 / 360
//   direction = (int)((atan2(gx, gy) + 3.1415927) * 255 s / 6.2831854)
// each clamped to 0..top. Returns the measured sharpness: a part sums value / s over its
// strong edges (value > 16 s) lying strictly inside the rectangle x0 < i - border < x1,
// y0 < j - border < y1 (tile coordinates) and takes sum / count (0 without one); the result
// is the sum of the part results divided by the part count, so it depends slightly on the
// part count while the map does not. 0 when a slot is outside 0..99, empty, has cells wider
// than 2 bytes, when the two arrays differ in stored size or cell width, or when they are
// the same slot (the map is never built in place).
int ComputeSobelEdges(int source, int destination, int mode, int x0, int x1, int y0, int y1, int threaded);

// The automatic intensity of an edge map: 255 minus the level above which 0.5 percent of the
// cells lie. Each part histograms its rows (256 or 32769 levels; larger 2-byte values count
// as 32768), and finds the first level i, scanning down from the top, where the running
// count exceeds (width * height / n) / 200; its level is i + 1. The call takes the highest
// part level, divides it by 128.5 (truncating) for 2-byte arrays and returns
// max(0, 255 - level), so it depends on the part count. 0 when the slot is outside 0..99,
// empty or has cells wider than 2 bytes, and while no preview is being rendered.
int MeasureEdgePercentile(int slot, int threaded);
