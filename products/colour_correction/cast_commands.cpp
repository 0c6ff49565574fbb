// The cast measurements as commands of the product's handler and the controls that start
// them: the sample-area mean (TNCMD_MEASURE_SAMPLE), the automatic analysis
// (TNCMD_AUTO_ANALYSIS), a measured cast into the two boxes (TNCMD_APPLY_CAST), the Auto
// buttons, a click on a colour box with its colour dialog, and the link of the boxes'
// lightness (command 22, which the product sends itself).
#include "products/colour_correction/cast_analysis.h"
#include "products/colour_correction/colour_boxes.h"
#include "products/colour_correction/colour_models.h"
#include "products/colour_correction/framework_window_port.h"
#include "products/colour_correction/tintora_window.h"
#include "framework/common_dialogs.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "imaging/pixels.h"

namespace {

// The picture of the last render: the source (the preview's input) or the rendered output.
class RenderedPixels : public CastPixels {
public:
    explicit RenderedPixels(bool output) : output_(output) {}
    void Read(int x, int y, int rgb[3]) const override { ReadRenderedPixel(output_, x, y, rgb); }

private:
    bool output_;
};

// Pixel reads need both buffers; until a render has supplied them the measuring commands answer
// grey 128.
bool HaveRender(const FilterState *state)
{
    return state->sourceData && state->outputData;
}

// Sample areas are kept in image pixels while the buffers hold the preview: at zoom 7 image column
// 700 is preview column 100.
int PreviewScale(const FilterState *state)
{
    return state->zoom >= 1 ? state->zoom : 1;
}

// Auto1..Auto5 buttons: the method each measures with.
struct AutoButton {
    int control, method;
};
// The method numbers do not follow the button names (Auto4 is 7, Auto5 is 4), so they are looked
// up here, not computed from the control.
const AutoButton kAutoButtons[] = {
    {TC_AUTO_1, MEAS_AUTO1}, {TC_AUTO_2, MEAS_AUTO2}, {TC_AUTO_3, MEAS_AUTO3},
    {TC_AUTO_4, MEAS_AUTO4}, {TC_AUTO_5, MEAS_AUTO5},
};

// Other split views stay on. The range test relies on no other pattern having a value between the
// two ends.
void SplitViewOffForColourPatterns(FilterState *state)
{
    int split = state->controlValues[TC_SPLIT_VIEW];
    if (split >= SPLIT_HUE_STRIPES && split <= SPLIT_TEMP_GRID)
        SetControlValue(TC_SPLIT_VIEW, SPLIT_OFF);
}

void CastTypeOnWhenOff()
{
    if (GetControlValue(TC_CAST_TYPE) == CAST_OFF)
        SetControlValue(TC_CAST_TYPE, CAST_AUTODETECT);
}

// The method has to be in its control before TNCMD_AUTO_ANALYSIS, which reads it from there, and
// the result in measuredCastColor before TNCMD_APPLY_CAST, which takes no colour of its own. The
// value 0 makes the analysis read the source, not the corrected output.
int AutoButtonPressed(FilterState *state, int method)
{
    TintoraWindowPort &port = FrameworkWindowPort();
    SetControlValue(TC_ADJUST_CAST, 0);
    LeaveTemperatureModel(state, port);
    SplitViewOffForColourPatterns(state);
    SetControlValue(TC_MEASURE_METHOD, method);
    TintoraStateOf(state).measuredCastColor = DispatchControlEvent(TNCMD_AUTO_ANALYSIS, EV_USER, 0);
    DispatchControlEvent(TNCMD_APPLY_CAST, EV_USER, 0);
    CastTypeOnWhenOff();
    return 0;
}

// A click on colour box 30 or 32: the first selects it, the next opens the colour dialog.
int ColourBoxClicked(FilterState *state, int box)
{
    TintoraState &t = TintoraStateOf(state);
    TintoraWindowPort &port = FrameworkWindowPort();
    bool source = box == TC_SOURCE_BOX;
    bool selected = t.selectedColorBox == (source ? 1 : 2);
    if (selected) {
        int colour = source ? t.sourceColor : t.targetColor;
        // A negative result leaves the box, sliders, method and cast type as they were.
        int chosen = ChooseColorSimple((COLORREF)colour, LanguageText(source ? 172 : 173));
        if (chosen < 0)
            return 1;
        SetBoxColour(port, t, source, (uint32_t)chosen);
        LeaveTemperatureModel(state, port);
    }
    ShowColourInSliders(state, port, (uint32_t)(source ? t.sourceColor : t.targetColor));
    FrameSelectedBox(port, source);
    // Manual makes DeriveGainsAndOffsets aim at the target box; the other methods aim at the
    // cast's own luminance or green.
    SetControlValue(TC_MEASURE_METHOD, MEAS_MANUAL);
    CastTypeOnWhenOff();
    if (selected)
        return 0;
    t.selectedColorBox = source ? 1 : 2;
    return 1;
}

// Command 22: the link of the boxes' lightness off, or on with the other box fitted to the
// selected one's lightness.
int LinkCommand(FilterState *state)
{
    TintoraState &t = TintoraStateOf(state);
    if (GetControlValue(TC_LINK_BOXES)) {
        SetControlValue(TC_LINK_BOXES, 0);
        return 0;
    }
    SetControlValue(TC_LINK_BOXES, 1);
    // The box that is not selected gets rewritten; a selection other than 1 counts as the target
    // box.
    bool source = t.selectedColorBox == 1;
    uint32_t selected = (uint32_t)(source ? t.sourceColor : t.targetColor);
    uint32_t other = (uint32_t)(source ? t.targetColor : t.sourceColor);
    SetBoxColour(FrameworkWindowPort(), t, !source,
                 FitLinkedColour(selected, other, state->controlValues[TC_PRECISE] != 0));
    return 0;
}

} // namespace

