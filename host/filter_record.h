// The host's call state of the current run.
#pragma once
#include <stdint.h>

enum {
    RESULT_OK = 0,
    RESULT_CANCELLED_BY_USER = 1,   // the window was closed with Cancel
    ERR_OUT_OF_MEMORY = -108,
    ERR_USER_CANCEL = -128,
};

// Result of the current run, then the preview rectangle in the filter window's client pixels.
// No render runs while the result is not 0.
struct FilterCallState {
    int16_t result;
    int16_t previewTop, previewLeft, previewBottom, previewRight;
};

extern FilterCallState gFilterCallState;
