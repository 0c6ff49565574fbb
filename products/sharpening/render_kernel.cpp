/*
 * Computes the output pixels of a render from the source image and the prepared blur, edge, detail
 * and chroma buffers. SetUpKernelFrame has to run first: it gathers the controls, norms and buffer
 * views in a KernelFrame that all parts then share. RunKernel spreads the rows over the parts,
 * Rows walks the rows of one part, and PixelPass builds each pixel in a fixed order: noise
 * reduction, glow, sharpening, mask mix, colour protection, grain, fade, host mask. While the
 * parts run, the frame is only read, apart from the cancel flag that part 0 sets.
 */
#include "products/sharpening/render_kernel.h"
#include "products/sharpening/control_ids.h"
#include "products/sharpening/product_state.h"
#include "imaging/arrays.h"
#include "imaging/colour.h"
#include "imaging/grain.h"
#include "imaging/random.h"
#include "imaging/render_plane.h"
#include "imaging/threads.h"
#include "imaging/trig.h"

#include <math.h>
#include <utility>

// ------------------------------------------------------------------ inputs

CellView TileBufferView(int slot, int W, int H, int channels)
{
    // An array that is absent, has another cell type, too few channels or a size other than W x H
    // plus its border gives a default view, so a buffer left from another tile size is not read.
    CellView v;
    const int b = gArrays.border[slot];
    const int cell = gArrays.cellBytes[slot];
    if (!GetArrayData(slot) || (cell != CELL_U8 && cell != CELL_U16) || gArrays.channels[slot] < channels ||
        gArrays.width[slot] - 2 * b != W || gArrays.height[slot] - 2 * b != H)
        return v;
    v.cellBytes = cell;
    v.channels = gArrays.channels[slot];
    v.rowCells = (int64_t)gArrays.width[slot] * v.channels;
    // origin is the cell of tile pixel (0,0), inside the border, so coordinates from -b up to W +
    // b - 1 stay within the array. With W = 100, b = 2 and 3 channels a row has 312 cells and
    // origin lies 2 * 312 + 2 * 3 = 630 cells in.
    v.origin = (const uint8_t *)gArrays.data[slot] + ((int64_t)b * v.rowCells + (int64_t)b * v.channels) * cell;
    v.lo = -b;
    v.hiX = W + b - 1;
    v.hiY = H + b - 1;
    return v;
}

// The table has one cell per level, so the array's width is its count. The pointer leads into the
// array's own storage, which must stay in place while a frame uses it.
LevelTable LevelTableOf(int slot)
{
    LevelTable t;
    int cell = GetArrayInfo(slot, ARRAYINFO_CELLBYTES);
    if (cell != CELL_U8 && cell != CELL_U16)
        return t;
    t.data = (const uint8_t *)GetArrayData(slot);
    t.cellBytes = cell;
    t.count = GetArrayInfo(slot, ARRAYINFO_WIDTH);
    return t;
}

// Divisor for SharpenDelta from a radius in tenths; larger radii give larger norms and so a weaker
// effect per unit of difference. 10 gives 100, 20 gives 133, 40 gives 200 and 80 gives 400. The
// cap above 80 is needed because the denominator falls to 0 at 160.
int RadiusNorm(int r)
{
    if (r <= 0)
        return 50;
    if (r > 80)
        return 400;
    return (int)(100.0 / (100.0 - 25.0 * log2(r / 10.0)) * 100.0);
}

// Scales a difference by amount / norm after moving it half a level towards zero, done in doubled
// integers so that both signs behave alike. A difference of 10 with amount 100 and norm 100 gives
// 19 * 100 / 200 = 9, and -10 gives -9.
int64_t SharpenDelta(int64_t diff, int64_t amount, int norm)
{
    if (diff > 0)
        return ((diff * 2 - 1) * amount) / (2 * norm);
    if (diff < 0)
        return ((diff * 2 + 1) * amount) / (2 * norm);
    return 0;
}

// Red sits in the lowest byte: 0x0080FF unpacks to 255, 128, 0.
static void ColourOf(int packed, int rgb[3])
{
    rgb[0] = packed & 255;
    rgb[1] = (packed >> 8) & 255;
    rgb[2] = (packed >> 16) & 255;
}

