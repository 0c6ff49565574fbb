// Tintora's state fields, kept for the process in the product area of FilterState (and so
// saved with the window state between runs). The event handler writes most of them; the
// renderer reads them and leaves its analysis results here for the final render.
#pragma once
#include "framework/filter_state.h"
#include <stdint.h>

enum {
    UNDO_SKIP_NEXT = 222,        // undoSkip: the next idle preview leaves the Undo button alone
    HISTOGRAM_CURRENT = 12121,   // histogramCurrent after a preview refreshed the Histo tab
    AUTO_MEASURE_PENDING = 9999, // autoMeasurePending: analyse the cast at the next render
    WINDOW_LIVE = 100,
    WINDOW_PLACED = 987654321,
};

// dragState values of the preview mouse.
enum {
    DRAG_IDLE = 0,
    DRAG_PATTERN_PICK = 89,      // a Shift-click on a test pattern is pending
    DRAG_GATE = 91,              // from here on a drag shows the source (see the render gate)
    DRAG_MOVE_AREA = 99,
    DRAG_AREA_1 = 100,
    DRAG_SPLIT_LINE = 101,
    DRAG_AREA_2 = 102,
};

struct TintoraState {
    int selectedColorBox;      // 1 the source box (control 30), otherwise the target box (32)
    int dragState;
    int undoSkip;
    int exposureFixResult;     // exposure percentage - 100 found by the last analysing preview
    int antsPhase;
    int measuredCastColor;     // packed
    int64_t meanSum;           // sum of (R+G+B)/s entering the tone pass (64 bits: large previews)
    int64_t meanCount;
    int sourceColor;           // packed colours of the two boxes
    int targetColor;
    int histogramCurrent;
    int autoMeasurePending;
    int loadMode;
    double sampleArea1[4];     // x0, x1, y0, y1 in image pixels at full size, in drawing order
    double sampleArea2[4];
    double splitOffsetX, splitOffsetY;
    double lastBlackPoint, lastWhitePoint;   // 0..255 * s, left by the last analysing preview
    double sampleAreaCount;    // 1.0 or 2.0 (0 before the first)
    int activeTool;            // 0 hand, 1 sample area, 2 eyedropper, 3 split view
    int currentCursor;
    double hoverArea;
    int windowLive;
    int windowPlaced;

    // The window's part, kept by the event handler.
    int restoreWidth, restoreHeight;   // dialog units: the size the window returns to from maximised
    int dropDownOpen;                  // 1 while the list of a combo box is open
    int prefsChanged;                  // a Prefs setting changed: Cancel writes the settings file
    char settingsPath[512];            // the file of the next settings read or write
    char ownDefaultsPath[256];         // the Own Defaults preset; "" when none is chosen
};

static_assert(sizeof(TintoraState) <= PRODUCT_AREA_BYTES, "Tintora's state must fit the product area");

// The state inside the product area.
inline TintoraState &TintoraStateOf(FilterState *state)
{
    return *reinterpret_cast<TintoraState *>(state->productArea);
}
