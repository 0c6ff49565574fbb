#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_groups.h"
#include "products/effects/effects_preset_files.h"
#include "products/effects/effects_state.h"
#include "products/effects/render/effects_render_state.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_state.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/window_layout.h"
#include "imaging/arrays.h"

#include <string.h>

namespace {

int gGerman;
int gStarts[PRESET_CATEGORY_MAX + 1];
const BuiltinPresets *gStartsOf;

enum { TONE_GROUP = 11, TONE_LINK = 27 };

// Controls whose value from a preset re-applies what they show; the second list also lets
// the window catch up before the next value.
const int kCommitted[] = {1, 75, 227, 283, -1};
const int kCommittedAndPumped[] = {270, 36, 125, -1};

bool InList(const int *list, int n)
{
    for (; *list >= 0; list++)
        if (*list == n)
            return true;
    return false;
}

const BuiltinPresets *Presets() { return GetBuiltinPresets(BoundEffectsProfile()); }

void EnsureStarts()
{
    if (gStartsOf != Presets())
        SetBuiltinPresetLanguage(gGerman);
}

void SetPresetControl(int group, int n, int value)
{
    if (gThumbnailMode) {
        if (n >= 0 && n < CONTROL_SLOTS)
            gFilterState.controlValues[n] = value;
    } else {
        SetControlValue(n, value);
        if (GetControlKind(n) == CK_OWNERDRAW)
            SetControlBackColor(n, (COLORREF)value);
        if (InList(kCommitted, n)) {
            DispatchControlEvent(n, EV_COMMAND, GetControlValue(n));
        } else if (InList(kCommittedAndPumped, n)) {
            DispatchControlEvent(n, EV_COMMAND, GetControlValue(n));
            PumpMessages();
        }
        if (n == 279)
            SetControlTextFormatted(n, "%d", value);
    }
    if (group >= 7 && group <= 9)
        DispatchControlEvent(n, EV_VALUE_CHANGED, 0);
}

// The extra values of a record: curve points, Tolerances of slots 0, 1, 2 ..., a centre.
void ApplyExtraValues(int group, const int *extra, int count)
{
    if (count <= 0)
        return;
    const EffectsPresetRules *rules = BoundEffectsProfile().presets;
    if (rules && group >= rules->firstCurveGroup && group < rules->firstCurveGroup + EFFECTS_CURVES) {
        const int curve = group - rules->firstCurveGroup;
        int points = count / 2;
        if (points > EFFECTS_CURVE_MAX_POINTS)
            points = EFFECTS_CURVE_MAX_POINTS;
        for (int p = 0; p < points; p++) {
            PutArrayCell(STATE_ARRAY_CURVE_POINTS, p, 0, curve, extra[2 * p]);
            PutArrayCell(STATE_ARRAY_CURVE_POINTS, p, 1, curve, extra[2 * p + 1]);
        }
        gCurvePointCounts[curve] = points;
        if (gCurveGroup == curve && gSelectedCurvePoint >= points)
            gSelectedCurvePoint = -1;
    } else if (group >= 7 && group <= 10) {
        for (int s = 0; s < count && s < SELECTION_SLOTS; s++)
            PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, s, SELECTION_TOLERANCE_COLUMN, 0, extra[s]);
    } else if (rules && group == rules->centreGroup && count >= 2) {
        gCrossCentres[rules->centrePair][0] = extra[0];
        gCrossCentres[rules->centrePair][1] = extra[1];
    }
}

// The preset combo of the row's category selects the item of the row's name.
void SelectInCategoryCombo(const BuiltinPresets &presets, int row)
{
    const int c = GetPresetCategory(row);
    if (c < presets.firstComboCategory || c > presets.lastComboCategory)
        return;
    const int combo = presets.firstCombo + c - presets.firstComboCategory;
    const char *name = BuiltinPresetName(row);
    const int items = GetControlItemCount(combo);
    for (int i = 0; i < items; i++) {
        char text[CONTROL_TEXT_CHARS];
        if (GetControlItemText(combo, i, text, sizeof text) && strcmp(text, name) == 0) {
            SetControlValue(combo, i);
            return;
        }
    }
}

} // namespace

const BuiltinPresets *GetBuiltinPresets(const EffectsProfile &profile)
{
    return profile.presets ? profile.presets->builtin : nullptr;
}

