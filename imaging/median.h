// The exact median over a square window, per channel: the smoothing that replaces a blur
// where edges must stay sharp.
//
// Cells are 1-byte (8-bit, 0..255) or 2-byte (16-bit; values are first clamped to 32640).
// The value of a cell is the median of the (2r + 1)^2 window around it: the value at
// position 2r(r + 1) in ascending order, counting from 0, with window positions clamped to
// the source (edges replicated).
//
// Method: a sliding histogram along each row (Huang): the first window of a row is counted,
// then every step right adds the entering column and removes the leaving one while the
// median and the count of values below it are moved until the median position holds again.
// 1-byte data use one 256-bin histogram; 2-byte data a coarse histogram of value / 128
// (256 bins) that lets the search skip whole 128-wide ranges, plus a fine histogram of 32641
// 16-bit counters. The cost per cell grows with r, not r^2.
#pragma once

enum {
    MEDIAN_MIN_RADIUS = 1,
    // The largest radius: the products offer 1..16 whole pixels, and the 16-bit counters of
    // the fine histogram must hold a whole window.
    MEDIAN_MAX_RADIUS = 16,
    MEDIAN_SOURCE_IMAGE = -1,
};

// Progress of the render that a long primitive reports into: part 0 calls
// ReportProgress(done + row, total) before each row.
struct ProgressPair {
    int done;
    int total;
};

// Fills the destination with the median of the source at radius r (whole pixels, clamped to
// MEDIAN_MIN_RADIUS..MEDIAN_MAX_RADIUS).
// - An array source: every cell of the destination, border included, from the source cell
//   at the same stored position (windows clamped to the source array); channels: the smaller
//   of the two arrays' counts.
// - MEDIAN_SOURCE_IMAGE: the render's source image (see work_arrays.h) for the tile and the
//   destination's border, results at tile coordinates; channels: the smaller of the image's
//   samples per pixel and the destination's channel count.
// threaded > 0 splits the rows over min(processor count, 16) parts (the calling thread is
// part 0); the result does not depend on the part count. With progress, part 0 reports
// before every row and turns a cancel into the cancel result and goes on (the host stops
// afterwards). Only cells inside the destination are written. 1, or 0 when the destination
// is outside 0..99, empty or has cells wider than 2 bytes, or an array source is, or when
// source and destination are the same slot.
int MedianFilter(int source, int destination, int radius, int threaded, const ProgressPair *progress = nullptr);
