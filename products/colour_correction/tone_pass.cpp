#include "products/colour_correction/pixel_rules.h"
#include "products/colour_correction/render_tables.h"
#include "products/colour_correction/split_views.h"
#include "products/colour_correction/tone_pass.h"
#include "imaging/arrays.h"

#include <string.h>
#include <vector>

bool TonePassRuns(const RenderRun &run)
{
    const int *cv = run.cv;
    return run.toneNeeded &&
           (cv[TC_EXPOSURE] != 0 || run.fix != 0 || cv[TC_SATURATION] != 0 || cv[TC_HIGHLIGHTS] != 0 ||
            cv[TC_SHADOWS] != 0 || cv[TC_SPLIT_VIEW] == SPLIT_EXPOSURE_STRIPES);
}

namespace {
// Columns are handled in bands of this many, row by row inside a band, so that the pass
// walks memory in rows; each column keeps its own dither, so the result is the same as one
// column after the other.
const int kBand = 64;

template <typename T>
struct TonePass {
    RenderRun &run;
    Plane<T> plane;
    const T *copy;           // MultiViewCopy, or null
    bool bw, hs, satFix, histoFix, stripes, saturate;
    IntTable curve, hsCurve;
    // exposure and then the Highlights and Shadows curve in one table, for the passes
    // without Sat Fix, dither or stripes
    std::vector<int32_t> combined;

    // The input pixel of (x, y): the Multi view's copy of the rectangle, else the output.
    void Input(int x, int y, int p[3]) const
    {
        if (!copy) {
            plane.ReadOutput(x, y, p);
            return;
        }
        x = x < run.rL ? run.rL : x >= run.rR ? run.rR - 1 : x;
        y = y < run.rT ? run.rT : y >= run.rB ? run.rB - 1 : y;
        const T *q = copy + ((size_t)(y - run.rT) * run.w + (x - run.rL)) * 3;
        p[0] = q[0], p[1] = q[1], p[2] = q[2];
    }

    void Band(int band, int)
    {
        const int *cv = run.cv;
        int x0 = run.rL + band * kBand, x1 = x0 + kBand < run.rR ? x0 + kBand : run.rR;
        int n = x1 - x0;
        std::vector<Dither> dithers;
        std::vector<std::vector<int>> stripeCurves(stripes ? n : 0);
        std::vector<int> sourceX(n);
        for (int i = 0; i < n; i++) {
            dithers.emplace_back(run.seed, 3, x0 + i - run.rL);
            sourceX[i] = x0 + i;
            if (stripes)
                ExposureStripeColumn(run, x0 + i, stripeCurves[i], &sourceX[i]);
        }
        // the band's piece of a row a few rows ahead: the rows lie far apart in memory, so the
        // processor does not fetch them ahead by itself
        const int ahead = 6;
        size_t pieceBytes = (size_t)n * 3 * sizeof(T);
        for (int y = run.rT; y < run.rB; y++) {
            if (!copy && y + ahead < run.rB) {
                const char *row = (const char *)(plane.out + (y + ahead - plane.top) * plane.outRow +
                                                 (ptrdiff_t)(x0 - plane.left) * plane.outChannels);
                for (size_t b = 0; b < pieceBytes; b += 64)
                    __builtin_prefetch(row + b, 1);
            }
            for (int i = 0; i < n; i++) {
                int x = x0 + i;
                int in[3], v[3];
                Input(sourceX[i], y, in);
                v[0] = in[0], v[1] = in[1], v[2] = in[2];
                if (bw)
                    MakeGrey(v);
                Dither &dither = dithers[i];
                if (!combined.empty()) {
                    int last = (int)combined.size() - 1;
                    for (int c = 0; c < 3; c++)
                        v[c] = combined[v[c] < 0 ? 0 : v[c] > last ? last : v[c]];
                } else if (!satFix) {
                    for (int c = 0; c < 3; c++) {
                        int r = histoFix && !run.sixteen ? dither.Next() : 0;
                        v[c] = Exposed(stripes ? &stripeCurves[i] : nullptr, v[c]) + r;
                    }
                } else {
                    LumaSplit l(v);
                    int r = histoFix && !run.sixteen ? dither.Next() : 0;
                    l.Rebuild(Exposed(stripes ? &stripeCurves[i] : nullptr, l.y) + r, v);
                }
                if (hs && combined.empty()) {
                    if (!satFix) {
                        for (int c = 0; c < 3; c++)
                            v[c] = hsCurve.At(v[c]);
                    } else {
                        int offset = hsCurve.At((v[0] + v[1] + v[2]) / 3);
                        for (int c = 0; c < 3; c++)
                            v[c] += offset;
                    }
                }
                if (saturate)
                    Saturate(cv[TC_SAT_METHOD], cv[TC_SATURATION], v);
                if (stripes)
                    ExposureStripeLegend(run, y, stripeCurves[i], v);
                if (InsideRegion(run, x, y))
                    WritePixel(run, plane, x, y, in, v);
            }
        }
    }

