// Timers, the first show, the paint requests of the window's own canvases and the mouse on the
// hue range bar, the curve editor and the navigator. Product code asks for a repaint by sending
// EV_DRAW to the canvas, and for the thumbnails or a deferred preview by a timer event.
#include "products/effects/window/effects_concerns.h"
#include "products/effects/window/effects_frame_parts.h"
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_preview_tools.h"
#include "products/effects/window/effects_view_rules.h"
#include "products/effects/window/effects_neighbours.h"
#include "products/effects/effects_state.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/window/effects_window_state.h"
#include "products/effects/render/effects_render_controls.h"
#include "products/effects/render/effects_render_state.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_profile.h"
#include "framework/controls.h"
#include "framework/curve_editor.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"
#include "host/open_image.h"
#include "host/views.h"
#include "imaging/arrays.h"

#include <commctrl.h>
#include <windows.h>

namespace {

// The TIMER_ values serve both as ids for SetUserTimer and as the number sent with EV_TIMER, so
// HandleFirstShown can run a timer's work at once by dispatching its id.
enum {
    TIMER_DEFERRED_PREVIEW = 0,
    TIMER_THUMBNAILS = 3,
    TIMER_WELCOME = 5,
    NAVIGATOR_PAGE = 1,
    SKIN_AERO_DARK = 12,
    CURSOR_ARROW_WAIT = 32650,
    SHOW_MAXIMIZED = 3,
    CURVE_SLIDERS = 6,
    THUMBNAIL_LIST_SCROLL = 30,    // pixels, without visual styles
    HUE_EDGE_REACH = 6,            // an inner edge within this many positions takes the drag
};

// The six tone-slider values of each curve group, in the order the curve painter takes them
// (the fifth is the pair's link box).
const int kCurveGroupSliders[EFFECTS_CURVES][CURVE_SLIDERS] = {
    {19, 20, 25, 26, 27, 22},         // Tone
    {44, 45, 46, 48, 49, 79},         // Color
    {43, 59, 80, 88, 118, 130},       // Bicolor
    {245, 246, 247, 248, 249, 250},   // Red
    {251, 252, 253, 254, 255, 256},   // Green
    {257, 258, 259, 260, 261, 262},   // Blue
    {81, 82, 83, 133, 57, 58},        // Saturation
};

// Reads the stored value without a bounds check, so n must be a valid index of controlValues.
int Value(const FilterState *state, int n)
{
    return state->controlValues[n];
}

bool NavigatorShown(const FilterState *state)
{
    return Value(state, EC_INFO_TAB) == NAVIGATOR_PAGE;
}

// The welcome text of the language files, or the product's own while they hold none.
const char *WelcomeText(const EffectsProfile &profile)
{
    // The width must exceed the row number before the row is read, because a shorter text array
    // has no such row. A missing or empty row falls through to the profile's text, and the result
    // is never null.
    if (GetArrayData(ARRAY_LONG_TEXTS) && GetArrayInfo(ARRAY_LONG_TEXTS, ARRAYINFO_WIDTH) > TEXT_WELCOME) {
        const char *text = GetArrayText(ARRAY_LONG_TEXTS, TEXT_WELCOME);
        if (text && text[0])
            return text;
    }
    return profile.welcome ? profile.welcome : "";
}

// Builds the preset thumbnails once, when they are wanted and not there yet. The timer is zeroed
// ahead of the early returns, so every path through here does it.
int ThumbnailTimer(FilterState *state, const EffectsProfile &profile)
{
    SetUserTimer(TIMER_THUMBNAILS, 0, 0);
    int mode = Value(state, EC_MODE);
    if (mode == MODE_QUICK_EDIT || mode == MODE_PHOTOGRAPHY)
        return 1;
    if (!state->previewFlag || PresetThumbnailsExist(profile) || GetListViewMode(EC_PRESET_LIST) != 0)
        return 0;
    // The current cursor is saved first and put back after the build. Messages are pumped in
    // between so that waiting ones are handled before the long work starts.
    intptr_t cursor = GetCursorShape();
    PumpMessages();
    SetCursorShape(CURSOR_ARROW_WAIT);
    BuildPresetThumbnails(state, profile);
    SetCursorShape(cursor);
    // LVM_SCROLL takes the horizontal distance first, so this moves the list sideways by 30 pixels
    // and not down.
    if (!AreVisualStylesActive() && gFilterWindow.window)
        SendDlgItemMessageA(gFilterWindow.window, CONTROL_WINDOW_ID + EC_PRESET_LIST, LVM_SCROLL,
                            THUMBNAIL_LIST_SCROLL, 0);
    // Runs after the build and the scroll, so the remembered top item has the last word on the
    // list's position; -1 means none is remembered.
    if (gListTopItem != -1)
        SetControlTopItem(EC_PRESET_LIST, gListTopItem);
    return 0;
}

// The timer is zeroed before the question, so it is not left set while the box waits for an
// answer. The text goes through "%s" so that a percent sign in it is not read as a format.
int WelcomeTimer(const EffectsProfile &profile)
{
    SetUserTimer(TIMER_WELCOME, 0, 0);
    if (AskYesNo("%s", WelcomeText(profile)) == IDYES)
        SetAndCommand(EC_SKIN, SKIN_AERO_DARK);
    return 0;
}

} // namespace

