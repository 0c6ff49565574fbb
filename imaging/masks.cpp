/*
 * Builds brush masks, paints strokes with them, outlines a circle in a one-bit bitmap, blends one
 * mask into another and averages image colour around a point. A mask from MakeBrushMask is dark
 * where the brush acts and 255 where it leaves the target alone, and PaintBrushStroke relies on
 * that meaning. PaintBrushStroke and BlendMaskRows are row-interleaved jobs driven by gJobState on
 * byte arrays. The blend and the colour average read image pixels through the accessor in
 * gFilterState, scaling deep values down by 128.
 */
#include "imaging/masks.h"
#include "imaging/arrays.h"
#include "imaging/blur.h"
#include "imaging/pixels.h"
#include "imaging/threads.h"
#include "framework/filter_state.h"

#include <stdlib.h>

// The range test must come first, since it guards the index into gArrays.data.
static bool SlotHolds(int slot) { return slot >= 0 && slot < ARRAY_SLOTS && gArrays.data[slot]; }

// ------------------------------------------------------------------ brush mask

int MakeBrushMask(int slot, int a, int h)
{
    if (h < 0) h = 0;
    if (h > 100) h = 100;
    if (a < 0) a = 0;
    // The softer the brush, the more room the mask leaves for its edge: c runs from 1 at h = 100
    // to 2 at h = 0. For a = 50 and h = 50, c is 1.5, the side 151 and the centre f 75.
    double c = (100 - h) / 100.0 + 1;
    int side = (int)(2 * a * c + 1);
    int f = (int)(a * c);
    if (!AllocArray(slot, side, side, 0, CELL_U8))
        return 0;
    FillArray(slot, 255);
    // hard core
    int e = a - (a / 2) * (100 - h) / 100;
    for (int i = -e; i <= e; i++)
        for (int j = -e; j <= e; j++)
            if (i * i + j * j < e * e)
                PutArrayCell(slot, f + j, f + i, 0, 0);
    if (h >= 100)
        return 1;
    // soft edge: blur, then cut the halo at radius a + br
    int br = (a / 4) * (100 - h) / 100;
    if (br > 60)
        BlurGaussianRecursive(slot, br * 10, 1, 1);
    else
        BlurGaussian(slot, br * 10, 1, 1);
    // With a = 50 and h = 50, br is 6, so cells 56 or more from the centre return to 255 and the
    // blur leaves no faint square around the brush.
    int64_t cut = (int64_t)(a + br) * (a + br);
    // Fetched only after the blur, so the pointer is current even if the blur exchanged the slot's
    // buffer.
    uint8_t *cells = (uint8_t *)gArrays.data[slot];
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++) {
            int64_t dx = x - f, dy = y - f;
            if (dx * dx + dy * dy >= cut)
                cells[(size_t)y * side + x] = 255;
        }
    return 1;
}

// ------------------------------------------------------------------ brush stroke

namespace {

// What stays constant during one part's stroke. Stamp uses brushSide both as the mask's extent and
// as its row stride, so the mask has to be square, as MakeBrushMask makes it.
struct StrokeContext {
    uint8_t *target;
    int targetWidth;
    const uint8_t *brush;
    int brushSide;
    int r, opacity, screen;
    int left, top, right, bottom;   // paintable rows and columns, right and bottom inclusive
    int part, parts;
};

// One stamp of the brush centred at (cx, cy), on the rows of this part.
void Stamp(const StrokeContext &s, int cx, int cy)
{
    // The stamp's square is cut to the paintable area first, so the loops below never index
    // outside the target.
    int y0 = cy - s.r > s.top ? cy - s.r : s.top;
    int y1 = cy + s.r < s.bottom ? cy + s.r : s.bottom;
    int x0 = cx - s.r > s.left ? cx - s.r : s.left;
    int x1 = cx + s.r < s.right ? cx + s.r : s.right;
    // first row of this part's residue class
    int y = y0 + (((s.part - y0) % s.parts) + s.parts) % s.parts;
    const int r = s.r > 0 ? s.r : 1;   // a one-pixel brush moves all the way each stamp
    for (; y <= y1; y += s.parts) {
        uint8_t *row = s.target + (size_t)y * s.targetWidth;
        int by = s.r + y - cy;
        if (by < 0 || by >= s.brushSide) continue;
        const uint8_t *brushRow = s.brush + (size_t)by * s.brushSide;
        for (int x = x0; x <= x1; x++) {
            int bx = s.r + x - cx;
            if (bx < 0 || bx >= s.brushSide) continue;
            int L = row[x], K = brushRow[bx];
            // In both modes K = 255 gives back L and K = 0 gives the extreme: 0 when multiplying,
            // 255 when screening.
            int M = s.screen ? 255 - K * (255 - L) / 255 : K * L / 255;
            // Mixes the full effect M with a step of 1/r towards it, weighted by opacity. With r =
            // 8, opacity 50, L = 200 and M = 0, the step gives 175 and the cell becomes 175 * 50 /
            // 100 = 87. At opacity 0 overlapping stamps still build up gradually.
            row[x] = (uint8_t)((s.opacity * M + ((M + (r - 1) * L) / r) * (100 - s.opacity)) / 100);
        }
    }
}

}  // namespace

