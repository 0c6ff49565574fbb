// Tone curves: sorted control points in a numbered array turned into lookup tables by a
// natural cubic spline, the point sort and delete, and the tone sliders composed into a
// lookup table through small four-point curves.
// Point array: CELL_I32 cells; point i of curve k has x at (i, 0, k) and y at (i, 1, k).
// Lookup table: row r of a numbered array, cells (j, r, 0).
#pragma once

// Spline through the first count points (sorted by x, distinct x) into entries 0..max of
// the table row, clamped to 0..max and flat beyond the end points. 0 when the point or
// table slot is empty or count is below 1.
int BuildCurveTable(int pointSlot, int curve, int count, int tableSlot, int tableRow, int max);
// Shell sort of the first count points by x (gaps count/2, then /2.2, 2 followed by 1).
int SortCurvePoints(int pointSlot, int curve, int count);
// Removes the selected point: the first is reset to (0, 0), the last to (range, range); an
// inner point leaves the curve. 0 when selected is not a point of the curve.
int DeleteCurvePoint(int pointSlot, int curve, int &count, int &selected, int range);
// Composes brightness, shadows, highlights (shadows' value when link is set), exposure and
// intensity onto entries 0..n of the table row, in that order. pointSlot and tmpSlot are
// scratch. 0 when the table slot is empty.
int ApplyCurveAdjustments(int lutSlot, int lutRow, int pointSlot, int tmpSlot, int n, int intensity,
                          int brightness, int shadows, int highlights, int link, int exposure);

// The curve editor's geometry and point rules, for the editor's mouse handling.
struct CurveEditorGeometry {
    double unit;   // min(W, H) / (range + 10)
    int extent;    // W when W <= H, else H
    int margin;    // trunc(4 unit)
    int grab;      // trunc(12 unit)
};
CurveEditorGeometry GetCurveEditorGeometry(int width, int height, int range);
// Pointer position in the control to curve coordinates, each limited to 0..range.
void MapPointerToCurve(const CurveEditorGeometry &g, int range, int px, int py, int &cx, int &cy);
// The point whose x lies within the grab distance of cx (the nearest in x among neighbours),
// or -1. The caller selects it when its y also lies within the grab distance.
int FindCurvePointNear(int pointSlot, int curve, int count, int cx, int grab);
// The range in which the selected point may be dragged: up to 2 short of its neighbours'
// x, from 0 for the first point and up to range for the last. Kept between calls; a
// selection without a case keeps the previous bounds.
void UpdateCurveDragBounds(int pointSlot, int curve, int count, int selected, int range);
extern int gCurveDragLo, gCurveDragHi;
// Appends (cx, cy) as a new point when the curve has fewer than 16, sorts, and selects the
// first point at x = cx. 1 when a point was added.
int AddCurvePoint(int pointSlot, int curve, int *counts, int &selected, int cx, int cy);
enum { CURVE_EDITOR_MAX_POINTS = 16 };
