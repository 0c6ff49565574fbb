// The per-call values of the stages around the conversion (StageSetup), filled once on the
// main thread before the parts start, the per-row set-up of a part, and the gradient weight
// shared by the masks, the ND-Grad and the Diffusion mask.
#include "products/black_white/kernel_stages.h"
#include "products/black_white/render_kernel.h"
#include "products/black_white/render_controls.h"
#include "products/black_white/render_state.h"
#include "products/black_white/stage_maths.h"
#include "imaging/arrays.h"
#include "imaging/colour.h"
#include "imaging/random.h"
#include "imaging/trig.h"

#include <math.h>

// Pi is cut to six decimals here, so 360 degrees does not give a sine of exactly 0; SetAngle has a
// separate path for that case.
static const double kRadiansPerDegree = 3.141592 / 180;

// trunc(sqrt(n)) for values beyond the int range of ComputeIntSqrt (large images).
static inline int RootOf(double n) { return n <= 0 ? 0 : (int)sqrt((double)(int64_t)n); }

// The result is not limited to 0..255: linear weights exceed 255 before the band and go negative
// after it, so the callers clamp it. A linear weight falls along the gradient, while a circular
// one grows from the centre outward. g.width and g.ovality are divisors and must stay at least 1,
// which the two builders below ensure.
int GradientWeight(const GradientGeometry &g, int x, int y)
{
    if (g.kind == GRADIENT_CIRCULAR) {
        const double dx = x - g.centreX, dy = y - g.centreY;
        const double p = g.sine * dx + g.cosine * dy, q = g.cosine * dx - g.sine * dy;
        // The swap makes ovality shrink the ellipse across the longer side of the image: at
        // rotation 0 that is vertically in a landscape image and horizontally in a portrait one.
        const double across = g.portrait ? q : p, along = g.portrait ? p : q;
        const int r = RootOf(across * across * 100 / g.ovality + along * along);
        return (int)((int64_t)(r - g.start) * 255 / g.width);
    }
    // Turning about the middle of the area and adding halfH back makes p the plain row y when
    // there is no rotation. With start 100 and width 200 the weight is 255 at p = 100, 128 at p =
    // 200 and 0 at p = 300.
    const double p = (x - g.halfW) * g.sine + (y - g.halfH) * g.cosine + g.halfH;
    int w = (int)((int64_t)(g.start - (int64_t)p) * 255 / g.width) + 255;
    // Folds the ramp so that it peaks in mid-band: 128 becomes 256, and both 0 and 255 become 0.
    // Values beyond either end turn negative, which the callers' clamp makes 0.
    if (g.kind == GRADIENT_LINEAR_MIDDLE)
        w = w <= 128 ? 2 * w : 2 * (255 - w);
    return w;
}

// The exact 0 and 1 matter for an unrotated band: with a cosine slightly below 1, p in
// GradientWeight could fall just under a whole row and truncate to the one before.
static void SetAngle(GradientGeometry &g, int degrees, bool zeroIsUpright)
{
    if (zeroIsUpright) {
        g.sine = 0;
        g.cosine = 1;
        return;
    }
    g.sine = sin(degrees * kRadiansPerDegree);
    g.cosine = cos(degrees * kRadiansPerDegree);
}

// Half the diagonal of the area, in integers: 800 x 600 gives 160000 + 90000 = 250000 and so 500.
// CircularGradient measures its radii against it.
static int RadiusBase(const KernelFrame &f)
{
    const int W = f.areaWidth, H = f.areaHeight;
    return ComputeIntSqrt(W * (W / 2) / 2 + H * (H / 2) / 2);
}

static void CommonGeometry(const KernelFrame &f, GradientGeometry &g)
{
    g.halfW = f.areaWidth / 2;
    g.halfH = f.areaHeight / 2;
    // Orientation comes from the whole image, not from the area being rendered, so both builders
    // and the vignette swap their axes by the same test.
    g.portrait = f.imageWidth < f.imageHeight;
    g.ovality = 101;
}

