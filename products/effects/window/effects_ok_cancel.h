// The commands of the preset controls (effects_preset_controls.cpp), the preset file dialogs
// (effects_preset_dialogs.cpp) and OK and Cancel (effects_ok_cancel.cpp), with the command
// table's signature (effects_commands.cpp).
#pragma once
#include <stddef.h>
#include "framework/filter_state.h"

struct EffectsProfile;

#define PRESET_COMMAND(name) int name(FilterState *state, const EffectsProfile &profile, int control, int previous)

// OK (399) and Cancel (398): the files the next run starts from; 0, the window then closes.
PRESET_COMMAND(OkCommand);
PRESET_COMMAND(CancelCommand);

// The twelve quick preset combos 170..181: a separator item is passed over in the direction
// of travel, the chosen row is applied on top of the settings; 0 (the preview renders).
PRESET_COMMAND(QuickPresetCommand);
// The "More..." links 189..200: the effect group of the combo above them; 0.
PRESET_COMMAND(MoreLinkCommand);
// The preset arrows 160..165: the section's built-in preset menu; 0.
PRESET_COMMAND(PresetArrowCommand);
// The preset list's options button 313: its menu (preset files, views, sizes, labels); 1.
PRESET_COMMAND(ListOptionsCommand);
// "Reset" 84: the plain title, then the On Reset source; 0.
PRESET_COMMAND(ResetButtonCommand);
// "On Start Up" 322: "Own Defaults" without a preset asks for one; 0.
PRESET_COMMAND(OnStartUpCommand);

#undef PRESET_COMMAND

// Tests only: chooser answers the options menu (given the menu, an HMENU) in place of the
// user; null: the menu is tracked.
void SetListOptionsChooserForTests(int (*chooser)(void *menu));

// The preset file commands of both effects products (effects_preset_dialogs.cpp):
// Save Preset (the Save Preset dialog, then the file in the remembered folder; 1 saved),
// Open Preset (the open dialog; 1 loaded) and Save Preset As (the save dialog, then Save
// Preset; 0). Each rescans the preset folder and renders the user files' thumbnails again.
int SavePreset();
int OpenPresetFile();
int SavePresetAs();
// The folder Save Preset writes into (with its trailing backslash) and the remembered paths
// of the open and save dialogs.
extern char gLastPresetFolder[512];
extern char gOpenPresetPath[256];
extern char gSavePresetPath[256];
// "folder\name.extension" with one separator; 0 (out "") when it does not fit.
int PresetPathOf(const char *folder, const char *name, const char *extension, char *out, size_t outSize);
