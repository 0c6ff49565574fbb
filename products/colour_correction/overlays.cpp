// What a render draws over the corrected picture and writes into the read-outs: the cast
// statistics, the blown highlights, the Neutral checkerboard and the B/W view, the split
// lines, the sample-area outline, and the sample-area advice in the Help box. All but the
// B/W view exist for previews only.
#include "products/colour_correction/cast_analysis.h"
#include "products/colour_correction/split_views.h"
#include "framework/events.h"
#include "imaging/arrays.h"
#include "imaging/pixels.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

enum {
    TEXT_SHOW_BLOWN = 183,
    TEXT_CAST_STATISTICS = 184,
    TEXT_CAST_ONLY = 185,
    TEXT_TOO_COLOURFUL = 210,
    TEXT_OVEREXPOSED = 211,
    TEXT_TOO_DARK = 212,
    TEXT_TOO_SMALL = 213,
    TEXT_WELL_SUITED = 214,
    TEXT_HOW_TO_SAMPLE = 215,
    // Red is in the low byte, as in a Windows COLORREF.
    RED = 0x0000FF,
    BLACK = 0,
};

// Gives an empty string when the texts are not loaded or the row has none, so callers can format
// and print the result without a null check.
const char *Text(int row)
{
    const char *t = GetArrayData(ARRAY_LANGUAGE_TEXTS) ? GetArrayText(ARRAY_LANGUAGE_TEXTS, row) : nullptr;
    return t ? t : "";
}

// True while dragState is below DRAG_GATE; the costlier or distracting marks are held back
// otherwise.
bool Idle(const RenderRun &run) { return run.state->dragState < DRAG_GATE; }
bool InfoSheet(const RenderRun &run) { return run.cv[TC_SETTINGS_TAB] == 2; }

// The distances of red and of blue from green, added up. A grey gives 0, the colour 200, 180, 150
// gives 20 + 30 = 50, and the largest result is 510, so a percentage of 255 can pass 100.
int CastOf(uint32_t c) { return abs(GetGreen(c) - GetRed(c)) + abs(GetGreen(c) - GetBlue(c)); }

// 1. How much cast the boxes describe and how much of it the corrected picture keeps.
void CastStatistics(RenderRun &run)
{
    if (!run.preview || !Idle(run))
        return;
    const int *cv = run.cv;
    TintoraState &st = *run.state;
    int cast = CastOf((uint32_t)st.sourceColor);
    int method = cv[TC_MEASURE_METHOD];
    int remaining = 0;
    // With a cast of 0 nothing is measured, and the division by cast further down is not reached
    // either.
    if (cast > 0 && method == MEAS_SAMPLE_AREA) {
        uint32_t p1 = (uint32_t)run.window->Dispatch(TNCMD_MEASURE_SAMPLE, EV_USER, 1);
        uint32_t a = p1;
        if (st.sampleAreaCount == 2.0) {
            uint32_t p2 = (uint32_t)run.window->Dispatch(TNCMD_MEASURE_SAMPLE, EV_USER, 3);
            // The two areas are averaged channel by channel in whole numbers: 100 and 131 give
            // 115.
            a = PackRgb((GetRed(p1) + GetRed(p2)) / 2, (GetGreen(p1) + GetGreen(p2)) / 2,
                        (GetBlue(p1) + GetBlue(p2)) / 2);
        }
        remaining = CastOf(a);
        run.judgedMeasured = true;
        // Left for WriteSampleAreaAdvice, which judges the first area alone, so the colour kept is
        // p1 and not the average.
        run.judgedColour = (int)p1;
    } else if (cast > 0 && ((method >= MEAS_AUTO1 && method <= MEAS_AUTO5) || method == MEAS_AUTO4)) {
        uint32_t p = (uint32_t)run.window->Dispatch(TNCMD_AUTO_ANALYSIS, EV_USER, 1);
        remaining = CastOf(p);
        run.judgedMeasured = true;
        run.judgedColour = (int)p;
    }
    char text[256];
    // The language text is itself the format string, so its row must take three doubles here and
    // one in the other branch. A cast of 50 with 10 remaining gives 19.6, 3.9 and 80 percent
    // removed; the last number turns negative when the remaining cast is the larger one.
    if ((method < MEAS_MANUAL || method == MEAS_AUTO4) && cast > 0)
        snprintf(text, sizeof text, Text(TEXT_CAST_STATISTICS), cast * 100.0 / 255, remaining * 100.0 / 255,
                 100 - remaining * 100.0 / cast);
    else
        snprintf(text, sizeof text, Text(TEXT_CAST_ONLY), cast * 100.0 / 255);
    run.window->SetText(TC_CAST_STATISTICS, text);
}

