// What single controls do beyond their value: the Mode combo's layout, Instant Preview, the
// Auto Contrast combo and the Contrast slider following each other, the Color tab's model and
// sliders with the colour boxes, views that a change makes pointless, and the labels and
// sliders whose double click resets one setting.
#include "products/colour_correction/colour_boxes.h"
#include "products/colour_correction/framework_window_port.h"
#include "products/colour_correction/tintora_window.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/parameter_block.h"

namespace {

// The Contrast slider's value for each Auto Contrast level below Manual (rows 0..6; the
// separator row 1 never stays chosen).
const int kContrastOfLevel[7] = {0, 0, 1, 20, 100, 500, 1000};

// The Auto Contrast level that a Contrast value stands for (the combo follows the slider).
int LevelOfContrast(int v)
{
    return v <= 0 ? ACON_OFF : v == 1 ? ACON_MILD : v <= 59 ? ACON_NORMAL : v <= 249 ? ACON_STRONG
         : v <= 749 ? ACON_INTENSE : ACON_EXTREME;
}

int AutoContrastChosen(const int *cv)
{
    int level = cv[TC_AUTO_CONTRAST];
    if (level == ACON_MANUAL) {
        SetControlRange(TC_CONTRAST, -100, 100);
        SetControlDivisor(TC_CONTRAST, 1);
        SetControlValue(TC_CONTRAST, 0);
    } else if (level >= 0 && level < 7) {
        SetControlRange(TC_CONTRAST, 0, 1500);
        SetControlDivisor(TC_CONTRAST, 100);
        SetControlValue(TC_CONTRAST, kContrastOfLevel[level]);
    }
    return 0;
}

// Instant Preview: sliders render while they are dragged.
int InstantPreviewSwitched(const int *cv)
{
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        if (cv[TC_INSTANT_PREVIEW])
            SetControlProperties(n, CP_DRAG_MODE);
        else
            ClearControlProperties(n, CP_DRAG_MODE);
    }
    return 1;
}

int ModeChosen(FilterState *state, int previous)
{
    const int *cv = state->controlValues;
    int split = cv[TC_SPLIT_VIEW], contrast = cv[TC_AUTO_CONTRAST];
    DispatchControlEvent(TNCMD_APPLY_MODE_LAYOUT, EV_USER, previous);
    if (cv[TC_AUTO_CONTRAST] != contrast)
        AutoContrastChosen(cv);
    // the Easy lists took a test pattern or Manual contrast away: the preview follows
    if (cv[TC_SPLIT_VIEW] != split || cv[TC_AUTO_CONTRAST] != contrast)
        DoControlAction(ACT_UPDATE_PREVIEW);
    return 1;
}

void SplitViewOffWhen(const int *cv, bool pointless)
{
    if (pointless && cv[TC_SPLIT_VIEW] != SPLIT_OFF)
        SetControlValue(TC_SPLIT_VIEW, SPLIT_OFF);
}

int HandleCommand(FilterState *state, int control, int previous)
{
    const int *cv = state->controlValues;
    switch (control) {
    case TC_MODE:
        return ModeChosen(state, previous);
    case TC_INSTANT_PREVIEW:
        return InstantPreviewSwitched(cv);
    case TC_AUTO_CONTRAST:
        return AutoContrastChosen(cv);
    case TC_CAST_TYPE:
        // the cast-type patterns show types: one chosen, they have done their work
        SplitViewOffWhen(cv, cv[TC_SPLIT_VIEW] == SPLIT_CAST_TYPES_VERT || cv[TC_SPLIT_VIEW] == SPLIT_CAST_TYPES_HORIZ);
        return 0;
    case TC_COLOUR_MODEL:
        return ShowSelectedBoxInSliders(state, FrameworkWindowPort(), previous);
    }
    return NOT_MINE;
}

int HandleValueChange(FilterState *state, int control)
{
    const int *cv = state->controlValues;
    switch (control) {
    case TC_CONTRAST:
        if (cv[TC_AUTO_CONTRAST] != ACON_MANUAL && LevelOfContrast(cv[TC_CONTRAST]) != cv[TC_AUTO_CONTRAST])
            SetControlValue(TC_AUTO_CONTRAST, LevelOfContrast(cv[TC_CONTRAST]));
        return 0;
    case TC_ADJUST_CAST:
        SplitViewOffWhen(cv, cv[TC_SPLIT_VIEW] == SPLIT_ADJUST_CAST);
        return 0;
    case TC_EXPOSURE:
        SplitViewOffWhen(cv, cv[TC_SPLIT_VIEW] == SPLIT_EXPOSURE_STRIPES);
        return 0;
    case TC_COLOUR_SLIDER_1:
    case TC_COLOUR_SLIDER_2:
    case TC_COLOUR_SLIDER_3:
        return ApplySlidersToSelectedBox(state, FrameworkWindowPort());
    }
    return NOT_MINE;
}

// A label's double click: the setting it names back to its usual value.
struct LabelReset {
    int label, control, value;
};
const LabelReset kLabelResets[] = {
    {TC_CONTRAST_LABEL, TC_AUTO_CONTRAST, ACON_NORMAL},
    {TC_EXPOSURE_FIX_LABEL, TC_EXPOSURE_FIX, EXFIX_AUTODETECT},
    {TC_SAT_METHOD_LABEL, TC_SAT_METHOD, SAT_NORMAL},
    {TC_CAST_TYPE_LABEL, TC_CAST_TYPE, CAST_AUTODETECT},
};

int HandleDoubleClick(FilterState *state, int control, int previous)
{
    for (const LabelReset &r : kLabelResets) {
        if (r.label != control)
            continue;
        if (r.control == TC_AUTO_CONTRAST)
            SendCommand(r.control, r.value);
        else
            SetControlValue(r.control, r.value);
        DoControlAction(ACT_UPDATE_PREVIEW);
        return 1;
    }
    switch (control) {
    case TC_COLOUR_SLIDER_1:
    case TC_COLOUR_SLIDER_2:
    case TC_COLOUR_SLIDER_3:
        // the framework has set the slider back to its default: the box follows
        DispatchControlEvent(control, EV_VALUE_CHANGED, previous);
        DoControlAction(ACT_UPDATE_PREVIEW);
        return 1;
    case TC_HAND_TOOL:
        SendCommand(TC_ZOOM, 15);
        return 1;
    case TC_SPLIT_TOOL:
        DispatchControlEvent(TC_HAND_TOOL, EV_COMMAND, 0);
        SetControlValue(TC_SPLIT_VIEW, SPLIT_OFF);
        DoControlAction(ACT_UPDATE_PREVIEW);
        return 1;
    }
    (void)state;
    return NOT_MINE;
}

} // namespace

int HandleControlReaction(FilterState *state, int control, int event, int previous)
{
    switch (event) {
    case EV_COMMAND:
        return HandleCommand(state, control, previous);
    case EV_VALUE_CHANGED:
        return HandleValueChange(state, control);
    case EV_DOUBLE_CLICK:
        return HandleDoubleClick(state, control, previous);
    }
    return NOT_MINE;
}
