/*
 * Settles what cast to remove and then removes it row by row. SettleCastColour runs first: it may
 * remeasure, reads the two boxes, decides whether the pass is needed and fills run.cast with type,
 * gains and offsets. RunCastPass then prepares the weight tables and histogram and starts the rows
 * in the image's depth. Rows read run.cast through their own copy, which test patterns may alter,
 * and collect figures per part; these are merged once the rows have run.
 */
#include "products/colour_correction/cast_pass.h"
#include "products/colour_correction/colour_models.h"
#include "products/colour_correction/pixel_rules.h"
#include "products/colour_correction/render_tables.h"
#include "products/colour_correction/split_views.h"
#include "framework/events.h"
#include "imaging/arrays.h"
#include "imaging/colour.h"
#include "imaging/pixels.h"

static void Unpack(int packed, int out[3])
{
    out[0] = GetRed((uint32_t)packed), out[1] = GetGreen((uint32_t)packed), out[2] = GetBlue((uint32_t)packed);
}

static int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Steps 1 and 2: a new measurement while a sample area is dragged with Instant Preview, and the
// automatic analysis the start-up option asked for; both go through the handler's commands,
// which put the measured colour into the boxes.
static void MeasureCast(RenderRun &run)
{
    TintoraState &st = *run.state;
    TintoraWindowPort &win = *run.window;
    if (run.cv[TC_INSTANT_PREVIEW] && st.dragState >= DRAG_MOVE_AREA) {
        int a = win.Dispatch(TNCMD_MEASURE_SAMPLE, EV_USER, 0);
        if (st.sampleAreaCount == 2.0) {
            int b = win.Dispatch(TNCMD_MEASURE_SAMPLE, EV_USER, 2);
            int ca[3], cb[3];
            Unpack(a, ca);
            Unpack(b, cb);
            st.measuredCastColor = (int)PackRgb((ca[0] + cb[0]) / 2, (ca[1] + cb[1]) / 2, (ca[2] + cb[2]) / 2);
        } else {
            st.measuredCastColor = a;
        }
        win.Dispatch(TNCMD_APPLY_CAST, EV_USER, 0);
    }
    if (st.autoMeasurePending == AUTO_MEASURE_PENDING) {
        st.measuredCastColor = win.Dispatch(TNCMD_AUTO_ANALYSIS, EV_USER, 0);
        win.Dispatch(TNCMD_APPLY_CAST, EV_USER, 0);
        // Cleared so that one request gives one analysis, not one for each later render.
        st.autoMeasurePending = 0;
    }
}

// Adjust Cast -100..100 moves each channel toward grey 128 (below 0) or away from it.
static void AdjustCast(int amount, int c[3])
{
    // At -50 a channel of 150 becomes 150 - 11 = 139, at 50 it becomes 161, and -100 lands on 128.
    // Upward the clamp matters: 250 at 100 would reach 372.
    for (int k = 0; k < 3; k++) {
        if (amount < 0)
            c[k] += (128 - c[k]) * -amount / 100;
        else if (amount > 0)
            c[k] -= (128 - c[k]) * amount / 100;
        c[k] = Clamp255(c[k]);
    }
}

// The cast sliders show the cast colour as their track colour: Adjust Cast the colour itself,
// the Highlights and Shadows sliders the colour scaled to a green of 192 and of 64.
static void TintCastSliders(RenderRun &run, const int c[3])
{
    TintoraWindowPort &win = *run.window;
    win.SetBackColour(TC_ADJUST_CAST, (int)PackRgb(c[0], c[1], c[2]));
    int hr = 0, hb = 0, sr = 0, sb = 0;   // a green of 0 gives 0 in the other two channels
    if (c[1] != 0) {
        hr = (int)(c[0] / (c[1] / 192.0)), hb = (int)(c[2] / (c[1] / 192.0));
        sr = (int)(c[0] / (c[1] * 0.015625)), sb = (int)(c[2] / (c[1] * 0.015625));
    }
    // PackRgb keeps the low 8 bits of each value
    win.SetBackColour(TC_CAST_HIGHLIGHTS, (int)PackRgb(hr, 192, hb));
    win.SetBackColour(TC_CAST_SHADOWS, (int)PackRgb(sr, 64, sb));
}

