// The preset lists of the effects products: the groups in use and the group combo, the
// user's preset files, the preset list with its categories, the category filter and the
// quick preset combos, and the language switch of all of them.
#include "products/effects/effects_preset_lists.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_preset_files.h"
#include "products/effects/effects_profile.h"
#include "products/effects/effects_state.h"
#include "products/effects/render/effects_render_state.h"
#include "products/effects/window/effects_texts.h"
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/window/effects_window_state.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/system_info.h"
#include "framework/utilities.h"
#include "framework/visual_styles.h"
#include "host/run_host.h"
#include "imaging/arrays.h"
#include "imaging/drawing_surface.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <algorithm>
#include <string>
#include <vector>
#include <commctrl.h>
#include <windows.h>

// Fills the preset list and the combos from the bound profile, and turns item numbers back into
// preset rows. A change in how a control is filled needs the same change in its lookup:
// FillPresetList goes with GetSelectedPreset and PresetListItemOfRow, FillCategoryCombo with
// GetCategoryFilter, FillPresetCombos with PresetComboRow and PresetComboGradColour.
// ScanPresetFolder sets gOwnPresetCount, which shifts the built-in rows in the list, so the list
// has to be filled again after a scan. SaveListGroupStates must run before a refill, or the groups
// collapsed since the last save open again.
int gThumbnailEdge = 100;

namespace {

// The LIST_OPTION bits are those the options menu stores in EC_PRESET_LIST_OPTIONS (BIT_LIST and
// the first two of BIT_SIZES) and must agree with them.
enum {
    ARRAY_OWN_PRESETS = 30,        // UserPresetFiles: one full path a row
    OWN_PRESET_ROW_CHARS = 512,
    CATEGORY_SEPARATOR_DASHES = 29,
    GROUP_SEPARATOR_DASHES = 38,
    COMBO_SEPARATOR_DASHES = 46,
    SHORT_TEXT_SHOW_ALL = 130,
    LIST_OPTION_LIST = 1 << 2,
    LIST_OPTION_LARGEST = 1 << 3,
    LIST_OPTION_LARGE = 1 << 4,
    LIST_NAME_CHARS = 256,
    VERSION_CLASS_GROUPS = 8,      // list-view groups above this class (Windows XP on)
    VERSION_CLASS_VISTA = 11,
    CURVE_RESET_END = 159,
};

// The category filter's items: "Show All", a separator, categories 0..2, a separator,
// categories 3..14, a separator, categories 15..21.
const int kCategoryBlockEnds[] = {2, 14};

// The groups whose names the group combo follows with a separator line before them.
const int kGroupBlocks[] = {7, 11, 17, 24};

// The thumbnail edges of the size options, and those of Windows XP with visual styles.
const int kThumbnailEdges[5] = {210, 138, 100, 63, 44};
// Indexed by size option like kThumbnailEdges: medium, option 2, is 86 here instead of 100.
const int kThumbnailEdgesXp[5] = {198, 128, 86, 53, 36};
// The name lengths of the size options (bits 3..7 of the list options).
const int kNameLimits[5] = {40, 30, 15, 12, 8};

// Asked for again at each call, so nothing here holds on to an earlier profile. Lists() and
// Presets() can be null, which their callers test.
const EffectsProfile &Profile() { return BoundEffectsProfile(); }
const EffectsPresetLists *Lists() { return Profile().lists; }
const BuiltinPresets *Presets() { return GetBuiltinPresets(Profile()); }

// QuickPresetCommand knows a separator by "---" in its text, so n must be at least 3.
std::string Dashes(int n) { return std::string((size_t)n, '-'); }

} // namespace

const char *PresetShortText(int row, const char *english)
{
    return ShortText(Profile(), row, english);
}

