// Pixel operations: quarter-turn rotation and resizing.
#include "qvi_internal.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace qvi {

// --------------------------------------------------------------- rotation
namespace {

// Turns images by quarter or half turns and resizes them, both between caller-owned buffers whose
// rows may have padding. QuickRotate checks its arguments and hands over to RotateBlock, which
// copies whole pixels to their new places, so source and destination must not overlap. Resize
// checks sizes, then ResizeT has MakeTaps build one weight table per axis, runs a horizontal pass
// into an intermediate image and a vertical pass from there into the destination. Weights are
// fixed-point, and their scale is removed only at the end of the second pass.
template <int B>
void RotateBlock(const uint8_t *src, size_t sStride, uint8_t *dst, size_t dStride, int w, int h,
                 int turn, int bpp)
{
    // A nonzero B makes the pixel size a compile-time constant, so the memcpy below has a fixed
    // length; B = 0 falls back to bpp.
    const int n = B ? B : bpp;
    const int T = 64; // square blocks keep both sides in the cache
    for (int by = 0; by < h; by += T) {
        for (int bx = 0; bx < w; bx += T) {
            int ey = std::min(h, by + T), ex = std::min(w, bx + T);
            for (int y = by; y < ey; y++) {
                const uint8_t *s = src + (size_t)y * sStride;
                for (int x = bx; x < ex; x++) {
                    int dx, dy;
                    if (turn == 0) { // clockwise: (x, y) -> (h-1-y, x)
                        // With w = 3 and h = 2, source pixel (2, 0) lands at (1, 2) in an image 2
                        // wide and 3 high.
                        dx = h - 1 - y;
                        dy = x;
                    } else if (turn == 1) {
                        dx = w - 1 - x;
                        dy = h - 1 - y;
                    } else { // anticlockwise: (x, y) -> (y, w-1-x)
                        dx = y;
                        dy = w - 1 - x;
                    }
                    memcpy(dst + (size_t)dy * dStride + (size_t)dx * n, s + (size_t)x * n, n);
                }
            }
        }
    }
}

} // namespace

bool QuickRotate(const void *src, int w, int h, int srcRowBytes, void *dst, int dstRowBytes,
                 int turn, int bytesPerPixel)
{
    if (!src || !dst || turn < 0 || turn > 2 || bytesPerPixel < 1 || bytesPerPixel > 16) {
        SetError("Invalid arguments for turning the image");
        return false;
    }
    if (!CheckImageSize((uint64_t)(w > 0 ? w : 0), (uint64_t)(h > 0 ? h : 0)))
        return false;
    const size_t sPacked = (size_t)w * bytesPerPixel;
    // A quarter turn swaps the sides, so a destination row then holds h pixels; a half turn keeps
    // w.
    const size_t dPacked = (size_t)(turn == 1 ? w : h) * bytesPerPixel;
    size_t ss = CallerStride(srcRowBytes, sPacked), ds = CallerStride(dstRowBytes, dPacked);
    const uint8_t *s = (const uint8_t *)src;
    uint8_t *d = (uint8_t *)dst;
    switch (bytesPerPixel) {
    case 3: RotateBlock<3>(s, ss, d, ds, w, h, turn, 3); break;
    case 6: RotateBlock<6>(s, ss, d, ds, w, h, turn, 6); break;
    case 4: RotateBlock<4>(s, ss, d, ds, w, h, turn, 4); break;
    default: RotateBlock<0>(s, ss, d, ds, w, h, turn, bytesPerPixel); break;
    }
    return true;
}

