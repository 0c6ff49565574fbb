// Colour temperature: the colour of a black body of a given temperature (Planck's law over the
// CIE 1931 2-degree observer), turned into RGB with the EBU primaries, and the estimate of a
// temperature from an RGB colour. All components on the 0..255 scale.
#pragma once

enum { CIE_ROWS = 81 };   // 380 nm .. 780 nm in 5 nm steps
// x, y, z of the observer, four decimals.
extern const double kCieColorMatchTable[CIE_ROWS][3];

// X, Y, Z of a black body at temperature kelvin, divided by the largest of the three (so that
// one of them is 1); returns that largest value before the division.
double ComputeBlackBodyXyz(double temperature, double *x, double *y, double *z);
double GetMaxOfThree(double a, double b, double c);
// Solves for r, g, b the colour (X, Y, Z) as a mix of the three primaries whose chromaticities
// (x, y, z) are given, by Cramer's rule; no white-point scaling; each result clamped to 0..1.
void ConvertXyzToRgb(double xr, double yr, double zr, double xg, double yg, double zg, double xb,
                     double yb, double zb, double X, double Y, double Z, double *r, double *g,
                     double *b);
// The black body's colour with the EBU primaries, each channel times 255 and truncated.
// Normalised to its largest component, so one channel is usually 255 and the middle
// temperatures come out greenish cyan (5000 K gives about 206, 255, 230). Returns 1.
int ConvertKelvinToRgb(int kelvin, int *r, int *g, int *b);
int GetKelvinRed(int kelvin);
int GetKelvinGreen(int kelvin);
int GetKelvinBlue(int kelvin);

// Kelvin 1000..9000 that a colour box of this packed colour (0x00BBGGRR) stands for; black
// gives 9000, white 3458.
int EstimateColorTemperature(int packedColour);