namespace {

// A name whose "&&" (one "&" in menus and buttons) shows as one "&" in a list.
std::string ListName(const char *name)
{
    // "Black && White" becomes "Black & White"; a single "&" is copied as it is.
    std::string out;
    for (const char *p = name; *p; p++) {
        out += *p;
        if (p[0] == '&' && p[1] == '&')
            p++;
    }
    return out;
}

// FillPresetList and SaveListGroupStates both ask this, so states are read back under the same
// condition under which groups are made.
bool GroupViewWanted()
{
    return AreVisualStylesActive() && GetWindowsVersionClass() > VERSION_CLASS_GROUPS;
}

bool CurveIsReset(int curve)
{
    // Reset means that the first point is 0,0 and the second 159,159, a straight line from corner
    // to corner.
    return GetArrayCell(STATE_ARRAY_CURVE_POINTS, 0, 0, curve) == 0 &&
           GetArrayCell(STATE_ARRAY_CURVE_POINTS, 0, 1, curve) == 0 &&
           GetArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 0, curve) == CURVE_RESET_END &&
           GetArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 1, curve) == CURVE_RESET_END;
}

bool GroupInUse(const GroupActiveTest &test)
{
    switch (test.kind) {
    case GROUP_ALWAYS_ACTIVE:
        return true;
    case GROUP_ACTIVE_BY_CONTROLS:
        for (int n : test.controls)
            if (n >= 0 && GetControlValue(n) != 0)
                return true;
        return false;
    case GROUP_ACTIVE_BY_SLOTS:
        for (int s = 0; s < SELECTION_SLOTS; s++)
            if (GetArrayCell(STATE_ARRAY_SELECTION_SLOTS, s, test.index, 0) != 0)
                return true;
        return false;
    case GROUP_ACTIVE_BY_CURVE:
        // -100, the value ResetGroup writes, puts the group out of use whatever its other controls
        // hold. Otherwise one nonzero control, or a curve that is not reset, is enough.
        if (GetControlValue(test.controls[0]) < -99)
            return false;
        for (int i = 1; i < ACTIVE_TEST_CONTROLS; i++)
            if (test.controls[i] >= 0 && GetControlValue(test.controls[i]) != 0)
                return true;
        return !CurveIsReset(test.index);
    default:
        return false;
    }
}

// The rows of category c: [first, end).
void CategoryRows(int c, int *first, int *end)
{
    // A category ends where the next one starts, so the table needs an entry at c + 1 even for the
    // last category.
    const int *starts = CategoryStartTable();
    *first = starts[c];
    *end = starts[c + 1];
}

int CategoryCount()
{
    const BuiltinPresets *presets = Presets();
    return presets ? std::min(presets->categoryCount, (int)PRESET_CATEGORY_MAX) : 0;
}

// The separator positions of category c's row of PresetComboSeparators, null when none.
const int *ComboSeparators(int c)
{
    const EffectsPresetLists *lists = Lists();
    // The table begins with category 3, so categories 0 to 2 have no row and get no separators.
    const int row = c - 3;
    if (!lists || row < 0 || row >= PRESET_SEPARATOR_ROWS)
        return nullptr;
    return lists->comboSeparators[row];
}

bool SeparatorAfter(const int *separators, int offset)
{
    if (!separators)
        return false;
    // The row ends at its first negative entry or when it is full. Offsets count from the
    // category's first row, without the separators.
    for (int i = 0; i < PRESET_SEPARATORS_PER_ROW && separators[i] >= 0; i++)
        if (separators[i] == offset)
            return true;
    return false;
}

// The preset list being filled: items in order, with their images and groups.
struct ListFill {
    int list;
    int listOptions;
    bool groups, shorten, images, prefix;
    // The position for the next name; it moves on only after a successful insert.
    int item = 0;

    void Add(const char *name, int image, int group, const char *category)
    {
        char text[LIST_NAME_CHARS];
        snprintf(text, sizeof text, "%s", name);
        // Shortened before the category is put in front, so the prefix does not count towards the
        // limit.
        if (shorten)
            ShortenPresetName(text, listOptions);
        char shown[LIST_NAME_CHARS * 2];
        if (prefix)
            snprintf(shown, sizeof shown, "%s: %s", category, text);
        else
            snprintf(shown, sizeof shown, "%s", text);
        const int at = InsertControlItem(list, item, shown);
        // A failed insert sets no image or group, and the next name is tried at the same position.
        if (at < 0)
            return;
        if (images)
            SetListViewItemImage(list, at, image);
        if (groups)
            SetListViewItemGroup(list, at, group);
        item++;
    }

