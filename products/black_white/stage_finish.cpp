// The finishing stages of the last pass: film grain (an overlay of a grey level around mid,
// from the grain texture or fresh random values, weighted by tone), the vignette colour, the
// Aging texture; and the Frame in the pass that writes the output.
#include "products/black_white/kernel_stages.h"
#include "products/black_white/render_kernel.h"
#include "products/black_white/render_controls.h"
#include "products/black_white/stage_maths.h"
#include "imaging/random.h"

#include <stdlib.h>

// Signed shifts around the mid level, in red, green, blue order; mid is added back just before the
// overlay.
struct GrainOffsets {
    int n[3];
};

// Texture values of the grain at (x, y): t[0] mono, t[1..3] red, green, blue (0 without one).
static void GrainTexture(const KernelFrame &f, int x, int y, int t[4])
{
    const StageSetup &st = f.stages;
    t[0] = t[1] = t[2] = t[3] = 0;
    if (!st.grainTexture || f.grainSize <= 0)
        return;
    // Texture cells are on the 16-bit scale, so 8-bit images divide them by 128. With a halfValue
    // of 128 and grain 50, a cell of 20480 gives (160 - 128) * 50 / 200 = 8.
    const int I = f.controls[RC_GRAIN], S = f.sixteenBit ? 1 : 128;
    const int col = LimitTo(x - f.rect.left, f.w - 1), row = LimitTo(y - f.rect.top, f.h - 1);
    const uint16_t *cell = st.grainTexture + ((size_t)row * f.w + col) * st.grainChannels;
    auto offset = [&](int v) { return (v / S - f.halfValue) * I / 200; };
    t[0] = offset(cell[0]);
    // With three channels the red cell doubles as the mono value; with four, cell 0 is mono and
    // the colours follow it.
    if (st.grainChannels == 3) {
        for (int k = 0; k < 3; k++) t[1 + k] = offset(cell[k]);
    } else if (st.grainChannels == 4) {
        for (int k = 0; k < 3; k++) t[1 + k] = offset(cell[1 + k]);
    } else {
        t[1] = t[2] = t[3] = t[0];
    }
}

static GrainOffsets GrainOf(const KernelFrame &f, int x, int y)
{
    const int *c = f.controls;
    const int I = c[RC_GRAIN], q = c[RC_GRAIN_COLOR], g = f.grainSize, M = f.maxValue, mid = f.halfValue;
    int t[4];
    GrainTexture(f, x, y, t);
    GrainOffsets o;
    // g chooses the source: 20 or more takes the texture alone, below 1 the random values alone,
    // and in between g twentieths come from the texture. q is the percentage of separate colour
    // noise against mono noise.
    if (g >= 20) {
        for (int k = 0; k < 3; k++) o.n[k] = q == 0 ? t[0] : q < 100 ? (t[0] * (100 - q) + t[1 + k] * q) / 100 : t[1 + k];
        return o;
    }
    // From here a pixel draws one random value when q is 0 and otherwise four, mono first.
    // Changing their number or order shifts the sequence for the pixels that follow.
    unsigned &state = RandomState();   // the part's generator, looked up once a pixel
    if (q == 0) {
        int n = (GetGaussianRandomFrom(state, M) - mid) * I / 200;
        if (g >= 1)
            n = (g * t[0] + (20 - g) * n) / 20;
        o.n[0] = o.n[1] = o.n[2] = n;
        return o;
    }
    int nm = (GetGaussianRandomFrom(state, M) - mid) * I / 200;
    for (int k = 0; k < 3; k++) {
        o.n[k] = (GetGaussianRandomFrom(state, M) - mid) * I / 200;
        if (q <= 99)
            o.n[k] = (o.n[k] * q + (100 - q) * nm) / 100;
    }
    if (g >= 1) {
        // nm takes its texture share before the loop because each channel below is mixed towards
        // it.
        if (q < 100)
            nm = ((20 - g) * nm + g * t[0]) / 20;
        for (int k = 0; k < 3; k++) {
            o.n[k] = ((20 - g) * o.n[k] + g * t[1 + k]) / 20;
            if (q < 100)
                o.n[k] = (nm * (100 - q) + o.n[k] * q) / 100;
        }
    }
    return o;
}

// Tone weighting of the grain: its square-root bump read for shadows, highlights and midtones.
static void WeightGrainByTone(const KernelFrame &f, const KernelPixel &p, GrainOffsets &o)
{
    const int *c = f.controls;
    const uint8_t *bump = f.stages.grainBump;
    // With all three controls at 0 the offsets stay unweighted, which is not what the formulas
    // below would give for zeros.
    if (!bump || (c[RC_GRAIN_HIGHLIGHTS] == 0 && c[RC_GRAIN_SHADOWS] == 0 && c[RC_GRAIN_MIDTONES] == 0))
        return;
    auto at = [&](int i) { return (int)bump[LimitTo(i, 255)]; };
    const int L = Luma601(p.r, p.g, p.b), l = L / f.depthScale;
    // A control of 0 doubles the table value and -100 removes it. Together with the division by 52
    // below, a table value of 26 at control 0 leaves the offset as it is: 26 * 100 / 50 = 52.
    const int w = L < f.halfValue ? at(l) * (c[RC_GRAIN_SHADOWS] + 100) / 50 : at(255 - l) * (c[RC_GRAIN_HIGHLIGHTS] + 100) / 50;
    const int wm = (c[RC_GRAIN_MIDTONES] + 100) * ((at(l - 64) + at(191 - l)) / 2) / 50;
    for (int &n : o.n) {
        // The stronger of the two weightings wins; they are not added, so overlapping tone ranges
        // do not pile up.
        const int a = n * w / 52, b = n * wm / 52;
        n = abs(a) >= abs(b) ? a : b;
    }
}

