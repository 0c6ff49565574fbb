// Depthon's renderer talking to the real filter window through the framework, the host's
// progress, texts and mask; the render callbacks of the program and its render-cache hook.
#include "products/contrast/control_ids.h"
#include "products/contrast/render_image.h"
#include "products/contrast/render_port.h"
#include "products/contrast/render_state.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/product.h"
#include "framework/utilities.h"
#include "framework/window_layout.h"
#include "host/file_list.h"
#include "host/host_controls.h"
#include "imaging/arrays.h"
#include "imaging/pixels.h"
#include "imaging/progress.h"

#include <windows.h>

namespace {

// The preview slots' tab begins this far right of the preview (24 against 5).
const int kSlotTabInset = 19;

class FrameworkPort : public DepthonRenderPort {
public:
    int ReportProgress(int done, int total) override { return ::ReportProgress(done, total); }
    void SetCancelResult() override { ::SetCancelResult(); }
    void StartClock() override { ::StartClock(); }
    int ElapsedMs() override { return GetElapsedMs(); }
    int Dispatch(int control, int event, int value) override { return DispatchControlEvent(control, event, value); }
    void SetValue(int control, int value) override { SetControlValue(control, value); }
    void SetText(int control, const char *text) override { SetControlText(control, text); }
    int GetBackColour(int control) override { return (int)GetControlBackColor(control); }
    void Redraw(int control) override { RedrawControl(control, 0); }
    void RedrawPreview() override { ::RedrawPreview(); }
    const char *ShortText(int n) override { return GetArrayText(DP_ARRAY_SHORT_TEXTS, n); }
    void ShowImageInfo(int control) override { SetImageInfoText(control); }
    int ReadMask(int x, int y) override { return ReadMaskPixel(x, y); }
};

FrameworkPort &Port()
{
    static FrameworkPort port;
    return port;
}

// The host drops the cached contrast layers whenever the preview proxy is rebuilt and whenever
// an image is opened, chosen, saved or processed, so that no layer of another image or view is
// ever reused.
struct InstallRenderCacheHook {
    InstallRenderCacheHook() { gProductSettingsHooks.ResetRenderCache = ReleaseLayerCache; }
} gInstallRenderCacheHook;
}   // namespace

int BeforeRender(FilterState *state)
{
    // The preview slots' tab stands over the preview's left edge, also when the Lightroom
    // edition's image list has moved the preview to the right of it.
    const int slotsX = GetControlPosition(HC_PREVIEW, 0) + kSlotTabInset;
    if (GetControlPosition(DC_PREVIEW_SLOTS, 0) != slotsX) {
        SetControlPosition(DC_PREVIEW_SLOTS, slotsX, -1, -1, -1);
        RedrawControl(DC_PREVIEW_SLOTS, 0);
    }
    return PrepareDepthonRender(state, Port());
}

int RenderImage(FilterState *state)
{
    return RenderDepthon(state, Port());
}
