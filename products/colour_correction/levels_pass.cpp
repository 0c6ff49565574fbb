/*
 * Remaps the picture's levels line by line and gathers statistics on the way. RunLevelsPass first
 * settles run.black and run.white, from the histogram in a preview or from the points a preview
 * left in the state, and then starts the 8-bit or 16-bit instance. That instance sets its flags
 * and lookup maps before RunLines hands the lines to LevelsPass::Row. Parts count into their own
 * PartStatistics, which are merged after the lines are done. In a preview with automatic contrast
 * the levels histogram must already be filled.
 */
#include "products/colour_correction/levels_pass.h"
#include "products/colour_correction/pixel_rules.h"
#include "products/colour_correction/render_tables.h"
#include "imaging/arrays.h"

// Coarse bin k of a histogram row: the fine bin at 8 bits, the sum of 128 fine bins at 16.
static int64_t CoarseBin(const TableView &row, int k, int s)
{
    int64_t sum = 0;
    for (int i = 0; i < s; i++)
        sum += row.At(k * s + i);
    return sum;
}

void FindBlackAndWhitePoints(const RenderRun &run, int *black, int *white)
{
    const int *cv = run.cv;
    const int s = run.s;
    TableView row = ArrayTableRow(ARRAY_LEVELS_HISTOGRAM, 0);
    bool boost = cv[TC_BOOST] != 0;
    int contrast = cv[TC_CONTRAST];
    int fine = 256 * s;
    // the threshold: a share (hundredths of a percent) of the peak bin, or with Boost of all
    // pixels; 64 bits, since pixel count times Contrast passes 32 bits for large previews
    int64_t v = 0;
    if (boost)
        for (int i = 0; i < fine; i++) v += row.At(i);
    else
        for (int k = 0; k < 256; k++) {
            int64_t c = CoarseBin(row, k, s);
            if (c > v) v = c;
        }
    int64_t thr;
    // With a threshold of 1 the first bin that holds a pixel at all decides the point.
    if (!boost && (cv[TC_AUTO_CONTRAST] == 1 || contrast == 1))
        thr = 1;
    else {
        // A peak of 20000 with Contrast 50, half a percent, gives a threshold of 100.
        thr = v * contrast / 10000;
        // A threshold of 0 would be met by an empty bin, and the points would land at the ends
        // whatever the picture holds.
        if (thr == 0) thr = 1;
    }
    int b, w;
    if (!boost) {
        b = 255;
        for (int k = 0; k < 256; k++)
            if (CoarseBin(row, k, s) >= thr) {
                // One bin outside the first that reaches the threshold, held at 0; the white point
                // below mirrors this and is held at 255.
                b = k - 1 < 0 ? 0 : k - 1;
                break;
            }
        w = 0;
        for (int k = 255; k >= 0; k--)
            if (CoarseBin(row, k, s) >= thr) {
                w = k + 1 > 255 ? 255 : k + 1;
                break;
            }
        // From coarse bins back to the scale of the image: bin 10 becomes 1280 when s is 128.
        b *= s;
        w *= s;
    } else {
        // With Boost the bins are added up from each end until the running sum reaches the
        // threshold. For 1000000 pixels and Contrast 50 that is after 5000 pixels, however they
        // are spread over the bins.
        b = fine - 1;
        int64_t sum = 0;
        for (int i = 0; i < fine; i++) {
            sum += row.At(i);
            if (sum >= thr) {
                b = i == 0 ? 0 : i - 1;
                break;
            }
        }
        w = 0;
        sum = 0;
        for (int i = fine - 1; i >= 0; i--) {
            sum += row.At(i);
            if (sum >= thr) {
                // In the topmost bin i + 1 would be 256 * s, so full white is taken instead.
                w = i == fine - 1 ? run.full : i + 1;
                break;
            }
        }
    }
    // Also reached when no bin meets the threshold, since b and w then keep their crossed starting
    // values. Equal points pass through, and the pass leaves automatic levels off for them.
    if (w < b)
        b = 0, w = run.full;
    *black = b;
    *white = w;
}

