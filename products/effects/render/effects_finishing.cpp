/*
 * Turns the render's controls and work arrays into one setup, then applies grain, vignette colour,
 * blends, fade, frame and host mask to single pixels. ReadFinishingSetup runs first, and the
 * stages only read what it gathered, including its pointers into gArrays, so those arrays must
 * stay in place while pixels are processed. Each stage rewrites r, g and b and leaves r0, g0 and
 * b0 alone, because later stages still blend back to them. The only state carried from pixel to
 * pixel is the random generator's, which the caller passes to ApplyGrain.
 */
#include "products/effects/render/effects_finishing.h"
#include "products/effects/render/effects_depth_cells.h"
#include "products/effects/render/effects_render_controls.h"
#include "imaging/arrays.h"
#include "imaging/colour.h"
#include "imaging/pixels.h"
#include "imaging/random.h"

#include <stdlib.h>

// ------------------------------------------------------------------ set-up

FrameRectangles CorrectFrameRectangles(const FrameGeometry &g, const int *c, int W, int H, bool thumbnail, int left)
{
    FrameRectangles r;
    r.outerLow = g.outerLeft;
    r.outerRight = g.outerRight;
    r.outerBottom = g.outerBottom;
    r.borderLow = g.borderLeft;
    r.borderRight = g.borderRight;
    r.borderBottom = g.borderBottom;
    r.innerLow = g.innerLeft;
    r.innerRight = g.innerRight;
    r.innerBottom = g.innerBottom;
    // The shift comes before the corrections below, so that they compare bounds that are already
    // in their final coordinates.
    if (thumbnail) {
        r.outerLow += left + 1;
        r.borderLow += left + 1;
        r.innerLow += left + 1;
    }
    // The bands are corrected from the outside in, since each one is measured against the
    // corrected bound of the one around it. With all three on and low bounds of 0 outside
    // thumbnail mode, the outer becomes 1, the border 2 and the inner 3; for W = 100 and right
    // bounds of 0, 98 and 98, the outer and border end at 98 and 97.
    if (c[RC_FRAME_OUTSIDE] > 0) {
        if (r.outerLow == 0) r.outerLow = 1;
        if (r.outerRight == 0) r.outerRight = W - 2;
        if (r.outerBottom == 0) r.outerBottom = H - 2;
    }
    if (c[RC_FRAME_BORDER] > 0) {
        if (r.outerLow >= r.borderLow) r.borderLow = r.outerLow + 1;
        if (r.outerRight <= r.borderRight) r.borderRight = r.outerRight - 1;
        if (r.outerBottom <= r.borderBottom) r.borderBottom = r.outerBottom - 1;
    }
    if (c[RC_FRAME_INSIDE] > 0) {
        if (r.borderLow >= r.innerLow) r.innerLow = r.borderLow + 1;
        if (r.borderRight <= r.innerRight) r.innerRight = r.borderRight - 1;
        if (r.borderBottom <= r.innerBottom) r.innerBottom = r.borderBottom - 1;
    }
    return r;
}

// Brings 0..255 colour channels to the render's depth: at scale 128 a channel of 255 becomes
// 32640.
static void ScaledColour(int colour, int scale, int out[3])
{
    out[0] = GetRed((uint32_t)colour) * scale;
    out[1] = GetGreen((uint32_t)colour) * scale;
    out[2] = GetBlue((uint32_t)colour) * scale;
}

