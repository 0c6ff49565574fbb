/*
 * Turns a product's profile and the edition flag into a registry key, a file path or a preset
 * folder; both path functions get their key from EffectsRegistryKey and leave building the path to
 * the data_files helpers.
 */
#include "products/effects/effects_profile.h"
#include "framework/data_files.h"

#include <stdio.h>

const char *EffectsRegistryKey(const EffectsProfile &profile, int lightroom)
{
    return lightroom ? profile.registryKeyLightroom : profile.registryKeyStandalone;
}

int ResolveEffectsFile(const EffectsProfile &profile, int lightroom, EffectsFile file, int forWriting, char *out,
                       size_t outSize)
{
    // Any value other than EFFECTS_SETTINGS_FILE selects the dialog state file, so a third
    // enumerator would land there too.
    const char *name = file == EFFECTS_SETTINGS_FILE ? profile.settingsFile : profile.dialogStateFile;
    return ResolveDataFilePath(out, outSize, profile.dataFolder, name, forWriting,
                               EffectsRegistryKey(profile, lightroom));
}

int GetEffectsPresetFolder(const EffectsProfile &profile, int lightroom, char *out, size_t outSize)
{
    return GetPresetFolder(out, outSize, profile.dataFolder, EffectsRegistryKey(profile, lightroom));
}
