// The commands of the controls around the preset list, the two tab panels and the settings
// history of the effects products: applying a preset from the list, folding and filtering
// the list, widening it, swapping the main and info tabs, the histogram options, the preview
// background colour, the reset source, the three preview slots, undo and redo, and stepping
// through the effect groups.
#include "products/effects/window/effects_view_commands.h"
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_menus.h"
#include "products/effects/window/effects_neighbours.h"
#include "products/effects/window/effects_ok_cancel.h"
#include "products/effects/window/effects_texts.h"
#include "products/effects/window/effects_view_rules.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/window/effects_window_state.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_preset_files.h"
#include "products/effects/effects_profile.h"
#include "products/effects/effects_state.h"
#include "framework/common_dialogs.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/menus.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/skins.h"
#include "framework/utilities.h"
#include "framework/window_layout.h"
#include "host/run_host.h"
#include "host/views.h"
#include "imaging/arrays.h"
#include "imaging/pixels.h"

#include <stdio.h>
#include <string.h>

namespace {

// Each command takes its input from the live control values, acts on the settings, lists or
// layout, and then redraws the parts that depend on them. The control values are the shared state,
// so a command that steps or toggles writes the new value first and derives the rest from it. The
// argument previous carries either the value the control had before the change or a mark asking
// for the present value to be applied again. Helpers at the top measure and move whole blocks of
// controls for the panel swap and redraw the list and histogram. Loading a preset also records its
// folder and name in gLastPresetFolder and gLastPresetName.
enum {
    ARRAY_PRESET_FILES = 30,       // the user's preset files, one full path a row
    CATEGORY_GROUPS = 22,          // the category groups of the preset list
    LIST_STATE_HIDDEN = 0,
    LIST_STATE_SHOWN = -1,
    STATE_DISABLED = 1,
    // short texts
    TEXT_DEFAULT_SETTINGS = 139,   // 139..142 the four reset sources
    TEXT_DEFINE_OWN_DEFAULTS = 143,
    TEXT_CHOOSE_COLOUR = 153,
    TEXT_PRESET_OPEN_FAILED = 157,
    // the background menu
    BACKGROUND_RESET = 1,
    BACKGROUND_CHOOSE = 9,
    // the reset source menu
    SOURCE_COUNT = 4,
    SOURCE_DEFINE_OWN_DEFAULTS = 6,
    // the info tab's pages
    INFO_HELP_PAGE = 0,
    INFO_NAVIGATOR_PAGE = 1,
    INFO_HISTO_PAGE = 2,
};

// The separator rows of the category combo.
const int kCategorySeparators[] = {1, 5, 18};

int Value(int n)
{
    return GetControlValue(n);
}

// True when previous holds a mark instead of an earlier value; a toggle must then leave its value
// alone and only apply it.
bool Marker(int previous)
{
    return previous == MARK_APPLY_AGAIN || previous == MARK_APPLY_QUIETLY;
}

const EffectsPages &Pages(const EffectsProfile &profile)
{
    return profile.window->pages;
}

// The list is hidden and shown again, so that it repaints whole.
void ReshowPresetList()
{
    SetControlState(EC_PRESET_LIST, LIST_STATE_HIDDEN);
    SetControlState(EC_PRESET_LIST, LIST_STATE_SHOWN);
}

// The histogram data again for the options, drawn on the main tab's colour.
void RecomputeHistogram()
{
    // The data array is filled before it is drawn, and both calls get the same zoom value, so the
    // drawing matches the data.
    ComputeHistograms(ARRAY_HISTOGRAM_DATA, Value(EC_HISTOGRAM_ZOOM), Value(EC_HISTOGRAM_NO_GAPS));
    SetControlBackColor(EC_HISTOGRAM, GetControlBackColor(EC_MAIN_TAB));
    DrawHistogram(ARRAY_HISTOGRAM_DATA, EC_HISTOGRAM, Value(EC_HISTOGRAM_CHANNEL), Value(EC_HISTOGRAM_STYLE), -1, -1,
                  0, -1, 0, Value(EC_HISTOGRAM_ZOOM));
}

// ------------------------------------------------------------------ the panel swap

bool InMainBlock(const EffectsProfile &profile, int n)
{
    // Membership comes from three sources: fixed number ranges, the owner of the sheet the control
    // sits on, and in Quick Edit the profile's own list. A new control that belongs to the main
    // panel must be reached by one of them, or it stays behind when the panels swap.
    static const int kOwners[] = {EC_MAIN_TAB, 352, 353, 354, 355, 356, EC_MAIN_COLOUR_SHEETS, EC_MAIN_RGB_SHEETS};
    if (n == EC_MAIN_TAB || (n >= 170 && n <= 182) || (n >= 189 && n <= 200) || (n >= 219 && n <= 226) || n == 360)
        return true;
    const int owner = GetSheetOwner(n, 0);
    for (int o : kOwners)
        if (owner == o)
            return true;
    // The profile's list ends at its first negative number; without that end mark the loop would
    // run past the array.
    if (Value(EC_MODE) == MODE_QUICK_EDIT && profile.view && profile.view->quickEditMainBlock)
        for (const int *q = profile.view->quickEditMainBlock; *q >= 0; q++)
            if (*q == n)
                return true;
    return false;
}

bool InInfoBlock(int n)
{
    return n == EC_INFO_TAB || n == EC_PANEL_ORDER || GetSheetOwner(n, 0) == EC_INFO_TAB;
}

// Position index 1 is the top and 3 the height, so a control at top 40 with height 12 ends at 52.
int Bottom(int n)
{
    return GetControlPosition(n, 1) + GetControlPosition(n, 3);
}

// Moves every control of a block down by d dialog units (each once, measured first) and
// gives it the anchors when they are not 0.
void MoveBlock(const EffectsProfile &profile, bool info, int d, int anchors)
{
    // The arrays are static and refilled on every call, so two calls must not overlap.
    static int ys[CONTROL_SLOTS];
    static bool member[CONTROL_SLOTS];
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        // Membership and tops are all settled before anything moves, so a move that shifted other
        // controls too could not make a later one be measured wrongly.
        member[n] = GetUsedControl(n) && (info ? InInfoBlock(n) : InMainBlock(profile, n));
        ys[n] = member[n] ? GetControlPosition(n, 1) : 0;
    }
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        if (!member[n])
            continue;
        // A negative d moves the block up. With d 0 the positions are left alone, but the anchors
        // below are still set.
        if (d != 0)
            SetControlPosition(n, -1, ys[n] + d, -1, -1);
        if (anchors)
            SetControlAnchor(n, anchors);
    }
}

} // namespace

