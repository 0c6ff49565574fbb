// The background colours that show slider values at a glance without visual styles: greys
// that follow the tone sliders, a grey that turns red with Saturation, and the colour sliders
// of the Color tab in the colours their values make in the chosen colour model. Pure
// arithmetic on the control values and the two box colours (no window types).
#pragma once
#include <stddef.h>
#include <stdint.h>

struct SliderTint {
    int control;
    uint32_t colour;   // 0x00BBGGRR, every channel 0..255
};

enum { SLIDER_TINT_COUNT = 11 };

// The tints of the tone sliders 40, 8, 13, 41, 51, 43, 52, 55 and the colour sliders 5, 6, 7,
// in that order, from the control values (indexed by control), the packed colours of the two
// boxes and the selected box (1 source, 2 target, anything else: black). Each channel is held
// to 0..255.
void ComputeSliderTints(const int *controlValues, int sourceColor, int targetColor, int selectedBox,
                        SliderTint out[SLIDER_TINT_COUNT]);
