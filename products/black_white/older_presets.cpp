/*
 * Translates the numbers of an older preset into control settings, selection table cells and curve
 * points. The loader at the end gathers the numbers in one array indexed by old position, and the
 * import helpers pick their parts from it by fixed index. Order matters: the mode and the
 * conversion type are committed first, the helpers follow, then the position map is copied, and
 * the corrections after it overwrite some of what the map wrote. Steps also communicate through
 * the controls, since later ones read back values that earlier ones set.
 */
#include "products/black_white/older_presets.h"
#include "products/effects/effects_preset_files.h"
#include "products/effects/effects_state.h"
#include "products/effects/render/effects_render_state.h"
#include "framework/controls.h"
#include "framework/events.h"
#include "framework/event_road.h"
#include "framework/parameter_block.h"
#include "imaging/arrays.h"
#include "imaging/colour.h"

#include <stdlib.h>

namespace {

// Old position -> control, carried over as they are.
const int kOldPresetControlMap[][2] = {
    {20, 20}, {22, 22}, {23, 23}, {24, 56}, {25, 25}, {26, 26}, {27, 27}, {36, 132}, {37, 47},
    {41, 50}, {46, 232}, {48, 233}, {49, 125}, {70, 70}, {71, 71}, {72, 72}, {73, 74}, {74, 73},
    {75, 140}, {76, 34}, {77, 207}, {78, 54}, {81, 51}, {82, 52}, {83, 53},
};

// The old conversion types 0..6 as items of the B&W type (270).
const int kConversionOfOldType[7] = {2, 3, 0, 0, 0, 6, 7};

enum { CURVE_BICOLOR = 2, WHITE = 0xFFFFFF, BLACK = 0 };

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Every value of the import goes through SetControlValue (also while thumbnails render);
// sliders are held to their range and colour boxes take the colour as their background.
void Set(int n, int value)
{
    // A control's range may run backwards, with the first bound above the second, so the bounds
    // are swapped before clamping.
    const int kind = GetControlKind(n);
    if (kind == CK_SLIDER) {
        int lo = GetControlRange(n, 0), hi = GetControlRange(n, 1);
        value = lo <= hi ? Clamp(value, lo, hi) : Clamp(value, hi, lo);
    }
    SetControlValue(n, value);
    if (kind == CK_OWNERDRAW)
        SetControlBackColor(n, (COLORREF)value);
}

void SetAndCommit(int n, int value, int previous)
{
    // The new value is stored before the event goes out, so a handler reading the control sees it;
    // the old value reaches the handler only through the argument.
    Set(n, value);
    DispatchControlEvent(n, EV_COMMAND, previous);
}

// HSL (hue 0..255, saturation, lightness 128) to a packed colour on the 8-bit scale.
int ColourOfHue(int hue, int saturation)
{
    // The converter works in place: h, s and l go in as HSL and come out as red, green and blue,
    // packed with red in the lowest byte.
    int h = Clamp(hue, 0, 255), s = Clamp(saturation, 0, 255), l = 128;
    ConvertHslToRgbIntOn(255, 128, h, s, l);
    return Clamp(h, 0, 255) | Clamp(s, 0, 255) << 8 | Clamp(l, 0, 255) << 16;
}

// Maps -100..100 to 0..255: -100 gives 0, 0 gives 127, 100 gives 255. Callers clamp the result.
int OldSaturation(int value) { return (value + 100) * 255 / 200; }

// The nine old colour slots (five values each from position 269): brightness and contrast
// to the slot sliders of Brightness and Contrast and to SelectionSlotTable, the tolerance to
// its column. The old slot 7 has no counterpart; the old Gray slot 8 is slot 8 today.
void ImportColourSlots(const int *p, const EffectGroupRow &brightness, const EffectGroupRow &contrast)
{
    const int selected = GetControlValue(EC_SELECTED_SLOT);
    for (int old = 0; old < SELECTION_SLOTS; old++) {
        if (old == 7)
            continue;
        // Slot 8 starts at 269 + 40 = 309 and ends at 313, just before the hue ranges at 314.
        const int *slot = p + 269 + 5 * old;
        // With p[149] at 0 the stored brightness counts double, so 60 is imported as 30.
        const int b = p[149] == 0 ? slot[0] / 2 : slot[0];
        const int c = slot[1], tolerance = slot[4];
        // The slider lists have no gap for old slot 7, so old slot 8 uses slider index 7 while its
        // table row stays 8.
        const int slider = old < 7 ? old : 7;
        Set(brightness.saved.ids[slider], b);
        Set(contrast.saved.ids[slider], c);
        PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, old, 0, 0, b);
        PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, old, 1, 0, c);
        PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, old, SELECTION_TOLERANCE_COLUMN, 0, tolerance);
        // The selected slot is also shown in a separate set of controls, which must agree with its
        // table row.
        if (old == selected) {
            Set(EC_SELECTED_BRIGHTNESS, b);
            Set(EC_SELECTED_BRIGHTNESS + 1, c);
            Set(EC_SELECTED_TOLERANCE, tolerance);
        }
    }
}

