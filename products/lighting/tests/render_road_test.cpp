#include "render_fixture.h"
#include "products/lighting/render_overlays.h"
#include "framework/events.h"

namespace {

class RadioraRoad : public LightingTest {
public:
    // A picture with some structure: a ramp across, a colour cast down.
    void Picture(int w, int h, bool deep = false)
    {
        NewImage(w, h, deep);
        const int s = deep ? 128 : 1;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                SetSource(x, y, {(20 + x * 200 / w) * s, (40 + y * 150 / h) * s, (30 + (x + y) * 100 / (w + h)) * s});
    }
    // Every stage of Virtual Studio Pro: two spots (one a shadow, one reflecting the
    // luminance mask), both sets with tone, colour and saturation, local contrast on both.
    void EveryStage()
    {
        cv[RC_MODE] = RDM_VIRTUAL_STUDIO_PRO;
        cv[RC_MASK_METHOD] = MSK_LIGHT;
        cv[RC_MASK_RADIUS] = 30;
        cv[RC_THRESHOLD] = 90;
        cv[RC_LIGHT_RANGE] = 40;
        cv[RC_SHIFT] = 30;
        cv[RC_ANTI_HALO] = 20;
        cv[RC_BRIGHTNESS_A] = 150, cv[RC_CONTRAST_A] = 20, cv[RC_AMPLIFY_A] = 10;
        cv[RC_BRIGHTNESS_B] = -120, cv[RC_CONTRAST_B] = -30, cv[RC_AMPLIFY_B] = -20;
        cv[RC_RED_A] = 20, cv[RC_BLUE_A] = -15, cv[RC_ADJUST_A] = 50, cv[RC_COLOR_METHOD_A] = CAM_SOFT;
        cv[RC_GREEN_B] = 30, cv[RC_COLOR_METHOD_B] = CAM_STANDARD;
        cv[RC_SATURATION_A] = 40, cv[RC_SAT_REFERENCE_A] = SAT_LUMINANCE;
        cv[RC_SATURATION_B] = -30, cv[RC_SAT_REFERENCE_B] = SAT_MEDIAN;
        cv[RC_LOCAL_CONTRAST_A] = 60, cv[RC_LOCAL_RADIUS_A] = 80;
        cv[RC_LOCAL_CONTRAST_B] = 40, cv[RC_LOCAL_RADIUS_B] = 120;
        cv[RC_FADE] = 90;
        SetSpot(0, width / 3, height / 2, 3000, 200, 60, 30, 20, 40);
        SetSpot(1, 2 * width / 3, height / 3, 2500, -180, 0, 0, -45, 100);
    }
};

// ------------------------------------------------------------------ whole renders

TEST_F(RadioraRoad, NeutralSetsLeaveTheImageInEveryBlendingMode)
{
    // both sets equal to the source: (src (F - w) + src w) / F = src whatever the mask
    for (bool deep : {false, true}) {
        for (int mode : {1, 2, 5, 6, 8, 9, 10}) {
            Picture(9, 7, deep);
            SetSpot(0, 4, 3, 4000, 255, 100);
            SetSpot(1, 1, 1, 3000, -200, 0, 50, 30, -50);
            SetColour(0, 200, 0, 30, 40);
            SetColour(4, 255, 10, -20, 0);
            cv[RC_MODE] = mode;
            cv[RC_MASK_RADIUS] = 20;
            Render(false);
            EXPECT_EQ(output, source) << "mode " << mode << (deep ? " at 16 bits" : " at 8 bits");
        }
    }
}

TEST_F(RadioraRoad, SameBytesOnOnePartAndOnSixteen)
{
    for (bool deep : {false, true}) {
        Picture(40, 30, deep);
        EveryStage();
        window.parts = 1;
        cv[RC_MULTI_CPU_OFF] = 1;
        Render(false);
        const std::vector<int> one = output;
        for (int parts : {3, 16}) {
            window.parts = parts;
            cv[RC_MULTI_CPU_OFF] = 0;
            Render(false);
            EXPECT_EQ(output, one) << parts << " parts" << (deep ? " at 16 bits" : " at 8 bits");
        }
        EXPECT_NE(output, source);
    }
}

TEST_F(RadioraRoad, FinalRenderWritesTheEffectNotTheViews)
{
    Picture(16, 12);
    EveryStage();
    Render(false);
    const std::vector<int> effect = output;
    // every view of the preview on: B/W, the four mask views, a split view with Multi, the
    // Preview switch off, the blown-highlight stripes and the spot markers
    cv[RC_BW] = 1;
    cv[RC_VIEW_N] = cv[RC_VIEW_P] = cv[RC_VIEW_S] = cv[RC_VIEW_H] = 1;
    cv[RC_SPLIT_VIEW] = SPLIT_RIGHT;
    cv[RC_MULTI] = 1;
    cv[RC_PREVIEW] = 0;
    cv[RC_SHOW_BLOWN] = 1;
    cv[RC_SPOT_MARKERS] = 1;
    window.hostMask = true;
    window.mask = [](int, int) { return 0; };
    Render(false);
    EXPECT_EQ(output, effect);
    // and the preview shows them: here the grey mask of N
    cv[RC_PREVIEW] = 1;
    cv[RC_VIEW_S] = cv[RC_VIEW_H] = 0;
    Render(true);
    EXPECT_NE(output, effect);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            Pixel p = Out(x, y);
            ASSERT_TRUE(p.r == p.g && p.g == p.b) << x << "," << y;
        }
}

