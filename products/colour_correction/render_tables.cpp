#include "products/colour_correction/render_tables.h"
#include "products/colour_correction/control_ids.h"
#include "imaging/arrays.h"

#include <math.h>
#include <vector>

TableView ArrayTable(int slot) { return ArrayTableRow(slot, 0); }

TableView ArrayTableRow(int slot, int y)
{
    void *data = GetArrayData(slot);
    if (!data || y < 0 || y >= GetArrayInfo(slot, ARRAYINFO_HEIGHT))
        return {nullptr, 0, 4};
    int width = GetArrayInfo(slot, ARRAYINFO_WIDTH), cell = GetArrayInfo(slot, ARRAYINFO_CELLBYTES);
    return {(const char *)data + (size_t)y * width * cell, width, cell};
}

// ------------------------------------------------------------------ cast weights

// Writes n values into a one-row array of 1- or 2-byte cells allocated for them.
static void StoreTable(int slot, const std::vector<int> &values, int cellBytes)
{
    int n = (int)values.size();
    if (!AllocArray(slot, n, 1, 1, cellBytes))
        return;
    void *data = GetArrayData(slot);
    for (int i = 0; i < n; i++) {
        int v = values[i];
        if (cellBytes == 1)
            ((uint8_t *)data)[i] = (uint8_t)(v < 0 ? 0 : v > 255 ? 255 : v);
        else if (cellBytes == 2)
            ((uint16_t *)data)[i] = (uint16_t)(v < 0 ? 0 : v > 65535 ? 65535 : v);
        else
            ((int32_t *)data)[i] = v;
    }
}

namespace {
// A table kept from an earlier render: the slot still holds the block it was written into
// (these slots are written by this file alone).
struct KeptTable {
    const void *data = nullptr;
    int key[3] = {0, 0, 0};

    bool Holds(int slot, int a, int b, int c) const
    {
        return data && GetArrayData(slot) == data && key[0] == a && key[1] == b && key[2] == c;
    }
    void Remember(int slot, int a, int b, int c)
    {
        data = GetArrayData(slot);
        key[0] = a, key[1] = b, key[2] = c;
    }
};
}   // namespace

void BuildCastWeightTables(int s)
{
    // the tables depend on the depth alone: kept while their slots hold them
    static KeptTable kept[3];
    const int slots[3] = {ARRAY_CAST_WEIGHT_DARK, ARRAY_CAST_WEIGHT_BELL, ARRAY_CAST_WEIGHT_ROOT};
    if (kept[0].Holds(slots[0], s, 0, 0) && kept[1].Holds(slots[1], s, 0, 0) && kept[2].Holds(slots[2], s, 0, 0))
        return;
    int n = 256 * s, cell = s == 1 ? 1 : 2;
    std::vector<int> dark(n), bell(n), root(n);
    for (int i = 0; i < n; i++) {
        dark[i] = (int)(s * 254 * sin(i * 6.2831853 / (s * 509)));
        bell[i] = s * 128 + (int)(s * 126 * sin((s * 192 + i) * 6.2831853 / (s * 256)));
        root[i] = (int)(255 * pow(i / (double)(s * 255), 0.5));
    }
    StoreTable(ARRAY_CAST_WEIGHT_DARK, dark, cell);
    StoreTable(ARRAY_CAST_WEIGHT_BELL, bell, cell);
    StoreTable(ARRAY_CAST_WEIGHT_ROOT, root, cell);
    for (int k = 0; k < 3; k++)
        kept[k].Remember(slots[k], s, 0, 0);
}

// ------------------------------------------------------------------ exposure

namespace {
// One row of the table from Exposure to percentage: for E in lo..hi,
// p = (E - origin) * num / den + base in integers, or, for the rows whose base carries the
// rounding half, trunc((E - origin) * num / den + base) in doubles.
struct ExposureRow {
    int lo, hi, origin, num, den;
    double base;
    bool inDoubles;
};
const ExposureRow kExposureRows[] = {
    {1, 100, 0, 7, 10, 100, false},          // up to 170
    {101, 200, 100, 14, 10, 170, false},     // up to 310
    {201, 300, 200, 14, 10, 310, false},     // up to 450
    {-100, -1, 0, 375, 1000, 100, false},    // down to 63
    // The two darkest rows add 0.5 before truncating, a rounding that only means something
    // if the product before it keeps its fraction: they are evaluated in doubles (E = -109
    // gives trunc(-1.8 + 62.5) = 60).
    {-200, -101, -100, 2, 10, 62.5, true},   // down to 42
    {-300, -201, -200, 75, 1000, 42.5, true},// down to 35
};
}   // namespace

