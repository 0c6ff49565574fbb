/*
 * Reduces pixels to one packed cast colour, and turns a pointer position over a test pattern into
 * settings. Both measurements pull 8-bit colours through the caller's reader, build 64-bit channel
 * sums and divide at the end; grey 128 is the answer when no pixel counted. AnalyseCast scans its
 * rectangle once however many rules the method needs, and for Auto4 passes three means on to
 * CombineAutoColours. ChooseStripe reads no pixels and works from integer stripe indices.
 */
#include "products/colour_correction/cast_analysis.h"
#include "products/colour_correction/colour_models.h"
#include "products/colour_correction/colour_temperature.h"
#include "products/colour_correction/control_ids.h"
#include "imaging/pixels.h"

#include <stdlib.h>

static const uint32_t kGrey128 = 0x808080;

// Casting NaN or a double beyond int's range is undefined, so NaN becomes 0 and huge values stop
// at 2^30 either way. The negated test sends NaN into the low branch, where v != v picks it out.
static int TruncatedCorner(double v)
{
    const double limit = 1073741824.0;
    if (!(v > -limit)) return v != v ? 0 : -(int)limit;
    return v > limit ? (int)limit : (int)v;
}

static int Clamp255(int64_t v) { return v < 0 ? 0 : v > 255 ? 255 : (int)v; }

uint32_t MeasureAreaMean(const double corners[4], int scale, int width, int height, const CastPixels &pixels)
{
    if (scale < 1)
        scale = 1;
    // Truncation comes before the division: with scale 7 a corner at 706.9 becomes 706 and then
    // column 100.
    int x0 = TruncatedCorner(corners[0]) / scale, x1 = TruncatedCorner(corners[1]) / scale;
    int y0 = TruncatedCorner(corners[2]) / scale, y1 = TruncatedCorner(corners[3]) / scale;
    // Ordered before the limits are applied, since the lower corner is raised to 0 and the higher
    // one cut to the last column.
    if (x1 < x0) { int t = x0; x0 = x1; x1 = t; }
    if (y1 < y0) { int t = y0; y0 = y1; y1 = t; }
    x0 = x0 < 0 ? 0 : x0;
    y0 = y0 < 0 ? 0 : y0;
    x1 = x1 > width - 1 ? width - 1 : x1;
    y1 = y1 > height - 1 ? height - 1 : y1;
    // an area wholly outside the picture (drawn on a larger image) holds no pixel
    if (x1 < x0 || y1 < y0)
        return kGrey128;
    int64_t sum[3] = {0, 0, 0};
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            int p[3];
            pixels.Read(x, y, p);
            sum[0] += p[0], sum[1] += p[1], sum[2] += p[2];
        }
    int64_t n = (int64_t)(x1 - x0 + 1) * (y1 - y0 + 1);
    return PackRgb(Clamp255(sum[0] / n), Clamp255(sum[1] / n), Clamp255(sum[2] / n));
}

namespace {
// One rule's channel sums and count (64 bits: a large picture overflows 32).
struct RuleSums {
    int64_t sum[3] = {0, 0, 0};
    int64_t count = 0;
    void Add(const int p[3]) { sum[0] += p[0], sum[1] += p[1], sum[2] += p[2], count++; }
    uint32_t Mean() const
    {
        if (count == 0)
            return kGrey128;
        return PackRgb((int)(sum[0] / count), (int)(sum[1] / count), (int)(sum[2] / count));
    }
};

enum { RULE_AUTO1 = 1, RULE_AUTO2 = 2, RULE_AUTO3 = 4, RULE_AUTO5 = 8 };

int RulesOfMethod(int method)
{
    switch (method) {
    case MEAS_AUTO1: return RULE_AUTO1;
    case MEAS_AUTO2: return RULE_AUTO2;
    case MEAS_AUTO3: return RULE_AUTO3;
    case MEAS_AUTO5: return RULE_AUTO5;
    case MEAS_AUTO4: return RULE_AUTO1 | RULE_AUTO2 | RULE_AUTO3;
    default: return 0;
    }
}

// The mean of the two closest of three values; ties go to the second and third.
int ClosestPairMean(int a1, int a2, int a3)
{
    // 10, 20, 24 lie 10, 14 and 4 apart, giving (20 + 24) / 2 = 22; the evenly spaced 10, 20, 30
    // fail both strict tests and give 25.
    int d12 = abs(a2 - a1), d13 = abs(a1 - a3), d23 = abs(a2 - a3);
    if (d12 < d13 && d12 < d23)
        return (a1 + a2) / 2;
    if (d13 < d12 && d13 < d23)
        return (a1 + a3) / 2;
    return (a2 + a3) / 2;
}
}   // namespace

