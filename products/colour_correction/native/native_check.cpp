// Native check of Tintora's renderer, built with AddressSanitizer and UndefinedBehaviorSanitizer:
// random pictures at 8 and 16 bits (full white 32768 included), rectangles down to one pixel,
// every control at the corners of its range and beyond (as a damaged file may bring them),
// hostile state values (sample areas, split offsets, stored levels), previews and final
// renders, one part and three. A sanitizer report, a crash or different bytes on one part
// and three fail the run.
#include "products/colour_correction/control_ids.h"
#include "products/colour_correction/render_image.h"
#include "products/colour_correction/render_state.h"
#include "imaging/arrays.h"
#include "imaging/pixels.h"

#include <stdio.h>
#include <string.h>
#include <vector>

// Counts the rounds whose two renders differ; it also decides the exit code.
static int gFailures;
// A fixed start, so that a run repeats the same pictures and settings and a failing round can be
// found again.
static uint32_t gState = 777;

// A number from lo to hi, both included; hi must not be below lo, or the modulus could become 0.
static int Random(int lo, int hi)
{
    // A linear congruential step that wraps at 32 bits. The lowest bits of such a generator repeat
    // quickly, so the next line drops eight of them; the 24 left just cover the widest request
    // here, 0 to 0xFFFFFF.
    gState = gState * 1664525u + 1013904223u;
    return lo + (int)((gState >> 8) % (uint32_t)(hi - lo + 1));
}

// A window whose setters do nothing and whose answers are constants or depend on the arguments
// alone. Two renders of the same picture therefore see the same window, and only the part count
// can tell them apart.
class QuietWindow : public TintoraWindowPort {
public:
    int parts = 1;
    // the measuring commands answer a colour of their own
    int Dispatch(int control, int, int value) override
    {
        return control == TNCMD_APPLY_CAST ? 0 : (int)PackRgb(control * 40 + value, 255 - value * 9, 60);
    }
    void SetValue(int, int) override {}
    void SetRange(int, int, int) override {}
    void SetPageStep(int, int) override {}
    void SetDefault(int, int) override {}
    void SetText(int, const char *) override {}
    void SetBackColour(int, int) override {}
    int GetBackColour(int) override { return 0; }
    void SetState(int, int) override {}
    void SetExStyle(int, bool) override {}
    void SetTextColour(int, int) override {}
    void Redraw(int) override {}
    void RedrawPreview() override {}
    bool VisualStylesActive() override { return false; }
    int ReportProgress(int, int) override { return 0; }
    void StartClock() override {}
    int ElapsedMs() override { return 3; }
    // Constant, because a seed that changed between the two renders would make their dither differ
    // without any error in the sharing of lines.
    unsigned DitherSeed() override { return 99; }
    bool HostGivesMask() override { return true; }
    // A mask that changes from pixel to pixel within 0..255: x 10 and y 2 give 392 % 256 = 136.
    int ReadMask(int x, int y) override { return (x * 37 + y * 11) % 256; }
    int PartCount() override { return parts; }
};

// The two ends of the range get one draw in six each, a wide draw another, and half of the draws
// stay within the range. The wide draw may still happen to fall inside it.
static int Hostile(int lo, int hi)
{
    switch (Random(0, 5)) {
    case 0: return lo;
    case 1: return hi;
    case 2: return Random(-100000, 100000);   // outside the range
    default: return Random(lo, hi);
    }
}

// Two draws in five are far beyond what an int can hold. Converting such a double straight to int
// is undefined in C++, so these values exercise the places where the renderer turns stored doubles
// into integers.
static double HostileDouble()
{
    switch (Random(0, 4)) {
    case 0: return 1e300;
    case 1: return -1e18;
    default: return Random(-50, 400);
    }
}

