// The Mode switch (control 0): Easy (the preset list only), Quick Edit (a compact panel of a
// few sliders gathered from several pages), Photography (the quick preset combos), Advanced
// (all pages of the main tab) and Advanced+ (the preset page and the group panel). The command
// rearranges the tools, the main tab, the sheets and the places of the Quick Edit panel from
// the Mode on screen to the new one, keeping every setting.
//
// The Quick Edit panel's heights are taken from where its controls rest in the other Modes
// (their home place, or the place they had before the panel first gathered them), never by
// moving them from wherever they stand, and a control is moved sideways only when the panel
// takes it and when it gives it back: so any sequence of Mode changes (also a Mode command
// repeated before the window shows, or a Quick Edit entered from the group panel) leaves every
// control where that Mode puts it. Sideways the controls keep following the window's width.
// A control that one of the panel's own commands places first (a slider moved by merging its
// pair) rests where that command put it. When the panel's commands change a setting (a merged
// pair takes one value), the preview is rendered again.
#include "products/effects/window/effects_texts.h"
#include "products/effects/window/effects_layout_commands.h"
#include "products/effects/window/effects_concerns.h"
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_neighbours.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/window/effects_window_state.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_command_data.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_groups.h"
#include "products/effects/effects_profile.h"
#include "products/effects/effects_state.h"
#include "products/effects/effects_tools.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/window_layout.h"

#include <string.h>
#include <string>
#include <vector>