// Only Autodetect is decided here; a type the user chose passes through, even under a colour
// pattern. Green must exceed both other channels to count as a green cast; otherwise a hue up to
// 24 means red-orange and the rest is standard.
int ResolveCastType(const RenderRun &run, const int c[3])
{
    int type = run.cv[TC_CAST_TYPE];
    if (type != CAST_AUTODETECT)
        return type;
    if (c[0] < c[1] && c[2] < c[1])
        type = CAST_GREEN;
    else
        type = BoxRgbToHsl(c[0], c[1], c[2], 0) <= 24 ? CAST_RED_ORANGE : CAST_STANDARD;
    int split = run.cv[TC_SPLIT_VIEW];
    if (split >= SPLIT_HUE_STRIPES && split <= SPLIT_TEMP_GRID)
        type = CAST_STANDARD;
    return type;
}

// plainForms switches off the manual and precise variants, which leaves the cast's green as the
// level the other channels are brought to.
void DeriveGainsAndOffsets(const RenderRun &run, CastWork &cw, bool plainForms)
{
    const int *c = cw.cast;
    int t[3];
    for (int k = 0; k < 3; k++)
        t[k] = cw.target[k] ? cw.target[k] : 1;
    bool manual = !plainForms && run.cv[TC_MEASURE_METHOD] == MEAS_MANUAL;
    bool precise = !plainForms && run.cv[TC_PRECISE] != 0;
    // the luminance of the cast colour, each term truncated on its own
    int lum = 715 * c[1] / 1000 + 212 * c[0] / 1000 + 72 * c[2] / 1000;
    // These split views can need another type's form than the resolved one, so gains and offsets
    // are both filled.
    bool both = run.cv[TC_SPLIT_VIEW] >= SPLIT_CAST_TYPES_VERT;
    if (cw.type == CAST_GREEN || both) {
        for (int k = 0; k < 3; k++) {
            // a cast channel of 0 counts as 1, as the manual method already has it: a gain
            // divided by 0 would wipe the channel out across the image
            double divisor = c[k] ? c[k] : 1;
            // For a cast of 150, 128, 110 the plain gains are 128 / 150 = 0.85, 1 and 1.16; the
            // precise ones start from luminance 129, so green is scaled too, by 1.01.
            cw.gain[k] = manual ? t[k] / divisor : precise ? lum / divisor : k == 1 ? 1.0 : c[1] / divisor;
        }
    }
    if (cw.type != CAST_GREEN || both) {
        // The same cast gives plain offsets of -22, 0, 18 and precise ones of -21, 1, 19.
        for (int k = 0; k < 3; k++)
            cw.offset[k] = manual ? t[k] - c[k] : precise ? lum - c[k] : k == 1 ? 0 : c[1] - c[k];
    }
}

void SettleCastColour(RenderRun &run)
{
    const int *cv = run.cv;
    TintoraState &st = *run.state;
    // Comes first, as the measuring commands replace the box colours unpacked below.
    MeasureCast(run);
    CastWork &cw = run.cast;
    Unpack(st.sourceColor, cw.cast);
    Unpack(st.targetColor, cw.target);
    AdjustCast(cv[TC_ADJUST_CAST], cw.cast);
    if (cv[TC_MEASURE_METHOD] == MEAS_MANUAL)
        for (int &c : cw.cast)
            if (c == 0) c = 1;
    if (run.preview && st.dragState < DRAG_GATE && !run.window->VisualStylesActive())
        TintCastSliders(run, cw.cast);
    cw.differs = cw.cast[0] != cw.target[0] || cw.cast[1] != cw.target[1] || cw.cast[2] != cw.target[2];
    run.castMeasured = true;

    int split = cv[TC_SPLIT_VIEW];
    // Contrast and Exposure Fix ask for the pass even without a cast, because its rows can gather
    // the histogram and mean. Saturation counts here when neither the levels nor the tone pass is
    // needed.
    run.castPassNeeded = (cw.differs && cv[TC_CAST_TYPE] > 1) || cv[TC_CONTRAST] != 0 ||
                         cv[TC_EXPOSURE_FIX] != EXFIX_OFF ||
                         (cv[TC_SATURATION] != 0 && !run.levelsNeeded && !run.toneNeeded) ||
                         (split >= SPLIT_HUE_STRIPES && split <= SPLIT_TEMP_GRID) || run.multi;
    if (!run.castPassNeeded)
        return;
    cw.type = ResolveCastType(run, cw.cast);
    // Neutral values for the form DeriveGainsAndOffsets may leave unfilled: without a split view a
    // green cast fills the gains alone, other types the offsets alone.
    for (int k = 0; k < 3; k++)
        cw.gain[k] = 1, cw.offset[k] = 0;
    DeriveGainsAndOffsets(run, cw, false);
    // The plain forms give green a gain of 1 and an offset of 0, so RemoveCast can pass over it.
    run.correctGreen = cv[TC_PRECISE] != 0 || cv[TC_MEASURE_METHOD] == MEAS_MANUAL;
}

