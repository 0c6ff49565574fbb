/*
 * Pure lookups between control numbers, slider values, combo rows and help text rows; they keep no
 * state and touch no window. AutoMaskPreset turns a chosen combo row into slider values.
 * AutoMaskFollowing goes the other way, sorting a slider value into bands that each hold one
 * preset, so the tables of one and the limits of the other have to change together. FineTuneShown
 * and HoverHelpRow decide by mode and mask method, with -1 telling the window code that no rule
 * applies.
 */
#include "products/lighting/control_link_rules.h"
#include "products/lighting/control_ids.h"

#include <initializer_list>

namespace {

bool In(int v, std::initializer_list<int> set)
{
    for (int x : set)
        if (x == v)
            return true;
    return false;
}

// Rows of combo 132 Anti-Halo: (Anti-Halo, Shift).
const int kAntiHalo[8][2] = {{0, 0}, {0, 25}, {0, 50}, {0, 75}, {50, 0}, {75, 0}, {50, 25}, {75, 50}};
// Rows of combo 135 Color Filter (Red, Green, Blue, Cyan, Magenta, Yellow): hues.
const int kColourFilterHue[6] = {0, 85, 171, 128, 213, 43};

// The limits lie about halfway between the presets 0, 25, 50 and 75, so a Shift of 30 shows row 1
// (Weak).
int ShadowShiftRow(int f) { return f <= 11 ? 0 : f <= 36 ? 1 : f <= 61 ? 2 : 3; }

int AntiHaloRow(int a, int f)
{
    // With Anti-Halo at 0 only Shift counts, in the same bands as ShadowShiftRow; these are the
    // first four rows of kAntiHalo.
    if (a == 0)
        return f < 12 ? 0 : f < 37 ? 1 : f < 62 ? 2 : 3;
    if (f == 0)
        return a < 62 ? 4 : 5;
    // Combined Weak (50, 25) and Strong (75, 50): strong past either slider's weak band, so
    // that the Weak preset's own values show Weak
    return a > 61 || f > 36 ? 7 : 6;
}

}   // namespace

// FineTuneShown repeats this set in its own test: a slider listed only here would get -1 there and
// keep its old visibility.
const int kFineTuneSliders[7] = {RC_THRESHOLD, RC_ANTI_HALO, RC_LIGHT_RANGE, RC_SHIFT,
                                 RC_MASK_RADIUS, RC_COLOR_FILTER, RC_MASK_RANGE};

int AutoMaskPreset(int combo, int row, AutoMaskValue out[2])
{
    static const int kThreshold[5] = {21, 43, 85, 128, 171};
    static const int kShift[4] = {0, 25, 50, 75};
    static const int kRadius[5] = {100, 300, 600, 1000, 2000};
    // The upper bound is tested in each case instead, because the tables differ in length.
    if (row < 0)
        return 0;
    switch (combo) {
    case 130:
        if (row >= 5)
            return 0;
        out[0] = {RC_THRESHOLD, kThreshold[row]};
        return 1;
    case 131:
        if (row >= 2)
            return 0;
        out[0] = {RC_LIGHT_RANGE, row == 0 ? 0 : 100};
        return 1;
    case 132:
        if (row >= 8)
            return 0;
        // The one combo that fills both entries; for the others out[1] stays unwritten, so callers
        // must go by the returned count.
        out[0] = {RC_ANTI_HALO, kAntiHalo[row][0]};
        out[1] = {RC_SHIFT, kAntiHalo[row][1]};
        return 2;
    case 133:
        if (row >= 4)
            return 0;
        out[0] = {RC_SHIFT, kShift[row]};
        return 1;
    case 134:
        if (row >= 5)
            return 0;
        out[0] = {RC_MASK_RADIUS, kRadius[row]};
        return 1;
    case 135:
        if (row >= 6)
            return 0;
        out[0] = {RC_COLOR_FILTER, kColourFilterHue[row]};
        return 1;
    }
    return 0;
}