    // Row 0 ("None") and the user's files, as category 0 holds them.
    void AddOwnPresets(const BuiltinPresets &presets, const char *category)
    {
        Add(BuiltinPresetName(0), 0, 0, category);
        for (int k = 0; k < gOwnPresetCount; k++) {
            char title[OWN_PRESET_ROW_CHARS];
            GetFileTitleOfPath(OwnPresetPath(k), title, sizeof title);
            // The images of the user's files follow those of the built-in rows: with 200 built-in
            // presets the third file, k = 2, has image 202.
            Add(title, presets.count + k, 0, category);
        }
    }

    void AddRows(int c, int first, int end, const char *category)
    {
        for (int row = first; row < end; row++)
            Add(BuiltinPresetName(row), row, c, category);
    }
};

bool ListHasImages(int list)
{
    ControlEntry *c = GetUsedControl(list);
    return c && c->window && SendMessageA(c->window, LVM_GETIMAGELIST, LVSIL_NORMAL, 0) != 0;
}

void SetListRedraw(int list, bool on)
{
    ControlEntry *c = GetUsedControl(list);
    if (!c || !c->window)
        return;
    // Painting is held back while the items go in. Turning it on again does not repaint what
    // changed meanwhile, hence the InvalidateRect.
    SendMessageA(c->window, WM_SETREDRAW, on ? TRUE : FALSE, 0);
    if (on)
        InvalidateRect(c->window, nullptr, TRUE);
}

} // namespace

// ------------------------------------------------------------------ groups

int FlagActiveGroups()
{
    // Without lists the flags all become 0. FillGroupCombo and SavePreset call this first, so that
    // the flags match the controls at that moment.
    const EffectsPresetLists *lists = Lists();
    int flagged = 0;
    for (int g = 0; g < EFFECT_GROUPS; g++) {
        gPresetGroupFlags[g] = lists && GroupInUse(lists->active[g]) ? 1 : 0;
        flagged += gPresetGroupFlags[g];
    }
    return flagged;
}

void FillGroupCombo(int combo)
{
    const EffectsProfile &profile = Profile();
    if (!profile.groups)
        return;
    const int value = GetControlValue(combo);
    FlagActiveGroups();
    const int german = BuiltinPresetsGerman();
    std::string text;
    for (int g = 0; g < EFFECT_GROUPS; g++) {
        // The separator goes in before group 7, 11, 17 or 24, even when that group has no name and
        // is skipped below. With all names present, group 7 is item 8.
        if (std::find(std::begin(kGroupBlocks), std::end(kGroupBlocks), g) != std::end(kGroupBlocks))
            text += Dashes(GROUP_SEPARATOR_DASHES) + "\n";
        const char *name = GetGroupDisplayName(profile, g, german);
        if (!*name)
            continue;
        text += ListName(name);
        if (gPresetGroupFlags[g])
            text += " *";
        text += "\n";
    }
    SetControlText(combo, text.c_str());
    // The new text replaces the items, so the choice read at the start is set again; a negative
    // value, no choice, is left alone.
    if (value >= 0)
        SetControlValue(combo, value);
}

void ResetGroup(int group)
{
    const EffectsProfile &profile = Profile();
    const EffectsPresetLists *lists = Lists();
    // Nothing can be reset without lists or for a number out of range, but the preview is still
    // refreshed.
    if (!lists || group < 0 || group >= EFFECT_GROUPS) {
        UpdatePreview();
        return;
    }
    const GroupActiveTest &test = lists->active[group];
    if (group < lists->curveRedrawGroups && profile.window &&
        GetControlValue(profile.window->mainTab) == profile.window->pages.main)
        DispatchControlEvent(EC_CURVE, EV_DRAW, 0);
    if (group == 0 && lists->groupZeroReset) {
        // The table ends at a negative control. It takes the place of the group's own test, and
        // entries with commit also run their control's command.
        for (const GroupResetValue *r = lists->groupZeroReset; r->control >= 0; r++) {
            SetControlValue(r->control, r->value);
            if (r->commit)
                DispatchControlEvent(r->control, EV_COMMAND, -1);
        }
    } else if (test.kind == GROUP_ACTIVE_BY_CONTROLS) {
        for (int n : test.controls)
            if (n >= 0)
                SetControlValue(n, 0);
    } else if (test.kind == GROUP_ACTIVE_BY_SLOTS) {
        ResetSelectionGroup(group);
    } else if (test.kind == GROUP_ACTIVE_BY_CURVE) {
        // Below the -99 that GroupInUse tests, so the group drops out of use while its curve
        // points stay as they are.
        SetControlValue(test.controls[0], -100);
    }
    UpdatePreview();
}

