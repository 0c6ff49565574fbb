// RGB <-> hue, saturation, lightness (the hexcone model). Four variants of the pair:
//  - ConvertRgbToHsl / ConvertHslToRgb: doubles on the full scale 255 * depthScale of the
//    current bit depth, truncated, with a one-entry cache per thread;
//  - the Plain pair: the same without cache;
//  - the Int pair: integer arithmetic on maxValue (inputs of the forward conversion on 0..255);
//  - the 15 pair: doubles on the fixed scale 0..32768.
// Hue 0 is red, a third of full scale green, two thirds blue.
#pragma once

// component 0 gives H, 1 gives S, any other L.
int ConvertRgbToHsl(int r, int g, int b, int component);
// component 0 gives r, 1 gives g, any other b.
int ConvertHslToRgb(int h, int s, int l, int component);
int ConvertRgbToHslPlain(int r, int g, int b, int component);
int ConvertHslToRgbPlain(int h, int s, int l, int component);

// In place: r, g, b (each clamped to 0..255 first) become H, S (0..maxValue) and L.
void ConvertRgbToHslInt(int &r, int &g, int &b);
// In place: h, s, l on 0..maxValue become r, g, b.
void ConvertHslToRgbInt(int &h, int &s, int &l);
// The same on a scale given by the caller (maxValue, halfValue).
void ConvertHslToRgbIntOn(int maxValue, int halfValue, int &h, int &s, int &l);
// The integer forward conversion on a scale given by the caller (maxValue, halfValue), for
// callers that need hue on the 0..255 scale whatever the depth of the image.
void ConvertRgbToHslIntOn(int maxValue, int halfValue, int &r, int &g, int &b);

// The Plain conversions on a full scale given by the caller, all three components, for
// callers on a fixed scale whatever the current bit depth (and on any thread):
// out[0..2] = h, s, l, and r, g, b.
void ConvertRgbToHslPlainOn(int fullScale, int r, int g, int b, int out[3]);
void ConvertHslToRgbPlainOn(int fullScale, int h, int s, int l, int out[3]);

// In place, on 0..32768, inputs not clamped.
void ConvertRgbToHsl15(int &r, int &g, int &b);
void ConvertHslToRgb15(int &h, int &s, int &l);
