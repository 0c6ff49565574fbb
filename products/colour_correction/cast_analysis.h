// The measurements behind the colour boxes, on 8-bit colours whatever the image's depth: the
// mean of a sample area, the five automatic cast analyses with the Auto4 combination, and
// what a Shift-click on a stripe of a test pattern stands for. No window types: the pixels
// come through a reader, so that tests run the rules on pictures in memory.
#pragma once
#include <stdint.h>

// One pixel of the picture being measured as 8-bit r, g, b (16-bit channels divided by 128).
class CastPixels {
public:
    virtual ~CastPixels() {}
    virtual void Read(int x, int y, int rgb[3]) const = 0;
};

// l = 715 G / 1000 + 212 R / 1000 + 72 B / 1000, each product truncated on its own.
inline int CastLuminance(int r, int g, int b) { return 715 * g / 1000 + 212 * r / 1000 + 72 * b / 1000; }

// No channel below a third of another.
inline bool NearNeutral(int r, int g, int b)
{
    return r >= g / 3 && r >= b / 3 && g >= r / 3 && g >= b / 3 && b >= r / 3 && b >= g / 3;
}

// The packed mean of the closed rectangle of a sample area. corners are x0, x1, y0, y1 in
// image pixels (any order); each is truncated, divided by scale (image pixels per preview
// pixel) and the corners are ordered and held inside width x height. An area with no pixel
// in the picture measures grey 128.
uint32_t MeasureAreaMean(const double corners[4], int scale, int width, int height, const CastPixels &pixels);

// The cast colour of the rule of method (control 31: 1 Auto1, 2 Auto2, 3 Auto3, 4 Auto5,
// 7 Auto4 over Auto1..3) over left <= x < right, top <= y < bottom; grey 128 for any other
// method and for a rule that counted no pixel.
uint32_t AnalyseCast(int method, int left, int top, int right, int bottom, const CastPixels &pixels);
// Auto4's choice from the mean colours of Auto1, Auto2 and Auto3: per HSL component the
// mean of the two closest values, ties to Auto2 and Auto3.
uint32_t CombineAutoColours(uint32_t auto1, uint32_t auto2, uint32_t auto3);

// What a Shift-click on a stripe of test pattern `split` (control 25) sets.
struct StripeChoice {
    int castType;      // -1: unchanged
    int adjustCast;    // -1000: unchanged
    int exposure;      // -1000: unchanged
    bool colour;       // the source box takes `source`, the target box its green's grey
    uint32_t source;
    int model;         // colour model for the boxes (HSL or colour temperature)
    int slider1, slider2;   // hue or kelvin, and the saturation
};
// px, py: the pointer in preview pixels; L, T, R, B: the render rectangle; fx, fy: the split
// offsets in preview pixels; multi: Multi is on. Stripe indices follow the drawn stripes
// (the same sevenths and sixths of the rectangle, clamped to the stripes that exist).
StripeChoice ChooseStripe(int split, int px, int py, int L, int T, int R, int B, int fx, int fy, bool multi);