// A pixel of a mark in every image channel (a Lab image keeps its colour channels at their
// neutral), with full opacity in an alpha channel.
template <typename T>
void Mark(const Plane<T> &p, int x, int y, int v, int labNeutral)
{
    // Split lines and sample areas may reach beyond the work rectangle, and the output buffer
    // starts at its top left corner. Without this test such a mark would be written outside the
    // buffer.
    if (x < p.left || x >= p.right || y < p.top || y >= p.bottom)
        return;
    T *q = p.out + (y - p.top) * p.outRow + (ptrdiff_t)(x - p.left) * p.outChannels;
    q[0] = (T)v;
    q[1] = q[2] = (T)(labNeutral >= 0 ? labNeutral : v);
    if (p.outChannels > 3)
        q[3] = (T)p.maxValue;
}

// Draws the pixel marks for one depth. The steps share the output plane, so a later one covers or
// reads what an earlier one has written.
template <typename T>
struct Overlays {
    RenderRun &run;
    Plane<T> plane;

    // 2. Pixels that the correction brought to full white in all three channels, though none
    // was there before, as vertical stripes; the share on the Info sheet.
    void BlownHighlights()
    {
        bool draw = run.preview && run.cv[TC_SHOW_BLOWN] && Idle(run);
        if (!draw) {
            // Puts the plain label back, so that no percentage of an earlier preview stays on the
            // sheet.
            if (InfoSheet(run))
                run.window->SetText(TC_SHOW_BLOWN, Text(TEXT_SHOW_BLOWN));
            return;
        }
        int64_t count = 0;
        for (int y = run.rT; y < run.rB; y++)
            for (int x = run.rL; x < run.rR; x++) {
                int in[3], out[3];
                plane.ReadSource(x, y, in);
                plane.ReadOutput(x, y, out);
                // One channel at full white in the source is enough to leave the pixel out, while
                // the output must be full in all three.
                if (in[0] >= run.full || in[1] >= run.full || in[2] >= run.full)
                    continue;
                if (out[0] < run.full || out[1] < run.full || out[2] < run.full)
                    continue;
                // Odd columns turn white and even ones black.
                int v = x % 2 ? run.full : 0;
                int stripe[3] = {v, v, v};
                plane.Write(x, y, stripe);
                count++;
            }
        if (InfoSheet(run)) {
            char text[128];
            double area = (double)run.w * run.h;
            // 50 pixels in an area of 20000 read as 0.25%; an empty area divides by 1 instead of
            // 0.
            snprintf(text, sizeof text, "%s: %.2f%%", Text(TEXT_SHOW_BLOWN), count * 100.0 / (area > 0 ? area : 1));
            run.window->SetText(TC_SHOW_BLOWN, text);
        }
    }

    // 3. The Neutral checkerboard over pixels unsuitable as a sample area, and the B/W view.
    void NeutralAndBw()
    {
        const int *cv = run.cv;
        bool neutral = run.preview && cv[TC_NEUTRAL];
        // Handles the setting 0; for the setting 1 the levels pass can turn the pixels grey before
        // it corrects them.
        bool bw = cv[TC_BW_VIEW] && cv[TC_BW_BEFORE_CORRECTION] == 0;
        if (!(neutral || bw) || !(cv[TC_INSTANT_PREVIEW] || Idle(run)))
            return;
        int s = run.s;
        for (int y = run.rT; y < run.rB; y++)
            for (int x = run.rL; x < run.rR; x++) {
                int v = 0;
                if (bw) {
                    int o[3];
                    plane.ReadOutput(x, y, o);
                    // The weights add up to 999 thousandths, so a white of 255 comes out as 254.
                    v = (715 * o[1] + 212 * o[0] + 72 * o[2]) / 1000;
                }
                if (neutral) {
                    int p[3];
                    plane.ReadSource(x, y, p);
                    // The same limits as in WriteSampleAreaAdvice, scaled by s: one channel above
                    // 229 is too bright, but only all three below 84 are too dark.
                    bool unsuitable = !NearNeutral(p[0], p[1], p[2]) || p[0] > 229 * s || p[1] > 229 * s ||
                                      p[2] > 229 * s || (p[0] < 84 * s && p[1] < 84 * s && p[2] < 84 * s);
                    if (unsuitable)
                        v = (y / 8 + x / 8) % 2 == 0 ? 192 * s : 255 * s;
                }
                // A v of 0 means that nothing is drawn, which leaves suitable pixels as they are
                // when the B/W view is off.
                if (v > 0) {
                    int grey[3] = {v, v, v};
                    plane.Write(x, y, grey);
                }
            }
    }

    // 4. The dotted split lines.
    void SplitLineMarks()
    {
        int split = run.cv[TC_SPLIT_VIEW], drag = run.state->dragState;
        bool colourPattern = split >= SPLIT_HUE_STRIPES && split <= SPLIT_TEMP_GRID;
        // Views outside the colour patterns keep their lines during a drag. The patterns show them
        // only at rest or while the split line itself is moved.
        if (!run.preview || split <= 0 || !(drag < DRAG_GATE || drag == DRAG_SPLIT_LINE || !colourPattern))
            return;
        std::vector<int> columns, rows;
        SplitLines(run, columns, rows);
        for (int x : columns)
            for (int y = run.rT; y < run.rB; y++)
                Mark(plane, x, y, y % 2 ? run.full : 0, -1);
        for (int y : rows)
            for (int x = run.rL; x < run.rR; x++)
                Mark(plane, x, y, x % 2 ? run.full : 0, -1);
    }

