// The commands of the controls that pick and manage presets beside the preset list: the
// quick preset combos and their "More..." links, the sections' preset arrows, the list's
// options menu (preset files, views, thumbnail sizes, labels), "Reset" and "On Start Up".
#include "products/effects/window/effects_texts.h"
#include "products/effects/window/effects_ok_cancel.h"
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_neighbours.h"
#include "products/effects/window/effects_thumbnails.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/window/effects_window_state.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_preset_lists.h"
#include "products/effects/effects_profile.h"
#include "products/effects/effects_state.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/menus.h"
#include "framework/parameter_block.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"
#include "host/run_host.h"
#include "imaging/arrays.h"

#include <stdio.h>
#include <string.h>
#include <commctrl.h>
#include <windows.h>

namespace {

// Turns choices in the preset controls into changes of the list view, of shared window state and
// of the current settings. The view, size and label choices live together as bits in the value of
// EC_PRESET_LIST_OPTIONS: ListOptionsCommand reads them, builds its menu from them and hands them
// to one helper, which changes the list and writes the new bits back. The collapsed groups and the
// top item are saved before a helper runs, because a refill can lose them. The quick combos go
// from item number, through the lookups of the preset lists, to the row or colour to apply.
enum {
    ON_RESET = 324,
    OWN_DEFAULTS = 2,
    // the view bits of the options button
    BIT_THUMBNAILS = 1 << 0,
    BIT_ICONS = 1 << 1,
    BIT_LIST = 1 << 2,
    BIT_SIZES = 0x1f << 3,
    BIT_SMALL = 1 << 6,
    BIT_VERY_SMALL = 1 << 7,
    BIT_LABELS = 1 << 8,
    THUMBNAIL_LIST_SCROLL = 30,
    MENU_GREYED = 3,
    MENU_CHECKED = 8,
};

// The ids must equal the numbers in kOptionsEntries, and their order matters: the view entries 6
// to 8 and the size entries 10 to 14 become bits by subtracting the first id of their run.
enum OptionsMenuIds {
    OPT_OPEN = 1, OPT_SAVE, OPT_SAVE_AS, OPT_RESET_FOLDER, OPT_SEPARATOR_1, OPT_THUMBNAILS, OPT_ICONS, OPT_LIST,
    OPT_SEPARATOR_2, OPT_VERY_LARGE, OPT_VERY_SMALL = 14, OPT_SEPARATOR_3, OPT_LABELS,
};

// The options menu's entries: id, short text row, English text.
struct OptionsEntry {
    int id, row;
    const char *english;
};
const OptionsEntry kOptionsEntries[] = {
    {1, 154, "Open Preset..."},      {2, 155, "Save Preset..."},   {3, 160, "Save Preset As..."},
    {4, 75, "Reset Preset Folder"},  {5, -1, "---"},               {6, 161, "Thumbnails"},
    {7, 162, "Icons"},               {8, 163, "List"},             {9, -1, "---"},
    {10, 164, "Very Large Thumbs"},  {11, 165, "Large Thumbs"},    {12, 166, "Medium Thumbs"},
    {13, 167, "Small Thumbs"},       {14, 168, "Very Small Thumbs"}, {15, -1, "---"},
    {16, 169, "Labels"},
};

// Null unless set. When set, it is called in place of the popup with the filled menu and returns
// the id of the chosen entry.
int (*gOptionsChooser)(void *menu);

HWND ListWindow()
{
    ControlEntry *c = GetUsedControl(EC_PRESET_LIST);
    return c ? c->window : nullptr;
}

void RebuildThumbnails()
{
    BuildPresetThumbnailsFor(EC_PRESET_LIST, gThumbnailEdge, gThumbnailEdge, gThumbnailSizeOption,
                             GetControlValue(EC_CATEGORY_COMBO), 0);
}

// Thumbnails (source 0, the open image) or Icons (source 1, the test pictures).
void ShowPictures(int bits, int source)
{
    SetControlState(EC_PRESET_PANEL_WIDTH, -1);
    if (bits & BIT_LIST)
        RemoveControlStyle(EC_PRESET_LIST, LVS_REPORT);
    // One view bit is set at a time, and the size and label bits are kept: list, medium and
    // labels, 0x124, becomes 0x121 for thumbnails.
    bits &= ~(BIT_THUMBNAILS | BIT_ICONS | BIT_LIST);
    bits |= source == 0 ? BIT_THUMBNAILS : BIT_ICONS;
    gThumbnailSource = source;
    SetControlValue(EC_PRESET_LIST_OPTIONS, bits);
    // ShowList puts the list's font back to -1, so the two small sizes need the font of
    // SetThumbnailSize set again here.
    if (bits & (BIT_SMALL | BIT_VERY_SMALL)) {
        SetFontSlot(1, 12, 0, 0, "Arial");
        SetControlFont(EC_PRESET_LIST, 1);
    }
    RebuildThumbnails();
    if (!AreVisualStylesActive()) {
        DispatchControlEvent(EC_CATEGORY_COMBO, EV_COMMAND, 0);
        if (HWND list = ListWindow())
            SendMessageA(list, LVM_SCROLL, THUMBNAIL_LIST_SCROLL, 0);
    }
    if (!(bits & BIT_LABELS))
        SetListViewExStyle(EC_PRESET_LIST, LVS_EX_HIDELABELS);
}

void ShowList(int bits)
{
    SetControlState(EC_PRESET_PANEL_WIDTH, 0);
    if (GetControlValue(EC_PRESET_PANEL_WIDTH)) {
        SetControlValue(EC_PRESET_PANEL_WIDTH, 0);
        DispatchControlEvent(EC_PRESET_PANEL_WIDTH, EV_COMMAND, MARK_APPLY_AGAIN);
    }
    SetControlFont(EC_PRESET_LIST, -1);
    // The style goes although BIT_LABELS stays clear, so ShowPictures can tell from the bit that
    // the labels are to be hidden again.
    if (!(bits & BIT_LABELS))
        RemoveListViewExStyle(EC_PRESET_LIST, LVS_EX_HIDELABELS);
    AddControlStyle(EC_PRESET_LIST, LVS_REPORT);
    bits = (bits & ~(BIT_THUMBNAILS | BIT_ICONS)) | BIT_LIST;
    // Stored before the refill, because FillPresetList reads this value: BIT_LIST keeps the names
    // whole and, under "Show All" without group view, puts the category before them.
    SetControlValue(EC_PRESET_LIST_OPTIONS, bits);
    if (!AreVisualStylesActive())
        FillPresetList(EC_PRESET_LIST);
}

void ChooseSize(int bits, int option)
{
    // Comes before the rebuild, which uses the edge set here.
    SetThumbnailSize(option);
    // The size bits start at bit 3: option 3 turns 0x121 into 0x141, BIT_SMALL with the view and
    // label bits kept.
    bits = (bits & ~BIT_SIZES) | (1 << (3 + option));
    SetControlValue(EC_PRESET_LIST_OPTIONS, bits);
    gThumbnailSizeOption = option;
    RebuildThumbnails();
}

void ToggleLabels(int bits)
{
    // The bit and the list style are opposites: BIT_LABELS set means LVS_EX_HIDELABELS absent, so
    // the two change together.
    if (bits & BIT_LABELS) {
        SetListViewExStyle(EC_PRESET_LIST, LVS_EX_HIDELABELS);
        SetControlItemSpacing(EC_PRESET_LIST, -1, -1, -1);
        bits &= ~BIT_LABELS;
    } else {
        RemoveListViewExStyle(EC_PRESET_LIST, LVS_EX_HIDELABELS);
        SetControlItemSpacing(EC_PRESET_LIST, -1, -1, 1);
        bits |= BIT_LABELS;
    }
    SetControlValue(EC_PRESET_LIST_OPTIONS, bits);
}

void ResetPresetPaths(const EffectsProfile &profile)
{
    char folder[PRESET_FOLDER_CHARS];
    // The open and save dialogs keep these paths up to their last backslash, so a bare folder
    // serves as a path without a file name.
    GetEffectsPresetFolder(profile, IsLightroomEdition(), folder, sizeof folder);
    snprintf(gOpenPresetPath, sizeof gOpenPresetPath, "%s", folder);
    snprintf(gSavePresetPath, sizeof gSavePresetPath, "%s", folder);
}

} // namespace

