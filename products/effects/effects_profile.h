// What the two effects products (Grisella, black and white; Huevara, colour) share is one
// implementation parametrised by a profile: one record per product of the names, files,
// folders and registry keys in which the two differ. Shared code takes the profile it works
// for and never asks which product it is.
#pragma once
#include <stddef.h>

struct EffectsWindow;
struct EffectsStateRules;
struct EffectGroups;
struct EffectsPresetRules;
struct EffectsPresetLists;
struct EffectsCommandData;
struct EffectsToolRules;

// The "More..." links under the quick preset combos: the group each shows, and the two links
// that show another group while their combo shows one of its first presets.
struct MoreLinkRule {
    int link, combo, firstItem, lastItem, group;   // combo value firstItem..lastItem: group
};
// The preset thumbnails on the test pictures: from the row `offset` of `category` on (category
// -1: the first user file) the rows render onto test picture `picture` (0 grey, 1 checkerboard,
// 2 grey ramp, 3 colour chart, 4 bar pattern).
struct ThumbnailPictureRule {
    int category, offset, picture;
};
enum { THUMBNAIL_PICTURE_RULES = 16 };
struct EffectsPresetControls {
    int firstLink;            // links firstLink.. in combo order
    int groups[12];           // MoreLinkGroups
    MoreLinkRule special[2];
    // The thumbnails (null rules: the product shows none): the rule list (category -2 ends);
    // the category whose first row shows the bar pattern unrendered; the category whose rows
    // halve a control on the test pictures; the category whose rows after the first show
    // their mask (control showMask at 1).
    ThumbnailPictureRule pictures[THUMBNAIL_PICTURE_RULES];
    int barCategory;
    int halvedCategory, halvedControl;
    int maskCategory, showMask;
    int halvedCategory2, halvedControl2;   // a second category halving a control (-1 none)
    // A full run renders from this row on (the rows before show the plain picture); with
    // skipEmptyRows a row that resets or applies nothing shows the plain picture (the grey
    // test picture among the test pictures) instead of a render.
    int firstRenderedRow, skipEmptyRows;
};
struct EffectsViewRules;

struct EffectsProfile {
    const char *productName;     // "Grisella": the product's name as the user sees it
    const char *title;           // "Grisella 2.09": window title, About box, settings reader
    // The About box's four lines: the maker, the title, the category, the maker's address.
    const char *aboutText;
    const char *dataFolder;      // "Grisella2": the folder below (application data)\Quorvane
    // The product's keys below HKEY_LOCAL_MACHINE (InstallPath), one per edition.
    const char *registryKeyStandalone;   // "Software\Quorvane\Grisella2ST"
    const char *registryKeyLightroom;    // "Software\Quorvane\Grisella2LR"
    const char *settingsFile;    // "Grisella.ini": the three settings slots
    const char *dialogStateFile; // "GRdialog.ini": the window and interface state
    const char *fileHeader;      // "Grisella2.0": the header line of both files
    const char *presetExtension; // "gvp" (no dot)
    const char *presetOpenFilter;   // "All Presets (*.gvp;*.grp;*.acv)"
    const char *presetSaveFilter;   // "Grisella Preset (*.gvp)"
    const char *manualFile;      // "ManualGR2.htm", beside the program
    // The filter window: the control table with its caption rows, the pages and the ids that
    // the shared code addresses (effects_controls.h).
    const EffectsWindow *window;
    // What the settings state does differently (effects_state.h); null: no events.
    const EffectsStateRules *stateRules;
    // The first-run welcome (where to open an image, where to switch modes, where help is,
    // and whether to use a dark skin) while the language files hold none.
    const char *welcome;
    // The 27 effect groups and the product's group selection (effects_groups.h).
    const EffectGroups *groups;
    int navigatorArray;          // the numbered array of the info tab's navigator
    // What the product's preset files hold besides the groups' controls and its older preset
    // format (effects_preset_files.h); null: controls only.
    const EffectsPresetRules *presets;
    // The groups in use, the preset lists and combos, the preset menus and the Save Preset
    // dialog (effects_preset_lists.h); null: none.
    const EffectsPresetLists *lists;
    // What the commands of the layout controls (type combos, merged sliders, colour boxes, the
    // Mode switch) need of the product (effects_command_data.h); null: only the shared ones.
    const EffectsCommandData *commands;
    // The preview tools' targets, menus and option buttons (window/effects_tool_rules.h);
    // null: the tools do nothing.
    const EffectsToolRules *tools;
    // The "More..." links of the quick preset combos; null: the links do nothing.
    const EffectsPresetControls *presetControls;
    // What the menus and the view and panel commands do differently (window/effects_view_rules.h).
    const EffectsViewRules *view;
};

extern const EffectsProfile kBlackWhiteProfile;
extern const EffectsProfile kColourEffectsProfile;

// The product's registry key for the edition that runs (lightroom 1: the Lightroom edition).
const char *EffectsRegistryKey(const EffectsProfile &profile, int lightroom);

// The files of the profile in the product's data folder (ResolveDataFilePath: the user's data
// folder, else the install folder, else the program folder). 1 when out holds a usable path.
enum EffectsFile { EFFECTS_SETTINGS_FILE, EFFECTS_DIALOG_STATE_FILE };
int ResolveEffectsFile(const EffectsProfile &profile, int lightroom, EffectsFile file, int forWriting, char *out,
                       size_t outSize);
// The product's preset folder with its trailing backslash (GetPresetFolder). 1.
int GetEffectsPresetFolder(const EffectsProfile &profile, int lightroom, char *out, size_t outSize);