void SetUpKernelFrame(KernelFrame &f, const FilterState *fs, const RenderControls &c, KeenwickWindowPort &window)
{
    f.c = c;
    f.depth = DepthOfMode(fs->imageMode);
    f.preview = fs->previewFlag != 0;
    f.rect = fs->workRect;
    f.split = MakeSplitLayout(c, f.rect, f.preview);
    f.edgeAmount = c[KW_EDGE_SHARPEN];
    f.surfaceAmount = c[KW_SURFACE_SHARPEN];
    if (f.preview)
        ApplySoftproofAmounts(c, f.edgeAmount, f.surfaceAmount);
    bool adaptive = c[KW_METHOD] == METHOD_ADAPTIVE;
    // The adaptive method reuses the two norms: edgeNorm then belongs to the smallest radius and
    // surfaceNorm to the largest, which is how Pixel pairs them with minBlur and maxBlur.
    f.edgeNorm = RadiusNorm(adaptive ? c[KW_MIN_RADIUS] : c[KW_RADIUS]);
    f.surfaceNorm = RadiusNorm(adaptive ? c[KW_MAX_RADIUS] : c[KW_SURFACE_RADIUS]);
    // With all these controls neutral the edge map level serves as the mask directly and the
    // tables are not consulted.
    f.maskFromTable = c[KW_MASK_REMOVE] > 0 || c[KW_INTENSITY] > 0 || c[KW_LIGHTNESS] != 0 ||
                      c[KW_EQUALIZE] > -100 || c[KW_CONTRAST] != 0;
    static const int kBoxes[3] = {KW_PROTECT_COLOUR_1, KW_PROTECT_COLOUR_2, KW_PROTECT_COLOUR_3};
    static const int kSliders[3] = {KW_PROTECT_TOLERANCE_1, KW_PROTECT_TOLERANCE_2, KW_PROTECT_TOLERANCE_3};
    for (int i = 0; i < 3; i++) {
        // The slider becomes a threshold that falls as tolerance grows: 0 gives 255, 50 gives 191,
        // 100 gives 127.
        f.tolerance[i] = 255 - c[kSliders[i]] * 128 / 100;
        ColourOf(window.GetBackColour(kBoxes[i]), f.picked[i]);
        CellView table = TileBufferView(KB_PROTECT_COLOR1 + i, 256, 256, 3);
        // Protect reads the table as bytes, so one with 16-bit cells is left out.
        f.protectTable[i] = table.cellBytes == 1 ? table.origin : nullptr;
    }
    ColourOf(window.GetBackColour(KW_GLOW_COLOUR), f.glowColour);
    f.hostMask = KeenwickStateOf(fs).hostMaskFlag != 0;
    f.window = &window;

    // The views are checked against the size of the work rectangle, and Pixel later indexes them
    // relative to its top left corner.
    const int W = f.rect.right - f.rect.left, H = f.rect.bottom - f.rect.top;
    f.edgeMap = TileBufferView(KB_EDGE_MAP, W, H, 1);
    f.edgeBlur = TileBufferView(KB_EDGE_BLUR, W, H, 1);
    f.surfaceBlur = TileBufferView(KB_SURFACE_BLUR, W, H, 1);
    f.softenBlur = TileBufferView(KB_SOFTEN_BLUR, W, H, 3);
    f.chroma = TileBufferView(KB_CHROMA_BLUR, W, H, 2);
    f.detailMap = TileBufferView(KB_DETAIL_MAP, W, H, 1);
    f.minBlur = TileBufferView(KB_MIN_RADIUS_BLUR, W, H, 1);
    f.maxBlur = TileBufferView(KB_MAX_RADIUS_BLUR, W, H, 1);
    f.edgeMask = LevelTableOf(ARRAY_EDGE_MASK_LUT);
    f.glow = LevelTableOf(ARRAY_GLOW_LUT);
    f.balance = LevelTableOf(ARRAY_BALANCE_LUT);
}

// ------------------------------------------------------------------ the pixel

