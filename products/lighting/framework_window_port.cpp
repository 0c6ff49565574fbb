/*
 * Forwards the renderer's window calls to the framework, the clock, the progress display and the
 * host's mask reader. RenderImage hands RenderLighting the one port object that
 * FrameworkWindowPort keeps, and a static object hooks up the cache reset while the program's
 * globals are constructed.
 */
#include "products/lighting/framework_window_port.h"
#include "products/lighting/render_image.h"
#include "products/lighting/render_state.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/product.h"
#include "framework/utilities.h"
#include "framework/window_layout.h"
#include "host/file_list.h"
#include "host/filter_record.h"
#include "imaging/pixels.h"
#include "imaging/progress.h"
#include "imaging/threads.h"

namespace {
class FrameworkPort : public LightingWindowPort {
public:
    int Dispatch(int control, int event, int value) override { return DispatchControlEvent(control, event, value); }
    void SetText(int control, const char *text) override { SetControlText(control, text); }
    void Redraw(int control) override { RedrawControl(control, 0); }
    // The leading :: is needed: without it the name finds this member and the call recurses
    // without end. The same holds for ReportProgress and StartClock below.
    void RedrawPreview() override { ::RedrawPreview(); }
    int ReportProgress(int done, int total) override { return ::ReportProgress(done, total); }
    void StartClock() override { ::StartClock(); }
    int ElapsedMs() override { return GetElapsedMs(); }
    bool HostGivesMask() override { return gFilterRecord && gFilterRecord->haveMask && HostSupportsMask(); }
    int ReadMask(int x, int y) override { return ReadMaskPixel(x, y); }
    int PartCount() override
    {
        int n = GetCpuCount();
        // Keeps the number of parts in 1..16: a processor count of 0 still gives one part, and 24
        // give 16.
        return n < 1 ? 1 : n > 16 ? 16 : n;
    }
};

// The host tells the product when its kept local-contrast bases are stale: another image,
// a new preview proxy, and around every full-image render.
struct InstallRenderCacheHook {
    InstallRenderCacheHook() { gProductSettingsHooks.ResetRenderCache = ResetLightingRenderCache; }
} gInstallRenderCacheHook;
}   // namespace

LightingWindowPort &FrameworkWindowPort()
{
    static FrameworkPort port;
    return port;
}

int RenderImage(FilterState *state)
{
    return RenderLighting(state, FrameworkWindowPort());
}
