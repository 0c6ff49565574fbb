#include "render_fixture.h"
#include "products/colour_correction/cast_pass.h"
#include "framework/events.h"

namespace {

using CastPassTest = RenderTest;

// A cast of (148, 128, 108): without Precise and outside the manual method the offsets are
// dR = 128 - 148 = -20, dG = 0, dB = 128 - 108 = +20, the gains 128/148 and 128/108.
const Pixel kCast = {148, 128, 108};

struct RuleCase {
    int type;
    Pixel in, out;
    const char *why;
};

TEST_F(CastPassTest, RemovalRulesGiveTheWorkedValues)
{
    const RuleCase cases[] = {
        {CAST_EXTREME, {148, 128, 108}, {128, 128, 128}, "X + d"},
        {CAST_EXTREME, {10, 20, 30}, {0, 20, 50}, "X + d, clamped when written"},
        {CAST_STANDARD, {160, 130, 100}, {140, 130, 120}, "m3 = 130 >= 128: the full offset"},
        {CAST_STANDARD, {148, 128, 108}, {128, 128, 128}, "m3 = 128: the full offset"},
        {CAST_STANDARD, {147, 127, 107}, {128, 127, 126}, "m3 = 127: weight 253, 253 * -20 / 255 = -19"},
        {CAST_STANDARD, {70, 50, 30}, {59, 50, 41}, "m3 = 50: weight 147, -2940 / 255 = -11"},
        {CAST_STANDARD, {0, 0, 0}, {0, 0, 0}, "the weight is 0 at black"},
        {CAST_STANDARD_LIGHT, {70, 50, 30}, {64, 50, 36}, "bell weight 86 at 50: -1720 / 255 = -6"},
        {CAST_OLD_PHOTO, {160, 130, 100}, {141, 130, 119}, "bell weight 253 at 130 for every m3"},
        {CAST_RED_ORANGE, {160, 130, 100}, {145, 130, 112}, "X + X d / root(X): 160 - 3200/201, 100 + 2000/159"},
        {CAST_SPECIAL_CASE, {0, 0, 0}, {0, 0, 0}, "black stays black"},
        {CAST_SPECIAL_CASE, {255, 255, 255}, {255, 255, 255}, "white stays white"},
        {CAST_SPECIAL_CASE, {235, 50, 20}, {215, 50, 40}, "the fold points: 235 -> 215 either way, 20 -> 40"},
        {CAST_SPECIAL_CASE, {245, 50, 10}, {235, 50, 20}, "folded: 2 * 245 - 255, 2 * 10"},
        {CAST_SPECIAL_CASE, {100, 50, 100}, {80, 50, 120}, "the middle is shifted"},
        {CAST_GREEN, {160, 128, 64}, {138, 128, 75}, "gains 128/148 and 128/108: 138.4 and 75.9, truncated"},
    };
    for (const RuleCase &c : cases) {
        SetUp();
        NewImage(1, 1, false);
        SetSource(0, 0, c.in);
        cv[TC_CAST_TYPE] = c.type;
        st->sourceColor = (int)PackRgb(kCast.r, kCast.g, kCast.b);
        Render();
        EXPECT_EQ(Out(0, 0), c.out) << "type " << c.type << ": " << c.why;
    }
}

TEST_F(CastPassTest, SixteenBitsScaleTheOffsets)
{
    NewImage(2, 1, true);
    SetSource(0, 0, {148 * 128, 128 * 128, 108 * 128});
    SetSource(1, 0, {32768, 32768, 32768});
    cv[TC_CAST_TYPE] = CAST_EXTREME;
    st->sourceColor = (int)PackRgb(kCast.r, kCast.g, kCast.b);
    Render();
    EXPECT_EQ(Out(0, 0), (Pixel{16384, 16384, 16384}));
    EXPECT_EQ(Out(1, 0), (Pixel{32768 - 20 * 128, 32768, 32768})) << "the write clamps to 32768";
    // the standard rule reads its weight at m3 on the 16-bit scale: m3 = 127 * 128 is below
    // 128 * 128, weight trunc(128 * 254 sin(16256 * 6.2831853 / (128 * 509))) = 32511, and
    // 32511 * -20 / 255 = -2549 instead of the full -20 * 128 = -2560
    SetUp();
    NewImage(1, 1, true);
    SetSource(0, 0, {147 * 128, 127 * 128, 107 * 128});
    cv[TC_CAST_TYPE] = CAST_STANDARD;
    st->sourceColor = (int)PackRgb(kCast.r, kCast.g, kCast.b);
    Render();
    EXPECT_EQ(Out(0, 0), (Pixel{18816 - 2549, 127 * 128, 13696 + 2549}));
}

TEST_F(CastPassTest, AutodetectChoosesTheRuleByTheCastColour)
{
    RenderRun run{};
    run.cv = cv;
    cv[TC_CAST_TYPE] = CAST_AUTODETECT;
    struct Case { Pixel cast; int type; };
    const Case cases[] = {
        {{100, 150, 100}, CAST_GREEN},       // green strictly above red and blue
        {{100, 150, 150}, CAST_STANDARD},    // green not strictly above blue: a cyan, hue 127
        {{200, 120, 100}, CAST_RED_ORANGE},  // hue 9
        {{200, 180, 100}, CAST_STANDARD},    // hue 36: yellow
        {{150, 100, 160}, CAST_STANDARD},    // magenta
    };
    for (const Case &c : cases) {
        int cast[3] = {c.cast.r, c.cast.g, c.cast.b};
        EXPECT_EQ(ResolveCastType(run, cast), c.type) << c.cast;
    }
    // the hue and temperature patterns force the standard rule, but only for Autodetect
    cv[TC_SPLIT_VIEW] = SPLIT_HUE_STRIPES;
    int green[3] = {100, 150, 100};
    EXPECT_EQ(ResolveCastType(run, green), CAST_STANDARD);
    cv[TC_CAST_TYPE] = CAST_GREEN;
    EXPECT_EQ(ResolveCastType(run, green), CAST_GREEN);
}

TEST_F(CastPassTest, GreenKeepsItsValueUnlessPreciseOrManual)
{
    for (int type : {CAST_STANDARD, CAST_GREEN, CAST_RED_ORANGE, CAST_STANDARD_LIGHT, CAST_SPECIAL_CASE,
                     CAST_OLD_PHOTO, CAST_EXTREME}) {
        SetUp();
        NewImage(3, 1, false);
        SetSource(0, 0, {30, 40, 50});
        SetSource(1, 0, {150, 140, 130});
        SetSource(2, 0, {250, 240, 230});
        cv[TC_CAST_TYPE] = type;
        st->sourceColor = (int)PackRgb(120, 150, 90);
        Render();
        for (int x = 0; x < 3; x++) EXPECT_EQ(Out(x, 0).g, Source(x, 0).g) << "type " << type;
    }
    // Precise: the luminance L = 715*150/1000 + 212*120/1000 + 72*90/1000 = 107 + 25 + 6 = 138
    // is the reference, so green moves by 138 - 150 = -12 too
    SetUp();
    NewImage(1, 1, false);
    SetSource(0, 0, {150, 140, 130});
    cv[TC_CAST_TYPE] = CAST_EXTREME;
    cv[TC_PRECISE] = 1;
    st->sourceColor = (int)PackRgb(120, 150, 90);
    Render();
    EXPECT_EQ(Out(0, 0), (Pixel{168, 128, 178}));
    // Manual: the target is the reference, offsets t - c = (100 - 120, 100 - 150, 100 - 90)
    SetUp();
    NewImage(1, 1, false);
    SetSource(0, 0, {150, 140, 130});
    cv[TC_CAST_TYPE] = CAST_EXTREME;
    cv[TC_MEASURE_METHOD] = MEAS_MANUAL;
    st->sourceColor = (int)PackRgb(120, 150, 90);
    st->targetColor = (int)PackRgb(100, 100, 100);
    Render();
    EXPECT_EQ(Out(0, 0), (Pixel{130, 90, 140}));
}

TEST_F(CastPassTest, AdjustCastMovesTheCastTowardOrAwayFromGrey)
{
    NewImage(1, 1, false);
    SetSource(0, 0, {148, 128, 108});
    cv[TC_CAST_TYPE] = CAST_EXTREME;
    st->sourceColor = (int)PackRgb(kCast.r, kCast.g, kCast.b);
    cv[TC_ADJUST_CAST] = -100;   // the cast becomes grey 128 = the target: nothing to remove
    Render();
    EXPECT_EQ(Out(0, 0), (Pixel{148, 128, 108}));
    EXPECT_EQ(window.progressCalls, 1) << "no pass ran: only the timing's reset";
    cv[TC_ADJUST_CAST] = 100;    // (168, 128, 88): twice the distance, offsets -40 and +40
    Render();
    EXPECT_EQ(Out(0, 0), (Pixel{108, 128, 148}));
}

TEST_F(CastPassTest, HighlightsAndShadowsWeighTheOffsetsByBrightness)
{
    NewImage(3, 1, false);
    SetSource(0, 0, {250, 250, 250});
    SetSource(1, 0, {160, 130, 100});
    SetSource(2, 0, {40, 40, 40});
    cv[TC_CAST_TYPE] = CAST_EXTREME;
    cv[TC_CAST_HIGHLIGHTS] = 100;   // k = 200 above the middle
    cv[TC_CAST_SHADOWS] = -100;     // k = 0 below it
    st->sourceColor = (int)PackRgb(kCast.r, kCast.g, kCast.b);
    Render();
    // m = 250: ((200 * -20 / 100) * 122 + 6 * -20) / 128 = -5000 / 128 = -39
    EXPECT_EQ(Out(0, 0), (Pixel{211, 250, 255}));
    // m = 130: (-40 * 2 + 126 * -20) / 128 = -2600 / 128 = -20
    EXPECT_EQ(Out(1, 0), (Pixel{140, 130, 120}));
    // m = 40: ((0 * -20 / 100) * 88 + 40 * -20) / 128 = -800 / 128 = -6
    EXPECT_EQ(Out(2, 0), (Pixel{34, 40, 46}));
}

TEST_F(CastPassTest, ZeroCastChannelsDoNotWipeOutAChannel)
{
    // A pure green cast (0, 180, 0) measured by an automatic method: the gains 180/0 would
    // make red and blue unusable; a cast channel of 0 counts as 1, as the manual method has it.
    NewImage(2, 1, false);
    SetSource(0, 0, {1, 100, 1});
    SetSource(1, 0, {0, 100, 0});
    cv[TC_CAST_TYPE] = CAST_GREEN;
    st->sourceColor = (int)PackRgb(0, 180, 0);
    Render();
    EXPECT_EQ(Out(0, 0), (Pixel{180, 100, 180}));
    EXPECT_EQ(Out(1, 0), (Pixel{0, 100, 0}));
}

TEST_F(CastPassTest, CastSlidersShowTheCastColour)
{
    NewImage(1, 1, false);
    cv[TC_CAST_TYPE] = CAST_STANDARD;
    st->sourceColor = (int)PackRgb(kCast.r, kCast.g, kCast.b);
    Render();
    EXPECT_EQ(window.backColours[TC_ADJUST_CAST], (int)PackRgb(148, 128, 108));
    // 148 / (128 / 192) = 222, 108 / (128 / 192) = 162; 148 / (128 / 64) = 74, 108 / 2 = 54
    EXPECT_EQ(window.backColours[TC_CAST_HIGHLIGHTS], (int)PackRgb(222, 192, 162));
    EXPECT_EQ(window.backColours[TC_CAST_SHADOWS], (int)PackRgb(74, 64, 54));
    // a green of 0 gives 0 in the other channels; the low 8 bits of larger values
    window.backColours.clear();
    st->sourceColor = (int)PackRgb(200, 0, 50);
    Render();
    EXPECT_EQ(window.backColours[TC_CAST_SHADOWS], (int)PackRgb(0, 64, 0));
    st->sourceColor = (int)PackRgb(200, 1, 50);
    Render();
    EXPECT_EQ(window.backColours[TC_CAST_SHADOWS], (int)PackRgb(12800 & 255, 64, 3200 & 255));
    // not with visual styles, and not in the final render
    window.backColours.clear();
    window.visualStyles = true;
    Render();
    Render(false);
    window.visualStyles = false;
    Render(false);
    EXPECT_TRUE(window.backColours.empty());
}

TEST_F(CastPassTest, AKnownCastIsMeasuredAndRemoved)
{
    // Grey patches under a cool cast (-20 red, +20 blue). The start-up option asked for the
    // automatic analysis; the handler's answer stands in for it here, and applying the cast
    // puts the measured colour into the source box and its grey into the target box.
    NewImage(5, 1, false);
    const int greys[5] = {130, 160, 200, 230, 60};
    for (int x = 0; x < 5; x++) SetSource(x, 0, {greys[x] - 20, greys[x], greys[x] + 20});
    cv[TC_CAST_TYPE] = CAST_AUTODETECT;
    st->autoMeasurePending = AUTO_MEASURE_PENDING;
    window.onDispatch = [&](int control, int event, int value) {
        EXPECT_EQ(event, EV_USER);
        if (control == TNCMD_AUTO_ANALYSIS && value == 0) return (int)PackRgb(140, 160, 180);
        if (control == TNCMD_APPLY_CAST) {
            st->sourceColor = st->measuredCastColor;
            st->targetColor = (int)PackRgb(160, 160, 160);
        }
        return 0;
    };
    Render();
    EXPECT_EQ(st->autoMeasurePending, 0);
    EXPECT_EQ(st->measuredCastColor, (int)PackRgb(140, 160, 180));
    // Autodetect: hue 149, the standard rule with offsets +20 and -20: every patch at or
    // above the middle comes back to its grey exactly
    for (int x = 0; x < 4; x++) EXPECT_EQ(Out(x, 0), (Pixel{greys[x], greys[x], greys[x]})) << x;
    // below the middle the offsets are weighted: dark[60] = trunc(254 sin(60 * 6.2831853 / 509))
    // = 171, 171 * 20 / 255 = 13
    EXPECT_EQ(Out(4, 0), (Pixel{53, 60, 67}));
    // the next render does not measure again
    window.calls.clear();
    Render();
    EXPECT_FALSE(window.Called("Dispatch 4 25 0"));
}

TEST_F(CastPassTest, DraggedSampleAreasAreMeasuredWithInstantPreviewOnly)
{
    NewImage(2, 1, false);
    FillSource({150, 120, 100});
    cv[TC_CAST_TYPE] = CAST_EXTREME;
    st->sampleAreaCount = 2.0;
    st->dragState = DRAG_AREA_1;
    window.onDispatch = [&](int control, int, int value) {
        if (control == TNCMD_MEASURE_SAMPLE) return (int)(value == 0 ? PackRgb(201, 120, 90) : PackRgb(100, 120, 110));
        if (control == TNCMD_APPLY_CAST) st->sourceColor = st->measuredCastColor;
        return 0;
    };
    // Instant Preview off: the drag shows the source, nothing is measured
    Render();
    EXPECT_EQ(Out(0, 0), (Pixel{150, 120, 100}));
    EXPECT_FALSE(window.Called("Dispatch 5 25 0"));
    // on: both areas measured and averaged channel by channel, (201 + 100) / 2 = 150
    cv[TC_INSTANT_PREVIEW] = 1;
    Render();
    EXPECT_TRUE(window.Called("Dispatch 5 25 0"));
    EXPECT_TRUE(window.Called("Dispatch 5 25 2"));
    EXPECT_TRUE(window.Called("Dispatch 6 25 0"));
    EXPECT_EQ(st->measuredCastColor, (int)PackRgb(150, 120, 100));
    EXPECT_EQ(Out(0, 0), (Pixel{120, 120, 120}));
}

TEST_F(CastPassTest, BwBeforeCorrectionOnlyInsideAPassThatWrites)
{
    NewImage(1, 1, false);
    SetSource(0, 0, {200, 100, 50});
    cv[TC_BW_VIEW] = 1;
    cv[TC_BW_BEFORE_CORRECTION] = 1;
    Render();
    EXPECT_EQ(Out(0, 0), (Pixel{200, 100, 50})) << "nothing to correct: no pass writes";
    // Cast Type Off with a cast colour, the pass running for the saturation: it writes the
    // input after the grey conversion, (715 * 100 + 212 * 200 + 72 * 50) / 1000 = 117, which
    // the saturation leaves grey
    st->sourceColor = (int)PackRgb(150, 128, 100);
    cv[TC_SATURATION] = 30;
    Render();
    EXPECT_EQ(Out(0, 0), (Pixel{117, 117, 117}));
}

TEST_F(CastPassTest, SaturationInTheCastPassWithEachReference)
{
    struct Case { int method, saturation; Pixel out; };
    // pixel (200, 100, 50); f = 2 * 50 + 100 = 200 for +50, 50 for -50
    const Case cases[] = {
        {SAT_NORMAL, 50, {275, 75, 0}},      // ref (200 + 50) / 2 = 125: (200 X - 100 * 125) / 100
        {SAT_NORMAL, -50, {162, 112, 87}},   // (50 X + 50 * 125) / 100
        {SAT_NORMAL, -100, {125, 125, 125}}, // the reference in all three
        {SAT_MEDIAN, -100, {100, 100, 100}},
        {SAT_LUMINANCE, -100, {117, 117, 117}},   // 71.52 + 42.52 + 3.61 = 117.65
        {SAT_AVERAGE, -100, {116, 116, 116}},
        {SAT_RED, -100, {200, 200, 200}},
        {SAT_GREEN, -100, {100, 100, 100}},
        {SAT_BLUE, -100, {50, 50, 50}},
        {SAT_CYAN, -100, {75, 75, 75}},
        {SAT_MAGENTA, -100, {125, 125, 125}},
        {SAT_YELLOW, -100, {150, 150, 150}},
        {1, -100, {125, 125, 125}},          // a separator row loaded from a file: Normal
    };
    for (const Case &c : cases) {
        SetUp();
        NewImage(1, 1, false);
        SetSource(0, 0, {200, 100, 50});
        cv[TC_SAT_METHOD] = c.method;
        cv[TC_SATURATION] = c.saturation;
        Render();
        Pixel want = {c.out.r > 255 ? 255 : c.out.r, c.out.g, c.out.b};
        EXPECT_EQ(Out(0, 0), want) << "method " << c.method << " saturation " << c.saturation;
    }
}

}   // namespace