FinishingSetup ReadFinishingSetup(const EffectsRenderArea &a, const FrameGeometry &geometry, int grainSize)
{
    const int *c = a.controls;
    // Value-initialised, so array pointers and sizes stay null and 0 when a check below rejects an
    // array; Cell16 and BumpAt then read 0.
    FinishingSetup s = FinishingSetup();
    s.depthScale = a.depthScale;
    s.maxValue = a.maxValue;
    s.halfValue = a.halfValue;
    s.left = a.rect.left;
    s.top = a.rect.top;

    s.grainAmount = c[RC_GRAIN];
    s.grainSize = grainSize;
    s.grainColour = c[RC_GRAIN_COLOR];
    // At full colour the three grains come from texture channels 0, 1 and 2. Below that they come
    // from 1, 2 and 3, because channel 0 then serves as the shared grey grain that ApplyGrain
    // mixes in.
    const bool allColour = s.grainColour == 100;
    for (int k = 0; k < 3; k++) s.grainChannels[k] = allColour ? k : k + 1;
    s.grainHighlights = c[RC_GRAIN_HIGHLIGHTS];
    s.grainShadows = c[RC_GRAIN_SHADOWS];
    s.grainMidtones = c[RC_GRAIN_MIDTONES];
    s.grainTones = s.grainHighlights != 0 || s.grainShadows != 0 || s.grainMidtones != 0;
    // At least 256 entries are required because BumpAt clamps its index to 0..255 and not to the
    // array's width.
    if (gArrays.data[ARRAY_GRAIN_BUMP] && gArrays.cellBytes[ARRAY_GRAIN_BUMP] == CELL_U8 &&
        gArrays.width[ARRAY_GRAIN_BUMP] >= 256)
        s.grainBump = (const uint8_t *)gArrays.data[ARRAY_GRAIN_BUMP];
    if (gArrays.data[ARRAY_GRAIN_TEXTURE] && gArrays.cellBytes[ARRAY_GRAIN_TEXTURE] == CELL_U16) {
        s.grainTexture = (const uint16_t *)gArrays.data[ARRAY_GRAIN_TEXTURE];
        s.textureWidth = gArrays.width[ARRAY_GRAIN_TEXTURE];
        s.textureHeight = gArrays.height[ARRAY_GRAIN_TEXTURE];
        s.textureChannels = gArrays.channels[ARRAY_GRAIN_TEXTURE];
    }

    s.vignetteAmount = c[RC_VIGNETTE];
    ScaledColour(c[RC_VIGNETTE_COLOUR], a.depthScale, s.vignetteColour);

    s.fadeMain = c[RC_FADE_MAIN];
    s.fadeLuminance = c[RC_FADE_LUMINANCE];
    s.fadeColor = c[RC_FADE_COLOR];
    s.fadeSaturation = c[RC_FADE_SATURATION];
    s.fadeLightness = c[RC_FADE_LIGHTNESS];
    s.fadeOn = s.fadeMain != 0 || s.fadeLuminance != 0 || s.fadeColor != 0 || s.fadeSaturation != 0 ||
               s.fadeLightness != 0;

    s.frameAmount = c[RC_FRAME];
    s.outerOn = c[RC_FRAME_OUTSIDE] != 0;
    s.borderOn = c[RC_FRAME_BORDER] != 0;
    s.innerOn = c[RC_FRAME_INSIDE] != 0;
    // An intensity without a band, or a band without intensity, draws nothing. ApplyFrame does not
    // test this flag itself.
    s.frameOn = s.frameAmount != 0 && (s.outerOn || s.borderOn || s.innerOn);
    s.frameTextured = FrameIsTextured(c);
    s.borderOnly = c[RC_FRAME_BORDER_ONLY] != 0;
    ScaledColour(c[RC_FRAME_COLOUR], a.depthScale, s.frameColour);
    ScaledColour(c[RC_FRAME_BORDER_COLOUR], a.depthScale, s.borderColour);
    s.rects = CorrectFrameRectangles(geometry, c, a.areaWidth, a.areaHeight, a.thumbnail != 0, a.rect.left);
    if (gArrays.data[ARRAY_FRAME_MASKS] && gArrays.cellBytes[ARRAY_FRAME_MASKS] == CELL_U16) {
        s.frameMask = (const uint16_t *)gArrays.data[ARRAY_FRAME_MASKS];
        s.frameMaskWidth = gArrays.width[ARRAY_FRAME_MASKS];
        s.frameMaskHeight = gArrays.height[ARRAY_FRAME_MASKS];
        s.frameMaskChannels = gArrays.channels[ARRAY_FRAME_MASKS];
    }

    s.useHostMask = a.useHostMask != 0;
    return s;
}

// ------------------------------------------------------------------ helpers

