// The preview mouse tools (hand, eyedropper, cross, brush, split line) and the double clicks
// on the tool buttons. The hand pans and is the framework's; the others act here on the
// button-down, the moves and the button-up over the preview. Positions are the preview's
// area coordinates; times the zoom divisor they are image pixels.
#include "products/effects/window/effects_preview_tools.h"
#include "products/effects/window/effects_concerns.h"
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_texts.h"
#include "products/effects/window/effects_tool_rules.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/window/effects_window_state.h"
#include "products/effects/render/effects_render_state.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_groups.h"
#include "products/effects/effects_preset_lists.h"
#include "products/effects/effects_profile.h"
#include "products/effects/effects_state.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/window_layout.h"
#include "host/views.h"
#include "imaging/arrays.h"
#include "imaging/colour.h"
#include "imaging/curves.h"
#include "imaging/masks.h"
#include "imaging/pixels.h"
#include "imaging/threads.h"

#include <stdio.h>
#include <stdlib.h>

// Turns mouse events over the preview into slider values, curve points, cross centres, brush
// strokes or a split position, and has the result rendered. A button-down goes to the handler of
// the active tool, which raises a drag flag; moves and the button-up then go by that flag and not
// by the tool. The eyedropper keeps its start position and start value for the whole drag, while
// the brush carries its last position from move to move. A brush stroke lives in an array of its
// own and is merged into the mask when the next stroke begins or when CommitBrushStroke is called.
int gToolCursorId = CURSOR_HAND;
// Raised on the button-down and lowered by EndDrag; a cross drag also ends on a move without the
// button held.
int gCrossDragActive, gEyedropperDragActive;
// In image pixels, as the preview position times the zoom divisor; the brush's next segment starts
// here.
int gBrushLastPosition[2] = {-1, -1};

