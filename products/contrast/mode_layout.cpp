// The mode layout: which sheets, tab items and controls each mode of the Mode combo shows.
// Novice shows the Mix sheet and the Global sheet alone; Global Contrast hides the layers;
// the three single-layer modes show the one sheet of their layer; Expert shows everything,
// with the Mix sheet's strengths in place of the three Intensity sliders.
#include "products/contrast/depthon_window.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/window_layout.h"
#include "framework/filter_window.h"

namespace {

enum { IMAGE_OPTION = 66 };

const int kMixControls[] = {DC_DYNAMIC_MIX_LABEL, DC_DYNAMIC_MIX, DC_ADAPTIVE_MIX_LABEL,
                            DC_ADAPTIVE_MIX,      DC_LOCAL_MIX_LABEL, DC_LOCAL_MIX};
const int kGlobalExtras[] = {DC_STRETCH, DC_EQUALIZE, DC_POLARIZE};

// The Intensity slider of each layer and the sheet it lives on outside Expert mode.
struct IntensityHome {
    int control, sheet;
};
const IntensityHome kIntensities[] = {
    {DC_DYNAMIC_INTENSITY, SHEET_DYNAMIC},
    {DC_ADAPTIVE_INTENSITY, SHEET_ADAPTIVE},
    {DC_LOCAL_INTENSITY, SHEET_LOCAL},
};

// Tab 7 in each mode: the items deleted (in this order, from the full list), the sheet shown.
struct LayerTabLayout {
    int mode;
    int deleted[3];   // -1: none
    int sheet;        // -1: kept (Expert coming from Expert) or hidden (Global Contrast)
};
const LayerTabLayout kLayerTabs[] = {
    {DPM_NOVICE, {1, 1, 1}, SHEET_MIX},
    {DPM_DYNAMIC_CONTRAST, {0, 1, 1}, SHEET_DYNAMIC},
    {DPM_ADAPTIVE_CONTRAST, {0, 0, 1}, SHEET_ADAPTIVE},
    {DPM_LOCAL_CONTRAST, {0, 0, 0}, SHEET_LOCAL},
    {DPM_EXPERT, {-1, -1, -1}, SHEET_MIX},
};

void SetStates(const int *controls, int count, int state)
{
    for (int i = 0; i < count; i++)
        SetControlState(controls[i], state);
}

// Tab captions in the current language; setting the text gives back items an earlier layout
// removed.
void RestoreTabItems(int mode, int previous)
{
    if (mode != DPM_GLOBAL_CONTRAST) {
        int sheet = GetControlValue(DC_LAYER_TAB);
        SetControlText(DC_LAYER_TAB, ShortText(STEXT_LAYER_TABS));
        if (mode == DPM_EXPERT && previous == DPM_EXPERT)
            SetControlValue(DC_LAYER_TAB, sheet);
    }
    int sheet = GetControlValue(DC_GLOBAL_TAB);
    SetControlText(DC_GLOBAL_TAB, ShortText(STEXT_GLOBAL_TABS));
    SetControlValue(DC_GLOBAL_TAB, sheet);
}

void LayOutSaturationAndMix(FilterState *state, int mode)
{
    const int mixCount = sizeof kMixControls / sizeof kMixControls[0];
    if (mode == DPM_NOVICE) {
        DispatchControlEvent(DC_HAND_TOOL, EV_COMMAND, 0);
        SetControlImage(DC_EYEDROPPER_TOOL, "eyedropper_grey.bmp", IMAGE_OPTION);
        SetStates(kMixControls, mixCount, 0);
        SetControlPosition(DC_SATURATION, -1, 182, -1, -1);
        PutControlOnSheet(DC_SATURATION, DC_GLOBAL_TAB, SHEET_GLOBAL);
        return;
    }
    if (DepthonStateOf(state).activeTool != TOOL_EYEDROPPER)
        SetControlImage(DC_EYEDROPPER_TOOL, "eyedropper_off.bmp", IMAGE_OPTION);
    SetControlPosition(DC_SATURATION, -1, 161, -1, -1);
    PutControlOnSheet(DC_SATURATION, DC_GLOBAL_TAB, SHEET_SATURATION);
    // shown on their sheet whichever sheet tab 8 shows now, so that a layout entered with
    // another sheet in front does not leave them hidden after Novice mode
    SetStates(kGlobalExtras, 3, -1);
    SetStates(kMixControls, mixCount, -1);
    RedrawControl(DC_GLOBAL_TAB, 0);
}

void LayOutIntensities(int mode)
{
    for (const IntensityHome &h : kIntensities) {
        if (mode == DPM_EXPERT) {
            PutControlOnSheet(h.control, -1, -1);
            SetControlState(h.control, 0);
        } else {
            PutControlOnSheet(h.control, DC_LAYER_TAB, h.sheet);
            SetControlState(h.control, -1);
        }
    }
}

void LayOutLayerTab(int mode, int previous)
{
    if (mode == DPM_GLOBAL_CONTRAST) {
        SetControlState(DC_LAYER_TAB, 0);
        return;
    }
    SetControlState(DC_LAYER_TAB, -1);
    for (const LayerTabLayout &l : kLayerTabs) {
        if (l.mode != mode)
            continue;
        for (int item : l.deleted)
            if (item >= 0)
                DeleteControlItem(DC_LAYER_TAB, item);
        if (mode != DPM_EXPERT || previous != DPM_EXPERT)
            SetControlValue(DC_LAYER_TAB, l.sheet);
    }
    if (mode == DPM_NOVICE) {
        DeleteControlItem(DC_GLOBAL_TAB, 1);
        DeleteControlItem(DC_GLOBAL_TAB, 1);
        SetControlValue(DC_GLOBAL_TAB, SHEET_GLOBAL);
        RedrawControl(DC_GLOBAL_TAB, 0);
        SetStates(kGlobalExtras, 3, 0);
    }
    RedrawControl(DC_LAYER_TAB, 0);
}

} // namespace

int ApplyModeLayout(FilterState *state, int previous)
{
    int mode = GetControlValue(DC_MODE);
    int stepped = StepOverSeparator(DC_MODE, mode, previous);
    if (stepped != mode) {
        mode = stepped;
        SetControlValue(DC_MODE, mode);
    }
    RestoreTabItems(mode, previous);
    LayOutSaturationAndMix(state, mode);
    SetControlState(DC_LAYER_MENU_BUTTON, mode == DPM_GLOBAL_CONTRAST ? 0 : -1);
    LayOutIntensities(mode);
    LayOutLayerTab(mode, previous);
    RedrawControl(DC_LAYER_MENU_BUTTON, 0);
    RedrawControl(DC_GLOBAL_MENU_BUTTON, 0);
    PumpMessages();
    return 0;
}