static inline int Clamp(int v, int hi) { return v < 0 ? 0 : v > hi ? hi : v; }

static inline void ClampPixel(EffectsPixel &p, int hi)
{
    p.r = Clamp(p.r, hi);
    p.g = Clamp(p.g, hi);
    p.b = Clamp(p.b, hi);
}

// A cell of a 2-byte work array at (x, y) of its own coordinates, clamped to its edges; 0
// without the array or the channel.
static inline int Cell16(const uint16_t *cells, int width, int height, int channels, int x, int y, int c)
{
    // Channels are interleaved, so a channel number past the last one would read the next pixel's
    // cell.
    if (!cells || c >= channels)
        return 0;
    return cells[((size_t)ClampInt(y, 0, height - 1) * width + ClampInt(x, 0, width - 1)) * channels + c];
}

static inline int BumpAt(const FinishingSetup &s, int i)
{
    return s.grainBump ? s.grainBump[ClampInt(i, 0, 255)] : 0;
}

// ------------------------------------------------------------------ grain

// The texture's grain value of channel c: its offset from the middle, scaled by the intensity.
static inline int TextureGrain(const FinishingSetup &s, int tx, int ty, int c)
{
    const int cell = Cell16(s.grainTexture, s.textureWidth, s.textureHeight, s.textureChannels, tx, ty, c);
    // Texture cells are on the 16-bit scale, so an 8-bit render divides them by 128 and a 16-bit
    // one by 1. In 8 bits with a middle of 128, a cell of 24576 becomes 192, 64 above the middle,
    // and at intensity 100 gives a grain of 32.
    return (cell / (128 / s.depthScale) - s.halfValue) * s.grainAmount / 200;
}

// An overlay of the grey level half + e: darkens or lightens around the middle value.
static inline int Overlay(int X, int e, int v, int h)
{
    // With v = 255, h = 128 and e = 32, a value of 100 rises to 125 and one of 200 to 215, while 0
    // and v stay where they are whatever e is. The products need 64 bits: on the 32768 scale a
    // tone-weighted e can carry them past an int.
    const int64_t r = X < h ? DivideByMaxValue((int64_t)X * (e + h) * 2, v) : v + DivideByMaxValue((int64_t)(e + h - v) * (v - X) * 2, v);
    return r < 0 ? 0 : r > v ? v : (int)r;
}

// Tone weighting: less grain in the shadows and highlights as the bump falls off; the
// midtone weight replaces a weaker one.
static void WeighGrainByTone(const FinishingSetup &s, const EffectsPixel &p, int e[3], bool colour)
{
    const int Y = (299 * p.r + 587 * p.g + 114 * p.b) / 1000, y8 = Y / s.depthScale;
    // The highlights read the same bump table mirrored, from 255 downwards. With the tone control
    // at 0, a bump of 26 gives a weight of 52, which the division by 52 below turns into unchanged
    // grain; a control of -100 gives no grain.
    const int w = Y < s.halfValue ? BumpAt(s, y8) * (s.grainShadows + 100) / 50
                                  : BumpAt(s, 255 - y8) * (s.grainHighlights + 100) / 50;
    // The two lookups mirror each other around the middle of the 0..255 scale, so equally distant
    // darker and lighter tones get the same midtone weight.
    const int wm = (s.grainMidtones + 100) * ((BumpAt(s, 191 - y8) + BumpAt(s, y8 - 64)) / 2) / 50;
    const int channels = colour ? 3 : 1;
    for (int k = 0; k < channels; k++) {
        const int before = e[k];
        e[k] = w * before / 52;
        const int m = wm * before / 52;
        // Compared by size, so that negative grain competes on equal terms: with a grain of -10, w
        // = 26 and wm = 104, the result is -20 and not -5.
        if (abs(m) > abs(e[k]))
            e[k] = m;
    }
}

