/*
 * Fills, resamples and stretches numbered arrays in parallel, and draws single lines into them.
 * The row jobs take their parameters from gJobState and visit interleaved rows, so no two parts
 * write the same row and most need no locking. FillNoiseRows is the exception in its timing: its
 * parts also wait for each other before each of its two passes. ResampleVisibleRows gets its
 * values from ReadArrayInterpolated, while the level stretch works directly on the cells.
 */
#include "imaging/jobs.h"
#include "imaging/arrays.h"
#include "imaging/interpolate.h"
#include "imaging/random.h"
#include "imaging/threads.h"
#include "imaging/trig.h"
#include "framework/filter_state.h"

#include <stdint.h>
#include <stdlib.h>
#include <vector>

void DrawArrayLine(int slot, int x0, int y0, int x1, int y1, int value)
{
    int dx2 = 2 * abs(x1 - x0), dy2 = 2 * abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int x = x0, y = y0;
    if (dy2 < dx2) {
        // Integer line stepping along the longer axis: e holds the doubled error and its sign says
        // when the shorter axis moves as well. From (0, 0) to (4, 2), e starts at 0 and alternates
        // with -4, which draws (0,0), (1,1), (2,1), (3,2) and, after the loop, (4,2).
        int e = dy2 - dx2 / 2;
        while (x != x1) {
            PutArrayCell(slot, x, y, 0, value);
            x += sx;
            bool step = e >= 0;
            if (step) y += sy;
            e += dy2 - (step ? dx2 : 0);
        }
    } else {
        // Steep and exactly diagonal lines step along y. A line of one point also comes here,
        // skips the loop and is drawn by the final write.
        int e = dx2 - dy2 / 2;
        while (y != y1) {
            PutArrayCell(slot, x, y, 0, value);
            bool step = e >= 0;
            if (step) x += sx;
            e += dx2 - (step ? dy2 : 0);
            y += sy;
        }
    }
    PutArrayCell(slot, x1, y1, 0, value);
}

void FillNoiseRows(int part)
{
    const int slot = gJobState.jobParam0, width = gJobState.jobParam1, height = gJobState.jobParam2;
    const int colour = gJobState.jobParam3, range = gJobState.jobParam5;
    // Each part starts from its own seed, so the noise depends on the number of parts as well as
    // on the job's seed.
    const unsigned seed = (unsigned)gJobState.jobParam4 + (unsigned)part * 4095u;
    const int n = gJobState.threadCount > 0 ? gJobState.threadCount : 1;
    unsigned &state = RandomState();
    // every part meets the others at both steps, even with nothing to fill
    const bool valid = slot >= 0 && slot < ARRAY_SLOTS && gArrays.data[slot];

    WaitThreadBarrier(0, -1);
    if (valid && colour < 100) {
        state = seed;
        for (int y = part; y < height; y += n)
            for (int x = 0; x < width; x++)
                PutArrayCellUnchecked(slot, x, y, 0, GetGaussianRandomFrom(state, range));
    }
    WaitThreadBarrier(1, -1);
    if (valid && colour > 0) {
        // Seeding again makes the colour pass start from the same state whether or not the first
        // pass ran.
        state = seed;
        // At 100 the colour noise fills channels 0 to 2. Between 1 and 99 channel 0 keeps the
        // noise of the first pass and the colour goes to channels 1 to 3.
        int first = colour == 100 ? 0 : 1;
        for (int y = part; y < height; y += n)
            for (int x = 0; x < width; x++)
                for (int c = 0; c < 3; c++)
                    PutArrayCellUnchecked(slot, x, y, first + c, GetGaussianRandomFrom(state, range));
    }
}

static int TestPatternValue(int pattern, int x, int y, int w, int h)
{
    // The parities of row and column place the pixel in a 2 x 2 block, so patterns 1 to 4 repeat
    // every two pixels.
    int p = y % 2, q = x % 2;
    switch (pattern) {
    case 1: return (p + q) * 255;
    case 2: return p == q ? 255 : 0;
    case 3: return (p + q) * 128;
    case 4: return p * q * 255;
    case 5: {
        // The offset from the centre is scaled so that either side of the plane spans 1024 units,
        // whatever its proportions; 64-bit products keep large planes from overflowing. The angle
        // then picks alternating columns or alternating rows.
        int a = ComputeAngle((int)(((int64_t)x - w / 2) * 1024 / w), (int)(((int64_t)y - h / 2) * 1024 / h));
        return (a >= 128 && a <= 384) || (a >= -384 && a <= -129) ? q * 255 : p * 255;
    }
    default: return 0;
    }
}

