// The per-pixel rules that more than one pass applies: the grey of B/W Before Correction, the
// saturation rule with its ten reference values, and the luminance split of Sat Fix. Values
// are ints on the depth scale and may leave 0..255 * s; they are clamped only when written.
#pragma once
#include "products/colour_correction/control_ids.h"

#include <stdint.h>

// R = G = B = (715 G + 212 R + 72 B) / 1000.
inline void MakeGrey(int v[3])
{
    int grey = (715 * v[1] + 212 * v[0] + 72 * v[2]) / 1000;
    v[0] = v[1] = v[2] = grey;
}

inline int64_t Max3(int64_t a, int64_t b, int64_t c) { return a > b ? (a > c ? a : c) : (b > c ? b : c); }
inline int64_t Min3(int64_t a, int64_t b, int64_t c) { return a < b ? (a < c ? a : c) : (b < c ? b : c); }

// The value a channel is pulled toward (or pushed away from) by the saturation slider.
inline int64_t SaturationReference(int method, const int v[3])
{
    int64_t r = v[0], g = v[1], b = v[2];
    switch (method) {
    case SAT_MEDIAN: return r + g + b - Min3(r, g, b) - Max3(r, g, b);
    case SAT_LUMINANCE: return (int64_t)(0.7152 * g + 0.2126 * r + 0.0722 * b);
    case SAT_AVERAGE: return (r + g + b) / 3;
    case SAT_RED: return r;
    case SAT_GREEN: return g;
    case SAT_BLUE: return b;
    case SAT_CYAN: return (g + b) / 2;
    case SAT_MAGENTA: return (r + b) / 2;
    case SAT_YELLOW: return (r + g) / 2;
    default: return (Max3(r, g, b) + Min3(r, g, b)) / 2;   // SAT_NORMAL (and the separator rows)
    }
}

// Saturation -100..100: each channel becomes (f X + (100 - f) reference) / 100 with f = 2 sat + 100
// above 0 and sat + 100 below (-100 gives the reference in all three channels).
// Computed in 64 bits: a strong gain of the green-cast rule can put channels far beyond full
// white before they are clamped.
inline void Saturate(int method, int saturation, int v[3])
{
    int64_t f = saturation >= 0 ? 2 * saturation + 100 : saturation + 100;
    int64_t ref = SaturationReference(method, v);
    for (int c = 0; c < 3; c++) {
        int64_t x = (f * v[c] + (100 - f) * ref) / 100;
        v[c] = (int)(x < -(1 << 30) ? -(1 << 30) : x > (1 << 30) ? (1 << 30) : x);
    }
}

// Sat Fix: the pixel split into luminance and two colour differences; a tonal change acts on
// the luminance alone and the pixel is rebuilt with the colour differences of before, so a
// grey stays grey.
struct LumaSplit {
    int y, cb, cr;
    explicit LumaSplit(const int v[3])
        : y((299 * v[0] + 587 * v[1] + 114 * v[2]) / 1000),
          cb((500 * v[2] - 331 * v[1] - 169 * v[0]) / 500),
          cr((500 * v[0] - 418 * v[1] - 82 * v[2]) / 500)
    {
    }
    void Rebuild(int newY, int v[3]) const
    {
        v[0] = newY + cr * 1402 / 2000;
        v[1] = newY - (cr * 714 + cb * 346) / 2000;
        v[2] = newY + cb * 1771 / 2000;
    }
};
