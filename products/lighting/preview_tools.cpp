// The preview's side of Radiora's window: the four tools above it (hand, cross, eyedropper,
// split view) with their pictures and cursors, the mouse on the preview (spots placed, hit and
// dragged, the split line dragged, the eyedropper's sample, the colour picked for the colour
// mask), the colour boxes of the two sets, Multi and the split view, and the keys the product
// polls with its timer (the modal window sends it none).
#include "products/lighting/product_commands.h"
#include "products/lighting/radiora_window.h"
#include "products/lighting/settings_file.h"
#include "framework/common_dialogs.h"
#include "framework/controls.h"
#include "framework/window_layout.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "host/views.h"
#include "imaging/arrays.h"
#include "imaging/colour.h"
#include "imaging/pixels.h"

#include <initializer_list>
#include <stdio.h>
#include <stdlib.h>

namespace {

enum {
    // A polled key has its top bit set while down, which makes it -32768, or -32767 when the
    // lowest bit (pressed since the last poll) is set as well. Both pass the test; a key tapped
    // and let go reads 1 and does not.
    KEY_HELD = -32767,    // a polled key at or below this is held
    SPOT_REACH = 10,      // preview pixels around a spot's centre that hit it (exclusive)
    KEY_STEP = 10,        // image pixels an arrow key moves a spot, 100 with Ctrl
    KEY_STEP_CTRL = 100,
    FRAME_STYLE = WS_EX_DLGMODALFRAME,
};

bool InModes(int m, std::initializer_list<int> modes)
{
    for (int x : modes)
        if (x == m)
            return true;
    return false;
}
bool CrossAvailable(int mode) { return InModes(mode, {2, 6, 8, 9, 10}); }
bool EyedropperAvailable(int mode) { return InModes(mode, {5, 6, 9, 10}); }
bool SpotMode(const FilterState *state) { return IsSpotMode(state->controlValues[RC_MODE]); }
bool ColourMode(const FilterState *state) { return IsColourMode(state->controlValues[RC_MODE]); }

// Goes through the control action, so the handlers here that return 1 and still need a new picture
// call this themselves.
void Render() { DoControlAction(ACT_UPDATE_PREVIEW); }

// ------------------------------------------------------------------ tools

struct ToolRow {
    int control;
    const char *picture;               // "<picture>_on.bmp", "_off.bmp", "_grey.bmp"
    bool (*available)(int mode);       // null: in every mode
};
// The rows must stand in the order of the TOOL_ values, because ShowToolBitmaps compares a row's
// index with activeTool and walks exactly four rows.
const ToolRow kTools[] = {
    {RC_HAND_TOOL, "hand", nullptr},
    {RC_CROSS_TOOL, "cross", CrossAvailable},
    {RC_EYEDROPPER_TOOL, "eyedropper", EyedropperAvailable},
    {RC_SPLIT_TOOL, "splitdrag", nullptr},
};

void FrameColourBox(int box, bool on)
{
    if (on)
        AddControlExStyle(box, FRAME_STYLE);
    else
        RemoveControlExStyle(box, FRAME_STYLE);
}

// The box of selectedColorBox framed (1: set A's 36, 2: set B's 56), the other not.
void FrameSelectedBox(const LightingState &product)
{
    FrameColourBox(RC_COLOR_BOX_A, product.selectedColorBox == 1);
    FrameColourBox(RC_COLOR_BOX_B, product.selectedColorBox == 2);
}

// The tool's work once chosen: its pan mode and cursor, the pictures, the colour boxes' frames.
int ChooseTool(FilterState *state, int tool, int cursor)
{
    LightingState &product = LightingStateOf(state);
    // Stored before ShowToolBitmaps, which reads it to decide which picture is the lit one.
    product.activeTool = tool;
    SetPreviewPanMode(tool == TOOL_HAND ? 0 : 1);
    ShowToolBitmaps(state);
    SetPreviewCursor(state, cursor);
    if (tool == TOOL_EYEDROPPER) {
        FrameSelectedBox(product);
        // Sheet 1 belongs to set A and sheet 3 to set B; SetsTabChosen maps the same numbers back
        // to a box.
        SetControlValue(RC_SETS_TAB, product.selectedColorBox == 2 ? 3 : 1);
    } else {
        FrameColourBox(RC_COLOR_BOX_A, false);
        FrameColourBox(RC_COLOR_BOX_B, false);
    }
    return 1;
}

// A tool that the mode does not have is swallowed with 1 and leaves the active tool as it was.
// NOT_MINE is returned for controls that are no tool.
int ToolChosen(FilterState *state, int control)
{
    const int mode = state->controlValues[RC_MODE];
    switch (control) {
    case RC_HAND_TOOL:
        return ChooseTool(state, TOOL_HAND, CURSOR_HAND);
    case RC_CROSS_TOOL:
        return CrossAvailable(mode) ? ChooseTool(state, TOOL_CROSS, CURSOR_CROSS) : 1;
    case RC_EYEDROPPER_TOOL:
        return EyedropperAvailable(mode) ? ChooseTool(state, TOOL_EYEDROPPER, CURSOR_EYEDROPPER) : 1;
    case RC_SPLIT_TOOL:
        if (state->controlValues[RC_SPLIT_VIEW] == SPLIT_OFF) {
            // the tool turns the split view on: the button's action renders it
            SetControlValue(RC_SPLIT_VIEW, SPLIT_RIGHT);
            // With SPLIT_RIGHT the cursor is the left-right one, or the cross when Multi is on.
            ChooseTool(state, TOOL_SPLIT, SplitCursor(state));
            return 0;
        }
        return ChooseTool(state, TOOL_SPLIT, SplitCursor(state));
    }
    return NOT_MINE;
}

// ------------------------------------------------------------------ colour boxes

// A colour box chosen: framed, selected, and the eyedropper taken up (where the mode has one).
void SelectColourBox(FilterState *state, int box)
{
    LightingState &product = LightingStateOf(state);
    product.selectedColorBox = box == RC_COLOR_BOX_B ? 2 : 1;
    FrameSelectedBox(product);
    // Sent as an event of the tool's button so that ToolChosen's check of the mode applies. The
    // box must be selected by now, since ChooseTool frames the box and turns the tab according to
    // selectedColorBox.
    DispatchControlEvent(RC_EYEDROPPER_TOOL, EV_COMMAND, 0);
}

// The colour dialog on a box: the chosen colour, or -1 on Cancel.
int AskColour(int box)
{
    const int colour = ChooseColorSimple(GetControlBackColor(box));
    if (colour < 0)
        return -1;
    // The box keeps its colour twice, as a value and as the painted background; both are set
    // together. A COLORREF fits in 24 bits, so a chosen colour is not negative and cannot be taken
    // for the -1 of Cancel.
    SetControlValue(box, colour);
    SetControlBackColor(box, (COLORREF)colour);
    return colour;
}

// Works in two steps: a click on a box selects it and takes up the eyedropper, and a further click
// on the selected box opens the colour dialog. Cancel there leaves the sliders alone and returns
// 1.
int ColourBoxClicked(FilterState *state, int box)
{
    const LightingState &product = LightingStateOf(state);
    const int selected = product.selectedColorBox == 2 ? RC_COLOR_BOX_B : RC_COLOR_BOX_A;
    if (product.activeTool == TOOL_EYEDROPPER && box == selected) {
        const int colour = AskColour(box);
        if (colour < 0)
            return 1;
        // The green and blue sliders are reached as red + 1 and red + 2, so the three control ids
        // of a set must stay consecutive. A channel of 128 puts its slider at 0, and 255 puts it
        // at 127.
        const int red = box == RC_COLOR_BOX_B ? RC_RED_B : RC_RED_A;
        SetControlValue(red, GetRValue(colour) - 128);
        SetControlValue(red + 1, GetGValue(colour) - 128);
        SetControlValue(red + 2, GetBValue(colour) - 128);
        return 0;
    }
    SelectColourBox(state, box);
    return 1;
}

// A tab change on the sets tab while the eyedropper is in use picks the box of the sheet.
int SetsTabChosen(FilterState *state)
{
    LightingState &product = LightingStateOf(state);
    // Mode 9 has the eyedropper too but is left out here: a tab change there keeps the selected
    // box.
    if (product.activeTool != TOOL_EYEDROPPER || !InModes(state->controlValues[RC_MODE], {5, 6, 10}))
        return 0;
    const int sheet = state->controlValues[RC_SETS_TAB];
    // The other sheets keep the box that was selected last.
    if (sheet == 1 || sheet == 3) {
        product.selectedColorBox = sheet == 3 ? 2 : 1;
        FrameSelectedBox(product);
    }
    return 0;
}

// ------------------------------------------------------------------ Multi and the split view

int MultiSwitched(FilterState *state)
{
    // The split offsets mean two things: with Multi on they are a point of the image, with it off
    // a displacement of the split line. They are therefore set anew on each switch, to the centre
    // of the visible part or to 0.
    LightingState &product = LightingStateOf(state);
    if (state->controlValues[RC_MULTI]) {
        CentreMultiFocus(state);
    } else {
        product.splitOffsetX = product.splitOffsetY = 0;
    }
    // SplitCursor depends on Multi, so the cursor in use has to be chosen again.
    if (product.activeTool == TOOL_SPLIT && state->controlValues[RC_SPLIT_VIEW] >= SPLIT_RIGHT)
        SetPreviewCursor(state, SplitCursor(state));
    return 0;
}

int SplitViewChosen(FilterState *state, int previous)
{
    int view = state->controlValues[RC_SPLIT_VIEW];
    // Entry 1 acts as a switch and is replaced at once by a real view: after SPLIT_RIGHT it turns
    // the split off, after any other view it gives SPLIT_RIGHT.
    if (view == 1) {
        view = previous == SPLIT_RIGHT ? SPLIT_OFF : SPLIT_RIGHT;
        SetControlValue(RC_SPLIT_VIEW, view);
    }
    // The split tool has no line to drag once the view is off, so the hand takes over; for other
    // views only the cursor is adapted.
    if (LightingStateOf(state).activeTool == TOOL_SPLIT) {
        if (view == SPLIT_OFF)
            DispatchControlEvent(RC_HAND_TOOL, EV_COMMAND, 0);
        else
            SetPreviewCursor(state, SplitCursor(state));
    }
    return 0;
}

// On a colour box the dialog opens whichever box was selected before. This path writes the box's
// colour but not the red, green and blue sliders, unlike ColourBoxClicked, and it renders only
// when a colour was chosen.
int DoubleClicked(FilterState *state, int control)
{
    switch (control) {
    case RC_HAND_TOOL:
        DispatchControlEvent(RC_FIT, EV_COMMAND, 0);
        return 1;
    case RC_SPLIT_TOOL:
        DispatchControlEvent(RC_HAND_TOOL, EV_COMMAND, 0);
        SetControlValue(RC_SPLIT_VIEW, SPLIT_OFF);
        Render();
        return 1;
    case RC_COLOR_BOX_A:
    case RC_COLOR_BOX_B:
        SelectColourBox(state, control);
        if (AskColour(control) >= 0)
            Render();
        return 1;
    }
    return NOT_MINE;
}

// ------------------------------------------------------------------ the mouse on the preview

int SpotAt(const FilterState *state, int px, int py)
{
    const int scale = PreviewScale(state);
    for (int row = 0; row < SpotCount(); row++) {
        const int x = GetArrayCell(ARRAY_SPOT_TABLE, SPOT_X, row, 0) / scale;
        const int y = GetArrayCell(ARRAY_SPOT_TABLE, SPOT_Y, row, 0) / scale;
        if (abs(px - x) < SPOT_REACH && abs(py - y) < SPOT_REACH)
            return row;
    }
    return -1;
}

void AddSpot(FilterState *state, int px, int py)
{
    const int scale = PreviewScale(state);
    // The old count is the index of the row about to be added.
    const int row = SpotCount();
    KeepArraysOnResize(0);
    const int grown = AllocArray(ARRAY_SPOT_TABLE, SPOT_FIELDS, row + 1, 1, 4);
    // Set to 1 before the result is tested, so that it holds after a failed allocation as well.
    KeepArraysOnResize(1);
    if (!grown)
        return;
    const int *cv = state->controlValues;
    // The values must stand in the order of the SPOT_ field numbers, because the loop below writes
    // them by index. The position is turned into image pixels: px 50 at scale 4 is stored as 200.
    // Virtual studio spots start with a reflection of 100 whatever the slider shows.
    const int fields[SPOT_FIELDS] = {
        px * scale, py * scale, cv[RC_SPOT_SIZE], cv[RC_SPOT_OVALITY], cv[RC_SPOT_HARDNESS], cv[RC_SPOT_INTENSITY],
        cv[RC_SPOT_ANGLE], cv[RC_MODE] == RDM_VIRTUAL_STUDIO ? 100 : cv[RC_SPOT_REFLECTION],
    };
    for (int f = 0; f < SPOT_FIELDS; f++)
        PutArrayCell(ARRAY_SPOT_TABLE, f, row, 0, fields[f]);
    LightingStateOf(state).selectedSpot = row;
    // The arrow keys move a spot only while the preview has the focus.
    SetControlFocus(RC_PREVIEW_AREA);
    Render();
}

// dx and dy are image pixels. The result is not held to the picture, so a spot can be moved past
// its edge.
void MoveSelectedSpot(FilterState *state, int dx, int dy)
{
    KeepSelectedSpotInTable(state);
    const int row = LightingStateOf(state).selectedSpot;
    // With an empty table there is no row to move, whatever index is selected.
    if (row >= SpotCount())
        return;
    PutArrayCell(ARRAY_SPOT_TABLE, SPOT_X, row, 0, GetArrayCell(ARRAY_SPOT_TABLE, SPOT_X, row, 0) + dx);
    PutArrayCell(ARRAY_SPOT_TABLE, SPOT_Y, row, 0, GetArrayCell(ARRAY_SPOT_TABLE, SPOT_Y, row, 0) + dy);
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// With Multi on the split offsets follow the pointer inside the visible part.
void MultiFocusAtMouse(FilterState *state, int px, int py)
{
    const WorkRect &r = state->workRect;
    const int scale = PreviewScale(state);
    LightingState &product = LightingStateOf(state);
    // right and bottom are exclusive, hence the - 1. With right 100 and scale 2, a pointer at 150
    // is held to 99 and gives 198.
    product.splitOffsetX = (double)Clamp(px, r.left, r.right - 1) * scale;
    product.splitOffsetY = (double)Clamp(py, r.top, r.bottom - 1) * scale;
}

int MouseMoved(FilterState *state)
{
    LightingState &product = LightingStateOf(state);
    const int px = GetPreviewMouseX(), py = GetPreviewMouseY();
    if (state->controlValues[RC_SETTINGS_TAB] == SHEET_INFO)
        UpdatePixelReadout(RC_PIXEL_SWATCH, RC_PIXEL_RGB, RC_PIXEL_HSL, RC_PIXEL_POSITION);
    const int scale = PreviewScale(state);
    // A drag of the split line comes before the test for spot modes, as the split view is there in
    // other modes too.
    if (product.dragState == DRAG_SPLIT_LINE) {
        if (state->controlValues[RC_MULTI]) {
            MultiFocusAtMouse(state, px, py);
        } else {
            // Worked out from the start of the drag rather than added up move by move, so no error
            // gathers. At scale 2, a drag from px 50 to px 60 adds 120 - 100 = 20 to the offset
            // the line had at the press.
            product.splitOffsetX = product.dragStartOffsetX + ((double)px * scale - product.dragStartX);
            product.splitOffsetY = product.dragStartOffsetY + ((double)py * scale - product.dragStartY);
        }
        // The move arms the timer instead of rendering itself; Timer disarms it and renders once.
        SetUserTimer(TIMER_RENDER, 10, 1);
        return 1;
    }
    if (!SpotMode(state) || state->controlValues[RC_MULTI])
        return 0;
    if (product.dragState == DRAG_IDLE && product.activeTool == TOOL_CROSS) {
        const int hit = SpotAt(state, px, py);
        // Only the shape on screen changes here. previewCursor keeps the tool's own cursor, which
        // LeftButtonDown relies on.
        SetCursorShape(hit < 0 ? CURSOR_CROSS : hit == product.selectedSpot ? CURSOR_ARROW : CURSOR_OTHER_SPOT);
        return 1;
    }
    if (product.dragState == DRAG_SPOT) {
        // Adds the way since the last move, then takes the pointer as the new start. At scale 4, a
        // move of 3 preview pixels shifts the spot by 12 image pixels.
        MoveSelectedSpot(state, (px - product.dragMouseX) * scale, (py - product.dragMouseY) * scale);
        product.dragMouseX = px;
        product.dragMouseY = py;
        SetUserTimer(TIMER_RENDER, 10, 1);
    }
    return 0;
}

int LeftButtonDown(FilterState *state)
{
    LightingState &product = LightingStateOf(state);
    const int px = GetPreviewMouseX(), py = GetPreviewMouseY();
    const int scale = PreviewScale(state);
    // Whether a press takes the split line is decided by the recorded cursor, not by the tool. The
    // test relies on the numeric order of the cursor ids, from CURSOR_SPLIT_LR up to CURSOR_CROSS.
    // It stands before the spot code, so with such a cursor and a split view on, a press neither
    // hits nor adds a spot.
    if (state->controlValues[RC_SPLIT_VIEW] != SPLIT_OFF && product.previewCursor >= CURSOR_SPLIT_LR &&
        product.previewCursor <= CURSOR_CROSS) {
        // The start is kept in image pixels, the unit MouseMoved subtracts it in.
        product.dragStartX = px * scale;
        product.dragStartY = py * scale;
        product.dragStartOffsetX = (int)product.splitOffsetX;
        product.dragStartOffsetY = (int)product.splitOffsetY;
        product.dragState = DRAG_SPLIT_LINE;
        return 0;
    }
    if (!SpotMode(state) || product.activeTool != TOOL_CROSS || state->controlValues[RC_MULTI])
        return 0;
    const int hit = SpotAt(state, px, py);
    if (hit >= 0) {
        // Selecting goes through the command that the digit keys use as well. The drag is set up
        // after it, with the pointer as the start for the first move.
        DispatchControlEvent(RDCMD_SELECT_SPOT, EV_USER, hit);
        product.dragMouseX = px;
        product.dragMouseY = py;
        product.dragState = DRAG_SPOT;
        return 1;
    }
    // No drag begins with a new spot, so the button's release finds no DRAG_SPOT and returns 0
    // without a second render.
    AddSpot(state, px, py);
    return 1;
}

// The rendered preview's colour around (px, py): the mean of a 7 x 7 block, 0..255 a channel.
void SampleOutput(const FilterState *state, int px, int py, int rgb[3])
{
    // Zeroed first, so that without an output buffer the caller works with black instead of
    // undefined values.
    rgb[0] = rgb[1] = rgb[2] = 0;
    if (!state->outputData)
        return;   // no open image: nothing to sample
    const bool sixteen = state->imageMode > 9;
    PixelReadFn read = state->accessors.readOutput ? state->accessors.readOutput
                                                   : sixteen ? ReadOutputPixel16 : ReadOutputPixel8;
    // Brings 16-bit samples close to the 8-bit scale. Full white gives 32768 / 128 = 256, one more
    // than a byte holds.
    const int s = sixteen ? 128 : 1;
    for (int c = 0; c < 3; c++) {
        int sum = 0;
        for (int y = py - 3; y <= py + 3; y++)
            for (int x = px - 3; x <= px + 3; x++)
                sum += read(x, y, c) / s;
        rgb[c] = sum / 49;
    }
}

// fullScale is the white level of r, g and b, and the hue comes back on that same scale.
int HueOf(int r, int g, int b, int fullScale)
{
    int hsl[3];
    ConvertRgbToHslPlainOn(fullScale, r, g, b, hsl);
    return hsl[0];
}

// RGB() keeps only the low byte of each part, so a 256 from a 16-bit sample would turn into 0 and
// a negative shift into a bright value. Clamping gives 255 and 0 instead.
int Byte(int v) { return Clamp(v, 0, 255); }

int EyedropperSample(FilterState *state)
{
    int rgb[3];
    SampleOutput(state, GetPreviewMouseX(), GetPreviewMouseY(), rgb);
    const int r = rgb[0], g = rgb[1], b = rgb[2];
    // The weights add up to 1000, so a grey sample keeps its value. A sample of 200, 100, 50 gives
    // 117700 / 1000 = 117.
    const int l = (213 * r + 715 * g + 72 * b) / 1000;
    const bool setB = LightingStateOf(state).selectedColorBox == 2;
    const int red = setB ? RC_RED_B : RC_RED_A;
    const int box = setB ? RC_COLOR_BOX_B : RC_COLOR_BOX_A;
    int colour;
    // The set's adjustment goes back to 0 before the new shifts are written.
    SetControlValue(setB ? RC_ADJUST_B : RC_ADJUST_A, 0);
    if (ColourMode(state)) {
        // the colour itself: the sliders shift grey 127 to it
        SetControlValue(red, r - 127);
        SetControlValue(red + 1, g - 127);
        SetControlValue(red + 2, b - 127);
        colour = (int)RGB(Byte(r), Byte(g), Byte(b));
    } else {
        // neutralise: the shifts that make the sample grey of its own luminance
        SetControlValue(red, l - r);
        // For the sample 200, 100, 50 with luminance 117 the three shifts are -83, 17 and 67, and
        // each channel plus its shift is 117.
        SetControlValue(red + 1, l - g);
        SetControlValue(red + 2, l - b);
        // Green must be above both others to give CAM_LINEAR; a tie falls through to the hue. A
        // hue of exactly 24 still gives CAM_SOFT.
        const int method = g > r && g > b ? CAM_LINEAR : HueOf(r, g, b, 255) > 24 ? CAM_STANDARD : CAM_SOFT;
        SetControlValue(setB ? RC_COLOR_METHOD_B : RC_COLOR_METHOD_A, method);
        // the box shows the shift around grey, held to what a colour can be
        const int grey = setB ? 128 : 127;
        // The shifts -83, 17 and 67 show in set A as 44, 144 and 194.
        colour = (int)RGB(Byte(l - r + grey), Byte(l - g + grey), Byte(l - b + grey));
    }
    SetControlValue(box, colour);
    SetControlBackColor(box, (COLORREF)colour);
    Render();
    return 1;
}

// The colour column of the colour mask for a hue of 0..255.
int ColourColumnOfHue(int h)
{
    if (h <= 21 || h >= 235)
        return 0;   // red
    if (h <= 64)
        return 5;   // yellow
    if (h <= 107)
        return 1;   // green
    if (h <= 150)
        return 3;   // cyan
    if (h <= 192)
        return 2;   // blue
    return 4;       // magenta
}

int ColourPicked(FilterState *state)
{
    const bool sixteen = state->imageMode > 9;
    // Without an open image there is no pixel to read; the click is taken and nothing changes.
    if (!state->sourceData)
        return 1;
    PixelReadFn read = state->accessors.readSource ? state->accessors.readSource
                                                   : sixteen ? ReadSourcePixel16 : ReadSourcePixel8;
    const int px = GetPreviewMouseX(), py = GetPreviewMouseY();
    const int s = sixteen ? 128 : 1;
    // Reads the single source pixel under the pointer, not a mean. At 16 bits the hue is worked
    // out on a scale of 255 * 128 = 32640 and then divided by 128, which keeps more precision than
    // dividing the channels first.
    const int hue = HueOf(read(px, py, 0), read(px, py, 1), read(px, py, 2), 255 * s) / s;
    const int column = ColourColumnOfHue(hue);
    // The sliders still show the old colour and must be stored before the choice changes, or its
    // last edits would be lost. It must also come before the table is read, as the picked column
    // may be the one just stored.
    StoreColourSliders(state, state->controlValues[RC_COLOR_CHOICE], true);
    SetControlValue(RC_COLOR_CHOICE, column);
    const int intensity = GetArrayCell(ARRAY_COLOR_MASK_TABLE, column, COLOR_INTENSITY, 0);
    if (QueryKeyState(VK_SHIFT) < 0) {
        // Shift takes the colour out of the mask
        SetControlValue(RC_COLOR_INTENSITY, 0);
        PutArrayCell(ARRAY_COLOR_MASK_TABLE, column, COLOR_INTENSITY, 0, 0);
    } else if (intensity != 0) {
        // A colour already in the mask keeps its intensity; one at 0 is brought in at 255 below.
        SetControlValue(RC_COLOR_INTENSITY, intensity);
    } else {
        SetControlValue(RC_COLOR_INTENSITY, 255);
        PutArrayCell(ARRAY_COLOR_MASK_TABLE, column, COLOR_INTENSITY, 0, 255);
    }
    // The remaining sliders follow the picked column, so that the next store writes back its own
    // values and not those of the colour before.
    SetControlValue(RC_COLOR_RADIUS, GetArrayCell(ARRAY_COLOR_MASK_TABLE, column, COLOR_RADIUS, 0));
    SetControlValue(RC_COLOR_RANGE, GetArrayCell(ARRAY_COLOR_MASK_TABLE, column, COLOR_RANGE, 0));
    SetControlValue(RC_COLOR_IMPACT, GetArrayCell(ARRAY_COLOR_MASK_TABLE, column, COLOR_IMPACT, 0));
    Render();
    return 1;
}

// The order of the cases matters: a running split drag ends first, whatever the tool, then the
// eyedropper samples, then a spot drag ends, and only then does a colour mode pick. PollKeys calls
// this too, for a release the preview did not get.
int LeftButtonUp(FilterState *state)
{
    LightingState &product = LightingStateOf(state);
    if (product.dragState == DRAG_SPLIT_LINE) {
        if (state->controlValues[RC_MULTI])
            MultiFocusAtMouse(state, GetPreviewMouseX(), GetPreviewMouseY());
        // Must be idle before Render, because a render during a drag is the quick one.
        product.dragState = DRAG_IDLE;
        Render();
        return 1;
    }
    if (product.activeTool == TOOL_EYEDROPPER)
        return EyedropperSample(state);
    // In a spot mode a release without a drag ends here, for example after a spot was added.
    if (SpotMode(state) && !state->controlValues[RC_MULTI]) {
        if (product.dragState != DRAG_SPOT)
            return 0;
        product.dragState = DRAG_IDLE;
        Render();
        return 1;
    }
    if (ColourMode(state))
        return ColourPicked(state);
    return 0;
}

// Entering the preview in a spot mode takes the keyboard focus (the arrow keys move spots);
// the help box says what a click does there.
int PreviewEntered(FilterState *state, bool enter)
{
    LightingState &product = LightingStateOf(state);
    const int *cv = state->controlValues;
    if (SpotMode(state)) {
        if (enter) {
            // Remembered so that the focus can go back on leaving; a negative value means there is
            // nothing to go back to.
            product.focusBeforePreview = GetFocusedControl();
            SetControlFocus(RC_PREVIEW_AREA);
        } else if (product.focusBeforePreview >= 0) {
            SetControlFocus(product.focusBeforePreview);
        }
    }
    // Nothing is written on leaving, while help is switched off or while PictureShown holds.
    if (!enter || !cv[RC_HELP_UPDATING] || PictureShown())
        return 1;
    std::string help;
    if (SpotMode(state) && !cv[RC_MULTI])
        help = RadioraText(204);
    else if (ColourMode(state))
        help = RadioraText(205);
    // The split view's sentence is only added to a first text. When neither mode applies, as in a
    // pure spot mode with Multi on, the help box keeps what it shows.
    if (!help.empty())
        help += RadioraText(cv[RC_SPLIT_VIEW] == SPLIT_OFF ? 208 : cv[RC_MULTI] ? 207 : 206);
    if (!help.empty()) {
        SetControlTextColor(RC_HELP_TEXT, RGB(0, 0, 0));
        SetControlText(RC_HELP_TEXT, help.c_str());
        RedrawControl(RC_HELP_UPDATING, 0);
    }
    return 1;
}

// ------------------------------------------------------------------ keys

bool Held(int key) { return QueryKeyStateOutsideEdit(key) <= KEY_HELD; }

// The spot keys in the order they are tested; each counts when held or pressed since the
// last poll.
struct SpotKey {
    int key;
    int dx, dy;     // an arrow
    int spot;       // a digit: the spot's row; -1 none
};
// Digits stand for rows counted from 0: '1' is row 0, '9' is row 8 and '0' is row 9, on the main
// keys and the number pad alike. PollKeys acts on the first match, so Delete held with an arrow
// deletes.
const SpotKey kSpotKeys[] = {
    {VK_DELETE, 0, 0, -1}, {VK_BACK, 0, 0, -1}, {VK_UP, 0, -1, -1},   {VK_DOWN, 0, 1, -1},
    {VK_LEFT, -1, 0, -1},  {VK_RIGHT, 1, 0, -1}, {'1', 0, 0, 0},      {VK_NUMPAD1, 0, 0, 0},
    {'2', 0, 0, 1},        {VK_NUMPAD2, 0, 0, 1}, {'3', 0, 0, 2},     {VK_NUMPAD3, 0, 0, 2},
    {'4', 0, 0, 3},        {VK_NUMPAD4, 0, 0, 3}, {'5', 0, 0, 4},     {VK_NUMPAD5, 0, 0, 4},
    {'6', 0, 0, 5},        {VK_NUMPAD6, 0, 0, 5}, {'7', 0, 0, 6},     {VK_NUMPAD7, 0, 0, 6},
    {'8', 0, 0, 7},        {VK_NUMPAD8, 0, 0, 7}, {'9', 0, 0, 8},     {VK_NUMPAD9, 0, 0, 8},
    {'0', 0, 0, 9},        {VK_NUMPAD0, 0, 0, 9},
};

int SpotKeyPressed(FilterState *state, const SpotKey &k)
{
    LightingState &product = LightingStateOf(state);
    if (k.key == VK_DELETE || k.key == VK_BACK) {
        DispatchControlEvent(RDCMD_DELETE_SPOT, EV_USER, 0);
        Render();
        return 1;
    }
    if (k.spot < 0) {
        // Elsewhere the arrow keys belong to the focused control; they are taken here without
        // moving a spot.
        if (!IsControlFocused(RC_PREVIEW_AREA))
            return 1;
        const int step = QueryKeyState(VK_CONTROL) < 0 ? KEY_STEP_CTRL : KEY_STEP;
        // Ctrl with Left gives -1 * 100 and 0, so the spot goes 100 image pixels to the left.
        MoveSelectedSpot(state, k.dx * step, k.dy * step);
        if (state->controlValues[RC_INSTANT_PREVIEW]) {
            Render();
        } else {
            // a quick render at once, the full one when no further key follows
            SetUserTimer(TIMER_RENDER, 0, 0);
            // The drag state is what makes the render quick. It must be idle again right after it:
            // no button is held, so the next PollKeys would take a remaining DRAG_SPOT for a
            // missed release and call LeftButtonUp.
            product.dragState = DRAG_SPOT;
            Render();
            product.dragState = DRAG_IDLE;
            SetUserTimer(TIMER_RENDER, 300, 1);
        }
        return 1;
    }
    // A digit beyond the last spot is taken without effect.
    if (k.spot < SpotCount()) {
        DispatchControlEvent(RDCMD_SELECT_SPOT, EV_USER, k.spot);
        Render();
    }
    return 1;
}

int PollKeys(FilterState *state)
{
    // a drag whose button was released where the preview does not hear it (outside the
    // window) ends here, as a release at the pointer: the preview would otherwise go on
    // showing the quick drag render
    const int drag = LightingStateOf(state).dragState;
    if ((drag == DRAG_SPOT || drag == DRAG_SPLIT_LINE) && QueryKeyState(VK_LBUTTON) >= 0)
        LeftButtonUp(state);
    // Zooming in stops at scale 1, where a preview pixel is an image pixel. Zooming out has no
    // such limit here.
    if (Held(VK_ADD)) {
        if (PreviewScale(state) > 1)
            DispatchControlEvent(RC_ZOOM_IN, EV_COMMAND, 0);
        return 1;
    }
    if (Held(VK_SUBTRACT)) {
        DispatchControlEvent(RC_ZOOM_OUT, EV_COMMAND, 0);
        return 1;
    }
    if (Held('R')) {
        DispatchControlEvent(RC_RESET, EV_COMMAND, 0);
        Render();
        return 1;
    }
    const struct {
        int key, tool;
    } toolKeys[] = {{'H', RC_HAND_TOOL}, {VK_SPACE, RC_HAND_TOOL}, {'V', RC_CROSS_TOOL},
                    {'I', RC_EYEDROPPER_TOOL}, {'S', RC_SPLIT_TOOL}};
    // These tools are tried before the spot keys, and the first one held ends the poll. A tool the
    // mode lacks stays unchosen, but the render still follows.
    for (const auto &t : toolKeys) {
        if (Held(t.key)) {
            DispatchControlEvent(t.tool, EV_COMMAND, 0);
            Render();
            return 1;
        }
    }
    if (Held('B')) {
        ShowPicture();
        return 1;
    }
    if (!SpotMode(state))
        return 1;
    // Any nonzero reading counts here, so a key tapped between two polls still acts, while the
    // keys above must be down at the moment of the poll.
    for (const SpotKey &k : kSpotKeys)
        if (QueryKeyStateOutsideEdit(k.key) != 0)
            return SpotKeyPressed(state, k);
    return 1;
}

// The render timer works as a single shot: it is switched off before the render, or it would go on
// firing. A new mouse move or key arms it again.
int Timer(FilterState *state, int index)
{
    if (index == TIMER_RENDER) {
        SetUserTimer(TIMER_RENDER, 0, 0);
        Render();
        return 1;
    }
    if (index == TIMER_KEYS)
        return PollKeys(state);
    return NOT_MINE;
}

// Typing in a value box stops the key poll; the keys typed there are read and dropped when it
// ends, so that they do not act on the spots.
int EditFocus(bool gained)
{
    if (gained) {
        SetUserTimer(TIMER_KEYS, 0, 0);
        return 0;
    }
    for (int key : {VK_DELETE, VK_BACK, (int)'O', (int)'S', VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT})
        QueryKeyStateIfForeground(key);
    for (int d = 0; d <= 9; d++) {
        QueryKeyStateIfForeground('0' + d);
        QueryKeyStateIfForeground(VK_NUMPAD0 + d);
    }
    // Polling starts again only after the loops above have read the keys. Otherwise a 3 typed into
    // a value box would select the spot of row 2 at the first poll.
    SetUserTimer(TIMER_KEYS, 25, 1);
    return 0;
}

int PreviewMouse(FilterState *state, int event)
{
    switch (event) {
    case EV_MOUSE_ENTER:
        return PreviewEntered(state, true);
    case EV_MOUSE_LEAVE:
        return PreviewEntered(state, false);
    case EV_MOUSE_MOVE:
        return MouseMoved(state);
    case EV_PREVIEW_LEFT_DOWN:
        return LeftButtonDown(state);
    case EV_PREVIEW_LEFT_UP:
        return LeftButtonUp(state);
    }
    return NOT_MINE;
}

}   // namespace

// ------------------------------------------------------------------ shared operations

int PreviewScale(const FilterState *state)
{
    // A zoom of 0 or below counts as 1, which also keeps SpotAt from dividing by zero.
    return state->zoom >= 1 ? state->zoom : 1;
}

void ShowToolBitmaps(FilterState *state)
{
    const int mode = state->controlValues[RC_MODE];
    const int active = LightingStateOf(state).activeTool;
    for (int i = 0; i < 4; i++) {
        const ToolRow &t = kTools[i];
        // In mode 5 with the hand active the names are hand_on, cross_grey, eyedropper_off and
        // splitdrag_off. The active look is tested first, so an active tool shows as on even in a
        // mode that lacks it.
        const char *look = i == active ? "on" : !t.available || t.available(mode) ? "off" : "grey";
        char name[40];
        snprintf(name, sizeof name, "%s_%s.bmp", t.picture, look);
        // A picture that is already shown is not set again.
        if (strcmp(GetControlImageName(t.control), name) != 0)
            SetControlImage(t.control, name, 0);
    }
}

void SetPreviewCursor(FilterState *state, int cursor)
{
    // Recorded as well as shown, since LeftButtonDown reads it to tell whether a press takes the
    // split line.
    LightingStateOf(state).previewCursor = cursor;
    SetCursorShape(cursor);
}

int SplitCursor(const FilterState *state)
{
    if (state->controlValues[RC_MULTI])
        return CURSOR_CROSS;
    const int view = state->controlValues[RC_SPLIT_VIEW];
    // Views split into top and bottom are dragged up and down; the others, off included, give the
    // left-right cursor.
    return view == SPLIT_BOTTOM || view == SPLIT_TOP ? CURSOR_SPLIT_TB : CURSOR_SPLIT_LR;
}

// Without Multi this does nothing, as the offsets are then a displacement and not a point.
void CentreMultiFocus(FilterState *state)
{
    if (!state->controlValues[RC_MULTI])
        return;
    LightingState &product = LightingStateOf(state);
    const WorkRect &r = state->workRect;
    const int scale = PreviewScale(state);
    // The centre in image pixels: left 10, right 110 and scale 2 give 2 * (10 + 50) = 120.
    product.splitOffsetX = (double)scale * (r.left + (r.right - r.left) / 2);
    product.splitOffsetY = (double)scale * (r.top + (r.bottom - r.top) / 2);
}

void StoreColourSliders(FilterState *state, int column, bool asMode)
{
    // The width test covers a colour table that is not allocated or too narrow, and
    // ShowColourColumn guards itself in the same way.
    if (column < 0 || column >= COLOR_COLUMNS || GetArrayInfo(ARRAY_COLOR_MASK_TABLE, ARRAYINFO_WIDTH) < COLOR_COLUMNS)
        return;
    const int *cv = state->controlValues;
    // In RDM_COLORS a range of 0 is stored when asMode is set; the slider itself keeps its value.
    const bool noRange = asMode && cv[RC_MODE] == RDM_COLORS;
    PutArrayCell(ARRAY_COLOR_MASK_TABLE, column, COLOR_INTENSITY, 0, cv[RC_COLOR_INTENSITY]);
    PutArrayCell(ARRAY_COLOR_MASK_TABLE, column, COLOR_RADIUS, 0, cv[RC_COLOR_RADIUS]);
    PutArrayCell(ARRAY_COLOR_MASK_TABLE, column, COLOR_RANGE, 0, noRange ? 0 : cv[RC_COLOR_RANGE]);
    PutArrayCell(ARRAY_COLOR_MASK_TABLE, column, COLOR_IMPACT, 0, cv[RC_COLOR_IMPACT]);
}

// The way back from StoreColourSliders. It changes neither the colour choice nor the picture, so
// the caller sees to both. Sliders not yet stored are overwritten.
void ShowColourColumn(int column)
{
    if (column < 0 || column >= COLOR_COLUMNS || GetArrayInfo(ARRAY_COLOR_MASK_TABLE, ARRAYINFO_WIDTH) < COLOR_COLUMNS)
        return;
    SetControlValue(RC_COLOR_INTENSITY, GetArrayCell(ARRAY_COLOR_MASK_TABLE, column, COLOR_INTENSITY, 0));
    SetControlValue(RC_COLOR_RADIUS, GetArrayCell(ARRAY_COLOR_MASK_TABLE, column, COLOR_RADIUS, 0));
    SetControlValue(RC_COLOR_RANGE, GetArrayCell(ARRAY_COLOR_MASK_TABLE, column, COLOR_RANGE, 0));
    SetControlValue(RC_COLOR_IMPACT, GetArrayCell(ARRAY_COLOR_MASK_TABLE, column, COLOR_IMPACT, 0));
}

int HandlePreviewEvent(FilterState *state, int control, int event, int previous)
{
    // These events are handled before the control is looked at, because for a timer control holds
    // the timer's index and typing may concern any value box.
    switch (event) {
    case EV_TIMER:
        return Timer(state, control);
    case EV_EDIT_FOCUS:
        return EditFocus(true);
    case EV_EDIT_UNFOCUS:
        return EditFocus(false);
    case EV_DOUBLE_CLICK:
        return DoubleClicked(state, control);
    }
    if (control == RC_PREVIEW_AREA)
        return PreviewMouse(state, event);
    // From here on only commands count; any other event of these controls goes back as NOT_MINE.
    if (event != EV_COMMAND)
        return NOT_MINE;
    switch (control) {
    case RC_HAND_TOOL:
    case RC_CROSS_TOOL:
    case RC_EYEDROPPER_TOOL:
    case RC_SPLIT_TOOL:
        return ToolChosen(state, control);
    case RC_COLOR_BOX_A:
    case RC_COLOR_BOX_B:
        return ColourBoxClicked(state, control);
    case RC_SETS_TAB:
        return SetsTabChosen(state);
    case RC_MULTI:
        return MultiSwitched(state);
    case RC_SPLIT_VIEW:
        // previous is the view before this choice, needed to tell whether entry 1 switches the
        // split on or off.
        return SplitViewChosen(state, previous);
    }
    return NOT_MINE;
}
