// Huevara's own layout commands and its entries for the shared ones. Each command sets every
// control it depends on explicitly (shown, hidden, placed, captioned), so that sending it
// again with the same value gives the same layout whatever came before: the product sends
// these commands itself after a reset, a preset, a preview slot or an undo.
#include "products/colour_effects/layout_commands.h"
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_layout_commands.h"
#include "products/effects/window/effects_texts.h"
#include "products/effects/effects_profile.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/window_layout.h"

namespace {

enum { SHOWN = -1, HIDDEN = 0 };

enum {
    SATURATION_TYPE = 168,       // Main - Saturation: 2 is a separator row
    GRAD_TYPE = 76,              // 0..3 linear, 4 a separator row, 5..7 circular
    GRAD_OFFSET = 78,            // "Offset", for the circular types "Size"
    GRAD_ELLIPTICAL = 167,
    GRAD_ROTATION = 166,
    GRAD_FIRST_COLOUR = 135,
    GRAD_MIDDLE_COLOUR = 35,
    GRAD_LAST_COLOUR = 137,
    GRAD_COLOURS_TEXT = 233,     // "Colors" beside the boxes
    FX1_SHEETS = 354,            // its command puts the cross option on the Grad sheet
    FALSE_COLOR_TYPE = 270,      // 0 Classic: no saturation sliders
    BALANCE = 57,                // merges Low Sat. and High Sat. into one Balance slider
    TONAL = 269,                 // the pair acts on the shadows and highlights
    LOW_SAT = 83,
    HIGH_SAT = 133,
};

// Short text rows of the captions the commands give.
enum {
    TEXT_HUE = 60, TEXT_GREEN_HUE = 61, TEXT_SATURATION = 62, TEXT_GREEN_SAT = 63,
    TEXT_BALANCE = 147, TEXT_LOW_SAT = 148, TEXT_HIGH_SAT = 149,
    TEXT_SHADOWS = 151, TEXT_HIGHLIGHTS = 152,
};

// A link box under which the middle one of three sliders drives all three.
struct TripleLink {
    int check, first, middle, last;
    int linkedRow;
    const char *linked;   // the middle slider's caption while linked
    int ownRow;
    const char *own;      // and while not
};
const TripleLink kSaturationLink = {36, 291, 292, 293, TEXT_SATURATION, "Saturation", TEXT_GREEN_SAT, "Green Sat"};
const TripleLink kHueLink = {47, 51, 52, 53, TEXT_HUE, "Hue", TEXT_GREEN_HUE, "Green Hue"};

int Value(int n)
{
    return GetControlValue(n);
}

int StateFor(bool shown)
{
    return shown ? SHOWN : HIDDEN;
}

// Linked: the outer sliders take the middle one's value and hide. When a value changed the
// preview is rendered (0); otherwise nothing needs rendering (1). Not linked: the outer
// sliders show where their effect shows (outerShown) and keep their values.
int TripleLinkCommand(const EffectsProfile &profile, const TripleLink &link, bool outerShown)
{
    if (!Value(link.check)) {
        SetControlState(link.first, StateFor(outerShown));
        SetControlState(link.last, StateFor(outerShown));
        SetControlText(link.middle, ShortText(profile, link.ownRow, link.own));
        return 1;
    }
    const int v = Value(link.middle);
    const bool changed = Value(link.first) != v || Value(link.last) != v;
    if (changed) {
        SetControlValue(link.first, v);
        SetControlValue(link.last, v);
    }
    SetControlState(link.first, HIDDEN);
    SetControlState(link.last, HIDDEN);
    SetControlText(link.middle, ShortText(profile, link.linkedRow, link.linked));
    if (!changed)
        return 1;
    PumpMessages();
    return 0;
}

// The False Color type: the three saturation sliders and their link box show for the types
// other than Classic; the red and blue ones only while the link is off.
int FalseColorTypeCommand(int control)
{
    const int s = StateFor(Value(control) >= 1);
    if (!Value(kSaturationLink.check)) {
        SetControlState(kSaturationLink.first, s);
        SetControlState(kSaturationLink.last, s);
    }
    SetControlState(kSaturationLink.middle, s);
    SetControlState(kSaturationLink.check, s);
    return 0;
}

// Low Sat. and High Sat.: while merged the one slider is the Balance; otherwise the Tonal box
// names them after the tones they act on.
void CaptionSaturationPair(const EffectsProfile &profile)
{
    if (Value(BALANCE))
        return;
    const bool tonal = Value(TONAL) != 0;
    SetControlText(LOW_SAT, tonal ? ShortText(profile, TEXT_SHADOWS, "Shadows")
                                  : ShortText(profile, TEXT_LOW_SAT, "Low Sat."));
    SetControlText(HIGH_SAT, tonal ? ShortText(profile, TEXT_HIGHLIGHTS, "Highlights")
                                   : ShortText(profile, TEXT_HIGH_SAT, "High Sat."));
}

int GradTypeCommand(const EffectsProfile &profile, int control, int previous)
{
    int v = Value(control);
    if (v == 4) {
        v = previous == 5 ? 3 : 5;
        SetControlValue(control, v);
    }
    const colour_effects::GradTypeLayout layout = colour_effects::GradLayoutOf(v);
    PlaceCircularOption(profile, layout.circular, GRAD_OFFSET, GRAD_ELLIPTICAL, GRAD_ROTATION);
    const int y = GetControlPosition(GRAD_ROTATION, 1);
    const int boxes[] = {GRAD_FIRST_COLOUR, GRAD_MIDDLE_COLOUR, GRAD_LAST_COLOUR};
    for (int box : boxes)
        PlaceAtY(box, y + 13);
    PlaceAtY(GRAD_COLOURS_TEXT, y + 15);
    SetControlState(GRAD_FIRST_COLOUR, SHOWN);
    SetControlState(GRAD_MIDDLE_COLOUR, StateFor(layout.middleShown));
    if (layout.lastShown)
        SetControlPosition(GRAD_LAST_COLOUR, GetControlPosition(GRAD_MIDDLE_COLOUR, 0) + layout.lastDx, -1, -1, -1);
    SetControlState(GRAD_LAST_COLOUR, StateFor(layout.lastShown));
    DispatchControlEvent(FX1_SHEETS, EV_COMMAND, 0);
    return 0;
}

// The Shadows and Highlights pairs of the six curve groups merge into one Contrast slider;
// the Saturation group's Low Sat. and High Sat. into one Balance slider.
const MergedSliderPair kMergedPairs[] = {
    EFFECTS_CONTRAST_PAIRS,
    {BALANCE, LOW_SAT, HIGH_SAT, TEXT_BALANCE, TEXT_LOW_SAT, TEXT_HIGH_SAT, "Balance", "Low Sat.", "High Sat."},
};

// Color, Bicolor (brightened, darkened), the colour mask, the Grad's three colours, Glow,
// Vignette, Frame, the frame's border element and the brush key colour.
const int kColourBoxes[] = {128, 123, 131, 15, 135, 35, 137, 120, 119, 29, 68, 376, -1};

// Quick Edit: the Main page's preset arrow and Tone sliders, the Color Warmth, the Saturation,
// then Low Sat. merged into one Balance slider, gathered above the Select page's sliders.
const QuickEditStep kQuickEdit[] = {
    {160, -3, -14, QUICK_EDIT_MOVE},
    {20, 0, -146, QUICK_EDIT_MOVE},
    {25, 0, -146, QUICK_EDIT_MOVE},
    {26, 0, -146, QUICK_EDIT_MOVE},
    {27, 0, -146, QUICK_EDIT_MOVE},
    {132, 0, -2, QUICK_EDIT_MOVE},
    {34, 0, -2, QUICK_EDIT_MOVE},
    {82, 0, -86, QUICK_EDIT_MOVE},
    {BALANCE, 0, 0, 1},
    {LOW_SAT, 0, -91, QUICK_EDIT_MOVE_FROM_PLACE},
};

} // namespace