// ------------------------------------------------------------------ preset list

// Whether a key that moves the list's focused item is down: the list reports every change of
// its focused item, also those of a refill, and only the user's own move applies a preset.
bool ListNavigationKeyDown()
{
    // These are the keys that move the focus in a list view; a negative key state means the key is
    // down.
    static const int kKeys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_PRIOR, VK_NEXT};
    for (int key : kKeys)
        if (QueryKeyState(key) < 0)
            return true;
    return false;
}

// A negative row from GetSelectedPreset means the selection is one of the user's own files;
// otherwise the row names a built-in preset. Returns 1 when nothing is to be applied, and 0 once a
// preset has been tried, even if its file failed to open.
int PresetListCommand(FilterState *state, const EffectsProfile &profile, int, int)
{
    const int item = Value(EC_PRESET_LIST);
    if (item < 0)
        return 1;
    // Only the item-changed notification is filtered by the keys; other events that reach this
    // command go on to apply the selection.
    if (state->currentEvent.message == WM_NOTIFY && state->currentEvent.extraValue == (int)LVN_ITEMCHANGED &&
        !ListNavigationKeyDown())
        return 1;
    const int row = GetSelectedPreset();
    // Holding Ctrl has the same effect as switching the combine control on, for this one preset.
    const int combine = QueryKeyState(VK_CONTROL) < 0 || Value(EC_COMBINE) ? 1 : 0;
    const bool easy = Value(EC_MODE) == MODE_EASY;
    if (row < 0) {
        // Own presets are items 1 to gOwnPresetCount, while the array rows start at 0: item 3
        // reads row 2. The check keeps item 0 and items beyond the count from reading outside the
        // rows.
        if (item < 1 || item > gOwnPresetCount)
            return 1;
        char path[PATH_CHARS];
        snprintf(path, sizeof path, "%s", GetArrayText(ARRAY_PRESET_FILES, item - 1));
        // Folder and name are remembered only after a successful load, so a failure leaves those
        // of the last preset that opened.
        if (LoadPresetFile(path, combine)) {
            char folder[PATH_CHARS], title[PRESET_NAME_CHARS];
            if (GetFolderOfPath(path, folder))
                snprintf(gLastPresetFolder, sizeof gLastPresetFolder, "%s", folder);
            // The plain file name stands in when no title can be had from the path.
            if (!GetFileTitleOfPath(path, title))
                GetFileNameOfPath(path, title);
            snprintf(gLastPresetName, sizeof gLastPresetName, "%s", title);
        } else {
            ShowErrorBox("%s", ShortText(profile, TEXT_PRESET_OPEN_FAILED, "Failed to open preset file."));
        }
        if (easy)
            LayoutGroupPanel(0);
    } else {
        // A built-in preset has no file of its own, so the remembered folder becomes the product's
        // preset folder.
        ApplyBuiltinPreset(row, combine);
        GetEffectsPresetFolder(profile, IsLightroomEdition(), gLastPresetFolder, sizeof gLastPresetFolder);
        snprintf(gLastPresetName, sizeof gLastPresetName, "%s", BuiltinPresetName(row));
        if (easy)
            LayoutGroupPanel(row);
    }
    return 0;
}