// ------------------------------------------------------------------ removal

void RemoveCast(const RenderRun &run, const CastWork &cw, int v[3], Dither &dither)
{
    const int *cv = run.cv;
    const int s = run.s;
    // Taken before a channel changes, so that the three share one brightness.
    int m3 = (v[0] + v[1] + v[2]) / 3;
    double gain[3] = {cw.gain[0], cw.gain[1], cw.gain[2]};
    int d[3] = {cw.offset[0], cw.offset[1], cw.offset[2]};
    int hi = cv[TC_CAST_HIGHLIGHTS], lo = cv[TC_CAST_SHADOWS];
    if (hi != 0 || lo != 0) {
        // brightness weighting, always from the base offsets
        int m = m3 / s;
        for (int k = 0; k < 3; k++) {
            // A gain is weighted by its effect at grey 128: 1.5 gives a base of 64. With Shadows
            // at -100, brightness 64 yields 32 and a gain of 1.25, while black yields 0 and a gain
            // of 1. The two branches meet at brightness 128, where the plain base comes out.
            int base = cw.type == CAST_GREEN ? (int)(128 * gain[k]) - 128 : d[k];
            int w;
            if (m < 128)
                w = (((lo + 100) * base / 100) * (128 - m) + m * base) / 128;
            else
                w = (((hi + 100) * base / 100) * (m - 128) + (256 - m) * base) / 128;
            d[k] = w;
            if (cw.type == CAST_GREEN)
                gain[k] = (w + 128) / 128.0;
        }
    }
    bool histoFix = cv[TC_HISTO_FIX] != 0, precise = cv[TC_PRECISE] != 0;
    for (int k = 0; k < 3; k++) {
        if (k == 1 && !run.correctGreen)
            continue;
        int &X = v[k];
        switch (cw.type) {
        case CAST_STANDARD:
        case CAST_STANDARD_LIGHT:
            // Darker pixels get a weighted part of the offset; from mid-grey up it applies whole,
            // scaled to the image's depth.
            if (m3 < 128 * s)
                X += (cw.type == CAST_STANDARD ? run.weightDark : run.weightBell).At(m3) * d[k] / 255;
            else
                X += d[k] * s;
            break;
        case CAST_GREEN: {
            // Noise goes with the gain under Histo Fix; green receives it only with Precise on.
            int r = histoFix && (k != 1 || precise) ? dither.Next() * s : 0;
            X = (int)(X * gain[k]) + r;
            break;
        }
        case CAST_RED_ORANGE: {
            int w = run.weightRoot.At(X);
            if (w != 0)
                X += X * d[k] / w;
            break;
        }
        // With full white 255 and an offset of -22, values above 233 become 2X - 255: 240 gives
        // 225 and 255 stays. With an offset of 18, values below 18 double: 10 gives 20.
        case CAST_SPECIAL_CASE:
            // the fold keeps 0 at 0 and full white at full white
            if (X > run.full + d[k] * s)
                X = 2 * X - run.full - (histoFix ? dither.Next() * s : 0);
            else if (X < d[k] * s)
                X = 2 * X + (histoFix ? dither.Next() * s : 0);
            else
                X += d[k] * s;
            break;
        case CAST_OLD_PHOTO: X += run.weightBell.At(m3) * d[k] / 255; break;
        case CAST_EXTREME: X += d[k] * s; break;
        default: break;
        }
    }
}

// ------------------------------------------------------------------ the pass

namespace {
template <typename T>
struct CastPass {
    RenderRun &run;
    Plane<T> plane;
    std::vector<PartStatistics> &stats;
    bool patterns, bwBefore, removal, saturate, mean, writesAlways;
    int satMethod, saturation;

