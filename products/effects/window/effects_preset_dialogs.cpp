// The preset file commands of both effects products: Save Preset, Open Preset and Save Preset
// As. What differs by product (the data folder, the extension, the dialogs' filters) is the
// profile's; the preset files themselves are effects_preset_files' business. Every path is
// formed with a bound and one separator: a path that does not fit is refused with the
// product's message rather than cut.
#include "products/effects/window/effects_texts.h"
#include "products/effects/window/effects_ok_cancel.h"
#include "products/effects/window/effects_neighbours.h"
#include "products/effects/window/effects_thumbnails.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/window/effects_window_state.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_preset_files.h"
#include "products/effects/effects_profile.h"
#include "products/effects/effects_state.h"
#include "framework/common_dialogs.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "host/run_host.h"
#include "imaging/arrays.h"

#include <stdio.h>
#include <string.h>
#include <windows.h>

char gLastPresetFolder[512];
char gOpenPresetPath[256];
char gSavePresetPath[256];

namespace {

enum {
    TEXT_OPEN_PRESET = 156,
    TEXT_OPEN_FAILED = 157,
    TEXT_SAVE_PRESET_AS = 158,
    TEXT_SAVE_FAILED = 159,
    PATH_CHARS = 260,
    FILTER_CHARS = 256,
};

// A dialog filter from its display text: "Name (*.a;*.b)" then "*.a;*.b", ending in two zeros.
void MakeFilter(const char *display, char *out, size_t size)
{
    memset(out, 0, size);
    const int n = snprintf(out, size - 2, "%s", display) + 1;
    if ((size_t)n >= size - 2)
        return;
    const char *open = strrchr(display, '(');
    const char *close = open ? strchr(open, ')') : nullptr;
    if (open && close && close > open + 1)
        snprintf(out + n, size - n - 1, "%.*s", (int)(close - open - 1), open + 1);
}

// The folder of a path with its trailing backslash (the path itself when it ends in one).
void FolderOf(const char *path, char *out, size_t size)
{
    snprintf(out, size, "%s", path);
    char *slash = strrchr(out, '\\');
    if (slash)
        slash[1] = 0;
    else
        out[0] = 0;
}

// The file title of a path: its name without the folder and the last extension.
void TitleOf(const char *path, char *out, size_t size)
{
    const char *slash = strrchr(path, '\\');
    snprintf(out, size, "%s", slash ? slash + 1 : path);
    char *dot = strrchr(out, '.');
    if (dot && dot != out)
        *dot = 0;
}

void RefreshPresetFolder(const EffectsProfile &profile)
{
    GetEffectsPresetFolder(profile, IsLightroomEdition(), gPresetFolder, sizeof gPresetFolder);
}

// The user's presets listed again and their thumbnails made again.
void RescanOwnPresets(const EffectsProfile &profile)
{
    ScanPresetFolder(profile);
    BuildPresetThumbnailsFor(EC_PRESET_LIST, gThumbnailEdge, gThumbnailEdge, gThumbnailSizeOption,
                             GetControlValue(EC_CATEGORY_COMBO), 1);
}

int German()
{
    return GetControlValue(EC_LANGUAGE) != 0;
}

} // namespace

int PresetPathOf(const char *folder, const char *name, const char *extension, char *out, size_t outSize)
{
    const size_t length = strlen(folder);
    const char *separator = length > 0 && folder[length - 1] != '\\' ? "\\" : "";
    const int n = snprintf(out, outSize, "%s%s%s%s%s", folder, separator, name, *extension ? "." : "", extension);
    if (n < 0 || (size_t)n >= outSize || n >= PATH_CHARS) {
        if (outSize)
            out[0] = 0;
        return 0;
    }
    return 1;
}

int SavePreset()
{
    const EffectsProfile &profile = BoundEffectsProfile();
    if (!gLastPresetFolder[0])
        snprintf(gLastPresetFolder, sizeof gLastPresetFolder, "%s", gPresetFolder);
    FlagActiveGroups();
    if (ShowSavePresetDialog(German()) != IDOK)
        return 0;
    char path[PATH_CHARS];
    if (!PresetPathOf(gLastPresetFolder, gLastPresetName, profile.presetExtension, path, sizeof path) ||
        !SavePresetFile(path)) {
        ShowErrorBox("%s", ShortText(profile, TEXT_SAVE_FAILED, "Failed to save preset file."));
        return 0;
    }
    RescanOwnPresets(profile);
    return 1;
}

int OpenPresetFile()
{
    const EffectsProfile &profile = BoundEffectsProfile();
    RefreshPresetFolder(profile);
    char folder[sizeof gOpenPresetPath];
    FolderOf(gOpenPresetPath, folder, sizeof folder);
    char file[PATH_CHARS] = "";
    if (!PresetPathOf(folder, gLastPresetName, profile.presetExtension, file, sizeof file))
        PresetPathOf("", gLastPresetName, profile.presetExtension, file, sizeof file);
    char filter[FILTER_CHARS];
    MakeFilter(profile.presetOpenFilter, filter, sizeof filter);
    const char *title = ShortText(profile, TEXT_OPEN_PRESET, "Open Preset");
    if (ShowOpenFileDialog(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, file, sizeof file, nullptr,
                           nullptr, nullptr, 0, filter, nullptr, 0, nullptr, gPresetFolder, title,
                           profile.presetExtension, nullptr) == 0) {
        snprintf(gOpenPresetPath, sizeof gOpenPresetPath, "%s", file);
        if (LoadPresetFile(file, GetControlValue(EC_COMBINE))) {
            FolderOf(file, gLastPresetFolder, sizeof gLastPresetFolder);
            TitleOf(file, gLastPresetName, sizeof gLastPresetName);
            DoControlAction(ACT_UPDATE_PREVIEW);
            return 1;
        }
        ShowErrorBox("%s", ShortText(profile, TEXT_OPEN_FAILED, "Failed to open preset file."));
    }
    RescanOwnPresets(profile);
    return 0;
}

int SavePresetAs()
{
    const EffectsProfile &profile = BoundEffectsProfile();
    RefreshPresetFolder(profile);
    char folder[sizeof gSavePresetPath];
    FolderOf(gSavePresetPath, folder, sizeof folder);
    char file[PATH_CHARS] = "";
    if (!PresetPathOf(folder, gLastPresetName, "", file, sizeof file))
        snprintf(file, sizeof file, "%s", gLastPresetName);
    char filter[FILTER_CHARS];
    MakeFilter(profile.presetSaveFilter, filter, sizeof filter);
    const char *title = ShortText(profile, TEXT_SAVE_PRESET_AS, "Save Preset As");
    if (ShowSaveFileDialog(OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, file, sizeof file, nullptr, nullptr, nullptr, 0,
                           filter, nullptr, 0, nullptr, gPresetFolder, title, profile.presetExtension,
                           nullptr) == 0) {
        snprintf(gSavePresetPath, sizeof gSavePresetPath, "%s", file);
        FolderOf(file, gLastPresetFolder, sizeof gLastPresetFolder);
        TitleOf(file, gLastPresetName, sizeof gLastPresetName);
        if (SavePreset())
            return 0;
    }
    RescanOwnPresets(profile);
    return 0;
}