// Grain, vignette and aging run in this order, each on the channels the previous one wrote. v is
// the vignette weight of the pixel, and 255 skips that stage.
void ApplyGrainVignetteAging(const KernelFrame &f, KernelPart &part, KernelPixel &p, int x, int y, int v)
{
    const int *c = f.controls;
    const int M = f.maxValue, mid = f.halfValue;
    int *ch[3] = {&p.r, &p.g, &p.b};
    if (f.flags.grain) {
        GrainOffsets o = GrainOf(f, x, y);
        WeightGrainByTone(f, p, o);
        for (int k = 0; k < 3; k++) *ch[k] = LimitTo(OverlayOnto(*ch[k] < mid, o.n[k] + mid, *ch[k], M), M);
    }
    if (f.flags.vignette && v < 255) {
        const int i = c[RC_VIGNETTE];
        for (int k = 0; k < 3; k++) {
            const int V = f.stages.vignetteColour[k];
            const int colour = i == 100 ? V : (i * V + (100 - i) * *ch[k]) / 100;
            *ch[k] = LimitTo(Mix255(*ch[k], colour, v), M);
        }
    }
    if (f.flags.aging && part.aging.max > 0) {
        AgingPixelState &a = part.aging;
        a.x = part.xs - f.stages.agingCentreX;
        a.y = part.ys - f.stages.agingCentreY;
        // The state belongs to the part and is reused from pixel to pixel, so position and base
        // colour must be filled in before the call and the results copied out after it.
        a.baseRed = p.r;
        a.baseGreen = p.g;
        a.baseBlue = p.b;
        ApplyAging(a);
        p.r = a.outRed;
        p.g = a.outGreen;
        p.b = a.outBlue;
    }
}

// The edges belong to the rectangle: a pixel at x == right or y == bottom is still inside.
static inline bool OutsideRect(int x, int y, int left, int right, int top, int bottom)
{
    return x < left || x > right || y < top || y > bottom;
}

void ApplyFrame(const KernelFrame &f, KernelPixel &p, int x, int y)
{
    const int *c = f.controls;
    const StageSetup &st = f.stages;
    const int M = f.maxValue, i = c[110];
    const bool borderOnly = c[RC_FRAME_BORDER_ONLY] != 0;
    int *ch[3] = {&p.r, &p.g, &p.b};
    if (st.frameMasks) {
        const int col = LimitTo(x - f.rect.left, f.w - 1), row = LimitTo(y - f.rect.top, f.h - 1);
        const uint16_t *cell = st.frameMasks + ((size_t)row * f.w + col) * st.frameMaskChannels;
        // b0 is the share of the border colour over the frame colour, b1 the share of the picture
        // that stays. A one-channel mask sets b1 to 256, so it changes the pixel only in
        // border-only mode.
        const int b0 = cell[0] / 128;
        const int b1 = st.frameMaskChannels > 1 ? cell[1] / 128 : 256;
        for (int k = 0; k < 3; k++) {
            const int v = *ch[k], B = st.borderColour[k], F = st.frameColour[k];
            int framed;
            if (borderOnly) {
                framed = b0 >= 255 ? B : (b0 * B + (255 - b0) * v) / 255;
            } else {
                const int colour = b0 >= 255 ? B : (b0 * B + (255 - b0) * F) / 255;
                framed = b1 < 255 ? (v * b1 + (255 - b1) * colour) / 255 : v;
            }
            if (i < 100)
                framed = (framed * i + (100 - i) * v) / 100;
            *ch[k] = LimitTo(framed, M);
        }
        return;
    }
    const FrameRects &r = st.frameRects;
    const int *colour = nullptr;
    // The first matching region decides. In border-only mode an outer pixel gets no colour here
    // and stays as it is; the match also stops it from reaching the border test.
    if (c[RC_FRAME_OUTSIDE] != 0 && OutsideRect(x, y, r.outerLeft, r.outerRight, r.outerTop, r.outerBottom))
        colour = borderOnly ? nullptr : st.frameColour;
    else if (c[RC_FRAME_BORDER] != 0 && OutsideRect(x, y, r.borderLeft, r.borderRight, r.borderTop, r.borderBottom))
        colour = st.borderColour;
    else if (c[RC_FRAME_INSIDE] != 0 && !borderOnly &&
             OutsideRect(x, y, r.innerLeft, r.innerRight, r.innerTop, r.innerBottom))
        colour = st.frameColour;
    if (!colour)
        return;
    for (int k = 0; k < 3; k++)
        *ch[k] = LimitTo(i == 100 ? colour[k] : (i * colour[k] + (100 - i) * *ch[k]) / 100, M);
}