int FoldButtonCommand(FilterState *, const EffectsProfile &, int, int)
{
    // The button's text is the only record of the fold state: "-" folds all the groups and becomes
    // "+", and any other text unfolds them and becomes "-".
    const bool fold = strcmp(GetControlText(EC_PRESET_FILTER_BUTTON), "-") == 0;
    for (int g = 0; g < CATEGORY_GROUPS; g++)
        SetListViewGroupState(EC_PRESET_LIST, g, fold ? 1 : 0);
    SetControlText(EC_PRESET_FILTER_BUTTON, fold ? "+" : "-");
    ReshowPresetList();
    return 0;
}

int PresetPanelCommand(FilterState *, const EffectsProfile &, int, int previous)
{
    // A click flips the width value between 0 and 1; a marked call skips this, since flipping
    // would undo the state it is meant to apply.
    if (!Marker(previous))
        SetControlValue(EC_PRESET_PANEL_WIDTH, Value(EC_PRESET_PANEL_WIDTH) ? 0 : 1);
    TogglePresetPanel(Value(EC_PRESET_PANEL_WIDTH), previous);
    return 1;
}

int CategoryCommand(FilterState *, const EffectsProfile &, int, int previous)
{
    int v = Value(EC_CATEGORY_COMBO);
    for (int s : kCategorySeparators)
        if (v == s) {
            // Coming from the row just below means travel is upwards, so the separator is passed
            // upwards; all other moves go down. From 6 to 5 gives 4, from 4 to 5 gives 6, and a
            // jump from 10 to 5 also gives 6.
            v = v == previous - 1 ? v - 1 : v + 1;
            SetControlValue(EC_CATEGORY_COMBO, v);
            break;
        }
    // The fold states are saved on leaving row 0, and before FillPresetList rebuilds the list they
    // are read from.
    if (previous == 0 && v != 0)
        SaveListGroupStates();
    FillPresetList(EC_PRESET_LIST);
    // Folding is offered only on row 0; with another category chosen the button is disabled.
    SetControlState(EC_PRESET_FILTER_BUTTON, v == 0 ? LIST_STATE_SHOWN : STATE_DISABLED);
    if (Value(EC_MODE) == MODE_EASY) {
        const int category = GetCategoryFilter();
        const BuiltinPresets *presets = GetBuiltinPresets(RunningProfile());
        // Easy mode lays out the panel for the first preset of the category. The table's starts
        // count from 0 and the rows from 1, so a start of 12 gives row 13. Without a valid
        // category or presets it stays at row 1.
        int row = 1;
        if (category >= 0 && presets && category < presets->categoryCount)
            row = CategoryStartTable()[category] + 1;
        LayoutGroupPanel(row);
    }
    return 1;
}

