/*
 * Turns the source rows of a render into output pixels. The first pass sends a source pixel
 * through two sets of adjustments (tone table, colour shift, saturation), mixes the two results by
 * the blend mask and stores their luminance as bases. The second pass reads the first one's pixels
 * back and moves their lightness away from those bases, so the bases must be blurred between the
 * two passes. The mask view replaces both passes and shows the mask instead. Mask, tone tables and
 * arrays have to be ready before a pass starts, and a false result from a pass ends the render
 * early.
 */
#include "products/lighting/render_passes.h"
#include "imaging/arrays.h"

#include <math.h>
#include <vector>

// ------------------------------------------------------------------ per-pixel rules

// Standard: a half sine over 0..254.5, clamped at 0; Soft: a square root.
static int StandardCurve(int i)
{
    int v = (int)(254 * sin(i * 0.012344175442043222));
    // At i = 255 the angle is just past pi and the product truncates to -1, which would be stored
    // as 255 in an unsigned char; the clamp makes it 0.
    return v < 0 ? 0 : v;
}

// Runs from 0 at i = 0 through 127 at i = 64 to 255 at i = 255.
static int SoftCurve(int i) { return (int)(255 * sqrt(i / 255.0)); }

// Fills the caller's table, which pass 1 hands to ShiftColours, and puts the same values into the
// array: row 0 Standard, row 1 Soft.
void BuildColorMethodCurves(unsigned char curves[2][256])
{
    AllocArray(ARRAY_COLOR_METHOD_CURVES, 256, 2, 1, CELL_U8);
    for (int i = 0; i < 256; i++) {
        curves[0][i] = (unsigned char)StandardCurve(i);
        curves[1][i] = (unsigned char)SoftCurve(i);
        PutArrayCell(ARRAY_COLOR_METHOD_CURVES, i, 0, 0, curves[0][i]);
        PutArrayCell(ARRAY_COLOR_METHOD_CURVES, i, 1, 0, curves[1][i]);
    }
}

static inline int Max3(int a, int b, int c) { return a > b ? (a > c ? a : c) : (b > c ? b : c); }
static inline int Min3(int a, int b, int c) { return a < b ? (a < c ? a : c) : (b < c ? b : c); }

// The separator rows of the reference combo (1 and 5) count as Saturation (max + min) / 2.
int SaturationReferenceOf(int reference, const int v[3])
{
    const int r = v[0], g = v[1], b = v[2];
    switch (reference) {
    // The sum without its smallest and largest term is the middle one: 10, 200, 50 gives 260 - 10
    // - 200 = 50.
    case SAT_MEDIAN: return r + g + b - Min3(r, g, b) - Max3(r, g, b);
    case SAT_LUMINANCE: return (int)(0.2126 * r + 0.7152 * g + 0.0722 * b);
    case SAT_AVERAGE: return (r + g + b) / 3;
    case SAT_RED: return r;
    case SAT_GREEN: return g;
    case SAT_BLUE: return b;
    case SAT_CYAN: return (g + b) / 2;
    case SAT_MAGENTA: return (r + b) / 2;
    case SAT_YELLOW: return (r + g) / 2;
    default: return (Max3(r, g, b) + Min3(r, g, b)) / 2;
    }
}

// -100 pulls every channel onto the reference; +100 (k = 300) triples its distance.
void Saturate(int reference, int amount, int v[3])
{
    // The slope is steeper above zero: amount 50 gives k = 200, so a channel of 150 with reference
    // 100 becomes (200 * 150 - 100 * 100) / 100 = 200. The result is not clamped here.
    const int k = amount >= 0 ? 100 + 2 * amount : 100 + amount;
    // Taken before the loop overwrites v, so that the three channels move about the same
    // reference.
    const int ref = SaturationReferenceOf(reference, v);
    for (int c = 0; c < 3; c++)
        v[c] = (k * v[c] + (100 - k) * ref) / 100;
}