uint32_t CombineAutoColours(uint32_t c1, uint32_t c2, uint32_t c3)
{
    int hsl[3][3];
    const uint32_t c[3] = {c1, c2, c3};
    for (int k = 0; k < 3; k++)
        for (int comp = 0; comp < 3; comp++)
            hsl[k][comp] = BoxRgbToHsl(GetRed(c[k]), GetGreen(c[k]), GetBlue(c[k]), comp);
    // Hue, saturation and lightness choose their pairs independently, so the result may take its
    // hue from one pair of rules and its lightness from another.
    int h = ClosestPairMean(hsl[0][0], hsl[1][0], hsl[2][0]);
    int s = ClosestPairMean(hsl[0][1], hsl[1][1], hsl[2][1]);
    int l = ClosestPairMean(hsl[0][2], hsl[1][2], hsl[2][2]);
    return PackRgb(Clamp255(BoxHslToRgb(h, s, l, 0)), Clamp255(BoxHslToRgb(h, s, l, 1)),
                   Clamp255(BoxHslToRgb(h, s, l, 2)));
}

uint32_t AnalyseCast(int method, int left, int top, int right, int bottom, const CastPixels &pixels)
{
    int rules = RulesOfMethod(method);
    if (!rules)
        return kGrey128;
    RuleSums auto1, auto2, auto3, auto5;
    int threshold = 128;   // Auto3: each counted pixel at least as bright as the one before
    for (int y = top; y < bottom; y++)
        for (int x = left; x < right; x++) {
            int p[3];
            pixels.Read(x, y, p);
            int r = p[0], g = p[1], b = p[2];
            bool neutral = NearNeutral(r, g, b);
            int l = CastLuminance(r, g, b);
            if ((rules & RULE_AUTO1) && neutral)
                auto1.Add(p);
            if ((rules & RULE_AUTO2) && l >= 97 && l <= 159)
                auto2.Add(p);
            if (rules & RULE_AUTO3) {
                int m = (r + g + b) / 3;
                // The scan order matters: means of 130, 129, 140 count the first and third.
                // Swapping the loops or splitting the rectangle would change the measured colour.
                if (threshold <= m && m < 235) {
                    auto3.Add(p);
                    threshold = m;
                }
            }
            if ((rules & RULE_AUTO5) && !neutral && l >= 65 && l <= 195)
                auto5.Add(p);
        }
    switch (method) {
    case MEAS_AUTO1: return auto1.Mean();
    case MEAS_AUTO2: return auto2.Mean();
    case MEAS_AUTO3: return auto3.Mean();
    case MEAS_AUTO5: return auto5.Mean();
    default:
        // A rule without pixels would enter the choice with grey 128 as if it had been measured,
        // so Auto4 gives up instead.
        if (auto1.count == 0 || auto2.count == 0 || auto3.count == 0)
            return kGrey128;
        return CombineAutoColours(auto1.Mean(), auto2.Mean(), auto3.Mean());
    }
}

// ------------------------------------------------------------------ test-pattern stripes

