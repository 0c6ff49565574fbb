// The working values of one Depthon render: the image's depth, the rectangle, the view, the
// controls held in their ranges, the progress counters and the cancel. The layer builders, the
// envelope filters and the render driver share it; no window types.
#pragma once
#include "products/contrast/control_ids.h"
#include "products/contrast/render_port.h"
#include "products/contrast/render_state.h"
#include "framework/filter_state.h"
#include "imaging/threads.h"

#include <atomic>
#include <type_traits>

// The render's progress counters and the user's cancel. Only part 0 of a threaded pass
// reports; every part polls the cancel.
struct RenderProgress {
    DepthonRenderPort *port = nullptr;
    int done = 0;
    int total = 1;
    std::atomic<bool> cancelled{false};

    // ReportProgress (done + at, total); false (and the cancel set) when the user cancelled.
    bool Report(int at)
    {
        if (port && port->ReportProgress(done + at, total) != 0)
            cancelled = true;
        return !cancelled;
    }
};

struct DepthonRun {
    FilterState *fs = nullptr;
    DepthonState *state = nullptr;
    DepthonRenderPort *port = nullptr;
    int cv[MAX_CONTROL_SLOTS];   // ControlValues, the sliders and combos held in their ranges

    bool sixteen = false;        // image mode above 9
    int s = 1;                   // depth scale: 1 at 8 bits, 128 at 16 bits
    int T = 255;                 // top value: 255 or 32768
    int cellBytes = 1;           // of the image-cell arrays
    bool preview = false;
    int scale = 1;               // preview scale (zoom divisor), 1 in the final render
    int left = 0, top = 0;       // the WorkRect
    int w = 0, h = 0;
    int imageW = 0, imageH = 0;  // the whole image at full size
    int threads = 1;             // 1, or 0 with Multi-CPU Off

    RenderProgress progress;
    int envelopeMs = -1;         // time of the Adaptive range envelope built in this render

    // How many parts a threaded pass of this render runs on: min(processors, 16), 1 with
    // Multi-CPU Off.
    int Parts() const;
};

// Fills the run from the filter state and the controls.
void SetUpDepthonRun(DepthonRun &run, FilterState *fs, DepthonRenderPort &port);

// Holds every control the render reads within its range (a damaged file or window state must
// not bring a value that breaks the arithmetic); other values are copied unchanged.
void ReadRenderControls(const int *controlValues, int *controls);

// How many parts a threaded pass runs on: min(processor count, 16); 1 when threaded <= 0.
int RenderParts(int threaded);

// Runs row(y) for rows 0 .. rows - 1 split over `parts` parts (part k takes the rows k,
// k + n, ...); part 0 reports progress.done + y before each of its rows, and every part stops
// once the cancel is set. False when the render was cancelled.
template <typename Row>
bool RunRowPassOn(RenderProgress &progress, int parts, int rows, Row &&row)
{
    struct Pass {
        RenderProgress *progress;
        std::remove_reference_t<Row> *row;
        int rows, parts;
    } pass = {&progress, &row, rows, parts < 1 ? 1 : parts};
    auto part = [](int k, void *context) {
        Pass &p = *(Pass *)context;
        for (int y = k; y < p.rows; y += p.parts) {
            if (p.progress->cancelled || (k == 0 && !p.progress->Report(y)))
                return;
            (*p.row)(y);
        }
    };
    if (pass.parts <= 1)
        part(0, &pass);
    else
        RunParts(pass.parts, part, &pass, [](int count, void *context) { ((Pass *)context)->parts = count; });
    return !progress.cancelled;
}

// The same on the run's parts.
template <typename Row>
bool RunRowPass(DepthonRun &run, int rows, Row &&row)
{
    return RunRowPassOn(run.progress, run.Parts(), rows, row);
}