namespace colour_effects {

GradTypeLayout GradLayoutOf(int type)
{
    GradTypeLayout layout = {type >= 4, false, false, 0};
    if (type == 2 || type == 6) {
        layout.lastShown = true;
    } else if (type == 3 || type == 7) {
        layout.middleShown = layout.lastShown = true;
        layout.lastDx = 16;
    }
    return layout;
}

int LayoutCommand(FilterState *state, const EffectsProfile &profile, int control, int previous)
{
    switch (control) {
    case SATURATION_TYPE:
        if (Value(control) == 2)
            SetControlValue(control, previous == 3 ? 1 : 3);
        return 0;
    case GRAD_TYPE:
        return GradTypeCommand(profile, control, previous);
    case FALSE_COLOR_TYPE:
        return FalseColorTypeCommand(control);
    case 36:
        return TripleLinkCommand(profile, kSaturationLink, Value(FALSE_COLOR_TYPE) >= 1);
    case 47:
        return TripleLinkCommand(profile, kHueLink, true);
    case BALANCE: {
        const int result = ProductPairOrColourCommand(state, profile, control, previous);
        CaptionSaturationPair(profile);
        return result;
    }
    case TONAL:
        CaptionSaturationPair(profile);
        return 0;
    default:
        return NOT_MINE;
    }
}

} // namespace colour_effects

const EffectsCommandData kColourEffectsCommands = {
    -1, -1, -1, -1, -1,   // no conversion, Lab FX, Tonal Look or Aging seed
    kMergedPairs, (int)(sizeof kMergedPairs / sizeof kMergedPairs[0]),
    kColourBoxes,
    9, 4,   // the eyedropper's Select - Brightness, Contrast, Hue and Saturation
    kQuickEdit, (int)(sizeof kQuickEdit / sizeof kQuickEdit[0]),
    0, 1, -1,   // no Advanced+ Mode
    "Preset", "Preset\\Main\\Select\\FX1\\FX2\\Mask", nullptr,
    colour_effects::LayoutCommand,
};