// Draws one set of controls and stored state. The array is zeroed first, so a control that is not
// named here stays at 0.
static void RandomSettings(FilterState &fs)
{
    int *cv = fs.controlValues;
    memset(cv, 0, sizeof fs.controlValues);
    cv[TC_PREVIEW] = Random(0, 1);
    cv[TC_MODE] = Random(0, 1);
    cv[TC_ADJUST_CAST] = Hostile(-100, 100);
    cv[TC_COLOUR_SLIDER_1] = Hostile(1000, 9000);
    cv[TC_EXPOSURE] = Hostile(-300, 300);
    cv[TC_EXPOSURE_FIX] = Hostile(0, 11);
    cv[TC_MULTI] = Random(0, 1);
    cv[TC_SENSITIVITY] = Hostile(-100, 100);
    cv[TC_AUTO_CONTRAST] = Hostile(0, 8);
    cv[TC_PRECISE] = Random(0, 1);
    cv[TC_HISTO_FIX] = Random(0, 1);
    cv[TC_SPLIT_VIEW] = Hostile(0, 16);
    cv[TC_INSTANT_PREVIEW] = Random(0, 1);
    cv[TC_MEASURE_METHOD] = Hostile(0, 7);
    cv[TC_BOOST] = Random(0, 1);
    cv[TC_BW_VIEW] = Random(0, 1);
    cv[TC_CONTRAST] = Hostile(-100, 1500);
    cv[TC_HIGHLIGHTS] = Hostile(-64, 64);
    cv[TC_SHADOWS] = Hostile(-64, 64);
    cv[TC_SAT_FIX] = Random(0, 1);
    cv[TC_H_CONTRAST] = Hostile(-64, 64);
    cv[TC_S_CONTRAST] = Hostile(-64, 64);
    cv[TC_SAT_METHOD] = Hostile(0, 11);
    cv[TC_SATURATION] = Hostile(-100, 100);
    cv[TC_CAST_TYPE] = Hostile(0, 10);
    cv[TC_COLOUR_MODEL] = Hostile(0, 5);
    cv[TC_CAST_HIGHLIGHTS] = Hostile(-100, 100);
    cv[TC_CAST_SHADOWS] = Hostile(-100, 100);
    cv[TC_BW_BEFORE_CORRECTION] = Random(0, 2);
    cv[TC_SETTINGS_TAB] = Random(0, 3);
    TintoraState &st = TintoraStateOf(&fs);
    // One draw in four is a pure green, with red and blue at 0, and the target below is black in
    // one draw of three.
    st.sourceColor = Random(0, 3) ? Random(0, 0xFFFFFF) : (int)PackRgb(0, Random(0, 255), 0);
    st.targetColor = Random(0, 2) ? Random(0, 0xFFFFFF) : 0;
    // Idle in three draws of four, since part of the drawing is skipped while something is
    // dragged.
    st.dragState = Random(0, 3) ? 0 : Random(0, 110);
    st.autoMeasurePending = Random(0, 3) ? 0 : AUTO_MEASURE_PENDING;
    st.sampleAreaCount = Random(0, 2);
    for (int i = 0; i < 4; i++) st.sampleArea1[i] = HostileDouble(), st.sampleArea2[i] = HostileDouble();
    st.splitOffsetX = HostileDouble();
    st.splitOffsetY = HostileDouble();
    st.lastBlackPoint = HostileDouble();
    st.lastWhitePoint = HostileDouble();
    st.exposureFixResult = Random(-200, 400);
}

