// The menu bar's menus and the context menus of the effects products' window: the menu bar
// above the preview (Preset, Show, Disable and Help; its File button is the host's), the
// preview tabs' Copy Settings menu, the preset list's menu of the groups in use and the
// preview's right click beside the image, which opens the preview background menu.
#include "products/effects/window/effects_menus.h"
#include "products/effects/window/effects_concerns.h"
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_neighbours.h"
#include "products/effects/window/effects_ok_cancel.h"
#include "products/effects/window/effects_texts.h"
#include "products/effects/window/effects_view_rules.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/window/effects_window_state.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_groups.h"
#include "products/effects/effects_preset_files.h"
#include "products/effects/effects_profile.h"
#include "products/effects/effects_state.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/menus.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/utilities.h"
#include "host/host_controls.h"
#include "host/run_host.h"
#include "imaging/arrays.h"

#include <stdio.h>

namespace {

enum {
    MENU_GREYED = MFS_GRAYED,
    MENU_CHECKED = MFS_CHECKED,
    // short texts
    TEXT_COPY_TO_PREVIEW = 55,   // 55..57 "Copy Settings To Preview 1" .. "3"
    TEXT_NO_EFFECT = 65,
    TEXT_HTML_MANUAL = 66,
    TEXT_PDF_MANUAL = 67,
    TEXT_PRODUCT_PAGE = 68,
    TEXT_ABOUT = 69,
    TEXT_RESET_FOLDER = 75,
    TEXT_OPEN_PRESET = 154,
    TEXT_SAVE_PRESET = 155,
    TEXT_SAVE_PRESET_AS = 160,
    // the Preset menu's ids
    PRESET_FIRST_CATEGORY_ID = 6,
    PRESET_FIRST_ROW_ID = 100,
    PRESET_FIRST_FILE_ID = 1000,
    // the Help menu's ids
    HELP_HTML = 1,
    HELP_PDF = 2,
    HELP_PRODUCT_PAGE = 4,
    HELP_ABOUT = 6,
    // the preset list menu's ids besides the groups (g + 1)
    VARIANT_SEPARATOR_ID = 100,
    VARIANT_FIRST_ID = 101,
    ARRAY_PRESET_FILES = 30,     // the user's preset files, one full path a row
    SETTINGS_SLOT_COUNT = 3,
};

// The categories of the Preset menu that a separator precedes, and the groups of the Show menu.
const int kPresetMenuSeparators[] = {3, 15};
const int kShowMenuSeparators[] = {7, 11, 18, 24};

EffectsMenuTracker gTracker;
EffectsShellOpener gOpener;

int Value(int n)
{
    return GetControlValue(n);
}

bool German(const EffectsProfile &profile)
{
    return profile.window && Value(profile.window->languageCombo) == 1;
}

template <size_t N>
bool Listed(const int (&list)[N], int n)
{
    for (int v : list)
        if (v == n)
            return true;
    return false;
}

void Entry(HMENU menu, int id, const char *text, unsigned state = 0, HMENU submenu = nullptr)
{
    InsertMenuEntrySimple(menu, id, text, state, submenu);
}

// ------------------------------------------------------------------ menu bar

// A menu of the menu bar, below its pressed button, with the hook that lets the mouse move
// along the bar; the menu is destroyed. The chosen id.
int TrackBarMenu(HMENU menu)
{
    const int bar = EC_MENU_BAR;
    const int x = GetControlPosition(bar, 0) + GetToolbarButtonRect(bar, Value(bar), 0) + 2;
    const int y = GetControlPosition(bar, 1) + GetControlPosition(bar, 3) + 2 + 1;
    HHOOK hook = InstallToolbarMenuHook(bar);
    const int id = TrackEffectsMenu(menu, 0, x, y, 0);
    RemoveWindowsHook(hook);
    DestroyMenu(menu);   // with its submenus
    FinishToolbarMenu(bar);
    return id;
}

void PresetMenu(const EffectsProfile &profile)
{
    HMENU menu = CreatePopupMenu();
    Entry(menu, 1, ShortText(profile, TEXT_OPEN_PRESET, "Open Preset..."));
    Entry(menu, 2, ShortText(profile, TEXT_SAVE_PRESET, "Save Preset..."));
    Entry(menu, 3, ShortText(profile, TEXT_SAVE_PRESET_AS, "Save Preset As..."));
    Entry(menu, 4, ShortText(profile, TEXT_RESET_FOLDER, "Reset Preset Folder"));
    Entry(menu, 5, "---");
    const BuiltinPresets *presets = GetBuiltinPresets(profile);
    const int *starts = presets ? CategoryStartTable() : nullptr;
    int id = PRESET_FIRST_CATEGORY_ID;
    for (int k = 0; starts && k < presets->categoryCount; k++) {
        if (Listed(kPresetMenuSeparators, k))
            Entry(menu, id++, "---");
        HMENU sub = CreatePopupMenu();
        if (k == 0) {
            Entry(sub, PRESET_FIRST_ROW_ID, BuiltinPresetName(0));
            for (int j = 0; j < gOwnPresetCount; j++) {
                char title[PATH_CHARS];
                if (!GetFileTitleOfPath(GetArrayText(ARRAY_PRESET_FILES, j), title))
                    GetFileNameOfPath(GetArrayText(ARRAY_PRESET_FILES, j), title);
                Entry(sub, PRESET_FIRST_FILE_ID + j, title);
            }
        } else {
            const int last = starts[k + 1] < presets->count ? starts[k + 1] : presets->count;
            for (int r = starts[k] > 0 ? starts[k] : 0; r < last; r++)
                Entry(sub, PRESET_FIRST_ROW_ID + r, BuiltinPresetName(r));
        }
        Entry(menu, id++, PresetCategoryName(k), 0, sub);
    }
    const int chosen = TrackBarMenu(menu);
    const int combine = Value(EC_COMBINE);
    if (RunPresetFileEntry(profile, chosen))
        return;
    if (chosen >= PRESET_FIRST_ROW_ID && chosen < PRESET_FIRST_FILE_ID) {
        ApplyBuiltinPreset(chosen - PRESET_FIRST_ROW_ID, combine);
        UpdatePreview();
    } else if (chosen >= PRESET_FIRST_FILE_ID && chosen - PRESET_FIRST_FILE_ID < gOwnPresetCount) {
        LoadPresetFile(GetArrayText(ARRAY_PRESET_FILES, chosen - PRESET_FIRST_FILE_ID), combine);
        UpdatePreview();
    }
}

// The Show menu's id of group g: the groups count from 1 and each separator takes an id.
int ShowMenuId(int g)
{
    int id = g + 1;
    for (int s : kShowMenuSeparators)
        if (g >= s)
            id++;
    return id;
}

void ShowMenu(const EffectsProfile &profile)
{
    FlagActiveGroups();
    HMENU menu = CreatePopupMenu();
    for (int g = 0; g < EFFECT_GROUPS; g++) {
        if (Listed(kShowMenuSeparators, g))
            Entry(menu, ShowMenuId(g) - 1, "---");
        const char *name = GetGroupDisplayName(profile, g, German(profile));
        if (name[0])
            Entry(menu, ShowMenuId(g), name, gPresetGroupFlags[g] ? MENU_CHECKED : 0);
    }
    const int chosen = TrackBarMenu(menu);
    for (int g = 0; g < EFFECT_GROUPS; g++)
        if (chosen && ShowMenuId(g) == chosen && profile.groups && profile.groups->SelectGroup)
            profile.groups->SelectGroup(g, 1);
}

void DisableMenu(const EffectsProfile &profile)
{
    const int inUse = FlagActiveGroups();
    HMENU menu = CreatePopupMenu();
    for (int g = 0; g < EFFECT_GROUPS; g++)
        if (gPresetGroupFlags[g])
            Entry(menu, g + 1, GetGroupDisplayName(profile, g, German(profile)), MENU_CHECKED);
    if (inUse == 0 && profile.view && profile.view->disableMenuNoneEntry)
        Entry(menu, 1, ShortText(profile, TEXT_NO_EFFECT, "No effect is active"), MENU_GREYED);
    const int chosen = TrackBarMenu(menu);
    if (chosen >= 1 && chosen <= EFFECT_GROUPS && inUse > 0 && gPresetGroupFlags[chosen - 1])
        ResetGroup(chosen - 1);
}

void HelpMenu(const EffectsProfile &profile)
{
    HMENU menu = CreatePopupMenu();
    Entry(menu, HELP_HTML, ShortText(profile, TEXT_HTML_MANUAL, "HTML Manual..."));
    Entry(menu, HELP_PDF, ShortText(profile, TEXT_PDF_MANUAL, "PDF Manual..."));
    Entry(menu, 3, "---");
    Entry(menu, HELP_PRODUCT_PAGE, ShortText(profile, TEXT_PRODUCT_PAGE, "Product Page..."));
    Entry(menu, 5, "---");
    Entry(menu, HELP_ABOUT, ShortText(profile, TEXT_ABOUT, "About..."));
    switch (TrackBarMenu(menu)) {
    case HELP_HTML:
        DispatchControlEvent(EC_MANUAL, EV_COMMAND, 0);
        break;
    case HELP_PDF:
        DispatchControlEvent(EC_MANUAL, EV_COMMAND, MARK_PDF_MANUAL);
        break;
    case HELP_PRODUCT_PAGE:
        if (profile.view && profile.view->productPage)
            OpenEffectsDocument("open", profile.view->productPage, nullptr, nullptr);
        break;
    case HELP_ABOUT:
        DoControlAction(ACT_ABOUT);
        break;
    default:
        break;
    }
}

// The bar's value is the pressed button. A bar whose first button is the host's File button
// (the standalone edition) reaches here with 0 only through a direct dispatch, when the mouse
// moved onto File from an open menu: the host shows its File menu first.
int MenuBarRequest(const EffectsProfile &profile)
{
    int base = 1;
    if (Value(EC_MENU_BAR) == 0) {
        HandleHostControlEvent(EC_MENU_BAR, EV_MENU_REQUEST, 0, 0, 0);
        base = 0;
        // The mouse moved on from the File menu to another button, whose menu the host's
        // re-request has shown already.
        if (Value(EC_MENU_BAR) != 0)
            return 0;
    }
    const int v = Value(EC_MENU_BAR);
    if (v == base)
        PresetMenu(profile);
    else if (v == base + 1)
        ShowMenu(profile);
    else if (v == base + 2)
        DisableMenu(profile);
    else if (v == base + 3)
        HelpMenu(profile);
    return 0;
}

// ------------------------------------------------------------------ context menus

// Copies the settings to another preview slot: the current settings go into the current
// slot first, then its whole column into the chosen one. The preview stays as it is.
int PreviewTabsRequest(const EffectsProfile &profile)
{
    static const char *const kEnglish[SETTINGS_SLOT_COUNT] = {
        "Copy Settings To Preview 1", "Copy Settings To Preview 2", "Copy Settings To Preview 3"};
    const int current = Value(EC_PREVIEW_TABS);
    HMENU menu = CreatePopupMenu();
    for (int k = 0; k < SETTINGS_SLOT_COUNT; k++)
        Entry(menu, k + 1, ShortText(profile, TEXT_COPY_TO_PREVIEW + k, kEnglish[k]), k == current ? MENU_GREYED : 0);
    const int chosen = TrackEffectsMenu(menu, 1, 0, 0, 0);
    DestroyMenu(menu);
    if (chosen < 1 || chosen > SETTINGS_SLOT_COUNT || chosen - 1 == current ||
        !StoreSettingsSlot(ARRAY_SETTINGS_SLOTS, current) ||
        GetArrayInfo(ARRAY_SETTINGS_SLOTS, ARRAYINFO_HEIGHT) < chosen)
        return 1;
    const int rows = GetArrayInfo(ARRAY_SETTINGS_SLOTS, ARRAYINFO_WIDTH);
    for (int row = 0; row < rows; row++)
        PutArrayCell(ARRAY_SETTINGS_SLOTS, row, chosen - 1, 0, GetArrayCell(ARRAY_SETTINGS_SLOTS, row, current, 0));
    return 1;
}

// The groups in use, each to be shown; in a product with gradient variants, a selected
// gradient preset also offers the variants of the variant combo.
int PresetListRequest(const EffectsProfile &profile)
{
    const int row = GetSelectedPreset();
    if (FlagActiveGroups() == 0)
        return 1;
    HMENU menu = CreatePopupMenu();
    for (int g = 0; g < EFFECT_GROUPS; g++) {
        if (!gPresetGroupFlags[g])
            continue;
        char text[CONTROL_TEXT_CHARS];
        snprintf(text, sizeof text, "%s...", GetGroupDisplayName(profile, g, German(profile)));
        Entry(menu, g + 1, text);
    }
    const EffectsViewRules *rules = profile.view;
    const bool variants = rules && rules->gradientCategory >= 0 && row >= 0 &&
                          GetPresetCategory(row) == rules->gradientCategory;
    if (variants) {
        Entry(menu, VARIANT_SEPARATOR_ID, "---");
        const int count = GetControlItemCount(rules->gradientVariantCombo);
        for (int v = 0; v < count; v++) {
            char text[CONTROL_TEXT_CHARS] = "";
            GetControlItemText(rules->gradientVariantCombo, v, text, sizeof text);
            Entry(menu, VARIANT_FIRST_ID + v, text);
        }
    }
    const int chosen = TrackEffectsMenu(menu, 1, 0, 0, 0);
    DestroyMenu(menu);
    if (chosen >= 1 && chosen <= EFFECT_GROUPS) {
        PumpMessages();
        if (profile.groups && profile.groups->SelectGroup)
            profile.groups->SelectGroup(chosen - 1, 1);
        return 0;
    }
    if (variants && chosen >= VARIANT_FIRST_ID) {
        SetControlValue(rules->gradientVariantCombo, chosen - VARIANT_FIRST_ID);
        DispatchControlEvent(rules->gradientVariantCombo, EV_COMMAND, 0);
        UpdatePreview();
    }
    return 1;
}

// A right click beside the image shown in the preview opens the preview background menu.
int PreviewRequest(const FilterState *state)
{
    const int x = GetPreviewMouseX(), y = GetPreviewMouseY();
    if (x < 0 || y < 0 || x >= state->areaWidth || y >= state->areaHeight)
        DispatchControlEvent(EC_PREVIEW_BACKGROUND, EV_COMMAND, 0);
    return 0;
}

} // namespace

