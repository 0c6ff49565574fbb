// The tables of Tintora's renderer: the cast weight tables, the exposure curve with its
// Sensitivity mix, the Highlights and Shadows curve, the percentage of an Exposure value, and
// the two name tables of the read-outs. Values are on the depth scale s (1 at 8 bits, 128 at
// 16 bits); full white is 255 * s.
#pragma once
#include <stdint.h>
#include <vector>

// A table read like a numbered array: the index is clamped into the table, a missing table
// reads 0.
struct TableView {
    const void *data;
    int count;
    int cellBytes;

    int At(int i) const
    {
        if (!data || count <= 0) return 0;
        i = i < 0 ? 0 : i >= count ? count - 1 : i;
        switch (cellBytes) {
        case 1: return ((const uint8_t *)data)[i];
        case 2: return ((const uint16_t *)data)[i];
        default: return ((const int32_t *)data)[i];
        }
    }
};
// A table copied into ints for the inner loops of a pass, read with the same clamping.
struct IntTable {
    std::vector<int32_t> values;

    IntTable() {}
    explicit IntTable(const TableView &t) : values(t.data ? t.count : 0)
    {
        for (int i = 0; i < (int)values.size(); i++)
            values[i] = t.At(i);
    }
    int At(int i) const
    {
        int last = (int)values.size() - 1;
        if (last < 0) return 0;
        return values[i < 0 ? 0 : i > last ? last : i];
    }
};

// Row 0 of a numbered array as a table (x runs over the cells).
TableView ArrayTable(int slot);
// Row y of a two-row int array.
TableView ArrayTableRow(int slot, int y);

// Arrays 3 (dark-pixel ramp, read below 128 * s), 6 (bell, 2 * s at the ends, 254 * s in the
// middle) and 14 (square-root ramp 0..255), each 256 * s cells of 1 byte (8 bits) or 2 bytes.
void BuildCastWeightTables(int s);

// The exposure percentage (35..450; 100 unchanged) of Exposure -300..300; 100 for 0.
int ExposurePercent(int exposure);
// The percentage p of the slider combined with the Exposure Fix offset fix: a darkening
// slider and a brightening offset cancel through the reciprocal (p = 50 and fix = 100 give 100).
int CombineExposureWithFix(int p, int fix);
// Entries 0..maxIndex of the exposure curve of percentage p: the direct curve
// d = round(outScale * (i/maxIndex)^(100/p)), the mirrored curve
// m = outScale - round(outScale * ((maxIndex - i)/maxIndex)^(p/100)), mixed by Sensitivity
// (-100..100) where m <= d. outScale is maxIndex except for the exposure stripes.
void ComputeExposureCurve(int p, int sensitivity, int maxIndex, int outScale, int *out);
// Array 7 for percentage p: 256 one-byte entries at 8 bits, 32,768 two-byte entries at 16.
void BuildExposureCurveArray(int p, int sensitivity, int s);
// Array 9 (256 * s ints): the Highlights and Shadows tents with their pivots moved by
// H-Contrast and S-Contrast; with satFix only the offsets, otherwise value + offset.
void BuildHighlightShadowCurve(int highlights, int shadows, int hContrast, int sContrast,
                               bool satFix, int s);

// Language text rows of the colour names: the light source of a kelvin value, the colour of
// an HSL hue 0..255.
int KelvinNameRow(int kelvin);
int HueNameRow(int hue);