namespace {

// The luminance and chroma of a pixel; chroma at double scale.
struct Luma {
    int64_t Y, Cb, Cr;
};

// The divisor 2000 instead of 1000 takes back the double scale of the chroma. Pure red (255, 0, 0)
// has Y 76, Cb -86 and Cr 255, and comes back as 254, 0, 0 after the integer divisions.
inline void Reconstruct(int64_t v, int64_t Cb, int64_t Cr, int64_t out[3])
{
    out[0] = v + 1402 * Cr / 2000;
    out[1] = v - (714 * Cr + 346 * Cb) / 2000;
    out[2] = v + 1771 * Cb / 2000;
}

inline int64_t Grey601(const int64_t p[3]) { return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000; }

// The limiter: the new luminance of a pixel of luminance Y sharpened by d.
int64_t Limit(const KernelFrame &f, int64_t d, int64_t Y)
{
    const RenderControls &c = f.c;
    const int64_t s = f.depth.s, S = f.depth.S, top = f.depth.top;
    const int whiteHalo = c[KW_WHITE_HALO], blackHalo = c[KW_BLACK_HALO];
    if (whiteHalo > 0 || blackHalo > 0) {
        // Once either halo control is on, both sides are bounded. A white halo of 100 with a black
        // halo of 0 and s = 1 keeps d within -128..28.
        int64_t lo = -(128 - blackHalo) * s, hi = (128 - whiteHalo) * s;
        d = d < lo ? lo : d > hi ? hi : d;
    }
    // Sharpening fades out linearly towards black and white. With shadows at 50 and s = 1, a pixel
    // of luminance 25 keeps half of d and a black one keeps none.
    const int shadows = c[KW_SHADOWS], highlights = c[KW_HIGHLIGHTS];
    if (shadows > 0 && Y < shadows * s)
        d = d * Y / (shadows * s);
    if (highlights > 0 && Y > (255 - highlights) * s)
        d = (S - Y) * d / (highlights * s);
    int64_t v = Y + d;
    const int64_t bp = c[KW_BLACK_PEAK] * s, wp = c[KW_WHITE_PEAK] * s;
    // Below bp the result slides from v back to the original Y the further v has fallen. With bp =
    // 20, v = 10 and Y = 30 it becomes (10 * 30 + 10 * 10) / 20 = 20. Clamping v first keeps both
    // weights within 0..bp; the white peak below mirrors this.
    if (bp > 0 && v < bp) {
        if (v < 0) v = 0;
        v = ((bp - v) * Y + v * v) / bp;
    }
    if (wp > 0 && v > top - wp) {
        if (v > top) v = top;
        v = ((top - v) * v + (v - top + wp) * Y) / wp;
    }
    // With the peaks off v can still lie outside 0..top; Write clamps the final channels.
    return v;
}

template <typename T>
struct PixelPass {
    const KernelFrame &f;
    const Plane<T> &plane;
    int left, top;

    int Mask(int e) const { return f.maskFromTable ? f.edgeMask.At(e) : e; }

    // A pixel outside the processed region of a split view.
    void Outside(int x, int y, int xs, int ys) const
    {
        // With neither the grey view nor a multiple split nothing is written, and the output keeps
        // what it held.
        int p[3];
        if (f.c.On(KW_BW_VIEW)) {
            plane.ReadSource(xs, ys, p);
            int g = BlackWhiteGrey(p[0], p[1], p[2]);
            int v[3] = {g, g, g};
            plane.Write(x, y, v);
        } else if (f.split.multi) {
            plane.ReadSource(xs, ys, p);
            plane.Write(x, y, p);
        }
    }

    void EdgeMaskView(int x, int y, int xs, int ys, int M) const
    {
        const RenderControls &c = f.c;
        const int S = f.depth.S, view = c[KW_EDGE_MASK_VIEW], glow = c[KW_GLOW];
        int p[3];
        plane.ReadSource(xs, ys, p);
        int64_t v[3];
        for (int k = 0; k < 3; k++) {
            v[k] = EdgeMaskViewValue(view, c[KW_LIGHTNESS], p[k], M, S);
            // The glow is weighted by the mask level here, not by the glow table as in Pixel. An
            // amount of 100, a colour channel of 255 and M = 255 add 100 * 255 / 200 = 127.
            if (glow != 0)
                v[k] += ((int64_t)(glow * f.glowColour[k] / 255) * M) / 200;
        }
        Write(x, y, v, c.On(KW_BW_VIEW));
    }