int TrackEffectsMenu(HMENU menu, int atCursor, int x, int y, unsigned flags)
{
    return gTracker ? gTracker(menu, atCursor, x, y, flags) : TrackPopupMenuAt(menu, atCursor, x, y, flags);
}

int OpenEffectsDocument(const char *verb, const char *file, const char *parameters, const char *folder)
{
    return gOpener ? gOpener(verb, file, parameters, folder) : OpenWithShell(verb, file, parameters, folder);
}

void SetMenuTrackerForTests(EffectsMenuTracker tracker)
{
    gTracker = tracker;
}

void SetShellOpenerForTests(EffectsShellOpener opener)
{
    gOpener = opener;
}

int RunPresetFileEntry(const EffectsProfile &profile, int entry)
{
    switch (entry) {
    case 1:
        OpenPresetFile();
        return 1;
    case 2:
        GetEffectsPresetFolder(profile, IsLightroomEdition(), gLastPresetFolder, sizeof gLastPresetFolder);
        SavePreset();
        return 1;
    case 3:
        SavePresetAs();
        return 1;
    case 4: {
        // the remembered folders of the open and save dialogs
        char folder[PRESET_FOLDER_CHARS];
        GetEffectsPresetFolder(profile, IsLightroomEdition(), folder, sizeof folder);
        snprintf(gOpenPresetPath, sizeof gOpenPresetPath, "%s", folder);
        snprintf(gSavePresetPath, sizeof gSavePresetPath, "%s", folder);
        return 1;
    }
    default:
        return 0;
    }
}

int HandleMenuRequest(FilterState *state, const EffectsProfile &profile, int control, int)
{
    switch (control) {
    case EC_MENU_BAR:
        return MenuBarRequest(profile);
    case EC_PREVIEW_TABS:
        return PreviewTabsRequest(profile);
    case EC_PRESET_LIST:
        return PresetListRequest(profile);
    case EC_PREVIEW:
        return PreviewRequest(state);
    default:
        return 0;
    }
}