TEST_F(RadioraRoad, PreviewSwitchAndDragGateActOnThePreviewOnly)
{
    Picture(6, 4);
    cv[RC_BRIGHTNESS_A] = 200;
    Render(false);
    const std::vector<int> effect = output;
    cv[RC_PREVIEW] = 0;
    Render(true);
    EXPECT_EQ(output, source);
    Render(false);
    EXPECT_EQ(output, effect);
    // a drag shows the source unless Instant Preview is on
    cv[RC_PREVIEW] = 1;
    st->dragState = DRAG_SPOT;
    Render(true);
    EXPECT_EQ(output, source);
    cv[RC_INSTANT_PREVIEW] = 1;
    Render(true);
    EXPECT_EQ(output, effect);
}

TEST_F(RadioraRoad, ShadowSpotDarkensWithABrighteningSetA)
{
    // in the spot's centre the mask is 256 (shadow, weight 0): set A inverted, 2 v - LUT[v];
    // Brightness 100 maps 128 to 209, so 2 * 128 - 209 = 47
    NewImage(21, 21);
    FillSource({128, 128, 128});
    cv[RC_MODE] = RDM_VIRTUAL_STUDIO;
    cv[RC_BRIGHTNESS_A] = 100;
    SetSpot(0, 10, 10, 5000, -255);
    Render(false);
    EXPECT_EQ(Out(10, 10), (Pixel{47, 47, 47}));
    // a light spot brightens: 209 at its centre; set B (no tone in Virtual Studio) outside
    SetSpot(0, 10, 10, 5000, 255);
    Render(false);
    EXPECT_EQ(Out(10, 10), (Pixel{209, 209, 209}));
    EXPECT_EQ(Out(0, 0), (Pixel{128, 128, 128}));
}

TEST_F(RadioraRoad, FadeMixesTheResultWithTheSource)
{
    NewImage(2, 1);
    SetSource(0, 0, {128, 64, 32});
    SetSource(1, 0, {200, 10, 90});
    cv[RC_BRIGHTNESS_A] = 100;   // 128 -> 209, 64 -> 124, 32 -> 62
    cv[RC_FADE] = 50;
    Render(false);
    // (209 50 + 128 50) / 100 = 168; (124 + 64) / 2 = 94; (62 + 32) / 2 = 47
    EXPECT_EQ(Out(0, 0), (Pixel{168, 94, 47}));
    cv[RC_FADE] = 0;
    Render(false);
    EXPECT_EQ(output, source);
    // with B/W on (a preview) Fade 0 writes the source's grey: (212 128 + 715 64 + 72 32) / 1000 = 75
    cv[RC_BW] = 1;
    Render(true);
    EXPECT_EQ(Out(0, 0), (Pixel{75, 75, 75}));
}