// A band across the image: half band d, centre offset (0..255 of H), rotation in degrees.
static GradientGeometry LinearGradient(const KernelFrame &f, int kind, int offset, int density, int divisor,
                                       int rotation)
{
    GradientGeometry g = GradientGeometry();
    CommonGeometry(f, g);
    g.kind = kind;
    const int H = f.areaHeight;
    // Callers pass 512 for a plain ramp and 256 for a middle band. With H = 1000, offset 128,
    // density 128 and divisor 512, d is 250, the centre is row 501, and the ramp runs from row 251
    // to row 751.
    const int d = (int)((int64_t)H * density / divisor);
    g.start = (int)((int64_t)H * offset / 255) - d;
    // A density of 0 would make the width 0, and GradientWeight divides by it; 1 gives a hard edge
    // instead.
    g.width = 2 * d > 0 ? 2 * d : 1;
    SetAngle(g, 360 - rotation, rotation == 0);
    return g;
}

// An ellipse around cross centre k: its size and softness from offset and density.
static GradientGeometry CircularGradient(const KernelFrame &f, int offset, int density, int rotation, int ovality,
                                         int centre)
{
    GradientGeometry g = GradientGeometry();
    CommonGeometry(f, g);
    g.kind = GRADIENT_CIRCULAR;
    const int u = RadiusBase(f);
    // The transition is centred on the radius u * offset / 255, and density sets its width. With u
    // = 500, offset 128 and density 128, size is 501, width 250 and start 125, so the weight
    // climbs from 0 at radius 125 to 255 at 375.
    const int size = u * offset * 2 / 255;
    g.width = size * density / 256;
    if (g.width < 1)
        g.width = 1;
    g.start = u * offset / 255 - g.width / 2;
    SetAngle(g, 180 - rotation, false);
    // Keeps the divisor in 1..101: an ovality of 0 is close to a circle, and 100 stretches
    // distances across the ellipse tenfold.
    g.ovality = 101 - LimitTo(ovality, 100);
    int cx, cy;
    // The cross position comes back as an offset from the middle and is divided by the zoom to
    // reach the coordinates of the area, in which GradientWeight gets its x and y.
    CrossCentreOfRender(f, centre, &cx, &cy);
    g.centreX = f.areaWidth / 2 + cx / f.zoom;
    g.centreY = f.areaHeight / 2 + cy / f.zoom;
    return g;
}

// Lightness of an 8-bit colour on the 8-bit scale.
int LightnessOf8(int r, int g, int b)
{
    // Multiplying by 128 takes 0..255 to 0..32640, inside the converter's 15-bit scale. The three
    // variables carry RGB in and HSL out, since the conversion works in place.
    int h = r * 128, s = g * 128, l = b * 128;
    ConvertRgbToHsl15(h, s, l);
    return l / 128;
}

