// Keenwick's renderer and lookup tables talking to the real filter window through the
// framework, the host's progress, mask and navigator, and the processors; the render
// callbacks of the program and its render-cache hook.
#include "products/sharpening/keenwick_window.h"
#include "products/sharpening/lookup_tables.h"
#include "products/sharpening/render_driver.h"
#include "products/sharpening/render_state.h"
#include "products/sharpening/window_port.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/parameter_block.h"
#include "framework/product.h"
#include "framework/utilities.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"
#include "host/file_list.h"
#include "host/host_controls.h"
#include "host/views.h"
#include "imaging/pixels.h"
#include "imaging/progress.h"
#include "imaging/threads.h"

#include <windows.h>

namespace {
class FrameworkPort : public KeenwickWindowPort {
public:
    int Dispatch(int control, int event, int value) override { return DispatchControlEvent(control, event, value); }
    void SetValue(int control, int value) override { SetControlValue(control, value); }
    void SetText(int control, const char *text) override { SetControlText(control, text); }
    void SetBackColour(int control, int colour) override { SetControlBackColor(control, (COLORREF)colour); }
    int GetBackColour(int control) override { return (int)GetControlBackColor(control); }
    int GetKind(int control) override { return GetControlKind(control); }
    void Redraw(int control) override { RedrawControl(control, 0); }
    bool VisualStylesActive() override { return AreVisualStylesActive() != 0; }
    int ReportProgress(int done, int total) override { return ::ReportProgress(done, total); }
    void StartClock() override { ::StartClock(); }
    int ElapsedMs() override { return GetElapsedMs(); }
    int PartCount() override
    {
        int n = GetCpuCount();
        return n < 1 ? 1 : n > 16 ? 16 : n;
    }
    int ReadMask(int x, int y) override { return ReadMaskPixel(x, y); }
    void ShowImageInfo(int control) override { SetImageInfoText(control); }
    // The sharpening summary and the Auto derivations of the product's Auto code.
    void UpdateSharpeningInfo() override { UpdateKeenwickSharpeningInfo(&gFilterState); }
    void DeriveEdgeSharpen() override { DeriveKeenwickEdgeSharpen(&gFilterState); }
    void DeriveSurfaceSharpen() override { DeriveKeenwickSurfaceSharpen(&gFilterState); }
    void UpdateNavigator(int control, int array) override
    {
        UpdateNavigatorImage(control, array);
        DrawNavigator(control, array);
    }
};

FrameworkPort &Port()
{
    static FrameworkPort port;
    return port;
}

// The host's render-cache hook: the host tells the renderer when its kept buffers are stale.
struct InstallRenderCacheHook {
    InstallRenderCacheHook() { gProductSettingsHooks.ResetRenderCache = ResetRenderCache; }
} gInstallRenderCacheHook;
}   // namespace

int BeforeRender(FilterState *state)
{
    return PrepareRender(state, Port());
}

int RenderImage(FilterState *state)
{
    return RenderSharpening(state, Port());
}