// Each part walks the whole stroke but paints only its own rows. Overlapping stamps therefore
// reach a row in the same order for any number of parts, which matters because each stamp reads
// what the last one left.
void PaintBrushStroke(int part)
{
    const int targetSlot = gJobState.jobParam0, brushSlot = gJobState.jobParam1;
    if (!SlotHolds(targetSlot) || !SlotHolds(brushSlot) || gArrays.cellBytes[targetSlot] != CELL_U8 ||
        gArrays.cellBytes[brushSlot] != CELL_U8)
        return;
    StrokeContext s;
    s.target = (uint8_t *)gArrays.data[targetSlot];
    s.targetWidth = gArrays.width[targetSlot];
    s.brush = (const uint8_t *)gArrays.data[brushSlot];
    s.brushSide = gArrays.width[brushSlot] < gArrays.height[brushSlot] ? gArrays.width[brushSlot]
                                                                       : gArrays.height[brushSlot];
    s.r = gJobState.jobParam6;
    s.opacity = gJobState.jobParam7;
    s.screen = gJobState.jobParam9;
    s.part = part;
    s.parts = gJobState.threadCount > 0 ? gJobState.threadCount : 1;
    const FilterState &fs = gFilterState;
    if (fs.areaBufferFlag) {
        s.left = fs.workRect.left;
        s.top = fs.workRect.top;
        s.right = fs.workRect.right - 1;
        s.bottom = fs.workRect.bottom - 1;
    } else {
        s.left = 0;
        s.top = 0;
        s.right = fs.imageWidth - 1;
        s.bottom = fs.imageHeight - 1;
    }
    // never beyond the target array itself
    if (s.left < 0) s.left = 0;
    if (s.top < 0) s.top = 0;
    if (s.right > gArrays.width[targetSlot] - 1) s.right = gArrays.width[targetSlot] - 1;
    if (s.bottom > gArrays.height[targetSlot] - 1) s.bottom = gArrays.height[targetSlot] - 1;

    const int x0 = gJobState.jobParam2, y0 = gJobState.jobParam3;
    const int x1 = gJobState.jobParam4, y1 = gJobState.jobParam5;
    // Stamps sit an eighth of the radius apart, at least one cell. Walking in such steps can miss
    // the end point by up to step - 1, hence the tolerance t: r = 40 gives step 5 and t 4.
    const int step = s.r / 8 > 1 ? s.r / 8 : 1, t = step - 1;
    const int dx = abs(x1 - x0), dy = abs(y1 - y0);
    const int sx = x0 < x1 ? step : -step, sy = y0 >= y1 ? -step : step;
    // err decides which axis moves next. With dx = 10, dy = 5 and step 1 it starts at 10, and y
    // moves on every second stamp.
    int err = 2 * (dx - dy);
    // The walk ends near (x1, y1); the bound only guards against a walk that misses it.
    int64_t stampsLeft = (int64_t)(dx > dy ? dx : dy) / step + 3;
    int cx = x0, cy = y0;
    for (; stampsLeft > 0; stampsLeft--) {
        Stamp(s, cx, cy);
        if (abs(cx - x1) <= t && abs(cy - y1) <= t)
            break;
        // Both tests need the error from before this move, so that a diagonal step can advance x
        // and y together.
        int e = err;
        if (e > -dy) {
            err -= 2 * dy;
            cx += sx;
        }
        if (e < dx) {
            err += 2 * dx;
            cy += sy;
        }
    }
}

// ------------------------------------------------------------------ cursor outline

static inline void SetMonoPixel(uint8_t *bits, int rowBytes, int x, int y)
{
    if (x < 0 || y < 0 || x >= rowBytes * 8) return;
    // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. Setting by OR makes it
    // harmless to draw a pixel twice.
    bits[(size_t)y * rowBytes + x / 8] |= (uint8_t)(0x80 >> (x % 8));
}

void DrawMonoCircle(uint8_t *bits, int radius, int rowBytes, int cx, int cy)
{
    // Walks one eighth of the circle and mirrors each point into the other seven; d tells whether
    // r must shrink on the next column. Radius 3 visits (3, 0) and (2, 1). Radius 0 sets one pixel
    // and a negative radius none. The bitmap must have at least cy + radius + 1 rows.
    int i = 0, r = radius, d = -radius;
    while (i <= r) {
        SetMonoPixel(bits, rowBytes, cx + r, cy + i);
        SetMonoPixel(bits, rowBytes, cx - r, cy + i);
        SetMonoPixel(bits, rowBytes, cx + r, cy - i);
        SetMonoPixel(bits, rowBytes, cx - r, cy - i);
        SetMonoPixel(bits, rowBytes, cx + i, cy + r);
        SetMonoPixel(bits, rowBytes, cx - i, cy + r);
        SetMonoPixel(bits, rowBytes, cx + i, cy - r);
        SetMonoPixel(bits, rowBytes, cx - i, cy - r);
        if (d + 2 * i + 3 < 0) {
            d += 2 * i + 3;
        } else {
            d += 2 * i + 5 - 2 * r;
            r -= 1;
        }
        i += 1;
    }
}

