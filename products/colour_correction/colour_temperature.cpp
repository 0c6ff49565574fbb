/*
 * Turns a temperature into RGB by summing black-body radiation over the observer table and solving
 * for the mix of EBU primaries that yields the resulting XYZ. The way back does not invert this
 * path: EstimateColorTemperature saturates the colour through the HSL conversions and reads kelvin
 * off straight lines chosen by red and blue. A temperature converted to RGB and estimated again
 * therefore need not come back unchanged.
 */
#include "products/colour_correction/colour_temperature.h"
#include "products/colour_correction/colour_models.h"
#include "imaging/colour.h"
#include "imaging/pixels.h"

#include <math.h>

// Chromaticities of the EBU (PAL/SECAM) primaries, z = 1 - x - y.
static const double kEbuPrimaries[9] = {
    0.64, 0.33, 0.03,   // red
    0.29, 0.60, 0.11,   // green
    0.15, 0.06, 0.79,   // blue
};

double GetMaxOfThree(double a, double b, double c)
{
    double m = a > b ? a : b;
    return m > c ? m : c;
}

double ComputeBlackBodyXyz(double temperature, double *x, double *y, double *z)
{
    double X = 0, Y = 0, Z = 0;
    for (int i = 0; i < CIE_ROWS; i++) {
        double lambda = 380 + 5 * i;   // nanometres; the constant factor this leaves cancels below
        // Trapezoid rule: the two end samples border one interval instead of two, so they count
        // half.
        double weight = (i == 0 || i == CIE_ROWS - 1) ? 0.5 : 1.0;
        // The temperature must be above 0, since it divides the exponent.
        double m = 3.74183e-16 / pow(lambda, 5) /
                   (exp(14390158.988046885 / (lambda * temperature)) - 1) * weight;
        X += m * kCieColorMatchTable[i][0];
        Y += m * kCieColorMatchTable[i][1];
        Z += m * kCieColorMatchTable[i][2];
    }
    double largest = GetMaxOfThree(X, Y, Z);
    *x = X / largest;
    *y = Y / largest;
    *z = Z / largest;
    return largest;
}

static double Determinant(double a1, double a2, double a3, double b1, double b2, double b3,
                          double c1, double c2, double c3)
{
    // columns (a1, a2, a3), (b1, b2, b3), (c1, c2, c3)
    return a1 * (b2 * c3 - b3 * c2) - b1 * (a2 * c3 - a3 * c2) + c1 * (a2 * b3 - a3 * b2);
}

static double ClampUnit(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

void ConvertXyzToRgb(double xr, double yr, double zr, double xg, double yg, double zg, double xb,
                     double yb, double zb, double X, double Y, double Z, double *r, double *g,
                     double *b)
{
    // The primaries must not lie on one line in the chromaticity diagram, or d becomes 0; for the
    // EBU set it is about 0.227.
    double d = Determinant(xr, yr, zr, xg, yg, zg, xb, yb, zb);
    *r = ClampUnit(Determinant(X, Y, Z, xg, yg, zg, xb, yb, zb) / d);
    *g = ClampUnit(Determinant(xr, yr, zr, X, Y, Z, xb, yb, zb) / d);
    *b = ClampUnit(Determinant(xr, yr, zr, xg, yg, zg, X, Y, Z) / d);
}

int ConvertKelvinToRgb(int kelvin, int *r, int *g, int *b)
{
    double X, Y, Z, rr, gg, bb;
    ComputeBlackBodyXyz(kelvin, &X, &Y, &Z);
    const double *p = kEbuPrimaries;
    ConvertXyzToRgb(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], X, Y, Z, &rr, &gg, &bb);
    *r = (int)(rr * 255);
    *g = (int)(gg * 255);
    *b = (int)(bb * 255);
    return 1;
}

// Runs the full spectral sum for a single channel, so code that needs all three is better served
// by one ConvertKelvinToRgb call.
int GetKelvinRed(int kelvin)
{
    int r, g, b;
    ConvertKelvinToRgb(kelvin, &r, &g, &b);
    return r;
}

int GetKelvinGreen(int kelvin)
{
    int r, g, b;
    ConvertKelvinToRgb(kelvin, &r, &g, &b);
    return g;
}

int GetKelvinBlue(int kelvin)
{
    int r, g, b;
    ConvertKelvinToRgb(kelvin, &r, &g, &b);
    return b;
}

// (a * wa + b * wb) / (wa + wb): two channel estimates weighted by the box's own components.
static int Weighted(int a, int wa, int b, int wb)
{
    int sum = wa + wb;
    // With both weights 0 there is nothing to divide by, and the plain average stands in.
    return sum ? (a * wa + b * wb) / sum : (a + b) / 2;
}

int EstimateColorTemperature(int packedColour)
{
    int R = GetRed(packedColour), G = GetGreen(packedColour), B = GetBlue(packedColour);
    // the fully saturated colour of the same hue and lightness
    int h = BoxRgbToHsl(R, G, B, 0), l = BoxRgbToHsl(R, G, B, 2);
    int r = BoxHslToRgb(h, 255, l, 0), g = BoxHslToRgb(h, 255, l, 1),
        b = BoxHslToRgb(h, 255, l, 2);
    // A saturated (255, 102, 0) gives 1880 from green and 1000 from blue; if the box has the same
    // colour, the weights 102 and 255 make it 1251.
    if (r == 255 && b <= 109)
        return Weighted(1000 + g * 2200 / 255, G, 1000 + b * 2200 / 109, R);
    if (r >= 197 && b < 255)
        return Weighted(3200 + (b - 109) * 1800 / 146, B, 5000 + (197 - r) * 1800 / 58, R);
    // This line meets the previous branch at 5000 for r = 197 and climbs to 6250 at r = 150. White
    // also lands here, with r = 255, and gives 3458.
    if (r >= 150 && b == 255)
        return 6250 + (150 - r) * 1250 / 47;
    if (r < 102)
        return 9000;
    if (b != 255)
        return 5000;
    // Here r is 102..149 and b is 255. The red line continues from 6250 at r = 150 to 9000 at r =
    // 102.
    return Weighted(9000 + (202 - g) * 2750 / 53, G, 9000 + (102 - r) * 2750 / 48, R);
}
