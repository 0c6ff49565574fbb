/*
 * Renders small synthetic pictures from end to end and checks the pixels, the progress calls, the
 * texts and the state left behind. A test fills the source, sets controls in cv, state in st and
 * the behaviour of window, then calls Render() for a preview or Render(false) for the final image
 * and reads the result through Out, output or output8. Settings stay in force from one render to
 * the next, so later steps of a test build on earlier ones. Loops that need a fresh start call
 * SetUp again.
 */
#include "render_fixture.h"
#include "framework/events.h"

#include <stdlib.h>

namespace {

using RenderRoadTest = RenderTest;

// A noisy picture, the same for every test.
void NoisyImage(RenderTest &t, int w, int h, bool deep)
{
    // The state restarts at 7 on each call, so two calls with the same size and depth give the
    // same picture and their renders can be compared byte for byte.
    unsigned state = 7;
    auto next = [&state](int range) {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so they are shifted out
        // before the remainder is taken.
        return (int)((state >> 8) % (unsigned)range);
    };
    t.NewImage(w, h, deep);
    // Deep pictures use the scale 255 * 128. The largest 8-bit value made here is 209 + 39 = 248,
    // which becomes 31744 and still fits.
    int scale = deep ? 128 : 1;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // Green runs from 40 to 209. Red lies up to 39 above it and blue up to 29 below, so
            // the noise leans towards a warm cast. The braces on the next line are evaluated left
            // to right, which fixes the order of the random draws.
            int v = 40 + next(170);
            t.SetSource(x, y, {(v + next(40)) * scale, v * scale, (v > 30 ? v - next(30) : v) * scale});
        }
}

// Every stage on: cast removal with dither, automatic levels, Exposure Fix with the tone pass,
// Highlights and Shadows, saturation.
void EverythingOn(int *cv, TintoraState *st)
{
    cv[TC_CAST_TYPE] = CAST_GREEN;
    cv[TC_PRECISE] = 1;
    cv[TC_HISTO_FIX] = 1;
    cv[TC_CONTRAST] = 20;
    cv[TC_AUTO_CONTRAST] = ACON_NORMAL;
    cv[TC_EXPOSURE_FIX] = EXFIX_AUTODETECT;
    cv[TC_EXPOSURE] = 30;
    cv[TC_HIGHLIGHTS] = 12;
    cv[TC_SHADOWS] = 8;
    cv[TC_SATURATION] = 15;
    cv[TC_CAST_SHADOWS] = 20;
    // Green is the strongest channel here, in keeping with the green cast type chosen above.
    st->sourceColor = (int)PackRgb(120, 150, 110);
}

TEST_F(RenderRoadTest, NeutralSettingsLeaveTheSourceAndRunNoPass)
{
    for (bool deep : {false, true}) {
        // The framework has already run SetUp once. Running it again gives the second depth a
        // fresh fixture instead of the first one's leftovers.
        SetUp();
        NoisyImage(*this, 9, 7, deep);
        EXPECT_EQ(Render(), 1);
        for (int y = 0; y < 7; y++)
            for (int x = 0; x < 9; x++) ASSERT_EQ(Out(x, y), Source(x, y));
        EXPECT_EQ(window.progressCalls, 1) << "only the timing's reset";
        EXPECT_TRUE(window.Called("ReportProgress 0 0"));
    }
}

// The noise, the dither and the automatic levels would all show a dependence on how the picture is
// divided. Neither 37 nor 23 is a multiple of 16, so the sixteen parts cannot come out as equal
// blocks of rows or columns.
TEST_F(RenderRoadTest, SameBytesOnOnePartAndOnSixteen)
{
    for (bool deep : {false, true}) {
        SetUp();
        NoisyImage(*this, 37, 23, deep);
        EverythingOn(cv, st);
        window.parts = 1;
        Render();
        // The results are copied because the next render writes to the same buffers.
        std::vector<uint16_t> one = output;
        std::vector<uint8_t> one8 = output8;
        int fix = st->exposureFixResult;
        double black = st->lastBlackPoint, white = st->lastWhitePoint;
        window.parts = 16;
        Render();
        // Only the buffer of the current depth counts. Comparing to a bool keeps a failure from
        // printing whole pictures.
        EXPECT_EQ(deep ? output == one : output8 == one8, true) << (deep ? "16" : "8") << "-bit preview";
        EXPECT_EQ(st->exposureFixResult, fix);
        EXPECT_EQ(st->lastBlackPoint, black);
        EXPECT_EQ(st->lastWhitePoint, white);
        // The final render runs with the 16 parts still set, so here the single part comes second.
        Render(false);
        one = output, one8 = output8;
        window.parts = 1;
        Render(false);
        EXPECT_EQ(deep ? output == one : output8 == one8, true) << (deep ? "16" : "8") << "-bit final";
    }
}

