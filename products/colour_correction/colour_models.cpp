/*
 * Converts colours between packed 8-bit RGB and the slider values of each colour model, and fits
 * the colour of a linked box. SliderValuesOfColour and ColourOfSliderValues choose a converter by
 * model and ask it for one component at a time; for Lab, a small cache per thread lets the second
 * and third request reuse the first one's work. Converters can return values outside 0..255, and
 * clamping happens only where a packed colour is built. Because of integer truncation, a colour
 * sent to the sliders and back may differ slightly.
 */
#include "products/colour_correction/colour_models.h"
#include "products/colour_correction/colour_temperature.h"
#include "products/colour_correction/control_ids.h"
#include "imaging/colour.h"
#include "imaging/pixels.h"

#include <math.h>

// ------------------------------------------------------------------ Lab

namespace {
// The last input of a conversion and its three results; empty at the start.
struct LabCache {
    // Without this flag the zero-initialised cache would claim to know the input (0, 0, 0) and
    // answer zeros, although black in Lab is (0, 128, 128).
    bool filled;
    double in[3];
    int out[3];

    // Exact comparison of doubles works here because both converters pass in values that were
    // converted from int.
    bool Answers(double a, double b, double c) const
    {
        return filled && in[0] == a && in[1] == b && in[2] == c;
    }
    void Store(double a, double b, double c, int r0, int r1, int r2)
    {
        filled = true;
        in[0] = a, in[1] = b, in[2] = c;
        out[0] = r0, out[1] = r1, out[2] = r2;
    }
    int Pick(int component) const { return component == 0 ? out[0] : component == 1 ? out[1] : out[2]; }
};
thread_local LabCache tRgbToLab;
thread_local LabCache tLabToRgb;

const double kLabEpsilon = 0.008856;

// Near zero the cube root becomes infinitely steep, so a straight line replaces it there. Both
// branches give about 0.2069 at the threshold, which leaves no visible jump.
double LabF(double t) { return t > kLabEpsilon ? cbrt(t) : 7.787 * t + 16.0 / 116.0; }

// The limit is LabF(kLabEpsilon), so each branch undoes its counterpart in LabF; changing one
// constant means changing both.
double LabFInverse(double f) { return f > 0.206893 ? f * f * f : (f - 16.0 / 116.0) / 7.787; }
}   // namespace

int ConvertRgbToLab(int ri, int gi, int bi, int component)
{
    double r = ri, g = gi, b = bi;
    if (!tRgbToLab.Answers(r, g, b)) {
        // the sRGB matrix for D65 on the values as they stand; the divisors are 255 times the
        // D65 white (0.950456, 1, 1.088754)
        double Y = (0.212671 * r + 0.71516 * g + 0.072169 * b) / 255;
        double X = (0.412453 * r + 0.35758 * g + 0.180423 * b) / 242.36628;
        double Z = (0.019334 * r + 0.119193 * g + 0.950227 * b) / 277.63227;
        // L runs from 0 to 100, and the factor 2.56 below stretches it to 0..256, which puts white
        // one step above the slider's top value.
        double L = Y > kLabEpsilon ? 116 * LabF(Y) - 16 : 903.3 * Y;
        tRgbToLab.Store(r, g, b, (int)(L * 2.56), (int)(500 * (LabF(X) - LabF(Y)) + 128),
                        (int)(200 * (LabF(Y) - LabF(Z)) + 128));
    }
    return tRgbToLab.Pick(component);
}

int ConvertLabToRgb(int li, int ai, int bi, int component)
{
    double l = li, a = ai, b = bi;
    if (!tLabToRgb.Answers(l, a, b)) {
        double L = l / 2.56, as = a - 128, bs = b - 128;
        double y = pow((L + 16) / 116, 3);
        if (y < kLabEpsilon)
            y = L / 903.3;
        double fy = LabF(y);
        double x = LabFInverse(fy + as / 500), z = LabFInverse(fy - bs / 200);
        double X = 242.36628 * x, Y = 255 * y, Z = 277.63227 * z;
        tLabToRgb.Store(l, a, b, (int)(3.240479 * X - 1.53715 * Y - 0.498535 * Z + 0.5),
                        (int)(-0.969256 * X + 1.875992 * Y + 0.041556 * Z + 0.5),
                        (int)(0.055648 * X - 0.204043 * Y + 1.057311 * Z + 0.5));
    }
    return tLabToRgb.Pick(component);
}

// ------------------------------------------------------------------ HSL

int BoxRgbToHsl(int r, int g, int b, int component)
{
    int v[3];
    // Unlike the Lab pair there is no cache: each call converts the whole triple and keeps one
    // component.
    ConvertRgbToHslPlainOn(255, r, g, b, v);
    return component == 0 ? v[0] : component == 1 ? v[1] : v[2];
}

int BoxHslToRgb(int h, int s, int l, int component)
{
    int v[3];
    ConvertHslToRgbPlainOn(255, h, s, l, v);
    return component == 0 ? v[0] : component == 1 ? v[1] : v[2];
}

// ------------------------------------------------------------------ YCbCr

// The chroma offset of the 0..255 scale: the boxes and sliders are 8-bit colours at every
// depth of the open image.
static int ChromaOffset() { return 128; }

