// The commands of the effect groups' type combos and options, which show, hide, place and
// caption the group's other controls; the random seed buttons; the brush buttons.
#include "products/effects/window/effects_texts.h"
#include "products/effects/window/effects_layout_commands.h"
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/render/effects_render_state.h"
#include "products/effects/effects_command_data.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_groups.h"
#include "products/effects/effects_profile.h"
#include "products/effects/effects_state.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/window_layout.h"
#include "imaging/arrays.h"

#include <stdlib.h>
#include <time.h>

namespace {

enum {
    SHOWN = -1,
    HIDDEN = 0,
    ARRAY_BRUSH_MASK = 90,
    ARRAY_BRUSH_STROKE = 91,     // the last stroke, not yet blended into the mask
    USER_COMMIT_STROKE = 11,     // the product command that blends the last stroke in
    KEY_OPTIONS_SHIFT = 23,      // the last-stroke box grows by this when the options show
    EDGE_RANDOM = 6,             // the frame edge "Random": the seed controls show
    EDGE_SEED_MAX = 999999,
    RAND_LARGEST = 32767,        // the run-time library's largest pseudo-random number
};

// Short text rows of the captions that follow a type.
enum {
    TEXT_HUE = 80, TEXT_RANGE = 81, TEXT_SHADOW_HUE = 82,
    TEXT_AMOUNT = 85, TEXT_AMOUNT_A = 86,
    TEXT_OFFSET = 128, TEXT_SIZE = 129,
};

// The brush mask presets: Amount and Tolerance by item (KEEP leaves the value).
enum { KEEP = 0x7fffffff };
const struct {
    int amount, tolerance;
} kMaskPresets[] = {
    {0, KEEP}, {50, 0}, {50, -100}, {100, -100}, {100, 0}, {100, 100},
};

// The last-stroke box and what stands in it below the key-colour options.
const int kLastStrokeBox = 287;
const int kBelowKeyOptions[] = {EC_BRUSH_OPACITY, 288, 289};
const int kKeyOptions[] = {EC_BRUSH_AMOUNT, EC_BRUSH_TOLERANCE};

// The frame's edge controls; its seed button and box.
const int kEdgeControls[] = {284, 264, 271, 272, 273, 281, 282};
const int kEdgeSeedButton = 278;

// Diffusion's gradient: Invert, Offset (or Size), Density, Elliptical, Rotation.
const int kDiffusionControls[] = {280, 274, 275, 276, 277};
// ND-Grad: Offset (or Size), Elliptical, Rotation.
const int kNdGradOffset = 186, kNdGradElliptical = 234, kNdGradRotation = 188;

// The conversion: Hue, Highlight-Hue, Threshold, Transition, the filter colour box,
// Saturation, Lightness and the group box around them.
const int kConversionHue = 50, kConversionBox = 201;
const int kSplitSliders[] = {51, 52, 53};
const int kSplitBoxHeight = 95;

// Lab FX: the box, Amount (A), Amount B, the Monochrome sliders and the Tones text.
const int kLabFxBox = 296, kLabFxAmount = 132, kLabFxAmountB = 47, kLabFxTones = 78;
const int kMonochromeSliders[] = {34, 207, 54};
const int kLabFxHeight = 48, kLabFxDoubleHeight = 58, kMonochromeHeight = 68;

// The Select page: the swatches beside the Tonal sliders, the eyedropper option, the
// sub-tab; the Tonal sliders of its three sheets; the Color layout's controls.
const int kTonalSwatches[] = {219, 220, 221, 222, 223, 224, 225, 226};
const int kSelectEyedropperOption = 360;
const int kTonalSliders[] = {142, 143, 144, 145, 146, 147, 148, 149, 211, 212, 213, 214,
                             215, 216, 217, 218, 111, 112, 113, 114, 115, 116, 117};
const int kColourLayout[] = {150, 151, 152, 153, 154, 155, 156, 157, 158, 60, 61, 62, 63, 64, EC_HUE_BAR,
                             EC_SLOT_COLOUR_TEXT};
const int COLORKEY_SHEET = 2;   // the Select sheet without a Gray row

int Value(int n)
{
    return GetControlValue(n);
}

int StateFor(bool shown)
{
    return shown ? SHOWN : HIDDEN;
}

// Moves control n by dy and grows it by dh (dialog units).
void Shift(int n, int dy, int dh)
{
    SetControlPosition(n, -1, dy ? GetControlPosition(n, 1) + dy : -1, -1,
                       dh ? GetControlPosition(n, 3) + dh : -1);
}

// A separator row at `row` is passed over in the direction the selection moved.
int SkipSeparator(int control, int row, int previous, int above, int below)
{
    int v = Value(control);
    if (v != row)
        return v;
    v = previous == below ? above : below;
    SetControlValue(control, v);
    return v;
}

// ------------------------------------------------------------------ the product's types

int ConversionCommand(const EffectsProfile &profile, int control, int previous)
{
    int v = Value(control);
    if (v == 1 || v == 5) {
        v = v == previous - 1 ? v - 1 : v + 1;
        SetControlValue(control, v);
    }
    const int saturation = EC_CONVERSION_SATURATION, lightness = EC_CONVERSION_LIGHTNESS;
    if (v != 7) {
        if (v >= 2 && v <= 4) {
            SetControlState(kConversionHue, HIDDEN);
            SetControlState(EC_CONVERSION_BOX, HIDDEN);
        } else {
            const bool infraRed = v == 6;
            SetControlText(kConversionHue, infraRed ? ShortText(profile, TEXT_RANGE, "Range")
                                                    : ShortText(profile, TEXT_HUE, "Hue"));
            SetControlState(kConversionHue, SHOWN);
            SetControlState(EC_CONVERSION_BOX, StateFor(!infraRed));
        }
        SetStates(kSplitSliders, HIDDEN);
        const int y = GetControlPosition(kConversionHue, 1);
        PlaceAtY(saturation, y + 10);
        PlaceAtY(lightness, y + 20);
        SetControlPosition(kConversionBox, -1, -1, -1, GetControlHomeRect(kConversionBox, 3));
    } else {
        SetControlState(EC_CONVERSION_BOX, HIDDEN);
        SetControlText(kConversionHue, ShortText(profile, TEXT_SHADOW_HUE, "Shadow-Hue"));
        SetControlState(kConversionHue, SHOWN);
        SetStates(kSplitSliders, SHOWN);
        const int y = GetControlPosition(kSplitSliders[2], 1);
        PlaceAtY(saturation, y + 13);
        PlaceAtY(lightness, y + 23);
        SetControlPosition(kConversionBox, -1, -1, -1, kSplitBoxHeight);
    }
    return 0;
}

// Double lays out the two amounts only while the type offers it (its box is shown): a preset
// that sets the box under a type without it changes nothing on screen.
int LabFxDoubleCommand(const EffectsProfile &profile, int control)
{
    if (GetControlState(control) == HIDDEN)
        return 0;
    const bool on = Value(control) != 0;
    SetControlText(kLabFxAmount, on ? ShortText(profile, TEXT_AMOUNT_A, "Amount A")
                                    : ShortText(profile, TEXT_AMOUNT, "Amount"));
    SetControlState(kLabFxAmountB, StateFor(on));
    SetControlPosition(kLabFxBox, -1, -1, -1, on ? kLabFxDoubleHeight : kLabFxHeight);
    return 0;
}

int LabFxTypeCommand(const EffectsProfile &profile, int control, int doubleBox)
{
    const int t = Value(control);
    if (t == 1) {
        SetControlPosition(kLabFxBox, -1, -1, -1, kMonochromeHeight);
        SetControlState(kLabFxAmount, HIDDEN);
        SetControlState(kLabFxAmountB, HIDDEN);
        SetStates(kMonochromeSliders, SHOWN);
    } else {
        const bool twoAmounts = t >= 3 && doubleBox >= 0 && Value(doubleBox) != 0;
        SetControlPosition(kLabFxBox, -1, -1, -1, twoAmounts ? kLabFxDoubleHeight : kLabFxHeight);
        SetControlState(kLabFxAmount, SHOWN);
        SetControlState(kLabFxAmountB, HIDDEN);
        SetStates(kMonochromeSliders, HIDDEN);
    }
    if (t >= 3 && doubleBox >= 0) {
        SetControlState(doubleBox, SHOWN);
        DispatchControlEvent(doubleBox, EV_COMMAND, 0);
    } else {
        if (doubleBox >= 0)
            SetControlState(doubleBox, HIDDEN);
        SetControlText(kLabFxAmount, ShortText(profile, TEXT_AMOUNT, "Amount"));
    }
    SetControlState(kLabFxTones, StateFor(t == 1 || t == 2));
    return 0;
}

} // namespace

