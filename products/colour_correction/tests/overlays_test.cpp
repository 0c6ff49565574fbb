// What a render draws over the picture and writes into the read-outs, on small pictures with
// the recording window: the Neutral checkerboard and the B/W view, blown highlights, the
// split lines, the sample-area outline, the cast statistics and the sample-area advice.
#include "render_fixture.h"
#include "framework/events.h"

namespace {

using OverlaysTest = RenderTest;

const Pixel kWhite = {255, 255, 255}, kBlack = {0, 0, 0};

void Texts()
{
    AllocArray(ARRAY_LANGUAGE_TEXTS, 300, 512, 1, 1);
    PutArrayText(ARRAY_LANGUAGE_TEXTS, 183, "Show Blown Highlights");
    PutArrayText(ARRAY_LANGUAGE_TEXTS, 184, "Cast: %.1f%%   Remaining: %.1f%%   Effectivity: %.1f%%");
    PutArrayText(ARRAY_LANGUAGE_TEXTS, 185, "Cast: %.1f%%");
    for (int row = 210; row <= 215; row++)
        PutArrayText(ARRAY_LANGUAGE_TEXTS, row, ("advice " + std::to_string(row)).c_str());
}

TEST_F(OverlaysTest, NeutralMarksPixelsUnsuitableAsSampleAreasWithACheckerboard)
{
    // the pixel at (x, y) of each 8 x 8 square: (230, 200, 200) overexposed, (60, 60, 60) too
    // dark, (200, 60, 60) too colourful (60 < 200 / 3 = 66); (200, 70, 70) suitable
    NewImage(16, 16, false);
    FillSource({200, 70, 70});
    SetSource(1, 1, {230, 200, 200});   // square (0, 0): even: 192
    SetSource(9, 1, {60, 60, 60});      // square (1, 0): odd: 255
    SetSource(9, 9, {200, 60, 60});     // square (1, 1): even: 192
    cv[TC_NEUTRAL] = 1;
    Render();
    EXPECT_EQ(Out(1, 1), (Pixel{192, 192, 192}));
    EXPECT_EQ(Out(9, 1), (Pixel{255, 255, 255}));
    EXPECT_EQ(Out(9, 9), (Pixel{192, 192, 192}));
    EXPECT_EQ(Out(5, 5), (Pixel{200, 70, 70}));
    // the final render carries no checkerboard
    Render(false);
    EXPECT_EQ(Out(1, 1), (Pixel{230, 200, 200}));
    // 16 bits: the same thresholds times 128
    NewImage(16, 16, true);
    FillSource({200 * 128, 70 * 128, 70 * 128});
    SetSource(9, 1, {230 * 128, 200 * 128, 200 * 128});
    Render();
    EXPECT_EQ(Out(9, 1), (Pixel{255 * 128, 255 * 128, 255 * 128}));
    EXPECT_EQ(Out(3, 3), (Pixel{200 * 128, 70 * 128, 70 * 128}));
}

TEST_F(OverlaysTest, TheBwViewGreysThePictureAlsoInTheFinalRender)
{
    NewImage(2, 2, false);
    FillSource({200, 100, 50});   // (715 * 100 + 212 * 200 + 72 * 50) / 1000 = 117
    cv[TC_BW_VIEW] = 1;
    Render(false);
    EXPECT_EQ(Out(0, 0), (Pixel{117, 117, 117}));
    // B/W Before Correction greys in the cast pass instead, not here
    cv[TC_BW_BEFORE_CORRECTION] = 1;
    Render(false);
    EXPECT_EQ(Out(0, 0), (Pixel{200, 100, 50}));
}

TEST_F(OverlaysTest, BlownHighlightsAreStripedWhereTheCorrectionReachedWhite)
{
    Texts();
    // manual boxes grey 100 -> grey 128 with Extreme Cast: every channel + 28
    NewImage(4, 2, false);
    FillSource({200, 200, 200});
    SetSource(0, 0, {230, 230, 230});   // -> 258: blown by the correction
    SetSource(1, 0, {240, 235, 230});   // -> blown
    SetSource(2, 0, {255, 230, 230});   // white before: not marked
    cv[TC_MEASURE_METHOD] = MEAS_MANUAL;
    cv[TC_CAST_TYPE] = CAST_EXTREME;
    st->sourceColor = (int)PackRgb(100, 100, 100);
    cv[TC_SHOW_BLOWN] = 1;
    cv[TC_SETTINGS_TAB] = 2;
    Render();
    EXPECT_EQ(Out(0, 0), kBlack);   // even x
    EXPECT_EQ(Out(1, 0), kWhite);   // odd x
    EXPECT_EQ(Out(2, 0), (Pixel{255, 255, 255}));
    EXPECT_EQ(Out(3, 0), (Pixel{228, 228, 228}));
    EXPECT_EQ(window.texts[TC_SHOW_BLOWN], "Show Blown Highlights: 25.00%");
    // off, on the Info sheet: the caption alone; never in the final render
    cv[TC_SHOW_BLOWN] = 0;
    Render();
    EXPECT_EQ(window.texts[TC_SHOW_BLOWN], "Show Blown Highlights");
    cv[TC_SHOW_BLOWN] = 1;
    Render(false);
    EXPECT_EQ(Out(0, 0), kWhite);
}

TEST_F(OverlaysTest, SplitLinesOfThePatternsAreDottedAndStayInTheRectangle)
{
    NewImage(12, 12, false);
    FillSource({128, 128, 128});
    cv[TC_SPLIT_VIEW] = SPLIT_HUE_GRID;   // columns and rows at 12 * k / 6 = 2, 4, .., 10
    cv[TC_CAST_TYPE] = CAST_AUTODETECT;
    Render();
    for (int k = 1; k <= 5; k++) {
        EXPECT_EQ(Out(2 * k, 1), kWhite) << k;
        EXPECT_EQ(Out(2 * k, 3), kWhite) << k;
        EXPECT_EQ(Out(3, 2 * k), kWhite) << k;
        EXPECT_EQ(Out(1, 2 * k), kWhite) << k;
    }
    // a split offset pushes the line out of the rectangle (mx = 6 + 7 = 13): not drawn, and
    // nothing is corrected
    st->splitOffsetX = 7;
    cv[TC_SPLIT_VIEW] = SPLIT_RIGHT;
    Render();
    for (int y = 0; y < 12; y++)
        for (int x = 0; x < 12; x++)
            ASSERT_EQ(Out(x, y), (Pixel{128, 128, 128})) << x << "," << y;
}

TEST_F(OverlaysTest, TheSampleAreaOutlineMovesItsDashesByOnePixelPerPreview)
{
    NewImage(20, 20, false);
    FillSource({128, 128, 128});
    cv[TC_MEASURE_METHOD] = MEAS_SAMPLE_AREA;
    st->sampleAreaCount = 1;
    const double area[4] = {15, 3, 2, 12};   // drawn from right to left: x 3..15, y 2..12
    memcpy(st->sampleArea1, area, sizeof area);
    st->antsPhase = 0;
    Render();
    // the rows y0 and y1 by x, the columns x0 and x1 by y: full where |p - phase| % 6 >= 3
    for (int x = 3; x <= 15; x++) {
        Pixel dash = x % 6 >= 3 ? kWhite : kBlack;
        EXPECT_EQ(Out(x, 2), dash) << x;
        EXPECT_EQ(Out(x, 12), dash) << x;
    }
    for (int y = 3; y < 12; y++)
        EXPECT_EQ(Out(15, y), y % 6 >= 3 ? kWhite : kBlack) << y;
    EXPECT_EQ(Out(8, 8), (Pixel{128, 128, 128}));
    EXPECT_EQ(st->antsPhase, 1);
    Render();
    EXPECT_EQ(Out(3, 2), kBlack);   // |3 - 1| % 6 = 2
    EXPECT_EQ(Out(4, 2), kWhite);   // |4 - 1| % 6 = 3
    EXPECT_EQ(Out(9, 2), kBlack);   // |9 - 1| % 6 = 2
    EXPECT_EQ(st->antsPhase, 2);
    // the second area only with two areas; none in the final render
    const double area2[4] = {0, 1, 0, 1};
    memcpy(st->sampleArea2, area2, sizeof area2);
    Render(false);
    EXPECT_EQ(Out(3, 2), (Pixel{128, 128, 128}));
}

TEST_F(OverlaysTest, CastStatisticsMeasureWhatTheCorrectionLeft)
{
    Texts();
    NewImage(8, 8, false);
    FillSource({148, 128, 108});
    cv[TC_CAST_TYPE] = CAST_EXTREME;
    cv[TC_MEASURE_METHOD] = MEAS_AUTO1;
    st->sourceColor = (int)PackRgb(148, 128, 108);   // cast 20 + 20 = 40
    // the analysis of the output finds (138, 128, 118): remaining 20
    window.onDispatch = [](int control, int, int value) {
        return control == TNCMD_AUTO_ANALYSIS && value == 1 ? (int)PackRgb(138, 128, 118) : 0;
    };
    Render();
    char expected[128];
    snprintf(expected, sizeof expected, "Cast: %.1f%%   Remaining: %.1f%%   Effectivity: %.1f%%", 40 * 100.0 / 255,
             20 * 100.0 / 255, 100 - 20 * 100.0 / 40);
    EXPECT_EQ(window.texts[TC_CAST_STATISTICS], expected);
    // the manual boxes: the cast alone
    cv[TC_MEASURE_METHOD] = MEAS_MANUAL;
    Render();
    snprintf(expected, sizeof expected, "Cast: %.1f%%", 40 * 100.0 / 255);
    EXPECT_EQ(window.texts[TC_CAST_STATISTICS], expected);
}

TEST_F(OverlaysTest, TheAdviceJudgesTheSampleArea)
{
    Texts();
    NewImage(40, 40, false);
    FillSource({128, 128, 128});
    cv[TC_HELP_UPDATING] = 1;
    cv[TC_MEASURE_METHOD] = MEAS_SAMPLE_AREA;
    cv[TC_CAST_TYPE] = CAST_STANDARD;
    st->sampleAreaCount = 1;
    const double area[4] = {2, 30, 2, 30};
    memcpy(st->sampleArea1, area, sizeof area);
    struct Case {
        uint32_t measured;
        const char *text;
        int colour;
    } cases[] = {
        {PackRgb(150, 130, 110), "advice 214", 0},
        {PackRgb(200, 60, 60), "advice 210", 0x0000FF},
        {PackRgb(240, 235, 230), "advice 211", 0x0000FF},
        {PackRgb(80, 70, 60), "advice 212", 0x0000FF},
    };
    for (const Case &c : cases) {
        // the source box holds a cast, so that the statistics measure area 1 in the output
        st->sourceColor = (int)PackRgb(150, 128, 110);
        uint32_t measured = c.measured;
        window.onDispatch = [measured](int control, int, int) {
            return control == TNCMD_MEASURE_SAMPLE ? (int)measured : 0;
        };
        Render();
        EXPECT_EQ(window.texts[TC_HELP_TEXT], c.text);
        EXPECT_EQ(window.textColours[TC_HELP_TEXT], c.colour);
    }
    // an area of fewer than 64 pixels
    const double small[4] = {2, 8, 2, 8};   // 6 x 6
    memcpy(st->sampleArea1, small, sizeof small);
    window.onDispatch = [](int, int, int) { return (int)PackRgb(150, 130, 110); };
    Render();
    EXPECT_EQ(window.texts[TC_HELP_TEXT], "advice 213");
    // another method: the instruction how to draw a sample area, in black
    cv[TC_MEASURE_METHOD] = MEAS_AUTO2;
    Render();
    EXPECT_EQ(window.texts[TC_HELP_TEXT], "advice 215");
    EXPECT_EQ(window.textColours[TC_HELP_TEXT], 0);
    // with Instant Preview on, an idle preview leaves the help box alone
    cv[TC_MEASURE_METHOD] = MEAS_SAMPLE_AREA;
    cv[TC_INSTANT_PREVIEW] = 1;
    window.texts[TC_HELP_TEXT] = "hover text";
    Render();
    EXPECT_EQ(window.texts[TC_HELP_TEXT], "hover text");
}

} // namespace
