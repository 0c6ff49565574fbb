// A small image in memory set up as the host sets up a render: the source buffer, the output
// buffer holding a copy of it, FilterState's rectangle, depth, preview flag and controls,
// Tintora's state with neutral settings, and a recording window.
#pragma once
#include "fake_window.h"
#include "products/colour_correction/control_ids.h"
#include "products/colour_correction/render_image.h"
#include "products/colour_correction/render_state.h"
#include "imaging/arrays.h"
#include "imaging/tests/rgb_pixel.h"
#include "imaging/pixels.h"
#include "imaging/random.h"

#include <gtest/gtest.h>
#include <string.h>
#include <vector>

class RenderTest : public ::testing::Test {
public:
    FakeWindow window;
    TintoraState *st = nullptr;
    int *cv = nullptr;
    int width = 0, height = 0;
    bool sixteen = false;
    std::vector<uint16_t> source, output;   // 3 channels; 8-bit images use the low byte
    std::vector<uint8_t> source8, output8;

    void SetUp() override
    {
        SetBitDepthConstants(8);
        FreeAllArrays();
        memset(&gFilterState, 0, sizeof gFilterState);
        st = &TintoraStateOf(&gFilterState);
        window = FakeWindow();
        cv = gFilterState.controlValues;
        NeutralControls();
    }
    void TearDown() override { FreeAllArrays(); }

    // Every correction off: cast type Off, boxes grey 128, no contrast, exposure or fix.
    void NeutralControls()
    {
        cv[TC_PREVIEW] = 1;
        cv[TC_MODE] = 1;
        cv[TC_CAST_TYPE] = CAST_OFF;
        cv[TC_MEASURE_METHOD] = MEAS_AUTO1;
        cv[TC_EXPOSURE_FIX] = EXFIX_OFF;
        cv[TC_AUTO_CONTRAST] = ACON_OFF;
        cv[TC_SETTINGS_TAB] = 0;
        st->sourceColor = st->targetColor = (int)PackRgb(128, 128, 128);
        st->selectedColorBox = 1;
    }

    void NewImage(int w, int h, bool deep)
    {
        width = w, height = h, sixteen = deep;
        source.assign((size_t)w * h * 3, 0);
    }
    void SetSource(int x, int y, Pixel p)
    {
        size_t i = ((size_t)y * width + x) * 3;
        source[i] = (uint16_t)p.r, source[i + 1] = (uint16_t)p.g, source[i + 2] = (uint16_t)p.b;
    }
    void FillSource(Pixel p)
    {
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) SetSource(x, y, p);
    }
    Pixel Source(int x, int y) const
    {
        size_t i = ((size_t)y * width + x) * 3;
        return {source[i], source[i + 1], source[i + 2]};
    }
    Pixel Out(int x, int y) const
    {
        size_t i = ((size_t)y * width + x) * 3;
        if (sixteen)
            return {output[i], output[i + 1], output[i + 2]};
        return {output8[i], output8[i + 1], output8[i + 2]};
    }

    // The host's part: output := source, the buffers and rectangle into FilterState. The
    // render rectangle is the whole image unless given.
    int Render(bool preview = true, int left = 0, int top = 0, int right = -1, int bottom = -1)
    {
        if (right < 0) right = width;
        if (bottom < 0) bottom = height;
        FilterState &fs = gFilterState;
        int rw = right - left, rh = bottom - top;
        // the buffers hold the render rectangle only, as the host's preview proxy does
        output.assign((size_t)width * height * 3, 0);
        output8.assign((size_t)width * height * 3, 0);
        rectSource.assign((size_t)rw * rh * 3, 0);
        rectOutput.assign((size_t)rw * rh * 3, 0);
        rectSource8.assign((size_t)rw * rh * 3, 0);
        rectOutput8.assign((size_t)rw * rh * 3, 0);
        for (int y = 0; y < rh; y++)
            for (int x = 0; x < rw * 3; x++) {
                uint16_t v = source[((size_t)(y + top) * width + left) * 3 + x];
                rectSource[(size_t)y * rw * 3 + x] = rectOutput[(size_t)y * rw * 3 + x] = v;
                rectSource8[(size_t)y * rw * 3 + x] = rectOutput8[(size_t)y * rw * 3 + x] = (uint8_t)v;
            }
        fs.sourceData = sixteen ? (void *)rectSource.data() : (void *)rectSource8.data();
        fs.outputData = sixteen ? (void *)rectOutput.data() : (void *)rectOutput8.data();
        fs.sourceRowBytes = fs.outputRowBytes = rw * 3 * (sixteen ? 2 : 1);
        fs.sourceChannels = fs.outputChannels = 3;
        fs.workRect = {left, right, top, bottom};
        fs.areaWidth = width, fs.areaHeight = height;
        fs.filterRectWidth = width, fs.filterRectHeight = height;
        fs.imageMode = sixteen ? 11 : 3;
        fs.previewFlag = preview ? 1 : 0;
        if (fs.zoom < 1) fs.zoom = 1;
        SelectPixelAccessors(fs.imageMode);
        int result = RenderColourCorrection(&fs, window);
        // back into whole-image coordinates; pixels outside the rectangle stay 0
        for (int y = 0; y < rh; y++)
            for (int x = 0; x < rw * 3; x++) {
                size_t i = ((size_t)(y + top) * width + left) * 3 + x;
                output[i] = rectOutput[(size_t)y * rw * 3 + x];
                output8[i] = rectOutput8[(size_t)y * rw * 3 + x];
            }
        return result;
    }

private:
    std::vector<uint16_t> rectSource, rectOutput;
    std::vector<uint8_t> rectSource8, rectOutput8;
};
