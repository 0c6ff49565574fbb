// Depthon's state fields in the product area of FilterState, the keys that let a preview reuse a
// contrast layer, and the release of the cached layers that the host asks for whenever the
// image or the preview proxy changes. No window types.
#pragma once
#include "products/contrast/control_ids.h"
#include "framework/filter_state.h"

enum {
    DRAG_IDLE = 0,
    DRAG_SPLIT_LINE = 101,            // dragState while the split tool drags the line: no processing
    HISTOGRAM_CURRENT = 12121,        // histogramCurrent after a preview on the Histo sheet
    LOAD_MODE_PRESET = 1111,          // loadMode while a settings file is read as a preset
    WINDOW_PLACED = 987654321,
    STATE_INITIALISED = 123456789,
};

// Preview tools (activeTool) and the cursors chosen for the preview (previewCursor).
enum {
    TOOL_HAND = 0,
    TOOL_EYEDROPPER = 1,
    TOOL_SPLIT = 2,
    CURSOR_HAND = 103,
    CURSOR_EYEDROPPER = 105,
    CURSOR_SPLIT_VERTICAL = 107,
    CURSOR_SPLIT_HORIZONTAL = 108,
    CURSOR_SPLIT_MULTI = 110,
};

struct DepthonState {
    int dragState;
    int activeTool;
    int previewCursor;
    int selectedColorBox;        // 1 = Color1 (control 52), 2 = Color2 (control 55)
    // Without Multi: the split line's offset from the middle of the preview; with Multi: the
    // focus point shown in both halves. Image pixels at full size.
    double splitOffsetX, splitOffsetY;
    int stretchLow, stretchHigh; // black and white points of the last preview's Stretch table
    int histogramCurrent;
    int loadMode;
    int windowPlaced;
    int initialised;
    double restoreWidth, restoreHeight;   // dialog units, to leave the maximised state
    char ownDefaultsPath[256];
};

static_assert(sizeof(DepthonState) <= PRODUCT_AREA_BYTES, "Depthon's state must fit the product area");

inline DepthonState &DepthonStateOf(FilterState *state)
{
    return *reinterpret_cast<DepthonState *>(state->productArea);
}

// Non-zero when the compose kernel applies the host's selection mask.
extern int gHostMaskUsable;
// Set by a command on a Prefs control: Cancel then writes the settings file.
extern int gPrefsChanged;

// ------------------------------------------------------------------ layer keys

enum ContrastLayer {
    LAYER_DYNAMIC = 0,
    LAYER_ADAPTIVE = 1,
    LAYER_LOCAL = 2,
    LAYER_COUNT = 3,
};

enum {
    LAYER_KEY_FIELDS = 15,
};

// The slot that holds a layer (DP_ARRAY_DYNAMIC_LAYER, _ADAPTIVE_LAYER, _LOCAL_LAYER).
int LayerSlot(int layer);

// The key of a layer as the current view and controls give it: fields 0..4 the preview scale
// and the WorkRect (left, right, top, bottom), then the values of the controls the layer is
// built from (unused fields 0). The Local layer's key also holds the Local strength in use
// (Intensity 29 in Local Contrast mode, the Mix sheet's Local 72 otherwise), from which its
// Shadows lift is derived. controls: ControlValues.
void CurrentLayerKey(const FilterState &fs, const int *controls, int layer, int key[LAYER_KEY_FIELDS]);
// True when the layer's slot holds an array and its stored key equals key in every field.
bool LayerIsCached(int layer, const int key[LAYER_KEY_FIELDS]);
// Stores the key (array 9 is made, all zeros, when missing).
void WriteLayerKey(int layer, const int key[LAYER_KEY_FIELDS]);
// Zeroes the layer's key: a layer whose build did not finish is never reused.
void ClearLayerKey(int layer);

// Frees the three cached layers (arrays 10, 20 and 6). The keys stay; a freed layer is never
// reused because its slot is empty.
void ReleaseLayerCache();
