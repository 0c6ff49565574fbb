/*
 * Takes each event of the effects window, repaints the tone curve if a tone slider sent it, and
 * hands it to the concern that owns its kind. HandleEffectsEvent records the event on a small
 * stack, lets Examine choose the concern, and removes the record afterwards. Concerns send further
 * events through CommandOn and SetAndCommand, which re-enter the handler while the outer event is
 * still on the stack; that record is what stops loops. The running profile is kept here too, for
 * code that is not handed one.
 */
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_concerns.h"
#include "products/effects/window/effects_frame_parts.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/effects_profile.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/parameter_block.h"

namespace {

// Only the address is kept, so the profile must outlive its use here, and one must have been set
// before RunningProfile dereferences it.
const EffectsProfile *gProfile;
void (*gEventWatcher)(int, int, int);

// The tone sliders of the seven curve groups (Tone, Color, Bicolor, Red, Green, Blue,
// Saturation): any event of one repaints the curve, so that the graph follows the slider. The
// pairs' link boxes are not among them.
const int kToneSliders[] = {
    19,  20,  22,  25,  26,    //
    44,  45,  46,  48,  79,    //
    43,  59,  80,  88,  130,   //
    245, 246, 247, 248, 250,   //
    251, 252, 253, 254, 256,   //
    257, 258, 259, 260, 262,   //
    81,  82,  83,  133, 58,
};

bool IsToneSlider(int index)
{
    for (int n : kToneSliders)
        if (n == index)
            return true;
    return false;
}

// The events being handled, outermost first.
struct ActiveEvent {
    int index, event, previous;
};
// Entries 0 to gDepth - 1 are valid; what lies above is left over from finished events.
ActiveEvent gActive[HANDLER_MAX_DEPTH];
int gDepth;

// All three values must agree. A commit of the same control with previous 3 inside one with
// previous 0 counts as a new event and is handled.
bool AlreadyBeingHandled(int index, int event, int previous)
{
    for (int i = 0; i < gDepth; i++)
        if (gActive[i].index == index && gActive[i].event == event && gActive[i].previous == previous)
            return true;
    return false;
}

// The fixed order of examination; the first step that matches decides.
int Examine(FilterState *state, const EffectsProfile &profile, int index, int event, int previous)
{
    if (gEventWatcher)
        gEventWatcher(index, event, previous);
    // For keys and timers index is not a control number, so both are settled before the steps that
    // compare index with controls.
    if (event == EV_KEY_DOWN)
        return HandleKeyDown(state, profile, index);
    if (event == EV_FIRST_SHOWN) {
        HandleFirstShown(state, profile);
        return 0;   // no later step takes the first show
    }
    if (event == EV_TIMER)
        return HandleTimer(state, profile, index);
    bool skipCurveEditor = false;
    if (index == EC_HUE_BAR) {
        if (event == EV_MOUSE_MOVE) {
            HandleHueBarMove(state);
            return 0;   // only the navigator's moves are taken later
        }
        skipCurveEditor = true;
    }
    // There is no return here: the curve's events go on to the later steps, such as hover help and
    // the command table.
    if (!skipCurveEditor && index == EC_CURVE &&
        (event == EV_MOUSE_ENTER || event == EV_MOUSE_LEAVE || event == EV_MOUSE_MOVE || event == EV_COMMAND))
        HandleCurveEditorEvent(state, event);
    if (event == EV_PREVIEW_DRAG || event == EV_ZOOM_CHANGED || event == EV_DRAW)
        return HandleRedraw(state, profile, index, event);
    if (event == EV_MENU_REQUEST)
        return HandleMenuRequest(state, profile, index, previous);
    if (event == EV_SHEET_RESET) {
        HandleSheetReset(state, profile);
        return 0;
    }
    if (event == EV_VALUE_CHANGED)
        return HandleValueChanged(state, profile, index, previous);
    // Redraws, menu requests, sheet resets and value changes of the preview have been taken above;
    // its remaining events, double clicks included, end here.
    if (index == EC_PREVIEW)
        return HandlePreviewEvent(state, profile, event, previous);
    if (event == EV_DOUBLE_CLICK) {
        HandleDoubleClick(state, profile, index);
        return 0;
    }
    if (event == EV_MOUSE_MOVE)
        return HandleNavigatorMove(index);
    if (event == EV_SIZE) {
        HandleSize(state);
        return 0;
    }
    if (event == EV_LAYOUT_CHANGED) {
        HandleLayoutChanged(state, profile);
        return 0;
    }
    if (event == EV_MOUSE_LEAVE || event == EV_MOUSE_ENTER)
        return HandleHover(state, profile, index, event);
    if (event == EV_USER)
        return HandleProductCommand(state, profile, index, previous);
    if (event == EV_COMMAND)
        return HandleControlCommand(state, profile, index, previous);
    return 0;
}

} // namespace

const EffectsProfile &RunningProfile()
{
    return *gProfile;
}

void SetRunningProfile(const EffectsProfile &profile)
{
    gProfile = &profile;
}

int HandleEffectsEvent(FilterState *state, const EffectsProfile &profile, int index, int event, int previous)
{
    gProfile = &profile;
    // This comes before the check for repeats, so an event that is then dropped has still
    // repainted the curve.
    if (IsToneSlider(index))
        DispatchControlEvent(EC_CURVE, EV_DRAW, 0);
    // With 48 events active the last slot, 47, is in use, so the depth test also keeps the write
    // below inside the array.
    if (gDepth >= HANDLER_MAX_DEPTH || AlreadyBeingHandled(index, event, previous))
        return 0;
    gActive[gDepth++] = {index, event, previous};
    int result = Examine(state, profile, index, event, previous);
    gDepth--;
    return result;
}

int GetHandlerDepth()
{
    return gDepth;
}

int CommandOn(int control, int previous)
{
    return DispatchControlEvent(control, EV_COMMAND, previous);
}

void UpdatePreview()
{
    DoControlAction(ACT_UPDATE_PREVIEW);
}

// The old value has to be read before the change: going from 3 to 5 sends a commit with previous
// 3. The commit is sent even if the value stays the same.
int SetAndCommand(int control, int value)
{
    int before = GetControlValue(control);
    SetControlValue(control, value);
    return CommandOn(control, before);
}

void SetEventWatcherForTests(void (*watcher)(int, int, int))
{
    gEventWatcher = watcher;
}