    // 5. The sample areas' outlines: dashes of three that move on by one pixel per preview.
    void SampleAreaOutline()
    {
        if (!run.preview || run.cv[TC_MEASURE_METHOD] != MEAS_SAMPLE_AREA)
            return;
        TintoraState &st = *run.state;
        // The neutral of the Lab colour channels is 128 * s, or 16384 when s is 128; -1 tells Mark
        // to write the same value to all three channels.
        int lab = run.fs->imageMode == 9 ? 128 * run.s : -1;
        // The pattern repeats after six pixels. At phase 0 the positions 0 to 2 are black and 3 to
        // 5 white; at phase 1 the white dash covers 4 to 6.
        auto dash = [&](int position) { return abs(position - st.antsPhase) % 6 >= 3 ? run.full : 0; };
        int areas = st.sampleAreaCount == 2.0 ? 2 : 1;
        for (int k = 0; k < areas; k++) {
            const Rect4 &a = run.area[k];
            for (int y = a.y0; y <= a.y1; y++) {
                Mark(plane, a.x0, y, dash(y), lab);
                Mark(plane, a.x1, y, dash(y), lab);
            }
            for (int x = a.x0; x <= a.x1; x++) {
                Mark(plane, x, a.y0, dash(x), lab);
                Mark(plane, x, a.y1, dash(x), lab);
            }
        }
        st.antsPhase++;
    }

    // The stripes come before the B/W view, which reads the output and so turns them grey with the
    // rest. Split lines and outlines come last and stay visible on top.
    void Draw()
    {
        BlownHighlights();
        NeutralAndBw();
        SplitLineMarks();
        SampleAreaOutline();
    }
};

} // namespace

// The cast is measured before any mark is written into the output. This call must also precede
// WriteSampleAreaAdvice, which uses the judged colour that it may leave in run.
void DrawOverlays(RenderRun &run)
{
    CastStatistics(run);
    if (run.sixteen)
        Overlays<uint16_t>{run, PlaneOf<uint16_t>(run.fs)}.Draw();
    else
        Overlays<uint8_t>{run, PlaneOf<uint8_t>(run.fs)}.Draw();
}

void WriteSampleAreaAdvice(RenderRun &run)
{
    if (!run.preview)
        return;
    const int *cv = run.cv;
    int drag = run.state->dragState;
    bool instant = cv[TC_INSTANT_PREVIEW] != 0, sampleArea = cv[TC_MEASURE_METHOD] == MEAS_SAMPLE_AREA;
    int row, colour = BLACK;
    // The advice appears during a drag with instant preview on, or at rest with it off. A
    // dragState equal to DRAG_GATE satisfies neither.
    if (cv[TC_HELP_UPDATING] && sampleArea && ((drag > DRAG_GATE && instant) || (drag < DRAG_GATE && !instant))) {
        uint32_t c;
        // CastStatistics measures only at rest and with a cast above 0; in other cases the colour
        // of the cast analysis is judged.
        if (run.judgedMeasured)
            c = (uint32_t)run.judgedColour;
        else
            c = PackRgb(run.cast.cast[0], run.cast.cast[1], run.cast.cast[2]);
        int r = GetRed(c), g = GetGreen(c), b = GetBlue(c);
        // The size test below multiplies the distances between the edges: 8 by 8 gives 64 and
        // passes, 7 by 9 gives 63 and is too small.
        const Rect4 &a = run.area[0];
        colour = RED;
        // The first test that applies decides the text, so a small area that is also too dark is
        // reported as too dark.
        if (!NearNeutral(r, g, b))
            row = TEXT_TOO_COLOURFUL;
        else if (r > 229 || g > 229 || b > 229)
            row = TEXT_OVEREXPOSED;
        else if (r < 84 && g < 84 && b < 84)
            row = TEXT_TOO_DARK;
        else if ((int64_t)(a.y1 - a.y0) * (a.x1 - a.x0) < 64)
            row = TEXT_TOO_SMALL;
        else
            row = TEXT_WELL_SUITED, colour = BLACK;
    } else if (!cv[TC_HELP_UPDATING] || (drag < DRAG_GATE && !sampleArea)) {
        row = TEXT_HOW_TO_SAMPLE;
    } else {
        // The Help box keeps the text and colour it had.
        return;
    }
    run.window->SetTextColour(TC_HELP_TEXT, colour);
    run.window->SetText(TC_HELP_TEXT, Text(row));
}
