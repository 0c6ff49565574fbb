// The Aging texture: two-dimensional gradient noise (256 random unit gradients and a random
// permutation of 256 entries, both doubled to 514 entries so that lookups need no wrap-around
// beyond the lattice's and-255) summed over octaves, and ApplyAging, which turns the noise at
// a pixel into an aging value (dust, vapour, spots, stains or drops) and lays it on the pixel.
#pragma once

struct AgingPixelState {
    int x, y;                   // noise position: sample position minus the Aging centre / zoom
    int baseRed, baseGreen, baseBlue;
    int outRed, outGreen, outBlue;
    int mid, max, step;         // 128, 255, 1 or 16384, 32768, 128
    int colourRed, colourGreen, colourBlue;   // the Aging colour times step
    int value;                  // aging value 0..max
    int coloured;               // the value comes from a spot, stain or drop
    double frequency;           // noise units per scaled pixel
    double persistence;         // amplitude divisor per octave
    double noise;               // the last fractal noise value
    // the Aging controls the state was set up with
    int type, reduction, intensity, invert, hard, octaves;
};

// Divides both components by the length; a zero vector stays (0, 0) and gives 0.
double NormalizeVector2(double v[2]);
// Fills the tables from the calling thread's random generator (seed it first for a
// repeatable texture).
void InitGradientNoise();
// About -1..1; builds the tables first when none were built yet.
double GradientNoise2D(double x, double y);
// Sum over octaves i of GradientNoise2D(x f^i, y f^i) / p^i; 0 octaves give 0.
double FractalNoise(double x, double y, double p, double f, int octaves);
// Reads x, y and the base colour; writes value, coloured, noise and the out colour.
void ApplyAging(AgingPixelState &s);