    void Write(int x, int y, const int64_t v[3], bool grey) const
    {
        const int64_t top = f.depth.top;
        int out[3];
        if (grey) {
            // The weights apply to the unclamped channels and only their sum is clamped, so an
            // overshoot in one channel can offset an undershoot in another.
            int64_t g = (212 * v[0] + 715 * v[1] + 72 * v[2]) / 1000;
            out[0] = out[1] = out[2] = (int)(g < 0 ? 0 : g > top ? top : g);
        } else {
            for (int k = 0; k < 3; k++) out[k] = (int)(v[k] < 0 ? 0 : v[k] > top ? top : v[k]);
        }
        plane.Write(x, y, out);
    }

    // Cb and Cr of the chroma buffer, stored at half scale around m (so that they fit its
    // cells) and back at double scale here.
    void NoiseReduced(int tx, int ty, const int p[3], int64_t base[3]) const
    {
        const int remove = f.c[KW_NOISE_REMOVE];
        const int64_t m = f.depth.m;
        // Luminance comes from the source pixel, so only colour noise is smoothed and detail in
        // brightness stays.
        int64_t Y = (299 * (int64_t)p[0] + 587 * (int64_t)p[1] + 114 * (int64_t)p[2]) / 1000;
        int64_t Cb = 2 * (f.chroma.At(tx, ty, 0) - m), Cr = 2 * (f.chroma.At(tx, ty, 1) - m);
        int64_t clean[3];
        Reconstruct(Y, Cb, Cr, clean);
        for (int k = 0; k < 3; k++) base[k] = (clean[k] * remove + (int64_t)p[k] * (100 - remove)) / 100;
    }

    // Colour protection: each protected colour whose hue and saturation the pixel's base
    // colour comes close to (at the picked colour's lightness) pulls the result back to it.
    void Protect(const int64_t base[3], int64_t out[3]) const
    {
        // The colour tables are indexed by 8-bit hue and saturation, so deeper images are first
        // brought down to 0..255.
        const int s = f.depth.s;
        int rgb[3], hsl[3];
        for (int k = 0; k < 3; k++) {
            int64_t v = base[k] / s;
            rgb[k] = (int)(v < 0 ? 0 : v > 255 ? 255 : v);
        }
        ConvertRgbToHslPlainOn(255, rgb[0], rgb[1], rgb[2], hsl);
        int H = hsl[0] < 0 ? 0 : hsl[0] > 255 ? 255 : hsl[0];
        int Sat = hsl[1] < 0 ? 0 : hsl[1] > 255 ? 255 : hsl[1];
        static const int kSliders[3] = {KW_PROTECT_TOLERANCE_1, KW_PROTECT_TOLERANCE_2, KW_PROTECT_TOLERANCE_3};
        for (int i = 0; i < 3; i++) {
            if (f.c[kSliders[i]] <= 0)
                continue;
            // Rows of the table are saturation, columns are hue, with three bytes per cell.
            const uint8_t *cell = f.protectTable[i] ? f.protectTable[i] + ((int64_t)Sat * 256 + H) * 3 : nullptr;
            int dist = 0;
            for (int k = 0; k < 3; k++) {
                int t = cell ? cell[k] : 0;
                int d = t - f.picked[i][k];
                if (d < 0) d = -d;
                // The largest channel difference counts as the distance.
                if (d > dist) dist = d;
            }
            const int t = f.tolerance[i];
            int p = 0;
            if (t != 255) {
                // Full protection at distance 0, falling linearly to none at 255 - t. A slider of
                // 50 gives t = 191: distance 32 yields p = 32 * 255 / 64 = 127 and distance 64
                // yields 0. The test above keeps the divisor from being 0.
                p = ((255 - dist - t) * 255) / (255 - t);
                p = p < 0 ? 0 : p > 255 ? 255 : p;
            }
            // Each colour works on the result of the one before, so overlapping protections add
            // up.
            for (int k = 0; k < 3; k++) out[k] = (out[k] * (255 - p) + (int64_t)p * base[k]) / 255;
        }
    }

    // Returns a level around mid grey, from which Pixel subtracts m. The Gaussian case mixes noise
    // with m: an intensity of 90 takes 30 percent noise and 70 percent m.
    int64_t Grain() const
    {
        const int I = f.c[KW_GRAIN_INTENSITY], s = f.depth.s, m = f.depth.m;
        switch (f.c[KW_GRAIN_DISTRIBUTION]) {
        case GRAIN_CHOICE_GAUSSIAN:
            return ((int64_t)RandomGrainValue(128, GRAIN_GAUSSIAN, I, 255) * (I / 3) * s + (int64_t)(100 - I / 3) * m) / 100;
        case GRAIN_CHOICE_LAPLACIAN: return (int64_t)RandomGrainValue(128, GRAIN_LAPLACIAN, I / 10, 255) * s;
        default: return (int64_t)RandomGrainValue(128, GRAIN_UNIFORM, I / 5, 255) * s;
        }
    }