int ConvertRgbToYcc(int r, int g, int b, int component)
{
    int c = ChromaOffset();
    switch (component) {
    // The weights of Y add up to 1000 and those of each chroma to 0, so a grey of 100 gives
    // exactly (100, 128, 128).
    case 0: return (299 * r + 587 * g + 114 * b) / 1000;
    case 1: return (500 * b - 331 * g - 169 * r) / 1000 + c;
    case 2: return (500 * r - 419 * g - 81 * b) / 1000 + c;
    default: return 0;
    }
}

int ConvertYccToRgb(int y, int cb, int cr, int component)
{
    int c = ChromaOffset();
    switch (component) {
    // Multiplying before dividing keeps the precision of the integer factors. Pure red arrives as
    // (76, 85, 255) and returns as (254, 1, 0), the loss coming from truncation in both
    // directions.
    case 0: return y + (cr - c) * 1402 / 1000;
    case 1: return y - ((cr - c) * 714 + (cb - c) * 344) / 1000;
    case 2: return y + (cb - c) * 1772 / 1000;
    default: return 0;
    }
}

// ------------------------------------------------------------------ box and sliders

static const ColourModelSliders kModelSliders[] = {
    // model                    labels            slider 5 range, page  defaults
    {MODEL_RGB,                 {140, 141, 142},  0, 255, 10,           {128, 128, 128}},
    {MODEL_HSL,                 {143, 144, 145},  0, 255, 10,           {0, 0, 128}},
    {MODEL_LAB,                 {146, 147, 148},  0, 255, 10,           {195, 128, 128}},
    {MODEL_YCBCR,               {149, 150, 151},  0, 255, 10,           {128, 128, 128}},
    {MODEL_COLOR_TEMPERATURE,   {152, 153, 154},  1000, 9000, 100,      {5000, 128, 128}},
};

const ColourModelSliders &GetColourModelSliders(int model)
{
    for (const ColourModelSliders &row : kModelSliders)
        if (row.model == model)
            return row;
    return kModelSliders[0];
}

typedef int (*Conversion)(int, int, int, int);

static void ThreeComponents(Conversion f, int a, int b, int c, int out[3])
{
    for (int k = 0; k < 3; k++)
        out[k] = f(a, b, c, k);
}

void SliderValuesOfColour(int model, uint32_t colour, int out[3])
{
    int r = GetRed(colour), g = GetGreen(colour), b = GetBlue(colour);
    switch (model) {
    case MODEL_HSL: ThreeComponents(BoxRgbToHsl, r, g, b, out); break;
    case MODEL_LAB: ThreeComponents(ConvertRgbToLab, r, g, b, out); break;
    case MODEL_YCBCR: ThreeComponents(ConvertRgbToYcc, r, g, b, out); break;
    case MODEL_COLOR_TEMPERATURE:
        out[0] = EstimateColorTemperature((int)colour);
        // For ColourOfSliderValues these mean about half saturation and no brightness shift, so
        // the sliders do not reproduce the box colour itself.
        out[1] = out[2] = 128;
        break;
    default: out[0] = r, out[1] = g, out[2] = b; break;
    }
}

static int ClampByte(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

uint32_t ColourOfSliderValues(int model, int s1, int s2, int s3)
{
    int c[3] = {s1, s2, s3};
    switch (model) {
    case MODEL_HSL: ThreeComponents(BoxHslToRgb, s1, s2, s3, c); break;
    case MODEL_LAB: ThreeComponents(ConvertLabToRgb, s1, s2, s3, c); break;
    case MODEL_YCBCR: ThreeComponents(ConvertYccToRgb, s1, s2, s3, c); break;
    case MODEL_COLOR_TEMPERATURE: {
        // the temperature colour blended with its own grey by the saturation slider and
        // shifted by brightness - 128
        int k[3];
        ConvertKelvinToRgb(s1, &k[0], &k[1], &k[2]);
        // Saturation 0 leaves only the mean and 255 the full temperature colour. With k = (206,
        // 255, 230) the mean is 230, and s2 = s3 = 128 gives grey = 127 * 230 = 29210 and the
        // result (217, 242, 230).
        int mean = (k[0] + k[1] + k[2]) / 3, grey = (255 - s2) * mean;
        for (int i = 0; i < 3; i++)
            c[i] = s3 + (grey + k[i] * s2) / 255 - 128;
        break;
    }
    default: break;
    }
    // The clamp is needed since slider combinations can lie outside RGB: YCbCr (255, 128, 255)
    // gives a red of 433.
    return PackRgb(ClampByte(c[0]), ClampByte(c[1]), ClampByte(c[2]));
}

uint32_t FitLinkedColour(uint32_t newColour, uint32_t otherColour, bool precise)
{
    int r = GetRed(newColour), g = GetGreen(newColour), b = GetBlue(newColour);
    // Each term is truncated by itself, so with precise on white gives 182 + 54 + 18 = 254, not
    // 255.
    int lightness = precise ? 715 * g / 1000 + 212 * r / 1000 + 72 * b / 1000 : g;
    int orr = GetRed(otherColour), og = GetGreen(otherColour), ob = GetBlue(otherColour);
    int h = BoxRgbToHsl(orr, og, ob, 0), s = BoxRgbToHsl(orr, og, ob, 1);
    return PackRgb(ClampByte(BoxHslToRgb(h, s, lightness, 0)),
                   ClampByte(BoxHslToRgb(h, s, lightness, 1)),
                   ClampByte(BoxHslToRgb(h, s, lightness, 2)));
}
