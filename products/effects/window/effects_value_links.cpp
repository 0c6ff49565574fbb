// What follows a value change while the user drags (the linked slider pairs, the colour slots'
// mirrors, the conversion colour box, the brush cursor, the seed box), the reset of a page of
// the main tab, and the window's size and layout changes.
#include "products/effects/window/effects_frame_parts.h"
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_preview_tools.h"
#include "products/effects/window/effects_view_rules.h"
#include "products/effects/window/effects_neighbours.h"
#include "products/effects/effects_state.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/window/effects_window_state.h"
#include "products/effects/render/effects_render_state.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_profile.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/system_info.h"
#include "framework/window_layout.h"
#include "imaging/arrays.h"
#include "imaging/colour.h"
#include "imaging/masks.h"
#include "imaging/pixels.h"

#include <errno.h>
#include <stdlib.h>
#include <windows.h>

namespace {

enum {
    SLOTS_WITH_SLIDERS = 7,        // Red .. Magenta; slot 7 has no slider
    GRAY_SLOT = 8,
    SLOT_COLUMNS = 5,              // Brightness, Contrast, Colorkey, Saturation, Tolerance
    TOLERANCE_COLUMN = 4,
    COLOUR_FILTER = 0,             // conversion Type "Color Filter"
    EDGE_SEED_MAX = 999999,
    SHOW_MINIMISED = 2,
    SHOW_MAXIMISED = 3,
    ZOOM_FIT_ROW = 26,
    MENU_BAR_MIN_WIDTH = 130,
    VISTA_CLASS = 11,
    NAVIGATOR_PAGE = 1,
};

// The linked slider pairs and their link boxes.
struct LinkedPair {
    int a, b, link;
};
const LinkedPair kLinkedPairs[] = {
    {25, 26, 27}, {46, 48, 49}, {80, 88, 118}, {247, 248, 249}, {253, 254, 255}, {259, 260, 261}, {83, 133, 57},
};

// The per-slot sliders of the colour slots: for each column the first slider (slot 0; slots 1..6
// follow) and the Gray slot's slider (-1 none).
struct SlotColumn {
    int column, first, gray;
};
const SlotColumn kSlotColumns[] = {
    {0, 142, 149},   // Brightness
    {1, 211, 218},   // Contrast
    {2, 111, -1},    // Colorkey
    {3, 102, 109},   // Saturation
};

// The slot and column that a per-slot slider edits; false for other controls.
bool SlotOfSlider(int control, int *slot, int *column)
{
    for (const SlotColumn &c : kSlotColumns) {
        if (control >= c.first && control < c.first + SLOTS_WITH_SLIDERS) {
            *slot = control - c.first;
            *column = c.column;
            return true;
        }
        if (control == c.gray) {
            *slot = GRAY_SLOT;
            *column = c.column;
            return true;
        }
    }
    return false;
}

// A per-slot slider moved: its slot's column, and the selected-slot slider when that slot is
// the selected one.
void SlotSliderMoved(FilterState *state, int slot, int column, int value)
{
    PutArrayCell(ARRAY_SLOT_TABLE, slot, column, 0, value);
    if (!gThumbnailMode && state->controlValues[EC_SELECTED_SLOT] == slot)
        SetControlValue(EC_SELECTED_BRIGHTNESS + column, value);
}

// A selected-slot slider (60..64) moved: the selected slot's column (Tolerance above 50 is
// stored as 50..90), and the slot's own slider for Brightness, Colorkey and Saturation.
void SelectedSliderMoved(FilterState *state, int control, int value)
{
    int column = control - EC_SELECTED_BRIGHTNESS;
    int slot = state->controlValues[EC_SELECTED_SLOT];
    int stored = column == TOLERANCE_COLUMN && value > 50 ? (4 * value - 200) / 5 + 50 : value;
    PutArrayCell(ARRAY_SLOT_TABLE, slot, column, 0, stored);
    if (gThumbnailMode || slot < 0 || slot >= SLOTS_WITH_SLIDERS)
        return;
    for (const SlotColumn &c : kSlotColumns)
        if (c.column == column && column != 1)
            SetControlValue(c.first + slot, value);
}

// The seed box's text as a number in its range (text that is no number reads as 0).
int SeedOfText(const char *text)
{
    errno = 0;
    long v = strtol(text ? text : "", nullptr, 10);
    if (v < 0)
        return 0;
    if (v > EDGE_SEED_MAX || errno == ERANGE)
        return EDGE_SEED_MAX;
    return (int)v;
}

// With the conversion Type at "Color Filter", the colour box shows the filter's colour.
void UpdateConversionColour(FilterState *state)
{
    const int *cv = state->controlValues;
    if (cv[EC_CONVERSION_TYPE] != COLOUR_FILTER)
        return;
    int rgb[3];
    ConvertHslToRgbPlainOn(255, cv[EC_CONVERSION_HUE], cv[EC_CONVERSION_SATURATION] + 127,
                           cv[EC_CONVERSION_LIGHTNESS] / 2 + 128, rgb);
    int colour = (int)PackRgb(rgb[0], rgb[1], rgb[2]);
    SetControlValue(EC_CONVERSION_BOX, colour);
    SetControlBackColor(EC_CONVERSION_BOX, colour);
}

} // namespace