void ImportSelection(const int *p, int count)
{
    // Values 0 and 1 leave the current selection as it is; from 2 on, the value less 2 is the item
    // to choose.
    if (p[6] <= 1)
        return;
    const EffectsProfile &profile = BoundEffectsProfile();
    const EffectGroupRow *brightness = GetEffectGroup(profile, 7), *contrast = GetEffectGroup(profile, 8);
    const int previous = GetControlValue(EC_SELECT_CONTROLS);
    SetAndCommit(EC_SELECT_CONTROLS, p[6] - 2, previous);
    if (count >= OLDER_PRESET_LONG && brightness && contrast)
        ImportColourSlots(p, *brightness, *contrast);
    // For item 0 the seven brightness values at 142..148 replace those the colour slots may just
    // have written, in both sliders and table.
    if (GetControlValue(EC_SELECT_CONTROLS) == 0 && brightness) {
        for (int s = 0; s < 7; s++) {
            const int b = p[149] == 0 ? p[142 + s] / 2 : p[142 + s];
            Set(brightness->saved.ids[s], b);
            PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, s, 0, 0, b);
        }
    }
    if (count >= OLDER_PRESET_LONG) {
        // Four range values a slot from position 314: slot 8 ends at 314 + 32 + 3 = 349, the last
        // index of the long form.
        for (int s = 0; s < SELECTION_SLOTS; s++)
            for (int c = 0; c < 4; c++)
                PutArrayCell(STATE_ARRAY_SELECTION_RANGES, s, c, 0, Clamp(p[314 + 4 * s + c], 0, 255));
        ValidateSelectiveTable();
    }
    Set(97, 0);
    Set(40, 0);
}

void ImportToning(const int *p)
{
    const int type = p[5];
    if (type >= 2 && type <= 5) {
        int colour;
        if (type == 3) {
            // the hue and lightness of the stored colour, the saturation as for the others
            int h = Clamp(p[51] + 127, 0, 255), s = Clamp(p[52] + 127, 0, 255), l = Clamp(p[53] + 127, 0, 255);
            // The three variables hold red, green and blue until this call turns them into HSL in
            // place; the resulting s is dropped in favour of the stored saturation.
            ConvertRgbToHslIntOn(255, 128, h, s, l);
            int sat = Clamp(OldSaturation(p[50]), 0, 255);
            ConvertHslToRgbIntOn(255, 128, h, sat, l);
            colour = Clamp(h, 0, 255) | Clamp(sat, 0, 255) << 8 | Clamp(l, 0, 255) << 16;
        } else if (type == 4) {
            // the old format does not carry this colour: the toning keeps its colour
            colour = GetControlValue(128);
        } else {
            colour = ColourOfHue(p[51], OldSaturation(p[50]));
        }
        Set(128, colour);
        Set(45, 150);
        if (type == 5)
            Set(135, 1);
    } else if (type == 6) {
        // Type 6 builds a five-point curve around the pivot (r, r); q sets how strongly it bends
        // there, and u is the largest vertical offset.
        const int range = EFFECTS_CURVE_RANGE;
        const int r = range * p[59] / 255, u = range * 48 / 255, q = p[57];
        Set(123, ColourOfHue(p[51], OldSaturation(p[50])));
        Set(131, ColourOfHue(p[53], OldSaturation(p[52])));
        int i, h, m, hh;
        // Small q puts the neighbours close to the pivot for a hard step. On a range of 255 with r
        // = 128 and q = 0, the points beside it are (127, 79) and (129, 177); a growing q moves
        // them outwards.
        if (q < 65) {
            i = r + (range - r) * q / 128 + 1;
            h = r - q * r / 128 - 1;
            m = i + u < range ? i + u : range;
            hh = h - u > 0 ? h - u : 0;
        } else {
            // From 65 on the neighbours stay halfway to the ends and the offset d shrinks, until
            // at q = 255 it is 0 and the curve is a straight diagonal.
            i = r + (range - r) / 2;
            const int d = (255 - q) * u / 191;
            h = r / 2;
            hh = h - d;
            m = i + d;
        }
        const int points[5][2] = {{0, 0}, {h, hh}, {r, r}, {i, m}, {range, range}};
        for (int k = 0; k < 5; k++) {
            // The clamp is needed because the formulas can leave the range: r = 0 gives h = -1 in
            // the first branch.
            PutArrayCell(STATE_ARRAY_CURVE_POINTS, k, 0, CURVE_BICOLOR, Clamp(points[k][0], 0, range));
            PutArrayCell(STATE_ARRAY_CURVE_POINTS, k, 1, CURVE_BICOLOR, Clamp(points[k][1], 0, range));
        }
        gCurvePointCounts[CURVE_BICOLOR] = 5;
    }
}

