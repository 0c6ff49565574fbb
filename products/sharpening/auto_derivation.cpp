// Keenwick's Auto derivation. Every factor below is a percentage applied as v * p / 100 with
// the integer division truncating toward zero, in the order the steps give; the tables are
// indexed by the item of the combo box they follow (separator items carry no factor).
#include "products/sharpening/auto_derivation.h"
#include "products/sharpening/control_ids.h"
#include "products/sharpening/product_texts.h"
#include "framework/events.h"

#include <stdio.h>
#include <initializer_list>

namespace {

enum {
    SHARPNESS = 92, SURFACE = 93, DETAILS = 91, CAPTURE_SHARPNESS = 190, CAPTURE_SURFACE = 191,
    OUTPUT_SHARPNESS = 192, DISPLAY = 60, SOURCE = 57, TYPE = 95, PRINT_RESOLUTION = 53,
    IMAGE_RESOLUTION = 184, SCREEN = 49, HALFTONE_RULE = 62, HALFTONE_PAPER = 51, INKJET_PAPER = 46,
    INKJET_RESOLUTION = 55, INKJET_IMAGE_RESOLUTION = 84, EFFECT = 131, UNSHARPNESS = 133,
    EFFECT_DETAILS = 135, EFFECT_MASK = 137, PRINT_SIZE_LABEL = 83, INFO_LABEL = 206,
    CAL_DISPLAY = 218, CAL_CONTONE = 220, CAL_HALFTONE = 221, CAL_INKJET = 222,
    // These two are items of KW_OUTPUT, not control numbers. The inkjet tests in this file are
    // written as output >= OUTPUT_INKJET, so items from 5 up take the inkjet path, and item 7 gets
    // its own corrections on top.
    OUTPUT_INKJET = 5, OUTPUT_INKJET_EPSON = 7,
    SILENT = -123456,
};

// A factor table by item; 0 marks an item without one (a separator), which leaves v.
struct Factors {
    // Shorter initializers are filled with zeros, so an item past the end of a table leaves v
    // unchanged, just as a separator does.
    int p[10];
};
// Multiplies before dividing: Apply(150, kPrintLevel, 4) is 150 * 133 / 100 = 199. Chained calls
// truncate at each step, so reordering them can shift a result by a point or more.
int Apply(int v, const Factors &f, int item)
{
    if (item < 0 || item >= 10 || f.p[item] == 0)
        return v;
    return v * f.p[item] / 100;
}
// Unlike Apply, an item outside the table gives the caller's fallback here, which also covers a
// negative item.
int Pick(const int *values, int count, int item, int otherwise)
{
    return item >= 0 && item < count ? values[item] : otherwise;
}

// Both source tables follow the same SOURCE combo box, with the separator at item 4, and must stay
// aligned. Over items 0 to 3 the amount rises while the radius falls.
const Factors kSourceAmount = {{66, 75, 100, 110, 0, 133, 133, 125, 125}};
const Factors kSourceRadius = {{133, 125, 100, 80, 0, 110, 120, 133, 150}};
const Factors kDisplayType = {{145, 133, 125, 110, 100}};
const Factors kHalftonePaper = {{133, 120, 100, 80}};
const Factors kInkjetPaper = {{120, 115, 110, 105, 100, 95}};
// Sharpness levels 2..6 (Very Low .. Very High) for print and for display or capture.
const Factors kPrintLevel = {{0, 0, 43, 83, 133, 233, 433}};
// Level 4 is the neutral point for display and capture. Levels 0 and 1 would leave v at full
// strength here, so DeriveEdgeSharpen returns before using the table for them.
const Factors kDisplayLevel = {{0, 0, 33, 66, 100, 166, 266}};
const int kCalibration[] = {100, 50, 25, 0, -25, -33, -50};

bool IsCapturePass(int w) { return w == WORKFLOW_TWO_PASS_CAPTURE || w == WORKFLOW_THREE_PASS_CAPTURE; }
bool IsOutputPass(int w)
{
    // The one-pass Pro workflow counts as an output pass, while the classic one does not: it goes
    // by the Display and Print controls instead of the output device.
    return w == WORKFLOW_ONE_PASS_PRO || w == WORKFLOW_TWO_PASS_OUTPUT || w == WORKFLOW_THREE_PASS_OUTPUT;
}
bool SharpensNothing(int mode)
{
    return mode == MODE_UNSHARP_MASK || mode == MODE_SOFT_BLUR || mode == MODE_NOISE_REDUCTION ||
           mode == MODE_SPECIAL_EFFECT;
}
bool V1Logic(AutoControls &c) { return c.Get(KW_WORKFLOW) == WORKFLOW_ONE_PASS_CLASSIC && c.Get(KW_V1_LOGIC); }
// The sharpening is for print: not the Display radio, not the Display output, not a capture pass.
bool ForPrint(AutoControls &c)
{
    return !c.Get(DISPLAY) && c.Get(KW_OUTPUT) != OUTPUT_DISPLAY && !IsCapturePass(c.Get(KW_WORKFLOW));
}
// The level control of the workflow's pass; -1 when the workflow has none.
int LevelControl(int workflow)
{
    switch (workflow) {
    case WORKFLOW_ONE_PASS_CLASSIC:
    case WORKFLOW_ONE_PASS_PRO: return SHARPNESS;
    case WORKFLOW_TWO_PASS_CAPTURE:
    case WORKFLOW_THREE_PASS_CAPTURE: return CAPTURE_SHARPNESS;
    case WORKFLOW_TWO_PASS_OUTPUT:
    case WORKFLOW_THREE_PASS_OUTPUT: return OUTPUT_SHARPNESS;
    }
    return -1;
}

// The output devices' factor of the output passes.
int OutputFactor(AutoControls &c, int v)
{
    // The device factor comes first and the paper or display type second, both truncated. Halftone
    // with v = 100 and paper item 1 gives 166, then 166 * 120 / 100 = 199.
    const int output = c.Get(KW_OUTPUT);
    if (output == OUTPUT_DISPLAY)
        return Apply(v, kDisplayType, c.Get(TYPE));
    if (output == OUTPUT_CONTONE)
        return v * 133 / 100;
    if (output == OUTPUT_HALFTONE)
        return Apply(v * 166 / 100, kHalftonePaper, c.Get(HALFTONE_PAPER));
    if (output >= OUTPUT_INKJET)
        return Apply(v * 150 / 100, kInkjetPaper, c.Get(INKJET_PAPER));
    return v;
}

// The value is set before the event goes out, so a reaction that reads KW_METHOD finds Dual
// already in place.
void SwitchMethodToDual(AutoControls &c)
{
    c.Set(KW_METHOD, METHOD_DUAL);
    c.Dispatch(KW_METHOD, EV_COMMAND, 0);
}

// Median on with the reaction that counts the surface radius in whole pixels; when it was off.
void MedianOn(AutoControls &c)
{
    // When Median is already on no event is sent, so its reaction does not run a second time.
    if (!c.Get(KW_MEDIAN)) {
        c.Set(KW_MEDIAN, 1);
        c.Dispatch(KW_MEDIAN, EV_USER, 1);
    }
}

// The resolution named in a rule, or the fallback when the image gives none.
double Or(double resolution, double fallback) { return resolution > 0 ? resolution : fallback; }

// Indexed by the item of SCREEN and shared by the detail radius, the print size and the Softproof
// zoom; those callers fall back to 133.
const int kLpi[] = {65, 85, 120, 133, 150, 175, 300};

}   // namespace

