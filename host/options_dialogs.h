// The host's three small modal dialogs that set HostSettings: the Batch dialog, the same
// dialog in its Save Options mode after the Save As file dialog, and the Options dialog with
// its RAW and Color pages. Confirming them writes their values to the host's registry key.
#pragma once
#include <windows.h>

// 1 from the Save As file dialog until the next Batch: the Batch dialog shows only the format
// options and leaves the output folder, suffix and effect alone.
extern int gSaveOptionsMode;

// Shows the Batch dialog (template 129) modally over the filter window: 1 for its default
// button (Start, or OK in Save Options mode), 0 for Cancel.
int ShowBatchDialog();
INT_PTR CALLBACK BatchDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The folder browser's callback: selects the folder typed in the Batch dialog at its start.
int CALLBACK BrowseFolderCallback(HWND browser, UINT message, LPARAM lParam, LPARAM data);

// Shows the Options dialog (template 130) with the RAW page alone (rawOnly) or with the
// Color page too; with rawDontDisplay set it is skipped unless forced. After a showing with
// both pages the preview is redrawn. Returns 1.
int ShowOptionsDialog(int rawOnly, int force);
INT_PTR CALLBACK OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The background colour of a tab page: the button face without visual styles (neither
// active for the program nor drawing the tab), white on Windows Vista and later, otherwise
// the theme's fill colour of the tab body.
COLORREF GetThemedTabColor(HWND tab);
// 1 when the system's visual style draws the window (it holds a theme of its own).
int IsDrawnByVisualStyle(HWND window);