TEST_F(RadioraRoad, SplitViewKeepsTheOtherSideUnfilteredWithItsLine)
{
    NewImage(8, 4);
    FillSource({128, 128, 128});
    cv[RC_BRIGHTNESS_A] = 100;
    cv[RC_SPLIT_VIEW] = SPLIT_RIGHT;
    Render(true);
    // the effect right of the middle (x 4), the dashed line on it: white on odd rows
    for (int y = 0; y < 4; y++) {
        EXPECT_EQ(Out(3, y), (Pixel{128, 128, 128}));
        EXPECT_EQ(Out(4, y).r, y % 2 ? 255 : 0);
        EXPECT_EQ(Out(5, y), (Pixel{209, 209, 209}));
    }
    // the offset moves it (image pixels, divided by the zoom: -4 / 2 puts it on x 2); B/W
    // greys both sides: 128 grey gives (212 + 715 + 72) 128 / 1000 = 127, 209 gives 208
    SetSource(0, 0, {200, 100, 0});
    st->splitOffsetX = -4;
    cv[RC_BW] = 1;
    Render(true, 2);
    EXPECT_EQ(Out(2, 1).r, 255);
    EXPECT_EQ(Out(1, 1), (Pixel{127, 127, 127}));
    EXPECT_EQ(Out(3, 1), (Pixel{208, 208, 208}));
    EXPECT_EQ(Out(0, 0), (Pixel{113, 113, 113}));   // (212 200 + 715 100) / 1000
    // a mask view shows no line
    FillSource({128, 128, 128});
    cv[RC_VIEW_P] = 1;
    cv[RC_MODE] = RDM_SHADOWS_HIGHLIGHTS;
    Render(true, 2);
    EXPECT_EQ(Out(2, 1), Out(2, 0));
    EXPECT_EQ(Out(2, 1), Out(5, 1));
}

TEST_F(RadioraRoad, MultiShowsOneSectionUnfilteredAndFiltered)
{
    NewImage(8, 1);
    for (int x = 0; x < 8; x++)
        SetSource(x, 0, {20 * x + 30, 20 * x + 30, 20 * x + 30});
    cv[RC_AMPLIFY_A] = 64;   // x 1.5
    cv[RC_SPLIT_VIEW] = SPLIT_RIGHT;
    cv[RC_MULTI] = 1;
    cv[RC_SPOT_MARKERS] = 0;
    Render(true);
    // left half: the section x 0..3 unfiltered; right half: the same section filtered
    for (int x = 0; x < 4; x++) {
        EXPECT_EQ(Out(x, 0), Source(x, 0)) << x;
        int v = Source(x, 0).r * 3 / 2;
        if (x != 0) {   // the split line runs over x 4 (row 0: black)
            EXPECT_EQ(Out(4 + x, 0), (Pixel{v, v, v})) << x;
        }
    }
    EXPECT_EQ(Out(4, 0), (Pixel{0, 0, 0}));
}

// Across a rectangle one pixel wide (or high) the Multi view has no half to repeat: the
// source is not remapped (the remap would take a remainder by 0). What shows is the split
// line over the whole column (row), dashed.
TEST_F(RadioraRoad, MultiOnARectangleOnePixelAcrossDoesNotRemap)
{
    cv[RC_AMPLIFY_A] = 64;
    cv[RC_MULTI] = 1;
    cv[RC_LOCAL_CONTRAST_A] = 50;
    cv[RC_MODE] = RDM_BRIGHTNESS_CONTRAST_PRO;
    for (int split : {SPLIT_RIGHT, SPLIT_LEFT, SPLIT_BOTTOM, SPLIT_TOP}) {
        const bool column = split == SPLIT_RIGHT || split == SPLIT_LEFT;
        NewImage(column ? 1 : 5, column ? 5 : 1);
        FillSource({100, 100, 100});
        cv[RC_SPLIT_VIEW] = split;
        EXPECT_EQ(Render(true), 1);
        for (int i = 0; i < 5; i++) {
            const int v = i % 2 ? 255 : 0;
            EXPECT_EQ(column ? Out(0, i) : Out(i, 0), (Pixel{v, v, v})) << split << " at " << i;
        }
    }
}

TEST_F(RadioraRoad, SelectionMaskWeighsThePreviewOnly)
{
    NewImage(3, 1);
    FillSource({100, 100, 100});
    cv[RC_AMPLIFY_A] = 64;   // 150
    window.hostMask = true;
    window.mask = [](int x, int) { return x == 0 ? 0 : x == 1 ? 128 : 255; };
    Render(true);
    // sel 128: (100 127 + 128 150) / 255 = 125
    EXPECT_EQ(Out(0, 0).r, 100);
    EXPECT_EQ(Out(1, 0).r, 125);
    EXPECT_EQ(Out(2, 0).r, 150);
    // B/W weighs the greys
    cv[RC_BW] = 1;
    Render(true);
    EXPECT_EQ(Out(1, 0), (Pixel{124, 124, 124}));   // (99 127 + 128 149) / 255
    // the final render never uses the mask
    Render(false);
    EXPECT_EQ(Out(0, 0).r, 150);
}

