/*
 * Equalises the contrast of a one-channel plane in place, tile by tile. EqualizeAdaptive takes the
 * plane from an array slot, first building it as luminance of the source image if the slot is
 * empty, and passes it to EqualizeTiles. That counts a 256-bin histogram per tile, turns each
 * histogram into a brightness mapping in the same memory, and then rewrites the pixels by blending
 * the mappings of neighbouring tiles. All mappings must be finished before the blending starts,
 * because blending overwrites the cells that were counted. The parts of a pass share one
 * EqualizeJob and write separate tiles or separate rows.
 */
#include "imaging/equalize.h"
#include "imaging/arrays.h"
#include "imaging/progress.h"
#include "imaging/threads.h"
#include "framework/events.h"
#include "framework/filter_state.h"

#include <math.h>
#include <stdint.h>
#include <string.h>
#include <vector>

// Caps the bins at limit and spreads what was cut off over the others. With limit 100, 612 counts
// in bin 5 and none elsewhere, the excess is 512 and the step 2: the other 255 bins take 510, and
// the last 2 go to bins 0 and 128.
void ClipHistogram(int *bins, int limit)
{
    int64_t excess = 0;
    for (int k = 0; k < 256; k++)
        if (bins[k] > limit) excess += bins[k] - limit;
    int64_t step = excess / 256;
    // A bin above this mark has no room for a whole step, so it is filled to the limit and only
    // the amount it really took leaves the excess.
    int64_t upper = limit - step;
    for (int k = 0; k < 256; k++) {
        if (bins[k] > limit) {
            bins[k] = limit;
        } else if (bins[k] > upper) {
            excess -= limit - bins[k];
            bins[k] = limit;
        } else {
            bins[k] += (int)step;
            excess -= step;
        }
    }
    // one sweep of starting bins; what is left after it stays undistributed
    for (int start = 0; start < 256 && excess > 0; start++) {
        // The stride spaces the leftover counts evenly over the range instead of piling them onto
        // the darkest bins.
        int64_t stride = 256 / excess;
        if (stride < 1) stride = 1;
        for (int64_t k = start; k < 256 && excess > 0; k += stride) {
            if (bins[k] < limit) {
                bins[k]++;
                excess--;
            }
        }
    }
}

EqualizeTileLayout GetEqualizeTileLayout(int w, int h, int detail)
{
    EqualizeTileLayout t;
    int64_t m = w < h ? w : h;
    // A detail of 10 or less makes the tile as long as the plane's shorter side. A 1000 x 600
    // plane with detail 40 gets side 150, so, within the tile bound, 6 x 4 tiles of 166 x 150
    // pixels.
    int64_t side = m * 10 / (detail > 10 ? detail : 10);
    if (side < 1) side = 1;   // a plane smaller than the detail asks: tiles of one pixel
    // every tile keeps its own mapping: their number is bounded
    while ((w / side) * (int64_t)(h / side) > EQUALIZE_MAX_TILES) side++;
    t.side = (int)side;
    t.nx = (int)(w / side);
    t.ny = (int)(h / side);
    // Raising side for the tile bound can take it past the plane's shorter side, which gives a
    // count of 0; the divisions below need at least 1.
    if (t.nx < 1) t.nx = 1;
    if (t.ny < 1) t.ny = 1;
    t.tileWidth = (w - w % t.nx) / t.nx;
    t.tileHeight = (h - h % t.ny) / t.ny;
    return t;
}