namespace {
// The settings and lookups of one pass over pixels of type T. Row only reads the flags, the curve
// and the maps, so the parts can share them; its counts go to the stats entry of its own part.
template <typename T>
struct LevelsPass {
    RenderRun &run;
    Plane<T> plane;
    std::vector<PartStatistics> &stats;
    bool bw, autoLevels, manual, exposure, saturate, satFix, histoFix, histogram, mean;
    int mid, k;
    IntTable curve;
    // the automatic levels and the manual pivot of every value a pixel can hold
    std::vector<int32_t> autoMap, manualMap;

    int AutoLevel(int v) const
    {
        // The cast turns a negative value into a huge one, so one comparison catches both ends,
        // and values outside the map are computed directly. With black 20, white 220 and s 1, the
        // value 120 becomes 100 * 255 / 200 = 127.
        return (unsigned)v < autoMap.size() ? autoMap[v] : (v - run.black) * run.s * 255 / (run.white - run.black);
    }
    int Pivot(int v) const
    {
        // Leaves mid where it is and moves k to 0: with k 20 and mid 127 the value 74 becomes 54 *
        // 127 / 107 = 64.
        return (unsigned)v < manualMap.size() ? manualMap[v] : (v - k) * mid / (mid - k);
    }

    void Row(int index, int part)
    {
        const int s = run.s, full = run.full;
        const int *cv = run.cv;
        int y = run.rT + index;
        // Depends on the line and not on the part, so the noise is the same however the lines are
        // shared out.
        Dither dither(run.seed, 2, index);
        PartStatistics &st = stats[part];
        int bins = 256 * s;
        for (int x = run.rL; x < run.rR; x++) {
            int in[3], v[3];
            plane.ReadOutput(x, y, in);
            v[0] = in[0], v[1] = in[1], v[2] = in[2];
            if (bw)
                MakeGrey(v);
            if (autoLevels) {
                if (!satFix) {
                    for (int c = 0; c < 3; c++) {
                        int r = histoFix && !run.sixteen ? dither.Next() : 0;
                        v[c] = r + AutoLevel(v[c]);
                    }
                } else {
                    // Only the luma goes through the map and one dither value serves the whole
                    // pixel, where the branch above maps and dithers the channels separately.
                    LumaSplit l(v);
                    int r = histoFix && !run.sixteen ? dither.Next() : 0;
                    l.Rebuild(r + AutoLevel(l.y), v);
                }
            }
            if (manual) {
                if (!satFix) {
                    for (int c = 0; c < 3; c++) {
                        int r = histoFix ? dither.Next() * s : 0;
                        v[c] = r + Pivot(v[c]);
                    }
                } else {
                    LumaSplit l(v);
                    int r = histoFix ? dither.Next() * s : 0;
                    l.Rebuild(r + Pivot(l.y), v);
                }
            }
            if (exposure) {
                // The steps before may push a value below 0 or above full, and the curve is looked
                // up by value.
                for (int c = 0; c < 3; c++)
                    v[c] = v[c] < 0 ? 0 : v[c] > full ? full : v[c];
                if (!satFix) {
                    for (int c = 0; c < 3; c++)
                        v[c] = curve.At(v[c]) + (histoFix ? dither.Next() * s : 0);
                } else {
                    LumaSplit l(v);
                    l.Rebuild(curve.At(l.y) + (histoFix ? dither.Next() * s : 0), v);
                }
            }
            if (saturate)
                Saturate(cv[TC_SAT_METHOD], cv[TC_SATURATION], v);
            if (InsideRegion(run, x, y))
                WritePixel(run, plane, x, y, in, v);
            // Counted even when InsideRegion kept the pixel from being written.
            int64_t sum = (int64_t)v[0] + v[1] + v[2];
            if (histogram) {
                int64_t bin = sum / 3;
                // Nothing clamps v after the last step, so values beyond the ends are counted in
                // the first or last bin.
                st.histogram[bin < 0 ? 0 : bin >= bins ? bins - 1 : bin]++;
            }
            if (mean) {
                // The sum of three channels on the 8-bit scale, so meanSum / meanCount is three
                // times the average level.
                st.meanSum += sum / s;
                st.meanCount++;
            }
        }
    }
};

template <typename T>
bool RunLevelsPassOf(RenderRun &run, int mid)
{
    const int *cv = run.cv;
    int contrast = cv[TC_CONTRAST], fixMode = cv[TC_EXPOSURE_FIX];
    bool manualLevels = cv[TC_AUTO_CONTRAST] == ACON_MANUAL;
    std::vector<PartStatistics> stats(run.parts);
    LevelsPass<T> pass{run, PlaneOf<T>(run.fs), stats};
    pass.bw = cv[TC_BW_VIEW] && cv[TC_BW_BEFORE_CORRECTION] == 1 &&
              (!run.castPassRan || !run.cast.differs);
    // Unequal points keep the divisor in AutoLevel from being 0.
    pass.autoLevels = contrast > 0 && !manualLevels && run.white != run.black;
    pass.k = run.s * contrast;
    pass.mid = mid;
    // When mid equals k, Pivot would divide by 0. Automatic and manual levels exclude each other
    // through manualLevels.
    pass.manual = contrast != 0 && manualLevels && mid != pass.k;
    pass.exposure = cv[TC_EXPOSURE] != 0 && !run.toneNeeded;
    pass.saturate = cv[TC_SATURATION] != 0 && !run.toneNeeded;
    pass.satFix = cv[TC_SAT_FIX] != 0;
    pass.histoFix = cv[TC_HISTO_FIX] != 0;
    bool statistics = run.preview && run.wholeVisible;
    pass.histogram = statistics && fixMode >= EXFIX_AUTODETECT && fixMode <= EXFIX_FIX_HIGHLIGHTS;
    pass.mean = statistics && fixMode >= EXFIX_MILD;
    if (pass.exposure) {
        BuildExposureCurveArray(ExposurePercent(cv[TC_EXPOSURE]), cv[TC_SENSITIVITY], run.s);
        pass.curve = IntTable(ArrayTable(ARRAY_EXPOSURE_CURVE));
    }
    // 16-bit values run up to and including 32768, so the maps need 32769 entries.
    int maxValue = run.sixteen ? 32768 : 255;
    if (pass.autoLevels) {
        pass.autoMap.resize(maxValue + 1);
        for (int v = 0; v <= maxValue; v++)
            pass.autoMap[v] = (v - run.black) * run.s * 255 / (run.white - run.black);
    }
    if (pass.manual) {
        pass.manualMap.resize(maxValue + 1);
        for (int v = 0; v <= maxValue; v++)
            pass.manualMap[v] = (v - pass.k) * mid / (mid - pass.k);
    }
    // Row increments bins without checking the size, so the histograms must have their full length
    // before the lines start.
    if (pass.histogram)
        for (PartStatistics &p : stats)
            p.histogram.assign(256 * run.s, 0);
    RunLines(run, run.h, 1, [&pass](int index, int part) { pass.Row(index, part); });
    if (pass.histogram)
        MergeStatistics(run, stats, 1, pass.mean);
    else
        MergeStatistics(run, stats, -1, pass.mean);
    return !run.aborted;
}
}   // namespace

