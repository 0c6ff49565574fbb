#include "contrast_fixture.h"
#include "products/contrast/render_image.h"
#include "framework/events.h"
#include "imaging/pixels.h"

#include <stdlib.h>

namespace {

class RenderImageTest : public ContrastTest {
public:
    void SetUp() override
    {
        ContrastTest::SetUp();
        cv[DC_PREVIEW] = 1;
        cv[DC_SATURATION] = 0;
        port.backColours[DC_COLOR1_BOX] = port.backColours[DC_COLOR2_BOX] = (int)PackRgb(238, 200, 158);
    }
    // Expert mode with all three layers at work, the Edges and Surface mixes, the global
    // tables and the colour steps.
    void EverythingOn()
    {
        cv[DC_MODE] = DPM_EXPERT;
        cv[DC_MIX_DYNAMIC] = 40, cv[DC_MIX_ADAPTIVE] = 60, cv[DC_MIX_LOCAL] = 30;
        cv[DC_DYNAMIC_MIX] = MIX_EDGES, cv[DC_ADAPTIVE_MIX] = MIX_HIGHLIGHTS, cv[DC_LOCAL_MIX] = MIX_SURFACE;
        cv[DC_SPEEDUP] = 0, cv[DC_LOCAL_SHADOWS] = 30, cv[DC_BRIGHTEN] = 40;
        cv[DC_STRETCH] = 5, cv[DC_EQUALIZE] = 20, cv[DC_S_CONTRAST] = 20, cv[DC_H_CONTRAST] = -10;
        cv[DC_POLARIZE] = 12, cv[DC_SATURATION] = 15, cv[DC_COLOR1_PROTECT] = 30, cv[DC_FADE] = 5;
    }
    // A picture with structure: a bright disc on a gradient, with noise.
    void Picture(int w, int h, bool deep)
    {
        NewImage(w, h, deep);
        const int s = deep ? 128 : 1;
        Noise n(17);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                int dx = x - w / 2, dy = y - h / 2;
                int v = 40 + x * 120 / w + (dx * dx + dy * dy < w * h / 10 ? 70 : 0) + n.Next(12);
                SetSource(x, y, (v + 15) * s, v * s, (v > 20 ? v - 20 : 0) * s);
            }
    }
    void *Layer(int layer) { return GetArrayData(LayerSlot(layer)); }
};

TEST_F(RenderImageTest, GlobalContrastBuildsNoLayer)
{
    // Mode 2 with Brighten and Stretch: the output is the luminance after Brighten and the
    // global tables with the source's chroma; no layer array is made.
    cv[DC_MODE] = DPM_GLOBAL_CONTRAST, cv[DC_BRIGHTEN] = 100, cv[DC_STRETCH] = 3;
    Picture(20, 14, false);
    EXPECT_EQ(Render(), 1);
    for (int layer = 0; layer < LAYER_COUNT; layer++) EXPECT_EQ(Layer(layer), nullptr) << layer;
    EXPECT_NE(Output(), Source());
    EXPECT_EQ(port.totals.front(), 2 * 14) << "luminance pass and mix only";
    for (int slot : {0, 1, 2, 3, 7, 12, 17}) EXPECT_EQ(GetArrayData(slot), nullptr) << "array " << slot << " freed";
}

TEST_F(RenderImageTest, ACompositionChangeRebuildsNoLayer)
{
    EverythingOn();
    Picture(30, 20, false);
    Render();
    EXPECT_EQ(port.totals.front(), 2 * 20 + (3 * 20 + 30) + 4 * 20) << "Adaptive and Local (with Shadows) built";
    void *layers[LAYER_COUNT];
    for (int layer = 0; layer < LAYER_COUNT; layer++) {
        layers[layer] = Layer(layer);
        ASSERT_NE(layers[layer], nullptr) << layer;
    }
    std::vector<int> first = Output();
    // Stretch, Equalize, the curve, Polarize, Saturation, Fade and the mix strengths of the
    // luminance are in no key: the same layers serve
    cv[DC_STRETCH] = 30, cv[DC_FADE] = 50, cv[DC_POLARIZE] = -40;
    Render();
    EXPECT_EQ(port.totals.front(), 2 * 20) << "no layer rebuilt";
    for (int layer = 0; layer < LAYER_COUNT; layer++) EXPECT_EQ(Layer(layer), layers[layer]) << layer;
    EXPECT_NE(Output(), first);
    // back to the first settings: the first output again
    cv[DC_STRETCH] = 5, cv[DC_FADE] = 5, cv[DC_POLARIZE] = 12;
    Render();
    EXPECT_EQ(Output(), first);
    // a control of the Local key rebuilds that layer alone
    cv[DC_SOFT_LIGHT] = 70;
    Render();
    EXPECT_EQ(port.totals.front(), 2 * 20 + 4 * 20);
    // after the host released the cache every layer is built again although the keys match
    ReleaseLayerCache();
    Render();
    EXPECT_EQ(port.totals.front(), 2 * 20 + (3 * 20 + 30) + 4 * 20);
}

