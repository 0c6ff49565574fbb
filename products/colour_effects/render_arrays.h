// The numbers of Huevara's work arrays and tables; those both effects renderers use alike are
// in effects_render_controls.h.
#pragma once
#include "products/effects/render/effects_render_controls.h"

enum ColourRenderArrays {
    ARRAY_SELECTIVE_LOOKUPS = 9,   // one row per Selective slot
    ARRAY_PAPER_GREY = 11,         // grey for Paper; pass 3 makes it Diffusion's 3-channel copy
    ARRAY_SELECTION_RANGES = 19,   // SelectionRangeTable: 9 slots x 7 columns
    ARRAY_ND_GRAD_LOOKUP = 20,
    ARRAY_SELECTION_SLOTS = 21,    // SelectionSlotTable: 9 slots x 5 columns
    ARRAY_DIFFUSION_LOOKUP = 23,
    ARRAY_GRAD_LOOKUP = 26,
    ARRAY_THUMBNAIL_INPUT = 40,    // the thumbnail's unchanged input
    ARRAY_MAIN_LOOKUPS = 73,       // the seven Main group rows
};

enum {
    SELECTIVE_SLOTS = 9,           // 0..6 the colours, 7 without slider, 8 Gray
    SLOT_COLUMNS = 5,              // Brightness, Contrast, Hue, Saturation, Tolerance
    RANGE_COLUMNS = 7,
};
