/*
 * Turns control points held in numbered arrays into lookup tables, and edits those points for a
 * mouse-driven curve editor. Points and tables are reached through the array cell accessors by
 * slot number. The spline search relies on points in ascending x, so a sort has to come between
 * adding a point and building a table. The tone sliders use the same path: the curve-based ones
 * write four points to a scratch slot, build a scratch table from them and pass the target table
 * through it. The drag bounds are the only state kept outside the arrays, in two globals.
 */
#include "imaging/curves.h"
#include "imaging/arrays.h"
#include "imaging/trig.h"

#include <math.h>
#include <stdlib.h>
#include <vector>

int gCurveDragLo, gCurveDragHi;

// The range tests come first so that gArrays.data is never indexed with a slot outside the array
// table.
static bool SlotHolds(int slot) { return slot >= 0 && slot < ARRAY_SLOTS && gArrays.data[slot]; }

// Points beyond the array's capacity are not points of the curve.
static int LimitCount(int pointSlot, int count)
{
    // The slot is not tested here, so callers check it with SlotHolds first.
    int capacity = gArrays.width[pointSlot];
    return count > capacity ? capacity : count;
}

static inline int PointX(int slot, int curve, int i) { return GetArrayCell(slot, i, 0, curve); }
static inline int PointY(int slot, int curve, int i) { return GetArrayCell(slot, i, 1, curve); }

static inline void SetPoint(int slot, int curve, int i, int x, int y)
{
    PutArrayCell(slot, i, 0, curve, x);
    PutArrayCell(slot, i, 1, curve, y);
}

// ------------------------------------------------------------------ spline table

int BuildCurveTable(int pointSlot, int curve, int count, int tableSlot, int tableRow, int max)
{
    if (!SlotHolds(tableSlot) || !SlotHolds(pointSlot))
        return 0;
    count = LimitCount(pointSlot, count);
    if (count < 1)
        return 0;
    std::vector<double> x(count), y(count), y2(count), u(count);
    for (int i = 0; i < count; i++) {
        x[i] = PointX(pointSlot, curve, i);
        y[i] = PointY(pointSlot, curve, i);
    }
    // Second derivatives with natural ends. Coinciding x (which the callers do not pass)
    // leave a term out rather than divide by zero.
    auto ratio = [](double a, double b) { return b != 0 ? a / b : 0.0; };
    // During the forward pass y2 and u hold the coefficients of the tridiagonal elimination, not
    // yet the derivatives. For the points (0,0), (1,1), (2,0) the middle step gives sig 0.5, p 2,
    // y2 -0.25, slope -2 and u -3.
    y2[0] = u[0] = 0;
    for (int i = 1; i < count - 1; i++) {
        double sig = ratio(x[i] - x[i - 1], x[i + 1] - x[i - 1]);
        double p = sig * y2[i - 1] + 2;
        y2[i] = (sig - 1) / p;
        double slope = ratio(y[i + 1] - y[i], x[i + 1] - x[i]) - ratio(y[i] - y[i - 1], x[i] - x[i - 1]);
        u[i] = (ratio(6 * slope, x[i + 1] - x[i - 1]) - sig * u[i - 1]) / p;
    }
    // Back substitution turns the coefficients into second derivatives, from the last point down.
    // In the three-point example the middle one becomes -0.25 * 0 - 3 = -3. A single point skips
    // both loops.
    y2[count - 1] = 0;
    for (int k = count - 2; k >= 0; k--) y2[k] = y2[k] * y2[k + 1] + u[k];

    for (int j = 0; j <= max; j++) {
        double v;
        // These two tests also cover a curve of one point, so the search below starts with at
        // least two points and j strictly between the outer x.
        if (j >= x[count - 1]) {
            v = y[count - 1];
        } else if (j <= x[0]) {
            v = y[0];
        } else {
            int lo = 0, hi = count - 1;
            // Bisection keeps x[lo] <= j < x[hi] until the two are neighbours.
            while (hi - lo > 1) {
                int mid = (lo + hi) / 2;
                if (x[mid] > j)
                    hi = mid;
                else
                    lo = mid;
            }
            double h = x[hi] - x[lo];
            if (h == 0) {
                v = y[lo];
            } else {
                // a and b are the linear weights and add up to 1. The cubic terms vanish where
                // either weight is 0 or 1, so the curve passes exactly through its points.
                double a = (x[hi] - j) / h, b = (j - x[lo]) / h;
                v = a * y[lo] + b * y[hi] + ((a * a * a - a) * y2[lo] + (b * b * b - b) * y2[hi]) * h * h / 6;
            }
        }
        // clamping before the truncation gives the same value and keeps it inside the int range
        int value = !(v > 0) ? 0 : v >= max ? max : (int)v;
        PutArrayCell(tableSlot, j, tableRow, 0, value);
    }
    return 1;
}

// ------------------------------------------------------------------ sort and delete

