/*
 * Holds the built-in menus of the contrast window as tables and applies a chosen row to the
 * controls. A row is a text number, flags and a list of control and value pairs; it changes just
 * the controls it lists, so rows with different controls add up. LayerMenuFor and GlobalMenuFor
 * pick the menu from the open sheet, RowOffered filters its rows, and ApplyBuiltInRow writes the
 * values. ApplyDefaultReset writes its own table, chosen by the mode, through the same
 * ApplySettings.
 */
#include "products/contrast/menu_rows.h"
#include "products/contrast/depthon_window.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/window_layout.h"
#include "imaging/pixels.h"

#include <initializer_list>
#include <windows.h>

namespace {

// Placeholders that Resolve replaces when a row is applied, so the tables need no second set of
// strengths for DC_FX_VALUES.
const int F = VALUE_F, M = VALUE_M;
const int SEP = -1;
// Closes a list shorter than its array. The entries left out are zero, and control 0 passes the >=
// 0 test, so without this ApplySettings would go on to write 0 to control 0.
#define END {-1, 0}
// packed 0x00BBGGRR colours of the Mask menu
const int BRIGHT_SKIN = 158 << 16 | 200 << 8 | 238;   // RGB 238, 200, 158
const int DARK_SKIN = 94 << 16 | 110 << 8 | 137;      // RGB 137, 110, 94
const int BLUE_SKY = 176 << 16 | 136 << 8 | 100;      // RGB 100, 136, 176

// In the ROW_EFFECT rows the control numbers are not read: the first value is for one strength in
// use, the second for two, the third for three.
const BuiltInRow kMix[] = {
    {0, 0, {{70, M}, {71, M}, {72, M}, {74, 0}, {76, 0}, {78, 0}, END}},
    {SEP},
    {1, ROW_EFFECT, {{70, 25}, {71, 18}, {72, 10}, END}},
    {2, ROW_EFFECT, {{70, 50}, {71, 33}, {72, 25}, END}},
    {3, ROW_EFFECT, {{70, 100}, {71, 75}, {72, 50}, END}},
    {SEP},
    {4, 0, {{70, F}, {71, 0}, {72, 0}, {74, 0}, {76, 0}, {78, 0}, END}},
    {5, 0, {{70, 0}, {71, F}, {72, 0}, {74, 0}, {76, 0}, {78, 0}, END}},
    {6, 0, {{70, 0}, {71, 0}, {72, F}, {74, 0}, {76, 0}, {78, 0}, END}},
    {SEP},
    {7, 0, {{70, F}, {71, F}, {72, F}, {74, 0}, {76, 3}, {78, 3}, END}},
    {8, 0, {{70, F}, {71, F}, {72, F}, {74, 3}, {76, 0}, {78, 3}, END}},
    {9, 0, {{70, F}, {71, F}, {72, F}, {74, 3}, {76, 3}, {78, 0}, END}},
    {10, 0, {{70, F}, {71, F}, {72, F}, {74, 3}, {76, 3}, {78, 3}, END}},
    {SEP},
    {11, 0, {{70, F}, {71, F}, {72, F}, {74, 2}, {76, 1}, {78, 3}, END}},
    {12, 0, {{70, F}, {71, F}, {72, F}, {74, 1}, {76, 2}, {78, 3}, END}},
};

const BuiltInRow kDynamic[] = {
    {13, 0, {{18, F}, {10, 80}, {12, 50}, {14, 0}, {15, 0}, {16, 0}, END}},
    {SEP},
    {14, 0, {{10, 120}, END}},
    {15, 0, {{10, 40}, END}},
    {SEP},
    {16, 0, {{14, 50}, END}},
    {17, 0, {{14, 100}, END}},
    {SEP},
    {18, 0, {{15, 50}, END}},
    {19, 0, {{16, 50}, END}},
};

// Control 38 is switched on by two rows and off by the first row alone; the others leave it as it
// stands.
const BuiltInRow kAdaptive[] = {
    {20, 0, {{37, F}, {30, 40}, {36, 1}, {35, 100}, {31, 64}, {34, 50}, {38, 0}, {32, 0}, {33, 0}}},
    {SEP},
    {21, 0, {{30, 20}, END}},
    {22, 0, {{30, 80}, END}},
    {SEP},
    {23, 0, {{38, 1}, {34, 100}, END}},
    {24, 0, {{31, 8}, {38, 1}, {34, 50}, END}},
    {SEP},
    {25, 0, {{32, 100}, END}},
    {26, 0, {{33, 100}, END}},
};

const BuiltInRow kLocal[] = {
    {27, 0, {{29, F}, {22, 40}, {20, 100}, {21, 100}, {24, 50}, {25, 0}, END}},
    {SEP},
    {28, 0, {{22, 20}, END}},
    {29, 0, {{22, 80}, END}},
    {SEP},
    {30, 0, {{22, 5}, {20, 0}, {21, 200}, {24, 0}, {25, 0}, END}},
    {31, 0, {{22, 40}, {20, 150}, {21, 0}, {24, 50}, {25, 0}, END}},
    {SEP},
    {32, 0, {{25, 50}, END}},
};

// The rows that give 40 and 44 different values carry ROW_UNLINK. The second separator has the
// flag of the rows below it, so that it is left out together with them.
const BuiltInRow kGlobal[] = {
    {33, ROW_UNLINK, {{40, 0}, {44, 0}, {41, 0}, {42, 0}, {43, 0}, END}},
    {SEP},
    {34, 0, {{40, -40}, {44, -40}, END}},
    {35, 0, {{40, 20}, {44, 20}, END}},
    {36, ROW_UNLINK, {{40, 20}, {44, -40}, END}},
    {37, ROW_UNLINK, {{40, -40}, {44, 20}, END}},
    {SEP, ROW_LAYER_SHEETS},
    {38, ROW_LAYER_SHEETS, {{42, 50}, END}},
    {39, ROW_LAYER_SHEETS, {{43, 50}, END}},
    {40, ROW_LAYER_SHEETS, {{43, -50}, END}},
};

// Each row writes both 59 and 58, so nothing of an earlier choice remains in them; 54 returns to 0
// through the first row only.
const BuiltInRow kSaturation[] = {
    {41, 0, {{54, 0}, {59, 10}, {58, 0}, END}},
    {SEP},
    {42, 0, {{59, 0}, {58, 0}, END}},
    {43, 0, {{59, 20}, {58, 0}, END}},
    {SEP},
    {44, 0, {{59, 10}, {58, 30}, END}},
    {45, 0, {{59, 25}, {58, 50}, END}},
    {46, 0, {{59, 40}, {58, 40}, END}},
};

// The two skin rows share controls 52 and 51 and replace each other, while the sky row uses 55 and
// 50 and can stand beside either. The first row clears the amounts but leaves both colours.
const BuiltInRow kMask[] = {
    {47, 0, {{64, 0}, {60, 0}, {62, 0}, {51, 0}, {50, 0}, END}},
    {SEP},
    {48, 0, {{60, 64}, {62, 0}, END}},
    {49, 0, {{60, 0}, {62, 64}, END}},
    {50, 0, {{60, 128}, {62, 128}, END}},
    {SEP},
    {51, 0, {{52, BRIGHT_SKIN}, {51, 32}, END}},
    {52, 0, {{52, DARK_SKIN}, {51, 32}, END}},
    {53, 0, {{55, BLUE_SKY}, {50, 32}, END}},
};

// The default reset: which modes each group of values belongs to (bit m for mode m).
struct ResetGroup {
    int modes;
    // The size must match the count ApplyDefaultReset passes to ApplySettings.
    MenuSetting settings[22];
};
constexpr int Modes(std::initializer_list<int> modes)
{
    int bits = 0;
    for (int m : modes)
        bits |= 1 << m;
    return bits;
}
// These values are separate from the menus' first rows: control 31 gets 50 here but 64 in the
// Adaptive menu. No control stands in two groups, so their order does not matter. The last group's
// -1 has every bit set and fits each mode that is tested.
const ResetGroup kDefaultReset[] = {
    {Modes({DPM_NOVICE, DPM_DYNAMIC_CONTRAST, DPM_EXPERT}),
     {{18, F}, {10, 80}, {12, 50}, {14, 0}, {15, 0}, {16, 0}, END}},
    {Modes({DPM_NOVICE, DPM_ADAPTIVE_CONTRAST, DPM_EXPERT}),
     {{37, F}, {30, 40}, {36, 1}, {35, 50}, {31, 50}, {34, 50}, {38, 0}, {32, 0}, {33, 0}, END}},
    {Modes({DPM_NOVICE, DPM_LOCAL_CONTRAST, DPM_EXPERT}),
     {{29, F}, {22, 40}, {20, 100}, {21, 100}, {24, 50}, {25, 0}, END}},
    {Modes({DPM_NOVICE, DPM_EXPERT}), {{70, M}, {71, M}, {72, M}, END}},
    {-1,
     {{74, 0}, {76, 0}, {78, 0}, {46, 0}, {40, 0}, {41, 0}, {42, 0}, {43, 0}, {44, 0}, {54, 0}, {59, 10},
      {58, 0}, {64, 0}, {60, 0}, {62, 0}, {50, 0}, {51, 0}, {206, 0}, END}},
};

// VALUE_F and VALUE_M must differ from every real setting, negative values and packed colours
// included, or that setting would be taken for a strength.
int Resolve(const FilterState *state, int value)
{
    if (value == VALUE_F)
        return FreshStrength(state);
    if (value == VALUE_M)
        return MixResetStrength(state);
    return value;
}

void ApplySettings(FilterState *state, const MenuSetting *settings, int count)
{
    for (int i = 0; i < count && settings[i].control >= 0; i++) {
        int n = settings[i].control, v = Resolve(state, settings[i].value);
        // For a colour box the value is itself a packed colour in COLORREF order, so it serves as
        // back colour and as value without conversion.
        if (n == DC_COLOR1_BOX || n == DC_COLOR2_BOX)
            SetControlBackColor(n, (COLORREF)v);
        SetControlValue(n, v);
    }
}

// Weak, Medium and Strong: every non-zero strength of the Mix sheet gets the value for the
// number of non-zero strengths.
void ApplyEffect(const BuiltInRow &row)
{
    const int strengths[3] = {DC_MIX_DYNAMIC, DC_MIX_ADAPTIVE, DC_MIX_LOCAL};
    int used = 0;
    for (int n : strengths)
        used += GetControlValue(n) != 0;
    // With two strengths in use, Medium sets both to settings[1], 33, and the third stays 0. With
    // none in use there is no index to read and nothing changes.
    if (used == 0)
        return;
    for (int n : strengths)
        if (GetControlValue(n) != 0)
            SetControlValue(n, row.settings[used - 1].value);
}

} // namespace

