// The tone table of one adjustment set: Brightness is a power curve with a piecewise gain,
// followed by an S-curve around the middle grey whose steepness Contrast sets relative to
// the brightness exponent; Amplify then scales the values up or pulls them toward black.
// Entry i is the output for input value i: 256 entries at 8 bits, 32,768 at 16 bits (an
// input of 32,768 reads the last one).
#pragma once
#include <vector>

struct ToneSliders {
    int brightness;   // -500..500
    int contrast;     // -100..100
    int amplify;      // -127..128
    bool Neutral() const { return brightness == 0 && contrast == 0 && amplify == 0; }
};

// The brightness gain g (1..5 above 0, 0.167..1 below); 1 at Brightness 0.
double BrightnessGain(int brightness);

// The table's entries before the cells clamp them (int(x), truncated toward zero; may be
// negative or above the cell's range).
std::vector<int> ComputeToneTable(const ToneSliders &sliders, bool sixteen);

// The table into array slot: 256 one-byte cells or 32,768 two-byte cells, each clamped to
// its cell's range; a 16-bit table is computed on `parts` parts (the entries do not depend
// on how they are split). 0 when the array cannot be allocated.
int BuildToneTable(int slot, const ToneSliders &sliders, bool sixteen, int parts = 1);