// The percentage is truncated before it is added, which matters for negative choices:
// Calibrated(150, 5) is 150 + (-4950 / 100) = 150 - 49 = 101. An item outside the table adds
// nothing.
int Calibrated(int v, int item)
{
    return v + v * Pick(kCalibration, 7, item, 0) / 100;
}

// Returns 1 after writing KW_EDGE_SHARPEN and 0 when it leaves the control alone. The factors run
// in the order calibration, level, source, workflow share, device. Two-pass output to contone,
// unmeasured, at level 4 with neutral calibration and source: 150, 199, 199, 49, 65.
int DeriveEdgeSharpen(AutoControls &c, const AutoImage &image)
{
    if (SharpensNothing(c.Get(KW_MODE)))
        return 0;
    const int w = c.Get(KW_WORKFLOW);
    const int levelControl = LevelControl(w);
    if (levelControl < 0)
        return 0;
    const int level = c.Get(levelControl);
    if (level <= 1)
        return 0;
    const int m = image.measuredSharpness;
    // The test for 0 guards the divisions by m below; without a measurement, or with KW_EVALUATE
    // off, the fixed starting amounts are used.
    const bool evaluate = c.Get(KW_EVALUATE) && m != 0;
    if (V1Logic(c)) {
        if (m == 0)
            return 0;
        // 4000 / m is truncated before it is multiplied: m = 300 gives 13, so level 4 yields 39
        // for print and 26 for display. Level 2 on the display gives 0, which DeriveSurfaceSharpen
        // allows for.
        c.Set(KW_EDGE_SHARPEN, (c.Get(DISPLAY) ? level - 2 : level - 1) * (4000 / m));
        return 1;
    }
    int v;
    if (ForPrint(c)) {
        const int output = c.Get(KW_OUTPUT);
        // Outputs other than contone and halftone take the inkjet calibration, including a classic
        // print whose output is neither of the two.
        const int calibration = output == OUTPUT_CONTONE ? CAL_CONTONE : output == OUTPUT_HALFTONE ? CAL_HALFTONE : CAL_INKJET;
        v = Apply(Calibrated(evaluate ? 8000 / m : 150, c.Get(calibration)), kPrintLevel, level);
    } else {
        const bool capture = IsCapturePass(w);
        // The softer the measurement, the larger the start: m = 40 gives 200 for a capture pass
        // and 133 for display.
        v = evaluate ? (capture ? 8000 : 5333) / m : (capture ? 150 : 100);
        v = Apply(Calibrated(v, c.Get(CAL_DISPLAY)), kDisplayLevel, level);
    }
    if (w != WORKFLOW_ONE_PASS_CLASSIC)
        v = Apply(v, kSourceAmount, c.Get(SOURCE));
    if (w == WORKFLOW_ONE_PASS_CLASSIC && c.Get(KW_PRINT))
        v = v * 150 / 100;
    else if (IsCapturePass(w))
        v = v * 50 / 100;
    else if (w == WORKFLOW_TWO_PASS_OUTPUT)
        v = v * 25 / 100;
    else if (w == WORKFLOW_THREE_PASS_OUTPUT)
        v = v * 12 / 100;
    if (IsOutputPass(w))
        v = OutputFactor(c, v);
    // Set holds the value in the control's range, and DeriveSurfaceSharpen reads it back from the
    // control, so the surfaces follow the limited amount rather than v.
    c.Set(KW_EDGE_SHARPEN, v);
    return 1;
}