#define MENU(name, rows) {name, rows, (int)(sizeof rows / sizeof rows[0])}
// The order must follow the MENU_ constants, and the layer and global menus must each stay
// together, because the two functions below compute the index from the sheet.
const BuiltInMenu kBuiltInMenus[7] = {
    MENU("Mix", kMix),         MENU("Dynamic", kDynamic),       MENU("Adaptive", kAdaptive), MENU("Local", kLocal),
    MENU("Global", kGlobal),   MENU("Saturation", kSaturation), MENU("Mask", kMask),
};

const BuiltInMenu &LayerMenuFor(const FilterState *state)
{
    int sheet = state->controlValues[DC_LAYER_TAB];
    if (sheet >= SHEET_DYNAMIC && sheet <= SHEET_LOCAL)
        return kBuiltInMenus[MENU_DYNAMIC + sheet - SHEET_DYNAMIC];
    return kBuiltInMenus[MENU_MIX];
}

const BuiltInMenu &GlobalMenuFor(const FilterState *state)
{
    int sheet = state->controlValues[DC_GLOBAL_TAB];
    // The sheet number is added as it is, so SHEET_SATURATION and SHEET_MASK must equal their
    // menus' distances from MENU_GLOBAL.
    if (sheet == SHEET_SATURATION || sheet == SHEET_MASK)
        return kBuiltInMenus[MENU_GLOBAL + sheet];
    return kBuiltInMenus[MENU_GLOBAL];
}

