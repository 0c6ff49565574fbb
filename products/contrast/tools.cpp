// The preview's tools and what works on the preview: the hand, the eyedropper with the two
// colour boxes of the Mask sheet, the split tool with the split views and Multi, the mouse on
// the preview, the link of S- and H-Contrast, Instant Preview, and the double clicks that put
// a control back to its plain value.
#include "products/contrast/depthon_window.h"
#include "framework/common_dialogs.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/window_layout.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "host/views.h"
#include "imaging/pixels.h"

#include <windows.h>

namespace {

enum { IMAGE_OPTION = 66 };

// The split drag's start: the offsets and the mouse position in image pixels.
double gDragStartOffsetX, gDragStartOffsetY;
int gDragStartMouseX, gDragStartMouseY;

// Gives the factor from preview pixels to image pixels. At a zoom of 4, a mouse x of 50 on the
// preview stands for image x 200. A zoom below 1 counts as 1, which keeps the factor from being
// zero or negative.
int Scale(const FilterState *state)
{
    return state->zoom >= 1 ? state->zoom : 1;
}

bool Novice(const FilterState *state)
{
    return state->controlValues[DC_MODE] == DPM_NOVICE;
}

// Novice gets the grey picture because ChooseEyedropper refuses the tool in that mode; in the
// other modes the button looks merely switched off.
const char *EyedropperIdleImage(const FilterState *state)
{
    return Novice(state) ? "eyedropper_grey.bmp" : "eyedropper_off.bmp";
}

// Only 2 means the second box. Other numbers, among them a selection that is still 0, lead to the
// first box.
int BoxControl(int box)
{
    return box == 2 ? DC_COLOR2_BOX : DC_COLOR1_BOX;
}

void UnmarkBoxes()
{
    RemoveControlExStyle(DC_COLOR1_BOX, WS_EX_DLGMODALFRAME);
    RemoveControlExStyle(DC_COLOR2_BOX, WS_EX_DLGMODALFRAME);
}

// 3 - box names the other box: 1 gives 2 and 2 gives 1. The callers must pass 1 or 2; with 0, both
// calls would reach the first box and the frame just added would go again.
void MarkBox(int box)
{
    AddControlExStyle(BoxControl(box), WS_EX_DLGMODALFRAME);
    RemoveControlExStyle(BoxControl(3 - box), WS_EX_DLGMODALFRAME);
}

// The split tool's cursor for the view: the Multi cursor, else the line's direction.
int SplitCursor(const FilterState *state)
{
    const int *cv = state->controlValues;
    if (cv[DC_MULTI])
        return CURSOR_SPLIT_MULTI;
    // Relies on the order of the split views: SPLIT_BOTTOM and the values after it have a
    // horizontal line, the ones before it a vertical one.
    return cv[DC_SPLIT_VIEW] >= SPLIT_BOTTOM ? CURSOR_SPLIT_HORIZONTAL : CURSOR_SPLIT_VERTICAL;
}

// With Multi, the focus point the two views show: the middle of the view.
void CentreMultiFocus(FilterState *state)
{
    DepthonState &d = DepthonStateOf(state);
    const WorkRect &r = state->workRect;
    // The middle is found in preview pixels and then scaled. With left 10, right 110 and a zoom of
    // 2 it is 60, stored as 120 image pixels.
    d.splitOffsetX = (double)((r.right - r.left) / 2 + r.left) * Scale(state);
    d.splitOffsetY = (double)((r.bottom - r.top) / 2 + r.top) * Scale(state);
}

// The Multi focus point under the mouse, held inside the view.
void MultiFocusAtMouse(FilterState *state)
{
    DepthonState &d = DepthonStateOf(state);
    const WorkRect &r = state->workRect;
    int x = GetPreviewMouseX(), y = GetPreviewMouseY();
    // The right and bottom edges lie outside the view, so the last usable pixel is one less. With
    // left 0 and right 400, a mouse at 450 is held at 399, which a zoom of 2 turns into 798.
    x = x < r.left ? r.left : x > r.right - 1 ? r.right - 1 : x;
    y = y < r.top ? r.top : y > r.bottom - 1 ? r.bottom - 1 : y;
    d.splitOffsetX = (double)x * Scale(state);
    d.splitOffsetY = (double)y * Scale(state);
}

// ------------------------------------------------------------------ tools

int ChooseHand(FilterState *state)
{
    DepthonState &d = DepthonStateOf(state);
    d.activeTool = TOOL_HAND;
    SetControlImage(DC_HAND_TOOL, "hand_on.bmp", IMAGE_OPTION);
    SetControlImage(DC_EYEDROPPER_TOOL, EyedropperIdleImage(state), IMAGE_OPTION);
    SetControlImage(DC_SPLIT_TOOL, "splitdrag_off.bmp", IMAGE_OPTION);
    // The hand passes 0 here and the two other tools pass 1, so each tool has to make this call
    // for itself when it takes over.
    SetPreviewPanMode(0);
    d.previewCursor = CURSOR_HAND;
    UnmarkBoxes();
    ApplyPreviewCursor(state);
    return 1;
}

// In Novice the call ends before anything is changed, so the tool that was active stays active
// with its button picture and cursor.
int ChooseEyedropper(FilterState *state)
{
    if (Novice(state))
        return 1;
    DepthonState &d = DepthonStateOf(state);
    d.activeTool = TOOL_EYEDROPPER;
    SetControlImage(DC_EYEDROPPER_TOOL, "eyedropper_on.bmp", IMAGE_OPTION);
    SetControlImage(DC_HAND_TOOL, "hand_off.bmp", IMAGE_OPTION);
    SetControlImage(DC_SPLIT_TOOL, "splitdrag_off.bmp", IMAGE_OPTION);
    // The two colour boxes sit on the Mask sheet, so the sheet comes forward to show which box the
    // next click on the preview will fill.
    SetControlValue(DC_GLOBAL_TAB, SHEET_MASK);
    SetPreviewPanMode(1);
    d.previewCursor = CURSOR_EYEDROPPER;
    MarkBox(d.selectedColorBox == 2 ? 2 : 1);
    ApplyPreviewCursor(state);
    return 1;
}

// Returns 0 when it had to switch the split view on itself and 1 when a view was already chosen,
// so the caller can tell whether a setting changed.
int ChooseSplit(FilterState *state)
{
    DepthonState &d = DepthonStateOf(state);
    d.activeTool = TOOL_SPLIT;
    SetControlImage(DC_SPLIT_TOOL, "splitdrag_on.bmp", IMAGE_OPTION);
    SetControlImage(DC_HAND_TOOL, "hand_off.bmp", IMAGE_OPTION);
    SetControlImage(DC_EYEDROPPER_TOOL, EyedropperIdleImage(state), IMAGE_OPTION);
    SetPreviewPanMode(1);
    UnmarkBoxes();
    bool viewSet = GetControlValue(DC_SPLIT_VIEW) < SPLIT_RIGHT;
    if (viewSet)
        SetControlValue(DC_SPLIT_VIEW, SPLIT_RIGHT);
    // Worked out after the view has been set, because SplitCursor takes the line's direction from
    // the split view.
    d.previewCursor = SplitCursor(state);
    ApplyPreviewCursor(state);
    return viewSet ? 0 : 1;
}

// ------------------------------------------------------------------ colour boxes

// The colour dialog for a box: a chosen colour becomes its background and value.
bool PickBoxColour(int control)
{
    int colour = ChooseColorSimple(GetControlBackColor(control), ShortText(STEXT_CHOOSE_COLOUR));
    // The test is for a negative number, not for zero, since black is colour 0 and a valid choice.
    if (colour < 0)
        return false;
    SetControlBackColor(control, (COLORREF)colour);
    SetControlValue(control, colour);
    return true;
}

// The first click on a box selects it and turns the eyedropper on; a click on the box already
// selected, with the eyedropper active, opens the colour dialog instead. That path returns 0 even
// if the dialog was left without a choice.
int ColourBoxClicked(FilterState *state, int control)
{
    DepthonState &d = DepthonStateOf(state);
    int box = control == DC_COLOR2_BOX ? 2 : 1;
    if (d.activeTool == TOOL_EYEDROPPER && d.selectedColorBox == box) {
        PickBoxColour(control);
        return 0;
    }
    MarkBox(box);
    // Must be stored before the eyedropper's command goes out, because ChooseEyedropper frames the
    // box that selectedColorBox names.
    d.selectedColorBox = box;
    DispatchControlEvent(DC_EYEDROPPER_TOOL, EV_COMMAND, 0);
    return 1;
}

// ------------------------------------------------------------------ link, split view, Multi

struct LinkCaptions {
    // The first caption serves both sliders while they are linked; the other two tell them apart
    // when they are not.
    const char *contrast, *sContrast, *hContrast;
};
const LinkCaptions kLinkCaptions[2] = {
    {"Contrast", "S-Contrast", "H-Contrast"},
    {"Kontrast", "S-Kontrast", "L-Kontrast"},
};

// Unlinked, H-Contrast returns to the Global sheet and starts from the value of S-Contrast.
// Linked, it leaves the sheet, and S-Contrast stands for both under the plain caption, five units
// lower (162 instead of 157).
int LinkChanged(FilterState *state)
{
    const int *cv = state->controlValues;
    const LinkCaptions &t = kLinkCaptions[cv[DC_LANGUAGE] == LANGUAGE_GERMAN_ROW ? 1 : 0];
    if (!cv[DC_CONTRAST_LINK]) {
        SetControlText(DC_S_CONTRAST, t.sContrast);
        SetControlText(DC_H_CONTRAST, t.hContrast);
        SetControlPosition(DC_S_CONTRAST, -1, 157, -1, -1);
        SetControlValue(DC_H_CONTRAST, cv[DC_S_CONTRAST]);
        PutControlOnSheet(DC_H_CONTRAST, DC_GLOBAL_TAB, SHEET_GLOBAL);
        SetControlState(DC_H_CONTRAST, -1);
        return 1;
    }
    SetControlText(DC_S_CONTRAST, t.contrast);
    SetControlText(DC_H_CONTRAST, t.contrast);
    SetControlState(DC_H_CONTRAST, 0);
    PutControlOnSheet(DC_H_CONTRAST, -1, -1);
    SetControlPosition(DC_S_CONTRAST, -1, 162, -1, -1);
    // H-Contrast has to follow S-Contrast while linked. With S at 40 and H at 55, H becomes 40 and
    // the result is 0; if they already agree nothing is written and the result is 1.
    if (cv[DC_H_CONTRAST] != cv[DC_S_CONTRAST]) {
        SetControlValue(DC_H_CONTRAST, cv[DC_S_CONTRAST]);
        return 0;
    }
    return 1;
}

// Returns NOT_MINE on each path: it only adjusts tool and cursor, and the event still counts as
// unhandled for the caller. With the view Off and no Multi there is nothing left to drag, so the
// hand takes over.
int SplitViewChosen(FilterState *state)
{
    DepthonState &d = DepthonStateOf(state);
    if (d.activeTool != TOOL_SPLIT)
        return NOT_MINE;
    if (GetControlValue(DC_SPLIT_VIEW) == SPLIT_OFF && !GetControlValue(DC_MULTI)) {
        DispatchControlEvent(DC_HAND_TOOL, EV_COMMAND, 0);
        return NOT_MINE;
    }
    d.previewCursor = SplitCursor(state);
    ApplyPreviewCursor(state);
    return NOT_MINE;
}

int MultiChanged(FilterState *state)
{
    DepthonState &d = DepthonStateOf(state);
    if (GetControlValue(DC_MULTI)) {
        CentreMultiFocus(state);
    } else {
        // The offsets change their meaning with Multi: a point in the image when it is on, a shift
        // of the split line when it is off. An old focus point kept here would push the line away,
        // so both go back to 0.
        d.splitOffsetX = d.splitOffsetY = 0;
    }
    if (GetControlValue(DC_SPLIT_VIEW) > 1 && d.activeTool == TOOL_SPLIT) {
        d.previewCursor = SplitCursor(state);
        ApplyPreviewCursor(state);
    }
    return NOT_MINE;
}

// Goes through the control numbers from 0 to SETTING_CONTROLS - 1 and gives or takes the drag
// property, so the setting controls must keep the lowest numbers.
int InstantPreviewChanged()
{
    bool on = GetControlValue(DC_INSTANT_PREVIEW) != 0;
    for (int n = 0; n < SETTING_CONTROLS; n++) {
        if (on)
            SetControlProperties(n, CP_DRAG_MODE);
        else
            ClearControlProperties(n, CP_DRAG_MODE);
    }
    return NOT_MINE;
}

// ------------------------------------------------------------------ the preview's mouse

int PreviewPressed(FilterState *state)
{
    DepthonState &d = DepthonStateOf(state);
    int x = GetPreviewMouseX(), y = GetPreviewMouseY();
    if (d.activeTool == TOOL_SPLIT) {
        // The drag is measured from these four values. The mouse position is scaled to image
        // pixels at once, so that it can be added to the offsets, which use the same unit.
        gDragStartOffsetX = d.splitOffsetX;
        gDragStartOffsetY = d.splitOffsetY;
        gDragStartMouseX = x * Scale(state);
        gDragStartMouseY = y * Scale(state);
        d.dragState = DRAG_SPLIT_LINE;
        return 1;
    }
    // Only the eyedropper goes on from here. A negative position is off the picture, and without
    // readOutput there are no pixels to read.
    if (d.activeTool != TOOL_EYEDROPPER || x < 0 || y < 0 || !state->accessors.readOutput)
        return 1;
    // Deep image modes are brought down to 0..255 by division. A value of 32768 gives 32768 / 128
    // = 256, one too many, which the clamp below turns into 255.
    int s = state->imageMode > 9 ? 128 : 1;
    int rgb[3];
    for (int c = 0; c < 3; c++) {
        int v = state->accessors.readOutput(x, y, c) / s;
        rgb[c] = v < 0 ? 0 : v > 255 ? 255 : v;
    }
    int colour = (int)PackRgb(rgb[0], rgb[1], rgb[2]);
    int box = BoxControl(d.selectedColorBox);
    SetControlBackColor(box, (COLORREF)colour);
    SetControlValue(box, colour);
    int slider = box == DC_COLOR1_BOX ? DC_COLOR1_PROTECT : DC_COLOR2_PROTECT;
    // A new preview is asked for only when the slider that belongs to the filled box is not at
    // zero.
    if (GetControlValue(slider))
        DoControlAction(ACT_UPDATE_PREVIEW);
    return 1;
}

int PreviewMoved(FilterState *state)
{
    DepthonState &d = DepthonStateOf(state);
    // Tests the drag state rather than the tool, so that moving the mouse without a press leaves
    // the line where it is.
    if (d.dragState == DRAG_SPLIT_LINE) {
        if (GetControlValue(DC_MULTI)) {
            MultiFocusAtMouse(state);
        } else {
            // Counted from the start of the drag, not from the last move, so no error builds up.
            // Start offset 30, pressed at 100 and now at 110 with a zoom of 2: 30 + (220 - 200) =
            // 50.
            d.splitOffsetX = gDragStartOffsetX + (GetPreviewMouseX() * Scale(state) - gDragStartMouseX);
            d.splitOffsetY = gDragStartOffsetY + (GetPreviewMouseY() * Scale(state) - gDragStartMouseY);
        }
        DoControlAction(ACT_UPDATE_PREVIEW);
        return 1;
    }
    if (GetControlValue(DC_INFO_TAB) == SHEET_INFO)
        UpdatePixelReadout(DC_PIXEL_SWATCH, DC_RGB_READOUT, DC_HSL_READOUT, DC_POSITION_READOUT);
    return 1;
}

int PreviewReleased(FilterState *state)
{
    DepthonState &d = DepthonStateOf(state);
    if (d.activeTool != TOOL_SPLIT)
        return 1;
    // Lets a plain click without any movement place the Multi focus too. Without Multi, the offset
    // from the last move stays.
    if (GetControlValue(DC_MULTI))
        MultiFocusAtMouse(state);
    d.dragState = DRAG_IDLE;
    DoControlAction(ACT_UPDATE_PREVIEW);
    return 1;
}

// ------------------------------------------------------------------ double clicks

int DoubleClicked(FilterState *state, int control)
{
    DepthonState &d = DepthonStateOf(state);
    switch (control) {
    case DC_DYNAMIC_MIX_LABEL:
    case DC_ADAPTIVE_MIX_LABEL:
    case DC_LOCAL_MIX_LABEL:
        // Relies on the numbering of the controls: each of these mix combos must come directly
        // after its label.
        SetControlValue(control + 1, MIX_NORMAL);
        return 0;
    case DC_METHOD_LABEL:
        SetControlValue(DC_SAT_METHOD, SAT_NORMAL);
        return 0;
    case DC_COLOR1_BOX:
    case DC_COLOR2_BOX: {
        int box = control == DC_COLOR2_BOX ? 2 : 1;
        // Framed and selected before the dialog opens, so the box stays selected even when no
        // colour is chosen.
        MarkBox(box);
        d.selectedColorBox = box;
        if (!PickBoxColour(control))
            return 1;
        RedrawControl(DC_GLOBAL_TAB, 0);
        return 0;
    }
    case DC_HAND_TOOL:
        SendCommand(DC_ZOOM, DP_ZOOM_ROW_FIT);
        return 0;
    case DC_SPLIT_TOOL:
        // The hand is chosen first, so the split tool has given up its button picture and cursor
        // before the view goes Off.
        DispatchControlEvent(DC_HAND_TOOL, EV_COMMAND, 0);
        SetControlValue(DC_SPLIT_VIEW, SPLIT_OFF);
        DoControlAction(ACT_UPDATE_PREVIEW);
        return 0;
    }
    return NOT_MINE;
}

int Command(FilterState *state, int control)
{
    switch (control) {
    case DC_HAND_TOOL:
        return ChooseHand(state);
    case DC_EYEDROPPER_TOOL:
        return ChooseEyedropper(state);
    case DC_SPLIT_TOOL:
        return ChooseSplit(state);
    case DC_COLOR1_BOX:
    case DC_COLOR2_BOX:
        return ColourBoxClicked(state, control);
    case DC_CONTRAST_LINK:
        return LinkChanged(state);
    case DC_SPLIT_VIEW:
        return SplitViewChosen(state);
    case DC_MULTI:
        return MultiChanged(state);
    case DC_INSTANT_PREVIEW:
        return InstantPreviewChanged();
    }
    return NOT_MINE;
}

} // namespace

// Shows the cursor kept in previewCursor, so a tool must store its cursor before calling this. It
// also brings that cursor back after another one was shown for a while, as during the histogram
// count.
void ApplyPreviewCursor(FilterState *state)
{
    SetCursorShape((intptr_t)DepthonStateOf(state).previewCursor);
}

// The mouse events count only when they come from the preview itself; from other controls they are
// handed back as NOT_MINE, as are the events not listed here.
int HandleToolEvent(FilterState *state, int control, int event, int)
{
    switch (event) {
    case EV_COMMAND:
        return Command(state, control);
    case EV_DOUBLE_CLICK:
        return DoubleClicked(state, control);
    case EV_PREVIEW_LEFT_DOWN:
        return control == HC_PREVIEW ? PreviewPressed(state) : NOT_MINE;
    case EV_MOUSE_MOVE:
        return control == HC_PREVIEW ? PreviewMoved(state) : NOT_MINE;
    case EV_PREVIEW_LEFT_UP:
        return control == HC_PREVIEW ? PreviewReleased(state) : NOT_MINE;
    }
    return NOT_MINE;
}
