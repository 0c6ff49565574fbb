// Keenwick's keyboard polling, preview tools and zoom. The filter window runs modally, so the
// keys are polled on user timer 1 every 25 ms; the hand, sample-area and eyedropper tools act
// on the preview's mouse events; the protected-colour boxes of the Mask sheet receive picked
// colours; the zoom combo and buttons step through the combo's entries; Shift over a strength
// split view arms the split pick, which takes over the strength of the strip clicked.
#include "products/sharpening/control_ids.h"
#include "products/sharpening/keenwick_window.h"
#include "products/sharpening/product_state.h"
#include "products/sharpening/product_texts.h"
#include "products/sharpening/render_state.h"
#include "products/sharpening/zoom_steps.h"
#include "framework/common_dialogs.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"
#include "host/views.h"

#include <windows.h>

namespace {

// Key states are read as signed 16-bit numbers, where a key that is down sets the sign bit:
// -32768, or -32767 with the lowest bit set too. Both lie below KEY_HELD; 0 and 1, the states of a
// released key, do not.
enum {
    KEY_HELD = -32766,          // a key state below this: the key is down
    CURSOR_HAND = 103,
    CURSOR_EYEDROPPER = 105,
    CURSOR_SPLIT = 106,
    CURSOR_SAMPLE = 110,
    IMAGE_OPTION = 66,
    ZOOM_IN = 86,
    ZOOM_OUT = 88,
    PROOF = 138,
    FULL_SIZE = 139,
    SAMPLE_TOOL = 200,
    EYEDROPPER_TOOL = 201,
    SHORT_CHOOSE_COLOUR = 83,
    FRAME_STYLE = 1,            // the extended style bit of a colour box's selection frame
    SHOWN = -1,
    GREYED = 1,
};

// This array and kTolerances run in parallel: one index gives a box and the slider of the same
// protected colour. eyedropperTarget holds that index plus one, so reordering one array alone
// would pair a colour with the wrong tolerance.
const int kColourBoxes[3] = {KW_PROTECT_COLOUR_1, KW_PROTECT_COLOUR_2, KW_PROTECT_COLOUR_3};
const int kTolerances[3] = {KW_PROTECT_TOLERANCE_1, KW_PROTECT_TOLERANCE_2, KW_PROTECT_TOLERANCE_3};

int V(int n)
{
    return GetControlValue(n);
}

// For the letter, space and plus/minus keys; Shift, Ctrl and Alt are asked through HeldAnywhere
// instead.
bool Held(int key)
{
    return QueryKeyStateOutsideEdit(key) < KEY_HELD;
}

bool HeldAnywhere(int key)
{
    return QueryKeyStateIfForeground(key) < KEY_HELD;
}

// The zoom divisor, at least 1. PickColour divides by it, so a zoom of 0 must not get through.
int Scale(const FilterState *state)
{
    return state->zoom >= 1 ? state->zoom : 1;
}

// The views in which Shift may arm the split pick. View 10 lies between the two groups and is left
// out, and SplitPick has no strength to set for it either.
bool IsStrengthView(int view)
{
    return (view >= 7 && view <= 9) || (view >= 11 && view <= 13);
}

// The index 0..2 of a protected-colour box, or -1 for any other control; HandlePreviewTools uses
// the -1 to tell whether an event concerns a box at all.
int BoxIndex(int control)
{
    for (int i = 0; i < 3; i++)
        if (kColourBoxes[i] == control)
            return i;
    return -1;
}

// The selection frame on one colour box (index 0..2), off the other two; -1: off all three.
void FrameBox(int index)
{
    for (int i = 0; i < 3; i++)
        if (i == index)
            AddControlExStyle(kColourBoxes[i], FRAME_STYLE);
        else
            RemoveControlExStyle(kColourBoxes[i], FRAME_STYLE);
}

// Without visual styles the tolerance sliders show the colours they protect.
void TintTolerances()
{
    if (AreVisualStylesActive())
        return;
    for (int i = 0; i < 3; i++)
        SetControlBackColor(kTolerances[i], GetControlBackColor(kColourBoxes[i]));
}

// A box keeps its colour twice, as its background and as its control value. ChooseBoxColour and
// TintTolerances read the background, the renderer reads the value, so both have to change
// together.
void SetBoxColour(int box, int colour)
{
    SetControlBackColor(box, (COLORREF)colour);
    SetControlValue(box, colour);
}

// ------------------------------------------------------------------ tools

int ToolChosen(FilterState *state, int control)
{
    // Switches tool: currentTool (0 hand, 1 sample area, 2 eyedropper), the three button pictures,
    // cursor, pan mode and box frame change together. A tool the mode does not offer leaves
    // everything as it was, which matters because PollKeys sends the key commands without checking
    // the mode.
    KeenwickState &product = KeenwickStateOf(state);
    const int mode = V(KW_MODE);
    const bool sampleOffered = mode == MODE_EASY || mode == MODE_CLASSIC || mode == MODE_ADVANCED;
    const char *eyedropperPicture = mode == MODE_ADVANCED ? "eyedropper_off.bmp" : "eyedropper_grey.bmp";
    switch (control) {
    case KW_HAND_TOOL:
        product.currentTool = 0;
        SetControlImage(KW_HAND_TOOL, "hand_on.bmp", IMAGE_OPTION);
        SetControlImage(SAMPLE_TOOL, sampleOffered ? "marqee_off.bmp" : "marqee_grey.bmp", IMAGE_OPTION);
        SetControlImage(EYEDROPPER_TOOL, eyedropperPicture, IMAGE_OPTION);
        SetCursorShape(CURSOR_HAND);
        FrameBox(-1);
        SetPreviewPanMode(0);
        break;
    case SAMPLE_TOOL:
        if (!sampleOffered)
            break;
        product.currentTool = 1;
        SetControlImage(KW_HAND_TOOL, "hand_off.bmp", IMAGE_OPTION);
        SetControlImage(SAMPLE_TOOL, "marqee_on.bmp", IMAGE_OPTION);
        SetControlImage(EYEDROPPER_TOOL, eyedropperPicture, IMAGE_OPTION);
        SetPreviewPanMode(1);
        SetCursorShape(CURSOR_SAMPLE);
        FrameBox(-1);
        break;
    case EYEDROPPER_TOOL: {
        if (mode != MODE_ADVANCED)
            break;
        product.currentTool = 2;
        SetControlImage(KW_HAND_TOOL, "hand_off.bmp", IMAGE_OPTION);
        // No grey picture is needed here: the eyedropper works only in Advanced mode, and that
        // mode also offers the sample tool.
        SetControlImage(SAMPLE_TOOL, "marqee_off.bmp", IMAGE_OPTION);
        SetControlImage(EYEDROPPER_TOOL, "eyedropper_on.bmp", IMAGE_OPTION);
        SetPreviewPanMode(1);
        SetCursorShape(CURSOR_EYEDROPPER);
        SetControlValue(KW_MAIN_TAB, 3);
        // The target counts from 1, so a zeroed state means no box yet; it and any other value
        // outside 1..3 become box 1, which keeps the index given to FrameBox within 0..2.
        if (product.eyedropperTarget < 1 || product.eyedropperTarget > 3)
            product.eyedropperTarget = 1;
        FrameBox(product.eyedropperTarget - 1);
        break;
    }
    }
    return 1;
}

// The colour dialog on a colour box; the chosen colour becomes its colour. 1 when cancelled.
int ChooseBoxColour(int box, bool tintTolerances)
{
    const int colour = ChooseColorSimple(GetControlBackColor(box), KeenwickShortText(SHORT_CHOOSE_COLOUR));
    // -1 can't be mistaken for a colour, since a COLORREF has its top byte clear: white is
    // 0xFFFFFF.
    if (colour == -1)
        return 1;
    SetBoxColour(box, colour);
    if (tintTolerances)
        TintTolerances();
    return 0;
}

// The first click makes the box the eyedropper's target; a click on the box that is already the
// target, with the eyedropper active, opens the colour dialog.
int ColourBoxClicked(FilterState *state, int box)
{
    KeenwickState &product = KeenwickStateOf(state);
    const int index = BoxIndex(box);
    if (product.currentTool == 2 && product.eyedropperTarget == index + 1) {
        ChooseBoxColour(box, false);
        return 0;
    }
    FrameBox(index);
    // Set before the command is sent, because ToolChosen frames the box that eyedropperTarget
    // names; otherwise the frame would go back to the previous box.
    product.eyedropperTarget = index + 1;
    DispatchControlEvent(EYEDROPPER_TOOL, EV_COMMAND, 0);
    return 1;
}

// Opens the dialog whatever the current tool is, and makes the box the target without switching to
// the eyedropper.
int ColourBoxDoubleClicked(FilterState *state, int box)
{
    const int index = BoxIndex(box);
    FrameBox(index);
    KeenwickStateOf(state).eyedropperTarget = index + 1;
    return ChooseBoxColour(box, true);
}

// ------------------------------------------------------------------ zoom

void GreyZoomButtons(Zoom zoom)
{
    SetControlState(ZOOM_IN, zoom.f >= ZOOM_MAX_FACTOR ? GREYED : SHOWN);
    SetControlState(ZOOM_OUT, zoom.z == ZOOM_MAX_DIVISOR ? GREYED : SHOWN);
}

int ZoomChosen(FilterState *state, int previous)
{
    int entry = V(KW_ZOOM);
    // Entries 10 and 25 can't be chosen as zooms. The selection moves past them in the direction
    // it came from: from 9 onto 10 goes on to 11, from 11 onto 10 goes to 9; likewise 25 becomes
    // 26 or 24.
    if (entry == 10)
        entry = previous < 10 ? 11 : 9;
    else if (entry == 25)
        entry = previous < 25 ? 26 : 24;
    if (entry != V(KW_ZOOM))
        SetControlValue(KW_ZOOM, entry);
    Zoom zoom = ZoomOfEntry(entry);
    bool sameSoftproof = false;
    if (entry == ZOOM_ROW_SOFTPROOF) {
        zoom = {KeenwickSoftproofZoom(state), 1};
        // Compared before SetPreviewZoom is called: the softproof entry may give the divisor
        // already in use, and then the zoom call alone would bring no new picture.
        sameSoftproof = zoom.z == state->zoom && previous != ZOOM_ROW_SMALLEST;
    }
    SetControlState(ZOOM_IN, entry == 0 ? GREYED : SHOWN);
    SetControlState(ZOOM_OUT, zoom.z == ZOOM_MAX_DIVISOR ? GREYED : SHOWN);
    bool changed = SetPreviewZoom(zoom.z, zoom.f) != 0;
    RedrawPreview();
    SetControlFocus(KW_ZOOM);
    // Entering or leaving the softproof entry can change the picture at an unchanged zoom, so the
    // preview is rendered here when SetPreviewZoom reports no change.
    if (!changed && (sameSoftproof || (entry != ZOOM_ROW_SOFTPROOF && previous == ZOOM_ROW_SOFTPROOF))) {
        UpdatePreview();
        changed = true;
    }
    DispatchControlEvent(KW_PREVIEW_AREA, EV_ZOOM_CHANGED, 0);
    return changed ? 1 : 0;
}

int ZoomButton(FilterState *state, bool in)
{
    const bool ctrl = HeldAnywhere(VK_CONTROL), shift = HeldAnywhere(VK_SHIFT);
    // Entry 26 passes ZOOM_FIT_DIVISOR instead of the real divisor, so that the step functions can
    // tell the fitted zoom from an ordinary one. Otherwise the step starts from the current
    // divisor and a magnification of at least 1.
    const Zoom now = {V(KW_ZOOM) == 26 ? ZOOM_FIT_DIVISOR : Scale(state),
                      state->magnification > 1 ? state->magnification : 1};
    const Zoom next = in ? ZoomInStep(now, ctrl, shift) : ZoomOutStep(now, ctrl, shift);
    SetControlState(in ? ZOOM_OUT : ZOOM_IN, SHOWN);
    GreyZoomButtons(next);
    SetControlValue(KW_ZOOM, EntryOfZoom(next));
    SetPreviewZoom(next.z, next.f);
    RedrawPreview();
    DispatchControlEvent(KW_PREVIEW_AREA, EV_ZOOM_CHANGED, 0);
    return 1;
}

int ZoomShortcut(int control, int previous)
{
    const int entry = V(KW_ZOOM);
    SetControlValue(KW_ZOOM, control == PROOF ? ZOOM_ROW_SOFTPROOF : 11);
    // The zoom command is sent only when the combo really moved, and ZoomChosen then does the
    // work; with the entry already selected nothing is rendered again.
    if (V(KW_ZOOM) != entry) {
        DispatchControlEvent(KW_ZOOM, EV_COMMAND, previous);
        return 0;
    }
    return 1;
}

// ------------------------------------------------------------------ the preview's mouse

int PickColour(FilterState *state)
{
    KeenwickState &product = KeenwickStateOf(state);
    const int z = Scale(state);
    // The position is scaled up by the divisor and divided again for the read: at zoom 4, mouse x
    // 10 gives 40 and reads column 10. A negative position is refused, as is a missing pixel
    // reader.
    const int x = GetPreviewMouseX() * z, y = GetPreviewMouseY() * z;
    PixelReadFn read = state->accessors.readSource;
    if (x < 0 || y < 0 || !read)
        return 0;
    int rgb[3];
    for (int c = 0; c < 3; c++) {
        const int v = read(x / z, y / z, c);
        // Modes above 9 carry 16-bit samples with full white at 32768. Dividing by 128.5 gives 255
        // for white, whereas 128 would give 256, which RGB would cut to 0 in a byte.
        rgb[c] = state->imageMode > 9 ? (int)(v / 128.5) : v;
    }
    const int box = product.eyedropperTarget == 1 ? KW_PROTECT_COLOUR_1
                    : product.eyedropperTarget == 2 ? KW_PROTECT_COLOUR_2
                                                    : KW_PROTECT_COLOUR_3;
    SetBoxColour(box, (int)RGB(rgb[0], rgb[1], rgb[2]));
    // With a tolerance of 0 the new colour is stored without rendering the preview again.
    if (V(kTolerances[BoxIndex(box)]) > 0)
        UpdatePreview();
    TintTolerances();
    return 0;
}

int LeftDown(FilterState *state)
{
    KeenwickState &product = KeenwickStateOf(state);
    // While a split pick is armed the press is ignored, so it neither picks a colour nor starts a
    // drag; the pick happens in LeftUpOrLeave.
    if (product.interactionState != INTERACTION_IDLE)
        return 0;
    if (product.currentTool == 2)
        return PickColour(state);
    if (product.currentTool == 1) {
        const int mode = V(KW_MODE);
        if (mode >= 3 && mode <= 6)
            return 1;
        const int z = Scale(state);
        // sampleArea holds x start, x end, y start, y end, in mouse positions times the divisor: a
        // press at (10, 5) at zoom 4 stores 40 and 20. The ends come from later events and may be
        // smaller than the starts when dragging left or up.
        product.sampleArea[0] = GetPreviewMouseX() * z;
        product.sampleArea[2] = GetPreviewMouseY() * z;
        product.interactionState = INTERACTION_SAMPLE_DRAG;
    }
    return 1;
}

int MouseMoved(FilterState *state)
{
    KeenwickState &product = KeenwickStateOf(state);
    // During a drag each move only updates the end corner and starts the timer; the pixel readout
    // is skipped.
    if (product.interactionState == INTERACTION_SAMPLE_DRAG) {
        const int z = Scale(state);
        product.sampleArea[1] = GetPreviewMouseX() * z;
        product.sampleArea[3] = GetPreviewMouseY() * z;
        SetUserTimer(0, 10, 1);
        return 1;
    }
    if (V(KW_LOWER_TAB) == LOWER_TAB_INFO)
        UpdatePixelReadout(KW_PICKED_COLOUR, 208, 209, 205);
    return 1;
}

// Shift and a click on a strip of a strength split view: the strip's strength taken over.
int SplitPick(FilterState *state)
{
    KeenwickState &product = KeenwickStateOf(state);
    // The position is taken before the tool command below, so the strip found is the one under the
    // click.
    const int x = GetPreviewMouseX(), y = GetPreviewMouseY();
    // Arming the pick replaced the cursor and pan mode; the current tool's own command restores
    // them. This needs the three tool ids to be consecutive, in the order of currentTool.
    DispatchControlEvent(KW_HAND_TOOL + product.currentTool, EV_COMMAND, -1);
    const int view = V(KW_SPLIT_VIEW);
    const WorkRect &r = state->workRect;
    const int strip = SplitStripAt(view, x, y, r.left, r.right, r.top, r.bottom);
    // Strip 3 leaves both strengths and the automatic choices alone, yet the split view is still
    // closed below.
    if (strip != 3) {
        SetControlValue(KW_AUTO_SHARPNESS, 0);
        SetControlValue(KW_AUTO_SURFACE, 0);
        // Views 7 and 11 vary both strengths, 8 and 12 only the edge strength, 9 and 13 only the
        // surface strength. StripAmount works from the strength set now, so each value is read
        // before it is overwritten.
        if (view == 7 || view == 8 || view == 11 || view == 12)
            SetControlValue(KW_EDGE_SHARPEN, StripAmount(strip, V(KW_EDGE_SHARPEN)));
        if (view == 7 || view == 9 || view == 11 || view == 13)
            SetControlValue(KW_SURFACE_SHARPEN, StripAmount(strip, V(KW_SURFACE_SHARPEN)));
    }
    SetControlValue(KW_SPLIT_VIEW, 0);
    product.interactionState = INTERACTION_IDLE;
    UpdatePreview();
    return 1;
}

int LeftUpOrLeave(FilterState *state, bool up)
{
    KeenwickState &product = KeenwickStateOf(state);
    if (product.interactionState == INTERACTION_SAMPLE_DRAG) {
        product.interactionState = INTERACTION_IDLE;
        // When the mouse leaves the preview, the drag ends with the last corner MouseMoved stored;
        // only a button release records a final position.
        if (up) {
            const int z = Scale(state);
            product.sampleArea[1] = GetPreviewMouseX() * z;
            product.sampleArea[3] = GetPreviewMouseY() * z;
        }
        ForceNewEdgeMap();
        if (!V(KW_EVALUATE)) {
            SetControlValue(KW_EVALUATE, 1);
            // Notes that the sample drag turned the evaluation on, as opposed to finding it on
            // already.
            product.evaluateSwitchedOn = 1;
        }
        // A drag turns on automatic choice 4 only where none was set; a choice the user already
        // made stays.
        if (V(KW_AUTO_SHARPNESS) == 0)
            SetControlValue(KW_AUTO_SHARPNESS, 4);
        if (V(KW_AUTO_SURFACE) == 0)
            SetControlValue(KW_AUTO_SURFACE, 4);
        SetUserTimer(0, 10, 1);
        return 1;
    }
    if (product.interactionState == INTERACTION_SPLIT_PICK && product.toolCursor == CURSOR_SPLIT)
        return SplitPick(state);
    return 1;
}

int PreviewMouse(FilterState *state, int event)
{
    switch (event) {
    case EV_PREVIEW_LEFT_DOWN:
        return LeftDown(state);
    case EV_MOUSE_MOVE:
        return MouseMoved(state);
    case EV_PREVIEW_LEFT_UP:
        return LeftUpOrLeave(state, true);
    case EV_MOUSE_LEAVE:
        return LeftUpOrLeave(state, false);
    case EV_PREVIEW_RIGHT_UP:
        UpdatePreview();
        return 0;
    }
    return 0;
}

}   // namespace

