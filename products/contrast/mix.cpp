/*
 * Mixes one output cell at a time from the cells at the same position in the input arrays.
 * MixLayers checks the arrays, gathers what the run needs into one MixInputs and hands the rows to
 * a row pass that calls MixRow. The parts share that MixInputs without changing it, and each row
 * writes its own cells, so no locking is needed. The checks come before the pass because MixRow
 * tests nothing itself.
 */
#include "products/contrast/mix.h"
#include "imaging/arrays.h"

#include <stdint.h>

namespace {

// One array read cell by cell: 1-byte or 2-byte cells.
struct CellReader {
    // Stays null for a layer the mode does not need; such a reader must not be indexed.
    const void *data = nullptr;
    bool wide = false;
    int operator[](size_t i) const { return wide ? ((const uint16_t *)data)[i] : ((const uint8_t *)data)[i]; }
};

bool Readable(int slot, int width, int height)
{
    // The slot range is tested first because the later tests index the tables with it. A border of
    // 0 and an equal size are required since cells are addressed simply as y * width + x.
    return slot >= 0 && slot < ARRAY_SLOTS && gArrays.data[slot] &&
           (gArrays.cellBytes[slot] == CELL_U8 || gArrays.cellBytes[slot] == CELL_U16) &&
           gArrays.width[slot] == width && gArrays.height[slot] == height && gArrays.border[slot] == 0;
}

CellReader ReaderOf(int slot)
{
    CellReader r;
    r.data = gArrays.data[slot];
    r.wide = gArrays.cellBytes[slot] == CELL_U16;
    return r;
}

// One layer value blended with the luminance t (64-bit: (C + X1 - t) t passes 2^31 at 16 bits).
inline int64_t Blend(int64_t X, int64_t k, int m, int64_t t, int64_t h, int64_t C)
{
    // k may exceed 100, which pushes the result past the layer: X 150, t 100 and k 150 give (22500
    // - 5000) / 100 = 175. X1 can therefore leave 0..C.
    const int64_t X1 = (k * X + (100 - k) * t) / 100;
    switch (m) {
    // At t = C this gives X1 and at t = 0 it gives t, so the layer acts most in bright cells.
    // MIX_SHADOWS runs the other way.
    case MIX_HIGHLIGHTS: return (C + X1 - t) * t / C;
    case MIX_SHADOWS: return (t * t + (C - t) * X1) / C;
    // The edge value is the weight: h = C gives X1 and h = 0 gives t. MIX_SURFACE swaps the two,
    // so without an edge map it equals X1 while this mode leaves t.
    case MIX_EDGES: return (h * X1 + (C - h) * t) / C;
    case MIX_SURFACE: return (t * h + (C - h) * X1) / C;
    default: return X1;
    }
}

struct MixInputs {
    CellReader lum, dyn, ada, loc, edge;
    void *out;
    bool outWide;
    int width;
    int mode;
    int C;
    int strength[3], mixMode[3];   // Novice and Expert: c70..72 and the mix combos
    int factor[3];                 // 3 c70 / 2, 3 c71 / 2, 3 c72
    int intensity;                 // of the single-layer mode
    bool useEdges;
};

void MixRow(const MixInputs &in, int y)
{
    const size_t row = (size_t)y * in.width;
    const int64_t C = in.C;
    for (int x = 0; x < in.width; x++) {
        const size_t i = row + x;
        const int64_t t = in.lum[i];
        int64_t v = t;
        switch (in.mode) {
        case DPM_NOVICE:
        case DPM_EXPERT: {
            const int64_t h = in.useEdges ? in.edge[i] : 0;
            const CellReader *layers[3] = {&in.dyn, &in.ada, &in.loc};
            int64_t sum = t;
            for (int l = 0; l < 3; l++)
                sum += in.strength[l] > 0 ? Blend((*layers[l])[i], in.factor[l], in.mixMode[l], t, h, C) : t;
            v = sum / 4;
            break;
        }
        case DPM_DYNAMIC_CONTRAST:
        case DPM_ADAPTIVE_CONTRAST:
            if (in.intensity > 0) {
                // Halved in integers, so 75 becomes 37 and an intensity of 1 leaves the luminance
                // unchanged.
                const int64_t half = in.intensity / 2;
                const int64_t X = in.mode == DPM_DYNAMIC_CONTRAST ? in.dyn[i] : in.ada[i];
                v = (X * half + (100 - half) * t) / 100;
            }
            break;
        case DPM_LOCAL_CONTRAST:
            if (in.intensity > 0)
                v = (in.intensity * (int64_t)in.loc[i] + (100 - in.intensity) * t) / 100;
            break;
        default:
            break;
        }
        // Needed before the casts, which would wrap a negative value round to a bright one.
        v = v < 0 ? 0 : v > C ? C : v;
        if (in.outWide)
            ((uint16_t *)in.out)[i] = (uint16_t)v;
        else
            ((uint8_t *)in.out)[i] = (uint8_t)v;
    }
}

}   // namespace

