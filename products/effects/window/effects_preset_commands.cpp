// The start-up and reset sources of the effects products (the items of "On Start Up"): the
// defaults, the previous settings of the settings file, the Own Defaults preset and the
// logged settings of the current image.
#include "products/effects/window/effects_neighbours.h"
#include "products/effects/window/effects_texts.h"
#include "products/effects/window/effects_window_state.h"
#include "products/effects/effects_preset_files.h"
#include "products/effects/effects_profile.h"
#include "products/effects/effects_state.h"
#include "products/effects/effects_controls.h"
#include "framework/common_dialogs.h"
#include "framework/data_files.h"
#include "framework/filter_window.h"
#include "framework/messages.h"
#include "host/file_list.h"
#include "host/run_host.h"
#include "imaging/arrays.h"

#include <stdio.h>
#include <string.h>

namespace {

enum {
    SHORT_TEXT_OPEN_OWN_DEFAULTS = 34,
    TEXT_OWN_DEFAULTS_MISSING = 403,
    TEXT_NO_LOGGED_SETTINGS = 410,
};

const char kOwnDefaultsMissing[] =
    "Sorry, but the following preset file can't be opened:\n%s\nTo correct this problem please choose "
    "'Own Defaults'\nfrom the 'On Reset' combo box on the Prefs tab \nand select a preset file.";
const char kNoLoggedSettings[] = "Sorry, no logged settings were found for the current image.";

// The text with its first "%s" replaced by the path (the text comes from a language file, so
// it is never used as a format).
void ShowWithPath(bool error, const char *text, const char *path)
{
    char message[1024];
    const char *at = strstr(text, "%s");
    if (at)
        snprintf(message, sizeof message, "%.*s%s%s", (int)(at - text), text, path, at + 2);
    else
        snprintf(message, sizeof message, "%s", text);
    if (error)
        ShowErrorBox("%s", message);
    else
        ShowInfoBox("%s", message);
}

// The open dialog for the Own Defaults preset; 1 when the user chose a file.
int ChooseOwnDefaults(const EffectsProfile &profile)
{
    char filter[256];
    const int n = snprintf(filter, sizeof filter, "%s", profile.presetSaveFilter) + 1;
    snprintf(filter + n, sizeof filter - n, "*.%s", profile.presetExtension);
    filter[n + strlen(filter + n) + 1] = 0;   // the list ends with two zeros
    char file[OWN_DEFAULTS_PATH_CHARS] = "";
    const char *title = LanguageText(profile.window->language.shortTextArray, SHORT_TEXT_OPEN_OWN_DEFAULTS,
                                     "Open Own Defaults Preset");
    if (ShowOpenFileDialog(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, file, sizeof file, nullptr,
                           nullptr, nullptr, 0, filter, nullptr, 0, nullptr, gPresetFolder, title,
                           profile.presetExtension, nullptr) != 0)
        return 0;
    snprintf(gOwnDefaultsPath, sizeof gOwnDefaultsPath, "%s", file);
    return 1;
}

} // namespace

int RunPresetCommand(int type, int choose, int quiet)
{
    const EffectsProfile &profile = BoundEffectsProfile();
    const int textArray = profile.window ? profile.window->language.textArray : -1;
    switch (type) {
    case 0:
        ResetControlsToDefaults(1);
        break;
    case 1:
        LoadSettingsFile(IsLightroomEdition());
        PumpMessages();
        break;
    case 2:
        if (!quiet && (choose == 1 || !gOwnDefaultsPath[0]))
            ChooseOwnDefaults(profile);
        if (choose == 1 || !gOwnDefaultsPath[0])
            break;
        if (!LoadPresetFileQuietly(gOwnDefaultsPath, 0, quiet) && !quiet) {
            ShowWithPath(false, LanguageText(textArray, TEXT_OWN_DEFAULTS_MISSING, kOwnDefaultsMissing),
                         gOwnDefaultsPath);
            gOwnDefaultsPath[0] = 0;
        }
        break;
    case 3: {
        char folder[DATA_FOLDER_CHARS], image[FILE_PATH_SLOT] = "", path[DATA_FILE_PATH_CHARS];
        GetLogFolder(folder, sizeof folder, profile.dataFolder, EffectsRegistryKey(profile, IsLightroomEdition()));
        GetCurrentFileName(image);
        const bool named = LoggedSettingsPath(folder, image, path, sizeof path) != 0;
        if ((!named || !LoadPresetFileQuietly(path, 0, quiet)) && !quiet)
            ShowErrorBox("%s", LanguageText(textArray, TEXT_NO_LOGGED_SETTINGS, kNoLoggedSettings));
        break;
    }
    default:
        break;
    }
    return 1;
}
