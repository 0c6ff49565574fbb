/*
 * Works out the automatic exposure correction and leaves it in run.fix, where 0 means no change.
 * AnalyseExposureFix is the entry: a preview run either searches for an exposure that balances the
 * thirds of the histogram or derives one from the image's mean, then stores the result in the
 * shared state. A run that is not a preview computes nothing and takes that stored result, so a
 * preview has to come first. Exposures are counted with 100 as neutral until 100 is subtracted.
 */
#include "products/colour_correction/render_tables.h"
#include "products/colour_correction/tone_pass.h"
#include "imaging/arrays.h"

#include <math.h>
#include <vector>

// Bins below a go to the first share, those from a up to b to the second, the rest to the third.
void HistogramThirds(const TableView &bins, int count, int a, int b, int64_t out[3])
{
    out[0] = out[1] = out[2] = 0;
    for (int i = 0; i < count; i++)
        out[i < a ? 0 : i < b ? 1 : 2] += bins.At(i);
    // The shares become thousandths, rounded down, so they may add up to slightly less than 1000.
    // An empty histogram keeps three zeros instead of dividing by zero.
    int64_t total = out[0] + out[1] + out[2];
    if (total != 0)
        for (int k = 0; k < 3; k++)
            out[k] = out[k] * 1000 / total;
}

namespace {
enum FixTarget { FIX_SHADOWS, FIX_MIDTONES, FIX_HIGHLIGHTS };

// The mode of the search and whether it brightens, from the thirds S, M, H of the image.
void ChooseFixDirection(int mode, const int64_t t[3], int *target, bool *brighten)
{
    int64_t S = t[0], M = t[1], H = t[2];
    switch (mode) {
    case EXFIX_ENHANCE_SHADOWS: *target = FIX_SHADOWS, *brighten = S > M; return;
    case EXFIX_BALANCE_MIDTONES: *target = FIX_MIDTONES, *brighten = S >= H; return;
    case EXFIX_FIX_HIGHLIGHTS: *target = FIX_HIGHLIGHTS, *brighten = M >= H; return;
    default: break;
    }
    // Autodetect: X the largest share, m2 the middle one
    int64_t X = S > M ? (S > H ? S : H) : (M > H ? M : H);
    int64_t lo = M < H ? M : H, hi = M > H ? M : H;
    int64_t a = S > lo ? S : lo, b = S < hi ? S : hi;
    int64_t m2 = a < b ? a : b;
    // A near tie between shadows and highlights counts as a shadow problem: with S = 380, M = 230,
    // H = 390, the limit is 390 - 19 = 371, and 380 exceeds it, so the image is brightened.
    if ((X - X / 20 < m2 && ((X == S && m2 == H) || (X == H && m2 == S))) || X == S)
        *target = FIX_SHADOWS, *brighten = true;
    else if (X == M)
        *target = FIX_MIDTONES, *brighten = S >= H;
    else
        *target = FIX_HIGHLIGHTS, *brighten = false;
}

// The two shares a target compares: (what should reach, what it is compared with).
void Compared(int target, const int64_t t[3], int64_t *rising, int64_t *other)
{
    switch (target) {
    case FIX_SHADOWS: *rising = t[1], *other = t[0]; return;      // M' against S'
    case FIX_MIDTONES: *rising = t[2], *other = t[0]; return;     // H' against S'
    default: *rising = t[2], *other = t[1]; return;               // H' against M'
    }
}
}   // namespace

// Tries exposures one at a time from 100, up to 450 or down to 35, and returns the first at which
// the two compared shares change order.
int SearchExposureFix(int mode, const int64_t thirds[3], const int32_t *coarse, int sensitivity)
{
    int target;
    bool brighten;
    ChooseFixDirection(mode, thirds, &target, &brighten);
    int step = brighten ? 1 : -1, end = brighten ? 450 : 35;
    std::vector<int> curve(256);
    // Shares differ by at most 1000, so a trial that far apart is never taken as best and bestP
    // can stay 0.
    int64_t best = 1000;
    int bestP = 0;
    int stopped = 0;
    for (int p = 100;; p += step) {
        ComputeExposureCurve(p, sensitivity, 255, 255, curve.data());
        int32_t trial[256] = {};
        // Moves each bin's count to its place on the curve; the clamp keeps the index inside
        // trial.
        for (int i = 0; i < 256; i++)
            trial[curve[i] < 0 ? 0 : curve[i] > 255 ? 255 : curve[i]] += coarse[i];
        int64_t t[3];
        HistogramThirds({trial, 256, 4}, 256, 85, 171, t);
        int64_t rising, other;
        Compared(target, t, &rising, &other);
        bool met = brighten ? rising >= other : other >= rising;
        if (met) {
            stopped = p;
            break;
        }
        int64_t difference = rising > other ? rising - other : other - rising;
        if (difference < best)
            best = difference, bestP = p;
        if (p == end)
            break;
    }
    if (stopped != 0 && stopped != end)
        return stopped;
    // Without a crossing before the limit, the closest trial is used, but one at the limit itself
    // gives the neutral 100.
    return bestP == 0 || bestP == end ? 100 : bestP;
}

