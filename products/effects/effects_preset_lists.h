// The preset lists of the effects products: which effect groups the current settings use
// (and so go into a saved preset), the group combo 303, the user's preset files of the
// preset folder, the preset list 124 with its categories and view modes, the category filter
// 349, the twelve quick preset combos 170..181 with their separator rows, the quick panel
// under the list, the per-section preset menus and the Save Preset dialog. What differs by
// product is data in the profile's lists entry (EffectsPresetLists); the operations below run
// on the profile bound with BindEffectsState, on the main thread.
#pragma once
#include "products/effects/effects_groups.h"

// How FlagActiveGroups decides that a group is in use.
enum GroupActiveKind {
    GROUP_NEVER_ACTIVE = 0,
    GROUP_ALWAYS_ACTIVE,
    GROUP_ACTIVE_BY_CONTROLS,   // any of controls is non-zero
    GROUP_ACTIVE_BY_SLOTS,      // any slot of SelectionSlotTable column `index` is non-zero
    // controls[0] (its Intensity) is at least -99, and one of controls[1..4] is non-zero or
    // curve `index` is not the reset curve (its first point (0, 0), its second (159, 159))
    GROUP_ACTIVE_BY_CURVE,
};

enum {
    ACTIVE_TEST_CONTROLS = 5,
    PRESET_COMBOS = 12,               // the quick preset combos of categories 3..14
    PRESET_SEPARATORS_PER_ROW = 5,    // -1 ends a row
    PRESET_SEPARATOR_ROWS = 18,       // categories 3..20
    SAVE_DIALOG_TEXTS = 39,
    PRESET_MENU_MAKERS = 6,
};

struct GroupActiveTest {
    int kind;
    int controls[ACTIVE_TEST_CONTROLS];   // -1 ends (GROUP_ACTIVE_BY_CONTROLS)
    int index;
};

// The rows of a product's table of tests, as its preset lists write them.
namespace group_tests {
constexpr GroupActiveTest Never() { return {GROUP_NEVER_ACTIVE, {-1, -1, -1, -1, -1}, 0}; }
constexpr GroupActiveTest Any(int a, int b = -1, int c = -1, int d = -1, int e = -1)
{
    return {GROUP_ACTIVE_BY_CONTROLS, {a, b, c, d, e}, 0};
}
constexpr GroupActiveTest Slots(int column) { return {GROUP_ACTIVE_BY_SLOTS, {-1, -1, -1, -1, -1}, column}; }
constexpr GroupActiveTest Curve(int curve, int intensity, int a, int b, int c, int d)
{
    return {GROUP_ACTIVE_BY_CURVE, {intensity, a, b, c, d}, curve};
}
} // namespace group_tests

// A value that ResetGroup gives a control; commit 1 sends its commit event afterwards.
struct GroupResetValue {
    int control, value, commit;
};

// The Save Preset dialog's texts of one language: 0 the caption, 1..6 the name label, the
// group box, Check All, Check None, Save and Cancel, 7..11 the five page boxes, 12..38 the
// group boxes of groups 0..26 ("" hides a box; "&&" shows one "&"). Then its messages.
struct SavePresetDialogTexts {
    const char *texts[SAVE_DIALOG_TEXTS];
    const char *emptyName, *illegalName, *noGroup, *overwrite;
};

// The preset menus of the arrow buttons: a category listed with a submenu per film maker
// (the rows whose names hold none of the words go to the last submenu, "Other").
struct FilmMenuCategory {
    int category;
    int genericSubmenu;   // 1: a first submenu of the grain rows ("Grain", "korn", "Korn")
};

