/*
 * Loads the host's preferences and recent files from the registry and writes a few of them back at
 * exit. LoadHostSettings sets defaults first and then overlays each value that can be read,
 * through helpers that touch their target only on success. Loading and writing both select the
 * registry key first, because the value calls pass only a name. In between, the data lives in two
 * globals that other host code uses directly.
 */
#include "host/host_settings.h"
#include "host/file_list.h"
#include "framework/registry.h"
#include "host/host_texts.h"
#include "host/image_library.h"

#include <stdio.h>
#include <string.h>
#include <windows.h>

HostSettings gHostSettings;
RecentFiles gRecentFiles;

// The registry primitives clear their output before they read; a value that cannot be read
// must leave the default, so each is read into a scratch copy first.
static int ReadInt(const char *name, int *value)
{
    int read = 0;
    int r = ReadRegistryInt(&read, "%s", name);
    if (r == REG_RESULT_OK)
        *value = read;
    return r;
}

static int ReadText(const char *name, char *out, int capacity)
{
    char read[RECENT_FILE_CHARS + 1];
    int r = ReadRegistryString(read, sizeof read, "%s", name);
    // A longer text is cut to the caller's field: batchSuffix with its 32 bytes keeps 31
    // characters.
    if (r == REG_RESULT_OK)
        snprintf(out, (size_t)capacity, "%s", read);
    return r;
}

static void UseHostKey()
{
    SetRegistryRoot(HKEY_CURRENT_USER);
    SetRegistryPath("%s", HOST_SETTINGS_KEY);
}

int LoadHostSettings()
{
    HostSettings &s = gHostSettings;
    // Clears every field, so those not set below default to 0 or an empty text.
    s = HostSettings();
    s.batchQuality = 100;
    snprintf(s.batchSuffix, sizeof s.batchSuffix, "%s", GetHostText(0));   // "_processed"
    s.filterIndividual = 1;
    s.rawSizePreview = 1;
    s.rawLook = 1;
    s.colorIntent = 2;
    s.colorBPC = 1;

    UseHostKey();
    int r;
    r = ReadInt("batchFormat", &s.batchFormat);
    r = ReadInt("batchQuality", &s.batchQuality);
    r = ReadInt("batchCodec", &s.batchCodec);
    r = ReadInt("batch8bit", &s.batch8bit);
    r = ReadText("batchFolder", s.batchFolder, sizeof s.batchFolder);
    r = ReadInt("batchUseSource", &s.batchUseSource);
    r = ReadText("batchSuffix", s.batchSuffix, sizeof s.batchSuffix);
    r = ReadInt("batchNoEffect", &s.batchNoEffect);
    CreateFirstImageTables();
    r = ReadInt("filterIndividual", &s.filterIndividual);
    r = ReadInt("rawSizePreview", &s.rawSizePreview);
    r = ReadInt("rawSizeOutput", &s.rawSizeOutput);
    r = ReadInt("rawLook", &s.rawLook);
    r = ReadInt("rawWhiteBalance", &s.rawWhiteBalance);
    r = ReadInt("rawColorSpace", &s.rawColorSpace);
    r = ReadInt("rawFourColor", &s.rawFourColor);
    r = ReadInt("rawDontDisplay", &s.rawDontDisplay);
    r = ReadInt("colorManagementOff", &s.colorManagementOff);
    r = ReadInt("colorMonitorProfile", &s.colorMonitorProfile);
    r = ReadInt("colorIntent", &s.colorIntent);
    r = ReadInt("colorBPC", &s.colorBPC);
    r = ReadText("openFolder", s.openFolder, sizeof s.openFolder);
    ClearCameraInfo();
    // Emptied first, so that a slot whose value is missing stays an empty text.
    memset(&gRecentFiles, 0, sizeof gRecentFiles);
    for (int i = 0; i < RECENT_FILE_SLOTS; i++) {
        char name[16];
        snprintf(name, sizeof name, "MRU%d", i);
        r = ReadText(name, gRecentFiles.paths[i], RECENT_FILE_CHARS);
    }
    // This is the result for MRU19 alone. Empty slots are not written at exit, so a short list
    // commonly gives a non-zero result here although the other values loaded.
    return r;
}

void AddRecentFile(const char *path)
{
    if (!path)
        return;
    for (int i = 0; i < RECENT_FILE_SLOTS; i++)
        if (strcmp(gRecentFiles.paths[i], path) == 0)
            return;
    // Moves 19 slots of 260 bytes up by one; the oldest path, in slot 19, drops out. The ranges
    // overlap, which memmove allows and memcpy does not.
    memmove(gRecentFiles.paths[1], gRecentFiles.paths[0], (RECENT_FILE_SLOTS - 1) * RECENT_FILE_CHARS);
    strncpy(gRecentFiles.paths[0], path, RECENT_FILE_CHARS - 1);
    // strncpy writes no terminator when the path fills all 259 characters.
    gRecentFiles.paths[0][RECENT_FILE_CHARS - 1] = 0;
}

void WriteHostSettingsAtExit()
{
    // failed writes are not reported
    UseHostKey();
    WriteRegistryInt(gHostSettings.filterIndividual, "filterIndividual");
    WriteRegistryString(gHostSettings.openFolder, "openFolder");
    for (int i = 0; i < RECENT_FILE_SLOTS; i++) {
        const char *path = gRecentFiles.paths[i];
        if (path[0])   // an empty slot keeps what an earlier run wrote
            WriteRegistryString(path, "MRU%d", i);
    }
}
