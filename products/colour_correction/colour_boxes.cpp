/*
 * Moves a colour between the selected box and the three sliders, whose meaning follows the colour
 * model. One direction splits the box colour kept in TintoraState into slider values; the other
 * rebuilds a packed colour from the sliders, writes it to the box and, with the link on, refits
 * the other box. Settings are read from controlValues but changed through the window port, so the
 * order of steps matters wherever one reads back what another has written.
 */
#include "products/colour_correction/colour_boxes.h"
#include "products/colour_correction/colour_models.h"
#include "products/colour_correction/control_ids.h"
#include "products/colour_correction/render_state.h"
#include "framework/events.h"
#include "imaging/arrays.h"
#include "imaging/colour.h"
#include "imaging/pixels.h"

static const int kSliders[3] = {TC_COLOUR_SLIDER_1, TC_COLOUR_SLIDER_2, TC_COLOUR_SLIDER_3};

static bool SourceBoxSelected(const TintoraState &t) { return t.selectedColorBox == 1; }

void SetBoxColour(TintoraWindowPort &window, TintoraState &t, bool source, uint32_t colour)
{
    int control = source ? TC_SOURCE_BOX : TC_TARGET_BOX;
    (source ? t.sourceColor : t.targetColor) = (int)colour;
    window.SetBackColour(control, (int)colour);
    window.SetValue(control, (int)colour);
}

int ShowSelectedBoxInSliders(FilterState *state, TintoraWindowPort &window, int previous)
{
    TintoraState &t = TintoraStateOf(state);
    int model = state->controlValues[TC_COLOUR_MODEL];
    if (model == MODEL_SEPARATOR) {
        // step over the separator in the direction of travel
        model = previous == MODEL_COLOR_TEMPERATURE ? MODEL_YCBCR : MODEL_COLOR_TEMPERATURE;
        window.SetValue(TC_COLOUR_MODEL, model);
    }
    uint32_t colour = (uint32_t)(SourceBoxSelected(t) ? t.sourceColor : t.targetColor);
    const ColourModelSliders &set = GetColourModelSliders(model);
    // Only slider 5 changes its range: 1000..9000 for the temperature model, 0..255 otherwise. It
    // is set ahead of the values, so that a kelvin such as 5000 is not written while 0..255 still
    // applies.
    window.SetRange(kSliders[0], set.min1, set.max1);
    window.SetPageStep(kSliders[0], set.pageStep1);
    for (int k = 0; k < 3; k++) {
        window.SetText(kSliders[k], GetArrayText(ARRAY_LANGUAGE_TEXTS, set.labelRow[k]));
        window.SetDefault(kSliders[k], set.defaults[k]);
    }
    int values[3];
    SliderValuesOfColour(model, colour, values);
    // Taken before the loop writes slider 5, because the dispatch below passes it on as the value
    // before the change.
    int before = state->controlValues[kSliders[0]];
    for (int k = 0; k < 3; k++)
        window.SetValue(kSliders[k], values[k]);
    if (model == MODEL_COLOR_TEMPERATURE)
        // the box is recomputed at once from the temperature sliders
        window.Dispatch(kSliders[0], EV_VALUE_CHANGED, before);
    window.SetValue(TC_MEASURE_METHOD, MEAS_MANUAL);
    if (model != MODEL_COLOR_TEMPERATURE)
        window.SetText(TC_COLOUR_NAME, "-----");
    return 0;
}

int ApplySlidersToSelectedBox(FilterState *state, TintoraWindowPort &window)
{
    TintoraState &t = TintoraStateOf(state);
    const int *cv = state->controlValues;
    window.SetValue(TC_MEASURE_METHOD, MEAS_MANUAL);
    uint32_t colour = ColourOfSliderValues(cv[TC_COLOUR_MODEL], cv[kSliders[0]], cv[kSliders[1]],
                                           cv[kSliders[2]]);
    bool source = SourceBoxSelected(t);
    SetBoxColour(window, t, source, colour);
    if (cv[TC_LINK_BOXES]) {
        uint32_t other = (uint32_t)(source ? t.targetColor : t.sourceColor);
        SetBoxColour(window, t, !source, FitLinkedColour(colour, other, cv[TC_PRECISE] != 0));
    }
    // The comparison relies on the hue and temperature patterns having adjacent values, 11 to 14.
    // Moving a slider ends these four views, while the other split views, such as
    // SPLIT_EXPOSURE_STRIPES (16), stay on.
    int split = cv[TC_SPLIT_VIEW];
    if (split >= SPLIT_HUE_STRIPES && split <= SPLIT_TEMP_GRID)
        window.SetValue(TC_SPLIT_VIEW, SPLIT_OFF);
    return 0;
}

void FrameSelectedBox(TintoraWindowPort &window, bool source)
{
    window.SetExStyle(source ? TC_SOURCE_BOX : TC_TARGET_BOX, true);
    window.SetExStyle(source ? TC_TARGET_BOX : TC_SOURCE_BOX, false);
}

void ShowColourInSliders(FilterState *state, TintoraWindowPort &window, uint32_t colour)
{
    int model = state->controlValues[TC_COLOUR_MODEL];
    if (model == MODEL_COLOR_TEMPERATURE)
        return;
    int values[3];
    SliderValuesOfColour(model, colour, values);
    for (int k = 0; k < 3; k++)
        window.SetValue(kSliders[k], values[k]);
}

void LeaveTemperatureModel(FilterState *state, TintoraWindowPort &window)
{
    if (state->controlValues[TC_COLOUR_MODEL] != MODEL_COLOR_TEMPERATURE)
        return;
    // The model must change first: ShowSelectedBoxInSliders reads it from controlValues and would
    // otherwise set up the kelvin range again. Its last argument counts only on the separator row,
    // so it has no effect here.
    window.SetValue(TC_COLOUR_MODEL, MODEL_RGB);
    ShowSelectedBoxInSliders(state, window, MODEL_COLOR_TEMPERATURE);
}
