// The working values of one render of Tintora: what the set-up derives from the controls and
// the state, what each stage leaves for the next, and the buffers the passes read and write.
// Shared by the stages (render_image.cpp, cast_pass.cpp, levels_pass.cpp, tone_pass.cpp,
// exposure_fix.cpp, split_views.cpp); no window types.
#pragma once
#include "products/colour_correction/control_ids.h"
#include "products/colour_correction/render_state.h"
#include "products/colour_correction/render_tables.h"
#include "products/colour_correction/window_port.h"
#include "framework/filter_state.h"
#include "imaging/render_plane.h"

#include <atomic>
#include <stdint.h>
#include <stddef.h>
#include <vector>

// The cast colour of a render and what the removal derives from it. The split-view patterns
// work on copies of it per row and per pixel.
struct CastWork {
    int cast[3];       // cast colour, 8-bit units
    int target[3];     // target colour, 8-bit units
    int type;          // effective CastType
    double gain[3];    // CAST_GREEN
    int offset[3];     // every other type, 8-bit units
    bool differs;      // cast and target differ in some channel
};

struct Rect4 {
    int x0, y0, x1, y1;   // right and bottom exclusive
};

struct RenderRun {
    FilterState *fs;
    TintoraState *state;
    TintoraWindowPort *window;
    const int *cv;                 // the controls as the render reads them (`controls`)
    int controls[MAX_CONTROL_SLOTS];   // ControlValues, the sliders and combos held in their ranges

    int s;                         // depth scale: 1 at 8 bits, 128 at 16 bits
    int full;                      // 255 * s, full white
    bool sixteen;
    bool preview;
    int zoom;                      // preview scale, at least 1
    int rL, rR, rT, rB, w, h;      // the render rectangle (right, bottom exclusive)
    int imageWidth, imageHeight;   // of the image being rendered
    bool wholeVisible;

    bool toneNeeded;
    bool levelsNeeded;
    bool multi;
    bool useMask;
    Rect4 area[2];                 // sample areas in render coordinates, sorted and clamped
    Rect4 region;                  // the corrected region

    CastWork cast;
    bool castMeasured;             // step 3 ran (the gate was open)
    bool castPassNeeded;
    bool correctGreen;
    bool histogramPrepared;        // the cast pass fills row 0 of the levels histogram
    bool castPassRan, levelsPassRan;
    IntTable weightDark, weightBell, weightRoot;   // arrays 3, 6 and 14 of the cast pass

    int black, white;              // levels, 0..255 * s
    int fix;                       // Exposure Fix offset (percentage - 100)

    bool judgedMeasured;           // the cast statistics measured the colour the advice judges
    int judgedColour;              // packed

    unsigned seed;                 // of the dither; each row or column derives its own
    int parts;
    int workDone, workTotal;       // progress over the passes that run
    std::atomic<bool> aborted{false};
};

// A double truncated toward zero, held within +-2^30 first (a state value read back from a
// damaged window state must not overflow the conversion).
inline int TruncatedInt(double v)
{
    const double limit = 1073741824.0;
    if (!(v > -limit)) return v != v ? 0 : -(int)limit;
    if (v > limit) return (int)limit;
    return (int)v;
}

// The pixel output rule of the three passes: without the mask the value is written (clamped);
// with it, mask 0 leaves the pixel alone (in the Multi view the pass's input pixel is written
// unchanged), a partial mask blends the value with the input, 255 writes the value.
template <typename T>
__attribute__((always_inline)) inline void WritePixel(const RenderRun &run, const Plane<T> &plane,
                                                      int x, int y, const int in[3], int v[3])
{
    if (run.useMask) {
        int m = run.window->ReadMask(x, y);
        if (m <= 0) {
            if (run.multi)
                plane.Write(x, y, in);
            return;
        }
        if (m < 255)
            for (int c = 0; c < 3; c++)
                v[c] = (int)(((int64_t)(255 - m) * in[c] + (int64_t)m * v[c]) / 255);
    }
    plane.Write(x, y, v);
}

inline bool InsideRegion(const RenderRun &run, int x, int y)
{
    return x >= run.region.x0 && x < run.region.x1 && y >= run.region.y0 && y < run.region.y1;
}

// What a part gathers for the statistics of the levels and Exposure Fix analyses; the parts'
// figures are added after the pass.
struct PartStatistics {
    std::vector<uint32_t> histogram;   // 256 * s bins of (R+G+B)/3
    int64_t meanSum = 0, meanCount = 0;
};

// The 0/1 dither of Histo Fix. Each row (or column) of a pass draws from its own generator,
// seeded from the render's seed, the pass and the line, so that the pattern does not depend
// on how the lines are split into parts.
struct Dither {
    unsigned state;
    Dither(unsigned seed, int pass, int line)
        : state(seed * 2654435761u ^ (unsigned)pass * 0x9E3779B9u ^ (unsigned)line * 0x85EBCA6Bu)
    {
    }
    int Next();   // 0 or 1, as GetRandomInRange(0, 1)
};

// Runs lines 0..count-1 of a pass over the render's parts (part k takes k, k + n, ...): part 0
// reports the progress (run.workDone + index * unit of run.workTotal) before each of its
// lines and raises run.aborted on a cancel; every part stops at its next line once it is
// raised. line(index, part) does the work.
void RunLinesImpl(RenderRun &run, int count, int unit, void (*line)(void *, int, int), void *context);

template <typename F>
void RunLines(RenderRun &run, int count, int unit, F line)
{
    RunLinesImpl(run, count, unit, [](void *c, int index, int part) { (*(F *)c)(index, part); }, &line);
}

// Adds the parts' statistics: the histogram into row `row` of the levels histogram, the means
// into the state.
void MergeStatistics(RenderRun &run, std::vector<PartStatistics> &parts, int row, bool means);
