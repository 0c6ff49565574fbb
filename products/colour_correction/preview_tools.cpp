// The preview's four tools (hand, sample area, eyedropper, split view) and the mouse on the
// preview: drawing and moving the sample areas, dragging the split line or the Multi
// section, picking a colour, and a Shift-click that turns a stripe of a test pattern into
// settings; the preview cursor that follows the tool and the Shift and Ctrl keys; the Multi
// check box, the split-view combo and panning with Multi on.
#include "products/colour_correction/cast_analysis.h"
#include "products/colour_correction/colour_boxes.h"
#include "products/colour_correction/framework_window_port.h"
#include "products/colour_correction/tintora_window.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "host/views.h"
#include "imaging/pixels.h"

#include <windows.h>

namespace {

enum {
    CURSOR_HAND = 103,
    CURSOR_MOVE_AREA = 104,
    CURSOR_EYEDROPPER = 105,
    CURSOR_PATTERN_PICK = 106,
    CURSOR_SPLIT_ACROSS = 107,    // a vertical line moved left and right
    CURSOR_SPLIT_UP_DOWN = 108,
    CURSOR_SPLIT_BOTH = 109,
    CURSOR_MULTI = 110,
    CURSOR_SAMPLE_AREA = 113,
    CURSOR_SPLIT = -1,            // in the tool table: the split cursor of the view shown
    TIMER_RENDER = 0,
};

enum Tool { TOOL_HAND = 0, TOOL_SAMPLE_AREA = 1, TOOL_EYEDROPPER = 2, TOOL_SPLIT = 3 };

struct ToolRow {
    int button;
    const char *bitmaps[4];   // of the buttons 199, 200, 201, 202 while this tool is chosen
    int panMode;              // 0 the left button pans, 1 the right
    int cursor;
};
const ToolRow kTools[] = {
    {TC_HAND_TOOL, {"hand_on.bmp", "marqee_off.bmp", "eyedropper_off.bmp", "splitdrag_off.bmp"}, 0, CURSOR_HAND},
    {TC_AREA_TOOL, {"hand_off.bmp", "marqee_on.bmp", "eyedropper_off.bmp", "splitdrag_off.bmp"}, 1, CURSOR_SAMPLE_AREA},
    {TC_EYEDROPPER_TOOL, {"hand_off.bmp", "marqee_off.bmp", "eyedropper_on.bmp", "splitdrag_off.bmp"}, 1, CURSOR_EYEDROPPER},
    {TC_SPLIT_TOOL, {"hand_off.bmp", "marqee_off.bmp", "eyedropper_off.bmp", "splitdrag_on.bmp"}, 1, CURSOR_SPLIT},
};

// What the handler keeps between the events of one drag: the pointer's image position at the
// last move (moving an area) or at the start (split drag), and the split focus at the start.
struct DragMemory {
    int x, y;
    int focusX, focusY;
} gDrag;

int Scale(const FilterState *state) { return state->zoom >= 1 ? state->zoom : 1; }
int PointerX(const FilterState *state) { return GetPreviewMouseX() * Scale(state); }
int PointerY(const FilterState *state) { return GetPreviewMouseY() * Scale(state); }
bool ShiftDown() { return QueryKeyStateIfForeground(VK_SHIFT) < 0; }
bool CtrlDown() { return QueryKeyStateIfForeground(VK_CONTROL) < 0; }
bool ColourPattern(int split) { return split >= SPLIT_HUE_STRIPES && split <= SPLIT_TEMP_GRID; }

void SetCursor(FilterState *state, int cursor)
{
    SetCursorShape(cursor);
    TintoraStateOf(state).currentCursor = cursor;
}

// The split cursor of the view shown: 0 without a split view.
int SplitCursor(const int *cv)
{
    int split = cv[TC_SPLIT_VIEW];
    if (split <= 1)
        return 0;
    if (cv[TC_MULTI])
        return CURSOR_MULTI;
    switch (split) {
    case SPLIT_RIGHT: case SPLIT_LEFT: case SPLIT_CAST_TYPES_VERT: case SPLIT_EXPOSURE_STRIPES:
        return CURSOR_SPLIT_ACROSS;
    case SPLIT_HUE_GRID: case SPLIT_TEMP_GRID:
        return CURSOR_SPLIT_BOTH;
    default:
        return CURSOR_SPLIT_UP_DOWN;
    }
}

void SetSplitCursor(FilterState *state)
{
    if (int cursor = SplitCursor(state->controlValues))
        SetCursor(state, cursor);
}

int ChooseTool(FilterState *state, const ToolRow &tool)
{
    TintoraState &t = TintoraStateOf(state);
    t.activeTool = (int)(&tool - kTools);
    for (int k = 0; k < 4; k++)
        SetControlImage(kTools[k].button, tool.bitmaps[k], 0);
    SetPreviewPanMode(tool.panMode);
    if (tool.cursor != CURSOR_SPLIT) {
        SetCursor(state, tool.cursor);
        return 1;
    }
    if (state->controlValues[TC_SPLIT_VIEW] <= 1) {
        SetControlValue(TC_SPLIT_VIEW, SPLIT_RIGHT);
        SetSplitCursor(state);
        return 0;
    }
    SetSplitCursor(state);
    return 1;
}

// ------------------------------------------------------------------ the mouse on the preview

bool Inside(double a, double b, int v) { return (v > a && v < b) || (v > b && v < a); }

void StartArea(FilterState *state, double *area, int x, int y)
{
    area[0] = area[1] = x;
    area[2] = area[3] = y;
    (void)state;
}

int LeftDown(FilterState *state)
{
    TintoraState &t = TintoraStateOf(state);
    const int *cv = state->controlValues;
    if (t.dragState != DRAG_IDLE)
        return 1;
    int x = PointerX(state), y = PointerY(state);
    if (cv[TC_SPLIT_VIEW] > 0) {
        if (t.currentCursor == CURSOR_PATTERN_PICK) {
            t.dragState = DRAG_PATTERN_PICK;
            return 1;
        }
        if (t.currentCursor >= CURSOR_SPLIT_ACROSS && t.currentCursor <= CURSOR_MULTI) {
            gDrag = {x, y, (int)t.splitOffsetX, (int)t.splitOffsetY};
            t.dragState = DRAG_SPLIT_LINE;
            return 1;
        }
    }
    if (cv[TC_MEASURE_METHOD] == MEAS_SAMPLE_AREA && t.currentCursor == CURSOR_MOVE_AREA &&
        t.activeTool == TOOL_SAMPLE_AREA) {
        gDrag.x = x, gDrag.y = y;
        t.dragState = DRAG_MOVE_AREA;
        return 1;
    }
    if (t.activeTool != TOOL_SAMPLE_AREA)
        return 0;
    if (ShiftDown()) {
        t.dragState = DRAG_AREA_2;
        StartArea(state, t.sampleArea2, x, y);
        t.sampleAreaCount = 2;
    } else {
        t.dragState = DRAG_AREA_1;
        StartArea(state, t.sampleArea1, x, y);
        if (t.sampleAreaCount == 0)
            t.sampleAreaCount = 1;
    }
    LeaveTemperatureModel(state, FrameworkWindowPort());
    if (ColourPattern(cv[TC_SPLIT_VIEW]))
        SetControlValue(TC_SPLIT_VIEW, SPLIT_OFF);
    SetControlValue(TC_MEASURE_METHOD, MEAS_SAMPLE_AREA);
    return 1;
}

// The Multi focus under the pointer, held inside the render rectangle.
void FocusOnPointer(FilterState *state)
{
    TintoraState &t = TintoraStateOf(state);
    const WorkRect &r = state->workRect;
    int x = GetPreviewMouseX(), y = GetPreviewMouseY();
    x = x < r.left ? r.left : x > r.right - 1 ? r.right - 1 : x;
    y = y < r.top ? r.top : y > r.bottom - 1 ? r.bottom - 1 : y;
    t.splitOffsetX = (double)x * Scale(state);
    t.splitOffsetY = (double)y * Scale(state);
}

// The drag follows the pointer: the moved area, the drawn corner or the split focus.
void FollowPointer(FilterState *state)
{
    TintoraState &t = TintoraStateOf(state);
    int x = PointerX(state), y = PointerY(state);
    switch (t.dragState) {
    case DRAG_MOVE_AREA: {
        double *area = t.hoverArea == 2 ? t.sampleArea2 : t.sampleArea1;
        area[0] += x - gDrag.x, area[1] += x - gDrag.x;
        area[2] += y - gDrag.y, area[3] += y - gDrag.y;
        gDrag.x = x, gDrag.y = y;
        break;
    }
    case DRAG_AREA_1:
        t.sampleArea1[1] = x, t.sampleArea1[3] = y;
        break;
    case DRAG_AREA_2:
        t.sampleArea2[1] = x, t.sampleArea2[3] = y;
        break;
    case DRAG_SPLIT_LINE:
        if (state->controlValues[TC_MULTI]) {
            FocusOnPointer(state);
        } else {
            t.splitOffsetX = gDrag.focusX + x - gDrag.x;
            t.splitOffsetY = gDrag.focusY + y - gDrag.y;
        }
        break;
    }
}

int MouseMove(FilterState *state)
{
    TintoraState &t = TintoraStateOf(state);
    switch (t.dragState) {
    case DRAG_MOVE_AREA:
    case DRAG_AREA_1:
    case DRAG_AREA_2:
    case DRAG_SPLIT_LINE:
        FollowPointer(state);
        // drags render at most every 10 ms, and the last move always renders
        SetUserTimer(TIMER_RENDER, 10, 1);
        return 1;
    case DRAG_IDLE:
        if (state->controlValues[TC_SETTINGS_TAB] == SHEET_INFO)
            UpdatePixelReadout(TC_COLOUR_SWATCH, TC_PIXEL_RGB, TC_PIXEL_HSL, TC_PIXEL_POSITION);
        return 1;
    }
    return 1;
}

int Render()
{
    DoControlAction(ACT_UPDATE_PREVIEW);
    return 1;
}

// A Shift-click on a stripe of a test pattern: the setting the stripe shows.
void ApplyStripe(FilterState *state)
{
    TintoraState &t = TintoraStateOf(state);
    const int *cv = state->controlValues;
    const WorkRect &r = state->workRect;
    int scale = Scale(state);
    StripeChoice c = ChooseStripe(cv[TC_SPLIT_VIEW], GetPreviewMouseX(), GetPreviewMouseY(), r.left, r.top, r.right,
                                  r.bottom, (int)(t.splitOffsetX / scale), (int)(t.splitOffsetY / scale),
                                  cv[TC_MULTI] != 0);
    if (c.castType >= 0)
        SetControlValue(TC_CAST_TYPE, c.castType);
    if (c.adjustCast != -1000)
        SetControlValue(TC_ADJUST_CAST, c.adjustCast);
    if (c.exposure != -1000)
        SetControlValue(TC_EXPOSURE, c.exposure);
    if (!c.colour)
        return;
    TintoraWindowPort &port = FrameworkWindowPort();
    FrameSelectedBox(port, true);
    t.selectedColorBox = 1;
    // the model of the pattern, with its slider ranges and labels, then the stripe's values
    int model = cv[TC_COLOUR_MODEL];
    SetControlValue(TC_COLOUR_MODEL, c.model);
    ShowSelectedBoxInSliders(state, port, model);
    SetControlValue(TC_COLOUR_SLIDER_1, c.slider1);
    SetControlValue(TC_COLOUR_SLIDER_2, c.slider2);
    SetControlValue(TC_COLOUR_SLIDER_3, 128);
    SetBoxColour(port, t, true, c.source);
    int g = GetGreen(c.source);
    SetBoxColour(port, t, false, PackRgb(g, g, g));
    SetControlValue(TC_MEASURE_METHOD, MEAS_MANUAL);
}

// The eyedropper: the source pixel under the pointer into the selected box.
int PickColour(FilterState *state)
{
    TintoraState &t = TintoraStateOf(state);
    TintoraWindowPort &port = FrameworkWindowPort();
    int x = GetPreviewMouseX(), y = GetPreviewMouseY();
    if (x < 0 || y < 0 || !state->sourceData)
        return 1;
    int rgb[3];
    ReadRenderedPixel(false, x, y, rgb);
    uint32_t picked = PackRgb(rgb[0], rgb[1], rgb[2]);
    t.measuredCastColor = (int)picked;
    LeaveTemperatureModel(state, port);
    SetBoxColour(port, t, t.selectedColorBox == 1, picked);
    SetControlValue(TC_MEASURE_METHOD, MEAS_MANUAL);
    ShowColourInSliders(state, port, picked);
    if (GetControlValue(TC_LINK_BOXES)) {
        // the link command turns the link on again and fits the other box
        SetControlValue(TC_LINK_BOXES, 0);
        DispatchControlEvent(TC_LINK_COMMAND, EV_COMMAND, 0);
    }
    return Render();
}

int LeftUp(FilterState *state)
{
    TintoraState &t = TintoraStateOf(state);
    const int *cv = state->controlValues;
    int x = PointerX(state), y = PointerY(state);
    switch (t.dragState) {
    case DRAG_SPLIT_LINE:
        // the release is where the drag ends, also when its last move was not reported
        FollowPointer(state);
        t.dragState = DRAG_IDLE;
        return Render();
    case DRAG_MOVE_AREA:
        if (t.activeTool != TOOL_SAMPLE_AREA)
            break;
        FollowPointer(state);
        t.dragState = DRAG_IDLE;
        if (ColourPattern(cv[TC_SPLIT_VIEW]))
            SetControlValue(TC_SPLIT_VIEW, SPLIT_OFF);
        MeasureAndApply(state);
        SetCursor(state, CURSOR_SAMPLE_AREA);
        return Render();
    case DRAG_AREA_1:
    case DRAG_AREA_2:
        if (t.activeTool != TOOL_SAMPLE_AREA)
            break;
        if (t.dragState == DRAG_AREA_2) {
            t.sampleArea2[1] = x, t.sampleArea2[3] = y;
            t.sampleAreaCount = 2;
        } else {
            t.sampleArea1[1] = x, t.sampleArea1[3] = y;
            if (t.sampleAreaCount == 0)
                t.sampleAreaCount = 1;
        }
        t.dragState = DRAG_IDLE;
        SetControlValue(TC_ADJUST_CAST, 0);
        MeasureAndApply(state);
        if (GetControlValue(TC_CAST_TYPE) == CAST_OFF)
            SetControlValue(TC_CAST_TYPE, CAST_AUTODETECT);
        return Render();
    case DRAG_PATTERN_PICK:
        // a click that began as a pattern pick ends it, whatever the tool
        t.dragState = DRAG_IDLE;
        if (t.currentCursor == CURSOR_PATTERN_PICK && cv[TC_SPLIT_VIEW] > SPLIT_TOP) {
            ApplyStripe(state);
            SetControlValue(TC_SPLIT_VIEW, SPLIT_OFF);
        }
        return Render();
    }
    if (t.activeTool == TOOL_EYEDROPPER)
        return PickColour(state);
    return 0;
}

// ------------------------------------------------------------------ Multi and the split view

int MultiSwitched(FilterState *state)
{
    TintoraState &t = TintoraStateOf(state);
    if (state->controlValues[TC_MULTI])
        CentreMultiFocus(state);
    else
        t.splitOffsetX = t.splitOffsetY = 0;
    if (t.activeTool == TOOL_SPLIT)
        SetSplitCursor(state);
    return 0;
}

int SplitViewChosen(FilterState *state)
{
    TintoraState &t = TintoraStateOf(state);
    int split = state->controlValues[TC_SPLIT_VIEW];
    if (t.activeTool == TOOL_SPLIT) {
        SetSplitCursor(state);
        if (split <= 1)
            DispatchControlEvent(TC_HAND_TOOL, EV_COMMAND, 0);
    }
    if (ColourPattern(split) && GetControlValue(TC_CAST_TYPE) == CAST_OFF)
        SetControlValue(TC_CAST_TYPE, CAST_AUTODETECT);
    return 0;
}

// A drag whose button was released where the preview does not hear it (outside the preview
// or the window): it ends as a release at the last place the preview saw, so that the
// window does not stay in the drag.
void EndDragReleasedElsewhere(FilterState *state)
{
    TintoraState &t = TintoraStateOf(state);
    if (t.dragState == DRAG_IDLE || QueryKeyState(VK_LBUTTON) < 0)
        return;
    switch (t.dragState) {
    case DRAG_AREA_1:
    case DRAG_AREA_2:
        if (t.dragState == DRAG_AREA_2)
            t.sampleAreaCount = 2;
        else if (t.sampleAreaCount == 0)
            t.sampleAreaCount = 1;
        t.dragState = DRAG_IDLE;
        SetControlValue(TC_ADJUST_CAST, 0);
        MeasureAndApply(state);
        if (GetControlValue(TC_CAST_TYPE) == CAST_OFF)
            SetControlValue(TC_CAST_TYPE, CAST_AUTODETECT);
        break;
    case DRAG_MOVE_AREA:
        t.dragState = DRAG_IDLE;
        MeasureAndApply(state);
        break;
    default:
        t.dragState = DRAG_IDLE;
        break;
    }
    Render();
}

} // namespace

