// The host functions that the filter window calls, registered by the host when a run starts
// (the standalone and the Lightroom host fill it differently). The framework libraries thus
// do not depend on a host library; an entry left empty is skipped.
#pragma once
#include <windows.h>
#include "host/filter_record.h"

struct HostServices {
    // The host's hook: sees every event that FireControlEvent passes, before the product;
    // non-zero when the host handled it.
    int (*HandleHostControlEvent)(int control, int event, int previousValue, int message,
                                  int extraValue);
    // Creates the host's controls right after the product's.
    void (*CreateHostControls)();
    // Preview road: render the preview (result of the last render selector), re-derive the
    // preview proxy for a zoom and scroll origin, paint the preview (WM_PAINT).
    int (*RenderPreview)(FilterCallState *callState);
    void (*SetupPreviewProxy)(FilterCallState *callState, int *zoom, int previousZoom,
                              int scrollOrigin[2]);
    void (*PaintPreview)(FilterCallState *callState, HWND window, int panning);
    // Files dropped on the filter window.
    int (*OpenImages)(const char *path, int keepList, int storeCurrent, int restoreSettings);
    void (*AddFileToList)(const char *path);
    void (*RefreshFileList)();
    int (*GetImageCount)();          // images in the host's list
    int (*GetCurrentImageIndex)();   // the image shown
    // Re-captions the host's own controls after a change of the interface language.
    void (*SetHostControlTexts)();
};

extern HostServices gHostServices;
