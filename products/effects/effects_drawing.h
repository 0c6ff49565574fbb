// The effects products' own drawing on the drawing surface: the tone curve editor (control
// 100) and the hue range bar of the Select page (control 67).
#pragma once
#include <windows.h>

// The numbered arrays the curve editor draws with: the curve's lookup table, the two work
// arrays of the tone sliders' adjustment and the anti-aliasing canvas.
struct CurveGraphArrays {
    int table, adjustPoints, adjustScratch, canvas;   // 72, 74, 75, 76
};

// What the curve editor shows: curve `curve` of the point array (x at cell (p, 0, curve),
// y at (p, 1, curve), 0..maxValue) with counts[curve] points, the selected point (-1 none),
// the six tone values of the curve's group (intensity, brightness, shadows, highlights, link,
// exposure; the curve is also drawn adjusted by them, in red, when any but the link is not
// 0), anti-aliased or with plain lines, and the zone bands instead of the grid.
struct CurveGraph {
    int pointArray, curve;
    const int *counts;
    int selected;
    int maxValue;
    CurveGraphArrays arrays;
    int tone[6];
    int antiAlias, zones;
};

// Paints the curve editor into control's window: a square of the window's smaller side at
// its top left with the grid or zones, the diagonal, the frame, the curve, the point handles
// (the selected one filled red, with its shift in zones in zones mode) and the adjusted curve.
// The rest of the window keeps the background (the colour of the sheet the control stands
// on). 1.
int DrawCurveGraph(int control, const CurveGraph &graph);
// The curve editor 100 as the event handler draws it: the curve of CurveGroup from
// CurvePoints (array 70) with its count and the selected point, on 0..159, with the work
// arrays 72, 74, 75 and 76 and the six tone values of the group.
int DrawCurveGraph(const int tone[6], int antiAlias, int zones);

// Paints the hue range bar into control's window: the hue spectrum in a band 4 dialog units
// high, then the markers of the start and end of the full-strength range of the colour slot
// chosen in control 158 (column 1 and 2 of the range table), with a bracket between them that
// runs over the right edge and on from the left edge when the range wraps past hue 255.
// The background below is the main tab's sheet colour in Advanced Mode, else the window's.
// The result of EndSurface.
int DrawHueRangeBar(int control, COLORREF markerColour);