void ResetSelectionGroup(int group)
{
    const EffectsPresetLists *lists = Lists();
    const EffectGroupRow *row = GetEffectGroup(Profile(), group);
    if (!lists || !row || lists->active[group].kind != GROUP_ACTIVE_BY_SLOTS)
        return;
    // GroupInUse reads this array, so clearing the group's column in all slots takes it out of
    // use; the sliders below are set to match.
    for (int s = 0; s < SELECTION_SLOTS; s++)
        PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, s, lists->active[group].index, 0, 0);
    // the slot sliders: the group's saved controls but the last two (Intensity and Tolerance,
    // which the Select groups share)
    for (int i = 0; i < row->saved.count - 2; i++)
        SetControlValue(row->saved.ids[i], 0);
}

// ------------------------------------------------------------------ the preset folder

void ScanPresetFolder(const EffectsProfile &profile)
{
    char folder[PRESET_FOLDER_CHARS] = "";
    GetEffectsPresetFolder(profile, IsLightroomEdition(), folder, sizeof folder);
    std::string dotted = std::string(".") + (profile.presetExtension ? profile.presetExtension : "");
    std::vector<std::string> endings = {dotted, ".acv"};
    if (profile.presets && profile.presets->olderExtension)
        endings.push_back(profile.presets->olderExtension);

    // one pass: every entry is looked at once, so a file made meanwhile cannot overrun a count
    std::vector<std::string> names;
    char pattern[PRESET_FOLDER_CHARS + 4];
    snprintf(pattern, sizeof pattern, "%s*.*", folder);
    char name[PATH_CHARS];
    DWORD attributes = 0;
    // Nothing adds a backslash, so the folder must bring its own. An empty folder starts no
    // search, as the pattern would then list the current directory.
    HANDLE search = folder[0] ? StartFileSearch(pattern, name, &attributes) : INVALID_HANDLE_VALUE;
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // In a do-while loop, continue goes to the condition, so the search still moves on to
            // the next entry.
            if (attributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            bool preset = false;
            for (const std::string &e : endings)
                preset = preset || strstr(name, e.c_str()) != nullptr;
            // Folder and name together may have 511 characters, which leaves room for the closing
            // zero in the row.
            if (preset && strlen(folder) + strlen(name) < OWN_PRESET_ROW_CHARS)
                names.push_back(name);
        } while (ContinueFileSearch(search, name, &attributes));
        EndFileSearch(search);
    }
    // the order of the names, whatever the file system returns
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        return lstrcmpiA(a.c_str(), b.c_str()) < 0;
    });

    // Count and array are cleared before the new allocation, so an empty folder or a failed
    // allocation leaves no files and OwnPresetPath returns "".
    gOwnPresetCount = 0;
    FreeArray(ARRAY_OWN_PRESETS);
    if (names.empty() || !AllocArray(ARRAY_OWN_PRESETS, (int)names.size(), OWN_PRESET_ROW_CHARS, 0, 1))
        return;
    for (const std::string &n : names) {
        const std::string path = folder + n;
        // Counted only when stored, so a path that fails leaves no gap: the next one takes its
        // row.
        if (PutArrayText(ARRAY_OWN_PRESETS, gOwnPresetCount, path.c_str()))
            gOwnPresetCount++;
    }
}

const char *OwnPresetPath(int k)
{
    // The result is never null: an index out of range, a missing array or a missing text gives "".
    if (k < 0 || k >= gOwnPresetCount || !GetArrayData(ARRAY_OWN_PRESETS))
        return "";
    const char *path = GetArrayText(ARRAY_OWN_PRESETS, k);
    return path ? path : "";
}

