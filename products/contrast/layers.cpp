#include "products/contrast/layers.h"
#include "products/contrast/envelope.h"
#include "imaging/arrays.h"
#include "imaging/blur.h"
#include "imaging/edges.h"
#include "imaging/equalize.h"
#include "imaging/trig.h"

#include <math.h>

// ------------------------------------------------------------------ Brighten

double BrightenExponent(int b)
{
    double x;
    if (b == 0)
        return 1.0;
    if (b < 0)
        x = (b + 500) / 100.0 / 6 + 0.167;
    else if (b <= 100)
        x = (0.96 * b + 100) / 100;
    else if (b <= 200)
        x = (0.59 * (b - 100) + 196) / 100;
    else if (b <= 300)
        x = (0.57 * (b - 200) + 255) / 100;
    else if (b <= 400)   // beyond the slider
        x = (0.73 * (b - 300) + 312) / 100;
    else
        x = (1.15 * (b - 400) + 385) / 100;
    return 1.0 / x;
}

static int ClampTo(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

std::vector<uint16_t> BrightenTable(double g, bool sixteen)
{
    std::vector<uint16_t> table(sixteen ? 32769 : 256);
    for (int i = 0; i < (int)table.size(); i++)
        table[i] = sixteen ? (uint16_t)ClampTo((int)(pow(i / 32768.0, g) * 32767 + 0.5), 0, 32768)
                           : (uint16_t)(int)(pow(i / 255.0, g) * 255);
    return table;
}

// ------------------------------------------------------------------ shared

namespace {

bool Cancelled(const DepthonRun &run) { return run.progress.cancelled; }

// A one- or two-channel array of the rectangle's size; false when it could not be had.
bool AllocRect(const DepthonRun &run, int slot, int channels, int cellBytes)
{
    return AllocArray(slot, run.w, run.h, channels, cellBytes) != 0;
}

// The rectangle's arrays are read and written directly: cell (x, y) of channel c at
// (y w + x) channels + c.
template <typename T>
T *Cells(int slot)
{
    return (T *)GetArrayData(slot);
}

// Frees the named slots when it goes out of scope (a stage's intermediates, on every exit).
struct FreedOnExit {
    std::vector<int> slots;
    ~FreedOnExit()
    {
        for (int slot : slots) FreeArray(slot);
    }
};

int MinSide(const DepthonRun &run) { return run.imageW < run.imageH ? run.imageW : run.imageH; }

}   // namespace

// ------------------------------------------------------------------ Dynamic layer

DynamicParameters DeriveDynamicParameters(const int *cv)
{
    DynamicParameters p;
    const int d = cv[DC_DETAIL], strength = cv[DC_STRENGTH];
    if (d <= 80)
        p.tileFactor = 80;
    else if (d <= 160)
        p.tileFactor = 80 + (80 - d) * 40 / 80;
    else
        p.tileFactor = 40 + (160 - d) * 20 / 160;
    p.clip = MapRange(strength, 0, 100, 20, 2 * p.tileFactor);
    p.percentile = 5 * strength + 1;
    p.share = 100 - cv[DC_VARIATION];
    p.shadowLift = cv[DC_DYNAMIC_SHADOWS] * 4 / 10;
    p.highlightCut = cv[DC_DYNAMIC_HIGHLIGHTS] * 4 / 10;
    return p;
}

bool BuildDynamicLayer(DepthonRun &run)
{
    const DynamicParameters p = DeriveDynamicParameters(run.cv);
    if (!CopyArray(DP_ARRAY_LUMINANCE, DP_ARRAY_DYNAMIC_LAYER))
        return false;
    // Tiles of min(w, h) 10 / max(Detail, 10) pixels, at least one pixel on a rectangle
    // smaller than the detail asks for; no compression (255), no progress reports.
    EqualizeAdaptive(DP_ARRAY_DYNAMIC_LAYER, run.cellBytes, run.cv[DC_DETAIL], 255, p.clip, p.percentile, p.share,
                     p.shadowLift, p.highlightCut, 0, 0, 0);
    return !Cancelled(run);
}

// ------------------------------------------------------------------ Adaptive layer

AdaptiveParameters DeriveAdaptiveParameters(const DepthonRun &run)
{
    const int *cv = run.cv;
    AdaptiveParameters p;
    p.soften = cv[DC_SOFTEN] * 170 / 100 + 10;
    p.range = cv[DC_RANGE] * 128 / 100;
    p.kLow = cv[DC_ADAPTIVE_HIGHLIGHTS] * 128 / 100 + 128;
    p.kHigh = cv[DC_ADAPTIVE_SHADOWS] * 128 / 100 + 128;
    const int r = cv[DC_ADAPTIVE_RADIUS] * MinSide(run) / 1000;
    p.radius = r > 2 ? r : 2;
    int rb = (10 * p.radius / 4) / run.scale;
    if (p.soften < 100)
        rb = rb * p.soften / 100;
    else if (p.soften > 100)
        rb = (int)(rb * 100.0 / (200 - p.soften));
    p.blurTenths = rb;
    return p;
}

namespace {
// Every pixel mapped from its envelope onto the widened targets (step 6 of the Adaptive stage).
template <typename T>
bool MapOntoTargets(DepthonRun &run, const AdaptiveParameters &p)
{
    const T *env = Cells<T>(DP_ARRAY_SCRATCH);
    const T *lum = Cells<T>(DP_ARRAY_LUMINANCE);
    T *out = Cells<T>(DP_ARRAY_ADAPTIVE_LAYER);
    const int w = run.w, s = run.s, top = 255 * s, T_ = run.T, B = run.cv[DC_BOOST];
    const bool extrapolate = run.cv[DC_BOOST_SWITCH] != 0;
    return RunRowPass(run, run.h, [&](int y) {
        for (int x = 0; x < w; x++) {
            const size_t i = (size_t)y * w + x;
            int lo = env[i * 2], hi = env[i * 2 + 1];
            const int Y = lum[i];
            int newLo = lo - (((hi - lo) * p.kLow / 255) * (50 - B) + B * p.kLow * s) * 2 / 100;
            int newHi = hi + (((hi - lo) * p.kHigh / 255) * (50 - B) + B * p.kHigh * s) * 2 / 100;
            if (newLo < 0) newLo = 0;
            if (newHi > top) newHi = top;
            if (!extrapolate) {
                lo = Y < lo ? Y : lo;
                hi = Y > hi ? Y : hi;
            }
            // A flat neighbourhood (lo = hi) has no stretch to map through: the pixel keeps
            // its luminance. Values are held on the image's scale (extrapolated ones too).
            const int v = lo != hi ? MapRange(Y, lo, hi, newLo, newHi) : Y;
            out[i] = (T)ClampTo(v, 0, T_);
        }
    });
}
}   // namespace

bool BuildAdaptiveLayer(DepthonRun &run)
{
    const AdaptiveParameters p = DeriveAdaptiveParameters(run);
    const int *cv = run.cv;
    const bool speedup = cv[DC_SPEEDUP] != 0, edgeRadius = cv[DC_EDGE_RADIUS] != 0;
    FreedOnExit temporaries{{DP_ARRAY_SCRATCH, DP_ARRAY_TONE_TABLE, DP_ARRAY_RADIUS_EDGES}};
    if (edgeRadius && !speedup) {
        if (!AllocRect(run, DP_ARRAY_RADIUS_EDGES, 1, run.cellBytes))
            return false;
        FillArray(DP_ARRAY_RADIUS_EDGES, 0);   // the outermost ring, which the edge filter leaves alone
        ComputeSobelEdges(DP_ARRAY_LUMINANCE, DP_ARRAY_RADIUS_EDGES, SOBEL_MAGNITUDE, 0, 0, 0, 0, run.threads);
        BlurGaussian(DP_ARRAY_RADIUS_EDGES, 60 / run.scale, 1, run.threads);
    }
    if (!AllocRect(run, DP_ARRAY_SCRATCH, 2, run.cellBytes) || !AllocRect(run, DP_ARRAY_TONE_TABLE, 2, run.cellBytes))
        return false;
    if (!speedup) {
        const int start = run.port ? run.port->ElapsedMs() : 0;
        RangeMinMaxEnvelope(DP_ARRAY_LUMINANCE, DP_ARRAY_TONE_TABLE, DP_ARRAY_SCRATCH, DP_ARRAY_RADIUS_EDGES, p.radius,
                            p.range, edgeRadius, run.threads, run.scale, run.progress);
        run.envelopeMs = (run.port ? run.port->ElapsedMs() : 0) - start;
    } else {
        RunningMinMaxEnvelope(DP_ARRAY_LUMINANCE, DP_ARRAY_TONE_TABLE, DP_ARRAY_SCRATCH,
                              edgeRadius ? 2 * p.radius : p.radius, cv[DC_RANGE], run.threads, run.scale,
                              run.progress);
    }
    if (Cancelled(run))
        return false;
    run.progress.done += run.h + run.w;
    FreeArray(DP_ARRAY_TONE_TABLE);
    FreeArray(DP_ARRAY_RADIUS_EDGES);
    BlurGaussianRecursive(DP_ARRAY_SCRATCH, p.blurTenths, run.threads, 0);
    if (!AllocRect(run, DP_ARRAY_ADAPTIVE_LAYER, 1, run.cellBytes))
        return false;
    if (!(run.sixteen ? MapOntoTargets<uint16_t>(run, p) : MapOntoTargets<uint8_t>(run, p)))
        return false;
    run.progress.done += run.h;
    return true;
}

// ------------------------------------------------------------------ Local layer

LocalParameters DeriveLocalParameters(const DepthonRun &run)
{
    const int *cv = run.cv;
    LocalParameters p;
    const int soft = cv[DC_SOFT_LIGHT], expand = cv[DC_EXPAND];
    p.intensity = cv[DC_MODE] == DPM_LOCAL_CONTRAST ? cv[DC_LOCAL_INTENSITY] : cv[DC_MIX_LOCAL];
    p.level = soft * 16384.0 / 100;
    p.bn = 100 - (4 * soft) / 5;
    // the layer is built only with a strength above 0; without one there is no lift
    p.lift = p.intensity > 0 ? ((cv[DC_LOCAL_SHADOWS] * 100) / p.intensity) * soft / 250 : 0;
    p.ex = expand <= 100 ? expand / 2 : (3 * expand - 300) / 2 + 50;
    p.blurTenths = (cv[DC_LOCAL_RADIUS] * MinSide(run) / 100) / run.scale;
    return p;
}

namespace {

// Pixel (x, y) of the rectangle in the render's source buffer: Y = (299 R + 587 G + 114 B) / 1000.
template <typename S>
int SourceLuminance(const FilterState &fs, int x, int y)
{
    const S *p = (const S *)((const char *)fs.sourceData + (intptr_t)y * fs.sourceRowBytes) +
                 (intptr_t)x * fs.sourceChannels;
    return (int)((299 * (int64_t)p[0] + 587 * (int64_t)p[1] + 114 * (int64_t)p[2]) / 1000);
}

// 32769 entries (256 for the 8-bit gamma-in table) of clamp(int(pow(i / inTop, e) outTop), 0, 32768).
std::vector<uint16_t> GammaTable(int entries, double inTop, double e, double outTop)
{
    std::vector<uint16_t> table(entries);
    for (int i = 0; i < entries; i++) table[i] = (uint16_t)ClampTo((int)(pow(i / inTop, e) * outTop), 0, 32768);
    return table;
}

// Step 4: K = gamma-in(Y), through the Brighten table when Brighten is on, into arrays 6 and 1.
template <typename S>
bool LiftLuminance(DepthonRun &run, const std::vector<uint16_t> &gammaIn, const std::vector<uint16_t> *brighten)
{
    uint16_t *layer = Cells<uint16_t>(DP_ARRAY_LOCAL_LAYER), *blur = Cells<uint16_t>(DP_ARRAY_SCRATCH);
    const FilterState &fs = *run.fs;
    const int w = run.w, last = (int)gammaIn.size() - 1;
    return RunRowPass(run, run.h, [&](int y) {
        for (int x = 0; x < w; x++) {
            int Y = SourceLuminance<S>(fs, x, y);
            int K = gammaIn[Y < last ? Y : last];
            if (brighten) K = (*brighten)[K];
            layer[(size_t)y * w + x] = blur[(size_t)y * w + x] = (uint16_t)K;
        }
    });
}

// Step 6: K overlaid with the inverted blur L (Compress), then with the high-pass K - L
// (Expand). 64-bit integers: the products of Compress and Expand values above 100 leave 32 bits.
bool SoftLightBlend(DepthonRun &run, const LocalParameters &p, bool keepForShadows)
{
    uint16_t *layer = Cells<uint16_t>(DP_ARRAY_LOCAL_LAYER), *blur = Cells<uint16_t>(DP_ARRAY_SCRATCH);
    const int w = run.w;
    const int64_t compress = run.cv[DC_COMPRESS], ex = p.ex;
    return RunRowPass(run, run.h, [&](int y) {
        for (int x = 0; x < w; x++) {
            const size_t i = (size_t)y * w + x;
            const int64_t K = layer[i], L = blur[i];
            const int64_t ov = K < 16384 ? (32768 - L) * K * 2 / 32768 : 32768 - (32768 - K) * L * 2 / 32768;
            const int64_t K1 = (compress * ov + (100 - compress) * K) / 100;
            const int64_t d = K - L + 16384;
            const int64_t ov2 = K1 < 16384 ? K1 * d * 2 / 32768 : 32768 - (32768 - d) * (32768 - K1) * 2 / 32768;
            const int64_t K2 = (ex * ov2 + (100 - ex) * K1) / 100;
            // held on the 15-bit scale the gamma-out table reads
            const uint16_t v = (uint16_t)(K2 < 0 ? 0 : K2 > 32768 ? 32768 : K2);
            layer[i] = v;
            if (keepForShadows) blur[i] = v;
        }
    });
}

// Step 7: dark pixels in dark surroundings are lifted, bright pixels in bright surroundings
// held down, by a gamma from the blurred layer M. A blurred value of 0 (first case) or 32768
// (second case) counts as 1 away from it: the ratio stays finite, so a black area stays black
// instead of jumping to white.
bool LiftShadows(DepthonRun &run, const LocalParameters &p)
{
    uint16_t *layer = Cells<uint16_t>(DP_ARRAY_LOCAL_LAYER);
    const uint16_t *blur = Cells<uint16_t>(DP_ARRAY_SCRATCH);
    const int w = run.w;
    const double level = p.level, lift = p.lift / 100.0;
    return RunRowPass(run, run.h, [&](int y) {
        for (int x = 0; x < w; x++) {
            const size_t i = (size_t)y * w + x;
            const double K = layer[i], M = blur[i];
            double h;
            if (level > K) {
                h = level / (M < 1 ? 1 : M) * lift + 1;
            } else {
                double t = level / (32768 - M < 1 ? 1 : 32768 - M) * lift;
                h = 1 / (t > 1 ? t : 1);
            }
            if (h != 1)
                layer[i] = (uint16_t)ClampTo((int)(pow(K / 32768, 1 / h) * 32768 + 0.5), 0, 32768);
        }
    });
}

// Step 8: every cell through the gamma-out table.
bool GammaOut(DepthonRun &run, const std::vector<uint16_t> &table)
{
    uint16_t *layer = Cells<uint16_t>(DP_ARRAY_LOCAL_LAYER);
    const int w = run.w, last = (int)table.size() - 1;
    return RunRowPass(run, run.h, [&](int y) {
        uint16_t *row = layer + (size_t)y * w;
        for (int x = 0; x < w; x++) row[x] = table[row[x] < last ? row[x] : last];
    });
}

}   // namespace

bool BuildLocalLayer(DepthonRun &run)
{
    const LocalParameters p = DeriveLocalParameters(run);
    const int shadows = run.cv[DC_LOCAL_SHADOWS], brightenValue = run.cv[DC_BRIGHTEN];
    RenderProgress &progress = run.progress;
    FreedOnExit temporaries{{DP_ARRAY_SCRATCH}};
    std::vector<uint16_t> brighten;
    if (brightenValue != 0)
        brighten = BrightenTable(BrightenExponent(brightenValue), true);
    if (!AllocRect(run, DP_ARRAY_LOCAL_LAYER, 1, CELL_U16) || !AllocRect(run, DP_ARRAY_SCRATCH, 1, CELL_U16))
        return false;
    {
        const std::vector<uint16_t> gammaIn =
            run.sixteen ? GammaTable(32769, 32768, 100.0 / p.bn, 32768) : GammaTable(256, 255, 100.0 / p.bn, 32768);
        const std::vector<uint16_t> *b = brightenValue != 0 ? &brighten : nullptr;
        if (!(run.sixteen ? LiftLuminance<uint16_t>(run, gammaIn, b) : LiftLuminance<uint8_t>(run, gammaIn, b)))
            return false;
        progress.done += run.h;
    }
    BlurGaussianRecursive(DP_ARRAY_SCRATCH, p.blurTenths, run.threads, 0);
    if (!SoftLightBlend(run, p, shadows > 0))
        return false;
    progress.done += run.h;
    if (shadows > 0) {
        BlurGaussianRecursive(DP_ARRAY_SCRATCH, p.blurTenths, run.threads, 0);
        if (!LiftShadows(run, p))
            return false;
        progress.done += run.h;
    }
    FreeArray(DP_ARRAY_SCRATCH);
    const std::vector<uint16_t> gammaOut = GammaTable(32769, 32768, p.bn / 100.0, run.sixteen ? 32768 : 255);
    if (!GammaOut(run, gammaOut))
        return false;
    progress.done += run.h;
    return true;
}
