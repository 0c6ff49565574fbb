// Keenwick's state fields, kept for the process in the product area of FilterState (and so
// saved with the window state between runs). ProductInit sets them, the event handler writes
// most of them, and the renderer reads the sample area, the interaction state and the
// host-mask flag and counts its history shifts here.
#pragma once
#include "framework/filter_state.h"

// interactionState values.
enum {
    INTERACTION_IDLE = 0,
    INTERACTION_SPLIT_PICK = 89,     // the split compare pick is armed
    INTERACTION_SAMPLE_DRAG = 100,   // a sample area is being dragged on the preview
    WINDOW_READY = 1111,
    WINDOW_PLACED = 987654321,
};

struct KeenwickState {
    int windowReady;           // WINDOW_READY while the filter window is live
    int interactionState;
    int currentTool;           // 0 hand, 1 sample area, 2 eyedropper
    int eyedropperTarget;      // 0 none, 1..3 colour box 141, 144, 147
    double toolCursor;         // 103 tool cursor, 106 split compare
    double sampleArea[4];      // x0, x1, y0, y1 in full-image pixels; all 0: none
    double historyCount;       // history shifts made by the renderer
    double restoreSize[2];     // client width and height in dialog units while maximised
    int placementMarker;       // WINDOW_PLACED once ProductInit placed the window
    int hostMaskFlag;          // -1 use the host's selection mask, 0 not
    char ownDefaultsPath[256];
    int evaluateSwitchedOn;    // a preset switched Evaluate on (Reset switches it off again)
    int v1LogicSwitchedOn;     // the same for v1 Logic
    int prefsChanged;          // the user changed a preference: Cancel also writes the settings
};

static_assert(sizeof(KeenwickState) <= PRODUCT_AREA_BYTES, "Keenwick's state must fit the product area");

inline KeenwickState &KeenwickStateOf(FilterState *state)
{
    return *reinterpret_cast<KeenwickState *>(state->productArea);
}
inline const KeenwickState &KeenwickStateOf(const FilterState *state)
{
    return *reinterpret_cast<const KeenwickState *>(state->productArea);
}
