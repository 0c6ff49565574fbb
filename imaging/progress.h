// Progress reports of long operations and the user's cancel (Esc) and pause (Pause).
#pragma once

struct ProgressState {
    int done;
    int total;
};
extern ProgressState gProgressState;

int CheckAbortKey();
int ReportProgress(int done, int total);
int ForwardLibraryProgress(int done, int total);