TEST_F(RenderRoadTest, TheDitherFollowsTheSeed)
{
    NoisyImage(*this, 20, 10, false);
    EverythingOn(cv, st);
    window.seed = 1;
    Render();
    std::vector<uint8_t> first = output8;
    Render();
    EXPECT_EQ(output8, first) << "the same seed, the same bytes";
    window.seed = 2;
    Render();
    EXPECT_NE(output8, first) << "Histo Fix dithers differently with another seed";
    // Switching Histo Fix off changes the picture itself, so a new reference is rendered with seed
    // 2 before seed 3 is tried.
    cv[TC_HISTO_FIX] = 0;
    Render();
    first = output8;
    window.seed = 3;
    Render();
    EXPECT_EQ(output8, first) << "without Histo Fix nothing is random";
}

TEST_F(RenderRoadTest, ACancelEndsTheRenderAndKeepsTheRowsWritten)
{
    NewImage(2, 4, false);
    FillSource({148, 128, 108});
    cv[TC_CAST_TYPE] = CAST_EXTREME;
    st->sourceColor = (int)PackRgb(148, 128, 108);
    window.cancelAfter = 2;   // the progress before the third row answers "cancel"
    // A cancelled render returns 1, just like a complete one.
    EXPECT_EQ(Render(), 1);
    // The cast colour gives the offsets 128 - 148 = -20 for red and 128 - 108 = +20 for blue,
    // which turn this source into grey 128. Many tests below use the same pair to tell corrected
    // pixels from untouched ones. The parentheses keep the macro from splitting the braces at
    // their commas.
    EXPECT_EQ(Out(1, 1), (Pixel{128, 128, 128}));
    EXPECT_EQ(Out(1, 2), (Pixel{148, 128, 108}));
    EXPECT_FALSE(window.Called("ReportProgress 0 0")) << "the render ended at once";
    // with parts the other parts stop at their next row
    window.cancelAfter = 0;
    // Clears the first render's calls from the count, so that the new limit starts from zero.
    window.progressCalls = 0;
    window.parts = 4;
    Render();
    int corrected = 0;
    for (int y = 0; y < 4; y++) corrected += Out(0, y) == Pixel{128, 128, 128};
    // Only an upper bound is checked, because the number of rows the other parts finish before
    // they stop is not fixed.
    EXPECT_LT(corrected, 4);
}

TEST_F(RenderRoadTest, DragGateShowsTheSource)
{
    NewImage(2, 1, false);
    FillSource({148, 128, 108});
    cv[TC_CAST_TYPE] = CAST_EXTREME;
    st->sourceColor = (int)PackRgb(148, 128, 108);
    struct Case { int drag, instant; bool corrected; };
    // Idle and pattern picking are corrected even without Instant Preview, and state 95 shows the
    // source with or without it. Moving the area and dragging the split line follow the Instant
    // Preview switch.
    const Case cases[] = {{DRAG_IDLE, 0, true},       {DRAG_PATTERN_PICK, 0, true}, {95, 0, false},
                          {95, 1, false},             {DRAG_MOVE_AREA, 0, false},   {DRAG_MOVE_AREA, 1, true},
                          {DRAG_SPLIT_LINE, 0, false}, {DRAG_SPLIT_LINE, 1, true}};
    for (const Case &c : cases) {
        st->dragState = c.drag;
        cv[TC_INSTANT_PREVIEW] = c.instant;
        Render();
        EXPECT_EQ(Out(0, 0) == (Pixel{128, 128, 128}), c.corrected) << "drag " << c.drag << " instant " << c.instant;
        EXPECT_TRUE(window.Called("ReportProgress 0 0")) << "the timing text is written either way";
    }
}

TEST_F(RenderRoadTest, PreviewSwitchAffectsOnlyThePreview)
{
    NewImage(1, 1, false);
    SetSource(0, 0, {148, 128, 108});
    cv[TC_CAST_TYPE] = CAST_EXTREME;
    st->sourceColor = (int)PackRgb(148, 128, 108);
    cv[TC_PREVIEW] = 0;
    Render();
    EXPECT_EQ(Out(0, 0), (Pixel{148, 128, 108})) << "the preview shows the uncorrected source";
    Render(false);
    EXPECT_EQ(Out(0, 0), (Pixel{128, 128, 128})) << "a saved image always carries the effect";
}