// Changes v in place and does not clamp it. The shifts are in 8-bit steps; s scales them to the
// depth of the image where they are added as they stand.
void ShiftColours(int method, const int shift[3], int s, const unsigned char curves[2][256], int v[3])
{
    switch (method) {
    case CAM_NORMAL:
        for (int c = 0; c < 3; c++)
            v[c] += shift[c] * s;
        break;
    case CAM_STANDARD: {
        // fades toward black along a half sine of the pixel's mean
        const int a = (v[0] + v[1] + v[2]) / 3;
        // With 8-bit values, a mean of 64 reads 180 from the curve, so a shift of 50 adds 180 * 50
        // / 255 = 35; from a mean of 128 up the full 50 is added. A mean below 0, which a mirrored
        // shadow tone can produce, reads entry 0.
        for (int c = 0; c < 3; c++)
            v[c] += a < 128 ? (curves[0][a < 0 ? 0 : a] * shift[c]) / 255 : shift[c] * s;
        break;
    }
    // A ratio, so it needs no s: shift 0 keeps the channel, 128 doubles it, and a channel of 0
    // stays 0.
    case CAM_LINEAR:
        for (int c = 0; c < 3; c++)
            v[c] = ((shift[c] + 128) * v[c]) / 128;
        break;
    // The + 1 keeps the divisor above zero for a black channel. A channel of 64 has the divisor
    // 128, so a shift of 50 adds 64 * 50 / 128 = 25. Values above 255 share the last divisor, 256.
    // The table is built on the first call and shared by later ones.
    case CAM_SOFT: {
        // the divisors curves[1][i] + 1, as multiplications
        static const std::vector<Divider> soft = [] {
            std::vector<Divider> d;
            for (int i = 0; i < 256; i++)
                d.push_back(Divider(SoftCurve(i) + 1));
            return d;
        }();
        for (int c = 0; c < 3; c++)
            v[c] += soft[(size_t)Clamp(v[c], 0, 255)]((int64_t)v[c] * shift[c]);
        break;
    }
    default:   // the separator row
        break;
    }
}

// Maps an output position to the source position it shows. With left 0, right 100 and a remap
// shift of 10, columns 5 and 55 both read column 15. The clamp keeps a large shift inside
// WorkRect. PlaceSplit sets a remap flag only when its half size is above zero, so the remainder
// never divides by zero.
void SourcePosition(const LightingRun &run, int x, int y, int &sx, int &sy)
{
    sx = x, sy = y;
    if (run.remapX)
        sx = Clamp(run.left + run.remapShiftX + (x - run.left) % run.remapHalfW, run.left, run.right - 1);
    if (run.remapY)
        sy = Clamp(run.top + run.remapShiftY + (y - run.top) % run.remapHalfH, run.top, run.bottom - 1);
}

// ------------------------------------------------------------------ pass 1

namespace {

// A tone table read by value; inputs beyond the table read its last entry.
struct ToneLut {
    const uint8_t *b8 = nullptr;
    const uint16_t *b16 = nullptr;
    int last = 0;
    ToneLut(int slot, bool used, bool sixteen)
    {
        // The slot is looked up only when this run uses the set. Otherwise, or when the array is
        // missing, both pointers stay null, Valid() is false and pass 1 takes the channel
        // unchanged.
        void *data = used ? GetArrayData(slot) : nullptr;
        if (!data)
            return;
        last = GetArrayInfo(slot, ARRAYINFO_WIDTH) - 1;
        (sixteen ? (void)(b16 = (const uint16_t *)data) : (void)(b8 = (const uint8_t *)data));
    }
    bool Valid() const { return b8 || b16; }
    int operator()(int v) const
    {
        v = Clamp(v, 0, last);
        return b16 ? b16[v] : b8[v];
    }
};

// What one set does to a pixel, worked out once before the pixel loop. shifts points into the run,
// so the run must outlive it.
struct SetRules {
    bool shift, sat;
    int method, reference, amount;
    const int *shifts;
};

SetRules RulesOf(const LightingRun &run, int set)
{
    const int *cv = run.cv;
    SetRules r;
    r.shift = set == 0 ? run.shiftA : run.shiftB;
    r.sat = set == 0 ? run.satA : run.satB;
    r.method = cv[SetControl(set, RC_COLOR_METHOD_A)];
    r.reference = cv[SetControl(set, RC_SAT_REFERENCE_A)];
    r.amount = cv[SetControl(set, RC_SATURATION_A)];
    r.shifts = run.shift[set];
    return r;
}

// The written value of a pixel (step 14 of pass 1, step 6 of pass 2): its grey with B/W on,
// weighed against src by the host's selection mask when it is in use.
void WritePixel(const LightingRun &run, int x, int y, const int value[3], const int src[3], int *out)
{
    if (!run.bw && !run.useSelection) {
        out[0] = value[0], out[1] = value[1], out[2] = value[2];
        return;
    }
    int v[3] = {value[0], value[1], value[2]};
    int o[3] = {src[0], src[1], src[2]};
    if (run.bw) {
        // Both sides of the weighing turn grey, so unselected pixels are shown in B/W as well.
        v[0] = v[1] = v[2] = BwGrey(value);
        o[0] = o[1] = o[2] = BwGrey(src);
    }
    if (run.useSelection) {
        int sel = run.window->ReadMask(x, y);
        if (sel <= 0) {
            out[0] = o[0], out[1] = o[1], out[2] = o[2];
            return;
        }
        // A selection of 51 with 100 outside and 200 inside gives (100 * 204 + 200 * 51) / 255 =
        // 120; at 255 the new value stands as it is.
        if (sel < 255)
            for (int c = 0; c < 3; c++)
                v[c] = (int)(((int64_t)o[c] * (255 - sel) + (int64_t)sel * v[c]) / 255);
    }
    out[0] = v[0], out[1] = v[1], out[2] = v[2];
}

// fade is the percentage of the new value kept: 25 with 100 before and 200 after gives 125. Pass 1
// fades against the source, pass 2 against the pixel it read.
void Fade(int fade, const int src[3], int v[3])
{
    if (fade < 100)
        for (int c = 0; c < 3; c++)
            v[c] = (int)(((int64_t)v[c] * fade + (int64_t)src[c] * (100 - fade)) / 100);
}

// The blend weight of a mask value: shadow spots store theirs 256 s higher.
inline int BlendWeight(const LightingRun &run, int m)
{
    // In 8 bits a stored 356 is a shadow spot of weight 100. Outside spot mode the value is used
    // as it stands.
    return run.spotMode && m > run.full ? m - 256 * run.s : m;
}

}   // namespace