// ------------------------------------------------------------------ the two tab panels

int PanelOrderCommand(FilterState *, const EffectsProfile &profile, int, int previous)
{
    // Only MARK_APPLY_AGAIN keeps the order as it is; other values of previous flip it.
    if (previous != MARK_APPLY_AGAIN)
        SetControlValue(EC_PANEL_ORDER, Value(EC_PANEL_ORDER) ? 0 : 1);
    const EffectsPages &pages = Pages(profile);
    if (Value(EC_PANEL_ORDER)) {
        SetControlImage(EC_PANEL_ORDER, "arrow_down.bmp", 66);
        // The upper block has to move first, because the lower one is placed against its new
        // bottom. With Reset ending at 40 and an info tab of height 60 at top 200, the info block
        // moves by -157 to 43 and ends at 103, so the main tab goes to 107.
        MoveBlock(profile, true, Bottom(EC_RESET) + 3 - GetControlPosition(EC_INFO_TAB, 1), AF_RIGHT | AF_TOP);
        MoveBlock(profile, false, Bottom(EC_INFO_TAB) + 4 - GetControlPosition(EC_MAIN_TAB, 1), 0);
    } else {
        // back to the places the window starts with: the main tab 2 units below Reset and the
        // info tab 5 below the main tab (the gap LayoutInfoPanel keeps)
        SetControlImage(EC_PANEL_ORDER, "arrow_up.bmp", 66);
        // Here the main block is the upper one, so it moves first and the info block is then
        // measured against it.
        MoveBlock(profile, false, Bottom(EC_RESET) + 2 - GetControlPosition(EC_MAIN_TAB, 1), 0);
        MoveBlock(profile, true, Bottom(EC_MAIN_TAB) + 5 - GetControlPosition(EC_INFO_TAB, 1),
                  Value(EC_MAIN_TAB) == pages.presets ? AF_RIGHT | AF_BOTTOM : 0);
    }
    RedrawControl(EC_MAIN_TAB, 0);
    RedrawControl(EC_INFO_TAB, 0);
    if (Value(EC_INFO_TAB) == INFO_HELP_PAGE) {
        RedrawControl(EC_HELP_TEXT, 0);
        RedrawControl(EC_HELP_CHECK, 0);
    }
    // Waiting messages, repaints among them, are handled before the navigator or histogram is
    // drawn at its new place.
    PumpMessages();
    if (Value(EC_INFO_TAB) == INFO_NAVIGATOR_PAGE)
        DrawNavigator(EC_NAVIGATOR, profile.navigatorArray);
    else if (Value(EC_INFO_TAB) == INFO_HISTO_PAGE)
        RecomputeHistogram();
    const int page = Value(EC_MAIN_TAB);
    if (page == pages.presets)
        ReshowPresetList();
    else if (page == pages.main)
        DispatchControlEvent(EC_CURVE, EV_DRAW, 0);   // the curve editor in its new place
    const EffectsViewRules *rules = profile.view;
    // The hue bar is drawn only if the profile has one (item 0 or higher), its page or Quick Edit
    // is showing, and its sheet is the selected one.
    if (rules && rules->hueBarSelectItem >= 0 && (page == pages.select || Value(EC_MODE) == MODE_QUICK_EDIT) &&
        Value(EC_SELECT_SHEETS) == rules->hueBarSelectItem)
        DispatchControlEvent(EC_HUE_BAR, EV_DRAW, 0);
    return 0;
}

