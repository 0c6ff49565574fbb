/*
 * Carries out one render: it copies the controls, finds which cached buffers no longer fit,
 * rebuilds those, runs the kernel over them and, in the preview, draws the overlays and records
 * the settings. gKeenwickRender outlives the render and holds the cache keys and the measured
 * values, while a Road carries the state of a single call. The luminance is built first because
 * the edge map, the detail map and most blurs start from it. Measurements made on the way can
 * change controls through the window port, so the control copy is read again after them. A final
 * render frees its buffers and resets the keys at the end.
 */
#include "products/sharpening/render_driver.h"
#include "products/sharpening/control_ids.h"
#include "products/sharpening/preview_views.h"
#include "products/sharpening/product_state.h"
#include "products/sharpening/render_kernel.h"
#include "products/sharpening/render_state.h"
#include "framework/control_kinds.h"
#include "imaging/arrays.h"
#include "imaging/blur.h"
#include "imaging/colour.h"
#include "imaging/edges.h"
#include "imaging/median.h"
#include "imaging/pixels.h"
#include "imaging/render_plane.h"
#include "imaging/sample_grid.h"
#include "imaging/work_arrays.h"

#include <stdio.h>

// Shared by successive renders: the keys decide which buffers can be used again, and a measured
// value stays in place while its map is not rebuilt.
KeenwickRender gKeenwickRender;

// Current compares the zoom, so overwriting it makes the tile buffers stale. The colour tables are
// judged without the zoom and stay usable.
void ResetRenderCache()
{
    for (RenderCacheKey &k : gKeenwickRender.keys)
        k.zoom = CACHE_STALE_ZOOM;
}

// Replaces the width stored in the key, so the next render that needs the edge map builds it again
// and measures the sharpness anew.
void ForceNewEdgeMap()
{
    gKeenwickRender.keys[KB_EDGE_MAP].parameter = EDGE_MAP_FORCED;
}

// Returns one bit per buffer number. The answer depends on the controls alone and has to be asked
// again when a derivation has changed them.
unsigned NeededBuffers(const RenderControls &c)
{
    const bool viewOff = c[KW_EDGE_MASK_VIEW] == MASK_VIEW_OFF;
    const int method = c[KW_METHOD];
    unsigned need = 1u << KB_LUMINANCE | 1u << KB_PROTECT_COLOR1 | 1u << KB_PROTECT_COLOR2 | 1u << KB_PROTECT_COLOR3;
    if (viewOff && c[KW_EDGE_SHARPEN] > 0 && method != METHOD_ADAPTIVE)
        need |= 1u << KB_EDGE_BLUR;
    // With equal radii and no median the surface blur would repeat the edge blur cell for cell, so
    // it is left out. With an edge amount of 0 there is no edge blur to share, and it has to be
    // built after all.
    if (viewOff && c[KW_SURFACE_SHARPEN] > 0 && method == METHOD_DUAL &&
        (c[KW_RADIUS] != c[KW_SURFACE_RADIUS] || c.On(KW_MEDIAN) || c[KW_EDGE_SHARPEN] == 0))
        need |= 1u << KB_SURFACE_BLUR;
    if (c[KW_MASK_REMOVE] < 255 && c[KW_INTENSITY] < 255)
        need |= 1u << KB_EDGE_MAP;
    if (c[KW_SOFTEN] >= 1 && method == METHOD_DUAL)
        need |= 1u << KB_SOFTEN_BLUR;
    if (c[KW_NOISE_REMOVE] >= 1 && c[KW_NOISE_SIZE] >= 1)
        need |= 1u << KB_CHROMA_BLUR;
    if (method == METHOD_ADAPTIVE)
        need |= 1u << KB_DETAIL_MAP | 1u << KB_MIN_RADIUS_BLUR | 1u << KB_MAX_RADIUS_BLUR;
    return need;
}