namespace {

enum {
    TIMER_DEFERRED_PREVIEW = 0,
    MASK_BAR = 356,              // the Mask page's sheets: 0 Brush
    INFO_PAGE_INFO = 3,          // the info tab's page with the pixel readout
    READOUT_SWATCH = 317,
    READOUT_RGB = 318,
    READOUT_HSL = 319,
    READOUT_POSITION = 336,
    HELP_CHECK = 328,
    TEXT_PREVIEW_HELP = 401,
    TEXT_NO_HELP = 400,
    TEXT_NO_EFFECT = 411,
    FIT_ROW = 26,                // the zoom combo's "Fit"
    GREY_SATURATION = 16,        // a pick less saturated than this is grey
    CURVE_SNAP = 12,             // a pick this near a curve point takes that point
    DARK_THIRD = 85,
    LIGHT_THIRD = 170,
    // controls the eyedropper reads or sets
    POLARIZER_SKY = 24,
    POLARIZER_FOLIAGE = 42,
    POLARIZER_SKIN = 286,
    POLARIZER_CONTRAST = 56,
    DYNAMIC_INTENSITY = 76,
    DYNAMIC_SHADOWS = 291,
    DYNAMIC_MIDTONES = 292,
    DYNAMIC_HIGHLIGHTS = 293,
    GLOW_INTENSITY = 121,
    GLOW_TONE = 33,
    GLOW_LIMIT = 32,
    MASK_RANGE_SWITCH = 159,     // set: the brightness mask by ranges
    MASK_RANGE_SHADOWS = 85,     // 86 midtones, 87 highlights
    MASK_BRIGHTNESS_TONE = 8,
    MASK_BRIGHTNESS_LIMIT = 9,
    MASK_COLOUR_BOX = 15,
    MASK_COLOUR_LIMIT = 18,
    MASK_SATURATION_TONE = 10,
    MASK_SATURATION_LIMIT = 7,
    COLOUR_SLOT_BUTTON = 150,    // 150 + k; 157 the Gray slot
    GRAY_SLOT_BUTTON = 157,
    // the brush
    BRUSH_INVERT = 37,
    BRUSH_INTENSITY = 99,
    BRUSH_KEY_COLOUR = 376,
};

// Reads the stored value straight from the filter state, so n must be a valid index into that
// array.
int Value(int n)
{
    return gFilterState.controlValues[n];
}

bool LeftButtonHeld()
{
    // A negative key state means the key is down, as with GetKeyState.
    return QueryKeyState(VK_LBUTTON) < 0;
}

// Eyedropper and cross drags render along the way only with instant preview on or Shift held;
// otherwise the button-up renders.
bool DeferredPreviewWanted()
{
    return Value(EC_INSTANT_PREVIEW) != 0 || QueryKeyState(VK_SHIFT) < 0;
}

int Zoom()
{
    // At least 1, so a zoom that is not set yet cannot turn each position into 0.
    return gFilterState.zoom > 0 ? gFilterState.zoom : 1;
}

// The brush controls are in sight: the Mask page's Brush sheet.
bool BrushSheetShown(const EffectsProfile &profile)
{
    return Value(EC_MAIN_TAB) == profile.window->pages.mask && Value(MASK_BAR) == 0;
}

// ------------------------------------------------------------------ picked pixels

struct Rgb {
    int r, g, b;
};

// The source pixel at a preview position (kept inside the part the preview shows) on the
// 0..255 scale: 16-bit values divided by 128.5.
Rgb SourcePixel(int x, int y)
{
    PixelReadFn read = gFilterState.accessors.readSource;
    // Without a pixel reader the pick is black.
    if (!read)
        return {0, 0, 0};
    const WorkRect &r = gFilterState.workRect;
    // An empty work rectangle would give no valid position to clamp to, so the position is then
    // used as it is.
    if (r.right > r.left && r.bottom > r.top) {
        x = x < r.left ? r.left : x >= r.right ? r.right - 1 : x;
        y = y < r.top ? r.top : y >= r.bottom ? r.bottom - 1 : y;
    }
    int v[3];
    for (int c = 0; c < 3; c++) {
        v[c] = read(x, y, c);
        // For example 16384 / 128.5 is 127.5, cut to 127, and 32768 gives 255.
        if (gFilterState.imageMode > 9)
            v[c] = (int)(v[c] / 128.5);
        v[c] = v[c] < 0 ? 0 : v[c] > 255 ? 255 : v[c];
    }
    return {v[0], v[1], v[2]};
}

// The weights add up to 1000, so white stays 255 and grey keeps its value. Pure green gives 715 *
// 255 / 1000 = 182.
int Luma(const Rgb &p)
{
    return (715 * p.g + 213 * p.r + 72 * p.b) / 1000;
}

int Mean(const Rgb &p)
{
    return (p.r + p.g + p.b) / 3;
}

// Hue (component 0) or saturation (1) on 0..255.
int HueOrSaturation(const Rgb &p, int component)
{
    int hsl[3];
    ConvertRgbToHslPlainOn(255, p.r, p.g, p.b, hsl);
    return hsl[component];
}

// The mean hue or saturation of the 3 x 3 pixels around (x, y).
int MeanAround(int x, int y, int component)
{
    // SourcePixel clamps each of the nine positions, so at the border the edge pixels count more
    // than once and the divisor can stay 9.
    int sum = 0;
    for (int j = -1; j <= 1; j++)
        for (int i = -1; i <= 1; i++)
            sum += HueOrSaturation(SourcePixel(x + i, y + j), component);
    return sum / 9;
}

// The mean colour of the 3 x 3 source pixels around a preview position.
COLORREF ColourAround(int x, int y)
{
    return (COLORREF)GetAverageColor(x, y, 1);
}

// ------------------------------------------------------------------ the eyedropper

// Its drag: the preview position of the button-down, the slider it moves (the previous drag's
// when a pick chooses none) or the curve point, and the value it started from.
int gEyedropperStart[2];
// Kept from one drag to the next: a pick that finds no slider of its own goes on moving this one.
int gEyedropperControl = -1;
// A curve index of 0 or more makes the drag a curve drag and takes precedence over the slider.
int gEyedropperCurve = -1, gEyedropperPoint = -1;
int gEyedropperStartValue;
int gEyedropperSlot;   // the colour slot of the last Select pick

// Rising edge end a(k) and falling edge start b(k) of colour slot k's hue range.
int RangeA(int k)
{
    return GetArrayCell(ARRAY_RANGE_TABLE, k, 1, 0);
}
int RangeB(int k)
{
    return GetArrayCell(ARRAY_RANGE_TABLE, k, 2, 0);
}

// Returns null for a target the profile does not list; the pick then leaves the slider of the
// previous drag in place.
const EyedropperTargetRow *FindTarget(const EffectsToolRules &rules, int target)
{
    for (int i = 0; i < rules.eyedropperTargetCount; i++)
        if (rules.eyedropperTargets[i].target == target)
            return &rules.eyedropperTargets[i];
    return nullptr;
}

int PolarizerControl(int x, int y)
{
    // Saturation is tested first because the hue of a nearly grey pixel says little.
    if (MeanAround(x, y, 1) < GREY_SATURATION)
        return POLARIZER_CONTRAST;
    const int h = MeanAround(x, y, 0);
    // The skin range runs across the end of the hue circle, so it is joined with "or" while the
    // two ranges below need "and".
    if (h >= RangeA(6) || h < RangeB(1))
        return POLARIZER_SKIN;
    if (RangeA(2) <= h && h <= RangeB(3))
        return POLARIZER_FOLIAGE;
    if (RangeA(4) <= h && h <= RangeB(5))
        return POLARIZER_SKY;
    return gEyedropperControl;
}

// The colour slot whose hue range holds h; the previous slot when none does.
int SlotOfHue(int h)
{
    // Slot 0 wraps round the end of the hue scale: if a(0) were 240 and b(0) 10, it would take 241
    // to 255 and 0 to 9.
    if (h > RangeA(0) || h < RangeB(0))
        return 0;
    if (RangeA(1) < h && h < RangeB(1))
        return 1;
    // The slots are tried in ascending order, so the lower one wins where two ranges overlap.
    for (int k = 2; k <= 6; k++)
        if (RangeA(k) <= h && h <= RangeB(k))
            return k;
    return gEyedropperSlot;
}

int SelectControl(const EyedropperTargetRow &row, int x, int y)
{
    // When the slot controls are in use, the slot's button is commanded as well, so that the
    // window follows the pick.
    const bool colourSlots = Value(EC_SELECT_CONTROLS) == 1;
    // Here row.second is the slider for grey. If it is negative there is none, and even a grey
    // pick is sorted by its hue.
    if (row.second >= 0 && MeanAround(x, y, 1) < GREY_SATURATION) {
        if (colourSlots)
            CommandOn(GRAY_SLOT_BUTTON);
        return row.second;
    }
    gEyedropperSlot = SlotOfHue(MeanAround(x, y, 0));
    if (colourSlots)
        CommandOn(COLOUR_SLOT_BUTTON + gEyedropperSlot);
    // The sliders of slots 0 to 6 must have consecutive ids: with a first id of 200, slot 3 is
    // control 203.
    return row.first + gEyedropperSlot;
}

int CurvePickValue(const EyedropperTargetRow &row, const Rgb &p)
{
    // For curve targets row.second is a switch control, not a slider; when it is on, luma replaces
    // the mean or the saturation. The result is on 0..255.
    switch (row.value) {
    case CURVE_MEAN_UNLESS_SWITCH: return Value(row.second) ? Luma(p) : Mean(p);
    case CURVE_RED: return p.r;
    case CURVE_GREEN: return p.g;
    case CURVE_BLUE: return p.b;
    case CURVE_SATURATION_UNLESS_SWITCH: return Value(row.second) ? Luma(p) : HueOrSaturation(p, 1);
    case CURVE_LUMA: break;
    }
    return Luma(p);
}

int PointX(int q, int i)
{
    return GetArrayCell(STATE_ARRAY_CURVE_POINTS, i, 0, q);
}
int PointY(int q, int i)
{
    return GetArrayCell(STATE_ARRAY_CURVE_POINTS, i, 1, q);
}

// The curve point a pick at t drags: the first point within reach, its x moved to t; else a
// new point (t, t). A full curve takes no new point: its nearest point is dragged as it is.
void PickCurvePoint(int q, int t)
{
    // A reference, so adding a point below also updates the shared count.
    int &count = gCurvePointCounts[q];
    gEyedropperCurve = q;
    // Both comparisons are strict: a point at x = 100 is taken by picks from 89 to 111. Its y is
    // kept and becomes the value the drag starts from.
    for (int i = 0; i < count; i++)
        if (PointX(q, i) - CURVE_SNAP < t && t < PointX(q, i) + CURVE_SNAP) {
            gEyedropperPoint = i;
            gEyedropperStartValue = PointY(q, i);
            PutArrayCell(STATE_ARRAY_CURVE_POINTS, i, 0, q, t);
            return;
        }
    if (count >= EFFECTS_CURVE_MAX_POINTS) {
        int nearest = 0;
        for (int i = 1; i < count; i++)
            if (abs(PointX(q, i) - t) < abs(PointX(q, nearest) - t))
                nearest = i;
        gEyedropperPoint = nearest;
        gEyedropperStartValue = PointY(q, nearest);
        return;
    }
    PutArrayCell(STATE_ARRAY_CURVE_POINTS, count, 0, q, t);
    PutArrayCell(STATE_ARRAY_CURVE_POINTS, count, 1, q, t);
    count++;
    // Sorting can move the new point away from the end, so its index is looked up again by x. The
    // match is unique, because a point already at t would have been taken by the loop above.
    SortCurvePoints(STATE_ARRAY_CURVE_POINTS, q, count);
    for (int i = 0; i < count; i++)
        if (PointX(q, i) == t)
            gEyedropperPoint = i;
    gEyedropperStartValue = t;
}

// Sets control n to v when it is 0 (an effect switched on by the pick).
void SwitchOn(int n, int v)
{
    if (Value(n) == 0)
        SetControlValue(n, v);
}

int EyedropperDown(const EffectsProfile &profile, const EffectsToolRules &rules)
{
    const int x = GetPreviewMouseX(), y = GetPreviewMouseY();
    // Negative coordinates mean that the pointer is not over the preview; the other tools test
    // this too.
    if (x < 0 || y < 0)
        return 0;
    const Rgb p = SourcePixel(x, y);
    gEyedropperStart[0] = x;
    gEyedropperStart[1] = y;
    gEyedropperDragActive = 1;
    // Clears the curve of an earlier drag; only a curve pick sets it again.
    gEyedropperCurve = -1;
    if (rules.SelectGroupForEyedropper)
        rules.SelectGroupForEyedropper();
    const EyedropperTargetRow *row = FindTarget(rules, Value(EC_EYEDROPPER_TOOL));
    int control = -1;
    if (row) {
        switch (row->pick) {
        case PICK_POLARIZER:
            control = PolarizerControl(x, y);
            break;
        case PICK_DYNAMIC_CONTRAST: {
            // The effect is switched on before the slider is chosen, as moving a tone range would
            // show nothing at intensity 0.
            SwitchOn(DYNAMIC_INTENSITY, 50);
            const int m = Mean(p);
            // Means up to 84 move the shadows, 85 to 169 the midtones and 170 upwards the
            // highlights.
            control = m < DARK_THIRD ? DYNAMIC_SHADOWS : m >= LIGHT_THIRD ? DYNAMIC_HIGHLIGHTS : DYNAMIC_MIDTONES;
            break;
        }
        case PICK_SELECT:
            control = SelectControl(*row, x, y);
            break;
        case PICK_CURVE:
            // Scales 0..255 to the curve's range, multiplying first so that the integer division
            // loses little. A value of 255 lands exactly on the top of the range.
            PickCurvePoint(row->first, CurvePickValue(*row, p) * EFFECTS_CURVE_RANGE / 255);
            DispatchControlEvent(EC_CURVE, EV_DRAW, 0);
            break;
        case PICK_GLOW:
            SwitchOn(GLOW_INTENSITY, 100);
            // The picked brightness sets the tone at once, and the drag that follows moves the
            // limit. The brightness, colour and saturation picks of the mask work the same way.
            SetControlValue(GLOW_TONE, Luma(p));
            control = GLOW_LIMIT;
            break;
        case PICK_MASK_BRIGHTNESS: {
            const int l = Luma(p);
            if (Value(MASK_RANGE_SWITCH)) {
                // The three range sliders have consecutive ids: a brightness of 200 picks the
                // highlights at 85 + 2 = 87.
                control = l < DARK_THIRD ? MASK_RANGE_SHADOWS : l >= LIGHT_THIRD ? MASK_RANGE_SHADOWS + 2
                                                                                    : MASK_RANGE_SHADOWS + 1;
            } else {
                SetControlValue(MASK_BRIGHTNESS_TONE, l);
                control = MASK_BRIGHTNESS_LIMIT;
            }
            break;
        }
        case PICK_MASK_COLOUR: {
            const int colour = (int)PackRgb(p.r, p.g, p.b);
            SetControlValue(MASK_COLOUR_BOX, colour);
            // The box stores the colour as its value and shows it as its background, so both are
            // set.
            SetControlBackColor(MASK_COLOUR_BOX, (COLORREF)colour);
            control = MASK_COLOUR_LIMIT;
            break;
        }
        case PICK_MASK_SATURATION:
            SetControlValue(MASK_SATURATION_TONE, HueOrSaturation(p, 1));
            control = MASK_SATURATION_LIMIT;
            break;
        }
    }
    if (control >= 0)
        gEyedropperControl = control;
    // Read after the pick, because the slider may just have changed. A curve pick has already
    // stored its own start value.
    if (gEyedropperCurve < 0 && gEyedropperControl >= 0)
        gEyedropperStartValue = Value(gEyedropperControl);
    (void)profile;
    UpdatePreview();
    return 1;
}

void EyedropperMove(const EffectsToolRules &rules)
{
    const int x = GetPreviewMouseX(), y = GetPreviewMouseY();
    // The distance is measured from the button-down and not from the last move, so rounding does
    // not add up and dragging back restores the start value.
    const int dx = x - gEyedropperStart[0], dy = y - gEyedropperStart[1];
    // The longer direction decides: 3 to the right and 20 up gives +20. On a tie the vertical
    // distance counts.
    const int d = abs(dx) > abs(dy) ? dx : gEyedropperStart[1] - y;   // upward drags increase
    if (gEyedropperCurve >= 0) {
        SetCursorShape(CURSOR_DRAG_POINT);
        // One preview pixel moves the point by one curve unit, kept within the curve's range. The
        // point's x does not change during the drag.
        int v = gEyedropperStartValue + d;
        v = v < 0 ? 0 : v > EFFECTS_CURVE_RANGE ? EFFECTS_CURVE_RANGE : v;
        PutArrayCell(STATE_ARRAY_CURVE_POINTS, gEyedropperPoint, 1, gEyedropperCurve, v);
        SetControlTextFormatted(EC_CURVE_READOUT, "%d->%d",
                                PointX(gEyedropperCurve, gEyedropperPoint) * 255 / EFFECTS_CURVE_RANGE,
                                v * 255 / EFFECTS_CURVE_RANGE);
        DispatchControlEvent(EC_CURVE, EV_DRAW, 0);
    } else if (gEyedropperControl >= 0) {
        SetCursorShape(CURSOR_DRAG_SLIDER);
        const int n = gEyedropperControl;
        const int w = DialogUnitsToPixelsY(GetControlPosition(n, 2));
        // A drag as long as the slider is wide covers its full range: with a range of 200, a width
        // of 100 and d = 25 the value rises by 50. The test also prevents a division by zero.
        if (w > 0) {
            const int range = GetControlRange(n, 1) - GetControlRange(n, 0);
            SetControlValue(n, gEyedropperStartValue + d * range / w);
        }
        const EyedropperTargetRow *row = FindTarget(rules, Value(EC_EYEDROPPER_TOOL));
        // Select sliders get a change event as well, so that their handler runs as after a change
        // by hand.
        if (row && row->pick == PICK_SELECT)
            DispatchControlEvent(n, EV_VALUE_CHANGED, 0);
    }
    if (DeferredPreviewWanted())
        SetUserTimer(TIMER_DEFERRED_PREVIEW, 10, 1);
}

// ------------------------------------------------------------------ the cross

void PlaceCross(int t, int x, int y)
{
    // Targets count from 1 and the array from 0; target 0 or one beyond the array is ignored.
    if (t < 1 || t > EFFECTS_CROSS_CENTRES)
        return;
    // Stored as an offset from the middle of the area in image pixels: in an area 400 wide, x =
    // 300 at zoom divisor 2 gives (300 - 200) * 2 = 200.
    gCrossCentres[t - 1][0] = (x - gFilterState.areaWidth / 2) * Zoom();
    gCrossCentres[t - 1][1] = (y - gFilterState.areaHeight / 2) * Zoom();
}

int CrossDown(const EffectsToolRules &rules)
{
    const int x = GetPreviewMouseX(), y = GetPreviewMouseY();
    if (x < 0 || y < 0)
        return 0;
    const int t = Value(EC_CROSS_TOOL);
    PlaceCross(t, x, y);
    SelectGroupForCrossTool();
    // A target may have several rows, and each one that matches is carried out. A control that
    // already has a value keeps it, and a shape is chosen only if none is set.
    for (int i = 0; i < rules.crossSwitchOnCount; i++) {
        const CrossSwitchOnRow &row = rules.crossSwitchOn[i];
        if (row.target != t)
            continue;
        SwitchOn(row.control, row.value);
        if (row.shape >= 0 && Value(row.shape) == 0)
            SetAndCommand(row.shape, 1);
    }
    PumpMessages();
    // Must be set before the button-up is sent below, because ButtonUp ends and renders a cross
    // drag only while this flag is up.
    gCrossDragActive = 1;
    // a click without a drag renders once, at once
    if (!Value(EC_INSTANT_PREVIEW) && !LeftButtonHeld())
        DispatchControlEvent(EC_PREVIEW, EV_PREVIEW_LEFT_UP, 0);
    return 0;
}

// The offset slider a linear shape of target t moves, -1 for none.
int CrossOffset(const CrossOffsetRow *rows, int count, int t)
{
    // The first matching row wins. A negative shape control matches in any case; otherwise its
    // value must lie within low and high, both included. Drags and the double-click reset use this
    // with different tables.
    for (int i = 0; i < count; i++) {
        const CrossOffsetRow &row = rows[i];
        if (row.target == t && (row.shape < 0 || (Value(row.shape) >= row.low && Value(row.shape) <= row.high)))
            return row.offset;
    }
    return -1;
}

int CrossMove(const EffectsToolRules &rules)
{
    const int x = GetPreviewMouseX(), y = GetPreviewMouseY();
    if (x < 0 || y < 0)
        return 0;
    const int t = Value(EC_CROSS_TOOL);
    const int offset = CrossOffset(rules.crossDrag, rules.crossDragCount, t);
    const int h = gFilterState.areaHeight;
    if (offset >= 0) {
        // The offset follows the height alone: halfway down an area 400 high, 200 * 255 / 400
        // gives 127. A height of 0 leaves the slider alone.
        if (h > 0)
            SetControlValue(offset, y * 255 / h);
    } else {
        PlaceCross(t, x, y);
    }
    if (DeferredPreviewWanted())
        SetUserTimer(TIMER_DEFERRED_PREVIEW, 10, 1);
    // Catches a release whose event did not arrive: this move is still carried out, and then the
    // drag ends.
    if (!LeftButtonHeld())
        gCrossDragActive = 0;
    return 1;
}

// ------------------------------------------------------------------ the brush

bool ArrayHolds(int slot)
{
    return GetArrayData(slot) != nullptr;
}

int Hardness()
{
    // Maps 0..100 to 10..90, so neither extreme reaches the brush: 50 stays 50 and 100 becomes 90.
    return Value(EC_BRUSH_HARDNESS) * 80 / 100 + 10;
}

// Runs a brush job on the worker pool, or on this thread alone with "Multi-CPU Off".
void RunBrushJob(ThreadJob job)
{
    // The job takes its settings from gJobState, so callers fill in the parameters before this
    // call.
    gJobState.poolJob = job;
    RunOnWorkerPool(Value(EC_MULTI_CPU_OFF) == 0, 0);
}

// The merge of the stroke into the mask with the brush's settings; with a key colour the job
// reads the whole image's pixels.
void BlendStrokeIntoMask()
{
    const int amount = Value(EC_BRUSH_AMOUNT);
    // The same test guards the switch to the full image and the way back to the preview, so the
    // two stay paired.
    if (amount != 0)
        UseFullImageAccessors(0, 0, gFilterState.imageWidth - 1, gFilterState.imageHeight - 1, 1);
    gJobState.jobParam0 = ARRAY_BRUSH_MASK;
    gJobState.jobParam1 = ARRAY_BRUSH_STROKE;
    gJobState.jobParam2 = Value(EC_BRUSH_OPACITY);
    gJobState.jobParam3 = gBrushStrokeKind;
    gJobState.jobParam4 = Value(BRUSH_KEY_COLOUR);
    gJobState.jobParam5 = amount;
    gJobState.jobParam6 = Value(EC_BRUSH_TOLERANCE);
    RunBrushJob(BlendMaskRows);
    if (amount != 0)
        UsePreviewAccessors();
}

bool ImageSized(int slot)
{
    return GetArrayInfo(slot, ARRAYINFO_WIDTH) == gFilterState.imageWidth &&
           GetArrayInfo(slot, ARRAYINFO_HEIGHT) == gFilterState.imageHeight;
}

// The mask and stroke arrays for a new stroke, the last stroke merged into the mask first. A
// mask of another image's size starts again untouched.
bool PrepareStrokeArrays()
{
    const int w = gFilterState.imageWidth, h = gFilterState.imageHeight;
    if (w <= 0 || h <= 0)
        return false;
    // The stroke goes along with the old mask, since it belongs to the same image size.
    if (ArrayHolds(ARRAY_BRUSH_MASK) && !ImageSized(ARRAY_BRUSH_MASK)) {
        FreeArray(ARRAY_BRUSH_MASK);
        FreeArray(ARRAY_BRUSH_STROKE);
    }
    if (!ArrayHolds(ARRAY_BRUSH_MASK)) {
        if (!AllocArray(ARRAY_BRUSH_MASK, w, h, 1, CELL_U8))
            return false;
        // 255 is the untouched mask. A stroke left without a mask has nothing to be merged into
        // and is dropped.
        FillArray(ARRAY_BRUSH_MASK, 255);
        FreeArray(ARRAY_BRUSH_STROKE);
    } else if (ArrayHolds(ARRAY_BRUSH_STROKE) && Value(EC_BRUSH_OPACITY) != 0) {
        BlendStrokeIntoMask();
    }
    if (!ArrayHolds(ARRAY_BRUSH_STROKE) || !ImageSized(ARRAY_BRUSH_STROKE))
        if (!AllocArray(ARRAY_BRUSH_STROKE, w, h, 1, CELL_U8))
            return false;
    return true;
}

// Limits the warning to one showing; the click that brings it up starts no stroke.
int gNoEffectWarningShown;

int BrushDown(const EffectsProfile &profile, const EffectsToolRules &rules)
{
    const int h = Hardness();
    const int x = GetPreviewMouseX(), y = GetPreviewMouseY();
    if (x < 0 || y < 0)
        return 0;
    if (rules.warnWithoutEffect && !gNoEffectWarningShown && Value(EC_SHOW_BRUSH) == 0 && FlagActiveGroups() == 0) {
        gNoEffectWarningShown = 1;
        ShowInfoBox("%s", LongText(profile, TEXT_NO_EFFECT,
                                   "Please activate an effect or the M button,\notherwise you do not see what "
                                   "you are drawing!"));
        return 1;
    }
    // When an array cannot be allocated, or there is no image size, no stroke becomes active and
    // later moves paint nothing.
    if (!PrepareStrokeArrays())
        return 0;
    const int tool = Value(EC_BRUSH_TOOL), intensity = Value(BRUSH_INTENSITY), invert = Value(BRUSH_INVERT);
    // Tool 1 paints on white normally, and tool 2 does so when inverted and above intensity 0;
    // other settings start from black. The kind set below tells the later merge which ground was
    // used.
    const bool white = (tool == 1 && intensity >= 0 && !invert) || (tool == 2 && intensity > 0 && invert);
    FillArray(ARRAY_BRUSH_STROKE, white ? 255 : 0);
    gBrushStrokeKind = white ? 1 : 2;
    // The key colour is taken once, where the stroke begins, and holds for the whole stroke.
    const COLORREF key = ColourAround(x, y);
    SetControlValue(BRUSH_KEY_COLOUR, (int)key);
    SetControlBackColor(BRUSH_KEY_COLOUR, key);
    gBrushStrokeActive = 1;
    // Size and hardness are fixed into the tip here, before the first segment needs it.
    MakeBrushMask(ARRAY_BRUSH_TIP, Value(EC_BRUSH_SIZE), h);
    gBrushLastPosition[0] = x * Zoom();
    gBrushLastPosition[1] = y * Zoom();
    return 0;
}

int BrushMove()
{
    const int x = GetPreviewMouseX() * Zoom(), y = GetPreviewMouseY() * Zoom();
    if (x < 0 || y < 0)
        return 0;
    // Without the button the position is only carried along, so that a later segment does not
    // start from an old place.
    if (!LeftButtonHeld()) {
        gBrushLastPosition[0] = x;
        gBrushLastPosition[1] = y;
        return 1;
    }
    // Movement within the same image position has no segment to paint and costs no render.
    if (x == gBrushLastPosition[0] && y == gBrushLastPosition[1])
        return 1;
    const int h = Hardness();
    const bool invert = Value(BRUSH_INVERT) != 0;
    gJobState.jobParam0 = ARRAY_BRUSH_STROKE;
    gJobState.jobParam1 = ARRAY_BRUSH_TIP;
    gJobState.jobParam2 = gBrushLastPosition[0];
    gJobState.jobParam3 = gBrushLastPosition[1];
    gJobState.jobParam4 = x;
    gJobState.jobParam5 = y;
    // Softer brushes reach further: size 40 at hardness 50 gives 40 * 1.5 = 60, at hardness 90 it
    // gives 44.
    gJobState.jobParam6 = (int)(Value(EC_BRUSH_SIZE) * ((100 - h) / 100.0 + 1.0));
    gJobState.jobParam7 = h;
    // True for tool 2, or for tool 1 while inverted: the inversion swaps the two tools.
    gJobState.jobParam9 = Value(EC_BRUSH_TOOL) == (invert ? 1 : 2);
    RunBrushJob(PaintBrushStroke);
    // The end of this segment is the start of the next, which keeps the stroke unbroken however
    // far apart the moves arrive.
    gBrushLastPosition[0] = x;
    gBrushLastPosition[1] = y;
    PumpMessages();
    UpdatePreview();
    return 1;
}

// ------------------------------------------------------------------ the split line

void SplitMove()
{
    const int s = Zoom();
    int x = GetPreviewMouseX(), y = GetPreviewMouseY();
    // In the plain view the position is an offset from the image's middle: x = 300 at zoom divisor
    // 2 in an image 1000 wide gives 100. With the multi view on it is an absolute image position,
    // first kept inside the visible part.
    if (!Value(EC_MULTI)) {
        gSplitPosition[0] = x * s - gFilterState.imageWidth / 2;
        gSplitPosition[1] = y * s - gFilterState.imageHeight / 2;
    } else {
        const WorkRect &r = gFilterState.workRect;
        x = x < r.left ? r.left : x > r.right - 1 ? r.right - 1 : x;
        y = y < r.top ? r.top : y > r.bottom - 1 ? r.bottom - 1 : y;
        gSplitPosition[0] = x * s;
        gSplitPosition[1] = y * s;
    }
    SetUserTimer(TIMER_DEFERRED_PREVIEW, 10, 1);
}

// ------------------------------------------------------------------ events

int PointerEnters(const EffectsProfile &profile)
{
    if (!Value(HELP_CHECK))
        return 0;
    const char *text = HelpRow(profile, TEXT_PREVIEW_HELP);
    // An empty help row is replaced by the general text for missing help.
    if (!text[0])
        text = HelpRow(profile, TEXT_NO_HELP);
    ShowHelpText(text);
    return 1;
}

int PointerLeaves(const EffectsProfile &profile)
{
    // Moves tints this box with the colour under the pointer; on leaving, it shows the stored key
    // colour again.
    if (gActiveTool == TOOL_BRUSH && BrushSheetShown(profile))
        SetControlBackColor(BRUSH_KEY_COLOUR, (COLORREF)Value(BRUSH_KEY_COLOUR));
    return 0;
}

int ButtonDown(const EffectsProfile &profile, const EffectsToolRules &rules)
{
    switch (gActiveTool) {
    case TOOL_BRUSH:
        return BrushDown(profile, rules);
    case TOOL_CROSS:
        return CrossDown(rules);
    case TOOL_EYEDROPPER:
        return EyedropperDown(profile, rules);
    case TOOL_SPLIT:
        // Split view settings 0 and 1 have no line to drag. The move event sent here puts the line
        // under the pointer at once, without waiting for the mouse to move.
        if (Value(EC_SPLIT_VIEW) > 1) {
            gSplitDragActive = 1;
            DispatchControlEvent(EC_PREVIEW, EV_MOUSE_MOVE, 0);
        }
        return 0;
    }
    return 0;
}

int Moves(const EffectsProfile &profile, const EffectsToolRules &rules)
{
    // At most one drag is carried out per move, the brush first. A brush or cross handler that
    // returns 0 ends the move before the swatch and the readout are refreshed.
    if (gBrushStrokeActive) {
        if (!BrushMove())
            return 0;
    } else if (gCrossDragActive) {
        if (!CrossMove(rules))
            return 0;
    } else if (gEyedropperDragActive) {
        if (LeftButtonHeld()) {
            if (GetPreviewMouseX() < 0 || GetPreviewMouseY() < 0)
                return 0;
            EyedropperMove(rules);
        }
    } else if (gSplitDragActive) {
        SplitMove();
    }
    // what lies under the pointer
    const int x = GetPreviewMouseX(), y = GetPreviewMouseY();
    // Between strokes the box previews the colour a stroke would take here. Only the background
    // changes; the stored key colour stays.
    if (gFilterWindow.firstShown && !gBrushStrokeActive && gActiveTool == TOOL_BRUSH && BrushSheetShown(profile))
        SetControlBackColor(BRUSH_KEY_COLOUR, ColourAround(x, y));
    if (Value(EC_INFO_TAB) == INFO_PAGE_INFO)
        UpdatePixelReadout(READOUT_SWATCH, READOUT_RGB, READOUT_HSL, READOUT_POSITION);
    return 1;
}

// The end of a drag renders unless the drag rendered as it went.
int EndDrag(int *active)
{
    *active = 0;
    if (Value(EC_INSTANT_PREVIEW))
        return 0;
    UpdatePreview();
    return 1;
}

int ButtonUp()
{
    // No render is needed, as BrushMove updates the preview after each segment. The stroke stays
    // in its array, unmerged.
    if (gBrushStrokeActive) {
        gBrushStrokeActive = 0;
        return 0;
    }
    if (gCrossDragActive)
        return EndDrag(&gCrossDragActive);
    if (gEyedropperDragActive) {
        SetCursorShape(CURSOR_EYEDROPPER);
        return EndDrag(&gEyedropperDragActive);
    }
    if (gSplitDragActive)
        return EndDrag(&gSplitDragActive);
    return 0;
}

} // namespace