namespace {

struct EqualizeJob {
    void *cells;
    int cellBytes, w, h;
    EqualizeTileLayout t;
    // s is the strength of the result out of 255, p the share of pixels cut at each end in
    // hundredths of a percent, e the percentage of equalisation against plain stretching, gd and
    // gl the gamma strengths for dark and light tiles.
    int s, p, e, gd, gl;
    // Clip limit as a multiple of the mean bin count. At 1 or below there is no equalisation, and
    // from 17 up the histogram is not clipped.
    double F;
    int limit;
    int progressOffset, progressTotal;
    std::vector<int> maps;   // per tile 256 ints: the histogram, then the mapping
    std::vector<int> bandX0, bandWidth, bandTileA, bandTileB;   // column bands
};

inline int TileX0(const EqualizeJob &q, int i) { return i * q.t.tileWidth; }
// The last column also takes the pixels left by the division: with 1000 pixels and 6 tiles of 166,
// it is 170 wide.
inline int TileX1(const EqualizeJob &q, int i) { return i == q.t.nx - 1 ? q.w : (i + 1) * q.t.tileWidth; }
inline int TileY0(const EqualizeJob &q, int j) { return j * q.t.tileHeight; }
inline int TileY1(const EqualizeJob &q, int j) { return j == q.t.ny - 1 ? q.h : (j + 1) * q.t.tileHeight; }

template <typename T>
void CountTile(const EqualizeJob &q, int i, int j, int *bins)
{
    const T *cells = (const T *)q.cells;
    const int x0 = TileX0(q, i), x1 = TileX1(q, i);
    memset(bins, 0, 256 * sizeof(int));
    for (int y = TileY0(q, j); y < TileY1(q, j); y++) {
        const T *row = cells + (size_t)y * q.w;
        for (int x = x0; x < x1; x++) {
            unsigned v = row[x];
            if (sizeof(T) == 2) {
                v >>= 7;
                // The top 2-byte value 32768 shifts to 256, one past the last bin.
                if (v > 255) v = 255;
            }
            bins[v]++;
        }
    }
}

// Replaces a tile's histogram by its mapping. The cut points and the median are read first, since
// clipping and summing then destroy the plain counts.
void MapTile(const EqualizeJob &q, int i, int j, int *bins)
{
    const int64_t A = (int64_t)(TileX1(q, i) - TileX0(q, i)) * (TileY1(q, j) - TileY0(q, j));
    int lo = 0, hi = 255;
    if (q.p > 0) {
        // A tile of 22,500 pixels with p = 50 gives 112, so lo and hi are the bins where 112
        // pixels have been passed from either end. If thr comes to 0, lo is 0 and hi 255, and the
        // stretch changes nothing.
        int64_t thr = A * q.p / 10000, run = 0;
        for (int k = 0; k < 256; k++) {
            run += bins[k];
            if (run >= thr) {
                lo = k;
                break;
            }
        }
        run = 0;
        for (int k = 255; k >= 0; k--) {
            run += bins[k];
            if (run >= thr) {
                hi = k;
                break;
            }
        }
    }
    // 1 means no gamma step. A dark tile with median bin 64 and gd = 50 gets 128 / 64 * 0.5 + 1 =
    // 2, which lifts a value of 64 to 128.
    double G = 1;
    if (q.gd > 0 || q.gl > 0) {
        int K = 0;
        int64_t run = 0;
        for (int k = 255; k >= 0; k--) {
            run += bins[k];
            if (run >= A / 2) {
                K = k;
                break;
            }
        }
        // the median bin is kept off 0 and 255, where the gamma formulas have no value
        if (q.gd > 0 && K < 128)
            G = 128.0 / (K > 0 ? K : 1) * q.gd / 100.0 + 1;
        else if (q.gl > 0) {
            // Light tiles get an exponent of at least 1, so this branch can darken but not
            // brighten. Median bin 191 with gl = 100 gives g = 2, squaring the normalised value.
            double g = 128.0 / (255 - K > 0 ? 255 - K : 1) * q.gl / 100.0;
            G = 1 / (g > 1 ? g : 1);
        }
    }
    const bool equalise = q.F > 1;
    if (equalise) {
        if (q.F < 17 && q.e > 0) ClipHistogram(bins, q.limit);
        for (int k = 1; k < 256; k++) bins[k] += bins[k - 1];
    }
    for (int k = 0; k < 256; k++) {
        int64_t st = 0;
        // With lo = 20 and hi = 220, bin 120 maps to 127. Bins outside that range fall below 0 or
        // above 255 and rely on the clamp below.
        if (q.p > 0 && hi != lo) st = (int64_t)255 * (k - lo) / (hi - lo);
        int64_t value;
        if (equalise) {
            int64_t eq = (int64_t)bins[k] * 255 / A;
            value = q.p <= 0 ? eq : (eq * q.e + (100 - q.e) * st) / 100;
        } else {
            value = q.p > 0 ? st : k;
        }
        // Clamping has to come before pow, which has no real result for a negative base and a
        // fractional exponent.
        value = value < 0 ? 0 : value > 255 ? 255 : value;
        if (G != 1) value = (int64_t)(pow(value / 255.0, 1 / G) * 255 + 0.5);
        value = value < 0 ? 0 : value > 255 ? 255 : value;
        // Mixes the mapping with the unchanged bin number: value 200 for bin 100 at s = 51 gives
        // 120, and s = 0 gives the identity.
        if (q.s < 255) value = (value * q.s + k * (255 - q.s)) / 255;
        bins[k] = (int)value;
    }
}

void ReportTileProgress(const EqualizeJob &q, int offset, int i, int j)
{
    if (q.progressTotal > 0) ReportProgress(offset + (j + 1) * (i + 1), q.progressTotal);
}

struct PartCall {
    EqualizeJob *job;
    int parts;
};

void CountAndMapTile(EqualizeJob &q, int t)
{
    int *bins = &q.maps[(size_t)t * 256];
    if (q.cellBytes == CELL_U8)
        CountTile<uint8_t>(q, t % q.t.nx, t / q.t.nx, bins);
    else
        CountTile<uint16_t>(q, t % q.t.nx, t / q.t.nx, bins);
    MapTile(q, t % q.t.nx, t / q.t.nx, bins);
}

// Histogram and mapping of the tiles part, part + N, ...
void MapTilesPart(int part, void *context)
{
    PartCall &c = *(PartCall *)context;
    EqualizeJob &q = *c.job;
    const int tiles = q.t.nx * q.t.ny;
    for (int t = part; t < tiles; t += c.parts) CountAndMapTile(q, t);
}

// Bands: the first half a tile, the middle ones a tile, the last the rest; band b lies
// between tiles b - 1 and b (the first and last use one tile for both sides).
void MakeBands(int size, int tile, int tiles, std::vector<int> &start, std::vector<int> &length,
               std::vector<int> &tileA, std::vector<int> &tileB)
{
    start.resize(tiles + 1);
    length.resize(tiles + 1);
    tileA.resize(tiles + 1);
    tileB.resize(tiles + 1);
    int pos = 0;
    for (int b = 0; b <= tiles; b++) {
        // Band edges fall on tile centres. For 1000 pixels and 6 tiles of 166, band 0 covers 0 to
        // 82, five bands of 166 follow, and band 6 takes the last 87 pixels from 913. One-pixel
        // tiles make band 0 empty.
        int len = b == 0 ? tile / 2 : b < tiles ? tile : size - pos;
        start[b] = pos;
        length[b] = len;
        tileA[b] = b == 0 ? 0 : b - 1;
        tileB[b] = b == tiles ? tiles - 1 : b;
        pos += len;
    }
}

template <typename T>
void InterpolateRow(const EqualizeJob &q, int y, int bandTop, int bh, const int *upper, const int *lower)
{
    T *row = (T *)q.cells + (size_t)y * q.w;
    // yy and wy add up to bh, so a row at the top of the band uses the upper tiles alone and the
    // lower tiles gain weight further down.
    const int64_t yy = y - bandTop, wy = bh - yy;
    const int bands = q.t.nx + 1;
    for (int b = 0; b < bands; b++) {
        const int bw = q.bandWidth[b];
        if (bw <= 0) continue;
        const int *LU = upper + (size_t)q.bandTileA[b] * 256, *RU = upper + (size_t)q.bandTileB[b] * 256;
        const int *LB = lower + (size_t)q.bandTileA[b] * 256, *RB = lower + (size_t)q.bandTileB[b] * 256;
        const double den = (double)bw * bh;
        // num / den exactly: num < 2^53 and its quotient lies at least 1/den from the next
        // integer unless it is one, so a quarter of 1/den absorbs the rounding either way
        const double inv = 1.0 / den, bias = 0.25 / den;
        const int x0 = q.bandX0[b];
        T *px = row + x0;
        for (int xx = 0; xx < bw; xx++) {
            unsigned v = px[xx];
            unsigned bin = sizeof(T) == 2 ? (v >> 7 > 255 ? 255 : v >> 7) : v;
            // Bin 0 is left as it is whatever the mapping says, so black areas are not lifted.
            if (bin == 0) continue;
            const int64_t wx = bw - xx;
            // Weighted sum of four mappings, still to be divided by bw * bh. On the band's top
            // row, with bw = 100, xx = 25, LU 100 and RU 200, the quotient is 125.
            int64_t num = wy * (wx * LU[bin] + xx * RU[bin]) + yy * (wx * LB[bin] + xx * RB[bin]);
            int r = (int)((double)num * inv + bias);
            if (r > 255) r = 255;
            if (sizeof(T) == 2) {
                // The 7 bits lost in binning are put back to keep fine gradation: 1000 is bin 7
                // with remainder 104, and a mapping to 20 gives 20 * 128 + 104 = 2664.
                unsigned out = (unsigned)r * 128 + (v & 127);
                px[xx] = (T)(out > 32768 ? 32768 : out);
            } else {
                px[xx] = (T)r;
            }
        }
    }
}

void InterpolatePart(int part, void *context)
{
    PartCall &c = *(PartCall *)context;
    EqualizeJob &q = *c.job;
    const int th = q.t.tileHeight, ny = q.t.ny;
    for (int y = part; y < q.h; y += c.parts) {
        // the row's band
        int b, top, bh;
        if (y < th / 2) {
            b = 0;
            top = 0;
            bh = th / 2;
        } else {
            // With tile height 150, row 300 lies in band 2, which starts at 225, so it blends tile
            // rows 1 and 2 half and half. The cap at ny catches rows of a taller last tile.
            b = (y - th / 2) / th + 1;
            if (b > ny) b = ny;
            top = th / 2 + (b - 1) * th;
            bh = b < ny ? th : q.h - top;
        }
        int ja = b == 0 ? 0 : b - 1, jb = b == ny ? ny - 1 : b;
        const int *upper = &q.maps[(size_t)ja * q.t.nx * 256];
        const int *lower = &q.maps[(size_t)jb * q.t.nx * 256];
        if (q.cellBytes == CELL_U8)
            InterpolateRow<uint8_t>(q, y, top, bh, upper, lower);
        else
            InterpolateRow<uint16_t>(q, y, top, bh, upper, lower);
    }
}

int EqualizeParts(const EqualizeJob &q)
{
    // progress is reported from the calling thread, tile by tile in order
    if (q.progressTotal > 0) return 1;
    int n = GetCpuCount();
    return n > 16 ? 16 : n < 1 ? 1 : n;
}

void SetPartCount(int count, void *context) { ((PartCall *)context)->parts = count; }

// The part count is also the step of the part functions' loops, so it must be at least 1 and be
// set before a direct call; RunParts passes its own count through SetPartCount.
void RunEqualizePass(int parts, PartFunction fn, PartCall &call)
{
    call.parts = parts;
    if (parts < 2)
        fn(0, &call);
    else
        RunParts(parts, fn, &call, SetPartCount);
}

}  // namespace