// Each output column's source column (x - left), after the Multi remap.
static std::vector<int> SourceColumns(const LightingRun &run)
{
    // The column mapping does not depend on the row, so one table serves the whole pass.
    std::vector<int> columns((size_t)run.w);
    for (int x = 0; x < run.w; x++) {
        int sx, sy;
        SourcePosition(run, run.left + x, run.top, sx, sy);
        columns[(size_t)x] = sx - run.left;
    }
    return columns;
}

static int SourceRow(const LightingRun &run, int y)
{
    int sx, sy;
    SourcePosition(run, run.left, y, sx, sy);
    return sy;
}

// Needs the mask, the tone tables and the allocated bases. A call for a row works in the scratch
// block of its part and writes that one row of the output and the arrays.
bool RunPassOne(LightingRun &run)
{
    const int full = run.full, s = run.s, fade = run.cv[RC_FADE];
    unsigned char curves[2][256];
    BuildColorMethodCurves(curves);
    const ToneLut lutA(ARRAY_TONE_LUT_A, run.toneA, run.sixteen), lutB(ARRAY_TONE_LUT_B, run.toneB, run.sixteen);
    const CellGrid mask = WorkRectGrid(run, run.blends ? ARRAY_BLEND_MASK : -1);
    const bool lc = run.localContrast;
    // A base that is being reused is already blurred and BlurBases will skip it, so it must not be
    // overwritten with raw luminance here.
    const CellGrid baseA = WorkRectGrid(run, lc && run.rebuildA && run.cv[RC_LOCAL_CONTRAST_A] ? ARRAY_LOCAL_CONTRAST_BASE_A : -1);
    const CellGrid baseB = WorkRectGrid(run, lc && run.rebuildB && run.cv[RC_LOCAL_CONTRAST_B] ? ARRAY_LOCAL_CONTRAST_BASE_B : -1);
    const CellGrid multiCopy = WorkRectGrid(run, lc && run.multiSplit ? ARRAY_MULTI_VIEW_COPY : -1);
    const bool needBase = baseA.Valid() || baseB.Valid();
    const SetRules rules[2] = {RulesOf(run, 0), RulesOf(run, 1)};
    // Pixels outside the region normally keep what the output buffer holds; Multi and B/W have to
    // redraw them from the source.
    const bool copyOutside = run.multi || run.bw;
    const std::vector<int> columns = SourceColumns(run);
    const size_t w = (size_t)run.w;
    // Nine values per column: three source, three output, one mask and one for each of the two
    // bases.
    ScratchRows scratch(run.parts, w * 9);

    return RunRows(run, run.h, [&](int row, int part) {
        const int y = run.top + row, sy = SourceRow(run, y);
        int *srcRow = scratch[part], *outRow = srcRow + 3 * w;
        int *maskRow = outRow + 3 * w, *rowA = maskRow + w, *rowB = rowA + w;
        LoadSourceRow(run, sy, srcRow);
        // The whole row is stored again at the end, so pixels the loop skips must carry their
        // present values.
        LoadOutputRow(run, y, outRow);
        if (run.blends)
            mask.LoadRow(sy - run.top, maskRow);
        const bool rowInside = y >= run.region.top && y < run.region.bottom;
        for (int i = 0; i < run.w; i++) {
            const int x = run.left + i, si = columns[(size_t)i];
            const int *src = srcRow + 3 * si;
            int *out = outRow + 3 * i;
            const bool inside = rowInside && x >= run.region.left && x < run.region.right;
            if (!inside) {
                if (copyOutside) {
                    int g = run.bw ? BwGrey(src) : 0;
                    for (int c = 0; c < 3; c++)
                        out[c] = run.bw ? g : src[c];
                }
                // the bases cover all of WorkRect, so that their blur and a later split
                // line see the set's luminance everywhere
                if (!needBase)
                    continue;
            }
            const int m = run.blends ? maskRow[si] : 0;
            const bool shadow = run.spotMode && m > full;
            int a[3], b[3];
            for (int c = 0; c < 3; c++) {
                const int v = src[c];
                // Shadow spots mirror the tone change: where the table lifts 100 to 130, they get
                // 2 * 100 - 130 = 70. The result may fall below 0. Set B is not mirrored.
                a[c] = !lutA.Valid() ? v : shadow ? 2 * v - lutA(v) : lutA(v);
                b[c] = lutB.Valid() ? lutB(v) : v;
            }
            int *sets[2] = {a, b};
            for (int set = 0; set < 2; set++) {
                const SetRules &r = rules[set];
                if (r.shift)
                    ShiftColours(r.method, r.shifts, s, curves, sets[set]);
                if (r.sat)
                    Saturate(r.reference, r.amount, sets[set]);
            }
            // Taken after the set's own adjustments but before the blend, so that pass 2 can
            // compare with A and B separately. The index is the output column, after the remap.
            if (needBase) {
                rowA[i] = Luma(a[0], a[1], a[2]);
                rowB[i] = Luma(b[0], b[1], b[2]);
            }
            if (!inside)
                continue;
            int result[3] = {a[0], a[1], a[2]};
            if (run.blends) {
                // Weight 0 gives set A alone and full gives set B alone.
                const int64_t wt = shadow ? m - 256 * s : m;
                for (int c = 0; c < 3; c++)
                    result[c] = (int)DivFull(run, (int64_t)a[c] * (full - wt) + (int64_t)b[c] * wt);
            }
            // Kept before fade, B/W and selection are applied; pass 2 does those steps itself on
            // what it reads from here.
            if (multiCopy.Valid())
                for (int c = 0; c < 3; c++)
                    multiCopy.Put(i, row, result[c], c);
            Fade(fade, src, result);
            WritePixel(run, x, y, result, src, out);
        }
        StoreOutputRow(run, y, outRow);
        if (baseA.Valid())
            baseA.StoreRow(row, rowA, 0, 65535);
        if (baseB.Valid())
            baseB.StoreRow(row, rowB, 0, 65535);
    });
}

