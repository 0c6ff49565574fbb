#include "products/lighting/tone_tables.h"
#include "imaging/arrays.h"

#include <math.h>
#include <stdint.h>

namespace {
// The gain over the pieces of Brightness 1..500: g = (slope (E - from + 1 - 1) + base) / 100.
struct GainPiece {
    int from, to;
    double slope, base;
};
const GainPiece kGainPieces[] = {
    {1, 100, 0.96, 100},
    {101, 200, 0.59, 196},
    {201, 300, 0.57, 255},
    {301, 400, 0.73, 312},
    {401, 500, 1.15, 385},
};
}   // namespace

double BrightnessGain(int e)
{
    if (e == 0)
        return 1.0;
    if (e < 0)
        return ((e + 500) / 100.0) / 6 + 0.167;
    for (const GainPiece &p : kGainPieces)
        if (e <= p.to)
            return (p.slope * (e - (p.from - 1)) + p.base) / 100;
    const GainPiece &last = kGainPieces[sizeof kGainPieces / sizeof kGainPieces[0] - 1];
    return (last.slope * (last.to - (last.from - 1)) + last.base) / 100;
}

std::vector<int> ComputeToneTable(const ToneSliders &t, bool sixteen)
{
    const int n = sixteen ? 32768 : 256;
    const double full = sixteen ? 32640.0 : 255.0;
    const int e = t.brightness, c = t.contrast, a = t.amplify;
    const double gamma = 1.0 / BrightnessGain(e);
    double kappa;
    if (e == 0)
        kappa = c < 0 ? 1.0 / ((2.0 * c + 200) / 300 + 0.33) : 1.0 / ((2.0 * c + 100) / 100);
    else
        kappa = c > 0 ? gamma - c * gamma / 200 : gamma - c * gamma / 50;
    const double power = 1.0 / kappa;
    const bool sCurve = e != 0 || c != 0;

    std::vector<int> table((size_t)n);
    for (int i = 0; i < n; i++) {
        double x = i;
        if (e != 0)
            x = sixteen ? 32767.0 * pow(i / 32768.0, gamma) : 255.0 * pow(i / 255.0, gamma);
        if (sCurve) {
            const double m = sixteen ? 16384.0 : 128.0;
            if (x < m) {
                x = m * pow(x / m, power) + (sixteen ? 0.5 : 0.0);
            } else if (x > m) {
                if (sixteen) {
                    const double big = 32767.0 - m;
                    x = big - (big * pow((big - (x - 16384.0)) / big, power) + 0.5) + m;
                } else {
                    x = 256.0 - 128.0 * pow((256.0 - x) / 128.0, power);
                }
            }
        }
        if (a > 0)
            x = x + a * x * 0.0078125;
        else if (a < 0)
            x = x + (full - x) * a * 0.0078125;
        table[(size_t)i] = (int)x;
    }
    return table;
}

int BuildToneTable(int slot, const ToneSliders &sliders, bool sixteen)
{
    const int n = sixteen ? 32768 : 256;
    if (!AllocArray(slot, n, 1, 1, sixteen ? CELL_U16 : CELL_U8))
        return 0;
    std::vector<int> table = ComputeToneTable(sliders, sixteen);
    void *data = GetArrayData(slot);
    for (int i = 0; i < n; i++) {
        int v = table[(size_t)i];
        if (sixteen)
            ((uint16_t *)data)[i] = (uint16_t)(v < 0 ? 0 : v > 65535 ? 65535 : v);
        else
            ((uint8_t *)data)[i] = (uint8_t)(v < 0 ? 0 : v > 255 ? 255 : v);
    }
    return 1;
}
