// Keenwick's Auto derivation on the real window: the controls through the framework, the
// image's size and resolution from the filter state and the host's record, the measured
// sharpness from the renderer.
#include "products/sharpening/auto_derivation.h"
#include "products/sharpening/keenwick_window.h"
#include "products/sharpening/product_texts.h"
#include "products/sharpening/render_state.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/window_layout.h"
#include "host/filter_record.h"

namespace {

// Passes the calls straight to the framework and holds no state, so one shared instance serves
// every function below.
class WindowControls : public AutoControls {
public:
    int Get(int n) override { return GetControlValue(n); }
    void Set(int n, int v) override { SetControlValue(n, v); }
    void Dispatch(int n, int event, int v) override { DispatchControlEvent(n, event, v); }
    void SetBackColour(int n, int colour) override { SetControlBackColor(n, (COLORREF)colour); }
    void SetText(int n, const char *text) override { SetControlText(n, text); }
    void Redraw(int n) override { RedrawControl(n, 0); }
    const char *ShortText(int row) override { return KeenwickShortText(row); }
};

// Built anew on each call, so a derivation works with the measurement and image size current at
// that moment.
AutoImage ImageOf(const FilterState *state)
{
    AutoImage image;
    image.width = state->imageWidth;
    image.height = state->imageHeight;
    // The host's resolution is 16.16 fixed point: 19660800 / 65536.0 is 300 ppi. Without a record
    // it becomes 0, which the derivations take as unknown.
    image.resolution = gFilterRecord ? gFilterRecord->imageHRes / 65536.0 : 0;
    image.measuredSharpness = gKeenwickRender.measuredSharpness;
    image.preview = state->previewFlag != 0;
    return image;
}

WindowControls gControls;

}   // namespace

int DeriveKeenwickEdgeSharpen(FilterState *state)
{
    return DeriveEdgeSharpen(gControls, ImageOf(state));
}

int DeriveKeenwickSurfaceSharpen(FilterState *state)
{
    return DeriveSurfaceSharpen(gControls, ImageOf(state));
}

// The order matters: the surface step reads the edge amount that the first step has just written
// to its control. The results are not checked, so a step that declines leaves its controls alone
// and the next one still runs.
void DeriveKeenwickSharpening(FilterState *state)
{
    const AutoImage image = ImageOf(state);
    DeriveEdgeSharpen(gControls, image);
    DeriveSurfaceSharpen(gControls, image);
    DeriveRadii(gControls, image);
}

int UpdateKeenwickPrintSize(FilterState *state)
{
    return UpdatePrintSizeLabel(gControls, ImageOf(state));
}

int UpdateKeenwickSharpeningInfo(FilterState *state)
{
    return UpdateSharpeningInfo(gControls, ImageOf(state));
}

int DeriveKeenwickRadii(FilterState *state)
{
    return DeriveRadii(gControls, ImageOf(state));
}

// The state is not needed, because the effect choices depend on the controls alone.
int ApplyKeenwickEffectChoices(FilterState *)
{
    return ApplyEffectChoices(gControls);
}

int KeenwickSoftproofZoom(FilterState *state)
{
    return GetSoftproofZoom(gControls, ImageOf(state));
}
