// The popup menus of the effects products' window (effects_menus.cpp) and what the menus and
// the commands share: one tracking function for every menu, the shell call of the Help menu
// and the manual button, and the preset file entries that the Preset menu and the preset
// list's options menu both offer. Tests replace the tracking and the shell call.
#pragma once
#include <windows.h>

struct EffectsProfile;

// Tracks a popup menu of the filter window (TrackPopupMenuAt): the chosen id, 0 for none.
int TrackEffectsMenu(HMENU menu, int atCursor, int x, int y, unsigned flags);
// Opens a document or address with the shell (OpenWithShell): -1 started, 0 failed.
int OpenEffectsDocument(const char *verb, const char *file, const char *parameters, const char *folder);

// Tests only: the function that tracks the menus and the one that calls the shell (null:
// the framework's again).
typedef int (*EffectsMenuTracker)(HMENU menu, int atCursor, int x, int y, unsigned flags);
typedef int (*EffectsShellOpener)(const char *verb, const char *file, const char *parameters, const char *folder);
void SetMenuTrackerForTests(EffectsMenuTracker tracker);
void SetShellOpenerForTests(EffectsShellOpener opener);

// The preset file entries of the Preset menu and the options menu: 1 Open Preset, 2 Save
// Preset (into the product's preset folder), 3 Save Preset As, 4 Reset Preset Folder. 1 when
// the entry is one of them.
int RunPresetFileEntry(const EffectsProfile &profile, int entry);