// Takes the surface amount as a fraction of KW_EDGE_SHARPEN, so the edge amount has to be derived
// first. Choices below 8 write an amount and a share; choices from 8 up turn to the median. A
// choice of 0 or 1 changes nothing.
int DeriveSurfaceSharpen(AutoControls &c, const AutoImage &image)
{
    if (SharpensNothing(c.Get(KW_MODE)))
        return 0;
    const int w = c.Get(KW_WORKFLOW);
    int level, choice;
    if (w == WORKFLOW_ONE_PASS_CLASSIC || w == WORKFLOW_ONE_PASS_PRO) {
        level = c.Get(SHARPNESS);
        choice = c.Get(SURFACE);
    } else if (IsCapturePass(w)) {
        level = c.Get(CAPTURE_SHARPNESS);
        choice = c.Get(CAPTURE_SURFACE);
    } else if (w == WORKFLOW_TWO_PASS_OUTPUT || w == WORKFLOW_THREE_PASS_OUTPUT) {
        level = c.Get(OUTPUT_SHARPNESS);
        // The output passes read no surface control. Choice 6 gives the surfaces the full edge
        // amount for print and three quarters of it, before the display type factor, on the
        // display.
        choice = 6;   // Very Strong
    } else {
        return 0;
    }
    if (choice <= 1)
        return 0;
    int e = c.Get(KW_EDGE_SHARPEN);
    // Clears what an earlier Soft choice left behind. The median path at the end sets it again.
    c.Set(KW_SOFTEN, 0);
    const int m = image.measuredSharpness;
    int v;
    if (V1Logic(c)) {
        if (m < 1)
            return 0;
        // At level 2 the edge amount is one unit of 4000 / m for print and 0 for the display, so
        // the fractions start from two units instead. Only the local e changes; KW_EDGE_SHARPEN
        // keeps its value.
        if (level == 2)
            e = 2 * (4000 / m);
        // Choices without a branch of their own, such as 4, take the final fraction. For the same
        // choice the display gets a quarter of e less than print: choice 5 is 7/8 here and 5/8
        // below.
        if (!c.Get(DISPLAY))
            v = choice == 2 || choice >= 8 ? e / 4 : choice == 3 ? e / 2 : choice == 5 ? 7 * e / 8 : choice == 6 ? e : 3 * e / 4;
        else
            v = choice == 2 || choice >= 8 ? 0 : choice == 3 ? e / 4 : choice == 5 ? 5 * e / 8 : choice == 6 ? 3 * e / 4 : e / 2;
    } else if (ForPrint(c)) {
        const int output = c.Get(KW_OUTPUT);
        v = 0;
        // Without a chosen output device or the Print control v stays 0. With e = 200, choice 4
        // gives 100, and a contone output outside the classic workflow brings it to 90.
        if (output > 1 || c.Get(KW_PRINT)) {
            v = choice == 3 ? e / 4 : choice == 4 ? e / 2 : choice == 5 ? 3 * e / 4 : choice == 6 ? e : 0;
            if (w != WORKFLOW_ONE_PASS_CLASSIC && output == OUTPUT_CONTONE)
                v = v * 90 / 100;
            else if (w != WORKFLOW_ONE_PASS_CLASSIC && output == OUTPUT_HALFTONE)
                v = v * 115 / 100;
        }
    } else {
        v = choice == 2 ? 0 : choice == 3 ? e / 8 : choice == 5 ? e / 2 : choice == 6 ? 3 * e / 4 : e / 4;
        if (w != WORKFLOW_ONE_PASS_CLASSIC)
            v = Apply(v, kDisplayType, c.Get(TYPE));
    }
    if (choice < 8) {
        c.Set(KW_SURFACE_SHARPEN, v);
        // The share is the surface amount in percent of e, 45 for v = 90 and e = 200.
        // UpdateSharpeningInfo turns it back into an amount for the Single method. The test keeps
        // an edge amount of 0 from dividing.
        c.Set(KW_SURFACE_SHARE, e != 0 ? v * 100 / e : 0);
        return 1;
    }
    // Soft and Very Soft: the surfaces are smoothed by the median instead
    if (c.Get(KW_METHOD) != METHOD_DUAL)
        SwitchMethodToDual(c);
    c.Set(KW_SURFACE_SHARPEN, 0);
    c.Set(KW_MEDIAN, 1);
    // Sent even when Median was already on, unlike in MedianOn, and with the value 0. The radius
    // is set afterwards so that 4 stands whatever the reaction does to that control.
    c.Dispatch(KW_MEDIAN, EV_USER, 0);
    c.Set(KW_SURFACE_RADIUS, 4);
    c.Set(KW_SOFTEN, choice == 8 ? 50 : 100);
    return 1;
}

