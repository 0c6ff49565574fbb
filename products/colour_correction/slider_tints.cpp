/*
 * Fills the caller's array with pairs of control number and packed colour. ComputeSliderTints
 * walks kToneTints, where each tone slider has a small function that turns its value into a grey
 * or a red, and then takes three more colours from ColourSliderTints, which splits the selected
 * box's colour into the components of the chosen model. The colours go through Colour, which
 * clamps them, so the formulas may overshoot. Nothing is kept between calls.
 */
#include "products/colour_correction/slider_tints.h"
#include "products/colour_correction/colour_models.h"
#include "products/colour_correction/control_ids.h"
#include "imaging/colour.h"
#include "imaging/pixels.h"

namespace {

int Channel(int v)
{
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

uint32_t Colour(int r, int g, int b)
{
    return PackRgb(Channel(r), Channel(g), Channel(b));
}

uint32_t Grey(int v)
{
    return Colour(v, v, v);
}

// The tone sliders: each value v shown as a grey (Saturation: a grey that turns red).
uint32_t ContrastTint(const int *cv, int v)
{
    // Manual contrast gives 93, 160 and 226 for -100, 0 and 100; in the other modes the slope is
    // much flatter, so 80 gives 74.
    return cv[TC_AUTO_CONTRAST] == ACON_MANUAL ? Grey((v * 4 / 3 + 320) / 2) : Grey(v / 8 + 64);
}
// Below -100 and above 297 the grey would leave 0..255; it is held at black and white there.
uint32_t ExposureTint(const int *, int v) { return v < 0 ? Grey((v + 100) * 128 / 100) : Grey(v * 86 / 200 + 128); }
uint32_t SensitivityTint(const int *, int v) { return Grey(v / 2 + 128); }
// Reaches white at 64 and stays there; ShadowsTint likewise stays black from -64 down.
uint32_t HighlightsTint(const int *, int v) { return Grey(v + 191); }
uint32_t ShadowsTint(const int *, int v) { return Grey(v + 64); }
// Only red moves: 127 at -100, practically grey beside the fixed 128s, then 191 at 0 and 255 at
// 100.
uint32_t SaturationTint(const int *, int v) { return Colour((v + 100) * 128 / 200 + 127, 128, 128); }

struct ToneTint {
    int control;
    uint32_t (*tint)(const int *controlValues, int value);
};

// The order here is the order in out. These eight entries and the three colour sliders fill
// SLIDER_TINT_COUNT exactly, and the loop checks no bound, so a new entry needs a larger count.
const ToneTint kToneTints[] = {
    {TC_CONTRAST, ContrastTint},       {TC_EXPOSURE, ExposureTint},    {TC_SENSITIVITY, SensitivityTint},
    {TC_HIGHLIGHTS, HighlightsTint},   {TC_H_CONTRAST, HighlightsTint}, {TC_SHADOWS, ShadowsTint},
    {TC_S_CONTRAST, ShadowsTint},      {TC_SATURATION, SaturationTint},
};

uint32_t Hsl(int h, int s, int l)
{
    return Colour(BoxHslToRgb(h, s, l, 0), BoxHslToRgb(h, s, l, 1), BoxHslToRgb(h, s, l, 2));
}
uint32_t Lab(int l, int a, int b)
{
    return Colour(ConvertLabToRgb(l, a, b, 0), ConvertLabToRgb(l, a, b, 1), ConvertLabToRgb(l, a, b, 2));
}
uint32_t Ycc(int y, int cb, int cr)
{
    return Colour(ConvertYccToRgb(y, cb, cr, 0), ConvertYccToRgb(y, cb, cr, 1), ConvertYccToRgb(y, cb, cr, 2));
}

// The colour sliders 5, 6, 7: what each component of the selected box's colour (R, G, B)
// looks like on its own in the colour model.
void ColourSliderTints(const int *cv, int sourceColor, uint32_t box, uint32_t out[3])
{
    int R = GetRed(box), G = GetGreen(box), B = GetBlue(box);
    switch (cv[TC_COLOUR_MODEL]) {
    case MODEL_HSL: {
        int H = BoxRgbToHsl(R, G, B, 0), S = BoxRgbToHsl(R, G, B, 1), L = BoxRgbToHsl(R, G, B, 2);
        out[0] = Hsl(H, 128, 128), out[1] = Hsl(0, S, 128), out[2] = Grey(L);
        return;
    }
    // Each component is shown with the other two held at 128.
    case MODEL_LAB: {
        int L = ConvertRgbToLab(R, G, B, 0), a = ConvertRgbToLab(R, G, B, 1), b = ConvertRgbToLab(R, G, B, 2);
        out[0] = Lab(L, 128, 128), out[1] = Lab(128, a, 128), out[2] = Lab(128, 128, b);
        return;
    }
    case MODEL_YCBCR: {
        int Y = ConvertRgbToYcc(R, G, B, 0), Cb = ConvertRgbToYcc(R, G, B, 1), Cr = ConvertRgbToYcc(R, G, B, 2);
        out[0] = Ycc(Y, 128, 128), out[1] = Ycc(128, Cb, 128), out[2] = Ycc(128, 128, Cr);
        return;
    }
    case MODEL_COLOR_TEMPERATURE: {
        int S = BoxRgbToHsl(R, G, B, 1);
        // The first tint is the source box's colour whichever box is selected, and the third
        // follows the slider's own value instead of the box.
        uint32_t source = (uint32_t)sourceColor;
        out[0] = Colour(GetRed(source), GetGreen(source), GetBlue(source));
        out[1] = Hsl(0, S, 128);
        out[2] = Grey(cv[TC_COLOUR_SLIDER_3]);
        return;
    }
    default:
        out[0] = Colour(R, 0, 0), out[1] = Colour(0, G, 0), out[2] = Colour(0, 0, B);
        return;
    }
}

} // namespace

void ComputeSliderTints(const int *controlValues, int sourceColor, int targetColor, int selectedBox,
                        SliderTint out[SLIDER_TINT_COUNT])
{
    size_t k = 0;
    for (const ToneTint &t : kToneTints) {
        out[k].control = t.control;
        out[k].colour = t.tint(controlValues, controlValues[t.control]);
        k++;
    }
    uint32_t box = selectedBox == 1 ? (uint32_t)sourceColor : selectedBox == 2 ? (uint32_t)targetColor : 0;
    uint32_t colours[3];
    ColourSliderTints(controlValues, sourceColor, box, colours);
    static const int kColourSliders[3] = {TC_COLOUR_SLIDER_1, TC_COLOUR_SLIDER_2, TC_COLOUR_SLIDER_3};
    // k runs on from the tone sliders, so these land in entries 8 to 10.
    for (int i = 0; i < 3; i++, k++) {
        out[k].control = kColourSliders[i];
        out[k].colour = colours[i];
    }
}
