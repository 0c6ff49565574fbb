/*
 * Condenses the controls of a render into one record of switches, colours, levels and band
 * geometry. ReadKernelSetup fills the part that needs only controls, area values and product
 * tables; ReadKernelTables later adds weights, finishing values and lookup rows, using the frame
 * and grain size left by the first call. Both write into the caller's KernelSetup, whose area
 * fields must already be set.
 */
#include "products/colour_effects/kernel_setup.h"
#include "products/colour_effects/render_arrays.h"
#include "products/colour_effects/false_color_table.h"
#include "products/effects/render/effects_render_state.h"
#include "imaging/arrays.h"
#include "imaging/colour.h"
#include "imaging/pixels.h"

bool CurveIsIdentity(int g)
{
    if (!gArrays.data[ARRAY_CURVE_POINTS])
        return true;
    return GetArrayCell(ARRAY_CURVE_POINTS, 0, 0, g) == 0 && GetArrayCell(ARRAY_CURVE_POINTS, 0, 1, g) == 0 &&
           GetArrayCell(ARRAY_CURVE_POINTS, 1, 0, g) == EFFECTS_CURVE_RANGE &&
           GetArrayCell(ARRAY_CURVE_POINTS, 1, 1, g) == EFFECTS_CURVE_RANGE;
}

bool MainGroupIsActive(const int *c, int g)
{
    for (int n : kMainGroupSliders[g])
        if (c[n] != 0)
            return true;
    return !CurveIsIdentity(g);
}

// ------------------------------------------------------------------ activity

static void ReadActivity(KernelSetup &k)
{
    const int *c = k.controls;
    k.anyMainActive = false;
    for (int g = 0; g < MAIN_GROUPS; g++) {
        k.mainActive[g] = MainGroupIsActive(c, g);
        k.anyMainActive = k.anyMainActive || k.mainActive[g];
    }
    // One non-zero cell among the four adjustment columns of any slot is enough; a slot's
    // tolerance in column 4 does not count as activity.
    k.selectiveActive = false;
    for (int s = 0; s < SELECTIVE_SLOTS; s++)
        for (int col = 0; col < 4; col++)
            if (GetArrayCell(ARRAY_SELECTION_SLOTS, s, col, 0) != 0)
                k.selectiveActive = true;

    k.colorshiftActive = c[RC_COLORSHIFT] != 0;
    // Each comparison yields 0 or 1, so the count runs from 0 to 3.
    k.polarizerCount = (c[RC_SKY] != 0) + (c[RC_SKIN] != 0) + (c[RC_FOLIAGE] != 0);
    k.polarizerOn = k.polarizerCount > 0;
    k.ndGradOn = c[RC_ND_BRIGHTNESS] != 0 || c[RC_ND_CONTRAST] != 0;
    k.gradAmount = c[RC_GRAD];
    k.fx1Active = c[RC_WARMTH] != 0 || c[RC_TINT] != 0 || c[RC_SUMMER] != 0 || c[RC_COLORSHIFT] != 0 ||
                  k.polarizerOn || c[RC_POLARIZER_BRIGHTNESS] != 0 || c[RC_GRAD] != 0 || k.ndGradOn;

    k.showMask = c[RC_SHOW_MASK] != 0;
    k.showBrush = c[RC_SHOW_BRUSH] != 0;
    // Showing the mask or the brush switches off the glow, diffusion and paper passes and counts
    // as a reason to run pass 1.
    const bool display = k.showMask || k.showBrush;
    k.diffusionOn = c[RC_DIFFUSION] > 0;
    k.diffusionShaped = k.diffusionOn && c[RC_DIFFUSION_SHAPE] != 0;
    k.glowOn = c[RC_GLOW] > 0;
    k.glowDiffusionPass = (k.diffusionOn || k.glowOn) && !display;
    k.paperPass = c[RC_PAPER] != 0 && !display;
    k.grainAmount = c[RC_GRAIN];
    k.vignetteAmount = c[RC_VIGNETTE];
    k.frameOn = c[RC_FRAME] != 0 && (c[RC_FRAME_OUTSIDE] != 0 || c[RC_FRAME_BORDER] != 0 || c[RC_FRAME_INSIDE] != 0);
    k.frameTextured = FrameIsTextured(c);

    // Grain, vignette and frame start pass 1 only when no later pass runs. Grain alone makes pass
    // 1 active; grain with paper does not, unless another effect asks for it.
    const bool laterPass = k.paperPass || k.glowDiffusionPass;
    // A Main fade of -100 drops pass 1 whatever else is set, the mask display included; only an
    // active frame lets the other conditions decide.
    if (c[RC_FADE_MAIN] == -100 && !k.frameOn)
        k.pass1Active = false;
    else
        k.pass1Active = k.fx1Active || k.selectiveActive || k.anyMainActive || display ||
                        ((k.grainAmount != 0 || k.vignetteAmount != 0 || k.frameOn) && !laterPass);
    k.multiView = k.sideBySide;
}

// ------------------------------------------------------------------ colours and levels

