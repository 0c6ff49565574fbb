// Row-interleaved jobs that fill or transform whole arrays, and a line drawn into an
// array. A job is a function of its part number that reads its parameters from
// gJobState and handles the rows part, part + N, part + 2N, ... (N = threadCount).
#pragma once

// The line from (x0, y0) to (x1, y1), both ends included, into channel 0 with PutArrayCell.
void DrawArrayLine(int slot, int x0, int y0, int x1, int y1, int value);

// Gaussian noise: jobParam0 slot, jobParam1 width, jobParam2 height, jobParam3 colour
// amount 0..100, jobParam4 seed, jobParam5 range. Meets at barrier steps 0 and 1.
void FillNoiseRows(int part);
// Test pattern jobParam1 (1..5) into channel 0 of array jobParam0.
void FillTestPatternRows(int part);
// Array jobParam1 stretched over the whole area into array jobParam0 at WorkRect-relative
// positions; nearest cell when jobParam2 is set, cubic otherwise.
void ResampleVisibleRows(int part);
// Every cell v of array jobParam0 becomes (v - jobParam1) * max / (jobParam2 - jobParam1),
// clamped to 0..max (255 for byte cells, else 32768).
void StretchLevelsRows(int part);