// ------------------------------------------------------------------ timers and first show

int HandleTimer(FilterState *state, const EffectsProfile &profile, int timer)
{
    switch (timer) {
    case TIMER_DEFERRED_PREVIEW:
        SetUserTimer(TIMER_DEFERRED_PREVIEW, 0, 0);
        UpdatePreview();
        return 1;
    case TIMER_THUMBNAILS:
        return ThumbnailTimer(state, profile);
    case TIMER_WELCOME:
        return WelcomeTimer(profile);
    }
    return 0;
}

void HandleFirstShown(FilterState *state, const EffectsProfile &profile)
{
    // The proxy is refreshed before the canvases below are asked to paint; without an open image
    // there is nothing to refresh it from.
    if (IsImageOpen()) {
        PumpMessages();
        RefreshPreviewProxy();
    }
    if (GetFilterWindowShowState() != SHOW_MAXIMIZED)
        DispatchControlEvent(TIMER_THUMBNAILS, EV_TIMER, 0);
    // Needs profile.window to be set. The curve is drawn only while its page is the selected one.
    if (Value(state, EC_MAIN_TAB) == profile.window->pages.main)
        DispatchControlEvent(EC_CURVE, EV_DRAW, 0);
    if (GetControlState(EC_HUE_BAR) != 0)
        DispatchControlEvent(EC_HUE_BAR, EV_DRAW, 0);
    if (NavigatorShown(state))
        DispatchControlEvent(EC_NAVIGATOR, EV_DRAW, 0);
    // A brush that is already active when the window opens gets its command here, since no click
    // will send it.
    if (gActiveTool == TOOL_BRUSH)
        DispatchControlEvent(EC_BRUSH_TOOL, EV_COMMAND, MARK_APPLY_AGAIN);
}

// ------------------------------------------------------------------ hue range bar

int HuePositionAt(int x, int w)
{
    // Without a width there is no scale, and -1 tells the caller to ignore the move. Otherwise the
    // result is rounded toward zero: x 50 in a bar of 200 gives 64.
    if (w <= 0)
        return -1;
    return x * 256 / w;
}

// Moves a hue range of four ascending edges by d and writes it to out; h is the mouse position
// after the move. Near inner edge 1 only edges 0 and 1 move, near inner edge 2 only 2 and 3,
// elsewhere all four. With p 20, 40, 80, 100, d 3 and h 45, edge 1 lands on 43, within reach of
// 45, so out is 23, 43, 80, 100.
void DragHueRange(const int p[4], int d, int h, int out[4])
{
    int q[4];
    for (int i = 0; i < 4; i++) {
        q[i] = p[i] + d;
        // The hue circle closes with a period of 255: -3 becomes 252 and 258 becomes 3. One
        // correction is enough only while d stays within one turn.
        if (q[i] < 0)
            q[i] += 255;
        if (q[i] > 255)
            q[i] -= 255;
        out[i] = p[i];
    }
    // Compares the already moved edges with the new mouse position, so an edge that travels with
    // the mouse keeps its distance and stays caught during the drag. The left side wins when both
    // edges are in reach.
    bool left = q[1] - HUE_EDGE_REACH < h && h < q[1] + HUE_EDGE_REACH;
    bool right = !left && q[2] - HUE_EDGE_REACH < h && h < q[2] + HUE_EDGE_REACH;
    for (int i = 0; i < 4; i++)
        if ((left && i < 2) || (right && i >= 2) || (!left && !right))
            out[i] = q[i];
}

