// Popup menus of the filter window: entries, tracking at the cursor or at a dialog-unit
// position of the window, and the hook that lets the mouse move along a toolbar menu bar
// from one drop-down menu to the next.
#pragma once
#include <windows.h>

// Inserts an entry with command id at position id - 1 (appended when beyond the end). The
// text "---" makes a separator; state is the system's menu-item state (MFS_CHECKED 8,
// MFS_GRAYED 3, MFS_DEFAULT 0x1000); radio non-zero draws a radio mark; a submenu makes it
// open that menu. 1, or 0 when id is 0 or less.
int InsertMenuEntry(HMENU menu, int id, const char *text, unsigned state, int radio, HMENU submenu);
int InsertMenuEntrySimple(HMENU menu, int id, const char *text, unsigned state, HMENU submenu);
// Tracks the menu, owned by the filter window, at the mouse position (atCursor 1) or at the
// dialog-unit position (x, y) of the filter window's client area (moved by 3 and 2 units on
// Windows Vista and later, lowered by the caption). Returns the chosen command id, 0 when
// none. flags are TrackPopupMenu's (TPM_RIGHTALIGN 8 aligns the right edge to x).
int TrackPopupMenuAt(HMENU menu, int atCursor, int x, int y, unsigned flags);
// The screen pixel where TrackPopupMenuAt (menu, 0, x, y, ...) opens a menu.
POINT PopupMenuPosition(int x, int y);
void DestroyPopupMenu(HMENU menu);
// A message-filter hook for the current thread that, while the drop-down menu of toolbar n
// is open, moves the menu to the button under the mouse. Null when n is not a toolbar in use.
// The caller removes it with RemoveWindowsHook when the menu has closed.
HHOOK InstallToolbarMenuHook(int n);
