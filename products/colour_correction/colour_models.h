// The colour models of the Color tab besides HSL (which the image services provide): Lab and
// YCbCr on the 0..255 scale, and the slider sets of all five models with the conversions
// between a colour box and its three sliders.
#pragma once
#include <stdint.h>

// HSL on the fixed 0..255 scale of the colour boxes and cast colours, whatever the depth of
// the open image (the image services' conversion works on the scale of the current depth).
// component 0 gives H, 1 S, any other L; and back r, g, b.
int BoxRgbToHsl(int r, int g, int b, int component);
int BoxHslToRgb(int h, int s, int l, int component);

// Lab from r, g, b (0..255), without gamma decoding: component 0 gives L x 2.56, 1 gives
// a* + 128, any other b* + 128, each truncated. White gives (256, 128, 128), grey 128 gives
// (195, 128, 128). A one-entry cache per thread answers repeated inputs.
int ConvertRgbToLab(int r, int g, int b, int component);
// The inverse: from (L x 2.56, a* + 128, b* + 128) component 0 gives red, 1 green, any other
// blue, rounded toward zero after adding 0.5 and not clamped. Its own one-entry cache per thread.
int ConvertLabToRgb(int l, int a, int b, int component);
// Integer YCbCr with the chroma offset 128: component 0 Y, 1 Cb, 2 Cr, any other 0.
int ConvertRgbToYcc(int r, int g, int b, int component);
// The inverse: component 0 red, 1 green, 2 blue (not clamped), any other 0.
int ConvertYccToRgb(int y, int cb, int cr, int component);

// The three sliders (controls 5, 6, 7) of a colour model: their labels (rows of the language
// text table), the range and page step of slider 5 (sliders 6 and 7 always run 0..255) and
// the three defaults.
struct ColourModelSliders {
    int model;
    int labelRow[3];
    int min1, max1, pageStep1;
    int defaults[3];
};
// The row of a model; MODEL_RGB's for a value that is not a model.
const ColourModelSliders &GetColourModelSliders(int model);

// Slider values that show a packed colour in a model (colour temperature: the estimated
// kelvin and 128, 128). Not clamped to the sliders' ranges.
void SliderValuesOfColour(int model, uint32_t colour, int out[3]);
// The packed colour that three slider values give in a model, each channel clamped to 0..255.
uint32_t ColourOfSliderValues(int model, int s1, int s2, int s3);
// The colour the other box takes when the link is on: its own hue and saturation with the
// lightness of the new colour (its green, or with precise its luminance).
uint32_t FitLinkedColour(uint32_t newColour, uint32_t otherColour, bool precise);