// The radius is in tenths of a pixel, as UpdateSharpeningInfo shows it. For print, details item 6
// with source item 0 gives 30 * 133 / 100 = 39, or 3.9 pixels. Items 0 and 1 give the same middle
// value as item 4.
int GetSourceDetailRadius(AutoControls &c)
{
    static const int kPrint[] = {15, 15, 5, 10, 15, 20, 30};
    static const int kScreen[] = {7, 7, 2, 5, 7, 10, 15};
    const int w = c.Get(KW_WORKFLOW);
    // Workflow 0 is judged by the Display control and the later ones by the output device, so a
    // leftover setting of the other control does not count here.
    const bool display = (w >= 1 && c.Get(KW_OUTPUT) == OUTPUT_DISPLAY) || (w == 0 && c.Get(DISPLAY));
    const bool print = !display && !IsCapturePass(w);
    const int r = print ? Pick(kPrint, 7, c.Get(DETAILS), 15) : Pick(kScreen, 7, c.Get(DETAILS), 7);
    return Apply(r, kSourceRadius, c.Get(SOURCE));
}

// Gives the radius the output device calls for, in tenths of a pixel, or 0 when no device applies.
// In the one-pass workflows DeriveRadii then falls back on the source radius, since it takes the
// larger of the two.
int GetOutputDetailRadius(AutoControls &c, const AutoImage &image)
{
    const int w = c.Get(KW_WORKFLOW);
    const int output = c.Get(KW_OUTPUT);
    if ((w >= 1 && output == OUTPUT_DISPLAY) || (w == 0 && c.Get(DISPLAY))) {
        static const int kByType[] = {7, 7, 6, 5, 5};
        return w >= 1 ? Pick(kByType, 5, c.Get(TYPE), 5) : 5;
    }
    if ((w >= 1 && output >= OUTPUT_INKJET) || (w == 0 && c.Get(KW_PRINT))) {
        if (w == 0)
            return 15;
        static const int kByPrinter[] = {25, 20, 15, 12, 10};
        const int base = Pick(kByPrinter, 5, c.Get(INKJET_RESOLUTION), 15);
        static const Factors kByImage = {{0, 50, 75, 100, 133, 166}};
        const int item = c.Get(INKJET_IMAGE_RESOLUTION);
        // Item 0 means the image's own resolution, scaled against 300 ppi: 240 ppi with base 15
        // gives 12. It is handled apart because Apply would read the table's 0 as no change.
        int r = item == 0 ? (int)image.resolution * base / 300 : Apply(base, kByImage, item);
        if (output == OUTPUT_INKJET_EPSON)
            r = r * 95 / 100;
        return r;
    }
    if (w >= 1 && output == OUTPUT_CONTONE) {
        static const int kA[] = {25, 20, 18, 15, 13, 10};
        static const int kDpi[] = {80, 150, 200, 300, 400, 500};
        static const int kPpi[] = {0, 80, 150, 200, 300, 400, 500};
        const int item = c.Get(PRINT_RESOLUTION);
        const int a = Pick(kA, 6, item, 15), dpi = Pick(kDpi, 6, item, 300);
        const int imageItem = c.Get(IMAGE_RESOLUTION);
        const int ppi = imageItem == 0 ? (int)image.resolution : Pick(kPpi, 7, imageItem, 300);
        const int r = ppi * a / dpi;
        // Keeps the result between 0.3 and 3 pixels. An image of 72 ppi at print item 5 gives 72 *
        // 10 / 500 = 1, raised to 3; an image without a resolution ends at 3 too.
        return r < 3 ? 3 : r > 30 ? 30 : r;
    }
    if (w >= 1 && output == OUTPUT_HALFTONE) {
        static const int kBase[] = {30, 25, 19, 17, 15, 12, 10};
        const int item = c.Get(SCREEN);
        const int lpi = Pick(kLpi, 7, item, 133), base = Pick(kBase, 7, item, 17);
        switch (c.Get(HALFTONE_RULE)) {
        // Scales the base by how far the image departs from two pixels per screen line: 300 ppi at
        // 133 lpi with base 17 is 5100 / 266 = 19. Rule 2 stands for 1.5 pixels per line, hence
        // three quarters of the base.
        case 0: return (int)image.resolution * base / (2 * lpi);
        case 2: return 3 * base / 4;
        default: return base;
        }
    }
    return 0;
}