// ----------------------------------------------------------------- resize
namespace {

const int kWeightBits = 14;
const int32_t kOne = 1 << kWeightBits;

// Output sample i is the weighted sum of count[i] consecutive source samples beginning at
// start[i]. The weights of all outputs share one array.
struct Taps {
    std::vector<int32_t> start, count, weights; // weights: count[i] from offset[i]
    std::vector<size_t> offset;
};

// Weights from m source samples to n output samples: the area each output sample
// covers when reducing, linear interpolation between centres when enlarging.
void MakeTaps(int m, int n, Taps &t)
{
    t.start.resize(n);
    t.count.resize(n);
    t.offset.resize(n);
    // The offsets are taken from the array's length as weights are appended, so it must start
    // empty.
    t.weights.clear();
    std::vector<double> wd;
    for (int i = 0; i < n; i++) {
        int first;
        wd.clear();
        if (n < m) {
            // Output i covers the source span [a, b), and each weight is the overlap with one
            // source sample. For m = 5, n = 2, output 0 covers 0 to 2.5 and gets weights 1, 1 and
            // 0.5 from samples 0, 1 and 2.
            double a = (double)i * m / n, b = (double)(i + 1) * m / n;
            first = (int)std::floor(a);
            int last = std::min(m - 1, (int)std::ceil(b) - 1);
            for (int j = first; j <= last; j++)
                wd.push_back(std::min<double>(b, j + 1) - std::max<double>(a, j));
        } else {
            // Centre of output i in source coordinates. For m = 2, n = 4, output 1 sits at 0.25
            // and takes 0.75 of sample 0 and 0.25 of sample 1. Equal sizes give f = 0, a plain
            // copy.
            double c = (i + 0.5) * m / n - 0.5;
            int j0 = (int)std::floor(c);
            double f = c - j0;
            int a = std::clamp(j0, 0, m - 1), b = std::clamp(j0 + 1, 0, m - 1);
            first = std::min(a, b);
            // Past the first or last centre both neighbours clamp to the same sample, which then
            // counts fully.
            if (a == b) {
                wd.push_back(1.0);
            } else {
                wd.push_back(1.0 - f);
                wd.push_back(f);
            }
        }
        double sum = 0;
        for (double v : wd)
            sum += v;
        t.start[i] = first;
        t.count[i] = (int32_t)wd.size();
        t.offset[i] = t.weights.size();
        int32_t total = 0;
        size_t big = 0;
        for (size_t k = 0; k < wd.size(); k++) {
            int32_t v = (int32_t)std::lround(wd[k] / sum * kOne);
            t.weights.push_back(v);
            total += v;
            if (v > t.weights[t.offset[i] + big])
                big = k;
        }
        // Weights 1, 1, 0.5 round to 6554, 6554 and 3277, one more than 16384; the largest absorbs
        // the difference and becomes 6553. Without this, flat areas would change in brightness.
        t.weights[t.offset[i] + big] += kOne - total; // the weights sum to exactly one
    }
}

// T is the sample type and maxv its largest value; strides are in bytes, while the intermediate
// image is indexed in samples.
template <typename T>
void ResizeT(const uint8_t *src, int w, int h, size_t ss, uint8_t *dst, int nw, int nh, size_t ds,
             int comps, uint32_t maxv)
{
    Taps tx, ty;
    MakeTaps(w, nw, tx);
    MakeTaps(h, nh, ty);
    // horizontal pass into rows of nw values scaled by kOne
    std::vector<int32_t> mid((size_t)nw * comps * h);
    for (int y = 0; y < h; y++) {
        const uint8_t *s = src + (size_t)y * ss;
        int32_t *m = &mid[(size_t)y * nw * comps];
        for (int i = 0; i < nw; i++) {
            const int32_t *wt = &tx.weights[tx.offset[i]];
            for (int c = 0; c < comps; c++) {
                int64_t acc = 0;
                for (int k = 0; k < tx.count[i]; k++) {
                    T v; // caller rows may sit at any address
                    memcpy(&v, s + ((size_t)(tx.start[i] + k) * comps + c) * sizeof(T), sizeof v);
                    acc += (int64_t)wt[k] * v;
                }
                // The scale stays in: a flat row of 65535 gives 65535 * 16384 = 1073725440, which
                // still fits 32 bits.
                m[(size_t)i * comps + c] = (int32_t)acc;
            }
        }
        // Progress counts source rows first and output rows after them, out of h + nh.
        if ((y & 255) == 0)
            ReportProgress(y, (uint64_t)h + nh);
    }
    // vertical pass
    std::vector<int64_t> acc((size_t)nw * comps);
    for (int j = 0; j < nh; j++) {
        std::fill(acc.begin(), acc.end(), 0);
        const int32_t *wt = &ty.weights[ty.offset[j]];
        for (int k = 0; k < ty.count[j]; k++) {
            const int32_t *m = &mid[(size_t)(ty.start[j] + k) * nw * comps];
            for (size_t q = 0; q < acc.size(); q++)
                acc[q] += (int64_t)wt[k] * m[q];
        }
        uint8_t *d = dst + (size_t)j * ds;
        for (size_t q = 0; q < acc.size(); q++) {
            // Two passes have scaled the value by 2^28; adding 2^27 before the shift rounds to
            // nearest.
            int64_t v = (acc[q] + (1ll << (2 * kWeightBits - 1))) >> (2 * kWeightBits);
            T out = (T)std::clamp<int64_t>(v, 0, maxv);
            memcpy(d + q * sizeof(T), &out, sizeof out);
        }
        if ((j & 255) == 0)
            ReportProgress((uint64_t)h + j, (uint64_t)h + nh);
    }
}

} // namespace

bool Resize(const void *src, int w, int h, int srcRowBytes, void *dst, int newW, int newH,
            int dstRowBytes, int components, int method, bool sixteenBit)
{
    (void)method; // every method gives the same area-weighted / linear resampling
    if (!src || !dst || components < 1 || components > 4) {
        SetError("Invalid arguments for resizing the image");
        return false;
    }
    // Negative sizes are passed as 0 because the cast would make them huge. The third check covers
    // the intermediate image, newW wide and h high, which can be larger than both source and
    // result.
    if (!CheckImageSize((uint64_t)(w > 0 ? w : 0), (uint64_t)(h > 0 ? h : 0)) ||
        !CheckImageSize((uint64_t)(newW > 0 ? newW : 0), (uint64_t)(newH > 0 ? newH : 0)) ||
        !CheckImageSize((uint64_t)newW, (uint64_t)h))
        return false;
    const size_t bytes = sixteenBit ? 2 : 1;
    const size_t sPacked = (size_t)w * components * bytes, dPacked = (size_t)newW * components * bytes;
    // The work vectors are all allocated before the first destination row is written, so running
    // out of memory there leaves dst untouched.
    try {
        if (sixteenBit)
            ResizeT<uint16_t>((const uint8_t *)src, w, h, CallerStride(srcRowBytes, sPacked), (uint8_t *)dst,
                              newW, newH, CallerStride(dstRowBytes, dPacked), components, 65535);
        else
            ResizeT<uint8_t>((const uint8_t *)src, w, h, CallerStride(srcRowBytes, sPacked), (uint8_t *)dst,
                             newW, newH, CallerStride(dstRowBytes, dPacked), components, 255);
    } catch (const std::bad_alloc &) {
        SetError("Not enough memory to resize the image");
        return false;
    }
    return true;
}

} // namespace qvi
