// Shared set-up of the image-algorithm tests: slots freed, 8-bit constants and the
// system's processor count restored after each test.
#pragma once
#include <gtest/gtest.h>
#include "imaging/arrays.h"
#include "imaging/pixels.h"
#include "imaging/threads.h"
#include "framework/filter_state.h"

#include <algorithm>
#include <stdint.h>
#include <string.h>
#include <vector>

struct AlgorithmsTest : ::testing::Test {
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        FreeAllArrays();
        SetBitDepthConstants(8);
        SetCpuCountOverride(0);
        gJobState.abortFlag = 0;
        memset(&gFilterState.workRect, 0, sizeof(gFilterState.workRect));
        gFilterState.areaBufferFlag = 0;
        gFilterState.imageMode = 3;
        gFilterState.sourceData = nullptr;
    }
};

// The deterministic test picture used with the reference values: a byte pattern, or a
// 16-bit one on 0..32768.
inline int TestPixel8(int x, int y) { return (x * 37 + y * 101 + (x * y) % 13) % 256; }
inline int TestPixel16(int x, int y) { return (x * 4099 + y * 7919 + (x * y) % 1000) % 32769; }

// Fills channel 0 of a one-channel array with a picture function.
template <typename F>
void FillPlane(int slot, F f)
{
    int w = GetArrayInfo(slot, ARRAYINFO_WIDTH), h = GetArrayInfo(slot, ARRAYINFO_HEIGHT);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) PutArrayCell(slot, x, y, 0, f(x, y));
}

// sum of (x + 1) * (y + 1) * cell over channel 0
inline int64_t WeightedSum(int slot)
{
    int w = GetArrayInfo(slot, ARRAYINFO_WIDTH), h = GetArrayInfo(slot, ARRAYINFO_HEIGHT);
    int64_t s = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) s += (int64_t)(x + 1) * (y + 1) * GetArrayCell(slot, x, y, 0);
    return s;
}

inline std::vector<uint8_t> SlotBytes(int slot)
{
    const uint8_t *p = (const uint8_t *)GetArrayData(slot);
    return std::vector<uint8_t>(p, p + gArrays.byteSize[slot]);
}