// ------------------------------------------------------------------ pass 2

bool RunLocalContrastPass(LightingRun &run)
{
    const int *cv = run.cv;
    const int full = run.full, fade = cv[RC_FADE];
    const int amountA = cv[RC_LOCAL_CONTRAST_A], amountB = cv[RC_LOCAL_CONTRAST_B];
    const CellGrid baseA = WorkRectGrid(run, amountA ? ARRAY_LOCAL_CONTRAST_BASE_A : -1);
    const CellGrid baseB = WorkRectGrid(run, amountB ? ARRAY_LOCAL_CONTRAST_BASE_B : -1);
    const bool blends = run.mode != RDM_BRIGHTNESS_CONTRAST_PRO;
    const CellGrid mask = WorkRectGrid(run, blends ? ARRAY_BLEND_MASK : -1);
    const CellGrid multiCopy = WorkRectGrid(run, run.multiSplit ? ARRAY_MULTI_VIEW_COPY : -1);
    // Without Multi, the pixels read back were already weighed against the source in pass 1 and
    // can stand in for it. The Multi copy was taken before that weighing, so partly selected
    // pixels need the real source row.
    const bool sourceNeeded = run.multiSplit && run.useSelection;
    const std::vector<int> columns = SourceColumns(run);
    const size_t w = (size_t)run.w;
    ScratchRows scratch(run.parts, w * 9);

    return RunRows(run, run.h, [&](int row, int part) {
        const int y = run.top + row;
        if (y < run.region.top || y >= run.region.bottom)
            return;
        const int sy = SourceRow(run, y);
        int *outRow = scratch[part], *srcRow = outRow + 3 * w;
        int *maskRow = srcRow + 3 * w, *rowA = maskRow + w, *rowB = rowA + w;
        LoadOutputRow(run, y, outRow);
        if (sourceNeeded)
            LoadSourceRow(run, sy, srcRow);
        // The mask is laid out by source position and is read through sy and si; the bases were
        // stored by output position and are read through row and i.
        if (blends)
            mask.LoadRow(sy - run.top, maskRow);
        if (amountA)
            baseA.LoadRow(row, rowA);
        if (amountB)
            baseB.LoadRow(row, rowB);
        for (int i = run.w - 1; i >= 0; i--) {
            const int x = run.left + i, si = columns[(size_t)i];
            if (x < run.region.left || x >= run.region.right)
                continue;
            int read[3];
            if (multiCopy.Valid()) {
                for (int c = 0; c < 3; c++)
                    read[c] = multiCopy.Get(i, row, c);
            } else {
                const int *o = outRow + 3 * si;
                read[0] = o[0], read[1] = o[1], read[2] = o[2];
            }
            const int r = read[0], g = read[1], b = read[2];
            const int lum = (299 * r + 587 * g + 114 * b) / 1000;
            // The weights of cb and cr each sum to zero, so a grey pixel has no colour part.
            // Dividing by 500 keeps them at twice their size, which the 2000 below takes back.
            // With unchanged lightness, 200, 0, 0 gives lum 59, cb -67, cr 200 and returns as 199,
            // 0, 0.
            const int cb = (500 * b - 331 * g - 169 * r) / 500;
            const int cr = (500 * r - 418 * g - 82 * b) / 500;
            // Lightness 120 over a base of 100 with amount 50 becomes 130; below the base it
            // darkens. With amount 0 rowA was not loaded and must not be read.
            const int ya = amountA ? lum + ((lum - rowA[i]) * amountA) / 100 : lum;
            int64_t y2 = ya;
            if (blends) {
                const int yb = amountB ? lum + ((lum - rowB[i]) * amountB) / 100 : lum;
                const int64_t wt = BlendWeight(run, maskRow[si]);
                y2 = DivFull(run, (full - wt) * ya + yb * wt);
            }
            int value[3] = {(int)(y2 + (1402 * cr) / 2000), (int)(y2 - (714 * cr + 346 * cb) / 2000),
                            (int)(y2 + (1771 * cb) / 2000)};
            Fade(fade, read, value);
            const int *src = read;
            if (sourceNeeded && run.window->ReadMask(x, y) < 255)
                src = srcRow + 3 * si;
            WritePixel(run, x, y, value, src, outRow + 3 * i);
        }
        StoreOutputRow(run, y, outRow);
    });
}

