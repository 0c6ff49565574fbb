#include "products/black_white/tonal_look.h"
#include "products/black_white/tone_look_targets.h"
#include "products/effects/render/effects_depth_cells.h"

#include <math.h>
#include <vector>

void ToneLookTargetOfType(int type, int *shape, const uint8_t **table)
{
    *shape = TONE_SHAPE_NONE;
    *table = nullptr;
    if (type >= 0 && type < TONE_LOOK_SHAPES)
        *shape = type + 1;
    else if (type >= TONE_LOOK_FIRST_TABLE_TYPE && type < TONE_LOOK_FIRST_TABLE_TYPE + TONE_LOOK_TARGETS)
        *table = ToneLookTargetTable[type - TONE_LOOK_FIRST_TABLE_TYPE];
}

void BuildCumulativeHistogram(const int32_t *histogram, int maxValue, int64_t *cumulative)
{
    int64_t sum = 0;
    for (int i = 0; i <= maxValue; i++) {
        sum += histogram[i];
        cumulative[i] = sum;
    }
}

// The target's weight of level i. The shapes use 3.14 for half a turn: the falling edge of
// the sine then ends just above 0 at the top level.
static int64_t TargetWeight(int shape, const uint8_t *target, int i, int M)
{
    if (target)
        return M == 255 ? target[i] : target[(i >> 7) > 255 ? 255 : i >> 7];
    switch (shape) {
    case TONE_SHAPE_FALLING: return M - i;
    case TONE_SHAPE_FLAT: return 128;
    case TONE_SHAPE_VALLEY: {
        int w = 255 - (int)(255 * sin(i * 3.14 / M));
        return w > 48 ? w : 48;
    }
    case TONE_SHAPE_HILL: return (int)(255 * sin(i * 3.14 / M));
    default: return i;   // TONE_SHAPE_RISING
    }
}

void BuildToneLookTable(const int64_t *cumulative, int M, int s, int shape, const uint8_t *target, void *table,
                        int cellBytes)
{
    const int64_t total = cumulative[M];
    std::vector<int64_t> T(M + 1);
    int64_t sum = 0;
    for (int i = 0; i <= M; i++) {
        sum += TargetWeight(shape, target, i, M);
        T[i] = sum;
    }
    if (total <= 0 || T[M] <= 0) {
        for (int l = 0; l <= M; l++) StoreDepthCell(table, cellBytes, l, l);
        return;
    }
    // the image's cumulative sums scaled to the target's total, then the target level whose
    // running sum first reaches each of them
    const double e = (double)T[M] / (double)total;
    int j = 0;
    for (int l = 0; l <= M; l++) {
        int64_t S = (int64_t)(cumulative[l] * e);
        while (j < M && T[j] < S) j++;
        StoreDepthCell(table, cellBytes, l, j);
    }
    if (M < 2 * s)
        return;
    const int g = LoadDepthCell(table, cellBytes, M), h = LoadDepthCell(table, cellBytes, M - s);
    const int q = LoadDepthCell(table, cellBytes, M - 2 * s);
    if (g - h > h - q) {
        int top = 2 * h - q;
        StoreDepthCell(table, cellBytes, M, top < M ? top : M);
        if (s > 1)
            StoreDepthCell(table, cellBytes, M - 1, top - 1 < M - 1 ? top - 1 : M - 1);
    }
}