TEST_F(RadioraRoad, LocalContrastPushesLuminanceAwayFromItsBlur)
{
    NewImage(12, 3);
    FillSource({90, 90, 90});
    cv[RC_MODE] = RDM_BRIGHTNESS_CONTRAST_PRO;
    cv[RC_LOCAL_CONTRAST_A] = 100;
    cv[RC_LOCAL_RADIUS_A] = 80;
    Render(false);
    EXPECT_EQ(output, source) << "a uniform image has nothing to enhance";
    for (int y = 0; y < 3; y++)
        for (int x = 6; x < 12; x++)
            SetSource(x, y, {170, 170, 170});
    Render(false);
    EXPECT_LT(Out(5, 1).r, 90);
    EXPECT_GT(Out(6, 1).r, 170);
    EXPECT_EQ(Out(5, 1).r, Out(5, 1).g);
}

TEST_F(RadioraRoad, BasesAreReusedForTheSameViewAndRebuiltForTheFinalRender)
{
    Picture(20, 10);
    cv[RC_MODE] = RDM_BRIGHTNESS_CONTRAST_PRO;
    cv[RC_LOCAL_CONTRAST_A] = 80;
    cv[RC_LOCAL_RADIUS_A] = 100;
    Render(true);
    EXPECT_EQ(MaskAt(KEY_RADIUS_A, 0, ARRAY_MASK_CACHE_KEY), 100);
    EXPECT_EQ(MaskAt(KEY_ZOOM, 0, ARRAY_MASK_CACHE_KEY), 1);
    EXPECT_EQ(MaskAt(KEY_RIGHT, 0, ARRAY_MASK_CACHE_KEY), 20);
    EXPECT_EQ(MaskAt(KEY_RADIUS_B, 0, ARRAY_MASK_CACHE_KEY), -1);
    // another Brightness on the same view keeps the base of the last render
    cv[RC_BRIGHTNESS_A] = 150;
    Render(true);
    const std::vector<int> reused = output;
    ResetLightingRenderCache();
    Render(true);
    const std::vector<int> fresh = output;
    EXPECT_NE(reused, fresh);
    // the final render builds its own and leaves the key stale for the next preview
    Render(false);
    EXPECT_EQ(output, fresh);
    EXPECT_EQ(MaskAt(KEY_ZOOM, 0, ARRAY_MASK_CACHE_KEY), 0);
    // another radius rebuilds
    Render(true);
    cv[RC_BRIGHTNESS_A] = 0;
    cv[RC_LOCAL_RADIUS_A] = 101;
    Render(true);
    const std::vector<int> rebuilt = output;
    ResetLightingRenderCache();
    Render(true);
    EXPECT_EQ(output, rebuilt);
}

TEST_F(RadioraRoad, AModeWithoutLocalContrastLeavesTheBasesAlone)
{
    Picture(20, 10);
    cv[RC_MODE] = RDM_SHADOWS_HIGHLIGHTS_PRO;
    cv[RC_LOCAL_CONTRAST_A] = 80;
    cv[RC_BRIGHTNESS_A] = 100;
    Render(true);
    const std::vector<int> withBases = output;
    // Shadows/Highlights has no local contrast: its render keeps the bases as they are
    cv[RC_MODE] = RDM_SHADOWS_HIGHLIGHTS;
    Render(true);
    cv[RC_MODE] = RDM_SHADOWS_HIGHLIGHTS_PRO;
    Render(true);
    EXPECT_EQ(output, withBases);
}