namespace {

enum {
    SHOWN = -1,
    HIDDEN = 0,
    TIMER_THUMBNAILS = 3,
    ICON_VIEW = 0,
    QUICK_SELECT_DY = 76,   // the Select page's part of the Quick Edit panel moves down this far
    FIRST_CATEGORY_WITH_ROWS = 3,
    NO_PLACE = -0x7fffffff,
};

// The Select page's part of the Quick Edit panel: the swatches, the preset arrow, the sub-tab
// and the eyedropper option (the sliders on the sub-tab's sheets move with them).
const int kSelectSwatches[] = {219, 220, 221, 222, 223, 224, 225, 226};
const int kSelectPresetArrow = 161;
const int kSelectBars[] = {EC_SELECT_SHEETS, 360};
const int COLORKEY_SHEET = 2;

// The quick preset combos and their More links (Photography Mode).
const int kQuickCombos[] = {170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182,
                            189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200};
// The group panel's combo and its Prev and Next buttons (Advanced+ Mode).
const int kGroupPanelControls[] = {EC_GROUP_COMBO, 305, 306};
const int kFx1Bar = 354;

int gAppliedMode = MODE_ADVANCED;
// Where the controls without a home place rest outside Quick Edit (NO_PLACE: not yet known),
// and the sideways move of each control that the panel holds now; the controls that rest
// where the panel's commands left them.
int gRestY[CONTROL_SLOTS];
int gGatheredDx[CONTROL_SLOTS];
bool gGathered[CONTROL_SLOTS];
bool gRestFromPlace[CONTROL_SLOTS];
bool gRestCleared;

int Value(int n)
{
    return GetControlValue(n);
}

bool HasHomePlace(const EffectsProfile &profile, int n)
{
    if (gRestFromPlace[n])
        return false;
    const EffectsControl *c = FindEffectsControl(*profile.window, n);
    return c && (c->row.flags & CTF_HOME);
}

// Notes where a control without a home place stands, the first time the panel gathers it.
void NoteRest(const EffectsProfile &profile, int n)
{
    if (n < 0 || n >= CONTROL_SLOTS || HasHomePlace(profile, n) || gRestY[n] != NO_PLACE)
        return;
    gRestY[n] = GetControlPosition(n, 1);
}

// Places a control dy below where it rests. Heights are the window's own; sideways the
// controls follow the window's width, so x is moved only by the panel's own shift.
void PlaceFromRest(const EffectsProfile &profile, int n, int dy)
{
    if (n < 0 || n >= CONTROL_SLOTS)
        return;
    const int y = HasHomePlace(profile, n) ? GetControlHomeRect(n, 1) : gRestY[n];
    if (y != NO_PLACE)
        SetControlPosition(n, -1, y + dy, -1, -1);
}

void ShiftSideways(int n, int dx)
{
    if (dx)
        SetControlPosition(n, GetControlPosition(n, 0) + dx, -1, -1, -1);
}

// Gathers control n on the panel: off its sheet, shown, placed. fromPlace: it rests where it
// stands now (noted each time the panel takes it from there).
void Gather(const EffectsProfile &profile, int n, int dx, int dy, bool show = true, bool fromPlace = false)
{
    if (n < 0 || n >= CONTROL_SLOTS)
        return;
    if (fromPlace) {
        gRestFromPlace[n] = true;
        if (!gGathered[n])
            gRestY[n] = GetControlPosition(n, 1);
    }
    NoteRest(profile, n);
    PutControlOnSheet(n, -1, -1);
    if (show)
        SetControlState(n, SHOWN);
    PlaceFromRest(profile, n, dy);
    if (!gGathered[n]) {
        ShiftSideways(n, dx);
        gGathered[n] = true;
        gGatheredDx[n] = dx;
    }
}

// Puts control n back on its home sheet where it rests.
void Return(const EffectsProfile &profile, int n)
{
    if (n < 0 || n >= CONTROL_SLOTS)
        return;
    PutControlOnSheet(n, GetHomeSheet(n, 0), GetHomeSheet(n, 1));
    PlaceFromRest(profile, n, 0);
    if (gGathered[n]) {
        ShiftSideways(n, -gGatheredDx[n]);
        gGathered[n] = false;
    }
}

// The members of the Select sub-tab's sheets.
template <typename Fn>
void ForEachSelectSheetMember(Fn fn)
{
    for (int n = 0; n < CONTROL_SLOTS; n++)
        if (GetSheetOwner(n, 0) == EC_SELECT_SHEETS)
            fn(n);
}

// The main tab's pages as one text ("Preset\FX1\..." as the language files give it). While the
// short texts hold no such row, the Advanced pages come from the tab's caption row of the
// language shown, Easy's page is its first item, and the other texts are the English ones.
enum TabText { TAB_EASY, TAB_ADVANCED, TAB_GROUP_PANEL };
void SetMainTabText(const EffectsProfile &profile, TabText which)
{
    const EffectsCommandData *data = profile.commands;
    if (!data)
        return;
    const int rows[3] = {data->easyTabRow, data->advancedTabRow, data->groupTabRow};
    const char *english[3] = {data->easyTab, data->advancedTab, data->groupTab};
    std::string items;
    const char *shortText = ShortText(profile, rows[which], nullptr);
    const EffectsControl *tab = FindEffectsControl(*profile.window, profile.window->mainTab);
    if (shortText)
        items = shortText;
    else if (which != TAB_GROUP_PANEL && tab && EffectsCaptionRow(*tab, Value(profile.window->languageCombo) == 1, &items))
        items = which == TAB_EASY ? items.substr(0, items.find('\\')) : items;
    else
        items = english[which] ? english[which] : "";
    for (char &c : items)
        if (c == '\\')
            c = '\n';
    SetControlText(profile.window->mainTab, items.c_str());
}

void HideAndShow(int n)
{
    SetControlState(n, HIDDEN);
    SetControlState(n, SHOWN);
}

void SelectGroupOf(const EffectsProfile &profile, int group, int switchTabs)
{
    if (profile.groups && profile.groups->SelectGroup)
        profile.groups->SelectGroup(group, switchTabs);
}

// ------------------------------------------------------------------ the steps

// The preset list keeps its width only where it is seen beside the preview.
void FitPresetList(const EffectsProfile &profile, int m, int p)
{
    const int tab = profile.window->mainTab;
    if (Value(EC_PRESET_PANEL_WIDTH) != 1 || Value(tab) != profile.window->pages.presets)
        return;
    if (m == MODE_QUICK_EDIT || m == MODE_PHOTOGRAPHY)
        TogglePresetPanel(0, MARK_APPLY_AGAIN);
    else if ((m == MODE_ADVANCED || m == MODE_ADVANCED_PLUS) && p != MODE_EASY)
        TogglePresetPanel(1, MARK_APPLY_AGAIN);
}

void GreyCrossAndBrush()
{
    SetControlImage(EC_CROSS_TOOL, "cross2_grey.bmp", 66);
    SetControlImage(EC_BRUSH_TOOL, "brush2_grey.bmp", 66);
}

void BackToHand()
{
    if (gActiveTool != TOOL_HAND && gActiveTool != TOOL_SPLIT) {
        gActiveTool = TOOL_HAND;
        DispatchControlEvent(EC_HAND_TOOL, EV_COMMAND, 0);
    }
}

// The tools that the Mode offers.
void OfferTools(const EffectsProfile &profile, int m)
{
    if (m == MODE_EASY || m == MODE_PHOTOGRAPHY) {
        BackToHand();
        SetHandEyedropperIcons(EC_EYEDROPPER_TOOL, 2, 1);
        GreyCrossAndBrush();
    } else if (m == MODE_QUICK_EDIT) {
        const EffectsCommandData *data = profile.commands;
        if (gActiveTool == TOOL_EYEDROPPER) {
            // only the Select page's targets: the one of the sheet shown
            const int target = Value(EC_EYEDROPPER_TOOL);
            if (data && (target < data->selectTargetFirst || target >= data->selectTargetFirst + data->selectTargetCount))
                SetControlValue(EC_EYEDROPPER_TOOL, data->selectTargetFirst + Value(EC_SELECT_SHEETS));
        } else {
            BackToHand();
            SetHandEyedropperIcons(EC_EYEDROPPER_TOOL, 0, 1);
        }
        GreyCrossAndBrush();
    } else {
        DispatchControlEvent(EC_HAND_TOOL + gActiveTool, EV_COMMAND, 0);
    }
}

// Easy Mode: the main tab shows the Presets page alone, and the quick panel below the list the
// first controls of the chosen preset (or the category's first preset).
void LayOutEasy(const EffectsProfile &profile)
{
    const int tab = profile.window->mainTab;
    const int r = GetSelectedPreset();
    const int t = Value(tab);
    SetControlValue(tab, profile.window->pages.presets);
    SetMainTabText(profile, TAB_EASY);
    if (t != profile.window->pages.presets)
        DispatchControlEvent(tab, EV_COMMAND, 0);
    const int filter = GetCategoryFilter();
    if (filter >= FIRST_CATEGORY_WITH_ROWS && filter < PRESET_CATEGORIES)
        LayoutGroupPanel(CategoryStartTable()[filter] + 1);
    else
        LayoutGroupPanel(r > 0 ? r : 0);
    HideAndShow(tab);
}

bool IsMove(const QuickEditStep &s)
{
    return s.value == QUICK_EDIT_MOVE || s.value == QUICK_EDIT_MOVE_FROM_PLACE;
}

void EnterQuickEdit(const EffectsProfile &profile, int p)
{
    SetControlState(profile.window->mainTab, HIDDEN);
    if (const EffectsCommandData *data = profile.commands) {
        for (int i = 0; i < data->quickEditCount; i++) {
            const QuickEditStep &s = data->quickEdit[i];
            if (IsMove(s)) {
                Gather(profile, s.control, s.dx, s.dy, true, s.value == QUICK_EDIT_MOVE_FROM_PLACE);
            } else {
                SetControlValue(s.control, s.value);
                DispatchControlEvent(s.control, EV_COMMAND, 0);
            }
        }
    }
    // the Select page's part, always on its Tonal layout
    if (Value(EC_SELECT_CONTROLS) != 0) {
        SetControlValue(EC_SELECT_CONTROLS, 0);
        DispatchControlEvent(EC_SELECT_CONTROLS, EV_COMMAND, 0);
    }
    for (int n : kSelectSwatches) {
        const bool noGrayRow = n == EC_GRAY_MARKER && Value(EC_SELECT_SHEETS) == COLORKEY_SHEET;
        Gather(profile, n, 0, QUICK_SELECT_DY, !noGrayRow);
        if (noGrayRow)
            SetControlState(n, HIDDEN);
    }
    Gather(profile, kSelectPresetArrow, -3, QUICK_SELECT_DY);
    for (int n : kSelectBars)
        Gather(profile, n, 0, QUICK_SELECT_DY);
    if (p == MODE_ADVANCED_PLUS)
        RestoreGroupPanelControls(profile);
    ForEachSelectSheetMember([&](int n) {
        NoteRest(profile, n);
        PlaceFromRest(profile, n, QUICK_SELECT_DY);
    });
}

void LeaveQuickEdit(const EffectsProfile &profile)
{
    if (const EffectsCommandData *data = profile.commands)
        for (int i = 0; i < data->quickEditCount; i++)
            if (IsMove(data->quickEdit[i]))
                Return(profile, data->quickEdit[i].control);
    if (Value(EC_SELECT_CONTROLS) == 1) {
        SetControlValue(EC_SELECT_CONTROLS, 0);
        DispatchControlEvent(EC_SELECT_CONTROLS, EV_COMMAND, 0);
    }
    for (int n : kSelectSwatches)
        Return(profile, n);
    Return(profile, kSelectPresetArrow);
    for (int n : kSelectBars)
        Return(profile, n);
    ForEachSelectSheetMember([&](int n) { PlaceFromRest(profile, n, 0); });
}

void LayOutAdvancedPlus(const EffectsProfile &profile, int p)
{
    const int tab = profile.window->mainTab;
    const int s = Value(tab), t = Value(EC_GROUP_COMBO);
    SetControlState(kFx1Bar, HIDDEN);
    FillGroupCombo(EC_GROUP_COMBO);
    if (p == MODE_ADVANCED) {
        const int g = GroupForPresetMenu(MODE_ADVANCED, -1);
        if (g >= 0)
            SetControlValue(EC_GROUP_COMBO, MapGroupListIndex(g, 1));
    } else {
        SetControlValue(EC_GROUP_COMBO, t);
    }
    SetStates(kGroupPanelControls, SHOWN);
    SelectGroupOf(profile, MapGroupListIndex(Value(EC_GROUP_COMBO), 0), 0);
    SetMainTabText(profile, TAB_GROUP_PANEL);
    if (s >= 1) {
        SetControlValue(tab, 1);
        DispatchControlEvent(tab, EV_COMMAND, 0);
    }
    HideAndShow(tab);
}

// Modes 0..3; true when the thumbnails' step follows directly (Advanced).
bool LayOutWithoutGroupPanel(const EffectsProfile &profile, int m, int p)
{
    const int tab = profile.window->mainTab;
    if (p == MODE_ADVANCED_PLUS) {
        RestoreGroupPanelControls(profile);
        SetStates(kGroupPanelControls, HIDDEN);
        SetControlState(kFx1Bar, SHOWN);
        if (m == MODE_QUICK_EDIT || m == MODE_PHOTOGRAPHY)
            SetControlState(tab, HIDDEN);
    }
    if (m != MODE_ADVANCED)
        return false;
    const int s = Value(tab);
    SetMainTabText(profile, TAB_ADVANCED);
    if (p == MODE_ADVANCED_PLUS && s >= 1) {
        const int g = GroupForPresetMenu(MODE_ADVANCED_PLUS, -1);
        if (g >= 0)
            SelectGroupOf(profile, g, 1);
        HideAndShow(tab);
    } else {
        SetControlState(tab, HIDDEN);
        SetControlValue(tab, s);
        SetControlState(tab, SHOWN);
    }
    return true;
}

void BuildThumbnailsAfterPanelModes(FilterState *state, const EffectsProfile &profile, int p)
{
    if ((p == MODE_QUICK_EDIT || p == MODE_PHOTOGRAPHY) && state->previewFlag && !PresetThumbnailsExist(profile) &&
        GetListViewMode(EC_PRESET_LIST) == ICON_VIEW)
        DispatchControlEvent(TIMER_THUMBNAILS, EV_TIMER, 0);
}

} // namespace