    // A value through the exposure curve, or through the column's stripe curve (256 entries,
    // looked up at X / 128 at 16 bits).
    int Exposed(const std::vector<int> *stripe, int value) const
    {
        if (!stripe)
            return curve.At(value);
        int i = run.sixteen ? value / 128 : value;
        return (*stripe)[i < 0 ? 0 : i > 255 ? 255 : i];
    }
};

template <typename T>
bool RunTonePassOf(RenderRun &run)
{
    const int *cv = run.cv;
    TonePass<T> pass{run, PlaneOf<T>(run.fs), nullptr};
    pass.stripes = ExposureStripesApply(run);
    int p = cv[TC_EXPOSURE] != 0 ? ExposurePercent(cv[TC_EXPOSURE]) : 100;
    if (!pass.stripes)
        p = CombineExposureWithFix(p, run.fix);
    BuildExposureCurveArray(p, cv[TC_SENSITIVITY], run.s);
    pass.curve = IntTable(ArrayTable(ARRAY_EXPOSURE_CURVE));
    if (run.preview && run.multi &&
        AllocArray(ARRAY_MULTI_VIEW_COPY, run.w, run.h, 3, sizeof(T))) {
        // the rectangle as it enters the pass, read back at the relocated sections
        T *copy = (T *)GetArrayData(ARRAY_MULTI_VIEW_COPY);
        for (int y = run.rT; y < run.rB; y++)
            for (int x = run.rL; x < run.rR; x++) {
                int v[3];
                pass.plane.ReadOutput(x, y, v);
                T *q = copy + ((size_t)(y - run.rT) * run.w + (x - run.rL)) * 3;
                q[0] = (T)v[0], q[1] = (T)v[1], q[2] = (T)v[2];
            }
        pass.copy = copy;
    }
    pass.hs = cv[TC_HIGHLIGHTS] != 0 || cv[TC_SHADOWS] != 0;
    pass.satFix = cv[TC_SAT_FIX] != 0;
    if (pass.hs) {
        BuildHighlightShadowCurve(cv[TC_HIGHLIGHTS], cv[TC_SHADOWS], cv[TC_H_CONTRAST],
                                  cv[TC_S_CONTRAST], pass.satFix, run.s);
        pass.hsCurve = IntTable(ArrayTable(ARRAY_HIGHLIGHT_SHADOW_CURVE));
    }
    pass.bw = cv[TC_BW_VIEW] && cv[TC_BW_BEFORE_CORRECTION] == 1 &&
              ((!run.castPassRan && !run.levelsPassRan) || !run.cast.differs);
    pass.histoFix = cv[TC_HISTO_FIX] != 0;
    pass.saturate = cv[TC_SATURATION] != 0;
    if (!pass.satFix && !pass.stripes && !(pass.histoFix && !run.sixteen)) {
        int maxValue = run.sixteen ? 32768 : 255;
        pass.combined.resize(maxValue + 1);
        for (int i = 0; i <= maxValue; i++) {
            int e = pass.curve.At(i);
            pass.combined[i] = pass.hs ? pass.hsCurve.At(e) : e;
        }
    }
    int bands = (run.w + kBand - 1) / kBand;
    RunLines(run, bands, kBand, [&pass](int band, int part) { pass.Band(band, part); });
    FreeArray(ARRAY_MULTI_VIEW_COPY);
    return !run.aborted;
}
}   // namespace

bool RunTonePass(RenderRun &run)
{
    bool done = run.sixteen ? RunTonePassOf<uint16_t>(run) : RunTonePassOf<uint8_t>(run);
    run.workDone += run.w;
    return done;
}
