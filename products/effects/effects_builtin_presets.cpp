/*
 * Finds, names and applies the built-in presets of the bound effects profile. A preset is a row of
 * integers holding records of group, count and values; ApplyBuiltinPreset walks them, sends the
 * first values of a record to the controls of its group and the rest to curves, tolerances or a
 * centre. Categories are not stored with the rows but found from the rows named "None", and their
 * starts are kept in a shared table that is rebuilt when another profile is bound. ApplyGradPreset
 * builds on this by applying a colour's row and then laying a direction over it. In thumbnail
 * mode, ApplyBuiltinPreset stores control values in gFilterState instead of setting the window's
 * controls.
 */
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_code_page.h"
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
// First row of each category, followed by the row count as an end mark, which is why there is one
// cell more than the largest number of categories.
int gStarts[PRESET_CATEGORY_MAX + 1];
// The preset table for which gStarts was built; a different one means that the starts are out of
// date.
const BuiltinPresets *gStartsOf;

// A list ends at its first negative number, and a null list counts as empty.
bool InList(const int *list, int n)
{
    for (; list && *list >= 0; list++)
        if (*list == n)
            return true;
    return false;
}

const BuiltinPresets *Presets() { return GetBuiltinPresets(BoundEffectsProfile()); }

// Rebuilds the starts only when the bound profile has another preset table. The current language
// is passed back in, so it stays as it was.
void EnsureStarts()
{
    if (gStartsOf != Presets())
        SetBuiltinPresetLanguage(gGerman);
}

bool IsSelectionGroup(const BuiltinApplyRules &rules, int group)
{
    return group >= 7 && group <= rules.lastSelectionGroup;
}

