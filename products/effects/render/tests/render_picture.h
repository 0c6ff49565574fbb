// A small in-memory picture for the effects products' render tests: the source of the
// WorkRect, the output (a copy of the source before every render, as the render road makes
// it), and sample access at 8 bits (0..255) or 16 bits (0..32768).
#pragma once
#include "render_area_description.h"
#include "framework/product.h"

#include <functional>
#include <stdint.h>
#include <vector>

struct RenderPicture {
    int w = 0, h = 0;
    bool sixteen = false;
    std::vector<uint8_t> source, output;

    int CellBytes() const { return sixteen ? 2 : 1; }

    // A width x height picture: pixel(x, y, c) gives each sample; the filter state describes
    // it as a preview at zoom 1 of an image of the same size.
    void MakePicture(int width, int height, bool wide, const std::function<int(int, int, int)> &pixel)
    {
        w = width;
        h = height;
        sixteen = wide;
        source.assign((size_t)w * h * 3 * CellBytes(), 0);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                for (int c = 0; c < 3; c++) PutSample(source, x, y, c, pixel(x, y, c));
        output = source;
        DescribeRenderArea(source.data(), output.data(), w, h, wide, 1, 1, w, h);
    }

    void PutSample(std::vector<uint8_t> &buffer, int x, int y, int c, int v) const
    {
        size_t i = ((size_t)y * w + x) * 3 + c;
        if (sixteen)
            ((uint16_t *)buffer.data())[i] = (uint16_t)v;
        else
            buffer[i] = (uint8_t)v;
    }

    int Sample(const std::vector<uint8_t> &buffer, int x, int y, int c) const
    {
        size_t i = ((size_t)y * w + x) * 3 + c;
        return sixteen ? ((const uint16_t *)buffer.data())[i] : buffer[i];
    }

    int Out(int x, int y, int c = 0) const { return Sample(output, x, y, c); }
    int In(int x, int y, int c = 0) const { return Sample(source, x, y, c); }

    // The output starts as a copy of the source, as the render road makes it.
    void Render()
    {
        output = source;
        gFilterState.outputData = output.data();
        RenderImage(&gFilterState);
    }
};
