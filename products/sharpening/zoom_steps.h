// Keenwick's zoom arithmetic: the entries of the zoom combo 87 and their divisor and factor,
// the steps of the zoom buttons "-" and "+" (each lands on an entry of the combo), and the strip
// of a strength split view under a point. Plain values: no window types.
#pragma once

enum {
    ZOOM_FIT_DIVISOR = -888,       // SetPreviewZoom's fit-to-window divisor
    ZOOM_MAX_DIVISOR = 16,
    ZOOM_MAX_FACTOR = 32,
};

struct Zoom {
    int z;   // divisor (1 or more; ZOOM_FIT_DIVISOR fits the window)
    int f;   // factor (1 or more)
};

// The zoom of an entry of combo 87 other than the separators (10, 25) and "Softproof" (27).
Zoom ZoomOfEntry(int entry);
// The entry that shows a zoom: Fit 26; z 14: 23; z 16: 24; other z at f = 1: z + 10;
// f = 32: 0; 16: 1; 12: 2; other f: 11 - f.
int EntryOfZoom(Zoom zoom);
// "-": Ctrl: at f = 1 to z = 16, magnified to 100%; Shift: at f = 1 to Fit, magnified to
// 100%; neither: one entry further out (13 and 15 skipped; at most 16; 32 -> 16 -> 12 -> 8).
Zoom ZoomOutStep(Zoom zoom, bool ctrl, bool shift);
// "+": Ctrl or Shift: reduced views to 100%, 100% and magnified to 3200%; neither: one entry
// further in (13 and 15 skipped; below 1 to 200%; 8 -> 12 -> 16 -> 32).
Zoom ZoomInStep(Zoom zoom, bool ctrl, bool shift);

// The strip (1..5, left to right or top to bottom) of a strength split view under the point:
// vertical views (7 to 9) by x in left..right, horizontal ones by y in top..bottom; each
// strip a fifth of the span (truncated), the fifth strip taking the rest.
int SplitStripAt(int splitView, int x, int y, int left, int right, int top, int bottom);
// An amount of strip 1..5: 0, v / 2, v, v * 3 / 2, v * 2.
int StripAmount(int strip, int v);
