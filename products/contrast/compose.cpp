/*
 * Turns the new luminance of each pixel back into a colour and writes it to the output.
 * RunRenderThreads checks the arrays, gathers what stays constant during the run in one
 * ComposeInputs, lets PlaceRegion set where the effect applies and hands the rows to the row pass.
 * ComposeRow picks the source position for each output pixel and calls ComposePixel, which carries
 * the colour through its steps as plain ints and clamps the result at the end. The rows only read
 * ComposeInputs and each writes its own output row, so their order does not matter.
 */
#include "products/contrast/compose.h"
#include "imaging/arrays.h"
#include "imaging/colour.h"
#include "imaging/pixels.h"
#include "imaging/render_plane.h"
#include "imaging/trig.h"

#include <stdint.h>

namespace {

struct ComposeInputs {
    DepthonRun *run;
    const void *lum;
    bool lumWide;
    const int32_t *equalize, *stretch;   // rows of array 2, or null when not applied
    const void *curve;
    bool curveWide;
    int colour[2][3];                    // the boxes' colours, 8-bit channels
    int lightness[2];                    // their HSL lightness on 0..255
    int protect[2];                      // Color1 (c51) and Color2 (c50)
    bool hostMask;
    int outTop;                          // w: 255, 32768, or 32767 for PSP9
    // effect region and Multi
    int x0, x1, y0, y1;                  // right and bottom exclusive
    bool multi;                          // the unprocessed half shows the focus section
    bool vertical;                       // a vertical split (Right, Left)
    int focusX, focusY;                  // left + int((splitOffsetX - left) / (2 scale)), likewise
    int halfW, halfH;
    int F;                               // saturation factor
};

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The saturation reference of one pixel by the Method (control 54). The separator rows 1 and 5
// (from a file) take the Normal reference.
int SaturationReference(int method, int R, int G, int B)
{
    const int mx = R > G ? (R > B ? R : B) : (G > B ? G : B);
    const int mn = R < G ? (R < B ? R : B) : (G < B ? G : B);
    switch (method) {
    case SAT_MEDIAN: return R + G + B - mn - mx;
    case SAT_LUMINANCE: return (int)(0.2126 * R + 0.7152 * G + 0.0722 * B);
    case SAT_AVERAGE: return (R + G + B) / 3;
    case SAT_RED: return R;
    case SAT_GREEN: return G;
    case SAT_BLUE: return B;
    case SAT_CYAN: return (G + B) / 2;
    case SAT_MAGENTA: return (R + B) / 2;
    case SAT_YELLOW: return (R + G) / 2;
    default: return (mx + mn) / 2;
    }
}

// The HSL saturation of a source pixel on the 8-bit scale.
int SourceSaturation(int r, int g, int b)
{
    const int mx = r > g ? (r > b ? r : b) : (g > b ? g : b);
    const int mn = r < g ? (r < b ? r : b) : (g < b ? g : b);
    // Greys leave here, which also keeps the divisors below from being 0: black would give mx + mn
    // = 0, and three channels of 256 would give 512 - 512.
    if (mx == mn)
        return 0;
    // For 200, 100, 50 the lightness is 125, so the result is 150 * 255 / 250 = 153.
    return (mx + mn) / 2 < 128 ? (mx - mn) * 255 / (mx + mn) : (mx - mn) * 255 / (512 - mx - mn);
}

// Cr and Cb are 0 for a grey, so R, G and B then all equal Y. The results may fall outside the
// channel range.
inline void Recombine(int Y, int Cr, int Cb, int &R, int &G, int &B)
{
    R = Y + Cr * 1402 / 2000;
    G = Y - (Cr * 714 + Cb * 346) / 2000;
    B = Y + Cb * 1771 / 2000;
}

template <typename T>
void ComposePixel(const ComposeInputs &in, const T *src, T *out, int f, int x, int y)
{
    const int *cv = in.run->cv;
    const int s = in.run->s;
    const int Rs = src[0], Gs = src[1], Bs = src[2];
    int g = f;
    // A weighted mean of the old and the equalized value: at 25, f = 100 with a table value of 140
    // gives (75 * 100 + 25 * 140) / 100 = 110. The result is the index into the next table, so it
    // has to stay within 0..T.
    if (in.equalize)
        g = ((100 - cv[DC_EQUALIZE]) * f + cv[DC_EQUALIZE] * in.equalize[f]) / 100;
    if (in.stretch)
        g = in.stretch[g];
    if (in.curve)
        g = in.curveWide ? ((const uint16_t *)in.curve)[g] : ((const uint8_t *)in.curve)[g];

    // The chroma comes from the source, not from the new luminance. For 200, 100, 50 it is Cr =
    // 108 and Cb = -83; with g = 120 the new colour is 195, 96, 47.
    int Cr = (500 * Rs - 418 * Gs - 82 * Bs) / 500, Cb = (500 * Bs - 331 * Gs - 169 * Rs) / 500;
    int R, G, B;
    Recombine(g, Cr, Cb, R, G, B);
    if (cv[DC_POLARIZE] != 0) {
        const int p = cv[DC_POLARIZE] / 4;
        // For a grey 3 * R - B - G is the grey itself, so only coloured pixels change. For 195,
        // 96, 47 with g = 120 and Polarize 40, p is 10 and Yp is (442 * 10 + 90 * 120) / 100 =
        // 152.
        const int Yp = ((3 * R - B - G) * p + (100 - p) * g) / 100;
        Cr = (500 * R - 418 * G - 82 * B) / 500, Cb = (500 * B - 331 * G - 169 * R) / 500;
        Recombine(Yp, Cr, Cb, R, G, B);
    }
    int X[3] = {R, G, B};
    const int Xs[3] = {Rs, Gs, Bs};
    if (in.protect[0] > 0 || in.protect[1] > 0) {
        // hue and saturation of the new colour on the 8-bit scale (held in it first)
        int hsl[3];
        // Taken once before the loop, so both boxes are compared with the same colour even after
        // the first has pulled X towards the source.
        ConvertRgbToHslPlainOn(255, Clamp(R / s, 0, 255), Clamp(G / s, 0, 255), Clamp(B / s, 0, 255), hsl);
        for (int k = 0; k < 2; k++) {
            if (in.protect[k] <= 0)
                continue;
            int rgb[3];
            // The pixel takes on the lightness of the box, so the distance below measures hue and
            // saturation and not brightness.
            ConvertHslToRgbPlainOn(255, hsl[0], hsl[1], in.lightness[k], rgb);
            int dist = 0;
            for (int c = 0; c < 3; c++) {
                int d = rgb[c] - in.colour[k][c];
                d = d < 0 ? -d : d;
                dist = d > dist ? d : dist;
            }
            // A distance of 0 gives the source pixel back, and from protect[k] upwards nothing is
            // protected. The skip of 0 above keeps the input range from being empty.
            const int o = Clamp(MapRange(255 - dist, 255 - in.protect[k], 255, 0, 255), 0, 255);
            for (int c = 0; c < 3; c++) X[c] = (o * Xs[c] + (255 - o) * X[c]) / 255;
        }
    }
    if (cv[DC_HIGHLIGHT_PROTECT] > 0 || cv[DC_SHADOW_PROTECT] > 0) {
        int E = (299 * Rs + 587 * Gs + 114 * Bs) / 1000;
        if (s != 1) E /= 128;
        const int hp = cv[DC_HIGHLIGHT_PROTECT], sp = cv[DC_SHADOW_PROTECT];
        // The weights N and 255 - E add up to hp. With hp = 55 and E = 233 they are 33 and 22, so
        // 60% of the source returns.
        if (hp > 0 && E > 255 - hp) {
            const int N = E + hp - 255;
            for (int c = 0; c < 3; c++) X[c] = (Xs[c] * N + (255 - E) * X[c]) / hp;
        }
        if (sp > 0 && E < sp)
            for (int c = 0; c < 3; c++) X[c] = (X[c] * E + Xs[c] * (sp - E)) / sp;
    }
    if (cv[DC_SATURATION] != 0) {
        const int E = SaturationReference(cv[DC_SAT_METHOD], X[0], X[1], X[2]);
        // E is fixed before the loop, as X changes inside it. With F = 120, X = 195 and E = 121
        // this gives (23400 - 2420) / 100 = 209; F = 0 leaves the grey E.
        for (int c = 0; c < 3; c++) X[c] = (X[c] * in.F + E * (100 - in.F)) / 100;
    }
    if (cv[DC_SAT_MASK] > 0) {
        const int m = cv[DC_SAT_MASK];
        const int h = SourceSaturation(Rs / s, Gs / s, Bs / s);
        // At 50 this is exactly the blend towards the source by its saturation h, at 25 half of
        // it; above 50 the weight of X turns negative and the step overshoots the blend.
        for (int c = 0; c < 3; c++) X[c] = ((50 - m) * X[c] + m * ((Xs[c] * h + (255 - h) * X[c]) / 255)) * 2 / 100;
    }
    if (cv[DC_FADE] > 0) {
        const int fade = cv[DC_FADE];
        for (int c = 0; c < 3; c++) X[c] = (Xs[c] * fade + (100 - fade) * X[c]) / 100;
    }
    if (in.hostMask) {
        // The mask is read at the output position, also when Multi takes the source from
        // elsewhere.
        const int q = in.run->port ? in.run->port->ReadMask(x, y) : 255;
        if (q < 255)
            for (int c = 0; c < 3; c++) X[c] = (X[c] * q + (255 - q) * Xs[c]) / 255;
    }
    // The steps above may leave X below 0 or above the top, and the cast would wrap such values.
    for (int c = 0; c < 3; c++) out[c] = (T)Clamp(X[c], 0, in.outTop);
}

template <typename T>
void ComposeRow(const ComposeInputs &in, int y)
{
    const DepthonRun &run = *in.run;
    const Plane<T> plane = PlaneOf<T>(run.fs);
    const int left = run.left, top = run.top, right = left + run.w;
    int ys = y;
    // The remainder restarts the section at the middle, so both halves show the same rows. With an
    // odd height of 101, halfH is 50 and the last row shows the first row of the section again.
    if (in.multi && !in.vertical)
        ys = Clamp(in.focusY + (y - top) % in.halfH, top, top + run.h - 1);
    const bool rowInside = y >= in.y0 && y < in.y1;
    T *outRow = plane.out + (ptrdiff_t)(y - top) * plane.outRow;
    const T *srcRow = plane.src + (ptrdiff_t)(ys - top) * plane.srcRow;
    for (int x = left; x < right; x++) {
        int xs = x;
        if (in.multi && in.vertical)
            xs = Clamp(in.focusX + (x - left) % in.halfW, left, right - 1);
        const T *src = srcRow + (ptrdiff_t)(xs - left) * plane.srcChannels;
        T *out = outRow + (ptrdiff_t)(x - left) * plane.outChannels;
        if (!rowInside || x < in.x0 || x >= in.x1) {
            // Without Multi a pixel outside the region is not written, so the output keeps what it
            // held there.
            if (in.multi)
                out[0] = src[0], out[1] = src[1], out[2] = src[2];
            continue;
        }
        // Luminance is looked up at the source position, in rows of exactly run.w cells;
        // RunRenderThreads refuses an array of another width or with a border for this reason.
        const size_t cell = (size_t)(ys - top) * run.w + (xs - left);
        const int f = in.lumWide ? ((const uint16_t *)in.lum)[cell] : ((const uint8_t *)in.lum)[cell];
        ComposePixel<T>(in, src, out, f, x, y);
    }
}

// The effect region and the Multi source positions of a preview (steps 1 of the set-up).
void PlaceRegion(ComposeInputs &in, const DepthonRun &run)
{
    const int left = run.left, top = run.top, right = left + run.w, bottom = top + run.h;
    in.x0 = left, in.x1 = right, in.y0 = top, in.y1 = bottom;
    in.multi = false;
    if (!run.preview)
        return;
    const int split = run.cv[DC_SPLIT_VIEW];
    const bool multi = run.cv[DC_MULTI] != 0;
    const DepthonState &st = *run.state;
    // The offset is in image pixels and the line in preview pixels: 60 at scale 2 moves it by 30.
    // Multi needs the line in the middle.
    const int offX = multi ? 0 : (int)(st.splitOffsetX / run.scale);
    const int offY = multi ? 0 : (int)(st.splitOffsetY / run.scale);
    const int midX = left + (right - left) / 2 + offX, midY = top + (bottom - top) / 2 + offY;
    switch (split) {
    case SPLIT_RIGHT: in.x0 = midX; break;
    case SPLIT_LEFT: in.x1 = midX; break;
    case SPLIT_BOTTOM: in.y0 = midY; break;
    case SPLIT_TOP: in.y1 = midY; break;
    default: return;
    }
    if (!multi)
        return;
    in.multi = true;
    in.vertical = split == SPLIT_RIGHT || split == SPLIT_LEFT;
    in.focusX = left + (int)((st.splitOffsetX - left) / (2.0 * run.scale));
    in.focusY = top + (int)((st.splitOffsetY - top) / (2.0 * run.scale));
    // At least 1, because ComposeRow takes a remainder by it.
    in.halfW = (right - left) / 2 > 0 ? (right - left) / 2 : 1;
    in.halfH = (bottom - top) / 2 > 0 ? (bottom - top) / 2 : 1;
}

bool TableOf(int slot, int width, int height, int cellBytes)
{
    return GetArrayData(slot) && gArrays.width[slot] >= width && gArrays.height[slot] >= height &&
           gArrays.cellBytes[slot] == cellBytes;
}

}   // namespace

