// The host's progress window, shown by file steps and batch once the work takes more than a second.
#pragma once
#include <windows.h>

struct ProgressWindowState {
    HWND window;          // none when no window exists
    int shown;            // 1 while the window is meant to be visible, 0 while only the clock runs
    DWORD clockStart;     // start of the current run, for the one-second rule
    int fileStep;         // 1 while a file step runs
    char text[256];       // the progress text shown in the window
    int imageNumber, imageCount;   // 1-based image of the run, and the run's image count
    int stepNumber, stepsPerImage;
    DWORD batchClockStart;
    int remainingSeconds;
};
extern ProgressWindowState gProgressWindow;

// The window's caption (the host's "Progress" in the interface language); null: "Progress".
extern const char *(*gProgressCaption)();

// Puts the state to: no window, not shown, no file step, empty text, image 1 of 1, step 1 of 1.
void ResetProgressWindowState();
// show 0: marks the window not shown and restarts the clock of the run (ReportProgress opens
// it once the work has taken more than a second); 1 always. show 1: creates the window
// modeless over the filter window (template 104 of the program, or the same layout built in
// memory in a program without it) and shows it without activating it: 1 when it exists.
int CreateProgressDialog(int show);
// Dispatches the pending messages of the progress window (no other window's), stopping at a
// quit message or a close message for it: 1, 0 without a window.
int PumpProgressMessages();
// 1 when a window existed and was destroyed.
int DestroyProgressDialog();
INT_PTR CALLBACK ProgressDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
