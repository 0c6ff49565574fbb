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

// Puts the state to: no window, not shown, no file step, empty text, image 1 of 1, step 1 of 1.
void ResetProgressWindowState();
int CreateProgressDialog(int show);
int PumpProgressMessages();
int DestroyProgressDialog();
INT_PTR CALLBACK ProgressDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