// Size selects the source: 0 uses only random draws, 20 and above only the texture, and 1 to 19 a
// mix in twentieths, so size 5 takes 5 parts texture and 15 parts random.
void ApplyGrain(const FinishingSetup &s, unsigned &state, int x, int y, EffectsPixel &p)
{
    const int A = s.grainAmount, gs = s.grainSize, cc = s.grainColour, v = s.maxValue, h = s.halfValue;
    const bool colour = cc > 0;
    int e[3] = {0, 0, 0}, grey = 0;
    if (gs < 20) {
        // Each call advances state, so the number and order of draws decide the pattern of the
        // pixels that follow: one draw for monochrome grain, four for colour, grey first.
        auto draw = [&]() { return (GetGaussianRandomFrom(state, v) - h) * A / 200; };
        if (!colour) {
            e[0] = draw();
        } else {
            grey = draw();
            for (int k = 0; k < 3; k++) e[k] = draw();
            // Partial colour pulls the three grains towards the shared grey one: at 40, a channel
            // grain of 20 and a grey of 10 give 14.
            if (cc < 100)
                for (int k = 0; k < 3; k++) e[k] = (cc * e[k] + (100 - cc) * grey) / 100;
        }
    }
    if (gs > 0) {
        const int tx = x - s.left, ty = y - s.top;
        const int t0 = TextureGrain(s, tx, ty, 0);
        if (gs >= 20) {
            if (!colour) {
                e[0] = t0;
            } else {
                for (int k = 0; k < 3; k++) e[k] = TextureGrain(s, tx, ty, s.grainChannels[k]);
                if (cc < 100)
                    for (int k = 0; k < 3; k++) e[k] = (cc * e[k] + (100 - cc) * t0) / 100;
            }
        } else if (!colour) {
            e[0] = (gs * t0 + (20 - gs) * e[0]) / 20;
        } else {
            for (int k = 0; k < 3; k++)
                e[k] = (gs * TextureGrain(s, tx, ty, s.grainChannels[k]) + (20 - gs) * e[k]) / 20;
            if (cc < 100) {
                grey = (gs * t0 + (20 - gs) * grey) / 20;
                for (int k = 0; k < 3; k++) e[k] = (cc * e[k] + (100 - cc) * grey) / 100;
            }
        }
    }
    if (s.grainTones)
        WeighGrainByTone(s, p, e, colour);
    // Monochrome grain is copied only now because the tone weighting above works on e[0] alone in
    // that case.
    if (!colour)
        e[1] = e[2] = e[0];
    p.r = Overlay(p.r, e[0], v, h);
    p.g = Overlay(p.g, e[1], v, h);
    p.b = Overlay(p.b, e[2], v, h);
}

// ------------------------------------------------------------------ vignette, blends, fade

void ApplyVignetteColour(const FinishingSetup &s, int w, EffectsPixel &p)
{
    const int a = s.vignetteAmount;
    int *X[3] = {&p.r, &p.g, &p.b};
    for (int k = 0; k < 3; k++) {
        const int vc = s.vignetteColour[k];
        // The target is the vignette colour at full intensity, otherwise a mix with the pixel. For
        // a pixel of 200, colour 0 and intensity 50 the target is 100, and a weight of 51 then
        // gives 120.
        const int target = a == 100 ? vc : (a * vc + (100 - a) * *X[k]) / 100;
        if (w < 255)
            *X[k] = (w * *X[k] + (255 - w) * target) / 255;
    }
    ClampPixel(p, s.maxValue);
}

void ApplyMaskBlend(const FinishingSetup &s, int m, EffectsPixel &p)
{
    // A weight of 255 keeps the processed value and 0 brings the source back.
    p.r = (m * p.r + (255 - m) * p.r0) / 255;
    p.g = (m * p.g + (255 - m) * p.g0) / 255;
    p.b = (m * p.b + (255 - m) * p.b0) / 255;
    ClampPixel(p, s.maxValue);
}

void ApplyBrushBlend(int b, EffectsPixel &p)
{
    // For weights of 0..255 the result lies between the processed value and the source, so it
    // stays in range when both of them do.
    p.r = (b * p.r + (255 - b) * p.r0) / 255;
    p.g = (b * p.g + (255 - b) * p.g0) / 255;
    p.b = (b * p.b + (255 - b) * p.b0) / 255;
}

