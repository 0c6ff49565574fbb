// Layout of the filter window: dialog units, the control geometry that is not a control
// kind's own (pixel placement, home rectangles, the preview with its frame and the zoom
// group), anchoring, redraw helpers, and the placement, title, colours and size limits of
// the filter window itself.
#pragma once
#include <windows.h>

// ------------------------------------------------------------------ dialog units

int DialogUnitsToPixelsX(int dx);
int DialogUnitsToPixelsY(int dy);
// px * 4 / b with b = (width of the 52 letters A-Z a-z / 26 + 1) / 2, and py * 8 / the text
// height, in the filter window's font; 0 for 0 or when the font cannot be measured.
int PixelsToDialogUnitsX(int px);
int PixelsToDialogUnitsY(int py);
// The left (which 0), top (1), width (2) or height (3) of a pixel rectangle in dialog units;
// 0 for any other which.
int RectPartInDialogUnits(const RECT &r, int which);
int GetClientWidthDU();
int GetClientHeightDU();
// The work area's width, or its height less a caption's height, in dialog units.
int GetWorkAreaSizeDU(int vertical);
// The work area's height (vertical not 0) or width in pixels, less the filter window's frame
// (window size minus client size) unless ignoreFrame is set.
int GetWorkAreaSizePixels(int vertical, int ignoreFrame);

// ------------------------------------------------------------------ control geometry

// Stores each of x, y, w and h that is 0 or more in *toX, *toY, *toW and *toH; a negative
// value keeps what is stored there.
void StoreGivenRect(int *toX, int *toY, int *toW, int *toH, int x, int y, int w, int h);

// SetControlPosition with pixel arguments: each value of 0 or more is stored converted to
// dialog units and the control's window takes the pixel values themselves (the others from
// the stored values). The result of moving the main window; 0 for a bad index or a slot not
// in use.
int SetControlPositionPixels(int n, int x, int y, int w, int h);
// The home rectangle that only the product reads back: values of 0 or more are stored. 1; 0
// for an index outside the table.
int SetControlHomeRect(int n, int x, int y, int w, int h);
// homeX, homeY, homeW or homeH (which 0..3), -1 for another which; 0 for a bad index.
int GetControlHomeRect(int n, int which);
// Places the preview (with its frame and the preview rectangle of the call state) or the zoom
// group ("-", "100%", "+") at the stored rectangle of its slot, or at pixels (left, top,
// width, height) when given, and recomputes its anchor distances outside an anchoring pass:
// the part of SetControlPosition that belongs to these two slots. Its result (the preview 1,
// the zoom group the last move's); -1 for any other control.
int PlaceTemplateGroup(int n, const RECT *pixels);
// While on is not 0, moving the preview leaves its frame where it is.
void SetPreviewFrameLocked(int on);

// ------------------------------------------------------------------ anchors

// flags -1 keeps the stored flags; with flags other than 0 the distances are computed from
// the filter window's present client size. 0 for a bad index or a slot not in use.
int SetControlAnchor(int n, int flags);
// Recomputes the distances of every anchored control from a client size in dialog units (-1
// measures). 0, doing nothing, while a final image renders.
int RecomputeAnchors(int clientW, int clientH);
// Moves and sizes every anchored control for a client size in dialog units (-1 measures),
// with the window locked against drawing. 0, doing nothing, while a final image renders.
int ApplyAnchors(int clientW, int clientH);
// Binds the template's preview area, frame, progress bar and zoom group to their slots.
int LayoutTemplateItems();

// ------------------------------------------------------------------ redraw helpers

// Repaints the whole filter window now.
int RedrawFilterWindow();
// place -2 below the topmost windows, -1 topmost, 0 top, 1 bottom: 1; 0 for a bad index, an
// unknown place or a control without a window.
int SetControlZOrder(int n, int place);
// Repaints a control with its value box and label (a tab: with the controls of its showing
// sheet; the preview: the preview), with a non-client repaint when ncPaint is not 0.
int RedrawControl(int n, int ncPaint);
int SuspendControlRedraw(int n);
int ResumeControlRedraw(int n);
// Locks the filter window against drawing (on) or releases the lock.
int LockFilterWindowUpdate(int on);

// ------------------------------------------------------------------ the filter window

// Places the filter window (dialog units; -1 keeps): a client size when both clientW and
// clientH are 0 or more; x = y = -1 centres it on its reference (a third from the top);
// x, y of 0 or more place it relative to the parent's client area, or on the desktop.
BOOL PlaceFilterWindow(int onDesktop, int x, int y, int clientW, int clientH);
// Client sizes in dialog units; each value above 0 becomes a limit of the whole window
// (frame included) that the window procedure gives the system. Returns 1.
int SetFilterWindowSizeLimits(int minW, int minH, int maxW, int maxH);
// x (0), y (1), width (2) or height (3) of the window rectangle (client 0, screen
// coordinates) or of the client rectangle, in dialog units; 0 for another which.
int GetFilterWindowRect(int which, int client);
// Adds window style bits and refreshes the frame: the refresh's result.
int AddFilterWindowStyle(int bits);
// Stores at most 1,023 characters as the title and shows it expanded.
BOOL SetFilterWindowTitle(const char *text);
BOOL SetFilterWindowTitleFormatted(const char *format, ...);
// 1 when nothing changed; else stores the colours and repaints the window at once.
int SetFilterWindowColors(COLORREF colour, int colour2, int mode);
int SetFilterWindowColor(COLORREF colour);
COLORREF GetFilterWindowColor();
// Shows the window maximised with a restored size (dialog units) centred in the work area;
// mode 3 and 6 mark the window as maximised or minimised for its next resize.
int MaximizeFilterWindow(int mode, int restoredW, int restoredH);
// The window's show state (3 maximised).
int GetFilterWindowShowState();
// The restored (normal) rectangle's size in dialog units.
int GetRestoredWidthDU();
int GetRestoredHeightDU();
// Whether the window draws a size grip and answers its bottom-right corner as a sizing
// border; turning it off repaints the window. Returns 1.
int ShowSizeGrip(int on);
