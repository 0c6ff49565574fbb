#include "framework/curve_editor.h"
#include "framework/controls_internal.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/pointer.h"
#include "imaging/arrays.h"
#include "imaging/curves.h"

#include <stdlib.h>

using namespace controls;

namespace {

int PointX(int slot, int curve, int i)
{
    return GetArrayCell(slot, i, 0, curve);
}

int PointY(int slot, int curve, int i)
{
    return GetArrayCell(slot, i, 1, curve);
}

void SetPoint(int slot, int curve, int i, int x, int y)
{
    PutArrayCell(slot, i, 0, curve, x);
    PutArrayCell(slot, i, 1, curve, y);
}

void Redraw(int control)
{
    DispatchControlEvent(control, EV_DRAW, 0);
}

void Focus(int control, HWND window)
{
    if (GetFocus() != window)
        SetControlFocus(control);
}

void ShowReadout(int readoutControl, int range, int cx, int cy)
{
    if (readoutControl >= 0 && range > 0)
        SetControlTextFormatted(readoutControl, "%d->%d", cx * 255 / range, cy * 255 / range);
}

bool LeftButtonDown()
{
    return QueryKeyState(VK_LBUTTON) < 0;
}

} // namespace

int HandleCurveEditorMouse(int control, int event, int pointSlot, int curve, int *counts, int &selected,
                           int range, int liveUpdate, int readoutControl)
{
    HWND window = MainWindow(control);
    if (!window || !counts || curve < 0)
        return 0;
    RECT r;
    GetWindowRect(window, &r);
    CurveEditorGeometry g = GetCurveEditorGeometry(r.right - r.left, r.bottom - r.top, range);
    int n = counts[curve];

    bool left = LeftButtonDown();
    if (event == EV_MOUSE_ENTER || (event == EV_MOUSE_LEAVE && !left)) {
        Redraw(control);
        return 0;
    }
    // A leave with the button held means the point was dragged out of the control: it goes,
    // wherever the pointer now is.
    bool draggedOut = event == EV_MOUSE_LEAVE;
    int cx = 0, cy = 0, hit = -1;
    if (!draggedOut) {
        int px = GetMousePosInControl(control, 0), py = GetMousePosInControl(control, 1);
        if (px < 0 || py < 0)
            return 0;
        MapPointerToCurve(g, range, px, py, cx, cy);
        ShowReadout(readoutControl, range, cx, cy);
        // The point within the grab distance in x is the one a press moves (at least the
        // point at the very same x, so that a tiny control never gets two points at one x);
        // it is selected when the pointer is near it in y as well.
        hit = FindCurvePointNear(pointSlot, curve, n, cx, g.grab > 1 ? g.grab : 1);
        if (hit >= 0 && abs(PointY(pointSlot, curve, hit) - cy) < g.grab) {
            selected = hit;
            Redraw(control);
            Focus(control, window);
        }
    }
    UpdateCurveDragBounds(pointSlot, curve, n, selected, range);

    bool deleteKey = QueryKeyStateIfForeground(VK_BACK) < 0 || QueryKeyStateIfForeground(VK_DELETE) < 0;
    if (draggedOut || deleteKey) {
        if (selected >= 0 && selected <= n - 1) {
            DeleteCurvePoint(pointSlot, curve, counts[curve], selected, range);
            Redraw(control);
            DoControlAction(ACT_UPDATE_PREVIEW);
        }
        return 0;
    }
    if (!left)
        return 1;

    // The press: the point under the pointer moves there, or a new point is added.
    if (hit >= 0) {
        SetPoint(pointSlot, curve, hit, cx, cy);
        selected = hit;   // the point that moved is the one the drag carries
        UpdateCurveDragBounds(pointSlot, curve, n, selected, range);
    } else if (AddCurvePoint(pointSlot, curve, counts, selected, cx, cy)) {
        UpdateCurveDragBounds(pointSlot, curve, counts[curve], selected, range);
    } else {
        return 1;   // the curve is full: a press away from its points changes nothing
    }

    // The drag, until the button is released.
    int lastX = -1, lastY = -1;
    while (LeftButtonDown()) {
        if (!IsWindow(window))
            return 0;
        int px = GetMousePosInControl(control, 0), py = GetMousePosInControl(control, 1);
        if (px < 0 || py < 0)
            return 0;
        if ((px == lastX && py == lastY) || selected < 0 || selected >= counts[curve]) {
            Sleep(10);   // nothing moved: wait for the pointer rather than spin
            continue;
        }
        lastX = px;
        lastY = py;
        int qx, qy;
        MapPointerToCurve(g, range, px, py, qx, qy);
        ShowReadout(readoutControl, range, qx, qy);
        if (qx < gCurveDragLo || qx > gCurveDragHi) {
            DeleteCurvePoint(pointSlot, curve, counts[curve], selected, range);
            Redraw(control);
            return 0;
        }
        SetPoint(pointSlot, curve, selected, qx, qy);
        Redraw(control);
        Focus(control, window);
        bool shift = QueryKeyState(VK_SHIFT) < 0;
        if ((liveUpdate && !shift) || (!liveUpdate && shift)) {
            PumpMessages();
            DoControlAction(ACT_UPDATE_PREVIEW);
        }
    }
    return 1;
}