void ReadRenderedPixel(bool output, int x, int y, int rgb[3])
{
    const FilterState &fs = gFilterState;
    if (fs.imageMode > 9) {
        // 0..32768 to 0..255: full white (32768) would give 256, which packs as 0
        for (int c = 0; c < 3; c++) {
            int v = (output ? fs.accessors.readOutput(x, y, c) : fs.accessors.readSource(x, y, c)) / 128;
            rgb[c] = v < 0 ? 0 : v > 255 ? 255 : v;
        }
        return;
    }
    // Lower modes come back as one packed 8-bit colour, so no scaling is needed.
    uint32_t p = output ? ReadOutputPacked(x, y) : ReadSourcePacked(x, y);
    rgb[0] = GetRed(p), rgb[1] = GetGreen(p), rgb[2] = GetBlue(p);
}

// value carries two choices: 0 and 1 measure the first area, 2 and up the second; 1 and 3 read the
// rendered output, other values the source.
int MeasureSampleCommand(FilterState *state, int value)
{
    if (!HaveRender(state))
        return (int)0x808080;
    const TintoraState &t = TintoraStateOf(state);
    const double *area = value >= 2 ? t.sampleArea2 : t.sampleArea1;
    RenderedPixels pixels(value == 1 || value == 3);
    return (int)MeasureAreaMean(area, PreviewScale(state), state->areaWidth, state->areaHeight, pixels);
}

// The right and bottom edges of workRect are not included. A value of 0 analyses the source, other
// values the output.
int AutoAnalysisCommand(FilterState *state, int value)
{
    if (!HaveRender(state))
        return (int)0x808080;
    const WorkRect &r = state->workRect;
    RenderedPixels pixels(value != 0);
    return (int)AnalyseCast(state->controlValues[TC_MEASURE_METHOD], r.left, r.top, r.right, r.bottom, pixels);
}

int ApplyCastCommand(FilterState *state, int)
{
    TintoraState &t = TintoraStateOf(state);
    TintoraWindowPort &port = FrameworkWindowPort();
    uint32_t cast = (uint32_t)t.measuredCastColor & 0xFFFFFF;
    // The source box is selected and framed because the sliders are filled with its colour at the
    // end.
    t.selectedColorBox = 1;
    FrameSelectedBox(port, true);
    SetBoxColour(port, t, true, cast);
    int r = GetRed(cast), g = GetGreen(cast), b = GetBlue(cast);
    // For a cast of 150, 128, 110 the linked grey is 91 + 31 + 7 = 129, the cast's luminance;
    // unlinked it is the green, 128.
    int grey = state->controlValues[TC_LINK_BOXES] ? CastLuminance(r, g, b) : g;
    SetBoxColour(port, t, false, PackRgb(grey, grey, grey));
    ShowColourInSliders(state, port, cast);
    return 1;
}

// Values 0 and 2 measure the two areas on the source. Their means weigh the same whatever the
// areas' sizes, and halves are cut off: 101 and 104 give 102. The result is stored first because
// TNCMD_APPLY_CAST reads it from the state.
void MeasureAndApply(FilterState *state)
{
    TintoraState &t = TintoraStateOf(state);
    uint32_t a = (uint32_t)DispatchControlEvent(TNCMD_MEASURE_SAMPLE, EV_USER, 0);
    if (t.sampleAreaCount == 2.0) {
        uint32_t b = (uint32_t)DispatchControlEvent(TNCMD_MEASURE_SAMPLE, EV_USER, 2);
        a = PackRgb((GetRed(a) + GetRed(b)) / 2, (GetGreen(a) + GetGreen(b)) / 2, (GetBlue(a) + GetBlue(b)) / 2);
    }
    t.measuredCastColor = (int)a;
    DispatchControlEvent(TNCMD_APPLY_CAST, EV_USER, 0);
}

// The Auto buttons are tried through their table first, then the boxes and the link. Other events
// and controls get NOT_MINE with no state touched.
int HandleCastControl(FilterState *state, int control, int event, int)
{
    if (event != EV_COMMAND)
        return NOT_MINE;
    for (const AutoButton &b : kAutoButtons)
        if (b.control == control)
            return AutoButtonPressed(state, b.method);
    switch (control) {
    case TC_SOURCE_BOX:
    case TC_TARGET_BOX:
        return ColourBoxClicked(state, control);
    case TC_LINK_COMMAND:
        return LinkCommand(state);
    }
    return NOT_MINE;
}
