// The two in-place Gaussian blurs of a numbered array of 8-bit or 16-bit cells, every
// channel, a pass along the rows and then one along the columns, each pass on at most 16
// parts: BlurGaussian convolves with an integer kernel (small radii), BlurGaussianRecursive
// runs a third-order recursive filter whose cost does not depend on the radius.
// Radii are passed ten-fold (5 means 0.5). Samples are clamped after each pass to 0..255
// (CELL_U8) or 0..32768 (CELL_U16, the 16-bit working range).
#pragma once

enum {
    BLUR_MAX_PARTS = 16,
    // The kernel window holds at most 256 taps: half-width 127, reached at radius 62.5.
    BLUR_MAX_RADIUS_TIMES10 = 625,
};

// Shared by the parts of one BlurGaussian call.
struct FirBlurState {
    int slot;
    int radiusTimes10;
    int trimKernel;
    int threadCount;
};
extern FirBlurState gFirBlurState;

// 1 when done; 0 for a slot outside 0..99, an empty slot or cells wider than 2 bytes.
// A radius beyond the kernel window is blurred with the widest kernel.
int BlurGaussian(int slot, int radiusTimes10, int trimKernel, int useThreads);
// Its two passes: part k of threadCount handles rows (columns) k, k + N, ...
void BlurRowsGaussian(int part);
void BlurColumnsGaussian(int part);

// The same refusals; radiusTimes10 0 (or below) returns 1 at once. Edge mode 0 mirrors the
// row ends, any other value repeats the end samples. While it runs, jobParam0..2 of gJobState
// hold slot, radius and edge mode and threadCount its part count; the caller's values are
// back in place when it returns.
int BlurGaussianRecursive(int slot, int radiusTimes10, int useThreads, int edgeMode);
// Its two passes as jobs: array jobParam0, radius jobParam1, edge mode jobParam2, parts
// threadCount. They can run as the worker pool's job or as steps of a caller's own job.
void BlurRowsRecursive(int part);
void BlurColumnsRecursive(int part);

// The direct blur's kernel: taps[0..2 * halfWidth], their sum in divisor.
struct FirKernel {
    int halfWidth;
    int taps[256];
    int divisor;
};
void BuildFirKernel(int radiusTimes10, int trimKernel, FirKernel &kernel);