// ------------------------------------------------------------------ shared helpers

void SetStates(const int *controls, int count, int state)
{
    for (int i = 0; i < count; i++)
        SetControlState(controls[i], state);
}

void PlaceAtY(int n, int y)
{
    SetControlPosition(n, -1, y, -1, -1);
}

// ------------------------------------------------------------------ commands

int ZonesCommand(FilterState *, const EffectsProfile &, int, int)
{
    DispatchControlEvent(EC_CURVE, EV_DRAW, 0);
    return 0;
}

int MaskPresetCommand(FilterState *, const EffectsProfile &, int control, int)
{
    const int v = Value(control);
    if (v < 0 || v >= (int)(sizeof kMaskPresets / sizeof kMaskPresets[0]))
        return 0;
    SetControlValue(EC_BRUSH_AMOUNT, kMaskPresets[v].amount);
    if (kMaskPresets[v].tolerance != KEEP)
        SetControlValue(EC_BRUSH_TOLERANCE, kMaskPresets[v].tolerance);
    return 0;
}

// The window is built with the options hidden. The options' own state tells which layout is
// on screen, so that a command that repeats the value moves nothing.
int KeyColourOptionsCommand(FilterState *, const EffectsProfile &, int control, int)
{
    const bool on = Value(control) != 0;
    const bool shown = GetControlState(kKeyOptions[0]) != HIDDEN;
    if (on == shown)
        return 0;
    const int d = on ? KEY_OPTIONS_SHIFT : -KEY_OPTIONS_SHIFT;
    Shift(kLastStrokeBox, 0, d);
    for (int n : kBelowKeyOptions)
        Shift(n, d, 0);
    SetStates(kKeyOptions, StateFor(on));
    return 0;
}

