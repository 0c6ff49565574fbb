/*
 * Fills a menu with the preset files of two folders, first the one GetPresetFolder names, then
 * Presets under the install path, with a "---" entry between them. Each file's path goes into an
 * array row numbered by its item id minus the first id, which leads from a chosen item back to its
 * file. One MenuFill carries the next id through both folders.
 */
#include "framework/preset_menu.h"
#include "framework/data_files.h"
#include "framework/menus.h"
#include "framework/utilities.h"
#include "imaging/arrays.h"

#include <stdio.h>
#include <string.h>

namespace {

// id also counts the rows: with firstItemId 500 and id 503, three are used and the next path goes
// to row 3.
struct MenuFill {
    int pathArray;
    HMENU menu;
    int firstItemId;
    int id;   // the next item's id

    bool Full() const { return id - firstItemId >= PRESET_MENU_ROWS; }

    // One item per file of folder matching pattern.
    void AddFolder(const char *folder, const char *pattern)
    {
        char search[MAX_PATH + PRESET_PATTERN_CHARS + 1];
        int n = snprintf(search, sizeof search, "%s%.*s", folder, (int)PRESET_PATTERN_CHARS, pattern);
        if (n < 0 || (size_t)n >= sizeof search)
            return;
        char name[PATH_CHARS];
        DWORD attributes = 0;
        HANDLE found = StartFileSearch(search, name, &attributes);
        if (found == INVALID_HANDLE_VALUE)
            return;
        // Adds before it tests Full, so AddFolder must not be called on a full menu.
        do {
            if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
                AddFile(folder, name);
        } while (!Full() && ContinueFileSearch(found, name, &attributes));
        EndFileSearch(found);
    }

    void AddFile(const char *folder, const char *name)
    {
        char path[PRESET_MENU_ROW_CHARS];
        int n = snprintf(path, sizeof path, "%s%s", folder, name);
        if (n < 0 || (size_t)n >= sizeof path)
            return;   // a cut path would open another file
        char text[PATH_CHARS];
        snprintf(text, sizeof text, "%s", name);
        size_t length = strlen(text);
        // Cuts four characters whatever they are: "Soft.abc" shows as "Soft"; names of up to four
        // characters stay whole.
        if (length > 4)
            text[length - 4] = 0;   // the extension and its dot
        // The path is stored first and id grows last, so a failed row is used again and no item
        // lacks its path.
        if (!PutArrayText(pathArray, id - firstItemId, path))
            return;
        InsertMenuEntrySimple(menu, id, text, 0, nullptr);
        id++;
    }
};

} // namespace

int FillPresetMenu(const PresetMenuSource &source, int lightroom, HMENU menu)
{
    return FillPresetMenu(source.pathArray, menu, source.firstItemId, source.pattern, source.dataFolder,
                          lightroom ? source.registryKeyLightroom : source.registryKeyStandalone);
}

int FillPresetMenu(int pathArray, HMENU menu, int firstItemId, const char *pattern, const char *appName,
                   const char *registryKeyPath)
{
    if (!AllocArray(pathArray, PRESET_MENU_ROWS, PRESET_MENU_ROW_CHARS, 0, 1))
        return 0;
    FillArray(pathArray, 0);
    if (!pattern)
        pattern = "";
    MenuFill fill = {pathArray, menu, firstItemId, firstItemId};

    char folder[DATA_FOLDER_CHARS];
    GetPresetFolder(folder, appName, registryKeyPath);
    fill.AddFolder(folder, pattern);

    char installPath[DATA_FILE_PATH_CHARS];
    if (!ReadInstallPath(registryKeyPath, installPath, sizeof installPath))
        return 1;
    // No backslash is put in between, so installPath has to end with one.
    int n = snprintf(folder, sizeof folder, "%sPresets\\", installPath);
    if (n < 0 || (size_t)n >= sizeof folder)
        return 1;
    // The "---" entry takes an id and a row of its own, which keeps later ids and rows in step.
    if (fill.id > firstItemId && !fill.Full()) {
        InsertMenuEntrySimple(menu, fill.id, "---", 0, nullptr);
        fill.id++;
    }
    if (!fill.Full())
        fill.AddFolder(folder, pattern);
    return 1;
}
