// A picture in memory rendered as the host renders it, for the render tests and the
// benchmark: the host's buffers hold the WorkRect only (the output a copy of the source),
// FilterState describes them, BeforeRender and RenderImage run through a recording port, and
// the result comes back in picture coordinates.
#pragma once
#include "recording_port.h"
#include "products/sharpening/control_ids.h"
#include "products/sharpening/lookup_tables.h"
#include "products/sharpening/product_state.h"
#include "products/sharpening/render_driver.h"
#include "products/sharpening/render_kernel.h"
#include "products/sharpening/render_state.h"
#include "imaging/arrays.h"
#include "imaging/tests/rgb_pixel.h"
#include "imaging/pixels.h"
#include "imaging/work_arrays.h"

#include <functional>
#include <stdint.h>
#include <string.h>
#include <vector>

inline int Rgb(int r, int g, int b) { return r | g << 8 | b << 16; }

struct RenderArea {
    RecordingPort port;
    int width = 0, height = 0;
    bool sixteen = false;
    int border = 0;                       // what the padding command would have set
    std::vector<uint16_t> source, output; // 3 channels, picture coordinates
    int *cv = gFilterState.controlValues;

    // Empty arrays, a zero FilterState, a new cache and the control table's initial values.
    void Reset()
    {
        FreeAllArrays();
        memset(&gFilterState, 0, sizeof gFilterState);
        gKeenwickRender = KeenwickRender();
        ResetRenderCache();
        port = RecordingPort();
        border = 0;
        DefaultControls();
    }

    // The initial values of the controls the renderer reads (the control table's).
    void DefaultControls()
    {
        static const int kInitial[][2] = {
            {KW_EDGE_SHARPEN, 150}, {KW_RADIUS, 9}, {KW_WIDTH, 20}, {KW_MASK_REMOVE, 8}, {KW_SURFACE_SHARPEN, 35},
            {KW_SURFACE_RADIUS, 9}, {KW_SURFACE_SHARE, 50}, {KW_RESOLUTION, 40}, {KW_MIN_RADIUS, 5},
            {KW_MAX_RADIUS, 80}, {KW_MIN_MAX, 50}, {KW_METHOD, METHOD_DUAL}, {KW_AUTO_INTENSITY, 1},
            {KW_PREVIEW, 1}, {KW_OUTPUT, OUTPUT_DISPLAY}, {KW_WHITE_HALO, 96}, {KW_BLACK_HALO, 96},
            {KW_NOISE_SIZE, 30}, {KW_ZOOM, 11}, {KW_AUTO_SHARPNESS, 4}, {KW_AUTO_SURFACE, 4},
            {KW_MODE, MODE_ADVANCED}, {KW_WHITE_PEAK, 32}, {KW_BLACK_PEAK, 32}, {KW_SOFTPROOF_CONTONE, 3},
            {KW_SOFTPROOF_HALFTONE, 3}, {KW_SOFTPROOF, 3},
        };
        memset(cv, 0, sizeof gFilterState.controlValues);
        for (const auto &row : kInitial) cv[row[0]] = row[1];
        cv[KW_GLOW_COLOUR] = Rgb(255, 255, 255);
        cv[KW_PROTECT_COLOUR_1] = Rgb(185, 166, 150);
        cv[KW_PROTECT_COLOUR_2] = Rgb(137, 173, 218);
        cv[KW_PROTECT_COLOUR_3] = Rgb(120, 140, 70);
        cv[KW_PICKED_COLOUR] = Rgb(128, 128, 128);
    }

    // Every stage off: no sharpening, no Auto choices, no automatic intensity, no edge-mask
    // table, so that a test switches on what it looks at.
    void NeutralControls()
    {
        cv[KW_EDGE_SHARPEN] = cv[KW_SURFACE_SHARPEN] = 0;
        cv[KW_AUTO_SHARPNESS] = cv[KW_AUTO_SURFACE] = 0;
        cv[KW_AUTO_INTENSITY] = 0;
        cv[KW_MASK_REMOVE] = 0;
        cv[KW_EQUALIZE] = -100;
    }