    // x, y is the output position, while xs, ys is the source position, which a split view may
    // place elsewhere. Buffers are read at the source position, the host mask and the stripes at
    // the output position.
    void Pixel(int x, int y, int xs, int ys, int ae, int as) const
    {
        const RenderControls &c = f.c;
        const int tx = xs - left, ty = ys - top;
        const int64_t S = f.depth.S, s = f.depth.s;
        const int glowAmount = c[KW_GLOW];
        const int e = f.edgeMap.At(tx, ty);
        const int64_t M = Mask(e);
        if (c[KW_EDGE_MASK_VIEW] != MASK_VIEW_OFF) {
            EdgeMaskView(x, y, xs, ys, (int)M);
            return;
        }
        if (f.split.vertStripes) {
            // Vertical stripes vary along the row, so they replace the amounts that Rows passed
            // in.
            if (f.split.stripesEdge) ae = StripeAmount(f.edgeAmount, x, left, f.split.W);
            if (f.split.stripesSurface) as = StripeAmount(f.surfaceAmount, x, left, f.split.W);
        }
        int p[3];
        plane.ReadSource(xs, ys, p);
        int64_t c0[3] = {p[0], p[1], p[2]};
        if (c[KW_NOISE_REMOVE] != 0 && c[KW_NOISE_SIZE] != 0)
            NoiseReduced(tx, ty, p, c0);
        int64_t c1[3] = {c0[0], c0[1], c0[2]};
        if (glowAmount != 0) {
            // the glow table follows the edge map like the mask; without the table the level
            // itself weighs the glow
            const int64_t g = f.maskFromTable ? f.glow.At(e) : e;
            for (int k = 0; k < 3; k++) {
                c1[k] = c0[k] + ((int64_t)(glowAmount * f.glowColour[k] / 255) * g) / 200;
                if (c1[k] < 0) c1[k] = 0;
            }
        }
        // The branches below test the full amounts, not the stripe's ae and as, so every stripe
        // takes the same path and differs only in strength.
        const int Ae = f.edgeAmount, As = f.surfaceAmount, method = c[KW_METHOD];
        Luma l{0, 0, 0};
        if (Ae > 0 || As > 0)
            l = {Grey601(c1), (500 * c1[2] - 331 * c1[1] - 169 * c1[0]) / 500, (500 * c1[0] - 418 * c1[1] - 82 * c1[2]) / 500};
        int64_t edge[3] = {c1[0], c1[1], c1[2]};
        if (Ae > 0) {
            int64_t d;
            if (method == METHOD_ADAPTIVE) {
                int64_t w = f.detailMap.At(tx, ty);
                const int hidden = c[KW_HIDDEN_INTENSITY];
                // Stretches 0..(255 - hidden) * s onto 0..S so that weaker detail counts as full
                // detail. With hidden at 55, a level of 200 * s already reaches S; the clamp below
                // catches what lies above.
                if (hidden > 0)
                    w = MapRange((int)w, 0, (255 - hidden) * (int)s, 0, (int)S);
                w = w < 0 ? 0 : w > S ? S : w;   // a weight, and an index into the balance table
                if (c[KW_MIN_MAX] < 100)
                    w = f.balance.At((int)w);
                const int64_t b7 = f.minBlur.At(tx, ty), b8 = f.maxBlur.At(tx, ty);
                // A weight of S uses the small-radius difference alone, a weight of 0 the
                // large-radius one.
                d = (SharpenDelta(l.Y - b8, ae, f.surfaceNorm) * (S - w) + SharpenDelta(l.Y - b7, ae, f.edgeNorm) * w) / S;
            } else {
                d = SharpenDelta(l.Y - f.edgeBlur.At(tx, ty), ae, f.edgeNorm);
            }
            const int64_t ve = Limit(f, d, l.Y);
            const int k = c[KW_RESATURATE];
            if (k > 0) {
                // Stretches chroma of plus or minus (128 - k) * s to the full range; k must stay
                // below 128 or span is 0. With k = 28, s = 1 and top = 255, a Cr of 50 becomes
                // -128 + 150 * 255 / 200 = 63. l itself changes, so the dual method's surface
                // result below uses the stretched chroma too.
                const int64_t lo = -128 * s, off = (int64_t)(k - 128) * s, span = 2 * (int64_t)(128 - k) * s;
                l.Cr = lo + ((l.Cr - off) * f.depth.top) / span;
                l.Cb = lo + ((l.Cb - off) * f.depth.top) / span;
            }
            Reconstruct(ve, l.Cb, l.Cr, edge);
        }
        int64_t result[3] = {c1[0], c1[1], c1[2]};
        const int soften = c[KW_SOFTEN];
        if (method == METHOD_DUAL) {
            int64_t surface[3] = {c1[0], c1[1], c1[2]};
            if (As > 0) {
                // Equal radii without the median need only one blur, so the surface pass reads the
                // edge blur, provided edge sharpening is on.
                bool sameBlur = c[KW_RADIUS] == c[KW_SURFACE_RADIUS] && !c.On(KW_MEDIAN) && c[KW_EDGE_SHARPEN] > 0;
                int64_t b1 = sameBlur ? f.edgeBlur.At(tx, ty) : f.surfaceBlur.At(tx, ty);
                Reconstruct(Limit(f, SharpenDelta(l.Y - b1, as, f.surfaceNorm), l.Y), l.Cb, l.Cr, surface);
            }
            if (soften >= 1) {
                int64_t k[3];
                for (int i = 0; i < 3; i++) k[i] = f.softenBlur.At(tx, ty, i);
                const int64_t highlights = c[KW_HIGHLIGHTS], shadows = c[KW_SHADOWS];
                if (highlights > 0 || shadows > 0) {
                    // Computed anew because l stays zero when softening runs without any
                    // sharpening.
                    const int64_t Y1 = Grey601(c1);
                    // Softening fades in the shadows as sharpening does in Limit: with shadows at
                    // 40, s = 1 and Y1 = 10, a quarter of it remains.
                    if (shadows > 0 && Y1 < shadows * s)
                        for (int i = 0; i < 3; i++) k[i] = c1[i] - (c1[i] - k[i]) * Y1 / (shadows * s);
                    if (highlights > 0 && Y1 > (255 - highlights) * s)
                        for (int i = 0; i < 3; i++) k[i] = c1[i] - (c1[i] - k[i]) * (S - Y1) / (highlights * s);
                }
                // the mix of softened and sharpened surfaces is a share of 0..100 percent
                int q = soften - As / 4;
                // Soften 60 with a surface amount of 100 gives 60 - 25 = 35: 35 percent softened
                // and 65 percent sharpened.
                q = q < 0 ? -q : q;
                q = q > 100 ? 100 : q;
                for (int i = 0; i < 3; i++) {
                    int64_t softened = ((100 - soften) * c1[i] + k[i] * soften) / 100;
                    result[i] = As > 0 ? (softened * q + surface[i] * (100 - q)) / 100 : softened;
                }
            } else if (As >= 1) {
                for (int i = 0; i < 3; i++) result[i] = surface[i];
            }
        }
        int64_t out[3];
        for (int i = 0; i < 3; i++) {
            if (method == METHOD_DUAL) {
                if (Ae >= 1)
                    out[i] = (edge[i] * M + result[i] * (S - M)) / S;
                else if (As > 0 || soften > 0)
                    out[i] = (c1[i] * M + result[i] * (S - M)) / S;
                else
                    out[i] = c1[i];
            } else if (Ae < 1) {
                out[i] = c1[i];
            } else {
                const int64_t U = c[KW_SURFACE_SHARE];
                // U is the share of sharpening that ignores the mask. At U = 25 a flat area with M
                // = 0 still gets a quarter of the edge result.
                out[i] = ((100 - U) * ((c1[i] * (S - M) + edge[i] * M) / S) + edge[i] * U) / 100;
            }
        }
        // Protection pulls back to c0, the colour before glow, so a protected pixel loses the glow
        // as well. Grain comes afterwards and covers protected colours too.
        if (c[KW_PROTECT_TOLERANCE_1] != 0 || c[KW_PROTECT_TOLERANCE_2] != 0 || c[KW_PROTECT_TOLERANCE_3] != 0)
            Protect(c0, out);
        if (c[KW_GRAIN_INTENSITY] != 0) {
            // One random value per pixel shifts all three channels alike, which keeps the grain
            // free of colour.
            const int64_t offset = Grain() - f.depth.m;
            for (int i = 0; i < 3; i++) out[i] += offset;
        }
        const int64_t fade = c[KW_FADE];
        if (fade > 0)
            for (int i = 0; i < 3; i++) out[i] = ((100 - fade) * out[i] + fade * c0[i]) / 100;
        if (c.On(KW_SHOW_HALOS)) {
            // Mid grey means no change; the green channel's difference is doubled around it.
            // Coming after the fade, the view shows the faded strength.
            const int64_t v = f.depth.m + 2 * (out[1] - c0[1]);
            out[0] = out[1] = out[2] = v;
        }
        if (f.hostMask) {
            const int64_t mk = f.window->ReadMask(x, y);
            // A mask value of 255 keeps the result and 0 gives c0.
            if (mk < 255)
                for (int i = 0; i < 3; i++) out[i] = (c0[i] * (255 - mk) + mk * out[i]) / 255;
        }
        Write(x, y, out, c.On(KW_BW_VIEW));
    }
};

template <typename T>
int Rows(KernelFrame &f, const FilterState *fs, int part)
{
    const Plane<T> plane = PlaneOf<T>(fs);
    const PixelPass<T> pass{f, plane, f.rect.left, f.rect.top};
    const SplitLayout &split = f.split;
    // The seed depends only on the part number, and the part count decides which rows a part gets,
    // so the grain pattern can change with the number of parts.
    SeedRandom((unsigned)part);
    // Parts take interleaved rows: of 4 parts, part 1 renders rows 1, 5, 9 and so on from the top.
    for (int y = f.rect.top + part; y < f.rect.bottom; y += f.parts) {
        int ae = f.edgeAmount, as = f.surfaceAmount;
        if (split.horizStripes) {
            if (split.stripesEdge) ae = StripeAmount(f.edgeAmount, y, split.top, split.H);
            if (split.stripesSurface) as = StripeAmount(f.surfaceAmount, y, split.top, split.H);
        }
        const int ys = SourceRow(split, y);
        // Only part 0 talks to the window. On a cancel it stops at once while the other parts
        // finish their rows, so f.cancelled, not the return value of another part, tells whether
        // the render was stopped.
        if (part == 0) {
            if (f.cancelled || f.window->ReportProgress(f.progress.done + (y - f.rect.top), f.progress.total) != 0) {
                f.cancelled = true;
                return 0;
            }
        }
        for (int x = f.rect.left; x < f.rect.right; x++) {
            const int xs = SourceColumn(split, x);
            if (!InsideProcessed(split, x, y))
                pass.Outside(x, y, xs, ys);
            else
                pass.Pixel(x, y, xs, ys, ae, as);
        }
    }
    return 1;
}

void KernelPart(int part, void *context)
{
    auto *job = (std::pair<KernelFrame *, const FilterState *> *)context;
    RenderRows(*job->first, job->second, part);
}

// Stores the count that Rows uses as its row step. It must match the number of parts that run: a
// larger step would leave rows unwritten, a smaller one would render rows twice.
void DecideKernelParts(int count, void *context)
{
    ((std::pair<KernelFrame *, const FilterState *> *)context)->first->parts = count;
}
}   // namespace

int RenderRows(KernelFrame &f, const FilterState *fs, int part)
{
    // A step of 0 would keep the row loop from ever advancing.
    if (f.parts < 1)
        f.parts = 1;
    return f.depth.sixteen ? Rows<uint16_t>(f, fs, part) : Rows<uint8_t>(f, fs, part);
}

void RunKernel(KernelFrame &f, const FilterState *fs)
{
    if (f.parts <= 1) {
        f.parts = 1;
        RenderRows(f, fs, 0);
        return;
    }
    // The job lives on this stack frame, so all parts must have finished before RunParts returns.
    std::pair<KernelFrame *, const FilterState *> job(&f, fs);
    RunParts(f.parts, KernelPart, &job, DecideKernelParts);
}