// One poll handles at most one command key, the first held in the order tested, and returns.
// Nothing remembers the previous poll, so a key kept down acts again at each one. Without a
// command key, the modifiers and then the tool's cursor are dealt with.
int PollKeys(FilterState *state)
{
    KeenwickState &product = KeenwickStateOf(state);
    bool modifiers = true;
    if (Held(VK_ADD)) {
        if (state->magnification < ZOOM_MAX_FACTOR)
            DispatchControlEvent(ZOOM_IN, EV_COMMAND, 0);
        return 1;
    }
    if (Held(VK_SUBTRACT)) {
        DispatchControlEvent(ZOOM_OUT, EV_COMMAND, 0);
        return 1;
    }
    if (Held('R')) {
        DispatchControlEvent(KWCMD_DEFAULTS, EV_USER, 0);
        UpdatePreview();
        return 1;
    }
    if (Held('H') || Held(VK_SPACE)) {
        DispatchControlEvent(KW_HAND_TOOL, EV_COMMAND, 0);
        return 1;
    }
    if (Held('M')) {
        DispatchControlEvent(SAMPLE_TOOL, EV_COMMAND, 0);
        return 1;
    }
    if (Held('I')) {
        DispatchControlEvent(EYEDROPPER_TOOL, EV_COMMAND, 0);
        return 1;
    }
    // B or N held makes this poll ignore Shift and Alt and go straight to restoring the tool's
    // cursor.
    if (Held('B') || Held('N'))
        modifiers = false;
    else if (Held('Z')) {
        DispatchControlEvent(KWCMD_UNDO, EV_USER, 0);
        UpdatePreview();
        return 1;
    }
    if (modifiers && HeldAnywhere(VK_SHIFT)) {
        if (V(KW_SPLIT_VIEW) > 0) {
            // toolCursor keeps the arming to once per press: later polls with Shift still down
            // find CURSOR_SPLIT and change nothing.
            if (product.toolCursor != CURSOR_SPLIT && GetPreviewMouseX() >= 0 &&
                IsStrengthView(V(KW_SPLIT_VIEW))) {
                SetCursorShape(CURSOR_SPLIT);
                SetPreviewPanMode(2);
                product.interactionState = INTERACTION_SPLIT_PICK;
                product.toolCursor = CURSOR_SPLIT;
            }
            return 1;
        }
        modifiers = false;   // Shift without a split view: the tool's cursor and panning, not Alt's
    }
    if (modifiers && HeldAnywhere(VK_MENU)) {
        // Alt lends the hand's panning to the other tools. currentTool stays, so the first poll
        // after release with the pointer over the preview sets pan mode 1 again.
        if (product.currentTool > 0)
            SetPreviewPanMode(0);
        return 1;
    }
    if (GetPreviewMouseX() > 0) {
        static const int kCursors[3] = {CURSOR_HAND, CURSOR_SAMPLE, CURSOR_EYEDROPPER};
        // An out-of-range tool counts as the hand, which keeps the index inside kCursors.
        const int tool = product.currentTool >= 0 && product.currentTool <= 2 ? product.currentTool : 0;
        SetCursorShape(kCursors[tool]);
        // Set to the hand for each tool, because the value is only compared with CURSOR_SPLIT;
        // this lets the next Shift arm the pick again.
        product.toolCursor = CURSOR_HAND;
        // Releasing Shift disarms the split pick. A sample drag in progress has another state and
        // must go on through these polls.
        if (product.interactionState == INTERACTION_SPLIT_PICK)
            product.interactionState = INTERACTION_IDLE;
        if (product.currentTool > 0)
            SetPreviewPanMode(1);
    }
    return 1;
}

