// What Keenwick's window code shares between its files: the edition's registry key, the
// language load, and the numbered arrays of the window.
#pragma once
#include "framework/filter_state.h"

enum {
    ARRAY_LANGUAGE_SCRATCH = 99,   // holds each language file while it is read
};

// The product's key below HKEY_LOCAL_MACHINE (its InstallPath): "Software\Quorvane\Keenwick2ST"
// or, in the Lightroom edition, "...Keenwick2LR".
const char *KeenwickInstallKey();

// The captions and text tables of the language of combo 216 (the combo boxes keep their
// choices), then the current mode's layout without its value presets, the lower tab repainted
// and the Workflow layout of the modes that show it. 1.
int LoadKeenwickLanguage();

// The settings of the preview slots (SettingsStore) into the file of path: all three slots
// into a settings file (".ini"), the current one into a preset or log. The current slot and
// every slot never filled take the controls first. 1, or 0 when the file could not be written.
int WriteSettingsFile(FilterState *state, const char *path);
// A settings file, preset, log or file of the first version read into the store and its slot
// applied to the controls. 1, or 0 when the file cannot be opened (nothing changes then).
int ReadSettingsFile(FilterState *state, const char *path);
// One slot of a store array (SettingsStore 18, or SettingsHistory 12) set into the controls.
int ApplySettingsSlot(int store, int slot, int isSettingsFile, int isVersion1, int applyTab);
// "Keenwick2.ini" of the data folder written. 1 written, 0 not.
int WriteKeenwickSettings(FilterState *state);

// The Auto derivation on the window: Edges Sharpen, Surface Sharpen and the radii from the
// Auto sheet; the print-size label; the sharpening read-out of the Info sheet.
void DeriveKeenwickSharpening(FilterState *state);
int DeriveKeenwickEdgeSharpen(FilterState *state);
int DeriveKeenwickSurfaceSharpen(FilterState *state);
int UpdateKeenwickPrintSize(FilterState *state);
int UpdateKeenwickSharpeningInfo(FilterState *state);
int DeriveKeenwickRadii(FilterState *state);
// The creative pass's Effect choices into the settings.
int ApplyKeenwickEffectChoices(FilterState *state);
// The preview scale at which the zoom's "Softproof" entry shows the print.
int KeenwickSoftproofZoom(FilterState *state);

// The parts of HandleControlEvent, one per concern (event_handler.cpp dispatches): each takes
// the event and returns its result, or NOT_MINE when the event is none of its business.
enum { NOT_MINE = -1 };
// Control reactions: separators, Method, Workflow and Output layouts, the Auto mirrors,
// switch-offs, caption double clicks, calibration and the Prefs reactions.
int HandleSettingReaction(FilterState *state, int control, int event, int previous);
// Reset button and menu, On Start Up and On Reset, the main menu and the preview slots.
int HandleResetAndPresets(FilterState *state, int control, int event, int previous);

// Key polling (user timer 1), the preview tools and their mouse events on the preview, the
// colour boxes of the Mask sheet, the zoom combo, buttons and shortcuts.
int PollKeys(FilterState *state);
int HandlePreviewTools(FilterState *state, int control, int event, int previous);

// The arrow menus 96, 98, 163, 164, 165, 166: their buttons, their commands (EV_USER with the
// item id) and the live preview of a highlighted item (EV_MENU_SELECT).
int HandleArrowMenus(FilterState *state, int control, int event, int previous);
int ArrowMenuCommand(FilterState *state, int menu, int item);
int MenuItemHighlighted(FilterState *state, int item, int opensSubmenu);

// The internal commands (DispatchControlEvent with EV_USER; the argument as value).
int MedianRadiusCommand(FilterState *state, int value);   // 42
int DefaultsCommand(FilterState *state, int value);       // 8
int RenderPaddingCommand(FilterState *state, int value);  // 9
int UndoCommand(FilterState *state, int value);           // 10
int WriteLogCommand(FilterState *state, int value);       // 12
int ResetCommand(FilterState *state, int value);          // 97
int PresetItemCommand(FilterState *state, int value);     // 169

// A combo box's choice that landed on one of its separator items moved on, in the direction
// the user moved (previous = s + 1: up to s - 1, else down to s + 1); the value it has now.
int LeaveSeparator(int control, int previous);
// DoControlAction(ACT_UPDATE_PREVIEW).
void UpdatePreview();
// The command number of the arrow menu that is open (96, 98, 163, 165, 166, 169), 0 none.
extern int gOpenMenuId;