TEST_F(RenderRoadTest, SplitViewNarrowsTheCorrectedRegionInPreviewsOnly)
{
    NewImage(8, 4, false);
    FillSource({148, 128, 108});
    cv[TC_CAST_TYPE] = CAST_EXTREME;
    st->sourceColor = (int)PackRgb(148, 128, 108);
    cv[TC_SPLIT_VIEW] = SPLIT_RIGHT;
    Render();
    // corrected from the middle column mx = 4 on; the line is dotted on that column
    for (int x = 0; x < 8; x++)
        if (x != 4)
            EXPECT_EQ(Out(x, 1), x > 4 ? (Pixel{128, 128, 128}) : (Pixel{148, 128, 108})) << x;
    // The dots alternate along the line: even rows are black and odd rows white. On the horizontal
    // line below, the column decides instead.
    for (int y = 0; y < 4; y++)
        EXPECT_EQ(Out(4, y), y % 2 ? (Pixel{255, 255, 255}) : (Pixel{0, 0, 0})) << y;
    st->splitOffsetY = 1;   // image pixels at full size, zoom 1: the line on row 2 + 1
    cv[TC_SPLIT_VIEW] = SPLIT_TOP;
    Render();
    // Row 2 would hold the line without the offset. With the line moved to row 3, it belongs to
    // the corrected part above.
    EXPECT_EQ(Out(0, 2), (Pixel{128, 128, 128}));
    EXPECT_EQ(Out(0, 3), (Pixel{0, 0, 0}));
    EXPECT_EQ(Out(1, 3), (Pixel{255, 255, 255}));
    // the final render corrects everything and draws no line
    Render(false);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 8; x++)
            EXPECT_EQ(Out(x, y), (Pixel{128, 128, 128}));
}

TEST_F(RenderRoadTest, MultiViewShowsTheSameSectionInBothHalves)
{
    NewImage(8, 1, false);
    // Every column gets its own colour, so a half that reads the wrong column is noticed.
    for (int x = 0; x < 8; x++) SetSource(x, 0, {140 + x, 128, 116 - x});
    cv[TC_CAST_TYPE] = CAST_EXTREME;
    st->sourceColor = (int)PackRgb(148, 128, 108);
    cv[TC_SPLIT_VIEW] = SPLIT_RIGHT;
    cv[TC_MULTI] = 1;
    Render();
    // two sections of w / 2 = 4: both halves read columns 0..3, the right one corrected
    // (column 4 holds the split line)
    EXPECT_EQ(Out(4, 0), (Pixel{0, 0, 0}));
    for (int x = 0; x < 4; x++) {
        // The right-hand twin of column 0 is column 4, which holds the line, so this pair cannot
        // be compared.
        if (x == 0)
            continue;
        EXPECT_EQ(Out(x, 0), Source(x, 0));
        Pixel s = Source(x, 0);
        // The offset comes from the cast colour and not from the pixel: column 1 holds (141, 128,
        // 115) and appears in column 5 as (121, 128, 135).
        EXPECT_EQ(Out(x + 4, 0), (Pixel{s.r - 20, 128, s.b + 20}));
    }
}

TEST_F(RenderRoadTest, CastTypeStripesMatchTheTypesOneByOne)
{
    // two columns per stripe: the dotted split lines take the first column of stripes 1..6
    const Pixel in = {70, 60, 50};
    NewImage(14, 1, false);
    // The pixel is dark, with a mean of 60. From a mean of 128 up the standard rule adds the plain
    // offset, as Extreme Cast does everywhere, so a light pixel could not tell those two apart.
    FillSource(in);
    cv[TC_CAST_TYPE] = CAST_STANDARD;
    st->sourceColor = (int)PackRgb(148, 128, 108);
    cv[TC_SPLIT_VIEW] = SPLIT_CAST_TYPES_VERT;
    Render();
    std::vector<Pixel> stripes;
    // Stripe k covers columns 2k and 2k + 1. The second is read because the first may hold a line.
    for (int k = 0; k < 7; k++) stripes.push_back(Out(2 * k + 1, 0));
    for (int k = 1; k < 7; k++) EXPECT_EQ(Out(2 * k, 0), (Pixel{0, 0, 0})) << "the line of stripe " << k;
    // The order must match the stripes from left to right, since the index k links the two.
    const int types[7] = {CAST_STANDARD, CAST_GREEN, CAST_RED_ORANGE, CAST_STANDARD_LIGHT,
                          CAST_SPECIAL_CASE, CAST_OLD_PHOTO, CAST_EXTREME};
    for (int k = 0; k < 7; k++) {
        // Drops the split view, so that the single type set below covers the whole picture.
        SetUp();
        NewImage(14, 1, false);
        FillSource(in);
        cv[TC_CAST_TYPE] = types[k];
        st->sourceColor = (int)PackRgb(148, 128, 108);
        Render();
        EXPECT_EQ(stripes[k], Out(2 * k + 1, 0)) << "stripe " << k << " is type " << types[k];
    }
}

