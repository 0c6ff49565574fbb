// The control and array numbers that the host uses in the product's filter window. The
// products of the 400-slot build share one set; the products of the 256-slot build number
// their zoom combo and language control each in their own way and tell the host through
// their own code, so the host leaves those steps out there (-1).
#pragma once
#include "framework/variant.h"

enum HostControlNumbers {
#if QV_CONTROL_SLOTS == 400
    HCN_LANGUAGE_COMBO = 338,   // value 1: German
    HCN_ZOOM_COMBO = 129,
    HCN_ZOOM_IN_BUTTON = 92,
    HCN_ZOOM_FIT_ROW = 26,
    HCN_HELP_BUTTON = 98,
    HCN_PRESET_SLOT_TAB = 141,
    HCN_MENU_BAR = 357,
    HCN_PRODUCT_COPY_ARRAY = 8,
    HCN_INFO_PANEL = 311,
    HCN_NAVIGATOR = 337,
    HCN_NAVIGATOR_ARRAY = 39,
    HCN_PER_IMAGE_ARRAY = 90,
#else
    HCN_LANGUAGE_COMBO = -1,
    HCN_ZOOM_COMBO = -1,
    HCN_ZOOM_IN_BUTTON = -1,
    HCN_ZOOM_FIT_ROW = -1,
    HCN_HELP_BUTTON = -1,
    HCN_PRESET_SLOT_TAB = -1,
    HCN_MENU_BAR = -1,
    HCN_PRODUCT_COPY_ARRAY = -1,
    HCN_INFO_PANEL = -1,
    HCN_NAVIGATOR = -1,
    HCN_NAVIGATOR_ARRAY = -1,
    HCN_PER_IMAGE_ARRAY = -1,   // the 256-slot build keeps no per-image product array
#endif
};

// Numbered arrays of the host.
enum HostArrays {
    ARRAY_HISTOGRAM = 5,
    ARRAY_TONAL_TABLE = 77,       // rebuilt from every newly opened image
    ARRAY_TONAL_HISTOGRAM = 78,   // the whole image's luminance histogram behind 77, likewise
    ARRAY_PAINT_8BIT = 93,        // painting scratch: the preview at 1-byte cells
    ARRAY_PAINT_MAGNIFIED = 94,   // painting scratch: the magnified preview
    ARRAY_OPEN_IMAGE = 95,
    ARRAY_FULL_RESULT = 96,
    ARRAY_PREVIEW_INPUT = 97,     // the proxy: the visible part at the current zoom
    ARRAY_PREVIEW_OUTPUT = 98,
};
