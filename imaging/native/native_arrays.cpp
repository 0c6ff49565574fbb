// The numbered arrays as the products' renderers that keep tables and masks in them use
// them, for their native checks: the same reads and writes (clamped positions, clamped
// cells) over plain vectors without borders, and a stand-in for the recursive blur that
// touches the same cells. Renderers whose work arrays carry borders link the real array
// services (imaging/arrays.cpp) instead.
#include "imaging/arrays.h"
#include "imaging/blur.h"

#include <stdint.h>
#include <vector>

namespace {
struct Slot {
    std::vector<unsigned char> bytes;
    int width = 0, height = 0, channels = 0, cell = 0;
};
Slot gSlots[ARRAY_SLOTS];

bool Valid(int slot) { return slot >= 0 && slot < ARRAY_SLOTS && !gSlots[slot].bytes.empty(); }

int64_t Index(const Slot &s, int x, int y, int c)
{
    x = x < 0 ? 0 : x >= s.width ? s.width - 1 : x;
    y = y < 0 ? 0 : y >= s.height ? s.height - 1 : y;
    return (((int64_t)y * s.width + x) * s.channels + c) * s.cell;
}
}   // namespace

int AllocArray(int slot, int x, int y, int z, int cellBytes)
{
    if (slot < 0 || slot >= ARRAY_SLOTS || x <= 0 || (cellBytes != 1 && cellBytes != 2 && cellBytes != 4 && cellBytes != 8))
        return 0;
    Slot &s = gSlots[slot];
    s.width = x, s.height = y < 1 ? 1 : y, s.channels = z < 1 ? 1 : z, s.cell = cellBytes;
    s.bytes.resize((size_t)s.width * s.height * s.channels * cellBytes);
    return 1;
}

int FreeArray(int slot)
{
    if (!Valid(slot)) return 0;
    gSlots[slot] = Slot();
    return 1;
}

void FreeAllArrays()
{
    for (Slot &s : gSlots) s = Slot();
}

static void Store(Slot &s, int64_t at, int value)
{
    unsigned char *p = s.bytes.data() + at;
    switch (s.cell) {
    case 1: *p = (unsigned char)(value < 0 ? 0 : value > 255 ? 255 : value); break;
    case 2: *(uint16_t *)p = (uint16_t)(value < 0 ? 0 : value > 65535 ? 65535 : value); break;
    case 4: *(int32_t *)p = value; break;
    default: *(double *)p = value; break;
    }
}

int FillArray(int slot, int value)
{
    if (!Valid(slot)) return 0;
    Slot &s = gSlots[slot];
    for (size_t at = 0; at < s.bytes.size(); at += s.cell) Store(s, (int64_t)at, value);
    return 1;
}

int GetArrayCell(int slot, int x, int y, int c)
{
    if (!Valid(slot) || c < 0 || c >= gSlots[slot].channels) return 0;
    const Slot &s = gSlots[slot];
    const unsigned char *p = s.bytes.data() + Index(s, x, y, c);
    switch (s.cell) {
    case 1: return *p;
    case 2: return *(const uint16_t *)p;
    case 4: return *(const int32_t *)p;
    default: return (int)*(const double *)p;
    }
}

int PutArrayCell(int slot, int x, int y, int c, int value)
{
    if (!Valid(slot)) return 0;
    Slot &s = gSlots[slot];
    if (x < 0 || x >= s.width || y < 0 || y >= s.height || c < 0 || c >= s.channels) return 0;
    Store(s, Index(s, x, y, c), value);
    return 1;
}

void *GetArrayData(int slot) { return Valid(slot) ? gSlots[slot].bytes.data() : nullptr; }

int GetArrayInfo(int slot, int what)
{
    if (!Valid(slot)) return 0;
    const Slot &s = gSlots[slot];
    switch (what) {
    case ARRAYINFO_WIDTH: return s.width;
    case ARRAYINFO_HEIGHT: return s.height;
    case ARRAYINFO_CHANNELS: return s.channels;
    default: return s.cell;
    }
}

const char *GetArrayText(int slot, int row)
{
    if (!Valid(slot) || row < 0 || row >= gSlots[slot].width) return "Not Available";
    Slot &s = gSlots[slot];
    return (const char *)s.bytes.data() + (size_t)row * s.height;
}

// A box blur of every channel in place, rows then columns, as wide as the radius asks; cells
// of 1 or 2 bytes clamped as the real blur clamps them (0..255, 0..32768).
int BlurGaussianRecursive(int slot, int radiusTimes10, int, int)
{
    if (!Valid(slot) || gSlots[slot].cell > 2)
        return 0;
    if (radiusTimes10 <= 0)
        return 1;
    Slot &s = gSlots[slot];
    const int r = radiusTimes10 / 10 + 1, maxValue = s.cell == 1 ? 255 : 32768;
    std::vector<int> line;
    for (int pass = 0; pass < 2; pass++) {
        const int lines = pass == 0 ? s.height : s.width, length = pass == 0 ? s.width : s.height;
        line.resize((size_t)length);
        for (int c = 0; c < s.channels; c++)
            for (int l = 0; l < lines; l++) {
                for (int i = 0; i < length; i++)
                    line[(size_t)i] = GetArrayCell(slot, pass == 0 ? i : l, pass == 0 ? l : i, c);
                for (int i = 0; i < length; i++) {
                    int64_t sum = 0;
                    for (int k = -(r < length ? r : length); k <= (r < length ? r : length); k++)
                        sum += line[(size_t)(i + k < 0 ? 0 : i + k >= length ? length - 1 : i + k)];
                    int v = (int)(sum / (2 * (r < length ? r : length) + 1));
                    Store(s, Index(s, pass == 0 ? i : l, pass == 0 ? l : i, c), v > maxValue ? maxValue : v);
                }
            }
    }
    return 1;
}
