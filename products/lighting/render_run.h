// The working values of one render of Radiora: what the set-up derives from the controls and
// the state, and the helpers through which every stage reads and writes the buffers and the
// numbered arrays. Shared by the stages (render_image.cpp, tone_tables.cpp, masks.cpp,
// spot_mask.cpp, render_passes.cpp, render_overlays.cpp); no window types.
//
// Values are ints on the depth scale s (1 at 8 bits, 128 at 16 bits); full scale F = 255 s.
// Intermediate values may leave 0..F; they are clamped only where a cell or the output stores
// them. Products that can pass 2^31 at 16 bits are formed in 64 bits.
#pragma once
#include "products/lighting/control_ids.h"
#include "products/lighting/render_state.h"
#include "products/lighting/window_port.h"
#include "framework/filter_state.h"

#include <atomic>
#include <stdint.h>
#include <stddef.h>
#include <vector>

// A rectangle, right and bottom exclusive.
struct Region {
    int left, top, right, bottom;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct LightingRun {
    FilterState *fs;
    LightingState *state;
    LightingWindowPort *window;
    int cv[MAX_CONTROL_SLOTS];   // ControlValues, the render's controls held in their ranges

    int s, full;                 // depth scale and F = 255 s
    bool sixteen, preview;
    int zoom;                    // preview scale, 1 in the final render
    int left, top, right, bottom, w, h;   // WorkRect
    int imageWidth, imageHeight; // the image at full size
    int channels;                // of the output buffer

    // what the mode uses (the step table) and what the controls switch on
    int mode;
    bool toneA, toneB, shiftA, shiftB, satA, satB;
    bool blends;                 // the mask blends set A with set B
    bool localContrast;          // pass 2 runs
    bool luminanceMask, spotMask, colourMask;
    bool spotMode;               // modes 2 and 6: shadow spots above F

    // what the preview shows; all false in the final render, which writes the effect only
    bool bw, multi, maskView;
    int split;                   // SplitView
    bool multiSplit;             // a split view with Multi on (the source is remapped)
    bool useSelection;           // the host's selection mask weighs the written pixels
    Region region;               // the effect region

    // the Multi remap of the source position (pass 1 step 1)
    bool remapX, remapY;
    int remapShiftX, remapShiftY, remapHalfW, remapHalfH;

    bool rebuildA, rebuildB;     // the local-contrast bases are built in this render
    bool basesCurrent;           // pass 1 built or reused the bases of this view
    int shift[2][3];             // colour shifts of set A and set B

    int parts;
    bool blurThreads;
    int done, total;             // progress rows
    std::atomic<bool> aborted{false};
};

// Index of set A (0) or B (1) into the controls of set A.
inline int SetControl(int set, int controlOfSetA) { return controlOfSetA + set * RC_SET_B_OFFSET; }

// A double from the product area, truncated toward zero and held within +-2^30 (a value read
// back from a damaged window state must not overflow the conversion); NaN gives 0.
inline int SafeInt(double v)
{
    const double limit = 1073741824.0;
    if (!(v > -limit))
        return v != v ? 0 : -(int)limit;
    return v > limit ? (int)limit : (int)v;
}

inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
inline int64_t Clamp64(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// A numbered array read and written by its raw cells: one channel, no border (as every
// array the renderer builds), cells of 1, 2 or 4 bytes. Writes clamp to the cell's range as
// the array service does. A missing array reads 0 and drops writes.
struct CellGrid {
    unsigned char *data = nullptr;
    int cell = 0, width = 0, height = 0, channels = 1;

    explicit CellGrid(int slot);
    bool Valid() const { return data != nullptr; }
    int Get(int x, int y, int c = 0) const
    {
        if (!data)
            return 0;
        x = Clamp(x, 0, width - 1), y = Clamp(y, 0, height - 1);
        size_t i = ((size_t)y * width + x) * channels + c;
        return cell == 1 ? data[i] : cell == 2 ? ((const uint16_t *)data)[i] : ((const int32_t *)data)[i];
    }
    // Row y (clamped) of channel 0 into width ints; zeros from a missing array.
    void LoadRow(int y, int *out) const;
    // Width ints into row y of channel 0, each clamped to lo..hi (then to the cell's range).
    void StoreRow(int y, const int *in, int lo, int hi) const;
    void Put(int x, int y, int v, int c = 0) const
    {
        if (!data || x < 0 || y < 0 || x >= width || y >= height)
            return;
        size_t i = ((size_t)y * width + x) * channels + c;
        if (cell == 1)
            data[i] = (unsigned char)Clamp(v, 0, 255);
        else if (cell == 2)
            ((uint16_t *)data)[i] = (uint16_t)Clamp(v, 0, 65535);
        else
            ((int32_t *)data)[i] = v;
    }
};

// The array of slot when it has the size of WorkRect (an array of another view is no array of
// this render: it reads 0 and takes no writes).
CellGrid WorkRectGrid(const LightingRun &run, int slot);

// Allocates slot at the size of WorkRect (channels, cell bytes); keeps the bytes of an
// array of that size. A failed allocation is reported by the array service.
bool AllocRenderArray(const LightingRun &run, int slot, int channels, int cellBytes);

// The source and output rows of WorkRect as ints (3 per pixel: R, G, B), pixel x at index
// 3 (x - left). Reads clamp the row into WorkRect; writes clamp each value to 0..255 or
// 0..32768 and touch only channels 0..2.
void LoadSourceRow(const LightingRun &run, int y, int *rgb);
void LoadOutputRow(const LightingRun &run, int y, int *rgb);
void StoreOutputRow(const LightingRun &run, int y, const int *rgb);
// One output pixel, the same value in channels 0..2; positions outside WorkRect are dropped.
void PutOutputGrey(const LightingRun &run, int x, int y, int v);
// Channel c (the fourth channel of the mask views) of one output pixel.
void PutOutputChannel(const LightingRun &run, int x, int y, int c, int v);

// Runs rows 0..count-1 of a pass over the render's parts (part k takes k, k + n, ...): part 0
// reports the progress (run.done + index of run.total) before each of its rows and raises
// run.aborted on a cancel; every part stops at its next row once it is raised. Afterwards
// run.done grows by count. Returns false when the render was cancelled.
bool RunRowsImpl(LightingRun &run, int count, void (*row)(void *, int index, int part), void *context);

template <typename F>
bool RunRows(LightingRun &run, int count, F row)
{
    return RunRowsImpl(run, count, [](void *c, int index, int part) { (*(F *)c)(index, part); }, &row);
}

// f(i) for i of 0..n-1 on `parts` parts (part k takes k, k + parts, ...), for tables whose
// entries do not depend on one another.
void ForEachEntryImpl(int n, int parts, void (*entry)(void *, int), void *context);

template <typename F>
void ForEachEntry(int n, int parts, F f)
{
    ForEachEntryImpl(n, parts, [](void *c, int i) { (*(F *)c)(i); }, &f);
}

// Reports one step of a single-threaded loop: false (and run.aborted) on a cancel.
bool ReportRow(LightingRun &run, int index);

// Per-part scratch rows of ints.
struct ScratchRows {
    std::vector<std::vector<int>> rows;
    ScratchRows(int parts, size_t ints) : rows((size_t)(parts < 1 ? 1 : parts), std::vector<int>(ints)) {}
    int *operator[](int part) { return rows[(size_t)part].data(); }
};

// Blurs a mask or base in place with the recursive Gaussian (edge mode 0), on threads when
// Multi-CPU Off is not set.
void BlurRenderArray(const LightingRun &run, int slot, int radiusTimes10);

// n / d truncated toward zero, for a divisor that stays fixed over a pass: a multiplication
// by the reciprocal and one correction step; exact for |n| below 2^31 and d above 0.
struct Divider {
    int d;
    double inverse;
    explicit Divider(int divisor = 1) : d(divisor > 0 ? divisor : 1), inverse(1.0 / (divisor > 0 ? divisor : 1)) {}
    int operator()(int64_t n) const
    {
        const int64_t a = n < 0 ? -n : n;
        int64_t q = (int64_t)((double)a * inverse);
        if (q * d > a)
            q--;
        else if ((q + 1) * d <= a)
            q++;
        return (int)(n < 0 ? -q : q);
    }
};

// v / F, with F a constant of each depth (a division by a constant is a multiplication).
inline int64_t DivFull(const LightingRun &run, int64_t v) { return run.sixteen ? v / 32640 : v / 255; }

// Grey of B/W: (212 R + 715 G + 72 B) / 1000.
inline int BwGrey(const int *v) { return (212 * v[0] + 715 * v[1] + 72 * v[2]) / 1000; }
// Luminance: (299 R + 587 G + 114 B) / 1000.
inline int Luma(int r, int g, int b) { return (299 * r + 587 * g + 114 * b) / 1000; }
