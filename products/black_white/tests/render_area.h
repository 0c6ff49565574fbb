// An in-memory render area for the render tests and the benchmark: the Select tables at their
// defaults, and FilterState describing a source and an output buffer as the render road does
// (render_area_description.h).
#pragma once
#include "products/black_white/render_state.h"
#include "imaging/arrays.h"
#include "imaging/pixels.h"
#include "products/effects/render/tests/render_area_description.h"

// Default hue edges and channel weights of the Select slots 0..7 (slot 8, Gray, has none).
static const int kDefaultRanges[8][7] = {
    {225, 235, 10, 15, 100, -50, -50},   // Red
    {5, 10, 30, 35, 66, 33, -100},       // Orange
    {25, 30, 45, 50, 50, 50, -100},      // Yellow
    {40, 45, 117, 127, -50, 100, -50},   // Green
    {107, 117, 137, 147, -100, 50, 50},  // Cyan
    {127, 137, 185, 195, -50, -50, 100}, // Blue
    {175, 185, 235, 245, 50, -100, 50},  // Magenta
    {251, 7, 29, 40, 100, -50, -50},
};

// SelectionSlotTable with every Tolerance 50, SelectionRangeTable with the default ranges.
inline void MakeDefaultSelectTables()
{
    AllocArray(ARRAY_SELECTION_SLOTS, 9, 5, 1, CELL_I32);
    FillArray(ARRAY_SELECTION_SLOTS, 0);
    for (int s = 0; s < 9; s++) PutArrayCell(ARRAY_SELECTION_SLOTS, s, 4, 0, 50);
    AllocArray(ARRAY_SELECTION_RANGES, 9, 7, 1, CELL_I32);
    FillArray(ARRAY_SELECTION_RANGES, 0);
    for (int s = 0; s < 8; s++)
        for (int k = 0; k < 7; k++) PutArrayCell(ARRAY_SELECTION_RANGES, s, k, 0, kDefaultRanges[s][k]);
}