// ------------------------------------------------------------------ the list

void ShortenPresetName(char *text, int listOptions)
{
    // The lowest size bit that is set decides. The dots come after the limit, so the buffer needs
    // limit + 4 characters. With option 3, limit 12, "Old Photograph Look" becomes "Old
    // Photogra...".
    for (int option = 0; option < 5; option++) {
        if (!(listOptions & (LIST_OPTION_LARGEST << option)))
            continue;
        const int limit = kNameLimits[option];
        if ((int)strlen(text) > limit)
            strcpy(text + limit, "...");
        return;
    }
    // no size chosen: the name stays whole
}

void FillPresetList(int list)
{
    const BuiltinPresets *presets = Presets();
    if (!presets)
        return;
    const int options = GetControlValue(EC_PRESET_LIST_OPTIONS);
    const bool styledVista = AreVisualStylesActive() && GetWindowsVersionClass() >= VERSION_CLASS_VISTA;
    const int filter = GetCategoryFilter();
    const int categories = CategoryCount();

    ListFill fill;
    fill.list = list;
    fill.listOptions = options;
    fill.groups = GroupViewWanted() && filter < 0;
    // Names are cut at medium size and below, not in list view and not with visual styles from
    // Vista on.
    fill.shorten = !styledVista && !(options & (LIST_OPTION_LIST | LIST_OPTION_LARGEST | LIST_OPTION_LARGE));
    fill.images = ListHasImages(list);
    // Stands in for the group headers: in list view with all categories and no groups, the name
    // itself tells the category.
    fill.prefix = !GroupViewWanted() && filter < 0 && (options & LIST_OPTION_LIST);

    SetListRedraw(list, false);
    SetControlText(list, "");   // every item and group goes
    EnableListViewGroups(list, fill.groups ? 1 : 0);
    if (filter < 0 || filter >= categories) {
        for (int c = 0; c < categories; c++) {
            int first, end;
            CategoryRows(c, &first, &end);
            const char *name = PresetCategoryName(c);
            if (fill.groups) {
                char header[LIST_NAME_CHARS];
                // The first row of a category is its "None" entry and is not counted: rows 40 to
                // 52 show as 12. Category 0 counts the user's files instead.
                snprintf(header, sizeof header, "%s (%d)", name, c == 0 ? gOwnPresetCount : end - first - 1);
                InsertListViewGroup(list, c, header);
                SetListViewGroupState(list, c, gListGroupStates[c] ? LVGS_COLLAPSED : 0);
            }
            if (c == 0)
                fill.AddOwnPresets(*presets, name);
            else
                fill.AddRows(c, first, end, name);
        }
    } else if (filter == 0) {
        fill.AddOwnPresets(*presets, "");
    } else {
        int first, end;
        CategoryRows(filter, &first, &end);
        fill.AddRows(filter, first, end, "");
    }
    SetListRedraw(list, true);
}

int GetCategoryFilter()
{
    // Undoes the separators of FillCategoryCombo. Items 0 and 1 give -1, all categories; 2 to 4
    // give 0 to 2; 6 to 17 give 3 to 14; from 19 on, 15 and up. The separators at 5 and 18 give
    // the category above them, 2 and 14.
    const int item = GetControlValue(EC_CATEGORY_COMBO);
    if (item <= 0)
        return -1;
    if (item <= kCategoryBlockEnds[0] + 2)
        return item - 2;
    if (item <= kCategoryBlockEnds[1] + 3)
        return item - 3;
    return item - 4;
}

int GetSelectedPreset()
{
    const BuiltinPresets *presets = Presets();
    const int item = GetControlValue(EC_PRESET_LIST);
    if (!presets || item < 0)
        return -1;
    int row;
    // Combo items 0 to 2, "Show All" and category 0, both begin with "None" and the user's files.
    // With 5 files, items 1 to 5 are files and give -1, and item 6 is row 1. In a later category
    // the item is counted from its start: start 40, item 3 is row 43.
    if (GetControlValue(EC_CATEGORY_COMBO) > 2) {
        const int c = GetCategoryFilter();
        if (c < 0 || c >= CategoryCount())
            return -1;
        row = CategoryStartTable()[c] + item;
    } else if (item == 0) {
        row = 0;
    } else if (item <= gOwnPresetCount) {
        return -1;
    } else {
        row = item - gOwnPresetCount;
    }
    return row < presets->count ? row : -1;
}