TEST_F(RenderRoadTest, MaskBlendsOnlyForKnownHostsInPreviews)
{
    NewImage(3, 1, false);
    FillSource({148, 128, 108});
    cv[TC_CAST_TYPE] = CAST_EXTREME;
    st->sourceColor = (int)PackRgb(148, 128, 108);
    window.hostMask = true;
    // The three columns have no, half and full effect. At 128 red comes to 35180 / 255 = 137.96,
    // which must be cut to 137 and not rounded.
    window.mask = [](int x, int) { return x == 0 ? 0 : x == 1 ? 128 : 255; };
    // The four characters are packed with the first in the highest byte.
    gFilterState.hostSignature = 'P' << 24 | 'S' << 16 | 'P' << 8 | 'I';
    Render();
    EXPECT_EQ(Out(0, 0), (Pixel{148, 128, 108}));
    // ((255 - 128) * 148 + 128 * 128) / 255 = 137, ((127 * 108 + 128 * 128) / 255 = 118
    EXPECT_EQ(Out(1, 0), (Pixel{137, 128, 118}));
    EXPECT_EQ(Out(2, 0), (Pixel{128, 128, 128}));
    Render(false);
    EXPECT_EQ(Out(0, 0), (Pixel{128, 128, 128})) << "the final render ignores the mask";
    gFilterState.hostSignature = 'X' << 24 | 'Y' << 16 | 'Z' << 8 | 'W';
    Render();
    EXPECT_EQ(Out(0, 0), (Pixel{128, 128, 128})) << "a host the product does not know";
    // This plain number counts as a known host too, so the mask works again and column 0 returns
    // to the source.
    gFilterState.hostSignature = 5573004;
    Render();
    EXPECT_EQ(Out(0, 0), (Pixel{148, 128, 108}));
}

TEST_F(RenderRoadTest, UndoSnapshotAfterIdlePreviews)
{
    // Columns 0 to 127 are indexed by control and column 128 takes the zoom. Row 1 holds the
    // newest snapshot and row 0 the one before it.
    AllocArray(ARRAY_CAST_UNDO_SNAPSHOT, 129, 2, 1, 4);
    FillArray(ARRAY_CAST_UNDO_SNAPSHOT, 0);
    NewImage(2, 2, false);
    gFilterState.zoom = 3;
    cv[TC_ADJUST_CAST] = 17;
    cv[TC_SOURCE_BOX] = 1;   // the value; the snapshot takes the box's shown colour
    window.backColours[TC_SOURCE_BOX] = 0x102030;
    window.backColours[TC_TARGET_BOX] = 0x405060;
    Render();
    EXPECT_EQ(GetArrayCell(ARRAY_CAST_UNDO_SNAPSHOT, TC_ADJUST_CAST, 1, 0), 17);
    EXPECT_EQ(GetArrayCell(ARRAY_CAST_UNDO_SNAPSHOT, TC_SOURCE_BOX, 1, 0), 0x102030);
    EXPECT_EQ(GetArrayCell(ARRAY_CAST_UNDO_SNAPSHOT, TC_TARGET_BOX, 1, 0), 0x405060);
    EXPECT_EQ(GetArrayCell(ARRAY_CAST_UNDO_SNAPSHOT, 128, 1, 0), 3);
    EXPECT_TRUE(window.Called("SetState 72 -1")) << "Expert Mode enables Undo";
    cv[TC_ADJUST_CAST] = -5;
    // The skip works once: the render resets it and leaves Undo alone, yet the snapshot rows still
    // move on.
    st->undoSkip = UNDO_SKIP_NEXT;
    // Without this, the SetState call of the first render would still be found below.
    window.calls.clear();
    Render();
    EXPECT_EQ(st->undoSkip, 0);
    EXPECT_FALSE(window.Called("SetState 72 -1"));
    EXPECT_EQ(GetArrayCell(ARRAY_CAST_UNDO_SNAPSHOT, TC_ADJUST_CAST, 0, 0), 17) << "the previous row";
    EXPECT_EQ(GetArrayCell(ARRAY_CAST_UNDO_SNAPSHOT, TC_ADJUST_CAST, 1, 0), -5);
    // not during a drag, not after a final render
    st->dragState = DRAG_AREA_1;
    // The value 40 must reach no snapshot. The drag blocks the first render, and the second is
    // idle, so only its being final can keep the value out.
    cv[TC_ADJUST_CAST] = 40;
    Render();
    st->dragState = DRAG_IDLE;
    Render(false);
    EXPECT_EQ(GetArrayCell(ARRAY_CAST_UNDO_SNAPSHOT, TC_ADJUST_CAST, 1, 0), -5);
}