// Relies on the StageSetup having just been reset: for methods other than 3 and 4, and with the
// vignette off, the geometry fields are not written here.
static void SetMaskAndBrush(KernelFrame &f)
{
    StageSetup &st = f.stages;
    const int *c = f.controls;
    const int method = c[RC_MASK_METHOD];
    if (method == 3)
        st.mask = LinearGradient(f, GRADIENT_LINEAR, c[11], c[12], 512, c[14]);
    else if (method == 4)
        st.mask = CircularGradient(f, c[11], c[12], c[14], c[13], 5);
    for (int k = 0; k < 3; k++) st.maskColour[k] = SwatchChannel(c[15], k);
    // TonalMaskValue gives each pixel this lightness before comparing colours, so it is worked out
    // once per call.
    st.maskLightness = LightnessOf8(st.maskColour[0], st.maskColour[1], st.maskColour[2]);
    st.maskCurve = nullptr;
    // TonalMaskValue indexes the curve with 0..255 as int, hence the test of both length and cell
    // size; a null pointer leaves the brightness sub-mask without a curve.
    if (gArrays.data[ARRAY_MASK_CURVE] && gArrays.width[ARRAY_MASK_CURVE] >= 256 &&
        gArrays.cellBytes[ARRAY_MASK_CURVE] == CELL_I32)
        st.maskCurve = (const int *)gArrays.data[ARRAY_MASK_CURVE];

    // the vignette: an ellipse or superellipse around its cross centre
    if (c[RC_VIGNETTE] != 0) {
        st.vignette = CircularGradient(f, c[93], c[94], c[96], 0, 3);
        const int k = c[95];
        // The exponent runs from 2 (an ellipse) at k = 0 through 5 at k = 45 to 8 at k = 90, then
        // climbs faster to 16 at k = 100, which is almost a rectangle. It shapes the vignette only
        // for k above 0.
        st.vignetteExponent = k <= 89 ? k * 6.0 / 90 + 2 : (k - 90) * 8.0 / 10 + 8;
        const double W = f.areaWidth > 0 ? f.areaWidth : 1, H = f.areaHeight > 0 ? f.areaHeight : 1;
        // For k from -100 to 0 these factors lead from a circle to an ellipse with the proportions
        // of the area. At 800 x 600, qh is 1 at k = -100, 0.78 at k = -50 and 0.5625, the square
        // of 600 / 800, at k = 0.
        st.qh = ((H / W) * (H / W) - 1) * (k + 100) / 100 + 1;
        st.qw = ((W / H) * (W / H) - 1) * (k + 100) / 100 + 1;
        st.ph = pow(H / W, st.vignetteExponent);
        st.pw = pow(W / H, st.vignetteExponent);
        // The ratio given to the shape has to match the axis order that ComputeVignetteWeight uses
        // for the same portrait flag.
        if (k > 0)
            SetSuperellipseShape(st.vignetteShape, st.vignetteExponent, 1 / st.vignetteExponent,
                                 st.vignette.portrait ? st.pw : st.ph);
    }

    // the painted brush mask and the last stroke, at full-image size, 255 = unpainted
    st.brushMask = st.brushStroke = nullptr;
    if (gArrays.data[ARRAY_BRUSH_MASK] && gArrays.cellBytes[ARRAY_BRUSH_MASK] == CELL_U8 &&
        gArrays.width[ARRAY_BRUSH_MASK] > 0 && gArrays.height[ARRAY_BRUSH_MASK] > 0) {
        st.brushMask = (const uint8_t *)gArrays.data[ARRAY_BRUSH_MASK];
        st.brushWidth = gArrays.width[ARRAY_BRUSH_MASK];
        st.brushHeight = gArrays.height[ARRAY_BRUSH_MASK];
        st.brushChannels = gArrays.channels[ARRAY_BRUSH_MASK];
        // The stroke is accepted only with the mask's exact layout, because ComputeBrushWeight
        // reads both with one cell index.
        if (gArrays.data[ARRAY_BRUSH_STROKE] && gArrays.cellBytes[ARRAY_BRUSH_STROKE] == CELL_U8 &&
            gArrays.width[ARRAY_BRUSH_STROKE] == st.brushWidth && gArrays.height[ARRAY_BRUSH_STROKE] == st.brushHeight &&
            gArrays.channels[ARRAY_BRUSH_STROKE] == st.brushChannels)
            st.brushStroke = (const uint8_t *)gArrays.data[ARRAY_BRUSH_STROKE];
    }
    // The sign carries the inversion: ComputeBrushWeight treats a negative intensity as an
    // inverted mask.
    st.brushIntensity = c[37] != 0 ? -c[RC_BRUSH_INTENSITY] : c[RC_BRUSH_INTENSITY];
    st.brushColourAware = c[346] > 0;
    if (st.brushColourAware) {
        // E is the largest colour distance the stroke still reaches, and brushLo is where it
        // starts to weaken. With c[346] = 100 and c[377] = 0, E is 63, brushLo 30 and the span 33,
        // so the stroke fades out between distances 30 and 63. The span is kept at 1 or more as it
        // is a divisor.
        const int E = 6375 / c[346];
        st.brushLo = (c[377] + 100) * E / 200 - 1;
        st.brushSpan = E - st.brushLo > 0 ? E - st.brushLo : 1;
        for (int k = 0; k < 3; k++) st.brushTarget[k] = SwatchChannel(c[376], k);
    }
}

// Colour of the same hue and saturation at half the HSL lightness (8-bit scale).
static void DarkenedTwin(const int k[3], int d[3])
{
    // The variables hold RGB, then HSL, then RGB again. Only l is changed between the two
    // conversions.
    int h = k[0] * 128, s = k[1] * 128, l = k[2] * 128;
    ConvertRgbToHsl15(h, s, l);
    l /= 2;
    ConvertHslToRgb15(h, s, l);
    d[0] = LimitTo(h / 128, 255);
    d[1] = LimitTo(s / 128, 255);
    d[2] = LimitTo(l / 128, 255);
}

