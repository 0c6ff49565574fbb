// Radiora's state: the fields it keeps in the product area of FilterState, and the layouts
// of the tables it keeps in numbered arrays (control_ids.h names the slots): the spot lights,
// the colour mask, the view key of the local-contrast bases and the one-step undo.
#pragma once
#include "framework/filter_state.h"

// dragState of the preview mouse.
enum {
    DRAG_IDLE = 0,
    DRAG_GATE = 91,          // from here on a drag draws no blown-highlight stripes
    DRAG_SPOT = 99,          // a spot is being moved
    DRAG_SPLIT_LINE = 101,   // the split line is being dragged
};

enum {
    HISTOGRAM_CURRENT = 12121,   // histogramCurrent after a preview refreshed the Histo tab
    LOAD_AS_PRESET = 1111,       // loadMode: the next settings read is a preset read
    WINDOW_LIVE = 1111,
    WINDOW_PLACED = 987654321,
};

struct LightingState {
    int selectedColorBox;    // 1 set A's box (control 36), 2 set B's box (56)
    int dragState;
    int histogramCurrent;
    int loadMode;            // 0 by the file's name, LOAD_AS_PRESET
    int selectedSpot;        // row of the spot table the spot sliders show
    double splitOffsetX;     // offset of the split line from the middle of the preview,
    double splitOffsetY;     // image pixels at full size
    // the window (start-up)
    int activeTool;          // 0 hand, 1 cross, 2 eyedropper, 3 split view
    int previewCursor;
    int windowLive;
    int windowPlaced;
    double restoreWidth, restoreHeight;   // client size in dialog units
    // the preview's mouse (the window's events)
    int focusBeforePreview;  // the control that had the focus when the pointer entered the preview
    int dragMouseX, dragMouseY;           // a spot drag: the last mouse position (preview pixels)
    int dragStartX, dragStartY;           // a split drag: the start position times the scale
    int dragStartOffsetX, dragStartOffsetY;   // and the split offsets at the start
    int prefsChanged;        // a Prefs setting changed: Cancel writes the settings file
};

static_assert(sizeof(LightingState) <= PRODUCT_AREA_BYTES, "Radiora's state must fit the product area");

inline LightingState &LightingStateOf(FilterState *state)
{
    return *reinterpret_cast<LightingState *>(state->productArea);
}

// Fields of a spot: cell (field, spot) of the spot table.
enum SpotField {
    SPOT_X = 0,            // centre, image pixels at full size
    SPOT_Y = 1,
    SPOT_SIZE = 2,         // radius in 1/10000 of min(width, height), 0..10000
    SPOT_OVALITY = 3,      // 0..100, 0 a circle
    SPOT_HARDNESS = 4,     // 0..512
    SPOT_INTENSITY = 5,    // -255..255, below 0 a shadow spot
    SPOT_ANGLE = 6,        // degrees, -90..90
    SPOT_REFLECTION = 7,   // -100..100, Virtual Studio Pro only
    SPOT_FIELDS = 8,
};

// Colour mask: cell (colour, field); columns 0..5 Red, Green, Blue, Cyan, Magenta, Yellow.
enum ColorMaskField {
    COLOR_INTENSITY = 0,   // 0..255, 0 switches the colour off
    COLOR_RADIUS = 1,      // 0..1000, tenths of a preview pixel
    COLOR_RANGE = 2,       // -100..100
    COLOR_IMPACT = 3,      // 0..100
    COLOR_FIELDS = 4,
    COLOR_COLUMNS = 6,
};

// Entries of the view key of the local-contrast bases (16 ints).
enum MaskCacheKeyEntry {
    KEY_ZOOM = 0,
    KEY_LEFT = 1,
    KEY_TOP = 2,
    KEY_RIGHT = 3,
    KEY_BOTTOM = 4,
    KEY_REMAP = 5,         // the Multi split view's remap: its split value, 0 without one
    KEY_REMAP_X = 6,       // and its shifts
    KEY_REMAP_Y = 7,
    KEY_RADIUS_A = 13,     // Radius A, or -1 while Local Contrast A is 0
    KEY_RADIUS_B = 14,
    KEY_ENTRIES = 16,
};

enum { UNDO_CELLS = 257 };   // control values 0..255 and the preview scale

// The tables of a new filter window: the undo rows, a zero view key, one spot at the image
// centre (size 2000, intensity 255, everything else 0) and a colour table of zeros.
// width and height are those of the image at full size.
void AllocateLightingTables(int width, int height);

// Marks the local-contrast bases as stale: the next render builds them again. The host
// calls it for another image, a new preview proxy and around every full-image render.
void ResetLightingRenderCache();