int GetAppliedMode()
{
    return gAppliedMode;
}

void ResetModeLayout()
{
    gAppliedMode = MODE_ADVANCED;
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        gRestY[n] = NO_PLACE;
        gGathered[n] = false;
        gGatheredDx[n] = 0;
        gRestFromPlace[n] = false;
    }
    gRestCleared = true;
}

int ModeCommand(FilterState *state, const EffectsProfile &profile, int control, int)
{
    const int m = Value(control), p = gAppliedMode;
    if (m == p && gFilterWindow.firstShown)
        return 1;
    if (!gRestCleared)
        ResetModeLayout();
    const int tab = profile.window->mainTab;
    FitPresetList(profile, m, p);
    OfferTools(profile, m);
    bool skipToEnd = false, settingsChanged = false;
    if (m == MODE_EASY) {
        LayOutEasy(profile);
    } else {
        if (p == MODE_EASY) {
            LayoutGroupPanel(-1);
            SetControlState(tab, HIDDEN);
        }
        if (m == MODE_QUICK_EDIT) {
            std::vector<int> before(SETTINGS_ROWS), after(SETTINGS_ROWS);
            CaptureSettingsState(before.data());
            EnterQuickEdit(profile, p);
            CaptureSettingsState(after.data());
            settingsChanged = before != after;
        }
    }
    if (p == MODE_QUICK_EDIT && m != MODE_QUICK_EDIT)
        LeaveQuickEdit(profile);
    SetStates(kQuickCombos, m == MODE_PHOTOGRAPHY ? SHOWN : HIDDEN);
    bool thumbnailsNext = false;
    if (m == MODE_ADVANCED_PLUS) {
        LayOutAdvancedPlus(profile, p);
    } else {
        thumbnailsNext = LayOutWithoutGroupPanel(profile, m, p);
    }
    if (!thumbnailsNext && p == MODE_ADVANCED) {
        if (m == MODE_EASY || m == MODE_ADVANCED_PLUS)
            skipToEnd = true;
        else if (m == MODE_QUICK_EDIT || m == MODE_PHOTOGRAPHY)
            SetControlState(tab, HIDDEN);
    }
    if (!skipToEnd)
        BuildThumbnailsAfterPanelModes(state, profile, p);
    gAppliedMode = m;
    if (settingsChanged && gFilterWindow.firstShown)
        UpdatePreview();
    return 1;
}