    void NewImage(int w, int h, bool deep, const std::function<Pixel(int, int)> &f)
    {
        width = w, height = h, sixteen = deep;
        source.assign((size_t)w * h * 3, 0);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                Pixel p = f(x, y);
                uint16_t *q = &source[((size_t)y * w + x) * 3];
                q[0] = (uint16_t)p.r, q[1] = (uint16_t)p.g, q[2] = (uint16_t)p.b;
            }
        output = source;
    }
    Pixel Source(int x, int y) const
    {
        const uint16_t *q = &source[((size_t)y * width + x) * 3];
        return {q[0], q[1], q[2]};
    }
    Pixel Out(int x, int y) const
    {
        const uint16_t *q = &output[((size_t)y * width + x) * 3];
        return {q[0], q[1], q[2]};
    }

    // BeforeRender and RenderImage over the rectangle (the whole picture unless given) at the
    // preview scale zoom; the picture is the area at that scale. Returns RenderImage's result.
    int Render(bool preview = true, int zoom = 1, WorkRect r = {0, -1, 0, -1})
    {
        Describe(preview, zoom, r);
        PrepareRender(&gFilterState, port);
        RenderBorder() = border;
        int result = RenderSharpening(&gFilterState, port);
        CopyBack();
        return result;
    }

    // BeforeRender and the kernel alone over the whole picture, on the buffers a test planted.
    void RenderKernelOnly(bool preview = true)
    {
        Describe(preview, 1, {0, -1, 0, -1});
        PrepareRender(&gFilterState, port);
        RenderControls c;
        ReadRenderControls(gFilterState.controlValues, c);
        KernelFrame frame;
        frame.parts = 1;
        frame.progress = {0, height};
        SetUpKernelFrame(frame, &gFilterState, c, port);
        RunKernel(frame, &gFilterState);
        CopyBack();
    }

    // A buffer of the picture's size (no border) with cells f(x, y, channel).
    void Plant(int slot, int channels, const std::function<int(int, int, int)> &f)
    {
        AllocArrayBordered(slot, width, height, channels, sixteen ? CELL_U16 : CELL_U8, 0);
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                for (int c = 0; c < channels; c++) PutArrayCell(slot, x, y, c, f(x, y, c));
    }

private:
    WorkRect rect{};

    // The host's part: the buffers hold the rectangle only, the output a copy of the source.
    void Describe(bool preview, int zoom, WorkRect r)
    {
        if (r.right < 0) r.right = width;
        if (r.bottom < 0) r.bottom = height;
        rect = r;
        FilterState &fs = gFilterState;
        output = source;
        const int rw = r.right - r.left, rh = r.bottom - r.top;
        rectSource.assign((size_t)rw * rh * 3, 0);
        for (int y = 0; y < rh; y++)
            memcpy(&rectSource[(size_t)y * rw * 3], &source[((size_t)(y + r.top) * width + r.left) * 3], (size_t)rw * 3 * 2);
        rectSource8.assign(rectSource.begin(), rectSource.end());
        rectOutput = rectSource;
        rectOutput8 = rectSource8;
        fs.sourceData = sixteen ? (void *)rectSource.data() : (void *)rectSource8.data();
        fs.outputData = sixteen ? (void *)rectOutput.data() : (void *)rectOutput8.data();
        fs.sourceRowBytes = fs.outputRowBytes = rw * 3 * (sixteen ? 2 : 1);
        fs.sourceChannels = fs.outputChannels = 3;
        fs.workRect = r;
        fs.areaWidth = width, fs.areaHeight = height;
        fs.imageWidth = width * zoom, fs.imageHeight = height * zoom;
        fs.imageMode = sixteen ? 11 : 3;
        fs.previewFlag = preview ? 1 : 0;
        fs.zoom = zoom;
        SelectPixelAccessors(fs.imageMode);
        RenderBorder() = 0;   // the host's reset before BeforeRender
    }
    void CopyBack()
    {
        const int rw = rect.right - rect.left, rh = rect.bottom - rect.top;
        for (int y = 0; y < rh; y++)
            for (int x = 0; x < rw * 3; x++) {
                size_t i = (size_t)y * rw * 3 + x;
                output[((size_t)(y + rect.top) * width + rect.left) * 3 + x] = sixteen ? rectOutput[i] : rectOutput8[i];
            }
    }

    std::vector<uint16_t> rectSource, rectOutput;
    std::vector<uint8_t> rectSource8, rectOutput8;
};
