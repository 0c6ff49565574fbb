// The filter window: the dialog "FILTERPARAM" whose children are the controls of the control
// table, its message loop and FilterDialogProc, which turns window messages into control
// events, keeps the preview placed and painted and ends the run with OK or Cancel.
// The About box belongs here too.
#pragma once
#include <stdint.h>
#include <windows.h>

#include "host/filter_record.h"

// Window timers of the filter window.
enum {
    TID_FIRST_PREVIEW = 1,    // 100 ms, one shot: the first preview render
    TID_HOVER = 2,            // 20 ms: hover tracking
    TID_USER_FIRST = 3,       // user timers 0..9 are window timers 3..12
    TID_USER_LAST = 12,
    TID_WHEEL_ACTION = 1000,  // 500 ms, one shot
    TID_DELAYED_ACTION = 1001,
};

// Items of the template "FILTERPARAM".
enum {
    IDI_PREVIEW_AREA = 101,
    IDI_PREVIEW_FRAME = 497,
    IDI_ZOOM_READOUT = 498,
    IDI_HOST_LABEL = 499,
    IDI_ZOOM_IN = 1005,
    IDI_ZOOM_OUT = 1006,
    IDI_PROGRESS_BAR = 1040,
    IDI_ABOUT_TEXT = 1044,   // the text item of the template "ABOUT"
    IDC_PREVIEW_CURSOR = 103,
    IDI_PROGRAM_ICON = 107,
    IDB_ABOUT = 134,
    ZOOM_FIT = -888,
};

// The window-level state (process-wide, main thread only).
struct FilterWindowState {
    HWND window;                   // the filter window; also the owner of message boxes
    FilterCallState *callState;
    HWND tooltipWindow;
    HCURSOR previewCursor;
    intptr_t cursorId;             // the value last given to SetCursorId
    int zoomDivisor;               // ZOOM_FIT, then 1..30000
    int scrollOrigin[2];           // x, y in image pixels
    int windowReady;               // set by the first WM_PAINT
    int firstShown;
    int sized;
    int wasMaximized, wasMinimized;
    int maximizeLayoutState;       // 1, or 3 while maximised (Windows Vista and later)
    int maximizedClientW, maximizedClientH;   // dialog units, remembered while maximised
    int okByAction, cancelByAction;
    int typedValue;
    int tabSelectionChanged;
    int clickGuard;
    int delayedActionControl;      // -1: none
    int editApplyDelay;            // milliseconds
    int lastInvalidateZoom, lastInvalidateMagnification, lastInvalidateImage;
    int hoverControl;              // -1: none
    int panMode;
    int panning;
    int moved;
    POINT lastPointer;
    int sizeGrip;
    int anchoringPass;             // set around ApplyAnchors
    // size limits of the whole window in pixels, 0 = none
    int minTrackWidth, minTrackHeight, maxTrackWidth, maxTrackHeight;
    HICON largeIcon;
};
extern FilterWindowState gFilterWindow;

// Creates and runs the filter window until OK or Cancel ends it (400 slots: modeless with
// the framework's message loop; 256 slots: a modal dialog box), then destroys it.
void RunFilterDialog(FilterCallState *callState);
INT_PTR CALLBACK FilterDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Dispatches the pending messages of the filter window; stops after WM_QUIT or a WM_CLOSE
// addressed to the filter window. Returns 1.
int PumpMessages();
// Stores top, left, bottom, right of the preview item 101 in client pixels into out[4]
// (the preview rectangle of a FilterCallState: &callState->previewTop).
void GetPreviewRect(HWND window, int16_t *out);
// Invalidates the preview item; erases its background when the zoom divisor grew, the
// magnification changed or another image is shown since the last call. The erase request
// of the caller is not used.
void InvalidatePreview(HWND window, int eraseRequest);
void SetZoomDivisor(int divisor);
int ApplyPreviewZoom(HWND window, int divisor, int magnification);
int ApplyPreviewScroll(HWND window, int mode, int dx, int dy, int redraw);
// A value below 32700 is a cursor id (program resources below 32512, system cursors from
// 32512), a larger one a cursor handle. 1, or 0 when nothing could be loaded.
int SetCursorId(intptr_t idOrHandle);
intptr_t GetCursorId();
// The full path of name in the current folder or along PATH, else along VX_PATH, else name
// itself; in a static buffer of 261 bytes.
const char *FindFileOnPath(const char *name);
// The modal About box "ABOUT", owned by the filter window.
INT_PTR ShowAboutDialog(FilterCallState *callState, int ownerFlag);
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The index of the control whose main window has the keyboard focus, -1 when none.
int GetFocusedControl();
