// Integer trigonometry and small integer maths. Angles are in 1024ths of a turn
// (256 is a right angle).
#pragma once

enum {
    SINE_TABLE_SIZE = 1024,
    TANGENT_TABLE_SIZE = 512,
};

// SineTable[i] = trunc(sin(i * 2pi / 1024) * 512).
extern int SineTable[SINE_TABLE_SIZE];
// TangentTable[i] = trunc(tan(i * 2pi / 1024) * 1024), except entry 256 (a right angle),
// which holds trunc(tan(-(pi/2 - pi/1024)) * 1024) = -333771.
extern int TangentTable[TANGENT_TABLE_SIZE];

// Fills both tables. The render start-up (InitRenderTables) calls it; the tables are also
// filled once before main, so lookups are valid from the start.
void FillTrigTables();

int LookupSine(int angle);
// trunc(atan2(y, x) * 512 / pi): -512..512.
int ComputeAngle(int x, int y);
double ScaleBySinRadians(double radians, double r);
double ScaleByCosRadians(double radians, double r);

// outLo + (v - inLo) * (outHi - outLo) / (inHi - inLo), truncating; 0 when inLo equals inHi.
int MapRange(int v, int inLo, int inHi, int outLo, int outHi);
// trunc(sqrt(n)), 0 for n <= 0.
int ComputeIntSqrt(int n);