// v moved by amount (-100..100) away from the source value u: -100 gives u.
static inline int FadeValue(int v, int u, int amount)
{
    // An amount of 0 keeps v, and positive amounts push it further from u: with v = 120 and u =
    // 100, 50 gives 130, -50 gives 110 and 100 gives 140. Results can leave the value range, so
    // callers clamp after converting back to a pixel.
    return amount == -100 ? u : (v * (amount + 100) - u * amount) / 100;
}

static void FadeYCbCr(const FinishingSetup &s, EffectsPixel &p)
{
    const int Y = (299 * p.r + 587 * p.g + 114 * p.b) / 1000;
    // Both differences are kept at twice their usual size to lose less to truncation, which is why
    // the way back divides by 2000. The round trip is still not exact: (200, 100, 100) with no
    // change returns as (199, 100, 100).
    const int Cb = (500 * p.b - 331 * p.g - 169 * p.r) / 500, Cr = (500 * p.r - 418 * p.g - 82 * p.b) / 500;
    const int Ys = (299 * p.r0 + 587 * p.g0 + 114 * p.b0) / 1000;
    const int Cbs = (500 * p.b0 - 331 * p.g0 - 169 * p.r0) / 500, Crs = (500 * p.r0 - 418 * p.g0 - 82 * p.b0) / 500;
    const int y = FadeValue(Y, Ys, s.fadeLuminance);
    const int cb = FadeValue(Cb, Cbs, s.fadeColor), cr = FadeValue(Cr, Crs, s.fadeColor);
    p.r = y + cr * 1402 / 2000;
    p.g = y - (cr * 714 + cb * 346) / 2000;
    p.b = y + cb * 1771 / 2000;
    ClampPixel(p, s.maxValue);
}

static void FadeHsl(const FinishingSetup &s, EffectsPixel &p)
{
    // These hold red, green and blue until the conversions replace them in place with hue,
    // saturation and lightness. The pixel's own hue is kept; only the source's saturation and
    // lightness are used.
    int h = p.r, sat = p.g, l = p.b, hs = p.r0, ss = p.g0, ls = p.b0;
    const bool wide = s.maxValue > 255;
    if (wide) {
        ConvertRgbToHsl15(h, sat, l);
        ConvertRgbToHsl15(hs, ss, ls);
    } else {
        ConvertRgbToHslIntOn(255, 128, h, sat, l);
        ConvertRgbToHslIntOn(255, 128, hs, ss, ls);
    }
    const int a = s.fadeSaturation, b = s.fadeLightness;
    sat = a == -100 ? ss : ((a + 100) * sat - a * ss) / 100;
    l = b == -100 ? ls : ((b + 100) * l - b * ls) / 100;
    if (wide)
        ConvertHslToRgb15(h, sat, l);
    else
        ConvertHslToRgbIntOn(255, 128, h, sat, l);
    p.r = h;
    p.g = sat;
    p.b = l;
    ClampPixel(p, s.maxValue);
}

void ApplyFade(const FinishingSetup &s, EffectsPixel &p)
{
    // The steps build on each other: each one reads the pixel the previous one left, but measures
    // it against the unchanged source. A step whose controls are all 0 is skipped, which also
    // spares the pixel the rounding of a colour conversion.
    if (s.fadeMain != 0) {
        p.r = FadeValue(p.r, p.r0, s.fadeMain);
        p.g = FadeValue(p.g, p.g0, s.fadeMain);
        p.b = FadeValue(p.b, p.b0, s.fadeMain);
        ClampPixel(p, s.maxValue);
    }
    if (s.fadeLuminance != 0 || s.fadeColor != 0)
        FadeYCbCr(s, p);
    if (s.fadeSaturation != 0 || s.fadeLightness != 0)
        FadeHsl(s, p);
}

// ------------------------------------------------------------------ frame