namespace {

const int kSourceImage = -1;   // MakeGreyArray's and MedianFilter's source: the render's image
// Boxes and sliders run in parallel with the tables from KB_PROTECT_COLOR1 on: entry i of both
// belongs to table KB_PROTECT_COLOR1 + i.
const int kProtectBoxes[3] = {KW_PROTECT_COLOUR_1, KW_PROTECT_COLOUR_2, KW_PROTECT_COLOUR_3};
const int kProtectSliders[3] = {KW_PROTECT_TOLERANCE_1, KW_PROTECT_TOLERANCE_2, KW_PROTECT_TOLERANCE_3};

// A double of the state truncated toward zero, held within +-2^30 first (a damaged window
// state must not overflow the conversion).
int Truncated(double v)
{
    const double limit = 1073741824.0;
    // Written as a negated comparison so that a NaN, which fails every comparison, also lands here
    // and gives 0.
    if (!(v > -limit)) return v != v ? 0 : -(int)limit;
    if (v > limit) return (int)limit;
    return (int)v;
}

// One render.
struct Road {
    FilterState *fs;
    KeenwickWindowPort *window;
    KeenwickState *st;
    // A copy: a control set through the window port shows here only after ReadControls.
    RenderControls c;
    DepthScale depth;
    bool preview;
    // At least 1, because sample coordinates are divided by it.
    int z;
    WorkRect r;
    int W, H;
    int border;
    int threaded;
    bool samplePresent;
    int sx0, sx1, sy0, sy1;   // the sample rectangle, inclusive corners in the preview
    unsigned stale;           // decided before any buffer is built
    // Both count rows of work. Each stage adds the same StageShare to done that was put into total
    // for it.
    int done, total;
};

// Has to follow each window call whose new control values the next steps depend on.
void ReadControls(Road &road) { ReadRenderControls(road.fs->controlValues, road.c); }

int CellBytes(const Road &road) { return road.depth.sixteen ? CELL_U16 : CELL_U8; }

// The radius an edge or surface blur uses: unscaled at the Softproof zoom, so that the
// preview shows the sharpening at print size.
int SharpenRadius(const Road &road, int r)
{
    return road.z < 2 || road.c[KW_ZOOM] == ZOOM_ROW_SOFTPROOF ? r : ScaledRadius(r, road.z);
}
int PlainRadius(const Road &road, int r) { return road.z < 2 ? r : ScaledRadius(r, road.z); }

// What a buffer's build depends on besides the tile and the zoom. The blurs of the surface
// radius are keyed by the radius they use, and a median by a value no radius gives, so that
// Softproof and Median switches rebuild them.
int KeyParameter(const Road &road, int buffer)
{
    const RenderControls &c = road.c;
    const int surface = c[KW_SURFACE_RADIUS];
    switch (buffer) {
    case KB_EDGE_BLUR: return SharpenRadius(road, c[KW_RADIUS]);
    // A surface radius of 12 gives 12 or its scaled value for the blur and -13 for the median.
    // Radius 0 gives -1, so the two kinds stay apart there too.
    case KB_SURFACE_BLUR: return c.On(KW_MEDIAN) ? -1 - surface : SharpenRadius(road, surface);
    // The width goes in unscaled because Current compares the zoom separately.
    case KB_EDGE_MAP: return c[KW_WIDTH];
    case KB_SOFTEN_BLUR: return c.On(KW_MEDIAN) ? -1 - surface : PlainRadius(road, surface);
    case KB_CHROMA_BLUR: return c[KW_NOISE_SIZE];
    case KB_DETAIL_MAP: return c[KW_RESOLUTION];
    case KB_MIN_RADIUS_BLUR: return c[KW_MIN_RADIUS];
    case KB_MAX_RADIUS_BLUR: return c[KW_MAX_RADIUS];
    }
    return 0;
}

int BufferChannels(const Road &road, int buffer)
{
    if (buffer == KB_SOFTEN_BLUR) return road.fs->sourceChannels;
    if (buffer == KB_CHROMA_BLUR) return 2;
    return 1;
}

// A buffer is current when its key matches and its array still holds this tile's shape.
bool Current(const Road &road, int buffer)
{
    const RenderCacheKey &k = gKeenwickRender.keys[buffer];
    if (k.x0 != road.r.left || k.y0 != road.r.top || k.zoom != road.z || k.parameter != KeyParameter(road, buffer))
        return false;
    // The key stores only the tile's upper left corner, so a tile that changed its size in place
    // is found by the array's width and height, which include the border on both sides.
    return GetArrayData(buffer) && gArrays.cellBytes[buffer] == CellBytes(road) &&
           gArrays.border[buffer] == road.border && gArrays.width[buffer] == road.W + 2 * road.border &&
           gArrays.height[buffer] == road.H + 2 * road.border &&
           gArrays.channels[buffer] == BufferChannels(road, buffer);
}

bool ColourTableStale(const Road &road, int i)
{
    const RenderCacheKey &k = gKeenwickRender.keys[KB_PROTECT_COLOR1 + i];
    // A changed colour makes the table stale even while its slider is at 0. With the colour
    // unchanged, a slider at 0 spares the build until the tolerance is raised.
    if (road.window->GetBackColour(kProtectBoxes[i]) != k.y0)
        return true;
    if (road.c[kProtectSliders[i]] == 0)
        return false;
    return k.x0 != COLOUR_TABLE_BUILT || GetArrayInfo(KB_PROTECT_COLOR1 + i, ARRAYINFO_WIDTH) != 256 ||
           GetArrayInfo(KB_PROTECT_COLOR1 + i, ARRAYINFO_HEIGHT) != 256;
}

// The buffers that this render builds, from the controls as they are now.
unsigned StaleBuffers(const Road &road)
{
    unsigned need = NeededBuffers(road.c), stale = 0;
    // The buffers that depend on the tile are numbered below KB_PROTECT_COLOR1; the colour tables
    // have their own test.
    for (int b = 0; b < KB_PROTECT_COLOR1; b++)
        if ((need >> b & 1) && !Current(road, b))
            stale |= 1u << b;
    for (int i = 0; i < 3; i++)
        if (ColourTableStale(road, i))
            stale |= 1u << (KB_PROTECT_COLOR1 + i);
    return stale;
}

// Asks the decision made earlier and not the keys, since Built overwrites the keys as the render
// goes on. StageShare relies on this: the detail map's share is the same before and after the edge
// map is built.
bool Stale(const Road &road, int buffer) { return road.stale >> buffer & 1; }

// The rows a stage reports, for the progress total.
int StageShare(const Road &road, int buffer)
{
    const int W = road.W, H = road.H;
    const RenderControls &c = road.c;
    switch (buffer) {
    case KB_LUMINANCE: return H;
    // One pass over the rows for the Sobel filter, then columns and rows for the blur: a tile of
    // 800 x 600 with a width above 0 counts 600 + 1400 = 2000.
    case KB_EDGE_MAP: return H + (c[KW_WIDTH] > 0 ? W + H : 0);
    // No Sobel rows are counted when the edge map is stale too, as the detail map then starts as a
    // copy of it.
    case KB_DETAIL_MAP: return (Stale(road, KB_EDGE_MAP) ? 0 : H) + (c[KW_RESOLUTION] > 0 ? W + H : 0);
    case KB_MIN_RADIUS_BLUR:
    case KB_MAX_RADIUS_BLUR:
    case KB_EDGE_BLUR: return W + H;
    case KB_SURFACE_BLUR:
    case KB_SOFTEN_BLUR: return c.On(KW_MEDIAN) ? H : W + H;
    case KB_CHROMA_BLUR: return H;
    }
    return 0;
}

void Advance(Road &road, int share)
{
    road.done += share;
    road.window->ReportProgress(road.done, road.total);
}

void Built(Road &road, int buffer)
{
    // Written after the build, with the controls as they stand then. The key alone does not make a
    // buffer current, since Current also checks the array itself.
    gKeenwickRender.keys[buffer] = {road.r.left, road.r.top, KeyParameter(road, buffer), road.z};
    gKeenwickRender.rebuilt |= 1u << buffer;
    Advance(road, StageShare(road, buffer));
}

bool Allocate(const Road &road, int buffer)
{
    return AllocArrayBordered(buffer, road.W, road.H, BufferChannels(road, buffer), CellBytes(road), road.border) != 0;
}

void Blur(const Road &road, int slot, int r)
{
    // Radii up to 60 use the direct Gaussian. Larger ones use the recursive blur, which is given
    // half the radius: 80 goes in as 40.
    if (r <= 60)
        BlurGaussian(slot, r, 1, road.threaded);
    else
        BlurGaussianRecursive(slot, r / 2, road.threaded, 0);
}

// ------------------------------------------------------------------ set-up

void SampleRectangle(Road &road)
{
    const double *a = road.st->sampleArea;   // x0, x1, y0, y1
    // Four zero corners stand for no sample area.
    road.samplePresent = a[0] != 0 || a[1] != 0 || a[2] != 0 || a[3] != 0;
    if (road.preview && road.samplePresent) {
        // The corners are stored in full-image pixels, so at zoom 4 a corner at 400 lies at 100 in
        // the preview.
        int x0 = Truncated(a[0]) / road.z, x1 = Truncated(a[1]) / road.z;
        int y0 = Truncated(a[2]) / road.z, y1 = Truncated(a[3]) / road.z;
        // A drag to the left or upwards leaves the corners reversed; the limits below and the
        // drawing loops need them in ascending order.
        if (x1 < x0) { int t = x0; x0 = x1; x1 = t; }
        if (y1 < y0) { int t = y0; y0 = y1; y1 = t; }
        road.sx0 = x0 < 0 ? 0 : x0;
        road.sy0 = y0 < 0 ? 0 : y0;
        road.sx1 = x1 > road.fs->areaWidth - 1 ? road.fs->areaWidth - 1 : x1;
        road.sy1 = y1 > road.fs->areaHeight - 1 ? road.fs->areaHeight - 1 : y1;
    } else {
        // Without a sample area, and in each final render, the measurement covers the whole tile.
        road.sx0 = road.r.left, road.sx1 = road.r.right, road.sy0 = road.r.top, road.sy1 = road.r.bottom;
    }
}

void SetUp(Road &road, FilterState *fs, KeenwickWindowPort &window)
{
    road.fs = fs;
    road.window = &window;
    road.st = &KeenwickStateOf(fs);
    ReadControls(road);
    road.depth = DepthOfMode(fs->imageMode);
    road.preview = fs->previewFlag != 0;
    road.z = fs->zoom >= 1 ? fs->zoom : 1;
    road.r = fs->workRect;
    road.W = road.r.right - road.r.left;
    road.H = road.r.bottom - road.r.top;
    road.border = RenderBorder() > 0 ? RenderBorder() : 0;
    road.threaded = road.c.On(KW_MULTI_CPU_OFF) ? 0 : 1;
    // Comes last because it needs the zoom, the tile and the preview flag set above.
    SampleRectangle(road);
}

bool WorkToDo(const RenderControls &c)
{
    // The Auto choices count as work even with amounts of 0, since a derivation during the render
    // may raise them. The stripe views count too, whatever the amounts are.
    return c[KW_EDGE_SHARPEN] >= 1 || c[KW_AUTO_SHARPNESS] >= 1 ||
           (c[KW_SURFACE_SHARPEN] >= 1 && c[KW_METHOD] == METHOD_DUAL) || c[KW_AUTO_SURFACE] >= 1 ||
           c[KW_SOFTEN] >= 1 || c[KW_GLOW] != 0 || c[KW_EDGE_MASK_VIEW] >= 1 || c.On(KW_BW_VIEW) ||
           c[KW_SPLIT_VIEW] >= SPLIT_SHARPEN_VERT;
}

// ------------------------------------------------------------------ the buffers

void BuildLuminance(Road &road)
{
    // The grey array feeds the Sobel passes and the edge, surface and adaptive blurs. The soften
    // blur and the chroma read the image itself.
    if (!Stale(road, KB_LUMINANCE))
        return;
    if (Allocate(road, KB_LUMINANCE))
        MakeGreyArray(KB_LUMINANCE, kSourceImage, road.threaded);
    Built(road, KB_LUMINANCE);
}

bool EdgeSharpenFollowsMeasure(const Road &road)
{
    const RenderControls &c = road.c;
    const int mode = c[KW_MODE], workflow = c[KW_WORKFLOW];
    // v1 Logic stands in for Evaluate only in the classic one-pass workflow, and the two output
    // passes are left out even with Evaluate on.
    return road.preview && (mode == MODE_EASY || mode == MODE_CLASSIC || mode == MODE_ADVANCED) &&
           c[KW_AUTO_SHARPNESS] > 1 &&
           (c.On(KW_EVALUATE) || (workflow == WORKFLOW_ONE_PASS_CLASSIC && c.On(KW_V1_LOGIC))) &&
           workflow != WORKFLOW_TWO_PASS_OUTPUT && workflow != WORKFLOW_THREE_PASS_OUTPUT;
}

// The Sobel pass writes every cell but the outermost ring of its destination; the ring is
// cleared first (no edge there), so that no cell keeps what the allocation left in it.
void ClearOuterRing(int slot)
{
    // cell positions run from -border
    const int b = gArrays.border[slot], x0 = -b, y0 = -b;
    // The array's width counts both borders: a tile 100 wide with border 2 has width 104 and
    // positions -2 to 101.
    const int x1 = gArrays.width[slot] - b - 1, y1 = gArrays.height[slot] - b - 1;
    for (int x = x0; x <= x1; x++) {
        PutArrayCellUnchecked(slot, x, y0, 0, 0);
        PutArrayCellUnchecked(slot, x, y1, 0, 0);
    }
    for (int y = y0; y <= y1; y++) {
        PutArrayCellUnchecked(slot, x0, y, 0, 0);
        PutArrayCellUnchecked(slot, x1, y, 0, 0);
    }
}

void SobelInto(const Road &road, int destination, int *sharpness)
{
    ClearOuterRing(destination);
    // The sample rectangle is in preview coordinates and the array counts from the tile's corner:
    // columns 120 to 160 in a tile starting at 100 become 20 to 60.
    int v = ComputeSobelEdges(KB_LUMINANCE, destination, SOBEL_MAGNITUDE, road.sx0 - road.r.left, road.sx1 - road.r.left,
                              road.sy0 - road.r.top, road.sy1 - road.r.top, road.threaded);
    if (sharpness)
        *sharpness = v;
}

// Returns whether the detail map was started from the unblurred edge map.
bool BuildEdgeMap(Road &road)
{
    if (!Stale(road, KB_EDGE_MAP))
        return false;
    bool detailStarted = false;
    if (Allocate(road, KB_EDGE_MAP)) {
        SobelInto(road, KB_EDGE_MAP, &gKeenwickRender.measuredSharpness);
        // Copied before the blur below, because the detail map needs the raw edges and is blurred
        // with a radius of its own. The copy saves a second Sobel pass.
        if (Stale(road, KB_DETAIL_MAP)) {
            CopyArray(KB_EDGE_MAP, KB_DETAIL_MAP);
            detailStarted = true;
        }
    }
    // The derivation works from the sharpness just measured and changes controls in the window, so
    // the copy is read again before the next step uses it.
    if (EdgeSharpenFollowsMeasure(road) && gKeenwickRender.measuredSharpness > 0) {
        road.window->DeriveEdgeSharpen();
        ReadControls(road);
    }
    if (road.c[KW_WIDTH] > 0)
        Blur(road, KB_EDGE_MAP, ScaledRadius(road.c[KW_WIDTH], road.z));
    // The percentile is taken after the blur, so that the intensity matches the map the kernel
    // gets.
    if (road.preview && road.c.On(KW_AUTO_INTENSITY)) {
        gKeenwickRender.measuredIntensity = MeasureEdgePercentile(KB_EDGE_MAP, road.threaded);
        road.window->SetValue(KW_INTENSITY, gKeenwickRender.measuredIntensity);
        ReadControls(road);
    }
    Built(road, KB_EDGE_MAP);
    return detailStarted;
}

void BuildAdaptiveBuffers(Road &road, bool detailStarted)
{
    const RenderControls &c = road.c;
    if (Stale(road, KB_DETAIL_MAP)) {
        // When the edges were already copied in, neither a new allocation nor a Sobel pass is
        // made, and only the blur remains.
        if (!detailStarted && Allocate(road, KB_DETAIL_MAP))
            SobelInto(road, KB_DETAIL_MAP, nullptr);
        if (c[KW_RESOLUTION] > 0)
            Blur(road, KB_DETAIL_MAP, ScaledRadius(c[KW_RESOLUTION], road.z));
        // Sets the control in the window alone; road.c takes the value up when RunKernelStage
        // reads the controls again.
        if (road.preview)
            road.window->SetValue(KW_HIDDEN_INTENSITY, MeasureEdgePercentile(KB_DETAIL_MAP, road.threaded));
        Built(road, KB_DETAIL_MAP);
    }
    // the two radius blurs are never scaled: the detail balance is judged at full size
    const int radius[2] = {c[KW_MIN_RADIUS], c[KW_MAX_RADIUS]};
    for (int i = 0; i < 2; i++) {
        // Relies on KB_MAX_RADIUS_BLUR following KB_MIN_RADIUS_BLUR directly.
        int buffer = KB_MIN_RADIUS_BLUR + i;
        if (!Stale(road, buffer))
            continue;
        // Calls the direct Gaussian at every radius, without the change to the recursive blur that
        // Blur makes above 60.
        if (CopyArray(KB_LUMINANCE, buffer))
            BlurGaussian(buffer, radius[i], 1, road.threaded);
        Built(road, buffer);
    }
}

void BuildSharpenBlurs(Road &road)
{
    const RenderControls &c = road.c;
    if (Stale(road, KB_EDGE_BLUR)) {
        if (CopyArray(KB_LUMINANCE, KB_EDGE_BLUR))
            Blur(road, KB_EDGE_BLUR, SharpenRadius(road, c[KW_RADIUS]));
        Built(road, KB_EDGE_BLUR);
    }
    if (Stale(road, KB_SURFACE_BLUR)) {
        if (!c.On(KW_MEDIAN)) {
            if (CopyArray(KB_LUMINANCE, KB_SURFACE_BLUR))
                Blur(road, KB_SURFACE_BLUR, SharpenRadius(road, c[KW_SURFACE_RADIUS]));
        } else if (Allocate(road, KB_SURFACE_BLUR)) {
            // The median reports its rows itself, so it is given the position that the progress
            // has reached.
            gKeenwickRender.progress = {road.done, road.total};
            MedianFilter(KB_LUMINANCE, KB_SURFACE_BLUR, c[KW_SURFACE_RADIUS], road.threaded, &gKeenwickRender.progress);
        }
        Built(road, KB_SURFACE_BLUR);
    }
    if (Stale(road, KB_SOFTEN_BLUR)) {
        // Unlike the two blurs above, this one works on the image's own channels and not on the
        // luminance.
        if (Allocate(road, KB_SOFTEN_BLUR)) {
            if (!c.On(KW_MEDIAN)) {
                if (CopyTileToArray(KB_SOFTEN_BLUR))
                    Blur(road, KB_SOFTEN_BLUR, PlainRadius(road, c[KW_SURFACE_RADIUS]));
            } else {
                gKeenwickRender.progress = {road.done, road.total};
                // The median takes the control's radius unscaled at every zoom, which matches the
                // key that KeyParameter gives it.
                MedianFilter(kSourceImage, KB_SOFTEN_BLUR, c[KW_SURFACE_RADIUS], road.threaded,
                             &gKeenwickRender.progress);
            }
        }
        Built(road, KB_SOFTEN_BLUR);
    }
}

// Cb and Cr of every cell, border included, kept at half the kernel's double scale around
// the half value m so that they fit the cells: (500 B - 331 G - 169 R) / 1000 and
// (500 R - 419 G - 81 B) / 1000. False when the user cancelled.
template <typename T>
bool FillChroma(Road &road)
{
    const SampleGrid image = ImageSampleGrid();
    const int b = road.border, m = road.depth.m, top = road.depth.top;
    T *cells = (T *)GetArrayData(KB_CHROMA_BLUR);
    const int64_t row = gArrays.width[KB_CHROMA_BLUR] * 2;
    for (int j = 0; j < road.H + 2 * b; j++) {
        // A nonzero answer means that the user cancelled. road.done stays as it is here, since
        // Built adds the whole share afterwards.
        if (road.window->ReportProgress(road.done + j, road.total) != 0)
            return false;
        const int y = road.r.top - b + j;
        const uint8_t *line = image.Row(y);
        T *out = cells + j * row;
        for (int i = 0; i < road.W + 2 * b; i++) {
            const int x = road.r.left - b + i;
            int R = image.At(line, x, 0), G = image.At(line, x, 1), B = image.At(line, x, 2);
            // Both sets of weights add up to 0, so a grey pixel gives exactly m. Pure red at 8
            // bits gives cb 128 - 43 = 85 and cr 128 + 127 = 255.
            int cb = m + (500 * B - 331 * G - 169 * R) / 1000, cr = m + (500 * R - 419 * G - 81 * B) / 1000;
            out[2 * i] = (T)(cb < 0 ? 0 : cb > top ? top : cb);
            out[2 * i + 1] = (T)(cr < 0 ? 0 : cr > top ? top : cr);
        }
    }
    return true;
}

bool BuildChroma(Road &road)
{
    if (!Stale(road, KB_CHROMA_BLUR))
        return true;
    if (Allocate(road, KB_CHROMA_BLUR) && !ImageSampleGrid().Empty() && ImageSampleGrid().channels >= 3) {
        bool done = road.depth.sixteen ? FillChroma<uint16_t>(road) : FillChroma<uint8_t>(road);
        if (!done)
            return false;   // the key stays old: the next render builds the chroma again
        // Blurs Cb and Cr together as the two channels of one array. The radius follows the zoom,
        // at Softproof as well.
        Blur(road, KB_CHROMA_BLUR, PlainRadius(road, road.c[KW_NOISE_SIZE]));
    }
    Built(road, KB_CHROMA_BLUR);
    return true;
}

// The colour tables, on the 8-bit scale at every image depth: cell (hue, saturation) holds
// the RGB of that hue and saturation at the lightness of the picked colour.
void BuildColourTables(Road &road)
{
    for (int i = 0; i < 3; i++) {
        const int slot = KB_PROTECT_COLOR1 + i;
        if (!Stale(road, slot))
            continue;
        const int colour = road.window->GetBackColour(kProtectBoxes[i]);
        int hsl[3];
        // The lowest byte is red: 0x204060 is taken apart into R 96, G 64 and B 32. Of the result
        // only the lightness, hsl[2], is used.
        ConvertRgbToHslPlainOn(255, colour & 255, (colour >> 8) & 255, (colour >> 16) & 255, hsl);
        if (AllocArray(slot, 256, 256, 3, CELL_U8)) {
            uint8_t *cell = (uint8_t *)GetArrayData(slot);
            // The cells are written in storage order with saturation as the row and hue as the
            // column, which is why the pointer can simply advance by 3.
            for (int sat = 0; sat < 256; sat++)
                for (int h = 0; h < 256; h++, cell += 3) {
                    int rgb[3];
                    ConvertHslToRgbPlainOn(255, h, sat, hsl[2], rgb);
                    for (int k = 0; k < 3; k++) cell[k] = (uint8_t)(rgb[k] < 0 ? 0 : rgb[k] > 255 ? 255 : rgb[k]);
                }
        }
        // For the tables x0 is the built mark and y0 the colour, not a tile corner. They therefore
        // survive scrolling and zooming, and they add nothing to the progress.
        gKeenwickRender.keys[slot].x0 = COLOUR_TABLE_BUILT;
        gKeenwickRender.keys[slot].y0 = colour;
        gKeenwickRender.rebuilt |= 1u << slot;
    }
}

void RunKernelStage(Road &road)
{
    // Picks up what the builds wrote through the window, such as the hidden intensity from the
    // detail map.
    ReadControls(road);
    KernelFrame frame;
    int parts = road.c.On(KW_MULTI_CPU_OFF) ? 1 : road.window->PartCount();
    // Held to 1..16, whatever count the window gives.
    frame.parts = parts < 1 ? 1 : parts > 16 ? 16 : parts;
    frame.progress = {road.done, road.total};
    gKeenwickRender.progress = frame.progress;
    SetUpKernelFrame(frame, road.fs, road.c, *road.window);
    RunKernel(frame, road.fs);
    gKeenwickRender.renderPartCount = frame.parts;
    road.done += road.H;
}

// ------------------------------------------------------------------ after the kernel

void WriteTiming(Road &road)
{
    const double t = road.window->ElapsedMs();
    // Computed in double, as an image of 50000 x 50000 already has more pixels than an int can
    // count.
    double whole = (double)road.fs->imageWidth * road.fs->imageHeight;
    double rendered = (double)road.W * road.H;
    if (rendered < 1)
        rendered = 1;
    char text[64];
    // The second figure scales the time by area: 200 ms for 800 x 600 pixels of a 6000 x 4000
    // image is 50 times less area, so the text reads 0.200 s -> 10.0 s.
    snprintf(text, sizeof text, "%.3f s -> %.1f s", t / 1000, whole * t / rendered / 1000);
    road.window->SetText(KW_RENDER_TIME, text);
}

template <typename T>
void DrawOverlays(Road &road, bool splitLines)
{
    const Plane<T> plane = PlaneOf<T>(road.fs);
    if (splitLines)
        DrawSplitLines(MakeSplitLayout(road.c, road.r, true), plane, road.depth.S);
    // Soft Blur, Noise Reduction and Special Effect (and the separator after them) show none
    const int mode = road.c[KW_MODE];
    const bool frameShown = !(mode >= MODE_SOFT_BLUR && mode <= MODE_SPECIAL_EFFECT + 1) && road.samplePresent;
    // Drops a frame that lies wholly outside the tile. The tile's right and bottom are exclusive
    // and the frame's corners inclusive, hence < on one side and >= on the other.
    if (frameShown && road.sx0 < road.r.right && road.sx1 >= road.r.left && road.sy0 < road.r.bottom &&
        road.sy1 >= road.r.top)
        DrawSampleFrame(road.sx0, road.sy0, road.sx1, road.sy1, plane, road.depth.S);
}

// Row 1 of SettingsHistory moves to row 0 and takes the settings of this preview: controls
// 0..239 (colour boxes as their colours), the zoom and the sample area's corners.
void ShiftHistory(Road &road)
{
    KeenwickState &st = *road.st;
    st.historyCount += 1;
    const int slot = ARRAY_SETTINGS_HISTORY;
    if (!GetArrayData(slot))
        return;
    for (int i = 0; i < HISTORY_CELLS; i++)
        PutArrayCell(slot, i, 0, 0, GetArrayCell(slot, i, 1, 0));
    for (int n = 0; n < 240; n++) {
        // Taken from the live control values and not from road.c, so the history keeps them
        // without the range limits.
        int v = road.fs->controlValues[n];
        // A colour box is recorded by its background colour. KW_PICKED_COLOUR is excepted and
        // keeps its control value.
        if (n != KW_PICKED_COLOUR && road.window->GetKind(n) == CK_OWNERDRAW)
            v = road.window->GetBackColour(n);
        PutArrayCell(slot, n, 1, 0, v);
    }
    PutArrayCell(slot, HISTORY_ZOOM, 1, 0, road.z);
    const double *a = st.sampleArea;   // x0, x1, y0, y1
    // The state stores x0, x1, y0, y1, while the history row takes x0, y0, x1, y1.
    const int corners[4] = {Truncated(a[0]), Truncated(a[2]), Truncated(a[1]), Truncated(a[3])};
    for (int i = 0; i < 4; i++) PutArrayCell(slot, HISTORY_SAMPLE + i, 1, 0, corners[i]);
}

}   // namespace

