/*
 * Turns the three sliders of an adjustment set into a lookup table of output values. A ToneCurve
 * works out its exponents once, then evaluates each entry independently of the others, so the
 * entries can be computed in separate parts. One path returns the raw integers; the other fills an
 * imaging array with clamped cells and keeps recent tables in a file-scope list, so a repeated
 * slider combination is copied instead of recomputed.
 */
#include "products/lighting/tone_tables.h"
#include "products/lighting/render_run.h"
#include "imaging/arrays.h"

#include <math.h>
#include <stdint.h>

namespace {
// The gain over the pieces of Brightness 1..500: g = (slope (E - from + 1 - 1) + base) / 100.
struct GainPiece {
    int from, to;
    double slope, base;
};
// Each base is the value at which the piece before it ends, so the gain has no jumps: at 100 the
// first piece gives (0.96 * 100 + 100) / 100 = 1.96, and the second starts from 196.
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
    // Brightness above 500 gets the gain at 500, (1.15 * 100 + 385) / 100 = 5.
    const GainPiece &last = kGainPieces[sizeof kGainPieces / sizeof kGainPieces[0] - 1];
    return (last.slope * (last.to - (last.from - 1)) + last.base) / 100;
}

namespace {
// The curve of one set, ready to evaluate entry by entry.
struct ToneCurve {
    bool sixteen;
    int e, c, a;
    double full, gamma, power;
    bool sCurve;

    ToneCurve(const ToneSliders &t, bool deep)
        : sixteen(deep), e(t.brightness), c(t.contrast), a(t.amplify), full(deep ? 32640.0 : 255.0)
    {
        gamma = 1.0 / BrightnessGain(e);
        double kappa;
        // At Brightness 0, Contrast 50 gives kappa 0.5 and power 2. Otherwise kappa follows gamma:
        // gamma / 2 at Contrast 100, 3 * gamma at -100.
        if (e == 0)
            kappa = c < 0 ? 1.0 / ((2.0 * c + 200) / 300 + 0.33) : 1.0 / ((2.0 * c + 100) / 100);
        else
            kappa = c > 0 ? gamma - c * gamma / 200 : gamma - c * gamma / 50;
        power = 1.0 / kappa;
        sCurve = e != 0 || c != 0;
    }

    int Entry(int i) const
    {
        double x = i;
        if (e != 0)
            x = sixteen ? 32767.0 * pow(i / 32768.0, gamma) : 255.0 * pow(i / 255.0, gamma);
        if (sCurve) {
            const double m = sixteen ? 16384.0 : 128.0;
            // The halves mirror each other around m, which stays fixed. At 8 bits with power 2, 64
            // becomes 32 and 192 becomes 224.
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
        // The factor is 1/128: Amplify 128 doubles x, while -64 takes 100 at 8 bits to 22.5.
        if (a > 0)
            x = x + a * x * 0.0078125;
        else if (a < 0)
            x = x + (full - x) * a * 0.0078125;
        return (int)x;
    }
};

}   // namespace

std::vector<int> ComputeToneTable(const ToneSliders &t, bool sixteen)
{
    const ToneCurve curve(t, sixteen);
    std::vector<int> table(sixteen ? 32768 : 256);
    for (int i = 0; i < (int)table.size(); i++)
        table[(size_t)i] = curve.Entry(i);
    return table;
}

namespace {
// The last tables built, most recent first: a render rebuilds both sets' tables, while a
// slider usually changes one of them.
struct KeptTable {
    ToneSliders sliders;
    bool sixteen;
    std::vector<uint16_t> entries;   // clamped to the cell's range
};
std::vector<KeptTable> gKeptTables;
const size_t kKeptTables = 4;

// The pointer goes into gKeptTables, so it holds only until that list next changes.
const KeptTable *FindKept(const ToneSliders &t, bool sixteen)
{
    for (const KeptTable &k : gKeptTables)
        if (k.sixteen == sixteen && k.sliders.brightness == t.brightness && k.sliders.contrast == t.contrast &&
            k.sliders.amplify == t.amplify)
            return &k;
    return nullptr;
}
}   // namespace

int BuildToneTable(int slot, const ToneSliders &sliders, bool sixteen, int parts)
{
    const int n = sixteen ? 32768 : 256;
    // Allocating first means a failure leaves the kept tables untouched.
    if (!AllocArray(slot, n, 1, 1, sixteen ? CELL_U16 : CELL_U8))
        return 0;
    void *data = GetArrayData(slot);
    const KeptTable *kept = FindKept(sliders, sixteen);
    if (!kept) {
        const ToneCurve curve(sliders, sixteen);
        KeptTable table{sliders, sixteen, std::vector<uint16_t>((size_t)n)};
        uint16_t *entries = table.entries.data();
        ForEachEntry(n, sixteen ? parts : 1, [&](int i) {
            entries[i] = (uint16_t)Clamp(curve.Entry(i), 0, sixteen ? 65535 : 255);
        });
        gKeptTables.insert(gKeptTables.begin(), std::move(table));
        if (gKeptTables.size() > kKeptTables)
            gKeptTables.pop_back();
        kept = &gKeptTables.front();
    }
    for (int i = 0; i < n; i++) {
        if (sixteen)
            ((uint16_t *)data)[i] = kept->entries[(size_t)i];
        else
            ((uint8_t *)data)[i] = (uint8_t)kept->entries[(size_t)i];
    }
    return 1;
}