static void SetToning(KernelFrame &f)
{
    StageSetup &st = f.stages;
    const int *c = f.controls;
    const int T = c[34];
    // The band opens from the threshold T toward black and white, and a control value of 128
    // reaches the end. T = 128 with both controls at 64 gives 64 and 191, before the scaling to
    // the pixel depth. Both ends are then held within 0..maxValue.
    st.monoLo = (T - c[207] * T / 128) * f.depthScale;
    st.monoHi = (T + c[54] * (255 - T) / 128) * f.depthScale;
    st.monoLo = st.monoLo > 0 ? st.monoLo : 0;
    st.monoHi = st.monoHi < f.maxValue ? st.monoHi : f.maxValue;

    st.gradCurve = nullptr;
    // One cell for each possible value, in the pixel's own cell size, lets ApplyGrad index with
    // any limited value. ApplyGrad runs only when this pointer is set, so the geometry is built
    // only here.
    if (gArrays.data[ARRAY_GRAD_CURVE] && gArrays.width[ARRAY_GRAD_CURVE] == f.maxValue + 1 &&
        gArrays.cellBytes[ARRAY_GRAD_CURVE] == f.cellBytes) {
        st.gradCurve = gArrays.data[ARRAY_GRAD_CURVE];
        const int type = c[227];
        st.grad = type == 2 ? CircularGradient(f, c[186], c[187], c[188], c[234], 1)
                            : LinearGradient(f, type == 1 ? GRADIENT_LINEAR_MIDDLE : GRADIENT_LINEAR, c[186], c[187],
                                             type == 1 ? 256 : 512, c[188]);
    }

    st.curveTables = nullptr;
    bool anyCurve = false;
    // Each curve group is a row of maxValue + 1 ints, and ApplyToning finds row k at k * (maxValue
    // + 1), so width and row count must both fit. Without tables the curveOn flags keep their
    // reset value.
    if (gArrays.data[ARRAY_CURVE_TABLES] && gArrays.width[ARRAY_CURVE_TABLES] == f.maxValue + 1 &&
        gArrays.height[ARRAY_CURVE_TABLES] >= CURVE_GROUPS && gArrays.cellBytes[ARRAY_CURVE_TABLES] == CELL_I32) {
        st.curveTables = (const int *)gArrays.data[ARRAY_CURVE_TABLES];
        for (int k = 0; k < CURVE_GROUPS; k++) {
            st.curveOn[k] = f.flags.curveGroup[k];
            anyCurve = anyCurve || st.curveOn[k];
        }
    }
    for (int k = 0; k < 3; k++) {
        st.toneK[k] = SwatchChannel(c[128], k);
        st.bicolourShadow[k] = SwatchChannel(c[131], k);
        st.bicolourHighlight[k] = SwatchChannel(c[123], k);
    }
    // ApplyToning uses the darker twin where the toning curve lowers a value and the swatch itself
    // where it raises one.
    DarkenedTwin(st.toneK, st.toneD);
    int h = st.toneK[0] * 128, s = st.toneK[1] * 128, l = st.toneK[2] * 128;
    ConvertRgbToHsl15(h, s, l);
    st.toneKHue = h;   // 0..32768
    // Has to follow the checks above, since it depends on the grad curve and the tables having
    // been accepted.
    st.toningOn = c[RC_LAB] != 0 || st.gradCurve != nullptr || anyCurve;
}