// ------------------------------------------------------------------ range mask blend

void BlendMaskRows(int part)
{
    const int targetSlot = gJobState.jobParam0, sourceSlot = gJobState.jobParam1;
    const int opacity = gJobState.jobParam2, mode = gJobState.jobParam3;
    const uint32_t key = (uint32_t)gJobState.jobParam4;
    const int tolerance = gJobState.jobParam5, softness = gJobState.jobParam6;
    const int parts = gJobState.threadCount > 0 ? gJobState.threadCount : 1;
    if (!SlotHolds(targetSlot) || !SlotHolds(sourceSlot) || gArrays.cellBytes[targetSlot] != CELL_U8 ||
        gArrays.cellBytes[sourceSlot] != CELL_U8)
        return;
    uint8_t *target = (uint8_t *)gArrays.data[targetSlot];
    const uint8_t *source = (const uint8_t *)gArrays.data[sourceSlot];
    const int w = gArrays.width[targetSlot], h = gArrays.height[targetSlot];
    // Cells are single bytes here, so the byte size is also the cell count. Source cells are found
    // by the target's linear index, so both arrays need the same width to line up.
    const uint64_t sourceCells = gArrays.byteSize[sourceSlot];
    PixelReadFn readSource = gFilterState.accessors.readSource;
    const bool weigh = tolerance > 0 && readSource;
    const int depthDivisor = gFilterState.imageMode < 10 ? 1 : 128;
    const int keyR = key & 0xFF, keyG = (key >> 8) & 0xFF, keyB = (key >> 16) & 0xFF;
    // Distances up to o match fully and those from k on not at all, with a linear ramp between.
    // Tolerance 50 and softness 50 give k = 127, o = 94 and span 33; a distance of 110 then gives
    // n = 123 and weight 132. Larger tolerance values lower k and narrow the match, and larger
    // softness values shorten the ramp.
    const int k = weigh ? 6375 / tolerance : 0;
    const int o = k * (softness + 100) / 200 - 1;
    const int span = k - o > 0 ? k - o : 1;   // a softness beyond 100 would leave no span
    for (int y = part; y < h; y += parts) {
        for (int x = 0; x < w; x++) {
            size_t i = (size_t)y * w + x;
            if (i >= sourceCells) return;
            int T = target[i], S = source[i];
            if (weigh) {
                int dr = abs(readSource(x, y, 0) / depthDivisor - keyR);
                int dg = abs(readSource(x, y, 1) / depthDivisor - keyG);
                int db = abs(readSource(x, y, 2) / depthDivisor - keyB);
                // The colour distance is the largest of the three channel differences, so one
                // channel far off is enough to exclude a pixel.
                int dist = dr > dg ? dr : dg;
                if (db > dist) dist = db;
                int n = (dist - o) * 255 / span;
                n = n < 0 ? 0 : n > 255 ? 255 : n;
                int wgt = 255 - n;
                // Fades S towards the value that leaves T unchanged in the blend below: 0 for the
                // screen of mode 2, 255 for the multiply of mode 1.
                S = mode == 2 ? wgt * S / 255 : 255 - wgt * (255 - S) / 255;
            }
            int X = mode == 1 ? T * S / 255 : 255 - (255 - S) * (255 - T) / 255;
            target[i] = (uint8_t)(opacity == 100 ? X : (opacity * X + (100 - opacity) * T) / 100);
        }
    }
}

// ------------------------------------------------------------------ eyedropper

uint32_t GetAverageColor(int x, int y, int radius)
{
    // an image is open when array 95 holds it
    PixelReadFn readSource = gFilterState.accessors.readSource;
    if (!gArrays.data[95] || !readSource)
        return 0;
    if (radius < 0) radius = 0;
    const WorkRect &r = gFilterState.workRect;
    const int d = gFilterState.imageMode < 10 ? 1 : 128;
    int64_t sum[3] = {0, 0, 0};
    for (int j = -radius; j <= radius; j++) {
        int py = y + j;
        // Positions outside the WorkRect read its nearest edge pixel, so the sample count stays (2
        // * radius + 1) squared and edge pixels weigh more near a border.
        py = py < r.top ? r.top : py >= r.bottom ? r.bottom - 1 : py;
        for (int i = -radius; i <= radius; i++) {
            int px = x + i;
            px = px < r.left ? r.left : px >= r.right ? r.right - 1 : px;
            for (int c = 0; c < 3; c++) sum[c] += readSource(px, py, c) / d;
        }
    }
    int64_t n = (int64_t)(2 * radius + 1) * (2 * radius + 1);
    // 16-bit white (32768 / 128 = 256) is the 8-bit scale's top, not the byte 0 beyond it
    int mean[3];
    for (int c = 0; c < 3; c++)
        mean[c] = sum[c] / n > 255 ? 255 : (int)(sum[c] / n);
    return PackRgb(mean[0], mean[1], mean[2]);
}
