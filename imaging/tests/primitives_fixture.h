// Set-up shared by the tests of the tile, grey, edge and median primitives: a source image
// in memory that the render's source buffer points into.
#pragma once
#include "algorithms_fixture.h"
#include "imaging/work_arrays.h"

#include <functional>

// A width x height image of `channels` samples per pixel at 8 or 16 bits, filled by
// f(x, y, c); Point() makes it the render's source with WorkRect = the given rectangle: the
// buffer pointer then sits at (left, top), as the host's buffer set-up leaves it.
struct TestImage {
    int width, height, channels, sixteen;
    std::vector<uint16_t> wide;
    std::vector<uint8_t> narrow;

    TestImage(int w, int h, int ch, bool sixteenBit, const std::function<int(int, int, int)> &f)
        : width(w), height(h), channels(ch), sixteen(sixteenBit)
    {
        if (sixteen) wide.resize((size_t)w * h * ch);
        else narrow.resize((size_t)w * h * ch);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                for (int c = 0; c < ch; c++) {
                    size_t i = ((size_t)y * w + x) * ch + c;
                    if (sixteen) wide[i] = (uint16_t)f(x, y, c);
                    else narrow[i] = (uint8_t)f(x, y, c);
                }
    }
    int At(int x, int y, int c) const
    {
        size_t i = ((size_t)y * width + x) * channels + c;
        return sixteen ? wide[i] : narrow[i];
    }
    void Point(int left, int top, int right, int bottom, int imageMode) const
    {
        FilterState &s = gFilterState;
        s.workRect = {left, right, top, bottom};
        s.areaWidth = width;
        s.areaHeight = height;
        s.imageMode = imageMode;
        s.sourceChannels = channels;
        s.sourceRowBytes = width * channels * (sixteen ? 2 : 1);
        size_t offset = ((size_t)top * width + left) * channels;
        s.sourceData = sixteen ? (void *)(wide.data() + offset) : (void *)(narrow.data() + offset);
    }
};

struct PrimitivesTest : AlgorithmsTest {
    void SetUp() override
    {
        AlgorithmsTest::SetUp();
        RenderBorder() = 0;
        gFilterState.previewFlag = 1;
    }
    void TearDown() override
    {
        RenderBorder() = 0;
        gFilterState.previewFlag = 0;
        AlgorithmsTest::TearDown();
    }
};

inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