static void SetFinishing(KernelFrame &f)
{
    StageSetup &st = f.stages;
    const int *c = f.controls;
    st.grainTexture = nullptr;
    // The texture must have the exact size of the rendered area; one left from another size is
    // ignored.
    if (f.flags.grain && gArrays.data[ARRAY_GRAIN_TEXTURE] && gArrays.cellBytes[ARRAY_GRAIN_TEXTURE] == CELL_U16 &&
        gArrays.width[ARRAY_GRAIN_TEXTURE] == f.w && gArrays.height[ARRAY_GRAIN_TEXTURE] == f.h) {
        st.grainTexture = (const uint16_t *)gArrays.data[ARRAY_GRAIN_TEXTURE];
        st.grainChannels = gArrays.channels[ARRAY_GRAIN_TEXTURE];
    }
    st.grainBump = gArrays.data[ARRAY_GRAIN_BUMP] && gArrays.width[ARRAY_GRAIN_BUMP] >= 256
                       ? (const uint8_t *)gArrays.data[ARRAY_GRAIN_BUMP]
                       : nullptr;
    // These colours are scaled to the pixel depth, unlike the toning swatches in SetToning, which
    // stay on the 8-bit scale.
    for (int k = 0; k < 3; k++) {
        st.vignetteColour[k] = SwatchChannel(c[119], k) * f.depthScale;
        st.frameColour[k] = SwatchChannel(c[29], k) * f.depthScale;
        st.borderColour[k] = SwatchChannel(c[68], k) * f.depthScale;
        st.glowColour[k] = SwatchChannel(c[120], k) * f.depthScale;
    }

    // the frame: the soft masks when a pattern or rounding made them, else sharp rectangles
    st.frameMasks = nullptr;
    if (f.flags.frameMasks && gArrays.data[ARRAY_FRAME_MASKS] && gArrays.cellBytes[ARRAY_FRAME_MASKS] == CELL_U16 &&
        gArrays.width[ARRAY_FRAME_MASKS] == f.w && gArrays.height[ARRAY_FRAME_MASKS] == f.h) {
        st.frameMasks = (const uint16_t *)gArrays.data[ARRAY_FRAME_MASKS];
        st.frameMaskChannels = gArrays.channels[ARRAY_FRAME_MASKS];
    }
    // The rectangles are adjusted in a copy, so f.frame keeps its geometry.
    const FrameGeometry &g = f.frame;
    FrameRects &r = st.frameRects;
    const int W = f.areaWidth, H = f.areaHeight;
    r.outerLeft = g.outerLeft;
    r.outerTop = g.outerTop;
    r.outerRight = g.outerRight;
    r.outerBottom = g.outerBottom;
    r.borderLeft = g.borderLeft;
    r.borderTop = g.borderTop;
    r.borderRight = g.borderRight;
    r.borderBottom = g.borderBottom;
    r.innerLeft = g.innerLeft;
    r.innerTop = g.innerTop;
    r.innerRight = g.innerRight;
    r.innerBottom = g.innerBottom;
    if (f.thumbnail) {
        r.outerLeft += f.rect.left + 1;
        r.borderLeft += f.rect.left + 1;
        r.innerLeft += f.rect.left + 1;
    }
    // An outside frame of no width still gets a rectangle one pixel in from each edge: W = 800
    // gives columns 1 to 798.
    if (c[RC_FRAME_OUTSIDE] > 0 && g.outerWidth == 0) {
        r.outerLeft = r.outerTop = 1;
        r.outerRight = W - 2;
        r.outerBottom = H - 2;
    }
    // Forces strict nesting by at least one pixel on each side. The border is fitted into the
    // outer rectangle first, because the inner one is then fitted into the corrected border: outer
    // 0..99 gives border 1..98 and inner 2..97 at most.
    auto inside = [](int &lo, int &hi, int outerLo, int outerHi) {
        if (lo < outerLo + 1) lo = outerLo + 1;
        if (hi > outerHi - 1) hi = outerHi - 1;
    };
    if (c[RC_FRAME_BORDER] > 0) {
        inside(r.borderLeft, r.borderRight, r.outerLeft, r.outerRight);
        inside(r.borderTop, r.borderBottom, r.outerTop, r.outerBottom);
    }
    if (c[RC_FRAME_INSIDE] > 0) {
        inside(r.innerLeft, r.innerRight, r.borderLeft, r.borderRight);
        inside(r.innerTop, r.innerBottom, r.borderTop, r.borderBottom);
    }
    st.frameOn = c[110] != 0 && (st.frameMasks != nullptr || c[RC_FRAME_OUTSIDE] != 0 ||
                                 c[RC_FRAME_BORDER] != 0 || c[RC_FRAME_INSIDE] != 0);
    // Names the same switches and controls that ApplyBlendsAndFade tests; a new fade control there
    // needs adding here as well.
    st.blendOrFade = f.flags.maskOn || f.flags.brushOn || c[101] != 0 || c[203] != 0 || c[204] != 0 ||
                     c[205] != 0 || c[241] != 0;
}