int ExposurePercent(int exposure)
{
    int e = exposure < -300 ? -300 : exposure > 300 ? 300 : exposure;
    for (const ExposureRow &row : kExposureRows) {
        if (e < row.lo || e > row.hi)
            continue;
        if (row.inDoubles)
            return (int)((e - row.origin) * (double)row.num / row.den + row.base);
        return (e - row.origin) * row.num / row.den + (int)row.base;
    }
    return 100;
}

int CombineExposureWithFix(int p, int fix)
{
    if (p < 100 && fix != 0) {
        int q = 10000 / p - 100;   // the darkening expressed as the brightening it undoes
        return fix >= q ? fix - q + 100 : 10000 / (q - fix + 100);
    }
    return p + fix;
}

void ComputeExposureCurve(int p, int sensitivity, int maxIndex, int outScale, int *out)
{
    if (p < 1) p = 1;
    double M = maxIndex, O = outScale;
    for (int i = 0; i <= maxIndex; i++) {
        int d = (int)(O * pow(i / M, 100.0 / p) + 0.5);
        int m = outScale - (int)(O * pow((M - i) / M, p / 100.0) + 0.5);
        out[i] = m <= d ? ((sensitivity + 100) * m + (100 - sensitivity) * d) / 200 : d;
    }
}

void BuildExposureCurveArray(int p, int sensitivity, int s)
{
    static KeptTable kept;
    if (kept.Holds(ARRAY_EXPOSURE_CURVE, p, sensitivity, s))
        return;
    int maxIndex = s == 1 ? 255 : 32767;
    std::vector<int> curve(maxIndex + 1);
    ComputeExposureCurve(p, sensitivity, maxIndex, maxIndex, curve.data());
    StoreTable(ARRAY_EXPOSURE_CURVE, curve, s == 1 ? 1 : 2);
    kept.Remember(ARRAY_EXPOSURE_CURVE, p, sensitivity, s);
}

// One tent of the Highlights and Shadows curve: rising from 0 at black to amount * s at the
// pivot and falling back to 0 at full white.
static int Tent(int i, int pivot, int amount, int s)
{
    if (i > pivot * s)
        return (255 * s - i) * amount * s / ((255 - pivot) * s);
    return amount * i * s / (pivot * s);
}

void BuildHighlightShadowCurve(int highlights, int shadows, int hContrast, int sContrast,
                               bool satFix, int s)
{
    int hc = highlights > 0 ? 192 + hContrast : 192 - hContrast;
    if (hc == 255 && s > 1)
        hc = 256;   // 16-bit entries reach above 255 * s: keep the falling side's divisor off 0
    int sc = shadows > 0 ? 64 + sContrast : 64 - sContrast;
    if (sc == 0)
        sc = 1;
    int n = 256 * s;
    std::vector<int> curve(n);
    for (int i = 0; i < n; i++) {
        int v = satFix ? 0 : i;
        if (shadows)
            v += Tent(i, sc, shadows, s);
        if (highlights)
            v += Tent(i, hc, highlights, s);
        curve[i] = v;
    }
    StoreTable(ARRAY_HIGHLIGHT_SHADOW_CURVE, curve, 4);
}

// ------------------------------------------------------------------ names

namespace {
struct NameRow {
    int from;   // first value of the row; a row runs up to the next row's first value
    int textRow;
};
const NameRow kKelvinNames[] = {
    {INT32_MIN, 186},   // "Candle"
    {2000, 187},        // "Sunset"
    {2500, 188},        // "Bulb"
    {3000, 189},        // "Halogen"
    {3500, 190},        // "Carbon"
    {4000, 191},        // "Fluorescent"
    {4500, 192},        // "Daylight"
    {5500, 193},        // "Sunlight"
    {6000, 194},        // "Bright Sun"
    {7000, 195},        // "Cloudy"
    {7500, 196},        // "Overcast"
    {8000, 197},        // "Hazy"
    {8500, 198},        // "Shade"
};
const NameRow kHueNames[] = {
    {INT32_MIN, 140},   // "Red"
    {21, 157},          // "Yellow"
    {63, 141},          // "Green"
    {106, 155},         // "Cyan"
    {148, 142},         // "Blue"
    {191, 156},         // "Magenta"
    {233, 140},         // "Red"
};

template <size_t N>
int LookUp(const NameRow (&rows)[N], int value)
{
    int text = rows[0].textRow;
    for (const NameRow &row : rows)
        if (value >= row.from)
            text = row.textRow;
    return text;
}
}   // namespace

int KelvinNameRow(int kelvin) { return LookUp(kKelvinNames, kelvin); }
int HueNameRow(int hue) { return LookUp(kHueNames, hue); }