bool RunLevelsPass(RenderRun &run)
{
    const int *cv = run.cv;
    TintoraState &st = *run.state;
    int contrast = cv[TC_CONTRAST];
    bool manualLevels = cv[TC_AUTO_CONTRAST] == ACON_MANUAL;
    run.black = 0;
    run.white = run.full;
    if (contrast > 0 && !manualLevels) {
        if (!run.preview) {
            // the points of the last analysing preview, held on the scale of this image
            run.black = TruncatedInt(st.lastBlackPoint);
            run.white = TruncatedInt(st.lastWhitePoint);
            run.black = run.black < 0 ? 0 : run.black > run.full ? run.full : run.black;
            run.white = run.white < 0 ? 0 : run.white > run.full ? run.full : run.white;
        } else {
            FindBlackAndWhitePoints(run, &run.black, &run.white);
            st.lastBlackPoint = run.black;
            st.lastWhitePoint = run.white;
        }
    }
    // In manual mode black and white are still 0 and full, so this is the middle of the scale, 127
    // at 8 bits.
    int mid = (run.white - run.black) / 2;
    // Cleared before the pass so that no sums of an earlier render remain in the state.
    if (run.wholeVisible && cv[TC_EXPOSURE_FIX] >= EXFIX_MILD)
        st.meanSum = st.meanCount = 0;
    run.levelsPassRan = true;
    bool done = run.sixteen ? RunLevelsPassOf<uint16_t>(run, mid) : RunLevelsPassOf<uint8_t>(run, mid);
    run.workDone += run.h;
    return done;
}