static int ClampStripe(int k, int last) { return k < 0 ? 0 : k > last ? last : k; }
// At least 1, so an empty rectangle cannot cause a division by zero.
static int Extent(int a, int b) { return b - a > 0 ? b - a : 1; }
// Column weight of the grids: 85, 43, 0, 42, 85, 128, 170 for the columns 0..6.
static int GridWeight(int k) { return abs((128 - 256 * k) / 6 + 64); }

// Half the colour of a temperature over half its grey.
static void TemperatureColour(int kelvin, int col[3])
{
    int kr, kg, kb;
    ConvertKelvinToRgb(kelvin, &kr, &kg, &kb);
    // Halves each channel's distance to the grey: 255, 200, 145 has grey 200 and becomes 227, 200,
    // 172.
    int m = (kr + kg + kb) / 3 * 127;
    col[0] = (kr * 128 + m) / 255, col[1] = (kg * 128 + m) / 255, col[2] = (kb * 128 + m) / 255;
}

StripeChoice ChooseStripe(int split, int px, int py, int L, int T, int R, int B, int fx, int fy, bool multi)
{
    StripeChoice c{-1, -1000, -1000, false, 0, MODEL_RGB, 0, 0};
    // the drawn stripes: ((u - u0) - f) * n / extent, the stripes that exist
    int column7 = ClampStripe((px - fx - L) * 7 / Extent(L, R), 6);
    int row7 = ClampStripe((py - fy - T) * 7 / Extent(T, B), 6);
    // Index 6 needs a pointer at or beyond the far edge; in a rectangle 600 high an offset of 250
    // gives row 2.
    int row6 = ClampStripe((py - fy - T) * 6 / Extent(T, B), 6);
    int column6 = ClampStripe((px - fx - L) * 6 / Extent(L, R), 6);
    int col[3] = {0, 0, 0};
    switch (split) {
    case SPLIT_CAST_TYPES_VERT:
    case SPLIT_CAST_TYPES_HORIZ: {
        int k = (split == SPLIT_CAST_TYPES_VERT ? column7 : row7) + 3;
        // Stripes 0..6 become types 3, 4, 5, 7, 8, 9, 10; type 6 is passed over.
        c.castType = k >= 6 ? k + 1 : k;
        return c;
    }
    case SPLIT_ADJUST_CAST:
        c.adjustCast = row6 * 200 / 6 - 100;
        return c;
    case SPLIT_EXPOSURE_STRIPES: {
        int i = (px - (multi ? 0 : fx) - L) * 6 / Extent(L, R);
        // Stripes 0..5 give -100, -50, 0, 50, 100, 150; positions before or past them take the
        // nearest end.
        c.exposure = (i < 0 ? -2 : i < 6 ? i - 2 : 3) * 50;
        return c;
    }
    case SPLIT_HUE_STRIPES:
    case SPLIT_HUE_GRID: {
        int hue = row6 * 255 / 6;
        int s = split == SPLIT_HUE_STRIPES ? 64 : GridWeight(column6);
        for (int k = 0; k < 3; k++)
            col[k] = BoxHslToRgb(hue, s, 128, k);
        c.model = MODEL_HSL;
        c.slider1 = hue;
        c.slider2 = s;
        break;
    }
    case SPLIT_TEMP_STRIPES:
    case SPLIT_TEMP_GRID: {
        int kelvin = row6 * 6000 / 6 + 1000;
        TemperatureColour(kelvin, col);
        int s = 64;
        if (split == SPLIT_TEMP_GRID) {
            s = GridWeight(column6);
            int g = (col[0] + col[1] + col[2]) / 3;
            // Mixes toward the colour's own grey: weight 0 is pure grey, 170 keeps two thirds of
            // the colour.
            for (int &v : col)
                v = (v * s + g * (255 - s)) / 255;
        }
        c.model = MODEL_COLOR_TEMPERATURE;
        c.slider1 = kelvin;
        c.slider2 = s;
        break;
    }
    default:
        return c;
    }
    c.colour = true;
    c.source = PackRgb(Clamp255(col[0]), Clamp255(col[1]), Clamp255(col[2]));
    return c;
}