TEST_F(RadioraRoad, ACancelledBaseIsNeverReused)
{
    Picture(20, 10);
    cv[RC_MODE] = RDM_BRIGHTNESS_CONTRAST_PRO;
    cv[RC_LOCAL_CONTRAST_A] = 80;
    cv[RC_BRIGHTNESS_A] = 100;
    Render(true);
    const std::vector<int> complete = output;
    // another view, cancelled half-way, then back to the first view
    cv[RC_LOCAL_RADIUS_A] = 500;
    window.cancelAfter = window.progressCalls + 5;
    Render(true);
    window.cancelAfter = -1;
    cv[RC_LOCAL_RADIUS_A] = 300;
    Render(true);
    EXPECT_EQ(output, complete);
}

// ------------------------------------------------------------------ overlays and read-outs

TEST_F(RadioraRoad, BlownHighlightsAreStripedAndCounted)
{
    NewImage(4, 1);
    SetSource(0, 0, {250, 250, 250});
    SetSource(1, 0, {250, 250, 250});
    SetSource(2, 0, {255, 255, 255});   // already white in the source: not blown
    SetSource(3, 0, {10, 10, 10});
    cv[RC_AMPLIFY_A] = 20;   // 250 -> 289 -> 255
    cv[RC_SHOW_BLOWN] = 1;
    cv[RC_SETTINGS_TAB] = 2;
    Render(true);
    EXPECT_EQ(Out(0, 0), (Pixel{0, 0, 0}));
    EXPECT_EQ(Out(1, 0), (Pixel{255, 255, 255}));
    EXPECT_EQ(Out(2, 0), (Pixel{255, 255, 255}));
    EXPECT_EQ(window.texts[RC_SHOW_BLOWN], "Show Blown Highlights: 50.00%");
    // off the Info tab the label is left alone; in the final render nothing is striped
    window = FakeLightingWindow();
    cv[RC_SETTINGS_TAB] = 0;
    Render(true);
    EXPECT_EQ(window.texts.count(RC_SHOW_BLOWN), 0u);
    Render(false);
    EXPECT_EQ(Out(0, 0), (Pixel{255, 255, 255}));
    // the Info tab without the stripes shows the caption alone
    cv[RC_SHOW_BLOWN] = 0;
    cv[RC_SETTINGS_TAB] = 2;
    Render(true);
    EXPECT_EQ(window.texts[RC_SHOW_BLOWN], "Show Blown Highlights");
}

TEST_F(RadioraRoad, SpotMarkersInThePreviewOfTheSpotModes)
{
    NewImage(41, 41);
    FillSource({100, 100, 100});
    cv[RC_MODE] = RDM_VIRTUAL_STUDIO;
    SetSpot(0, 20, 20, 2440, 0);   // radius 10; intensity 0 keeps the picture as it is
    SetSpot(1, 2, 2, 0, 0);        // near the corner: clipped, not wrapped
    st->selectedSpot = 0;
    Render(true);
    // the cross: white arms, black outline from 2 to 5 pixels out
    EXPECT_EQ(Out(26, 20).r, 255);
    EXPECT_EQ(Out(20, 14).r, 255);
    EXPECT_EQ(Out(23, 21).r, 0);
    EXPECT_EQ(Out(21, 17).r, 0);
    EXPECT_EQ(Out(21, 21).r, 100);
    // the selected spot's corners: white at 9, black at 8, a gap around the middle
    EXPECT_EQ(Out(29, 27).r, 255);
    EXPECT_EQ(Out(28, 27).r, 0);
    EXPECT_EQ(Out(29, 20).r, 100);
    // the dashed circle: dx 0 gives rr 10, drawn at int(+-9.99...) = 9 above and below
    // (white: (20 + 0) / 4 = 5 is odd)
    EXPECT_EQ(Out(20, 11).r, 255);
    EXPECT_EQ(Out(20, 29).r, 255);
    // the corner spot's cross is cut at the edge
    EXPECT_EQ(Out(0, 2).r, 255);
    EXPECT_EQ(Out(40, 2).r, 100);
    EXPECT_EQ(Out(2, 40).r, 100);
    // "+" off, another mode, or the final render: no markers
    cv[RC_SPOT_MARKERS] = 0;
    Render(true);
    EXPECT_EQ(Out(26, 20).r, 100);
    cv[RC_SPOT_MARKERS] = 1;
    Render(false);
    EXPECT_EQ(Out(26, 20).r, 100);
}

