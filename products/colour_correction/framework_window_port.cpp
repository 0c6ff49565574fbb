/*
 * Carries the renderer's window calls to the framework's control, preview, clock and progress
 * functions, to the host's filter record and to the processor count. The port object has no data
 * members, so what it reports is the state of the window and host at the moment of the call.
 * RenderImage passes the one shared object to RenderColourCorrection, which returns the result.
 */
#include "products/colour_correction/framework_window_port.h"
#include "products/colour_correction/render_image.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/product.h"
#include "framework/utilities.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"
#include "host/filter_record.h"
#include "imaging/pixels.h"
#include "imaging/progress.h"
#include "imaging/random.h"
#include "imaging/threads.h"

#include <windows.h>

namespace {
class FrameworkPort : public TintoraWindowPort {
public:
    int Dispatch(int control, int event, int value) override { return DispatchControlEvent(control, event, value); }
    void SetValue(int control, int value) override { SetControlValue(control, value); }
    void SetRange(int control, int lo, int hi) override { SetControlRange(control, lo, hi); }
    void SetPageStep(int control, int step) override { SetControlPageStep(control, step); }
    void SetDefault(int control, int value) override { SetControlDefault(control, value); }
    void SetText(int control, const char *text) override { SetControlText(control, text); }
    void SetBackColour(int control, int colour) override { SetControlBackColor(control, (COLORREF)colour); }
    void SetTextColour(int control, int colour) override { SetControlTextColor(control, (COLORREF)colour); }
    int GetBackColour(int control) override { return (int)GetControlBackColor(control); }
    void SetState(int control, int state) override { SetControlState(control, state); }
    void SetExStyle(int control, bool frame) override
    {
        if (frame)
            AddControlExStyle(control, WS_EX_DLGMODALFRAME);
        else
            RemoveControlExStyle(control, WS_EX_DLGMODALFRAME);
    }
    void Redraw(int control) override { RedrawControl(control, 0); }
    // The leading :: picks the framework's function; without it the name would find this method
    // again and recurse without end. ReportProgress and StartClock need it for the same reason.
    void RedrawPreview() override { ::RedrawPreview(); }
    bool VisualStylesActive() override { return AreVisualStylesActive() != 0; }
    int ReportProgress(int done, int total) override { return ::ReportProgress(done, total); }
    void StartClock() override { ::StartClock(); }
    int ElapsedMs() override { return GetElapsedMs(); }
    // the process-wide generator, reseeded from the clock at every render
    unsigned DitherSeed() override { return ReseedRandom(GetTickCount()); }
    // The record pointer is tested first, so with no record the answer is simply no mask.
    bool HostGivesMask() override { return gFilterRecord && gFilterRecord->haveMask; }
    int ReadMask(int x, int y) override { return ReadMaskPixel(x, y); }
    int PartCount() override
    {
        int n = GetCpuCount();
        // Holds the number of parts in 1..16: a count of 0 gives 1 and a count of 64 gives 16.
        return n < 1 ? 1 : n > 16 ? 16 : n;
    }
};
}   // namespace

TintoraWindowPort &FrameworkWindowPort()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid between renders.
    static FrameworkPort port;
    return port;
}

int RenderImage(FilterState *state)
{
    return RenderColourCorrection(state, FrameworkWindowPort());
}
