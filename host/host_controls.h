// The host's own controls in the product's filter window (Open, Save As and Exit in place of
// OK and Cancel, the Images sheet with its list, Individual Settings, Close and Batch), the
// File menu, the host's help texts and the image information text, and the host's hook,
// which sees every control event before the product.
#pragma once
#include <windows.h>

// 1 in the standalone program (RunHostProgram sets it): the host adds its controls and the
// File menu to the product's window, shows the Images sheet and handles their events. With 0
// (RunHost called on its own, as the framework's tests do) the window is left to the product.
extern int gStandaloneShellControls;

// Non-zero when the host handled the event (the product then does not see it and no action
// runs).
int HandleHostControlEvent(int control, int event, int previousValue, int message, int extraValue);
// Creates the host's controls right after the product's and lets the window accept drops.
void CreateHostControls();
// Captions the host's controls in the interface language again. 1.
int SetHostControlTexts();
// A product's own button at the bottom row (its manual button) moved into the gap between the
// standalone edition's Save As and Exit when Save As reaches over it; elsewhere it stays.
void PlaceBetweenHostButtons(int control);
// For a host control: its help text into the text control in the skin's text colour (black
// without a skin) -> 1; any other control -> 0, nothing changed. A language of 0 or more
// (256-slot products) is the interface language to use (1 German).
int SetHostTooltip(int control, int textControl, int language = -1);
// Host message n as a help text into the text control in the skin's text colour (message 12
// is followed by 13 and 14, the help of Individual Settings). 1.
int WriteHostHelp(int message, int textControl);
// The list's selection changed from previous: the image left keeps its settings and the
// chosen one is shown. 1 when it could not be shown.
int ChooseImage(int previous);
// "%d x %d pixel, %s\n%s": the open image's size, depth and colour profile. 1.
int SetImageInfoText(int control);

// The File menu's command ids.
enum FileMenuCommand {
    FM_OPEN = 1,
    FM_CLOSE = 2,
    FM_CLOSE_ALL = 3,
    FM_SAVE_AS = 5,
    FM_BATCH = 6,
    FM_IMAGES = 8,
    FM_RECENT = 9,
    FM_OPTIONS = 11,
    FM_ABOUT = 12,      // 256-slot build only
    FM_EXIT = 14,
    FM_IMAGE_FIRST = 100,    // + the image's index in the list
    FM_RECENT_FIRST = 200,   // + the recent-file slot
};
// The File menu with its Images and Recent Files submenus, entries greyed as the list and the
// recent files require. The caller destroys it (DestroyMenu).
HMENU BuildFileMenu();
// Carries out a File menu command (0: none). 1 (the menu request is consumed).
int RunFileMenuCommand(int id);
// Shows the File menu below the menu bar's first button (or the host's arrow button) and
// carries out the chosen command.
int ShowFileMenu();
