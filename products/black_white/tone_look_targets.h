// The sixteen target histograms of the Tonal Look: the tonal distributions of the prints that
// the looks of the type list (items 6 to 21) are named after.
#pragma once
#include <stdint.h>

enum {
    TONE_LOOK_TARGETS = 16,
    TONE_LOOK_FIRST_TABLE_TYPE = 6,   // type list item of row 0; item 5 is a separator line
    TONE_LOOK_SHAPES = 5,             // items 0..4: the built-in shapes 1..5
};

// Row r serves Tonal Look type r + 6: 256 bins, each row scaled so that its highest bin is 255.
extern const uint8_t ToneLookTargetTable[TONE_LOOK_TARGETS][256];