// Fills the edge and surface radii and the adaptive range from the details choice, and may switch
// Single to Dual. With details at 0 or 1 the radii stay as they are.
int DeriveRadii(AutoControls &c, const AutoImage &image)
{
    const int details = c.Get(DETAILS);
    if (details <= 1)
        return 0;
    if (V1Logic(c)) {
        // The V1 radii grow with the shorter side of the image: 1536 pixels give d = 2, so details
        // item 4 yields 9 * 2 = 18.
        const double d = (image.width < image.height ? image.width : image.height) / 768.0;
        static const double kScale[] = {1, 5, 9, 15, 20};
        const int r = (int)(kScale[details - 2 < 5 ? details - 2 : 4] * d);
        c.Set(KW_RADIUS, r);
        // With Median on, the surface radius counts whole pixels instead of tenths, hence the
        // division by 10.
        c.Set(KW_SURFACE_RADIUS, c.Get(KW_MEDIAN) ? r / 10 : r);
        if (c.Get(KW_METHOD) == METHOD_ADAPTIVE) {
            c.Set(KW_MIN_RADIUS, r);
            c.Set(KW_MAX_RADIUS, r);
        }
        return 1;
    }
    const int w = c.Get(KW_WORKFLOW);
    int rs = 0, rm = 0;
    if (w == WORKFLOW_ONE_PASS_CLASSIC || w == WORKFLOW_ONE_PASS_PRO) {
        rs = GetSourceDetailRadius(c);
        const int ro = GetOutputDetailRadius(c, image);
        rm = rs > ro ? rs : ro;
        // Single has one radius for edges and surfaces, so a wider output radius can take effect
        // only after the switch to Dual.
        if (rs < ro && c.Get(KW_METHOD) == METHOD_SINGLE)
            SwitchMethodToDual(c);
    } else if (IsCapturePass(w)) {
        rs = rm = GetSourceDetailRadius(c);
    } else if (w == WORKFLOW_TWO_PASS_OUTPUT || w == WORKFLOW_THREE_PASS_OUTPUT) {
        rs = rm = GetOutputDetailRadius(c, image);
    }
    // Without a chosen output the surface radius, and the bound that would come from rm, keep
    // their present values.
    const bool output = c.Get(KW_OUTPUT) > 1;
    c.Set(KW_RADIUS, rs);
    if (output)
        c.Set(KW_SURFACE_RADIUS, rm);
    // rm is never smaller than rs, so the other branch handles equal radii and the minimum is not
    // set above the maximum.
    if (rs < rm) {
        c.Set(KW_MIN_RADIUS, rs);
        if (output)
            c.Set(KW_MAX_RADIUS, rm);
    } else {
        if (output)
            c.Set(KW_MIN_RADIUS, rm);
        c.Set(KW_MAX_RADIUS, rs);
    }
    return 1;
}