TEST_F(RenderRoadTest, TimingTextEstimatesTheWholeImage)
{
    NewImage(100, 100, false);
    window.elapsed = 250;
    // 250 ms for 100 of 10000 pixels makes 0.25 * 100 = 25 seconds.
    Render(true, 0, 0, 10, 10);
    EXPECT_EQ(window.texts[TC_RENDER_TIME], "0.250 s -> 25.0 s");
    // a rectangle below 1000 pixels does not divide by 0
    Render(true, 0, 0, 2, 2);
    // Here 4 of 10000 pixels were rendered, so the factor is 2500.
    EXPECT_EQ(window.texts[TC_RENDER_TIME], "0.250 s -> 625.0 s");
}

TEST_F(RenderRoadTest, ColourNameAndHistogramReadOuts)
{
    // The names are looked up by row during the render, so the texts must be in place first.
    AllocArray(ARRAY_LANGUAGE_TEXTS, 300, 512, 1, 1);
    PutArrayText(ARRAY_LANGUAGE_TEXTS, 188, "Bulb");
    PutArrayText(ARRAY_LANGUAGE_TEXTS, 155, "Cyan");
    NewImage(2, 2, false);
    cv[TC_COLOUR_MODEL] = MODEL_COLOR_TEMPERATURE;
    cv[TC_COLOUR_SLIDER_1] = 2600;
    Render();
    EXPECT_EQ(window.texts[TC_COLOUR_NAME], "Bulb");
    cv[TC_COLOUR_MODEL] = MODEL_RGB;
    // Box 2 is the target box, so the name follows targetColor. Its hue 131 lies in 106..147,
    // which is row 155.
    st->selectedColorBox = 2;
    st->targetColor = (int)PackRgb(40, 160, 170);   // hue 131
    Render();
    EXPECT_EQ(window.texts[TC_COLOUR_NAME], "Cyan");
    // the Histo tab in Expert Mode: refreshed by an idle preview
    cv[TC_SETTINGS_TAB] = 1;
    Render();
    EXPECT_EQ(st->histogramCurrent, HISTOGRAM_CURRENT);
    EXPECT_TRUE(window.Called("Dispatch 1 25 0"));
    EXPECT_TRUE(window.Called("Dispatch 0 25 0"));
    cv[TC_MODE] = 0;
    Render(false);
    EXPECT_EQ(st->histogramCurrent, 0) << "Easy Mode: not current";
    EXPECT_TRUE(window.Called("Redraw 59"));
}

}   // namespace

namespace {

TEST_F(RenderRoadTest, ControlsOutsideTheirRangesRenderAsTheirLimits)
{
    // values a damaged settings file could bring: held in the sliders' ranges
    struct Case { int control, wild, limit; };
    // Each wild value lies beyond the limit on its own side, so both upper and lower ends are
    // covered.
    const Case cases[] = {{TC_SATURATION, 900, 100}, {TC_EXPOSURE, -5000, -300}, {TC_HIGHLIGHTS, 1000, 64},
                          {TC_ADJUST_CAST, -777, -100}, {TC_CAST_SHADOWS, 100000, 100}};
    for (const Case &c : cases) {
        SetUp();
        NoisyImage(*this, 6, 5, false);
        cv[TC_CAST_TYPE] = CAST_STANDARD;
        st->sourceColor = (int)PackRgb(150, 128, 100);
        // The render at the limit is the reference. Only this one control changes before the
        // second render, so a difference can come from nothing else.
        cv[c.control] = c.limit;
        Render();
        std::vector<uint8_t> limit = output8;
        cv[c.control] = c.wild;
        Render();
        EXPECT_EQ(output8, limit) << "control " << c.control;
    }
    // Manual contrast runs -100..100
    SetUp();
    // This picture is deep, so the 16-bit buffer is compared.
    NoisyImage(*this, 6, 5, true);
    cv[TC_AUTO_CONTRAST] = ACON_MANUAL;
    cv[TC_CONTRAST] = 100;
    Render();
    std::vector<uint16_t> limit = output;
    cv[TC_CONTRAST] = 1500;
    Render();
    EXPECT_EQ(output, limit);
}

}   // namespace