int RunRenderThreads(DepthonRun &run, int luminance, int toneTable, int curve, int colour1, int colour2,
                     int hostMask, int threaded)
{
    if (luminance < 0 || luminance >= ARRAY_SLOTS || !gArrays.data[luminance] ||
        (gArrays.cellBytes[luminance] != CELL_U8 && gArrays.cellBytes[luminance] != CELL_U16) ||
        gArrays.width[luminance] != run.w || gArrays.height[luminance] != run.h || gArrays.border[luminance])
        return 0;
    const int *cv = run.cv;
    const int entries = run.T + 1;
    ComposeInputs in = {};
    in.run = &run;
    in.lum = gArrays.data[luminance];
    in.lumWide = gArrays.cellBytes[luminance] == CELL_U16;
    // Tables that are asked for but missing are left out (their step does nothing).
    const bool tones = TableOf(toneTable, entries, 2, CELL_I32);
    const int32_t *tone = tones ? (const int32_t *)GetArrayData(toneTable) : nullptr;
    // Row 1 starts after the array's real width, which may exceed the entries needed.
    const int toneRow = tones ? gArrays.width[toneTable] : 0;
    in.equalize = cv[DC_EQUALIZE] > 0 && tones ? tone : nullptr;
    in.stretch = cv[DC_STRETCH] > 0 && tones ? tone + toneRow : nullptr;
    if ((cv[DC_S_CONTRAST] != 0 || cv[DC_H_CONTRAST] != 0) && TableOf(curve, entries, 1, run.cellBytes)) {
        in.curve = GetArrayData(curve);
        in.curveWide = run.sixteen;
    }
    in.protect[0] = cv[DC_COLOR1_PROTECT];
    in.protect[1] = cv[DC_COLOR2_PROTECT];
    const int colours[2] = {colour1, colour2};
    for (int k = 0; k < 2; k++) {
        const uint32_t c = (uint32_t)colours[k];
        in.colour[k][0] = GetRed(c), in.colour[k][1] = GetGreen(c), in.colour[k][2] = GetBlue(c);
        int hsl[3];
        ConvertRgbToHslPlainOn(255, in.colour[k][0], in.colour[k][1], in.colour[k][2], hsl);
        in.lightness[k] = hsl[2];
    }
    in.hostMask = hostMask != 0;
    const int psp9 = 'P' << 24 | 'S' << 16 | 'P' << 8 | '9';
    in.outTop = !run.sixteen ? 255 : run.fs->hostSignature == psp9 ? 32767 : 32768;
    // Positive settings count double: 10 gives 120 and 100 gives 300, while -100 gives 0.
    in.F = cv[DC_SATURATION] > 0 ? 100 + 2 * cv[DC_SATURATION] : 100 + cv[DC_SATURATION];
    PlaceRegion(in, run);

    const int top = run.top;
    // The lambdas hold in by reference, so the pass must end before this function returns.
    bool finished = run.sixteen
                        ? RunRowPassOn(run.progress, RenderParts(threaded), run.h,
                                       [&in, top](int r) { ComposeRow<uint16_t>(in, top + r); })
                        : RunRowPassOn(run.progress, RenderParts(threaded), run.h,
                                       [&in, top](int r) { ComposeRow<uint8_t>(in, top + r); });
    if (!finished && run.port)
        run.port->SetCancelResult();
    return 1;
}