namespace {

// One effect of the creative pass: the amounts it sets from A and the radii by Details.
enum AmountKind { SHARPEN_SOME, SHARPEN_EDGES, SHARPEN_ALL, SOFTEN_FOCUS, SOFTEN_FOG, SOFTEN_PLAIN };
// Names the controls that receive the radius from the effect's row; MEDIAN_SURFACE also turns
// Median on.
enum RadiiKind { ALL_RADII, SURFACE_AND_WIDTH, SURFACE_WIDTH_HALF_EDGE, MEDIAN_SURFACE };
struct EffectRow {
    int effect;
    AmountKind amounts;
    RadiiKind radii;
    // Indexed by the details item minus 2. Values are tenths of a pixel, except in MEDIAN_SURFACE
    // rows, where they are whole pixels: effect 7 has 4 to 16 where effect 6 has 40 to 160.
    int byDetails[5];   // Very Fine .. Very Rough
};
// Effect 5 has no row, so choosing it sets no amounts or radii. Numbers above 5 are treated as
// softening by ApplyEffectChoices, and new rows must keep to that split.
const EffectRow kEffects[] = {
    {0, SHARPEN_SOME, ALL_RADII, {0, 1, 2, 4, 5}},
    {1, SHARPEN_EDGES, ALL_RADII, {0, 5, 10, 15, 20}},
    {2, SHARPEN_SOME, ALL_RADII, {80, 100, 120, 140, 160}},
    {3, SHARPEN_ALL, ALL_RADII, {0, 5, 10, 20, 40}},
    {4, SHARPEN_SOME, ALL_RADII, {0, 2, 5, 7, 10}},
    {6, SOFTEN_FOCUS, SURFACE_AND_WIDTH, {40, 60, 80, 120, 160}},
    {7, SOFTEN_FOCUS, MEDIAN_SURFACE, {4, 6, 8, 12, 16}},
    {8, SOFTEN_FOG, SURFACE_WIDTH_HALF_EDGE, {40, 60, 80, 120, 160}},
    {9, SOFTEN_PLAIN, SURFACE_AND_WIDTH, {40, 60, 80, 120, 160}},
    {10, SOFTEN_PLAIN, MEDIAN_SURFACE, {3, 6, 8, 12, 16}},
};

// The amount a and the level come from ApplyEffectChoices, which admits levels 2 to 6; the grain
// table below relies on that. SHARPEN_SOME with a = 50 sets edges to 50, surfaces to 12 and the
// share to 25.
void ApplyAmounts(AutoControls &c, const EffectRow &row, int a, int level)
{
    switch (row.amounts) {
    case SHARPEN_SOME:
    case SHARPEN_EDGES:
    case SHARPEN_ALL:
        c.Set(KW_EDGE_SHARPEN, a);
        c.Set(KW_SURFACE_SHARPEN, row.amounts == SHARPEN_SOME ? a / 4 : row.amounts == SHARPEN_ALL ? a : 0);
        c.Set(KW_SURFACE_SHARE, row.amounts == SHARPEN_SOME ? 25 : row.amounts == SHARPEN_ALL ? 100 : 0);
        if (row.effect == 4) {   // Grain Sharp
            static const int kGrain[] = {10, 20, 33, 50, 66};
            c.Set(KW_GRAIN_DISTRIBUTION, GRAIN_CHOICE_GAUSSIAN);
            c.Set(KW_GRAIN_INTENSITY, kGrain[level - 2]);
        }
        break;
    default:
        // Fog sharpens the edges while it softens: at level 4, a = 33 gives an edge amount of 165.
        // The other softening effects clear the edge amount.
        c.Set(KW_EDGE_SHARPEN, row.amounts == SOFTEN_FOG ? 5 * a : 0);
        c.Set(KW_SURFACE_SHARPEN, 0);
        c.Set(KW_SOFTEN, a);
        if (row.amounts != SOFTEN_PLAIN)
            c.Set(KW_EQUALIZE, -100);
        if (row.effect == 10)
            c.Set(KW_NOISE_REMOVE, 100);
        break;
    }
}

void ApplyRadii(AutoControls &c, const EffectRow &row, int r)
{
    switch (row.radii) {
    case ALL_RADII:
        for (int n : {KW_RADIUS, KW_SURFACE_RADIUS, KW_MIN_RADIUS, KW_MAX_RADIUS})
            c.Set(n, r);
        break;
    case SURFACE_AND_WIDTH:
    case SURFACE_WIDTH_HALF_EDGE:
        c.Set(KW_SURFACE_RADIUS, r);
        c.Set(KW_WIDTH, r);
        if (row.radii == SURFACE_WIDTH_HALF_EDGE)
            c.Set(KW_RADIUS, r / 2);
        break;
    case MEDIAN_SURFACE:
        // Median goes on before the radius is written, so r is what remains after the reaction has
        // run.
        MedianOn(c);
        c.Set(KW_SURFACE_RADIUS, r);
        break;
    }
}

// The mask choice: which tones or colours the creative effect leaves alone.
void ApplyMask(AutoControls &c, int mask)
{
    if (mask < 2)
        return;
    // Mask 2 clears both tonal protections, 3 protects the shadows and 4 the highlights. The
    // colour masks from 5 up clear them as well, and masks 0 and 1 leave everything untouched.
    const int highlights = mask == 4 ? 128 : 0, shadows = mask == 3 ? 128 : 0;
    c.Set(KW_HIGHLIGHTS, highlights);
    c.Set(KW_SHADOWS, shadows);
    // The tolerances are zeroed first, so that after a change of mask only the chosen colour is
    // protected.
    c.Set(KW_PROTECT_TOLERANCE_1, 0);
    c.Set(KW_PROTECT_TOLERANCE_2, 0);
    c.Set(KW_PROTECT_TOLERANCE_3, 0);
    struct Colour {
        int mask, box, tolerance, colour, amount;
    } static const kColours[] = {
        {5, KW_PROTECT_COLOUR_1, KW_PROTECT_TOLERANCE_1, 185 | 166 << 8 | 150 << 16, 33},   // skin
        {6, KW_PROTECT_COLOUR_2, KW_PROTECT_TOLERANCE_2, 160 | 190 << 8 | 225 << 16, 50},   // sky
        {7, KW_PROTECT_COLOUR_3, KW_PROTECT_TOLERANCE_3, 120 | 140 << 8 | 70 << 16, 50},    // trees
    };
    for (const Colour &k : kColours)
        if (k.mask == mask) {
            // The same number serves as the box's background and as its value. Red is in the
            // lowest byte, then green and blue, the order of a COLORREF.
            c.SetBackColour(k.box, k.colour);
            c.Set(k.box, k.colour);
            c.Set(k.tolerance, k.amount);
        }
}

}   // namespace