int EqualizeTiles(void *cells, int cellBytes, int w, int h, int detail, int s, int c, int p, int e, int gd,
                  int gl, int progressOffset, int progressTotal)
{
    if (!cells || w < 1 || h < 1 || (cellBytes != CELL_U8 && cellBytes != CELL_U16))
        return 0;
    EqualizeJob q;
    q.cells = cells;
    q.cellBytes = cellBytes;
    q.w = w;
    q.h = h;
    q.t = GetEqualizeTileLayout(w, h, detail);
    q.s = s;
    q.p = p;
    q.e = e;
    q.gd = gd;
    q.gl = gl;
    q.F = c / 10.0;
    q.progressTotal = progressTotal;
    const int64_t tilePixels = (int64_t)q.t.tileWidth * q.t.tileHeight;
    int64_t limit = tilePixels < 256 ? (int64_t)q.F : (int64_t)(tilePixels * q.F / 256);
    // A nominal tile of 166 x 150 pixels with F = 3 gives a limit of 291. Below 256 pixels the
    // mean bin count is under 1, so F itself serves as the limit.
    q.limit = (int)(limit < 1 ? 1 : limit > INT32_MAX ? INT32_MAX : limit);
    const int tiles = q.t.nx * q.t.ny;
    q.maps.resize((size_t)tiles * 256);
    MakeBands(w, q.t.tileWidth, q.t.nx, q.bandX0, q.bandWidth, q.bandTileA, q.bandTileB);

    PartCall call = {&q, 1};
    const int parts = EqualizeParts(q);
    if (progressTotal > 0) {
        // tile by tile on the calling thread, which reports the progress
        for (int t = 0; t < tiles; t++) {
            ReportTileProgress(q, progressOffset, t % q.t.nx, t / q.t.nx);
            int *bins = &q.maps[(size_t)t * 256];
            if (cellBytes == CELL_U8)
                CountTile<uint8_t>(q, t % q.t.nx, t / q.t.nx, bins);
            else
                CountTile<uint16_t>(q, t % q.t.nx, t / q.t.nx, bins);
        }
        progressOffset += (q.t.ny + 1) * (q.t.nx + 1);
        for (int t = 0; t < tiles; t++) {
            ReportTileProgress(q, progressOffset, t % q.t.nx, t / q.t.nx);
            MapTile(q, t % q.t.nx, t / q.t.nx, &q.maps[(size_t)t * 256]);
        }
    } else {
        // 1. to 3. every tile's histogram and mapping
        RunEqualizePass(parts, MapTilesPart, call);
    }
    // 4. interpolation
    RunEqualizePass(parts, InterpolatePart, call);
    return 0;
}

