// The host's own preferences and the recent files, kept in the registry under one key that
// every program of the family and both editions share.
#pragma once

#define HOST_SETTINGS_KEY "Software\\Quorvane\\Standalone"

enum {
    RECENT_FILE_SLOTS = 20,
    RECENT_FILE_CHARS = 260,
};

struct HostSettings {
    int batchFormat;          // 0 JPEG, 1 TIFF, 2 PNG, 3 PSD
    int batchQuality;
    int batchCodec;           // TIFF: 0 none, 1 ZIP, 2 LZW
    int batch8bit;
    char batchFolder[260];
    int batchUseSource;
    char batchSuffix[32];
    int batchNoEffect;
    int filterIndividual;     // each image keeps its own settings
    int rawSizePreview;
    int rawSizeOutput;
    int rawLook;
    int rawWhiteBalance;
    int rawColorSpace;
    int rawFourColor;
    int rawDontDisplay;
    int colorManagementOff;
    int colorMonitorProfile;
    int colorIntent;
    int colorBPC;
    char openFolder[260];
};
extern HostSettings gHostSettings;

// Slot 0 is the most recent; an empty text is an empty slot.
struct RecentFiles {
    char paths[RECENT_FILE_SLOTS][RECENT_FILE_CHARS];
};
extern RecentFiles gRecentFiles;

// Reads every value (a missing or unreadable one keeps its default). Returns the result of
// the last registry read (0 when it was read).
int LoadHostSettings();
// Puts a path that opened at the top of the recent files (a path already listed keeps its place).
void AddRecentFile(const char *path);
// Writes the values that the host writes at shutdown: filterIndividual, openFolder and every
// non-empty recent file as "MRU%d".
void WriteHostSettingsAtExit();