void FillTestPatternRows(int part)
{
    const int slot = gJobState.jobParam0, pattern = gJobState.jobParam1;
    const int n = gJobState.threadCount > 0 ? gJobState.threadCount : 1;
    if (slot < 0 || slot >= ARRAY_SLOTS || !gArrays.data[slot])
        return;
    const int w = gArrays.width[slot], h = gArrays.height[slot];
    for (int y = part; y < h; y += n)
        for (int x = 0; x < w; x++)
            PutArrayCellUnchecked(slot, x, y, 0, TestPatternValue(pattern, x, y, w, h));
}

void ResampleVisibleRows(int part)
{
    const int dst = gJobState.jobParam0, src = gJobState.jobParam1;
    const int mode = gJobState.jobParam2 ? INTERP_NEAREST : INTERP_CUBIC;
    const int n = gJobState.threadCount > 0 ? gJobState.threadCount : 1;
    const WorkRect r = gFilterState.workRect;
    const int aw = gFilterState.areaWidth, ah = gFilterState.areaHeight;
    if (src < 0 || src >= ARRAY_SLOTS || !gArrays.data[src] || aw <= 0 || ah <= 0)
        return;
    const double sw = gArrays.width[src], sh = gArrays.height[src];
    for (int y = r.top + part; y < r.bottom; y += n) {
        // The area maps onto the source by plain proportion, without a half-cell shift: with a
        // source 500 cells high and an area of 1000, row 300 reads at 150.
        double sy = sh * y / ah;
        for (int x = r.left; x < r.right; x++)
            PutArrayCell(dst, x - r.left, y - r.top, 0, ReadArrayInterpolated(src, sw * x / aw, sy, 0, mode));
    }
}

static inline int64_t Stretched(int64_t v, int lo, int hi, int64_t max)
{
    // hi must differ from lo, or this divides by zero; StretchLevelsRows returns early in that
    // case. With lo 50, hi 200 and max 255, 100 becomes 50 * 255 / 150 = 85, and 40 becomes -17,
    // clamped to 0. A hi below lo inverts the scale.
    v = (v - lo) * max / ((int64_t)hi - lo);
    return v < 0 ? 0 : v > max ? max : v;
}

template <typename T>
static void StretchRows(T *cells, int part, int n, int rows, size_t rowCells, int lo, int hi, int64_t max)
{
    for (int y = part; y < rows; y += n) {
        T *row = cells + (size_t)y * rowCells;
        for (size_t i = 0; i < rowCells; i++) row[i] = (T)Stretched(row[i], lo, hi, max);
    }
}

// One- and two-byte cells take their stretched value from a table of every cell value, made
// by each part with the same arithmetic: a division per value in place of one per cell (a
// part with fewer cells than the table divides per cell).
template <typename T>
static void StretchRowsByTable(T *cells, int part, int n, int rows, size_t rowCells, int lo, int hi, int64_t max)
{
    const size_t values = (size_t)1 << (8 * sizeof(T));
    // The quotient is the number of rows this part handles: of 10 rows with n = 4, part 1 has (10
    // - 1 + 3) / 4 = 3, namely 1, 5 and 9.
    if ((size_t)((rows - part + n - 1) / n) * rowCells < values) {
        StretchRows(cells, part, n, rows, rowCells, lo, hi, max);
        return;
    }
    std::vector<T> table(values);
    for (size_t v = 0; v < table.size(); v++) table[v] = (T)Stretched((int64_t)v, lo, hi, max);
    for (int y = part; y < rows; y += n) {
        T *row = cells + (size_t)y * rowCells;
        for (size_t i = 0; i < rowCells; i++) row[i] = table[row[i]];
    }
}

void StretchLevelsRows(int part)
{
    const int slot = gJobState.jobParam0, lo = gJobState.jobParam1, hi = gJobState.jobParam2;
    const int n = gJobState.threadCount > 0 ? gJobState.threadCount : 1;
    // equal levels have no stretch: the array stays as it is
    if (slot < 0 || slot >= ARRAY_SLOTS || !gArrays.data[slot] || hi == lo)
        return;
    const int rows = gArrays.height[slot];
    // Counting all channels into the row stretches each of them with the same levels.
    const size_t rowCells = (size_t)gArrays.width[slot] * gArrays.channels[slot];
    switch (gArrays.cellBytes[slot]) {
    case CELL_U8: StretchRowsByTable((uint8_t *)gArrays.data[slot], part, n, rows, rowCells, lo, hi, 255); break;
    case CELL_U16: StretchRowsByTable((uint16_t *)gArrays.data[slot], part, n, rows, rowCells, lo, hi, 32768); break;
    case CELL_I32: StretchRows((int32_t *)gArrays.data[slot], part, n, rows, rowCells, lo, hi, 32768); break;
    default: break;   // double cells are not stretched
    }
}
