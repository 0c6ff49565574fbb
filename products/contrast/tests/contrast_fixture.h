// A small picture in memory set up as the host sets up a Depthon render: the source buffer of
// the render rectangle, FilterState's rectangle, depth, preview scale and controls, the
// luminance plane, and a port that records the progress reports and answers a cancel when the
// test asks for one.
#pragma once
#include "products/contrast/control_ids.h"
#include "products/contrast/render_image.h"
#include "products/contrast/render_run.h"
#include "products/contrast/render_state.h"
#include "imaging/arrays.h"
#include "imaging/threads.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <string.h>
#include <vector>

class FakePort : public DepthonRenderPort {
public:
    std::vector<int> reports;        // done of every report
    std::atomic<int> cancelResults{0};
    int cancelAt = -1;               // the report with this number (0 = first) answers cancel
    int delayMs = 0;                 // before answering the cancel: the other parts run on
    int clock = 0;

    void Reset()
    {
        reports.clear();
        totals.clear();
        cancelResults = 0;
        cancelAt = -1;
        delayMs = 0;
        clock = 0;
        calls.clear();
        texts.clear();
    }
    std::vector<int> totals;          // total of every report

    int ReportProgress(int done, int total) override
    {
        int n = (int)reports.size();
        reports.push_back(done);
        totals.push_back(total);
        if (cancelAt >= 0 && n >= cancelAt) {
            if (delayMs > 0 && n == cancelAt) Sleep(delayMs);
            return 1;
        }
        return 0;
    }
    void SetCancelResult() override { cancelResults++; }
    int ElapsedMs() override { return clock += 5; }

    // the window: controls in gFilterState's ControlValues, texts and calls recorded
    std::vector<std::string> calls;
    std::map<int, std::string> texts;
    std::map<int, int> backColours;    // 0 when not set
    std::function<int(int, int)> mask; // the host's selection mask, none when empty
    void StartClock() override { calls.push_back("StartClock"); }
    int Dispatch(int control, int event, int value) override
    {
        calls.push_back("Dispatch " + std::to_string(control) + " " + std::to_string(event) + " " +
                        std::to_string(value));
        return 0;
    }
    void SetValue(int control, int value) override
    {
        gFilterState.controlValues[control] = value;
        calls.push_back("SetValue " + std::to_string(control) + " " + std::to_string(value));
    }
    void SetText(int control, const char *text) override
    {
        texts[control] = text;
        calls.push_back("SetText " + std::to_string(control) + " " + text);
    }
    int GetBackColour(int control) override { return backColours.count(control) ? backColours[control] : 0; }
    void Redraw(int control) override { calls.push_back("Redraw " + std::to_string(control)); }
    void RedrawPreview() override { calls.push_back("RedrawPreview"); }
    const char *ShortText(int n) override { return n == 93 ? "Show Blown Highlights" : "Not Available"; }
    void ShowImageInfo(int control) override { calls.push_back("ShowImageInfo " + std::to_string(control)); }
    int ReadMask(int x, int y) override { return mask ? mask(x, y) : 255; }
    bool Called(const std::string &call) const
    {
        for (const std::string &c : calls)
            if (c == call) return true;
        return false;
    }
};

// A reproducible noise source for pictures.
struct Noise {
    unsigned state;
    explicit Noise(unsigned seed) : state(seed) {}
    int Next(int range)
    {
        state = state * 1103515245u + 12345u;
        return (int)((state >> 8) % (unsigned)range);
    }
};

class ContrastTest : public ::testing::Test {
public:
    FakePort port;
    DepthonRun run;
    int *cv = nullptr;
    int width = 0, height = 0;
    bool sixteen = false;
    std::vector<uint16_t> source16;   // 3 channels, the render rectangle
    std::vector<uint8_t> source8;
    std::vector<uint16_t> output16;
    std::vector<uint8_t> output8;

    void SetUp() override
    {
        port.backColours.clear();
        port.mask = nullptr;
        FreeAllArrays();
        memset(&gFilterState, 0, sizeof gFilterState);
        cv = gFilterState.controlValues;
        SetCpuCountOverride(1);
        gJobState.abortFlag = 0;
        port.Reset();
        DefaultControls();
    }
    void TearDown() override
    {
        FreeAllArrays();
        SetCpuCountOverride(0);
    }

    // The built controls' initial values of the layer sheets.
    void DefaultControls()
    {
        cv[DC_MODE] = DPM_EXPERT;
        cv[DC_DETAIL] = 80, cv[DC_STRENGTH] = 50, cv[DC_VARIATION] = 0;
        cv[DC_DYNAMIC_HIGHLIGHTS] = 0, cv[DC_DYNAMIC_SHADOWS] = 0, cv[DC_DYNAMIC_INTENSITY] = 50;
        cv[DC_SPEEDUP] = 1, cv[DC_ADAPTIVE_RADIUS] = 40, cv[DC_RANGE] = 50, cv[DC_ADAPTIVE_HIGHLIGHTS] = 0;
        cv[DC_ADAPTIVE_SHADOWS] = 0, cv[DC_BOOST] = 50, cv[DC_SOFTEN] = 50, cv[DC_EDGE_RADIUS] = 1;
        cv[DC_ADAPTIVE_INTENSITY] = 50, cv[DC_BOOST_SWITCH] = 0;
        cv[DC_COMPRESS] = 100, cv[DC_EXPAND] = 100, cv[DC_LOCAL_RADIUS] = 40, cv[DC_SOFT_LIGHT] = 50;
        cv[DC_LOCAL_SHADOWS] = 0, cv[DC_LOCAL_INTENSITY] = 50;
        cv[DC_MIX_DYNAMIC] = cv[DC_MIX_ADAPTIVE] = cv[DC_MIX_LOCAL] = 25;
        cv[DC_BRIGHTEN] = 0;
    }