void SetListOptionsChooserForTests(int (*chooser)(void *menu))
{
    gOptionsChooser = chooser;
}

// A quick combo applies the preset of its item on top of the current settings; the Color Grad
// combo lists the gradient's colours, applied in the variant of the variant combo, which
// itself applies its variant to the gradient on screen.
int QuickPresetCommand(FilterState *, const EffectsProfile &profile, int control, int previous)
{
    const BuiltinPresets *presets = GetBuiltinPresets(profile);
    const GradPresetRules *grad = presets ? presets->grad : nullptr;
    // Tested first, since the items of this combo are variants and not presets; colour -1 stands
    // for the gradient already on screen.
    if (grad && control == grad->variantCombo) {
        ApplyGradPreset(-1, GetControlValue(control));
        return 0;
    }
    int value = GetControlValue(control);
    char text[CONTROL_TEXT_CHARS] = "";
    // A separator cannot stay selected. Coming from the item just below, the choice moves on to
    // the one above, otherwise to the one below: with a separator at 5, previous 6 gives 4 and
    // previous 4 gives 6.
    if (GetControlItemText(control, value, text, sizeof text) && strstr(text, "---")) {
        value = previous == value + 1 ? value - 1 : value + 1;
        SetControlValue(control, value);
    }
    if (grad && control == grad->colourCombo) {
        const int colour = PresetComboGradColour(control, value);
        if (colour >= 0)
            ApplyGradPreset(colour, GetControlValue(grad->variantCombo));
        return 0;
    }
    const int row = PresetComboRow(control, value);
    if (row >= 0)
        ApplyBuiltinPreset(row, 1);
    return 0;
}