int AutoMaskFollowing(int slider, const int *cv, AutoMaskFollow out[2])
{
    const int v = cv[slider];
    switch (slider) {
    case RC_MASK_RADIUS:
        out[0] = {134, v < 150 ? 0 : v < 450 ? 1 : v < 750 ? 2 : v < 1500 ? 3 : 4};
        return 1;
    case RC_THRESHOLD:
        // The last test is reversed: what is left after it, 106 to 148, is row 3, around its
        // preset 128.
        out[0] = {130, v < 32 ? 0 : v < 55 ? 1 : v < 106 ? 2 : v > 148 ? 4 : 3};
        return 1;
    case RC_COLOR_FILTER:
        // Hue is a circle, so red takes both ends, 0 to 20 and 235 to 255, as the fallback. The
        // rows are not in hue order: 128 gives row 3, Cyan.
        out[0] = {135, v >= 21 && v <= 63     ? 5
                       : v >= 64 && v <= 105  ? 1
                       : v >= 106 && v <= 148 ? 3
                       : v >= 149 && v <= 191 ? 2
                       : v >= 192 && v <= 234 ? 4
                                              : 0};
        return 1;
    case RC_LIGHT_RANGE:
        out[0] = {131, v < 50 ? 0 : 1};
        return 1;
    case RC_SHIFT:
    case RC_ANTI_HALO:
        // Combo 132 depends on both sliders, so moving either one recomputes both combos from the
        // current pair. Anti-Halo 50 with Shift 25 gives row 1 in 133 and row 6 in 132.
        out[0] = {133, ShadowShiftRow(cv[RC_SHIFT])};
        out[1] = {132, AntiHaloRow(cv[RC_ANTI_HALO], cv[RC_SHIFT])};
        return 2;
    }
    return 0;
}

int FineTuneShown(int n, int method, int mode)
{
    if (!In(n, {RC_THRESHOLD, RC_ANTI_HALO, RC_LIGHT_RANGE, RC_SHIFT, RC_MASK_RADIUS, RC_COLOR_FILTER, RC_MASK_RANGE}))
        return -1;
    switch (method) {
    case MSK_CONTRAST:
    case MSK_BRIGHTNESS:
        return In(n, {RC_MASK_RANGE, RC_MASK_RADIUS}) ? 1 : 0;
    case MSK_BW:
        return In(n, {RC_THRESHOLD, RC_SHIFT, RC_MASK_RADIUS}) ? 1 : 0;
    case MSK_LIGHT:
        if (n == RC_COLOR_FILTER)
            return mode == 5 || mode == 6 ? 1 : 0;
        // Mask Range and Shift occupy the same place on the Fine-Tune sheet, so no method may show
        // both.
        return n == RC_MASK_RANGE ? 0 : 1;
    }
    return -1;
}

int HoverHelpRow(int n, int m, int method)
{
    const bool colours = In(m, {8, 9, 10});
    switch (n) {
    case 0:
    case 75:
        return 0;
    case 7:
    case 19:
    case 74:
        if (colours)
            return 213;
        if (!In(m, {1, 5, 6}))
            return -1;
        // In these modes the text describes the chosen mask method rather than the control; the
        // separator row 3 has none.
        return method == MSK_CONTRAST ? 7 : method == MSK_BRIGHTNESS ? 19 : method == MSK_BW ? 74
             : method == MSK_LIGHT ? 212 : -1;
    case 20: case 21: case 22: case 23: case 24: case 26: case 27:
        return n + 20;   // set A shows set B's texts
    case 25: case 223: case 224:
        return 25;
    case 28:
        return colours ? 28 : 48;
    case 29: case 35: case 55:
        return 55;
    case 31: case 32: case 33: case 51: case 52: case 53:
        return 53;
    case 34: case 54:
        return 54;
    case 36: case 56:
        return m == 9 || m == 10 ? 36 : 56;
    case 59: case 68: case 69: case 101:
        return 101;
    case 90: case 91:
        return 90;
    case 95:
        return In(m, {1, 5}) ? 95 : In(m, {2, 6}) ? 209 : colours ? 210 : -1;
    case 96:
        return m == 5 ? 96 : m == 6 ? 211 : -1;
    case 97:
        return In(m, {0, 4}) ? 97 : m == 1 ? 215 : m == 5 ? 214 : In(m, {2, 6}) ? 216 : In(m, {8, 10}) ? 217 : -1;
    case 98:
        return m == 5 ? 98 : m == 1 ? 218 : In(m, {2, 6}) ? 219 : In(m, {9, 10}) ? 220 : -1;
    case 99:
        return In(m, {1, 5}) ? 99 : m == 6 ? 221 : m == 10 ? 222 : -1;
    case 100:
        return In(m, {1, 5}) ? 100 : m == 6 ? 223 : m == 10 ? 224 : -1;
    case 105:
        return m == 1 ? 219 : m == 2 ? 209 : m == 5 ? 211 : m == 6 ? 223 : colours ? 210 : -1;
    case 106: {
        switch (m) {
        case 0: case 4: return 218;
        case 1: return 214;
        case 2: return 216;
        case 5: return 215;
        case 6: return 221;
        case 8: return 217;
        case 9: return 220;
        case 10: return 222;
        }
        return -1;
    }
    }
    if (n >= 140 && n <= 145)
        return n - 10;   // the labels explain their combos
    // By default a control's text row equals its own number, which also covers set B's sliders 40
    // to 47. The number is not checked against the text count here; the caller does that.
    return n;
}