TEST_F(RenderImageTest, SameBytesOnOnePartAndOnSixteen)
{
    for (bool deep : {false, true}) {
        EverythingOn();
        Picture(41, 29, deep);
        std::vector<int> out[2][2];
        for (int parts : {1, 16}) {
            SetCpuCountOverride(parts);
            ReleaseLayerCache();
            Render(true, 2, 82, 58);
            out[parts == 16][0] = Output();
            Render(false, 1, 41, 29);
            out[parts == 16][1] = Output();
        }
        EXPECT_EQ(out[0][0], out[1][0]) << (deep ? 16 : 8) << "-bit preview";
        EXPECT_EQ(out[0][1], out[1][1]) << (deep ? 16 : 8) << "-bit final";
        EXPECT_NE(out[0][1], Source());
        SetCpuCountOverride(1);
    }
}

TEST_F(RenderImageTest, CancelledLayerBuildsAreNeverReused)
{
    // A render cancelled while a layer is built, then the same render: the output of a render
    // that never saw the cancel. At every third report in turn, so the cancel falls into each
    // stage. The image is 240 x 160 at full size: radii of several pixels.
    EverythingOn();
    Picture(24, 16, false);
    auto render = [this] { Render(true, 1, 240, 160); };
    render();
    const std::vector<int> clean = Output();
    const int reports = (int)port.reports.size();
    for (int at = 0; at < reports; at += 3) {
        FreeAllArrays();
        port.Reset();
        port.cancelAt = at;
        render();
        port.cancelAt = -1;
        render();
        ASSERT_EQ(Output(), clean) << "cancel at report " << at;
    }
    // A layer once built under other settings, its rebuild cancelled, then the first settings
    // again: the partly overwritten layer must not pass for the first one.
    FreeAllArrays();
    port.Reset();
    render();
    cv[DC_ADAPTIVE_RADIUS] = 90;   // radius 6 -> 14 pixels
    // reports 0..15 the luminance, then the envelope's rows and columns and from 56 on the
    // mapping of the new layer over the old one
    port.Reset();
    port.cancelAt = 60;
    render();
    port.cancelAt = -1;
    cv[DC_ADAPTIVE_RADIUS] = 40;
    render();
    EXPECT_EQ(Output(), clean);
}

TEST_F(RenderImageTest, FinalRenderFreesKeysAndLayers)
{
    EverythingOn();
    Picture(16, 12, false);
    Render();
    ASSERT_NE(GetArrayData(DP_ARRAY_LAYER_KEYS), nullptr);
    Render(false);
    EXPECT_EQ(GetArrayData(DP_ARRAY_LAYER_KEYS), nullptr);
    for (int layer = 0; layer < LAYER_COUNT; layer++) EXPECT_EQ(Layer(layer), nullptr) << layer;
    // the next preview builds and keys them again
    Render();
    EXPECT_EQ(port.totals.front(), 2 * 12 + (3 * 12 + 16) + 4 * 12);
    Render();
    EXPECT_EQ(port.totals.front(), 2 * 12);
}

TEST_F(RenderImageTest, DraggingTheSplitLineShowsTheSourceWithTheLine)
{
    // dragState 101: no processing; the line at x = 0 + 10 / 2 + 0 over every row, 255 s on
    // odd rows and 0 on even ones.
    EverythingOn();
    cv[DC_SPLIT_VIEW] = SPLIT_RIGHT;
    DepthonStateOf(&gFilterState).dragState = DRAG_SPLIT_LINE;
    for (bool deep : {false, true}) {
        Picture(10, 6, deep);
        Render();
        for (int y = 0; y < 6; y++)
            for (int x = 0; x < 10; x++) {
                size_t i = ((size_t)y * 10 + x) * 3;
                std::vector<int> expected = {Source()[i], Source()[i + 1], Source()[i + 2]};
                if (x == 5) expected.assign(3, y % 2 ? 255 * (deep ? 128 : 1) : 0);
                ASSERT_EQ(OutPixel(x, y), expected) << x << ", " << y;
            }
        EXPECT_EQ(Layer(LAYER_ADAPTIVE), nullptr);
        EXPECT_TRUE(port.texts.count(DC_RENDER_TIME)) << "the time is shown also without processing";
    }
    // a horizontal split at y = 0 + 8 / 2 + 2 (the offset): odd columns light
    DepthonStateOf(&gFilterState).dragState = DRAG_IDLE;
    DepthonStateOf(&gFilterState).splitOffsetY = 2;
    cv[DC_SPLIT_VIEW] = SPLIT_TOP;
    Picture(10, 8, false);
    Render();
    for (int x = 0; x < 10; x++) EXPECT_EQ(OutPixel(x, 6), std::vector<int>(3, x % 2 ? 255 : 0)) << x;
}

