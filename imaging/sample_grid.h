// Shared by the tile, grey, edge and median primitives: how they read samples of the
// render's source buffer or of a numbered array by grid position with edge replication,
// and how many parts a threaded call of theirs runs on.
#pragma once
#include <stdint.h>

#include "imaging/arrays.h"

// A plane of samples addressed by (x, y, channel) in its own coordinates. Reads clamp x and
// y into loX..hiX and loY..hiY (edges replicated); the sample of (x, y, c) lies at
//   base + (y - originY) * rowBytes + ((x - originX) * pixelStride + c) * cellBytes.
struct SampleGrid {
    const uint8_t *base = nullptr;
    int64_t rowBytes = 0;
    int pixelStride = 0;   // samples per pixel
    int cellBytes = 1;     // 1 or 2
    int originX = 0, originY = 0;
    int loX = 0, hiX = -1, loY = 0, hiY = -1;
    int channels = 0;

    bool Empty() const { return !base || hiX < loX || hiY < loY; }
    int ClampX(int x) const { return x < loX ? loX : x > hiX ? hiX : x; }
    int ClampY(int y) const { return y < loY ? loY : y > hiY ? hiY : y; }
    // The row of clamped y, positioned at x = originX.
    const uint8_t *Row(int y) const { return base + (int64_t)(ClampY(y) - originY) * rowBytes; }
    // Sample c of the pixel at clamped x in a row from Row.
    int At(const uint8_t *row, int x, int c) const
    {
        int64_t i = (int64_t)(ClampX(x) - originX) * pixelStride + c;
        return cellBytes == 1 ? row[i] : ((const uint16_t *)row)[i];
    }
    int Get(int x, int y, int c) const { return At(Row(y), x, c); }
};

// The render's source image (RenderBufferView of gFilterState) in image coordinates,
// clamped to the rendered image and to WorkRect, which is all the source buffer holds.
// Samples are 16-bit for image modes 10 and above, else 8-bit.
SampleGrid ImageSampleGrid();
// Array slot by stored grid position (border included, 0 .. stored size - 1); empty for a
// slot outside 0..99, without data or with cells wider than 2 bytes.
SampleGrid ArraySampleGrid(int slot);
// The array's cells addressed by cell position (-border .. size + border - 1).
SampleGrid ArrayCellGrid(int slot);

// Whether slot is 0..99, holds data and has 1- or 2-byte cells.
bool IsPrimitiveArray(int slot);
// The colour channel count of an image mode: 4 for the CMYK modes 4 and 13, 1 for the
// grey and single-channel modes 0, 1, 2, 8, 10 and 15, else 3.
int ColourChannelsOfMode(int imageMode);
// Parts of a threaded primitive: min(processor count, 16) when threaded > 0, else 1.
int PrimitivePartCount(int threaded);