void HandleHueBarMove(FilterState *state)
{
    // a bar without width (before its layout) takes no drag
    int h = HuePositionAt(GetMousePosInControl(EC_HUE_BAR, 0), DialogUnitsToPixelsX(GetControlPosition(EC_HUE_BAR, 2)));
    if (h < 0)
        return;
    // A non-negative key state means the button is up. Hovering keeps the grab position current,
    // so the first move of a drag starts from where the mouse last was instead of jumping.
    if (QueryKeyState(VK_LBUTTON) >= 0 && QueryKeyState(VK_RBUTTON) >= 0) {
        gHueGrabPosition = h;
        return;
    }
    int slot = Value(state, EC_SELECTED_SLOT);
    int p[4], out[4];
    for (int i = 0; i < 4; i++)
        p[i] = GetArrayCell(ARRAY_RANGE_TABLE, slot, i, 0);
    DragHueRange(p, h - gHueGrabPosition, h, out);
    for (int i = 0; i < 4; i++)
        PutArrayCell(ARRAY_RANGE_TABLE, slot, i, 0, out[i]);
    // Each move is measured from the previous one, so the grab position must follow; otherwise the
    // whole distance would be added again every time.
    gHueGrabPosition = h;
    DrawHueRangeBar(EC_HUE_BAR, GetControlTextColor(EC_SLOT_COLOUR_TEXT));
    if (Value(state, EC_INSTANT_PREVIEW))
        UpdatePreview();
}

// ------------------------------------------------------------------ curve editor

void HandleCurveEditorEvent(FilterState *state, int event)
{
    // While either list is dropped down, mouse events are ignored so that choosing an entry cannot
    // also edit the curve.
    if (IsComboDroppedDown(EC_GROUP_COMBO) || IsComboDroppedDown(EC_MODE))
        return;
    HandleCurveEditorMouse(EC_CURVE, event, ARRAY_CURVE_POINTS, gCurveGroup, gCurvePointCounts, gSelectedCurvePoint,
                           EFFECTS_CURVE_RANGE, Value(state, EC_INSTANT_PREVIEW), EC_CURVE_READOUT);
}

// ------------------------------------------------------------------ paint requests

int HandleRedraw(FilterState *state, const EffectsProfile &profile, int control, int event)
{
    // These two events are handled whatever control they name. Only a zoom changes the preview's
    // scale, which the brush cursor's size depends on, so the brush command is sent again for it
    // and not for a drag.
    if (event == EV_ZOOM_CHANGED || event == EV_PREVIEW_DRAG) {
        if (event == EV_ZOOM_CHANGED && gToolCursorId == CURSOR_BRUSH)
            DispatchControlEvent(EC_BRUSH_TOOL, EV_COMMAND, MARK_TOOL_WITHOUT_MENU);
        if (NavigatorShown(state))
            DrawNavigator(EC_NAVIGATOR, ARRAY_NAVIGATOR_IMAGE);
        return 1;
    }
    switch (control) {
    case EC_HUE_BAR:
        DrawHueRangeBar(EC_HUE_BAR, GetControlTextColor(EC_SLOT_COLOUR_TEXT));
        return 1;
    case EC_NAVIGATOR:
        return DrawNavigator(EC_NAVIGATOR, ARRAY_NAVIGATOR_IMAGE);
    case EC_HISTOGRAM:
        // The canvas takes the tab's back colour before drawing, so it follows a change of
        // colours. The zoom setting is passed inverted: on gives 0, off gives 1.
        SetControlBackColor(EC_HISTOGRAM, GetControlBackColor(EC_MAIN_TAB));
        DrawHistogram(ARRAY_HISTOGRAM_DATA, EC_HISTOGRAM, Value(state, EC_HISTOGRAM_CHANNEL),
                      Value(state, EC_HISTOGRAM_STYLE), -1, -1, 0, -1, 0, Value(state, EC_HISTOGRAM_ZOOM) ? 0 : 1);
        return 1;
    case EC_CURVE: {
        // The group indexes kCurveGroupSliders, so anything outside the table must leave before
        // the loop.
        if (!gCurveGraphReady || gCurveGroup < 0 || gCurveGroup >= EFFECTS_CURVES)
            return 0;
        int sliders[CURVE_SLIDERS];
        for (int i = 0; i < CURVE_SLIDERS; i++)
            sliders[i] = Value(state, kCurveGroupSliders[gCurveGroup][i]);
        // The zones switch counts only for group 0; other groups, and profiles without a view or
        // with a negative switch, pass 0.
        const int zones = profile.view ? profile.view->curveZonesSwitch : -1;
        DrawCurveGraph(sliders, Value(state, EC_ANTI_ALIASED_CURVE),
                       gCurveGroup == 0 && zones >= 0 ? Value(state, zones) : 0);
        return 0;
    }
    }
    return 0;
}

// Returns 0 for controls other than the navigator, and the drag's own result for it.
int HandleNavigatorMove(int control)
{
    return control == EC_NAVIGATOR ? DragNavigator(EC_NAVIGATOR, ARRAY_NAVIGATOR_IMAGE) : 0;
}