int GrainSeedCommand(FilterState *, const EffectsProfile &, int, int)
{
    gRenderSeed = (int)time(nullptr);
    return 0;
}

// A new seed from the run-time library's generator, seeded with the shown seed and the
// time, so that two presses within one second differ too. The arithmetic is in doubles (in
// integers every number but the largest gave 0), the seed held to 0..999,999 and the box's
// text written from the value it holds.
int EdgeSeedCommand(FilterState *, const EffectsProfile &, int, int)
{
    const int before = Value(EC_EDGE_SEED);
    srand((unsigned)(before + (int)time(nullptr)));
    int seed = before;
    for (int tries = 0; tries < 8 && seed == before; tries++) {
        int r = rand() & RAND_LARGEST;
        seed = (int)((double)r / RAND_LARGEST * 1000000.0);
        if (seed > EDGE_SEED_MAX)
            seed = EDGE_SEED_MAX;
    }
    SetControlValue(EC_EDGE_SEED, seed);
    SetControlTextFormatted(EC_EDGE_SEED, "%d", Value(EC_EDGE_SEED));
    return 0;
}

int BrushClearCommand(FilterState *, const EffectsProfile &, int, int)
{
    FreeArray(ARRAY_BRUSH_MASK);
    FreeArray(ARRAY_BRUSH_STROKE);
    UpdatePreview();
    return 1;
}

int BrushApplyCommand(FilterState *, const EffectsProfile &, int, int)
{
    if (Value(EC_BRUSH_OPACITY) == 0)
        FreeArray(ARRAY_BRUSH_STROKE);
    else if (GetArrayData(ARRAY_BRUSH_STROKE))
        DispatchControlEvent(USER_COMMIT_STROKE, EV_USER, 0);
    return 1;
}