// Resets the creative settings, then writes the amounts and radii of the matching row. Level and
// details work separately: an item outside 2 to 6 skips its half. The mask is applied even when
// neither is chosen.
int ApplyEffectChoices(AutoControls &c)
{
    const int effect = c.Get(EFFECT), level = c.Get(UNSHARPNESS), details = c.Get(EFFECT_DETAILS);
    const bool softening = effect > 5;
    if (level > 0 || details > 0) {
        c.Set(KW_SOFTEN, 0);
        c.Set(KW_NOISE_REMOVE, 0);
        c.Set(KW_NOISE_SIZE, 30);
        c.Set(KW_WIDTH, 20);
        c.Set(KW_EQUALIZE, 0);
        c.Set(KW_GRAIN_INTENSITY, 0);
        // Median goes off with its reaction before any row is applied. MedianOn acts only when it
        // finds Median off, so a median effect switches it on afresh and its radius is counted in
        // whole pixels.
        if (details > 0 && c.Get(KW_MEDIAN)) {
            c.Set(KW_MEDIAN, 0);
            c.Dispatch(KW_MEDIAN, EV_USER, 1);
        }
        if (softening) {
            if (c.Get(KW_METHOD) != METHOD_DUAL)
                c.Set(KW_METHOD, METHOD_DUAL);
            // Sent for softening effects even when the method was Dual already, so the reaction
            // runs on each such call.
            c.Dispatch(KW_METHOD, EV_COMMAND, 0);
            if (c.Get(KW_MAIN_TAB) == 1)
                c.Redraw(KW_MAIN_TAB);
        }
    }
    static const int kSharpenAmount[] = {22, 33, 50, 85, 140};
    static const int kSoftenAmount[] = {15, 22, 33, 50, 75};
    for (const EffectRow &row : kEffects) {
        if (row.effect != effect)
            continue;
        if (level >= 2 && level <= 6)
            ApplyAmounts(c, row, (softening ? kSoftenAmount : kSharpenAmount)[level - 2], level);
        if (details >= 2 && details <= 6)
            ApplyRadii(c, row, row.byDetails[details - 2]);
    }
    ApplyMask(c, c.Get(EFFECT_MASK));
    return 1;
}

// Picks the resolution the print is made at and divides the pixel size by it. An image of 3000 x
// 2400 at 300 ppi reads 10.0 x 8.0 in or 25.4 x 20.3 cm.
int UpdatePrintSizeLabel(AutoControls &c, const AutoImage &image)
{
    const int w = c.Get(KW_WORKFLOW), output = c.Get(KW_OUTPUT);
    const double res = image.resolution;
    double ppi = 0;   // 0: the image size in pixels
    if (w == WORKFLOW_ONE_PASS_CLASSIC && c.Get(KW_PRINT)) {
        ppi = Or(res, 300);
    } else if (IsOutputPass(w)) {
        if (output == OUTPUT_CONTONE) {
            static const int kPpi[] = {0, 80, 150, 200, 300, 400, 500};
            const int item = c.Get(IMAGE_RESOLUTION);
            ppi = item == 0 ? Or(res, 300) : Pick(kPpi, 7, item, 300);
        } else if (output == OUTPUT_HALFTONE) {
            const int lpi = Pick(kLpi, 7, c.Get(SCREEN), 133);
            const int rule = c.Get(HALFTONE_RULE);
            // Rule 0 uses the image's own resolution and falls back on two pixels per line. Rule 2
            // at 133 lpi gives 199.5, which the size is computed from, while the label shows 199.
            ppi = rule == 0 ? Or(res, 2.0 * lpi) : rule == 2 ? 1.5 * lpi : 2.0 * lpi;
        } else if (output >= OUTPUT_INKJET) {
            const bool epson = output == OUTPUT_INKJET_EPSON;
            static const int kPpi[] = {0, 150, 225, 300, 450, 600};
            static const int kEpsonPpi[] = {0, 180, 270, 360, 540, 720};
            const int item = c.Get(INKJET_IMAGE_RESOLUTION);
            ppi = item == 0 ? Or(res, epson ? 360 : 300) : Pick(epson ? kEpsonPpi : kPpi, 6, item, 300);
        }
    }
    char text[160];
    if (ppi > 0) {
        // A loaded text is used as the format itself, so its row must take four doubles and then
        // an int, in this order. The built-in text serves while the row is empty.
        const char *format = c.ShortText(SHORT_PRINT_SIZE);
        if (!format[0])
            format = "%.01f x %.01f in  or  %.01f x %.01f cm  at %d ppi";
        snprintf(text, sizeof text, format, image.width / ppi, image.height / ppi, 2.54 * image.width / ppi,
                 2.54 * image.height / ppi, (int)ppi);
    } else {
        const char *format = c.ShortText(SHORT_IMAGE_SIZE);
        if (!format[0])
            format = "Image Size:  %d x %d pixel";
        snprintf(text, sizeof text, format, image.width, image.height);
    }
    c.SetText(PRINT_SIZE_LABEL, text);
    return 1;
}