TEST_F(RadioraRoad, TimingTextEstimatesTheWholeImage)
{
    NewImage(10, 10);
    fullWidth = fullHeight = 100;
    window.elapsed = 5;
    Render(true, 10);
    // 10 000 pixels at the speed of 100 in 5 ms: 0.5 s
    EXPECT_EQ(window.texts[RC_RENDER_TIME], "0.005 s -> 0.5 s");
    EXPECT_TRUE(window.Called("ReportProgress 0 0"));
    EXPECT_TRUE(window.Called("Redraw 84"));
    // a rectangle of a few pixels divides by its own size, never by 0
    NewImage(3, 2);
    Render(false);
    EXPECT_EQ(window.texts[RC_RENDER_TIME], "0.005 s -> 0.0 s");
    EXPECT_DOUBLE_EQ(WholeImageSeconds(6, 0, 5), 0.03);
    // moving a spot leaves the label; dragging the split line updates it
    window = FakeLightingWindow();
    st->dragState = DRAG_SPOT;
    Render(true);
    EXPECT_EQ(window.texts.count(RC_RENDER_TIME), 0u);
    st->dragState = DRAG_SPLIT_LINE;
    Render(true);
    EXPECT_EQ(window.texts.count(RC_RENDER_TIME), 1u);
}

TEST_F(RadioraRoad, HistogramRefreshesOnTheHistoTab)
{
    NewImage(4, 4);
    cv[RC_SETTINGS_TAB] = 1;
    Render(true);
    std::vector<std::string> expected = {"RedrawPreview", "Dispatch 1 " + std::to_string(EV_USER) + " 0",
                                         "Dispatch 0 " + std::to_string(EV_USER) + " 0"};
    std::vector<std::string> seen;
    for (const std::string &c : window.calls)
        if (c.rfind("Dispatch", 0) == 0 || c == "RedrawPreview")
            seen.push_back(c);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(st->histogramCurrent, HISTOGRAM_CURRENT);
    window = FakeLightingWindow();
    cv[RC_SETTINGS_TAB] = 2;
    Render(true);
    EXPECT_FALSE(window.Called("RedrawPreview"));
    EXPECT_EQ(st->histogramCurrent, 0);
}

TEST_F(RadioraRoad, UndoRowsMoveAfterEveryRenderButADrag)
{
    NewImage(4, 4);
    cv[RC_BRIGHTNESS_A] = 10;
    Render(true, 2);
    cv[RC_BRIGHTNESS_A] = 20;
    Render(false);
    EXPECT_EQ(MaskAt(RC_BRIGHTNESS_A, 0, ARRAY_UNDO_SNAPSHOT), 10);
    EXPECT_EQ(MaskAt(256, 0, ARRAY_UNDO_SNAPSHOT), 2);
    EXPECT_EQ(MaskAt(RC_BRIGHTNESS_A, 1, ARRAY_UNDO_SNAPSHOT), 20);
    EXPECT_EQ(MaskAt(256, 1, ARRAY_UNDO_SNAPSHOT), 1);
    st->dragState = DRAG_SPLIT_LINE;
    cv[RC_BRIGHTNESS_A] = 30;
    Render(true);
    EXPECT_EQ(MaskAt(RC_BRIGHTNESS_A, 1, ARRAY_UNDO_SNAPSHOT), 20);
}

TEST_F(RadioraRoad, NewTablesHoldOneCentredSpotAndNoColour)
{
    NewImage(1, 1);
    EXPECT_EQ(GetArrayInfo(ARRAY_SPOT_TABLE, ARRAYINFO_HEIGHT), 1);
    const int fields[SPOT_FIELDS] = {0, 0, 2000, 0, 0, 255, 0, 0};
    for (int f = 0; f < SPOT_FIELDS; f++)
        EXPECT_EQ(MaskAt(f, 0, ARRAY_SPOT_TABLE), fields[f]);
    for (int c = 0; c < COLOR_COLUMNS; c++)
        for (int f = 0; f < COLOR_FIELDS; f++)
            EXPECT_EQ(GetArrayCell(ARRAY_COLOR_MASK_TABLE, c, f, 0), 0);
    // a 1 x 1 image gives every spot below size 10000 a radius of 0: only its pixel
    cv[RC_MODE] = RDM_VIRTUAL_STUDIO;
    FillSource({100, 100, 100});
    cv[RC_BRIGHTNESS_A] = 100;   // 100 -> 175 in set A
    Render(false);
    EXPECT_EQ(MaskAt(0, 0), 0);
}

}   // namespace