    void Row(int index, int part)
    {
        int y = run.rT + index;
        // Seeded by row, not by part, so the noise does not depend on how rows are shared out.
        Dither dither(run.seed, 1, index);
        CastWork rowCast = run.cast;
        int sourceY = y;
        if (patterns)
            ApplyCastRowPattern(run, y, rowCast, &sourceY);
        PartStatistics &st = stats[part];
        uint32_t *hist = run.histogramPrepared ? st.histogram.data() : nullptr;
        int bins = 256 * run.s;
        CastWork pixelCast;
        for (int x = run.rL; x < run.rR; x++) {
            const CastWork *cw = &rowCast;
            int sourceX = x;
            if (patterns) {
                // Copied afresh for each pixel; otherwise the column pattern's changes would pile
                // up along the row.
                pixelCast = rowCast;
                ApplyCastColumnPattern(run, x, y, pixelCast, &sourceX);
                cw = &pixelCast;
            }
            int in[3], v[3];
            plane.ReadSource(sourceX, sourceY, in);
            v[0] = in[0], v[1] = in[1], v[2] = in[2];
            if (bwBefore)
                MakeGrey(v);
            if (removal && cw->differs)
                RemoveCast(run, *cw, v, dither);
            if (patterns)
                CastSwatch(run, x, *cw, v);
            if (saturate)
                Saturate(satMethod, saturation, v);
            int64_t sum = (int64_t)v[0] + v[1] + v[2];
            if (mean) {
                st.meanSum += sum / run.s;
                st.meanCount++;
            }
            // When neither holds nothing is written, but the statistics still count the pixel.
            if (cw->differs || writesAlways) {
                if (InsideRegion(run, x, y))
                    WritePixel(run, plane, x, y, in, v);
                else {
                    // Outside the region the input goes out uncorrected, while the histogram below
                    // still counts the corrected value.
                    int copy[3] = {in[0], in[1], in[2]};
                    WritePixel(run, plane, x, y, in, copy);
                }
            }
            if (hist) {
                // RemoveCast does not clamp, so a mean can fall outside the bins; it is then
                // counted in the first or last one.
                int64_t bin = sum / 3;
                hist[bin < 0 ? 0 : bin >= bins ? bins - 1 : bin]++;
            }
        }
    }
};

template <typename T>
bool RunCastPassOf(RenderRun &run)
{
    const int *cv = run.cv;
    std::vector<PartStatistics> stats(run.parts);
    CastPass<T> pass{run, PlaneOf<T>(run.fs), stats};
    pass.patterns = CastPatternsApply(run);
    pass.bwBefore = cv[TC_BW_VIEW] && cv[TC_BW_BEFORE_CORRECTION] == 1;
    pass.removal = cv[TC_CAST_TYPE] > 1;
    pass.saturate = cv[TC_SATURATION] != 0 && !run.levelsNeeded && !run.toneNeeded;
    pass.mean = run.preview && cv[TC_EXPOSURE_FIX] >= EXFIX_MILD && cv[TC_CONTRAST] == 0 && run.wholeVisible;
    pass.writesAlways = run.multi || pass.saturate;
    pass.satMethod = cv[TC_SAT_METHOD];
    pass.saturation = cv[TC_SATURATION];
    if (run.histogramPrepared)
        for (PartStatistics &p : stats)
            p.histogram.assign(256 * run.s, 0);
    RunLines(run, run.h, 1, [&pass](int index, int part) { pass.Row(index, part); });
    MergeStatistics(run, stats, 0, pass.mean);
    return !run.aborted;
}
}   // namespace

bool RunCastPass(RenderRun &run)
{
    const int *cv = run.cv;
    // The tables have to be built before the views of them are taken, and both before the rows,
    // which read them through run.
    BuildCastWeightTables(run.s);
    run.weightDark = IntTable(ArrayTable(ARRAY_CAST_WEIGHT_DARK));
    run.weightBell = IntTable(ArrayTable(ARRAY_CAST_WEIGHT_BELL));
    run.weightRoot = IntTable(ArrayTable(ARRAY_CAST_WEIGHT_ROOT));
    int fixMode = cv[TC_EXPOSURE_FIX];
    run.histogramPrepared =
        run.preview && run.wholeVisible &&
        ((fixMode >= EXFIX_AUTODETECT && fixMode <= EXFIX_FIX_HIGHLIGHTS) ||
         (cv[TC_CONTRAST] > 0 && cv[TC_AUTO_CONTRAST] != ACON_MANUAL));
    if (run.histogramPrepared) {
        AllocArray(ARRAY_LEVELS_HISTOGRAM, 256 * run.s, 2, 1, 4);
        FillArray(ARRAY_LEVELS_HISTOGRAM, 0);
    }
    run.castPassRan = true;
    bool done = run.sixteen ? RunCastPassOf<uint16_t>(run) : RunCastPassOf<uint8_t>(run);
    // Added even after an abort; the return value tells whether the pass was completed.
    run.workDone += run.h;
    return done;
}
