// A small image in memory set up as the host sets up a render: the source buffer, the
// output buffer holding a copy of it, FilterState's rectangle, depth, preview flag, zoom and
// controls, Radiora's tables as a new window has them, and a recording window.
#pragma once
#include "fake_window.h"
#include "products/lighting/control_ids.h"
#include "products/lighting/render_image.h"
#include "products/lighting/render_state.h"
#include "imaging/arrays.h"
#include "imaging/tests/rgb_pixel.h"
#include "imaging/pixels.h"

#include <gtest/gtest.h>
#include <string.h>
#include <vector>

class LightingTest : public ::testing::Test {
public:
    FakeLightingWindow window;
    LightingState *st = nullptr;
    int *cv = nullptr;
    int width = 0, height = 0, channels = 3;
    int fullWidth = 0, fullHeight = 0;   // the image at full size (a preview's proxy is smaller)
    bool sixteen = false;
    std::vector<int> source, output;     // whole image, `channels` per pixel

    void SetUp() override
    {
        SetBitDepthConstants(8);
        FreeAllArrays();
        memset(&gFilterState, 0, sizeof gFilterState);
        st = &LightingStateOf(&gFilterState);
        st->selectedColorBox = 1;
        cv = gFilterState.controlValues;
        DefaultControls();
    }
    void TearDown() override { FreeAllArrays(); }

    // The controls as a new window builds them, in Brightness/Contrast mode with set A and
    // set B neutral.
    void DefaultControls()
    {
        memset(cv, 0, sizeof gFilterState.controlValues);
        cv[RC_MODE] = RDM_BRIGHTNESS_CONTRAST;
        cv[RC_MASK_RADIUS] = 600;
        cv[RC_STRETCH] = 1;
        cv[RC_THRESHOLD] = 85;
        cv[RC_COLOR_FILTER] = 85;
        cv[RC_MASK_RANGE] = 50;
        cv[RC_MASK_METHOD] = MSK_LIGHT;
        cv[RC_LOCAL_RADIUS_A] = cv[RC_LOCAL_RADIUS_B] = 300;
        cv[RC_SPOT_MARKERS] = 1;
        cv[RC_PREVIEW] = 1;
        cv[RC_FADE] = 100;
    }

    void NewImage(int w, int h, bool deep = false, int ch = 3)
    {
        width = w, height = h, sixteen = deep, channels = ch;
        fullWidth = w, fullHeight = h;
        source.assign((size_t)w * h * ch, 0);
        output = source;
        AllocateLightingTables(w, h);
    }
    void SetSource(int x, int y, Pixel p)
    {
        int *q = &source[((size_t)y * width + x) * channels];
        q[0] = p.r, q[1] = p.g, q[2] = p.b;
    }
    void FillSource(Pixel p)
    {
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                SetSource(x, y, p);
    }
    Pixel Source(int x, int y) const
    {
        const int *q = &source[((size_t)y * width + x) * channels];
        return {q[0], q[1], q[2]};
    }
    Pixel Out(int x, int y) const
    {
        const int *q = &output[((size_t)y * width + x) * channels];
        return {q[0], q[1], q[2]};
    }
    int OutChannel(int x, int y, int c) const { return output[((size_t)y * width + x) * channels + c]; }

    // One spot light, row n of the spot table (grown as needed).
    void SetSpot(int n, int x, int y, int size, int intensity, int hardness = 0, int ovality = 0, int angle = 0,
                 int reflection = 0)
    {
        if (GetArrayInfo(ARRAY_SPOT_TABLE, ARRAYINFO_HEIGHT) <= n)
            AllocArray(ARRAY_SPOT_TABLE, SPOT_FIELDS, n + 1, 1, CELL_I32);
        const int fields[SPOT_FIELDS] = {x, y, size, ovality, hardness, intensity, angle, reflection};
        for (int f = 0; f < SPOT_FIELDS; f++)
            PutArrayCell(ARRAY_SPOT_TABLE, f, n, 0, fields[f]);
    }
    void SetColour(int column, int intensity, int radius, int range, int impact)
    {
        const int fields[COLOR_FIELDS] = {intensity, radius, range, impact};
        for (int f = 0; f < COLOR_FIELDS; f++)
            PutArrayCell(ARRAY_COLOR_MASK_TABLE, column, f, 0, fields[f]);
    }
    int MaskAt(int x, int y, int slot = ARRAY_BLEND_MASK) const { return GetArrayCell(slot, x, y, 0); }

    // The host's part: output := source, the buffers and rectangle into FilterState; then the
    // render. The rectangle is the whole image unless given; the buffers hold it alone, as the
    // host's preview proxy does. Pixels outside it read as the source.
    int Render(bool preview = true, int zoom = 1, int left = 0, int top = 0, int right = -1, int bottom = -1)
    {
        if (right < 0) right = width;
        if (bottom < 0) bottom = height;
        FilterState &fs = gFilterState;
        const int rw = right - left, rh = bottom - top, bytes = sixteen ? 2 : 1;
        rectSource.assign((size_t)rw * rh * channels * bytes, 0);
        for (int y = 0; y < rh; y++)
            for (int i = 0; i < rw * channels; i++) {
                int v = source[((size_t)(y + top) * width + left) * channels + i];
                size_t at = (size_t)y * rw * channels + i;
                if (sixteen)
                    ((uint16_t *)rectSource.data())[at] = (uint16_t)v;
                else
                    rectSource[at] = (uint8_t)v;
            }
        rectOutput = rectSource;
        fs.sourceData = rectSource.data();
        fs.outputData = rectOutput.data();
        fs.sourceRowBytes = fs.outputRowBytes = rw * channels * bytes;
        fs.sourceChannels = fs.outputChannels = channels;
        fs.workRect = {left, right, top, bottom};
        fs.areaWidth = width, fs.areaHeight = height;
        fs.imageWidth = fullWidth, fs.imageHeight = fullHeight;
        fs.imageMode = sixteen ? 11 : 3;
        fs.previewFlag = preview ? 1 : 0;
        fs.zoom = zoom;
        SelectPixelAccessors(fs.imageMode);
        int result = RenderLighting(&fs, window);
        output = source;
        for (int y = 0; y < rh; y++)
            for (int i = 0; i < rw * channels; i++) {
                size_t at = (size_t)y * rw * channels + i;
                output[((size_t)(y + top) * width + left) * channels + i] =
                    sixteen ? ((uint16_t *)rectOutput.data())[at] : rectOutput[at];
            }
        return result;
    }

private:
    std::vector<uint8_t> rectSource, rectOutput;
};
