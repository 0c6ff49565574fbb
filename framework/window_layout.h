// Dialog units, the placement and title of the filter window, and the template items that
// are bound to fixed slots of the control table.
#pragma once
#include <windows.h>

int DialogUnitsToPixelsX(int dx);
int DialogUnitsToPixelsY(int dy);
// px * 4 / b with b = (width of the 52 letters A-Z a-z / 26 + 1) / 2, and py * 8 / the text
// height, in the filter window's font; 0 for 0 or when the font cannot be measured.
int PixelsToDialogUnitsX(int px);
int PixelsToDialogUnitsY(int py);
int GetClientWidthDU();
int GetClientHeightDU();
// The work area's width, or its height less a caption's height, in dialog units.
int GetWorkAreaSizeDU(int vertical);

// Places the filter window (dialog units; -1 keeps): a client size when both clientW and
// clientH are 0 or more; x = y = -1 centres it on its reference (a third from the top);
// x, y of 0 or more place it relative to the parent's client area, or on the desktop.
BOOL PlaceFilterWindow(int onDesktop, int x, int y, int clientW, int clientH);
// Stores at most 1,023 characters as the title and shows it expanded.
BOOL SetFilterWindowTitle(const char *text);
// Binds the template's preview area, frame, progress bar and zoom group to their slots.
int LayoutTemplateItems();
// Recomputes a control's anchor distances from the filter window's present client size.
int SetControlAnchor(int n, int flags);