int HandlePreviewTools(FilterState *state, int control, int event, int previous)
{
    // The range test relies on the numeric order of the event constants. An event inside it that
    // PreviewMouse has no case for still returns 0, not NOT_MINE.
    if (control == KW_PREVIEW_AREA && event >= EV_MOUSE_LEAVE && event <= EV_PREVIEW_RIGHT_UP)
        return PreviewMouse(state, event);
    // Tested before the EV_COMMAND filter, which would otherwise turn double clicks away.
    if (event == EV_DOUBLE_CLICK && BoxIndex(control) >= 0)
        return ColourBoxDoubleClicked(state, control);
    if (event != EV_COMMAND)
        return NOT_MINE;
    switch (control) {
    case KW_HAND_TOOL:
    case SAMPLE_TOOL:
    case EYEDROPPER_TOOL:
        return ToolChosen(state, control);
    case ZOOM_IN:
        return ZoomButton(state, true);
    case ZOOM_OUT:
        return ZoomButton(state, false);
    case KW_ZOOM:
        return ZoomChosen(state, previous);
    case PROOF:
    case FULL_SIZE:
        return ZoomShortcut(control, previous);
    }
    if (BoxIndex(control) >= 0)
        return ColourBoxClicked(state, control);
    return NOT_MINE;
}
