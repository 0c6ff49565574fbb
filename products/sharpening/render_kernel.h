// Keenwick's pixel kernel, RenderRows: for every pixel of the WorkRect it removes colour
// noise, adds glow, sharpens the luminance with an unsharp mask at one radius (Single), at an
// edge and a surface radius mixed by the edge mask (Dual) or at two radii mixed by a detail
// map (Adaptive), limits halos, shadows, highlights and clipping, softens surfaces, protects
// picked colours, adds grain, fades, and writes the output; the preview views act inside the
// same pass (preview_views.h).
//
// Values are on the image's scale: s = 1 and full scale S = 255 at 8 bits, s = 128 and
// S = 32640 at 16 bits (the largest sample 255 or 32768). Divisions truncate toward zero;
// products that can leave 32 bits (deltas times masks and luminances) are taken in 64 bits.
// Part k of n takes the rows top + k, top + k + n, ...; every input is read-only while the
// parts run and each part writes only its own rows.
#pragma once
#include "framework/filter_state.h"
#include "imaging/median.h"
#include "products/sharpening/preview_views.h"
#include "products/sharpening/render_controls.h"
#include "products/sharpening/window_port.h"

#include <atomic>
#include <stdint.h>

// A cached buffer in tile coordinates: cell (x, y) of image pixel (left + x, top + y), read
// with the position clamped to the buffer and its border. A buffer that was never built, or
// that holds another tile's size, reads 0.
struct CellView {
    const uint8_t *origin = nullptr;   // cell (0, 0), channel 0
    int cellBytes = 1, channels = 1;
    int64_t rowCells = 0;              // cells per stored row times channels
    int lo = 0, hiX = -1, hiY = -1;    // -border .. size + border - 1

    int At(int x, int y, int c = 0) const
    {
        if (!origin)
            return 0;
        x = x < lo ? lo : x > hiX ? hiX : x;
        y = y < lo ? lo : y > hiY ? hiY : y;
        int64_t i = y * rowCells + (int64_t)x * channels + c;
        return cellBytes == 1 ? origin[i] : ((const uint16_t *)origin)[i];
    }
};
// The view of array slot when it holds a W x H tile with at least `channels` channels.
CellView TileBufferView(int slot, int W, int H, int channels);

// A lookup table read with its index clamped into it; a missing table reads the index.
struct LevelTable {
    const uint8_t *data = nullptr;
    int cellBytes = 1, count = 0;

    int At(int i) const
    {
        if (!data)
            return i;
        i = i < 0 ? 0 : i >= count ? count - 1 : i;
        return cellBytes == 1 ? data[i] : ((const uint16_t *)data)[i];
    }
};
// Row 0 of array slot as a table when it has 1- or 2-byte cells, else a missing one.
LevelTable LevelTableOf(int slot);

// The radius norm of a radius in tenths: 50 at 0, (int)(100 / (100 - 25 log2(r / 10)) * 100)
// from 0.1 to 8.0 pixels (N(1.0) = 100, N(2.0) = 133), 400 beyond.
int RadiusNorm(int radiusTenths);

// The sharpening delta of a luminance `diff` levels away from its blur at amount a (percent)
// and norm N: ((2 diff - 1) a) / (2N) above the blur, ((2 diff + 1) a) / (2N) below it, 0 on
// it. The half level taken toward zero on either side keeps a flat area flat at every amount
// and treats dark and bright halos alike.
int64_t SharpenDelta(int64_t diff, int64_t amount, int norm);

// Everything one kernel call reads, set up on the calling thread before the parts start.
struct KernelFrame {
    RenderControls c;
    DepthScale depth;
    bool preview;
    WorkRect rect;
    SplitLayout split;
    int edgeAmount, surfaceAmount;     // A_e, A_s (Softproof amounts in the preview)
    int edgeNorm, surfaceNorm;         // N_e, N_s
    bool maskFromTable;                // EdgeMaskLut / GlowLut in use, else M = edge level
    int tolerance[3];                  // protection tolerances, 255 - slider * 128 / 100
    int picked[3][3];                  // the protected colours (R, G, B)
    const uint8_t *protectTable[3];    // 256 x 256 x 3: (hue, saturation) -> RGB
    int glowColour[3];
    bool hostMask;
    KeenwickWindowPort *window;

    CellView edgeMap, edgeBlur, surfaceBlur, softenBlur, chroma, detailMap, minBlur, maxBlur;
    LevelTable edgeMask, glow, balance;

    int parts;
    ProgressPair progress;             // part 0 reports done + row of total
    std::atomic<bool> cancelled{false};
};

// Fills the frame from the controls, the window and the cached buffers (the caller has set
// the part count and the progress pair).
void SetUpKernelFrame(KernelFrame &frame, const FilterState *fs, const RenderControls &c, KeenwickWindowPort &window);
// One part of the kernel; 0 when part 0 saw a cancel and stopped.
int RenderRows(KernelFrame &frame, const FilterState *fs, int part);
// All parts: part 0 on the calling thread, the others on worker threads; frame.parts becomes
// the count that ran (fewer when threads cannot be made; grain follows the count).
void RunKernel(KernelFrame &frame, const FilterState *fs);
