// The Tonal Look: grey values are remapped so that the image's luminance histogram takes the
// shape of a target, a built-in shape or one of the measured print histograms. The mapping is
// a lookup table (array 77) built from the histogram of the whole open image, which is
// counted once per image and depth and kept with its cumulative sums.
#pragma once
#include <stdint.h>
#include "host/host_numbers.h"

// ARRAY_TONAL_TABLE (77): the lookup table, maxValue + 1 entries of the depth's cells;
// ARRAY_TONAL_HISTOGRAM (78): the whole image's luminance histogram, maxValue + 1 ints. The
// host frees both whenever it opens an image.

// Built-in shapes of the first five look types (shape = type + 1).
enum ToneLookShape {
    TONE_SHAPE_NONE = 0,          // only prepare the histogram
    TONE_SHAPE_FALLING = 1,       // "Dark": more shadows
    TONE_SHAPE_FLAT = 2,          // "Mid Hard": plain histogram equalisation
    TONE_SHAPE_VALLEY = 3,        // "Mid Harder": more shadows and highlights
    TONE_SHAPE_HILL = 4,          // "Mid Soft": more midtones
    TONE_SHAPE_RISING = 5,        // "Bright": more highlights
};

// The target of a look type (control 208): a shape for types 0..4, a row of the target table
// for types 6..21; *shape 0 and *table null for the separator line and unknown types.
void ToneLookTargetOfType(int type, int *shape, const uint8_t **table);

// ---------------------------------------------------------------- portable core
// (plain buffers; also built natively for the sanitizer run)

// cumulative[i] = the sum of histogram bins 0..i, i = 0..maxValue.
void BuildCumulativeHistogram(const int32_t *histogram, int maxValue, int64_t *cumulative);
// The lookup table (maxValue + 1 cells of cellBytes, 1 or 2) that maps the image's histogram
// (given by its cumulative sums) onto the target's: a shape 1..5, or a 256-bin table (read
// for 128 levels per bin at 16 bits). step is 1 (8-bit) or 128 (16-bit). A top entry that
// jumps past the trend of the two below it is replaced by their straight continuation. An
// empty histogram gives the identity.
void BuildToneLookTable(const int64_t *cumulative, int maxValue, int step, int shape, const uint8_t *target,
                        void *table, int cellBytes);

// ---------------------------------------------------------------- on the numbered arrays

// The luminance histogram of the whole open image (array 95) into the slot: maxValue + 1 int
// bins of (213 R + 715 G + 72 B) / 1000 at the current depth (a 16-bit image counted for an
// 8-bit render is read at 8 bits). 0 without an open image or when the slot cannot be made.
int BuildLuminanceHistogram(int slot);
// Counts the histogram into histogramSlot and its cumulative sums when the slot is empty or
// was counted for another image or depth; then, with a target (a shape, or a table when
// target is not null), builds the lookup table into tableSlot at the current depth. 1; 0
// when the histogram cannot be counted.
int MatchHistogramShape(int histogramSlot, int shape, const uint8_t *target, int tableSlot);
// Forgets the kept cumulative sums (tests; the slot's own lifetime covers the rest).
void ForgetToneLookHistogram();