int SortCurvePoints(int pointSlot, int curve, int count)
{
    // An empty slot, like fewer than two points, counts as already sorted and returns 1.
    if (!SlotHolds(pointSlot))
        return 1;
    count = LimitCount(pointSlot, count);
    if (count < 2)
        return 1;
    std::vector<int> x(count), y(count);
    for (int i = 0; i < count; i++) {
        x[i] = PointX(pointSlot, curve, i);
        y[i] = PointY(pointSlot, curve, i);
    }
    for (int gap = count / 2; gap > 0;) {
        for (int i = gap; i < count; i++) {
            int tx = x[i], ty = y[i], j = i;
            while (j >= gap && x[j - gap] > tx) {
                x[j] = x[j - gap];
                y[j] = y[j - gap];
                j -= gap;
            }
            x[j] = tx;
            y[j] = ty;
        }
        if (gap == 1) break;
        // 2 / 2.2 would truncate to 0 and end the loop without the pass at gap 1 that completes
        // the order. For 16 points the gaps are 8, 3, 1.
        gap = gap == 2 ? 1 : (int)(gap / 2.2);
    }
    for (int i = 0; i < count; i++) SetPoint(pointSlot, curve, i, x[i], y[i]);
    return 1;
}

// The count shrinks only for an inner point; the two end points are moved to their corners and
// stay.
int DeleteCurvePoint(int pointSlot, int curve, int &count, int &selected, int range)
{
    int s = selected;
    if (s < 0 || s > count - 1)
        return 0;
    if (s == 0) {
        SetPoint(pointSlot, curve, 0, 0, 0);
    } else if (s == count - 1) {
        SetPoint(pointSlot, curve, s, range, range);
    } else {
        // The point is moved past every other x and sorted to the end, where the shorter
        // count leaves it. 512 is past every point of a curve of range 255..511.
        int beyond = range >= 512 ? range + 1 : 512;
        PutArrayCell(pointSlot, s, 0, curve, beyond);
        SortCurvePoints(pointSlot, curve, count);
        count -= 1;
        // The selection moves to the point before the deleted one, except that index 1 stays and
        // now names the following point. With 5 points and 3 selected, the result is 4 points and
        // 2 selected.
        if (count >= 3 && selected >= 2)
            selected -= 1;
    }
    return 1;
}

// ------------------------------------------------------------------ tone sliders

namespace {

struct LutRow {
    int slot, row, n;
    int Get(int i) const { return GetArrayCell(slot, i, row, 0); }
    void Set(int i, int v) const { PutArrayCell(slot, i, row, 0, v); }
};

// The four-point curve (0, 0), p1, p2, (n, n) built into the row of tmpSlot.
void BuildFourPointCurve(int pointSlot, int tmpSlot, int n, int p1x, int p1y, int p2x, int p2y)
{
    AllocArray(pointSlot, 4, 2, 1, CELL_I32);
    SetPoint(pointSlot, 0, 0, 0, 0);
    SetPoint(pointSlot, 0, 1, p1x, p1y);
    SetPoint(pointSlot, 0, 2, p2x, p2y);
    SetPoint(pointSlot, 0, 3, n, n);
    BuildCurveTable(pointSlot, 0, 4, tmpSlot, 0, n);
}

// L[i] := T[L[i]], T read with clamping.
void Compose(const LutRow &l, int tmpSlot)
{
    // Working in place is possible because each new entry depends only on its own old value and on
    // the table in the other slot.
    for (int i = 0; i <= l.n; i++) l.Set(i, GetArrayCell(tmpSlot, l.Get(i), 0, 0));
}

}  // namespace