// The colour k laid over the pixel at the frame's intensity.
static inline void LayColour(const FinishingSetup &s, const int k[3], EffectsPixel &p)
{
    // Intensity mixes in percent: at 25, a colour of 200 over a pixel of 100 gives 125.
    const int I = s.frameAmount;
    if (I == 100) {
        p.r = k[0];
        p.g = k[1];
        p.b = k[2];
    } else {
        p.r = (I * k[0] + (100 - I) * p.r) / 100;
        p.g = (I * k[1] + (100 - I) * p.g) / 100;
        p.b = (I * k[2] + (100 - I) * p.b) / 100;
    }
}

static inline bool OutsideRect(int x, int y, int low, int right, int bottom)
{
    // The bounds themselves count as inside, and low serves as both the left and the top bound.
    return x < low || y < low || x > right || y > bottom;
}

static void ApplyTexturedFrame(const FinishingSetup &s, int x, int y, EffectsPixel &p)
{
    const int tx = x - s.left, ty = y - s.top, W = s.frameMaskWidth, H = s.frameMaskHeight, n = s.frameMaskChannels;
    const int a = Cell16(s.frameMask, W, H, n, tx, ty, 0) / 128;
    // Kept before the colours are laid, because the intensity step at the end mixes with the pixel
    // as it was.
    const int before[3] = {p.r, p.g, p.b};
    int *X[3] = {&p.r, &p.g, &p.b};
    if (s.borderOnly) {
        for (int k = 0; k < 3; k++)
            *X[k] = a == 255 ? s.borderColour[k] : ((255 - a) * *X[k] + a * s.borderColour[k]) / 255;
    } else {
        // The first mask channel weighs the border colour against the frame colour, and the second
        // says how much of the picture remains. With a = 102, border 200 and frame 100 the colour
        // is 140; b = 204 over a pixel of 40 then gives 60.
        const int b = Cell16(s.frameMask, W, H, n, tx, ty, 1) / 128;
        for (int k = 0; k < 3; k++) {
            const int t = a == 255 ? s.borderColour[k] : (a * s.borderColour[k] + (255 - a) * s.frameColour[k]) / 255;
            if (b < 255)
                *X[k] = (b * *X[k] + (255 - b) * t) / 255;
        }
    }
    const int I = s.frameAmount;
    if (I < 100)
        for (int k = 0; k < 3; k++) *X[k] = (*X[k] * I + (100 - I) * before[k]) / 100;
}

static void ApplyGeometricFrame(const FinishingSetup &s, int x, int y, EffectsPixel &p)
{
    const FrameRectangles &r = s.rects;
    // Tested from the outside in, so a pixel belongs to the outermost band that contains it. With
    // Border Only the outer band still claims its pixels but leaves them unpainted, which stops
    // the border colour from spreading to the edge. When Outside is off, the border band does
    // reach the edge.
    if (s.outerOn && OutsideRect(x, y, r.outerLow, r.outerRight, r.outerBottom)) {
        if (!s.borderOnly)
            LayColour(s, s.frameColour, p);
    } else if (s.borderOn && OutsideRect(x, y, r.borderLow, r.borderRight, r.borderBottom)) {
        LayColour(s, s.borderColour, p);
    } else if (s.innerOn && OutsideRect(x, y, r.innerLow, r.innerRight, r.innerBottom)) {
        if (!s.borderOnly)
            LayColour(s, s.frameColour, p);
    }
}

void ApplyFrame(const FinishingSetup &s, int x, int y, EffectsPixel &p)
{
    // The textured frame addresses its mask from the render rectangle's origin, while the
    // geometric one compares x and y directly with the corrected rectangles.
    if (s.frameTextured)
        ApplyTexturedFrame(s, x, y, p);
    else
        ApplyGeometricFrame(s, x, y, p);
    ClampPixel(p, s.maxValue);
}

void ApplyHostMask(int x, int y, EffectsPixel &p)
{
    const int m = ReadMaskPixel(x, y);
    // A partial mask also takes back part of the frame and every earlier stage, since it blends to
    // the source; at 0 the pixel is the source again.
    if (m < 255) {
        p.r = (m * p.r + (255 - m) * p.r0) / 255;
        p.g = (m * p.g + (255 - m) * p.g0) / 255;
        p.b = (m * p.b + (255 - m) * p.b0) / 255;
    }
}