// For mean 64 the first p to reach 128 is 200, so d is 100 and Normal returns 25. If no p up to
// 500 gets there, as with mean 0, d stays 0.
int ExposureFixFromMean(int mode, int mean)
{
    // the exposure that brings the mean above the middle
    int d = 0;
    for (int p = 1; p <= 500; p++)
        if ((int)(255 * pow(mean / 255.0, 100.0 / p) + 0.5) > 127) {
            d = p - 100;
            break;
        }
    switch (mode) {
    case EXFIX_MILD: return d / 8;
    case EXFIX_NORMAL: return d / 4;
    case EXFIX_STRONG: return d / 2;
    case EXFIX_INTENSE: return 3 * d / 4;
    default: return d;   // EXFIX_EXTREME
    }
}

// Every pixel of the source: sum of (R + G + B) / s and the count.
template <typename T>
static void SourceMean(const RenderRun &run, int64_t *sum, int64_t *count)
{
    Plane<T> plane = PlaneOf<T>(run.fs);
    int64_t total = 0;
    for (int y = run.rT; y < run.rB; y++)
        for (int x = run.rL; x < run.rR; x++) {
            int p[3];
            plane.ReadSource(x, y, p);
            total += (p[0] + p[1] + p[2]) / run.s;
        }
    *sum = total;
    *count = (int64_t)run.w * run.h;
}

void AnalyseExposureFix(RenderRun &run)
{
    const int *cv = run.cv;
    TintoraState &st = *run.state;
    int mode = cv[TC_EXPOSURE_FIX];
    run.fix = 0;
    if (mode == EXFIX_OFF)
        return;
    // Reuses what the last preview stored.
    if (!run.preview) {
        run.fix = st.exposureFixResult;
        return;
    }
    if (mode >= EXFIX_AUTODETECT && mode <= EXFIX_FIX_HIGHLIGHTS) {
        const int s = run.s;
        if (!run.levelsPassRan) {
            // the levels pass gathers row 1; without it row 1 is the cast pass's row 0
            int width = GetArrayInfo(ARRAY_LEVELS_HISTOGRAM, ARRAYINFO_WIDTH);
            for (int i = 0; i < width; i++)
                PutArrayCell(ARRAY_LEVELS_HISTOGRAM, i, 1, 0, GetArrayCell(ARRAY_LEVELS_HISTOGRAM, i, 0, 0));
        }
        TableView row = ArrayTableRow(ARRAY_LEVELS_HISTOGRAM, 1);
        int64_t thirds[3];
        // The cuts 85 and 171 are on the 256-level scale, so they grow with s, the number of fine
        // bins per level.
        HistogramThirds(row, row.count, 85 * s, 171 * s, thirds);
        AllocArray(ARRAY_FIX_INPUT_HISTOGRAM, 256, 1, 1, 4);
        int32_t coarse[256];
        for (int k = 0; k < 256; k++) {
            int64_t sum = 0;
            for (int i = 0; i < s; i++)
                sum += row.At(k * s + i);
            coarse[k] = (int32_t)sum;
            PutArrayCell(ARRAY_FIX_INPUT_HISTOGRAM, k, 0, 0, coarse[k]);
        }
        int p = SearchExposureFix(mode, thirds, coarse, cv[TC_SENSITIVITY]);
        run.fix = p - 100;
    } else {
        // When this fails, the sums of an earlier run stay in use.
        if (!run.cast.differs && cv[TC_CONTRAST] == 0 && run.wholeVisible) {
            if (run.sixteen)
                SourceMean<uint16_t>(run, &st.meanSum, &st.meanCount);
            else
                SourceMean<uint8_t>(run, &st.meanSum, &st.meanCount);
        }
        // The sum covers three channels, hence 3 * meanCount. Before anything is measured, 128
        // leads to a correction of 0.
        int mean = st.meanCount ? (int)(st.meanSum / (3 * st.meanCount)) : 128;
        run.fix = ExposureFixFromMean(mode, mean);
    }
    st.exposureFixResult = run.fix;
}