int ApplyCurveAdjustments(int lutSlot, int lutRow, int pointSlot, int tmpSlot, int n, int intensity,
                          int brightness, int shadows, int highlights, int link, int exposure)
{
    if (!SlotHolds(lutSlot))
        return 0;
    if (n < 0)
        return 1;
    const LutRow l = {lutSlot, lutRow, n};
    const int N = n + 1;
    // For n = 255 this gives N 256, q1 64, q3 192, half 128 and step 40.
    const int q1 = N / 4, q3 = (3 * n + 3) / 4, half = N / 2, step = N / 8 + N / 32;
    // without its scratch row no curve can be composed: the table is left as it was
    if (!AllocArray(tmpSlot, N, 0, 0, CELL_I32))
        return 0;

    if (brightness != 0) {
        // At n = 255 and brightness 100, c is 32 and the inner points are (64, 96) and (160, 192),
        // above the diagonal. At -100, c is -32 and they are (96, 64) and (192, 160), below it.
        int c = brightness * (N / 8) / 100;
        if (brightness > 0)
            BuildFourPointCurve(pointSlot, tmpSlot, n, q1, q1 + c, q3 - c, q3);
        else
            BuildFourPointCurve(pointSlot, tmpSlot, n, q1 - c, q1, q3, q3 + c);
        Compose(l, tmpSlot);
    }
    if (link)
        highlights = shadows;
    if (shadows != 0) {
        // Positive shadows darken: at n = 255 and 100 the point at 64 drops to 24.
        BuildFourPointCurve(pointSlot, tmpSlot, n, q1, q1 - shadows * step / 100, half, half);
        // The upper half is put back to the identity, so the spline's swing past the midpoint
        // leaves the lighter tones alone. Highlights do the same for the lower half.
        for (int i = half; i < N; i++) PutArrayCell(tmpSlot, i, 0, 0, i);
        Compose(l, tmpSlot);
    }
    if (highlights != 0) {
        BuildFourPointCurve(pointSlot, tmpSlot, n, half, half, q3, q3 + step * highlights / 100);
        for (int i = 0; i < half; i++) PutArrayCell(tmpSlot, i, 0, 0, i);
        Compose(l, tmpSlot);
    }
    if (exposure < 0) {
        int r = n * -exposure / 255;
        for (int i = 0; i <= n; i++) {
            int v = MapRange(l.Get(i), r, n, 0, n);
            l.Set(i, v < 0 ? 0 : v);
        }
    } else if (exposure > 0) {
        int r = n - n * exposure / 255;
        for (int i = 0; i <= n; i++) {
            int v = MapRange(l.Get(i), 0, r, 0, n);
            l.Set(i, v > n ? n : v);
        }
    }
    if (intensity != 0) {
        for (int i = 0; i <= n; i++) {
            // Scales the distance of each entry from the identity, so it must follow the other
            // sliders. With intensity 100, entry 128 holding 140 becomes 152; with -100 it returns
            // to 128.
            int64_t v = ((int64_t)(100 + intensity) * l.Get(i) - (int64_t)intensity * i) / 100;
            l.Set(i, (int)(v < 0 ? 0 : v > n ? n : v));
        }
    }
    return 1;
}

// ------------------------------------------------------------------ curve editor rules

CurveEditorGeometry GetCurveEditorGeometry(int width, int height, int range)
{
    CurveEditorGeometry g;
    int m = width < height ? width : height;
    // With range 255, a control 265 on its shorter side has unit 1, margin 4 and grab 12.
    g.unit = (double)m / (range + 10);
    g.extent = width <= height ? width : height;
    g.margin = (int)(4 * g.unit);
    g.grab = (int)(12 * g.unit);
    return g;
}

void MapPointerToCurve(const CurveEditorGeometry &g, int range, int px, int py, int &cx, int &cy)
{
    double u = g.unit > 0 ? g.unit : 1;
    cx = (int)((px - g.margin) / u);
    // Screen y grows downward and curve y upward, hence the subtraction from extent. With unit 1,
    // margin 4 and extent 265, pointer (104, 61) gives (100, 200).
    cy = (int)((g.extent - py - g.margin) / u);
    if (cx < 1) cx = 0;
    if (cx > range) cx = range;
    if (cy < 1) cy = 0;
    if (cy > range) cy = range;
}

int FindCurvePointNear(int pointSlot, int curve, int count, int cx, int grab)
{
    if (!SlotHolds(pointSlot))
        return -1;
    count = LimitCount(pointSlot, count);
    for (int i = 0; i < count; i++) {
        if (abs(PointX(pointSlot, curve, i) - cx) < grab) {
            // The first point in reach need not be the nearest, so the search walks right while
            // the next is strictly closer. With x at 90 and 100, cx 99 and grab 12, it starts at
            // 90 and returns the point at 100.
            while (i + 1 < count && abs(PointX(pointSlot, curve, i + 1) - cx) < abs(PointX(pointSlot, curve, i) - cx))
                i++;
            return i;
        }
    }
    return -1;
}

void UpdateCurveDragBounds(int pointSlot, int curve, int count, int s, int range)
{
    // The distance of 2 keeps x values distinct, as the spline needs. Neighbours at 50 and 100
    // give bounds 52..98.
    if (s > 0 && s < count - 1) {
        gCurveDragLo = PointX(pointSlot, curve, s - 1) + 2;
        gCurveDragHi = PointX(pointSlot, curve, s + 1) - 2;
    } else if (s == 0 && count > 1) {
        gCurveDragLo = 0;
        gCurveDragHi = PointX(pointSlot, curve, 1) - 2;
    } else if (s == count - 1 && s > 0) {
        gCurveDragLo = PointX(pointSlot, curve, s - 1) + 2;
        gCurveDragHi = range;
    }
}

int AddCurvePoint(int pointSlot, int curve, int *counts, int &selected, int cx, int cy)
{
    int n = counts[curve];
    // The new point is first written at index n, so that cell must exist in the array as well as
    // the editor's limit allowing it.
    if (n >= CURVE_EDITOR_MAX_POINTS || !SlotHolds(pointSlot) || n >= gArrays.width[pointSlot])
        return 0;
    SetPoint(pointSlot, curve, n, cx, cy);
    counts[curve] = n + 1;
    SortCurvePoints(pointSlot, curve, n + 1);
    // Sorting may have moved the new point, so its index is looked up again by x.
    for (int i = 0; i <= n; i++)
        if (PointX(pointSlot, curve, i) == cx) {
            selected = i;
            break;
        }
    return 1;
}
