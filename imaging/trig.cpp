/*
 * Precomputes fixed-point sine and tangent tables during static initialisation, so a sine lookup
 * is one array read; the other helpers calculate directly without the tables.
 */
#include "imaging/trig.h"

#include <math.h>
#include <stdint.h>

int SineTable[SINE_TABLE_SIZE];
int TangentTable[TANGENT_TABLE_SIZE];

void FillTrigTables()
{
    for (int i = 0; i < SINE_TABLE_SIZE; i++)
        SineTable[i] = (int)(sin(i * 2.0 * M_PI / 1024.0) * 512.0);
    for (int i = 0; i < TANGENT_TABLE_SIZE; i++)
        TangentTable[i] = (int)(tan(i * 2.0 * M_PI / 1024.0) * 1024.0);
    // the right angle has no tangent: it takes the value one step before it, negated
    TangentTable[256] = (int)(tan(-(M_PI / 2 - M_PI / 1024.0)) * 1024.0);
}

namespace {
// Static initialisers in other source files may run earlier and would still read zeros.
struct TrigTablesAtStart {
    TrigTablesAtStart() { FillTrigTables(); }
} gTrigTablesAtStart;
}

// The mask wraps any angle, negatives included (-1 reads entry 1023), because the size is a power
// of two.
int LookupSine(int angle) { return SineTable[angle & (SINE_TABLE_SIZE - 1)]; }

int ComputeAngle(int x, int y) { return (int)(atan2((double)y, (double)x) * 512.0 / M_PI); }

double ScaleBySinRadians(double radians, double r) { return sin(radians) * r; }
double ScaleByCosRadians(double radians, double r) { return cos(radians) * r; }

int MapRange(int v, int inLo, int inHi, int outLo, int outHi)
{
    if (inLo == inHi)
        return 0;
    // Multiplying before dividing keeps the fraction: 5 from 0..10 onto 0..255 gives 1275 / 10 =
    // 127. Values outside the input range extrapolate.
    return (int)(outLo + (int64_t)(v - (int64_t)inLo) * ((int64_t)outHi - outLo) / ((int64_t)inHi - inLo));
}

int ComputeIntSqrt(int n)
{
    if (n <= 0)
        return 0;
    return (int)sqrt((double)n);
}