void SetMaskMethod(int method)
{
    const int previous = GetControlValue(EC_MASK_METHOD);
    SetAndCommit(EC_MASK_METHOD, method, previous);
}

void ImportMask(const int *p)
{
    const int type = p[1];
    if (type <= 1)
        return;
    if (type <= 7)
        Set(58, p[29]);
    // Swaps 0 and 1, as these switches have the opposite sense to the old one; type 2 below takes
    // p[9] unswapped.
    const int inverted = abs(1 - p[9]);
    switch (type) {
    case 2:
    case 3:
        SetMaskMethod(type + 1);
        Set(11, p[11]);
        Set(12, p[12]);
        if (type == 3)
            Set(13, p[13]);
        Set(14, p[14]);
        Set(2, type == 2 ? p[9] : inverted);
        break;
    case 5:
        // Types 5, 6 and 7 share method 2 and differ in the controls they fill: p[18] goes to 18,
        // 7 or 9.
        SetMaskMethod(2);
        Set(15, p[15]);
        Set(18, p[18]);
        Set(4, inverted);
        break;
    case 6:
        SetMaskMethod(2);
        Set(7, p[18]);
        Set(10, p[10]);
        Set(5, inverted);
        break;
    case 7:
        SetMaskMethod(2);
        Set(159, 0);
        Set(9, p[18]);
        Set(8, p[10]);
        Set(6, inverted);
        break;
    case 9:
        // Types 9 and 10 are no mask methods but a fixed vignette and a fixed frame;
        // ImportVignetteAndFrame skips the matching part so that these values stay.
        Set(28, 100), Set(93, 128), Set(94, 40), Set(95, -100), Set(96, 0), Set(119, 0), Set(236, 0);
        break;
    case 10:
        Set(110, 100), Set(66, 250), Set(65, 40), Set(69, 20), Set(29, WHITE), Set(68, BLACK);
        Set(285, 0), Set(283, 0);
        break;
    default:
        break;
    }
}

void ImportVignetteAndFrame(const int *p)
{
    const int type = p[1];
    if (p[34] != 0 && type != 9) {
        // The stored strength counts downwards: 30 in p[260] becomes 70.
        Set(28, 100 - p[260]), Set(93, p[256]), Set(94, p[257]), Set(95, -100), Set(96, p[259]);
        Set(119, p[261]), Set(236, 0);
    }
    if (p[217] != 0 && type != 10) {
        Set(110, 100 - p[266]), Set(66, 2 * p[262]), Set(65, p[264]), Set(69, p[263] / 2);
        // The mask drops bits above the three colour bytes; 0x102030 has the complement 0xEFDFCF.
        // A non-zero p[266] exchanges the two colours.
        const int colour = p[267] & 0xFFFFFF, complement = 0xFFFFFF - colour;   // 255 less each component
        Set(29, p[266] != 0 ? complement : colour);
        Set(68, p[266] != 0 ? colour : complement);
        Set(285, 0), Set(283, 0);
    }
}