// One render of a random picture; returns the output bytes.
static std::vector<uint16_t> RenderOnce(bool sixteen, int width, int height, const int rect[4], bool preview,
                                        int parts, uint32_t pictureSeed)
{
    uint32_t saved = gState;
    // The generator is lent to the picture and put back further down. Both renders of a round thus
    // get the same pixels, zoom and signature, and the sequence in main goes on as if nothing had
    // been drawn here.
    gState = pictureSeed;
    // The rectangle is ordered left, right, top, bottom, with right and bottom excluded.
    int rw = rect[1] - rect[0], rh = rect[3] - rect[2];
    int max = sixteen ? 32768 : 255;
    std::vector<uint16_t> src16((size_t)rw * rh * 3), out16;
    std::vector<uint8_t> src8(src16.size()), out8;
    for (size_t i = 0; i < src16.size(); i++) {
        // About one value in ten is forced to full white, which a plain draw from 0 to 32768 would
        // hardly ever hit.
        int v = Random(0, 9) == 0 ? max : Random(0, max);
        src16[i] = (uint16_t)v;
        src8[i] = (uint8_t)v;
    }
    int zoom = Random(0, 3), signature = Random(0, 1) ? ('P' << 24 | 'S' << 16 | 'P' << 8 | 'I') : 0;
    gState = saved;
    // The output starts as a copy of the source, so pixels the renderer does not write compare
    // equal.
    out16 = src16, out8 = src8;
    // Only the picture fields are replaced below; the controls that main has drawn stay in place.
    FilterState &fs = gFilterState;
    fs.sourceData = sixteen ? (void *)src16.data() : (void *)src8.data();
    fs.outputData = sixteen ? (void *)out16.data() : (void *)out8.data();
    // Rows are packed without padding: 10 pixels at 16 bits take 60 bytes.
    fs.sourceRowBytes = fs.outputRowBytes = rw * 3 * (sixteen ? 2 : 1);
    fs.sourceChannels = fs.outputChannels = 3;
    fs.workRect = {rect[0], rect[1], rect[2], rect[3]};
    fs.areaWidth = width, fs.areaHeight = height;
    fs.filterRectWidth = width * 3, fs.filterRectHeight = height * 3;
    fs.imageMode = sixteen ? 11 : 3;
    fs.previewFlag = preview ? 1 : 0;
    fs.zoom = preview ? zoom : 1;
    fs.hostSignature = signature;
    QuietWindow window;
    window.parts = parts;
    RenderColourCorrection(&fs, window);
    if (sixteen)
        return out16;
    // Widened to 16 bits so that main can compare both depths as one type.
    return std::vector<uint16_t>(out8.begin(), out8.end());
}

int main()
{
    int renders = 0;
    for (int round = 0; round < 1500; round++) {
        bool sixteen = Random(0, 1) == 1;
        int width = Random(1, 24), height = Random(1, 18);
        int rect[4] = {0, width, 0, height};
        // In one round of three the work rectangle is a piece of the area. Right and bottom are
        // drawn from one past left and top, so at least one pixel remains.
        if (Random(0, 2) == 0) {
            rect[0] = Random(0, width - 1), rect[1] = Random(rect[0] + 1, width);
            rect[2] = Random(0, height - 1), rect[3] = Random(rect[2] + 1, height);
        }
        bool preview = Random(0, 3) != 0;
        FilterState &fs = gFilterState;
        memset(&fs, 0, sizeof fs);
        RandomSettings(fs);
        // Copied because a render changes the state, for instance the stored black and white
        // points, and the second render must start from the same values.
        TintoraState state = TintoraStateOf(&fs);
        uint32_t picture = gState;
        // Half of the rounds start without arrays and the others with what earlier rounds left, so
        // both creating and reusing them are tried.
        if (Random(0, 1)) FreeAllArrays();
        std::vector<uint16_t> one = RenderOnce(sixteen, width, height, rect, preview, 1, picture);
        // the same render on three parts, from the same state
        TintoraStateOf(&fs) = state;
        std::vector<uint16_t> three = RenderOnce(sixteen, width, height, rect, preview, 3, picture);
        renders += 2;
        // The count goes up at each difference, but only the first 20 are printed.
        if (one != three && gFailures++ < 20)
            fprintf(stderr, "FAIL round %d: one part and three differ\n", round);
    }
    FreeAllArrays();
    printf("%d renders, %d failures\n", renders, gFailures);
    return gFailures ? 1 : 0;
}