int MixLayers(DepthonRun &run, int luminance, int dynamicLayer, int adaptiveLayer, int localLayer, int output,
              int edgeMap, int useEdgeMap, int threaded)
{
    // Only what reading the width and height below requires; Readable makes the full check later.
    if (luminance < 0 || luminance >= ARRAY_SLOTS || !gArrays.data[luminance])
        return 0;
    const int w = gArrays.width[luminance], h = gArrays.height[luminance];
    const int *cv = run.cv;
    MixInputs in;
    in.mode = cv[DC_MODE];
    in.strength[0] = cv[DC_MIX_DYNAMIC], in.strength[1] = cv[DC_MIX_ADAPTIVE], in.strength[2] = cv[DC_MIX_LOCAL];
    in.mixMode[0] = cv[DC_DYNAMIC_MIX], in.mixMode[1] = cv[DC_ADAPTIVE_MIX], in.mixMode[2] = cv[DC_LOCAL_MIX];
    // Integer division drops the half: a strength of 25 gives 37 for the first two layers and 75
    // for the third.
    in.factor[0] = 3 * in.strength[0] / 2, in.factor[1] = 3 * in.strength[1] / 2, in.factor[2] = 3 * in.strength[2];
    in.intensity = in.mode == DPM_DYNAMIC_CONTRAST   ? cv[DC_DYNAMIC_INTENSITY]
                   : in.mode == DPM_ADAPTIVE_CONTRAST ? cv[DC_ADAPTIVE_INTENSITY]
                   : in.mode == DPM_LOCAL_CONTRAST    ? cv[DC_LOCAL_INTENSITY]
                                                      : 0;
    // the arrays this mode reads
    bool need[3] = {false, false, false};
    // Must match the strength test in MixRow, or a null reader would be indexed there. The
    // single-layer modes ask for their layer even at an intensity of 0.
    if (in.mode == DPM_NOVICE || in.mode == DPM_EXPERT)
        for (int l = 0; l < 3; l++) need[l] = in.strength[l] > 0;
    else if (in.mode == DPM_DYNAMIC_CONTRAST)
        need[0] = true;
    else if (in.mode == DPM_ADAPTIVE_CONTRAST)
        need[1] = true;
    else if (in.mode == DPM_LOCAL_CONTRAST)
        need[2] = true;
    const int layerSlots[3] = {dynamicLayer, adaptiveLayer, localLayer};
    if (!Readable(luminance, w, h) || !Readable(output, w, h) || (useEdgeMap && !Readable(edgeMap, w, h)))
        return 0;
    for (int l = 0; l < 3; l++)
        if (need[l] && !Readable(layerSlots[l], w, h))
            return 0;
    in.lum = ReaderOf(luminance);
    CellReader *layers[3] = {&in.dyn, &in.ada, &in.loc};
    for (int l = 0; l < 3; l++)
        if (need[l]) *layers[l] = ReaderOf(layerSlots[l]);
    in.useEdges = useEdgeMap != 0;
    if (in.useEdges) in.edge = ReaderOf(edgeMap);
    in.out = gArrays.data[output];
    in.outWide = gArrays.cellBytes[output] == CELL_U16;
    in.width = w;
    // Taken from the luminance cells, not from the layers or the output.
    in.C = gArrays.cellBytes[luminance] == CELL_U8 ? 255 : 32768;

    // The lambda holds a reference to the local in, so the pass must have ended before this
    // function returns. A false result means a cancel, which is passed to the port if there is
    // one.
    if (!RunRowPassOn(run.progress, RenderParts(threaded), h, [&in](int y) { MixRow(in, y); }) && run.port)
        run.port->SetCancelResult();
    return 1;
}