// The colour of (h, s, l) on the 0..255 scale with its sum, a divisor of the stages (never 0).
static ShiftColour HslColour(int h, int s, int l)
{
    int rgb[3];
    ConvertHslToRgbPlainOn(255, h, s, l, rgb);
    const int sum = rgb[0] + rgb[1] + rgb[2];
    return {rgb[0], rgb[1], rgb[2], sum != 0 ? sum : 1};
}

// Brings 0..255 components to the render's depth: with a scale of 128, a component of 200 becomes
// 25600.
static void ScaledColour(int colour, int scale, int out[3])
{
    out[0] = GetRed((uint32_t)colour) * scale;
    out[1] = GetGreen((uint32_t)colour) * scale;
    out[2] = GetBlue((uint32_t)colour) * scale;
}

static void ReadColours(KernelSetup &k)
{
    const int *c = k.controls;
    const int d = k.depthScale, h = k.halfValue;
    int hsl[3];
    const int colour = c[RC_COLOR_COLOUR];
    ConvertRgbToHslPlainOn(255, GetRed((uint32_t)colour), GetGreen((uint32_t)colour), GetBlue((uint32_t)colour), hsl);
    // The lightness is halved in integers, so 201 becomes 100; hue and saturation stay as they
    // were.
    ConvertHslToRgbPlainOn(255, hsl[0], hsl[1], hsl[2] / 2, k.colorHalfLight);

    // Type 2 gives row 0 and type 3 gives row 3, the first rows of TechniColor and Infra Red.
    // Lower types give a negative number, which is no row of the table.
    k.falseColorRow = 3 * c[RC_COLORSHIFT_TYPE] - 6;
    k.falseColor = FalseColorTable();
    const int hue[3] = {c[RC_SHIFT_RED_HUE], c[RC_SHIFT_GREEN_HUE], c[RC_SHIFT_BLUE_HUE]};
    const int sat[3] = {c[RC_SHIFT_RED_SAT], c[RC_SHIFT_GREEN_SAT], c[RC_SHIFT_BLUE_SAT]};
    for (int i = 0; i < 3; i++) k.shiftColour[i] = HslColour(64 - hue[i], 4 * sat[i] + 128, 128);
    // Each slider turns its base hue (red 0, green 85, blue 170) backwards, and the sum is wrapped
    // on a circle of 255. Red 10 gives 245, green 100 gives 340 - 100 = 240, and blue -100 gives
    // 100 - 85 = 15.
    k.shiftHue[0] = HslColour(-hue[0] < 0 ? -hue[0] + 255 : -hue[0], 255, 128);
    k.shiftHue[1] = HslColour(-hue[1] < -85 ? 340 - hue[1] : 85 - hue[1], 255, 128);
    k.shiftHue[2] = HslColour(-hue[2] > 85 ? -hue[2] - 85 : 170 - hue[2], 255, 128);

    // Maps Warmth -100..100 to 0..255 before scaling by depth. The division truncates, so Warmth 0
    // gives 127 and its mirror, 255 - 127, is 128.
    const int W = d * ((c[RC_WARMTH] + 100) * 255 / 200);
    k.warmthLevel = W;
    // Half a value either side of the level, then of its mirror. The first pair is stored lower
    // bound first, the second pair and the tint bounds upper bound first.
    k.warmthBounds[0] = W - h;
    k.warmthBounds[1] = W + h;
    k.warmthBounds[2] = 255 * d - W + h;
    k.warmthBounds[3] = 255 * d - W - h;
    k.tintBounds[0] = (128 - c[RC_TINT]) * d + h;
    k.tintBounds[1] = (128 - c[RC_TINT]) * d - h;
    k.polarizerGain = 2 * c[RC_POLARIZER_BRIGHTNESS] + 129;
    k.grainSize = GrainSizeOfRender(k);
    ScaledColour(c[RC_GRAD_COLOUR_1], d, k.gradColour[0]);
    ScaledColour(c[RC_GRAD_COLOUR_2], d, k.gradColour[1]);
    ScaledColour(c[RC_GRAD_COLOUR_3], d, k.gradColour[2]);
    ScaledColour(c[RC_GLOW_COLOUR], d, k.glowColour);
}

// ------------------------------------------------------------------ geometry

// A band that is linear narrow (/256), linear (/512) or circular, by the type control.
static BandGeometry Band(const KernelSetup &k, int position, int density, int angle, bool narrow, bool circular)
{
    // A circular band takes both sides of the area and ignores narrow; a linear one is given the
    // height only.
    return circular ? CircularBand(k.areaWidth, k.areaHeight, position, density, angle)
                    : LinearBand(k.areaHeight, position, density, angle, narrow);
}

