// Sample pointers into the source and output buffers of one render, as the host's buffer
// set-up leaves them: each buffer holds the WorkRect (left, top at its start) with the row
// length and samples per pixel that FilterState gives. 8-bit images have 1-byte samples
// (0..255), 16-bit images 2-byte samples (0..32768).
#pragma once
#include "framework/filter_state.h"

#include <stddef.h>

// Reads clamp the position into the render rectangle; writes clamp each value to 0..maxValue
// (255, or 32768 at 16 bits) and land only inside it. Only channels 0..2 are touched.
template <typename T>
struct Plane {
    const T *src;
    T *out;
    ptrdiff_t srcRow, outRow;   // in samples
    int srcChannels, outChannels;
    int left, top, right, bottom;
    int maxValue;

    int ClampX(int x) const { return x < left ? left : x >= right ? right - 1 : x; }
    int ClampY(int y) const { return y < top ? top : y >= bottom ? bottom - 1 : y; }
    void ReadSource(int x, int y, int p[3]) const
    {
        const T *q = src + (ClampY(y) - top) * srcRow + (ptrdiff_t)(ClampX(x) - left) * srcChannels;
        p[0] = q[0], p[1] = q[1], p[2] = q[2];
    }
    void ReadOutput(int x, int y, int p[3]) const
    {
        const T *q = out + (ClampY(y) - top) * outRow + (ptrdiff_t)(ClampX(x) - left) * outChannels;
        p[0] = q[0], p[1] = q[1], p[2] = q[2];
    }
    void Write(int x, int y, const int v[3]) const
    {
        if (x < left || x >= right || y < top || y >= bottom)
            return;
        T *q = out + (y - top) * outRow + (ptrdiff_t)(x - left) * outChannels;
        for (int c = 0; c < 3; c++)
            q[c] = (T)(v[c] < 0 ? 0 : v[c] > maxValue ? maxValue : v[c]);
    }
};

template <typename T>
Plane<T> PlaneOf(const FilterState *fs)
{
    Plane<T> p;
    p.src = (const T *)fs->sourceData;
    p.out = (T *)fs->outputData;
    p.srcRow = fs->sourceRowBytes / (ptrdiff_t)sizeof(T);
    p.outRow = fs->outputRowBytes / (ptrdiff_t)sizeof(T);
    p.srcChannels = fs->sourceChannels;
    p.outChannels = fs->outputChannels;
    p.left = fs->workRect.left, p.right = fs->workRect.right;
    p.top = fs->workRect.top, p.bottom = fs->workRect.bottom;
    p.maxValue = sizeof(T) == 1 ? 255 : 32768;
    return p;
}