// Returns 0 without touching the label unless the preview flag is set and the Info tab is
// selected.
int UpdateSharpeningInfo(AutoControls &c, const AutoImage &image)
{
    if (!image.preview || c.Get(KW_LOWER_TAB) != LOWER_TAB_INFO)
        return 0;
    const int e = c.Get(KW_EDGE_SHARPEN);
    char text[160];
    switch (c.Get(KW_METHOD)) {
    case METHOD_SINGLE:
    case METHOD_DUAL: {
        const bool single = c.Get(KW_METHOD) == METHOD_SINGLE;
        // Single keeps the surfaces as a share of the edge amount: a share of 45 with e = 200
        // shows 90. It also has one radius, so KW_RADIUS is shown for both.
        const int surface = single ? c.Get(KW_SURFACE_SHARE) * e / 100 : c.Get(KW_SURFACE_SHARPEN);
        const int surfaceRadius = single ? c.Get(KW_RADIUS) : c.Get(KW_SURFACE_RADIUS);
        const char *format = c.ShortText(SHORT_SHARPENING_INFO);
        if (!format[0])
            format = "Edges:   %03d%%, %.01f\nSurface: %03d%%, %.01f";
        snprintf(text, sizeof text, format, e, c.Get(KW_RADIUS) / 10.0, surface, surfaceRadius / 10.0);
        break;
    }
    default: {
        const char *format = c.ShortText(SHORT_SHARPENING_INFO_ADAPTIVE);
        if (!format[0])
            format = "Edges:   %03d%%, %.01f-%.01f\nSurface: %03d%%, %.01f-%.01f";
        // The adaptive method works with one range of radii, which is shown for edges and surfaces
        // alike.
        const double lo = c.Get(KW_MIN_RADIUS) / 10.0, hi = c.Get(KW_MAX_RADIUS) / 10.0;
        snprintf(text, sizeof text, format, e, lo, hi, c.Get(KW_SURFACE_SHARPEN), lo, hi);
        break;
    }
    }
    c.SetText(INFO_LABEL, text);
    return 1;
}

// Chooses the zoom from the same output choices as the print size, and gives 1 for display,
// capture passes and anything else without a print resolution.
int GetSoftproofZoom(AutoControls &c, const AutoImage &image)
{
    const int w = c.Get(KW_WORKFLOW), output = c.Get(KW_OUTPUT);
    if ((w == WORKFLOW_ONE_PASS_CLASSIC && c.Get(KW_PRINT)) || (IsOutputPass(w) && output >= OUTPUT_INKJET)) {
        static const int kZoom[] = {2, 2, 2, 3, 4, 6};
        return Pick(kZoom, 6, c.Get(INKJET_IMAGE_RESOLUTION), 2);
    }
    if (IsOutputPass(w) && output == OUTPUT_CONTONE) {
        static const int kZoom[] = {1, 1, 2, 2, 3, 4, 5};
        return Pick(kZoom, 7, c.Get(IMAGE_RESOLUTION), 1);
    }
    if (IsOutputPass(w) && output == OUTPUT_HALFTONE) {
        const int item = c.Get(SCREEN);
        switch (c.Get(HALFTONE_RULE)) {
        case 0: {
            // Three halves of the pixels per screen line: 300 ppi at 133 lpi is 900 / 266 = 3.38,
            // so 3. The added 0.1 lets a quotient just below a whole number, such as 2.95, reach
            // it. A missing resolution gives 0, raised to 1.
            const int z = (int)(3 * image.resolution / (2 * Pick(kLpi, 7, item, 133)) + 0.1);
            return z > 1 ? z : 1;
        }
        case 1: {
            static const int kZoom[] = {1, 2, 3, 3, 4, 4, 6};
            return Pick(kZoom, 7, item, 1);
        }
        default: {
            static const int kZoom[] = {1, 1, 2, 2, 3, 3, 4};
            return Pick(kZoom, 7, item, 1);
        }
        }
    }
    return 1;
}