int SetBuiltinPresetLanguage(int german)
{
    gGerman = german ? 1 : 0;
    const BuiltinPresets *presets = Presets();
    gStartsOf = presets;
    int found = 0;
    if (presets) {
        for (int row = 0; row < presets->count && found < presets->categoryCount && found < PRESET_CATEGORY_MAX; row++)
            if (strstr(presets->rows[row].english, "None"))
                gStarts[found++] = row;
        gStarts[found] = presets->count;
    } else {
        gStarts[0] = 0;
    }
    return found;
}

int BuiltinPresetsGerman() { return gGerman; }

const int *CategoryStartTable()
{
    EnsureStarts();
    return gStarts;
}

const char *BuiltinPresetName(int row)
{
    const BuiltinPresets *presets = Presets();
    if (!presets || row < 0 || row >= presets->count)
        return "";
    return gGerman ? presets->rows[row].german : presets->rows[row].english;
}

const char *PresetCategoryName(int category)
{
    const BuiltinPresets *presets = Presets();
    if (!presets || category < 0 || category >= presets->categoryCount)
        return "";
    return gGerman ? presets->categories[category].german : presets->categories[category].english;
}

int GetPresetCategory(int row)
{
    const BuiltinPresets *presets = Presets();
    if (!presets || row < 0 || row >= presets->count)
        return -1;
    EnsureStarts();
    int category = 0;
    for (int c = 0; c < presets->categoryCount && gStarts[c] <= row; c++)
        category = c;
    return category;
}

int ApplyBuiltinPreset(int row, int combine)
{
    const EffectsProfile &profile = BoundEffectsProfile();
    const BuiltinPresets *presets = Presets();
    if (!presets || row < 0 || row >= presets->count)
        return 0;
    const int *v = presets->rows[row].values;
    const int records = v[0];
    if (records < 0) {
        if (!gThumbnailMode)
            ResetControlsToDefaults(0);
        return 1;
    }
    if (!gThumbnailMode && !combine && GetPresetCategory(row) != presets->maskCategory)
        ResetControlsToDefaults(0);

    int at = 1, firstGroup = -1, lastGroup = -1;
    for (int r = 0; r < records; r++) {
        if (at + 2 > BUILTIN_PRESET_INTS)
            break;
        const int group = v[at], count = v[at + 1];
        const int *values = v + at + 2;
        if (count < 0 || at + 2 + count > BUILTIN_PRESET_INTS)
            break;
        at += 2 + count;
        const EffectGroupRow *g = GetEffectGroup(profile, group);
        if (!g)
            continue;
        if (firstGroup < 0)
            firstGroup = group;
        lastGroup = group;
        if (!gThumbnailMode && group >= 7 && group <= 10) {
            ResetSelectiveTable();
            for (int s = 0; s < 7; s++)
                PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, s, SELECTION_TOLERANCE_COLUMN, 0, SELECTION_TOLERANCE_DEFAULT);
            SetControlValue(97, 0);
            SetControlValue(40, 0);
        }
        const int saved = count < g->saved.count ? count : g->saved.count;
        // The link box joins Shadows and Highlights: a Tone record whose Highlights and
        // Exposure differ switches it off.
        if (!gThumbnailMode && group == TONE_GROUP && saved >= 5 && GetControlValue(TONE_LINK) != 0 &&
            values[3] != values[4]) {
            SetControlValue(TONE_LINK, 0);
            DispatchControlEvent(TONE_LINK, EV_COMMAND, 1);
        }
        for (int i = 0; i < saved; i++)
            if (values[i] != BUILTIN_PRESET_KEEP)
                SetPresetControl(group, g->saved.ids[i], values[i]);
        ApplyExtraValues(group, values + saved, count - saved);
    }
    if (gThumbnailMode)
        return 1;

    const EffectsWindow *window = profile.window;
    if (window && GetControlValue(window->mainTab) == window->pages.main)
        DispatchControlEvent(EC_CURVE, EV_DRAW, 0);
    if (GetControlValue(EC_MODE) != MODE_PHOTOGRAPHY)
        SelectInCategoryCombo(*presets, row);
    SetFilterWindowTitleFormatted("%s - Last Preset: %s", profile.title, BuiltinPresetName(row));
    if (firstGroup >= 0) {
        if (GetControlValue(EC_MODE) == MODE_ADVANCED_PLUS) {
            if (profile.groups && profile.groups->SelectGroup)
                profile.groups->SelectGroup(firstGroup, 0);
        } else {
            SetControlValue(EC_GROUP_COMBO, MapGroupListIndex(lastGroup, 1));
        }
    }
    return 1;
}