void ImportDiffusionAndGlow(const int *p)
{
    const int type = p[3];
    // Types 2..4 set Diffusion and 6 or above Glow, both from p[30] and p[31]; other types change
    // neither.
    if (type >= 2 && type <= 4) {
        static const int kShape[3] = {50, 75, 90};
        Set(30, p[30]), Set(31, p[31]), Set(3, kShape[type - 2]), Set(243, 0), Set(244, 0), Set(75, 0);
    } else if (type >= 6) {
        Set(121, p[30]), Set(122, p[31]), Set(235, 0), Set(32, p[32]);
        Set(120, type == 6 ? WHITE : BLACK);
        Set(33, type == 6 ? 255 : 0);
    }
}

} // namespace

int LoadOlderPreset(FILE *file)
{
    // The array is static and keeps the previous file's numbers, so it is zeroed on each call;
    // positions the file doesn't reach then read as 0.
    static int p[OLDER_PRESET_LONG];
    for (int &v : p)
        v = 0;
    char header[PRESET_TAG_CHARS];
    bool whole = ReadPresetLine(file, header, sizeof header) != 0;
    int count = 0;
    while (whole && count < OLDER_PRESET_LONG) {
        char line[64];
        if (!ReadPresetLine(file, line, sizeof line))
            break;
        int value;
        char *end = nullptr;
        long v = strtol(line, &end, 10);
        // strtol stops at the first character that is no digit, so text after a number is ignored;
        // only a line without a leading number ends the reading.
        if (end == line) {
            whole = false;   // a line that is no number: the rest is not read
            break;
        }
        value = v < -1000000000 ? -1000000000 : v > 1000000000 ? 1000000000 : (int)v;
        p[count++] = value;
    }
    // An unexpected count changes the return value but doesn't stop the import: 300 numbers are
    // imported as the medium form and 0 is returned.
    if (count != OLDER_PRESET_SHORT && count != OLDER_PRESET_MEDIUM && count != OLDER_PRESET_LONG)
        whole = false;
    // the parts the file holds whole: a short or damaged file is read as the shortest form
    const int form = count >= OLDER_PRESET_LONG ? OLDER_PRESET_LONG
                     : count >= OLDER_PRESET_MEDIUM ? OLDER_PRESET_MEDIUM
                                                    : OLDER_PRESET_SHORT;

    const int mode = GetControlValue(EC_MODE);
    if (mode != MODE_ADVANCED && mode != MODE_ADVANCED_PLUS)
        SetAndCommit(EC_MODE, MODE_ADVANCED_PLUS, -1);
    const int type = p[4];
    // The check guards the table index; for other types the current conversion stays, and its
    // commit is still sent below.
    if (type >= 0 && type <= 6)
        Set(EC_CONVERSION_TYPE, kConversionOfOldType[type]);
    DispatchControlEvent(EC_CONVERSION_TYPE, EV_COMMAND, -1);
    ImportSelection(p, form);
    ImportToning(p);
    ImportMask(p);
    if (form > OLDER_PRESET_SHORT)
        ImportVignetteAndFrame(p);
    ImportDiffusionAndGlow(p);
    SetAndCommit(36, p[8] - 2, -1);
    // Runs after the helpers, so where both write a control the map wins; the corrections below
    // must stay after it.
    for (const auto &carried : kOldPresetControlMap)
        Set(carried[1], p[carried[0]]);
    if (GetControlValue(EC_CONVERSION_TYPE) == 6)
        Set(EC_CONVERSION_HUE, p[44]);
    // Replaces the plain copy from the map with a rescaled value: 20 becomes 60, -30 becomes -10.
    Set(20, p[20] < 0 ? p[20] / 3 : p[20] * 3);
    const int paper = p[21];
    // A negative paper value becomes a Diffusion setting, -15 giving strength 30, but only while
    // control 30 is 0, so an imported Diffusion is not overwritten.
    if (paper < 0 && GetControlValue(30) == 0) {
        Set(30, 2 * -paper), Set(31, p[23] + 10), Set(3, 100), Set(243, 0), Set(244, 0), Set(75, 0);
    } else if (paper > 0) {
        Set(21, 4 * paper), Set(41, 0);
    }
    // The map has already copied p[70] to control 70, so a type below 2 must clear it here.
    if (p[7] < 2)
        Set(70, 0);
    else if (p[7] >= 7)
        Set(134, 100);
    Set(304, 0);
    // Likewise clears control 140, which the map filled from p[75], when p[8] selects no type.
    if (p[8] < 2)
        Set(140, 0);
    if (GetControlValue(EC_PREVIEW_SWITCH) == 0)
        Set(EC_PREVIEW_SWITCH, 1);
    return whole ? 1 : 0;
}