static void SetLaterPasses(KernelFrame &f)
{
    StageSetup &st = f.stages;
    const int *c = f.controls;
    // Accepts a plane only if its size, channel count and cell size fit this render, so one left
    // from another render is not picked up.
    auto plane = [&](int slot, int channels) -> const void * {
        return gArrays.data[slot] && gArrays.width[slot] == f.w && gArrays.height[slot] == f.h &&
                       gArrays.channels[slot] >= channels && gArrays.cellBytes[slot] == f.cellBytes
                   ? gArrays.data[slot]
                   : nullptr;
    };
    st.luminancePlane = plane(ARRAY_LUMINANCE_PLANE, 1);
    st.glowPlane = plane(ARRAY_GLOW_PLANE, 1);
    st.dynamicBump = gArrays.data[ARRAY_DYNAMIC_BUMP] && gArrays.width[ARRAY_DYNAMIC_BUMP] >= 256
                         ? (const uint8_t *)gArrays.data[ARRAY_DYNAMIC_BUMP]
                         : nullptr;
    // Needs a cell for each value 0..maxValue, because ApplyDiffusionGlow looks up the blurred
    // value after limiting it to that range.
    st.diffusionCurve = gArrays.data[ARRAY_DIFFUSION_CURVE] &&
                                gArrays.width[ARRAY_DIFFUSION_CURVE] == f.maxValue + 1 &&
                                gArrays.cellBytes[ARRAY_DIFFUSION_CURVE] == f.cellBytes
                            ? gArrays.data[ARRAY_DIFFUSION_CURVE]
                            : nullptr;
    const int kind = c[RC_DIFFUSION_MASK];
    st.diffusionMask = GradientGeometry();
    // The kinds count from 1 here, whereas type 1 of the grad in SetToning is the middle band.
    // Other values keep the default geometry set just before.
    if (kind == 1 || kind == 2)
        st.diffusionMask = LinearGradient(f, kind == 1 ? GRADIENT_LINEAR : GRADIENT_LINEAR_MIDDLE, c[274], c[275],
                                          kind == 1 ? 512 : 256, c[277]);
    else if (kind == 3)
        st.diffusionMask = CircularGradient(f, c[274], c[275], c[277], c[276], 2);
    // The tone is converted to the pixel scale, so 128 becomes 16448 in 16 bits. The band's ends
    // are not limited and may lie outside the pixel range.
    const int tone = f.sixteenBit ? c[33] * 32768 / 255 : c[33];
    const int half = f.depthScale * c[32];
    st.glowLo = tone - half;
    st.glowHi = tone + half;
}

static void SetAging(KernelFrame &f)
{
    const int *c = f.controls;
    AgingPixelState &a = f.stages.aging;
    a = AgingPixelState();
    a.mid = f.halfValue;
    a.max = f.maxValue;
    a.step = f.depthScale;
    a.colourRed = SwatchChannel(c[301], 0) * f.depthScale;
    a.colourGreen = SwatchChannel(c[301], 1) * f.depthScale;
    a.colourBlue = SwatchChannel(c[301], 2) * f.depthScale;
    const int big = f.imageWidth > f.imageHeight ? f.imageWidth : f.imageHeight;
    // The pattern scale follows the longer image side: 4000 pixels with c[167] = 20 give R = 200.
    // Multiplying by the zoom keeps the pattern's size relative to the image in a zoomed render,
    // and R of 1 or less counts as 1.
    const double R = (double)big * (c[167] * 2) / 800;
    a.frequency = f.zoom / (R > 1 ? R : 1.0);
    // Runs from 1 at c[242] = 0 to 4.9 at 100.
    a.persistence = c[242] * 39 / 1000.0 + 1;
    a.type = c[298];
    a.reduction = c[263];
    a.intensity = c[RC_AGING];
    a.invert = c[299];
    a.hard = c[302];
    a.octaves = c[55] > 0 ? c[55] : 0;
    int x0, y0;
    CrossCentreOfRender(f, 0, &x0, &y0);
    f.stages.agingCentreX = x0 / f.zoom;
    f.stages.agingCentreY = y0 / f.zoom;
}

void PrepareLaterStages(KernelFrame &f)
{
    // The reset comes first because the setters skip fields of effects that are off; without it,
    // values of an earlier call would remain.
    f.stages = StageSetup();
    SetMaskAndBrush(f);
    SetToning(f);
    SetFinishing(f);
    SetLaterPasses(f);
    if (f.flags.aging)
        SetAging(f);
}

void InitAgingNoise(const KernelFrame &) { InitGradientNoise(); }

void BeginStageRow(const KernelFrame &f, KernelPart &part)
{
    // fresh grain is drawn from a generator seeded per row, so that the picture does not
    // depend on how many parts rendered it
    if (f.flags.grain && f.grainSize <= 19)
        SeedRandom((unsigned)part.y * 4095u + f.renderSeed);
    // A maximum of 0 marks a part that has no aging state yet. The shared state is copied on its
    // first row only, so each part works on its own copy and keeps it from row to row.
    if (f.flags.aging && part.aging.max == 0)
        part.aging = f.stages.aging;
}