int HistogramOptionCommand(FilterState *, const EffectsProfile &, int, int)
{
    RecomputeHistogram();
    return 0;
}

// ------------------------------------------------------------------ background and reset source

int BackgroundColourCommand(FilterState *, const EffectsProfile &profile, int, int)
{
    struct Item {
        const char *text;
        int colour;   // -1: computed
    };
    // The menu number is the row's index plus 1, so BACKGROUND_RESET and BACKGROUND_CHOOSE must be
    // changed along with the order of the rows.
    static const Item kItems[] = {
        {"Reset Color", -1},
        {"---", -1},
        {"Black", 0},
        {"Dark Gray", (int)PackRgb(64, 64, 64)},
        {"Mid Gray", (int)PackRgb(128, 128, 128)},
        {"Light Gray", (int)PackRgb(192, 192, 192)},
        {"White", 0xFFFFFF},
        {"---", -1},
        {"Choose Color", -1},
    };
    HMENU menu = CreatePopupMenu();
    for (int i = 0; i < (int)(sizeof kItems / sizeof kItems[0]); i++)
        InsertMenuEntrySimple(menu, i + 1, kItems[i].text, 0, nullptr);
    const int chosen = TrackEffectsMenu(menu, 1, 0, 0, 0);
    DestroyMenu(menu);
    // A menu closed without a choice, or a separator, changes nothing.
    if (chosen < 1 || chosen > (int)(sizeof kItems / sizeof kItems[0]) || strcmp(kItems[chosen - 1].text, "---") == 0)
        return 0;
    int colour = kItems[chosen - 1].colour;
    const COLORREF box = (COLORREF)Value(EC_PREVIEW_BACKGROUND);
    if (chosen == BACKGROUND_RESET) {
        // The skin's colour counts only when a skin is active and its scheme is at least 1;
        // otherwise the window's own colour is used.
        colour = (int)(IsSkinActive() && gParameterBlock->skinScheme >= 1 ? GetSkinPreviewBackColor()
                                                                           : GetFilterWindowColor());
    } else if (chosen == BACKGROUND_CHOOSE) {
        colour = Value(EC_HOST_COLOUR_DIALOG)
                     ? ChooseColorSimple(box, ShortText(profile, TEXT_CHOOSE_COLOUR, "Please choose a color:"))
                     : ChooseColorWithPreview(EC_PREVIEW_BACKGROUND, box, -1, Value(profile.window->languageCombo));
        // -1 means the dialog was cancelled. It cannot be mistaken for a colour, since those run
        // from 0 to 0xFFFFFF.
        if (colour == -1)
            return 1;
    }
    // The control's value, its swatch and the preview's background are set together so that they
    // agree.
    SetControlValue(EC_PREVIEW_BACKGROUND, colour);
    SetControlBackColor(EC_PREVIEW_BACKGROUND, (COLORREF)colour);
    SetControlBackColor(EC_PREVIEW, (COLORREF)colour);
    if (Value(EC_MAIN_TAB) == Pages(profile).main)
        DispatchControlEvent(EC_CURVE, EV_DRAW, 0);
    return 0;
}