int MoreLinkCommand(FilterState *, const EffectsProfile &profile, int control, int)
{
    const EffectsPresetControls *rules = profile.presetControls;
    if (!rules || !profile.groups || !profile.groups->SelectGroup)
        return 0;
    const int k = control - rules->firstLink;
    if (k < 0 || k >= 12)
        return 0;
    int group = rules->groups[k];
    // A link leads to another group while the rule's combo shows an item from firstItem to
    // lastItem, both included. The loop has no break, so the last matching rule wins.
    for (const MoreLinkRule &rule : rules->special) {
        const int v = GetControlValue(rule.combo);
        if (rule.link == control && v >= rule.firstItem && v <= rule.lastItem)
            group = rule.group;
    }
    profile.groups->SelectGroup(group, 1);
    return 0;
}

int PresetArrowCommand(FilterState *, const EffectsProfile &, int control, int)
{
    ShowPresetMenu(control);
    return 0;
}

int ListOptionsCommand(FilterState *, const EffectsProfile &profile, int, int)
{
    const int bits = GetControlValue(EC_PRESET_LIST_OPTIONS);
    HWND list = ListWindow();
    const bool report = list && (GetWindowLongA(list, GWL_STYLE) & LVS_REPORT) == LVS_REPORT;
    const bool pictures = (bits & (BIT_THUMBNAILS | BIT_ICONS)) != 0;
    HMENU menu = CreatePopupMenu();
    for (const OptionsEntry &e : kOptionsEntries) {
        // Thumbnails, Icons and List test bits 0 to 2, the sizes bits 3 to 7: Small Thumbs, id 13,
        // tests 1 << 6. Sizes are greyed unless pictures are shown, labels in report view or
        // without visual styles.
        unsigned state = 0;
        if (e.id == OPT_THUMBNAILS || e.id == OPT_ICONS || e.id == OPT_LIST)
            state = bits & (1 << (e.id - OPT_THUMBNAILS)) ? MENU_CHECKED : 0;
        else if (e.id >= OPT_VERY_LARGE && e.id <= OPT_VERY_SMALL)
            state = (pictures ? 0 : MENU_GREYED) | (bits & (1 << (3 + e.id - OPT_VERY_LARGE)) ? MENU_CHECKED : 0);
        else if (e.id == OPT_LABELS)
            state = (!AreVisualStylesActive() || report ? MENU_GREYED : 0) | (bits & BIT_LABELS ? MENU_CHECKED : 0);
        InsertMenuEntrySimple(menu, e.id, ShortText(profile, e.row, e.english), state, nullptr);
    }
    const int x = GetControlPosition(EC_PRESET_LIST_OPTIONS, 0) + 2;
    const int y = GetControlPosition(EC_PRESET_LIST_OPTIONS, 1) + GetControlPosition(EC_PRESET_LIST_OPTIONS, 3) + 2;
    const int id = gOptionsChooser ? gOptionsChooser(menu) : TrackPopupMenuAt(menu, 0, x, y, 0);
    DestroyPopupMenu(menu);
    // FillPresetList removes the groups and sets them up again from these states, so they are
    // saved before a choice can refill the list.
    SaveListGroupStates();

    // Taken before the view changes; the cases that break reach the restore below, the file
    // commands return earlier.
    const int top = GetControlTopItem(EC_PRESET_LIST);
    switch (id) {
    case OPT_OPEN:
        OpenPresetFile();
        return 1;
    case OPT_SAVE:
        // Open and Save As leave the folder of their file in gLastPresetFolder, so the preset
        // folder is put back before SavePreset uses it.
        GetEffectsPresetFolder(profile, IsLightroomEdition(), gLastPresetFolder, sizeof gLastPresetFolder);
        SavePreset();
        return 1;
    case OPT_SAVE_AS:
        SavePresetAs();
        return 1;
    case OPT_RESET_FOLDER:
        ResetPresetPaths(profile);
        return 1;
    case OPT_THUMBNAILS:
    case OPT_ICONS:
        ShowPictures(bits, id == OPT_THUMBNAILS ? 0 : 1);
        break;
    case OPT_LIST:
        ShowList(bits);
        break;
    case OPT_LABELS:
        ToggleLabels(bits);
        break;
    default:
        // Ids 10 to 14 become options 0 to 4. Another id, such as a separator's, returns with the
        // view unchanged.
        if (id >= OPT_VERY_LARGE && id <= OPT_VERY_SMALL) {
            ChooseSize(bits, id - OPT_VERY_LARGE);
            break;
        }
        return 1;
    }
    if (top >= 0)
        SetControlTopItem(EC_PRESET_LIST, top);
    return 1;
}

int ResetButtonCommand(FilterState *, const EffectsProfile &profile, int, int)
{
    SetFilterWindowTitle(profile.title);
    RunPresetCommand(GetControlValue(ON_RESET), 0, 0);
    return 0;
}

int OnStartUpCommand(FilterState *, const EffectsProfile &, int control, int)
{
    // The command runs while no path of own defaults is stored; once gOwnDefaultsPath is filled,
    // nothing more is done here.
    if (GetControlValue(control) == OWN_DEFAULTS && !gOwnDefaultsPath[0])
        RunPresetCommand(OWN_DEFAULTS, 1, 0);
    return 0;
}