    void NewImage(int w, int h, bool deep)
    {
        width = w, height = h, sixteen = deep;
        source16.assign((size_t)w * h * 3, 0);
        source8.assign((size_t)w * h * 3, 0);
    }
    void SetGrey(int x, int y, int v) { SetSource(x, y, v, v, v); }
    void SetSource(int x, int y, int r, int g, int b)
    {
        size_t i = ((size_t)y * width + x) * 3;
        source16[i] = (uint16_t)r, source16[i + 1] = (uint16_t)g, source16[i + 2] = (uint16_t)b;
        source8[i] = (uint8_t)r, source8[i + 1] = (uint8_t)g, source8[i + 2] = (uint8_t)b;
    }
    // Grey noise in lo..hi (image scale).
    void NoisyImage(int w, int h, bool deep, unsigned seed, int lo, int hi)
    {
        NewImage(w, h, deep);
        Noise n(seed);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                int v = lo + n.Next(hi - lo + 1);
                SetSource(x, y, v, v + (v < hi ? n.Next(2) : 0), v > lo ? v - n.Next(2) : v);
            }
    }

    // The host's part: the buffers and rectangle into FilterState (the rectangle is the whole
    // picture, the full image imageW x imageH), the output a copy of the source.
    void SetUpBuffers(int scale, bool preview, int imageW, int imageH)
    {
        FilterState &fs = gFilterState;
        output16 = source16;
        output8 = source8;
        fs.sourceData = sixteen ? (void *)source16.data() : (void *)source8.data();
        fs.outputData = sixteen ? (void *)output16.data() : (void *)output8.data();
        fs.sourceRowBytes = fs.outputRowBytes = width * 3 * (sixteen ? 2 : 1);
        fs.sourceChannels = fs.outputChannels = 3;
        fs.workRect = {0, width, 0, height};
        fs.imageMode = sixteen ? 11 : 3;
        fs.previewFlag = preview ? 1 : 0;
        fs.zoom = scale;
        fs.imageWidth = imageW < 0 ? width : imageW;
        fs.imageHeight = imageH < 0 ? height : imageH;
        port.reports.clear();
        port.totals.clear();
        port.calls.clear();
    }

    // The driver's set-up for a stage: the run filled and the luminance plane (array 7) built
    // as the render's luminance pass builds it without Brighten.
    void Prepare(int scale = 1, bool preview = true, int imageW = -1, int imageH = -1)
    {
        SetUpBuffers(scale, preview, imageW, imageH);
        SetUpDepthonRun(run, &gFilterState, port);
        ASSERT_TRUE(AllocArray(DP_ARRAY_LUMINANCE, width, height, 1, sixteen ? 2 : 1));
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) {
                size_t i = ((size_t)y * width + x) * 3;
                int64_t Y = (299 * (int64_t)source16[i] + 587 * (int64_t)source16[i + 1] + 114 * (int64_t)source16[i + 2]) / 1000;
                if (!sixteen)
                    Y = (299 * source8[i] + 587 * source8[i + 1] + 114 * source8[i + 2]) / 1000;
                PutArrayCell(DP_ARRAY_LUMINANCE, x, y, 0, (int)Y);
            }
    }

    // The whole render as the framework calls it; the output in out16 / out8.
    int Render(bool preview = true, int scale = 1, int imageW = -1, int imageH = -1)
    {
        SetUpBuffers(scale, preview, imageW, imageH);
        return RenderDepthon(&gFilterState, port);
    }
    // Output pixel channels, 16- or 8-bit as the picture.
    std::vector<int> Output() const
    {
        std::vector<int> v;
        for (size_t i = 0; i < source16.size(); i++) v.push_back(sixteen ? output16[i] : output8[i]);
        return v;
    }
    std::vector<int> Source() const
    {
        std::vector<int> v;
        for (size_t i = 0; i < source16.size(); i++) v.push_back(sixteen ? source16[i] : source8[i]);
        return v;
    }
    std::vector<int> OutPixel(int x, int y) const
    {
        size_t i = ((size_t)y * width + x) * 3;
        if (sixteen) return {output16[i], output16[i + 1], output16[i + 2]};
        return {output8[i], output8[i + 1], output8[i + 2]};
    }

    // Every cell of a one-channel array, row by row.
    static std::vector<int> Cells(int slot, int channel = 0)
    {
        std::vector<int> v;
        int w = GetArrayInfo(slot, ARRAYINFO_WIDTH), h = GetArrayInfo(slot, ARRAYINFO_HEIGHT);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) v.push_back(GetArrayCell(slot, x, y, channel));
        return v;
    }
};