// Puts one preset value where it belongs: into the stored values for a thumbnail, otherwise into
// the window's control with the events it needs. Selection groups send a value change in both
// cases.
void SetPresetControl(const BuiltinApplyRules &rules, int group, int n, int value)
{
    if (gThumbnailMode) {
        if (n >= 0 && n < CONTROL_SLOTS)
            gFilterState.controlValues[n] = value;
    } else {
        SetControlValue(n, value);
        // An owner-drawn control uses its value as a colour too, so its background must be set
        // along with it.
        if (GetControlKind(n) == CK_OWNERDRAW)
            SetControlBackColor(n, (COLORREF)value);
        if (InList(rules.committed, n)) {
            DispatchControlEvent(n, EV_COMMAND, GetControlValue(n));
        } else if (InList(rules.committedAndPumped, n)) {
            DispatchControlEvent(n, EV_COMMAND, GetControlValue(n));
            // Lets waiting messages be handled before the next value of the preset is set.
            PumpMessages();
        }
        if (n == 279)
            SetControlTextFormatted(n, "%d", value);
    }
    if (IsSelectionGroup(rules, group))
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
        // The values come as x and y pairs, so a leftover odd one is ignored: 7 values make 3
        // points.
        int points = count / 2;
        if (points > EFFECTS_CURVE_MAX_POINTS)
            points = EFFECTS_CURVE_MAX_POINTS;
        for (int p = 0; p < points; p++) {
            PutArrayCell(STATE_ARRAY_CURVE_POINTS, p, 0, curve, extra[2 * p]);
            PutArrayCell(STATE_ARRAY_CURVE_POINTS, p, 1, curve, extra[2 * p + 1]);
        }
        gCurvePointCounts[curve] = points;
        // The selected point may no longer exist. With point 4 selected on the curve shown and
        // only 3 points in the new one, the selection is cleared.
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

// The preset combo of the row's category selects the item of the row's name; a Color Grad
// row selects its colour in the colour combo and its direction (Up or Out) in the variant
// combo.
void SelectInCategoryCombo(const BuiltinPresets &presets, int row)
{
    const int c = GetPresetCategory(row);
    if (c < presets.firstComboCategory || c > presets.lastComboCategory)
        return;
    // The category combos must be numbered in the order of their categories. If the first is 300
    // for category 2, category 4 has combo 302.
    const int combo = presets.firstCombo + c - presets.firstComboCategory;
    const char *name = BuiltinPresetName(row);
    const GradPresetRules *grad = presets.grad;
    if (grad && c == grad->category) {
        // After the category's "None" row each colour has two rows, Up and then Out. Offset 3 is
        // odd and gives colour 3 / 2 + 1 = 2 with Up; offset 4 gives colour 2 with Out.
        const int a = row - CategoryStartTable()[c];
        name = GradColourName(a % 2 ? a / 2 + 1 : a / 2);
        SetControlValue(grad->variantCombo, a % 2 ? 0 : 4);   // Up, Out
    }
    const int items = GetControlItemCount(combo);
    // The item is found by its text, so the names in the combo must match the preset names in the
    // current language. Without a match the combo keeps its choice.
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

// Sets the language and rebuilds the category starts as well; returns how many were found.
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

// Returns the shared table itself, not a copy: its contents change when another profile is bound.
const int *CategoryStartTable()
{
    EnsureStarts();
    return gStarts;
}

// A missing table or a row out of range gives an empty string, never null, so the result can go
// straight into a title or a comparison.
const char *BuiltinPresetName(int row)
{
    const BuiltinPresets *presets = Presets();
    if (!presets || row < 0 || row >= presets->count)
        return "";
    return WindowsTextOf(gGerman ? presets->rows[row].german : presets->rows[row].english);
}

const char *PresetCategoryName(int category)
{
    const BuiltinPresets *presets = Presets();
    if (!presets || category < 0 || category >= presets->categoryCount)
        return "";
    return WindowsTextOf(gGerman ? presets->categories[category].german : presets->categories[category].english);
}

const char *GradColourName(int colour)
{
    const BuiltinPresets *presets = Presets();
    const GradPresetRules *grad = presets ? presets->grad : nullptr;
    if (!grad || colour < 0 || colour >= grad->colourCount)
        return "";
    return WindowsTextOf(gGerman ? grad->colours[colour].german : grad->colours[colour].english);
}

const char *GradVariantName(int variant)
{
    const BuiltinPresets *presets = Presets();
    const GradPresetRules *grad = presets ? presets->grad : nullptr;
    if (!grad || variant < 0 || variant >= grad->variantCount)
        return "";
    return WindowsTextOf(gGerman ? grad->variants[variant].german : grad->variants[variant].english);
}

// Takes the last category that starts at or before the row. With starts 0, 12 and 30, row 15
// belongs to category 1. Returns -1 for a row that does not exist.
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

// Returns 0 only when there is no such row. With combine set, the current settings stay and the
// preset is laid over them.
int ApplyBuiltinPreset(int row, int combine)
{
    const EffectsProfile &profile = BoundEffectsProfile();
    const BuiltinPresets *presets = Presets();
    if (!presets || row < 0 || row >= presets->count)
        return 0;
    const BuiltinApplyRules &rules = *presets->apply;
    const int *v = presets->rows[row].values;
    const int records = v[0];
    // A negative record count marks a preset that does nothing but put the controls back to their
    // defaults.
    if (records < 0) {
        if (!gThumbnailMode)
            ResetControlsToDefaults(0);
        return 1;
    }
    // Presets of the mask category leave the other settings alone even without combine.
    if (!gThumbnailMode && !combine && GetPresetCategory(row) != presets->maskCategory)
        ResetControlsToDefaults(0);

    // Reading starts after the record count. The row 2, 5, 2, 10, 20, 8, 1, 30 holds two records:
    // group 5 with 10 and 20, then group 8 with 30; the position moves from 1 to 5 to 8.
    int at = 1, firstGroup = -1, lastGroup = -1;
    for (int r = 0; r < records; r++) {
        if (at + 2 > BUILTIN_PRESET_INTS)
            break;
        const int group = v[at], count = v[at + 1];
        const int *values = v + at + 2;
        // A count that is negative or reaches past the end of the row stops the walk before any of
        // its values are read.
        if (count < 0 || at + 2 + count > BUILTIN_PRESET_INTS)
            break;
        // Moves on before the group is looked up, so that a group unknown to this profile is
        // skipped and the next record is still found.
        at += 2 + count;
        const EffectGroupRow *g = GetEffectGroup(profile, group);
        if (!g)
            continue;
        if (firstGroup < 0)
            firstGroup = group;
        lastGroup = group;
        if (!gThumbnailMode && IsSelectionGroup(rules, group)) {
            // A selection group starts from a reset table and default tolerances, because a record
            // may bring values for only some of the slots.
            ResetSelectiveTable();
            for (int s = 0; s < 7; s++)
                PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, s, SELECTION_TOLERANCE_COLUMN, 0, SELECTION_TOLERANCE_DEFAULT);
            SetControlValue(97, 0);
            SetControlValue(40, 0);
        }
        // Splits the record: values up to the number of saved controls go to those controls, the
        // rest are extras. With 9 controls and 12 values, 3 are extras.
        const int saved = count < g->saved.count ? count : g->saved.count;
        // The Tone group's link box: a record whose two linked values differ switches it off.
        const int a = rules.linkedFirst, b = rules.linkedSecond;
        if (!gThumbnailMode && group == rules.toneGroup && saved > a && saved > b &&
            GetControlValue(rules.toneLink) != 0 && values[a] != values[b]) {
            SetControlValue(rules.toneLink, 0);
            DispatchControlEvent(rules.toneLink, EV_COMMAND, 1);
        }
        for (int i = 0; i < saved; i++)
            if (values[i] != BUILTIN_PRESET_KEEP)
                SetPresetControl(rules, group, g->saved.ids[i], values[i]);
        ApplyExtraValues(group, values + saved, count - saved);
    }
    // The steps below only bring the window up to date, so a thumbnail is finished here.
    if (gThumbnailMode)
        return 1;

    const EffectsWindow *window = profile.window;
    if (window && GetControlValue(window->mainTab) == window->pages.main)
        DispatchControlEvent(EC_CURVE, EV_DRAW, 0);
    if (GetControlValue(EC_MODE) != MODE_PHOTOGRAPHY)
        SelectInCategoryCombo(*presets, row);
    SetFilterWindowTitleFormatted("%s - Last Preset: %s", profile.title, BuiltinPresetName(row));
    if (firstGroup >= 0 && rules.showsGroup) {
        // Advanced Plus opens the first group the preset touched, while the other modes set the
        // group combo to the last one.
        if (GetControlValue(EC_MODE) == MODE_ADVANCED_PLUS) {
            if (profile.groups && profile.groups->SelectGroup)
                profile.groups->SelectGroup(firstGroup, 0);
        } else {
            SetControlValue(EC_GROUP_COMBO, MapGroupListIndex(lastGroup, 1));
        }
    }
    return 1;
}

// Colour 0 applies the "None" row and ends there, whatever the variant. A colour out of range
// applies no row, so only the direction changes. Each row is applied with combine set, which keeps
// the other effects.
int ApplyGradPreset(int colour, int variant)
{
    const BuiltinPresets *presets = Presets();
    const GradPresetRules *grad = presets ? presets->grad : nullptr;
    if (!grad)
        return 0;
    const int none = CategoryStartTable()[grad->category];
    if (colour == 0) {
        ApplyBuiltinPreset(none, 1);
        return 1;
    }
    if (colour > 0 && colour < grad->colourCount)
        ApplyBuiltinPreset(none + 2 * colour, 1);   // the colour's Out row
    const EffectGroupRow *g = GetEffectGroup(BoundEffectsProfile(), grad->group);
    if (variant < 0 || variant >= grad->variantCount || !g || g->saved.count < GRAD_VARIANT_CONTROLS)
        return 1;
    // a two-colour Grad stays two-coloured: Up..Right become Linear Two Colors (2), Out..Reflector
    // Circular Two Colors (6)
    const int type = GetControlValue(grad->typeControl);
    // The offset goes only to the type control, on top of the type in the variant table: 2 for the
    // first four variants, 1 for the later ones. A type other than 2 or 6 adds nothing.
    const int t = type == 2 || type == 6 ? (variant <= 3 ? 2 : 1) : 0;
    for (int i = 0; i < GRAD_VARIANT_CONTROLS; i++) {
        const int n = g->saved.ids[i];
        SetControlValue(n, grad->variantTable[variant][i] + (n == grad->typeControl ? t : 0));
    }
    // the colour's row showed its own direction (Out) in the variant combo: it shows the one
    // applied; the Grad's sheet shows the controls and colour boxes of its new type
    if (!gThumbnailMode) {
        SetControlValue(grad->variantCombo, variant);
        DispatchControlEvent(grad->typeControl, EV_COMMAND, type);
    }
    return 1;
}