int PresetListItemOfRow(int row)
{
    const BuiltinPresets *presets = Presets();
    if (!presets || row < 0 || row >= presets->count)
        return -1;
    // The reverse of GetSelectedPreset: with 5 files and all categories shown, row 1 is item 6. A
    // row outside the chosen category has no item and gives -1.
    const int filter = GetCategoryFilter();
    if (filter < 0 || filter >= CategoryCount())
        return row == 0 ? 0 : row + gOwnPresetCount;
    if (GetPresetCategory(row) != filter)
        return -1;
    return row - CategoryStartTable()[filter];
}

int NoneItemOfSelectedCategory()
{
    // Nothing chosen, a user's file and "None" itself all give item 0. Otherwise the item is
    // counted as in the list of all categories: start 40 with 5 files gives 45.
    const int row = GetSelectedPreset();
    if (row <= 0)
        return 0;
    const int none = CategoryStartTable()[GetPresetCategory(row)];
    return none == 0 ? 0 : none + gOwnPresetCount;
}

void FillCategoryCombo(int combo)
{
    const int value = GetControlValue(combo);
    std::string text = PresetShortText(SHORT_TEXT_SHOW_ALL, "Show All");
    text += "\n" + Dashes(CATEGORY_SEPARATOR_DASHES) + "\n";
    for (int c = 0; c < CategoryCount(); c++) {
        text += PresetCategoryName(c);
        text += "\n";
        // These positions are built into GetCategoryFilter's offsets, so both must use the same
        // block ends.
        if (c == kCategoryBlockEnds[0] || c == kCategoryBlockEnds[1])
            text += Dashes(CATEGORY_SEPARATOR_DASHES) + "\n";
    }
    SetControlText(combo, text.c_str());
    SetControlValue(combo, value < 0 ? 0 : value);
}

void FillPresetCombos(int firstCombo)
{
    const BuiltinPresets *presets = Presets();
    if (!presets)
        return;
    const int firstCategory = presets->firstComboCategory;
    // Combos and categories run in step: combo firstCombo + k shows category firstCategory + k,
    // for PRESET_COMBOS combos at most.
    const int combos = std::min(presets->lastComboCategory - firstCategory + 1, (int)PRESET_COMBOS);
    for (int k = 0; k < combos; k++)
        SetControlLabel(firstCombo + k, PresetCategoryName(firstCategory + k));
    const std::string separator = Dashes(COMBO_SEPARATOR_DASHES);
    for (int k = 0; k < combos; k++) {
        const int combo = firstCombo + k, c = firstCategory + k;
        const int value = GetControlValue(combo);
        SetControlText(combo, "");
        // the Color Grad combo lists the colours instead of the rows
        const GradPresetRules *grad = presets->grad && presets->grad->category == c ? presets->grad : nullptr;
        int first, end;
        CategoryRows(c, &first, &end);
        if (grad)
            first = 0, end = grad->colourCount;
        const int *separators = ComboSeparators(c);
        // This k hides the outer one, which combo and c were taken from above. A separator follows
        // its row and takes up an item of its own.
        for (int k = first; k < end; k++) {
            InsertControlItem(combo, -1, grad ? GradColourName(k) : BuiltinPresetName(k));
            if (SeparatorAfter(separators, k - first))
                InsertControlItem(combo, -1, separator.c_str());
        }
        SetControlValue(combo, value < 0 ? 0 : value);
    }
    if (const GradPresetRules *grad = presets->grad) {
        const int value = GetControlValue(grad->variantCombo);
        SetControlText(grad->variantCombo, "");
        for (int v = 0; v < grad->variantCount; v++)
            InsertControlItem(grad->variantCombo, -1, GradVariantName(v));
        SetControlValue(grad->variantCombo, value < 0 ? 0 : value);
    }
}