TEST_F(RenderImageTest, BlownHighlightsAreStripedAndCounted)
{
    // Global Contrast blowing the bright half of the picture; Show Blown Highlights on the
    // Info sheet: white on even columns, black on odd ones, and the share of such pixels.
    // Equalize 100 maps the bright half (the upper 8 of 16 cells) to 255.
    cv[DC_MODE] = DPM_GLOBAL_CONTRAST, cv[DC_EQUALIZE] = 100;
    cv[DC_SHOW_BLOWN] = 1, cv[DC_INFO_TAB] = 2;
    NewImage(8, 2, false);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 8; x++) SetGrey(x, y, x < 4 ? 20 : 240);
    Render();
    for (int x = 4; x < 8; x++) EXPECT_EQ(OutPixel(x, 0), std::vector<int>(3, x % 2 ? 0 : 255)) << x;
    EXPECT_EQ(port.texts[DC_SHOW_BLOWN], "Show Blown Highlights: 50.00%");
    // without the overlay the Info sheet shows the caption alone
    cv[DC_SHOW_BLOWN] = 0;
    Render();
    EXPECT_EQ(port.texts[DC_SHOW_BLOWN], "Show Blown Highlights");
    // the final render never carries the stripes
    cv[DC_SHOW_BLOWN] = 1;
    Render(false);
    EXPECT_EQ(OutPixel(5, 0), std::vector<int>(3, 255));
}

TEST_F(RenderImageTest, TimingHistogramAndLink)
{
    // No Adaptive range envelope: the estimate is the time times the pixel ratio. The port's
    // clock reads 5 ms; the rectangle 10 x 8 of an image 40 x 40 at scale 4: ratio 1600 / 80 = 20.
    cv[DC_MODE] = DPM_LOCAL_CONTRAST;
    cv[DC_INFO_TAB] = 1;
    cv[DC_CONTRAST_LINK] = 1, cv[DC_S_CONTRAST] = 30, cv[DC_H_CONTRAST] = 0;
    Picture(10, 8, false);
    Render(true, 4, 40, 40);
    EXPECT_EQ(port.texts[DC_RENDER_TIME], "0.005 s -> 0.1 s");
    EXPECT_TRUE(port.Called("Redraw 210"));
    EXPECT_EQ(port.totals.back(), 100) << "the progress bar reset with (0, 100)";
    // the link: H-Contrast takes S-Contrast's value before the curve is built
    EXPECT_TRUE(port.Called("SetValue 44 30"));
    EXPECT_EQ(cv[DC_H_CONTRAST], 30);
    // the Histo sheet: the preview repainted, the statistics and the drawing commands
    EXPECT_TRUE(port.Called("RedrawPreview"));
    EXPECT_TRUE(port.Called("Dispatch 1 " + std::to_string(EV_USER) + " 0"));
    EXPECT_TRUE(port.Called("Dispatch 0 " + std::to_string(EV_USER) + " 0"));
    EXPECT_EQ(DepthonStateOf(&gFilterState).histogramCurrent, HISTOGRAM_CURRENT);
    cv[DC_INFO_TAB] = 0;
    Render(true, 4, 40, 40);
    EXPECT_EQ(DepthonStateOf(&gFilterState).histogramCurrent, 0);

    // The Adaptive range envelope timed: with a Local radius of 0 the radius factor is the
    // preview scale (no 0 / 0); the text stays a number.
    cv[DC_MODE] = DPM_ADAPTIVE_CONTRAST, cv[DC_SPEEDUP] = 0, cv[DC_LOCAL_RADIUS] = 0;
    port.Reset();
    Render(true, 4, 40, 40);
    const std::string &text = port.texts[DC_RENDER_TIME];
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
}

TEST_F(RenderImageTest, BeforeRenderShowsTheImageInfoOnTheInfoSheet)
{
    cv[DC_INFO_TAB] = 2;
    EXPECT_EQ(PrepareDepthonRender(&gFilterState, port), 0);
    EXPECT_TRUE(port.Called("ShowImageInfo 197"));
    port.calls.clear();
    cv[DC_INFO_TAB] = 1;
    PrepareDepthonRender(&gFilterState, port);
    EXPECT_TRUE(port.calls.empty());
}

}   // namespace