int HandleValueChanged(FilterState *state, const EffectsProfile &profile, int control, int)
{
    const int *cv = state->controlValues;
    if (control == EC_BRUSH_AMOUNT || control == EC_BRUSH_TOLERANCE) {
        SetControlValue(EC_MASK_PRESET_BAR, -1);
        return 1;
    }
    if (control == EC_EDGE_SEED) {
        if (!gFilterWindow.firstShown)
            return 0;
        SetControlValue(EC_EDGE_SEED, SeedOfText(GetControlText(EC_EDGE_SEED)));
        UpdatePreview();
        return 1;
    }
    if (control == EC_BRUSH_SIZE) {
        RemakeBrushCursor(state);
        return 0;
    }
    for (const LinkedPair &pair : kLinkedPairs)
        if (control == pair.a || control == pair.b) {
            if (cv[pair.link])
                SetControlValue(control == pair.a ? pair.b : pair.a, cv[control]);
            return 0;
        }
    int slot, column;
    if (SlotOfSlider(control, &slot, &column)) {
        SlotSliderMoved(state, slot, column, cv[control]);
        return 0;
    }
    if (control >= EC_SELECTED_BRIGHTNESS && control <= EC_SELECTED_TOLERANCE) {
        SelectedSliderMoved(state, control, cv[control]);
        return 0;
    }
    const EffectsViewRules *rules = profile.view;
    for (const LinkedTriple *t = rules ? rules->linkedTriples : nullptr; t && t->link >= 0; t++)
        if (control == t->middle) {
            if (cv[t->link]) {
                SetControlValue(t->first, cv[control]);
                SetControlValue(t->last, cv[control]);
            }
            return 0;
        }
    if (rules && rules->conversionColourBox)
        UpdateConversionColour(state);
    return 0;
}

// ------------------------------------------------------------------ sheet reset

void HandleSheetReset(FilterState *state, const EffectsProfile &profile)
{
    const EffectsPages &pages = profile.window->pages;
    int page = state->controlValues[EC_MAIN_TAB];
    if (page == pages.main) {
        for (int n = 0; n < CONTROL_SLOTS; n++) {
            int owner = GetSheetOwner(n, 0);
            if ((owner == EC_MAIN_COLOUR_SHEETS || owner == EC_MAIN_RGB_SHEETS) && GetControlDefault(n) != -1)
                SetControlValue(n, GetControlDefault(n));
        }
        ResetCurves(0, EFFECTS_CURVES - 1);
    } else if (page == pages.fx1) {
        CommandOn(EC_CONVERSION_TYPE);
    } else if (page == pages.select) {
        ResetSelectionSlots();
    } else if (page == pages.mask) {
        CommandOn(EC_MASK_METHOD);
    }
}

// ------------------------------------------------------------------ size and layout

void HandleSize(FilterState *)
{
    if (GetFilterWindowShowState() != SHOW_MINIMISED) {
        bool lock = GetWindowsVersionClass() >= VISTA_CLASS;
        if (lock)
            LockFilterWindowUpdate(1);
        LayoutInfoPanel(0, 0);
        if (lock)
            LockFilterWindowUpdate(0);
    }
    int room = GetControlPosition(EC_PREVIEW_TABS, 0) - GetControlPosition(EC_MENU_BAR, 0) - 5;
    if (room < MENU_BAR_MIN_WIDTH)
        SetControlPosition(EC_MENU_BAR, -1, -1, room, -1);
    else if (GetControlPosition(EC_MENU_BAR, 2) < MENU_BAR_MIN_WIDTH)
        SetControlPosition(EC_MENU_BAR, -1, -1, MENU_BAR_MIN_WIDTH, -1);
}

void HandleLayoutChanged(FilterState *state, const EffectsProfile &profile)
{
    const int *cv = state->controlValues;
    if (cv[EC_MAIN_TAB] == profile.window->pages.presets && cv[EC_PRESET_PANEL_WIDTH] != 0)
        DispatchControlEvent(EC_PRESET_PANEL_WIDTH, EV_COMMAND, MARK_APPLY_QUIETLY);
    SetControlPositionPixels(EC_HISTOGRAM, GetControlWindowRect(EC_INFO_TAB, 0) + 1, -1, -1, -1);
    if (state->previewFlag) {
        RedrawFilterWindow();
        if (cv[EC_ZOOM_COMBO] == ZOOM_FIT_ROW) {
            SetPreviewZoom(ZOOM_FIT, 1);
            DispatchControlEvent(EC_PREVIEW, EV_ZOOM_CHANGED, 0);
        }
    }
    if (cv[EC_INFO_TAB] == NAVIGATOR_PAGE)
        DispatchControlEvent(EC_NAVIGATOR, EV_DRAW, 0);
    UpdatePreview();
    if (cv[EC_INFO_TAB] == NAVIGATOR_PAGE)
        DispatchControlEvent(EC_NAVIGATOR, EV_DRAW, 0);
    if (GetControlState(EC_HUE_BAR) != 0)
        DispatchControlEvent(EC_HUE_BAR, EV_DRAW, 0);
}