int HandlePreviewEvent(FilterState *, const EffectsProfile &profile, int event, int)
{
    static const EffectsToolRules kNoTools = {};
    // A profile without tool rules gets an empty set: its counts are 0 and its pointers null, so
    // the lookups find nothing.
    const EffectsToolRules &rules = profile.tools ? *profile.tools : kNoTools;
    switch (event) {
    case EV_MOUSE_ENTER:
        return PointerEnters(profile);
    case EV_MOUSE_LEAVE:
        return PointerLeaves(profile);
    case EV_PREVIEW_LEFT_DOWN:
        return ButtonDown(profile, rules);
    case EV_MOUSE_MOVE:
        return Moves(profile, rules);
    case EV_PREVIEW_LEFT_UP:
        return ButtonUp();
    }
    return 0;
}

int HandleDoubleClick(FilterState *, const EffectsProfile &profile, int control)
{
    switch (control) {
    case EC_HAND_TOOL:
        // The value is set first, because the command then acts on the row the combo holds.
        SetControlValue(EC_ZOOM_COMBO, FIT_ROW);
        CommandOn(EC_ZOOM_COMBO);
        return 0;
    case EC_CROSS_TOOL:
    case 361:
    case 363:
    case 369:
    case 371: {
        const int t = Value(EC_CROSS_TOOL);
        // A centre of 0, 0 is the middle of the area, as PlaceCross stores offsets from there.
        if (t >= 1 && t <= EFFECTS_CROSS_CENTRES)
            gCrossCentres[t - 1][0] = gCrossCentres[t - 1][1] = 0;
        if (profile.tools) {
            const int offset = CrossOffset(profile.tools->crossReset, profile.tools->crossResetCount, t);
            // A linear shape's slider goes back to 128, the middle of the 0..255 that CrossMove
            // writes.
            if (offset >= 0)
                SetControlValue(offset, 128);
        }
        UpdatePreview();
        return 0;
    }
    case EC_SPLIT_TOOL:
        // The hand takes over before the split view is switched off, so the split tool is not left
        // active without a line.
        gActiveTool = TOOL_HAND;
        CommandOn(EC_HAND_TOOL);
        SetControlValue(EC_SPLIT_VIEW, 0);
        UpdatePreview();
        return 0;
    }
    return 0;
}

void CommitBrushStroke(FilterState *)
{
    if (!ArrayHolds(ARRAY_BRUSH_STROKE))
        return;
    // Merging needs a mask and a stroke that both fit the current image; otherwise the stroke is
    // discarded.
    if (ArrayHolds(ARRAY_BRUSH_MASK) && ImageSized(ARRAY_BRUSH_MASK) && ImageSized(ARRAY_BRUSH_STROKE))
        BlendStrokeIntoMask();
    // Freed in either case, so that the same stroke cannot be merged a second time when the next
    // one begins.
    FreeArray(ARRAY_BRUSH_STROKE);
}
