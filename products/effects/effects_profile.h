// What the two effects products (Grisella, black and white; Huevara, colour) share is one
// implementation parametrised by a profile: one record per product of the names, files,
// folders and registry keys in which the two differ. Shared code takes the profile it works
// for and never asks which product it is.
#pragma once
#include <stddef.h>

struct EffectsWindow;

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