struct PresetMenuRules {
    int groupCategory[EFFECT_GROUPS];   // GroupMenuCategory, -1 none
    // In Advanced Mode a group that shares its sheet lists two or three categories (-1: its own).
    int sharedSheet[EFFECT_GROUPS][3];
    int curveGroups[3];                 // the Red, Green and Blue curves: rows of exactly these
    int noneOnlyGroups[2];              // menus of just "None"
    // Neutral where it is the second category, or the only one of its own group: its first
    // rows only (None and the Polarizer rows).
    int neutralCategory, neutralRows, neutralGroup;
    int skipGroup, skipRows;            // this group's menu leaves out the rows after the first
    int partialGroup, partialControl, partialCategory;   // "Partial" on: this category instead
    FilmMenuCategory films[2];
    const char *makers[PRESET_MENU_MAKERS];       // submenu titles between Generic and Other
    const char *makerWords[PRESET_MENU_MAKERS];   // the word a row's name holds for each
    int refreshCategories[2];           // their menus repaint the main tab afterwards (-1 none)
    int developmentCategory;            // its first row resets the Tone curve first
    // Quick Edit Mode: the arrow of the Tone group; the other arrows by the Select list bar
    // (its items 0.. the groups firstSelectGroup..).
    int toneArrow, toneGroup, selectBar, firstSelectGroup, selectGroups;
    // The Main page's RGB sheet (arrow, list bar, its item): "None" resets the curve groups.
    int rgbArrow, rgbBar, rgbItem;
    // The Mask page's arrow: "None" resets the group of the list bar's item unless it shows
    // maskItem (the Brush and Fade items and their groups).
    int maskArrow, maskBar, maskItem, brushItem, brushGroup, fadeItem, fadeGroup;
    // The Film menus' first item clears these columns of SelectionSlotTable and their
    // groups' slot sliders (-1 ends).
    int filmClearGroups[4];
    // An arrow without a group (another Mode, the Presets page): 1 no menu, 0 a menu of "None".
    int noMenuWithoutGroup;
    // Categories whose rows follow without separator rows also when their menu holds them alone.
    int plainCategories[3];
    // After a choice from a menu whose first category is one of these, this control gets its
    // commit event (-1 none).
    int commitCategories[2], commitControl;
};

// A product's preset lists (the profile's lists entry).
struct EffectsPresetLists {
    GroupActiveTest active[EFFECT_GROUPS];
    const GroupResetValue *groupZeroReset;   // ResetGroup (0) sets these (-1 ends)
    int curveRedrawGroups;                   // groups below this redraw the curve on the Main page first
    // PresetComboSeparators: the relative rows after which a separator row follows in the
    // quick combos and a lone category's menu, for categories 3..20.
    int comboSeparators[PRESET_SEPARATOR_ROWS][PRESET_SEPARATORS_PER_ROW];
    SavePresetDialogTexts saveDialog[2];
    const PresetMenuRules *menus;            // null: the product's menus are its own
    int saveDialogTemplate;                  // the dialog resource of the Save Preset dialog
    // The quick panel: what stands under the list for a preset of several groups (the Main
    // Intensity slider), and the group whose presets never show their controls there.
    int quickPanelControl, quickPanelSkipGroup;
};

// Short text row of the language files, or the English text while they hold none.
const char *PresetShortText(int row, const char *english);

// ------------------------------------------------------------------ groups

// PresetGroupFlags from the current settings: the number of groups flagged.
int FlagActiveGroups();
// Refills the group combo: one line per group with a name, separator lines before the four
// blocks, " *" after a flagged group; the selection kept.
void FillGroupCombo(int combo);
// Switches one effect group off (its values to their off state) and renders the preview.
void ResetGroup(int group);
// A Select group off: its column of SelectionSlotTable and its slot sliders to 0.
void ResetSelectionGroup(int group);

// ------------------------------------------------------------------ the preset folder

// The user's preset files (names holding ".gvp", ".grp" or ".acv", or the product's
// extensions) of the preset folder, in one pass: string array 30 (512 characters a row)
// sorted by name, and gOwnPresetCount. Folders are never listed; a path that does not fit a
// row is left out rather than cut.
void ScanPresetFolder(const EffectsProfile &profile);
// The path of user file k (0..gOwnPresetCount-1), "" outside.
const char *OwnPresetPath(int k);

// ------------------------------------------------------------------ the list and combos