static void ReadGeometry(KernelSetup &k)
{
    const int *c = k.controls;
    // The band fields are written only while their effect is on, so they hold nothing meaningful
    // unless gradAmount, ndGradOn or diffusionShaped is set.
    if (c[RC_GRAD] != 0) {
        const int type = c[RC_GRAD_TYPE];
        // Type 4 is the separator row of the list, which GradTypeCommand replaces with 3 or 5, so
        // the circular types begin at 5.
        k.gradCircular = type >= 5;
        k.gradMiddle = type == 1;
        k.gradBand = Band(k, c[RC_GRAD_OFFSET], c[RC_GRAD_DENSITY], c[RC_GRAD_ROTATION], type == 1, k.gradCircular);
    }
    if (k.ndGradOn) {
        const int type = c[RC_ND_TYPE];
        k.ndGradCircular = type >= 2;
        k.ndGradMiddle = type == 1;
        k.ndGradBand = Band(k, c[RC_ND_OFFSET], c[RC_ND_DENSITY], c[RC_ND_ROTATION], type == 1, k.ndGradCircular);
    }
    if (k.diffusionShaped) {
        const int type = c[RC_DIFFUSION_SHAPE];
        // Shape 0 means no shape and never gets here, so the numbering sits one higher than
        // ND-Grad's: 2 is the middle band and 3 upwards is circular.
        k.diffusionCircular = type >= 3;
        k.diffusionMiddle = type == 2;
        k.diffusionBand = Band(k, c[RC_DIFFUSION_OFFSET], c[RC_DIFFUSION_DENSITY], c[RC_DIFFUSION_ROTATION], type == 2,
                               k.diffusionCircular);
    }
    for (int i = 0; i < EFFECTS_CROSS_CENTRES; i++) {
        int x, y;
        CrossCentreOfRender(k, i, &x, &y);
        // The centres are offsets from the middle of the area, reduced by the zoom: x = 100 at
        // zoom 2 in an area 800 wide lands at 400 + 50 = 450.
        k.crossCentre[i][0] = k.areaWidth / 2 + x / k.zoom;
        k.crossCentre[i][1] = k.areaHeight / 2 + y / k.zoom;
    }
    k.portrait = k.imageWidth < k.imageHeight;
    k.frame = ComputeFrameGeometry(c, k.areaWidth, k.areaHeight, k.imageWidth, k.imageHeight, k.zoom);
}

static void CopySelectiveSlots(KernelSetup &k)
{
    for (int s = 0; s < SELECTIVE_SLOTS; s++) {
        for (int col = 0; col < 4; col++) k.slotAdjust[s][col] = GetArrayCell(ARRAY_SELECTION_SLOTS, s, col, 0);
        // The common tolerance control is added to the slot's own before clamping, so 30 + 80 ends
        // at 90 and 10 - 40 at 0.
        const int tolerance = GetArrayCell(ARRAY_SELECTION_SLOTS, s, 4, 0) + k.controls[RC_SELECT_TOLERANCE];
        k.slotTolerance[s] = ClampInt(tolerance, 0, 90);
        for (int col = 0; col < RANGE_COLUMNS; col++)
            k.slotRange[s][col] = GetArrayCell(ARRAY_SELECTION_RANGES, s, col, 0);
    }
}

void ReadKernelSetup(KernelSetup &k)
{
    k.inverseScale = k.sixteenBit ? 1 : 128;
    // Activity has to come first: ReadGeometry tests ndGradOn and diffusionShaped, and the slot
    // copy below depends on selectiveActive. Without an active slot, the slot fields are left
    // unwritten.
    ReadActivity(k);
    ReadColours(k);
    ReadGeometry(k);
    if (k.selectiveActive)
        CopySelectiveSlots(k);
}

// The data of a lookup array of rows rows of maxValue + 1 cells of cellBytes, or null.
static const void *LookupRows(const KernelSetup &k, int slot, int rows, int cellBytes)
{
    // The width must cover the values 0..maxValue exactly, and one channel without border keeps
    // row r at r * (maxValue + 1) cells from the start. Extra rows are accepted; a different cell
    // size is refused because the caller casts the pointer.
    if (!gArrays.data[slot] || gArrays.width[slot] != k.maxValue + 1 || gArrays.height[slot] < rows ||
        gArrays.channels[slot] != 1 || gArrays.cellBytes[slot] != cellBytes || gArrays.border[slot] != 0)
        return nullptr;
    return gArrays.data[slot];
}

void ReadKernelTables(KernelSetup &k)
{
    k.weights = ReadWeightSetup(k);
    // Needs the frame and grainSize stored by ReadKernelSetup, so that call must come before this
    // one.
    k.finishing = ReadFinishingSetup(k, k.frame, k.grainSize);
    // The Main rows hold 32-bit cells at both depths, while the rows below use the render's own
    // cell size. All these pointers refer straight to the data in gArrays, so the arrays must stay
    // in place while the record is used.
    k.mainRows = (const int32_t *)LookupRows(k, ARRAY_MAIN_LOOKUPS, MAIN_GROUPS, CELL_I32);
    k.selectiveRows = LookupRows(k, ARRAY_SELECTIVE_LOOKUPS, SELECTIVE_SLOTS, k.cellBytes);
    k.gradRow = LookupRows(k, ARRAY_GRAD_LOOKUP, 1, k.cellBytes);
    k.ndGradRow = LookupRows(k, ARRAY_ND_GRAD_LOOKUP, 1, k.cellBytes);
    k.diffusionRow = LookupRows(k, ARRAY_DIFFUSION_LOOKUP, 1, k.cellBytes);
}