int RenderSharpening(FilterState *fs, KeenwickWindowPort &window)
{
    // the renderer serves RGB images, the only ones the host hands over
    if (!fs->sourceData || !fs->outputData || fs->sourceChannels < 3 || fs->outputChannels < 3)
        return 1;
    Road road{};
    SetUp(road, fs, window);
    SetBitDepthConstants(road.depth.sixteen ? 16 : 8);
    window.StartClock();
    gKeenwickRender.rebuilt = 0;
    // Closed while a sample area is dragged or the preview is switched off. No pixels are computed
    // then, but the sample frame is still drawn.
    const bool gate = road.st->interactionState != INTERACTION_SAMPLE_DRAG && (!road.preview || road.c.On(KW_PREVIEW));
    if (gate) {
        window.SetText(KW_RENDER_TIME, "");
        if (WorkToDo(road.c)) {
            road.stale = StaleBuffers(road);
            // The total is summed before the first stage so that the progress has a fixed end;
            // only late buffers raise it.
            for (int b = 0; b < KB_PROTECT_COLOR1; b++)
                if (Stale(road, b))
                    road.total += StageShare(road, b);
            road.total += road.H;
            BuildLuminance(road);
            bool detailStarted = BuildEdgeMap(road);
            if (road.preview && road.c[KW_AUTO_SURFACE] > 1 && road.c[KW_WORKFLOW] != WORKFLOW_THREE_PASS_CREATIVE) {
                window.DeriveSurfaceSharpen();
                ReadControls(road);
            }
            // the derivations may have switched on a stage; a buffer the kernel is going to
            // read is built now rather than read stale
            unsigned late = StaleBuffers(road) & ~road.stale & ~(1u << KB_EDGE_MAP | 1u << KB_LUMINANCE);
            // If the derivation lifts the surface amount from 0 in the dual method, for example,
            // the surface blur becomes needed and is added here. The luminance and the edge map
            // are left out because their turn is over.
            for (int b = 0; b < KB_PROTECT_COLOR1; b++)
                if (late >> b & 1)
                    road.total += StageShare(road, b);
            road.stale |= late;
            BuildAdaptiveBuffers(road, detailStarted);
            BuildSharpenBlurs(road);
            // A cancel ends the render before the kernel and the overlays. Buffers finished by
            // then keep their keys and serve the next render.
            if (!BuildChroma(road))
                return 1;
            BuildColourTables(road);
            RunKernelStage(road);
        }
        WriteTiming(road);
        if (!road.preview) {
            static const int kFreed[] = {KB_EDGE_BLUR, KB_SURFACE_BLUR, KB_EDGE_MAP, KB_SOFTEN_BLUR, KB_LUMINANCE,
                                         KB_CHROMA_BLUR, KB_DETAIL_MAP, KB_MIN_RADIUS_BLUR, KB_MAX_RADIUS_BLUR,
                                         ARRAY_NAVIGATOR};
            for (int slot : kFreed) FreeArray(slot);
            ResetRenderCache();   // the keys must not find the freed buffers current
        }
    }
    if (road.preview) {
        // The overlays write samples of the image's own size, so the template type follows the
        // depth. The split lines are left out when the gate was closed.
        if (road.depth.sixteen)
            DrawOverlays<uint16_t>(road, gate);
        else
            DrawOverlays<uint8_t>(road, gate);
        // Renders made during a sample drag or an armed split pick leave the history untouched.
        if (road.st->interactionState == INTERACTION_IDLE)
            ShiftHistory(road);
        window.ReportProgress(0, 0);
        window.Redraw(KW_RENDER_TIME);
        window.Redraw(KW_MODE);
        window.Redraw(KW_RESET);
    }
    // Built only while its tab is shown and its array is empty, so an existing navigator image is
    // kept.
    if (road.c[KW_LOWER_TAB] == LOWER_TAB_NAVIGATOR && GetArrayInfo(ARRAY_NAVIGATOR, ARRAYINFO_WIDTH) == 0)
        window.UpdateNavigator(KW_NAVIGATOR, ARRAY_NAVIGATOR);
    return 1;
}