int EqualizeAdaptive(int slot, int cellBytes, int detail, int s, int c, int p, int e, int gd, int gl,
                     int unused, int progressOffset, int progressTotal)
{
    (void)unused;
    if (slot < 0 || slot >= ARRAY_SLOTS)
        return 0;
    // A filled slot is used as it stands, and cellBytes matters only when the plane is built here.
    // Since the work is done in place, a second call on the same slot equalises the earlier result
    // again.
    if (!gArrays.data[slot]) {
        const FilterState &fs = gFilterState;
        const WorkRect r = fs.workRect;
        const int w = r.right - r.left, h = r.bottom - r.top;
        if (w < 1 || h < 1 || !fs.sourceData || (cellBytes != CELL_U8 && cellBytes != CELL_U16))
            return 0;
        if (!AllocArray(slot, w, h, 1, cellBytes))
            return 0;
        for (int y = r.top; y < r.bottom; y++) {
            if (progressTotal > 0 && ReportProgress(progressOffset + y, progressTotal) != 0)
                SetCancelResult();   // the plane is still built
            const char *srcRow = (const char *)fs.sourceData + (intptr_t)(y - r.top) * fs.sourceRowBytes;
            for (int x = 0; x < w; x++) {
                int64_t R, G, B;
                if (cellBytes == CELL_U8) {
                    const uint8_t *px = (const uint8_t *)srcRow + (size_t)x * fs.sourceChannels;
                    // The weights add up to 1000, so greys keep their value and the result cannot
                    // exceed the largest component; pure 8-bit red becomes 76.
                    R = px[0], G = px[1], B = px[2];
                    ((uint8_t *)gArrays.data[slot])[(size_t)(y - r.top) * w + x] =
                        (uint8_t)((299 * R + 587 * G + 114 * B) / 1000);
                } else {
                    const uint16_t *px = (const uint16_t *)srcRow + (size_t)x * fs.sourceChannels;
                    R = px[0], G = px[1], B = px[2];
                    ((uint16_t *)gArrays.data[slot])[(size_t)(y - r.top) * w + x] =
                        (uint16_t)((299 * R + 587 * G + 114 * B) / 1000);
                }
            }
        }
        progressOffset += h;
    }
    // the plane is the slot as it is stored
    const int cb = gArrays.cellBytes[slot];
    if (cb != CELL_U8 && cb != CELL_U16)
        return 0;
    EqualizeTiles(gArrays.data[slot], cb, gArrays.width[slot], gArrays.height[slot], detail, s, c, p, e, gd,
                  gl, progressOffset, progressTotal);
    return 1;
}
