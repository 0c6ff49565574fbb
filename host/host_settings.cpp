#include "host/host_settings.h"

#include <stdio.h>
#include <string.h>
#include <windows.h>

HostSettings gHostSettings;
RecentFiles gRecentFiles;

// TODO(registry): read and write through the registry primitives (SetRegistryRoot,
// SetRegistryPath, ReadRegistryInt, ReadRegistryString, WriteRegistryInt, WriteRegistryString)
// once they exist; until then the registry API is called directly with the same key and names.

static LONG ReadInt(HKEY key, const char *name, int *value)
{
    if (!key)
        return ERROR_FILE_NOT_FOUND;
    DWORD type = 0, data = 0, size = sizeof data;
    LONG r = RegQueryValueExA(key, name, nullptr, &type, (BYTE *)&data, &size);
    if (r == ERROR_SUCCESS && type == REG_DWORD && size == sizeof data)
        *value = (int)data;
    else if (r == ERROR_SUCCESS)
        r = ERROR_INVALID_DATA;
    return r;
}

static LONG ReadText(HKEY key, const char *name, char *out, DWORD capacity)
{
    if (!key)
        return ERROR_FILE_NOT_FOUND;
    char buffer[1024];
    DWORD type = 0, size = sizeof buffer - 1;
    LONG r = RegQueryValueExA(key, name, nullptr, &type, (BYTE *)buffer, &size);
    if (r != ERROR_SUCCESS)
        return r;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return ERROR_INVALID_DATA;
    buffer[size < sizeof buffer ? size : sizeof buffer - 1] = 0;
    snprintf(out, capacity, "%s", buffer);
    return ERROR_SUCCESS;
}

int LoadHostSettings()
{
    HostSettings &s = gHostSettings;
    s = HostSettings();
    s.batchQuality = 100;
    // TODO(languages): the suffix default is host text 0 in the interface language
    // ("_processed", German "_bearbeitet").
    strcpy(s.batchSuffix, "_processed");
    s.filterIndividual = 1;
    s.rawSizePreview = 1;
    s.rawLook = 1;
    s.colorIntent = 2;
    s.colorBPC = 1;

    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, HOST_SETTINGS_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS)
        key = nullptr;
    LONG r;
    r = ReadInt(key, "batchFormat", &s.batchFormat);
    r = ReadInt(key, "batchQuality", &s.batchQuality);
    r = ReadInt(key, "batchCodec", &s.batchCodec);
    r = ReadInt(key, "batch8bit", &s.batch8bit);
    r = ReadText(key, "batchFolder", s.batchFolder, sizeof s.batchFolder);
    r = ReadInt(key, "batchUseSource", &s.batchUseSource);
    r = ReadText(key, "batchSuffix", s.batchSuffix, sizeof s.batchSuffix);
    r = ReadInt(key, "batchNoEffect", &s.batchNoEffect);
    // TODO(files): the per-image tables of the file list are made here for a first image.
    r = ReadInt(key, "filterIndividual", &s.filterIndividual);
    r = ReadInt(key, "rawSizePreview", &s.rawSizePreview);
    r = ReadInt(key, "rawSizeOutput", &s.rawSizeOutput);
    r = ReadInt(key, "rawLook", &s.rawLook);
    r = ReadInt(key, "rawWhiteBalance", &s.rawWhiteBalance);
    r = ReadInt(key, "rawColorSpace", &s.rawColorSpace);
    r = ReadInt(key, "rawFourColor", &s.rawFourColor);
    r = ReadInt(key, "rawDontDisplay", &s.rawDontDisplay);
    r = ReadInt(key, "colorManagementOff", &s.colorManagementOff);
    r = ReadInt(key, "colorMonitorProfile", &s.colorMonitorProfile);
    r = ReadInt(key, "colorIntent", &s.colorIntent);
    r = ReadInt(key, "colorBPC", &s.colorBPC);
    r = ReadText(key, "openFolder", s.openFolder, sizeof s.openFolder);
    // TODO(files): the camera make, model and ISO of the RAW reader are cleared here.
    memset(&gRecentFiles, 0, sizeof gRecentFiles);
    for (int i = 0; i < RECENT_FILE_SLOTS; i++) {
        char name[16];
        snprintf(name, sizeof name, "MRU%d", i);
        r = ReadText(key, name, gRecentFiles.paths[i], RECENT_FILE_CHARS);
    }
    if (key)
        RegCloseKey(key);
    return (int)r;
}

void AddRecentFile(const char *path)
{
    if (!path)
        return;
    for (int i = 0; i < RECENT_FILE_SLOTS; i++)
        if (strcmp(gRecentFiles.paths[i], path) == 0)
            return;
    memmove(gRecentFiles.paths[1], gRecentFiles.paths[0], (RECENT_FILE_SLOTS - 1) * RECENT_FILE_CHARS);
    strncpy(gRecentFiles.paths[0], path, RECENT_FILE_CHARS - 1);
    gRecentFiles.paths[0][RECENT_FILE_CHARS - 1] = 0;
}

void WriteHostSettingsAtExit()
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, HOST_SETTINGS_KEY, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;   // failed writes are not reported
    DWORD individual = (DWORD)gHostSettings.filterIndividual;
    RegSetValueExA(key, "filterIndividual", 0, REG_DWORD, (const BYTE *)&individual, sizeof individual);
    RegSetValueExA(key, "openFolder", 0, REG_SZ, (const BYTE *)gHostSettings.openFolder,
                   (DWORD)strlen(gHostSettings.openFolder) + 1);
    for (int i = 0; i < RECENT_FILE_SLOTS; i++) {
        const char *path = gRecentFiles.paths[i];
        if (!path[0])
            continue;   // an empty slot keeps what an earlier run wrote
        char name[16];
        snprintf(name, sizeof name, "MRU%d", i);
        RegSetValueExA(key, name, 0, REG_SZ, (const BYTE *)path, (DWORD)strlen(path) + 1);
    }
    RegCloseKey(key);
}