void TrackPreviewCursor(FilterState *state)
{
    TintoraState &t = TintoraStateOf(state);
    const int *cv = state->controlValues;
    EndDragReleasedElsewhere(state);
    if (ShiftDown()) {
        if (cv[TC_SPLIT_VIEW] > 6 && t.currentCursor != CURSOR_PATTERN_PICK)
            SetCursor(state, CURSOR_PATTERN_PICK);
        return;
    }
    if (CtrlDown() && cv[TC_MEASURE_METHOD] == MEAS_SAMPLE_AREA) {
        int x = PointerX(state), y = PointerY(state);
        if (Inside(t.sampleArea1[0], t.sampleArea1[1], x) && Inside(t.sampleArea1[2], t.sampleArea1[3], y)) {
            SetCursor(state, CURSOR_MOVE_AREA);
            t.hoverArea = 1;
        } else if (t.sampleAreaCount == 2.0 && Inside(t.sampleArea2[0], t.sampleArea2[1], x) &&
                   Inside(t.sampleArea2[2], t.sampleArea2[3], y)) {
            SetCursor(state, CURSOR_MOVE_AREA);
            t.hoverArea = 2;
        } else {
            SetCursor(state, CURSOR_SAMPLE_AREA);
        }
        return;
    }
    if (GetPreviewMouseX() <= 0)
        return;
    if (t.activeTool >= TOOL_HAND && t.activeTool <= TOOL_SPLIT) {
        const ToolRow &tool = kTools[t.activeTool];
        if (tool.cursor != CURSOR_SPLIT) {
            if (t.currentCursor != tool.cursor)
                SetCursor(state, tool.cursor);
        } else if (int cursor = SplitCursor(cv)) {
            if (t.currentCursor != cursor)
                SetCursor(state, cursor);
        }
    }
}

int HandlePreviewTools(FilterState *state, int control, int event, int)
{
    if (control == HC_PREVIEW) {
        switch (event) {
        case EV_PREVIEW_LEFT_DOWN: return LeftDown(state);
        case EV_MOUSE_MOVE: return MouseMove(state);
        case EV_PREVIEW_LEFT_UP: return LeftUp(state);
        case EV_PREVIEW_DRAG:
            CentreMultiFocus(state);
            return 0;
        }
        return NOT_MINE;
    }
    if (event != EV_COMMAND)
        return NOT_MINE;
    for (const ToolRow &tool : kTools)
        if (tool.button == control)
            return ChooseTool(state, tool);
    switch (control) {
    case TC_MULTI: return MultiSwitched(state);
    case TC_SPLIT_VIEW: return SplitViewChosen(state);
    }
    return NOT_MINE;
}