int PresetComboGradColour(int combo, int item)
{
    const BuiltinPresets *presets = Presets();
    const GradPresetRules *grad = presets ? presets->grad : nullptr;
    if (!grad || combo != grad->colourCombo || item < 0)
        return -1;
    // Walks the items as FillPresetCombos inserted them, at counting separators too. With a
    // separator after colour 2, items 0 to 2 are colours 0 to 2, item 3 gives -1 and item 4 is
    // colour 3.
    const int *separators = ComboSeparators(grad->category);
    int at = 0;   // the item of the colour
    for (int k = 0; k < grad->colourCount; k++, at++) {
        if (at == item)
            return k;
        if (SeparatorAfter(separators, k) && ++at == item)
            return -1;
    }
    return -1;
}

int PresetComboRow(int combo, int item)
{
    const BuiltinPresets *presets = Presets();
    if (!presets || item < 0)
        return -1;
    const int c = presets->firstComboCategory + combo - presets->firstCombo;
    // A combo outside the quick combos gives a category out of range; the last test also keeps
    // CategoryRows within the categories in use.
    if (c < presets->firstComboCategory || c > presets->lastComboCategory || c >= CategoryCount())
        return -1;
    if (presets->grad && presets->grad->category == c)
        return -1;   // the colours, PresetComboGradColour
    int first, end;
    CategoryRows(c, &first, &end);
    const int *separators = ComboSeparators(c);
    int at = 0;   // the item of the row
    // The same walk over rows: first row 40 with a separator after it makes item 0 row 40, item 1
    // -1 and item 2 row 41.
    for (int row = first; row < end; row++, at++) {
        if (at == item)
            return row;
        if (SeparatorAfter(separators, row - first) && ++at == item)
            return -1;
    }
    return -1;
}

void ResetCategoryStarts()
{
    SetBuiltinPresetLanguage(BuiltinPresetsGerman());
}

void SetPresetLanguage(int german)
{
    // Comes first, because the fills below take their names in the language set here.
    SetBuiltinPresetLanguage(german);
    FillPresetList(EC_PRESET_LIST);
    FillCategoryCombo(EC_CATEGORY_COMBO);
    const BuiltinPresets *presets = Presets();
    if (presets)
        FillPresetCombos(presets->firstCombo);
    FillGroupCombo(EC_GROUP_COMBO);
}

void SaveListGroupStates()
{
    // An empty list or one without group view has no states to read, so the saved ones are kept
    // for the next fill with groups.
    if (GetControlItemCount(EC_PRESET_LIST) <= 0 || !GroupViewWanted())
        return;
    for (int c = 0; c < PRESET_CATEGORIES; c++)
        gListGroupStates[c] = std::min(GetListViewGroupState(EC_PRESET_LIST, c), 1);
}

void SetThumbnailSize(int option)
{
    // An unknown option falls back to medium, 2.
    if (option < 0 || option > 4)
        option = 2;
    const int versionClass = GetWindowsVersionClass();
    const bool xpStyled = AreVisualStylesActive() && (versionClass == 9 || versionClass == 10);
    int edge = xpStyled ? kThumbnailEdgesXp[option] : kThumbnailEdges[option];
    double sx = 1.0, sy = 1.0;
    GetDpiScale(&sx, &sy);
    // From double scale on the edge grows a little less: scale 2.0 becomes 1.83, so 100 gives 183,
    // while scale 1.5 gives the full 150. A scale of 1.0 or less leaves the edge alone.
    if (sx >= 2.0)
        sx = sx * 11.0 / 12.0;
    if (sx > 1.0)
        edge = (int)(edge * sx);
    // Only the edge and the font are set here; the caller has to rebuild the thumbnails, as
    // ChooseSize does.
    gThumbnailEdge = edge;
    if (option <= 2) {
        SetControlFont(EC_PRESET_LIST, -1);
    } else {
        SetFontSlot(1, 12, 0, 0, "Arial");
        SetControlFont(EC_PRESET_LIST, 1);
    }
}