// ApplyBuiltInRow does not repeat this test; whoever shows the menu has to ask here first.
bool RowOffered(const FilterState *state, const BuiltInRow &row)
{
    return !(row.flags & ROW_LAYER_SHEETS) || state->controlValues[DC_LAYER_TAB] != SHEET_MIX;
}

void ApplyBuiltInRow(FilterState *state, const BuiltInRow &row)
{
    if (row.text < 0)
        return;
    if (row.flags & ROW_EFFECT) {
        ApplyEffect(row);
        return;
    }
    // The link is cleared and its command event sent before the new contrast values are written.
    if (row.flags & ROW_UNLINK) {
        SetControlValue(DC_CONTRAST_LINK, 0);
        DispatchControlEvent(DC_CONTRAST_LINK, EV_COMMAND, 0);
    }
    ApplySettings(state, row.settings, ROW_SETTINGS);
}

void ApplyDefaultReset(FilterState *state)
{
    int mode = state->controlValues[DC_MODE];
    // The bound of 31 keeps the shift inside a signed int; a mode outside 0..30 resets nothing,
    // not even the last group.
    for (const ResetGroup &g : kDefaultReset)
        if (mode >= 0 && mode < 31 && (g.modes & (1 << mode)))
            ApplySettings(state, g.settings, 22);
}

int FreshStrength(const FilterState *state)
{
    return state->controlValues[DC_FX_VALUES] ? 100 : 50;
}

// Half of FreshStrength in both cases; the tables use it for the Mix strengths 70, 71 and 72.
int MixResetStrength(const FilterState *state)
{
    return state->controlValues[DC_FX_VALUES] ? 50 : 25;
}
