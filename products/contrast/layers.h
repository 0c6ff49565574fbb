// The three contrast layers of Depthon, built from the luminance over the render rectangle:
// the Dynamic layer (tiled, clip-limited histogram equalisation), the Adaptive layer (each
// pixel stretched between a lower and an upper envelope of its neighbourhood) and the Local
// layer (a soft-light and overlay blend of the luminance with its blurred copy in a
// gamma-lifted 15-bit space).
//
// Each builder reads the run's controls and leaves its layer in its slot: Dynamic array 10 and
// Adaptive array 20 with image cells, Local array 6 with 2-byte cells on the image's scale.
// The Dynamic and Adaptive layers start from the luminance plane (array 7, image cells, the
// rectangle's size); the Local layer reads the source pixels. Intermediate arrays (1, 2, 3) are
// freed before a builder returns. Every per-pixel pass reports progress.done + row before its
// rows (part 0 of the run's parts) and adds the row count when it ends. A builder returns
// false when the render must end: the user cancelled, or an array could not be had (the array
// service has then reported it and marked the run cancelled); its layer is then partly written.
#pragma once
#include "products/contrast/render_run.h"

#include <stdint.h>
#include <vector>

// The exponent g = 1 / x of Brighten b (-300..300, exposure values times 100); 1 for b = 0.
// x = (0.96 b + 100) / 100 for 1..100, (0.59 (b - 100) + 196) / 100 for 101..200,
// (0.57 (b - 200) + 255) / 100 for 201..300, (b + 500) / 100 / 6 + 0.167 below 0 (doubles).
double BrightenExponent(int b);

// The Brighten lookup table: 8-bit images 256 entries int(pow(i / 255, g) 255); 16-bit images
// 32769 entries clamp(int(pow(i / 32768, g) 32767 + 0.5), 0, 32768).
std::vector<uint16_t> BrightenTable(double g, bool sixteen);

// What the Dynamic layer passes to the adaptive equalisation.
struct DynamicParameters {
    int tileFactor;     // 80 up to Detail 80, down to 40 at 160 and 20 at 320
    int clip;           // tenths of the mean bin count: MapRange(Strength, 0, 100, 20, 2 t)
    int percentile;     // hundredths of a percent cut from each end: 5 Strength + 1
    int share;          // equalisation share: 100 - Variation
    int shadowLift;     // Shadows 4 / 10
    int highlightCut;   // Highlights 4 / 10
};
DynamicParameters DeriveDynamicParameters(const int *controls);
bool BuildDynamicLayer(DepthonRun &run);

struct AdaptiveParameters {
    int soften;         // Soften 170 / 100 + 10: 10..180, percent of the blur radius up to 100
    int range;          // Range 128 / 100
    int kLow, kHigh;    // Highlights and Shadows 128 / 100 + 128: 0..256
    int radius;         // max(2, Radius min(W, H) / 1000), full-size pixels
    int blurTenths;     // the softening blur's radius in tenths at the preview's scale
};
AdaptiveParameters DeriveAdaptiveParameters(const DepthonRun &run);
bool BuildAdaptiveLayer(DepthonRun &run);

struct LocalParameters {
    int intensity;      // Intensity 29 in Local Contrast mode, the Mix sheet's Local 72 otherwise
    double level;       // Soft Light 16384 / 100
    int bn;             // 100 - 4 Soft Light / 5: the gamma tables' exponents 100 / bn and bn / 100
    int lift;           // ((Shadows 100) / intensity) Soft Light / 250
    int ex;             // Expand's share: Expand / 2 up to 100, then (3 Expand - 300) / 2 + 50
    int blurTenths;     // (Radius min(W, H) / 100) / preview scale
};
LocalParameters DeriveLocalParameters(const DepthonRun &run);
bool BuildLocalLayer(DepthonRun &run);