// ------------------------------------------------------------------ mask views

bool RunMaskViewPass(LightingRun &run)
{
    const int *cv = run.cv;
    const int full = run.full;
    const bool n = cv[RC_VIEW_N] != 0, sv = cv[RC_VIEW_S] != 0, hv = cv[RC_VIEW_H] != 0;
    const bool overImage = sv || hv;
    // With a fourth channel the S and H views go there and leave the colours alone, which is why
    // the row is not stored at the end.
    const bool alpha = overImage && run.channels >= 4;
    // modes without a mask use set A everywhere: mask 0
    const CellGrid mask = WorkRectGrid(run, run.blends ? ARRAY_BLEND_MASK : -1);
    ScratchRows sources(run.parts, (size_t)run.w * 3), outputs(run.parts, (size_t)run.w * 3);

    return RunRows(run, run.h, [&](int row, int part) {
        const int y = run.top + row;
        int *srcRow = sources[part], *outRow = outputs[part];
        LoadSourceRow(run, y, srcRow);
        LoadOutputRow(run, y, outRow);
        for (int x = 0; x < run.w; x++) {
            int64_t m = BlendWeight(run, mask.Get(x, row));
            if (alpha) {
                PutOutputChannel(run, run.left + x, y, 3, (int)(sv ? full - m : m));
                continue;
            }
            int *out = outRow + 3 * x;
            const int *src = srcRow + 3 * x;
            if (!overImage) {
                if (n)
                    m = full - m;
                out[0] = out[1] = out[2] = (int)m;
                continue;
            }
            if (hv)
                m = full - m;
            if (run.bw) {
                int g = (int)(((int64_t)BwGrey(src) * (full - m) + m * m) / full);
                out[0] = out[1] = out[2] = g;
            } else {
                // Mixes the source toward the value m with weight m: 0 keeps the source, full
                // gives white, and in 8 bits m = 128 over 100 gives (127 * 100 + 128 * 128) / 255
                // = 114.
                for (int c = 0; c < 3; c++)
                    out[c] = (int)(((full - m) * src[c] + m * m) / full);
            }
        }
        if (!alpha)
            StoreOutputRow(run, y, outRow);
    });
}