// Fills the preset list from the built-in rows and the user files for the category filter.
void FillPresetList(int list);
// Cuts a name longer than the thumbnail size's limit (40, 30, 15, 12 or 8 characters) and
// appends "..."; out holds at least limit + 4 bytes.
void ShortenPresetName(char *text, int listOptions);
// The category chosen in the category filter, -1 for "Show All".
int GetCategoryFilter();
// The built-in row of the list's selection: -1 for a user file or no selection.
int GetSelectedPreset();
// The list item of built-in row (as FillPresetList placed it), -1 when not shown.
int PresetListItemOfRow(int row);
// The item of the preset list that the N key selects with "Show All": the "None" row of the
// selected built-in preset's category, 0 when no built-in preset is selected.
int NoneItemOfSelectedCategory();
// The category filter: "Show All", the categories with separator rows between three blocks.
void FillCategoryCombo(int combo);
// The quick preset combos firstCombo..firstCombo+11 (categories 3..14) with their labels and
// the separator rows of PresetComboSeparators (the Color Grad combo with the Grad colours,
// and the variant combo with the variants); their selections kept.
void FillPresetCombos(int firstCombo);
// The built-in row of item `item` of quick combo `combo` (the separator rows above it not
// counted); -1 for a separator item or an item outside.
int PresetComboRow(int combo, int item);
// The Grad colour (0 "None", 1..) of item `item` of the Color Grad combo, -1 for a separator
// item, an item outside or another combo (whose items are rows, PresetComboRow).
int PresetComboGradColour(int combo, int item);
// The first row of each preset category in the current language.
void ResetCategoryStarts();
// Switches the preset, category and group names and the Save Preset dialog to the language
// (german non-zero) and refills the list, the category filter, the quick combos and the
// group combo.
void SetPresetLanguage(int german);
// The folded state of each category group of the list into gListGroupStates (with list-view
// groups only).
void SaveListGroupStates();
// The thumbnail edge (pixels) for the size option 0..4, kept in gThumbnailEdge; the list's
// font for the option.
void SetThumbnailSize(int option);
extern int gThumbnailEdge;

// ------------------------------------------------------------------ the quick panel

// The first controls of a single-group preset under the list, or the help box (group -1).
void ShowGroupControls(int group, int bottom);
void HideGroupControls(int group);
// Chooses what stands under the list for built-in row (-1: nothing) and places it.
void LayoutGroupPanel(int row);
// The group shown in the quick panel: a group, -1 the help box, -2 none.
extern int gQuickPanelGroup;

// ------------------------------------------------------------------ the list's width

// open 1: the list takes half the window beside a narrower preview; 0: back. marker
// MARK_APPLY_QUIETLY stops before the closing preview refresh.
void TogglePresetPanel(int open, int marker);

// ------------------------------------------------------------------ the preset menus

// The effect group whose presets the arrow's menu offers in the Mode, -1 for none.
int GroupForPresetMenu(int mode, int arrow);
// Builds the arrow's menu of built-in presets, tracks it below the arrow and applies the
// choice (on top of the current settings). A section without a category offers only "None".
// 1.
int ShowPresetMenu(int arrow);
// Tests only: chooser (given the menu, an HMENU) answers in place of the user; null: the
// menu is tracked.
void SetPresetMenuChooserForTests(int (*chooser)(void *menu));

// ------------------------------------------------------------------ the Save Preset dialog

// The preset's name and the groups to save, asked in the language (german non-zero): 1 when
// the user saved (gLastPresetName and PresetGroupFlags then hold the choice), 0 on Cancel.
int ShowSavePresetDialog(int german);

// ------------------------------------------------------------------ thumbnail support

// The settings (controls 0..309, the curves, both selection tables) aside, the defaults in
// their place (ControlValues only, no window touched) as the base of each preset's
// thumbnail, and the settings put back into the controls and tables.
void BackupSettings();
void LoadDefaultValues();
void RestoreSettingsBackup();
// The (w - 4) x (h - 4) RGB array source into the w x h RGB array target at (1, 1) with the
// thumbnail's frame (the skin's shades when a skin is on). 1, 0 when an array is missing or
// not of that size.
int FrameThumbnail(int target, int source, int w, int h);