int BrushRemoveCommand(FilterState *, const EffectsProfile &, int, int)
{
    FreeArray(ARRAY_BRUSH_STROKE);
    UpdatePreview();
    return 1;
}

int FrameEdgeCommand(FilterState *, const EffectsProfile &, int control, int)
{
    const int v = Value(control);
    SetStates(kEdgeControls, StateFor(v != 0));
    SetControlState(kEdgeSeedButton, StateFor(v >= EDGE_RANDOM));
    SetControlState(EC_EDGE_SEED, StateFor(v >= EDGE_RANDOM));
    return 0;
}

void PlaceCircularOption(const EffectsProfile &profile, bool circular, int offset, int elliptical, int rotation)
{
    const int y = GetControlPosition(elliptical, 1);
    PlaceAtY(rotation, circular ? y + 10 : y);
    SetControlState(elliptical, StateFor(circular));
    SetControlText(offset, circular ? ShortText(profile, TEXT_SIZE, "Size") : ShortText(profile, TEXT_OFFSET, "Offset"));
}

int DiffusionGradientCommand(FilterState *, const EffectsProfile &profile, int control, int)
{
    const int v = Value(control);
    SetStates(kDiffusionControls, StateFor(v != 0));
    PlaceCircularOption(profile, v >= 3, kDiffusionControls[1], kDiffusionControls[3], kDiffusionControls[4]);
    return 0;
}

int NdGradTypeCommand(FilterState *, const EffectsProfile &profile, int control, int)
{
    PlaceCircularOption(profile, Value(control) >= 2, kNdGradOffset, kNdGradElliptical, kNdGradRotation);
    return 0;
}

int SelectiveControlsCommand(FilterState *, const EffectsProfile &profile, int control, int)
{
    const bool groupPanel = Value(EC_MODE) == MODE_ADVANCED_PLUS && profile.groups && profile.groups->panelPage >= 0;
    if (Value(control) == 1) {
        SetStates(kTonalSwatches, HIDDEN);
        SetControlState(kSelectEyedropperOption, HIDDEN);
        SetControlState(EC_SELECT_SHEETS, HIDDEN);
        if (groupPanel) {
            SetStates(kTonalSliders, HIDDEN);
            for (int n : kColourLayout)
                PutControlOnSheet(n, profile.window->mainTab, profile.groups->panelPage);
        }
        SetStates(kColourLayout, SHOWN);
        PumpMessages();
        DispatchControlEvent(EC_HUE_BAR, EV_DRAW, 0);
    } else {
        SetStates(kColourLayout, HIDDEN);
        SetControlState(EC_SELECT_SHEETS, SHOWN);
        if (groupPanel) {
            SetStates(kTonalSliders, SHOWN);
            for (int n : kColourLayout)
                PutControlOnSheet(n, GetHomeSheet(n, 0), GetHomeSheet(n, 1));
        }
        SetStates(kTonalSwatches, SHOWN);
        // the Colorkey sheet has no Gray row, so no Gray swatch either
        if (Value(EC_SELECT_SHEETS) == COLORKEY_SHEET)
            SetControlState(EC_GRAY_MARKER, HIDDEN);
        SetControlState(kSelectEyedropperOption, SHOWN);
    }
    return 0;
}

int ProductTypeCommand(FilterState *state, const EffectsProfile &profile, int control, int previous)
{
    const EffectsCommandData *data = profile.commands;
    if (!data || control < 0)
        return NOT_MINE;
    if (data->ProductCommand) {
        const int result = data->ProductCommand(state, profile, control, previous);
        if (result != NOT_MINE)
            return result;
    }
    if (control == data->conversionType)
        return ConversionCommand(profile, control, previous);
    if (control == data->labFxType)
        return LabFxTypeCommand(profile, control, data->labFxDouble);
    if (control == data->labFxDouble)
        return LabFxDoubleCommand(profile, control);
    if (control == data->tonalLook) {
        SkipSeparator(control, 5, previous, 4, 6);
        return 0;
    }
    if (control == data->agingSeed) {
        // a button keeps any value: the renderer reads it as the Aging seed
        SetControlValue(control, (int)time(nullptr));
        return 0;
    }
    return NOT_MINE;
}
