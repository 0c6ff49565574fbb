// What Keenwick's renderer keeps between renders: the cache keys of its twelve intermediate
// buffers (numbered arrays 0..11, KB_ in control_ids.h), the automatic measurements, and the
// part count and progress pair of the running render. Process lifetime; zero at start.
#pragma once
#include "products/sharpening/control_ids.h"
#include "imaging/median.h"

// One record per buffer. Buffers 0..8 are current when x0 and y0 are the WorkRect's left and
// top, zoom the preview scale and parameter the value their build depended on. The colour
// tables 9..11 use x0 as the built marker and y0 as the colour they were built for.
struct RenderCacheKey {
    int x0, y0, parameter, zoom;
};

enum {
    CACHE_STALE_ZOOM = -123456,    // matches no zoom: the buffer is rebuilt
    COLOUR_TABLE_BUILT = 54321,
    EDGE_MAP_FORCED = -100,        // an edge-map parameter no Width gives
};

struct KeenwickRender {
    RenderCacheKey keys[KB_COUNT];
    int measuredSharpness;         // mean strong-edge magnitude of the last edge-map build
    int measuredIntensity;         // the last automatic edge-mask intensity
    int renderPartCount;
    ProgressPair progress;         // RenderProgress: done and total of the running render
    unsigned rebuilt;              // bit b: buffer b was built by the last render
};
extern KeenwickRender gKeenwickRender;

// Every buffer 0..8 is stale (the zoom of all twelve records := CACHE_STALE_ZOOM); the colour
// tables survive it. The host calls it through its render-cache hook.
void ResetRenderCache();
// The next render builds a new edge map (after the sample area changed).
void ForceNewEdgeMap();
