// The preset menu of the 256-slot products: one menu item per preset file, first from the
// user's preset folder, then, after a separator, from the install folder's, with the full
// path of each item kept in a text array so that the product can open what was chosen.
#pragma once
#include <windows.h>

enum {
    PRESET_MENU_ROWS = 500,        // rows of the path table: items a menu can list
    PRESET_MENU_ROW_CHARS = 260,   // a row: a full path and its terminating zero
    PRESET_PATTERN_CHARS = 5,      // characters of the pattern that are used ("*.kwp")
};

// Appends to menu, with ids from firstItemId up, one item per file matching the first five
// characters of pattern:
//   1. in the user's preset folder (GetPresetFolder of appName and registryKeyPath: the
//      application-data preset folder when it holds anything, else the install folder's);
//   2. in "Presets\" of the InstallPath of registryKeyPath below HKEY_LOCAL_MACHINE, after a
//      separator item "---" when the first pass added an item; this pass is left out when
//      the product has no InstallPath.
// Each item's text is its file name without the extension's last four characters; row
// (id - firstItemId) of the path table in pathArray (500 rows of 260 bytes, made empty
// here) holds its full path, and the separator's row stays empty. Folders are never listed,
// a path that does not fit a row is left out rather than cut, and the listing stops when
// the table is full, so that every item has its path. Items follow the order in which the
// folder search returns the files. 1, or 0 when the path table cannot be made.
int FillPresetMenu(int pathArray, HMENU menu, int firstItemId, const char *pattern, const char *appName,
                   const char *registryKeyPath);

// What a 256-slot product passes to FillPresetMenu: each product keeps one as data.
struct PresetMenuSource {
    int pathArray;      // the slot of the path table
    int firstItemId;    // the id of the first preset item
    const char *pattern;             // "*.kwp"
    const char *dataFolder;          // the product's data folder name
    const char *registryKeyStandalone, *registryKeyLightroom;   // below HKEY_LOCAL_MACHINE
};
// FillPresetMenu with a product's source, in the edition that runs (lightroom 1: the
// Lightroom edition's registry key).
int FillPresetMenu(const PresetMenuSource &source, int lightroom, HMENU menu);
