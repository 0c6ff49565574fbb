// The spot-light mask of the Virtual Studio modes. Each row of the spot table is an
// elliptical spot with a soft edge: 0 (set A) at its centre, rising with the elliptical
// distance to F (set B) at its edge. A shadow spot (negative intensity) stores its values
// 256 s higher, so that the renderer applies set A inverted there. Overlapping spots
// multiply; a shadow value enters the product folded (767 s - v) and a product above F is
// folded back into the shadow range.
#include "products/lighting/masks.h"
#include "imaging/arrays.h"
#include "imaging/trig.h"

#include <math.h>

namespace {
const double kDegree = 0.01745328888888889;   // 3.141592 / 180

struct Spot {
    int64_t cx, cy, radius;
    int ovality, hardness, intensity, reflectionWeight;
    double k, sinT, cosT;
};

int SpotCount()
{
    return GetArrayData(ARRAY_SPOT_TABLE) ? GetArrayInfo(ARRAY_SPOT_TABLE, ARRAYINFO_HEIGHT) : 0;
}

int Field(int spot, int field) { return GetArrayCell(ARRAY_SPOT_TABLE, field, spot, 0); }

Spot ReadSpot(const LightingRun &run, int n)
{
    Spot p;
    const int64_t shorter = run.imageWidth < run.imageHeight ? run.imageWidth : run.imageHeight;
    p.cx = Field(n, SPOT_X) / run.zoom;
    p.cy = Field(n, SPOT_Y) / run.zoom;
    p.radius = Clamp(Field(n, SPOT_SIZE), 0, 10000) * shorter / ((int64_t)run.zoom * 10000);
    p.ovality = Clamp(Field(n, SPOT_OVALITY), 0, 100);
    p.hardness = Clamp(Field(n, SPOT_HARDNESS), 0, 512);
    p.intensity = Clamp(Field(n, SPOT_INTENSITY), -255, 255);
    p.reflectionWeight = run.mode == RDM_VIRTUAL_STUDIO ? 0 : 100 - Clamp(Field(n, SPOT_REFLECTION), -100, 100);
    // 255 / R; a spot of radius 0 has only its centre, at distance 0
    p.k = p.radius > 0 ? (255.0 / (double)(p.radius * run.zoom)) * run.zoom : 0.0;
    double theta = (180 - Clamp(Field(n, SPOT_ANGLE), -90, 90)) * kDegree;
    p.sinT = sin(theta);
    p.cosT = cos(theta);
    return p;
}
}   // namespace

bool AnySpotReflects()
{
    for (int n = 0; n < SpotCount(); n++)
        if (Field(n, SPOT_REFLECTION) < 100)
            return true;
    return false;
}

int SpotMaskRows(const LightingRun &run)
{
    return SpotCount() * run.h;
}

bool BuildSpotMask(LightingRun &run)
{
    const int s = run.s, full = run.full, top = 511 * s, fold = 767 * s;
    if (!AllocRenderArray(run, ARRAY_BLEND_MASK, 1, run.sixteen ? CELL_I32 : CELL_U16))
        return true;
    FillArray(ARRAY_BLEND_MASK, full);
    const CellGrid mask = WorkRectGrid(run, ARRAY_BLEND_MASK), reflection = WorkRectGrid(run, ARRAY_SECOND_MASK);
    const int brightnessA = run.cv[RC_BRIGHTNESS_A];

    for (int n = 0, spots = SpotCount(); n < spots; n++) {
        const int from = run.done;
        const Spot p = ReadSpot(run, n);
        const int intensity = p.intensity, w = p.reflectionWeight;
        if (p.radius <= 0 && intensity == 0) {
            run.done = from + run.h;
            continue;
        }
        // the box, clipped to WorkRect
        const int64_t x0 = p.cx - p.radius > run.left ? p.cx - p.radius : run.left;
        const int64_t x1 = p.cx + p.radius < run.right - 1 ? p.cx + p.radius : run.right - 1;
        const int64_t y0 = p.cy - p.radius > run.top ? p.cy - p.radius : run.top;
        const int64_t y1 = p.cy + p.radius < run.bottom - 1 ? p.cy + p.radius : run.bottom - 1;
        if (x0 <= x1 && y0 <= y1) {
            // the reflection mask is inverted where the spot works against set A's brightness
            const bool invertReflection = (brightnessA < 0 && intensity > 0) || (brightnessA > 0 && intensity < 0);
            const int magnitude = intensity < 0 ? -intensity : intensity;
            ScratchRows scratch(run.parts, (size_t)run.w * 2);
            bool done = RunRows(run, (int)(y1 - y0 + 1), [&](int row, int part) {
                const int y = (int)y0 + row;
                int *stored = scratch[part], *luminance = stored + run.w;
                mask.LoadRow(y - run.top, stored);
                if (w > 0)
                    reflection.LoadRow(y - run.top, luminance);
                const double dy = (double)(y - p.cy);
                for (int x = (int)x0; x <= (int)x1; x++) {
                    const double dx = (double)(x - p.cx);
                    const double a = p.k * (dx * p.sinT + dy * p.cosT);
                    const double b = p.k * (dx * p.cosT - dy * p.sinT);
                    const double d2 = a * a + 100 * b * b / (101 - p.ovality);
                    const int64_t u = (int64_t)s * ComputeIntSqrt((int)d2);
                    int64_t v = u;
                    if (p.hardness > 0)
                        v = Clamp64(full - ((full - u) * (p.hardness + 255)) / 255, 0, full);
                    if (w > 0) {
                        int64_t m = luminance[x - run.left];
                        if (invertReflection)
                            m = full - m;
                        v = ((full - DivFull(run, (full - m) * (full - v))) * w + (100 - w) * v) / 100;
                        if (w > 100 && u >= full)
                            v = full;
                    }
                    v = Clamp64(v, 0, full);
                    v = full - (magnitude * (full - v)) / 255;
                    if (intensity < 0)
                        v += 256 * s;
                    if (n > 0) {
                        int64_t p0 = stored[x - run.left];
                        v = Clamp64(v, 0, top);
                        if (v > full)
                            v = fold - v;
                        if (p0 > full)
                            p0 = fold - p0;
                        v = DivFull(run, p0 * v);
                        if (v > full)
                            v = fold - v;
                    }
                    stored[x - run.left] = (int)v;
                }
                mask.StoreRow(y - run.top, stored, 0, top);
            });
            if (!done)
                return false;
        }
        run.done = from + run.h;
    }
    return true;
}