int ResetSourceCommand(FilterState *, const EffectsProfile &profile, int, int)
{
    static const char *const kEnglish[SOURCE_COUNT] = {"Default Settings", "Previous Settings", "Own Defaults",
                                                       "Logged Settings"};
    const int button = EC_RESET_SOURCE;
    HMENU menu = CreatePopupMenu();
    // Menu numbers are the source plus 1, because 0 means no choice. The button's value holds the
    // source itself, and that entry is shown checked and as the default.
    for (int s = 0; s < SOURCE_COUNT; s++)
        InsertMenuEntry(menu, s + 1, ShortText(profile, TEXT_DEFAULT_SETTINGS + s, kEnglish[s]),
                        Value(button) == s ? MFS_CHECKED | MFS_DEFAULT : 0, 1, nullptr);
    InsertMenuEntrySimple(menu, 5, "---", 0, nullptr);
    InsertMenuEntrySimple(menu, SOURCE_DEFINE_OWN_DEFAULTS,
                          ShortText(profile, TEXT_DEFINE_OWN_DEFAULTS, "Define Own Defaults"), 0, nullptr);
    // right-aligned below the button
    const int x = GetControlPosition(button, 0) + GetControlPosition(button, 2) + 2;
    const int y = GetControlPosition(button, 1) + GetControlPosition(button, 3) + 2;
    const int chosen = TrackEffectsMenu(menu, 0, x, y, TPM_RIGHTALIGN);
    DestroyMenu(menu);
    if (chosen >= 1 && chosen <= SOURCE_COUNT) {
        SetFilterWindowTitle(profile.title);
        // For example, the third entry runs source 2, the Own Defaults. The button's value is set
        // after the source has run, so the choice stands even if the loaded settings changed it.
        RunPresetCommand(chosen - 1, 0, 0);
        SetControlValue(button, chosen - 1);
        UpdatePreview();
    } else if (chosen == SOURCE_DEFINE_OWN_DEFAULTS) {
        // With choose 1 the command only asks for the preset file; no settings are loaded and the
        // button keeps its source.
        RunPresetCommand(2, 1, 0);
        UpdatePreview();
    }
    return 1;
}

// ------------------------------------------------------------------ slots, undo, groups

int PreviewSlotCommand(FilterState *, const EffectsProfile &profile, int, int previous)
{
    // The settings on screen go into the slot being left before the new slot is restored over
    // them; in the other order they would be lost.
    StoreSettingsSlot(ARRAY_SETTINGS_SLOTS, previous);
    const int slot = Value(EC_PREVIEW_TABS);
    // An empty slot restores nothing, so the current settings carry over as its starting point.
    if (IsSettingsSlotFilled(ARRAY_SETTINGS_SLOTS, slot)) {
        RestoreSettingsSlot(ARRAY_SETTINGS_SLOTS, slot, 0);
        if (Value(EC_INFO_TAB) == INFO_NAVIGATOR_PAGE)
            DrawNavigator(EC_NAVIGATOR, profile.navigatorArray);
        UpdatePreview();
    }
    // Undo starts afresh with each switch, so a step back cannot bring the other slot's settings
    // into this one.
    InitUndo();
    return 1;
}

int UndoRedoCommand(FilterState *, const EffectsProfile &, int control, int)
{
    // Nothing to undo or redo ends the command before the settings or preview are touched.
    if (control == EC_UNDO ? !IsUndoAvailable() : !IsRedoAvailable())
        return 0;
    if (control == EC_UNDO)
        UndoSettings();
    else
        RedoSettings();
    UpdatePreview();
    return 1;
}

int GroupStepCommand(FilterState *, const EffectsProfile &, int control, int)
{
    const int g = Value(EC_GROUP_COMBO);
    // Steps stop at both ends without wrapping: with 8 groups, back does nothing on row 0 and
    // forward nothing on row 7. An empty combo stops both ways.
    if (control == EC_GROUP_PREV ? g < 1 : g >= GetControlItemCount(EC_GROUP_COMBO) - 1)
        return 0;
    SetControlValue(EC_GROUP_COMBO, control == EC_GROUP_PREV ? g - 1 : g + 1);
    // The combo's own command is run with g, the row just left, as its previous value, as if the
    // user had changed the combo.
    DispatchControlEvent(EC_GROUP_COMBO, EV_COMMAND, g);
    return 0;
}
